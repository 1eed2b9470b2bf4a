/*
 * Runs the program around its main window: the start-up, a regular tick that takes in DMX data and
 * repaints the views, the link to a controller, and the host services the rest of the program
 * calls. DMX bytes arrive on the link's polling thread and wait in m_incoming under m_dmxMutex
 * until a tick copies them to m_frame, where dmxValue() reads them. Controller requests that
 * change the scene or end the program are put off while the program is in the middle of something
 * else. The services also work before a window or settings exist, mostly by doing nothing or by
 * falling back to a default.
 */
#include "CViscora2App.h"

#include "CAppSettings.h"
#include "CCom3D2.h"
#include "CDmxAddr.h"
#include "CDmxDataChannel.h"
#include "CEngine.h"
#include "CQtLogger.h"
#include "CSaveChangesDialog.h"
#include "CVscaProject.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "ILogger.h"
#include "ITranslatable.h"
#include "OpenGLWidget.h"
#include "QBorderlessMessageBox.h"
#include "COnlineFixtureLibrary.h"
#include "QDialogAddFixture.h"
#include "QDialogLibrarySettings.h"
#include "CVscaFixture.h"
#include "CSceneTreeView.h"
#include "QTimerLocker.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtKvlCore.h"
#include "QtKvlWord.h"
#include "QtVsca_KvlCoreBuilder.h"
#include "VscaLocks.h"
#include "Vsca2_MainWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSurfaceFormat>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <assimp/version.h>

#include <cstring>
#include <unistd.h>

namespace {
// Set by the constructor and cleared by the destructor, so instance() gives null outside the
// application object's life.
CViscora2App *viscora2AppInstance = nullptr;
Vsca2_MainWindow *viscora2AppWindow = nullptr;

QString viscora2AppTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

QDate viscora2AppBuildDate()
{
    // __DATE__ is "Mmm dd yyyy".
    const QString text = QString::fromLatin1(__DATE__).simplified();
    // A day below 10 is padded with a second space, which simplified() has already removed: "Jan
    // 5 2021" still splits into three parts.
    const QStringList parts = text.split(QLatin1Char(' '));
    static const QStringList months = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                       QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                       QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                       QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    if (parts.size() != 3)
        return QDate();
    // indexOf() counts from 0 and gives -1 for an unknown name, so "Jan" becomes 1 and anything
    // unknown becomes 0, which the next test turns into an invalid date.
    const int month = months.indexOf(parts[0].left(3)) + 1;
    if (month < 1)
        return QDate();
    return QDate(parts[2].toInt(), month, parts[1].toInt());
}

// The visualizer's profile builder: the base profile classes.
class Vsca_FXLBuilder : public QtFXLBuilder
{
};
} // namespace

CViscora2App::CViscora2App(int &argc, char **argv)
    : QKvlApplication(argc, argv)
    , m_buildDate(viscora2AppBuildDate())
{
    // With the buffers zeroed, every channel reads 0 until the first block has been taken over by
    // a tick.
    std::memset(m_frame, 0, sizeof(m_frame));
    std::memset(m_incoming, 0, sizeof(m_incoming));
    std::memset(m_linkScratch, 0, sizeof(m_linkScratch));
    viscora2AppInstance = this;
    IVscaHost::install(this);
    setAttribute(Qt::AA_DontShowIconsInMenus, true);
}

// The tick and the link go first, because both call back into this object and use its buffers and
// mutex. Settings and logger are deleted only after that.
CViscora2App::~CViscora2App()
{
    stopTickTimer();
    stopControllerLink();
    CAppSettings *settings = CAppSettings::instance();
    // The shared pointer is cleared before the delete, so that code asking for the settings
    // meanwhile gets null, which the getters here handle, and not a dying object.
    CAppSettings::setInstance(nullptr);
    delete settings;
    delete m_logger;
    m_logger = nullptr;
    // Another host may have been installed since; only this object's own registration is taken
    // back.
    if (IVscaHost::instance() == this)
        IVscaHost::install(nullptr);
    viscora2AppInstance = nullptr;
}

