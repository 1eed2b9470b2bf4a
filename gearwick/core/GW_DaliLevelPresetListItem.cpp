/*
 * Holds a preset's level and colour twice, as stored and as pending values, and carries changes
 * between the two. Storing a new value also overwrites its pending twin, while an edit touches the
 * pending side alone until updateBackendFromUi writes it through and tells the application
 * manager. The setters compare first and leave quietly when nothing changes; connectRoles turns
 * their signals into role updates for the list. Conversion to a library record and matching
 * against one use the stored side only.
 */
#include "GW_DaliLevelPresetListItem.h"

#include "DaliColor.h"
#include "GW_ApplicationManager.h"
#include "GW_DaliLevelPresetsListModel.h"
#include "GW_DaliTypesAndConstants.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QThread>

namespace {
// Colours reach QML through properties and roles; QML must never own them.
void keepInCpp(const QSharedPointer<DaliColor> &color)
{
    // An empty pointer is an ordinary value here: it is how a preset without a colour is held.
    if (color)
        QQmlEngine::setObjectOwnership(color.data(), QQmlEngine::CppOwnership);
}
} // namespace

GW_DaliLevelPresetListItem::GW_DaliLevelPresetListItem(GW_DaliLevelPresetsListModel *model)
    : AbstractListItem(model), m_model(model)
{
    // Connected before build, so the signals raised by the first values already reach the roles.
    connectRoles();
    build(QString(), Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset());
}

GW_DaliLevelPresetListItem::GW_DaliLevelPresetListItem(const QString &name,
                                                       const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset,
                                                       GW_DaliLevelPresetsListModel *model)
    : AbstractListItem(model), m_model(model)
{
    connectRoles();
    build(name, preset);
}

GW_DaliLevelPresetListItem::GW_DaliLevelPresetListItem(const QString &name, const GW_DaliLevelPresetListItem &other,
                                                       GW_DaliLevelPresetsListModel *model)
    : AbstractListItem(model), m_model(model)
{
    connectRoles();
    build(name, other.toLibraryPreset());
    // The stored colour as the source holds it, not as the bus would carry
    // it (3000 K, not the 3003 K of its 333 mirek).
    const QSharedPointer<DaliColor> stored = other.getColor();
    // A clone, so that the two presets share no colour object.
    setColor(stored ? QSharedPointer<DaliColor>(stored->clone()) : QSharedPointer<DaliColor>());
    // The level goes before the ignored flag because setDapcValueUi also sets that flag. With a
    // source of pending level 120 and ignored true, 120 clears the flag and the next call puts it
    // back; the other way round the flag would be lost.
    setDapcValueUi(other.getDapcValueUi());
    setDapcIgnoredUi(other.isDapcIgnoredUi());
    setColorUi(other.getColorUiRaw());
}

// Each property signal is passed on as a role change, so a setter has only to emit its own signal.
// presetChange covers both stored values and therefore reports two roles.
void GW_DaliLevelPresetListItem::connectRoles()
{
    connect(this, &GW_DaliLevelPresetListItem::nameChanged, this, [this] { emit dataChanged(NameRole); });
    connect(this, &GW_DaliLevelPresetListItem::presetChange, this, [this] {
        emit dataChanged(DapcValueRole);
        emit dataChanged(ColorRole);
    });
    connect(this, &GW_DaliLevelPresetListItem::dapcValueUiChange, this, [this] { emit dataChanged(DapcValueUiRole); });
    connect(this, &GW_DaliLevelPresetListItem::dapcIgnoredUiChange, this,
            [this] { emit dataChanged(DapcIgnoredUiRole); });
    connect(this, &GW_DaliLevelPresetListItem::colorUiChanged, this, [this] { emit dataChanged(ColorUiRole); });
    connect(this, &GW_DaliLevelPresetListItem::uiModifiedChange, this, [this] { emit dataChanged(UiModifiedRole); });
    // The modified state has no field; it is worked out from the stored and pending values. A
    // change to one of them is therefore relayed as uiModifiedChange, even if the answer comes out
    // the same.
    connect(this, &GW_DaliLevelPresetListItem::presetChange, this, &GW_DaliLevelPresetListItem::uiModifiedChange);
    connect(this, &GW_DaliLevelPresetListItem::dapcValueUiChange, this,
            &GW_DaliLevelPresetListItem::uiModifiedChange);
    connect(this, &GW_DaliLevelPresetListItem::dapcIgnoredUiChange, this,
            &GW_DaliLevelPresetListItem::uiModifiedChange);
    connect(this, &GW_DaliLevelPresetListItem::colorUiChanged, this, &GW_DaliLevelPresetListItem::uiModifiedChange);
}

// Goes through the setters, so the pending values follow the stored ones. presetChange is emitted
// once more at the end, even when neither value differed.
void GW_DaliLevelPresetListItem::build(const QString &name,
                                       const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset)
{
    setName(name);
    setDapcValue(preset.getLevel());
    setColor(GW_DaliTypesAndConstants::daliColorFromLevelPreset(preset));
    emit presetChange();
}

