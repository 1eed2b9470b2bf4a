/*
 * Shows one timeline of the model as a row: a header with fold, mute and lock zones, a lane of
 * block widgets, and sub-lines below it when unfolded. updateFromModel pairs the widgets with the
 * model's blocks by position, and m_dirty gathers changes until draw clears it. A mouse press
 * settles m_pressZone or m_currentBlock, and the moves and the release that follow act on that
 * choice even when the pointer has left the zone. The selection itself is held by the manager, so
 * the widgets' selected flags are refreshed from it after a change. Drag reports from the blocks
 * are passed on to the owning list.
 */
#include "QtTimeLine.h"

#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QtTimeLineBlock.h"
#include "QtTimeLineBlockArchi.h"
#include "QtTimeLineBlockFactory.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManager.h"

#include <cmath>
#include <QApplication>
#include <QFontMetricsF>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// The five sizes used by the layout are copied from the manager here; other metrics are read from
// it when they are needed.
QtTimeLine::QtTimeLine(QtTimeLineManager *manager, CTimeLineArchi *timeLine, QtTimeLineList *owner)
    : m_manager(manager)
    , m_owner(owner)
    , m_timeLine(timeLine)
    , m_laneHeight(manager->metric(7))
    , m_headerWidth(manager->metric(1))
    , m_subLineHeight(manager->metric(27))
    , m_buttonSize(manager->metric(4))
    , m_foldSize(manager->metric(5))
{
    // The row has no rectangle yet, so the out-of-view shortcut in updateFromModel is not taken
    // and the block widgets are built at once.
    updateFromModel();
}

QtTimeLine::~QtTimeLine()
{
    // The row owns its block widgets. One taken out with removeBlock is no longer in the list, so
    // it is not deleted here.
    qDeleteAll(m_blocks);
}

// ---------------------------------------------------------------- owner

void QtTimeLine::blockEditing(QtTimeLineBlock *block, const QRect &rect, const QPoint &pointer, int operation)
{
    // Without an owning list the report is dropped; the same holds for the two methods below.
    if (m_owner)
        static_cast<QtKvlBlockEditingCallBack *>(m_owner)->blockEditing(block, rect, pointer, operation);
}

void QtTimeLine::blockEdited(QtTimeLineBlock *block, int operation, bool copy)
{
    if (m_owner)
        static_cast<QtKvlBlockEditingCallBack *>(m_owner)->blockEdited(block, operation, copy);
}

void QtTimeLine::applyBlockEdits(const QList<CTimeLineBlock *> &blocks, const QList<CTimeLineBlockParams> &records)
{
    if (m_owner)
        static_cast<QtKvlBlockEditingCallBack *>(m_owner)->applyBlockEdits(blocks, records);
}

void QtTimeLine::addGhost(const KVLTime &start, const KVLTime &duration, const KVLTime &contentPosition,
                          CTimeLineBlock *block, const QColor &color)
{
    // A ghost keeps times, not pixels. drawGhosts converts them at each painting, so ghosts follow
    // a change of the time scale.
    m_ghosts.append({start, duration, contentPosition, block, color});
    m_dirty = true;
}

void QtTimeLine::clearGhosts()
{
    // With nothing to remove, the row stays clean and no repaint is caused.
    if (m_ghosts.isEmpty())
        return;
    m_ghosts.clear();
    m_dirty = true;
}

// ---------------------------------------------------------------- layout

bool QtTimeLine::isFolded() const
{
    // A row without sub-lines counts as folded whatever the model says. Code that toggles the fold
    // therefore asks the model's own flag, not this method.
    return !m_timeLine || m_timeLine->isFolded() || m_subLineCount == 0;
}

QList<int> QtTimeLine::subLineKinds() const
{
    return m_timeLine ? m_timeLine->automationKinds() : QList<int>();
}

double QtTimeLine::height() const
{
    if (!m_timeLine)
        return 0.0;
    // With a lane of 40 and three sub-lines of 20 this gives 100 unfolded and 40 folded.
    return m_laneHeight + (isFolded() ? 0.0 : m_subLineCount * m_subLineHeight);
}

bool QtTimeLine::setRect(const QRectF &rect)
{
    // Only the position and width of the given rectangle are used; the height comes from the
    // model's fold state. The return value tells the caller whether anything changed.
    const QRectF r(rect.topLeft(), QSizeF(rect.width(), height()));
    if (r == m_rect)
        return false;
    m_rect = r;
    m_dirty = true;
    for (QtTimeLineBlock *b : qAsConst(m_blocks))
        b->setDirty(true);
    return true;
}

