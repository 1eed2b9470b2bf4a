#pragma once

#include "CXmlElementRecord.h"
#include "QKvlUuidManager.h"

#include <QList>
#include <QString>

class CArea;
class CSAConfigScene;
class CSAControllerDevice;
class CScene;
class ISAProjectScenes;
class QXmlStreamReader;
class QXmlStreamWriter;

struct CSADevicePageSettings
{
    bool locked = false;
    bool sync = false;
    int startScene = 0;
    CSAConfigScene *startEntry = nullptr;
};

// A page of a stand-alone controller: an ordered list of scene entries, all
// of one zone of the project, with what the zone does when the device
// starts (0 last played scene, 1 blackout, 2 the start entry), a lock, the
// synchronisation flag and the model's number of scene slots. Owned by its
// controller; owns its entries. Read and changed under QTimerLocker.
class CSADevicePage : public QKvlUuidManager
{
public:
    CSADevicePage(CSAControllerDevice *device, const QString &name, int maxScenes);
    ~CSADevicePage() override;

    // The zone's name when the page has a zone, else its own.
    QString name() const;
    const QString &ownName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    CArea *zone() const { return m_zone; }
    bool isLocked() const { return m_locked; }
    void setLocked(bool on) { m_locked = on; }
    bool isSync() const { return m_sync; }
    void setSync(bool on) { m_sync = on; }
    int startScene() const { return m_startScene; }
    CSAConfigScene *startEntry() const { return m_startEntry; }
    void setStartScene(int startScene, CSAConfigScene *startEntry);
    int maxScenes() const { return m_maxScenes; }
    void setMaxScenes(int count) { m_maxScenes = count; }
    CSAControllerDevice *device() const { return m_device; }
    void setDevice(CSAControllerDevice *device) { m_device = device; }

    int sceneCount() const { return m_scenes.size(); }
    // Null outside the list.
    CSAConfigScene *sceneAt(int index) const;
    CSAConfigScene *entryOfScene(const CScene *scene) const;
    int indexOfEntry(const CSAConfigScene *entry) const;
    // False (nothing changed) when the entry's scene lies in another zone
    // than the page's; a negative index appends. The page owns the entry.
    bool addScene(CSAConfigScene *entry, int index);
    // Not deleted.
    void removeScene(CSAConfigScene *entry);
    // Zone, lock, sync and start cleared, the entries taken out (not
    // deleted: the zone removal keeps them for its undo).
    void clearPage();

    void getSettings(CSADevicePageSettings &settings) const;
    void applySettings(const CSADevicePageSettings &settings);

    // The project's scenes, through the device's configuration; null when
    // the page is not in one.
    ISAProjectScenes *projectScenes() const;

    // "KVLTLPAGE".
    bool load(QXmlStreamReader &reader);
    bool loadScenes(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer);

private:
    QString m_name;
    CArea *m_zone = nullptr;
    bool m_locked = false;
    bool m_sync = false;
    int m_startScene = 0;
    CSAConfigScene *m_startEntry = nullptr;
    QString m_pendingStartEntry;
    int m_maxScenes;
    CSAControllerDevice *m_device;
    QList<CSAConfigScene *> m_scenes;
    // Child elements this program does not know, written back as read.
    QList<CXmlElementRecord> m_kept;
};
