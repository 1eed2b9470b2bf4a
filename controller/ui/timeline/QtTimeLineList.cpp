/*
 * Keeps a stack of timeline rows in step with the target rack, lays them out in a scrolled
 * rectangle and turns input into selection, scrolling and edits. A press picks the row or starts a
 * band, moves go to whichever took the press, and the release settles the selection and refreshes
 * the rows. Block drags run in two phases: blockEditing rebuilds ghosts and their records on each
 * call, and blockEdited turns the last records into parameters for applyBlockEdits. Timeline drags
 * work alike, with updateDropIndex before dropTimeLines. The manager holds the selection and
 * converts between time and position, so both phases see the same selected blocks.
 */
#include "QtTimeLineList.h"

#include "CRackForSceneWithTimeline.h"
#include "CSceneWithRack.h"
#include "CTimeLineArchi.h"
#include "QtCustomScrollBar.h"
#include "QtTimeLine.h"
#include "QtTimeLineBlock.h"
#include "QtTimeLineManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <climits>

QtTimeLineList::QtTimeLineList(QtTimeLineManager *manager)
    : m_manager(manager)
    , m_scrollBar(new QtCustomScrollBar(manager))
{
    m_scrollBar->setOrientation(QtCustomScrollBar::Vertical);
    m_scrollBar->setStyle(QtCustomScrollBar::RoundedStyle);
    m_scrollBar->setHandleInset(float(manager->metric(40)));
}

// The list owns its rows and its scroll bar and deletes both here.
QtTimeLineList::~QtTimeLineList()
{
    qDeleteAll(m_rows);
    delete m_scrollBar;
}

// ---------------------------------------------------------------- rows

void QtTimeLineList::updateFromModel()
{
    // Without a rack the line list stays empty, so the rows are all deleted below.
    CRackForSceneWithTimeline *rack = m_manager->targetRack();
    QList<CTimeLineArchi *> lines;
    if (rack) {
        for (int i = 0; i < rack->getNumberOfTimeLines(); ++i) {
            // Timelines of another type than CTimeLineArchi get no row, so a row's index can
            // differ from the timeline's index in the rack.
            if (auto *line = dynamic_cast<CTimeLineArchi *>(rack->getTimeLine(i)))
                lines.append(line);
        }
    }
    QList<QtTimeLine *> rows;
    for (CTimeLineArchi *line : qAsConst(lines)) {
        QtTimeLine *row = rowOf(line);
        if (row) {
            // A reused row leaves m_rows, so what remains there after the loop is exactly the rows
            // whose timeline is gone. Reuse also keeps a pressed or current row valid across an
            // update.
            m_rows.removeOne(row);
            row->updateFromModel();
        } else {
            row = m_manager->createTimeLineRow(line, this);
            // The manager may decline to supply a special row; a plain one then stands in, so each
            // listed timeline has a row.
            if (!row)
                row = new QtTimeLine(m_manager, line, this);
        }
        rows.append(row);
    }
    for (QtTimeLine *gone : qAsConst(m_rows)) {
        // The pointers to a pressed or current row are cleared before the delete, or the next
        // mouse or key event would reach a destroyed row.
        if (gone == m_pressedRow)
            m_pressedRow = nullptr;
        if (gone == m_currentRow)
            m_currentRow = nullptr;
        delete gone;
    }
    m_rows = rows;
    layoutRows();
}

QtTimeLine *QtTimeLineList::rowOf(CTimeLine *timeLine) const
{
    // Compares by address and gives null for a timeline without a row, so callers have to test the
    // result.
    for (QtTimeLine *row : m_rows) {
        if (row->timeLine() == timeLine)
            return row;
    }
    return nullptr;
}

QtTimeLine *QtTimeLineList::rowAt(double y) const
{
    // Only y counts, so the header part of a row hits it too. The lower edge is exclusive: with
    // rows at 0 to 20 and 20 to 40, y = 20 belongs to the second. The visible rectangle is not
    // checked, so a y outside it can still find a row that is scrolled out.
    for (QtTimeLine *row : m_rows) {
        const QRectF r = row->rect();
        if (y >= r.top() && y < r.top() + row->height())
            return row;
    }
    return nullptr;
}

