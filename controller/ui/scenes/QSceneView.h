#pragma once

#include <QList>
#include <functional>
#include <QPointer>
#include <QWidget>

class CArea;
class CSceneArchi;
class QAction;
class QActionGroup;
class QImageButton;
class QKvlComboBox;
class QScrollArea;
class QSceneListTable;
class QToolBar;
class QTrovaPro2MainWindow;

// The main window's list of the scenes of the current zone: creates scenes
// (timeline scene, DMX step sequence, DALI sequence, recorded-DMX import),
// duplicates, deletes, locks and preselects them, copies and pastes them
// between zones, and tells the main window which scenes are selected. Every
// change is one undo step.
class QSceneView : public QWidget
{
    Q_OBJECT
public:
    // The main window, when given, supplies the zone, the other views that
    // refresh after a change, and the questions.
    explicit QSceneView(QTrovaPro2MainWindow *window, QWidget *parent = nullptr);
    ~QSceneView() override;

    CArea *area() const { return m_area; }
    void setArea(CArea *area);
    void setCurrentScene(CSceneArchi *scene);
    void setSelectedScenes(const QList<CSceneArchi *> &scenes);
    const QList<CSceneArchi *> &selectedScenes() const { return m_selected; }
    CSceneArchi *currentScene() const { return m_selected.value(0, nullptr); }

    QSceneListTable *table() const { return m_table; }
    QKvlComboBox *kindCombo() const { return m_combo; }
    QImageButton *plusButton() const { return m_plus; }
    QAction *copyAction() const;
    QAction *pasteAction() const;
    QAction *deleteAction() const;

    // Answers the questions in place of a dialog (tests): (title, text) ->
    // true for Yes.
    using QuestionHandler = std::function<bool(const QString &title, const QString &text)>;
    void setQuestionHandler(QuestionHandler handler) { m_questionHandler = std::move(handler); }
    // Shows a message; by default a message box.
    using MessageHandler = std::function<void(const QString &title, const QString &text)>;
    void setMessageHandler(MessageHandler handler) { m_messageHandler = std::move(handler); }

public slots:
    void addScenario();
    void addStepScene();
    void addDaliScene();
    // An empty path asks for the file. A recording that cannot be read gives
    // a message and no scene. True when a scene was added.
    bool addRecordedSequence(const QString &sPath);
    void onPlusButtonClicked(bool checked = false);
    void onDeleteSelectedScene();
    void onDuplicateSelectedScene();
    // Replaces a DMX step sequence by a timeline scene of the same name at
    // the same place in its zone, as one undo step.
    void onMakeTimeLineScene(CSceneArchi *scene);
    void onSceneLockButtonClicked(CSceneArchi *scene);
    void onScenePreselectButtonClicked(CSceneArchi *scene);
    void OnUpdateView();
    void onSelectionChanged();
    void onToolbarTriggered(QAction *action);
    void copySelectedScenes();
    void pasteScenes();

signals:
    void selectionChanged();
    // Declared for the main window; the view does not emit it.
    void sceneEdited();

private:
    void addScene(int kind);
    void pushAdd(CSceneArchi *scene, int position, bool switchTab, int kind);
    void connectViews(class QKvlUndoCommand *command, const QList<QWidget *> &views);
    void updateList();
    void updateSelection();
    // Forgets the project the window lets go of.
    void letGoOfProject();
    void refreshDurations();
    bool ask(const QString &title, const QString &text);
    void tell(const QString &title, const QString &text);
    QList<QWidget *> windowViews(bool pageView) const;
    QWidget *timeLineWidget() const;

    QPointer<QTrovaPro2MainWindow> m_window;
    CArea *m_area = nullptr;
    QList<CSceneArchi *> m_selected;
    QWidget *m_topBar = nullptr;
    QSceneListTable *m_table = nullptr;
    QScrollArea *m_scroll = nullptr;
    QList<QImageButton *> m_createButtons;
    QKvlComboBox *m_combo = nullptr;
    QImageButton *m_plus = nullptr;
    QWidget *m_bottomBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QActionGroup *m_actions = nullptr;
    QuestionHandler m_questionHandler;
    MessageHandler m_messageHandler;
};
