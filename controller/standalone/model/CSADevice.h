#pragma once

#include "CSADeviceInterface.h"
#include "CXmlElementRecord.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QVector>

class CSAConfig;
class CSADeviceUniverse;

// The model name of a stand-alone device type id (0-26): the first table
// (default device names, universe labels, hardware messages) and the second
// (the stored model name, the device menu). "Unknown" for 11 and any id
// outside 0-26.
QString deviceModelName(int type);
QString deviceModelNameAlt(int type);
// Family 0-6 of a type id (the device views pick the icon by it).
int deviceFamilyOfType(int type);

// A stand-alone hardware device: its model type, how it is reached (USB
// serial number or network address "IP/mask"), the per-kind port counts of
// its model and its ports ("universes"), which it owns. Sub-device
// followers are owned too; controller followers belong to the
// configuration.
class CSADevice : public CSADeviceInterface
{
public:
    static constexpr int HighestType = 26;

    CSADevice(CSAConfig *owner, const QString &name, const QString &uidText);
    ~CSADevice() override;

    bool load(QXmlStreamReader &reader) override;
    bool save(QXmlStreamWriter &writer) override;
    // "Name (USB)" or "Name (NET)".
    QString displayName() const override;

    virtual int universeCount(bool ownOnly) const;
    virtual int indexOfUniverse(const CSADeviceUniverse *universe) const;
    // Null outside 0 to universeCount(false) - 1.
    virtual CSADeviceUniverse *universeAt(int index) const;
    virtual QList<int> dmxUniverseNumbers(int maxCount) const;

    int deviceType() const { return m_deviceType; }
    // Also sets the model name and the family; a type outside the tables
    // is kept (and written back) as it is.
    void setDeviceType(int type);
    int deviceFamily() const { return m_deviceFamily; }
    void setDeviceFamily(int family) { m_deviceFamily = family; }
    const QString &modelName() const { return m_modelName; }
    CSAConfig *owner() const { return m_owner; }
    void setOwner(CSAConfig *config) { m_owner = config; }
    bool isActive() const { return m_active; }
    void setActive(bool on) { m_active = on; }
    int currentIdType() const { return m_currentIdType; }
    void setCurrentIdType(int type) { m_currentIdType = type; }
    const QString &serial() const { return m_serial; }
    void setSerial(const QString &serial) { m_serial = serial; }
    const QString &address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    // The part before "/" as an address; null when empty or no address.
    QHostAddress hostAddress() const;
    int portSetting(int index) const;
    void setPortSetting(int index, int value);

    // Appends for a negative index or one beyond the end; the device owns
    // the universe from now on.
    void insertUniverse(CSADeviceUniverse *universe, int index);
    // Not deleted.
    void removeUniverse(CSADeviceUniverse *universe);
    QList<int> daliUniverseNumbers(int maxCount) const;
    QList<int> ledPixelUniverseNumbers(int maxCount) const;
    QList<int> relayPortsOfTarget(const QString &target) const;
    QString relayTargetOfPort(int index) const;

    void getSettings(CSADeviceSettings &settings) const;
    void applySettings(const CSADeviceSettings &settings, bool withFollowers);

protected:
    // "KVLTLUNIVERSES"; at most CSAModelLimits::MaxUniverses are read.
    bool loadUniverses(QXmlStreamReader &reader);
    bool saveUniverses(QXmlStreamWriter &writer);
    // Older files keep a network device's address in KVLSERIAL.
    void convertOldAddress(bool hadAddress);
    const QList<CSADeviceUniverse *> &ownUniverses() const { return m_universes; }
    // Child elements of the device element this program does not know,
    // written back before its end tag.
    QList<CXmlElementRecord> &keptChildren() { return m_keptChildren; }

private:
    CSAConfig *m_owner;
    int m_deviceFamily = -1;
    int m_deviceType = -1;
    QString m_modelName;
    bool m_active = false;
    int m_currentIdType = 0;
    QString m_serial;
    QString m_address;
    QVector<int> m_portSettings;
    QList<CSADeviceUniverse *> m_universes;
    QList<CXmlElementRecord> m_keptChildren;
};
