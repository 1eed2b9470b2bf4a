#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QTableView>

class CArea;
class CSceneArchi;
class QSceneListItem;
class QStandardItem;

// The scenes of one zone, one row each in zone order: zone colour, kind,
// name, duration and the stand-alone preselection and lock switches. Keeps
// its own list of selected scenes (with a Shift-range anchor), reorders
// scenes by dragging rows within itself, renames a scene, and asks the
// scene view to duplicate, delete or convert through signals.
class QSceneListTable : public QTableView
{
    Q_OBJECT
public:
    explicit QSceneListTable(QWidget *parent = nullptr);
    ~QSceneListTable() override;

    QSceneListItem *sceneModel() const { return m_model; }
    const QList<CSceneArchi *> &selectedScenes() const { return m_selected; }
    CSceneArchi *sceneAt(const QModelIndex &index) const;
    CSceneArchi *menuScene() const { return m_menuScene; }

    // The zone whose scenes the rows show (the drop reorders its scenes).
    void setArea(CArea *area) { m_area = area; }
    CArea *area() const { return m_area; }

    // The name the rename gives: unique in the scene's zone, counting the
    // scene's own name; without a zone the text as it is.
    static QString uniqueSceneName(const QString &text, const CSceneArchi *scene);
    // Renames through an undo command; the name is made unique first.
    // Returns whether a command was pushed.
    bool applySceneName(CSceneArchi *scene, const QString &text);
    // Asks for a new name, then applySceneName.
    void renameScene(CSceneArchi *scene);
    // Reorders the zone's scenes: one undo step.
    void moveRows(const QList<int> &rows, int target);

public slots:
    virtual void addSceneRow(CSceneArchi *scene);
    virtual void clearRows();
    virtual void removeSceneRow(int row);
    virtual void clearSelectedScenes(bool resync);
    virtual void selectScene(CSceneArchi *scene);
    virtual void unselectScene(CSceneArchi *scene);
    virtual void syncSelectedScenes();

    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onItemChanged(QStandardItem *item);
    void onItemClicked(const QModelIndex &index);
    void onRenameSceneAction();
    void onDuplicateSceneAction();
    void onDeleteSceneAction();
    void onMakeTimeLineAction();

signals:
    void selectionChanged();
    void sceneLockButtonClicked(CSceneArchi *scene);
    void scenePreselectButtonClicked(CSceneArchi *scene);
    void duplicateSelectedScene();
    void deleteSelectedScene();
    void makeTimeLineScene(CSceneArchi *scene);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void selectRange(int fromRow, int toRow);
    void setHover(const QModelIndex &index);

    QSceneListItem *m_model;
    CArea *m_area = nullptr;
    QList<CSceneArchi *> m_selected;
    QPersistentModelIndex m_current;
    QPersistentModelIndex m_anchor;
    QPersistentModelIndex m_hover;
    CSceneArchi *m_menuScene = nullptr;
};
