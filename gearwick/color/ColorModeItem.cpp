/*
 * Serves one colour mode and its support flag both as Qt properties and as model roles. Writes
 * through setData() go to the same setters that property writes use, and a setter that really
 * changes something emits its signal. The constructor turns these signals into dataChanged() for
 * the roles concerned, so views and bindings stay in step whichever way a value was written.
 */
#include "ColorModeItem.h"

ColorModeItem::ColorModeItem(DaliColor::DaliColorModes mode, bool supported, QObject *parent)
    : Vantor::Datamodels::AbstractListItem(parent)
    , m_mode(mode)
    , m_supported(supported)
{
    connect(this, &ColorModeItem::modeChanged, this, [this]() { emit dataChanged(ModeRole); });
    // The text is derived from the mode and has no signal of its own, so one mode change has to
    // announce two roles.
    connect(this, &ColorModeItem::modeChanged, this, [this]() { emit dataChanged(ModeStringRole); });
    connect(this, &ColorModeItem::supportChanged, this, [this]() { emit dataChanged(IsSupportedRole); });
}

QVariant ColorModeItem::data(int role) const
{
    switch (role) {
    case ModeRole:
        return QVariant::fromValue(m_mode);
    case ModeStringRole:
        return getModeString();
    case IsSupportedRole:
        return m_supported;
    default:
        return QVariant();
    }
}

// Returns true for a writable role even if the value was already set. The text role is derived, so
// it falls to the default and is refused.
bool ColorModeItem::setData(const QVariant &value, int role)
{
    switch (role) {
    case ModeRole:
        setMode(DaliColor::DaliColorModes(value.toInt()));
        return true;
    case IsSupportedRole:
        setSupported(value.toBool());
        return true;
    default:
        return false;
    }
}

QHash<int, QByteArray> ColorModeItem::roleNames() const
{
    return {{ModeRole, "mode"}, {ModeStringRole, "modeString"}, {IsSupportedRole, "isSupported"}};
}

void ColorModeItem::setMode(DaliColor::DaliColorModes mode)
{
    // Without this check, writing back the same mode would notify views and bindings for nothing.
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

// Takes a plain int, so numbers outside the enum are possible: they give a null string, while
// CM_UNKNOWN reads "Invalid".
QString ColorModeItem::modeText(int mode)
{
    switch (mode) {
    case DaliColor::CM_UNKNOWN:
        return QStringLiteral("Invalid");
    case DaliColor::CM_MASK:
        return QStringLiteral("MASK");
    case DaliColor::CM_NO_COLOR:
        return QStringLiteral("No Color");
    case DaliColor::CM_CCT:
        return QStringLiteral("CCT");
    case DaliColor::CM_RGBWAF:
        return QStringLiteral("RGBWAF");
    case DaliColor::CM_XY:
        return QStringLiteral("XY");
    case DaliColor::CM_PRIMARY_N:
        return QStringLiteral("Primary N");
    default:
        return QString();
    }
}

QString ColorModeItem::getModeString() const
{
    return modeText(m_mode);
}

void ColorModeItem::setSupported(bool aSupport)
{
    if (aSupport == m_supported)
        return;
    m_supported = aSupport;
    emit supportChanged();
}
