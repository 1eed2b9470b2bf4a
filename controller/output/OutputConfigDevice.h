#pragma once

#include "OutputConfigPort.h"

#include <QList>
#include <QString>

// A device of the stand-alone configuration as the hardware output sees it:
// its model (stand-alone device type), how it is addressed, whether it is
// active, its followers and its ports. The program builds these views from
// the configuration's devices (source() names the device viewed) and
// rebuilds them when the configuration changes; a view owns its followers.
class CSADevice;

class OutputConfigDevice
{
public:
    enum Kind { Controller = 0, TouchDevice = 1, SubDevice = 2 };
    enum IdType { ByUsb = 0, ByNetwork = 1 };

    // What an edit of a configured device changes, read and applied whole.
    struct Settings
    {
        QString name;
        bool active = true;
        int idType = ByUsb;
        QString serial;
        QString address;
        bool operator==(const Settings &o) const
        {
            return name == o.name && active == o.active && idType == o.idType && serial == o.serial
                   && address == o.address;
        }
    };

    OutputConfigDevice(int deviceType = 0, int kind = Controller);
    ~OutputConfigDevice();

    // A new view of a configured device (its model, name, addressing and
    // active flag; source() names it), without ports or followers.
    static OutputConfigDevice *viewOf(const CSADevice *device, int kind);

    OutputConfigDevice(const OutputConfigDevice &) = delete;
    OutputConfigDevice &operator=(const OutputConfigDevice &) = delete;

    int deviceType() const { return type; }
    // The UUID of the configured device this view shows; empty for none.
    const QString &source() const { return sourceUid; }
    void setSource(const QString &uid) { sourceUid = uid; }
    int deviceKind() const { return kind; }

    Settings settings() const { return values; }
    // An empty name leaves the name unchanged.
    void applySettings(const Settings &settings);

    QString name() const { return values.name; }
    bool isActive() const { return values.active; }
    int currentIdType() const { return values.idType; }
    QString serial() const { return values.serial; }
    QString address() const { return values.address; }
    // The part of the address before "/" (empty when none).
    QString hostAddress() const;

    void setName(const QString &name);
    void setActive(bool active) { values.active = active; }
    void setCurrentIdType(int idType) { values.idType = idType; }
    void setSerial(const QString &serial) { values.serial = serial; }
    void setAddress(const QString &address) { values.address = address; }

    int universeCount() const { return ports.size(); }
    // Null outside the list.
    const OutputConfigPort *universeAt(int position) const;
    void addUniverse(const OutputConfigPort &port) { ports.append(port); }
    void setUniverse(int position, const OutputConfigPort &port);
    void clearUniverses() { ports.clear(); }

    int followerCount() const { return followers.size(); }
    OutputConfigDevice *followerAt(int index) const;
    // Takes ownership.
    void addFollower(OutputConfigDevice *device);
    OutputConfigDevice *leader() const { return leaderDevice; }

private:
    int type;
    int kind;
    Settings values;
    QList<OutputConfigPort> ports;
    QList<OutputConfigDevice *> followers;
    OutputConfigDevice *leaderDevice = nullptr;
    QString sourceUid;
};
