#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "QTrovaPro2ViewTable.h"
#include "QTrovaPro2PropertiesHost.h"

class C2DFrameItem;
class CArea;
class CFixture;
class CFixtureBeamSelectionsShowArchi;
class CMappingItem;
class CRessourceManager;
class CScene;
class CSceneArchi;
class CShowArchi;
class CSADeviceInterface;
class CTouchControl;
class CTouchPage;
class CTimeLineArchi;
class CTimeLineBlock;
class CTimeLineBlockArchi;
class CTimeLineCue;
class QAction;
class QActionGroup;
class QVariant;
class QDockWidgetCustom;
class QKvlUndoCommand;
class QKvlUuidManager;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTimer;
class QTrovaPro2BusyIndicator;
class QTrovaPro2FloatingWindows;
class QTrovaPro2ProgramHost;
class QTrovaPro2SplashScreen;
class QKvlUndoCommand;
class QTrovaPro2ZoneBar;
class QtKvlBrokenLinkFixerDialog;
class QWidgetSwitchView;

// The controller's main window. Its window-modified mark is the project's
// unsaved-changes mark: every undo command's redo and undo sets it.
//
// It owns the project's life cycle (new, open, save, the save question), the
// docks and the central views, the zone row and the view switch, the busy
// state and the hidden command console. Editors are placed with setView();
// a place whose editor is not built yet stays empty.
class QTrovaPro2MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit QTrovaPro2MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Clears the undo stack, then releases the current show.
    ~QTrovaPro2MainWindow() override;

    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }

    static constexpr int kUndoLimit = 35;

    // What the engine tick needs of the window. The GUI thread publishes it
    // here as it changes, so the tick never touches a widget.
    enum ViewMode { EditorMode = 0, StandAloneMode = 1, SimulatorMode = 2 };
    int viewMode() const { return m_viewMode.load(std::memory_order_relaxed); }
    void setViewMode(int mode);
    // The 2D plan shows its Builder tab: playback pauses.
    bool isBuilderTabShown() const { return m_builderTab.load(std::memory_order_relaxed); }
    void setBuilderTabShown(bool shown) { m_builderTab.store(shown, std::memory_order_relaxed); }
    // The plan editor's list tab as the user sees it (Builder at start),
    // which the panels follow; the tick's pause above waits for a turn.
    bool isPlanBuilderTab() const { return m_planTab == 1; }
    void setPlanTab(int tab) { m_planTab = tab; }
    // The timeline editor's loop switch.
    bool isLoopEnabled() const { return m_loop.load(std::memory_order_relaxed); }
    void setLoopEnabled(bool on) { m_loop.store(on, std::memory_order_relaxed); }
    // The scene open in the timeline, DALI or fader editor (previewed while
    // no scene plays), or null. Set and read under the process lock.
    CScene *editedScene() const { return m_editedScene; }
    void setEditedScene(CScene *scene);
    // The scene editor shown under the plan (published for the tick).
    enum SceneEditor { NoSceneEditor = -1, TimeLineEditor = 0, DaliEditor = 1, FaderEditor = 2 };
    int shownSceneEditor() const { return m_shownSceneEditor.load(std::memory_order_relaxed); }
    // The block the properties panel shows (its own playback is previewed),
    // or null. Set and read under the process lock.
    CTimeLineBlock *propertiesBlock() const { return m_propertiesBlock; }
    void setPropertiesBlock(CTimeLineBlock *block);

    // End of every engine tick (engine thread): asks for one refresh of the
    // live views on the GUI thread; ticks that come while one is pending add
    // nothing. It only raises an atomic flag, which the GUI thread's own
    // timer picks up every kRefreshPollMs: the tick never takes a lock the
    // GUI thread holds (its event queue's, say), so a busy GUI cannot make a
    // tick late. The timer runs at the tick's own period: a faster one would
    // mostly wake the GUI thread for nothing.
    void timerUpdate();
    static constexpr int kRefreshPollMs = 40;
    quint64 periodicUpdateCount() const { return m_periodicUpdates.load(); }

    // Start-up splash: showSplash() opens it with the translated "Starting"
    // followed by "..."; each setSplashMessage() shows a step's text and lets
    // pending events run for at most 10 ms; closeSplashScreen() accepts it
    // and lets it go (nothing happens when there is none any more).
    void showSplash(const QPixmap &picture = QPixmap());
    void setSplashMessage(const QString &text);
    void closeSplashScreen();
    bool isSplashScreenVisible() const;
    QTrovaPro2SplashScreen *splashScreen() const { return m_splash; }

    // A Yes/No question over the window: 0 for Yes, 1 for anything else
    // (No, Escape, the close button, or the event loop ending under it).
    int question(const QString &title, const QString &text);
    // An Ok/Cancel question: 0 for Ok.
    int confirm(const QString &title, const QString &text);
    // Answers question() and confirm() in place of the message box (tests,
    // scripted runs); an empty handler restores the message box.
    using QuestionHandler = std::function<int(const QString &title, const QString &text)>;
    void setQuestionHandler(QuestionHandler handler) { m_questionHandler = std::move(handler); }

    // --- project life cycle ---------------------------------------------
    // The program's services (engine, outputs, update check); taken over.
    void setProgramHost(QTrovaPro2ProgramHost *host);
    QTrovaPro2ProgramHost *programHost() const { return m_host.get(); }
    // The open project (the current show), or null.
    CShowArchi *project() const;
    QString currentFile() const;

    // The answers of the save question.
    enum SaveAnswer { AnswerSave, AnswerDiscard, AnswerCancel };
    using SaveQuestionHandler = std::function<SaveAnswer(const QString &title, const QString &text)>;
    void setSaveQuestionHandler(SaveQuestionHandler handler) { m_saveQuestionHandler = std::move(handler); }
    // Error and information messages; by default a message box.
    using MessageHandler = std::function<void(const QString &title, const QString &text)>;
    void setMessageHandler(MessageHandler handler) { m_messageHandler = std::move(handler); }
    MessageHandler messageHandler() const { return m_messageHandler; }
    // The file chooser: (save, caption, folder, filter) -> path, empty when
    // cancelled; by default the desktop's file dialog.
    using FileDialogHandler =
        std::function<QString(bool save, const QString &caption, const QString &folder, const QString &filter)>;
    void setFileDialogHandler(FileDialogHandler handler) { m_fileDialogHandler = std::move(handler); }

    // When the project is modified: "The project has been modified." and
    // "Do you wish to save changes ?" with Save, Discard and Cancel. Save
    // saves (to the project's file, else as a new file) and returns whether
    // that worked; Discard returns true; Cancel false. Unmodified: true.
    bool maybeSave();
    // May the program close? False while a device operation runs; when the
    // project is modified asks "Save the changes?" (Yes saves, No goes on,
    // Cancel stays). With quit, a yes also ends the program.
    bool askToQuit(bool quit);
    // A new version has been downloaded: "Quit now to install it?" (Yes,
    // No); Yes then goes on as askToQuit(false). True when the program may
    // quit to install it.
    bool askToQuitForUpdate();

    // A new, empty project (with its first zone) in place of the open one;
    // asks nothing. The undo stack is emptied.
    void createNewProject();
    // Opens a ".arc2" project or a ".arcx" archive in place of the open
    // project, or imports a ".shw" show of the previous generation into a
    // new one (which has no file name: it is saved under a new one).
    // Interactive: the save question comes first (Cancel changes nothing).
    // A file that cannot be read gives a message naming it and a new empty
    // project; never a half-read one. True when the file opened.
    bool openFile(const QString &path, bool interactive = true);
    // Opens a project held in memory (one read back from a device) as a new
    // project that has no file yet and is marked modified. Bytes that are
    // not one complete project change nothing (DataDamaged); otherwise the
    // save question comes first, and Cancel keeps the open project
    // (DataKept).
    enum eDataOpen { DataOpened = 0, DataKept = 1, DataDamaged = 2 };
    eDataOpen openProjectData(const QByteArray &bytes);
    // Writes the project to the path (".arcx": the archive with its media).
    // On success the path becomes the project's file, the modified mark
    // goes, the undo stack is emptied and the recent list takes the file; on
    // failure the old file is left as it was, the mark stays and a message
    // names the file. True on success.
    bool saveFile(const QString &path);
    // A project read from an archive and saved as a plain project: its media
    // (unpacked in the temporary folder) may be copied beside the new file,
    // into a folder named after it, and the project then refers to the
    // copies. The handler answers in place of the dialog: (suggested folder)
    // -> folder to copy into, empty for no copy; Cancel of the dialog
    // cancels the save.
    using CopyMediaHandler = std::function<QString(const QString &folder)>;
    void setCopyMediaHandler(CopyMediaHandler handler) { m_copyMediaHandler = std::move(handler); }
    // Save (to the project's file; as a new file when it has none) and Save
    // As (asks for the file).
    bool save();
    bool saveAs();
    // The project the program opened at start-up is complete: the window
    // shows it (title, zones, views) and the recent list takes its file.
    void projectOpened();
    // True while a project is read: user input is kept out.
    bool isLoading() const { return m_loading; }

    // After a project was opened: the files it refers to that are missing
    // (media blocks, mapping-effect media, 2D frame pictures) are listed in
    // the "Broken links" dialog, shown only when there is one.
    void checkBrokenLinks();
    // Fills the dialog; returns the number of missing files.
    int scanBrokenLinks(QtKvlBrokenLinkFixerDialog *dialog);
    // Receives the filled dialog in place of showing it (tests).
    using BrokenLinkHandler = std::function<void(QtKvlBrokenLinkFixerDialog *dialog)>;
    void setBrokenLinkHandler(BrokenLinkHandler handler) { m_brokenLinkHandler = std::move(handler); }

    QStringList recentFiles() const;
    QMenu *recentMenu() const { return m_recentMenu; }
    // The file filter of the save dialogs, and of the open dialog (which
    // also offers the shows of the previous generation).
    static QString projectFileFilter();
    // What a project opened from that file left out on reading, said to the
    // user with the way to keep the original (File > Open and the command
    // line say the same).
    static QString partlyReadMessage(const QString &path, const CShowArchi *project);
    static QString openFileFilter();
    // The main window the widget is part of (itself or an ancestor), or
    // null. The window sits inside the program's frame, so a widget's own
    // top-level window() is the frame, not this window.
    static QTrovaPro2MainWindow *containing(const QWidget *widget);

    // --- views and docks ---------------------------------------------------
    // The main window's views, in the order OnUpdateView refreshes the first
    // seven. Each has its place: a dock or the central area.
    enum View {
        StandAloneSceneView,
        SceneView,
        StandAlonePageView,
        TouchDesignerView,
        DeviceView,
        TriggerTabView,
        FixtureView,
        PropertiesView,
        TimeLineWidget,
        DaliWidget,
        FaderView,
        SimulatorView,
        FixtureListView,
        PaletteView,
        ViewCount
    };
    static constexpr int UpdatedViewCount = FixtureView + 1;
    // The docks, named as their title bars show them.
    enum Dock { ProjectDock, FixtureListDock, ShortcutsDock, SelectedSceneDock, PropertiesDock, DevicesDock,
                TriggerDock, DockCount };

    // Builds the docks, the central area, the zone row and the view switch,
    // then restores the saved layout (a damaged one keeps the default).
    void createDocksAndViews();
    bool hasDocksAndViews() const { return m_central != nullptr; }
    QDockWidgetCustom *dock(Dock which) const { return m_docks[which]; }
    static QString dockTitle(Dock which);
    // Puts an editor into its place (replacing what was there); the window
    // owns it. Null empties the place.
    void setView(View which, QWidget *view);
    QWidget *view(View which) const { return m_views[which]; }
    // Brings a placed scene editor (timeline, DALI or fader view) to the
    // front of the scene editor area and publishes it for the tick.
    void showSceneEditor(View which);
    // The views by name (null until their editor is built and placed).
    QWidget *standAloneSceneView() const { return view(StandAloneSceneView); }
    QWidget *sceneView() const { return view(SceneView); }
    QWidget *standAlonePageView() const { return view(StandAlonePageView); }
    QWidget *touchDesignerView() const { return view(TouchDesignerView); }
    QWidget *deviceView() const { return view(DeviceView); }
    QWidget *triggerTabView() const { return view(TriggerTabView); }
    QWidget *fixtureView() const { return view(FixtureView); }
    QWidget *propertiesView() const { return view(PropertiesView); }
    QWidget *timeLineWidget() const { return view(TimeLineWidget); }
    QWidget *daliWidget() const { return view(DaliWidget); }
    QWidget *faderView() const { return view(FaderView); }
    QWidget *simulatorView() const { return view(SimulatorView); }
    // The views that show scene names, those placed: the scene list, the
    // properties dock, the stand-alone scene and page views and the touch
    // designer. A rename refreshes them all.
    QList<QWidget *> sceneNameViews() const;
    // The views that show devices, those placed: the device tree (the
    // device view), the trigger tab view with its outputs list, the
    // stand-alone scene and page views, the touch designer, the properties
    // dock and the simulator; each has the slot OnUpdateView(). An edit of
    // the devices (added, removed, attached, detached, their ports) is told
    // to them all: a view that shows devices is added here, nowhere else.
    QList<QWidget *> deviceViews() const;
    // The command's updateView reaches every view of deviceViews() but the
    // one given (the view the command names itself).
    void connectDeviceViews(QKvlUndoCommand *command, const QObject *except = nullptr) const;
    // The place of a view (its dock's content or a central container).
    QWidget *placeOf(View which) const;
    // The central area (the views the busy indicator covers).
    QWidget *mainView() const;

    QTrovaPro2ZoneBar *zoneBar() const { return m_zoneBar; }
    QWidgetSwitchView *switchView() const { return m_switch; }
    // The view switch offers the simulator while something can be
    // simulated; taken away, the window leaves the simulator for the
    // stand-alone view.
    void setSimulationAvailable(bool available);
    QTrovaPro2ViewTable::View currentView() const { return m_view; }
    // The stored view number ("windowState/viewIndex"): 0 editor, 1
    // stand-alone.
    int viewIndex() const;
    // Shows a view (docks and central page) and publishes its mode.
    void showView(QTrovaPro2ViewTable::View view);

    // The zone whose button is down in the zone row, or null.
    CArea *currentArea() const;
    // The scene being edited, or null.
    CScene *currentScene() const;
    // Zones: each one undo step.
    void addArea();
    bool editArea(CArea *area, const QString &name, const QColor &color);
    bool removeArea(CArea *area);

    // --- properties dock ---------------------------------------------------
    // The dock's content, placed as the properties view; it becomes the dock
    // the scene commands ask about. Not owned (the view place owns it).
    void setPropertiesHost(QTrovaPro2PropertiesHost *host);
    QTrovaPro2PropertiesHost *propertiesHost() const { return m_propertiesHost; }
    // The show operations the views' selections call: the dock shows the
    // object's panel, its title bar the panel's title, and a shown block is
    // published for the engine (its own playback is previewed). A mode of
    // -1 keeps the editing tab.
    void showArea(CArea *area);
    void showFixtures(const QList<CFixture *> &fixtures, int mode = -1);
    void showScenes(const QList<CSceneArchi *> &scenes);
    void showCue(CTimeLineCue *cue);
    void showTimeLine(CTimeLineArchi *timeLine);
    void showBlock(CTimeLineBlockArchi *block, int mode = -1);
    void showFrames(const QList<C2DFrameItem *> &frames, bool focus = false);
    void showMapping(CMappingItem *mapping);
    void showGroup(CFixtureBeamSelectionsShowArchi *group);
    // The touch designer's selection: its controls, or its page, of the
    // touch device it designs.
    void showTouchControlsProperties(const QList<CTouchControl *> &controls, CSADeviceInterface *device);
    void showTouchPageProperties(CTouchPage *page, CSADeviceInterface *device);
    // Empties the properties panel, clears the properties dock's title
    // suffix and the published block.
    void clearSelection();
    // The dock changed what it shows by itself (a command removed the
    // object, a panel emptied): the title and the published block follow.
    void propertiesShownChanged();
    // The kind the dock shows (0 nothing), and its object for the kinds the
    // scene commands ask about.
    int selectionType() const { return m_propertiesHost ? m_propertiesHost->selectionType() : 0; }
    QKvlUuidManager *shownObject() const { return m_propertiesHost ? m_propertiesHost->shownObject() : nullptr; }

    // --- floating tool windows and tools ----------------------------------
    // Shows a floating tool window at the position (global), or centred over
    // the window for none; while floating windows are not allowed (or the
    // window does not show on the screen yet) it waits and shows when they
    // are. One already shown is brought forward where it is.
    void showFloatingWidget(QWidget *widget, const QPoint *position = nullptr);
    void setFloatingWidgetsAllowed(bool allowed);
    bool floatingWidgetsAllowed() const;
    // Runs then from the event loop once the window shows on the screen
    // (at once when it does), unless context went first.
    void whenShownOnScreen(QObject *context, std::function<void()> then);
    // The Tools menu; it shows once a tool added its entry.
    QMenu *toolsMenu() const { return m_toolsMenu; }
    void addToolAction(QAction *action);
    // The Export menu (texts of the project to read, save or print); shown
    // once it has an entry.
    QMenu *exportMenu() const { return m_exportMenu; }
    void addExportAction(QAction *action);

    // --- busy state -------------------------------------------------------
    // Wait cursor, busy indicator with the message (added to the shown
    // one when it runs already) and the central area frozen. Calls nest:
    // only the last endBusy() ends it; endBusy() alone does nothing.
    void beginBusy(const QString &message);
    void endBusy();
    int busyDepth() const { return m_busyDepth; }
    QTrovaPro2BusyIndicator *busyIndicator() const { return m_busy; }

    // --- hidden command console --------------------------------------------
    // Runs one console line; returns the answer shown to the user.
    QString runConsoleCommand(const QString &line);
    bool isSceneSyncEnabled() const { return m_sceneSync; }
    static QStringList consoleHelp();

    // --- settings ------------------------------------------------------------
    // Saves the layout of the window, its docks and its view.
    void saveWindowState();
    // Stores the language and asks whether to restart; a language the
    // settings file does not take is said so and not used.
    void setLanguage(int language);
    // Stores the style mode (0 light, 1 dark), applied at the next start; a
    // mode the settings file does not take is said so.
    void setStyleMode(int mode);
    // Shows every "do not ask again" question again.
    void resetDialogs();

