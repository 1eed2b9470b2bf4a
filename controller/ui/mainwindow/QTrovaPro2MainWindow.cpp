/*
 * Ties the program together at its main window: it builds the menus, docks and view pages, opens,
 * saves and replaces the project, and hands refreshes on to the views. A project change takes one
 * road: releaseCurrentProject() drops what points into the old show and destroys it, activate()
 * puts the new one in place and afterProjectChange() tells the views. Long work stands between
 * beginBusy() and endBusy(), which nest and block input, while m_loading keeps a second load or a
 * save out. State shared with the engine is atomic or changed under QTimerLocker. Handlers, when
 * set, answer in place of the dialogs.
 */
#include "QTrovaPro2MainWindow.h"

#include "CLocationSettings.h"
#include "HardwareOutputManager.h"
#include "MenuMnemonics.h"
#include "QtKvlGeoLocationDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDebug>
#include <QDir>
#include <QTemporaryFile>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QPointer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include "AddAreaCommand.h"
#include "C2DFrameItem.h"
#include "CBlockRackWithEffect.h"
#include "CBlockRackWithDmxRec.h"
#include "CBlockRackWithMedia.h"
#include "CEffect.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "QtKvlStandAloneManager.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QEffectParameter.h"
#include "QtKvlBrokenLinkFixerDialog.h"
#include "CArea.h"
#include "QMainWindowBorderless.h"
#include "QTrovaPro2FloatingWindows.h"
#include "CRessourceManager.h"
#include "CScene.h"
#include "CShowArchi.h"
#include "EditAreaCommand.h"
#include "KvlUndoStack.h"
#include "QBorderlessMessageBox.h"
#include "QDialogBorderless.h"
#include "QDialogGetText.h"
#include "QDialogPerformanceInfo.h"
#include "QDialogRessourcesImport.h"
#include "QDockWidgetCustom.h"
#include "QKvlStyle.h"
#include "QKvlBusyQuit.h"
#include "QKvlQuitSignals.h"
#include "QKvlWidgetHost.h"
#include "QKvlXmlDocument.h"
#include "QLicenceDialog.h"
#include "QTimerLocker.h"
#include "QTrovaPro2BusyIndicator.h"
#include "QTrovaPro2ProgramHost.h"
#include "QTrovaPro2RecentFiles.h"
#include "QTrovaPro2SplashScreen.h"
#include "QTrovaPro2ZoneBar.h"
#include "QWidgetSwitchView.h"
#include "QtKvlWord.h"
#include "RemoveAreaCommand.h"

namespace {
QString tr2(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

int mainWindowScaled(int v)
{
    // Sizes in this code are design sizes. The style's factor is applied and the fraction cut off;
    // before a style exists the size is used as it stands.
    return QKvlStyle::instance() ? int(QKvlStyle::instance()->scaled(v)) : v;
}

bool mainWindowIsArchive(const QString &path)
{
    return path.endsWith(QLatin1String(".arcx"), Qt::CaseInsensitive);
}

// A file that an opened archive unpacked (the project inside it).
bool mainWindowInTempFolder(const QString &path)
{
    // The slash added to the folder keeps neighbours apart: with the folder /tmp/abc,
    // /tmp/abc/x.arc2 is inside and /tmp/abcd/x.arc2 is not. Both sides are cleaned first, so "."
    // and ".." parts do not upset the comparison; symbolic links are not resolved.
    const CRessourceManager *resources = CRessourceManager::instance();
    const QString folder = resources ? resources->tempFolder() : QString();
    return !folder.isEmpty() && QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}

bool mainWindowIsProjectFile(const QString &path)
{
    return path.endsWith(QLatin1String(".arc2"), Qt::CaseInsensitive) || mainWindowIsArchive(path);
}

// A show of the previous generation: imported, never written to.
bool mainWindowIsLegacyShow(const QString &path)
{
    return path.endsWith(QLatin1String(".shw"), Qt::CaseInsensitive);
}

// The document's first element is a project's: another XML document (a
// visualizer project, say) is not read as an empty project. A document
// refused before it is read says why.
bool mainWindowHasProjectRoot(const QString &path, QString *why)
{
    // Reads no further than the first start element, so the cost does not grow with the file. Just
    // a refused document fills why; a file that cannot be opened, or one with another root, gives
    // false and leaves why as it came.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, &file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name() == QLatin1String("SHWFILE");
    }
    if (QKvlXmlDocument::isRefused(reader))
        *why = reader.errorString();
    return false;
}

std::unique_ptr<QSettings> mainWindowSettings()
{
    // A widget host, when there is one, brings its own settings; otherwise the application's
    // default ones are opened. The result belongs to the caller, who must hold it for as long as
    // it reads or writes.
    if (QKvlWidgetHost *host = QKvlWidgetHost::instance())
        return host->settings();
    return std::make_unique<QSettings>();
}

// The layout key of the docks; a changed key drops layouts of an older set
// of docks.
constexpr int kMainWindowStateVersion = 2;
} // namespace

QTrovaPro2MainWindow::QTrovaPro2MainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_host(std::make_unique<QTrovaPro2ProgramHost>())
{
    setObjectName(QStringLiteral("QTrovaPro2MainWindow"));
    QDialogBorderless::setUpperCaseButtons(false);

    QUndoStack *stack = undoStack();
    // QUndoStack takes a limit while it is empty and ignores it later, so this comes before
    // anything can push a command.
    stack->setUndoLimit(kUndoLimit);
    // The stack keeps both actions enabled or disabled and adds the text of the command in
    // question to the prefix. The ampersand is part of the prefix, so the menu letter survives
    // each change of the text.
    m_undoAction = stack->createUndoAction(this, QStringLiteral("&") + tr2("Undo"));
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction = stack->createRedoAction(this, QStringLiteral("&") + tr2("Redo"));
    m_redoAction->setShortcuts(QKeySequence::Redo);

    createMenus();
    setAcceptDrops(true);
    installEventFilter(this);
    // The filter on the application sees the events of child widgets as well, which the one on the
    // window itself does not; blocking input while busy depends on it. The destructor takes it off
    // again.
    qApp->installEventFilter(this);

    m_busy = new QTrovaPro2BusyIndicator(this);
    m_floating = new QTrovaPro2FloatingWindows(this);
    updateTitle();

    // The engine does not call the views. timerUpdate() raises a flag, and this timer looks at the
    // flag from the event loop, so requests that come faster than the interval merge into one
    // refresh.
    m_refreshPoll = new QTimer(this);
    m_refreshPoll->setInterval(kRefreshPollMs);
    connect(m_refreshPoll, &QTimer::timeout, this, [this] { deliverPendingRefresh(); });
    m_refreshPoll->start();
}

QTrovaPro2MainWindow::~QTrovaPro2MainWindow()
{
    // qApp is null when the window outlives the application object.
    if (qApp)
        qApp->removeEventFilter(this);
    // Undo commands keep pointers into the show and own what they took out of
    // it (a deleted scene, say): they go first, while the show and the
    // registry of model objects still exist, then the show itself.
    undoStack()->clear();
    CShow::destroyCurrent();
}

// --- menus ---------------------------------------------------------------------

void QTrovaPro2MainWindow::createMenus()
{
    m_fileMenu = menuBar()->addMenu(tr2("File"));
    QAction *newAction = m_fileMenu->addAction(tr2("New"), this, &QTrovaPro2MainWindow::onNew);
    newAction->setShortcut(QKeySequence::New);
    // Object names stay the same in every language, so an entry can be found by name where its
    // text would not do.
    newAction->setObjectName(QStringLiteral("actionNew"));
    QAction *open = m_fileMenu->addAction(tr2("Open") + QStringLiteral("..."), this, &QTrovaPro2MainWindow::onOpen);
    open->setShortcut(QKeySequence::Open);
    open->setObjectName(QStringLiteral("actionOpen"));
    m_recentMenu = m_fileMenu->addMenu(tr2("Open recent"));
    m_recentMenu->setObjectName(QStringLiteral("menuRecent"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &QTrovaPro2MainWindow::updateRecentMenu);
    m_fileMenu->addSeparator();
    QAction *save = m_fileMenu->addAction(tr2("Save"), this, &QTrovaPro2MainWindow::onSave);
    save->setShortcut(QKeySequence::Save);
    save->setObjectName(QStringLiteral("actionSave"));
    QAction *saveAs = m_fileMenu->addAction(tr2("Save As") + QStringLiteral("..."), this, &QTrovaPro2MainWindow::onSaveAs);
    saveAs->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    saveAs->setObjectName(QStringLiteral("actionSaveAs"));
    m_fileMenu->addSeparator();
    QAction *quit = m_fileMenu->addAction(tr2("Quit"), this, &QTrovaPro2MainWindow::onQuit);
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    quit->setObjectName(QStringLiteral("actionQuit"));
    // Filled once here besides aboutToShow: an empty list disables the menu, and a disabled menu
    // cannot be opened to fill itself. A file added later enables it through addRecentFile().
    updateRecentMenu();

    QMenu *edit = menuBar()->addMenu(tr2("Edit"));
    edit->addAction(m_undoAction);
    edit->addAction(m_redoAction);

    // Each tool adds its own entry; the menu shows once it has one.
    m_toolsMenu = menuBar()->addMenu(tr2("Tools"));
    m_toolsMenu->setObjectName(QStringLiteral("menuTools"));
    m_toolsMenu->menuAction()->setVisible(false);
    // Likewise each export.
    m_exportMenu = menuBar()->addMenu(tr2("Export"));
    m_exportMenu->setObjectName(QStringLiteral("menuExport"));
    m_exportMenu->menuAction()->setVisible(false);

    QMenu *settingsMenu = menuBar()->addMenu(tr2("Settings"));
    QMenu *languages = settingsMenu->addMenu(tr2("Language"));
    // An action group is exclusive by default, so checking one entry unchecks the others.
    // setLanguage() finds an entry by its position in the group, which is why they are added in
    // the order of the language numbers.
    auto *languageGroup = m_languageActions = new QActionGroup(this);
    for (int i = 0; i < QtKvlWord::getNumberOfLanguages(); ++i) {
        QAction *action = languages->addAction(QtKvlWord::getNameOfLanguage(i));
        action->setCheckable(true);
        action->setChecked(i == QtKvlWord::getLanguage());
        languageGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { setLanguage(i); });
    }
    QMenu *styles = settingsMenu->addMenu(tr2("Style"));
    auto *styleGroup = m_styleActions = new QActionGroup(this);
    const int styleMode = mainWindowSettings()->value(QStringLiteral("StyleMode"), 0).toInt();
    const char *styleNames[] = {"Light", "Dark"};
    for (int mode = 0; mode < 2; ++mode) {
        QAction *action = styles->addAction(tr2(styleNames[mode]));
        action->setCheckable(true);
        // Any stored value other than 1 counts as light: 0 and a stray 7 both check the first
        // entry. setStyleMode() reads the setting by the same rule.
        action->setChecked(mode == (styleMode == 1 ? 1 : 0));
        styleGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode] { setStyleMode(mode); });
    }
    settingsMenu->addAction(tr2("Reset dialogs"), this, &QTrovaPro2MainWindow::resetDialogs);
    settingsMenu->addAction(tr2("System location") + QStringLiteral("..."), this, [this] {
        auto *dialog = new QtKvlGeoLocationDialog(this);
        dialog->setModal(true);
        dialog->show();
        // Moved after show(), when the dialog has its real size, so that its middle falls on the
        // middle of the window. exec() then waits for the answer on the dialog already shown.
        dialog->move(geometry().center() - dialog->rect().center());
        const bool chosen = dialog->exec() == QDialog::Accepted;
        dialog->hide();
        dialog->deleteLater();
        // The devices' places are compared with the new site.
        if (chosen)
            onUpdateDevices();
    });

    QMenu *help = menuBar()->addMenu(tr2("Help"));
    help->addAction(tr2("Check for updates") + QStringLiteral("..."), this, &QTrovaPro2MainWindow::onCheckForUpdate);
    help->addAction(tr2("Legal notices") + QStringLiteral("..."), this, &QTrovaPro2MainWindow::onLegalNotices);
    // The hardware library's log goes to the program's standard output.
    help->addAction(tr2("Hardware log console"), this, [] { HardwareOutputManager::instance()->showLibraryConsole(); });

    // The keyboard reaches every menu: Alt and a title's letter, Alt alone
    // then the arrows, or F10 for the first menu; an open menu's entries
    // by their letters. The Tools menu gets its entries from the tools
    // later.
    MenuMnemonics::assign(menuBar());
    for (QMenu *menu : {m_fileMenu, edit})
        MenuMnemonics::assign(menu);
    MenuMnemonics::assign(settingsMenu, true);
    MenuMnemonics::assign(help);
    connect(m_toolsMenu, &QMenu::aboutToShow, this, [this] { MenuMnemonics::assign(m_toolsMenu); });
    connect(m_exportMenu, &QMenu::aboutToShow, this, [this] { MenuMnemonics::assign(m_exportMenu); });
    auto *firstMenu = new QAction(this);
    firstMenu->setObjectName(QStringLiteral("actionMenuBar"));
    firstMenu->setShortcut(QKeySequence(Qt::Key_F10));
    firstMenu->setShortcutContext(Qt::WindowShortcut);
    connect(firstMenu, &QAction::triggered, this, [this] {
        // Hidden titles, such as Tools while it has no entry, are passed over; the first title
        // that can be opened is taken.
        for (QAction *title : menuBar()->actions()) {
            if (title->isVisible() && title->isEnabled() && title->menu()) {
                menuBar()->setActiveAction(title);
                return;
            }
        }
    });
    // The action sits in no menu. Adding it to the window is what makes its shortcut work.
    addAction(firstMenu);

    // The hidden command console.
    auto *console = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F12")), this);
    // With the application as context, the keys also work while a floating tool window is the
    // active one, not just from the main window.
    console->setContext(Qt::ApplicationShortcut);
    connect(console, &QShortcut::activated, this, &QTrovaPro2MainWindow::onConsole);
}

