#pragma once

#include "QKvlUuidManager.h"

#include <QList>
#include <QString>

class CSAConfig;
class CSADeviceInterface;
class QXmlStreamReader;
class QXmlStreamWriter;

// What an edit of a device copies out and back in.
struct CSADeviceSettings
{
    QString name;
    CSAConfig *owner = nullptr;
    CSADeviceInterface *leader = nullptr;
    QList<CSADeviceInterface *> followers;
    bool active = false;
    int currentIdType = 0;
    QString serial;
    QString address;
};

// Base of every entry of a stand-alone configuration: a name, a UUID, the
// device that leads it and the devices it leads. Leader and follower links
// are not owning (a controller owns its sub-devices and touch panels, the
// configuration its controllers). Read and changed under QTimerLocker.
class CSADeviceInterface : public QKvlUuidManager
{
public:
    enum Role { ControllerRole = 0, TouchRole = 1, SubDeviceRole = 2 };

    // A non-empty uidText replaces the fresh UUID.
    CSADeviceInterface(const QString &name, const QString &uidText);
    ~CSADeviceInterface() override;

    virtual bool load(QXmlStreamReader &reader) = 0;
    virtual bool save(QXmlStreamWriter &writer) = 0;
    virtual QString displayName() const;
    // 0 controller, 1 touch device, 2 sub-device.
    virtual int role() const = 0;
    // A device that gets a leader leads nothing: its followers are released.
    virtual void setLeaderDevice(CSADeviceInterface *leader);
    // Called after every change of the follower list.
    virtual void followersChanged();

    const QString &name() const { return m_name; }
    // An empty text leaves the name.
    void setName(const QString &name);

    CSADeviceInterface *leaderDevice() const { return m_leader; }
    int followerCount() const { return m_followers.size(); }
    CSADeviceInterface *followerAt(int index) const;
    int indexOfFollower(const CSADeviceInterface *device) const;
    // Nothing when already a follower; a negative index appends.
    void addFollower(CSADeviceInterface *device, int index);
    void removeFollowerAt(int index);
    void removeFollower(CSADeviceInterface *device);

    void getSettings(CSADeviceSettings &settings) const;
    void applySettings(const CSADeviceSettings &settings, bool withFollowers);

protected:
    // For the readers, which append what they read and call
    // followersChanged() once at the end.
    QList<CSADeviceInterface *> &followerList() { return m_followers; }
    const QList<CSADeviceInterface *> &followerList() const { return m_followers; }

private:
    QString m_name;
    CSADeviceInterface *m_leader = nullptr;
    QList<CSADeviceInterface *> m_followers;
};
