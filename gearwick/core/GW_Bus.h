#pragma once

#include "AbstractListItem.h"
#include "Frlk_Types.h"

#include <QObject>

// One bus type of the hardware-access library (USB, network, Art-Net...)
// and whether the library has it switched on.
class GW_Bus : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(Frlk_BusType busType READ busType CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enableChanged)

public:
    enum Roles { BusTypeRole = 257, EnabledRole = 258 };

    explicit GW_Bus(QObject *parent = nullptr, int busType = Frlk_BT_Unknown);

    Frlk_BusType busType() const { return Frlk_BusType(m_busType); }
    bool isEnabled() const;
    bool setEnabled(bool enabled);

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void enableChanged();

private:
    int m_busType;
};