CViscora2App *CViscora2App::instance()
{
    return viscora2AppInstance;
}

Vsca2_MainWindow *CViscora2App::mainWindow()
{
    return viscora2AppWindow;
}

// The pointer is kept here as well as in the base class, since the services below test this one
// before they touch the window. Null is allowed and turns them off.
void CViscora2App::setMainWindow(Vsca2_MainWindow *window)
{
    viscora2AppWindow = window;
    QKvlApplication::setMainWindow(window);
}

// Returns false only when settings can neither be loaded nor created. The logger and the surface
// format are then not set up, so the caller must not go on as if they were.
bool CViscora2App::initialize()
{
    // The program folder is the current folder, so that relative names of
    // the program's own files resolve there.
    QDir::setCurrent(CDirectoryPath::applicationDirectory().path());
    QtFXL::instance()->setBuilder(new Vsca_FXLBuilder());
    CSceneTreeView::setAddFixtureDialogFactory([](QWidget *parent) -> QWidget * { return new QDialogAddFixture(parent); });
    CSceneTreeView::setProfileSettingsDialog([](CVscaObject *object, QWidget *parent) {
        // The cast is made only after the type test. A null object, a group or a fixture without a
        // profile ends in false, the same result as a cancelled dialog.
        auto *fixture = object && object->getType() == CVscaObject::Fixture ? static_cast<CVscaFixture *>(object) : nullptr;
        CFXLFixture *profile = fixture ? fixture->getFXLFixture() : nullptr;
        if (!profile)
            return false;
        return QDialogLibrarySettings::create(profile, parent)->exec() == QDialog::Accepted;
    });
    QtVsca_KvlCoreBuilder::install();
    QtKvlCore::instance()->connectSignals();

    CAppSettings *settings = CAppSettings::load();
    if (!settings)
        settings = CAppSettings::create();
    if (!settings) {
        logMessage(4, 0, "%s", qUtf8Printable(viscora2AppTr("Failed to create the default configuration.")));
        return false;
    }
    CAppSettings::setInstance(settings);
    // The current library settings are read, two fields replaced and the whole written back, so
    // that the other fields keep their values.
    COnlineFixtureLibrary::Settings online = COnlineFixtureLibrary::settings();
    online.host = settings->onlineLibraryHost();
    online.timeLimitMs = settings->onlineLibraryTimeLimitMs();
    COnlineFixtureLibrary::setSettings(online);
    // A negative index means that no language has been chosen yet; a stored choice is left alone.
    if (settings->languageIndex() < 0)
        settings->initLanguage();

    m_logger = new CQtLogger();

    QString version = applicationVersion();
    version.replace(QStringLiteral("build"), QStringLiteral("{}build{white}"));
    logMessage(1, 0, "{white}%s{} version {white}%s{} ({yellow}%s{})", qUtf8Printable(applicationName()),
               qUtf8Printable(version), qUtf8Printable(QLocale().toString(m_buildDate, QLocale::ShortFormat)));
    logMessage(1, 0, "Assimp version{pad20}{white}%u.%u.%u{}", aiGetVersionMajor(), aiGetVersionMinor(),
               aiGetVersionRevision());
    logMessage(1, 0, "Qt version{pad20}{white}%u.%u.%u{}", 5u, 15u, 2u);

    QSurfaceFormat format;
    format.setVersion(3, 2);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(4);
    format.setOption(QSurfaceFormat::DebugContext, true);
    // The default format reaches only surfaces and contexts created after this call; an OpenGL
    // view made earlier would not get the 3.2 core profile.
    QSurfaceFormat::setDefaultFormat(format);
    return true;
}

void CViscora2App::startTickTimer()
{
    // The id also tells whether the timer runs. Starting a second one would overwrite the first
    // id, and that timer could no longer be stopped.
    if (m_tickTimer == 0)
        m_tickTimer = startTimer(TickMsecs, Qt::PreciseTimer);
}

