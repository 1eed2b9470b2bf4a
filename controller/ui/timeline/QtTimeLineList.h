#pragma once

#include "CTimeLineBlockArchi.h"
#include "KVLTime.h"
#include "QtKvlBlockEditingCallBack.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRectF>

class CTimeLineArchi;
class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QtCustomScrollBar;
class QtTimeLine;
class QtTimeLineManager;

// The body of the timeline view: the rows of the target scene's timelines,
// stacked and scrolled vertically (a scroll bar at the right while they are
// taller than the list), each event routed to the row under it. A press beside the blocks starts a band that selects the blocks and
// timelines it covers; clicks choose timelines (Ctrl adds, Shift a range).
// While blocks are dragged it shows ghosts where they would land; at the
// release it turns the ghosts into one edit record per block and hands
// them to applyBlockEdits. A header dragged over the rows moves the
// selected timelines. The base writes nothing to the model: the
// controller's list pushes the undo commands.
class QtTimeLineList : public QtKvlBlockEditingCallBack
{
public:
    explicit QtTimeLineList(QtTimeLineManager *manager);
    ~QtTimeLineList() override;
    QtTimeLineList(const QtTimeLineList &) = delete;
    QtTimeLineList &operator=(const QtTimeLineList &) = delete;

    void blockEditing(QtTimeLineBlock *block, const QRect &rect, const QPoint &pointer, int operation) override;
    void blockEdited(QtTimeLineBlock *block, int operation, bool copy) override;
    void applyBlockEdits(const QList<CTimeLineBlock *> &blocks, const QList<CTimeLineBlockParams> &records) override;
    virtual void makeEditRecord(QtTimeLineBlock *widget, CTimeLineBlock *block, int operation,
                                const CTimeLineBlockParams &ghost, QList<CTimeLineBlockParams> &records);
    virtual void moveTimeLines(const QList<CTimeLineArchi *> &timeLines, int index) { Q_UNUSED(timeLines) Q_UNUSED(index) }
    virtual void contextMenu(QContextMenuEvent *event);
    virtual void emptyAreaContextMenu(QContextMenuEvent *event) { Q_UNUSED(event) }
    virtual void addCue(const KVLTime &time) { Q_UNUSED(time) }

    // --- rows (made by the view from the scene) ---
    // Brings the rows in line with the target scene's timelines.
    void updateFromModel();
    const QList<QtTimeLine *> &rows() const { return m_rows; }
    QtTimeLine *rowAt(double y) const;
    QtTimeLine *rowOf(CTimeLine *timeLine) const;
    int indexOfRow(QtTimeLine *row) const { return m_rows.indexOf(row); }

    void setRect(const QRectF &rect);
    QRectF rect() const { return m_rect; }
    void layoutRows();
    double contentHeight() const;
    double scrollOffset() const { return m_scroll; }
    void setScrollOffset(double offset);
    // The bar at the right, shown while the rows are taller than the list.
    const QtCustomScrollBar *scrollBar() const { return m_scrollBar; }
    bool isScrollBarShown() const { return m_scrollBarShown; }
    QRectF scrollBarColumn() const;
    void draw(QPainter *painter);
    // The pointer left the rows' envelopes (QtTimeLine::clearEnvelopeHover).
    void clearEnvelopeHover();

    // --- events ---
    bool mousePress(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool mouseRelease(QMouseEvent *event);
    bool mouseDoubleClick(QMouseEvent *event);
    bool keyPress(QKeyEvent *event);
    bool wheel(QWheelEvent *event);
    bool toolTip(const QPoint &point, QString &text) const;

    // --- timeline moves by header drag ---
    void updateDropIndex(QtTimeLine *row, const QPoint &pointer);
    void dropTimeLines(QtTimeLine *row);
    int dropIndex() const { return m_dropIndex; }

    // The time area: the list less its header column.
    QRectF timeArea() const;
    // The last press began on a block of its row (its click moves no time).
    bool pressedOnBlock() const { return m_pressInTimeArea && m_pressedOnBlock; }
    bool isBandActive() const { return m_band; }
    // The band was dragged past the drag distance since its press.
    bool isBandDragged() const { return m_band && m_bandEnd != m_bandStart; }
    // The band as drawn: from its start time (so that it follows a scroll)
    // to the pointer, never left of the time area.
    QRectF bandRect() const;
    // Selects every block of the unlocked rows the rectangle covers in
    // time (ends included) and their timelines; false when nothing is
    // selected afterwards.
    bool selectInRect(const QRectF &rect);

    void clearGhosts();
    void resetInteraction();
    const QList<CTimeLineBlockParams> &ghostRecords() const { return m_ghostRecords; }
    QtTimeLineManager *manager() const { return m_manager; }

protected:
    // The timeline selection for a press or a release on a row, by the
    // keys held: Shift a range from the last selected timeline, Ctrl one
    // more (taken back at a release), else the row's timeline alone.
    void updateTimeLineSelection(QMouseEvent *event, QtTimeLine *row, bool pressing);
    void startBand(const QPointF &at);
    void drawBand(QPainter *painter) const;

    QtTimeLineManager *m_manager;
    QList<QtTimeLine *> m_rows;
    QRectF m_rect;
    double m_scroll = 0.0;
    QtTimeLine *m_pressedRow = nullptr;
    // The row of the last press, double click or context menu: it takes
    // the keys first.
    QtTimeLine *m_currentRow = nullptr;
    QList<CTimeLineBlockParams> m_ghostRecords;
    int m_dropIndex = -1;
    // The press: where it began, and the timelines a Ctrl press added.
    bool m_pressInTimeArea = false;
    bool m_pressedOnBlock = false;
    QList<CTimeLine *> m_toggledOn;
    QtCustomScrollBar *m_scrollBar;
    bool m_scrollBarShown = false;
    bool m_scrollBarPressed = false;
    // The band: its corners and the time under its start.
    bool m_band = false;
    QPointF m_bandStart;
    QPointF m_bandEnd;
    KVLTime m_bandStartTime;
};
