/*
 * Holds one condition of a rule, or the event that fires it, and converts it between memory,
 * display text and project file XML. The kind code steers nearly everything: it selects the words
 * in the table below and decides which fields are described, saved and loaded. Scenes and
 * variables are kept as uuids and looked up when asked for, while the zone is kept as a pointer.
 * Port counts and zones are found through the device of the owning rule, so set the rule before
 * calling load. Snapshots made by data() and taken by setData() carry the fields between
 * conditions, and copying uses them too.
 */
#include "CSATriggerCondition.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATimeTriggerText.h"
#include "CSATrigger.h"
#include "CSATriggerLookup.h"
#include "CSAVariable.h"
#include "CSAAttributeCursor.h"
#include "CSAXml.h"
#include "CScene.h"
#include "CTimeTrigger.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

namespace {

// Category and state word of each kind, in kind order.
struct KindWords
{
    const char *category;
    const char *state;
};

// The kind code is the index, so the order must match the codes: 9 gives "Scene" and "Ending", 23
// gives "Port" and "Changed". Inserting an entry in the middle would shift the words of all later
// kinds. Time has no state word; code that reads the state must handle kind 0 first.
constexpr KindWords kindWords[] = {
    {"Time", nullptr},         {"Port", "Released"},    {"Port", "Pressed"},      {"Port", "Held"},
    {"Scene", "Started"},      {"Scene", "Resumed"},    {"Scene", "Restarted"},   {"Scene", "Paused"},
    {"Scene", "Stopped"},      {"Scene", "Ending"},     {"Zone", "Playing"},      {"Blackout", "On"},
    {"Audio", "Beat"},         {"Button", "Released"},  {"Button", "Pressed"},    {"Button", "Held"},
    {"Variable", "Value"},     {"Variable", "Changed"}, {"Zone", "Stopped"},      {"Show", "Loaded"},
    {"Show", "Unloaded"},      {"DMX In", "Value"},     {"DMX In", "Changed"},    {"Port", "Changed"},
};
constexpr int kindCount = int(sizeof(kindWords) / sizeof(kindWords[0]));

} // namespace

CSATriggerCondition::CSATriggerCondition(int type) : m_type(type), m_time(new CTimeTrigger) {}

// Starts with a timer of its own because the destructor deletes it; sharing the source's pointer
// would delete it twice. The kind -1 is only a placeholder until setData fills it in. The rule is
// not part of the snapshot, so the owner has to call setTrigger on the copy.
CSATriggerCondition::CSATriggerCondition(const CSATriggerCondition &other)
    : m_type(-1), m_time(new CTimeTrigger)
{
    setData(other.data());
}

CSATriggerCondition::~CSATriggerCondition()
{
    delete m_time;
}

bool CSATriggerCondition::isPortType(int type)
{
    return type == PortReleased || type == PortPressed || type == PortHeld || type == PortChanged;
}

// Relies on the scene kinds having consecutive codes; a kind placed between the two bounds would
// count as a scene kind.
bool CSATriggerCondition::isSceneType(int type)
{
    return type >= SceneStarted && type <= SceneEnding;
}

// Does nothing until both the rule's device and a port kind are known. Since either may arrive
// first, setType and setTrigger both call it. For other kinds the port pattern keeps the count it
// had.
void CSATriggerCondition::takePortCountOfDevice()
{
    const CSAControllerDevice *device = CSATriggerLookup::device(m_trigger);
    if (device && isPortType(m_type))
        m_port.setPortCount(device->portCount());
}

void CSATriggerCondition::setType(int type)
{
    m_type = type;
    takePortCountOfDevice();
}

void CSATriggerCondition::setTrigger(CSATrigger *trigger)
{
    m_trigger = trigger;
    takePortCountOfDevice();
}

void CSATriggerCondition::setTimeText(const QString &text)
{
    m_timeText = text;
    if (!m_time)
        m_time = new CTimeTrigger;
    m_time->fromString(text);
}

// Stores the uuid of the scene inside the entry, not that of the entry itself. A null entry, or
// one without a scene, clears the reference.
void CSATriggerCondition::setScene(const CSAConfigScene *entry)
{
    if (entry && entry->scene())
        m_sceneUuid = entry->scene()->getUuid();
    else
        m_sceneUuid.clear();
}

// Searches the current zone on each call, so the result depends on m_zone as well as on the stored
// uuid.
CSAConfigScene *CSATriggerCondition::targetScene() const
{
    return CSATriggerLookup::entryOfScene(m_zone, m_sceneUuid);
}

