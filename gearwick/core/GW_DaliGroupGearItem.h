#pragma once

#include "AbstractListItem.h"

// One short address of a group's bus: whether its gear belongs to the
// group as the library has it, as chosen on the page, and whether the bus
// holds a gear there.
class GW_DaliGroupGearItem : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(bool isIn READ isIn NOTIFY isInChanged)
    Q_PROPERTY(bool isIn_ui READ isIn_ui WRITE setIsIn_ui NOTIFY isIn_uiChanged)
    Q_PROPERTY(int gearAddress READ getGearAddress CONSTANT)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY isAvailableChanged)

public:
    enum Roles { IsInRole = 257, IsInUiRole, GearAddressRole, IsAvailableRole };

    GW_DaliGroupGearItem(int gearAddress, bool isIn, bool isAvailable, QObject *parent = nullptr);

    Q_INVOKABLE bool isIn() const { return m_isIn; }
    Q_INVOKABLE bool isIn_ui() const { return m_isInUi; }
    Q_INVOKABLE int getGearAddress() const { return m_gearAddress; }
    Q_INVOKABLE bool isAvailable() const { return m_isAvailable; }
    void setIsIn(bool isIn);
    void setIsIn_ui(bool isIn);
    void setIsAvailable(bool available);

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateUi() { setIsIn_ui(m_isIn); }

signals:
    void isInChanged();
    void isIn_uiChanged();
    void isAvailableChanged();

private:
    bool m_isIn;
    bool m_isInUi = false;
    int m_gearAddress;
    bool m_isAvailable;
};
