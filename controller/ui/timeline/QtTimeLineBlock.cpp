/*
 * Draws one block of a timeline row and turns mouse and key input on it into moves, resizes, fades
 * and envelope edits. updateFromModel copies the model's times into the widget and matches the
 * envelopes to the row's sub-line kinds; zoneRect derives the geometry for hit tests and drawing
 * from those times. A press fixes a zone and an operation, moves run through dragMove, and the
 * release hands moves and resizes to the row and fades to applyFades. Envelope edits reach
 * applyKeyPoints through pointsEdited. While m_interacting is set the model is not read, so a
 * running gesture is not overwritten.
 */
#include "QtTimeLineBlock.h"

#include "CTimeLine.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "QtAutomation.h"
#include "QtTimeLine.h"
#include "QtTimeLineManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

// The manager must not be null, as its metrics and colours are read at once. The row may be null:
// the geometry methods then return empty rectangles.
QtTimeLineBlock::QtTimeLineBlock(QtTimeLineManager *manager, QtTimeLine *row)
    : m_manager(manager)
    , m_row(row)
{
    initAppearance();
}

QtTimeLineBlock::~QtTimeLineBlock()
{
    // The widget owns its envelopes; updateAutomations creates them and deletes them when the
    // sub-line kinds change.
    qDeleteAll(m_automations);
}

void QtTimeLineBlock::initAppearance()
{
    // An invalid colour stands for "not set": styleAutomation tests for it and falls back to
    // another colour.
    m_typeColor = QColor();
    m_selectedBodyColor = QColor();
    m_mutedColor = QColor(100, 100, 100, 100);
    m_inset = m_manager->metric(8);
    m_borderWidth = m_manager->metric(9);
    m_cornerRadius = m_manager->metric(10);
    m_separatorWidth = m_manager->metric(31);
    m_fadeHandleWidth = m_manager->metric(21);
    m_fadeLineWidth = m_manager->metric(20);
    m_nameFontSize = m_manager->metric(13);
    m_timeFontSize = m_manager->metric(15);
    m_textInset = m_manager->metric(16);
    m_titleBand = m_manager->metric(14);
    m_titleColor = m_manager->color(32);
    m_borderColor = m_manager->color(35);
    m_selectedBorderColor = m_manager->color(36);
    m_nameColor = m_manager->color(38);
    m_timeColor = m_manager->color(39);
    m_loopMarkerColor = m_manager->color(40);
    m_fadeLineColor = m_manager->color(41);
    m_pointColor = m_manager->color(42);
    m_selectedPointColor = m_manager->color(43);
    m_dirty = true;
}

// ---------------------------------------------------------------- loops

int QtTimeLineBlock::loopAt(const QPoint &point) const
{
    // The result counts from 1. With 2.5 loops across 250 pixels a pass is 100 pixels wide, so an
    // offset of 230 lies in loop 3, the cut-off one. A point left of the block gives 1, and one
    // past its end gives the last number.
    const QRectF full = zoneRect(ZoneFull);
    const float n = m_loopCount;
    if (n < 1.0f || full.width() <= 0.0)
        return 1;
    for (int i = 1; i <= int(n) + 1; ++i) {
        if (full.width() / n * i >= point.x() - full.left())
            return i;
    }
    return int(n) + 1;
}

void QtTimeLineBlock::setLoopCount(float count)
{
    if (count != m_loopCount)
        m_dirty = true;
    m_loopCount = count;
}

// ---------------------------------------------------------------- setters

void QtTimeLineBlock::setFadeIn(const KVLTime &time)
{
    // Only a changed value marks the widget dirty, so updateFromModel can call these setters on
    // each refresh without forcing a repaint. The times are compared as whole milliseconds.
    if (time.totalMsecs() != m_fadeIn.totalMsecs())
        m_dirty = true;
    m_fadeIn = time;
}

void QtTimeLineBlock::setFadeOut(const KVLTime &time)
{
    if (time.totalMsecs() != m_fadeOut.totalMsecs())
        m_dirty = true;
    m_fadeOut = time;
}

void QtTimeLineBlock::setMuted(bool muted)
{
    if (muted != m_muted)
        m_dirty = true;
    m_muted = muted;
}

void QtTimeLineBlock::setStartTime(const KVLTime &time)
{
    if (time.totalMsecs() != m_start.totalMsecs())
        m_dirty = true;
    m_start = time;
}

void QtTimeLineBlock::setDuration(const KVLTime &time)
{
    if (time.totalMsecs() != m_duration.totalMsecs())
        m_dirty = true;
    m_duration = time;
}

void QtTimeLineBlock::setContentPosition(const KVLTime &time)
{
    if (time.totalMsecs() != m_contentPosition.totalMsecs())
        m_dirty = true;
    m_contentPosition = time;
}

void QtTimeLineBlock::setContentDuration(const KVLTime &time)
{
    if (time.totalMsecs() != m_contentDuration.totalMsecs())
        m_dirty = true;
    m_contentDuration = time;
}

void QtTimeLineBlock::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_dirty = true;
    // Point selections do not outlive the block's own selection, and the outline colour depends on
    // it, so each envelope is styled again.
    for (QtAutomation *a : qAsConst(m_automations)) {
        if (!selected)
            a->clearSelection();
        styleAutomation(a);
    }
}

void QtTimeLineBlock::setLinkedToNext(bool linked)
{
    if (linked != m_linkedToNext)
        m_dirty = true;
    m_linkedToNext = linked;
}

void QtTimeLineBlock::setVisible(bool visible)
{
    if (visible != m_visible)
        m_dirty = true;
    m_visible = visible;
}

void QtTimeLineBlock::setBlock(CTimeLineBlockArchi *block)
{
    if (block == m_block)
        return;
    m_block = block;
    initAppearance();
}

void QtTimeLineBlock::clearActiveAutomation()
{
    m_activeAutomation = nullptr;
}

