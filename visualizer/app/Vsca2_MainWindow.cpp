/*
 * Builds the main window in setupUi (four views in a grid, docks, actions, menus, tool bar, status
 * line) and carries the project through new, open, import and save. The commands that open or
 * create a project, and closing the window, first pass maybeSave, which may save and may stop
 * them. Whether a save asks for a path hangs on m_named, and m_saving keeps one save from starting
 * inside another. setCurrentFile sets name, title, modified mark and Save action together. Long
 * work runs between beginBusy and endBusy and can call processBusyEvents to offer Cancel.
 */
#include "Vsca2_MainWindow.h"

#include "ARACrypt.h"
#include "CAppSettings.h"
#include "CDockWidget.h"
#include "CEngine.h"
#include "CEngineSettings.h"
#include "CPositionsWizard.h"
#include "CPropertiesEditor.h"
#include "QDialogMovieRecorder.h"
#include "CSaveChangesDialog.h"
#include "CUpdateLocker.h"
#include "CVerticalSeparator.h"
#include "CViewPlaceholder.h"
#include "CViscora2App.h"
#include "CVscaProject.h"
#include "CCom3D2.h"
#include "Com3D2_SharedSettings.h"
#include "ILogger.h"
#include "IProjectObserver.h"
#include "CSceneSettingsDialog.h"
#include "CLightBeamsEditor.h"
#include "CPropertiesFixtures.h"
#include "CSceneTreeView.h"
#include "QDialogDmxOut.h"
#include "KvlUndoStack.h"
#include "QBorderlessMessageBox.h"
#include "QBusyIndicator.h"
#include "QKvlSplashScreen.h"
#include "QKvlXmlDocument.h"
#include "QMainWindowBorderless.h"
#include "QMessageWidget.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "VscaWidgets.h"
#include "Vsca2_Style.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLWidget>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QXmlStreamReader>

namespace {
// Shared by the whole program and read while the views are made, so it must be set before setupUi
// runs. While it is empty, or returns null for an index, a CViewPlaceholder takes the place of the
// view.
Vsca2_MainWindow::ViewFactory mainWindowViewFactory;

// The English text is itself the key of the lookup, so changing a literal passed here also changes
// what is looked up.
QString mainWindowTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

const QString mainWindowRecentKey = QStringLiteral("files/recentFileList");

// Grid cells of the views in creation order (indexes 0, 1, 3, 2).
const int mainWindowViewIndex[4] = {0, 1, 3, 2};
// Row and column by creation order; the index of a view is row * 2 + column. The third view made
// has index 3 and cell {1, 1}, the fourth has index 2 and cell {1, 0}. m_containers and m_views
// use creation order too, so this table and mainWindowViewIndex must change together.
const int mainWindowViewCell[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

// True when the bytes are a plain (unscrambled) project document, also one
// refused before it is read (reading it says why).
bool mainWindowIsPlainDocument(const QByteArray &bytes)
{
    // Scrambled bytes do not parse up to a first start element, so they fail here and
    // loadProjectAsync transforms them before reading.
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, bytes);
    return (reader.readNextStartElement() && !reader.hasError()) || QKvlXmlDocument::isRefused(reader);
}

// A project of the previous generation, by its file's extension.
bool mainWindowIsOlderProject(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix == QLatin1String("vscas") || suffix == QLatin1String("vscasd");
}

// Prepends the declaration when the bytes hold none. The encoding it names tells the XML reader
// how to decode the document, which is why the older format passes iso-8859-1 and the present one
// UTF-8.
QByteArray mainWindowWithDeclaration(QByteArray bytes, const char *declaration)
{
    if (!bytes.contains("xml version"))
        bytes.prepend(declaration);
    return bytes;
}
} // namespace

Vsca2_MainWindow::Vsca2_MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    CViscora2App::setMainWindow(this);
    if (Vsca2_Style *style = Vsca2_Style::instance())
        QKvlStyle::install(style, this);
    // "[*]" is Qt's placeholder for the modified mark; without it setWindowModified has no place
    // to show the mark.
    setWindowTitle(CViscora2App::projectTitle() + QStringLiteral("[*]"));
}

Vsca2_MainWindow::~Vsca2_MainWindow()
{
    // The undo steps go first, while the window and its widgets still exist.
    clearUndoStack();
    // Deleted here and not left to QWidget, which deletes its children only after the members of
    // this class are gone.
    delete m_dmxMonitor.data();
    // These two actions were created without a parent, so nothing else deletes them.
    delete m_startWithLast;
    delete m_restoreDefaults;
    // Another window may have registered itself in the meantime; its entry must stay.
    if (CViscora2App::mainWindow() == this)
        CViscora2App::setMainWindow(nullptr);
}

void Vsca2_MainWindow::setViewFactory(ViewFactory factory)
{
    mainWindowViewFactory = std::move(factory);
}

// The order matters: the menus and the tool bar take the actions made before them, the status line
// shows what the views may already have reported, and retranslate needs the file menu and the
// language group. updateRecentFiles comes last because it fills the recent actions and shows or
// hides their separator.
void Vsca2_MainWindow::setupUi()
{
    createViewsAndDocks();
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    retranslate();
    updateRecentFiles();
}

// Inside the borderless frame the menus belong to the bar of the frame, so createMenus must ask
// here and not call menuBar() directly, which would create a second bar.
QMenuBar *Vsca2_MainWindow::hostMenuBar()
{
    if (auto *frame = qobject_cast<QMainWindowBorderless *>(parentWidget())) {
        if (QMenuBar *bar = frame->menuBar())
            return bar;
    }
    // Without the frame (tests) the window's own menu bar serves.
    return menuBar();
}

// --- construction -------------------------------------------------------------

