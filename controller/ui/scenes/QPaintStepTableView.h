#pragma once

#include "KVLTime.h"

#include <QList>
#include <QTableView>

class CBlockRackWithSteps;
class CStep;
class QStepItemModel;
class QTimeEditDelegate;

// The steps of one step rack (paint, DMX input or recorded DMX): number,
// fade time and wait time per row. Steps are added, deleted, copied,
// pasted, moved or duplicated by drag and drop and retimed here, each
// through the step commands. Selecting a step moves the play position to
// it; with one row selected, playback moves the selection along.
//
// The clipboard holds copies of the copied steps, so a paste never reaches
// into a rack or a step that has gone.
class QPaintStepTableView : public QTableView
{
    Q_OBJECT
public:
    explicit QPaintStepTableView(QWidget *parent = nullptr);
    ~QPaintStepTableView() override;

    void setRack(CBlockRackWithSteps *rack);
    CBlockRackWithSteps *rack() const { return m_rack; }
    QStepItemModel *stepModel() const { return m_model; }
    void refresh();
    QList<int> selectedRows() const;
    QList<CStep *> selectedSteps() const;
    void selectRows(const QList<int> &rows);
    int clipboardSize() const { return m_clipboard.size(); }

    void addStep(CStep *step = nullptr);
    void deleteSteps();
    void copySteps();
    void pasteSteps();
    void editSteps();

    // Offers a length for the block: it grows (never shrinks) when it plays
    // its steps from their start. The user is asked unless the scene is a
    // DMX step sequence.
    void applyDurationToBlock(const KVLTime &total);
    void setCurrentTime(const KVLTime &time);

    // The cell whose time editor is open (the delegates tell it).
    void setEditedCell(int column, int row)
    {
        m_editedColumn = column;
        m_editedRow = row;
    }

    // The step copy of the same kind.
    static CStep *copyOfStep(const CStep *step);

public slots:
    void OnUpdateView();
    void onTimerUpdate();

signals:
    void stepSelectionChanged(const QList<CStep *> &steps);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void startDrag(Qt::DropActions supportedActions) override;
    // Where a drag comes from (the running drag's source widget).
    virtual QObject *dropSource(const QDropEvent *event) const;

private:
    void clearClipboard();
    bool ask(const QString &title, const QString &text);
    QList<QObject *> views(bool faders) const;
    void push(class QKvlUndoCommand *command, bool faders);
    KVLTime startOfRow(int row) const;
    int dropRow(const QPoint &pos) const;

    CBlockRackWithSteps *m_rack = nullptr;
    QStepItemModel *m_model;
    QTimeEditDelegate *m_fadeDelegate;
    QTimeEditDelegate *m_waitDelegate;
    QList<CStep *> m_clipboard;
    QList<CStep *> m_dragged;
    KVLTime m_lastRackTime;
    int m_editedColumn = -1;
    int m_editedRow = -1;
    int m_dropMode = -1;
    bool m_dropIndicator = false;
    QPoint m_dropPos;
};
