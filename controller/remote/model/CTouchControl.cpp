/*
 * Keeps a touch control's settings and live state in one record, reports state changes to a
 * process-wide remote receiver, and reads and writes the control as XML. Loading stores the raw
 * attributes and child elements beside the record, with flags for optional attributes that were
 * absent. Saving merges the current values into those stored attributes, so it depends on what the
 * last load left behind.
 */
#include "CTouchControl.h"

#include "CTouchPage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QRegularExpression>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <QPair>

#include <algorithm>

namespace {

// The QPointer turns null when the receiver is destroyed, so connectToRemote() then reports
// failure instead of using a dangling pointer.
QPointer<QObject> touchRemoteReceiver;

// Positions and sizes read from a file stay within this many cells.
constexpr int touchControlMaxCells = 4096;
// Child elements one control may bring from a file.
constexpr int touchControlMaxChildren = 256;

QString touchControlTr(const char *text)
{
    return QCoreApplication::translate("CTouchControl", text);
}

// Kinds without a case here, such as Image and NavigationButton, start with an empty default name.
QString touchControlKindName(int type)
{
    switch (type) {
    case CTouchControl::Label: return touchControlTr("Label");
    case CTouchControl::Button: return touchControlTr("Button");
    case CTouchControl::Fader: return touchControlTr("Fader");
    case CTouchControl::Dial: return touchControlTr("Dial");
    case CTouchControl::IncrementalWheel: return touchControlTr("Incremental Wheel");
    case CTouchControl::XYGrid: return touchControlTr("XY Grid");
    case CTouchControl::ColorWheel: return touchControlTr("Color Wheel");
    default: return QString();
    }
}

// The kinds for which load() and save() handle the button mode.
bool touchControlIsButtonKind(int type)
{
    return type == CTouchControl::Button || type == CTouchControl::NavigationButton || type == CTouchControl::ColorButton;
}

// A missing or non-numeric attribute gives 0. Where the record's own default has to survive a
// missing attribute, load() checks hasAttribute() first.
int touchControlNumber(const QXmlStreamAttributes &a, const char *name)
{
    return a.value(QLatin1String(name)).toInt();
}

// Clamps to the cell limit in both directions: 9000 becomes 4096 and -9000 becomes -4096.
int touchControlCells(const QXmlStreamAttributes &a, const char *name)
{
    return qBound(-touchControlMaxCells, touchControlNumber(a, name), touchControlMaxCells);
}

// Drops transparency, so "#80FF0000" becomes opaque red. Text that is no colour gives an invalid
// one, which save() leaves out.
QColor touchControlColor(const QString &text)
{
    QColor c(text);
    if (c.isValid())
        c.setAlpha(255);
    return c;
}

} // namespace

// Stores the page but does not add the control to it; that is a separate step, as in
// AddTouchControlCommand.
CTouchControl::CTouchControl(int type, CTouchPage *page) : m_page(page)
{
    m_params.type = type;
    m_params.defaultName = touchControlKindName(type);
    m_params.gridSize = defaultGridSize(type);
    connectRemote();
}

// The stored attributes and children are copied too, so a duplicate of a loaded control saves the
// same unknown content. Signal connections do not come along with a copy, hence the
// connectRemote() call at the end.
CTouchControl::CTouchControl(const CTouchControl &source, bool newIdentity)
    : QObject(), QKvlUuidManager(), m_params(source.m_params), m_page(nullptr), m_attributes(source.m_attributes),
      m_children(source.m_children), m_loaded(source.m_loaded), m_hadButtonMode(source.m_hadButtonMode),
      m_hadAutoNav(source.m_hadAutoNav), m_loadedButtonMode(source.m_loadedButtonMode),
      m_loadedAutoNav(source.m_loadedAutoNav)
{
    if (!newIdentity) {
        setUuid(source.getUuid());
        m_selected = source.m_selected;
    }
    connectRemote();
}

CTouchControl::~CTouchControl() = default;

void CTouchControl::connectRemote()
{
    connectToRemote(this, SIGNAL(updateRemote()), SLOT(onUpdateRemoteControls()));
}

