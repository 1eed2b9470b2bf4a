#include <QCommandLineParser>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "CRessourceManager.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "HardwareOutputManager.h"
#include "QCrashDumpHandler.h"
#include "QDialogControlColorHost.h"
#include "QKvlQuitSignals.h"
#include "QKvlTimer.h"
#include "QKvlWidgetHost.h"
#include "QMainWindowBorderless.h"
#include "QOutputsView.h"
#include "QRessourceMediaRegistry.h"
#include "QSceneViews.h"
#include "QWidgetPropertiesDevice.h"
#include "QWidgetPropertiesDock.h"
#include "QTooltipLabel.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2RemoteManager.h"
#include "QtTouchDesignerView.h"
#include "QTrovaPro2Style.h"
#include "QTrovaPro2WidgetHost.h"
#include "QtKvlSimulatorView.h"
#include "QtKvlStandAlonePageView.h"
#include "QtKvlStandAloneSceneView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlTSATriggerEditingDialog.h"
#include "TrovaPro2SunTimes.h"
#include "QtKvlWord.h"
#include "TrovaPro2.h"
#include "TrovaPro2Palettes.h"
#include "TrovaPro2DaliDebug.h"
#include "TrovaPro2PatchExport.h"
#include "TrovaPro2LevelsMonitor.h"
#include "TrovaPro2PlanEditor.h"
#include "TrovaPro2TimelineEditor.h"
#include "TrovaPro2TimeTriggerEditors.h"
#include "TrovaPro2DeviceViews.h"
#include "TrovaPro2TouchDesigner.h"
#include "TrovaPro2TriggerViews.h"
#include "TrovaPro2TriggerEditor.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2StandAloneShows.h"
#include "TrovaPro2StartUp.h"
#include "TrovaPro2UpdateCheck.h"
#include "WidgetKit.h"

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// A start-up step: logged, and shown on the splash screen.
void mainStartupStep(QTrovaPro2MainWindow *window, const char *text)
{
    qInfo("%s", text);
    window->setSplashMessage(QString::fromLatin1(text));
}

// The stand-alone views: the device pages and their scene tree.
void mainInstallStandAloneViews(QTrovaPro2MainWindow *window)
{
    QtKvlStandAlonePageView *pages = QtKvlStandAlonePageView::install(window);
    QtKvlStandAloneSceneView::install(window);
    TrovaPro2DeviceViews::connectStandAloneViews(window);
    QWidgetPropertiesDock::connectStandAloneViews(window);
    // The window's refresh at the project's opening went by without them
    // (the scene tree takes the project in as it is installed).
    if (pages)
        pages->OnUpdateView();
}

