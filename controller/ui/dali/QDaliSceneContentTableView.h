#pragma once

#include <QList>
#include <QTableView>

#include <functional>

class CSceneArchi;
class CTimeLineBlockArchi;
class QDaliSceneContentModel;

// The block list of a DALI scene: one row per DALI block (name, action type,
// target, command summary). Selecting a row shows its block in the
// properties dock's "Dali commands" tab; rows are reordered by dragging and
// copied by dragging with Ctrl held (one undo step each); the DALI entry of
// the block palette dropped here adds a new DALI action.
//
// Only a drag of this list's own rows carries "DALI_BLOCK_MIME_DATA": the
// rows moved are read from this list's selection, never from the payload,
// and are forgotten when the drag leaves.
class QDaliSceneContentTableView : public QTableView
{
    Q_OBJECT
public:
    enum DragMode { NoDrag = 0, CopyDrag = 1, MoveDrag = 2 };

    explicit QDaliSceneContentTableView(QWidget *parent = nullptr);
    ~QDaliSceneContentTableView() override;

    CSceneArchi *scene() const { return m_scene; }
    void setScene(CSceneArchi *scene);
    QList<CTimeLineBlockArchi *> selectedBlocks() const;
    void selectBlocks(const QList<CTimeLineBlockArchi *> &blocks);
    void selectRows(const QList<int> &rows);
    QDaliSceneContentModel *contentModel() const { return m_model; }
    const QList<CTimeLineBlockArchi *> &draggedBlocks() const { return m_dragged; }
    CTimeLineBlockArchi *newActionTemplate() const { return m_template; }
    int dragMode() const { return m_dragMode; }
    // Asks the name of a new action dropped from the palette (the name
    // dialog by default); false when cancelled.
    using NameAsker = std::function<bool(QString &name)>;
    void setNameAsker(NameAsker asker) { m_nameAsker = std::move(asker); }

signals:
    void deleteKeyEvent();
    void selectionChanged();
    void commandDoubleClicked(int iCommandIndex);

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    // Where a drag comes from: the drag's source widget.
    virtual QObject *dropSource(const QDropEvent *event) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void resetModel();
    void insertBlockRow(QDaliSceneContentModel *model, CTimeLineBlockArchi *block, int row);
    void setupColumns();
    void paintEmptyHint(QPainter *painter);
    void showBlockInDock(CTimeLineBlockArchi *block);
    QList<CTimeLineBlockArchi *> sceneBlocks() const;
    bool askName(QString &name);

    QDaliSceneContentModel *m_model = nullptr;
    CSceneArchi *m_scene = nullptr;
    QList<CTimeLineBlockArchi *> m_dragged;
    int m_dragMode = NoDrag;
    CTimeLineBlockArchi *m_template = nullptr;
    bool m_dropIndicator = false;
    QFont m_hintFont;
    QColor m_highlight;
    QColor m_dropLine;
    NameAsker m_nameAsker;
};