void Vsca2_MainWindow::createViewsAndDocks()
{
    setContentsMargins(5, 5, 5, 5);
    auto *central = new QWidget(this);
    central->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_grid = new QGridLayout(central);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(5);
    setCentralWidget(central);
    for (int i = 0; i < 4; ++i) {
        const int index = mainWindowViewIndex[i];
        auto *container = new QWidget(central);
        container->setObjectName(QStringLiteral("openGLWidget"));
        container->setAttribute(Qt::WA_StyledBackground, true);
        auto *layout = new QHBoxLayout(container);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
        // The factory gets this window as the parent, but the view moves into its container below,
        // so the container owns it in the end.
        QWidget *view = mainWindowViewFactory ? mainWindowViewFactory(index, this) : nullptr;
        if (!view)
            view = new CViewPlaceholder(index, container);
        view->setParent(container);
        // The views learn their mode through dynamic properties, not through calls, so a view from
        // the factory needs no common base class. viewMode is 0 for live and 1 for build;
        // transformMode is 0 for translate, 1 for rotate and 2 for scale.
        view->setProperty("viewMode", 0);
        view->setProperty("transformMode", 0);
        layout->addWidget(view);
        m_grid->addWidget(container, mainWindowViewCell[i][0], mainWindowViewCell[i][1]);
        m_containers << container;
        m_views << view;
    }
    // The window starts in live view with the first view alone. The other three containers leave
    // the grid but stay children of the central widget, so showAllViews can put them back.
    for (int i = 1; i < 4; ++i) {
        m_grid->removeWidget(m_containers[i]);
        m_containers[i]->hide();
    }

    // The ids are separate powers of two, and the object name is made from them: id 4 gives
    // "dock4". The position in this table is the index into m_docks used below, so a new row
    // belongs at the end.
    const struct
    {
        const char *title;
        int id;
        bool scroll;
    } docks[] = {{"Visual Settings", 1, false},
                 {"Objects", 2, false},
                 {"Properties", 4, true},
                 {"Positions wizard", 8, true},
                 {"Fixtures", 16, true}};
    for (const auto &d : docks) {
        auto *dock = new CDockWidget(tr(d.title), d.id, this, d.scroll);
        dock->setObjectName(QStringLiteral("dock%1").arg(d.id));
        if (d.id == 1) {
            m_lightBeams = new CLightBeamsEditor(dock);
            dock->setContentWidget(m_lightBeams);
        } else if (d.id == 2) {
            m_sceneTree = new CSceneTreeView(dock);
            dock->setContentWidget(m_sceneTree);
        } else if (d.id == 4) {
            m_properties = new CPropertiesEditor(dock);
            dock->setContentWidget(m_properties);
            // The panel scrolls vertically only: the dock is as wide as it.
            dock->setMinimumWidth(m_properties->minimumWidth() + 24);
        } else if (d.id == 8) {
            m_wizard = new CPositionsWizard(dock);
            dock->setContentWidget(m_wizard);
        } else if (d.id == 16) {
            m_fixturesPanel = new CPropertiesFixtures(dock);
            dock->setContentWidget(m_fixturesPanel);
        } else {
            // The panels of these docks come with the scene editors.
            auto *panel = new QLabel(tr(d.title), dock);
            panel->setAlignment(Qt::AlignCenter);
            panel->setMinimumHeight(120);
            dock->setContentWidget(panel);
        }
        addDockWidget(Qt::RightDockWidgetArea, dock);
        m_docks << dock;
    }
    // By index: 2 is Properties, 4 is Fixtures and 3 is the wizard. The three share one tab group,
    // with Fixtures added to Properties and the wizard added after that.
    tabifyDockWidget(m_docks[2], m_docks[4]);
    tabifyDockWidget(m_docks[4], m_docks[3]);
    // The properties and the wizard need more height than the object tree.
    resizeDocks({m_docks[1], m_docks[2]}, {160, 480}, Qt::Vertical);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);

    // Busy indicator and overlay lie over the window without a layout, so resizeEvent has to keep
    // their geometry in step.
    m_busy = new QBusyIndicator(this);
    m_busy->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_busy->hide();
    m_busyCancel = new QPushButton(mainWindowTr("Cancel"), m_busy);
    m_busyCancel->setObjectName(QStringLiteral("std"));
    m_busyCancel->hide();
    // The click just leaves a flag; processBusyEvents hands it to the working code, which decides
    // where it can stop.
    connect(m_busyCancel, &QPushButton::clicked, this, [this]() { m_busyCancelled = true; });
    m_overlay = new QMessageWidget(this);
    m_overlay->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_overlay->hide();
    // The docks belong to the build view, and the window starts in live view.
    for (CDockWidget *dock : m_docks)
        dock->hide();
}

void Vsca2_MainWindow::createActions()
{
    // Actions get this window as their parent unless another one is given. Their texts and icons
    // mostly come later, from retranslate, so a language change can set them again.
    auto make = [this](QObject *parent = nullptr) { return new QAction(parent ? parent : this); };
    m_new = make();
    m_new->setShortcut(QKeySequence::New);
    m_new->setObjectName(QStringLiteral("MenuAction"));
    connect(m_new, &QAction::triggered, this, &Vsca2_MainWindow::createNewProject);
    m_open = make();
    m_open->setShortcut(QKeySequence::Open);
    m_open->setObjectName(QStringLiteral("MenuAction"));
    connect(m_open, &QAction::triggered, this, &Vsca2_MainWindow::openExistingProject);
    m_save = make();
    m_save->setShortcut(QKeySequence::Save);
    m_save->setObjectName(QStringLiteral("MenuAction"));
    // There is nothing to save yet; setSaveEnabled switches the action with the state of the
    // project.
    m_save->setEnabled(false);
    // saveProject is overloaded, and the string form picks the one without a path.
    connect(m_save, SIGNAL(triggered()), this, SLOT(saveProject()));
    m_saveAs = make();
    m_saveAs->setShortcut(QKeySequence::SaveAs);
    m_saveAs->setObjectName(QStringLiteral("MenuAction"));
    connect(m_saveAs, SIGNAL(triggered()), this, SLOT(saveProjectAs()));

    // No parent is given here, so the destructor deletes this action and m_restoreDefaults itself.
    m_startWithLast = new QAction(mainWindowTr("Automatically start the last saved project"), nullptr);
    m_startWithLast->setCheckable(true);
    if (CAppSettings *settings = CAppSettings::instance())
        m_startWithLast->setChecked(settings->startWithLastShow());
    connect(m_startWithLast, &QAction::triggered, this, &Vsca2_MainWindow::toggleStartWithLastShow);
    m_restoreDefaults = new QAction(mainWindowTr("Restore settings to default"), nullptr);
    connect(m_restoreDefaults, &QAction::triggered, this, &Vsca2_MainWindow::restoreDefaultSettings);

    // All the entries are made once and hidden; updateRecentFiles then fills and shows as many as
    // there are files, so the menu need not be rebuilt.
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction *action = make();
        action->setVisible(false);
        connect(action, SIGNAL(triggered()), this, SLOT(openRecentProject()));
        m_recent << action;
    }

    // The order is a contract: the position of an action picks the camera call in onCameraChanged
    // and the text in retranslate. Ctrl+3 is index 2, which is "Left" in both.
    const QList<QKeySequence> keys = {QKeySequence(Qt::CTRL + Qt::Key_1), QKeySequence(Qt::CTRL + Qt::Key_2),
                                      QKeySequence(Qt::CTRL + Qt::Key_3), QKeySequence(Qt::CTRL + Qt::Key_4),
                                      QKeySequence(Qt::CTRL + Qt::Key_5), QKeySequence(Qt::CTRL + Qt::Key_6)};
    for (const QKeySequence &key : keys) {
        QAction *action = make();
        action->setShortcut(key);
        action->setObjectName(QStringLiteral("MenuAction"));
        connect(action, &QAction::triggered, this, &Vsca2_MainWindow::onCameraChanged);
        m_cameraActions << action;
    }
    // Shares the slot of the camera actions but is not in m_cameraActions, so its index there is
    // -1 and the default case handles it.
    m_movie = make();
    m_movie->setObjectName(QStringLiteral("MenuAction"));
    connect(m_movie, &QAction::triggered, this, &Vsca2_MainWindow::onCameraChanged);

    m_aboutMenu = make();
    m_aboutMenu->setObjectName(QStringLiteral("MenuAction"));
    connect(m_aboutMenu, &QAction::triggered, this, &Vsca2_MainWindow::displayAbout);
    m_aboutTool = make();
    connect(m_aboutTool, &QAction::triggered, this, &Vsca2_MainWindow::displayAbout);
    m_log = make();
    applyActionLook(m_log, 59821, mainWindowTr("Log"), mainWindowTr("Display the log dialog"));
    connect(m_log, &QAction::triggered, this, &Vsca2_MainWindow::displayLogWindow);

    // Both actions come from the undo stack, which enables and disables them as steps come and go.
    m_undo = undoStack()->createUndoAction(this, QStringLiteral("&") + mainWindowTr("Undo"));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = undoStack()->createRedoAction(this, QStringLiteral("&") + mainWindowTr("Redo"));
    m_redo->setShortcut(QKeySequence::Redo);
    if (Vsca2_Style *style = Vsca2_Style::instance()) {
        m_undo->setIcon(*style->icon(59760));
        m_redo->setIcon(*style->icon(59759));
    }

    m_viewMode = make();
    connect(m_viewMode, &QAction::triggered, this, &Vsca2_MainWindow::toggleViewMode);
    m_alwaysOnTop = make();
    connect(m_alwaysOnTop, &QAction::triggered, this, &Vsca2_MainWindow::onAlwaysOnTopTriggered);
    m_settings = make();
    connect(m_settings, &QAction::triggered, this, &Vsca2_MainWindow::editSceneSettings);
    m_dmxInput = make();
    connect(m_dmxInput, &QAction::triggered, this, &Vsca2_MainWindow::onViewDmx);
    m_translate = make();
    m_rotate = make();
    m_scale = make();
    // The three modes exclude each other through onSwitchTransformModeTriggered, not through an
    // action group.
    for (QAction *action : {m_translate, m_rotate, m_scale}) {
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, &Vsca2_MainWindow::onSwitchTransformModeTriggered);
    }
    // Matches the transformMode 0 the views were given when they were made.
    m_translate->setChecked(true);
    m_snapGrid = make();
    m_snapObjects = make();
    for (QAction *action : {m_snapGrid, m_snapObjects}) {
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, &Vsca2_MainWindow::onSnappingTriggered);
    }
}