void QtTimeLineList::setRect(const QRectF &rect)
{
    m_rect = rect;
    layoutRows();
}

double QtTimeLineList::contentHeight() const
{
    double h = 0.0;
    for (QtTimeLine *row : m_rows)
        h += row->height();
    return h;
}

void QtTimeLineList::setScrollOffset(double offset)
{
    // The offset is held between 0 and the part of the content that does not fit: 500 of rows in a
    // height of 200 gives a limit of 300, so 350 becomes 300. Content that fits cannot scroll at
    // all.
    const double limit = qMax(0.0, contentHeight() - m_rect.height());
    m_scroll = qBound(0.0, offset, limit);
    layoutRows();
}

QRectF QtTimeLineList::scrollBarColumn() const
{
    const double w = m_manager->metric(37);
    return QRectF(m_rect.right() - w, m_rect.top(), w, m_rect.height());
}

void QtTimeLineList::layoutRows()
{
    const double total = contentHeight();
    const double limit = qMax(0.0, total - m_rect.height());
    // The offset is bounded again here because rows may have gone or shrunk, or the rectangle
    // grown, since it was set.
    m_scroll = qBound(0.0, m_scroll, limit);
    // The bar shows only when the total exceeds a positive height, which also keeps the divisions
    // by total below away from zero.
    m_scrollBarShown = total > m_rect.height() && m_rect.height() > 0.0;
    if (m_scrollBarShown) {
        m_scrollBar->setRect(scrollBarColumn());
        m_scrollBar->setRange(total);
        // The window is given as fractions of the content: 500 of rows, a height of 200 and an
        // offset of 100 give 0.2 to 0.6.
        m_scrollBar->setWindow(m_scroll / total, (m_scroll + m_rect.height()) / total);
    }
    // Rows are stacked from above the visible top by the scroll offset, and take the full width,
    // including the column the scroll bar covers.
    double y = m_rect.top() - m_scroll;
    for (QtTimeLine *row : qAsConst(m_rows)) {
        row->setRect(QRectF(m_rect.left(), y, m_rect.width(), row->height()));
        y += row->height();
    }
}

