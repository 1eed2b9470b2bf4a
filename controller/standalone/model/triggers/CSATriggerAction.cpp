/*
 * Describes one action of a trigger rule and turns it into an editor category, a display text,
 * device expressions and XML. The type decides which of the remaining fields those outputs draw
 * on; scenes and variables are kept as UUIDs and looked up when asked for, while the zone is held
 * as a pointer. Copying passes through data() and setData(), files through save() and load(). The
 * DALI action object is owned here and is given one command at construction. load() needs the back
 * link to the rule set beforehand, because the page is looked up in the rule's device.
 */
#include "CSATriggerAction.h"

#include "CDaliAction_NoPreset.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerLimits.h"
#include "CSATriggerLookup.h"
#include "CSAVariable.h"
#include "CSAAttributeCursor.h"
#include "CSAXml.h"
#include "CScene.h"
#include "QtKvlWord.h"
#include "sDaliCommand.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>
#include <limits>

namespace {

// The value is stored as int but shown and written as its unsigned 32 bits: -1 becomes 4294967295,
// which valueFromText() turns back into -1.
QString unsignedText(int value)
{
    return QString::number(quint32(value));
}

// A decimal text held to [low, high]; digits beyond 64 bits take the bound
// of their sign, a text that is no number reads 0.
qlonglong clampedNumber(const QString &text, qlonglong low, qlonglong high)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong number = t.toLongLong(&ok, 10);
    // toLongLong() fails both for text and for numbers too long for 64 bits, so the characters are
    // looked at to tell the two apart. "abc" or a lone sign reads 0, held to the bounds; a minus
    // and thirty nines gives low.
    if (!ok) {
        const bool signedText = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'));
        const int first = signedText ? 1 : 0;
        bool digits = t.size() > first;
        for (int i = first; i < t.size() && digits; ++i)
            digits = t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9');
        if (!digits)
            return qBound(low, 0LL, high);
        number = t.startsWith(QLatin1Char('-')) ? low : high;
    }
    return qBound(low, number, high);
}

QString percentText(int value)
{
    return unsignedText(value) + QLatin1Char('%');
}

} // namespace

// One default command is there from the start, so daliCommand() and the DALI branch of save() have
// something to work on whatever the type.
CSATriggerAction::CSATriggerAction(int type) : m_type(type), m_daliAction(new CDaliAction_NoPreset(nullptr))
{
    m_daliAction->insertCommand(new sDaliCommand);
}

// The delegated constructor builds this copy's own DALI action first, and setData() then
// overwrites its command. The back link to the rule is not among the data; addAction() sets it.
CSATriggerAction::CSATriggerAction(const CSATriggerAction &other) : CSATriggerAction(-1)
{
    setData(other.data());
}

CSATriggerAction::~CSATriggerAction()
{
    delete m_daliAction;
}

void CSATriggerAction::setScene(const CSAConfigScene *entry)
{
    // The UUID kept is that of the show scene, not of the list entry; an entry without a scene
    // clears it just as null does.
    if (entry && entry->scene())
        m_sceneUuid = entry->scene()->getUuid();
    else
        m_sceneUuid.clear();
}

CSAConfigScene *CSATriggerAction::targetScene() const
{
    // The stored UUID names only the show scene, so the zone goes along to get back to the entry.
    return CSATriggerLookup::entryOfScene(m_zone, m_sceneUuid);
}

void CSATriggerAction::setValueVariable(const CSAVariable *variable)
{
    // Keeping the UUID instead of the pointer means a deleted variable leaves no dangling address
    // behind.
    m_valueVariable = variable ? variable->getUuid() : QString();
}

CSAVariable *CSATriggerAction::valueVariable() const
{
    return CSATriggerLookup::variable(m_valueVariable);
}

void CSATriggerAction::setSceneVariable(const CSAVariable *variable)
{
    m_sceneVariable = variable ? variable->getUuid() : QString();
}

CSAVariable *CSATriggerAction::sceneVariable() const
{
    return CSATriggerLookup::variable(m_sceneVariable);
}