void Vsca2_MainWindow::createMenus()
{
    QMenuBar *bar = hostMenuBar();
    m_fileMenu = bar->addMenu(mainWindowTr("File"));
    m_fileMenu->addActions({m_new, m_open, m_save, m_saveAs});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_startWithLast);
    m_fileMenu->addAction(m_restoreDefaults);
    m_fileMenu->addSeparator();
    m_fileMenu->addActions(m_recent);
    // Shown by updateRecentFiles only while at least one recent file is listed, so an empty list
    // leaves no stray line at the end of the menu.
    m_recentSeparator = m_fileMenu->addSeparator();
    m_recentSeparator->setVisible(false);

    QMenu *camera = bar->addMenu(QStringLiteral("Camera"));
    camera->addActions(m_cameraActions);
    camera->addAction(m_movie);

    m_languageMenu = bar->addMenu(QStringLiteral("Language"));
    m_languages = new QActionGroup(this);
    m_languages->setExclusive(true);
    for (int i = 0; i < QtKvlWord::getNumberOfLanguages(); ++i) {
        QAction *action = m_languageMenu->addAction(QtKvlWord::getNameOfLanguage(i));
        // The index of the language travels in the action; retranslate compares it with the
        // current language, and onLanguageTriggered stores it in the settings.
        action->setData(i);
        action->setCheckable(true);
        action->setChecked(i == QtKvlWord::getLanguage());
        m_languages->addAction(action);
        connect(action, &QAction::triggered, this, &Vsca2_MainWindow::onLanguageTriggered);
    }

    QMenu *help = bar->addMenu(QStringLiteral("?"));
    help->addAction(m_aboutMenu);
    help->addAction(m_log);
}

void Vsca2_MainWindow::createToolBar()
{
    QToolBar *bar = addToolBar(tr("Main"));
    bar->setObjectName(QStringLiteral("mainToolBar"));
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFixedHeight(32);
    bar->addAction(m_undo);
    bar->addAction(m_redo);
    bar->addSeparator();
    bar->addAction(m_viewMode);
    bar->addAction(m_alwaysOnTop);
    bar->addAction(m_settings);
    bar->addSeparator();
    bar->addAction(m_dmxInput);
    bar->addSeparator();
    bar->addActions({m_translate, m_rotate, m_scale});
    bar->addSeparator();
    bar->addActions({m_snapGrid, m_snapObjects});
    bar->addSeparator();
    bar->addAction(m_aboutTool);
    bar->addSeparator();
}

void Vsca2_MainWindow::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(false);
    // Adds one caption and value pair behind a separator. The value label goes out through the
    // pointer and the caption is returned for the one caller that changes it later. With a width
    // of 140 the box is fixed at 140 and the value at 120, so a changing rate does not shift its
    // neighbours; a width of 0 lets the pair size itself.
    auto group = [bar](const QString &caption, QLabel **value, int width) {
        bar->addPermanentWidget(new CVerticalSeparator(bar));
        auto *box = new QWidget(bar);
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *label = new QLabel(caption, box);
        layout->addWidget(label);
        *value = new QLabel(box);
        (*value)->setObjectName(QStringLiteral("value"));
        layout->addWidget(*value);
        if (width > 0) {
            box->setFixedWidth(width);
            (*value)->setFixedWidth(width - 20);
        }
        bar->addPermanentWidget(box);
        return label;
    };
    group(mainWindowTr("Renderer:"), &m_rendererValue, 0);
    group(QStringLiteral("OpenGL"), &m_versionValue, 0);
    // Wide enough for a rate and a render size such as "25 (1920x1080)".
    group(mainWindowTr("FPS:"), &m_fpsValue, 140);
    group(mainWindowTr("Points: "), &m_pointsValue, 0);
    // The caption is empty because updateControllerStatus writes both labels, "Stand Alone" or
    // "Controlled by" with a name.
    m_controllerCaption = group(QString(), &m_controllerValue, 0);
    // The engine may have been initialised already (the views are made
    // before the status line): show what it told.
    updateRendererLabel();
}

// --- operations for the other parts of the program -----------------------------

