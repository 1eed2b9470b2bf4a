#pragma once

#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CLedPixelAddr.h"
#include "CSADevice.h"
#include "CXmlElementRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class CArea;
class CSAConfigScene;
class CSADevicePage;
class CSATouchDevice;
class CSATrigger;
class CSAVariable;
class CScene;

struct CSAControllerDeviceSettings : CSADeviceSettings
{
    bool folded = false;
    bool broadcast = false;
    int zoneMergeType = 1;
    int keypadMode = 0;
    int portRefresh = 100;
    bool simulateTimeTrigger = true;
    QString project;
    int eDmxRefresh = 40;
    int priority = 0;
    int rgbwMode = 2;
};

// A stand-alone controller: a device that stores a show and plays it on its
// own. Beside its ports it holds its pages of scene entries, its trigger
// rules, its options and its followers (network nodes, touch panels, other
// controllers). Owns its pages, triggers, sub-devices and touch panels; the
// configuration owns the controllers. Read and changed under QTimerLocker.
class CSAControllerDevice : public CSADevice
{
public:
    CSAControllerDevice(CSAConfig *owner, const QString &name, const QString &uidText);
    ~CSAControllerDevice() override;

    bool load(QXmlStreamReader &reader) override;
    bool save(QXmlStreamWriter &writer) override;
    int role() const override { return ControllerRole; }
    void followersChanged() override;
    int universeCount(bool ownOnly) const override;
    int indexOfUniverse(const CSADeviceUniverse *universe) const override;
    CSADeviceUniverse *universeAt(int index) const override;

    void getSettings(CSAControllerDeviceSettings &settings) const;
    void applySettings(const CSAControllerDeviceSettings &settings, bool withFollowers);

