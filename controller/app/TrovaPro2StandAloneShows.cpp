#include "TrovaPro2StandAloneShows.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "CTrovaPro2DmxFixture.h"
#include "HardwareOutputManager.h"
#include "QDialogDeviceWizard.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAlonePageView.h"
#include "QtKvlWord.h"
#include "TrovaPro2OutputHost.h"
#include "TrovaPro2StartUp.h"
#include "WidgetKit.h"

#include <QAction>
#include <QEvent>

namespace {

TrovaPro2StandAloneShows *g_standAloneShows = nullptr;

TrovaPro2OutputHost *standAloneShowsHost()
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    return manager ? dynamic_cast<TrovaPro2OutputHost *>(manager->host()) : nullptr;
}

} // namespace

TrovaPro2StandAloneShows::TrovaPro2StandAloneShows(QTrovaPro2MainWindow *mainWindow, QObject *parent)
    : QObject(parent)
    , window(mainWindow)
    , showWriter(&tokens)
{
    tokens.loadExpressionTokens();
    showWriter.setRelayTest([](const CFixture *fixture) {
        const auto *dmx = dynamic_cast<const CTrovaPro2DmxFixture *>(fixture);
        return dmx && dmx->isRelay();
    });
    showWriter.setProjectOpener([this](const QByteArray &project) {
        const int opened = window ? int(window->openProjectData(project)) : int(QTrovaPro2MainWindow::DataDamaged);
        projectRead = opened == 0;
        return opened;
    });
    // The page view is looked up at each signal: it may be made after
    // this object (tests) and goes with the window. The worker's progress
    // arrives queued on the GUI thread.
    connect(&showWriter, &QtKvlStandAloneShowWriter::readWriteStarted, this, [this](const QString &text) {
        if (QtKvlStandAlonePageView *view = pageView())
            view->showOperationStarted(text);
    });
    connect(&showWriter, &QtKvlStandAloneShowWriter::progressDialogUpdate, this,
            [this](int current, int max, const QString &text) {
                if (QtKvlStandAlonePageView *view = pageView())
                    view->showOperationProgress(current, max, text);
            });
    // The project read opens like any other: its devices are inactive
    // unless they connect automatically. The result line of the read says
    // which are and where they are made active again.
    connect(&showWriter, &QtKvlStandAloneShowWriter::readWriteFinished, this, [this](const QString &text) {
        const QString note = projectRead ? inactiveControllersNote(readFrom) : QString();
        projectRead = false;
        showResult(note.isEmpty() ? text : text + QLatin1Char(' ') + note);
    });
    // The conversion of the scenes before a write shows over the window:
    // the busy indicator follows each scene's steps.
    if (window) {
        connect(&showWriter, &QtKvlStandAloneShowWriter::progressDialogUpdate_startSceneComputing, window,
                &QTrovaPro2MainWindow::onProgressDialogUpdate_startSceneComputing);
        connect(&showWriter, &QtKvlStandAloneShowWriter::sceneComputingFinished, window,
                &QTrovaPro2MainWindow::onSceneComputingFinished);
    }
    if (window) {
        importDevicesAction = new QAction(QtKvlWord::tr(QStringLiteral("Device import")) + QStringLiteral("..."), this);
        importDevicesAction->setObjectName(QStringLiteral("DeviceImportAction"));
        importDevicesAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
        importDevicesAction->setShortcutContext(Qt::ApplicationShortcut);
        connect(importDevicesAction, &QAction::triggered, this,
                [] { HardwareOutputManager::instance()->importDevices(true); });
        window->addToolAction(importDevicesAction);
    }
}

TrovaPro2StandAloneShows::~TrovaPro2StandAloneShows()
{
    if (g_standAloneShows == this)
        g_standAloneShows = nullptr;
    // The wizard lets go of its cards with the manager still there.
    delete QDialogDeviceWizard::instance();
    if (window && importDevicesAction)
        window->removeAction(importDevicesAction);
}

void TrovaPro2StandAloneShows::install(QTrovaPro2MainWindow *window)
{
    uninstall();
    g_standAloneShows = new TrovaPro2StandAloneShows(window);
    if (TrovaPro2OutputHost *host = standAloneShowsHost())
        host->setStandAloneShows(g_standAloneShows);
}

void TrovaPro2StandAloneShows::uninstall()
{
    if (!g_standAloneShows)
        return;
    if (TrovaPro2OutputHost *host = standAloneShowsHost())
        host->setStandAloneShows(nullptr);
    delete g_standAloneShows;
    g_standAloneShows = nullptr;
}

TrovaPro2StandAloneShows *TrovaPro2StandAloneShows::instance()
{
    return g_standAloneShows;
}

bool TrovaPro2StandAloneShows::writeShow(const QMap<CSAControllerDevice *, QString> &devices, int mode,
                                         const QString &path)
{
    if (mode < ToDeviceMemory || mode > ToXsaFile)
        return false;
    return showWriter.writeShow(devices, eWritingTarget(mode), path);
}

bool TrovaPro2StandAloneShows::testMemory(CSADevice *, Frlk_Device *hardware)
{
    return showWriter.testMemory(hardware, window);
}

