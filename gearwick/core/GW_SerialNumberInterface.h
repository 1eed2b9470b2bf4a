#pragma once

#include <QObject>

class Frlk_IdentityInterface;

// The serial number of one device, as the library interface that reports it
// gives it; not available while the device offers no such interface.
class GW_SerialNumberInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY interfaceChanged)
    Q_PROPERTY(uint serialNumber READ serialNumber NOTIFY interfaceChanged)

public:
    explicit GW_SerialNumberInterface(QObject *parent = nullptr);
    ~GW_SerialNumberInterface() override;

    bool isAvailable() const { return m_interface != nullptr; }
    // 0 while no interface stands behind the object.
    uint serialNumber() const;

    // Announced every time, so that views read the number again.
    void setFrlkInterface(const Frlk_IdentityInterface *frlkInterface);

signals:
    void interfaceChanged();

private:
    const Frlk_IdentityInterface *m_interface = nullptr;
};