sDaliCommand CSATriggerAction::daliCommand() const
{
    const sDaliCommand *first = m_daliAction->commandAt(0);
    return first ? *first : sDaliCommand();
}

void CSATriggerAction::setDaliCommand(const sDaliCommand &command)
{
    sDaliCommand *first = m_daliAction->commandAt(0);
    if (first)
        *first = command;
    else
        m_daliAction->insertCommand(new sDaliCommand(command));
}

sTriggerActionData CSATriggerAction::data() const
{
    sTriggerActionData d;
    d.colour = m_colour;
    d.value = m_value;
    d.type = m_type;
    d.priority = m_priority;
    d.sceneReference = m_sceneReference;
    d.sceneVariableUuid = m_sceneVariable;
    d.valueSource = m_valueSource;
    d.valueVariableUuid = m_valueVariable;
    d.zone = m_zone;
    // The entry is looked up now, so the data hold a pointer to the scene entry and not the stored
    // UUID; setScene() turns it back into one.
    d.scene = targetScene();
    d.daliCommand = daliCommand();
    d.text = m_text;
    d.address = m_address;
    d.dmxIn = m_dmxIn;
    d.extraColour = m_extraColour;
    return d;
}

void CSATriggerAction::setData(const sTriggerActionData &data)
{
    m_colour = data.colour;
    m_value = data.value;
    m_type = data.type;
    m_priority = data.priority;
    m_sceneReference = data.sceneReference;
    m_sceneVariable = data.sceneVariableUuid;
    m_valueSource = data.valueSource;
    m_valueVariable = data.valueVariableUuid;
    m_zone = data.zone;
    setScene(data.scene);
    setDaliCommand(data.daliCommand);
    m_text = data.text;
    m_address = data.address;
    m_dmxIn = data.dmxIn;
    m_extraColour = data.extraColour;
}

int CSATriggerAction::editorCategory(int type, int &subIndex)
{
    // -1 stays for categories without a second choice, which are 1, 7, 8 and 13, and for a type
    // that is not known, where the result is -1 too.
    subIndex = -1;
    if (type >= StartNextScene && type <= StopScene) {
        subIndex = type;
        return 0;
    }
    switch (type) {
    case RestartScene:
        subIndex = 8;
        return 0;
    case StartRandomScene:
        subIndex = 9;
        return 0;
    case StopZone:
        subIndex = 10;
        return 0;
    case StopAllScenes:
        subIndex = 11;
        return 0;
    case NextStep:
        return 1;
    case DmxDimmerVariations:
        // Placed behind the three steps increase, decrease and set, which take 0 to 2 of category
        // 2 in the arithmetic below.
        subIndex = 3;
        return 2;
    case ColorSet:
        return 7;
    case ResetModifiers:
        return 8;
    case DaliCommand:
        subIndex = 0;
        return 10;
    case DaliDimmerVariations:
        subIndex = 1;
        return 10;
    case Syslog:
        subIndex = 0;
        return 11;
    case SystemRestart:
        subIndex = 1;
        return 11;
    case EvaluateExpression:
        return 13;
    default:
        break;
    }
    if (type >= DimmerIncrease && type <= ExtraColorSet) {
        // The types run in threes: increase, decrease, set. An offset of 7 from DimmerIncrease
        // gives group 2 and step 1, thus category 4 with sub-index 1, the decrease of hue.
        const int group = (type - DimmerIncrease) / 3;
        subIndex = (type - DimmerIncrease) % 3;
        return 2 + group;
    }
    if (type >= BlackoutOn && type <= BlackoutToggle) {
        subIndex = type - BlackoutOn;
        return 9;
    }
    if (type >= SendUdp && type <= SendRs232Hex) {
        subIndex = type - SendUdp;
        return 12;
    }
    return -1;
}