QString QTrovaPro2MainWindow::projectFileFilter()
{
    // Used for saving, so the legacy kind that openFileFilter() offers is left out: such a show
    // can be imported but is not written. The first group covers both project kinds at once.
    return tr2("Projects") + QStringLiteral(" (*.arc2 *.arcx);;") + tr2("Project") + QStringLiteral(" (*.arc2);;")
           + tr2("Project archive") + QStringLiteral(" (*.arcx)");
}

QString QTrovaPro2MainWindow::openFileFilter()
{
    return tr2("Projects") + QStringLiteral(" (*.arc2 *.arcx *.shw);;") + tr2("Project") + QStringLiteral(" (*.arc2);;")
           + tr2("Project archive") + QStringLiteral(" (*.arcx);;") + tr2("Legacy show") + QStringLiteral(" (*.shw)");
}

QStringList QTrovaPro2MainWindow::recentFiles() const
{
    return QTrovaPro2RecentFiles::read(*mainWindowSettings());
}

void QTrovaPro2MainWindow::updateRecentMenu()
{
    if (!m_recentMenu)
        return;
    m_recentMenu->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        // The number gives the key: the first file reads "&1 tour.arc2" and opens with 1. The text
        // holds the bare file name, so two files of the same name look alike in the menu; the full
        // path goes into the action's data, the tool tip and the status tip.
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files.at(i)).fileName());
        QAction *action = m_recentMenu->addAction(text, this, &QTrovaPro2MainWindow::onOpenRecent);
        action->setData(files.at(i));
        action->setToolTip(files.at(i));
        action->setStatusTip(files.at(i));
    }
    // addRecentFile() and openFile() come through here too, so the enabled state follows the list
    // also between two openings of the menu.
    m_recentMenu->setEnabled(!files.isEmpty());
}

void QTrovaPro2MainWindow::addRecentFile(const QString &path)
{
    auto settings = mainWindowSettings();
    QTrovaPro2RecentFiles::add(*settings, path);
    updateRecentMenu();
}

void QTrovaPro2MainWindow::updateTitle()
{
    // The name shown is the file's, else the show's own display name, else "New project". The
    // "[*]" added below is Qt's placeholder for the modified mark: "tour.arc2[*] - TrovaPro2"
    // shows an asterisk in its place while the window is modified and nothing otherwise.
    const QString file = currentFile();
    CShow *show = CShow::currentShow();
    const QString untitled = show && !show->getDisplayName().isEmpty() ? show->getDisplayName() : tr2("New project");
    const QString name = file.isEmpty() ? untitled : QFileInfo(file).fileName();
    setWindowTitle(name + QStringLiteral("[*] - TrovaPro2"));
    // Inside a frame this window is not the top-level one, so its own title is not what the user
    // sees; the frame gets the text as well.
    if (QWidget *frame = window(); frame && frame != this)
        frame->setWindowTitle(QMainWindowBorderless::shownTitle(this));
}

// --- messages --------------------------------------------------------------------

int QTrovaPro2MainWindow::question(const QString &title, const QString &text)
{
    // The answer is 0 for yes and 1 for no. A handler's result is brought to these two: 0 stays 0,
    // and a 5 or a -1 becomes 1, so an unexpected answer counts as no. Callers compare with 0.
    if (m_questionHandler)
        return m_questionHandler(title, text) == 0 ? 0 : 1;
    return QBorderlessMessageBox::question(this, title, text) ? 0 : 1;
}

int QTrovaPro2MainWindow::confirm(const QString &title, const QString &text)
{
    // Same numbers as question(), but for OK and Cancel: 0 means go on, and any outcome of the box
    // other than OK gives 1.
    if (m_questionHandler)
        return m_questionHandler(title, text) == 0 ? 0 : 1;
    const auto answer = QBorderlessMessageBox::showQuestion(this, title, text,
                                                            QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                            QDialogButtonBox::Ok);
    return answer == QDialogButtonBox::Ok ? 0 : 1;
}

void QTrovaPro2MainWindow::showMessage(const QString &title, const QString &text)
{
    // Logged before the handler or the box takes the text, so the message can be found in the log
    // whichever way it was shown.
    qInfo().noquote() << "QTrovaPro2MainWindow:" << text;
    if (m_messageHandler) {
        m_messageHandler(title, text);
        return;
    }
    QBorderlessMessageBox::showWarning(this, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

QTrovaPro2MainWindow *QTrovaPro2MainWindow::containing(const QWidget *widget)
{
    // The climb starts at the widget itself, so a main window passed in is its own answer. Null,
    // or a widget with no main window among its parents, gives null.
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<QTrovaPro2MainWindow *>(w))
            return window;
    }
    return nullptr;
}

QString QTrovaPro2MainWindow::chooseFile(bool save, const QString &caption)
{
    const QString file = currentFile();
    // The dialog starts in the folder of the open project, else in that of the first recent file,
    // else in the home folder.
    QString folder = file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    if (folder.isEmpty()) {
        const QStringList recent = recentFiles();
        folder = recent.isEmpty() ? QDir::homePath() : QFileInfo(recent.first()).absolutePath();
    }
    const QString filter = save ? projectFileFilter() : openFileFilter();
    // The handler is given what the dialog would have been given, and its answer is returned as it
    // is: the suffix that the save dialog adds below is not added to it.
    if (m_fileDialogHandler)
        return m_fileDialogHandler(save, caption, folder, filter);
    if (save) {
        const QString start = file.isEmpty() ? folder : file;
        QString path = QFileDialog::getSaveFileName(this, caption, start, projectFileFilter());
        // A name without a known suffix gets .arc2: "tour" becomes "tour.arc2" and "tour.v2"
        // becomes "tour.v2.arc2". "tour.ARCX" stays as typed, since the test ignores case, and is
        // then written as an archive.
        if (!path.isEmpty() && !mainWindowIsProjectFile(path))
            path += QStringLiteral(".arc2");
        return path;
    }
    return QFileDialog::getOpenFileName(this, caption, folder, filter);
}

QTrovaPro2MainWindow::SaveAnswer QTrovaPro2MainWindow::askSave(const QString &title, const QString &text)
{
    if (m_saveQuestionHandler)
        return m_saveQuestionHandler(title, text);
    const auto answer = QBorderlessMessageBox::showQuestion(
        this, title, text, QDialogButtonBox::Save | QDialogButtonBox::Discard | QDialogButtonBox::Cancel,
        QDialogButtonBox::Save);
    if (answer == QDialogButtonBox::Save)
        return AnswerSave;
    if (answer == QDialogButtonBox::Discard)
        return AnswerDiscard;
    // Whatever is neither Save nor Discard ends here, so a box closed without a choice counts as
    // the answer that loses nothing.
    return AnswerCancel;
}

// --- project life cycle ------------------------------------------------------------

void QTrovaPro2MainWindow::setProgramHost(QTrovaPro2ProgramHost *host)
{
    // The window takes ownership and the earlier host is destroyed. Null brings back a plain
    // QTrovaPro2ProgramHost, so m_host is not null afterwards and the rest of the class uses it
    // without a test.
    m_host.reset(host ? host : new QTrovaPro2ProgramHost);
    m_host->attachWindow(this);
}

void QTrovaPro2MainWindow::onHardwareMessage(const QString &title, const QString &text)
{
    showMessage(title, text);
}

void QTrovaPro2MainWindow::onProgressDialogUpdate_startSceneComputing(const QList<CSceneArchi *> &scenes)
{
    // May come again while a conversion runs: the list is then replaced, but beginBusy() is not
    // called a second time, because onSceneComputingFinished() gives back a single level.
    if (scenes.isEmpty())
        return;
    if (!m_convertingScenes) {
        m_convertingScenes = true;
        beginBusy(tr2("Converting scenes..."));
    }
    // After beginBusy(), not before it: when other work is under way already, that call ends in
    // addBusyMessage(), which clears the followed scenes.
    m_busy->setScenes(scenes);
}

void QTrovaPro2MainWindow::onSceneComputingFinished()
{
    // Without this test, a call that no conversion matches would take a busy level away from some
    // other work, such as a load, and open the input too early.
    if (!m_convertingScenes)
        return;
    m_convertingScenes = false;
    // The indicator does not own the scenes. They are taken from it here, since with an outer
    // level still open endBusy() leaves it running and its ticks would go on reading them.
    m_busy->setScenes({});
    endBusy();
}

void QTrovaPro2MainWindow::onUpdateDevices()
{
    // Called by name through the meta-object: the view needs a slot OnUpdateView(), but no base
    // class shared with the other views.
    if (QWidget *devices = m_views[DeviceView])
        QMetaObject::invokeMethod(devices, "OnUpdateView");
}

CShowArchi *QTrovaPro2MainWindow::project() const
{
    // Null both when there is no show and when the current one is of another class, so callers
    // test the result before using it.
    return dynamic_cast<CShowArchi *>(CShow::currentShow());
}

QString QTrovaPro2MainWindow::currentFile() const
{
    CShow *show = CShow::currentShow();
    return show ? show->getFileName() : QString();
}

bool QTrovaPro2MainWindow::maybeSave()
{
    // The modified mark is read after this signal, so an edit that a listener commits on it is
    // still asked about.
    emit aboutToOfferSave();
    if (!isWindowModified())
        return true;
    const QString text = tr2("The project has been modified") + QStringLiteral(".\n") + tr2("Do you wish to save changes ?");
    switch (askSave(QCoreApplication::applicationName(), text)) {
    case AnswerSave:
        // A save that fails, or whose file dialog is cancelled, returns false. The caller then
        // stops, and the project with its changes stays open.
        return save();
    case AnswerDiscard:
        return true;
    case AnswerCancel:
        break;
    }
    return false;
}

bool QTrovaPro2MainWindow::askToQuit(bool quit)
{
    // Refused without a question while a project loads, other work runs or, just below, the
    // hardware is busy. Nothing is remembered here; a quit noted by the event filter during the
    // work is asked again by endBusy().
    if (m_loading || m_busyDepth > 0)
        return false;
    if (m_host->isHardwareBusy())
        return false;
    emit aboutToOfferSave();
    if (isWindowModified()) {
        switch (askSave(QCoreApplication::applicationName(), tr2("Save the changes") + QStringLiteral("?"))) {
        case AnswerSave:
            if (!save())
                return false;
            break;
        case AnswerDiscard:
            break;
        case AnswerCancel:
            return false;
        }
    }
    // Reached once no answer can stop the quit any more, and while the docks still stand as the
    // user left them. Cancel above leaves the stored layout alone.
    saveWindowState();
    // With false, ending the program is left to the caller: closeEvent() accepts its event, and
    // setLanguage() first starts the new process.
    if (quit)
        QCoreApplication::quit();
    return true;
}

