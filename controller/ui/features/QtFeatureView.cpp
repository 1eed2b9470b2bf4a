/*
 * Draws the feature groups of the targeted block and turns mouse, wheel and keyboard input into
 * edits, scrolling or cursor moves. Refreshes go through updateControl, while updateContent
 * matches the list of group items to the rack's groups before laying them out. Input is offered to
 * the group list, and wheel events it declines scroll the canvas. Changing the duration goes
 * through resizeFeatures, which pushes the block edit and the key point crops as one undo macro.
 * The target, time scale and visible range are shared through the manager, which has to outlive
 * this view.
 */
#include "QtFeatureView.h"

#include "CBlockRackWithFeature.h"
#include "CFeatureGroup.h"
#include "CTimeLine.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "EditBlockCommand.h"
#include "KvlUndoStack.h"
#include "QDialogMessage.h"
#include "QTimerLocker.h"
#include "QtFeatureGroup.h"
#include "QtFeatureGroupList.h"
#include "QtFeatureManager.h"
#include "QtKvlWord.h"
#include "QtTimeLineManager.h"
#include "QtTimeLineTimeControl.h"
#include "ReplaceKeyPointsCommand.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

QtFeatureView::QtFeatureView(QtFeatureManager *manager, QWidget *parent)
    : QtTimeLineGenericView(manager, parent)
{
    initialise();
    // Without tracking, Qt sends move events only while a button is held, and the list would get
    // no hover moves.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

QtFeatureView::~QtFeatureView()
{
    delete m_list;
}

QtFeatureManager *QtFeatureView::featureManager() const
{
    // The cast is unchecked; it holds because the constructor accepts nothing but a
    // QtFeatureManager.
    return static_cast<QtFeatureManager *>(m_manager);
}

void QtFeatureView::OnUpdateView()
{
    updateControl(false);
}

void QtFeatureView::createContent()
{
    m_list = new QtFeatureGroupList(featureManager());
}

void QtFeatureView::updateContent(bool rebuild)
{
    if (!m_list)
        return;
    CBlockRackWithFeature *rack = featureManager()->targetRack();
    if (rack) {
        // Reuses existing items instead of rebuilding them, and both counts are read again on each
        // pass. With 2 groups in the rack and 4 items, items 0 and 1 are rebound, then index 2 is
        // removed twice.
        for (int i = 0; i < qMax(rack->featureGroupCount(), m_list->groupCount());) {
            if (i < rack->featureGroupCount() && i < m_list->groupCount()) {
                m_list->groupAt(i)->setFeatureGroup(rack->featureGroup(i));
            } else if (i < m_list->groupCount()) {
                delete m_list->takeGroup(i);
                // The index stays put because the next item has moved into this place.
                continue;
            } else {
                m_list->insertGroup(new QtFeatureGroup(featureManager(), rack->featureGroup(i), m_list), -1);
            }
            ++i;
        }
    } else {
        while (m_list->groupCount() > 0)
            delete m_list->takeGroup(m_list->groupCount() - 1);
    }
    // Done only for a rebuild, so an ordinary refresh in the middle of a drag does not reset the
    // list's interaction.
    if (rebuild)
        m_list->resetInteraction();
    m_list->setRect(contentRect());
    m_list->layoutGroups();
}

void QtFeatureView::drawTimeLines(QPainter *painter)
{
    if (m_list)
        m_list->draw(painter);
}

void QtFeatureView::drawOverlay(QPainter *painter)
{
    QtFeatureManager *manager = featureManager();
    const KVLTime duration = manager->targetDuration();
    const KVLTime from = manager->playedFrom();
    const KVLTime to = manager->playedTo();
    // Nothing to shade when the whole content is played. This also covers the case without a
    // target, where all three times are zero.
    if (to == duration && from.totalMsecs() == 0)
        return;
    const QRectF bar = m_timeControl ? m_timeControl->rect() : QRectF(manager->metric(1), 0, width(), 0);
    const double left = bar.left();
    auto xOf = [&](const KVLTime &t) { return left + manager->timeToPosition(t, true); };
    const double end = xOf(duration);
    painter->save();
    painter->setPen(QPen(manager->color(62), 1));
    painter->setBrush(manager->color(62));
    painter->setOpacity(0.25);
    // Both edges are clamped between the header and the content end, and strips of one pixel or
    // less are not drawn.
    auto shade = [&](double a, double b) {
        a = qBound(left, a, qMax(left, end));
        b = qBound(left, b, qMax(left, end));
        if (b - a > 1.0)
            painter->drawRect(QRectF(a, bar.bottom(), b - a, height() - bar.bottom()));
    };
    // A start after the end means playback wraps: playing from 800 through the end and on to 200
    // leaves only the middle, 200 to 800, unplayed. Otherwise the unplayed parts are the two outer
    // ones.
    if (xOf(from) > xOf(to)) {
        shade(xOf(to) - 1, xOf(from));
    } else {
        shade(xOf(KVLTime(0)) - 1, xOf(from));
        shade(xOf(to) - 1, end);
    }
    painter->restore();
}

bool QtFeatureView::contentKeyPressEvent(QKeyEvent *event)
{
    return m_list && m_list->keyPressEvent(event);
}

bool QtFeatureView::contentContextMenuEvent(QContextMenuEvent *event)
{
    return m_list && m_list->contextMenuEvent(event);
}

bool QtFeatureView::cueContextMenuEvent(QContextMenuEvent *)
{
    return false;
}

bool QtFeatureView::contentDoubleClickEvent(QMouseEvent *event)
{
    return m_list && m_list->mouseDoubleClickEvent(event);
}

bool QtFeatureView::contentMousePressEvent(QMouseEvent *event)
{
    return m_list && m_list->mousePressEvent(event);
}

bool QtFeatureView::contentMouseReleaseEvent(QMouseEvent *event)
{
    return m_list && m_list->mouseReleaseEvent(event);
}

bool QtFeatureView::contentWheelEvent(QWheelEvent *event)
{
    // The list gets the wheel first; only an event it does not use scrolls the canvas.
    if (m_list && m_list->wheelEvent(event)) {
        update();
        return true;
    }
    return scrollWheelEvent(event);
}

bool QtFeatureView::contentMouseMoveEvent(QMouseEvent *event)
{
    if (!m_list)
        return false;
    const bool used = m_list->mouseMoveEvent(event);
    // Auto-scroll is limited to curve drags with a button down, so hovering near an edge does not
    // move the view. The repaint below happens for unused moves too.
    if (used && event->buttons() != Qt::NoButton && m_list->dragMode() == QtFeatureGroupList::CurveDrag)
        autoScroll(event);
    update();
    return used;
}

bool QtFeatureView::scrollWheelEvent(QWheelEvent *event)
{
    if (!m_list)
        return false;
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // Pixel deltas, as touchpads send them, take precedence over wheel angles.
    const QPoint delta = pixels.isNull() ? angle : pixels;
    bool horizontal = delta.x() != 0;
    // Shift swaps the axis, so a plain vertical wheel scrolls through time.
    if (event->modifiers() & Qt::ShiftModifier)
        horizontal = !horizontal;
    double amount = delta.x() != 0 ? -delta.x() : delta.y();
    if (pixels.isNull()) {
        // Angles come in eighths of a degree and a usual notch is 15 degrees: 120 / 8 = 15, and 15
        // / 15 = 1, so one notch moves by one scroll step.
        const double eighths = std::round(amount / 8.0);
        amount = std::trunc(std::trunc(eighths / 15.0) * m_list->scrollStep());
    }
    if (!horizontal) {
        m_list->setScrollOffset(pixels.isNull() ? m_list->scrollOffset() - float(amount)
                                                : m_list->scrollOffset() + float(amount));
        m_list->layoutGroups();
    } else {
        const int span = m_manager->visibleSpanMsecs();
        // The distance is converted without its sign, which is put back afterwards.
        const int shift = m_manager->positionToTime(std::abs(amount), false).totalMsecs() * (amount < 0 ? -1 : 1);
        // The visible span keeps its length while its start is clamped: with 10000 ms to scroll
        // and 4000 ms visible, the start stays between 0 and 6000.
        const int most = qMax(0, m_manager->scrollLength().totalMsecs() - span);
        const int start = qBound(0, m_manager->visibleStart().totalMsecs() + shift, most);
        m_manager->setVisibleRange(KVLTime(0, 0, start), KVLTime(0, 0, start + span));
    }
    updateControl(false);
    return true;
}

void QtFeatureView::cursorMoveEvent(QMouseEvent *event, bool autoScroll)
{
    QtTimeLineGenericView::cursorMoveEvent(event, autoScroll);
    timeLineManager()->updateWidget(false);
}

bool QtFeatureView::confirmBlockDuration()
{
    return QDialogMessage::question(QtKvlWord::tr(QStringLiteral("Duration")),
                                    QtKvlWord::tr(QStringLiteral("Apply new duration to the block ?")));
}

bool QtFeatureView::resizeFeatures(const KVLTime &dragged)
{
    QtFeatureManager *manager = featureManager();
    CTimeLineBlockArchi *block = manager->targetBlock();
    CBlockRackWithFeature *rack = manager->targetRack();
    // Leaves before the undo macro is opened, so no begin is left without its end.
    if (!block || !rack)
        return false;
    CTimeLineBlockParams before;
    CTimeLineBlockParams after;
    block->readParams(before);
    block->readParams(after);
    // Whole ticks and at least one, so a drag to zero cannot produce empty content.
    const KVLTime duration = dragged.toTicks() >= 1 ? KVLTime(dragged.toTicks()) : KVLTime(1);
    after.contentDuration = duration;
    // A loop-aligned block keeps its number of passes: a count of 3 with 2000 ms of content
    // proposes 6000 ms. If the next block starts 5000 ms after this one, the proposal is cut to
    // 5000 so that the two do not overlap.
    if (block->isLoopAligned()) {
        qint64 proposed = qint64(double(block->loopCount()) * double(duration.totalMsecs()));
        CTimeLine *line = block->timeLine();
        if (line) {
            const int index = line->indexOfBlock(block);
            if (index >= 0 && index + 1 < line->getNumberOfBlocks()) {
                const qint64 next = line->getBlock(index + 1)->startTime().totalMsecs() - block->startTime().totalMsecs();
                proposed = qMin(proposed, next);
            }
        }
        proposed = qBound<qint64>(KVLTime::TickMsecs, proposed, CTimeLineBlockArchi::MaxTimeMsecs);
        // The user is asked only when the length would change. A refusal keeps the block's length
        // but still applies the new content duration.
        if (proposed != block->duration().totalMsecs() && confirmBlockDuration())
            after.duration = KVLTime(0, 0, int(proposed));
    }
    beginUndoMacro(QtKvlWord::tr(QStringLiteral("Resize features")));
    auto *command = new EditBlockCommand(block, before, after, nullptr, manager->targetWidget());
    if (QWidget *timeLine = timeLineManager()->registeredWidget())
        connectUpdateView(command, timeLine);
    // Cleared before the push, so a refresh set off by the command no longer finds an end-marker
    // drag in progress.
    m_endMarkerDragging = false;
    pushUndoCommand(command);
    const double end = double(duration.toTicks());
    for (int g = 0; g < rack->featureGroupCount(); ++g) {
        CFeatureGroup *group = rack->featureGroup(g);
        if (!group)
            continue;
        for (CTimeLineAutomationArchi *feature : group->lines()) {
            if (!feature || feature->getNumberOfKeyPoints() == 0)
                continue;
            bool clipped = false;
            const QList<CTimeLineKeyPoint> cropped = feature->keyPointsInRange(0.0, end, clipped);
            // Copied by value so that the current keys can be compared with the cropped ones; a
            // line that loses nothing adds no command to the macro.
            QList<CTimeLineKeyPoint> current;
            for (const CTimeLineKeyPoint *key : feature->keyPoints())
                current.append(*key);
            if (cropped != current)
                pushUndoCommand(new ReplaceKeyPointsCommand(feature, cropped, nullptr, manager->targetWidget()));
        }
    }
    endUndoMacro();
    return true;
}

void QtFeatureView::durationEdited(const KVLTime &duration)
{
    resizeFeatures(duration);
}

void QtFeatureView::mouseReleaseEvent(QMouseEvent *event)
{
    // When the generic part has consumed the release, neither the cursor move nor the list's
    // handling runs, but endRelease still does.
    if (!finishGenericRelease(event) && featureManager()->hasTarget() && m_list) {
        const QPointF p = event->localPos();
        // Only a left release in curve mode, without a rubber band and outside the header column
        // and scroll bar, moves the cursor. The mode is read before the list receives the release
        // below, since handling it may change that state.
        if (m_manager->isEditable() && event->button() == Qt::LeftButton && !m_list->hasRubberBand()
            && m_list->dragMode() == QtFeatureGroupList::CurveDrag
            && !m_list->zoneRect(QtFeatureGroupList::HeaderColumnZone).contains(p)
            && !(m_list->isScrollBarShown() && m_list->zoneRect(QtFeatureGroupList::ScrollBarZone).contains(p))) {
            const double header = m_manager->metric(1);
            // Positions count from the header's right edge: with a header of 185, x = 285 gives
            // 100, and anything left of the header edge gives 0.
            const KVLTime t = m_manager->snappedTime(qMax(p.x(), header) - header, true);
            if (t < m_manager->targetDuration()) {
                {
                    // Held only around the time change, as setTargetCurrentTime requires of
                    // callers outside the engine tick; the widget refresh runs after it is
                    // released.
                    QTimerLocker locker(QStringLiteral("QtFeatureView::mouseReleaseEvent"));
                    m_manager->setTargetCurrentTime(t);
                }
                timeLineManager()->updateWidget(false);
            }
        }
        contentMouseReleaseEvent(event);
    }
    endRelease();
}

void QtFeatureView::resizeEvent(QResizeEvent *event)
{
    // The generic layout places the bars; the list takes everything below
    // the time bar (updateControl gives it contentRect).
    QtTimeLineGenericView::resizeEvent(event);
}

void QtFeatureView::onScrollTimeOut()
{
    m_manager->setForceRepaint(true);
    m_manager->scrollBy(m_scrollDirection);
    // The last mouse event is replayed after the scroll, so the drag keeps following the content
    // that moves under a resting pointer.
    if (m_storedEvent) {
        if (m_endMarkerDragging || m_cursorDragging)
            QtTimeLineGenericView::onScrollTimeOut();
        else if (m_list && m_list->isPressedInList())
            m_list->mouseMoveEvent(m_storedEvent.get());
    }
    updateControl(false);
    m_manager->setForceRepaint(false);
}