QString CSATriggerAction::description() const
{
    const QString priorityText = QString::number(m_priority);
    // The texts go into one arg() call with several strings, which replaces the markers in one
    // pass; with chained calls a "%2" inside a scene name would be taken for a marker.
    const auto scenePriority = [&](const char *verb) {
        return QStringLiteral("%1 (%2) %3 (%4)")
            .arg(CSATriggerLookup::word(verb), CSATriggerLookup::sceneName(targetScene(), QStringLiteral("-")), CSATriggerLookup::word("with priority"),
                 priorityText);
    };
    const auto zonePriority = [&](const char *verb) {
        return QStringLiteral("%1 (%2) %3 (%4)")
            .arg(CSATriggerLookup::word(verb), CSATriggerLookup::zoneName(m_zone), CSATriggerLookup::word("with priority"), priorityText);
    };
    const QString allScenes = CSATriggerLookup::sceneName(targetScene(), CSATriggerLookup::word("All"));
    const auto modifier = [&](const QString &what, const QString &value) {
        return QStringLiteral("%1: %2 (%3)").arg(what, value, allScenes);
    };
    const auto verbAndWord = [](const char *verb, const char *word) {
        return CSATriggerLookup::word(verb) + QLatin1Char(' ') + CSATriggerLookup::word(word);
    };
    // Both arrays are indexed by the group of three computed below, so their order must follow the
    // order of the types.
    static const char *const modifierWords[] = {"dimmer", "saturation", "hue", "speed"};
    static const char *const setWords[] = {"Set dimmer value", "Set saturation value", "Set hue value",
                                           "Set speed value"};
    switch (m_type) {
    case StartNextScene:
        return zonePriority("Start next scene");
    case StartPreviousScene:
        return zonePriority("Start previous scene");
    case StartFirstScene:
        return zonePriority("Start first scene");
    case StartLastScene:
        return zonePriority("Start last scene");
    case StartScene:
        return scenePriority("Start");
    case ResumeScene:
        return scenePriority("Resume");
    case PauseScene:
        return scenePriority("Pause");
    case StopScene:
        return scenePriority("Stop");
    case RestartScene:
        return scenePriority("Restart");
    case StopAllScenes:
        return CSATriggerLookup::word("Stop all scenes");
    case StartRandomScene:
        return QStringLiteral("%1 (%2)").arg(CSATriggerLookup::word("Start random scene"), CSATriggerLookup::zoneName(m_zone));
    case NextStep:
        return QStringLiteral("%1 (%2)").arg(CSATriggerLookup::word("Next step"),
                                             CSATriggerLookup::sceneName(targetScene(), QStringLiteral("-")));
    case ExtraColorIncrease:
        return QStringLiteral("%1: (%2)").arg(verbAndWord("Increase", "extra color"), allScenes);
    case ExtraColorDecrease:
        return QStringLiteral("%1: (%2)").arg(verbAndWord("Decrease", "extra color"), allScenes);
    case ExtraColorSet:
        return modifier(CSATriggerLookup::word("Set extra color value"), unsignedText(m_value));
    case ColorSet:
        return modifier(CSATriggerLookup::word("Set color value"), unsignedText(m_value));
    case ResetModifiers:
        return QStringLiteral("%1 (%2)").arg(CSATriggerLookup::word("Reset scene modifiers"), allScenes);
    case BlackoutOn:
        return CSATriggerLookup::word("Blackout") + QStringLiteral(": ") + CSATriggerLookup::word("On");
    case BlackoutOff:
        return CSATriggerLookup::word("Blackout") + QStringLiteral(": ") + CSATriggerLookup::word("Off");
    case BlackoutToggle:
        return CSATriggerLookup::word("Blackout") + QStringLiteral(": ") + CSATriggerLookup::word("Toggle");
    case Syslog:
        return QStringLiteral("%1 (%2)").arg(CSATriggerLookup::word("Syslog"), m_text);
    case OverrideChannel:
        return CSATriggerLookup::word("Override channel");
    case ClearChannelOverride:
        return CSATriggerLookup::word("Clear channel override");
    case DaliCommand:
        return CSATriggerLookup::word("Send Dali command");
    case EvaluateExpression:
        return QStringLiteral("%1 (%2)").arg(CSATriggerLookup::word("Evaluate expression"),
                                             CSATriggerLookup::variableName(m_valueVariable));
    case SendUdp:
    case SendUdpHex:
        return QStringLiteral("%1 (%2)").arg(CSATriggerLookup::word("Send UDP"), m_text);
    case SendRs232:
    case SendRs232Hex:
        return QStringLiteral("%1 (%2)").arg(CSATriggerLookup::word("Send RS232"), m_text);
    case SystemRestart:
        return CSATriggerLookup::word("System restart");
    case StopZone:
        return CSATriggerLookup::word("Stop zone");
    case DmxDimmerVariations:
        return CSATriggerLookup::word("Perform DMX dimmer variations");
    case DaliDimmerVariations:
        return CSATriggerLookup::word("Perform Dali dimmer variations");
    default:
        break;
    }
    // Extra color has been answered in the switch, so the range ends at SpeedSet and the group
    // stays within the four words. Offset 4 gives group 1, step 1: "Decrease saturation" with the
    // value as a percentage.
    if (m_type >= DimmerIncrease && m_type <= SpeedSet) {
        const int group = (m_type - DimmerIncrease) / 3;
        const int step = (m_type - DimmerIncrease) % 3;
        QString what;
        if (step == 0)
            what = verbAndWord("Increase", modifierWords[group]);
        else if (step == 1)
            what = verbAndWord("Decrease", modifierWords[group]);
        else
            what = CSATriggerLookup::word(setWords[group]);
        return modifier(what, percentText(m_value));
    }
    return QString();
}