bool QTrovaPro2MainWindow::askToQuitForUpdate()
{
    const QString text = tr2("The new version has been downloaded.") + QStringLiteral("\n")
                         + tr2("Quit now to install it") + QStringLiteral("?");
    if (question(tr2("Software update"), text) != 0)
        return false;
    // The save question can still stop it here. True means that both questions were passed, and
    // the caller then has to end the program, as this call does not quit by itself.
    return askToQuit(false);
}

void QTrovaPro2MainWindow::releaseCurrentProject()
{
    // Both signals go out while the project is still whole, so dialogs and listeners can finish
    // with it. The order of the steps after them matters as well: each takes away something that
    // points into the show.
    emit forceCloseDialog();
    emit projectReleasing();
    // Nothing reads the project from here on: the engine, the views, the
    // undo commands (which point into it) and the selection records.
    m_host->releaseProject();
    clearSelection();
    setEditedScene(nullptr);
    setPropertiesBlock(nullptr);
    clearUndoStack();
    if (m_zoneBar)
        m_zoneBar->setProject(nullptr);
    // Last, because the steps above still deal with objects of the show. From here project() has
    // nothing to return until a new show is made, so callers go on to create one and pass it to
    // activate().
    CShow::destroyCurrent();
}

CShowArchi *QTrovaPro2MainWindow::makeEmptyProject()
{
    return m_host->makeEmptyProject();
}

void QTrovaPro2MainWindow::activate(CShowArchi *created)
{
    // A project made or opened ends its scenes: looping belongs to the one
    // the program started on, which sets it again once it is open.
    m_loop.store(false, std::memory_order_relaxed);
    m_host->activateProject(created);
    // After the host has taken the project in, so that nothing done there leaves a mark.
    // loadInto() sets the mark again for a copy, an import and a file read in part.
    setWindowModified(false);
    updateTitle();
}

void QTrovaPro2MainWindow::afterProjectChange()
{
    // The zone bar comes first: currentArea() asks the bar, so a view that updates in
    // OnUpdateView() must find the new project's zones there. The signal goes last, when the
    // window's own parts agree.
    if (m_zoneBar)
        m_zoneBar->setProject(project());
    OnUpdateView();
    emit projectReplaced();
}

void QTrovaPro2MainWindow::forgetEarlierMedia()
{
    // The project that used them is gone: an archive opened earlier no
    // longer stands in for files of the same names on disk.
    if (CRessourceManager *resources = CRessourceManager::instance()) {
        resources->clearTempFolder();
        resources->clearRessources();
        resources->clearArchiveIds();
    }
}

void QTrovaPro2MainWindow::createNewProject()
{
    // Replaces the project without asking; onNew() puts the save question before it. During a load
    // the call is dropped, since two projects would otherwise be released and built across each
    // other.
    if (m_loading)
        return;
    releaseCurrentProject();
    forgetEarlierMedia();
    activate(makeEmptyProject());
    afterProjectChange();
}

bool QTrovaPro2MainWindow::loadArchive(const QString &path, QString *projectFile, QString *why)
{
    CRessourceManager *resources = CRessourceManager::instance();
    if (!resources)
        return false;
    // On success the unpacked files stay in the temporary folder, as the project goes on reading
    // its media from there.
    if (!resources->loadArchive(path)) {
        // Said with the file: a damaged archive, or no temporary folder to
        // unpack it in.
        *why = resources->lastError();
        return false;
    }
    const QDir folder(resources->tempFolder());
    const QStringList found = folder.entryList({QStringLiteral("*.arc2")}, QDir::Files);
    // The top of the archive must hold exactly one project. With none, or with two, there is no
    // telling what to open, and why stays empty, so the message to the user then names no reason.
    if (found.size() != 1)
        return false;
    *projectFile = folder.filePath(found.first());
    return true;
}

QString QTrovaPro2MainWindow::partlyReadMessage(const QString &path, const CShowArchi *project)
{
    // The list of what was left out comes from the project itself, so the text has to be built
    // while that project exists.
    return tr2("Part of the file could not be read") + QStringLiteral(":\n") + QDir::toNativeSeparators(path)
           + QStringLiteral("\n\n") + tr2("Left out") + QStringLiteral(":\n") + project->leftOutOnReadText()
           + QStringLiteral("\n\n")
           + tr2("The project is open without a file name: save it under a new name to keep the original")
           + QStringLiteral(".");
}

bool QTrovaPro2MainWindow::loadInto(const QString &path, bool asNewProject)
{
    // Makes a file the open project. The save question is the caller's part. Whatever happens, a
    // usable project stands at the end: the one read, or an empty one with false returned. With
    // asNewProject the file is a mere carrier: the project gets no file name, is marked modified,
    // and the path does not enter the recent files.
    const QString name = QFileInfo(path).fileName();
    beginBusy(tr2("Loading") + QStringLiteral(" ") + name + QStringLiteral("..."));
    // Set before the old project goes and cleared when the new one is active. The busy indicator
    // lets events run meanwhile, and openFile(), saveFile(), createNewProject() and askToQuit()
    // test this flag to stay out.
    m_loading = true;
    releaseCurrentProject();

    QString projectFile = path;
    bool ok = true;
    const bool legacy = mainWindowIsLegacyShow(path);
    QString why;
    // For an archive, projectFile becomes the project unpacked from it, while path stays the
    // archive, under which the project is named later. A plain project inside the temporary folder
    // still needs the media unpacked beside it, so earlier media are forgotten just for files from
    // elsewhere.
    if (mainWindowIsArchive(path))
        ok = loadArchive(path, &projectFile, &why);
    else if (!mainWindowInTempFolder(path))
        forgetEarlierMedia();
    CShowArchi *loaded = m_host->createProject();
    if (legacy) {
        // Imported into the new project as the command line does, the whole
        // import under the process lock; it keeps no file name (the show is
        // saved under a new one).
        QTimerLocker lock(QStringLiteral("QTrovaPro2MainWindow::loadInto"));
        ok = loaded && m_host->importLegacyShow(loaded, path, &why);
    } else if (ok) {
        // The tests run from left to right and the first that fails ends the reading: without a
        // project object nothing is opened, and a file with another root element does not reach
        // loadProjectFile().
        ok = loaded && mainWindowHasProjectRoot(projectFile, &why) && loaded->loadProjectFile(projectFile, &why);
    }
    if (!ok) {
        // Never a half-read project: what was read goes, an empty one comes,
        // with none of the media of the project before it or of the file.
        m_host->releaseProject();
        // Commands that the failed read may have left point into the half-read show, so they go
        // before it is destroyed, as in releaseCurrentProject().
        clearUndoStack();
        CShow::destroyCurrent();
        forgetEarlierMedia();
        loaded = makeEmptyProject();
    } else {
        // Without a name, save() turns to saveAs(). That suits a copy and an import, neither of
        // which may be written back to the path read here; a project or an archive opened normally
        // keeps its path.
        loaded->setFileName(asNewProject || legacy ? QString() : path);
    }
    // A file read only in part keeps no name: Save asks where, so the
    // original, with what could not be read, is never written over.
    const int leftOut = ok ? loaded->leftOutOnReadCount() : 0;
    // Built now but shown at the end, when the busy state is over. By then endBusy() has run
    // pending events, so the project at hand could be another one.
    const QString leftOutText = leftOut > 0 ? partlyReadMessage(path, loaded) : QString();
    if (leftOut > 0)
        loaded->setFileName(QString());
    activate(loaded);
    m_loading = false;
    // A copy read as a new project, and an imported show (a project without
    // a file yet), are to be saved: marked so before the events that came
    // meanwhile run (a quit among them asks to save it).
    if (ok && (asNewProject || legacy || leftOut > 0)) {
        setWindowModified(true);
        updateTitle();
    }
    // Asked to quit while reading (an import ends there): the program is
    // closing, nothing to tell.
    const bool quitting = !ok && (QKvlQuitSignals::received() || QKvlBusyQuit::asked());
    // Pending events run inside this call. The project is active, m_loading is false and the
    // modified mark is set by now, so whatever these events start meets a finished state.
    endBusy();
    afterProjectChange();
    // A copy stops here: its path is a temporary file about to be removed, which has no place
    // among the recent files.
    if (ok && asNewProject)
        return true;
    if (quitting)
        return false;
    if (!ok) {
        // The reason goes into brackets in the middle of the message, so its full stops are taken
        // off: "Unexpected end." is shown as "(Unexpected end)".
        while (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        showMessage(tr2("Open project"), tr2("The file could not be read") + QStringLiteral(":\n") + path
                                             + (why.isEmpty() ? QString() : QStringLiteral("\n(") + why + QStringLiteral(")"))
                                             + QStringLiteral("\n\n") + tr2("A new empty project was created instead")
                                             + QStringLiteral("."));
        return false;
    }
    if (leftOut > 0)
        showMessage(tr2("Open project"), leftOutText);
    addRecentFile(path);
    // Run from the event loop, so that the caller has returned before the check may open a modal
    // dialog.
    QTimer::singleShot(0, this, &QTrovaPro2MainWindow::checkBrokenLinks);
    return true;
}

int QTrovaPro2MainWindow::scanBrokenLinks(QtKvlBrokenLinkFixerDialog *dialog)
{
    // Collects the uses of media files that are gone and returns how many there are. Uses are
    // counted, not files: one missing sound in two blocks gives 2. Without a project or a dialog
    // the answer is 0.
    CShowArchi *current = project();
    if (!current || !dialog)
        return 0;
    CRessourceManager *resources = CRessourceManager::instance();
    // An empty path means that no medium is set, which is not a broken link. A folder standing
    // where the file should be does count as missing.
    auto missing = [](const QString &path) { return !path.isEmpty() && !QFileInfo(path).isFile(); };
    // A sound or picture unpacked from an archive stands in for the path written in the project,
    // so such a use is not reported although no file exists at that path.
    auto replaced = [resources](int kind, const QString &path) {
        return resources && resources->extractedPathOf(kind, path);
    };
    int found = 0;
    // Blocks of every timeline of every scene of every zone.
    for (int a = 0; a < current->getNumberOfAreas(); ++a) {
        CArea *area = current->getArea(a);
        for (CScene *scene : area->getScenes()) {
            // A scene of another class gives null here, and the condition of the loop below then
            // skips it without a separate test.
            auto *archi = dynamic_cast<CSceneArchi *>(scene);
            for (int t = 0; archi && t < archi->timeLineCount(); ++t) {
                for (CTimeLineBlock *plain : archi->timeLine(t)->blocks()) {
                    auto *block = dynamic_cast<CTimeLineBlockArchi *>(plain);
                    CBlockRack *rack = block ? block->rack() : nullptr;
                    if (!rack)
                        continue;
                    // The type number chooses the branch and the cast inside confirms the class,
                    // so a rack whose number and class disagree is skipped and not read as
                    // something it is not.
                    if (rack->rackType() == 3) {
                        auto *withEffect = dynamic_cast<CBlockRackWithEffect *>(rack);
                        CEffect *effect = withEffect ? withEffect->effect() : nullptr;
                        for (QEffectParameter *parameter : effect ? effect->params() : QList<QEffectParameter *>()) {
                            // A parameter of type 8 is taken to hold a file path in its string
                            // value. relinkMedia() selects by the same number, so the two tests
                            // have to change together.
                            if (parameter && parameter->type() == 8 && missing(parameter->stringValue())) {
                                dialog->addEffectLink(parameter->stringValue(), effect);
                                ++found;
                            }
                        }
                    } else if (rack->rackType() == 6) {
                        auto *media = dynamic_cast<CBlockRackWithMedia *>(rack);
                        const QString path = media ? media->mediaPath() : QString();
                        if (missing(path) && !replaced(CRessourceManager::Audios, path)) {
                            dialog->addBlockLink(path, block);
                            ++found;
                        }
                    }
                }
            }
        }
    }
    // Pictures of the scene entries of the stand-alone controllers' pages.
    if (QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance()) {
        for (int c = 0; c < standAlone->configCount(); ++c) {
            const CSAConfig *config = standAlone->configAt(c);
            for (int d = 0; config && d < config->deviceCount(); ++d) {
                // Devices without pages fail this cast and are passed over by the loop condition
                // below.
                auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(d));
                for (int p = 0; controller && p < controller->pageCount(); ++p) {
                    CSADevicePage *page = controller->pageAt(p);
                    for (int k = 0; page && k < page->sceneCount(); ++k) {
                        CSAConfigScene *entry = page->sceneAt(k);
                        if (entry && missing(entry->mediaPath())) {
                            dialog->addStandAloneLink(entry->mediaPath(), entry);
                            ++found;
                        }
                    }
                }
            }
        }
    }
    // Pictures of the 2D frames.
    for (C2DFrameItem *frame : current->getFrames()) {
        const QString path = frame ? frame->mediaPath() : QString();
        if (missing(path) && !replaced(CRessourceManager::Images, path)) {
            dialog->addFrameLink(path, frame);
            ++found;
        }
    }
    return found;
}

