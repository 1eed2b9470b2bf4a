#pragma once

#include "QtSceneEditorInterface.h"

#include <QWidget>

class CSceneArchi;
class QAction;
class QActionGroup;
class QDaliSceneContentTableView;
class QImageButton;
class QToolBar;
class QTrovaPro2MainWindow;

// The editor the main window shows for a DALI scene: a play button, the
// scene's block list and a tool bar that adds, duplicates and deletes
// blocks, each one undo step. The content of a selected block is edited in
// the properties dock's "Dali commands" tab; every DALI edit refreshes this
// editor through OnUpdateView().
class QDaliWidget : public QWidget, public QtSceneEditorInterface
{
    Q_OBJECT
public:
    explicit QDaliWidget(QWidget *parent = nullptr);
    ~QDaliWidget() override;

    // Puts a new editor into the main window's DALI editor place; the
    // window owns it.
    static QDaliWidget *install(QTrovaPro2MainWindow *window);

    // QtSceneEditorInterface
    CScene *scene() const override;
    // Keeps only a DALI scene (kind 2); anything else is no scene.
    void setScene(CScene *scene) override;
    void setPlayingState(bool playing, bool fromStart) override;
    void refresh(bool flag = false) override;

    CSceneArchi *daliScene() const { return m_scene; }
    QDaliSceneContentTableView *contentList() const { return m_list; }
    QImageButton *playButton() const { return m_play; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *addAction() const { return m_add; }
    QAction *duplicateAction() const { return m_duplicate; }
    QAction *deleteAction() const { return m_delete; }

public slots:
    void onPlayButtonClicked();
    void onToolbarTriggered(QAction *action);
    void OnUpdateView();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool sceneStillShown() const;

    CSceneArchi *m_scene = nullptr;
    QImageButton *m_play = nullptr;
    QDaliSceneContentTableView *m_list = nullptr;
    QToolBar *m_toolBar = nullptr;
    QActionGroup *m_actions = nullptr;
    QAction *m_add = nullptr;
    QAction *m_duplicate = nullptr;
    QAction *m_delete = nullptr;
};