QString CSATriggerAction::dimmerVariationSuffix() const
{
    if (m_type == DmxDimmerVariations) {
        // The narrowest target wins: a scene, then the whole page, then everything. Actions of
        // this type with the same target therefore get the same suffix.
        if (const CSAConfigScene *entry = targetScene())
            return QStringLiteral("SCENE_%1").arg(entry->indexInZone());
        if (m_zone) {
            const CSAControllerDevice *device = m_zone->device();
            return QStringLiteral("PAGE_%1").arg(device ? device->indexOfPage(m_zone) : -1);
        }
        return QStringLiteral("ALL");
    }
    if (m_type != DaliDimmerVariations)
        return QString();
    const sDaliCommand *first = m_daliAction->commandAt(0);
    if (!first || first->targets.isEmpty())
        return QString();
    // The suffix becomes part of variable names, so only A-Z, 0-9 and the underscore remain. A
    // target text "Group: 3" would end as "GROUP_3".
    QString name = first->targets.first().text(true).toUpper();
    name.remove(QLatin1Char(':'));
    for (QChar &c : name) {
        const ushort u = c.unicode();
        const bool kept = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        if (!kept)
            c = QLatin1Char('_');
    }
    return name;
}

// Builds twenty named definitions that together form a dimmer worked by press, hold and release:
// stored variables for level, state, direction, step, moved mark, last level and time, and
// functions that refer to them by name. The list order follows the index in names, and a type that
// is no dimmer variation gives an empty list.
QList<sVariableDefinition> CSATriggerAction::deviceExpression(const QString &suffix) const
{
    QList<sVariableDefinition> list;
    if (!isDimmerVariations(m_type))
        return list;
    const bool dmx = m_type == DmxDimmerVariations;
    const int maximum = dmx ? 65535 : 254;
    const QString max = QString::number(maximum);
    QString base = QStringLiteral("AUTOVAR_%1DIM").arg(dmx ? QStringLiteral("DMX") : QStringLiteral("DALI"));
    if (!suffix.isEmpty())
        base += QLatin1Char('_') + suffix;
    const CSAControllerDevice *device = CSATriggerLookup::device(m_trigger);
    const int refresh = device ? device->portRefresh() : 100;
    // The step is the value in percent of the full range: 10 gives 6553.5, rounded to 6554, for
    // DMX and 25.4, rounded to 25, for DALI.
    const qint64 step = qRound64(double(maximum) * double(quint32(m_value)) / 100.0);

    // The positions are the keys of everything below, where n[0] is the level and n[4] the advance
    // function; inserting a name in between means renumbering the entries.
    static const char *const names[20] = {
        "_VAR_VALUE",       "_VAR_STATE",        "_VAR_DIRECTION",     "_VAR_STEP",
        "_FUNC_ADVANCE",    "_FUNC_DIRECTION_SWITCH", "_FUNC_STATE_SWITCH", "_FUNC_STATE_ON",
        "_FUNC_STATE_OFF",  "_VAR_MOVED",        "_FUNC_MOVED_TRUE",   "_FUNC_MOVED_FALSE",
        "_VAR_VALUE_LASTON", "_VAR_TIME",        "_FUNC_TIMERTICK",    "_FUNC_PRESS",
        "_FUNC_HOLD",       "_FUNC_RELEASE_ON",  "_FUNC_RELEASE_OFF",  "_FUNC_HOLD_ADVANCE"};
    QString n[20];
    for (int i = 0; i < 20; ++i)
        n[i] = base + QLatin1String(names[i]);
    const auto entry = [&](int i, const QString &value, bool storage, bool cache) {
        list.append(sVariableDefinition{n[i], value, storage, cache});
    };
    entry(0, max, true, false);
    entry(1, QStringLiteral("0"), true, false);
    entry(2, QStringLiteral("1"), true, false);
    entry(3, QString::number(step), true, false);
    // Moves the level by one step in the current direction and holds it between 0 and the maximum:
    // with DMX and step 6554, 62000 going up ends at 65535.
    entry(4, QStringLiteral("%1 = max( 0 , min( (%1 + ( %2 * %3 )) , %4 ) ) ").arg(n[0], n[3], n[2], max), false,
          false);
    // Turns the direction at the ends and keeps it in between. The level starts at the maximum
    // with direction 1, so a switch from there makes it -1.
    entry(5, QStringLiteral("%1 = test( (%2 >= %3 ), -1, test( (%2 <= 0), 1, %1) )").arg(n[2], n[0], max), false,
          false);
    entry(6, QStringLiteral("%1 = test(%1 == 1 , 0 , 1)").arg(n[1]), false, false);
    entry(7, QStringLiteral("%1 = 1").arg(n[1]), false, false);
    entry(8, QStringLiteral("%1 = 0").arg(n[1]), false, false);
    entry(9, QStringLiteral("0"), true, false);
    entry(10, QStringLiteral("%1 = 1").arg(n[9]), false, false);
    entry(11, QStringLiteral("%1 = 0").arg(n[9]), false, false);
    entry(12, QString::number(maximum / 2), true, false);
    entry(13, QStringLiteral("0"), true, false);
    entry(14, QStringLiteral("%1 = (%1 + %2)").arg(n[13], QString::number(refresh)), false, false);
    // A press switches state and direction, clears the moved mark and sets the time to 0; the plus
    // signs join the assignments into one expression.
    entry(15, QStringLiteral("( %3 ) + ( %2 ) + ( %1 ) + ( %4 = 0)").arg(n[11], n[5], n[6], n[13]), false, true);
    // While held, the level advances and is kept as the last level too, the moved mark is set and
    // the state goes on.
    entry(16, QStringLiteral("( %4 = %1 ) + ( %3 ) + ( %2 )").arg(n[4], n[10], n[7], n[12]), false, true);
    // Release brings the level back to the last one kept, which starts at half the maximum: 32767
    // or 127.
    entry(17, QStringLiteral("( %2 = %3 ) + ( %1 = 0 )").arg(n[9], n[0], n[12]), false, true);
    entry(18, QStringLiteral("( %3 = 1 ) + (%2 = 0 ) + ( %1 = 0 )").arg(n[9], n[0], n[2]), false, true);
    // A % followed by a space is no marker to arg(), so it stays in the expression as the
    // remainder operator. With a refresh of 100 the condition holds at every fifth tick, at 500,
    // 1000 and so on.
    entry(19, QStringLiteral("((%1 % 500) == 0) * ( %2 > 0 )").arg(n[14], n[13]), false, false);
    return list;
}