void QTrovaPro2MainWindow::checkBrokenLinks()
{
    // This comes from a timer, so the project may have gone meanwhile or another load may have
    // begun. A load that succeeds queues a check of its own.
    if (m_loading || !project())
        return;
    auto *dialog = new QtKvlBrokenLinkFixerDialog(this);
    // The dialog is filled before anything is shown. When no link is broken it is thrown away
    // unseen, and the user is not disturbed.
    scanBrokenLinks(dialog);
    if (!dialog->isEmpty()) {
        if (m_brokenLinkHandler)
            m_brokenLinkHandler(dialog);
        else
            dialog->exec();
    }
    dialog->deleteLater();
}

bool QTrovaPro2MainWindow::openFile(const QString &path, bool interactive)
{
    if (m_loading || path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    // Tested before the save question, so a file that has been moved or cannot be read costs the
    // user no decision about the open project.
    if (!info.isFile() || !info.isReadable()) {
        // Nothing was read: the open project stays.
        showMessage(tr2("Open project"), tr2("The file cannot be opened") + QStringLiteral(":\n") + path);
        updateRecentMenu();
        return false;
    }
    // Pass false when the save question has been asked already, as onOpen() does ahead of its file
    // dialog; otherwise the user would get it twice.
    if (interactive && !maybeSave())
        return false;
    // Made absolute because the path becomes the project's file name and a recent entry, and both
    // must still be right when the program runs in another folder.
    return loadInto(info.absoluteFilePath());
}

QTrovaPro2MainWindow::eDataOpen QTrovaPro2MainWindow::openProjectData(const QByteArray &bytes)
{
    // DataKept tells the caller that the open project was not touched. DataDamaged covers two
    // cases: before loadInto() nothing has changed, but when loadInto() itself fails, an empty
    // project has already taken the place of the old one.
    if (m_loading)
        return DataKept;
    // The copy is read whole before anything else: a damaged or truncated
    // one leaves everything as it was, without a question.
    if (!CShowArchi::isCompleteProject(bytes))
        return DataDamaged;
    if (!maybeSave())
        return DataKept;
    // Qt replaces the X's with characters that make the name unique. The .arc2 ending matters,
    // since loadInto() chooses how to read a file by its suffix.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("TrovaPro2-read-XXXXXX.arc2")));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return DataDamaged;
    // Closing writes out the rest and keeps the file on disk for loadInto(), which opens it by
    // name. It is removed when this object goes, after the load has returned.
    file.close();
    return loadInto(file.fileName(), true) ? DataOpened : DataDamaged;
}

bool QTrovaPro2MainWindow::saveFile(const QString &path)
{
    // Writes the project and makes the target its file. On failure the file name, the undo steps
    // and the modified mark stay as they are, so the user can try again or choose another place.
    CShowArchi *current = project();
    if (!current || path.isEmpty() || m_loading)
        return false;
    const QString target = QFileInfo(path).absoluteFilePath();
    // From an opened archive to a plain project: the media copied beside
    // it when the user says so.
    bool copiedMedia = false;
    // Runs ahead of the busy state because it may ask a question. False means that the user
    // cancelled there, before any project file was written.
    if (mainWindowIsArchive(currentFile()) && !mainWindowIsArchive(target) && !copyArchiveMedia(target, &copiedMedia))
        return false;
    beginBusy(tr2("Saving") + QStringLiteral(" ") + QFileInfo(target).fileName() + QStringLiteral("..."));
    bool ok = false;
    QString why;
    if (mainWindowIsArchive(target)) {
        // The project goes into the temporary folder first, then into the
        // archive with its media; the archive replaces the old one only when
        // complete.
        // Without that folder (the cache cannot be written) the project
        // would land in the folder the program runs in, over a file of its
        // name: the archive is refused instead. The folder is made now when
        // the cache has become writable since the start.
        CRessourceManager *resources = CRessourceManager::instance();
        if (resources && resources->ensureTempFolder()) {
            // The project inside takes the archive's name without its last suffix:
            // /shows/tour.v2.arcx is built from tour.v2.arc2 in the temporary folder.
            const QString inner =
                QDir(resources->tempFolder()).filePath(QFileInfo(target).completeBaseName() + QStringLiteral(".arc2"));
            // The archive is made from the file that the first call has just written, so a failed
            // project save must stop the export; the order of the two calls does that.
            ok = current->saveProjectFile(inner, &why) && resources->exportArchive(inner, target);
        } else {
            why = tr2("There is no temporary folder to build the archive in");
        }
    } else {
        ok = current->saveProjectFile(target, &why);
    }
    // Ended before any message, so that the wait cursor and the indicator are gone when the box
    // comes up.
    endBusy();
    if (ok && copiedMedia) {
        // The copies are the project's media now. The undo steps go first:
        // the uses they hold are known by the archive's names, which go next.
        clearUndoStack();
        if (CRessourceManager *resources = CRessourceManager::instance()) {
            resources->clearArchiveIds();
            resources->clearTempFolder();
        }
    }
    if (!ok) {
        // Trimmed for the brackets, as in loadInto().
        while (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        showMessage(tr2("Save project"), tr2("The project could not be saved to") + QStringLiteral(":\n") + target
                                             + (why.isEmpty() ? QString() : QStringLiteral("\n(") + why + QStringLiteral(")"))
                                             + QStringLiteral("\n\n") + tr2("The file on disk was left as it was")
                                             + QStringLiteral("."));
        return false;
    }
    // Set after the write has succeeded. From here on save() goes to this file without asking.
    current->setFileName(target);
    // Undo does not reach back past a save. The stack goes before the mark is cleared, so a change
    // of the stack cannot bring the mark back.
    clearUndoStack();
    setWindowModified(false);
    updateTitle();
    addRecentFile(target);
    return true;
}

bool QTrovaPro2MainWindow::copyArchiveMedia(const QString &target, bool *copied)
{
    *copied = false;
    // Offers to copy an archive's media beside the new plain project. False means the user
    // cancelled and the save has to stop; with true it goes on, and copied says whether the copies
    // may now take the place of the archive's files.
    CRessourceManager *resources = CRessourceManager::instance();
    if (!resources)
        return true;
    bool fromArchive = false;
    // The names that the archive left in the resource manager tell whether there is anything to
    // copy. With none of any kind, the save goes on without a question.
    for (int kind = 0; kind < CRessourceManager::KindCount; ++kind)
        fromArchive = fromArchive || !resources->archiveIds(kind).isEmpty();
    if (!fromArchive)
        return true;
    QString folder = QFileInfo(target).absolutePath();
    // The handler stands for the whole dialog: a folder means copy into it, an empty text means
    // save without copying. Unlike the dialog, it has no answer that cancels the save.
    if (m_copyMediaHandler) {
        folder = m_copyMediaHandler(folder);
    } else {
        // Kept until its answer is read, then goes later.
        QPointer<QDialogRessourcesImport> dialog = new QDialogRessourcesImport(this, folder);
        connect(dialog, &QDialogRessourcesImport::chosenPath, this, [&folder](const QString &chosen) { folder = chosen; });
        const int result = dialog->exec();
        // exec() runs an event loop in which the dialog could be destroyed, for instance with its
        // parent. The QPointer is then null and the choice becomes -1, which is not a request to
        // copy.
        const int choice = dialog ? dialog->buttonGroup()->checkedId() : -1;
        if (dialog)
            dialog->deleteLater();
        if (result != QDialog::Accepted)
            return false;
        // Button 0 is the one that copies. For any other choice the folder is emptied, and the
        // test below takes an empty folder as "go on without copying".
        if (choice != 0)
            folder.clear();
    }
    if (folder.isEmpty())
        return true;
    // Into a folder named after the new file (its name up to the first dot).
    const QString destination = folder + QStringLiteral("/") + QFileInfo(target).fileName().section(QLatin1Char('.'), 0, 0);
    beginBusy(tr2("Copying the media") + QStringLiteral("..."));
    // For the target /shows/tour.v2.arc2 the copies go to /shows/tour, as the folder's name ends
    // at the first dot. Relinking has to follow, since newPath() answers from what this call has
    // copied.
    resources->copyRessourcesTo(destination);
    relinkMedia(resources);
    endBusy();
    // Only a copy made whole stands in for the archive: what was not copied
    // keeps its unpacked copy, and the names that lead back to its place.
    *copied = resources->lastError().isEmpty();
    // The project is saved all the same; the media not copied keep their
    // paths, and the user learns which folder did not take them.
    if (!resources->lastError().isEmpty())
        showMessage(tr2("Warning"), resources->lastError());
    return true;
}

void QTrovaPro2MainWindow::relinkMedia(CRessourceManager *resources)
{
    // Points the blocks, effects, recordings and 2D frames of the project at the copied files. A
    // medium for which newPath() is empty was not copied and keeps its path.
    CShowArchi *current = project();
    if (!current)
        return;
    QList<QPair<QString, QString>> effectMedia; // from, to
    auto copied = [resources](const QString &path) { return path.isEmpty() ? QString() : resources->newPath(path); };
    {
        // Held for the whole walk, so the engine does not meet a scene with some of its paths
        // changed. The lock ends with this inner block, ahead of the calls to moveMediaUse().
        QTimerLocker locker(QStringLiteral("QTrovaPro2MainWindow::relinkMedia"));
        for (int a = 0; a < current->getNumberOfAreas(); ++a) {
            for (CScene *scene : current->getArea(a)->getScenes()) {
                auto *archi = dynamic_cast<CSceneArchi *>(scene);
                for (int t = 0; archi && t < archi->timeLineCount(); ++t) {
                    for (CTimeLineBlock *plain : archi->timeLine(t)->blocks()) {
                        auto *block = dynamic_cast<CTimeLineBlockArchi *>(plain);
                        CBlockRack *rack = block ? block->rack() : nullptr;
                        // The three rack classes are told apart by casts, not by the type numbers
                        // that scanBrokenLinks() uses. A null rack fails all three and is left
                        // alone.
                        if (auto *media = dynamic_cast<CBlockRackWithMedia *>(rack)) {
                            const QString to = copied(media->mediaPath());
                            if (!to.isEmpty())
                                media->setMediaPath(to);
                        } else if (auto *recorded = dynamic_cast<CBlockRackWithDmxRec *>(rack)) {
                            const QString to = copied(recorded->filePath());
                            if (!to.isEmpty())
                                recorded->setFile(to, true);
                        } else if (auto *withEffect = dynamic_cast<CBlockRackWithEffect *>(rack)) {
                            CEffect *effect = withEffect->effect();
                            for (QEffectParameter *parameter : effect ? effect->params() : QList<QEffectParameter *>()) {
                                if (!parameter || parameter->type() != 8)
                                    continue;
                                const QString to = copied(parameter->stringValue());
                                if (!to.isEmpty()) {
                                    // Both paths are noted before the next line writes over the
                                    // old one, which moveMediaUse() needs afterwards to find the
                                    // use.
                                    effectMedia.append(qMakePair(parameter->stringValue(), to));
                                    parameter->setStringValue(to, true);
                                }
                            }
                        }
                    }
                }
            }
        }
        for (C2DFrameItem *frame : current->getFrames()) {
            const QString to = frame ? copied(frame->mediaPath()) : QString();
            if (!to.isEmpty())
                frame->setMediaPath(to, false);
        }
    }
    // An effect's use of its file moves to the copy, once the engine is let
    // go: the next archive holds the copy it shows, not the file it left.
    for (const auto &move : qAsConst(effectMedia))
        CBlockRackWithEffect::moveMediaUse(move.first, move.second);
}

bool QTrovaPro2MainWindow::save()
{
    emit aboutToOfferSave();
    // Two cases lead to saveAs(): a project without a name (new, imported, copied or read in
    // part), and one whose folder is no longer there, as with a drive that was taken out.
    const QString file = currentFile();
    // A project read from an archive lives in the temporary folder: it is
    // saved where the user chooses.
    if (file.isEmpty() || !QFileInfo(QFileInfo(file).absolutePath()).isDir())
        return saveAs();
    return saveFile(file);
}

bool QTrovaPro2MainWindow::saveAs()
{
    emit aboutToOfferSave();
    const QString path = chooseFile(true, tr2("Save project"));
    // Cancel in the file dialog counts as not saved, so maybeSave() and askToQuit() stop as well
    // and the changes are kept.
    if (path.isEmpty())
        return false;
    return saveFile(path);
}

void QTrovaPro2MainWindow::projectOpened()
{
    // For a project that did not come through loadInto(): it goes through the same closing steps,
    // the recent entry, the views, the title and the link check.
    clearUndoStack();
    const QString file = currentFile();
    if (!file.isEmpty())
        addRecentFile(file);
    afterProjectChange();
    // The views took the project in (the plan placed fixtures that had no
    // place yet): the project the program opened is not modified.
    setWindowModified(false);
    updateTitle();
    QTimer::singleShot(0, this, &QTrovaPro2MainWindow::checkBrokenLinks);
}

void QTrovaPro2MainWindow::onNew()
{
    if (!maybeSave())
        return;
    createNewProject();
}

void QTrovaPro2MainWindow::onOpen()
{
    // Tested here as well as in openFile(), so that no question and no file dialog come up for an
    // open that would be refused in the end.
    if (m_loading)
        return;
    // The question first: Cancel there leaves everything as it was.
    if (!maybeSave())
        return;
    const QString path = chooseFile(false, tr2("Open project"));
    if (!path.isEmpty())
        openFile(path, false);
}

void QTrovaPro2MainWindow::onOpenRecent()
{
    auto *action = qobject_cast<QAction *>(sender());
    // The path is copied into a string before the call. Opening a file fills the recent menu anew,
    // and clearing that menu also disposes of the action that sent the signal.
    if (action)
        openFile(action->data().toString(), true);
}

void QTrovaPro2MainWindow::onSave()
{
    save();
}

void QTrovaPro2MainWindow::onSaveAs()
{
    saveAs();
}

void QTrovaPro2MainWindow::onQuit()
{
    askToQuit(true);
}

void QTrovaPro2MainWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event is what keeps the window open, both after Cancel and while work is still
    // running.
    if (!askToQuit(false)) {
        event->ignore();
        return;
    }
    event->accept();
}

void QTrovaPro2MainWindow::changeEvent(QEvent *event)
{
    // The frame's title follows the modified mark, which undo commands set.
    if (event->type() == QEvent::ModifiedChange)
        updateTitle();
    QMainWindow::changeEvent(event);
}

void QTrovaPro2MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Just the first file is looked at, as in dropEvent(). Other drags are not accepted, so Qt
    // shows them as refused and sends no drop for them.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()
        && (mainWindowIsProjectFile(urls.first().toLocalFile()) || mainWindowIsLegacyShow(urls.first().toLocalFile())))
        event->acceptProposedAction();
}