void CSATriggerCondition::setVariable(const CSAVariable *variable)
{
    m_variableUuid = variable ? variable->getUuid() : QString();
}

CSAVariable *CSATriggerCondition::variable() const
{
    return CSATriggerLookup::variable(m_variableUuid);
}

// The timer in the snapshot is this condition's own object, lent and not copied: it must not be
// deleted, nor used after the condition is gone. The scene is the resolved entry, so a uuid that
// finds nothing in the zone does not survive the trip through setData.
sTriggerConditionData CSATriggerCondition::data() const
{
    sTriggerConditionData d;
    d.type = m_type;
    d.sceneReference = m_sceneReference;
    d.negated = m_negated;
    d.time = m_time;
    d.timeText = m_timeText;
    d.port = m_port;
    d.dmxIn = m_dmxIn;
    d.zone = m_zone;
    d.scene = targetScene();
    d.buttonIndex = m_buttonIndex;
    d.variableUuid = m_variableUuid;
    d.valueText = m_valueText;
    return d;
}

void CSATriggerCondition::setData(const sTriggerConditionData &data)
{
    // Assigned directly instead of through setType, so the device's port count is not applied; the
    // port pattern below arrives complete with its own count.
    m_type = data.type;
    m_negated = data.negated;
    m_timeText = data.timeText;
    // The timer is rebuilt from the text and the pointer in the snapshot is ignored, which keeps
    // ownership separate. With an empty text the present timer stays as it is.
    if (!m_timeText.isEmpty())
        setTimeText(m_timeText);
    m_port = data.port;
    m_dmxIn = data.dmxIn;
    m_zone = data.zone;
    setScene(data.scene);
    m_buttonIndex = data.buttonIndex;
    m_variableUuid = data.variableUuid;
    m_sceneReference = data.sceneReference;
    m_valueText = data.valueText;
}

// Maps a kind to its icon group; the scene kinds are caught by the default branch as 4, and -1
// means the kind has no icon.
int CSATriggerCondition::iconCategory(int type)
{
    switch (type) {
    case Time:
        return 0;
    case PortReleased:
    case PortPressed:
    case PortHeld:
    case PortChanged:
        return 1;
    case DmxInValue:
    case DmxInChanged:
        return 2;
    case ButtonReleased:
    case ButtonPressed:
    case ButtonHeld:
        return 3;
    case ZonePlaying:
        return 5;
    case ZoneStopped:
        return 6;
    case BlackoutOn:
        return 7;
    case AudioBeat:
        return 8;
    case ShowLoaded:
    case ShowUnloaded:
        return 9;
    case VariableValue:
    case VariableChanged:
        return 10;
    default:
        return isSceneType(type) ? 4 : -1;
    }
}