int CSATriggerAction::valueFromText(const QString &text)
{
    // The accepted range covers signed and unsigned 32-bit texts: "-5" stays -5, "4294967295"
    // becomes -1, and larger numbers are held to that same upper end.
    const qlonglong number =
        clampedNumber(text, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max());
    // What the file wrote as unsigned reads back as the same 32 bits.
    return number < 0 ? int(number) : int(quint32(number));
}

uint8_t CSATriggerAction::priorityFromText(const QString &text)
{
    // "300" gives 255 and "-5" gives 0, so the narrowing cast never wraps.
    return uint8_t(clampedNumber(text, 0, 255));
}

bool CSATriggerAction::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLACTION"));
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(m_type));
    writer.writeAttribute(QStringLiteral("KVLPRIORITY"), QString::number(m_priority));
    writer.writeAttribute(QStringLiteral("KVLTLSCENEVALTYPE"), QString::number(m_sceneReference));
    // Scene, page and colour are left out when unset; load() reads a missing colour as none and
    // leaves the zone unchanged without a page.
    if (!m_sceneUuid.isEmpty())
        writer.writeAttribute(QStringLiteral("KVLTLSCENE"), m_sceneUuid);
    if (m_zone)
        writer.writeAttribute(QStringLiteral("KVLTLPAGE"), m_zone->getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLVARIABLESCENE"), m_sceneVariable);
    writer.writeAttribute(QStringLiteral("KVLTLEXTRACOLOR"), QString::number(m_extraColour));
    writer.writeAttribute(QStringLiteral("KVLTLDATAVALTYPE"), QString::number(m_valueSource));
    writer.writeAttribute(QStringLiteral("KVLTLVALUE"), unsignedText(m_value));
    if (m_colour.isValid())
        writer.writeAttribute(QStringLiteral("KVLTLCOLOR"), m_colour.name());
    writer.writeAttribute(QStringLiteral("KVLTLVARIABLEVAL"), m_valueVariable);
    // Written even when it is not valid (a variable deleted): left out, it
    // would read back as channel 1 of universe 1 and hide the fault.
    m_dmxIn.save(writer);
    writer.writeAttribute(QStringLiteral("KVLTLADDR"), m_address);
    writer.writeAttribute(QStringLiteral("KVLSTRING"), m_text);
    if (m_type == DaliCommand || m_type == DaliDimmerVariations) {
        // The attributes have to be out before the child element starts, because the stream writer
        // accepts none after it.
        writer.writeAttribute(QStringLiteral("COMMANDS"), QString::number(m_daliAction->commandCount()));
        writer.writeStartElement(QStringLiteral("COMMAND"));
        m_daliAction->save(writer);
        writer.writeEndElement();
    } else {
        writer.writeAttribute(QStringLiteral("COMMANDS"), QStringLiteral("0"));
    }
    writer.writeEndElement();
    return true;
}

