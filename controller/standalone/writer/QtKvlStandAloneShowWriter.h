#pragma once

#include "CSATriggerSnapshot.h"
#include "sShowChannelSource.h"
#include "sVariableDefinition.h"

#include "Frlk_FileManagerInterface.h"
#include "Frlk_TsaInterface.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

class CSAControllerDevice;
class CSADevice;
class CSADevicePage;
class CSATrigger;
class CSceneArchi;
class CSAVariable;
class CFixture;
class Frlk_DmxComputedStandAloneInterface;
class Frlk_FileManagerInterfaceBrowsable;
class QWidget;
class Frlk_Device;
class Frlk_TsaAction;
class Frlk_TsaCondition;
class Frlk_TsaConditionAction;
class Frlk_TsaScene;
class Frlk_TsaShow;
class Frlk_TsaCapabilities;
class Frlk_TsaTriggerConditionAction;
class Frlk_TsaZone;
class QtKvlVariableManager;

// Result of a write of device shows.
enum eStandAloneError {
    // Written, but trigger rules the device show cannot hold were left out
    // (named in the result text): not a success.
    WrittenWithoutRules = -2,
    WrittenWithNotice = -1,
    NoError = 0,
    NoSceneToWrite = 1,
    NoActiveChannel = 2,
    TooManyScenes = 3,
    ShowTooBig = 4,
    TooManyChannels = 5,
    DeviceError = 6,
    ShowError = 7,
    ReadError = 8,
    EmptyPage = 9,
    TooManyTimeTriggers = 10,
    StorageError = 11,
    NoDevice = 12
};

// Where a device show goes.
enum eWritingTarget { ToDeviceMemory = 0, ToComputerFolder = 1, ToXsaFile = 2 };