void CViscora2App::stopTickTimer()
{
    if (m_tickTimer != 0) {
        killTimer(m_tickTimer);
        m_tickTimer = 0;
    }
}

void CViscora2App::timerEvent(QTimerEvent *event)
{
    // Only the tick's own timer ticks: the application object runs timers
    // of its own (the tool tips' wake-up and fall-asleep, for one), which
    // go on to the base class.
    if (m_tickTimer != 0 && event->timerId() == m_tickTimer) {
        tick();
        return;
    }
    // The retry timer repeats until the waiting import gets through. onCom3D2FixturesChanged()
    // stops it when it can import; if nothing waits any more or the link is gone, it is stopped
    // here.
    if (m_patchImportRetry != 0 && event->timerId() == m_patchImportRetry) {
        if (m_patchImportPending && m_link)
            onCom3D2FixturesChanged();
        else {
            killTimer(m_patchImportRetry);
            m_patchImportRetry = 0;
            m_patchImportPending = false;
        }
        return;
    }
    QKvlApplication::timerEvent(event);
}

// One step of the program's clock: take over new DMX data, let the tick handler update the scene,
// then repaint the visible views. While rendering is locked or a project loads, none of this
// happens and the tick is only noted as skipped.
void CViscora2App::tick()
{
    QTimerLocker locker(QStringLiteral("CViscora2App::timerEvent"));
    ++m_ticks;
    CVscaProject *project = CVscaProject::current();
    if (isRenderUnlocked() && !project->loading) {
        bool changed = false;
        syncDmxFrame(&changed);
        bool draw = true;
        // The handler's result decides whether the views are repainted. After skipped ticks it is
        // told of a change even if the DMX data is the same, since the scene may have changed
        // meanwhile. Without a handler the objects are updated here and the views are always
        // repainted.
        if (m_tickHandler)
            draw = m_tickHandler(changed || m_tickSkipped);
        else
            project->updateDmxObjects();
        m_tickSkipped = false;
        bool repainted = false;
        if (viscora2AppWindow) {
            for (QWidget *view : viscora2AppWindow->views()) {
                auto *glView = qobject_cast<OpenGLWidget *>(view);
                // A view in the middle of an animation is repainted even when the handler saw
                // nothing to draw; otherwise its movement would stop halfway.
                if (view->isVisible() && (draw || (glView && glView->isAnimating()))) {
                    view->update();
                    repainted = true;
                }
            }
        }
        if (repainted) {
            // Counts ticks, not views: four views repainted in one tick add one.
            ++m_repaintTicks;
            m_lastRepaintTick = m_ticks;
        }
    } else {
        m_tickSkipped = true;
        // Nothing is drawn meanwhile (a question asked, a project read):
        // the frame rate shown says so.
        if (m_lockedTickHandler)
            m_lockedTickHandler();
    }
    // A controller that comes, goes or is refused is shown within a second.
    if (viscora2AppWindow && m_ticks % 30 == 0) {
        // The process id is part of the text, so a controller that was restarted between two
        // checks is noticed although isControlled() gives true both times. Without a link the text
        // is empty.
        const QString linkState = m_link ? QString::number(m_link->settings()->controllerProcessId())
                                               + m_link->refusal()
                                         : QString();
        if (isControlled() != m_wasControlled || linkState != m_shownLinkState) {
            m_wasControlled = isControlled();
            m_shownLinkState = linkState;
            viscora2AppWindow->updateControllerStatus();
        }
    }
}

