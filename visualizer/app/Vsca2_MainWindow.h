#pragma once

#include "ITranslatable.h"
#include "QKvlSplashScreen.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>

class CDockWidget;
class CLightBeamsEditor;
class CPositionsWizard;
class CPropertiesEditor;
class CPropertiesFixtures;
class QDialogMovieRecorder;
class CSceneTreeView;
class QAction;
class QActionGroup;
class QBusyIndicator;
class QPushButton;
class QDialog;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QMessageWidget;

// The visualizer's main window: the 3D views (live view: one view, no docks;
// build view: four views and the docked panels), the menus and tool bar, the
// status line (renderer, frame rate, points, controller), and the project
// file flows: New, Open, Save, Save as, recent files, the question about
// unsaved changes. It lives inside the borderless frame and puts its menus
// into the frame's menu bar. GUI thread only.
//
// Project files (".vsca2") are the project document scrambled with the
// project key; a plain document is read too. Saving goes through a save file:
// a failed save leaves the file on disk, the modified mark and the undo
// history as they were. A project never saved asks for a place.
class Vsca2_MainWindow : public QMainWindow, public ITranslatable
{
    Q_OBJECT

public:
    static constexpr int MaxRecentFiles = 5;
    using ViewFactory = std::function<QWidget *(int index, Vsca2_MainWindow *window)>;

    explicit Vsca2_MainWindow(QWidget *parent = nullptr);
    ~Vsca2_MainWindow() override;

    // How the view cells are filled; by default with placeholders. Set before
    // setupUi.
    static void setViewFactory(ViewFactory factory);

    void setupUi();
    QMenuBar *hostMenuBar();

    void beginBusy(const QString &message);
    void endBusy();
    bool isBusy() const;
    // During a wait the user may end: lets the event loop run once while
    // the busy indicator shows Cancel, the only input it lets through (until
    // endBusy); true once Cancel was clicked, each click once.
    bool processBusyEvents();
    QPushButton *busyCancelButton() const { return m_busyCancel; }
    int showOverlay(QDialog *dialog);
    void setSaveEnabled(bool on);
    void updateTitle(bool modified);
    void updateStatusFps(double fps);
    void setPointCount(int count);
    void updateRendererLabel(const QString &renderer = QString(), const QString &version = QString());
    void updateControllerStatus();
    void toggleViewOnly(QWidget *view);
    void showSplash(bool aboutMode);
    void closeSplash();
    void applyAlwaysOnTop(bool on);
    void makeViewCurrent();
    void retranslate() override;

    // Project files.
    bool openFile(const QString &path);
    bool openProject(const QString &path);
    // why (when given): the document's fault, when it names one.
    bool loadProjectAsync(const QByteArray &bytes, const QString &type, QString *why = nullptr);
    bool saveProject(const QString &path);
    bool maybeSave();
    // The program ends: a modified scene is saved or dropped as the user
    // answers the save question, which has no Cancel; it is asked again
    // while the scene could not be saved.
    void saveOrDropBeforeEnd();
    void setCurrentFile(const QString &path);
    // Tells the user, in one message, of the pictures and videos that the
    // project just opened names and that are not there.
    void reportMissingTextures();
    void updateRecentFiles();
    void openLastProject();
    QStringList recentFiles() const;
    // True once the project has a file the user chose (opened or saved).
    bool hasFileName() const { return m_named; }

    const QList<QWidget *> &views() const { return m_views; }
    bool isBuildView() const { return m_buildView; }
    QAction *viewModeAction() const { return m_viewMode; }
    QAction *saveAction() const { return m_save; }
    QAction *saveAsAction() const { return m_saveAs; }
    QAction *openAction() const { return m_open; }
    QAction *alwaysOnTopAction() const { return m_alwaysOnTop; }
    QList<QAction *> recentFileActions() const { return m_recent; }
    QList<CDockWidget *> docks() const { return m_docks; }
    CSceneTreeView *sceneTree() const { return m_sceneTree; }
    CPropertiesFixtures *fixturesPanel() const { return m_fixturesPanel; }
    CLightBeamsEditor *lightBeams() const { return m_lightBeams; }
    CPropertiesEditor *properties() const { return m_properties; }
    CPositionsWizard *positionsWizard() const { return m_wizard; }
    QAction *dmxInputAction() const { return m_dmxInput; }
    QDialog *dmxMonitor() const { return m_dmxMonitor.data(); }
    QAction *movieAction() const { return m_movie; }
    QDialogMovieRecorder *movieRecorder() const;
    QLabel *controllerCaption() const { return m_controllerCaption; }
    QLabel *controllerValue() const { return m_controllerValue; }
    QKvlSplashScreen *splash() const { return m_splash; }