void QTrovaPro2MainWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.first().toLocalFile();
    // After the drop has finished: the save question is modal.
    QMetaObject::invokeMethod(this, [this, path] { openFile(path, true); }, Qt::QueuedConnection);
}

// --- docks and views -------------------------------------------------------------

QString QTrovaPro2MainWindow::dockTitle(Dock which)
{
    // The titles are in English and are translated where they are shown. createDocksAndViews()
    // also makes the docks' object names from them, and by those names a stored layout finds its
    // docks: changing a title loses that dock's place in layouts already saved.
    switch (which) {
    case ProjectDock:
        return QStringLiteral("My project");
    case FixtureListDock:
        return QStringLiteral("Fixture list");
    case ShortcutsDock:
        return QStringLiteral("Shortcuts");
    case SelectedSceneDock:
        return QStringLiteral("Selected scene");
    case PropertiesDock:
        return QStringLiteral("Properties");
    case DevicesDock:
        return QStringLiteral("Devices");
    case TriggerDock:
        return QStringLiteral("Trigger");
    case DockCount:
        break;
    }
    return QString();
}

void QTrovaPro2MainWindow::createDocksAndViews()
{
    // Runs once. m_central tells whether the docks and pages exist, and showView() and
    // saveWindowState() test the same pointer.
    if (m_central)
        return;
    setDockOptions(QMainWindow::AnimatedDocks);
    // The side columns take the two lower corners, so a dock moved to the bottom lies between them
    // and not under them.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    // A place shows what it is for until its editor is there.
    auto makePlace = [](QWidget *parent, const QString &name, const QString &caption = QString()) {
        auto *place = new QWidget(parent);
        place->setObjectName(name);
        auto *layout = new QVBoxLayout(place);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (!caption.isEmpty()) {
            auto *label = new QLabel(caption, place);
            // setView() looks the label up by this name to hide it when an editor arrives.
            label->setObjectName(QStringLiteral("EmptyPlace"));
            label->setAlignment(Qt::AlignCenter);
            label->setEnabled(false);
            layout->addWidget(label);
        }
        return place;
    };

    // Docks: detachable ones carry a title and a "Detach window" button.
    for (int d = 0; d < DockCount; ++d) {
        const Dock which = Dock(d);
        const bool detachable = which == ProjectDock || which == SelectedSceneDock || which == PropertiesDock
                                || which == DevicesDock;
        auto *dock = new QDockWidgetCustom(dockTitle(which), detachable, this, which == PropertiesDock);
        // "My project" gives "DockMyproject". The name has to be set before saveState() or
        // restoreState() runs, as both know a dock by its object name.
        dock->setObjectName(QStringLiteral("Dock") + dockTitle(which).remove(QLatin1Char(' ')));
        QWidget *place = makePlace(dock, QStringLiteral("DockPlace"), tr2(dockTitle(which).toUtf8().constData()));
        // A lower bound for the width. setView() raises it for a wide editor and
        // propertiesShownChanged() for a wide panel.
        place->setMinimumWidth(mainWindowScaled(260));
        if (which == DevicesDock)
            place->setMinimumHeight(mainWindowScaled(250));
        dock->setWidget(place);
        m_docks[d] = dock;
    }
    // Left: what the project holds; right: what is selected.
    addDockWidget(Qt::LeftDockWidgetArea, m_docks[ProjectDock]);
    addDockWidget(Qt::LeftDockWidgetArea, m_docks[FixtureListDock]);
    addDockWidget(Qt::LeftDockWidgetArea, m_docks[DevicesDock]);
    addDockWidget(Qt::RightDockWidgetArea, m_docks[PropertiesDock]);
    addDockWidget(Qt::RightDockWidgetArea, m_docks[SelectedSceneDock]);
    addDockWidget(Qt::RightDockWidgetArea, m_docks[ShortcutsDock]);
    addDockWidget(Qt::RightDockWidgetArea, m_docks[TriggerDock]);

    auto dockPlace = [this](Dock which) {
        auto *dock = m_docks[which];
        // Scrollable docks keep the place inside their scroll area.
        if (dock->scrollArea() && dock->scrollArea()->widget())
            return dock->scrollArea()->widget();
        return dock->widget();
    };
    // The places recorded here and below are where setView() later puts the editors; placeOf()
    // gives them out by view number.
    m_places[SceneView] = dockPlace(ProjectDock);
    m_places[FixtureListView] = dockPlace(FixtureListDock);
    m_places[PaletteView] = dockPlace(ShortcutsDock);
    m_places[PropertiesView] = dockPlace(PropertiesDock);
    m_places[DeviceView] = dockPlace(DevicesDock);
    m_places[TriggerTabView] = dockPlace(TriggerDock);

    // Central area: the zone row and the view switch over the pages.
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("MainView"));
    auto *centralLayout = new QVBoxLayout(m_central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    auto *topRow = new QWidget(m_central);
    topRow->setObjectName(QStringLiteral("StandardToolBar"));
    auto *topLayout = new QHBoxLayout(topRow);
    topLayout->setContentsMargins(mainWindowScaled(6), mainWindowScaled(3), mainWindowScaled(6), mainWindowScaled(3));
    m_zoneBar = new QTrovaPro2ZoneBar(topRow);
    m_switch = new QWidgetSwitchView(topRow);
    topLayout->addWidget(m_zoneBar, 1);
    topLayout->addWidget(m_switch, 0);
    centralLayout->addWidget(topRow);

    m_pages = new QStackedWidget(m_central);
    // Editor: the plan over the scene editors.
    m_editorSplitter = new QSplitter(Qt::Vertical, m_pages);
    m_editorSplitter->setObjectName(QStringLiteral("EditorSplitter"));
    m_places[FixtureView] = makePlace(m_editorSplitter, QStringLiteral("PlanPlace"), tr2("2D plan"));
    m_sceneEditors = new QStackedWidget(m_editorSplitter);
    m_sceneEditors->setObjectName(QStringLiteral("SceneEditorPlace"));
    for (View v : {TimeLineWidget, DaliWidget, FaderView}) {
        m_places[v] = makePlace(m_sceneEditors, QStringLiteral("SceneEditorPage"), tr2("Scene editor"));
        m_sceneEditors->addWidget(m_places[v]);
    }
    m_editorSplitter->addWidget(m_places[FixtureView]);
    m_editorSplitter->addWidget(m_sceneEditors);
    // The plan was added first and has index 0, the scene editors have index 1, so extra height is
    // shared about three to two.
    m_editorSplitter->setStretchFactor(0, 3);
    m_editorSplitter->setStretchFactor(1, 2);
    // Stand-alone: the scene tree beside the page view or touch designer.
    auto *standAlone = new QSplitter(Qt::Horizontal, m_pages);
    standAlone->setObjectName(QStringLiteral("StandAloneSplitter"));
    m_places[StandAloneSceneView] = makePlace(standAlone, QStringLiteral("StandAloneScenePlace"), tr2("Scenes"));
    QWidget *pagePlace = makePlace(standAlone, QStringLiteral("StandAlonePagePlace"), tr2("Device pages"));
    m_places[StandAlonePageView] = pagePlace;
    // Two views share this place. setView() takes away just the earlier editor of the same view,
    // so the page view and the touch designer can both sit in the one layout.
    m_places[TouchDesignerView] = pagePlace;
    standAlone->addWidget(m_places[StandAloneSceneView]);
    standAlone->addWidget(pagePlace);
    standAlone->setStretchFactor(1, 1);
    m_places[SimulatorView] = makePlace(m_pages, QStringLiteral("SimulatorPlace"), tr2("Simulation"));
    // Page order: the view's number in the view table.
    m_pages->insertWidget(QTrovaPro2ViewTable::Editor, m_editorSplitter);
    m_pages->insertWidget(QTrovaPro2ViewTable::StandAlone, standAlone);
    m_pages->insertWidget(QTrovaPro2ViewTable::Simulator, m_places[SimulatorView]);
    centralLayout->addWidget(m_pages, 1);
    setCentralWidget(m_central);

    connect(m_zoneBar, &QTrovaPro2ZoneBar::currentAreaChanged, this, &QTrovaPro2MainWindow::currentAreaChanged);
    connect(m_zoneBar, &QTrovaPro2ZoneBar::addRequested, this, &QTrovaPro2MainWindow::addArea);
    connect(m_zoneBar, &QTrovaPro2ZoneBar::removeRequested, this, [this](CArea *area) { removeArea(area); });
    connect(m_zoneBar, &QTrovaPro2ZoneBar::editRequested, this, [this](CArea *area) {
        if (!area)
            return;
        QDialogGetText dialog(this, tr2("Zone name"), area->getName());
        dialog.setTitle(tr2("Edit zone"));
        if (dialog.exec() != QDialog::Accepted || dialog.text().trimmed().isEmpty())
            return;
        // The colour goes along unchanged, because editArea() sets name and colour together in one
        // undo step. The colour request below does the same with the name.
        editArea(area, dialog.text().trimmed(), area->getColor());
    });
    connect(m_zoneBar, &QTrovaPro2ZoneBar::colorRequested, this, [this](CArea *area) {
        if (!area)
            return;
        const QColor color = QColorDialog::getColor(area->getColor(), this, tr2("Zone colour"));
        // Cancel in the colour dialog gives an invalid colour.
        if (color.isValid())
            editArea(area, area->getName(), color);
    });
    connect(m_switch, &QWidgetSwitchView::showEditorView, this, [this] { showView(QTrovaPro2ViewTable::Editor); });
    connect(m_switch, &QWidgetSwitchView::showStandAloneView, this,
            [this] { showView(QTrovaPro2ViewTable::StandAlone); });
    connect(m_switch, &QWidgetSwitchView::showSimulationView, this,
            [this] { showView(QTrovaPro2ViewTable::Simulator); });

    m_zoneBar->setProject(project());
    // Taken before a stored layout is applied, so restoreWindowState() has an untouched
    // arrangement to go back to when the stored one is refused.
    m_defaultState = saveState(kMainWindowStateVersion);
    restoreWindowState();
    // The docks and the central widget were made after the indicator and would lie over it.
    m_busy->raise();
}