bool CSATriggerAction::loadDaliCommands(QXmlStreamReader &reader)
{
    // The reader is on the "COMMAND" start tag; the DALI action's own
    // element lies inside.
    bool loaded = false;
    while (reader.readNextStartElement()) {
        // Only the first matching element is read; the flag sends later ones to the skip branch,
        // so the reader still ends on the closing tag.
        if (!loaded && reader.name() == QLatin1String("KVLTLACTION")) {
            m_daliAction->load(reader);
            loaded = true;
        } else {
            reader.skipCurrentElement();
        }
    }
    if (m_daliAction->commandCount() > CSATriggerLimits::MaxDaliCommands) {
        qWarning().noquote() << QStringLiteral("Trigger rules of \"%1\": an action of \"%2\" holds %3 DALI commands; "
                                               "the first %4 are kept")
                                    .arg(CSATriggerLookup::deviceName(m_trigger),
                                         m_trigger ? m_trigger->name() : QString())
                                    .arg(m_daliAction->commandCount())
                                    .arg(CSATriggerLimits::MaxDaliCommands);
        // Removal runs from the end, so the first commands keep their places; each one is deleted
        // after it has left the list.
        while (m_daliAction->commandCount() > CSATriggerLimits::MaxDaliCommands) {
            sDaliCommand *last = m_daliAction->commandAt(m_daliAction->commandCount() - 1);
            m_daliAction->removeCommand(last);
            delete last;
        }
    }
    // The action always sends at least one command.
    if (m_daliAction->commandCount() == 0)
        m_daliAction->insertCommand(new sDaliCommand);
    return loaded;
}