void QtTimeLineBlock::clearEnvelopeHover()
{
    // Clearing the hover can leave an envelope dirty; the flag is passed up so that the block is
    // drawn again.
    for (QtAutomation *a : qAsConst(m_automations)) {
        a->clearHover();
        if (a->isDirty())
            m_dirty = true;
    }
}

bool QtTimeLineBlock::keyPress(QKeyEvent *event)
{
    // The envelope pressed last gets the key. After a band selection there is no active one, so
    // the first envelope with selected points gets it instead.
    if (m_activeAutomation)
        return m_activeAutomation->keyPressEvent(event);
    for (QtAutomation *a : qAsConst(m_automations)) {
        if (!a->selection().isEmpty())
            return a->keyPressEvent(event);
    }
    return false;
}

void QtTimeLineBlock::contextMenu(QContextMenuEvent *event)
{
    // A press left standing would make later mouse moves count as part of a drag.
    m_pressed = false;
    if (QtAutomation *a = automationAt(event->pos()))
        a->contextMenuEvent(event);
}

double QtTimeLineBlock::subLineDefaultValue(int subLine) const
{
    Q_UNUSED(subLine)
    return 0.0;
}

// ---------------------------------------------------------------- model

bool QtTimeLineBlock::updateFromModel()
{
    // During a gesture the widget is ahead of the model: a dragged fade, for one, is kept only in
    // m_fadeIn or m_fadeOut until the release. Reading the model now would throw it back.
    if (m_interacting)
        return false;
    if (m_pressed || !m_block)
        return m_dirty;
    // The times come before updateAutomations, because the envelope rectangles are computed from
    // the start and duration set here.
    setLoopCount(m_block->loopCount());
    setDuration(m_block->duration());
    setStartTime(m_block->startTime());
    setFadeIn(m_block->effectiveFadeIn());
    setFadeOut(m_block->effectiveFadeOut());
    setMuted(m_block->timeLine() ? m_block->timeLine()->isMuted() : false);
    setContentDuration(KVLTime(0, 0, m_block->contentDuration()));
    setContentPosition(m_block->rackPosition());
    updateAutomations();
    return m_dirty;
}

void QtTimeLineBlock::updateAutomations()
{
    const QList<int> kinds = m_row ? m_row->subLineKinds() : QList<int>();
    // m_automations and m_automationKinds run in parallel, one envelope for each sub-line in the
    // row's order. When the kinds differ, all envelopes are rebuilt, and the active pointer is
    // dropped because it would point at a deleted one.
    if (kinds != m_automationKinds) {
        qDeleteAll(m_automations);
        m_automations.clear();
        m_activeAutomation = nullptr;
        m_automationKinds = kinds;
        for (int i = 0; i < kinds.size(); ++i) {
            auto *a = new QtAutomation(m_manager, this, true, true);
            a->setEditable(true);
            a->setMargins(float(m_manager->metric(22) / 2), float(m_manager->metric(22) / 2));
            styleAutomation(a);
            m_automations.append(a);
        }
        m_dirty = true;
    }
    // Key points sit at milliseconds of the block's content: f = (key -
    // content position) / duration across the block.
    const double d = m_block ? double(m_block->duration().totalMsecs()) : 0.0;
    const double c = m_block ? double(m_block->rackPosition().totalMsecs()) : 0.0;
    for (int i = 0; i < m_automations.size(); ++i) {
        QtAutomation *a = m_automations.at(i);
        a->setRect(automationRect(i));
        CTimeLineAutomationArchi *model = m_block ? m_block->automationOfKind(m_automationKinds.at(i)) : nullptr;
        const int n = model ? model->getNumberOfKeyPoints() : 0;
        if (n == 0)
            a->setDefaultValue(subLineDefaultValue(i));
        const int before = a->pointCount();
        // Surplus points go from the end, so the indices still to be visited stay valid. The
        // existing points are then overwritten in place rather than created again.
        for (int k = a->pointCount() - 1; k >= n; --k) {
            a->removePoint(k);
            m_activeAutomation = nullptr;
            m_dirty = true;
        }
        for (int k = 0; k < n; ++k) {
            const CTimeLineKeyPoint *kp = model->getKeyPoint(k);
            const double f = d > 0.0 ? (double(kp->position()) - c) / d : 0.0;
            // The envelope shows the key point's value itself: levels run
            // from 0 to 1, as the engine reads them.
            const double level = double(kp->firstValue());
            if (k < a->pointCount()) {
                a->setPointPosition(k, f);
                a->setPointValue(k, level);
                a->setPointTransition(k, kp->transition());
            } else {
                // The transition goes to the index that insertPoint returns, which need not be k.
                const int at = a->insertPoint(f, level);
                a->setPointTransition(at, kp->transition());
            }
        }
        if (model)
            a->setLinkEntryExit(true, model->linkPoints());
        if (n != before) {
            a->clearSelection();
            m_dirty = true;
        } else if (a->isDirty()) {
            m_dirty = true;
        }
    }
}

void QtTimeLineBlock::styleAutomation(QtAutomation *automation)
{
    QtAutomationStyle s;
    // The outline takes the selected body colour if the block is selected and that colour is set,
    // otherwise the body colour, and the border colour if that is not set either.
    const QColor body = m_selected && m_selectedBodyColor.isValid() ? m_selectedBodyColor : m_bodyColor;
    s.fillColor = m_pointColor;
    s.selectedFillColor = m_selectedPointColor;
    s.outlineColor = body.isValid() ? body : m_borderColor;
    s.selectedOutlineColor = s.outlineColor;
    s.markerShape = QtAutomationStyle::MarkerCircle;
    s.extraColor = Qt::red;
    s.transition = 0;
    s.markerSize = float(m_manager->metric(22));
    s.markerPenWidth = float(m_manager->metric(23));
    s.curveWidth = float(m_manager->metric(24));
    s.curveBorder = float(m_manager->metric(25));
    automation->setStyle(s);
    automation->setMargins(float(m_manager->metric(22) / 2), float(m_manager->metric(22) / 2));
}