// Version 1 numbering lacked the kinds now at 5 and 6 (scene resumed and restarted), so codes from
// 5 up move by two: 5 becomes 7, scene paused, and 13 becomes 15, button held. Codes 0 to 4 stay
// the same. Anything outside 0 to 13 gives -1, which the other methods treat as an unknown kind.
int CSATriggerCondition::convertVersion1Type(int type)
{
    static constexpr int converted[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    if (type < 0 || type >= int(sizeof(converted) / sizeof(converted[0])))
        return -1;
    return converted[type];
}

QString CSATriggerCondition::kindText(int type)
{
    if (type == Time)
        return CSATriggerLookup::word("Time trigger");
    // Kind 0 has returned already, so the missing state word of Time is never looked up here.
    if (type < 1 || type >= kindCount)
        return QString();
    return QStringLiteral("%1: %2").arg(CSATriggerLookup::word(kindWords[type].category), CSATriggerLookup::word(kindWords[type].state));
}

QString CSATriggerCondition::description() const
{
    // The same class serves as the rule's event and as its further conditions; comparing pointers
    // tells which this is. Only a condition gets the "IF" or "IF NOT" prefix.
    const bool isEvent = m_trigger && m_trigger->event() == this;
    QString text;
    if (!isEvent)
        text = (m_negated ? CSATriggerLookup::word("If not") : CSATriggerLookup::word("If")).toUpper() + QLatin1Char(' ');
    // An unknown kind yields the prefix alone, or an empty text for the event. The check must come
    // before the table is indexed.
    if (m_type < 0 || m_type >= kindCount)
        return text;
    const QString category = CSATriggerLookup::word(kindWords[m_type].category);
    const QString state = m_type == Time ? QString() : CSATriggerLookup::word(kindWords[m_type].state);
    switch (m_type) {
    case Time: {
        QString main;
        QString range;
        CSATimeTriggerText::describe(*m_time, main, range);
        // Simplifying removes the blank left at the end when the range is empty.
        text += QStringLiteral("%1: %2").arg(category, main + QLatin1Char(' ') + range).simplified();
        break;
    }
    case PortReleased:
    case PortPressed:
    case PortHeld:
    case PortChanged:
        text += QStringLiteral("%1 %2 P:1-%3(%4)")
                    .arg(category, state, QString::number(m_port.portCount()), m_port.patternText());
        break;
    case SceneStarted:
    case SceneResumed:
    case SceneRestarted:
    case ScenePaused:
    case SceneStopped:
    case SceneEnding:
        // Passing all the texts to one arg() call matters: they are inserted in a single pass, so
        // a scene named "%1" is shown as it is and not taken for a placeholder. The other formats
        // here rely on the same.
        text += QStringLiteral("%1 %2 (%3)").arg(category, state,
                                                 CSATriggerLookup::sceneName(targetScene(), QStringLiteral("-")));
        break;
    case ZonePlaying:
    case ZoneStopped:
        text += QStringLiteral("%1 %2 (%3)").arg(category, state, CSATriggerLookup::zoneName(m_zone));
        break;
    case ButtonReleased:
    case ButtonPressed:
    case ButtonHeld:
        text += QStringLiteral("%1 %2 (%3)").arg(category, state, QString::number(m_buttonIndex));
        break;
    case VariableValue:
        // The value is shown as an integer, so a text such as "abc" appears as 0; the stored text
        // is untouched.
        text += QStringLiteral("%1(%2) %3(%4)")
                    .arg(category, CSATriggerLookup::variableName(m_variableUuid), state,
                         QString::number(m_valueText.toInt()));
        break;
    default:
        text += QStringLiteral("%1 %2").arg(category, state);
        break;
    }
    return text;
}

// Writes one element whose data is all in attributes, limited to those the kind uses. The type is
// written in the current numbering, which is why VERSION must be there: load takes an element
// without it for version 1 and would convert the code.
bool CSATriggerCondition::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLCONDITION"));
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(m_type));
    writer.writeAttribute(QStringLiteral("KVLTLNEGATED"), CSAXml::flag(m_negated));
    writer.writeAttribute(QStringLiteral("VERSION"), QStringLiteral("2"));
    switch (m_type) {
    case Time:
        writer.writeAttribute(QStringLiteral("KVLTLTIME"), m_time->toString());
        break;
    case PortReleased:
    case PortPressed:
    case PortHeld:
    case PortChanged:
        // Written for the file only; load takes the count from the device, or keeps the present
        // one when there is no device.
        writer.writeAttribute(QStringLiteral("KVLTLBASE"), QString::number(m_port.portCount()));
        writer.writeAttribute(QStringLiteral("KVLTLVALUE"), m_port.valueText());
        writer.writeAttribute(QStringLiteral("KVLTLMASK"), m_port.maskText());
        break;
    case SceneStarted:
    case SceneResumed:
    case SceneRestarted:
    case ScenePaused:
    case SceneStopped:
    case SceneEnding:
        writer.writeAttribute(QStringLiteral("KVLTLSCENEVALTYPE"), QString::number(m_sceneReference));
        // Reference 0 writes the scene and 1 the variable, and an empty uuid is left out. The zone
        // follows in both cases, because a scene uuid can only be resolved within its zone.
        if (m_sceneReference == 0 && !m_sceneUuid.isEmpty())
            writer.writeAttribute(QStringLiteral("KVLTLSCENE"), m_sceneUuid);
        else if (m_sceneReference == 1 && !m_variableUuid.isEmpty())
            writer.writeAttribute(QStringLiteral("KVLVARIABLE"), m_variableUuid);
        if (m_zone)
            writer.writeAttribute(QStringLiteral("KVLTLPAGE"), m_zone->getUuid());
        break;
    case ZonePlaying:
    case ZoneStopped:
        if (m_zone)
            writer.writeAttribute(QStringLiteral("KVLTLPAGE"), m_zone->getUuid());
        break;
    case ButtonReleased:
    case ButtonPressed:
    case ButtonHeld:
        writer.writeAttribute(QStringLiteral("KVLTLINDEX"), QString::number(m_buttonIndex));
        break;
    case VariableValue:
    case VariableChanged:
        writer.writeAttribute(QStringLiteral("KVLVARIABLE"), m_variableUuid);
        writer.writeAttribute(QStringLiteral("KVLTLVALUE"), m_valueText);
        break;
    case DmxInValue:
    case DmxInChanged:
        // This has to write attributes and no child elements, since another attribute of the same
        // start tag comes after it.
        m_dmxIn.save(writer);
        writer.writeAttribute(QStringLiteral("KVLSTRING"), m_valueText);
        break;
    default:
        break;
    }
    writer.writeEndElement();
    return true;
}