bool CSATriggerAction::load(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes attributes = reader.attributes();
        CSAAttributeCursor a(attributes);
        // In the order the program writes them.
        m_type = a.number("KVLTLTYPE");
        if (a.has("KVLPRIORITY"))
            m_priority = priorityFromText(a.value("KVLPRIORITY").left(CSATriggerLimits::MaxTextLength).toString());
        m_sceneReference = a.number("KVLTLSCENEVALTYPE");
        m_sceneUuid = CSATriggerLookup::text(a, "KVLTLSCENE", m_trigger);
        const QString pageText = CSATriggerLookup::text(a, "KVLTLPAGE", m_trigger);
        m_sceneVariable = CSATriggerLookup::text(a, "KVLTLVARIABLESCENE", m_trigger);
        if (a.has("KVLTLEXTRACOLOR"))
            m_extraColour = a.number("KVLTLEXTRACOLOR");
        m_valueSource = a.number("KVLTLDATAVALTYPE");
        m_value = valueFromText(a.value("KVLTLVALUE").left(CSATriggerLimits::MaxTextLength).toString());
        const int colourAt = a.find("KVLTLCOLOR");
        if (colourAt >= 0) {
            const QColor colour(attributes.at(colourAt).value().left(CSATriggerLimits::MaxTextLength).toString());
            m_colour = colour.isValid() ? colour : QColor();
        } else {
            m_colour = QColor();
        }
        m_valueVariable = CSATriggerLookup::text(a, "KVLTLVARIABLEVAL", m_trigger);
        const int dmxAt = a.find("DMX");
        if (dmxAt >= 0)
            m_dmxIn.fromText(attributes.at(dmxAt).value().toString());
        m_address = CSATriggerLookup::text(a, "KVLTLADDR", m_trigger);
        m_text = CSATriggerLookup::text(a, "KVLSTRING", m_trigger);
        CSAControllerDevice *device = CSATriggerLookup::device(m_trigger);
        if (!pageText.isEmpty() && device)
            m_zone = CSATriggerLookup::page(device, pageText);
        // Older files named the scene entry, not its show scene.
        if (!m_sceneUuid.isEmpty()) {
            // The UUID of an entry is replaced by that of its scene; anything else, or an entry
            // without a scene, leaves the text as it was.
            if (const auto *entry = dynamic_cast<CSAConfigScene *>(QKvlUuidManager::findObject(m_sceneUuid))) {
                if (entry->scene())
                    m_sceneUuid = entry->scene()->getUuid();
            }
        }
        const int commands = a.number("COMMANDS");
        bool daliRead = false;
        while (reader.readNextStartElement()) {
            // One command element is read at most, and only when the count announced some;
            // everything else is skipped to its end.
            if (commands > 0 && !daliRead && reader.name() == QLatin1String("COMMAND")) {
                loadDaliCommands(reader);
                daliRead = true;
            } else {
                reader.skipCurrentElement();
            }
        }
        // A page or colour that could not be used does not make the result false; an error of the
        // reader does.
        return !reader.hasError();
    } catch (const std::exception &) {
        qWarning() << "CSATriggerAction::load";
        return false;
    }
}