void CViscora2App::startControllerLink()
{
    // A second call keeps the existing link; a new one would leak the old and connect every signal
    // twice.
    if (m_link)
        return;
    com3d2::setLogLevel(0);
    m_link = new CCom3D2(0, QString(), QString());
    // The direct connection runs the slot on the thread that emits the signal, so DMX data does
    // not wait for the event loop. The other connections are automatic: a signal from another
    // thread is queued to this object's thread, where the scene and the window may be touched.
    connect(m_link, &CCom3D2::onDmxDataReceived, this, &CViscora2App::onCom3D2DmxDataReceived, Qt::DirectConnection);
    connect(m_link, &CCom3D2::onFixturesChanged, this, &CViscora2App::onCom3D2FixturesChanged);
    connect(m_link, &CCom3D2::onFixturesPosChanged, this, &CViscora2App::onCom3D2FixturesPosChanged);
    connect(m_link, &CCom3D2::onLanguageChanged, this, &CViscora2App::onCom3D2LanguageChanged);
    connect(m_link, &CCom3D2::onDarevevaVidawareChanged, this, &CViscora2App::onCom3D2DarevevaVidawareChanged);
    connect(m_link, &CCom3D2::onOemCodeChanged, this, &CViscora2App::onCom3D2OemCodeChanged);
    connect(m_link, &CCom3D2::onShowFileRequested, this, &CViscora2App::onCom3D2ShowFileRequested);
    connect(m_link, &CCom3D2::onShutdownRequested, this, &CViscora2App::onCom3D2ShutdownRequested);
}

void CViscora2App::stopControllerLink()
{
    if (!m_link)
        return;
    // Disconnected first, so that nothing the link emits while it is being destroyed reaches these
    // slots, which still see m_link set until the line after the delete.
    disconnect(m_link, nullptr, this, nullptr);
    delete m_link;
    m_link = nullptr;
    // A waiting import has lost its source. The retry timer may still be running; it finds nothing
    // pending at its next turn and stops itself.
    m_patchImportPending = false;
}

bool CViscora2App::isControlled() const
{
    return m_link && m_link->settings() && m_link->settings()->isControllerStarted();
}

// An address outside the frame reads as 0, so callers need not check the range themselves.
quint8 CViscora2App::dmxValue(const CDmxAddr &address) const
{
    const int index = address.getAbsoluteChannel();
    if (index < 0 || index >= DmxFrameSize)
        return 0;
    return m_frame[index];
}

void CViscora2App::applyDmxBlock(const quint8 *data, qint64 highestByte)
{
    // A negative count becomes 0 and one above DmxFrameSize is cut to it, so the copy stays inside
    // m_incoming.
    const int n = int(qBound<qint64>(0, highestByte, DmxFrameSize));
    if (!data || n == 0)
        return;
    QMutexLocker lock(&m_dmxMutex);
    // A short block replaces only the start: with 3 bytes, the first three channels change and the
    // others keep what earlier blocks left there. Blocks that arrive between two ticks are merged
    // in this way, and the tick sees only the result.
    std::memcpy(m_incoming, data, size_t(n));
    m_incomingFresh = true;
}

// The return value tells whether a new block had arrived, and changed whether it altered anything:
// a controller that repeats the same values gives true with changed false.
bool CViscora2App::syncDmxFrame(bool *changed)
{
    // Cleared before the early return, so the caller's value is valid when nothing has arrived
    // too.
    if (changed)
        *changed = false;
    QMutexLocker lock(&m_dmxMutex);
    if (!m_incomingFresh)
        return false;
    // The comparison has to come before the copy; afterwards both buffers are equal.
    if (changed)
        *changed = std::memcmp(m_frame, m_incoming, sizeof(m_frame)) != 0;
    std::memcpy(m_frame, m_incoming, sizeof(m_frame));
    m_incomingFresh = false;
    return true;
}

void CViscora2App::onCom3D2DmxDataReceived()
{
    // Runs on the link's polling thread.
    if (!isDmxUpdateUnlocked() || !m_link || !m_link->dmxChannel())
        return;
    int count = 0;
    // The read goes to a buffer of its own without the mutex, which applyDmxBlock() then holds
    // just for the copy. A tick therefore never waits for the controller's data to be read.
    if (m_link->dmxChannel()->readDmx(m_linkScratch, DmxFrameSize, &count))
        applyDmxBlock(m_linkScratch, count);
}