bool TrovaPro2StandAloneShows::readProject(CSADevice *, Frlk_Device *hardware)
{
    projectRead = false;
    readFrom = hardware;
    const bool result = showWriter.readProject(hardware);
    projectRead = false;
    readFrom = nullptr;
    return result;
}

QString TrovaPro2StandAloneShows::inactiveControllersNote(Frlk_Device *hardware)
{
    QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    CSAConfig *config = standAlone ? standAlone->currentConfig() : nullptr;
    if (!config || !manager || !hardware)
        return QString();
    QStringList names;
    for (int i = 0; i < config->deviceCount(); ++i) {
        auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(i));
        if (controller && !controller->isActive() && manager->readTargetOf(controller) == hardware)
            names << QStringLiteral("\"%1\"").arg(controller->name());
    }
    if (names.isEmpty())
        return QString();
    const QString text =
        names.size() == 1
            ? QtKvlWord::tr(QStringLiteral("The controller %1 is inactive, as every device of an opened project: select "
                                           "it in Devices and tick \"Active\" in Properties to connect it again"))
            : QtKvlWord::tr(QStringLiteral("The controllers %1 are inactive, as every device of an opened project: "
                                           "select each in Devices and tick \"Active\" in Properties to connect "
                                           "it again"));
    return text.arg(HardwareOutputManager::dhcpNamesText(names)) + QLatin1Char('.');
}

QtKvlStandAlonePageView *TrovaPro2StandAloneShows::pageView() const
{
    return window ? qobject_cast<QtKvlStandAlonePageView *>(window->standAlonePageView()) : nullptr;
}

void TrovaPro2StandAloneShows::showResult(const QString &text)
{
    if (QtKvlStandAlonePageView *view = pageView())
        view->showOperationResult(text);
}

QDialogDeviceWizard *TrovaPro2StandAloneShows::wizard() const
{
    return QDialogDeviceWizard::instance();
}

void TrovaPro2StandAloneShows::refreshWizard()
{
    if (QDialogDeviceWizard *open = wizard())
        open->updateDeviceItems();
}

int TrovaPro2StandAloneShows::createWizard(bool doNotDetect, bool autoConnect)
{
    QDialogDeviceWizard *made = QDialogDeviceWizard::create();
    made->setDoNotDetectChecked(doNotDetect);
    made->setAutoConnectChecked(autoConnect);
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    connect(made, &QDialogDeviceWizard::askImportChecked, manager, &HardwareOutputManager::onAskImportCheckBox);
    connect(made, &QDialogDeviceWizard::autoOpenChecked, manager, &HardwareOutputManager::onAutoOpenCheckBox);
    newWizard = made;
    return made->shownDevices().size();
}

void TrovaPro2StandAloneShows::discardWizard()
{
    delete newWizard.data();
}

void TrovaPro2StandAloneShows::showWizard()
{
    QDialogDeviceWizard *shown = wizard();
    if (!shown)
        return;
    if (!window) {
        shown->show();
        centerDialog(shown);
        return;
    }
    if (newWizard == shown && waitedForMessages != shown) {
        // What was told before it (at start-up: a file that cannot be read,
        // a setting that cannot be used) is read first: a modal wizard over
        // those boxes would cover them and take their clicks until closed.
        // It comes up once they are closed (at once when none is open).
        waitedForMessages = shown;
        waitingForMessages = true;
        const QPointer<QDialogDeviceWizard> waiting = shown;
        TrovaPro2StartUp::afterMessageBoxes(this, [this, waiting] {
            if (waiting != waitedForMessages)
                return;
            waitingForMessages = false;
            if (waiting && waiting == wizard())
                showWizard();
        });
        return;
    }
    // Asked for again while it waits (the detection found one more device):
    // it still comes up once those boxes are closed, not over them.
    if (newWizard == shown && waitingForMessages)
        return;
    if (window->isSplashScreenVisible())
        window->closeSplashScreen();
    // The wizard is up before the import is announced: the announcement
    // lets pending events run, which may bring up a question of its own
    // (the first-run question) that would otherwise hold the wizard back.
    // The busy state ends at once: held for the wizard's whole life it
    // would freeze the window's views behind it until the wizard closes.
    // The output goes on throughout.
    // Said once a wizard, when it comes up (the window may not show on the
    // screen yet), not at every refresh that brings it forward.
    if (newWizard == shown)
        shown->installEventFilter(this);
    window->showFloatingWidget(shown);
    newWizard.clear();
    window->beginBusy(QtKvlWord::tr(QStringLiteral("Importing devices...")));
    window->endBusy();
}

bool TrovaPro2StandAloneShows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == wizard()) {
        watched->removeEventFilter(this);
        // The list grows as detection goes on: said as it is when it shows.
        QStringList names;
        for (const CSADevice *device : wizard()->shownDevices())
            names << device->displayName();
        qInfo("TrovaPro2: the device wizard is shown (%d devices: %s)", int(names.size()),
              qPrintable(names.join(QLatin1String(", "))));
    }
    return QObject::eventFilter(watched, event);
}
