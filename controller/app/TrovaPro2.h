#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

#include "COem.h"
#include "QKvlApplication.h"

class CScene;
class CTrovaPro2Project;
class HardwareOutputManager;
class QKvlTimer;
class QSettings;
class QTrovaPro2MainWindow;
class QWidget;
class TrovaPro2FrameSource;
class TrovaPro2OutputHost;

// The controller's application object. Owns the engine tick, which the engine
// timer calls every 40 ms with the process lock held, and the start-up and
// shut-down steps of the hardware side.
//
// The tick reads no widget: the main window, the current project and the
// output manager it works with are handed to it here once they are complete
// (engine*), and the window publishes what the tick needs of its views.
class TrovaPro2 : public QKvlApplication
{
public:
    TrovaPro2(int &argc, char **argv);
    ~TrovaPro2() override;

    static TrovaPro2 *instance();

    // The application's questions and information boxes are the program's
    // own borderless boxes, like every other.
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
    int askYesNoCancel(QWidget *parent, const QString &title, const QString &text) override;
    void showInformation(QWidget *parent, const QString &title, const QString &text) override;
    void showInformation(const QString &title, const QString &text) override;

    // The engine tick: called by the engine timer's worker with the process
    // lock held; advances the show and computes and sends every channel.
    static void processTask();
    // Ticks that did their work (a window and a project were there).
    static quint64 tickCount();
    // A scene that does not loop ends on the tick that finds it here: at its
    // last tick or past it. Under the process lock.
    static bool isAtSceneEnd(CScene *scene);

    // The main window (also the application's main window) and the project
    // the tick works on; null stops the tick's work.
    void setMainWindow(QTrovaPro2MainWindow *window);
    static void setEngineWindow(QTrovaPro2MainWindow *window);
    static void setEngineProject(CTrovaPro2Project *project);
    static CTrovaPro2Project *engineProject();
    // The output manager the tick sends through (null: nothing is sent).
    static void setEngineOutput(HardwareOutputManager *output);

    // The global settings file of the controller. Its place is fixed
    // ("Tarvenholt/TrovaPro2/_global.ini" in the user's configuration folder): it does
    // not move when start-up renames the application.
    static std::unique_ptr<QSettings> globalSettings();
    static QString globalSettingsPath();

    // The brand ("OEM" in the global settings, "BELMORA" by default).
    const COem &oem() const { return brand; }

    // Start-up: the hardware output manager (library network settings, the
    // configured outputs, the LED-pixel profiles); then, once the project is
    // open, startHardware() starts enumerating and routes what is found.
    void initHardware();
    void startHardware();
    // Start-up step "Initializing graphics": the visualizer link (host kind
    // 5), which lives as long as the application object.
    void initGraphics();
    // Publish the current project's patch and its plan positions to the
    // visualizer link; the link's commit result (false without a link).
    static bool sendFixturesTo3D();
    static bool sendFixturePositionsTo3D();
    // The demo runs on a simulated interface carrying the show's universes.
    void setDemoMode(bool on) { demo = on; }
    bool isDemoMode() const { return demo; }

    // Program path first. Opens the file given (an existing one), else the
    // first existing recent file when "files/loadLastFileStartUp" asks for
    // it, else a new project (the demo project in demo mode).
    void handleArguments(const QStringList &arguments);
    QString startupFile() const { return startupPath; }
    // Whether the project the start-up opened is a show it imported (a
    // project without a file yet, to be saved).
    bool openedImportedShow() const { return importedShow; }
    // Opens the start-up file (a legacy ".shw" show through its importer);
    // when it cannot be read the user is told why and a new project opens
    // (also in demo mode: the demo never stands in for a file). Without a
    // file: a new project, or the demo project in demo mode.
    void onFileStartupReady();
    // An empty project with its zone, made as the window makes a new one.
    CTrovaPro2Project *makeEmptyProject();
    // A project read from the file, or null with the reason in error.
    static CTrovaPro2Project *loadProject(const QString &path, QString *error);
    // A project archive named at start-up opens as File > Open opens it,
    // through the main window; false (nothing done) without a window or for
    // another kind of file.
    bool openStartupArchive();

    // Tells the user: logged as "TrovaPro2: <title>: <text>" and shown in a
    // message box that blocks nothing (the engine and a quit go on), over
    // the window active when it is told (the modal dialog that is up, such
    // as the device wizard), and kept open when that window closes.
    static void tellUser(const QString &title, const QString &text);
    // Runs then once the messages told before the main window showed are
    // shown over it (at once when none waits), unless context went first.
    static void whenToldMessagesShown(QObject *context, std::function<void()> then);
    // What the output tells (a node that cannot be reached, a device that
    // cannot be opened), from whichever thread, reaches tellUser.
    static void tellOutputMessages(HardwareOutputManager *manager);

    // The project the engine, the outputs and the visualizer work on from
    // now on (the main window opens projects through it).
    void openProject(CTrovaPro2Project *project);

    // The process queued to start after shut-down (an update installer).
    void setPendingProcess(const QString &path) { pendingProcess = path; }
    QString pendingProcessPath() const { return pendingProcess; }
    bool startPendingProcess();

    static QList<QColor> colorPalette();
    static QColor paletteColor(int index);

    // The core's limits for this program, set before any show exists: 100
    // universes (and buses) and 36-pixel beam pictures and preset icons.
    static void setCoreLimits();
    // After the event loop, in this order: stop the engine; delete the
    // hardware output manager (devices closed), then the recorder, the
    // LED-pixel profiles, the RDM manager and the stand-alone manager, each
    // only when it exists; drop the timing dialogs; start the queued process;
    // then delete the window (the frame with the main window inside), which
    // empties the undo stack and releases the show while everything they
    // refer to still exists. Nothing is saved. Each step is logged as
    // "Shut-down: <step>".
    static void shutDown(QKvlTimer &timer, QWidget *mainWindow);

    static constexpr int kMaxUniverses = 100;
    static constexpr int kBeamPictureSize = 36;

    static constexpr const char *kBuildId = "26.0727.119.132";

    // Serial of the demo's simulated interface.
    static constexpr unsigned kDemoSerial = 4242;

protected:
    bool event(QEvent *event) override;
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void configureNetwork();
    // The library's network settings and buses for the nodes known now.
    void applyNetworkSettings();
    // Looks the node's host name up without holding start-up up; the node
    // is used once its address is known (the user is told when it cannot
    // be found).
    void lookUpNode(bool artNetNode, const QString &key);
    // The nodes take the show's universe count when it changed (queued
    // from CShow::universeCountChanged).
    void followUniverseCount();

    COem brand;
    bool demo = false;
    bool ready = false;
    bool hardwareStarted = false;
    std::atomic<bool> universeFollowQueued{false};
    quint16 artNetListenPort = 6454;
    quint16 sacnListenPort = 5568;
    QString startupPath;
    bool importedShow = false;
    QString pendingProcess;
    std::unique_ptr<TrovaPro2OutputHost> outputHost;
    std::unique_ptr<TrovaPro2FrameSource> frameSource;
};