// Nothing of the first frame needs the stand-alone views, and building them
// held it up: they are installed once the end of the device enumeration has
// opened the outputs and a tick begun after that has ended (so a frame has
// gone out to them), or after a while whatever happened. Connected before
// the output starts, so that no end of enumeration goes by unseen.
void mainInstallStandAloneViewsAfterFirstFrame(QTrovaPro2MainWindow *window)
{
    auto installed = std::make_shared<bool>(false);
    auto install = [window, installed] {
        if (*installed)
            return;
        *installed = true;
        mainInstallStandAloneViews(window);
    };
    auto afterEnumeration = std::make_shared<QMetaObject::Connection>();
    *afterEnumeration = QObject::connect(
        HardwareOutputManager::instance(), &HardwareOutputManager::endEnumeration, window,
        [window, install, afterEnumeration] {
            QObject::disconnect(*afterEnumeration);
            // Queued once more: after the start's own handler, which opens
            // the outputs, whichever was connected first.
            QMetaObject::invokeMethod(
                window,
                [window, install] {
                    const quint64 routedAt = TrovaPro2::tickCount();
                    auto afterTick = std::make_shared<QMetaObject::Connection>();
                    *afterTick = QObject::connect(window, &QTrovaPro2MainWindow::periodicUpdate, window,
                                                  [install, routedAt, afterTick] {
                                                      // Tick routedAt + 1 began after the
                                                      // routing; the next one began after it ended.
                                                      if (TrovaPro2::tickCount() < routedAt + 2)
                                                          return;
                                                      QObject::disconnect(*afterTick);
                                                      install();
                                                  });
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    QTimer::singleShot(2000, window, install);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 0 && argv[0])
        QCoreApplication::addLibraryPath(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath()
                                         + QStringLiteral("/../common/Resourcesx64"));
    initWidgetKitResources();
    TrovaPro2::setCoreLimits();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // Widget windows draw in raster: the splash and main window open without
    // loading the GL driver; the levels grids, which draw through GL, make
    // their own windows GL-capable.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    TrovaPro2 app(argc, argv);
    qDebug() << QCoreApplication::arguments();
    // Before anything reads or writes the settings: a damaged file keeps
    // what can be read, and the user is told once the window is there.
    const QString settingsDamage = TrovaPro2StartUp::repairGlobalSettings();

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption quitOption(QStringLiteral("quit-after"),
                                  QStringLiteral("Close after <ms> milliseconds (start-up checks)."),
                                  QStringLiteral("ms"));
    parser.addOption(quitOption);
    QCommandLineOption demoOption(QStringLiteral("demo"),
                                  QStringLiteral("Play the built-in demo project on a simulated interface."));
    parser.addOption(demoOption);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Project files to open."));
    parser.process(app);
    app.setDemoMode(parser.isSet(demoOption));
    // SIGTERM and SIGINT end the event loop, so the controller shuts down in
    // order (engine, devices, project) instead of dying mid-frame.
    QKvlQuitSignals::install(&app, [] {
        qInfo("TrovaPro2: asked to quit");
        TrovaPro2StartUp::requestQuit();
    });

    // The style, with the interface ratio and the language of the settings.
    QKvlWidgetHost::setInstance(new QTrovaPro2WidgetHost);
    // The kit's colour swatches open the colour dialog; its media rows
    // register their files with the resource manager.
    QDialogControlColorHost::install();
    QRessourceMediaRegistry::install();
    auto *style = new QTrovaPro2Style;
    {
        const TrovaPro2StartUp::InterfaceSettings interface =
            TrovaPro2StartUp::readInterfaceSettings(*TrovaPro2::globalSettings());
        style->setScaleFactor(interface.ratio);
        QtKvlWord::setLanguage(interface.language);
    }
    style->setUp();
    QApplication::setFont(style->regularFont());
    QApplication::setStyle(style);

    QCrashDumpHandler *crash = QCrashDumpHandler::instance();
    // In the user's data folder: the program's own folder is no place to
    // write to (read-only once installed, part of the build tree here).
    crash->setDumpPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                       + QStringLiteral("/crashes"));
    crash->setSoftName(QStringLiteral("TrovaPro2"));
    crash->setProductName(QCoreApplication::applicationName());
    crash->setOem(QStringLiteral("BELMORA"));
    crash->setVersion(QCoreApplication::applicationVersion());
    crash->setBuildId(QString::fromLatin1(TrovaPro2::kBuildId));

    auto *mainWindow = new QTrovaPro2MainWindow;
    auto *programHost = new TrovaPro2ProgramHost;
    mainWindow->setProgramHost(programHost);
    mainWindow->showSplash(QPixmap::fromImage(app.oem().GetSplashImage()));
    CRessourceManager::instance()->setTempFolderName(QStringLiteral("TrovaPro2/projects/"));

    mainStartupStep(mainWindow, "Initializing builders");
    TrovaPro2StartUp::installModel();

    // Registers itself; deleted at shut-down.
    TrovaPro2SunTimes::install(new QtKvlStandAloneManager);
    // The remote-app link: discovery and request server run from here on;
    // shut-down stops them before the devices they describe go.
    QTrovaPro2RemoteManager::createInstance()->setControllerSource([](CSAControllerDevice *&device) {
        QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
        CSAConfig *config = standAlone ? standAlone->configAt(0) : nullptr;
        if (!config)
            return false;
        device = dynamic_cast<CSAControllerDevice *>(config->deviceAt(0));
        return true;
    });

    mainStartupStep(mainWindow, "Creating main window");
    mainWindow->createDocksAndViews();
    TrovaPro2Palettes::install(mainWindow, TrovaPro2PlanEditor::install(mainWindow));
    TrovaPro2TimelineEditor::install(mainWindow);
    TrovaPro2LevelsMonitor::install(mainWindow);
    TrovaPro2DaliDebug::install(mainWindow);
    TrovaPro2PatchExport::install(mainWindow);
    TrovaPro2TimeTriggerEditors::install(mainWindow);
    TrovaPro2TriggerViews::install(mainWindow);
    QOutputsView::install(mainWindow);
    TrovaPro2DeviceViews::install(mainWindow);
    TrovaPro2TriggerEditor::install(mainWindow);
    QtTouchDesignerView::install(mainWindow);
    // The device panel's "Triggers" button edits the controller's rules.
    QWidgetPropertiesDevice::setTriggerDialogOpener([](CSAControllerDevice *controller, QWidget *parent) {
        QtKvlTSATriggerEditingDialog::open(controller, parent);
    });
    // The frame owns the main window from here on. It takes the window in
    // before the style sheet is applied: moving a styled widget tree into
    // another parent polishes every widget of it again.
    QMainWindowBorderless *frame = TrovaPro2StartUp::createFrame(mainWindow, *style);

    mainStartupStep(mainWindow, "Applying style");
    app.setMainWindow(mainWindow);
    if (!settingsDamage.isEmpty())
        TrovaPro2::tellUser(QtKvlWord::tr(QStringLiteral("Settings"), 0, -1, false), settingsDamage);
    QKvlStyle::install(style, mainWindow);
    QTooltipLabel::createInstance(mainWindow);
    QSceneViews::install(mainWindow);
    QtKvlSimulatorView::install(mainWindow);
    QWidgetPropertiesDock::install(mainWindow);
    TrovaPro2TouchDesigner::install(mainWindow);

    mainStartupStep(mainWindow, "Initializing hardware");
    app.initHardware();
    TrovaPro2StandAloneShows::install(mainWindow);

    mainStartupStep(mainWindow, "Initializing graphics");
    app.initGraphics();

    mainStartupStep(mainWindow, "Initializing app data");
    TrovaPro2StartUp::setApplicationIdentity(app.oem().GetIcon());
    frame->setWindowTitle(QCoreApplication::applicationName());

    mainStartupStep(mainWindow, "Resetting app path");
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    TrovaPro2StartUp::showFrame(frame);
    mainWindow->closeSplashScreen();

    app.handleArguments(QCoreApplication::arguments().mid(0, 1) + parser.positionalArguments());
    // The output and the engine start as soon as the project is open; the
    // views take the project in while the engine ticks, as they do whenever
    // a project is opened.
    mainInstallStandAloneViewsAfterFirstFrame(mainWindow);
    app.startHardware();
    QKvlTimer timer(&TrovaPro2::processTask, 0);
    // The display server gone, the platform would end the process at once
    // (exit code 1, the engine still ticking, devices left open): from the
    // engine's start on, shut down in order instead, without the windows,
    // which went with the display.
    TrovaPro2StartUp::setDisplayLostHandler([&timer] {
        qWarning("TrovaPro2: the display is gone, shutting down");
        TrovaPro2::shutDown(timer, nullptr);
        qInfo("TrovaPro2: %llu engine ticks", static_cast<unsigned long long>(TrovaPro2::tickCount()));
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(0);
    });

    mainWindow->projectOpened();
    // A show imported is a project without a file yet: quitting asks to
    // save it.
    if (app.openedImportedShow())
        mainWindow->setWindowModified(true);
    mainWindow->closeSplashScreen();

    // The first-run question is asked from the running event loop, so a
    // quit request (signal, --quit-after) still ends the program under it,
    // once the window shows on the screen (it is centred over the window as
    // shown, maximised). It waits for the boxes start-up showed (a project
    // that cannot be read), which come first.
    if (!TrovaPro2StartUp::quickStartQuestionSuppressed()) {
        mainWindow->whenShownOnScreen(&app, [&app, mainWindow] {
            TrovaPro2StartUp::afterMessageBoxes(&app, [mainWindow] {
                const std::unique_ptr<QSettings> settings = TrovaPro2::globalSettings();
                TrovaPro2StartUp::askQuickStartOnFirstRun(*settings, mainWindow);
            });
        });
    }

    // A newer release is looked for only where the settings name a service.
    TrovaPro2UpdateCheck updateCheck;
    updateCheck.loadSettings(*TrovaPro2::globalSettings());
    // An accepted download asks to quit (the host) before it is queued.
    programHost->setUpdateCheck(&updateCheck);
    updateCheck.check(true, false);

    if (parser.isSet(quitOption)) {
        const int ms = parser.value(quitOption).toInt();
        QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    }

    const int result = TrovaPro2StartUp::exec();
    TrovaPro2StartUp::setDisplayLostHandler(nullptr);
    TrovaPro2TimeTriggerEditors::uninstall();
    TrovaPro2TriggerViews::uninstall();
    TrovaPro2StandAloneShows::uninstall();
    TrovaPro2TriggerEditor::uninstall();
    QWidgetPropertiesDevice::setTriggerDialogOpener(nullptr);

    QTooltipLabel::destroyInstance();
    TrovaPro2::shutDown(timer, frame);
    // Last line of a clean run (the start-up check looks for it).
    qInfo("TrovaPro2: %llu engine ticks", static_cast<unsigned long long>(TrovaPro2::tickCount()));
    return result;
}
