#pragma once

#include "ISAProjectScenes.h"
#include "ISAVariableList.h"
#include "QtKvlStandAloneExports.h"
#include "QtKvlStandAloneTexts.h"
#include "QtKvlUDPRemoteManager.h"
#include "sPlayingSceneRequest.h"
#include "sStandAloneModelInfo.h"

#include "CDmxFixtureData.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

class CBlockRack;
class CSAConfig;
class CSAConfigScene;
class CSATrigger;
class CSAControllerDevice;
class CSADevice;
class CSADeviceInterface;
class CSADevicePage;
class CSADeviceUniverse;
class CSASubDevice;
class CSAVariable;
class CScene;
class CSceneArchi;
class CTimeTrigger;
class QXmlStreamReader;
class QXmlStreamWriter;

// The process-wide manager of the stand-alone side (devices, zones, scene
// lists, remote messages). The controller creates it once at start-up and
// deletes it at exit, after the hardware output manager; the constructor
// registers the instance, the destructor withdraws it.
//
// It owns the stand-alone configurations and variables of the open project
// and writes and reads them with the project ("KVLVARIABLES" and
// "KVLTLCONFIGS" after the show document). What it holds points at the
// project's scenes: the project tells the manager when it goes
// (releaseProject). Its variables are the list the trigger rules check
// against (ISAVariableList) while it exists. Read and changed under
// QTimerLocker.
class QtKvlStandAloneManager : public QObject,
                               public ISAProjectScenes,
                               public ISAVariableList,
                               public QtKvlUDPRemoteManager,
                               public QtKvlStandAloneTexts,
                               public QtKvlStandAloneExports
{
public:
    QtKvlStandAloneManager();
    ~QtKvlStandAloneManager() override;

    // The manager, or null before it exists and after it is gone.
    static QtKvlStandAloneManager *instance();

    int configCount() const { return m_configs.size(); }
    // A negative index gives the first; null when there is none or the
    // index is not below the count.
    CSAConfig *configAt(int index) const;
    int indexOfConfig(const CSAConfig *config) const { return m_configs.indexOf(const_cast<CSAConfig *>(config)); }
    // The manager owns the configuration; a negative index (or one beyond
    // the end) appends.
    void insertConfig(CSAConfig *config, int index);
    // A configuration named so, in white, owned by the manager.
    CSAConfig *newConfig(const QString &name, int index);
    // Every occurrence taken out of the list, not deleted.
    void removeConfig(CSAConfig *config);
    CSAConfig *currentConfig() const { return m_currentConfig; }
    // Any configuration, also one taken out of the list by an undo command
    // while it was current.
    void setCurrentConfig(CSAConfig *config) { m_currentConfig = config; }
    // None when the index is negative or not below the count.
    void setCurrentConfigIndex(int index);
    // The controllers of the configuration (null: the first one) in order.
    void controllerDevices(QList<CSAControllerDevice *> &devices, const CSAConfig *config) const;

    // Insertions and removals of the undo commands: they set and clear the
    // owner links and let a leader recompute its follower ports.
    void insertDeviceIntoConfig(CSAConfig *config, CSADeviceInterface *device, int index);
    void removeDeviceFromConfig(CSAConfig *config, CSADeviceInterface *device);
    void insertPageIntoDevice(CSAControllerDevice *device, CSADevicePage *page, int index);
    void removePageFromDevice(CSAControllerDevice *device, CSADevicePage *page);
    void insertUniverseIntoDevice(CSADevice *device, CSADeviceUniverse *universe, int index);
    void removeUniverseFromDevice(CSADevice *device, CSADeviceUniverse *universe);
    // Every configuration deleted.
    void clearConfigurations();

    int variableCount() const override { return m_variables.size(); }
    CSAVariable *variableAt(int index) const override;
    // The manager owns the variable; a negative index appends.
    void insertVariable(CSAVariable *variable, int index);
    // -1 when the variable is not in the list.
    int indexOfVariable(const CSAVariable *variable) const;
    // Takes the variable out of the list without deleting it; false when
    // it was not there.
    bool takeVariable(CSAVariable *variable);
    // Every occurrence taken out of the list, not deleted.
    void removeVariable(CSAVariable *variable);
    void clearVariables();

    // A new controller (owned by nobody yet) with the defaults of its
    // model; without a model record, universeCount DMX ports and
    // pageCount pages named "Zone n".
    CSAControllerDevice *newControllerDevice(int type, int universeCount, int pageCount) const;
    // A port of a model's controller, as a file read gives it back:
    // numbered index, sending what bears its number (a relay port: no relay
    // fixture yet, "-1"; an LED-pixel output with its driver settings).
    static CSADeviceUniverse *newModelPort(int index, int output);
    // A network node of type 21, 22 or 26; null for any other type.
    CSASubDevice *newSubDevice(int type, int universeCount) const;
    // A compression below 0 keeps the entry's default.
    CSAConfigScene *newConfigScene(CScene *scene, float compression) const;
    // A copy of the controller as a new controller of the type (negative:
    // the source's), inactive, with the pages the copy's model has, the
    // entries, links, ports, settings and rules of the source; optionally
    // without its serial and address.
    CSAControllerDevice *duplicateDevice(const CSAControllerDevice *source, int type, bool clearIdentity) const;
    // A deep copy of the rule owned by the controller, its page references
    // moved to the controller's pages of the same index.
    CSATrigger *copyTriggerForDevice(const CSATrigger *rule, CSAControllerDevice *controller) const;
    // The name of a letter-named page: "Page A" ... "Page A2"; a limit of 0
    // or less cycles through the 26 letters.
    static QString letterPageName(int index, int letters);

    // The page's addScene; on success the entry's page becomes the page.
    bool addSceneToPage(CSAConfigScene *entry, CSADevicePage *page, int index);
    // The page's removeScene, then the entry has no page.
    void removeSceneFromPage(CSAConfigScene *entry, CSADevicePage *page);

    // The automatic rules of an entry (kind 1 time, 3 port, 2 jump),
    // appended to the emptied list and owned by the caller. The allowances
    // are shared counters (-1: no limit), decremented per rule made.
    void buildSceneTriggers(QList<CSATrigger *> &rules, const CSAConfigScene *entry, bool timeOnly,
                            int &timeAllowance, int &portAllowance) const;
    QList<CSATrigger *> sceneTriggers(const CSAConfigScene *entry, bool timeOnly) const;
    QList<CSATrigger *> deviceSceneTriggers(const CSAControllerDevice *device, bool timeOnly) const override;
    // The controller's derived rules replaced by the time rules of its
    // entries; the rules the user made stay.
    void rebuildDeviceTriggers(CSAControllerDevice *device) const;

    // The model table, indexed by device type id.
    void setModelTable(const QVector<sStandAloneModelInfo> &table) { m_modelTable = table; }
    const QVector<sStandAloneModelInfo> &modelTable() const { return m_modelTable; }
    // Null for a type id outside the table.
    const sStandAloneModelInfo *modelInfo(int deviceType) const;
    // A device's picture: touch views and network nodes by their kind,
    // controllers by their model's family (the model table's when the
    // device names none). The glyph for a kind and family code.
    QIcon deviceIcon(const CSADeviceInterface *device) const;
    static int deviceIconGlyph(int kind, int family);

    // Capability tests: false for a null device and for a type outside the
    // model table.
    bool hasAudioBeatInput(const CSADeviceInterface *device) const;
    bool supportsConnectionKind(const CSADeviceInterface *device, int kind) const;
    bool hasButtons(const CSADeviceInterface *device) const;
    bool canHaveSubDevices(const CSADeviceInterface *device) const;
    bool hasInputPorts(const CSADeviceInterface *device) const;
    bool hasScenePriority(const CSADeviceInterface *device) const;
    bool supportsRdm(const CSADeviceInterface *device) const;
    bool hasRgbwMode(const CSADeviceInterface *device) const;
    bool hasLargeMemory(const CSADeviceInterface *device) const;
    bool hasShowMemory(const CSADeviceInterface *device) const;
    bool supportsStartSceneMode(const CSADeviceInterface *device, int mode) const;
    bool syncFlag(const CSADeviceInterface *device, int index) const;
    bool hasClock(const CSADeviceInterface *device) const;
    bool supportsVariables(const CSADeviceInterface *device) const;
    bool supportsCloud(const CSADeviceInterface *device) const;
    // 0 for a null device or one outside the table.
    int maxRemoteExtraColors(const CSADeviceInterface *device) const;
    // 0 the device can synchronise its scenes; 1 its model cannot; 2 it
    // holds more than SyncSceneLimit entries in one zone.
    int sceneSyncRestriction(const CSADeviceInterface *device) const;
    static constexpr int SyncSceneLimit = 50;
    // True when every scene plays in the zone of the page (also for none).
    bool scenesInPageArea(const QList<CSceneArchi *> &scenes, const CSADevicePage *page) const;
    // Universe numbers of the DMX-input events and conditions of the
    // device's active rules, each once, in order.
    QList<int> dmxInUniversesOfTriggers(const CSAControllerDevice *device) const;

    // The stand-alone part of the project that owner (the project) reads or
    // writes; releaseProject(owner) clears it when that project goes.
    void setProject(const void *owner) { m_project = owner; }
    void releaseProject(const void *owner);

    // The stand-alone part of the project after the show document, in
    // this order: "KVLVARIABLES", "KVLTLCONFIGS", "KVLSPIPROFILES" (the
    // user's LED-pixel driver profiles). Stops at the first failure.
    bool save(QXmlStreamWriter &writer);
    // The "KVLSPIPROFILES" section alone (also without a manager); the
    // reader on its start tag ends past the section.
    static bool saveLedPixelProfiles(QXmlStreamWriter &writer);
    static bool loadLedPixelProfiles(QXmlStreamReader &reader);
    // Before a project is read: configurations, variables and LED-pixel
    // assignments of the project before are gone.
    void beginProjectLoad(const void *owner);
    // A new project: one white configuration named "Config 1", current;
    // the LED-pixel assignments forgotten. The variables stay.
    void reset();
    bool saveVariables(QXmlStreamWriter &writer);
    bool saveConfigs(QXmlStreamWriter &writer);
    // Reader on the start tag. The scenes are those of the project being
    // read, looked up by the pages' entries.
    bool loadVariables(QXmlStreamReader &reader);
    bool loadConfigs(QXmlStreamReader &reader, const QList<CScene *> &scenes);
    // The stand-alone part of a project in one pass to the end of the
    // stream, the reader after the show document (or on the start tag of
    // the first section): the configurations and variables before are
    // deleted, each of the three sections is read wherever it stands, other
    // elements are passed over, and the first configuration becomes the
    // current one. The scenes are those of the project being read. False
    // when a section could not be read whole; what was read stays.
    bool load(QXmlStreamReader &reader, const QList<CScene *> &scenes);

    // Simulation of the stand-alone scenes (each operation takes
    // QTimerLocker). Starts and stops are queued and carried out by the
    // next tick; exclusive ones run no jump mode, and a start stops the
    // others of its zone alike.
    void addPlayingScene(CSAConfigScene *entry, bool exclusive);
    void removePlayingScene(CSAConfigScene *entry, bool exclusive);
    // One engine tick: the queued requests, the entries that ended (with
    // their jump modes), each controller of the current configuration
    // advancing its playing entries into the current show's output, and
    // the simulated clock 40 ms on while it runs.
    void advance();
    // The same tick, the output merged into the given records; the
    // contents of the DALI blocks the applied scenes fire are appended to
    // daliContents when given (every DALI block of a DALI sequence at its
    // first tick, the blocks starting at the scene's tick of the others).
    void advance(CFixtureDataMap &output, QList<CBlockRack *> *daliContents = nullptr);
    // The simulation lets go of fixtures leaving the project (the project's
    // removal path calls it under the process lock): no output, zone or
    // start record of its controllers names them afterwards.
    void releaseFixtures(const QList<CFixture *> &fixtures);
    // Runs or stops the simulated clock.
    void advance(bool run);
    bool isClockRunning() const { return m_clockRunning; }
    void setDateTime(const QDateTime &dateTime);
    QDateTime dateTime() const;
    // The device's playing entries; for null, those of every controller of
    // the current configuration in device order.
    QList<CSAConfigScene *> getPlayingScenes(const CSADeviceInterface *device) const;
    // Every device of every configuration stops at once, no jump mode.
    void stopAllScenes();
    int pendingRequestCount() const { return m_pendingRequests.size(); }
    // The active time rules of the devices that start or stop something
    // on that date.
    QList<CSATrigger *> triggersOnDate(const CSAConfig *config, const QDate &date) const;
    QList<CSATrigger *> triggersOfDeviceOnDate(const CSADeviceInterface *device, const QDate &date) const;
    // Whether the trigger's dates (one date, or a yearly period) hold the
    // date; false for other date kinds. Day codes 40-86 name the n-th
    // weekday of every month (40 + 10 x occurrence, 4 the last, + weekday,
    // 0 Sunday), two of them the days from the first to the second.
    static bool matchesDate(const CTimeTrigger *trigger, const QDate &date);

    CScene *loadScene(const QString &uuid) const override;
    CArea *zoneOfScene(const CScene *scene) const override;
    int kindOfScene(const CScene *scene) const override;

private:
    const sStandAloneModelInfo *modelOf(const CSADeviceInterface *device) const;
    // A controller just read: the fields its model decides, missing relay
    // and DALI ports, inactive unless devices open by themselves, and the
    // time rules of its entries when it has no rule engine of its own.
    void refreshLoadedDevice(CSAControllerDevice *device, bool autoOpen) const;
    // The configurations of the section the reader stands on, their scenes
    // looked up in the load context.
    bool readConfigs(QXmlStreamReader &reader);
    void setLoadContext(const QList<CScene *> &scenes);

    QList<CSAConfig *> m_configs;
    QVector<sStandAloneModelInfo> m_modelTable;
    CSAConfig *m_currentConfig = nullptr;
    QList<CSAVariable *> m_variables;
    QHash<QString, CScene *> m_loadContext;
    const void *m_project = nullptr;
    QList<sPlayingSceneRequest> m_pendingRequests;
    // The work list of a tick (kept to allocate nothing).
    QList<sPlayingSceneRequest> m_tickRequests;
    // Output of a tick without a current show.
    CFixtureDataMap m_scratchOutput;
    QDateTime m_simulatedDateTime;
    bool m_clockRunning = false;

    // The DALI contents the scenes of the applied entries fire at the time
    // they were applied.
    static void appendDaliContents(const QList<CSAConfigScene *> &applied, QList<CBlockRack *> &contents);
    // An entry about to be deleted leaves the simulation.
    static void forgetEntry(CSAConfigScene *entry);
};
