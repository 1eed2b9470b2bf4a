#include "TrovaPro2ProgramHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "CCom3D2.h"
#include "CLedPixelProfileManager.h"
#include "Com3D2_SharedSettings.h"
#include "QBorderlessMessageBox.h"
#include "QtKvlWord.h"
#include "CTrovaPro2Project.h"
#include "CTrovaShowLoader.h"
#include "HardwareOutputManager.h"
#include "QDialogSoftwareUpdate.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2.h"
#include "TrovaPro2UpdateCheck.h"

namespace {

// How long the visualizer may take to announce itself on the link after it
// was started before the menu entry is offered again.
constexpr int visualizerStartWaitMs = 60000;

} // namespace

TrovaPro2ProgramHost::TrovaPro2ProgramHost() = default;

TrovaPro2ProgramHost::~TrovaPro2ProgramHost()
{
    QObject::disconnect(installerConnection);
}

void TrovaPro2ProgramHost::attachWindow(QTrovaPro2MainWindow *mainWindow)
{
    window = mainWindow;
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    // The output's messages reach the user through TrovaPro2::initHardware,
    // which shows them with or without a window: not a second time here.
    QObject::connect(manager, &HardwareOutputManager::updateDevices, mainWindow,
                     &QTrovaPro2MainWindow::onUpdateDevices);

    // Tools > Open 3D visualizer: starts the visualizer beside the program
    // (once; a running one is left as it is). It follows the patch and the
    // frames through the link, shows the show in full (the link's full mode)
    // and closes with the program. The entry waits while a visualizer runs
    // (or is on its way) and comes back when the link says it has gone.
    auto *openVisualizer = new QAction(QtKvlWord::tr(QStringLiteral("Open 3D visualizer"), 0, -1, false), mainWindow);
    openVisualizer->setObjectName(QStringLiteral("openVisualizerAction"));
    QPointer<QAction> entry = openVisualizer;
    const auto followVisualizer = [entry] {
        CCom3D2 *link = CCom3D2::instance();
        if (entry)
            entry->setEnabled(!link || !link->settings() || !link->settings()->isVisualizerStarted());
    };
    // The link comes after the window: it is followed from the first time
    // the entry is used (and from here when it is already there).
    auto followed = std::make_shared<QPointer<CCom3D2>>();
    const auto followLink = [entry, followed, followVisualizer] {
        CCom3D2 *link = CCom3D2::instance();
        if (!link || !entry || *followed == link)
            return;
        *followed = link;
        QObject::connect(link, &CCom3D2::onStartedClosed, entry, followVisualizer, Qt::QueuedConnection);
        followVisualizer();
    };
    followLink();
    QObject::connect(openVisualizer, &QAction::triggered, mainWindow, [mainWindow, entry, followLink, followVisualizer] {
        followLink();
        CCom3D2 *link = CCom3D2::instance();
        Com3D2_SharedSettings *settings = link ? link->settings() : nullptr;
        if (settings) {
            settings->setFullMode(true);
            settings->setCloseVisualizerOnExit(true);
        }
        if (settings && settings->startVisualizer()) {
            if (entry) {
                entry->setEnabled(false);
                // A visualizer that never announces itself (it failed on its
                // way up) gives the entry back.
                QTimer::singleShot(visualizerStartWaitMs, entry, followVisualizer);
            }
            return;
        }
        QBorderlessMessageBox::showWarning(
            mainWindow, QtKvlWord::tr(QStringLiteral("Open 3D visualizer"), 0, -1, false),
            QtKvlWord::tr(QStringLiteral("The 3D visualizer could not be started."), 0, -1, false),
            QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    });
    mainWindow->addToolAction(openVisualizer);
}

void TrovaPro2ProgramHost::releaseProject()
{
    // The tick stops working on the project; the output forgets the frames
    // built from it (enumeration and routing may run while a file is read).
    const bool running = TrovaPro2::engineProject() != nullptr;
    TrovaPro2::setEngineProject(nullptr);
    if (running)
        HardwareOutputManager::instance()->setFrameSource(nullptr);
}

void TrovaPro2ProgramHost::resetProjectState()
{
    if (CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance())
        profiles->clearAssignments();
}

CShowArchi *TrovaPro2ProgramHost::createProject()
{
    resetProjectState();
    auto *project = new CTrovaPro2Project;
    // A new project starts with one empty configuration of its own (a
    // project read from a file replaces it with the file's).
    if (QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance()) {
        QTimerLocker lock(QStringLiteral("TrovaPro2ProgramHost::createProject"));
        standAlone->reset();
        standAlone->setProject(project);
    }
    return project;
}

bool TrovaPro2ProgramHost::importLegacyShow(CShowArchi *project, const QString &path, QString *error)
{
    // The importer reads into the current show, which the project is.
    if (!project || CShow::currentShow() != project) {
        if (error)
            *error = QStringLiteral("there is no new project to import it into");
        return false;
    }
    CTrovaShowLoader loader;
    const bool imported = loader.openFile(path);
    if (imported)
        qInfo("TrovaPro2ProgramHost: imported %s (written by version %s)", qPrintable(path),
              qPrintable(loader.softwareVersion()));
    else if (error)
        *error = loader.errorString();
    return imported;
}

void TrovaPro2ProgramHost::publishFixturePositions()
{
    TrovaPro2::sendFixturePositionsTo3D();
}

void TrovaPro2ProgramHost::activateProject(CShowArchi *project)
{
    auto *controllerProject = dynamic_cast<CTrovaPro2Project *>(project);
    TrovaPro2 *app = dynamic_cast<TrovaPro2 *>(QCoreApplication::instance());
    if (controllerProject && app)
        app->openProject(controllerProject);
}

bool TrovaPro2ProgramHost::isHardwareBusy() const
{
    return TrovaPro2::engineProject() && HardwareOutputManager::instance()->isBusy();
}

void TrovaPro2ProgramHost::setUpdateCheck(TrovaPro2UpdateCheck *check)
{
    QObject::disconnect(installerConnection);
    updateCheck = check;
    if (!updateCheck)
        return;
    installerConnection = QObject::connect(updateCheck, &TrovaPro2UpdateCheck::installerReady, updateCheck,
                                           [this](const QString &path) { offerInstaller(path); });
    QPointer<QTrovaPro2MainWindow> parent = window;
    const int timeout = updateCheck->timeout();
    updateCheck->setDownloader([parent, timeout](const QUrl &address, const QString &target, const QByteArray &digest,
                                                 std::function<void(const QString &)> done) {
        auto *dialog = new QDialogSoftwareUpdate(parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setTimeout(timeout);
        // A failure is handed on at once; a whole, checked file once the
        // dialog is accepted (it accepts itself then, and is gone from the
        // screen before the quit question).
        QObject::connect(dialog, &QDialogSoftwareUpdate::downloadFinished, dialog,
                         [dialog, done](const QString &path) {
                             if (path.isEmpty()) {
                                 done(QString());
                                 return;
                             }
                             QObject::connect(dialog, &QDialog::accepted, dialog, [done, path] { done(path); });
                         });
        if (dialog->download(address, target, digest))
            dialog->show();
        else
            dialog->deleteLater();
    });
}

void TrovaPro2ProgramHost::offerInstaller(const QString &path)
{
    TrovaPro2 *program = TrovaPro2::instance();
    QTrovaPro2MainWindow *shown = window ? window : qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow());
    if (!program || !shown || !shown->askToQuitForUpdate()) {
        qInfo().noquote() << "TrovaPro2ProgramHost::offerInstaller: not installed now:" << path;
        return;
    }
    program->setPendingProcess(path);
    quitProgram();
}

void TrovaPro2ProgramHost::quitProgram()
{
    QCoreApplication::quit();
}

bool TrovaPro2ProgramHost::checkForUpdate(bool silent, bool force)
{
    return updateCheck && updateCheck->check(silent, force);
}

QString TrovaPro2ProgramHost::brandCode() const
{
    TrovaPro2 *program = TrovaPro2::instance();
    return program ? program->oem().GetStringCodeOem() : QString();
}