QWidget *QTrovaPro2MainWindow::placeOf(View which) const
{
    return which >= 0 && which < ViewCount ? m_places[which] : nullptr;
}

QList<QWidget *> QTrovaPro2MainWindow::sceneNameViews() const
{
    QList<QWidget *> views;
    for (View which : {SceneView, PropertiesView, StandAloneSceneView, StandAlonePageView, TouchDesignerView}) {
        if (QWidget *shown = view(which))
            views << shown;
    }
    return views;
}

QList<QWidget *> QTrovaPro2MainWindow::deviceViews() const
{
    QList<QWidget *> views;
    for (View which : {DeviceView, TriggerTabView, StandAloneSceneView, StandAlonePageView, TouchDesignerView,
                       PropertiesView, SimulatorView}) {
        if (QWidget *shown = view(which))
            views << shown;
    }
    return views;
}

void QTrovaPro2MainWindow::connectDeviceViews(QKvlUndoCommand *command, const QObject *except) const
{
    // Views that are not set yet are missing from deviceViews() and so are not connected. With
    // null for except, all of those found are connected.
    for (QWidget *shown : deviceViews()) {
        if (shown != except)
            connectUpdateView(command, shown);
    }
}

QWidget *QTrovaPro2MainWindow::mainView() const
{
    // Before the docks and views are built this can be null, so the busy code tests the result
    // before using it.
    return m_central ? m_central : centralWidget();
}

void QTrovaPro2MainWindow::setView(View which, QWidget *editor)
{
    // Puts an editor into the place of a view, or empties the place when editor is null. The place
    // becomes the editor's parent and so owns it, and the editor before it is deleted from the
    // event loop. The editor passed in must therefore not be the one already set for this view.
    QWidget *place = placeOf(which);
    if (!place)
        return;
    if (QWidget *old = m_views[which]) {
        place->layout()->removeWidget(old);
        old->deleteLater();
    }
    m_views[which] = editor;
    if (!editor)
        return;
    // The caption of the empty place goes.
    if (auto *caption = place->findChild<QLabel *>(QStringLiteral("EmptyPlace"), Qt::FindDirectChildrenOnly))
        caption->hide();
    editor->setParent(place);
    place->layout()->addWidget(editor);
    // A dock's place is as wide as its editor needs: narrower, the dock
    // would cut the editor's right side off.
    if (place->objectName() == QLatin1String("DockPlace"))
        place->setMinimumWidth(qMax(mainWindowScaled(260), qMax(editor->minimumWidth(), editor->minimumSizeHint().width())));
    if (which == TimeLineWidget || which == DaliWidget || which == FaderView) {
        // A scene editor comes to the front as it is set, so of several set in a row the last one
        // shows until showSceneEditor() picks another.
        m_sceneEditors->setCurrentWidget(place);
        m_shownSceneEditor.store(which == TimeLineWidget ? TimeLineEditor : which == DaliWidget ? DaliEditor : FaderEditor,
                                 std::memory_order_relaxed);
    }
    editor->show();
}

void QTrovaPro2MainWindow::showSceneEditor(View which)
{
    // Refuses views that are not scene editors, and those without an editor so far, so the caption
    // of an empty page does not take the place of a working editor.
    if ((which != TimeLineWidget && which != DaliWidget && which != FaderView) || !m_views[which] || !m_sceneEditors)
        return;
    m_sceneEditors->setCurrentWidget(m_places[which]);
    // Kept as an atomic number beside the stacked widget, so that a reader on another thread need
    // not touch widgets, which belong to this one.
    m_shownSceneEditor.store(which == TimeLineWidget ? TimeLineEditor : which == DaliWidget ? DaliEditor : FaderEditor,
                             std::memory_order_relaxed);
}

void QTrovaPro2MainWindow::restoreWindowState()
{
    auto settings = mainWindowSettings();
    {
        // A first start (or a settings file without a site) gets the site
        // the system's locale and time zone suggest.
        CountryCityList *countries = buildCountryCityList();
        CLocationSettings::fillMissing(*settings, countries, QLocale::system(), QTimeZone::systemTimeZone());
        deleteCountryCityList(countries);
    }
    const QByteArray state = settings->value(QStringLiteral("windowState/state")).toByteArray();
    // A damaged or foreign layout leaves the default as it is.
    if (!state.isEmpty() && !restoreState(state, kMainWindowStateVersion)) {
        qWarning("QTrovaPro2MainWindow: the saved window layout is damaged; the default layout is kept");
        // Applied in full, in case the refused attempt had already moved some of the docks.
        restoreState(m_defaultState, kMainWindowStateVersion);
    }
    bool ok = false;
    const int index = settings->value(QStringLiteral("windowState/viewIndex"), 0).toInt(&ok);
    // Runs after the layout is back: a stored layout carries the visibility of the docks too, and
    // showView() sets it again to suit the view. A stored index that is not a number counts as 0.
    showView(QTrovaPro2ViewTable::fromViewIndex(ok ? index : 0));
}

void QTrovaPro2MainWindow::saveWindowState()
{
    // Without docks there is no layout to store, and writing one would replace the layout of an
    // earlier run.
    if (!m_central)
        return;
    auto settings = mainWindowSettings();
    settings->setValue(QStringLiteral("windowState/state"), saveState(kMainWindowStateVersion));
    // A view whose row has a negative index is not one to start in, so the index stored before it
    // stays.
    if (viewIndex() >= 0)
        settings->setValue(QStringLiteral("windowState/viewIndex"), viewIndex());
    settings->sync();
}

int QTrovaPro2MainWindow::viewIndex() const
{
    return QTrovaPro2ViewTable::row(m_view).viewIndex;
}

