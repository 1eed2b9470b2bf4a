#pragma once

#include "CXmlElementRecord.h"

#include <QColor>
#include <QList>
#include <QString>

class CSAControllerDevice;
class CSADeviceInterface;
class ISAProjectScenes;
class QXmlStreamReader;
class QXmlStreamWriter;

// One named set of stand-alone hardware: the controllers of the project
// (top-level ones and those that follow another controller), each leading
// its network nodes and touch panels. Owns its controllers. Kept by the
// stand-alone manager; read and changed under QTimerLocker.
class CSAConfig
{
public:
    CSAConfig(const QString &name, const QColor &color, const QString &uid);
    ~CSAConfig();
    CSAConfig(const CSAConfig &) = delete;
    CSAConfig &operator=(const CSAConfig &) = delete;

    const QString &uid() const { return m_uid; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // The manager that holds the configuration, seen as the project's
    // scenes; not owned.
    ISAProjectScenes *manager() const { return m_manager; }
    void setManager(ISAProjectScenes *manager) { m_manager = manager; }

    int deviceCount() const { return m_devices.size(); }
    CSADeviceInterface *deviceAt(int index) const;
    int indexOfDevice(const CSADeviceInterface *device) const;
    // Controllers only, each once; a negative index appends.
    void insertDevice(CSADeviceInterface *device, int index);
    // Not deleted.
    void removeDevice(CSADeviceInterface *device);
    void removeDeviceAt(int index);
    CSADeviceInterface *deviceByAddress(const QString &address) const;
    CSADeviceInterface *deviceBySerial(int serial) const;
    QList<CSADeviceInterface *> leaderDevices() const;

    // Top-level elements of a kind this program does not keep as a device,
    // kept as read and written back after the devices.
    int keptElementCount() const { return m_kept.size(); }

    // "KVLTLCONFIG".
    bool load(QXmlStreamReader &reader);
    bool loadDevices(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer);
    bool saveDevices(QXmlStreamWriter &writer);

private:
    QString m_uid;
    QString m_name;
    QColor m_color;
    QList<CSADeviceInterface *> m_devices;
    ISAProjectScenes *m_manager = nullptr;
    QList<CXmlElementRecord> m_kept;
    QList<CXmlElementRecord> m_keptChildren;
};