QRectF QtTimeLineBlock::automationRect(int subLine) const
{
    if (!m_row)
        return QRectF();
    const QRectF full = zoneRect(ZoneFull);
    const QRectF row = m_row->rect();
    return QRectF(full.left(), row.top() + m_row->laneHeight() + subLine * m_row->subLineHeight(), full.width(),
                  m_row->subLineHeight());
}

QtAutomation *QtTimeLineBlock::automationAt(const QPointF &point) const
{
    // A folded row shows no sub-lines, so its envelopes cannot be hit although they still exist
    // and have rectangles.
    if (!m_row || m_row->isFolded())
        return nullptr;
    for (int i = 0; i < m_automations.size(); ++i) {
        if (automationRect(i).contains(point))
            return m_automations.at(i);
    }
    return nullptr;
}

// ---------------------------------------------------------------- zones

QRectF QtTimeLineBlock::zoneRect(int zone, int loopIndex) const
{
    if (!m_row)
        return QRectF();
    const QRectF area = m_row->zoneRect(QtTimeLine::ZoneBlockArea);
    // The flag of timeToPosition tells a place from a length: true gives a position that follows
    // the scrolling of the view, false a plain width.
    const double left = area.left() + m_manager->timeToPosition(m_start, true);
    const double width = m_manager->timeToPosition(m_duration, false);
    const double top = m_row->rect().top();
    const double lane = m_row->laneHeight();
    QRectF r;
    switch (zone) {
    case ZoneFull:
        r = QRectF(left, top, width, m_row->height());
        break;
    case ZoneLane:
        r = QRectF(left, top, width, lane);
        break;
    case ZoneContent:
        r = QRectF(left, top + m_titleBand, width, lane - m_titleBand);
        break;
    case ZoneFadeIn:
        r = QRectF(left, top + m_titleBand, m_manager->timeToPosition(m_fadeIn, false), lane - m_titleBand);
        break;
    case ZoneFadeInHandle: {
        const QRectF fade(left, top + m_titleBand, m_manager->timeToPosition(m_fadeIn, false), lane - m_titleBand);
        // The handle sits at the inner end of the fade but never starts left of the block. With a
        // handle 10 wide, a fade of 30 puts it at 20 to 30, and a fade of zero at 0 to 10, so
        // there is still something to grab.
        r = QRectF(qMax(fade.right() - m_fadeHandleWidth, fade.left()), fade.top(), m_fadeHandleWidth, fade.height());
        break;
    }
    case ZoneFadeOut:
    case ZoneFadeOutHandle: {
        // The fade-out begins at its own length before the block's end: start 1000, duration 5000
        // and fade 500 give 5500 ms. Its handle mirrors the other one and covers the last pixels
        // of the block when the fade is zero.
        const double fx = area.left() + m_manager->timeToPosition(KVLTime(0, 0, m_start.totalMsecs() + m_duration.totalMsecs() - m_fadeOut.totalMsecs()), true);
        const QRectF fade(fx, top + m_titleBand, m_manager->timeToPosition(m_fadeOut, false), lane - m_titleBand);
        r = zone == ZoneFadeOut ? fade
                                : QRectF(qMin(fade.left(), fade.right() - m_fadeHandleWidth), fade.top(),
                                         m_fadeHandleWidth, fade.height());
        break;
    }
    case ZoneLoopMarker: {
        const double content = m_manager->timeToPosition(m_contentDuration, false);
        const double marker = m_manager->metric(17);
        // Passes narrower than a marker get none, and a content length of zero must not reach the
        // modulo below.
        if (content < marker || m_contentDuration.totalMsecs() <= 0)
            return QRectF();
        // Markers stand where the content starts over. With content of 4000 ms and a position of
        // 5000 ms the offset is 1000 ms, so marker 0 lies 1000 ms left of the block's start and
        // marker 1 lies 3000 ms after it.
        const int offsetMs = m_contentPosition.totalMsecs() % m_contentDuration.totalMsecs();
        const double x = left + loopIndex * content - m_manager->timeToPosition(KVLTime(0, 0, offsetMs), false)
            - marker / 2;
        r = QRectF(x, top, marker, m_titleBand);
        break;
    }
    case ZoneCorner: {
        const double side = m_manager->metric(5);
        r = QRectF(left + width - side - m_inset, top + m_inset, side, side);
        break;
    }
    default:
        return QRectF();
    }
    // A zone out of view keeps its corner but loses its size. It then contains no point, while
    // callers such as snapPoint can still use its left edge.
    if (!r.intersects(area))
        return QRectF(r.topLeft(), QSizeF(0, 0));
    return r;
}

// ---------------------------------------------------------------- gestures

void QtTimeLineBlock::hover(const QPointF &point)
{
    if (!m_manager->isEditable())
        return;
    const QRectF lane = zoneRect(ZoneLane);
    const QRectF full = zoneRect(ZoneFull);
    // The grab width of the edges shrinks on narrow blocks to leave about 30 pixels for the
    // middle. With a border of 2 and a handle of 10, a block 200 wide gets edges of 10, one 40
    // wide gets 5, and one 30 wide gets the lower limit of 4.
    const double e = qMax(2 * m_borderWidth, qMin(m_fadeHandleWidth, (full.width() - 30) * 0.5));
    int op = m_operation;
    int cursor = m_manager->cursorKind();
    const QRectF leftEdge(lane.left(), lane.top(), e, lane.height());
    const QRectF rightEdge(lane.right() - e, lane.top(), e, lane.height());
    const QRectF middle(full.left() + e, full.top(), full.width() - 2 * e, full.height());
    const bool alt = m_manager->isAlternateResizeCursor();
    const bool inFadeHandle = zoneRect(ZoneFadeInHandle).contains(point) || zoneRect(ZoneFadeOutHandle).contains(point);
    if (leftEdge.contains(point) || rightEdge.contains(point)) {
        const bool left = leftEdge.contains(point);
        const int resize = left ? OpResizeStart : OpResizeEnd;
        // Where a fade handle covers an edge, the fade wins over the resize. If fades may not be
        // edited, the edge resizes instead, and if that is ruled out too the operation is
        // forbidden.
        if (canEdit(OpFade) && inFadeHandle) {
            op = OpFade;
            cursor = 8;
        } else if (canEdit(resize)) {
            op = resize;
            cursor = left ? (alt ? 5 : 3) : (alt ? 4 : 2);
        } else {
            op = OpForbidden;
            cursor = 11;
        }
    } else if (!middle.contains(point)) {
        op = OpNone;
        cursor = 0;
    } else {
        if (point.y() <= full.top() + m_titleBand) {
            op = OpMove;
            cursor = m_pressed ? 7 : 6;
        }
        if (canEdit(OpFade) && inFadeHandle) {
            op = OpFade;
            cursor = 8;
        }
    }
    m_operation = op;
    m_manager->setCursorKind(cursor);
}