// Expects the reader on the start tag and leaves it on the matching end tag when it succeeds. An
// exception ends in false with the reader not advanced and the fields read so far already changed.
bool CSATriggerCondition::load(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes attributes = reader.attributes();
        CSAAttributeCursor a(attributes);
        const int code = a.number("KVLTLTYPE");
        m_negated = a.isTrue("KVLTLNEGATED");
        const int version = a.has("VERSION") ? a.number("VERSION") : 1;
        // The kind must be set before the switch, which works on the converted code; for port
        // kinds this also takes the device's port count.
        setType(version == 1 ? convertVersion1Type(code) : code);
        CSAControllerDevice *device = CSATriggerLookup::device(m_trigger);
        switch (m_type) {
        case Time: {
            const QString text = CSATriggerLookup::text(a, "KVLTLTIME", m_trigger);
            if (!text.isEmpty())
                setTimeText(text);
            break;
        }
        case PortReleased:
        case PortPressed:
        case PortHeld:
        case PortChanged:
            m_port.fromText(CSATriggerLookup::text(a, "KVLTLVALUE", m_trigger),
                            CSATriggerLookup::text(a, "KVLTLMASK", m_trigger),
                            device ? device->portCount() : m_port.portCount());
            break;
        case SceneStarted:
        case SceneResumed:
        case SceneRestarted:
        case ScenePaused:
        case SceneStopped:
        case SceneEnding: {
            m_sceneReference = a.number("KVLTLSCENEVALTYPE");
            CSADevicePage *page = CSATriggerLookup::page(device, CSATriggerLookup::text(a, "KVLTLPAGE", m_trigger));
            if (m_sceneReference != 0) {
                m_variableUuid = CSATriggerLookup::text(a, "KVLVARIABLE", m_trigger);
                // The zone is written with either reference; keep it.
                m_zone = page;
                break;
            }
            // When the zone is not found, the zone and scene held before are kept.
            if (!page)
                break;
            m_zone = page;
            const QString sceneText = CSATriggerLookup::text(a, "KVLTLSCENE", m_trigger);
            CSAConfigScene *found = nullptr;
            // The whole zone is searched by scene uuid before entry uuids are tried, so a match on
            // a scene wins even if an earlier entry carries the same uuid.
            for (int i = 0; i < page->sceneCount() && !found; ++i) {
                CSAConfigScene *entry = page->sceneAt(i);
                if (entry && entry->scene() && entry->scene()->getUuid() == sceneText)
                    found = entry;
            }
            // Older files named the entry itself.
            for (int i = 0; i < page->sceneCount() && !found; ++i) {
                CSAConfigScene *entry = page->sceneAt(i);
                if (entry && entry->getUuid() == sceneText)
                    found = entry;
            }
            // setScene stores the scene's uuid even if the entry's uuid matched, so the next save
            // writes the current form.
            if (found)
                setScene(found);
            break;
        }
        case ZonePlaying:
        case ZoneStopped:
            m_zone = CSATriggerLookup::page(device, CSATriggerLookup::text(a, "KVLTLPAGE", m_trigger));
            break;
        case ButtonReleased:
        case ButtonPressed:
        case ButtonHeld:
            // A missing attribute leaves the present value in place; the variable kinds below do
            // the same.
            if (a.has("KVLTLINDEX"))
                m_buttonIndex = a.number("KVLTLINDEX");
            break;
        case VariableValue:
        case VariableChanged:
            if (a.has("KVLVARIABLE"))
                m_variableUuid = CSATriggerLookup::text(a, "KVLVARIABLE", m_trigger);
            if (a.has("KVLTLVALUE"))
                m_valueText = CSATriggerLookup::text(a, "KVLTLVALUE", m_trigger);
            break;
        case DmxInValue:
        case DmxInChanged:
            m_dmxIn.fromText(a.value("DMX").toString());
            m_valueText = CSATriggerLookup::text(a, "KVLSTRING", m_trigger);
            break;
        default:
            break;
        }
        // Skips any children up to the condition's end tag, so the caller can go on with the next
        // sibling. XML that breaks off on the way makes the result false.
        reader.skipCurrentElement();
        return !reader.hasError();
    } catch (const std::exception &) {
        qWarning() << "CSATriggerCondition::load";
        return false;
    }
}