    static QString buildNumber() { return QStringLiteral("26.224.0.68"); }
    static QString defaultFileName() { return QStringLiteral("default.vsca2"); }
    // How many missing pictures the message after an open names.
    static constexpr int MaxMissingTexturesShown = 10;

public slots:
    void createNewProject();
    void openExistingProject();
    bool saveProject();
    void openRecentProject();
    bool saveProjectAs();
    void displayAbout();
    void displayLogWindow();
    void editSceneSettings();
    void toggleViewMode();
    void toggleStartWithLastShow();
    void restoreDefaultSettings();
    void onAlwaysOnTopTriggered();
    void onCameraChanged();
    void onLanguageTriggered();
    void onSnappingTriggered();
    void onSwitchTransformModeTriggered();
    void onViewDmx();
    void openMovieRecorder();

protected:
    // What the user is asked; tests answer these without dialogs.
    virtual QString askSavePath(const QString &proposed);
    virtual QString askOpenPath(const QString &folder);
    virtual void reportError(const QString &title, const QString &text);
    virtual void reportWarning(const QString &title, const QString &text);

    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createViewsAndDocks();
    // Saves to the project's file, or asks where when it has none.
    bool saveToItsFile();
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void applyViewModeLook();
    void showAllViews(bool all, QWidget *only);
    void rememberRecent(const QString &first, const QString &dropped);
    QString proposedSavePath() const;

    QAction *m_new = nullptr;
    QAction *m_open = nullptr;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_startWithLast = nullptr;
    QAction *m_restoreDefaults = nullptr;
    QList<QAction *> m_recent;
    QAction *m_recentSeparator = nullptr;
    QList<QAction *> m_cameraActions;
    QAction *m_movie = nullptr;
    QAction *m_aboutMenu = nullptr;
    QAction *m_aboutTool = nullptr;
    QAction *m_log = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_viewMode = nullptr;
    QAction *m_alwaysOnTop = nullptr;
    QAction *m_settings = nullptr;
    QAction *m_dmxInput = nullptr;
    QAction *m_translate = nullptr;
    QAction *m_rotate = nullptr;
    QAction *m_scale = nullptr;
    QAction *m_snapGrid = nullptr;
    QAction *m_snapObjects = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_languageMenu = nullptr;
    QActionGroup *m_languages = nullptr;
    QMenuBar *m_ownMenuBar = nullptr;

    QGridLayout *m_grid = nullptr;
    QList<QWidget *> m_containers;
    QList<QWidget *> m_views;
    QList<CDockWidget *> m_docks;
    CSceneTreeView *m_sceneTree = nullptr;
    CPropertiesFixtures *m_fixturesPanel = nullptr;
    CLightBeamsEditor *m_lightBeams = nullptr;
    CPropertiesEditor *m_properties = nullptr;
    CPositionsWizard *m_wizard = nullptr;
    QBusyIndicator *m_busy = nullptr;
    QPushButton *m_busyCancel = nullptr;
    bool m_busyCancelled = false;
    QMessageWidget *m_overlay = nullptr;
    QLabel *m_rendererValue = nullptr;
    QLabel *m_versionValue = nullptr;
    QLabel *m_fpsValue = nullptr;
    QLabel *m_pointsValue = nullptr;
    QLabel *m_controllerCaption = nullptr;
    QLabel *m_controllerValue = nullptr;
    QString m_rendererText = QStringLiteral("-");
    QString m_versionText = QStringLiteral("-");
    QPointer<QKvlSplashScreen> m_splash;
    QPointer<QDialog> m_dmxMonitor;
    QPointer<QDialog> m_movieRecorder;
    bool m_saving = false;
    bool m_fourViews = false;
    bool m_buildView = false;
    bool m_named = false;
    bool m_versionChecked = false;
    // What the status line last said of the controller, as logged.
    QString m_loggedControllerStatus;
};