bool QtTimeLineBlock::mousePress(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    m_pressed = true;
    m_dirty = true;
    m_pressPoint = p;
    // Both copies of the press time start out equal: m_pressTime is the base for fade drags,
    // m_pressTimeView the reference from which scrollCorrection measures scrolling.
    m_pressTime = m_manager->positionToTime(p.x() - m_manager->metric(1), true);
    m_pressTimeView = m_pressTime;
    m_dragStarted = false;
    m_activeAutomation = nullptr;
    if (zoneRect(ZoneLane).contains(p)) {
        // hover sets m_operation for this very point, so it must run before the handle tests. They
        // need OpFade as well as the place, so a block whose fades may not be edited treats the
        // handle as plain lane.
        hover(p);
        if (zoneRect(ZoneFadeInHandle).contains(p) && m_operation == OpFade) {
            m_pressZone = ZoneFadeInHandle;
        } else if (zoneRect(ZoneFadeOutHandle).contains(p) && m_operation == OpFade) {
            m_pressZone = ZoneFadeOutHandle;
        } else {
            m_pressZone = ZoneLane;
        }
        // Below the title band of an unfolded row a press selects points.
        if (m_pressZone == ZoneLane && m_row && !m_row->isFolded() && zoneRect(ZoneContent).contains(p))
            startBand(p);
        else
            clearBand();
        // From here until the release, updateFromModel leaves the widget alone.
        m_interacting = true;
        if (m_operation == OpMove)
            m_manager->setCursorKind(7);
        event->accept();
        return true;
    }
    m_pressZone = ZoneSubLines;
    QtAutomation *a = automationAt(p);
    // Points stay selected in one envelope at a time when a sub-line is pressed; a band can select
    // across several.
    for (QtAutomation *other : qAsConst(m_automations)) {
        if (other != a)
            other->clearSelection();
    }
    if (a) {
        m_activeAutomation = a;
        m_interacting = true;
        a->mousePressEvent(event);
        // With nothing selected after the press, the envelope was hit beside its points, and the
        // drag becomes a selection band.
        if (a->selection().isEmpty()) {
            startBand(p);
        } else {
            clearBand();
            if (event->modifiers() == Qt::ShiftModifier)
                m_manager->setCursorKind(1);
        }
        m_dirty = true;
        return true;
    }
    m_activeAutomation = nullptr;
    event->ignore();
    return false;
}

double QtTimeLineBlock::scrollCorrection() const
{
    // Non-zero when the view scrolled since the press: the time now under
    // the press point differs from the one under it at the press.
    const int now = m_manager->positionToTime(m_pressPoint.x() - m_manager->metric(1), true).totalMsecs();
    // If the press was at 5000 ms and the same x now shows 7000 ms, the view has scrolled by 2000
    // ms. At 0.05 pixels per ms that is a correction of +100 pixels, to be added to the distance
    // the pointer itself has moved. The length is taken without its sign, which is put back at the
    // end.
    const int delta = now - m_pressTimeView.totalMsecs();
    const double length = m_manager->timeToPosition(KVLTime(0, 0, qAbs(delta)), false);
    return delta < 0 ? -length : length;
}

bool QtTimeLineBlock::mouseMove(QMouseEvent *event)
{
    m_dirty = true;
    const QPointF p = event->localPos();
    if (m_pressed) {
        // A band comes before any other drag: the move only records its corner, and points are
        // selected on release.
        if (m_band) {
            m_bandCurrent = p;
            return true;
        }
        if (m_pressZone == ZoneFadeInHandle || m_pressZone == ZoneFadeOutHandle || m_pressZone == ZoneLane)
            return dragMove(event);
        if (m_activeAutomation)
            return m_activeAutomation->mouseMoveEvent(event);
        return false;
    }
    if (zoneRect(ZoneLane).contains(p)) {
        // Without a button down, m_pressZone is reused to hold the zone under the pointer.
        m_pressZone = ZoneLane;
        for (QtAutomation *a : qAsConst(m_automations))
            a->clearHover();
        return dragMove(event);
    }
    m_pressZone = ZoneSubLines;
    bool used = false;
    for (QtAutomation *a : qAsConst(m_automations)) {
        // The second test asks automationAt, which finds nothing in a folded row, so hidden
        // envelopes get no moves.
        if (a->rect().contains(p) && automationAt(p) == a)
            used = a->mouseMoveEvent(event) || used;
        else
            a->clearHover();
    }
    m_manager->setCursorKind(0);
    return used;
}