QRectF QtTimeLine::zoneRect(int zone) const
{
    // The height is computed afresh rather than taken from m_rect, so the zones are right straight
    // after a fold, before the list has called setRect again.
    const double x = m_rect.x(), y = m_rect.y(), w = m_rect.width(), h = height();
    switch (zone) {
    case ZoneRow:
        return QRectF(x, y, w, h);
    case ZoneHeader:
        return QRectF(x, y, m_headerWidth, m_laneHeight);
    case ZoneFold:
        // Centred vertically in the lane: a lane of 40 and a fold size of 10 leave 15 above and
        // below.
        return QRectF(x + m_manager->metric(6), y + (m_laneHeight - m_foldSize) / 2, m_foldSize, m_foldSize);
    case ZoneMute:
        return QRectF(x + m_headerWidth - m_buttonSize, y, m_buttonSize, m_buttonSize);
    case ZoneLock:
        // Mute and lock are stacked at the right edge of the header. With a header width of 200
        // and a button size of 20, both span 180 to 200, mute from 0 to 20 and lock from 20 to 40.
        return QRectF(x + m_headerWidth - m_buttonSize, y + m_buttonSize, m_buttonSize, m_buttonSize);
    case ZoneSubLineButtons:
        if (isFolded())
            return QRectF();
        return QRectF(x + m_headerWidth - m_buttonSize, y + m_laneHeight, m_buttonSize, m_subLineCount * m_subLineHeight);
    case ZoneLane:
        return QRectF(x + m_headerWidth, y, w - m_headerWidth, m_laneHeight);
    case ZoneBlockArea:
        // Unlike ZoneLane, this takes the full row height, so it also covers the sub-lines of the
        // blocks.
        return QRectF(x + m_headerWidth, y, w, h);
    case ZoneHeaderColumn:
        return QRectF(x, y, m_headerWidth, h);
    default:
        return QRectF();
    }
}