void Vsca2_MainWindow::beginBusy(const QString &message)
{
    setCursor(Qt::WaitCursor);
    m_busy->setGeometry(rect());
    m_busy->start(message);
    // Paints the indicator before the caller starts work that blocks the event loop. User input is
    // held back, so no command can start in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Undoes beginBusy and, when Cancel was offered, processBusyEvents too. The event filter must go
// together with the button, and a path that leaves the work early must come through here as well,
// or the window stays covered.
void Vsca2_MainWindow::endBusy()
{
    if (m_busyCancel->isVisible()) {
        m_busyCancel->hide();
        qApp->removeEventFilter(this);
    }
    // A click that came after the last processBusyEvents must not cancel the next piece of work.
    m_busyCancelled = false;
    m_busy->stop();
    unsetCursor();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool Vsca2_MainWindow::isBusy() const
{
    // The indicator is null until setupUi has run, which counts as not busy.
    return m_busy && m_busy->isVisible();
}

// Called repeatedly by long work: keeps the window painting, offers Cancel from the first call on,
// and returns true once when it was clicked since the last call. Outside of beginBusy and endBusy
// it just handles events without user input and returns false.
bool Vsca2_MainWindow::processBusyEvents()
{
    if (!isBusy()) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return false;
    }
    // Below the spinner, in the middle.
    const QSize hint = m_busyCancel->sizeHint().expandedTo(QSize(100, 0));
    const QPoint centre = m_busy->rect().center();
    // Placed again on each call, as the window may have been resized meanwhile. With a button 100
    // wide, a centre at (400, 300) and a spinner of 64, the left edge is 400 - 50 = 350 and the
    // top is 300 + 32 + 24 = 356.
    m_busyCancel->setGeometry(QRect(QPoint(centre.x() - hint.width() / 2, centre.y() + m_busy->spinnerSize() / 2 + 24),
                                    hint));
    // The filter goes in with the first showing, so later calls do not install it again; endBusy
    // tests the same visibility to take it out.
    if (!m_busyCancel->isVisible()) {
        m_busyCancel->show();
        m_busyCancel->raise();
        qApp->installEventFilter(this);
    }
    // User input is let in here, unlike in the other calls, or the button could not be clicked;
    // eventFilter stops what is meant for other widgets.
    QApplication::processEvents();
    // The flag is read and cleared together, so one click is reported to one call.
    const bool cancelled = m_busyCancelled;
    m_busyCancelled = false;
    return cancelled;
}

// Sees the events of the whole application, as it is installed on qApp. Returning true swallows an
// event; returning false lets it go on.
bool Vsca2_MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // While Cancel is offered, input reaches that button only: no click,
    // key or shortcut starts anything else in the middle of the work.
    if (!m_busyCancel || !m_busyCancel->isVisible())
        return QMainWindow::eventFilter(watched, event);
    // A dialog the work opens (a warning that a model failed, cancelled
    // ones too) takes its own input: the work waits for its answer.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && watched->isWidgetType()) {
        // The dialog and the widgets inside it are let through; the rest of the program stays
        // blocked behind it.
        auto *widget = static_cast<QWidget *>(watched);
        if (widget == modal || modal->isAncestorOf(widget))
            return QMainWindow::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Shortcut:
        return true;
    // Accepting tells Qt that the key is not to be used as a shortcut; the plain key press that
    // follows is then swallowed below.
    case QEvent::ShortcutOverride:
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Window-level events go on to their widget, which is checked then.
        if (!watched->isWidgetType())
            return false;
        // Input for any other widget is swallowed; the Cancel button still gets its own.
        return watched != m_busyCancel;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

// Runs the dialog over the dimmed window and returns the result of exec. The dialog becomes a
// child of the overlay and stays so afterwards, so one created on the stack must be destroyed
// before the window, as a local variable of the caller is.
int Vsca2_MainWindow::showOverlay(QDialog *dialog)
{
    m_overlay->setDialog(dialog);
    // The dialog stays a modal window of its own over the dimmed window
    // (the program waits for the answer) and keeps its own background: a
    // transparent one is drawn black where no compositor blends windows.
    dialog->setParent(m_overlay, dialog->windowFlags());
    // The overlay has to be visible and laid out before exec, because exec does not return until
    // the dialog is answered.
    m_overlay->show();
    m_overlay->layoutOverlay();
    m_overlay->raise();
    const int result = dialog->exec();
    m_overlay->hide();
    // The overlay must not keep a pointer to a dialog that its caller may destroy next.
    m_overlay->setDialog(nullptr);
    return result;
}

// May be called before createActions has made the Save action; such a call has no effect.
void Vsca2_MainWindow::setSaveEnabled(bool on)
{
    if (m_save)
        m_save->setEnabled(on);
}

// The mark follows isWindowModified, not the argument, so callers have to set the window's
// modified state before they call this.
void Vsca2_MainWindow::updateTitle(bool modified)
{
    Q_UNUSED(modified)
    // Qt shows the "*" in place of the placeholder while the window is modified.
    setWindowTitle(CViscora2App::projectTitle() + QStringLiteral("[*]"));
    // The frame is a window of its own whose modified state is not set here, so the "*" is written
    // into its title as text.
    if (auto *frame = qobject_cast<QMainWindowBorderless *>(parentWidget()))
        frame->setWindowTitle(QApplication::applicationName() + QStringLiteral(" - ") + CViscora2App::projectTitle()
                              + (isWindowModified() ? QStringLiteral("*") : QString()));
}

void Vsca2_MainWindow::updateStatusFps(double fps)
{
    if (!m_fpsValue)
        return;
    // A negative rate means there is none to show, so the field is emptied.
    if (fps < 0) {
        m_fpsValue->clear();
        return;
    }
    const QSize size = CEngine::instance()->renderSize();
    // The rate is rounded to a whole number: 24.6 at a render size of 1920 by 1080 reads "25
    // (1920x1080)".
    m_fpsValue->setText(QString::number(fps, 'f', 0)
                        + QStringLiteral(" (%0x%1)").arg(QString::number(double(size.width()), 'g'),
                                                         QString::number(double(size.height()), 'g')));
}

void Vsca2_MainWindow::setPointCount(int count)
{
    if (m_pointsValue)
        m_pointsValue->setText(QString::number(count));
}

// An empty argument keeps the text known so far. That lets resizeEvent and createStatusBar call
// this without arguments to show the stored texts again, and lets the engine report before the
// labels exist.
void Vsca2_MainWindow::updateRendererLabel(const QString &renderer, const QString &version)
{
    if (!renderer.isEmpty())
        m_rendererText = renderer;
    if (!version.isEmpty())
        m_versionText = version;
    // The text is cut to the width of the label but never to less than 220 pixels. A label that is
    // still empty and narrow would otherwise cut its own text down to almost nothing and stay that
    // way.
    if (m_rendererValue)
        m_rendererValue->setText(m_rendererValue->fontMetrics().elidedText(m_rendererText, Qt::ElideRight,
                                                                           qMax(220, m_rendererValue->width())));
    if (m_versionValue)
        m_versionValue->setText(m_versionText);
}

// Works out afresh what the status line says: "Controlled by" with the controller's name, or
// "Stand Alone", with the reason when a link was refused. It runs on each retranslation as well,
// so it has to stand being called at any time, also before the status line exists.
void Vsca2_MainWindow::updateControllerStatus()
{
    if (!m_controllerCaption || !m_controllerValue)
        return;
    CAppSettings *settings = CAppSettings::instance();
    CViscora2App *app = CViscora2App::instance();
    CCom3D2 *link = app ? app->link() : nullptr;
    const QString name = settings ? settings->controllerTitle() : QString();
    bool followed = false;
    if (!name.isEmpty() && app && app->isControlled()) {
        // The comparison is repeated until it finds a difference; an equal version leaves
        // m_versionChecked false, so a later mismatch is still reported, once.
        if (!m_versionChecked && link && link->settings()) {
            const int compared = link->settings()->compareVersions();
            // Marked before the box: while it is up, the link's signals and
            // every resize come back here, and they must not ask again.
            if (compared != 0)
                m_versionChecked = true;
            // Below zero this program is the one to update, so its own product title is named;
            // above zero it is the controller, so the message carries the controller's name.
            if (compared < 0) {
                logMessage(3, 0, "%s %s", qUtf8Printable(mainWindowTr("Please update")),
                           qUtf8Printable(settings->productTitle()));
            } else if (compared > 0) {
                logMessage(3, 0, "%s %s to use this version of Viscora 2",
                           qUtf8Printable(mainWindowTr("Please use the last")), qUtf8Printable(name));
            }
        }
        // A controller of another link version is seen but not followed.
        followed = !link || link->mayAttachData();
    }
    const QString refusal = link ? link->refusal() : QString();
    m_controllerValue->setToolTip(refusal);
    if (followed) {
        m_controllerCaption->setText(mainWindowTr("Controlled by"));
        // The instance followed, among the controllers of this machine.
        const quint32 pid = link ? link->settings()->controllerProcessId() : 0;
        m_controllerValue->setText(pid ? mainWindowTr("%1 (pid %2)").arg(name).arg(pid) : name);
    } else {
        m_controllerCaption->setText(mainWindowTr("Stand Alone"));
        // Why a controller of this user is not followed, when one was refused.
        QString shown = refusal;
        // The prefix is dropped because the text stands in brackets of its own: "Com3D2 : busy" is
        // shown as "(link refused: busy)". The tool tip keeps the full text.
        shown.remove(QStringLiteral("Com3D2 : "));
        m_controllerValue->setText(shown.isEmpty() ? QString() : mainWindowTr("(link refused: %1)").arg(shown));
    }
    // Each change of what the status line says of the controller is logged.
    const QString status = (m_controllerCaption->text() + QLatin1Char(' ') + m_controllerValue->text()).trimmed();
    // This method runs often with nothing changed, and without the comparison each run would add a
    // line to the log.
    if (status != m_loggedControllerStatus) {
        m_loggedControllerStatus = status;
        logMessage(1, 0, "%s", qUtf8Printable(status));
    }
}

// Switches between the given view alone and all four, in build view only; the live view stays with
// its single view.
void Vsca2_MainWindow::toggleViewOnly(QWidget *view)
{
    if (!m_buildView)
        return;
    m_fourViews = !m_fourViews;
    // When the switch goes back to four views, the view passed is ignored.
    showAllViews(m_fourViews, view);
    updateGeometry();
}

// With all false, "only" has to be one of m_views; any other pointer, null included, would hide
// the four containers together.
void Vsca2_MainWindow::showAllViews(bool all, QWidget *only)
{
    for (int i = 0; i < 4; ++i) {
        QWidget *container = m_containers[i];
        const bool shown = all || m_views[i] == only;
        // Taken out in both cases, so a container that was already in the grid is not entered a
        // second time. It returns to its own cell, so a single view fills the area while the empty
        // cells take no part.
        m_grid->removeWidget(container);
        if (shown) {
            m_grid->addWidget(container, mainWindowViewCell[i][0], mainWindowViewCell[i][1]);
            container->show();
        } else {
            container->hide();
        }
    }
}

// Serves as the start screen and as the About box. One left from an earlier call is deleted later,
// not at once, as its own events may still be under way.
void Vsca2_MainWindow::showSplash(bool aboutMode)
{
    if (m_splash)
        m_splash->deleteLater();
    m_splash = new QKvlSplashScreen(aboutMode ? 1 : 0, this);
    CViscora2App *app = CViscora2App::instance();
    m_splash->versionText = QStringLiteral("Version %1 (Build: %2) from %3")
                                .arg(QApplication::applicationVersion(), buildNumber(),
                                     app ? app->buildDate().toString(QStringLiteral("MMM d yyyy")) : QString());
    m_splash->setPixmap(QPixmap(QStringLiteral(":/splash/splash2x")));
    if (!aboutMode)
        m_splash->setMessage(mainWindowTr("Starting") + QStringLiteral("..."));
    m_splash->show();
    m_splash->raise();
    m_splash->setFocus();
    // At start the event loop is not running yet; this short turn lets the splash paint itself
    // while loading goes on.
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void Vsca2_MainWindow::closeSplash()
{
    if (m_splash)
        m_splash->accept();
}

// The new setting has to be stored before this is called: retranslate reads the icon and the tip
// of the action from the settings, not from the argument.
void Vsca2_MainWindow::applyAlwaysOnTop(bool on)
{
    retranslate();
    QWidget *top = window();
    if (top == this && !parentWidget()) {
        // Nothing is done when the native window exists and already has the flag as asked, which
        // spares a needless hide and show.
        if (testAttribute(Qt::WA_WState_Created) && bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
            return;
        // Changing a window flag hides the window in Qt, so it has to be shown again.
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
        return;
    }
    if (auto *frame = qobject_cast<QMainWindowBorderless *>(top)) {
        if (bool(frame->windowFlags() & Qt::WindowStaysOnTopHint) != on) {
            // Read before the flag is changed, as the change hides the frame; a frame that was not
            // visible stays hidden.
            const bool visible = frame->isVisible();
            frame->setWindowFlag(Qt::WindowStaysOnTopHint, on);
            if (visible)
                frame->show();
        }
    }
}

// Does nothing when the first view is not an OpenGL widget, as with a placeholder, or when there
// are no views yet.
void Vsca2_MainWindow::makeViewCurrent()
{
    if (auto *view = qobject_cast<QOpenGLWidget *>(m_views.value(0)))
        view->makeCurrent();
}

// --- texts --------------------------------------------------------------------

void Vsca2_MainWindow::applyViewModeLook()
{
    // One rule, after a switch and after a retranslation alike: the action
    // names and pictures the view that a click switches to.
    if (m_buildView)
        applyActionLook(m_viewMode, 59711, mainWindowTr("Live view"), mainWindowTr("Live view"));
    else
        applyActionLook(m_viewMode, 59712, mainWindowTr("Build view"), mainWindowTr("Build view"));
}

// Sets the texts, tips and icons again in the current language. It also runs for a change of the
// always-on-top setting, so it must not alter state that the user set, such as the checked mode
// actions.
void Vsca2_MainWindow::retranslate()
{
    // Before createActions there is nothing to translate, and the pointers used below are null.
    if (!m_new)
        return;
    for (QAction *action : m_languages->actions())
        action->setChecked(action->data().toInt() == QtKvlWord::getLanguage());
    applyActionLook(m_new, 59830, mainWindowTr("New"), mainWindowTr("Create a new project"));
    applyActionLook(m_open, 59817, mainWindowTr("Open..."), mainWindowTr("Open an existing project"));
    applyActionLook(m_save, 59848, mainWindowTr("Save"), mainWindowTr("Save the current project"));
    applyActionLook(m_saveAs, 59849, mainWindowTr("Save as..."),
                    mainWindowTr("Save the current project under a new name"));
    // Same order as m_cameraActions and as the switch in onCameraChanged; moving a row gives a
    // shortcut the wrong name.
    const char *const cameraTexts[6][2] = {{"Default", "Reset the camera position"}, {"Front", "View from the front"},
                                           {"Left", "View from the left"},           {"Back", "View from the back"},
                                           {"Right", "View from the right"},         {"Top", "View from the top"}};
    for (int i = 0; i < 6; ++i)
        applyActionLook(m_cameraActions[i], 59856, mainWindowTr(cameraTexts[i][0]), mainWindowTr(cameraTexts[i][1]));
    applyActionLook(m_movie, 59841, mainWindowTr("Movie recorder"), mainWindowTr("Make an video"));
    const QString aboutTip = mainWindowTr("About...") + QStringLiteral(" ") + QApplication::applicationName();
    applyActionLook(m_aboutMenu, 59788, mainWindowTr("About..."), aboutTip);
    applyActionLook(m_aboutTool, 59788, mainWindowTr("About..."), aboutTip);
    CAppSettings *settings = CAppSettings::instance();
    // Icon and tip tell what a click would do next, so they depend on the stored setting; without
    // settings the window counts as not on top.
    const bool onTop = settings && settings->alwaysOnTop();
    applyActionLook(m_alwaysOnTop, onTop ? 59831 : 59828, mainWindowTr("Always on top"),
                    onTop ? mainWindowTr("Remove this dialog always on top") : mainWindowTr("Keep this dialog always on top"));
    applyActionLook(m_settings, 59852, mainWindowTr("Settings..."), mainWindowTr("Settings..."));
    applyActionLook(m_dmxInput, 59811, mainWindowTr("DMX input"), mainWindowTr("DMX input"));
    applyActionLook(m_translate, 59735, mainWindowTr("Translate"), mainWindowTr("Allows to translate the selected object(s)"));
    applyActionLook(m_rotate, 59724, mainWindowTr("Rotate"), mainWindowTr("Allows to rotate the selected object(s)"));
    applyActionLook(m_scale, 59796, mainWindowTr("Scale"), mainWindowTr("Allows to scale the selected object(s)"));
    applyActionLook(m_snapGrid, 59927, mainWindowTr("Snap to grid"), mainWindowTr("Snap to grid"));
    applyActionLook(m_snapObjects, 59778, mainWindowTr("Snap to objects"), mainWindowTr("Snap to objects"));
    m_snapGrid->setEnabled(true);
    m_snapObjects->setEnabled(true);
    m_fileMenu->setTitle(mainWindowTr("File"));
    applyViewModeLook();
    updateControllerStatus();
}

// --- slots of the window ----------------------------------------------------------

void Vsca2_MainWindow::toggleViewMode()
{
    // Leaving the build view hides the docks and keeps the first view, whichever one was shown
    // alone before. Entering it brings back the docks and all four views, so a single view chosen
    // earlier is not remembered.
    if (m_buildView) {
        for (CDockWidget *dock : m_docks)
            dock->hide();
        for (QWidget *view : m_views)
            view->setProperty("viewMode", 0);
        m_buildView = false;
        m_fourViews = false;
        showAllViews(false, m_views.first());
    } else {
        m_fourViews = true;
        m_buildView = true;
        for (CDockWidget *dock : m_docks)
            dock->show();
        showAllViews(true, nullptr);
        for (QWidget *view : m_views)
            view->setProperty("viewMode", 1);
    }
    // Runs after m_buildView has changed, because the action shows the mode that the next click
    // leads to.
    applyViewModeLook();
}

void Vsca2_MainWindow::toggleStartWithLastShow()
{
    if (CAppSettings *settings = CAppSettings::instance())
        settings->setStartWithLastShow(m_startWithLast->isChecked());
}

void Vsca2_MainWindow::restoreDefaultSettings()
{
    CAppSettings *settings = CAppSettings::instance();
    if (!settings)
        return;
    // The check mark and the window flag do not follow the settings by themselves, so both are
    // brought in line right after the reset.
    settings->restoreDefaults();
    m_startWithLast->setChecked(settings->startWithLastShow());
    applyAlwaysOnTop(settings->alwaysOnTop());
}

void Vsca2_MainWindow::onAlwaysOnTopTriggered()
{
    CAppSettings *settings = CAppSettings::instance();
    if (!settings)
        return;
    // The setting is turned over first; applyAlwaysOnTop reads it again for the look of the
    // action.
    settings->setAlwaysOnTop(!settings->alwaysOnTop());
    applyAlwaysOnTop(settings->alwaysOnTop());
}

void Vsca2_MainWindow::onCameraChanged()
{
    QObject *source = sender();
    CCamera *camera = CEngineSettings::instance().camera();
    // The index stands for the view: Ctrl+1 is 0 and resets the camera, Ctrl+3 is 2 and calls
    // setViewYaw270. An action outside the list, such as the movie recorder, gives -1. The slot
    // depends on sender(), so a direct call matches no action.
    const int which = m_cameraActions.indexOf(qobject_cast<QAction *>(source));
    switch (which) {
    case 0:
        camera->reset();
        break;
    case 1:
        camera->setViewFront();
        break;
    case 2:
        camera->setViewYaw270();
        break;
    case 3:
        camera->setViewYaw180();
        break;
    case 4:
        camera->setViewYaw90();
        break;
    case 5:
        camera->setViewTop();
        break;
    default:
        if (source == m_movie)
            openMovieRecorder();
        break;
    }
}

void Vsca2_MainWindow::onLanguageTriggered()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    for (QAction *a : m_languages->actions())
        a->setChecked(a == action);
    if (CAppSettings *settings = CAppSettings::instance())
        settings->setLanguageByIndex(action->data().toInt());
    // Comes after the settings have been given the new index, so the texts are fetched when the
    // choice is already made.
    ITranslatable::retranslateAll();
}

void Vsca2_MainWindow::onSnappingTriggered()
{
    CVscaProject *project = CVscaProject::current();
    // Both flags are copied whichever action was clicked, so project and buttons agree after each
    // click.
    project->snapToGrid = m_snapGrid->isChecked();
    project->snapToObjects = m_snapObjects->isChecked();
}

void Vsca2_MainWindow::onSwitchTransformModeTriggered()
{
    auto *action = qobject_cast<QAction *>(sender());
    const QList<QAction *> modes = {m_translate, m_rotate, m_scale};
    // The position in the list is the number the views get: translate 0, rotate 1, scale 2. A call
    // that comes from another sender gives -1 and changes nothing.
    const int mode = modes.indexOf(action);
    if (mode < 0)
        return;
    // A click on the mode already active has just unchecked it; this loop checks it again.
    // setChecked does not emit triggered, so the slot is not entered anew.
    for (QAction *a : modes)
        a->setChecked(a == action);
    for (QWidget *view : m_views)
        view->setProperty("transformMode", mode);
}

void Vsca2_MainWindow::onViewDmx()
{
    // There is one monitor at a time: a second request brings the open one to the front.
    if (m_dmxMonitor) {
        m_dmxMonitor->raise();
        m_dmxMonitor->activateWindow();
        return;
    }
    auto *monitor = new QDialogDmxOut(this);
    m_dmxMonitor = monitor;
    // The dialog is still sending its signal here, so it is deleted later and not at once. The
    // pointer is cleared right away, so a new request opens a new monitor even before the old one
    // is gone.
    connect(monitor, &QDialog::finished, this, [this, monitor] {
        monitor->deleteLater();
        m_dmxMonitor = nullptr;
    });
    monitor->setModal(false);
    monitor->show();
}

// Null while no recorder is open, so callers have to test the result.
QDialogMovieRecorder *Vsca2_MainWindow::movieRecorder() const
{
    return qobject_cast<QDialogMovieRecorder *>(m_movieRecorder.data());
}

void Vsca2_MainWindow::openMovieRecorder()
{
    if (m_movieRecorder) {
        m_movieRecorder->raise();
        m_movieRecorder->activateWindow();
        return;
    }
    auto *recorder = new QDialogMovieRecorder(this);
    m_movieRecorder = recorder;
    // Closing is handled as for the DMX monitor: the pointer is cleared at once and the dialog
    // deleted when control is back in the event loop.
    connect(recorder, &QDialog::finished, this, [this, recorder] {
        recorder->deleteLater();
        m_movieRecorder = nullptr;
    });
    // Not modal, so the main window can be used while the recorder is open.
    recorder->setModal(false);
    recorder->show();
}

void Vsca2_MainWindow::displayAbout()
{
    // With Ctrl held, the style sheet is read and installed again before the box appears, which
    // shows changes to it without a restart.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        if (Vsca2_Style *style = Vsca2_Style::instance()) {
            style->reloadStyleSheet();
            QKvlStyle::install(style, this);
        }
    }
    showSplash(true);
}