bool QtTimeLineBlock::dragMove(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    if (!m_pressed) {
        if (event->buttons() != Qt::NoButton)
            return false;
        hover(p);
        // hover leaves the operation as it was in the middle of the block below the title band. An
        // OpMove left from the title band is taken back here, because only the band moves the
        // block.
        if (m_operation == OpMove && !QRectF(zoneRect(ZoneLane).topLeft(), QSizeF(zoneRect(ZoneLane).width(), m_titleBand)).contains(p))
            m_operation = OpNone;
        if (m_operation == OpNone)
            m_manager->setCursorKind(0);
        return false;
    }
    if (m_operation == OpNone)
        hover(p);
    if (event->buttons() != Qt::LeftButton)
        return false;
    const bool gesture = m_operation == OpMove || m_operation == OpResizeEnd || m_operation == OpResizeStart
        || m_operation == OpFade;
    // Small jitters during a click must not start a drag. Once m_dragStarted is set the distance
    // no longer counts, so the block can be dragged back to where it began.
    if (gesture && !m_dragStarted
        && (p - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return false;
    const QRectF full = zoneRect(ZoneFull);
    // Width and left edge are worked out from the times, because zoneRect drops the size of a
    // block that has been scrolled out of the area.
    const double fullWidth = m_manager->timeToPosition(m_duration, false);
    const double fullLeft = m_row->zoneRect(QtTimeLine::ZoneBlockArea).left() + m_manager->timeToPosition(m_start, true);
    switch (m_operation) {
    case OpMove: {
        m_dragStarted = true;
        const double c = scrollCorrection();
        const QPointF d = p - m_pressPoint;
        // The rectangle mixes two meanings: x and y are offsets from the block's present place,
        // while width and height are its size. The model is not changed here; the row only hears
        // of the drag.
        m_row->blockEditing(this, QRect(int(d.x() + c), int(d.y()), int(fullWidth), int(full.height())), p.toPoint(),
                            OpMove);
        event->accept();
        return true;
    }
    case OpResizeEnd: {
        m_dragStarted = true;
        // The width is that from the block's left edge to the pointer, held at MinimumWidth so
        // that dragging past the start cannot turn it negative.
        const int width = int(qMax(p.x() - fullLeft, double(MinimumWidth)));
        m_row->blockEditing(this, QRect(0, 0, width, int(full.height())), p.toPoint(), OpResizeEnd);
        event->accept();
        return true;
    }
    case OpResizeStart: {
        const double offset = scrollCorrection() + std::round(p.x() - m_pressPoint.x());
        // The new left edge may not fall below x 0. With the block at 80, an offset of -90 is not
        // reported, and the last rectangle sent stays in force.
        if (offset >= -fullLeft) {
            m_dragStarted = true;
            const int width = int(qMax(fullWidth - (p.x() - m_pressPoint.x()), double(MinimumWidth)));
            m_row->blockEditing(this, QRect(int(offset), 0, width, int(full.height())), p.toPoint(), OpResizeStart);
        }
        event->accept();
        return true;
    }
    case OpFade: {
        const double d = p.x() - m_pressPoint.x();
        const int start = m_start.totalMsecs();
        const int end = start + m_duration.totalMsecs();
        if (m_pressZone == ZoneFadeInHandle) {
            // With a block start of 1000 ms, a press at 1500 and a drag worth 300, the candidate
            // is 1800 and the fade-in becomes 800 ms. Snapping comes before the bounds, so a
            // snapped time cannot leave the block either.
            int candidate = m_pressTime.totalMsecs() + m_manager->positionToTime(d, false).totalMsecs();
            if (m_manager->isSnapping() && candidate > start)
                candidate = m_manager->snapTime(KVLTime(0, 0, candidate), start, end).totalMsecs();
            candidate = qBound(start, candidate, end);
            setFadeIn(KVLTime(0, 0, candidate - start));
        } else {
            // Counted back from the end: with an end of 6000 ms, a press at 5500 and a drag of 300
            // to the left, the candidate is 5200 and the fade-out 800 ms.
            int candidate = m_pressTime.totalMsecs() - m_manager->positionToTime(-d, false).totalMsecs();
            if (m_manager->isSnapping() && candidate < end)
                candidate = m_manager->snapTime(KVLTime(0, 0, candidate), start, end).totalMsecs();
            candidate = qBound(start, candidate, end);
            setFadeOut(KVLTime(0, 0, end - candidate));
        }
        event->accept();
        return true;
    }
    default:
        event->accept();
        return false;
    }
}

bool QtTimeLineBlock::mouseRelease(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    // The zone is kept aside because the press state is reset before it is used.
    const int zone = m_pressZone;
    m_interacting = false;
    m_dirty = true;
    m_pressed = false;
    m_pressZone = ZoneNone;
    updateCurrentLoop(p);
    if (m_band) {
        // applyBand reads the fields that clearBand wipes, so this order matters. No envelope is
        // active afterwards, as the band may have selected points in several.
        applyBand();
        clearBand();
        m_activeAutomation = nullptr;
        m_dragStarted = false;
        m_manager->setCursorKind(0);
        return true;
    }
    if (zone == ZoneLane) {
        // The operation is saved before hover works out a new one for the release point; otherwise
        // a drag could end as another operation than it began.
        const int op = m_operation;
        const bool copy = event->modifiers() == Qt::ControlModifier;
        const bool started = m_dragStarted;
        m_dragStarted = false;
        hover(p);
        // A plain click on the title band or an edge gets here too, so the row must cope with a
        // blockEdited that no blockEditing came before.
        if (m_row && (started || op == OpMove || op == OpResizeEnd || op == OpResizeStart))
            m_row->blockEdited(this, op, copy);
        return true;
    }
    if (zone == ZoneFadeInHandle || zone == ZoneFadeOutHandle) {
        m_dragStarted = false;
        // The drag changed the fades in this widget alone; this is where they are handed on.
        applyFades(m_fadeIn, m_fadeOut);
        hover(p);
        return true;
    }
    bool used = false;
    if (m_activeAutomation)
        used = m_activeAutomation->mouseReleaseEvent(event);
    m_dragStarted = false;
    m_manager->setCursorKind(0);
    return used;
}

void QtTimeLineBlock::updateCurrentLoop(const QPointF &point)
{
    setCurrentLoop(loopAt(point.toPoint()));
}

bool QtTimeLineBlock::mouseDoubleClick(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    m_pressed = true;
    m_pressPoint = p;
    // Set for the length of the call, so that a refresh set off by the envelope's handler does not
    // touch its points meanwhile.
    m_interacting = true;
    bool result = true;
    m_activeAutomation = nullptr;
    if (zoneRect(ZoneLane).contains(p)) {
        m_pressZone = ZoneLane;
    } else {
        m_pressZone = ZoneSubLines;
        if (QtAutomation *a = automationAt(p))
            result = a->mouseDoubleClickEvent(event);
    }
    m_pressed = false;
    m_interacting = false;
    m_dirty = true;
    return result;
}

bool QtTimeLineBlock::toolTip(const QPoint &point, QString &text) const
{
    if (!zoneRect(ZoneFull).contains(point) || !zoneRect(ZoneLane).contains(point))
        return false;
    if (zoneRect(ZoneFadeInHandle).contains(point))
        text = m_manager->translate(QStringLiteral("Fade In"));
    else if (zoneRect(ZoneFadeOutHandle).contains(point))
        text = m_manager->translate(QStringLiteral("Fade Out"));
    else
        text = m_block ? m_block->propertyList() : QString();
    return true;
}

// ---------------------------------------------------------------- automations

namespace {

// The key point with its first value (the level) replaced, its kind kept.
void timeLineBlockSetLevel(CTimeLineKeyPoint &key, float level)
{
    // A preset key keeps its preset and only gets a new level. For other kinds just the first
    // value is replaced and the rest of the data stays. A Default key becomes a Number, since it
    // now carries a level of its own.
    if (key.kind() == CTimeLineKeyValue::PresetValue) {
        key.setPresetValue(key.preset(), level);
        return;
    }
    QVector<float> data = key.data();
    if (data.isEmpty())
        data.append(level);
    else
        data[0] = level;
    key.setRaw(data, key.kind() == CTimeLineKeyValue::Default ? int(CTimeLineKeyValue::Number) : key.kind());
}

} // namespace

void QtTimeLineBlock::pointsEdited(QtAutomation *automation, int kind, QList<int> indices, bool direct)
{
    Q_UNUSED(direct)
    const int subLine = m_automations.indexOf(automation);
    if (subLine < 0 || subLine >= m_automationKinds.size() || indices.isEmpty() || !m_block)
        return;
    const double d = double(m_block->duration().totalMsecs());
    const double c = double(m_block->rackPosition().totalMsecs());
    // The edit is made on copies of the model's keys, and the untouched copy serves to detect that
    // nothing changed. Index i must name the same point in the envelope and in this list.
    QList<CTimeLineKeyPoint> keys;
    if (CTimeLineAutomationArchi *model = m_block->automationOfKind(m_automationKinds.at(subLine))) {
        for (CTimeLineKeyPoint *k : model->keyPoints())
            keys.append(*k);
    }
    const QList<CTimeLineKeyPoint> before = keys;
    bool asked = false;
    float askedLevel = 0.0f;
    // The walk runs downwards so that a change leaves the lower indices valid: for 1 and 3, key 3
    // is removed before key 1. Only indices the envelope still has are visited, so a deletion must
    // be reported before the points leave it.
    for (int i = automation->pointCount() - 1; i >= 0; --i) {
        if (!indices.contains(i))
            continue;
        const QtAutomationPoint p = automation->point(i);
        // The inverse of the mapping in updateAutomations: a duration of 10000 ms, a content
        // position of 2000 ms and a point at 0.5 give 7000 ms.
        const float position = float(d * p.position + c);
        const float level = float(p.value);
        switch (kind) {
        case QtAutomation::PointAdded:
            // The index is bounded by the present key count, so several points added at the end
            // still come out in order: with two keys and new points 2 and 3, point 3 is appended
            // first and point 2 then goes in before it.
            keys.insert(qBound(0, i, int(keys.size())), CTimeLineKeyPoint(level, position, 0));
            break;
        case QtAutomation::PointsDeleted:
            if (i < keys.size())
                keys.removeAt(i);
            break;
        case QtAutomation::EditRequested:
        case QtAutomation::ValuesNudged: {
            if (i >= keys.size())
                break;
            CTimeLineKeyPoint key = keys.takeAt(i);
            // Nudged values are taken as they are: only an edit request asks
            // (an editor popping up on every arrow key would stop the keys).
            if (kind == QtAutomation::ValuesNudged && !asked) {
                asked = true;
                askedLevel = level;
            }
            // The question is put once for the whole edit, with the value of the highest index.
            if (!asked) {
                asked = true;
                // The marker rectangle is relative to the envelope and is moved by the envelope's
                // corner.
                const QRectF marker = automation->markerRect(indices.first()).translated(automation->rect().topLeft());
                askedLevel = float(editPointValue(p.value, automation->minValue(), automation->maxValue(),
                                                  marker.bottomRight().toPoint()));
            }
            timeLineBlockSetLevel(key, askedLevel);
            keys.insert(i, key);
            break;
        }
        case QtAutomation::PointsMoved: {
            if (i >= keys.size())
                break;
            CTimeLineKeyPoint key = keys.takeAt(i);
            key.setPosition(position);
            timeLineBlockSetLevel(key, level);
            keys.insert(i, key);
            break;
        }
        case QtAutomation::TransitionChanged: {
            if (i >= keys.size())
                break;
            CTimeLineKeyPoint key = keys.takeAt(i);
            key.setTransition(p.style.transition);
            keys.insert(i, key);
            break;
        }
        default:
            break;
        }
    }
    if (kind == QtAutomation::PointsDeleted)
        automation->clearSelection();
    // Nothing changed (an edit left as it was): no undo step.
    if (keys == before && m_block->automationOfKind(m_automationKinds.at(subLine)))
        return;
    applyKeyPoints(subLine, keys);
}

// Answers with the present value and ignores range and place, so an edit request on a single point
// leaves its level as it is here.
double QtTimeLineBlock::editPointValue(double value, double minimum, double maximum, const QPoint &globalPos)
{
    Q_UNUSED(minimum)
    Q_UNUSED(maximum)
    Q_UNUSED(globalPos)
    return value;
}

QPointF QtTimeLineBlock::snapPoint(QPointF point)
{
    if (!m_row)
        return point;
    const double fullLeft = zoneRect(ZoneFull).left();
    const double areaLeft = m_row->zoneRect(QtTimeLine::ZoneBlockArea).left();
    // The point's x counts from the block's left edge, but the manager's times count from the
    // block area. With the block at 300 and the area at 200, an x of 50 is asked for as 150. The
    // return line undoes this shift; y is passed through.
    KVLTime t = m_manager->positionToTime(fullLeft + point.x() - areaLeft, true);
    if (m_manager->isSnapping()) {
        const KVLTime snapped = m_manager->snapTime(t, 0, -1);
        // A negative time from snapTime is taken as no match, and the unsnapped time is kept.
        if (snapped.totalMsecs() >= 0)
            t = snapped;
    } else if (m_manager->roundsToTicks()) {
        // Integer division rounds down to a whole tick: with ticks of 40 ms, 1030 would become
        // 1000.
        t = KVLTime(0, 0, t.totalMsecs() / KVLTime::TickMsecs * KVLTime::TickMsecs);
    }
    return QPointF(m_manager->timeToPosition(t, true) - fullLeft + areaLeft, point.y());
}

// ---------------------------------------------------------------- band

void QtTimeLineBlock::startBand(const QPointF &point)
{
    m_band = true;
    m_bandStart = point;
    m_bandCurrent = point;
    // The start is also kept as a time. applyBand and drawSelectRect turn it back into an x, so
    // the corner stays on the same content when the view scrolls during the drag.
    m_bandTime = m_manager->positionToTime(point.x() - m_manager->metric(1), true);
    m_dirty = true;
}

void QtTimeLineBlock::clearBand()
{
    if (m_band)
        m_dirty = true;
    m_band = false;
    m_bandStart = QPointF(-1, -1);
    m_bandCurrent = QPointF(-1, -1);
    m_bandTime = KVLTime();
}

void QtTimeLineBlock::applyBand()
{
    if (!m_row)
        return;
    const double areaLeft = m_row->zoneRect(QtTimeLine::ZoneBlockArea).left();
    const QPointF start(areaLeft + m_manager->timeToPosition(m_bandTime, true), m_bandStart.y());
    // A band drawn upwards or to the left has a negative size until it is normalized.
    const QRectF band = QRectF(start, m_bandCurrent).normalized();
    // Each envelope selects in its own coordinates, so the band is shifted by the envelope's
    // corner. Every envelope is asked, which lets one band reach over several sub-lines.
    for (QtAutomation *a : qAsConst(m_automations))
        a->selectInRect(band.translated(-a->rect().topLeft()));
    m_dirty = true;
}

void QtTimeLineBlock::drawSelectRect(QPainter *painter, const QPointF &origin)
{
    if (!m_band || !m_row)
        return;
    const double areaLeft = m_row->zoneRect(QtTimeLine::ZoneBlockArea).left();
    const QPointF start(areaLeft + m_manager->timeToPosition(m_bandTime, true), m_bandStart.y());
    // Subtracting the origin turns the band's coordinates, which are those of the mouse events,
    // into the painter's.
    const QRectF band = QRectF(start, m_bandCurrent).normalized().translated(-origin);
    painter->setPen(QPen(m_manager->color(57), m_manager->metric(42), Qt::DashLine));
    painter->setBrush(m_manager->color(56));
    painter->drawRect(band);
}

// ---------------------------------------------------------------- drawing

bool QtTimeLineBlock::drawBlock(QPainter *painter, const QRectF &rect)
{
    Q_UNUSED(painter)
    Q_UNUSED(rect)
    return true;
}

void QtTimeLineBlock::drawBackground(QPainter *painter, const QRectF &rect)
{
    painter->setPen(Qt::NoPen);
    // The first shape covers the whole block and shows as the title band; the body is laid over it
    // below. A muted block gets a transparent body, so the muted colour shows all over.
    painter->setBrush(m_muted ? m_mutedColor : m_titleColor);
    painter->drawRoundedRect(rect, m_cornerRadius, m_cornerRadius);
    painter->setBrush(m_muted ? QColor(Qt::transparent) : m_bodyColor);
    painter->drawRoundedRect(QRectF(rect.left(), rect.top() + m_titleBand, rect.width(), rect.height() - m_titleBand),
                             m_cornerRadius, m_cornerRadius);
}

void QtTimeLineBlock::drawBorder(QPainter *painter, const QRectF &rect, double clip)
{
    painter->setBrush(Qt::NoBrush);
    QRectF r = rect;
    // A negative clip means that the block begins left of the painted rectangle. That side is
    // pushed out by a border width so that the cut does not look like the block's real end; the
    // right side is treated likewise beyond the lane.
    if (clip < 0)
        r.setLeft(r.left() - m_borderWidth);
    if (m_row && zoneRect(ZoneFull).right() > m_row->zoneRect(QtTimeLine::ZoneLane).right())
        r.setRight(r.right() + m_borderWidth);
    const double width = m_selected ? 2 * m_borderWidth : m_borderWidth;
    painter->setPen(QPen(m_selected ? m_selectedBorderColor : m_borderColor, width, Qt::SolidLine, Qt::SquareCap,
                         Qt::BevelJoin));
    painter->drawRoundedRect(r, m_cornerRadius, m_cornerRadius);
}

void QtTimeLineBlock::drawFade(QPainter *painter, const QRectF &rect, double clip)
{
    if (m_fadeIn.totalMsecs() == 0 && m_fadeOut.totalMsecs() == 0)
        return;
    const double a = m_manager->timeToPosition(m_fadeIn, false);
    const double b = m_manager->timeToPosition(m_fadeOut, false);
    const QRectF full = zoneRect(ZoneFull);
    const double laneHeight = m_row ? m_row->laneHeight() : rect.height();
    // The width is that of the full block and the height that of the lane, because rect may be cut
    // at the view's edge or include the sub-lines.
    const QRectF area(rect.left(), rect.top() + m_titleBand, full.width(), laneHeight - m_titleBand - m_inset - m_borderWidth);
    // The clip shifts the fade to the block's true start: at -40 it begins 40 pixels left of the
    // rectangle. A fade of zero gives a negative width, which the width tests below leave out.
    const QRectF in(area.left() + clip + m_borderWidth, area.top(), a - m_borderWidth, area.height());
    const QRectF out(area.right() + clip - b, area.top(), b - m_borderWidth, area.height());
    painter->setPen(Qt::NoPen);
    if (in.width() > m_borderWidth) {
        QLinearGradient g(in.topLeft(), in.bottomRight());
        g.setColorAt(0, m_titleColor);
        g.setColorAt(1, Qt::transparent);
        painter->setBrush(g);
        painter->drawPolygon(QPolygonF({in.topLeft(), in.topRight(), in.bottomLeft()}));
    }
    if (out.width() > m_borderWidth) {
        QLinearGradient g(out.bottomLeft(), out.topRight());
        // A block linked to the next is shaded on both sides of the rising diagonal; otherwise
        // only the triangle above the falling fade line is filled.
        if (m_linkedToNext) {
            g.setColorAt(0, m_titleColor);
            g.setColorAt(1, Qt::transparent);
            painter->setBrush(g);
            painter->drawPolygon(QPolygonF({out.bottomLeft(), out.topRight(), out.bottomRight()}));
            QLinearGradient h(out.bottomLeft(), out.topRight());
            h.setColorAt(1, m_titleColor);
            h.setColorAt(0, Qt::transparent);
            painter->setBrush(h);
            painter->drawPolygon(QPolygonF({out.topLeft(), out.bottomLeft(), out.topRight()}));
        } else {
            g.setColorAt(1, m_titleColor);
            g.setColorAt(0, Qt::transparent);
            painter->setBrush(g);
            painter->drawPolygon(QPolygonF({out.topLeft(), out.topRight(), out.bottomRight()}));
        }
    }
    painter->setPen(QPen(m_fadeLineColor, m_fadeLineWidth));
    if (in.width() > 0)
        painter->drawLine(in.bottomLeft(), in.topRight());
    if (out.width() > 0) {
        if (m_linkedToNext) {
            painter->drawLine(out.bottomLeft(), out.topRight());
            painter->drawLine(out.topLeft(), out.bottomLeft());
        } else {
            painter->drawLine(out.topLeft(), out.bottomRight());
        }
    }
    // While a handle is held, the inner edge of its fade is marked too, shifted by half the line
    // width to stay within the fade.
    if (m_pressZone == ZoneFadeInHandle)
        painter->drawLine(QPointF(in.right() - m_fadeLineWidth / 2, in.top()), QPointF(in.right() - m_fadeLineWidth / 2, in.bottom()));
    if (m_pressZone == ZoneFadeOutHandle)
        painter->drawLine(QPointF(out.left() + m_fadeLineWidth / 2, out.top()), QPointF(out.left() + m_fadeLineWidth / 2, out.bottom()));
}

void QtTimeLineBlock::drawName(QPainter *painter, const QRectF &rect)
{
    Q_UNUSED(rect)
    QFont font = m_manager->font();
    // Qt does not accept a pixel size of zero or less, so a tiny metric is raised to 1. The font
    // must be set on the painter before drawStatic, which prepares the text with it.
    font.setPixelSize(qMax(1, int(m_nameFontSize)));
    painter->setFont(font);
    painter->setPen(m_muted ? m_borderColor : m_nameColor);
    drawStatic(painter, m_nameStatic, m_nameText, m_nameRect);
}

void QtTimeLineBlock::drawTime(QPainter *painter)
{
    QFont font = m_manager->font();
    font.setPixelSize(qMax(1, int(m_timeFontSize)));
    painter->setFont(font);
    painter->setPen(m_timeColor);
    drawStatic(painter, m_timeStatic, m_timeText, m_timeRect);
}

void QtTimeLineBlock::drawStatic(QPainter *painter, QStaticText &text, const QString &string, const QRectF &rect)
{
    if (string.isEmpty())
        return;
    // The layout is kept between paints and set up again only for a new string. Plain text keeps a
    // name such as "<b>" from being read as markup.
    if (text.text() != string) {
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.setText(string);
        text.prepare(QTransform(), painter->font());
    }
    // Left aligned, centred vertically in the rectangle, as drawText would.
    const QSizeF size = text.size();
    painter->drawStaticText(QPointF(rect.left(), rect.top() + (rect.height() - size.height()) / 2), text);
}

void QtTimeLineBlock::drawSeparators(QPainter *painter, const QRectF &rect)
{
    if (!m_row || m_row->isFolded())
        return;
    // Level lines: filled as the rectangles a square-capped pen would
    // stroke, without going through the stroker.
    const QColor color = m_manager->color(30);
    // A square cap reaches half the line width past each end, and left and width include that. For
    // a block 100 wide with a border of 2 and lines of 1, the line runs from 1.5 to 98.5.
    const double half = m_separatorWidth / 2;
    const double left = rect.left() + m_borderWidth - half;
    const double width = rect.width() - 2 * m_borderWidth + m_separatorWidth;
    if (width <= 0 || m_separatorWidth <= 0)
        return;
    // One line more than there are envelopes: one above each sub-line and one below the last.
    for (int i = 0; i <= m_automations.size(); ++i) {
        const double y = rect.top() + m_row->laneHeight() - m_inset + i * m_row->subLineHeight();
        painter->fillRect(QRectF(left, y - half, width, m_separatorWidth), color);
    }
}

void QtTimeLineBlock::drawAutomations(QPainter *painter, const QRectF &rect, double clip)
{
    if (!m_row || m_row->isFolded())
        return;
    float offset = float(clip);
    for (int i = 0; i < m_automations.size(); ++i) {
        QtAutomation *a = m_automations.at(i);
        // The place comes from the rectangle being painted and only the size from the envelope,
        // whose own rectangle is in row coordinates. The vertical steps must match those of
        // automationRect, or the points would be drawn away from where they are hit.
        const QRectF target(rect.left(), rect.top() + m_row->laneHeight() + i * m_row->subLineHeight(),
                            a->rect().width(), a->rect().height());
        a->draw(painter, target, &offset);
    }
}