// Builds and writes the shows of stand-alone controllers: into a connected
// device's memory, into a folder on the computer or into one export file.
// startWrite runs the write on a worker of its own (its future is the
// writer's); progress reaches the window through the writer's signals,
// queued from the worker and the library's threads, and the end through
// readWriteFinished on the GUI thread. A write that leaves a device out
// never reports plain success: it ends "written with notice" naming the
// device, or "no device" when nothing at all was written. One that leaves
// a trigger rule out says it was not all written, naming the rule.
//
// The rules part turns a
// controller's trigger rules (taken as a CSATriggerSnapshot on the GUI
// thread) into the condition-actions of the device show and declares the
// show's user variables. It runs on the write's worker and reads only the
// snapshot, the show under construction and the expression catalogue.
//
// Zones: the library zone of a page is the show's zone at the page's index on
// the device; the scenes of a page's zone are in the order of their
// positions in the zone (CSAConfigScene::indexInZone).
//
// The build of one device (buildAndWriteShow) reads the model once, under
// the process lock, into a snapshot; the scenes are then computed from the
// snapshot and the step files on a pool of the build's own while playback
// goes on. The write command (writeShow) runs on the GUI thread.
class QtKvlStandAloneShowWriter : public QObject,
                                  public Frlk_TsaInterface::CallBackOnProgress,
                                  public Frlk_FileManagerInterface::CallBackOnProgress
{
    Q_OBJECT

public:
    // tokens: the expression catalogue (its canonical equality operator and
    // its aliases); null leaves expressions as written.
    explicit QtKvlStandAloneShowWriter(const QtKvlVariableManager *tokens = nullptr, QObject *parent = nullptr);
    ~QtKvlStandAloneShowWriter() override;

    // The user text of a library error code; defaultText (the library's own
    // description) when the code has no text of its own.
    static QString errorText(int code, const QString &defaultText);
    static QString resultText(eStandAloneError result);
    // Whether a controller of that model may be written to a folder or an
    // export file without a connected device.
    static bool allowsOfflineWriting(int modelType);

    bool isBusy() const { return m_busy.load(); }
    void setBusy(bool busy) { m_busy.store(busy); }
    bool isWriteRunning() const { return m_writeRunning.load(); }

    // Starts writing the shows of the devices (controller to the path
    // identifier of its connected device, empty when none) on a worker:
    // false, and nothing started, until the previous write has ended
    // (onWriteFinished).
    bool startWrite(const QMap<CSAControllerDevice *, QString> &devices, eWritingTarget target,
                    const QString &path);
    // Waits for the write that startWrite began, processing events in 50 ms
    // rounds so that progress and the end of the write reach the window.
    void waitForWrite();
    // The user's write command, on the GUI thread: checks every device and
    // its scenes, asks the remaining questions, precomputes the scenes on a
    // pool of its own and runs the write (startWrite, waitForWrite). False
    // when a check or an answer refused it: the reason was shown, nothing
    // was written and readWriteFinished was emitted with the reason.
    bool writeShow(const QMap<CSAControllerDevice *, QString> &devices, eWritingTarget target, const QString &path);
    // The answer to "Store file in device's memory": the next build adds the
    // project as "show.arc2".
    bool storesProject() const { return m_storeProject.load(); }
    void setStoreProject(bool on) { m_storeProject.store(on); }
    bool isOfflineTarget() const { return m_offlineTarget.load(); }
    QString outputPath() const;

    // Tells the relay fixtures of the project, whose channels also drive
    // the controller's relay ports (no relay fixture without it).
    using RelayTest = std::function<bool(const CFixture *fixture)>;
    void setRelayTest(RelayTest test) { m_relayTest = std::move(test); }

    // The worker's body; also callable directly (tests, command line).
    eStandAloneError onWriteASync(const QMap<CSAControllerDevice *, QString> &devices, eWritingTarget target,
                                  const QString &path);

    int lastLibraryError() const { return m_lastLibraryError; }
    QString lastResultText() const;
    int showChannelCount() const { return m_showChannelCount; }
    // Extra colour channel type (31, 43-53) -> the size of the show's
    // extra-colour map before its first channel (-1 when none), as the last
    // channel layout left it; the touch panel numbers the colours by it.
    QMap<int, int> extraColourIndex() const;
    int deviceChannelCapacity() const { return m_deviceChannelCapacity; }

    // The library interfaces of a connected device (null for a null device
    // or one that does not offer the interface).
    static Frlk_FileManagerInterface *fileManagerInterface(Frlk_Device *device);
    static Frlk_FileManagerInterfaceBrowsable *browsableFileManagerInterface(Frlk_Device *device);
    static Frlk_TsaInterface *nsaInterface(Frlk_Device *device);
    static const Frlk_TsaCapabilities *nsaInterfaceCapabilities(Frlk_Device *device);
    static Frlk_DmxComputedStandAloneInterface *dmxComputedInterface(Frlk_Device *device);
    // 1 without a stand-alone interface.
    static int nsaZoneCount(Frlk_Device *device);
    // The library's device type and product code of a configuration model;
    // false for a model the library does not describe.
    static bool libraryDeviceType(int modelType, int &typeId, int &productCode);
    // The capabilities of the device's model, owned by the caller; null for
    // a null device or an unknown model.
    static Frlk_TsaCapabilities *nsaCapabilities(const CSADevice *device);
    // Whether the model capabilities' special start indices hold the one of
    // the start mode (0xFFFF last played, 0xFFFE blackout, 0xFFFD the
    // start entry, 0xFFFC the first scene).
    static bool isStartModeSupported(const Frlk_TsaCapabilities *capabilities, int mode);
    // The result of a failed library write with that error code.
    static eStandAloneError libraryErrorResult(int code);

    // Custom files and device settings of a device show.
    // "Show_<name>_<identification>/Show1" under path, blanks and slashes
    // in the name part made "_".
    static QString deviceFolder(const CSADevice *device, const QString &path);
    // The six bytes of "sync.ini": leader flag, 0, the serial number (least
    // significant byte first; 0 when the text is no number).
    static QByteArray syncIniBytes(bool leader, const QString &serial);
    // The name of the touch remote panel's custom file.
    static constexpr const char *RemotePanelFileName = "rctpanel.zip";
    static constexpr const char *ProjectFileName = "show.arc2";
    static constexpr const char *SyncFileName = "sync.ini";

    // The project a write stored in the device memory, unscrambled.
    enum eProjectRead { ProjectRead = 0, NoFileManager = 1, NoProjectFile = 2, ProjectTooBig = 3 };
    static constexpr int MaxProjectBytes = 256 * 1024 * 1024;
    static bool readDeviceFile(Frlk_FileManagerInterface *fileManager, const QByteArray &path, Frlk_ByteArray &out,
                               bool check);
    eProjectRead readProjectFile(Frlk_Device *device, QByteArray &project);

    // Opens a project read back from a device in the window: 0 opened, 1
    // the user kept the open project, 2 not a complete project (the open
    // project stays).
    using ProjectOpener = std::function<int(const QByteArray &project)>;
    void setProjectOpener(ProjectOpener opener) { m_projectOpener = std::move(opener); }
    // Reads the project that a write stored in the device memory and, when
    // the user says so, opens it through the project opener; the busy flag
    // is set meanwhile. Every outcome is told in a message and, as the
    // write's, through readWriteStarted and readWriteFinished. False only
    // for a device without a file manager.
    bool readProject(Frlk_Device *device);

    // Runs the device's memory test (through its stand-alone interface when
    // it has one) with a modal progress dialog; the busy flag is set
    // meanwhile and no lock is held across the dialog. Its progress (0 to
    // 100) and its result also go out as a write's (readWriteStarted,
    // progressDialogUpdate, readWriteFinished). False for a null device or
    // one without a memory test (readWriteFinished then tells so).
    bool testMemory(Frlk_Device *device, QWidget *parent = nullptr);
    // The progress the last memory test reached and whether it passed
    // (reached 100).
    int lastMemoryTestProgress() const { return m_lastTestProgress; }
    // After a storage failure: checks the SD card and, when it is damaged,
    // asks whether to format it. False without a browsable file manager or
    // when the user declines.
    bool offerSdCardFormat(Frlk_Device *device);

signals:
    void progressDialogUpdate(int current, int max, const QString &message);
    void progressDialogUpdate_startSceneComputing(const QList<CSceneArchi *> &scenes);
    // The scenes announced by progressDialogUpdate_startSceneComputing are
    // computed (or failed); emitted once per start.
    void sceneComputingFinished();
    void readWriteFinished(const QString &text);
    void readWriteStarted(const QString &text);

public slots:
    void onWriteFinished();

public:

    // The rules are those of a controller with the native trigger engine.
    void setNativeTsa(bool on) { m_nativeTsa = on; }
    bool nativeTsa() const { return m_nativeTsa; }

    // Fills the condition-action from the rule: true when its event, every
    // condition and at least one action were converted. A rule that is not
    // written (inactive, or superseded by automatic rules) gives false and
    // leaves the condition-action untouched. What could not be converted is
    // added to notices().
    bool convertTriggerRule(const CSATriggerSnapshot::Rule &rule, Frlk_TsaTriggerConditionAction *tca,
                            const Frlk_TsaCapabilities *capabilities);
    // The library condition of an event (asEvent) or condition; null when the
    // kind has none or its target is missing. The caller owns it.
    Frlk_TsaCondition *convertTriggerElement(const CSATriggerSnapshot::Condition &element,
                                             Frlk_TsaConditionAction *tca, bool asEvent,
                                             const Frlk_TsaCapabilities *capabilities);
    // The library actions of an action (possibly none). The caller owns them.
    QList<Frlk_TsaAction *> convertTriggerAction(const CSATriggerSnapshot::Action &action,
                                                 Frlk_TsaConditionAction *tca,
                                                 const Frlk_TsaCapabilities *capabilities);

    // Declares a user variable of the show: false when the expression does
    // not parse for the model, the name is not an identifier or the show
    // refuses it (logged at debug level).
    bool addShowVariable(Frlk_TsaShow *show, const QString &name, const QString &expression, bool storage,
                         bool cache, const Frlk_TsaCapabilities *capabilities);
    // The configuration's variables, then the automatic ones of the rules
    // (CSATriggerSnapshot::variables), each name once.
    void addConfigurationVariables(Frlk_TsaShow *show, const QList<const CSAVariable *> &variables,
                                   const QList<sVariableDefinition> &automatic,
                                   const Frlk_TsaCapabilities *capabilities);

    // What the conversions since the last clear could not write, one line each.
    const QStringList &notices() const { return m_notices; }
    void clearNotices() { m_notices.clear(); }

    // Names and expressions of the automatic variables.
    static QString playingSceneVariableName(int zone);
    static QString toPercentName(const QString &dmxInName);
    static QString equalsName(const QString &dmxInName, int value);

protected:
    // Builds the show of one controller and writes it (hardware is null for
    // a device that is not connected). Sets the last library error and the
    // result text on failure.
    virtual eStandAloneError buildAndWriteShow(CSAControllerDevice *device, Frlk_Device *hardware,
                                               eWritingTarget target, const QString &path);
    // The channels of the device show: the used channels and their show
    // numbers, the patch table, the channel settings and the channels of
    // each zone (zones: the device zone of each page that has one). Runs
    // under the process lock on the write's worker. Gives, for every show
    // channel, where its value lies in a scene's steps, and sets the show
    // channel count (setShowChannels); empty when the show uses no channel.
    virtual QVector<sShowChannelSource> layOutShowChannels(Frlk_TsaShow *show,
                                                           const Frlk_TsaCapabilities *capabilities,
                                                           CSAControllerDevice *device,
                                                           const QList<int> &dmxUniverses,
                                                           const QList<int> &ledPixelUniverses,
                                                           const QList<QPair<Frlk_TsaZone *, CSADevicePage *>> &zones);
    // The device's automatic rules, regenerated before a write (under the
    // process lock); the device keeps them.
    virtual QList<const CSATrigger *> automaticTriggers(CSAControllerDevice *device);

    void setLastLibraryError(int code, const QString &text);
    void setShowChannels(int showChannels, int deviceCapacity);
    // Adds a line to the result text of the write (under its lock).
    void addResultNotice(const QString &text);

    // Library progress, on the library's threads: forwarded as signals.
    void onWriteProgress(const Frlk_WString &message) override;
    void onTestProgress(const Frlk_WString &message) override;
    void onFileWritingProgress(const Frlk_WString &message) override;
    void onFlushProgress(const Frlk_WString &message) override;
    void onFileReadingProgress(const Frlk_WString &message) override;

private:
    // The conversion of one action (convertTriggerAction), by a table of
    // the action kinds.
    friend class TriggerActionConversion;

    // The steps of buildAndWriteShow, in their order. A step that gives
    // anything but NoError ends the build with that result.
    struct BuildTarget;
    struct ShowBuild;
    // The model type, the capabilities (the connected device's own, else its
    // model's) and the scene placement; false without capabilities.
    static bool takeCapabilities(BuildTarget &t);
    // Under the process lock: the steps from createShow to snapshotProject.
    eStandAloneError takeSnapshot(ShowBuild &b);
    static eStandAloneError createShow(ShowBuild &b);
    static void nameShow(ShowBuild &b);
    static eStandAloneError choosePageSource(ShowBuild &b);
    static void layOutZones(ShowBuild &b);
    eStandAloneError layOutChannels(ShowBuild &b);
    static void snapshotSceneEntries(ShowBuild &b);
    static void snapshotRules(ShowBuild &b);
    static void snapshotSettings(ShowBuild &b);
    eStandAloneError snapshotProject(ShowBuild &b);
    // From the snapshot, without the lock.
    void addShowVariables(ShowBuild &b);
    eStandAloneError buildScenes(ShowBuild &b);
    static void synchronisePage(ShowBuild &b, int page);
    eStandAloneError addPageScenes(ShowBuild &b, int page);
    static void setZoneStartScene(ShowBuild &b, int page);
    void addTriggerRules(ShowBuild &b);
    static void applyShowSettings(ShowBuild &b);
    eStandAloneError addCustomFiles(ShowBuild &b);
    eStandAloneError writeToTarget(ShowBuild &b);
    // The scene count in the log and the notices of the result.
    eStandAloneError finishResult(ShowBuild &b);

    // The device's keypad mode before a show is written to its memory.
    static void applyKeypadSetting(Frlk_Device *hardware, bool usesButtonEvents, bool hasButtons, int keypadMode);
    // "sync.ini" into the device's file system; a failure is logged only.
    static void writeSyncFile(Frlk_Device *hardware, const QByteArray &bytes);

    // The touch panel archive of the device, made on the GUI thread (a
    // queued call that this worker waits for, or directly on the GUI
    // thread). available is false when the program has no remote-app
    // manager; empty bytes with the reason in error when it made none.
    QByteArray remotePanelZip(CSAControllerDevice *device, const QMap<int, int> &extraColours, bool &available,
                              QString &error);

    QString normalise(const QString &text) const;
    QString equalityOperator() const;
    // Declares the variable unless the show knows the name.
    // True when the show holds the variable (already or now); a notice
    // names one it cannot declare.
    bool declareOnce(Frlk_TsaShow *show, const QString &name, const QString &expression,
                     const Frlk_TsaCapabilities *capabilities);
    Frlk_TsaCondition *timeElement(const CSATriggerSnapshot::Condition &element, Frlk_TsaConditionAction *tca,
                                   bool asEvent);
    Frlk_TsaCondition *dmxInElement(const CSATriggerSnapshot::Condition &element, Frlk_TsaConditionAction *tca,
                                    bool asEvent, const Frlk_TsaCapabilities *capabilities);
    static Frlk_TsaZone *zoneOf(Frlk_TsaShow *show, int zoneIndex);
    static Frlk_TsaScene *sceneOf(Frlk_TsaShow *show, int zoneIndex, int position);
    // Send-DALI-command: one library DALI action per DALI bus port of the
    // device on the line of the command's first target.
    QList<Frlk_TsaAction *> daliActions(const CSATriggerSnapshot::Action &action);
    void notice(const QString &text);
    void ruleNotice(const QString &rule, const QString &text);

    const QtKvlVariableManager *m_tokens;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_writeRunning{false};
    std::atomic<bool> m_writePending{false};
    std::atomic<bool> m_storeProject{false};
    std::atomic<bool> m_offlineTarget{false};
    // Set while the writer goes: a worker waiting for the GUI thread gives up.
    std::atomic<bool> m_stopping{false};
    RelayTest m_relayTest;
    QMap<int, int> m_extraColourIndex;
    QString m_outputPath;
    std::atomic<Frlk_Device *> m_currentDevice{nullptr};
    std::atomic<int> m_lastLibraryError{0};
    std::atomic<int> m_showChannelCount{0};
    std::atomic<int> m_deviceChannelCapacity{0};
    mutable QMutex m_resultMutex;
    QString m_resultText;
    QFuture<eStandAloneError> m_future;
    QFutureWatcher<eStandAloneError> m_watcher;
    bool m_nativeTsa = false;
    int m_lastTestProgress = 0;
    QStringList m_notices;
    QString m_rule;
    ProjectOpener m_projectOpener;
};