void Vsca2_MainWindow::displayLogWindow()
{
}

void Vsca2_MainWindow::editSceneSettings()
{
    // The dialog applies what is typed as it is typed (and marks the scene
    // modified for the stage size it saves); Cancel puts it all back.
    CSceneSettingsDialog dialog(this);
    dialog.exec();
}

void Vsca2_MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Both are null until setupUi has made them, and a resize can come earlier.
    if (m_busy)
        m_busy->setGeometry(rect());
    if (m_overlay)
        m_overlay->layoutOverlay();
    // The renderer text is cut to the width of its label, so it has to be cut anew for the new
    // size.
    updateRendererLabel();
}

void Vsca2_MainWindow::closeEvent(QCloseEvent *event)
{
    // False means that the user cancelled, that saving failed or that the controller is ending the
    // program; the window then stays open and no dock layout is stored.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    for (int i = 0; i < 4 && i < m_docks.size(); ++i)
        m_docks[i]->saveLayout();
    event->accept();
}

// --- project files ------------------------------------------------------------

QString Vsca2_MainWindow::askSavePath(const QString &proposed)
{
    QFileDialog dialog(this, mainWindowTr("Save as..."), proposed,
                       QApplication::applicationName() + QStringLiteral(" project (*.vsca2)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without extension is saved as a project (and confirmed
    // under that name when it exists).
    dialog.setDefaultSuffix(QStringLiteral("vsca2"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // An empty string is how saveProjectAs learns that the dialog was cancelled.
    return dialog.selectedFiles().constFirst();
}

QString Vsca2_MainWindow::askOpenPath(const QString &folder)
{
    return QFileDialog::getOpenFileName(this, mainWindowTr("Open ..."), folder,
                                        QApplication::applicationName() + QStringLiteral(" project (*.vsca2);;")
                                            + QStringLiteral("Viscora project (*.vscas *.vscasd)"));
}

void Vsca2_MainWindow::reportError(const QString &title, const QString &text)
{
    QBorderlessMessageBox::showCritical(this, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void Vsca2_MainWindow::reportWarning(const QString &title, const QString &text)
{
    QBorderlessMessageBox::showWarning(this, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

QStringList Vsca2_MainWindow::recentFiles() const
{
    CAppSettings *settings = CAppSettings::instance();
    // Without a settings file there is no list to read, and the menu then shows no recent files.
    if (!settings || !settings->file())
        return QStringList();
    QStringList list = settings->value(mainWindowRecentKey).toStringList();
    // The list comes from a file: keep it to its length.
    while (list.size() > MaxRecentFiles)
        list.removeLast();
    return list;
}

// Moves "first" to the head and takes out "dropped"; an empty string skips that part. With the
// list A, B, C, opening C gives C, A, B. The menu is updated from the stored list at the end.
void Vsca2_MainWindow::rememberRecent(const QString &first, const QString &dropped)
{
    CAppSettings *settings = CAppSettings::instance();
    if (!settings || !settings->file())
        return;
    QStringList list = settings->value(mainWindowRecentKey).toStringList();
    if (!dropped.isEmpty())
        list.removeAll(dropped);
    if (!first.isEmpty()) {
        // Removed before it is put in front, so a file opened again moves up and is not listed
        // twice.
        list.removeAll(first);
        list.prepend(first);
    }
    while (list.size() > MaxRecentFiles)
        list.removeLast();
    settings->setValue(mainWindowRecentKey, list);
    updateRecentFiles();
}

void Vsca2_MainWindow::updateRecentFiles()
{
    const QStringList list = recentFiles();
    const int n = qMin(list.size(), MaxRecentFiles);
    for (int i = 0; i < m_recent.size(); ++i) {
        if (i < n) {
            // The file name is filled in last, so a "%1" inside it is not taken for a place to
            // fill. The first entry reads "&1 tour.vsca2", where "&" makes the digit its menu key.
            m_recent[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(list[i]).fileName()));
            // The menu shows just the file name; openRecentProject needs the full path and takes
            // it from here.
            m_recent[i]->setData(list[i]);
            m_recent[i]->setVisible(true);
        } else {
            m_recent[i]->setVisible(false);
        }
    }
    if (m_recentSeparator)
        m_recentSeparator->setVisible(n > 0);
}

// An empty path means a project without a file: it gets the default name, and m_named stays false
// so that the first save asks for a path. Runs after the project has been put in place, as it
// writes the path into the current one.
void Vsca2_MainWindow::setCurrentFile(const QString &path)
{
    // The mark and the Save action go together: a project just named has
    // nothing to save, even when reading it marked it on the way.
    setWindowModified(false);
    setSaveEnabled(false);
    const QString name = path.isEmpty() ? defaultFileName() : path;
    m_named = !path.isEmpty();
    setWindowFilePath(name);
    CVscaProject::current()->filePath = name;
    if (CAppSettings *settings = CAppSettings::instance()) {
        CFilePath last;
        last.setPath(name, CDirectoryPath::applicationDirectory());
        settings->setLastProject(last);
    }
    updateTitle(false);
}

// Turns the bytes of a file into the current project, and is finished when it returns, despite its
// name. The older type is transformed with the legacy key, a plain document is read as it is, and
// anything else is transformed with the project key. On failure it returns false, and "why" may
// name the fault.
bool Vsca2_MainWindow::loadProjectAsync(const QByteArray &bytes, const QString &type, QString *why)
{
    CUpdateLocker locker;
    QTimerLocker timerLocker(QStringLiteral("Vsca2_MainWindow::loadProjectAsync "));
    CAppSettings *settings = CAppSettings::instance();
    ARACrypt crypt;
    QByteArray document;
    if (type == QLatin1String("vscas")) {
        document = bytes;
        crypt.transformBytes(settings ? settings->legacyProjectKey() : QString::fromLatin1(ARACrypt::FallbackKey),
                             document);
        document.replace("\r\n", "\n");
        document = mainWindowWithDeclaration(document, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
    } else if (mainWindowIsPlainDocument(bytes)) {
        document = mainWindowWithDeclaration(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    } else {
        document = bytes;
        crypt.transformBytes(settings ? settings->projectKey() : QString::fromLatin1(ARACrypt::MainKey), document);
        document = mainWindowWithDeclaration(document, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    }
    auto *project = new CVscaProject();
    // The project becomes the current one before it is read, so code that asks for the current
    // project during reading gets this one and not its predecessor.
    CVscaProject::setCurrent(project);
    if (!CVscaProject::readProjectXml(project, document, type, why)) {
        // What was read of a damaged file is no project: a fresh one takes
        // its place.
        auto *fresh = new CVscaProject();
        CVscaProject::setCurrent(fresh);
        // There must be a usable current project after a failed read too, as the rest of the
        // window uses CVscaProject::current() without testing it.
        fresh->createNew();
        return false;
    }
    // Observers are told after the whole document was read, so they do not see a half-filled
    // project.
    IProjectObserver::notifyAll(project, 3);
    return true;
}

bool Vsca2_MainWindow::openProject(const QString &path)
{
    // Lets the window repaint where a file dialog has just closed; user input is held back so that
    // no other command starts now.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QFile file(path);
    const QString failure =
        mainWindowTr("Could not open file %1.\nYou probably have no permissions to read this file or the file is "
                     "corrupted.\n Please make sure to have at least read permissions to the file and try again.")
            .arg(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportError(mainWindowTr("Could not open file"), failure);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // The extension alone picks the format here; the content is looked at later, and just for the
    // present format.
    const QString type = mainWindowIsOlderProject(path) ? QStringLiteral("vscas") : QStringLiteral("vsca2");
    QString why;
    const bool ok = loadProjectAsync(bytes, type, &why);
    if (ok) {
        updateTitle(false);
        reportMissingTextures();
        return true;
    }
    // The document's fault when it names one; else the file's permissions
    // may be the cause as well as damage.
    if (!why.isEmpty())
        reportError(mainWindowTr("Could not open file"), mainWindowTr("Could not open file %1.\n%2").arg(path, why));
    else
        reportError(mainWindowTr("Could not open file"), failure);
    return false;
}

void Vsca2_MainWindow::reportMissingTextures()
{
    // Said once for the project opened, every file named once; the objects
    // keep the names (the files may come back) and show without them.
    const QStringList missing = CVscaProject::current()->missingTextureFiles();
    if (missing.isEmpty())
        return;
    // With N + 3 files missing and a limit of N, the box lists N names and then "and 3 more", so
    // it cannot outgrow the screen.
    QStringList shown = missing.mid(0, MaxMissingTexturesShown);
    if (missing.size() > MaxMissingTexturesShown)
        shown << mainWindowTr("and %1 more").arg(missing.size() - MaxMissingTexturesShown);
    reportWarning(mainWindowTr("Pictures not found"),
                  mainWindowTr("These pictures and videos of the project were not found; the objects that use them "
                               "are drawn without them:")
                      + QLatin1Char('\n') + shown.join(QLatin1Char('\n')));
}

bool Vsca2_MainWindow::openFile(const QString &path)
{
    if (openProject(path)) {
        // Must come before the change for older projects below: it sets m_named and the project's
        // path, which an import then replaces.
        setCurrentFile(path);
        rememberRecent(path, QString());
        // An older project is imported, not opened: its file stays in its
        // own format, never overwritten by this one. The first save asks
        // where, proposing its name as a project of this program.
        if (mainWindowIsOlderProject(path)) {
            const QFileInfo older(path);
            // With m_named false, saveToItsFile goes through saveProjectAs.
            m_named = false;
            // "tour.vscas" is proposed as "tour.vsca2"; just the last extension is replaced, so
            // "tour.v2.vscas" becomes "tour.v2.vsca2".
            CVscaProject::current()->filePath =
                older.dir().filePath(older.completeBaseName() + QStringLiteral(".vsca2"));
        }
    } else {
        setCurrentFile(QString());
        // A file that could not be opened leaves the recent list, so openLastProject does not try
        // it again at the next start.
        rememberRecent(QString(), path);
    }
    CViscora2App::instance() ? CViscora2App::instance()->setModified(false) : void();
    return true;
}

void Vsca2_MainWindow::openExistingProject()
{
    // Asked before the file dialog, so a user who cancels here is not made to pick a file first.
    if (!maybeSave())
        return;
    CAppSettings *settings = CAppSettings::instance();
    QString folder = settings ? settings->openSavePath() : QString();
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString path = askOpenPath(folder);
    if (path.isEmpty())
        return;
    if (settings)
        settings->setOpenSavePath(QFileInfo(path).absolutePath());
    // The undo steps belong to the project about to be replaced, so they go before it does. A
    // cancelled dialog returns earlier and keeps them.
    clearUndoStack();
    openFile(path);
}

void Vsca2_MainWindow::openRecentProject()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !maybeSave())
        return;
    clearUndoStack();
    openFile(action->data().toString());
}

void Vsca2_MainWindow::openLastProject()
{
    const QStringList list = recentFiles();
    if (list.isEmpty()) {
        // Clears the modified mark first, so maybeSave inside createNewProject has nothing to ask.
        setCurrentFile(QString());
        createNewProject();
        return;
    }
    openFile(list.first());
}

void Vsca2_MainWindow::createNewProject()
{
    CUpdateLocker locker;
    if (!maybeSave())
        return;
    clearUndoStack();
    {
        QTimerLocker timerLocker(QStringLiteral("Vsca2_MainWindow::createNewProject "));
        auto *project = new CVscaProject();
        CVscaProject::setCurrent(project);
        project->createNew();
    }
    setCurrentFile(QString());
    if (CViscora2App *app = CViscora2App::instance()) {
        // A controlled program takes over the patch for the new project. This follows
        // setCurrentFile, and the modified mark is cleared again further down because filling the
        // project may set it.
        if (app->isControlled())
            CVscaProject::current()->ImportPatch();
    }
    CCamera *camera = CEngineSettings::instance().camera();
    // The pivot goes back to the origin before the camera is reset, so a pivot from the last
    // project does not carry over.
    camera->setPivot(QVector3D(0.0f, 0.0f, 0.0f));
    camera->reset();
    if (CViscora2App *app = CViscora2App::instance())
        app->setModified(false);
    setWindowModified(false);
    setSaveEnabled(false);
}

// Returns true when the caller may go on: nothing was modified, the changes were saved, or the
// user gave them up. A cancelled question, a failed save or a cancelled file dialog returns false,
// and the caller must then leave the project as it is.
bool Vsca2_MainWindow::maybeSave()
{
    CUpdateLocker locker;
    if (!isWindowModified())
        return true;
    CViscora2App *app = CViscora2App::instance();
    // Read before the question, so the test further down can tell an end that was already under
    // way from one that began while the box was open.
    const bool ending = app && app->isEndingForController();
    const QMessageBox::StandardButton answer = CSaveChangesDialog::ask(this, !ending);
    bool settled = false;
    switch (answer) {
    case QMessageBox::Yes:
        // While another save is running this one does not start, and the answer counts as not
        // settled.
        if (!m_saving) {
            m_saving = true;
            settled = saveToItsFile();
            m_saving = false;
        }
        break;
    case QMessageBox::No:
        settled = true;
        break;
    default:
        break;
    }
    // The mark is cleared after "No" as well, so the same flow does not ask a second time.
    if (settled) {
        if (app)
            app->setModified(false);
        setWindowModified(false);
    }
    // The controller closed while the question was up: the answer was the
    // last one, the flow that asked goes no further and the program ends
    // (asking again when the scene could not be saved).
    if (!ending && app && app->isEndingForController()) {
        app->endForController();
        return false;
    }
    return settled;
}

void Vsca2_MainWindow::saveOrDropBeforeEnd()
{
    CUpdateLocker locker;
    // Each turn waits for the user's answer.
    while (isWindowModified()) {
        // "Yes" with a failed save asks again; any other answer gives the changes up. So a full
        // disk does not lose the scene without a word.
        if (CSaveChangesDialog::ask(this, false) != QMessageBox::Yes || saveToItsFile())
            break;
    }
    if (CViscora2App *app = CViscora2App::instance())
        app->setModified(false);
    setWindowModified(false);
}

// A project with a file of its own is saved there without a question; a new or imported one goes
// through the file dialog.
bool Vsca2_MainWindow::saveToItsFile()
{
    return m_named ? saveProject(CVscaProject::current()->filePath) : saveProjectAs();
}

bool Vsca2_MainWindow::saveProject()
{
    // The file dialog and the busy indicator handle events, so the command could be triggered
    // again during a save; the flag turns such a second call away.
    if (m_saving)
        return false;
    m_saving = true;
    const bool saved = saveToItsFile();
    m_saving = false;
    return saved;
}

QString Vsca2_MainWindow::proposedSavePath() const
{
    CAppSettings *settings = CAppSettings::instance();
    QString folder = settings ? settings->openSavePath() : QString();
    // Never the program's own folder: it may be read-only and is replaced
    // by updates.
    if (folder.isEmpty() || isPathInside(QDir(folder).absolutePath() + QLatin1Char('/'),
                                         CDirectoryPath::applicationDirectory().path()))
        folder = QDir::homePath();
    // Just the file name is taken from the project; its folder comes from the settings or, failing
    // that, is the home folder.
    const QString name = QFileInfo(CVscaProject::current()->filePath).fileName();
    return QDir(folder).filePath(name.isEmpty() ? defaultFileName() : name);
}

bool Vsca2_MainWindow::saveProjectAs()
{
    QString path = askSavePath(proposedSavePath());
    if (path.isEmpty())
        return false;
    // Without an extension the Open dialog's filter would hide the file.
    const QFileInfo typed(path);
    // "show" becomes "show.vsca2", and "show." becomes "show.vsca2" too, without a second dot. A
    // name with any extension, such as "show.v2", is left as typed.
    if (typed.suffix().isEmpty())
        path += typed.fileName().endsWith(QLatin1Char('.')) ? QStringLiteral("vsca2") : QStringLiteral(".vsca2");
    if (CAppSettings *settings = CAppSettings::instance())
        settings->setOpenSavePath(QFileInfo(path).absolutePath());
    return saveProject(path);
}

// Writes the current project to the path and returns whether that worked. Name, recent list,
// modified mark and undo stack change after a successful write, so a failed save leaves the
// project modified and it can be saved again.
bool Vsca2_MainWindow::saveProject(const QString &path)
{
    CUpdateLocker locker;
    beginBusy(mainWindowTr("Saving project ..."));
    bool ok = false;
    QString why;
    {
        QTimerLocker timerLocker(QStringLiteral("Vsca2_MainWindow::saveProject "));
        QByteArray bytes;
        if (CVscaProject::writeProjectXml(CVscaProject::current(), bytes, buildNumber(), &why)) {
            CAppSettings *settings = CAppSettings::instance();
            ARACrypt crypt;
            // The bytes are transformed in place after the XML is complete; loadProjectAsync
            // reverses this with the same key, so both have to choose the key in the same way.
            crypt.transformBytes(settings ? settings->projectKey() : QString::fromLatin1(ARACrypt::MainKey), bytes);
            // QSaveFile writes to a temporary file and puts it in place of the target in commit. A
            // step that fails stops the chain before commit, so the earlier file survives a write
            // that breaks off.
            QSaveFile file(path);
            ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
            if (!ok)
                why = file.errorString();
        }
    }
    // Ends before any message box appears, so the box is not shown under the busy indicator and
    // the wait cursor.
    endBusy();
    if (!ok) {
        // The file on disk is left as it was; the message says why.
        reportWarning(mainWindowTr("An error occurred"),
                      why.isEmpty() ? mainWindowTr("Save File error")
                                    : mainWindowTr("Save File error") + QStringLiteral(": ") + why);
        return false;
    }
    rememberRecent(path, QString());
    setCurrentFile(path);
    setSaveEnabled(false);
    // The undo history ends with a save, so steps made before it cannot be taken back afterwards.
    clearUndoStack();
    if (CViscora2App *app = CViscora2App::instance())
        app->setModified(false);
    updateTitle(false);
    return true;
}