bool QtTimeLine::isDirty() const
{
    if (m_dirty)
        return true;
    // A block that changed by itself makes the whole row need painting, since the row paints its
    // blocks.
    for (QtTimeLineBlock *b : m_blocks) {
        if (b->isDirty())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- model

void QtTimeLine::setTimeLine(CTimeLineArchi *timeLine)
{
    if (timeLine != m_timeLine)
        m_dirty = true;
    // The pointer must be replaced before updateFromModel, which reads everything from it. Null is
    // allowed and empties the row.
    m_timeLine = timeLine;
    updateFromModel();
}

void QtTimeLine::setFolded(bool folded)
{
    // Compared with the model's flag, not with isFolded(), which is also true for a row that
    // merely has no sub-lines.
    if (!m_timeLine || m_timeLine->isFolded() == folded)
        return;
    // The model changes first, because the blocks updated below may look at the new fold state.
    m_timeLine->setFolded(folded);
    m_dirty = true;
    for (QtTimeLineBlock *b : qAsConst(m_blocks)) {
        b->setDirty(true);
        b->updateFromModel();
    }
}

// Brings title, flags and block widgets in line with the model. The result is m_dirty itself, so
// it also reports changes made earlier that have not been drawn yet, not just those found by this
// call.
bool QtTimeLine::updateFromModel()
{
    if (!m_timeLine) {
        while (!m_blocks.isEmpty())
            delete m_blocks.takeLast();
        clearCurrentBlock();
        m_subLineCount = 0;
        return m_dirty;
    }
    // An unnamed timeline is titled by its place counted from one: index 0 shows "1".
    m_title = m_timeLine->getName().isEmpty() ? QString::number(m_timeLine->getIndex() + 1) : m_timeLine->getName();
    if (m_timeLine->isMuted() != m_muted)
        m_dirty = true;
    m_muted = m_timeLine->isMuted();
    m_locked = m_timeLine->isLocked();
    if (m_subLineCount != m_timeLine->getNumberOfAutomationKinds())
        m_dirty = true;
    m_subLineCount = m_timeLine->getNumberOfAutomationKinds();
    QColor bg = m_manager->color(12);
    bg.setAlphaF(0.2);
    m_background = bg;
    // A row out of its list's view brings its blocks in line when it is
    // drawn next.
    if (m_owner && !m_rect.isNull() && !m_rect.intersects(m_owner->rect())) {
        // Title, mute, lock and sub-line count are already current at this point; only the widgets
        // and the selected state wait. draw sees m_stale and calls this method again.
        m_stale = true;
        return m_dirty;
    }
    m_stale = false;
    const QList<CTimeLineBlock *> &model = m_timeLine->blocks();
    const QList<CTimeLineBlock *> &selected = m_manager->selectedBlocks();
    // Widget i stands for model block i. The loop runs to the longer of the two lists, so it both
    // adds missing widgets and drops surplus ones.
    int i = 0;
    while (i < qMax(model.size(), m_blocks.size())) {
        if (i >= model.size()) {
            // The index is not advanced, because the removal moves the next surplus widget to the
            // same place. With 2 model blocks and 4 widgets, place 2 is cleared twice and the loop
            // ends.
            QtTimeLineBlock *w = m_blocks.at(i);
            removeBlock(w);
            delete w;
            continue;
        }
        CTimeLineBlock *block = model.at(i);
        if (i >= m_blocks.size()) {
            m_blocks.append(newWidget(block));
            clearCurrentBlock();
            m_dirty = true;
        } else if (m_blocks.at(i)->kind() != QtTimeLineBlockFactory::kindOf(block)) {
            // The widget here is of another kind than the model block now at this place, so it is
            // exchanged rather than given the new block. removeBlock comes before the delete so
            // that neither m_currentBlock nor m_switchedOn keeps a pointer to it.
            QtTimeLineBlock *old = m_blocks.at(i);
            removeBlock(old);
            delete old;
            m_blocks.insert(i, newWidget(block));
            clearCurrentBlock();
            m_dirty = true;
        }
        QtTimeLineBlock *w = m_blocks.at(i);
        if (w->block() != block) {
            if (!(m_pressed && w == m_currentBlock))
                w->setBlock(dynamic_cast<CTimeLineBlockArchi *>(block));
            clearCurrentBlock();
            m_dirty = true;
        }
        w->setSelected(selected.contains(block));
        // value() yields null past the end, so the last block has no next one.
        CTimeLineBlock *next = model.value(i + 1);
        // Linked only when the next block starts at the exact millisecond this one ends and has no
        // fade-in. A linked block at 1000 ms lasting 500 ms needs its neighbour at 1500 ms; one at
        // 1501 ms does not count.
        w->setLinkedToNext(block->link() && next && next->fadeIn().totalMsecs() == 0
                           && next->startTime().totalMsecs()
                               == block->startTime().totalMsecs() + block->duration().totalMsecs());
        if (w->updateFromModel())
            m_dirty = true;
        ++i;
    }
    const bool sel = m_manager->selectedTimeLines().contains(m_timeLine);
    if (sel != m_selected)
        m_dirty = true;
    m_selected = sel;
    return m_dirty;
}

// ---------------------------------------------------------------- blocks

QtTimeLineBlock *QtTimeLine::newWidget(CTimeLineBlock *block)
{
    // The manager may supply its own widget for the block; when it returns null, the standard
    // factory builds one.
    QtTimeLineBlock *w = m_manager->createBlockWidget(block, this);
    return w ? w : QtTimeLineBlockFactory::create(m_manager, block, this);
}

void QtTimeLine::insertBlockWidget(QtTimeLineBlock *widget, int index)
{
    // An index outside the list, such as -1, appends. The row takes over the widget and deletes it
    // in its destructor.
    if (index < 0 || index > m_blocks.size())
        m_blocks.append(widget);
    else
        m_blocks.insert(index, widget);
    widget->setRow(this);
    m_currentBlock = nullptr;
    m_dirty = true;
}

void QtTimeLine::removeBlock(QtTimeLineBlock *widget)
{
    // The widget is taken out but not deleted: the caller owns it afterwards. It must still be
    // alive here, since clearCurrentBlock calls into it.
    if (widget == m_currentBlock)
        clearCurrentBlock();
    m_blocks.removeAll(widget);
    m_switchedOn.removeAll(widget);
    m_dirty = true;
}

QtTimeLineBlock *QtTimeLine::widgetOf(CTimeLineBlock *block) const
{
    for (QtTimeLineBlock *w : m_blocks) {
        if (w->block() == block)
            return w;
    }
    // Null when no widget shows the block, which can also happen while the row is stale and has
    // not yet built widgets for new model blocks.
    return nullptr;
}

void QtTimeLine::clearCurrentBlock()
{
    if (m_currentBlock) {
        m_currentBlock->clearActiveAutomation();
        m_currentBlock->setInteracting(false);
    }
    m_currentBlock = nullptr;
}

void QtTimeLine::resetHover()
{
    // The press is dropped as well, so the next move is handled as hovering and not as a drag.
    m_pressed = false;
    m_hoverZone = 0;
    m_hoveredSubLine = -1;
    m_dirty = true;
}

void QtTimeLine::deselectAllBlocks()
{
    // A copy of the list, so that it stays fixed while selectBlock changes the selection. The
    // manager's selection is not limited to this row: blocks of other rows are deselected too.
    const QList<CTimeLineBlock *> selected = m_manager->selectedBlocks();
    for (int i = selected.size() - 1; i >= 0; --i)
        m_manager->selectBlock(selected.at(i), false);
    m_selectionChanged = true;
    m_dirty = true;
}

// Called once at the press and again at a release that ended as a click. Splitting the work lets a
// press on a selected block start a drag of the whole selection, while a mere click still changes
// it. Modifiers are compared exactly, so Ctrl with Shift is treated like no modifier.
void QtTimeLine::updateBlockSelection(QtTimeLineBlock *widget, QMouseEvent *event, bool pressing)
{
    CTimeLineBlock *block = widget->block();
    if (!block)
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool selected = m_manager->isBlockSelected(block);
    if (mods == Qt::ShiftModifier) {
        if (m_manager->selectedBlocks().isEmpty() || !pressing)
            return;
        // Shift selects from the last block of the selection to the pressed one. The anchor has to
        // be found before deselectAllBlocks empties the selection; if it lies in another row, the
        // range starts at this row's first block.
        CTimeLineBlock *anchor = m_manager->selectedBlocks().last();
        int from = 0;
        for (int i = 0; i < m_blocks.size(); ++i) {
            if (m_blocks.at(i)->block() == anchor)
                from = i;
        }
        const int to = m_blocks.indexOf(widget);
        deselectAllBlocks();
        // The range may run backwards: an anchor at place 4 and a press on place 1 select 4, 3, 2
        // and 1. The end is tested after selecting, so both ends are included.
        const int step = from <= to ? 1 : -1;
        for (int i = from;; i += step) {
            if (m_blocks.at(i)->block())
                m_manager->selectBlock(m_blocks.at(i)->block(), true);
            if (i == to)
                break;
        }
    } else if (mods == Qt::ControlModifier) {
        // Ctrl toggles in two halves. An unselected block is switched on at the press and noted in
        // m_switchedOn, so the release of the same click does not switch it off again; a block
        // that was already selected is switched off at the release.
        if (pressing && !selected) {
            m_manager->selectBlock(block, true);
            m_switchedOn.append(widget);
            m_selectionChanged = true;
        } else if (!pressing && selected && !m_switchedOn.contains(widget)) {
            m_manager->selectBlock(block, false);
            m_selectionChanged = true;
        }
    } else {
        bool act;
        // A press on an already selected block changes nothing yet, so several selected blocks can
        // be dragged together. A left release that stayed within the drag distance then reduces
        // the selection to this block alone.
        if (pressing)
            act = !selected;
        else
            act = event->button() == Qt::LeftButton
                && (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance();
        if (!act)
            return;
        deselectAllBlocks();
        m_manager->clearTimeLineSelection();
        m_manager->selectBlock(block, true);
        m_selectionChanged = true;
    }
    m_dirty = true;
}

// ---------------------------------------------------------------- mouse

bool QtTimeLine::pressOnBlocks(QMouseEvent *event)
{
    // Searched from the end, because draw paints the blocks in list order and a later one lies on
    // top of an earlier one.
    for (int i = m_blocks.size() - 1; i >= 0; --i) {
        QtTimeLineBlock *w = m_blocks.at(i);
        if (!w->zoneRect(QtTimeLineBlock::ZoneFull).contains(event->localPos()))
            continue;
        if (w != m_currentBlock)
            clearCurrentBlock();
        m_currentBlock = w;
        // The widget gets the press before the selection changes, so it still finds the selection
        // as it was before the click.
        const bool used = w->mousePress(event);
        updateBlockSelection(w, event, true);
        for (QtTimeLineBlock *b : qAsConst(m_blocks))
            b->setSelected(b->block() && m_manager->isBlockSelected(b->block()));
        return used;
    }
    // No block was hit: a press on empty lane clears the selection.
    deselectAllBlocks();
    for (QtTimeLineBlock *b : qAsConst(m_blocks))
        b->setSelected(false);
    clearCurrentBlock();
    return false;
}

void QtTimeLine::pressOnHeader(const QPointF &point)
{
    if (zoneRect(ZoneFold).contains(point) && m_subLineCount > 0) {
        // Returns before the deselection below, so folding a row keeps the selected blocks.
        m_pressZone = ZoneFold;
        return;
    }
    if (m_manager->isEditable() && zoneRect(ZoneMute).contains(point))
        m_pressZone = ZoneMute;
    else if (m_manager->isEditable() && zoneRect(ZoneLock).contains(point))
        m_pressZone = ZoneLock;
    else
        m_pressZone = ZoneHeader;
    // The list chooses the timelines (a Ctrl press adds this one).
    deselectAllBlocks();
}

bool QtTimeLine::mousePress(QMouseEvent *event)
{
    m_selectionChanged = false;
    const QPointF p = event->localPos();
    if (!zoneRect(ZoneRow).contains(p)) {
        clearCurrentBlock();
        return false;
    }
    m_dirty = true;
    // Set before the blocks are asked and kept even if none is hit, so that the release is
    // reported as used.
    m_pressed = true;
    if (zoneRect(ZoneBlockArea).contains(p) && m_manager->isEditable() && !m_locked) {
        const bool used = pressOnBlocks(event);
        m_pressZone = ZoneLane;
        m_pressPos = event->pos();
        return used;
    }
    // Reached for the header column, and also for the block area of a locked row or a manager that
    // is not editable. No block becomes current there, yet the press is reported as used.
    clearCurrentBlock();
    if (zoneRect(ZoneHeader).contains(p)) {
        pressOnHeader(p);
    } else if (zoneRect(ZoneSubLineButtons).contains(p)) {
        m_pressZone = ZoneSubLineButtons;
        // The division by the sub-line height gives the index: 45 px below the top with a height
        // of 20 is index 2, the third sub-line. qMax keeps a height that rounds to zero from
        // dividing by zero.
        m_pressedSubLine = int(std::round(p.y() - zoneRect(ZoneSubLineButtons).top())) / qMax(1, int(std::round(m_subLineHeight)));
    }
    m_pressPos = event->pos();
    return true;
}

bool QtTimeLine::mouseMove(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    const bool inside = zoneRect(ZoneRow).contains(p);
    if (!inside && !m_pressed) {
        // Marked dirty only if a highlight has to go, so moves elsewhere in the list do not
        // repaint this row.
        if (m_hoverZone || m_pressZone)
            m_dirty = true;
        clearEnvelopeHover();
        m_hoveredSubLine = -1;
        m_hoverZone = 0;
        m_pressZone = 0;
        return false;
    }
    m_dirty = true;
    if (m_pressed) {
        // A drag keeps going to the block it began on, also outside the row, because the early
        // return above applies only when nothing is pressed.
        if (m_currentBlock) {
            m_hoverZone = ZoneBlockArea;
            return m_currentBlock->mouseMove(event);
        }
        if (m_pressZone == ZoneHeader && m_manager->isEditable() && event->buttons() == Qt::LeftButton && m_owner)
            m_owner->updateDropIndex(this, event->pos());
        return true;
    }
    if (zoneRect(ZoneHeader).contains(p)) {
        m_hoverZone = ZoneHeader;
        if (zoneRect(ZoneFold).contains(p))
            m_hoverZone = ZoneFold;
        else if (m_manager->isEditable() && zoneRect(ZoneMute).contains(p))
            m_hoverZone = ZoneMute;
        else if (m_manager->isEditable() && zoneRect(ZoneLock).contains(p))
            m_hoverZone = ZoneLock;
    } else if (zoneRect(ZoneSubLineButtons).contains(p)) {
        m_hoverZone = ZoneSubLineButtons;
    } else {
        m_hoverZone = 0;
    }
    if (zoneRect(ZoneBlockArea).contains(p)) {
        m_hoverZone = ZoneBlockArea;
        QtTimeLineBlock *under = nullptr;
        for (QtTimeLineBlock *b : qAsConst(m_blocks)) {
            if (b->zoneRect(QtTimeLineBlock::ZoneFull).contains(p)) {
                under = b;
                break;
            }
        }
        // The block under the pointer sees the move; the others' envelopes
        // lose their hover.
        for (QtTimeLineBlock *b : qAsConst(m_blocks)) {
            // In a locked row this includes the block under the pointer, which gets no move below
            // either; the cursor shows the lock instead.
            if (b != under || m_locked)
                b->clearEnvelopeHover();
        }
        if (under && !m_locked)
            under->mouseMove(event);
        else
            m_manager->setCursorKind(m_locked ? 11 : 0);
    } else {
        clearEnvelopeHover();
    }
    return true;
}

void QtTimeLine::clearEnvelopeHover()
{
    // A block whose look changed through losing its hover makes the row dirty, so that it is
    // painted again.
    for (QtTimeLineBlock *b : qAsConst(m_blocks)) {
        b->clearEnvelopeHover();
        if (b->isDirty())
            m_dirty = true;
    }
}

bool QtTimeLine::mouseRelease(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    bool result = m_pressed;
    m_pressed = false;
    // Fold, mute and lock act at the release and only if the pointer is still on them, so a press
    // can be called off by moving away.
    if (m_pressZone == ZoneFold) {
        if (zoneRect(ZoneFold).contains(p) && m_timeLine)
            setFolded(!m_timeLine->isFolded());
        result = true;
    } else if (m_pressZone == ZoneMute) {
        if (zoneRect(ZoneMute).contains(p))
            toggleMute();
        result = true;
    } else if (m_pressZone == ZoneLock) {
        if (zoneRect(ZoneLock).contains(p))
            toggleLock();
        result = true;
    } else if (m_pressZone == ZoneHeader) {
        // Below the drag distance it was a click on the header, and the timelines keep their
        // order.
        if (m_owner && (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            m_owner->dropTimeLines(this);
    } else if (m_currentBlock && m_manager->isEditable()) {
        if (m_currentBlock->zoneRect(QtTimeLineBlock::ZoneLane).contains(p) && !m_manager->selectedBlocks().isEmpty()
            && (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
            // Still the click case: m_switchedOn must hold its entries here, which is why it is
            // cleared only at the end of this method.
            updateBlockSelection(m_currentBlock, event, false);
            for (QtTimeLineBlock *b : qAsConst(m_blocks))
                b->setSelected(b->block() && m_manager->isBlockSelected(b->block()));
        }
        QtTimeLineBlock *current = m_currentBlock;
        result = current->mouseRelease(event) || result;
    }
    m_dirty = true;
    m_hoverZone = 0;
    m_pressZone = 0;
    m_pressedSubLine = -1;
    m_switchedOn.clear();
    return result;
}

bool QtTimeLine::mouseDoubleClick(QMouseEvent *event)
{
    clearCurrentBlock();
    const QPointF p = event->localPos();
    if (!zoneRect(ZoneRow).contains(p))
        return false;
    m_dirty = true;
    if (zoneRect(ZoneHeaderColumn).contains(p)) {
        // In the header column the press zone is set as by a normal press. Qt sends a release
        // after the double click, and mouseRelease then acts on it, so two quick clicks on mute
        // toggle it twice.
        m_pressedSubLine = -1;
        if (zoneRect(ZoneFold).contains(p)) {
            m_pressZone = ZoneFold;
        } else if (m_manager->isEditable() && zoneRect(ZoneMute).contains(p)) {
            m_pressZone = ZoneMute;
        } else if (m_manager->isEditable() && zoneRect(ZoneLock).contains(p)) {
            m_pressZone = ZoneLock;
        } else if (zoneRect(ZoneSubLineButtons).contains(p)) {
            m_pressZone = ZoneSubLineButtons;
        } else {
            m_pressZone = ZoneHeader;
            // A double click on the free part of the header folds or unfolds right away; the
            // release that follows finds ZoneHeader and does not toggle again.
            if (zoneRect(ZoneHeader).contains(p) && m_timeLine && m_subLineCount > 0)
                setFolded(!m_timeLine->isFolded());
        }
        return true;
    }
    if (m_manager->isEditable() && !m_locked) {
        for (QtTimeLineBlock *w : qAsConst(m_blocks)) {
            if (!w->zoneRect(QtTimeLineBlock::ZoneFull).contains(p))
                continue;
            m_currentBlock = w;
            const bool used = w->mouseDoubleClick(event);
            updateBlockSelection(w, event, true);
            return used;
        }
    }
    m_pressZone = ZoneLane;
    deselectAllBlocks();
    clearCurrentBlock();
    return false;
}

bool QtTimeLine::keyPress(QKeyEvent *event)
{
    // Keys go to the block last pressed or double-clicked, as long as it is still current; without
    // one the key is left unused.
    return m_currentBlock ? m_currentBlock->keyPress(event) : false;
}

void QtTimeLine::contextMenu(QContextMenuEvent *event)
{
    for (int i = m_blocks.size() - 1; i >= 0; --i) {
        if (m_blocks.at(i)->zoneRect(QtTimeLineBlock::ZoneFull).contains(event->pos())) {
            m_blocks.at(i)->contextMenu(event);
            m_dirty = true;
            return;
        }
    }
    if (zoneRect(ZoneHeaderColumn).contains(event->pos()))
        headerContextMenu(event);
    else
        rowContextMenu(event);
}

bool QtTimeLine::toolTip(const QPoint &point, QString &text) const
{
    if (!zoneRect(ZoneRow).contains(point))
        return false;
    if (zoneRect(ZoneBlockArea).contains(point)) {
        for (int i = m_blocks.size() - 1; i >= 0; --i) {
            if (m_blocks.at(i)->zoneRect(QtTimeLineBlock::ZoneFull).contains(point))
                return m_blocks.at(i)->toolTip(point, text);
        }
        // Empty lane has no tip; the title is shown only over the header.
        return false;
    }
    if (!zoneRect(ZoneHeader).contains(point))
        return false;
    // Joins the two translated words, giving for instance "Mute/Unmute" whatever the present state
    // is.
    auto both = [this](const char *a, const char *b) {
        return m_manager->translate(QString::fromLatin1(a)) + QLatin1Char('/') + m_manager->translate(QString::fromLatin1(b));
    };
    if (zoneRect(ZoneFold).contains(point) && m_subLineCount > 0)
        text = both("Fold", "Unfold");
    else if (zoneRect(ZoneMute).contains(point))
        text = both("Mute", "Unmute");
    else if (zoneRect(ZoneLock).contains(point))
        text = both("Lock", "Unlock");
    else
        text = m_title;
    return true;
}

// ---------------------------------------------------------------- drawing

void QtTimeLine::draw(QPainter *painter)
{
    if (!m_timeLine)
        return;
    // Catches up on the block update that was put off while the row was out of view; it must come
    // before any painting.
    if (m_stale)
        updateFromModel();
    const QRectF row = zoneRect(ZoneRow);
    const QRectF lane(row.left() + m_headerWidth, row.top(), row.width() - m_headerWidth, row.height());
    painter->fillRect(lane, m_background);
    if (m_selected) {
        QColor sel = m_manager->color(36);
        sel.setAlpha(40);
        painter->fillRect(lane, sel);
    }
    painter->save();
    // Keeps blocks that start left of the visible time from painting over the header. A clip set
    // by the caller is narrowed rather than replaced, so its limits still hold.
    painter->setClipRect(lane, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // Blocks wholly outside the clip are skipped, which keeps a partial repaint of a long row
    // cheap.
    const QRectF exposed = painter->clipBoundingRect();
    for (QtTimeLineBlock *b : qAsConst(m_blocks)) {
        if (!b->zoneRect(QtTimeLineBlock::ZoneFull).intersects(exposed))
            continue;
        if (auto *archi = dynamic_cast<QtTimeLineBlockArchi *>(b))
            archi->paint(painter);
    }
    drawGhosts(painter);
    painter->restore();
    // Drawn after restore(), because the header lies outside the lane's clip.
    drawHeader(painter);
    painter->setPen(QPen(m_manager->color(9), m_manager->metric(31)));
    painter->drawLine(QPointF(row.left(), row.bottom()), QPointF(row.right(), row.bottom()));
    m_dirty = false;
}

void QtTimeLine::drawGhosts(QPainter *painter)
{
    const QRectF area = zoneRect(ZoneBlockArea);
    for (const Ghost &g : qAsConst(m_ghosts)) {
        // The start is a place and the duration a length, hence the different second argument. The
        // height is that of the lane alone, so a ghost does not cover the sub-lines.
        const QRectF r(area.left() + m_manager->timeToPosition(g.start, true), area.top(),
                       m_manager->timeToPosition(g.duration, false), m_laneHeight);
        QColor fill = g.color.isValid() ? g.color : m_manager->color(36);
        fill.setAlpha(90);
        painter->setPen(QPen(m_manager->color(36), 1, Qt::DashLine));
        painter->setBrush(fill);
        // Half a pixel in on each side keeps the 1 px outline inside the ghost: one from 100 to
        // 150 is outlined from 100.5 to 149.5.
        painter->drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
}

void QtTimeLine::drawHeader(QPainter *painter)
{
    const QRectF column = zoneRect(ZoneHeaderColumn);
    painter->fillRect(column, m_manager->color(12));
    QColor tint = m_background;
    painter->fillRect(column, tint);
    drawHeaderText(painter, zoneRect(ZoneHeader));
    painter->setRenderHint(QPainter::Antialiasing);
    // Fold triangle.
    if (m_subLineCount > 0) {
        const QRectF f = zoneRect(ZoneFold);
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_hoverZone == ZoneFold ? m_manager->color(36) : m_manager->color(38));
        // Points right when folded and down when unfolded.
        QPolygonF tri;
        if (isFolded())
            tri << f.topLeft() << QPointF(f.right(), f.center().y()) << f.bottomLeft();
        else
            tri << f.topLeft() << f.topRight() << QPointF(f.center().x(), f.bottom());
        painter->drawPolygon(tri);
    }
    QFont font = m_manager->font();
    // Scaled with the button, 20 giving 11 px; at least 1, since QFont does not accept a pixel
    // size of zero.
    font.setPixelSize(qMax(1, int(m_buttonSize * 0.55)));
    painter->setFont(font);
    const QRectF mute = zoneRect(ZoneMute).adjusted(2, 2, -2, -2);
    const QRectF lock = zoneRect(ZoneLock).adjusted(2, 2, -2, -2);
    painter->setPen(m_manager->color(35));
    painter->setBrush(m_muted ? QColor(200, 80, 80) : Qt::transparent);
    painter->drawRoundedRect(mute, 2, 2);
    painter->setBrush(m_locked ? QColor(200, 160, 60) : Qt::transparent);
    painter->drawRoundedRect(lock, 2, 2);
    painter->setPen(m_manager->color(38));
    painter->drawText(mute, Qt::AlignCenter, QStringLiteral("M"));
    painter->drawText(lock, Qt::AlignCenter, QStringLiteral("L"));
    // Sub-line names.
    if (!isFolded() && m_timeLine) {
        for (int i = 0; i < m_subLineCount; ++i) {
            // The name stops short of the button column at the right. Sub-line i starts i heights
            // below the lane, matching the division in mousePress.
            const QRectF r(column.left() + m_manager->metric(16), column.top() + m_laneHeight + i * m_subLineHeight,
                           m_headerWidth - m_buttonSize - m_manager->metric(16), m_subLineHeight);
            painter->setPen(m_manager->color(39));
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m_timeLine->automationKindName(i));
        }
    }
    // Off again for the straight separator, which would otherwise blur over two pixel columns.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(m_manager->color(3), m_manager->metric(31)));
    painter->drawLine(column.topRight(), column.bottomRight());
}

void QtTimeLine::drawHeaderText(QPainter *painter, const QRectF &rect)
{
    QFont font = m_manager->font();
    font.setPixelSize(qMax(1, int(m_manager->metric(13))));
    painter->setFont(font);
    painter->setPen(m_manager->color(38));
    const double left = rect.left() + m_manager->metric(6) * 2 + m_foldSize;
    // The text runs from behind the fold triangle to the buttons. With a header of 200, buttons of
    // 20, a fold size of 10 and a margin of 4 it goes from 18 to 180, and a longer title is cut
    // with an ellipsis at 162.
    const QRectF text(left, rect.top(), rect.right() - m_buttonSize - left, rect.height());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(font).elidedText(m_title, Qt::ElideRight, text.width()));
    if (!m_secondText.isEmpty())
        painter->drawText(text.adjusted(0, text.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_secondText);
}