void CViscora2App::onCom3D2FixturesChanged()
{
    // Inside an undo, a save or another import the scene is half changed and
    // the undo stack may be running a step: the import waits until that is
    // over rather than being lost.
    if (m_importingPatch || m_pumpingEvents > 0 || (viscora2AppWindow && viscora2AppWindow->isBusy())) {
        m_patchImportPending = true;
        // One timer serves any number of requests: five signals during a save lead to a single
        // import after it.
        if (!m_patchImportRetry)
            m_patchImportRetry = startTimer(50);
        return;
    }
    // Cleared before the import, not after it: a request that arrives while ImportPatch() runs
    // sets the flag again and starts a new timer, and so gets an import of its own.
    m_patchImportPending = false;
    if (m_patchImportRetry) {
        killTimer(m_patchImportRetry);
        m_patchImportRetry = 0;
    }
    // ImportPatch() may run an event loop, for a question or to show progress, and the next signal
    // can then arrive in here again. This flag turns that call into a waiting request.
    m_importingPatch = true;
    CVscaProject::current()->ImportPatch();
    m_importingPatch = false;
    if (viscora2AppWindow)
        viscora2AppWindow->updateControllerStatus();
}

void CViscora2App::onCom3D2FixturesPosChanged()
{
    CVscaProject::current()->applyControllerPositions();
}

void CViscora2App::onCom3D2LanguageChanged()
{
    CAppSettings *settings = CAppSettings::instance();
    if (settings && m_link && isControlled())
        settings->setLanguageByName(m_link->settings()->language());
}

void CViscora2App::onCom3D2DarevevaVidawareChanged()
{
    ITranslatable::retranslateAll();
}

void CViscora2App::onCom3D2OemCodeChanged()
{
    // The old branding is dropped before the status and the texts are renewed, so that both are
    // built without it.
    if (CAppSettings *settings = CAppSettings::instance())
        settings->clearBranding();
    if (viscora2AppWindow)
        viscora2AppWindow->updateControllerStatus();
    ITranslatable::retranslateAll();
}

void CViscora2App::onCom3D2ShowFileRequested()
{
    // The controller's show file is read; the visualizer keeps its own project.
    if (viscora2AppWindow && m_link && m_link->settings())
        (void)m_link->settings()->requestedShowFile();
}

void CViscora2App::onCom3D2ShutdownRequested()
{
    // A request that comes again while the user answers waits for the same
    // answer: no second question.
    if (m_controllerEnd == ControllerEndAsking)
        return;
    m_controllerEnd = ControllerEndAsking;
    // A save question on screen (New, Open, closing the window) stays: it
    // loses its Cancel, and the flow that asked it ends the program after
    // the answer (Vsca2_MainWindow::maybeSave).
    if (CSaveChangesDialog *question = CSaveChangesDialog::shown()) {
        // The state is already ControllerEndAsking, by which the flow that asked knows that its
        // answer must end the program.
        question->setCancellable(false);
        return;
    }
    endForController();
}

void CViscora2App::endForController()
{
    // quit() ends only the event loops that run. A request that comes while
    // the start-up processes events is taken again once a loop runs (a
    // message of the start-up, or main()'s).
    if (QThread::currentThread()->loopLevel() == 0) {
        // Tries again after one tick's time, as often as needed, until an event loop runs.
        QTimer::singleShot(TickMsecs, this, &CViscora2App::endForController);
        return;
    }
    if (viscora2AppWindow)
        viscora2AppWindow->saveOrDropBeforeEnd();
    // Set before quit(), so the state already shows that the question has been dealt with while
    // the loops unwind.
    m_controllerEnd = ControllerEndDone;
    QCoreApplication::quit();
}

void CViscora2App::quit(bool clearModified, bool kill)
{
    // _exit() leaves at once: no destructors run, nothing is asked and nothing is saved.
    if (kill)
        _exit(1);
    if (clearModified && viscora2AppWindow && viscora2AppWindow->isWindowModified())
        setModified(false);
    QCoreApplication::quit();
}