    const QString &project() const { return m_project; }
    void setProject(const QString &text) { m_project = text; }
    int zoneMergeType() const { return m_zoneMergeType; }
    void setZoneMergeType(int type) { m_zoneMergeType = type; }
    int keypadMode() const { return m_keypadMode; }
    void setKeypadMode(int mode) { m_keypadMode = mode; }
    int priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }
    int rgbwMode() const { return m_rgbwMode; }
    void setRgbwMode(int mode) { m_rgbwMode = mode; }
    bool simulateTimeTrigger() const { return m_simulateTimeTrigger; }
    void setSimulateTimeTrigger(bool on) { m_simulateTimeTrigger = on; }
    int portCount() const { return m_portCount; }
    void setPortCount(int count) { m_portCount = count; }
    int maxZones() const { return m_maxZones; }
    void setMaxZones(int count) { m_maxZones = count; }
    int maxScenes() const { return m_maxScenes; }
    void setMaxScenes(int count) { m_maxScenes = count; }
    int portRefresh() const { return m_portRefresh; }
    // Held to 40..3000.
    void setPortRefresh(int msecs);
    bool isFolded() const { return m_folded; }
    void setFolded(bool on) { m_folded = on; }
    bool broadcast() const { return m_broadcast; }
    void setBroadcast(bool on) { m_broadcast = on; }
    bool nativeTsa() const { return m_nativeTsa; }
    void setNativeTsa(bool on) { m_nativeTsa = on; }
    bool stopLoopedScenesAtEnd() const { return m_stopLoopedScenesAtEnd; }
    void setStopLoopedScenesAtEnd(bool on) { m_stopLoopedScenesAtEnd = on; }
    int pagesAreZones() const { return m_pagesAreZones; }
    void setPagesAreZones(int on) { m_pagesAreZones = on; }
    int eDmxRefresh() const { return m_eDmxRefresh; }
    void setEDmxRefresh(int msecs) { m_eDmxRefresh = msecs; }
    void setModelTextCount(int count);
    void setModelText(int index, const QString &text);
    int modelTextCount() const { return m_modelTexts.size(); }

    int pageCount() const { return m_pages.size(); }
    CSADevicePage *pageAt(int index) const;
    int indexOfPage(const CSADevicePage *page) const;
    // A negative index appends; the controller owns the page.
    void insertPage(CSADevicePage *page, int index);
    // Not deleted; the page keeps its device link.
    void removePage(CSADevicePage *page);
    CSADevicePage *pageOfScene(const CScene *scene) const;
    QList<CSADevicePage *> pagesOfObject(const CArea *zone) const;
    QList<CSAConfigScene *> entriesOfZone(const CArea *zone) const;
    bool isZoneSynchronised(const CArea *zone) const;
    int entryCount() const;
    int totalTimeTriggers() const;
    int zonePageCount(int count) const;
    void rebuildZones();
    const QList<CArea *> &zones() const { return m_zones; }
    int zoneCount() const { return m_zones.size(); }

    int firstSceneNumber() const;
    // The number by which the device knows the entry; -1 when none.
    int sceneNumber(const CSAConfigScene *entry) const;
    // The number by which the device knows the zone of a page index: on
    // type 4 the count of non-empty pages before it, else the index.
    int zoneNumber(int pageIndex) const;

    int triggerCount(bool activeOnly) const;
    CSATrigger *triggerAt(int index) const;
    int indexOfTrigger(const CSATrigger *trigger) const;
    void insertTrigger(CSATrigger *trigger, int index);
    void removeTrigger(CSATrigger *trigger);
    void moveTrigger(CSATrigger *trigger, int index);

    // Before a device show is built: rebuilds the rules and device variables
    // that dim by a held port. Every rule with a DMX or DALI dimmer-variation
    // action declares the action's variables; a port-held rule is replaced
    // (marked superseded) by four plain rules: held, pressed and two
    // released ones. The lists are owned here and made again from scratch
    // on every call; they are never saved. Under QTimerLocker.
    void prepareAutomaticTriggers();
    const QList<CSATrigger *> &generatedTriggers() const { return m_generatedTriggers; }
    const QList<CSAVariable *> &generatedVariables() const { return m_generatedVariables; }

    QList<CSATouchDevice *> touchDevices() const;
    bool supportsTouchDevices() const;

    QList<CDmxAddr> deviceDmxAddresses(const CFixtureAddr &address) const;
    QList<CLedPixelAddr> deviceLedPixelAddresses(const CFixtureAddr &address) const;

    QString infoText() const;
    static QString defaultHardwareUid(int deviceType);
    static QString hardwareUidText(int deviceType);

    bool loadPages(QXmlStreamReader &reader);
    bool loadTriggers(QXmlStreamReader &reader);
    bool loadFollowerDevices(QXmlStreamReader &reader);
    bool savePages(QXmlStreamWriter &writer);
    bool saveTriggers(QXmlStreamWriter &writer);
    bool saveFollowerDevices(QXmlStreamWriter &writer);

    // Follower elements of a role this program does not know, kept as read
    // and written back after the known followers.
    int keptFollowerCount() const { return m_keptFollowers.size(); }

    // Playback of the simulation (the manager calls these under
    // QTimerLocker; they take no lock). The playing entries in the order
    // they started, each once; not owned.
    const QList<CSAConfigScene *> &playingEntries() const { return m_playingEntries; }
    // Joins the playing entries unless there, takes its zone's last output
    // as its start values and plays from time 0.
    void startEntry(CSAConfigScene *entry);
    // Stops it and takes it out of the playing entries.
    void stopEntry(CSAConfigScene *entry);
    // The last started first.
    void stopAllEntries();
    // One tick: the playing entries in the order the zone merge type gives
    // (0 zone by zone, the first zone winning; 1 in start order, the last
    // started winning; 2 in start order, the highest level winning) apply
    // their output, move one tick on and merge it into output.
    void advancePlayingEntries(CFixtureDataMap &output);
    // The output each zone gave on the last tick, at the zone's position in
    // zones(); empty before the first tick.
    const QVector<CFixtureDataMap> &zoneOutputs() const { return m_zoneOutputs; }
    // The simulation lets go of fixtures leaving the project: their records
    // in the zones' outputs and in the entries' start values go (under the
    // process lock, before the fixtures can be freed).
    void releaseFixtures(const QList<CFixture *> &fixtures);
    // The entries whose output the last tick applied, in that order.
    const QList<CSAConfigScene *> &appliedEntries() const { return m_appliedEntries; }
    // The zone the entry's scene plays in (the page's zone when the
    // project's scenes cannot be asked).
    CArea *zoneOfEntry(const CSAConfigScene *entry) const;

private:
    void convertOldNetworkOutputs();
    // Jump targets that name an entry on another page of this controller.
    void resolveJumpTargets();

    QString m_project;
    int m_zoneMergeType = 1;
    int m_keypadMode = 0;
    int m_priority = 0;
    int m_rgbwMode = 2;
    bool m_simulateTimeTrigger = true;
    int m_portCount = 8;
    int m_maxZones = -1;
    int m_maxScenes = -1;
    int m_portRefresh = 100;
    QStringList m_modelTexts;
    QList<CSADevicePage *> m_pages;
    QList<CSATrigger *> m_triggers;
    QList<CSATrigger *> m_generatedTriggers;
    QList<CSAVariable *> m_generatedVariables;
    QList<CSADeviceUniverse *> m_subDeviceUniverses;
    bool m_folded = false;
    bool m_broadcast = false;
    bool m_nativeTsa = false;
    bool m_stopLoopedScenesAtEnd = false;
    int m_pagesAreZones = 1;
    int m_eDmxRefresh = 40;
    QList<CArea *> m_zones;
    QList<CXmlElementRecord> m_keptFollowers;
    QList<CSAConfigScene *> m_playingEntries;
    QVector<CFixtureDataMap> m_zoneOutputs;
    // The entries to advance in this tick (kept to allocate nothing).
    QList<CSAConfigScene *> m_tickEntries;
    QList<CSAConfigScene *> m_appliedEntries;
    QVector<int> m_tickZones;
    QVector<int> m_zoneLastEntry;
};