void GW_DaliLevelPresetListItem::setName(const QString &name)
{
    // An empty name is refused, but the signal still goes out so that a view showing the emptied
    // text reads the kept name again.
    if (name.isEmpty()) {
        emit nameChanged();
        return;
    }
    // The item's own name is accepted as it is, otherwise setting "Evening" on "Evening" would
    // find itself in the list and become "Evening(1)". Without a model nothing is checked.
    const QString candidate = m_model ? m_model->makeUniqueName(name, {m_name}) : name;
    if (candidate == m_name)
        return;
    const QString oldName = m_name;
    m_name = candidate;
    // A preset getting its first name has no old one, so building an item never sends a rename.
    // m_name is already the new name when the application manager is called.
    if (!oldName.isEmpty() && m_model && m_model->applicationManager())
        m_model->applicationManager()->renameLevelPresetInGears(oldName, candidate);
    emit nameChanged();
}

// A new stored level discards the pending level and ignored flag. An unchanged level returns
// before that and leaves a pending edit alone.
void GW_DaliLevelPresetListItem::setDapcValue(int level)
{
    if (level == m_dapcValue)
        return;
    m_dapcValue = level;
    setDapcValueUi(level);
    emit presetChange();
}

void GW_DaliLevelPresetListItem::setDapcValueUi(int level)
{
    // The flag comes first and may come back into this method. Going from 255 to 120, clearing the
    // flag sets the level to 0, and then this call sets 120, so two level changes are signalled.
    setDapcIgnoredUi(level == 255);
    if (level == m_dapcValueUi)
        return;
    m_dapcValueUi = level;
    emit dapcValueUiChange();
}

void GW_DaliLevelPresetListItem::setDapcIgnoredUi(bool ignored)
{
    if (ignored == m_dapcIgnoredUi)
        return;
    m_dapcIgnoredUi = ignored;
    emit dapcIgnoredUiChange();
    // A pending 255 must not stand with the flag off, as 255 means no level, so it becomes 0. A
    // level such as 120 is kept while ignored and is there again when the flag is cleared.
    if (!ignored && m_dapcValueUi == 255)
        setDapcValueUi(0);
}

void GW_DaliLevelPresetListItem::setColor(const QSharedPointer<DaliColor> &color)
{
    // Colours are compared by content, so an equal one in another object is not taken and the
    // present object stays. The pending colour is left as it is in that case too.
    if (color == m_color || (color && m_color && *color == *m_color))
        return;
    if (color && QCoreApplication::instance() && color->thread() != QCoreApplication::instance()->thread()) {
        // Only the owning thread may push an object away.
        if (color->thread() != QThread::currentThread() && color->thread() != nullptr)
            return;
        color->moveToThread(QCoreApplication::instance()->thread());
        // moveToThread gives no result, and Qt refuses some moves, for example of an object with a
        // parent. A colour that stayed behind is not stored, and both colours keep their values.
        if (color->thread() != QCoreApplication::instance()->thread())
            return;
    }
    keepInCpp(color);
    m_color = color;
    shareColorUi(color);
    emit presetChange();
}

// Lets the pending colour point at the stored object itself. That is sound because setColorUi
// swaps the pointer for a clone and does not alter the object behind it.
void GW_DaliLevelPresetListItem::shareColorUi(const QSharedPointer<DaliColor> &color)
{
    if (color == m_colorUi || (color && m_colorUi && *color == *m_colorUi))
        return;
    keepInCpp(color);
    m_colorUi = color;
    emit colorUiChanged();
}

void GW_DaliLevelPresetListItem::setColorUi(const DaliColor *color)
{
    if (color == m_colorUi.data() || (color && m_colorUi && *color == *m_colorUi))
        return;
    // The caller keeps its own object; the clone belongs to the shared pointer and outlives
    // whatever was passed in.
    m_colorUi = color ? QSharedPointer<DaliColor>(color->clone()) : QSharedPointer<DaliColor>();
    keepInCpp(m_colorUi);
    emit colorUiChanged();
}

// The ignored flag is weighed before the level, since the pending level does not count while
// ignored. Stored 255 with pending 120 and the flag on is unmodified; stored 120 with the flag on
// is modified. Colours differ by content, or when just one side has one.
bool GW_DaliLevelPresetListItem::isUiModified() const
{
    if (m_dapcValue < 255 && m_dapcIgnoredUi)
        return true;
    if (m_dapcValue == 255 && !m_dapcIgnoredUi)
        return true;
    if (!m_dapcIgnoredUi && m_dapcValue != m_dapcValueUi)
        return true;
    if (m_color && m_colorUi)
        return *m_color != *m_colorUi;
    return bool(m_color) != bool(m_colorUi);
}