bool CTouchControl::connectToRemote(QObject *sender, const char *signal, const char *slot)
{
    if (!touchRemoteReceiver) {
        // Once per process: a project load makes controls by the thousand.
        static bool warned = false;
        if (!warned)
            qWarning() << "Application Remote manager not created yet! Call createInstance() first.";
        warned = true;
        return false;
    }
    // Signal and slot are matched by their text at run time, so a renamed slot in the receiver
    // still compiles but makes this return false.
    return QObject::connect(sender, signal, touchRemoteReceiver.data(), slot);
}

void CTouchControl::setRemoteReceiver(QObject *receiver)
{
    // Affects later connections only: controls and commands that exist already are not connected
    // to the new receiver.
    touchRemoteReceiver = receiver;
}

QObject *CTouchControl::remoteReceiver()
{
    return touchRemoteReceiver.data();
}

QSize CTouchControl::defaultGridSize(int type)
{
    switch (type) {
    case Label: return QSize(2, 1);
    case Image:
    case Dial:
    case IncrementalWheel: return QSize(2, 2);
    case Fader: return QSize(1, 4);
    case XYGrid:
    case ColorWheel: return QSize(4, 4);
    default: return QSize(1, 1);
    }
}

QString CTouchControl::newImageUid()
{
    // The full text has 36 characters, grouped 8-4-4-4-12; cutting at 26 leaves two digits of the
    // last group.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).left(26);
}

bool CTouchControl::isImageUid(const QString &text)
{
    // Must match the cut in newImageUid(): 8 + 4 + 4 + 4 + 2 digits and four hyphens make 26
    // characters.
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{2}$"));
    return form.match(text).hasMatch();
}

void CTouchControl::setIcon(const QString &path, bool preset)
{
    // The early return also covers an empty path on a new control, which therefore keeps an empty
    // image UID after loading.
    if (path == m_params.iconPath)
        return;
    m_params.iconPath = path;
    m_params.imageUid = newImageUid();
    m_params.presetIcon = preset;
}

void CTouchControl::setTarget(int target)
{
    m_params.target = target;
}

void CTouchControl::stateEdited(float delta)
{
}

// Replaces the live state along with the settings and emits nothing, unlike the state setters
// below. A caller that wants the remote to follow must signal that itself.
void CTouchControl::setParams(const params &record)
{
    m_params = record;
}

// Buttons share the value field with faders: on is stored as 1.0 and off as 0.0.
void CTouchControl::setStateBoolean(bool on)
{
    setStateFraction(on ? 1.0f : 0.0f);
}

void CTouchControl::setStateFraction(float value)
{
    // Stopping at an equal value keeps two sides that hand the same state back and forth from
    // signalling endlessly.
    if (m_params.value == value)
        return;
    m_params.value = value;
    emit updateRemote();
}

void CTouchControl::setStateColor(const QColor &color)
{
    if (m_params.stateColor == color)
        return;
    m_params.stateColor = color;
    emit updateRemote();
}

void CTouchControl::setStateXY(const QPointF &point)
{
    // QPointF compares with a small tolerance, so a minute movement counts as no change.
    if (m_params.xyValue == point)
        return;
    m_params.xyValue = point;
    emit updateRemote();
}

QPoint CTouchControl::gridPos() const
{
    if (m_params.gridAlign != 0 && m_page)
        return m_page->anchoredPos(m_params);
    return m_params.gridPos;
}