public slots:
    void OnUpdateView();
    void onNew();
    void onOpen();
    void onSave();
    void onSaveAs();
    void onQuit();
    void onOpenRecent();
    void onCheckForUpdate();
    void onLegalNotices();
    void onConsole();
    // A message of the hardware output (shown as a message box).
    void onHardwareMessage(const QString &title, const QString &text);
    // The devices changed: the device view refreshes.
    void onUpdateDevices();
    // The background computation of these scenes starts: the busy indicator
    // comes up over the window ("Converting scenes...") and follows their
    // progress until onSceneComputingFinished().
    void onProgressDialogUpdate_startSceneComputing(const QList<CSceneArchi *> &scenes);
    void onSceneComputingFinished();

signals:
    // GUI thread, at most once per pending tick refresh.
    void periodicUpdate();
    // The views refresh on it.
    void updateView();
    // Open dialogs close on it (before a project goes away, before the
    // patch dialog opens).
    void forceCloseDialog();
    // A save may follow (the save-changes question, Save, Save As): edits still
    // running into the project, such as a DMX recording, end first so that
    // the file holds them.
    void aboutToOfferSave();
    // The open project is about to go: views let go of everything of it
    // at once. The window may let events through (a paint, a queued
    // refresh) before it shows the next project.
    void projectReleasing();
    void currentAreaChanged(CArea *area);
    void projectReplaced();
    // setEditedScene() changed the edited scene (after the lock is let go).
    void editedSceneChanged(CScene *scene);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createMenus();
    // GUI thread: the refresh the ticks asked for since the last one, if any.
    void deliverPendingRefresh();
    void updateRecentMenu();
    void addRecentFile(const QString &path);
    void updateTitle();
    void showMessage(const QString &title, const QString &text);
    // Writes one value into the global settings file. When the file does not
    // take it (read-only, its folder gone), the value read before is put
    // back, the user is told under the title, and the result is false.
    bool storeSetting(const QString &title, const QString &key, const QVariant &value);
    QString chooseFile(bool save, const QString &caption);
    SaveAnswer askSave(const QString &title, const QString &text);
    // Replaces the open project by a new one and reads the file into it;
    // on failure the new one is dropped for an empty project.
    // asNewProject: the project keeps no file name, takes no place in the
    // recent list and is marked modified. A ".shw" show is imported (under
    // the process lock) into a project that keeps no file name and is
    // marked modified; the show takes its place in the recent list.
    bool loadInto(const QString &path, bool asNewProject = false);
    bool loadArchive(const QString &path, QString *projectFile, QString *why);
    // Asks whether the media of the opened archive go beside the plain
    // project saved as target, and copies them there when so (copied says
    // whether they were); false when the user cancelled.
    bool copyArchiveMedia(const QString &target, bool *copied);
    void relinkMedia(CRessourceManager *resources);
    void releaseCurrentProject();
    // Empties the media register, the archive names and the temporary
    // folder, once the project that used them has been let go of.
    void forgetEarlierMedia();
    CShowArchi *makeEmptyProject();
    void activate(CShowArchi *project);
    void afterProjectChange();
    void restoreWindowState();
    void placeBusyIndicator();
    void setInputBlocked(bool blocked);

    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_recentMenu = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QMenu *m_exportMenu = nullptr;
    // The Settings menu's language and style entries, in their order.
    QActionGroup *m_languageActions = nullptr;
    QActionGroup *m_styleActions = nullptr;
    std::atomic<int> m_viewMode{EditorMode};
    std::atomic<bool> m_builderTab{false};
    int m_planTab = 1;
    std::atomic<bool> m_loop{false};
    std::atomic<int> m_shownSceneEditor{NoSceneEditor};
    std::atomic<bool> m_updatePending{false};
    QTimer *m_refreshPoll = nullptr;
    std::atomic<quint64> m_periodicUpdates{0};
    CScene *m_editedScene = nullptr;
    CTimeLineBlock *m_propertiesBlock = nullptr;
    QTrovaPro2SplashScreen *m_splash = nullptr;
    QuestionHandler m_questionHandler;
    SaveQuestionHandler m_saveQuestionHandler;
    MessageHandler m_messageHandler;
    FileDialogHandler m_fileDialogHandler;
    BrokenLinkHandler m_brokenLinkHandler;
    CopyMediaHandler m_copyMediaHandler;
    std::unique_ptr<QTrovaPro2ProgramHost> m_host;
    bool m_loading = false;
    bool m_inputBlocked = false;

    std::array<QDockWidgetCustom *, DockCount> m_docks{};
    std::array<QPointer<QWidget>, ViewCount> m_views{};
    std::array<QWidget *, ViewCount> m_places{};
    QWidget *m_central = nullptr;
    QStackedWidget *m_pages = nullptr;
    QSplitter *m_editorSplitter = nullptr;
    QStackedWidget *m_sceneEditors = nullptr;
    QTrovaPro2ZoneBar *m_zoneBar = nullptr;
    QWidgetSwitchView *m_switch = nullptr;
    QTrovaPro2ViewTable::View m_view = QTrovaPro2ViewTable::Editor;
    QByteArray m_defaultState;

    QTrovaPro2PropertiesHost *m_propertiesHost = nullptr;

    QTrovaPro2BusyIndicator *m_busy = nullptr;
    int m_busyDepth = 0;
    // The busy indicator is up for a conversion of scenes.
    bool m_convertingScenes = false;
    bool m_sceneSync = false;
    QTrovaPro2FloatingWindows *m_floating = nullptr;
};