// Drops pending edits. Setting the level also puts the ignored flag right, on for 255 and off
// otherwise.
void GW_DaliLevelPresetListItem::refreshUiFromBackend()
{
    setDapcValueUi(m_dapcValue);
    shareColorUi(m_color);
}

void GW_DaliLevelPresetListItem::updateBackendFromUi()
{
    if (!isUiModified())
        return;
    // An ignored level is stored as 255, whatever number is pending.
    setDapcValue(m_dapcIgnoredUi ? 255 : m_dapcValueUi);
    setColor(m_colorUi);
    if (!m_model)
        return;
    // Told only after level and colour are both stored, so whoever looks the preset up by name
    // during the call gets the new content.
    if (m_model->applicationManager())
        m_model->applicationManager()->updateLevelPresetInGears(m_name);
    // Needed where a setter left early: with stored 255, pending 120, the flag on and only the
    // colour edited, setDapcValue(255) changes nothing, and this brings the pending level back to
    // 255.
    refreshUiFromBackend();
}

// Pending edits are not included. The level is cut to eight bits, so it has to lie in 0 to 255.
Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset GW_DaliLevelPresetListItem::toLibraryPreset() const
{
    Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset preset;
    preset.setLevel(uint8_t(m_dapcValue));
    return GW_DaliTypesAndConstants::levelPresetWithDaliColor(preset, m_color);
}

// A part that is not compared counts as equal, so with both flags false every record matches.
bool GW_DaliLevelPresetListItem::matchesLibraryPreset(const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset,
                                                      bool compareLevel, bool compareColour, int rgbwafChannels,
                                                      int primaries) const
{
    if (compareLevel && int(preset.getLevel()) != m_dapcValue)
        return false;
    if (compareColour) {
        // A preset without colour writes none, which colour gear holds and
        // reports as the mask: on the bus the two are the same content.
        const QSharedPointer<DaliColor> color = GW_DaliTypesAndConstants::daliColorFromLevelPreset(preset);
        const auto setsNoColour = [](const QSharedPointer<DaliColor> &c) {
            return !c || c->getColorMode() == DaliColor::CM_MASK;
        };
        if (setsNoColour(color) || setsNoColour(m_color))
            return setsNoColour(color) && setsNoColour(m_color);
        // The gear holds the colour as it travels (a colour temperature in
        // whole mirek, xy in 16-bit steps) and reports no change for an
        // RGBWAF channel or a primary it lacks: the preset matches when it
        // travels as what the gear holds. 3000 K goes as 333 mirek, which
        // reads back as 3003 K, and is still this preset.
        const QSharedPointer<DaliColor> sent =
            GW_DaliTypesAndConstants::daliColorFromLevelPreset(GW_DaliTypesAndConstants::levelPresetAsHeld(
                GW_DaliTypesAndConstants::levelPresetWithDaliColor(preset, m_color), rgbwafChannels, primaries));
        return sent && *color == *sent;
    }
    return true;
}

QVariant GW_DaliLevelPresetListItem::data(int role) const
{
    switch (role) {
    case DataObjectRole:
        // The view needs an object it can edit, while data is const, hence the cast.
        return QVariant::fromValue(const_cast<GW_DaliLevelPresetListItem *>(this));
    case NameRole:
        return m_name;
    case DapcValueRole:
        return m_dapcValue;
    case DapcValueUiRole:
        return m_dapcValueUi;
    case DapcIgnoredUiRole:
        return m_dapcIgnoredUi;
    case ColorRole:
        return QVariant::fromValue(getColorRaw());
    case ColorUiRole:
        return QVariant::fromValue(getColorUiRaw());
    case UiModifiedRole:
        return isUiModified();
    default:
        return {};
    }
}

// True means that the role can be written, not that the value was taken: an empty name gives true
// as well. The stored level and colour are not writable here and change through
// updateBackendFromUi instead.
bool GW_DaliLevelPresetListItem::setData(const QVariant &value, int role)
{
    switch (role) {
    case NameRole:
        setName(value.toString());
        return true;
    case DapcValueUiRole:
        setDapcValueUi(value.toInt());
        return true;
    case DapcIgnoredUiRole:
        setDapcIgnoredUi(value.toBool());
        return true;
    case ColorUiRole:
        // The cast gives null for an empty value or an object that is not a DaliColor, and null
        // clears the pending colour.
        setColorUi(qobject_cast<const DaliColor *>(value.value<QObject *>()));
        return true;
    default:
        return false;
    }
}

QHash<int, QByteArray> GW_DaliLevelPresetListItem::roleNames() const
{
    return {{DataObjectRole, "dataObject"}, {NameRole, "name"},       {DapcValueRole, "dapcValue"},
            {DapcValueUiRole, "dapcValueUi"}, {DapcIgnoredUiRole, "dapcIgnoredUi"}, {ColorRole, "color"},
            {ColorUiRole, "colorUi"},       {UiModifiedRole, "uiModified"}};
}