// The reader must stand on the element's start tag and is left on its end tag. An XML error merely
// ends the loop and the result is still true, so the caller has to ask the reader about errors.
bool CTouchControl::load(QXmlStreamReader &reader)
{
    m_attributes = reader.attributes();
    const QXmlStreamAttributes &a = m_attributes;
    const QString uid = a.value(QLatin1String("KVLUID")).toString();
    if (!uid.isEmpty()) {
        // A UUID held by another object is not taken over. If an element occurs twice in a file,
        // the second control keeps its own UUID, and save() writes that one in place of the UUID
        // read.
        QKvlUuidManager *holder = QKvlUuidManager::findObject(uid);
        if (holder && holder != this)
            qWarning() << "CTouchControl::load: the UUID" << uid << "is in use, the control gets a new one";
        else
            setUuid(uid);
    }
    m_params.name = a.value(QLatin1String("NAME")).toString();
    m_params.defaultName = a.value(QLatin1String("DEFAULT_NAME")).toString();
    m_params.type = touchControlNumber(a, "TYPE");
    m_params.target = touchControlNumber(a, "KVLTARGET");
    m_params.gridSize = QSize(touchControlCells(a, "GRIDWIDTH"), touchControlCells(a, "GRIDHEIGHT"));
    m_params.gridPos = QPoint(touchControlCells(a, "GRIDPOSX"), touchControlCells(a, "GRIDPOSY"));
    m_params.gridAlign = touchControlNumber(a, "GRID_ALIGN");
    if (a.hasAttribute(QLatin1String("EXTRA_COLOR_INDEX")))
        m_params.extraColorId = touchControlNumber(a, "EXTRA_COLOR_INDEX");
    if (a.hasAttribute(QLatin1String("CONTROLCOLOR")))
        m_params.color = touchControlColor(a.value(QLatin1String("CONTROLCOLOR")).toString());
    // Goes through setIcon() because the image UID is not part of the file: a control with an icon
    // gets a new one on loading.
    setIcon(a.value(QLatin1String("ICONPATH")).toString(), touchControlNumber(a, "PRESETICON") != 0);
    // Without the check a missing attribute would replace the default 129 with 0.
    if (a.hasAttribute(QLatin1String("TEXTALIGN")))
        m_params.textAlign = touchControlNumber(a, "TEXTALIGN");
    m_hadAutoNav = a.hasAttribute(QLatin1String("AUTO_NAV"));
    if (m_hadAutoNav)
        m_params.autoNav = touchControlNumber(a, "AUTO_NAV");
    m_hadButtonMode = true;
    // Relies on the type read above. For other kinds the flag stays true.
    if (touchControlIsButtonKind(m_params.type)) {
        // FLASHMODE wins over BUTTON_MODE and is inverted: 0 gives mode 1, any other number gives
        // mode 0. The result is saved as BUTTON_MODE, and FLASHMODE is not written again.
        if (a.hasAttribute(QLatin1String("FLASHMODE")))
            m_params.buttonMode = touchControlNumber(a, "FLASHMODE") == 0 ? 1 : 0;
        else if (a.hasAttribute(QLatin1String("BUTTON_MODE")))
            m_params.buttonMode = touchControlNumber(a, "BUTTON_MODE");
        else
            m_hadButtonMode = false;
    }
    m_params.zoneIndex = touchControlNumber(a, "ZONE_INDEX");
    m_params.sceneIndex = touchControlNumber(a, "SCENE_INDEX");
    m_params.pageId = a.value(QLatin1String("PAGE_ID")).toString();
    m_loaded = true;
    // The values right after loading are the baseline by which save() tells an untouched setting
    // from an edited one.
    m_loadedButtonMode = m_params.buttonMode;
    m_loadedAutoNav = m_params.autoNav;

    // A second load into the same control must not add to the children of the first.
    m_children.clear();
    while (!reader.atEnd()) {
        reader.readNext();
        // Each child has to be read through its own end tag, so that an end tag seen here is the
        // control's own.
        if (reader.hasError() || reader.isEndElement())
            break;
        if (reader.isStartElement()) {
            CXmlElementRecord child;
            child.read(reader);
            // Children beyond the limit are still read, to keep the reader in step, but then
            // dropped.
            if (m_children.size() < touchControlMaxChildren)
                m_children.append(child);
        }
    }
    return true;
}