void QtTimeLineList::draw(QPainter *painter)
{
    painter->save();
    // An existing clip is narrowed rather than replaced, so a partial repaint stays within the
    // area it was asked for.
    painter->setClipRect(m_rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    const QRectF exposed = painter->clipBoundingRect();
    // Row heights may have changed since the last layout, so the rectangles are renewed before
    // they are compared with the exposed area.
    layoutRows();
    for (QtTimeLine *row : qAsConst(m_rows)) {
        const QRectF r = row->rect();
        if (r.bottom() < exposed.top() || r.top() > exposed.bottom())
            continue;
        row->draw(painter);
    }
    // The drop line lies above the row with that index; an index equal to the number of rows puts
    // it below the last one. A negative index means that no drop is pending.
    if (m_dropIndex >= 0) {
        double y = m_rect.top() - m_scroll;
        for (int i = 0; i < m_dropIndex && i < m_rows.size(); ++i)
            y += m_rows.at(i)->height();
        painter->setPen(QPen(m_manager->color(58), 2));
        painter->drawLine(QPointF(m_rect.left(), y), QPointF(m_rect.right(), y));
    }
    // The band and then the scroll bar come after the rows, since both lie over them.
    drawBand(painter);
    if (m_scrollBarShown)
        m_scrollBar->draw(painter);
    painter->restore();
}

void QtTimeLineList::drawBand(QPainter *painter) const
{
    if (!m_band)
        return;
    painter->save();
    painter->setPen(QPen(m_manager->color(57), m_manager->metric(42), Qt::DashLine));
    painter->setBrush(m_manager->color(56));
    painter->drawRect(bandRect());
    painter->restore();
}

QRectF QtTimeLineList::timeArea() const
{
    const double header = m_manager->metric(1);
    return QRectF(m_rect.left() + header, m_rect.top(), qMax(0.0, m_rect.width() - header), m_rect.height());
}

QRectF QtTimeLineList::bandRect() const
{
    const double left = timeArea().left();
    // The start stays on its time when the view scrolls.
    QPointF start(left + m_manager->timeToPosition(m_bandStartTime, true), m_bandStart.y());
    QPointF end = m_bandEnd;
    // Both ends stop at the header's right edge, so a band never covers the header, even when its
    // start time has scrolled out to the left.
    start.setX(qMax(left, start.x()));
    end.setX(qMax(left, end.x()));
    return QRectF(start, end).normalized();
}

void QtTimeLineList::startBand(const QPointF &at)
{
    // The start is kept as a time as well as a point: bandRect takes x from the time and only y
    // from the point.
    m_band = true;
    m_bandStart = at;
    m_bandEnd = at;
    m_bandStartTime = m_manager->positionToTime(at.x() - timeArea().left(), true);
}

bool QtTimeLineList::selectInRect(const QRectF &rect)
{
    const double left = timeArea().left();
    // Times before zero are cut off, as a band may reach left of the start of the timeline.
    const int from = qMax(0, m_manager->positionToTime(rect.left() - left, true).totalMsecs());
    const int to = m_manager->positionToTime(rect.right() - left, true).totalMsecs();
    QtTimeLine *first = rowAt(qMax(rect.top(), m_rect.top()));
    // Row hits exclude their lower edge, so the last visible y is taken one below the rectangle's
    // bottom value, not the bottom itself.
    QtTimeLine *last = rowAt(qMin(m_rect.bottom() - 1, rect.bottom()));
    m_manager->clearBlockSelection();
    m_manager->clearTimeLineSelection();
    // With neither end on a row, as for a band wholly below the rows, the selection just stays
    // cleared. A band that begins on a row and ends below them all runs to the last row.
    if (first || last) {
        const int firstIndex = first ? m_rows.indexOf(first) : 0;
        const int lastIndex = last ? m_rows.indexOf(last) : m_rows.size() - 1;
        QList<CTimeLineBlock *> blocks;
        QList<CTimeLine *> lines;
        for (int i = firstIndex; i <= lastIndex && i < m_rows.size(); ++i) {
            CTimeLineArchi *line = m_rows.at(i)->timeLine();
            if (!line || line->isLocked())
                continue;
            for (CTimeLineBlock *block : line->blocks()) {
                const int start = block->startTime().totalMsecs();
                const int end = start + block->duration().totalMsecs();
                // Touching is enough: for a band from 1000 to 2000 ms, a block from 500 to 1000 ms
                // is chosen as well. A click gives a band of no width and so picks the blocks that
                // span that moment.
                if (start <= to && end >= from)
                    blocks.append(block);
            }
            lines.append(line);
        }
        // Blocks and timelines are collected first and selected afterwards, so the selection
        // changes only once the rows have been gone through.
        for (CTimeLineBlock *block : qAsConst(blocks))
            m_manager->selectBlock(block, true);
        for (CTimeLine *line : qAsConst(lines))
            m_manager->selectTimeLine(line, true);
    }
    for (QtTimeLine *row : qAsConst(m_rows))
        row->updateFromModel();
    return !m_manager->selectedBlocks().isEmpty() || !m_manager->selectedTimeLines().isEmpty();
}

void QtTimeLineList::updateTimeLineSelection(QMouseEvent *event, QtTimeLine *row, bool pressing)
{
    CTimeLineArchi *line = row ? row->timeLine() : nullptr;
    if (!line)
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QList<CTimeLine *> selected = m_manager->selectedTimeLines();
    const bool isSelected = selected.contains(line);
    const bool hasSelectedBlocks = !m_manager->selectedBlocksOf(line).isEmpty();
    // The modifiers are compared exactly, so Ctrl+Shift together falls through to the plain click
    // below.
    if (mods == Qt::ShiftModifier) {
        if (!pressing || selected.isEmpty())
            return;
        // The range runs from the last selected timeline to the clicked one in either direction:
        // anchor 4 and click 1 select rows 1 to 4. An anchor that has no row counts as row 0.
        const int anchor = qMax(0, m_rows.indexOf(rowOf(selected.last())));
        const int clicked = m_rows.indexOf(row);
        m_manager->clearTimeLineSelection();
        for (int i = qMin(anchor, clicked); i <= qMax(anchor, clicked); ++i)
            m_manager->selectTimeLine(m_rows.at(i)->timeLine(), true);
        return;
    }
    if (mods == Qt::ControlModifier) {
        // Ctrl toggles over a press and its release. The press only adds and notes the line in
        // m_toggledOn; the release removes a line only if this press did not add it and no block
        // on it is selected. Without the note, the release would undo what its own press had
        // chosen.
        if (!isSelected) {
            if (pressing) {
                m_manager->selectTimeLine(line, true);
                m_toggledOn.append(line);
            }
        } else if (!pressing && !hasSelectedBlocks && !m_toggledOn.contains(line)) {
            m_manager->selectTimeLine(line, false);
        }
        return;
    }
    if (!pressing)
        return;
    // A plain press in the lane of a row without selected blocks makes its timeline the only one
    // selected. An already selected timeline otherwise keeps the whole selection, so that several
    // can be dragged together, unless the press changed the row's block selection.
    const bool inLane = row->zoneRect(QtTimeLine::ZoneBlockArea).contains(event->localPos());
    if (inLane && !hasSelectedBlocks) {
        m_manager->clearTimeLineSelection();
        m_manager->selectTimeLine(line, true);
    } else if (isSelected) {
        if (row->blockSelectionChanged()) {
            m_manager->clearTimeLineSelection();
            m_manager->selectTimeLine(line, true);
        }
    } else {
        m_manager->clearTimeLineSelection();
        m_manager->selectTimeLine(line, true);
    }
}

// ---------------------------------------------------------------- events

bool QtTimeLineList::mousePress(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    m_band = false;
    m_toggledOn.clear();
    m_scrollBarPressed = false;
    // The scroll bar is asked first because it lies over the rows, which would otherwise take the
    // press beneath it. The row state is cleared so that the release cannot reach an earlier row.
    if (m_scrollBarShown && m_scrollBar->mousePress(event)) {
        m_scrollBarPressed = true;
        m_pressedRow = nullptr;
        m_pressInTimeArea = false;
        m_pressedOnBlock = false;
        return true;
    }
    m_pressedRow = rowAt(p.y());
    m_currentRow = m_pressedRow;
    m_pressInTimeArea = p.x() >= timeArea().left();
    bool used = false;
    // Rows not pressed drop their current block, so only the pressed row can keep one.
    for (QtTimeLine *row : qAsConst(m_rows)) {
        if (row == m_pressedRow)
            used = row->mousePress(event);
        else
            row->clearCurrentBlock();
    }
    // Read after the row has handled the press, which is what settles its current block.
    m_pressedOnBlock = m_pressedRow && m_pressedRow->currentBlock();
    const bool leftAlone = event->buttons() == Qt::LeftButton;
    if (m_pressedRow) {
        // A press on the fold button leaves the timelines as they are.
        if (!m_pressedRow->zoneRect(QtTimeLine::ZoneFold).contains(p) || m_pressedRow->subLineCount() == 0)
            updateTimeLineSelection(event, m_pressedRow, true);
        // Beside the blocks: a band (a click there chooses the timeline).
        if (!used && m_pressInTimeArea && leftAlone && !m_pressedOnBlock)
            startBand(p);
    } else if (m_rect.contains(p) && leftAlone && m_manager->isEditable()) {
        m_manager->clearBlockSelection();
        m_manager->clearTimeLineSelection();
        // An empty-area press counts as one in the time area even when it lies below the headers.
        m_pressInTimeArea = true;
        startBand(p);
    } else if (event->button() == Qt::LeftButton) {
        m_manager->clearBlockSelection();
        m_manager->clearTimeLineSelection();
    } else {
        m_manager->clearTimeLineSelection();
    }
    // Every row shows the selection the press left.
    for (QtTimeLine *row : qAsConst(m_rows)) {
        if (row != m_pressedRow || !used)
            row->updateFromModel();
    }
    m_manager->notifySelectionChanged();
    return used || m_band;
}

bool QtTimeLineList::mouseMove(QMouseEvent *event)
{
    if (m_scrollBarPressed) {
        if (event->buttons() != Qt::NoButton && m_scrollBar->mouseMove(event))
            setScrollOffset(m_scrollBar->value());
        return true;
    }
    if (event->buttons() == Qt::NoButton && m_scrollBarShown && m_scrollBar->mouseMove(event))
        return true;
    if (m_band && event->buttons() != Qt::NoButton) {
        // The distance is taken from the start, so a click with a slight tremble leaves the band
        // empty. With a drag distance of 10, a move by (4, 5) counts as 9 and changes nothing.
        if ((event->localPos() - m_bandStart).manhattanLength() >= QApplication::startDragDistance())
            m_bandEnd = event->localPos();
        return true;
    }
    if (m_pressedRow)
        return m_pressedRow->mouseMove(event);
    bool used = false;
    for (QtTimeLine *row : qAsConst(m_rows))
        used = row->mouseMove(event) || used;
    return used;
}

void QtTimeLineList::clearEnvelopeHover()
{
    for (QtTimeLine *row : qAsConst(m_rows))
        row->clearEnvelopeHover();
}

bool QtTimeLineList::mouseRelease(QMouseEvent *event)
{
    if (m_scrollBarPressed) {
        m_scrollBarPressed = false;
        m_scrollBar->mouseRelease(event);
        layoutRows();
        return true;
    }
    QtTimeLine *row = m_pressedRow;
    // The press ends before the row handles the release; the local pointer carries the row through
    // the rest.
    m_pressedRow = nullptr;
    bool used = false;
    if (row)
        used = row->mouseRelease(event);
    // A band's result replaces the row's own. The drop index is reset only further down, so the
    // row's release handler can still use it.
    const bool band = m_band;
    if (band)
        used = selectInRect(bandRect());
    else if (row)
        updateTimeLineSelection(event, row, false);
    m_band = false;
    m_toggledOn.clear();
    m_dropIndex = -1;
    for (QtTimeLine *r : qAsConst(m_rows))
        r->updateFromModel();
    if (row || band)
        m_manager->notifySelectionChanged();
    return used;
}

bool QtTimeLineList::mouseDoubleClick(QMouseEvent *event)
{
    if (m_scrollBarShown && scrollBarColumn().contains(event->localPos()))
        return m_scrollBar->doubleClick(event);
    QtTimeLine *row = rowAt(event->localPos().y());
    const bool used = row ? row->mouseDoubleClick(event) : false;
    // The release that follows goes to the same row.
    m_pressedRow = row;
    m_currentRow = row;
    m_band = false;
    layoutRows();
    return used;
}

bool QtTimeLineList::keyPress(QKeyEvent *event)
{
    if (m_band)
        return false;
    // While the scene plays, keys change nothing (Space, the play key,
    // goes on to stop it).
    if (!m_manager->editableWhilePlaying() && m_manager->isTargetPlaying())
        return event->key() != Qt::Key_Space;
    if (event->matches(QKeySequence::SelectAll)) {
        m_manager->selectAllBlocks();
        for (QtTimeLine *row : qAsConst(m_rows))
            row->updateFromModel();
        m_manager->notifySelectionChanged();
        m_manager->updateWidget(false);
        return true;
    }
    // The current row has first claim on a key; the first handler that takes it ends the search.
    if (m_currentRow && m_currentRow->keyPress(event))
        return true;
    // Then the selected blocks and the selected timelines, the last
    // selected first.
    const QList<CTimeLineBlock *> blocks = m_manager->selectedBlocks();
    for (int i = blocks.size() - 1; i >= 0; --i) {
        QtTimeLine *row = rowOf(blocks.at(i)->timeLine());
        QtTimeLineBlock *widget = row ? row->widgetOf(blocks.at(i)) : nullptr;
        if (widget && widget->keyPress(event))
            return true;
    }
    const QList<CTimeLine *> lines = m_manager->selectedTimeLines();
    for (int i = lines.size() - 1; i >= 0; --i) {
        QtTimeLine *row = rowOf(lines.at(i));
        // The current row has already refused the key and is not asked twice.
        if (row && row != m_currentRow && row->keyPress(event))
            return true;
    }
    return false;
}

bool QtTimeLineList::wheel(QWheelEvent *event)
{
    // A wheel turn with a modifier, or over content that fits, is left to the caller.
    if (event->modifiers() != Qt::NoModifier || contentHeight() <= m_rect.height())
        return false;
    // A usual notch of 120 scrolls by 30; turning up gives a positive delta and so lowers the
    // offset.
    setScrollOffset(m_scroll - event->angleDelta().y() / 4.0);
    return true;
}

bool QtTimeLineList::toolTip(const QPoint &point, QString &text) const
{
    QtTimeLine *row = rowAt(point.y());
    return row ? row->toolTip(point, text) : false;
}

void QtTimeLineList::contextMenu(QContextMenuEvent *event)
{
    // The row under the menu becomes the current one, so later keys go to it first.
    m_currentRow = rowAt(event->pos().y());
    if (QtTimeLine *row = m_currentRow)
        row->contextMenu(event);
    else
        emptyAreaContextMenu(event);
}

// ---------------------------------------------------------------- block edits

void QtTimeLineList::clearGhosts()
{
    for (QtTimeLine *row : qAsConst(m_rows))
        row->clearGhosts();
}

void QtTimeLineList::resetInteraction()
{
    // Drops the press, band, ghosts and pending drop without applying any of them; the selection,
    // current row and scroll offset stay.
    clearGhosts();
    m_pressedRow = nullptr;
    m_ghostRecords.clear();
    m_dropIndex = -1;
    m_band = false;
    m_pressInTimeArea = false;
    m_pressedOnBlock = false;
    m_scrollBarPressed = false;
    m_toggledOn.clear();
}

void QtTimeLineList::blockEditing(QtTimeLineBlock *widget, const QRect &delta, const QPoint &pointer, int operation)
{
    CTimeLineBlock *edited = widget->block();
    if (!edited)
        return;
    // The edited block comes first, as the others take their shift from it. Only a move takes the
    // selection along; a resize concerns this block alone.
    QList<CTimeLineBlock *> group;
    group.append(edited);
    if (operation == QtTimeLineBlock::OpMove) {
        for (CTimeLineBlock *b : m_manager->selectedBlocks()) {
            if (!group.contains(b))
                group.append(b);
        }
    }
    // Ghosts and records are rebuilt from nothing on each call, from the blocks' unchanged model
    // values, so successive moves do not add up.
    m_ghostRecords.clear();
    clearGhosts();
    m_manager->setMovingBlocks(m_manager->selectedBlocks());
    int earliest = INT_MAX;
    int minRow = INT_MAX, maxRow = -1;
    for (CTimeLineBlock *b : qAsConst(group)) {
        earliest = qMin(earliest, b->startTime().totalMsecs());
        const int index = m_rows.indexOf(rowOf(b->timeLine()));
        minRow = qMin(minRow, index);
        maxRow = qMax(maxRow, index);
    }
    int shift = 0;
    int firstStart = 0;
    int firstNewStart = 0;
    bool failed = false;
    for (int n = 0; n < group.size() && !failed; ++n) {
        CTimeLineBlock *b = group.at(n);
        QtTimeLine *ownRow = rowOf(b->timeLine());
        QtTimeLineBlock *w = ownRow ? ownRow->widgetOf(b) : nullptr;
        if (!w)
            continue;
        CTimeLineBlockParams record;
        static_cast<CTimeLineBlockArchi *>(b)->readParams(record);
        const QRectF full = w->zoneRect(QtTimeLineBlock::ZoneFull);
        const double areaLeft = ownRow->zoneRect(QtTimeLine::ZoneBlockArea).left();
        // The block's left as drawn, unclipped.
        const double blockLeft = areaLeft + m_manager->timeToPosition(b->startTime(), true);
        Q_UNUSED(full)
        const QRectF ghost(blockLeft + delta.x(), ownRow->rect().top() + delta.y(), delta.width(), delta.height());
        const int ownIndex = m_rows.indexOf(ownRow);
        QtTimeLine *target = ownRow;
        if (operation == QtTimeLineBlock::OpMove) {
            if (n == 0) {
                QtTimeLine *under = rowAt(pointer.y());
                if (!under) {
                    failed = true;
                    break;
                }
                const int wanted = m_rows.indexOf(under) - ownIndex;
                // The row shift is bounded so that the whole group stays on existing rows: with 5
                // rows and a group on rows 1 to 3, a wish for +3 becomes +1.
                shift = qBound(-minRow, wanted, int(m_rows.size()) - 1 - maxRow);
            }
            target = m_rows.value(ownIndex + shift);
        }
        if (!target || !target->timeLine() || target->timeLine()->isLocked()) {
            failed = true;
            break;
        }
        int start;
        int duration = int(m_manager->positionToTime(ghost.width(), false).totalMsecs());
        if (n == 0) {
            const int atX = m_manager->positionToTime(ghost.left() - areaLeft, true).totalMsecs();
            // The lower bound keeps the group's earliest block from starting before zero: if the
            // edited block starts at 5000 and the earliest at 2000, the edited one stops at 3000.
            start = qMax(atX, b->startTime().totalMsecs() - earliest);
            if (operation == QtTimeLineBlock::OpResizeEnd)
                start = b->startTime().totalMsecs();
            // A move takes the exact duration from the block, since one converted back from pixels
            // may be rounded.
            if (operation == QtTimeLineBlock::OpMove)
                duration = b->duration().totalMsecs();
        } else {
            start = firstNewStart + (b->startTime().totalMsecs() - firstStart);
            duration = b->duration().totalMsecs();
        }
        const bool startMoves = operation == QtTimeLineBlock::OpMove || operation == QtTimeLineBlock::OpResizeStart;
        const bool durationChanges = operation == QtTimeLineBlock::OpResizeEnd || operation == QtTimeLineBlock::OpResizeStart;
        const bool endMoves = operation == QtTimeLineBlock::OpMove || operation == QtTimeLineBlock::OpResizeEnd;
        // Start and duration go in by pointer, and the values left there are the ones used from
        // here on. A negative start abandons the edit for the whole group.
        m_manager->placeBlock(b, target->timeLine(), &start, &duration, startMoves, durationChanges, endMoves,
                              n == 0, false);
        if (start < 0) {
            failed = true;
            break;
        }
        if (n == 0) {
            // Noted after the placing, so the others follow where the first really went: if it
            // goes from 5000 to 5200, a block at 7000 is asked to go to 7200.
            firstStart = b->startTime().totalMsecs();
            firstNewStart = start;
        }
        // The rack position moves as far as the start: a start going from 4000 to 4300 turns a
        // position of 1000 into 1300.
        if (operation == QtTimeLineBlock::OpResizeStart)
            record.rackPosition = KVLTime(0, 0, record.rackPosition.totalMsecs() + start - b->startTime().totalMsecs());
        record.startTime = KVLTime(0, 0, start);
        record.duration = KVLTime(0, 0, duration);
        record.timeLine = target->timeLine();
        m_ghostRecords.append(record);
        target->addGhost(record.startTime, record.duration, record.rackPosition, b, w->titleColor());
    }
    // Reached after a failure too, since the loop is left by break; a return in there would leave
    // the blocks marked as moving.
    m_manager->setMovingBlocks({});
    // The edit is all or nothing: one block that cannot be placed, or a locked target, removes all
    // ghosts, and a release then applies nothing.
    if (failed) {
        m_ghostRecords.clear();
        clearGhosts();
    }
    if (!m_ghostRecords.isEmpty())
        m_manager->setEditMarkerTime(m_ghostRecords.first().startTime);
}

void QtTimeLineList::blockEdited(QtTimeLineBlock *widget, int operation, bool copy)
{
    clearGhosts();
    // Has to list the blocks in the order blockEditing used, because the ghost records are matched
    // to them by index.
    QList<CTimeLineBlock *> group;
    if (widget->block())
        group.append(widget->block());
    for (CTimeLineBlock *b : m_manager->selectedBlocks()) {
        if (!group.contains(b))
            group.append(b);
    }
    QList<CTimeLineBlock *> blocks;
    QList<CTimeLineBlockParams> records;
    for (int n = 0; n < group.size() && n < m_ghostRecords.size(); ++n) {
        CTimeLineBlock *b = group.at(n);
        QtTimeLine *row = rowOf(b->timeLine());
        QtTimeLineBlock *w = n == 0 ? widget : (row ? row->widgetOf(b) : nullptr);
        if (!w)
            continue;
        CTimeLineBlock *target = b;
        if (copy) {
            // A copy puts the duplicate into the edit list, while its record is still read from
            // the original block.
            target = m_manager->duplicateBlock(b);
            if (!target)
                continue;
        }
        makeEditRecord(w, b, operation, m_ghostRecords.at(n), records);
        blocks.append(target);
        w->setVisible(true);
        // A resize made one record, for the edited block, so the selection is left out.
        if (operation != QtTimeLineBlock::OpMove)
            break;
    }
    m_manager->setEditMarkerTime(QtTimeLineManager::noTime());
    m_ghostRecords.clear();
    if (!blocks.isEmpty())
        applyBlockEdits(blocks, records);
}

void QtTimeLineList::makeEditRecord(QtTimeLineBlock *widget, CTimeLineBlock *block, int operation,
                                    const CTimeLineBlockParams &ghost, QList<CTimeLineBlockParams> &records)
{
    CTimeLineBlockParams record;
    // Starts from the block's present parameters, so whatever the operation does not touch is
    // carried over.
    static_cast<CTimeLineBlockArchi *>(block)->readParams(record);
    const int start = block->startTime().totalMsecs();
    const int duration = block->duration().totalMsecs();
    if (operation == QtTimeLineBlock::OpMove) {
        record.startTime = ghost.startTime;
        record.duration = block->duration();
    } else if (operation == QtTimeLineBlock::OpResizeEnd) {
        record.startTime = block->startTime();
        record.duration = ghost.duration;
    } else if (operation == QtTimeLineBlock::OpResizeStart) {
        record.startTime = ghost.startTime;
        // The end stays fixed when the start is dragged: a block at 4000 lasting 2000 whose ghost
        // starts at 4300 gets a duration of 1700.
        record.duration = KVLTime(0, 0, start + duration - ghost.startTime.totalMsecs());
    }
    if (operation >= QtTimeLineBlock::OpMove && operation <= QtTimeLineBlock::OpResizeStart)
        record.rackPosition = ghost.rackPosition;
    record.timeLine = ghost.timeLine;
    records.append(record);
}

void QtTimeLineList::applyBlockEdits(const QList<CTimeLineBlock *> &blocks, const QList<CTimeLineBlockParams> &records)
{
    Q_UNUSED(blocks)
    Q_UNUSED(records)
}

// ---------------------------------------------------------------- timeline moves

void QtTimeLineList::updateDropIndex(QtTimeLine *row, const QPoint &pointer)
{
    Q_UNUSED(row)
    int index = 0;
    // Counts the rows whose middle the pointer has reached. With rows 20 high from y = 0, a
    // pointer at 25 gives 1 and at 35 gives 2; below them all it gives the number of rows.
    for (QtTimeLine *r : qAsConst(m_rows)) {
        if (pointer.y() < r->rect().top() + r->height() / 2)
            break;
        ++index;
    }
    m_dropIndex = index;
}

void QtTimeLineList::dropTimeLines(QtTimeLine *row)
{
    if (m_dropIndex < 0)
        return;
    QList<CTimeLineArchi *> lines;
    for (CTimeLine *t : m_manager->selectedTimeLines()) {
        if (auto *a = dynamic_cast<CTimeLineArchi *>(t))
            lines.append(a);
    }
    // An unselected timeline can be dragged too; it then moves alone.
    if (lines.isEmpty() && row->timeLine())
        lines.append(row->timeLine());
    // The index among the rows that stay.
    int index = m_dropIndex;
    // Each moved row above the drop point lowers the index by one. With A, B, C and D, dropping B
    // before D gives 3, then 2, which is D's place among A, C and D.
    for (int i = 0; i < m_dropIndex && i < m_rows.size(); ++i) {
        if (lines.contains(m_rows.at(i)->timeLine()))
            --index;
    }
    // Cleared before the move, so a draw during it shows no drop line.
    m_dropIndex = -1;
    moveTimeLines(lines, index);
}