QString CViscora2App::projectTitle()
{
    const QString path = CVscaProject::current()->filePath;
    if (path.isEmpty())
        return viscora2AppTr("untitled project");
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // For "/shows/a.x" the last slash is at 6, so the title is "a.x". A path without a slash is
    // shown whole.
    return slash < 0 ? path : path.mid(slash + 1);
}

void CViscora2App::setWidgetTitle(QWidget *widget, const QString &text)
{
    if (widget)
        widget->setWindowTitle(text);
}

// The window's own modified mark is the only record of the state. Without a window the call has no
// effect and isModified() gives false; an unchanged state leaves title and save button alone.
void CViscora2App::setModified(bool modified)
{
    if (!viscora2AppWindow || viscora2AppWindow->isWindowModified() == modified)
        return;
    viscora2AppWindow->setWindowModified(modified);
    viscora2AppWindow->setSaveEnabled(modified);
    viscora2AppWindow->updateTitle(modified);
}

bool CViscora2App::isModified() const
{
    return viscora2AppWindow && viscora2AppWindow->isWindowModified();
}

void CViscora2App::log(int level, int category, const QString &text)
{
    ILogger::logToAll(level, category, text);
}

void CViscora2App::beginBusy(const QString &text)
{
    // Showing the busy text may process events, and a controller signal could be delivered in the
    // middle of it. The count makes onCom3D2FixturesChanged() put its import off. It is a count
    // and not a flag because these calls can nest: an inner call that ends takes it from 2 to 1,
    // and imports still wait.
    ++m_pumpingEvents;
    if (viscora2AppWindow)
        viscora2AppWindow->beginBusy(text);
    --m_pumpingEvents;
}

void CViscora2App::endBusy()
{
    ++m_pumpingEvents;
    if (viscora2AppWindow)
        viscora2AppWindow->endBusy();
    --m_pumpingEvents;
}

bool CViscora2App::processEventsOfferingCancel()
{
    ++m_pumpingEvents;
    const bool cancelled =
        viscora2AppWindow ? viscora2AppWindow->processBusyEvents() : IVscaHost::processEventsOfferingCancel();
    --m_pumpingEvents;
    return cancelled;
}

void CViscora2App::processEvents()
{
    ++m_pumpingEvents;
    IVscaHost::processEvents();
    --m_pumpingEvents;
}

// Only Yes counts as Yes; closing the box is a No. An empty title becomes the program's name.
int CViscora2App::askQuestion(const QString &title, const QString &text, const QString &checkText, bool *checked)
{
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? applicationName() : title, text,
                    QMessageBox::Yes | QMessageBox::No, viscora2AppWindow);
    QCheckBox *check = nullptr;
    if (!checkText.isEmpty()) {
        // The box owns the check box and destroys it on return, so its state is read before that.
        check = new QCheckBox(checkText, &box);
        box.setCheckBox(check);
    }
    const int answer = viscora2AppWindow ? viscora2AppWindow->showOverlay(&box) : box.exec();
    // Always written when the caller asks for it, with false if no check box was shown.
    if (checked)
        *checked = check && check->isChecked();
    return answer == QMessageBox::Yes ? IVscaHost::Yes : IVscaHost::No;
}

