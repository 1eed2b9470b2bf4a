/*
 * Declares a list row whose two stored values, mode and support, are reachable by property and by
 * role. The mode text is computed on request and shares modeChanged() with the mode, so it needs
 * no field.
 */
#pragma once

#include "AbstractListItem.h"
#include "DaliColor.h"

// One selectable colour mode of the colour selector, with whether the current
// target supports it.
class ColorModeItem : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(DaliColor::DaliColorModes mode READ getMode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString modeString READ getModeString NOTIFY modeChanged)
    Q_PROPERTY(bool isSupported READ isSupported WRITE setSupported NOTIFY supportChanged)

public:
    // The numbers start one above Qt::UserRole (256), clear of the roles Qt reserves for itself.
    enum Roles { ModeRole = 257, ModeStringRole = 258, IsSupportedRole = 259 };

    explicit ColorModeItem(DaliColor::DaliColorModes mode = DaliColor::CM_UNKNOWN, bool supported = true,
                           QObject *parent = nullptr);

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    DaliColor::DaliColorModes getMode() const { return m_mode; }
    void setMode(DaliColor::DaliColorModes mode);
    QString getModeString() const;
    // Static, so that a mode can be named without creating a row for it.
    static QString modeText(int mode);
    bool isSupported() const { return m_supported; }
    // Both the property's write method and directly callable from QML.
    Q_INVOKABLE void setSupported(bool aSupport);

signals:
    void modeChanged();
    void supportChanged();

private:
    DaliColor::DaliColorModes m_mode;
    bool m_supported;
};
