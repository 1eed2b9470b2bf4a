#pragma once

#include <QMainWindow>
#include <QPixmap>

#include <atomic>
#include <functional>

class QAction;
class CScene;
class QTrovaPro2SplashScreen;

// The controller's main window. Its window-modified mark is the project's
// unsaved-changes mark: every undo command's redo and undo sets it.
class QTrovaPro2MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit QTrovaPro2MainWindow(QWidget *parent = nullptr);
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
    // The timeline editor's loop switch.
    bool isLoopEnabled() const { return m_loop.load(std::memory_order_relaxed); }
    void setLoopEnabled(bool on) { m_loop.store(on, std::memory_order_relaxed); }
    // The scene open in the timeline, DALI or fader editor (previewed while
    // no scene plays), or null. Set and read under the process lock.
    CScene *editedScene() const { return m_editedScene; }
    void setEditedScene(CScene *scene);

    // End of every engine tick (engine thread): asks for one refresh of the
    // live views on the GUI thread; ticks that come while one is pending add
    // nothing.
    void timerUpdate();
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
    // Answers question() in place of the message box (tests, scripted runs);
    // an empty handler restores the message box.
    using QuestionHandler = std::function<int(const QString &title, const QString &text)>;
    void setQuestionHandler(QuestionHandler handler) { m_questionHandler = std::move(handler); }

signals:
    // GUI thread, at most once per pending tick refresh.
    void periodicUpdate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    std::atomic<int> m_viewMode{EditorMode};
    std::atomic<bool> m_builderTab{false};
    std::atomic<bool> m_loop{false};
    std::atomic<bool> m_updatePending{false};
    std::atomic<quint64> m_periodicUpdates{0};
    CScene *m_editedScene = nullptr;
    QTrovaPro2SplashScreen *m_splash = nullptr;
    QuestionHandler m_questionHandler;
};