bool CTouchControl::save(QXmlStreamWriter &writer) const
{
    const params &p = m_params;
    const bool buttonKind = touchControlIsButtonKind(p.type);
    // If a button was loaded without a mode, its mode stays at 3 and no BUTTON_MODE is written.
    // Changing it to 1 makes the attribute appear; changing it back to 3 leaves it out again.
    const bool keepButtonModeAbsent = m_loaded && !m_hadButtonMode && p.buttonMode == m_loadedButtonMode;
    const bool keepAutoNavAbsent = m_loaded && !m_hadAutoNav && p.autoNav == m_loadedAutoNav;
    // Known attributes in the order a new control writes them; those that
    // are not written for this control are left out.
    QList<QPair<QString, QString>> known;
    auto add = [&known](const char *name, const QString &value) { known.append({QString::fromLatin1(name), value}); };
    add("KVLUID", getUuid());
    add("NAME", p.name);
    add("DEFAULT_NAME", p.defaultName);
    add("TYPE", QString::number(p.type));
    add("KVLTARGET", QString::number(p.target));
    add("GRIDWIDTH", QString::number(p.gridSize.width()));
    add("GRIDHEIGHT", QString::number(p.gridSize.height()));
    // Writes the stored position, not the anchored one gridPos() may return, so saving does not
    // alter what the anchor is applied to.
    add("GRIDPOSX", QString::number(p.gridPos.x()));
    add("GRIDPOSY", QString::number(p.gridPos.y()));
    add("GRID_ALIGN", QString::number(p.gridAlign));
    // name() gives "#RRGGBB" without alpha, which fits the opaque colours load() produces.
    if (p.color.isValid())
        add("CONTROLCOLOR", p.color.name());
    add("ICONPATH", p.iconPath);
    add("PRESETICON", p.presetIcon ? QStringLiteral("1") : QStringLiteral("0"));
    if (buttonKind && !keepButtonModeAbsent)
        add("BUTTON_MODE", QString::number(p.buttonMode));
    if (p.type == NavigationButton && !keepAutoNavAbsent)
        add("AUTO_NAV", QString::number(p.autoNav));
    if (p.extraColorId > 0)
        add("EXTRA_COLOR_INDEX", QString::number(p.extraColorId));
    add("ZONE_INDEX", QString::number(p.zoneIndex));
    add("SCENE_INDEX", QString::number(p.sceneIndex));
    add("PAGE_ID", p.pageId);
    add("TEXTALIGN", QString::number(p.textAlign));

    // Attributes this class manages, whether or not they are written this time. A name missing
    // here would count as unknown, and its old text would return whenever the code above leaves
    // the attribute out. FLASHMODE is listed for that reason although it is never added.
    static const QStringList knownNames = {
        QStringLiteral("KVLUID"),       QStringLiteral("NAME"),        QStringLiteral("DEFAULT_NAME"),
        QStringLiteral("TYPE"),         QStringLiteral("KVLTARGET"),   QStringLiteral("GRIDWIDTH"),
        QStringLiteral("GRIDHEIGHT"),   QStringLiteral("GRIDPOSX"),    QStringLiteral("GRIDPOSY"),
        QStringLiteral("GRID_ALIGN"),   QStringLiteral("CONTROLCOLOR"), QStringLiteral("ICONPATH"),
        QStringLiteral("PRESETICON"),   QStringLiteral("BUTTON_MODE"), QStringLiteral("AUTO_NAV"),
        QStringLiteral("EXTRA_COLOR_INDEX"), QStringLiteral("ZONE_INDEX"), QStringLiteral("SCENE_INDEX"),
        QStringLiteral("PAGE_ID"),      QStringLiteral("TEXTALIGN"),   QStringLiteral("FLASHMODE")};

    // A read element keeps its order: known values where it had them,
    // unknown attributes as read, the known ones it lacked after them.
    QXmlStreamAttributes out;
    // An element read with TYPE, FOO and NAME is written with TYPE, FOO and NAME in that order,
    // the known two with current values, followed by KVLUID and the rest.
    for (const QXmlStreamAttribute &attribute : m_attributes) {
        const QString key = attribute.qualifiedName().toString();
        auto it = std::find_if(known.begin(), known.end(),
                               [&key](const QPair<QString, QString> &k) { return k.first == key; });
        if (it != known.end()) {
            out.append(key, it->second);
            // Removing the entry leaves in the list just those the element lacked, so that no
            // attribute is written twice.
            known.erase(it);
        } else if (!knownNames.contains(key)) {
            out.append(attribute);
        }
    }
    // A control that was never loaded has no stored attributes, so its whole list is written here
    // in the order built above.
    for (const QPair<QString, QString> &k : qAsConst(known))
        out.append(k.first, k.second);
    writer.writeStartElement(QStringLiteral("TOUCHCONTROL"));
    writer.writeAttributes(out);
    for (const CXmlElementRecord &child : m_children)
        child.write(writer);
    writer.writeEndElement();
    return !writer.hasError();
}