void QTrovaPro2MainWindow::showView(QTrovaPro2ViewTable::View which)
{
    // The properties dock shows again what it showed in the view it comes
    // back to (editor or stand-alone).
    const bool switching = which != m_view && m_propertiesHost && m_central;
    // Stored while m_view still names the view being left. The editor uses selection 0; the
    // stand-alone and simulator views share selection 1, so going from one of those two to the
    // other stores and restores the same one.
    if (switching)
        m_propertiesHost->storeSelection(m_view == QTrovaPro2ViewTable::Editor ? 0 : 1);
    m_view = which;
    const QTrovaPro2ViewTable::Row &row = QTrovaPro2ViewTable::row(which);
    // Ahead of the early return, so the mode is right for its readers even while no pages have
    // been built.
    setViewMode(row.viewMode);
    if (!m_central)
        return;
    // Works because createDocksAndViews() inserted the pages at the numbers of this enumeration.
    m_pages->setCurrentIndex(int(which));
    // Only the page shown asks for room: a wide stand-alone page would
    // otherwise keep the docks beside the editor narrow.
    for (int p = 0; p < m_pages->count(); ++p) {
        QWidget *page = m_pages->widget(p);
        const char *own = "trovaShownSizePolicy";
        // The page's own policy is kept in a property on the first pass, while it is still
        // unchanged. Later passes find the property and leave it, or they would store the Ignored
        // policy that a hidden page is given below.
        if (!page->property(own).isValid())
            page->setProperty(own, QVariant::fromValue(page->sizePolicy()));
        page->setSizePolicy(p == int(which) ? page->property(own).value<QSizePolicy>()
                                            : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
    }
    const bool editor = which == QTrovaPro2ViewTable::Editor;
    const bool standAlone = which == QTrovaPro2ViewTable::StandAlone;
    m_docks[ProjectDock]->setVisible(editor);
    m_docks[FixtureListDock]->setVisible(editor);
    m_docks[ShortcutsDock]->setVisible(editor);
    m_docks[SelectedSceneDock]->setVisible(editor);
    m_docks[PropertiesDock]->setVisible(true);
    m_docks[DevicesDock]->setVisible(!editor);
    m_docks[TriggerDock]->setVisible(standAlone);
    m_zoneBar->setVisible(editor);
    // Mark the button without coming back here through its signal.
    const QSignalBlocker blocker(m_switch);
    m_switch->switchView(row.switchId);
    if (switching) {
        // Comes when the mode, the page and the docks already belong to the new view. The dock's
        // title and the recorded block then follow in propertiesShownChanged().
        m_propertiesHost->restoreSelection(editor ? 0 : 1);
        propertiesShownChanged();
    }
    // The simulation shows the configuration as it is now.
    if (which == QTrovaPro2ViewTable::Simulator && m_views[SimulatorView]
        && m_views[SimulatorView]->metaObject()->indexOfSlot("refresh()") >= 0)
        QMetaObject::invokeMethod(m_views[SimulatorView], "refresh");
}

void QTrovaPro2MainWindow::setSimulationAvailable(bool available)
{
    if (!m_switch)
        return;
    m_switch->setSimulationAvailable(available);
    // The window would otherwise stay on a page that the switch no longer offers.
    if (!available && m_view == QTrovaPro2ViewTable::Simulator)
        showView(QTrovaPro2ViewTable::StandAlone);
}

CArea *QTrovaPro2MainWindow::currentArea() const
{
    return m_zoneBar ? m_zoneBar->currentArea() : nullptr;
}

CScene *QTrovaPro2MainWindow::currentScene() const
{
    return m_editedScene;
}

void QTrovaPro2MainWindow::addArea()
{
    CShowArchi *current = project();
    if (!current)
        return;
    CArea *area = current->createArea();
    if (!area)
        return;
    // With two zones in the project the new one is called "Zone 3". The name is made from the
    // count alone, so it can match that of an existing zone once others have been removed.
    area->setName(tr2("Zone") + QStringLiteral(" ") + QString::number(current->getNumberOfAreas() + 1));
    // Zones are added, edited and removed through commands and not directly in the show, so each
    // of these changes can be undone.
    pushUndoCommand(new AddAreaCommand(current, area, nullptr, this));
    if (m_zoneBar)
        m_zoneBar->setCurrentArea(area);
}

bool QTrovaPro2MainWindow::editArea(CArea *area, const QString &name, const QColor &color)
{
    CShowArchi *current = project();
    // The name is compared and stored without its outer blanks: " Hall " for a zone already named
    // "Hall", with the same colour, leaves no undo step and returns false.
    if (!current || !area || current->indexOfArea(area) < 0 || name.trimmed().isEmpty())
        return false;
    if (area->getName() == name.trimmed() && area->getColor() == color)
        return false;
    pushUndoCommand(new EditAreaCommand(area, name.trimmed(), color, nullptr, this));
    return true;
}

bool QTrovaPro2MainWindow::removeArea(CArea *area)
{
    CShowArchi *current = project();
    if (!RemoveAreaCommand::canRemove(current, area))
        return false;
    // Editing ends before the command takes the zone out, so the scene editors do not go on with a
    // scene that has left the project.
    if (m_editedScene && area->getScenes().contains(m_editedScene))
        setEditedScene(nullptr);
    pushUndoCommand(new RemoveAreaCommand(current, area, nullptr, this));
    return true;
}

void QTrovaPro2MainWindow::OnUpdateView()
{
    // A scene that left the project is no longer edited.
    CShowArchi *current = project();
    if (m_editedScene && (!current || !current->containsScene(m_editedScene)))
        setEditedScene(nullptr);
    // The window's own parts are refreshed before the views, which may ask for currentArea() while
    // they update.
    if (m_zoneBar)
        m_zoneBar->refresh();
    updateTitle();
    emit updateView();
    // The views, in their order; those not built yet are skipped.
    for (int v = 0; v < UpdatedViewCount; ++v) {
        // The loop ends at UpdatedViewCount, so a view numbered from there on gets no call here.
        // Where a view stands in the enumeration therefore decides both its turn and whether it is
        // refreshed at all.
        if (QWidget *view = m_views[v])
            QMetaObject::invokeMethod(view, "OnUpdateView");
    }
}

void QTrovaPro2MainWindow::setPropertiesHost(QTrovaPro2PropertiesHost *host)
{
    m_propertiesHost = host;
    ScenePropertiesDock::install(host);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::clearSelection()
{
    if (m_propertiesHost)
        m_propertiesHost->clearProperties(true);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::propertiesShownChanged()
{
    QTrovaPro2PropertiesHost *host = m_propertiesHost;
    if (m_docks[PropertiesDock])
        m_docks[PropertiesDock]->setTitleSuffix(host ? host->title() : QString());
    // The dock's place grows to what the panel shown needs (its tool row,
    // its fields), so the panel is never squeezed; the dock scrolls it
    // sideways when the user makes it narrower. It does not shrink back
    // when a smaller panel shows: the docks keep their layout.
    if (QWidget *place = placeOf(PropertiesView); place && m_views[PropertiesView]) {
        const int needed = place->minimumSizeHint().width();
        if (needed > place->minimumWidth())
            place->setMinimumWidth(needed);
    }
    // Derived anew from what the host shows, and null unless a block is selected there. The show
    // methods need not set m_propertiesBlock themselves, and switching from a block to a zone
    // clears it.
    CTimeLineBlock *block = nullptr;
    if (host && host->selectionType() == ScenePropertiesDock::BlockSelection)
        block = host->shownBlock();
    // Compared first, so that the lock is not taken when a call has changed nothing about the
    // block.
    if (block != m_propertiesBlock)
        setPropertiesBlock(block);
}

void QTrovaPro2MainWindow::showArea(CArea *area)
{
    // The show methods share this pattern: the host, if there is one, changes its panel, then
    // propertiesShownChanged() brings the dock's title, its width and the recorded block in line.
    // Without that second step the record would still name the block shown before.
    if (m_propertiesHost)
        m_propertiesHost->setArea(area);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showFixtures(const QList<CFixture *> &fixtures, int mode)
{
    if (m_propertiesHost)
        m_propertiesHost->setFixtures(fixtures, mode);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showScenes(const QList<CSceneArchi *> &scenes)
{
    if (m_propertiesHost)
        m_propertiesHost->setScenes(scenes);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showCue(CTimeLineCue *cue)
{
    if (m_propertiesHost)
        m_propertiesHost->setCue(cue);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showTimeLine(CTimeLineArchi *timeLine)
{
    if (m_propertiesHost)
        m_propertiesHost->setTimeLine(timeLine);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showBlock(CTimeLineBlockArchi *block, int mode)
{
    if (m_propertiesHost)
        m_propertiesHost->setBlock(block, mode);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showFrames(const QList<C2DFrameItem *> &frames, bool focus)
{
    if (m_propertiesHost)
        m_propertiesHost->setFrames(frames, focus);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showMapping(CMappingItem *mapping)
{
    if (m_propertiesHost)
        m_propertiesHost->setMapping(mapping);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showGroup(CFixtureBeamSelectionsShowArchi *group)
{
    if (m_propertiesHost)
        m_propertiesHost->setGroup(group);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showTouchControlsProperties(const QList<CTouchControl *> &controls,
                                                        CSADeviceInterface *device)
{
    if (m_propertiesHost)
        m_propertiesHost->setTouchControls(controls, device);
    propertiesShownChanged();
}

void QTrovaPro2MainWindow::showTouchPageProperties(CTouchPage *page, CSADeviceInterface *device)
{
    if (m_propertiesHost)
        m_propertiesHost->setTouchPage(page, device);
    propertiesShownChanged();
}

// --- engine-facing state ----------------------------------------------------------

void QTrovaPro2MainWindow::setViewMode(int mode)
{
    // Numbers outside the range leave the mode as it was. The test relies on EditorMode and
    // SimulatorMode being the two ends of the enumeration.
    if (mode < EditorMode || mode > SimulatorMode)
        return;
    m_viewMode.store(mode, std::memory_order_relaxed);
}

void QTrovaPro2MainWindow::setEditedScene(CScene *scene)
{
    {
        // The inner block gives the lock back before the signal goes out, so listeners do not hold
        // up the engine for as long as they run. Setting the scene already edited changes nothing
        // and emits nothing.
        QTimerLocker lock(QStringLiteral("QTrovaPro2MainWindow::setEditedScene"));
        if (m_editedScene == scene)
            return;
        m_editedScene = scene;
    }
    emit editedSceneChanged(scene);
}

void QTrovaPro2MainWindow::setPropertiesBlock(CTimeLineBlock *block)
{
    // Has to become null before the recorded block is deleted, as releaseCurrentProject() sees to;
    // a reader under the lock would otherwise follow a pointer to a block that is gone.
    QTimerLocker lock(QStringLiteral("QTrovaPro2MainWindow::setPropertiesBlock"));
    m_propertiesBlock = block;
}

void QTrovaPro2MainWindow::timerUpdate()
{
    // Touches nothing but the atomic flag, so it may be called from a thread other than that of
    // the widgets.
    m_updatePending.store(true, std::memory_order_release);
}

void QTrovaPro2MainWindow::deliverPendingRefresh()
{
    // Reads and clears the flag in one step. Ten requests made before it give one refresh, and one
    // that comes just after it stays set for the next tick.
    if (!m_updatePending.exchange(false, std::memory_order_acq_rel))
        return;
    m_periodicUpdates.fetch_add(1);
    emit periodicUpdate();
    // The live views: the plan, the simulation while shown, the fader view
    // while shown in place of the timeline editor.
    auto raise = [](QWidget *view) {
        // The signal is looked up first because invokeMethod() writes a warning when it is
        // missing, and this runs at every refresh.
        if (view && view->metaObject()->indexOfSignal("periodicUpdate()") >= 0)
            QMetaObject::invokeMethod(view, "periodicUpdate");
    };
    raise(m_views[FixtureView]);
    if (m_views[SimulatorView] && m_views[SimulatorView]->isVisible())
        raise(m_views[SimulatorView]);
    QWidget *timeline = m_views[TimeLineWidget];
    if (m_views[FaderView] && m_views[FaderView]->isVisible() && !(timeline && timeline->isVisible()))
        raise(m_views[FaderView]);
}

// --- floating tool windows and tools -------------------------------------------------

void QTrovaPro2MainWindow::showFloatingWidget(QWidget *widget, const QPoint *position)
{
    m_floating->show(widget, position);
}

void QTrovaPro2MainWindow::setFloatingWidgetsAllowed(bool allowed)
{
    m_floating->setAllowed(allowed);
}

bool QTrovaPro2MainWindow::floatingWidgetsAllowed() const
{
    return m_floating->isAllowed();
}

void QTrovaPro2MainWindow::whenShownOnScreen(QObject *context, std::function<void()> then)
{
    m_floating->whenWindowOnScreen(context, std::move(then));
}

void QTrovaPro2MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Floating windows that waited for the window show once it is on the
    // screen.
    m_floating->windowShown();
}

void QTrovaPro2MainWindow::addToolAction(QAction *action)
{
    m_toolsMenu->addAction(action);
    m_toolsMenu->menuAction()->setVisible(true);
}

void QTrovaPro2MainWindow::addExportAction(QAction *action)
{
    m_exportMenu->addAction(action);
    QAction *title = m_exportMenu->menuAction();
    // A title already shown has its letter, and further entries do not change it.
    if (title->isVisible())
        return;
    title->setVisible(true);
    // Its title gets a letter no other shown title of the bar uses.
    QString used;
    for (QAction *other : menuBar()->actions()) {
        // The title itself, hidden titles and titles without a letter give a null letter and add
        // nothing to the used ones, so the letter of a hidden menu can be taken.
        const QChar letter = other != title && other->isVisible() ? MenuMnemonics::mnemonicOf(other->text()) : QChar();
        if (!letter.isNull())
            used += letter;
    }
    m_exportMenu->setTitle(MenuMnemonics::withMnemonic(m_exportMenu->title(), used));
}

// --- busy state --------------------------------------------------------------------

void QTrovaPro2MainWindow::placeBusyIndicator()
{
    QWidget *area = mainView();
    // The main view's geometry fits as it stands, because the view and the indicator are children
    // of the same window. Without a visible view the whole window is covered.
    m_busy->setGeometry(area && area->isVisible() ? area->geometry() : rect());
    m_busy->raise();
}

void QTrovaPro2MainWindow::resizeEvent(QResizeEvent *event)
{
    // No layout holds the indicator, so it has to be placed again by hand while it shows.
    QMainWindow::resizeEvent(event);
    if (m_busy && m_busy->isVisible())
        placeBusyIndicator();
}

void QTrovaPro2MainWindow::setInputBlocked(bool blocked)
{
    m_inputBlocked = blocked;
}

void QTrovaPro2MainWindow::beginBusy(const QString &message)
{
    // Calls nest, and each needs its endBusy(). The first blocks the input, sets the cursor and
    // starts the indicator; inner ones just add a message. A load during which scenes start
    // converting takes the depth from 0 to 1 and 2, then back to 1 and 0.
    if (m_busyDepth++ > 0) {
        m_busy->addBusyMessage(message);
        return;
    }
    // What the user does meanwhile is not taken (the indicator lets pending
    // events run).
    setInputBlocked(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The views under the indicator rest before it lets pending events run
    // (a question may come up then and stay): it shows their picture.
    if (QWidget *area = mainView())
        area->setUpdatesEnabled(false);
    placeBusyIndicator();
    m_busy->start(message);
}

void QTrovaPro2MainWindow::endBusy()
{
    // An unmatched call is ignored, as a negative depth would make the next beginBusy() look like
    // an inner or a first call at the wrong time.
    if (m_busyDepth == 0)
        return;
    if (--m_busyDepth > 0)
        return;
    // Drawing is turned on again ahead of stopping the indicator, so the views can repaint when
    // their picture goes.
    if (QWidget *area = mainView())
        area->setUpdatesEnabled(true);
    m_busy->setScenes({});
    m_busy->stop();
    QApplication::restoreOverrideCursor();
    setInputBlocked(false);
    // Lets the views repaint before the caller goes on. User input is open again at this point, so
    // pending events may start other actions in here, and a caller must have its own state in
    // order before it calls endBusy().
    QCoreApplication::processEvents();
    // A quit asked for meanwhile: the program's own road, now that the work
    // is done (a modified project is offered for saving).
    if (QKvlBusyQuit::take())
        QTimer::singleShot(0, this, [this] { askToQuit(true); });
}

// --- console ---------------------------------------------------------------------------

QStringList QTrovaPro2MainWindow::consoleHelp()
{
    return {QStringLiteral("PERFORMANCE, PERF: Show performance check dialog"),
            QStringLiteral("EXTRACT <archive>: Extract a project archive beside it"),
            QStringLiteral("UPDATE: Offer the latest release, even when it is not newer"),
            QStringLiteral("HELP: List the commands")};
}

void QTrovaPro2MainWindow::onConsole()
{
    QDialogGetText dialog(this, tr2("Command"), QString());
    dialog.setTitle(tr2("Console"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An empty answer means that there is nothing to say: the line was blank, or the command
    // opened a window of its own.
    const QString answer = runConsoleCommand(dialog.text());
    if (!answer.isEmpty())
        showMessage(tr2("Console"), answer);
}

QString QTrovaPro2MainWindow::runConsoleCommand(const QString &line)
{
    const QString trimmed = line.trimmed();
    // The command ends at the first blank and its case does not matter: "extract /a/My Show.arcx"
    // gives the command EXTRACT and the argument "/a/My Show.arcx".
    const QString command = trimmed.section(QLatin1Char(' '), 0, 0).toUpper();
    // The argument keeps its inner blanks (paths).
    const QString argument = trimmed.mid(command.size()).trimmed();
    if (command == QLatin1String("PERFORMANCE") || command == QLatin1String("PERF")) {
        // One such window at a time: while it exists, the command does nothing more.
        if (!QDialogPerformanceInfo::instance()) {
            QDialogPerformanceInfo::create(this)->show();
        }
        return QString();
    }
    // Not among the lines of consoleHelp(). The flag is set for this run and is not written to the
    // settings; a second call changes nothing.
    if (command == QLatin1String("GRUMBEX")) {
        if (m_sceneSync)
            return QStringLiteral("TSA scene sync already unlocked");
        m_sceneSync = true;
        return QStringLiteral("TSA scene sync unlocked");
    }
    if (command == QLatin1String("UPDATE")) {
        // The second argument sets this apart from the entry in the Help menu, which passes false
        // there.
        if (!m_host->checkForUpdate(false, true))
            return tr2("The update check is off: the settings name no update service") + QStringLiteral(".");
        return QString();
    }
    if (command == QLatin1String("EXTRACT")) {
        const QFileInfo archive(argument);
        CRessourceManager *resources = CRessourceManager::instance();
        if (argument.isEmpty() || !archive.isFile() || !resources)
            return tr2("No such archive") + QStringLiteral(": ") + argument;
        const QString destination =
            archive.absolutePath() + QStringLiteral("/") + archive.completeBaseName() + QStringLiteral("_EXTRACTED/");
        // The archive /shows/tour.arcx is unpacked into /shows/tour_EXTRACTED/.
        if (!resources->extractArchive(archive.absoluteFilePath(), destination))
            return tr2("The archive could not be extracted") + QStringLiteral(": ") + argument;
        return tr2("Extracted to") + QStringLiteral(" ") + destination;
    }
    if (command == QLatin1String("HELP"))
        return consoleHelp().join(QLatin1Char('\n'));
    if (command.isEmpty())
        return QString();
    return tr2("Unknown command") + QStringLiteral(": ") + command;
}

// --- settings ---------------------------------------------------------------------------

bool QTrovaPro2MainWindow::storeSetting(const QString &title, const QString &key, const QVariant &value)
{
    auto settings = mainWindowSettings();
    // A missing key gives an invalid value here, which later tells whether to put the old value
    // back or to remove the key.
    const QVariant before = settings->value(key);
    settings->setValue(key, value);
    // Writes at once, so that status() can tell whether the file took the value. Left to itself,
    // QSettings would write some time later and a failure would go unseen.
    settings->sync();
    if (settings->status() != QSettings::AccessError)
        return true;
    // Not kept in memory either: what this run reads stays what the file
    // holds.
    if (before.isValid())
        settings->setValue(key, before);
    else
        settings->remove(key);
    qWarning().noquote() << "QTrovaPro2MainWindow::storeSetting:" << key << "could not be written to"
                         << settings->fileName();
    showMessage(title, tr2("The setting could not be stored: the settings file cannot be written") + QStringLiteral(":\n")
                           + QDir::toNativeSeparators(settings->fileName()));
    return false;
}

void QTrovaPro2MainWindow::setLanguage(int language)
{
    const int previous = QtKvlWord::getLanguage();
    // Stored before anything changes: when the file cannot be written, this run keeps its
    // language. The menu entry was checked by the click itself, so the check has to go back to the
    // previous one.
    if (!storeSetting(tr2("Language changed"), QStringLiteral("language"), language)) {
        // The entry of the language still in use stays checked.
        if (m_languageActions && previous >= 0 && previous < m_languageActions->actions().size())
            m_languageActions->actions().at(previous)->setChecked(true);
        return;
    }
    // Texts already on menus and docks were translated when those were built, which is why a
    // restart is offered.
    QtKvlWord::setLanguage(language);
    const QString text =
        tr2("Changes will be applied after software restart") + QStringLiteral("\n") + tr2("Restart now?");
    if (question(tr2("Language changed"), text) != 0)
        return;
    if (!askToQuit(false))
        return;
    // Read after askToQuit(), since a save there may have given the project its first file name.
    // The new process is started with that file.
    const QString file = currentFile();
    // A detached process goes on when this one quits on the next line.
    QProcess::startDetached(QCoreApplication::applicationFilePath(),
                            file.isEmpty() ? QStringList() : QStringList{file});
    QCoreApplication::quit();
}

void QTrovaPro2MainWindow::setStyleMode(int mode)
{
    if (!storeSetting(tr2("Style"), QStringLiteral("StyleMode"), mode == 1 ? 1 : 0)) {
        // The entry of the mode the file holds stays checked.
        const int stored = mainWindowSettings()->value(QStringLiteral("StyleMode"), 0).toInt() == 1 ? 1 : 0;
        // Entry 0 is light and entry 1 dark, in the order in which createMenus() added them.
        // Checking one does not emit triggered(), so this does not lead back into setStyleMode().
        if (m_styleActions && stored < m_styleActions->actions().size())
            m_styleActions->actions().at(stored)->setChecked(true);
        return;
    }
    showMessage(tr2("Style"), tr2("Changes will be applied after software restart") + QStringLiteral("."));
}

void QTrovaPro2MainWindow::resetDialogs()
{
    auto settings = mainWindowSettings();
    // Removing a group's name from QSettings removes the keys below it too: "dialogs/first" goes
    // with "dialogs".
    settings->remove(QStringLiteral("dialogs"));
    settings->remove(QStringLiteral("devices/skipAskImport"));
    settings->sync();
    showMessage(tr2("Reset dialogs"), tr2("Every question will be asked again") + QStringLiteral("."));
}

void QTrovaPro2MainWindow::onCheckForUpdate()
{
    if (!m_host->checkForUpdate(false, false))
        showMessage(tr2("Check for updates"),
                    tr2("The update check is off: the settings name no update service") + QStringLiteral("."));
}

void QTrovaPro2MainWindow::onLegalNotices()
{
    QLicenceDialog *dialog = QLicenceDialog::create(this);
    auto library = [](const QString &name, const QString &licence, const QString &url) {
        QLicenceLibrary entry;
        entry.name = name;
        entry.items.append(QLicenceItem(tr2("Licence"), licence));
        entry.items.append(QLicenceItem(tr2("Web site"), url, url));
        return entry;
    };
    // A library or data set that the program takes in needs an entry in this list, so a new
    // dependency brings a line here with it.
    dialog->addLibrary(library(QStringLiteral("Qt 5"), QStringLiteral("GNU LGPL version 3"),
                               QStringLiteral("https://www.qt.io/")));
    dialog->addLibrary(library(QStringLiteral("zlib"), QStringLiteral("zlib licence"), QStringLiteral("https://zlib.net/")));
    dialog->addLibrary(library(QStringLiteral("QuaZip"), QStringLiteral("GNU LGPL version 2.1 with static linking exception"),
                               QStringLiteral("https://github.com/stachenov/quazip")));
    dialog->addLibrary(library(QStringLiteral("OpenSSL"), QStringLiteral("Apache License 2.0"),
                               QStringLiteral("https://www.openssl.org/")));
    // The audio and video plug-ins load these two.
    // The system's build of FFmpeg takes in its GPL parts.
    dialog->addLibrary(library(QStringLiteral("FFmpeg"), QStringLiteral("GNU GPL version 2 or later"),
                               QStringLiteral("https://ffmpeg.org/")));
    dialog->addLibrary(library(QStringLiteral("OpenCV"), QStringLiteral("Apache License 2.0"),
                               QStringLiteral("https://opencv.org/")));
    dialog->addLibrary(library(QStringLiteral("Open Sans"), QStringLiteral("Apache License 2.0"),
                               QStringLiteral("https://fonts.google.com/specimen/Open+Sans")));
    dialog->addLibrary(library(QStringLiteral("Fork Awesome"), QStringLiteral("SIL Open Font License 1.1"),
                               QStringLiteral("https://forkaweso.me/")));
    dialog->addLibrary(library(QStringLiteral("GeoNames (city names and coordinates)"),
                               QStringLiteral("Creative Commons Attribution 4.0"),
                               QStringLiteral("https://www.geonames.org/")));
    dialog->addLibrary(library(QStringLiteral("Time zone database (city offsets)"),
                               QStringLiteral("Public domain"), QStringLiteral("https://www.iana.org/time-zones")));
    // Returns at once, so the dialog has to live on after this method; a local variable would be
    // gone before it was seen.
    dialog->show();
}

// --- events ------------------------------------------------------------------------------

bool QTrovaPro2MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // While busy (a project being read, say), user input to the window goes
    // nowhere, but for a quit asked for (the frame's close button, the
    // window's close, the Quit key): noted, it ends the work and the program
    // once the work is done (endBusy). A dialog that the work itself opens
    // still takes input.
    if (m_inputBlocked && (watched == this || watched->isWidgetType())
        && (watched == this || static_cast<QWidget *>(watched)->window() == window())
        && QKvlBusyQuit::isQuitRequest(watched, event)) {
        QKvlBusyQuit::ask();
        event->ignore();
        return true;
    }
    // window() of a widget inside a dialog is that dialog, so its input passes, while input to the
    // children of the main window is stopped here before they see it.
    if (m_inputBlocked && watched->isWidgetType() && QKvlBusyQuit::isUserInput(event->type())
        && static_cast<QWidget *>(watched)->window() == window())
        return true;
    // A close that was not taken for a quit request above is still refused, as the work goes on
    // using the window.
    if (m_inputBlocked && watched == this && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (watched == this && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            // Two events come for one press. Accepting ShortcutOverride makes Qt deliver the keys
            // as a plain KeyPress in place of a shortcut, and the step is taken on that second
            // event; acting on both would undo two steps.
            if (event->type() == QEvent::KeyPress) {
                if (key->matches(QKeySequence::Undo))
                    undoStack()->undo();
                else
                    undoStack()->redo();
            }
            event->accept();
            return true;
        }
    }
    if (watched == this && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_R && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat()) {
            // A designer's aid: the style sheet is read again from the working
            // folder when it is there.
            QFile file(QStringLiteral("./src/Resources/style.css"));
            if (file.open(QIODevice::ReadOnly)) {
                if (QKvlStyle *style = QKvlStyle::instance()) {
                    style->setStyleSheetTemplate(QString::fromUtf8(file.readAll()));
                    QKvlStyle::install(style, this);
                }
            }
            event->ignore();
            // Passed on as not handled, so whatever else listens for this key still gets it.
            return false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- splash --------------------------------------------------------------------------------

void QTrovaPro2MainWindow::showSplash(const QPixmap &picture)
{
    // An earlier splash is closed first, so m_splash names the one on the screen and none is left
    // without a pointer to close it by.
    closeSplashScreen();
    m_splash = new QTrovaPro2SplashScreen(this);
    if (!picture.isNull())
        m_splash->setPixmap(picture);
    m_splash->show();
    m_splash->setMessage(tr2("Starting") + QStringLiteral("..."));
}

void QTrovaPro2MainWindow::setSplashMessage(const QString &text)
{
    if (m_splash)
        m_splash->setMessage(text);
}

void QTrovaPro2MainWindow::closeSplashScreen()
{
    if (!m_splash)
        return;
    // accept() takes the splash off the screen now and deleteLater() frees it from the event loop.
    // With the pointer cleared, later messages and a second close do nothing.
    m_splash->accept();
    m_splash->deleteLater();
    m_splash = nullptr;
}

bool QTrovaPro2MainWindow::isSplashScreenVisible() const
{
    return m_splash && m_splash->isVisible();
}