void CViscora2App::showWarning(const QString &title, const QString &text)
{
    QBorderlessMessageBox::showWarning(viscora2AppWindow, title, text,
                                       QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

QString CViscora2App::chooseFile(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(viscora2AppWindow, caption, folder, filter);
}

bool CViscora2App::alwaysImportPatch() const
{
    CAppSettings *settings = CAppSettings::instance();
    return settings && settings->alwaysImportPatch();
}

void CViscora2App::setAlwaysImportPatch(bool on)
{
    if (CAppSettings *settings = CAppSettings::instance())
        settings->setAlwaysImportPatch(on);
}

bool CViscora2App::importPositions() const
{
    CAppSettings *settings = CAppSettings::instance();
    return settings && settings->autoImportPositions();
}

bool CViscora2App::selectImportedFixtures() const
{
    // Without settings the answer is yes, unlike the two getters above, which then say no.
    CAppSettings *settings = CAppSettings::instance();
    return !settings || settings->autoSelectImportedFixtures();
}

void CViscora2App::setPointCount(int count)
{
    if (viscora2AppWindow)
        viscora2AppWindow->setPointCount(count);
}

void CViscora2App::engineInitialised()
{
    if (viscora2AppWindow)
        viscora2AppWindow->updateRendererLabel(CEngine::instance()->rendererName(), CEngine::instance()->glVersion());
}

void CViscora2App::frameDrawn(int fps)
{
    if (viscora2AppWindow)
        viscora2AppWindow->updateStatusFps(fps);
}

void CViscora2App::viewDoubleClicked(QWidget *view)
{
    if (viscora2AppWindow)
        viscora2AppWindow->toggleViewOnly(view);
}

void CViscora2App::makeGLCurrent()
{
    if (viscora2AppWindow)
        viscora2AppWindow->makeViewCurrent();
}

// Retry is the default button, so Enter tries again; closing the box in any way counts as Cancel.
int CViscora2App::askRetry(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title.isEmpty() ? applicationName() : title, text,
                    QMessageBox::Retry | QMessageBox::Cancel, viscora2AppWindow);
    box.setDefaultButton(QMessageBox::Retry);
    const int answer = viscora2AppWindow ? viscora2AppWindow->showOverlay(&box) : box.exec();
    return answer == QMessageBox::Retry ? IVscaHost::Retry : IVscaHost::Cancel;
}

void CViscora2App::quitApplication()
{
    // Queued: the renderer refuses while the window is being built, before
    // the event loop runs; nothing is asked or saved.
    QTimer::singleShot(0, this, [this] { quit(true, false); });
}

int CViscora2App::renderQuality() const
{
    CAppSettings *settings = CAppSettings::instance();
    if (!settings)
        return IVscaHost::renderQuality();
    const int quality = int(settings->quality());
    // Only 4, 8 and 32 are passed on. Any other stored number, 16 for example, gives 32.
    return quality == 4 || quality == 8 || quality == 32 ? quality : 32;
}

// Like the getters below, asks the settings each time, so a changed setting counts from the next
// call. Without settings the base class's default applies.
bool CViscora2App::shadowsEnabled() const
{
    CAppSettings *settings = CAppSettings::instance();
    return settings ? settings->shadow() : IVscaHost::shadowsEnabled();
}

bool CViscora2App::antialiasingEnabled() const
{
    CAppSettings *settings = CAppSettings::instance();
    return settings ? settings->antiAliasing() : IVscaHost::antialiasingEnabled();
}

QSizeF CViscora2App::gridCell() const
{
    CAppSettings *settings = CAppSettings::instance();
    return settings ? QSizeF(settings->gridWidth(), settings->gridHeight()) : IVscaHost::gridCell();
}

float CViscora2App::gridSnapping() const
{
    CAppSettings *settings = CAppSettings::instance();
    return settings ? settings->gridSnapping() : IVscaHost::gridSnapping();
}

float CViscora2App::meshSnapping() const
{
    CAppSettings *settings = CAppSettings::instance();
    return settings ? settings->meshSnapping() : IVscaHost::meshSnapping();
}

void CViscora2App::installRenderer()
{
    // The window's view index is the view kind: 0 perspective, 1 top,
    // 2 right, 3 front (the window places them 0 1 / 2 3 by rows).
    Vsca2_MainWindow::setViewFactory([](int index, Vsca2_MainWindow *) -> QWidget * {
        // An index outside 0 to 3 gives a perspective view.
        return new OpenGLWidget(index >= 0 && index < 4 ? index : 0);
    });
    // With this handler set, tick() leaves the scene's update to the engine and repaints only when
    // the engine returns true or a view is animating.
    setTickHandler([](bool dmxChanged) { return CEngine::instance()->tick(dmxChanged); });
    setLockedTickHandler([] { CEngine::instance()->countFrameRate(); });
}
