/*
 * Draws a timeline canvas and turns input events into changes of its manager's window, current
 * time and duration. A press chooses one holder (end marker, play cursor, navigation bar, time bar
 * or content), moves go to that holder, and the release ends the hold. New values go into the
 * manager first, and updateControl then copies them to the bars and asks for a repaint. Painting
 * has a content part, which can be kept in a pixmap, and a live part with the cursor and markers
 * on top. The bars exist only after initialise has run.
 */
#include "QtTimeLineGenericView.h"
#include "QtTimeLineManager.h"

#include "QtCustomScrollBar.h"
#include "QtTimeLineGenericManager.h"
#include "QtTimeLineNavBar.h"
#include "QtTimeLineTimeControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace {
// Qt's event does not outlive its handler, so auto-scrolling keeps this copy to replay. It is a
// move with the held buttons preserved, so it still reads as a drag. The caller owns the result.
QMouseEvent *genericViewCopy(const QMouseEvent *event)
{
    return new QMouseEvent(QEvent::MouseMove, event->localPos(), event->windowPos(), event->screenPos(),
                           Qt::NoButton, event->buttons(), event->modifiers());
}
} // namespace

QtTimeLineGenericView::QtTimeLineGenericView(QtTimeLineGenericManager *manager, QWidget *parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_rememberedDuration(0)
    , m_lastTime(-1)
    , m_lastDuration(-1)
{
    // Tracking delivers moves with no button held. The hover cursors need them, and so does the
    // check for a release that went elsewhere.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Promises Qt that a paint covers all exposed pixels. drawContent keeps the promise by filling
    // the whole rectangle before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The first view made for a manager becomes its widget; a later one does not replace it.
    if (m_manager && !m_manager->widget())
        m_manager->setWidget(this);
}

QtTimeLineGenericView::~QtTimeLineGenericView()
{
    // The bars are created without this view as their owner, so they are deleted here. Deleting a
    // null pointer does nothing, which covers a view that was never initialised.
    m_scrollTimer.stop();
    delete m_navBar;
    delete m_timeControl;
}

void QtTimeLineGenericView::initialise()
{
    // The factories are called here and not in the constructor, where a subclass's override would
    // not be reached. Layout comes last because it places the bars made above.
    if (!m_navBar)
        m_navBar = createNavBar();
    if (!m_timeControl)
        m_timeControl = createTimeControl();
    createContent();
    connect(&m_scrollTimer, SIGNAL(timeout()), this, SLOT(onScrollTimeOut()));
    layoutBars();
}

QtCustomScrollBar *QtTimeLineGenericView::createNavBar()
{
    return new QtTimeLineNavBar(m_manager);
}

QtTimeLineTimeControl *QtTimeLineGenericView::createTimeControl()
{
    return new QtTimeLineTimeControl(m_manager);
}

QRectF QtTimeLineGenericView::contentRect() const
{
    // Metrics 38 and 28 are the heights of the navigation band and the time bar. With base values
    // of 20 each the content starts at y 40.
    const double top = m_manager->metric(38) + m_manager->metric(28);
    return QRectF(0, top, width(), qMax(0.0, height() - top));
}

double QtTimeLineGenericView::positionOf(const KVLTime &time) const
{
    // timeToPosition counts from the block area, so the header's width is added to get a widget x.
    // With a header of 125 the visible start lies at x 125.
    return m_manager->metric(1) + m_manager->timeToPosition(time, true);
}

QRectF QtTimeLineGenericView::endMarkerRect() const
{
    // At least 6 pixels wide, so that a small metric still leaves something to grab. The area is
    // centred on the time and covers the height of the time bar, not the rows.
    const double w = qMax(6.0, m_manager->metric(17));
    const double x = positionOf(m_manager->targetDuration());
    return QRectF(x - w / 2.0, m_manager->metric(38), w, m_manager->metric(28));
}

QRectF QtTimeLineGenericView::cursorRect() const
{
    const double w = qMax(6.0, m_manager->metric(17));
    const double x = positionOf(m_manager->targetCurrentTime());
    return QRectF(x - w / 2.0, m_manager->metric(38), w, m_manager->metric(28));
}

void QtTimeLineGenericView::layoutBars()
{
    // Remembered so that updateControl can tell when the bars no longer fit the widget.
    m_layoutSize = size();
    m_manager->setViewSize(size());
    // Centres the bar in its band: heights of 20 and 12 leave 4 pixels above and below, and the
    // same inset is used at the sides.
    const double inset = (m_manager->metric(38) - m_manager->metric(36)) / 2.0;
    if (m_navBar)
        m_navBar->setRect(QRectF(inset, inset, qMax(0.0, width() - 2.0 * inset), m_manager->metric(36)));
    if (m_timeControl) {
        m_timeControl->setRect(QRectF(m_manager->metric(1), m_manager->metric(38),
                                      qMax(0.0, width() - m_manager->metric(1)), m_manager->metric(28)));
        m_timeControl->setListHeight(contentRect().height());
    }
}

double QtTimeLineGenericView::navRange() const
{
    // The whole duration, or the visible window when it reaches further.
    return qMax(double(m_manager->targetDuration().totalMsecs()), double(m_manager->visibleEnd().totalMsecs()));
}

void QtTimeLineGenericView::updateControl(bool rebuild)
{
    // A call made while frozen is dropped, not queued, so a later call has to bring the bars up to
    // date.
    if (m_frozen)
        return;
    // A hidden view gets its resize event only when shown.
    if (m_layoutSize != size())
        layoutBars();
    const double range = navRange();
    // During a drag the bar is the source of the window. Writing the range back would change the
    // scale that applyNavBar is reading from it.
    if (m_navBar && !m_navBar->isDragging()) {
        m_navBar->setRange(range);
        // The bar works in fractions of the range: a window of 2000 to 6000 ms in 10000 gives 0.2
        // and 0.6. An empty range shows the full bar and avoids dividing by 0.
        if (range > 0.0)
            m_navBar->setWindow(m_manager->visibleStart().totalMsecs() / range,
                                m_manager->visibleEnd().totalMsecs() / range);
        else
            m_navBar->setWindow(0.0, 1.0);
    }
    if (m_timeControl) {
        m_timeControl->setVisibleRange(m_manager->visibleStart(), m_manager->visibleEnd());
        m_timeControl->setPointerTime(m_manager->pointerTime());
        m_timeControl->setEditMarkerTime(m_manager->editMarkerTime());
    }
    updateContent(rebuild);
    update();
}

void QtTimeLineGenericView::applyNavBar()
{
    // Uses the range the bar holds, which updateControl leaves alone during a drag, so fractions
    // and milliseconds stay in step.
    const double range = m_navBar->range();
    if (range <= 0.0)
        return;
    const int span = m_manager->visibleSpanMsecs();
    qint64 start = std::llround(m_navBar->windowStart() * range);
    qint64 end;
    // A grip changes the span, so both ends are read from the bar. Dragging the handle keeps the
    // span in milliseconds, so rounding cannot stretch the window bit by bit.
    if (m_navBar->pressZone() == QtCustomScrollBar::StartGripZone
        || m_navBar->pressZone() == QtCustomScrollBar::EndGripZone) {
        end = std::llround(m_navBar->windowEnd() * range);
        if (end - start < QtTimeLineGenericManager::MinimumSpanMsecs) {
            // The end that is not held should stay put. With the start grip at 9800 and the end at
            // 10000, the start goes back to 9500; with the end grip, the end moves to start + 500.
            if (m_navBar->pressZone() == QtCustomScrollBar::StartGripZone)
                start = qMax<qint64>(0, end - QtTimeLineGenericManager::MinimumSpanMsecs);
            end = start + QtTimeLineGenericManager::MinimumSpanMsecs;
        }
    } else {
        end = start + qMax(span, 0);
    }
    m_manager->setVisibleRange(KVLTime(0, 0, int(start)), KVLTime(0, 0, int(end)));
}

bool QtTimeLineGenericView::autoScroll(QMouseEvent *event)
{
    if (!event)
        return false;
    const double margin = m_manager->metric(48);
    const int x = event->pos().x();
    const int w = width();
    double distance = 0.0;
    int direction = 0;
    // The distance into the margin sets the speed. With a margin of 60, x 50 gives 10 and a step
    // every 100 ms, and x 10 gives 50 and a step every 20 ms. Positions outside the view count as
    // its edge.
    if (x < margin) {
        distance = margin - qMax(x, 1);
        direction = -1;
    } else if (x > w - margin) {
        distance = qMin(x, w) - (w - margin);
        direction = 1;
    }
    if (direction == 0 || distance <= 0.0) {
        stopAutoScroll();
        return false;
    }
    const int interval = qMax(1, int(1000.0 / distance));
    m_scrollDirection = direction;
    m_storedEvent.reset(genericViewCopy(event));
    // Must be read before start(), which makes the timer active. The first step runs at once,
    // while later moves only replace the interval and the stored event.
    const bool starting = !m_scrollTimer.isActive();
    m_scrollTimer.start(interval);
    if (starting)
        onScrollTimeOut();
    return true;
}

void QtTimeLineGenericView::stopAutoScroll()
{
    m_scrollTimer.stop();
    m_scrollDirection = 0;
}

void QtTimeLineGenericView::onScrollTimeOut()
{
    m_manager->setForceRepaint(true);
    m_manager->scrollBy(m_scrollDirection);
    // The pointer may be still while the window moves under it, so the last move is replayed to
    // give the marker the time now below the pointer. Passing false keeps cursorMoveEvent from
    // calling autoScroll, and so this function, again.
    if (m_storedEvent) {
        if (m_endMarkerDragging)
            endMarkerMove(m_storedEvent.get());
        else if (m_cursorDragging)
            cursorMoveEvent(m_storedEvent.get(), false);
    }
    updateControl(false);
    m_manager->setForceRepaint(false);
}

void QtTimeLineGenericView::onTimerUpdate()
{
    const KVLTime now = m_manager->targetCurrentTime();
    const KVLTime duration = m_manager->targetDuration();
    // A new duration moves the end marker and the navigation range, so it takes the full update
    // instead of the cheaper cursor paths below.
    if (duration != m_lastDuration) {
        m_lastDuration = duration;
        m_lastTime = now;
        updateControl(false);
        return;
    }
    const bool playing = m_manager->isTargetPlaying();
    // A change of play state can show or hide the markers of a view that is not editable, so the
    // whole view is painted. Without a content layer there is nothing to restore a strip from.
    if (m_repaintNeeded || playing != m_lastPlaying || !keepsContentLayer()) {
        if (now != m_lastTime || m_repaintNeeded || playing != m_lastPlaying)
            update();
        m_lastTime = now;
        m_lastPlaying = playing;
        m_repaintNeeded = false;
    } else if (now != m_lastTime) {
        // Only the play cursor moved: its old and new places are painted
        // again, from the content layer.
        const QRect before = playCursorStrip(m_lastTime);
        const QRect after = playCursorStrip(now);
        // The strips are noted so that paintEvent can tell them from areas with changed content
        // and leave the layer alone. The old strip is included to wipe the cursor from its former
        // place.
        m_cursorRegion += before;
        m_cursorRegion += after;
        update(before);
        update(after);
        m_lastTime = now;
    }
}

QRect QtTimeLineGenericView::playCursorStrip(const KVLTime &time) const
{
    // The cursor's head and line, with two pixels either side for the
    // antialiasing.
    const double w = qMax(6.0, m_manager->metric(17));
    const double x = positionOf(time);
    // For x 300 and a width of 14 the strip runs from 291 to 309; a QRect made from two corners
    // includes both. It must cover all that drawMarkers paints for the cursor, or traces would
    // stay behind.
    const int left = int(std::floor(x - w / 2.0)) - 2;
    const int right = int(std::ceil(x + w / 2.0)) + 2;
    const int top = qMax(0, int(std::floor(m_manager->metric(38))) - 1);
    return QRect(QPoint(left, top), QPoint(right, height()));
}

void QtTimeLineGenericView::onForceRepaint()
{
    // repaint() paints before it returns, while the flag is still set. update() would only queue
    // the paint until after the flag is cleared.
    m_manager->setForceRepaint(true);
    repaint();
    m_manager->setForceRepaint(false);
}

void QtTimeLineGenericView::onUpdateControl()
{
    updateControl(false);
}

void QtTimeLineGenericView::paintEvent(QPaintEvent *event)
{
    // Taken and cleared at once, so strips noted from here on belong to the next paint.
    const QRegion cursorOnly = m_cursorRegion;
    m_cursorRegion = QRegion();
    const QRegion exposed = event->region();
    if (!keepsContentLayer()) {
        QPainter painter(this);
        // Rows and blocks outside the exposed rectangle are left out.
        painter.setClipRect(event->rect());
        draw(&painter);
        return;
    }
    // The layer is kept in device pixels to stay sharp on scaled displays: 800 x 600 at a ratio of
    // 1.5 needs 1200 x 900.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_contentLayer.size() != pixels) {
        m_contentLayer = QPixmap(pixels);
        m_contentLayer.setDevicePixelRatio(ratio);
        // A new QPixmap has undefined pixels, so the whole layer must be drawn before any of it is
        // shown.
        m_contentLayerValid = false;
    }
    // The layer is drawn again where something else than the play cursor
    // asked for a repaint (all of it when it is new).
    if (!m_contentLayerValid || !(exposed - cursorOnly).isEmpty()) {
        QPainter layer(&m_contentLayer);
        if (m_contentLayerValid)
            layer.setClipRegion(exposed);
        drawContent(&layer);
        m_contentLayerValid = true;
    }
    QPainter painter(this);
    // The live items go over the copied layer and are not stored in it, so a moving cursor costs a
    // copy and not a redraw of the rows.
    painter.setClipRegion(exposed);
    painter.drawPixmap(0, 0, m_contentLayer);
    drawLive(&painter);
}

void QtTimeLineGenericView::draw(QPainter *painter)
{
    drawContent(painter);
    drawLive(painter);
}

void QtTimeLineGenericView::drawContent(QPainter *painter)
{
    // The order decides what covers what: background, header band, bars, rows, and the cue lines
    // last so that they cross the rows.
    painter->fillRect(rect(), m_manager->color(12));
    painter->fillRect(QRectF(0, 0, width(), m_manager->metric(38) + m_manager->metric(28)), m_manager->color(2));
    drawNavBar(painter);
    drawTimeBar(painter);
    drawTimeLines(painter);
    if (m_timeControl)
        m_timeControl->drawCueLines(painter);
}

void QtTimeLineGenericView::drawLive(QPainter *painter)
{
    // A view that is neither editable nor playing shows no end marker, shading or play cursor.
    if (m_manager->isEditable() || m_manager->isTargetPlaying())
        drawMarkers(painter);
    const KVLTime pointer = m_manager->pointerTime();
    if (!QtTimeLineGenericManager::isNoTime(pointer)) {
        const double x = std::floor(positionOf(pointer)) + 0.5;
        // A time left of the visible start would otherwise put its line over the header column.
        if (x >= m_manager->metric(1)) {
            painter->setPen(QPen(m_manager->color(18), 1));
            painter->drawLine(QPointF(x, m_manager->metric(38)), QPointF(x, height()));
        }
    }
    drawOverlay(painter);
}

void QtTimeLineGenericView::drawNavBar(QPainter *painter)
{
    if (m_navBar)
        m_navBar->draw(painter);
}

void QtTimeLineGenericView::drawTimeBar(QPainter *painter)
{
    if (m_timeControl)
        m_timeControl->draw(painter);
}

void QtTimeLineGenericView::drawMarkers(QPainter *painter)
{
    const double left = m_manager->metric(1);
    const double barTop = m_manager->metric(38);
    const double barHeight = m_manager->metric(28);
    const double markerWidth = qMax(6.0, m_manager->metric(17));
    // A marker wholly outside the part being painted (the end marker, away
    // from the play cursor's strips on a tick) is left out: the rasterizer
    // would make all of its antialiased outline before the clip drops it.
    const QRectF painted = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(rect());
    const auto reaches = [&painted, barTop, this](double from, double to) {
        // The antialiasing and the line's square cap reach two pixels round.
        return QRectF(from - 2.0, barTop - 2.0, to - from + 4.0, height() - barTop + 4.0).intersects(painted);
    };
    painter->save();
    // setClipRect replaces the clip set by paintEvent, so the painted area has to be read before
    // this line. restore() brings the old clip back for the pointer line and overlay.
    painter->setClipRect(QRectF(left, barTop, qMax(0.0, width() - left), qMax(0.0, height() - barTop)));
    painter->setRenderHint(QPainter::Antialiasing);
    // Past the end: shaded.
    const double endX = positionOf(m_manager->targetDuration());
    const QRectF content = contentRect();
    // The end can lie left of the window; qMax then starts the shade at the block area and keeps
    // it off the header.
    if (endX < width())
        painter->fillRect(QRectF(qMax(left, endX), content.top(), width() - qMax(left, endX), content.height()),
                          m_manager->color(21));
    // End marker: a line with a flag in the time bar.
    if (reaches(endX - markerWidth, endX + 1.0)) {
        const QColor endColor = m_manager->color(17);
        painter->setPen(QPen(endColor, 1));
        // With antialiasing on, a line one pixel wide is sharp only when centred on a half
        // coordinate. An end at 300.3 is drawn at 300.5 and fills one column.
        painter->drawLine(QPointF(std::floor(endX) + 0.5, barTop), QPointF(std::floor(endX) + 0.5, height()));
        painter->setPen(Qt::NoPen);
        painter->setBrush(endColor);
        QPolygonF flag;
        // The flag hangs to the left of the end time, with a sloping lower edge, so the reach test
        // above begins a full marker width to the left.
        flag << QPointF(endX, barTop) << QPointF(endX - markerWidth, barTop)
             << QPointF(endX - markerWidth, barTop + barHeight / 2.0) << QPointF(endX, barTop + barHeight);
        painter->drawPolygon(flag);
    }
    // Play cursor: a line with a head at the bottom of the time bar.
    const double x = positionOf(m_manager->targetCurrentTime());
    if (reaches(x - markerWidth / 2.0 - 1.0, x + markerWidth / 2.0 + 1.0)) {
        const QColor cursorColor = m_manager->color(16);
        painter->setPen(QPen(cursorColor, 1));
        const double lineX = std::floor(x) + 0.5;
        painter->drawLine(QPointF(lineX, barTop + barHeight / 2.0), QPointF(lineX, height()));
        painter->setPen(Qt::NoPen);
        painter->setBrush(cursorColor);
        QPolygonF head;
        // For x 300 and a width of 14 the head spans 293 to 307, the width that cursorRect tests,
        // and narrows to a point at the exact time.
        head << QPointF(x - markerWidth / 2.0, barTop + barHeight / 2.0)
             << QPointF(x + markerWidth / 2.0, barTop + barHeight / 2.0)
             << QPointF(x + markerWidth / 2.0, barTop + barHeight * 0.75) << QPointF(x, barTop + barHeight)
             << QPointF(x - markerWidth / 2.0, barTop + barHeight * 0.75);
        painter->drawPolygon(head);
    }
    painter->restore();
}

void QtTimeLineGenericView::resizeEvent(QResizeEvent *event)
{
    // Called directly because updateControl returns early while frozen, and the bars and the
    // manager's view size must still follow the widget.
    layoutBars();
    updateControl(false);
    QWidget::resizeEvent(event);
}

void QtTimeLineGenericView::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->pos();
    if (!m_manager->hasTarget())
        emit viewPressed();
    const bool editable = m_manager->isEditable();
    if (event->button() == Qt::LeftButton) {
        // Tested before the play cursor, so when both stand at the same time the press takes the
        // end marker.
        if (editable && m_manager->hasTarget() && endMarkerRect().contains(event->localPos())) {
            m_endMarkerDragging = true;
            m_endMarkerMoved = false;
            // The duration before the drag. It is put back on a cancel, and on release before the
            // edit is reported.
            m_rememberedDuration = m_manager->targetDuration();
            m_manager->setCursorKind(1);
            update();
            return;
        }
        if ((editable || m_manager->isTargetPlaying()) && m_manager->hasTarget()
            && cursorRect().contains(event->localPos())) {
            // A cue's label under the handle: a click chooses the cue, a
            // drag moves the cursor.
            const int cue = m_timeControl && m_timeControl->rect().contains(event->localPos())
                                ? m_timeControl->cueAt(event->localPos())
                                : -1;
            if (cue >= 0) {
                m_cursorCue = cue;
                return;
            }
            m_cursorDragging = true;
            // The press itself moves the cursor to the pointer. It does so without auto-scrolling,
            // so a click near an edge does not shift the window.
            cursorMoveEvent(event, false);
            return;
        }
    }
    if (m_navBar && m_navBar->mousePress(event)) {
        m_navBarDragging = true;
        applyNavBar();
        updateControl(false);
        return;
    }
    if (m_timeControl && m_timeControl->mousePress(event)) {
        // Only the left button holds the bar; a right press chose the cue
        // its menu is for.
        m_timeBarPressed = event->button() == Qt::LeftButton;
        if (!m_timeBarPressed) {
            update();
            return;
        }
        // A press on the ruler beside the cues moves the current time.
        if (m_timeControl->currentCue() < 0 && event->button() == Qt::LeftButton && editable
            && m_manager->hasTarget()) {
            // Hands the press from the time bar to the cursor. The bar's press is ended first, or
            // both would hold the same drag.
            m_timeBarPressed = false;
            m_timeControl->mouseRelease(event);
            m_cursorDragging = true;
            cursorMoveEvent(event, false);
        }
        update();
        return;
    }
    if (contentRect().contains(event->localPos())) {
        // Later moves and the release then go to the content even when the pointer has left its
        // rectangle.
        m_pressInContent = true;
        contentMousePressEvent(event);
    }
}

void QtTimeLineGenericView::mouseMoveEvent(QMouseEvent *event)
{
    // The left button was let go where this view did not see it (a menu
    // or a dialog took the release): what it held goes back, unchanged.
    if (!(event->buttons() & Qt::LeftButton))
        cancelGenericPress(event);
    if (m_cursorCue >= 0) {
        if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        // Past the drag distance the press is no longer a click on the cue. It becomes a cursor
        // drag and is handled by the cursor branch below in the same call.
        m_cursorCue = -1;
        m_cursorDragging = true;
    }
    if (m_endMarkerDragging) {
        // A press that moves less than the drag distance is a click.
        if (!m_endMarkerMoved
            && (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        // Stays set for the rest of the drag, so moving back near the press point still moves the
        // marker. The release uses it to tell a drag from a click.
        m_endMarkerMoved = true;
        endMarkerMove(event);
        autoScroll(event);
        return;
    }
    if (m_cursorDragging) {
        cursorMoveEvent(event, true);
        return;
    }
    if (m_navBarDragging) {
        m_navBar->mouseMove(event);
        applyNavBar();
        updateControl(false);
        return;
    }
    if (m_timeBarPressed) {
        m_timeControl->mouseMove(event);
        update();
        return;
    }
    bool repaintNeeded = false;
    if (m_navBar && m_navBar->mouseMove(event))
        repaintNeeded = true;
    // The content is asked before the cursor shape is chosen, so a cursor kind it requests now is
    // already seen below.
    if (m_pressInContent || contentRect().contains(event->localPos()))
        contentMouseMoveEvent(event);
    // Kind 0 means nobody asked for a special cursor, so a marker may show its resize shape. Any
    // other request takes precedence.
    if (m_manager->cursorKind() == 0 && m_manager->hasTarget()
        && ((m_manager->isEditable() && endMarkerRect().contains(event->localPos()))
            || cursorRect().contains(event->localPos())))
        setCursor(Qt::SizeHorCursor);
    else
        refreshCursor();
    if (repaintNeeded)
        update();
}

void QtTimeLineGenericView::endMarkerMove(QMouseEvent *event)
{
    const double x = event->localPos().x() - m_manager->metric(1);
    KVLTime t = m_manager->snappedTime(x, true);
    // Snapping near the left edge can give 0 or a negative time; one tick is the shortest duration
    // a drag can set.
    if (t.totalMsecs() < KVLTime::TickMsecs)
        t = KVLTime(1);
    // The manager takes the new duration during the drag so that the painting follows it. It is
    // provisional until finishGenericRelease reports the edit.
    m_manager->setTargetDuration(t);
    m_manager->setPointerTime(t);
    updateControl(false);
}

void QtTimeLineGenericView::cursorMoveEvent(QMouseEvent *event, bool withAutoScroll)
{
    // Left of the block area counts as the visible start.
    const double x = qMax(0.0, event->localPos().x() - m_manager->metric(1));
    KVLTime t = m_manager->snappedTime(x, true);
    const KVLTime duration = m_manager->targetDuration();
    if (t.totalMsecs() < 0)
        t = KVLTime(0);
    // The limit comes after snapping, which can round past the end: with a grid of 200 and a
    // duration of 1950, a pointer at 1920 snaps to 2000 and is brought back to 1950.
    if (t > duration)
        t = duration;
    m_manager->setTargetCurrentTime(t);
    // The time is read back from the manager, since an override of the setter may keep a different
    // value from the one passed.
    emit currentTimeChanged(m_manager->targetCurrentTime().totalMsecs());
    update();
    if (withAutoScroll)
        autoScroll(event);
}

void QtTimeLineGenericView::durationEdited(const KVLTime &duration)
{
    // On a release this runs with the old duration back in the manager, so the old and the new
    // value can both be read at this point.
    m_manager->setTargetDuration(duration);
}

void QtTimeLineGenericView::cueEdited(int, const KVLTime &)
{
}

void QtTimeLineGenericView::cancelGenericPress(QMouseEvent *event)
{
    // A waiting cue click is dropped without choosing the cue. A dragged play cursor keeps the
    // time it reached, while a dragged end marker returns to the remembered duration.
    m_cursorCue = -1;
    if (m_cursorDragging) {
        m_cursorDragging = false;
        emit currentTimeChanged(m_manager->targetCurrentTime().totalMsecs());
    }
    if (m_endMarkerDragging) {
        m_endMarkerDragging = false;
        m_endMarkerMoved = false;
        m_manager->setTargetDuration(m_rememberedDuration);
        updateControl(false);
    }
    if (m_navBarDragging) {
        m_navBarDragging = false;
        m_navBar->mouseRelease(event);
    }
    if (m_timeBarPressed) {
        m_timeBarPressed = false;
        // Unlike a release, this reports neither cueEdited nor cueSelected.
        m_timeControl->cancelPress();
        update();
    }
}

bool QtTimeLineGenericView::finishGenericRelease(QMouseEvent *event)
{
    // The return value tells mouseReleaseEvent whether the content still has to handle the
    // release. The waiting cue comes first because no drag flag is set for it.
    if (m_cursorCue >= 0) {
        // A click on a cue's label under the cursor's handle.
        m_timeControl->setCurrentCue(m_cursorCue);
        m_cursorCue = -1;
        chooseCueOnly();
        update();
        emit cueSelected();
        return true;
    }
    if (m_cursorDragging) {
        m_cursorDragging = false;
        emit currentTimeChanged(m_manager->targetCurrentTime().totalMsecs());
        return true;
    }
    if (m_endMarkerDragging) {
        m_endMarkerDragging = false;
        // The dragged value is saved, the old one restored, and only then is the edit reported. A
        // click that did not move the marker leaves the duration as it was.
        const KVLTime dragged = m_manager->targetDuration();
        m_manager->setTargetDuration(m_rememberedDuration);
        if (m_endMarkerMoved)
            durationEdited(dragged);
        m_endMarkerMoved = false;
        return true;
    }
    if (m_navBarDragging) {
        m_navBarDragging = false;
        m_navBar->mouseRelease(event);
        return true;
    }
    if (m_timeBarPressed) {
        m_timeBarPressed = false;
        // Drag state and cue are read before mouseRelease, which ends the press in the bar. The
        // cue's time is read after it, when the drag is complete.
        const bool dragged = m_timeControl->isCueDragging();
        const int cue = m_timeControl->currentCue();
        m_timeControl->mouseRelease(event);
        if (dragged && cue >= 0)
            cueEdited(cue, m_timeControl->cue(cue).time);
        // Asked again instead of reusing the earlier index, so a change made during the release or
        // by cueEdited counts.
        if (m_timeControl->currentCue() >= 0) {
            chooseCueOnly();
            emit cueSelected();
        }
        return true;
    }
    return false;
}

// A chosen cue is the only choice: the Delete key must not then remove
// blocks that were chosen before it.
void QtTimeLineGenericView::chooseCueOnly()
{
    // A manager of another type gives a null cast, and there is no block selection to clear.
    if (auto *blocks = dynamic_cast<QtTimeLineManager *>(m_manager))
        blocks->clearBlockSelection();
}

void QtTimeLineGenericView::endRelease()
{
    m_pressPos = QPoint();
    m_pressInContent = false;
    // The timer stops before the stored event is dropped, so no further scroll step can replay it.
    stopAutoScroll();
    m_storedEvent.reset();
    m_manager->setPointerTime(QtTimeLineGenericManager::noTime());
    // Undoes just the hidden cursor set when the end marker was pressed; other cursor requests
    // stay.
    if (m_manager->cursorKind() == 1)
        m_manager->setCursorKind(0);
    refreshCursor();
    updateControl(false);
}

void QtTimeLineGenericView::mouseReleaseEvent(QMouseEvent *event)
{
    // The content gets the release only if no marker or bar held it and the press began in the
    // content. endRelease must come last, as it clears the press position and flag that the
    // handler may still read.
    if (!finishGenericRelease(event) && m_pressInContent)
        contentMouseReleaseEvent(event);
    endRelease();
}

void QtTimeLineGenericView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_navBar && m_navBar->doubleClick(event))
        return;
    if (m_timeControl && m_timeControl->doubleClick(event))
        return;
    if (contentRect().contains(event->localPos()))
        contentDoubleClickEvent(event);
}

void QtTimeLineGenericView::wheelEvent(QWheelEvent *event)
{
    // An exact match, so Ctrl together with Shift or Alt goes to the content and scroll handlers
    // instead of zooming.
    if (event->modifiers() == Qt::ControlModifier) {
        const QPoint angle = event->angleDelta();
        // Fine wheels send less than 120 per event, so the rest is carried over. Three events of
        // 50 make 150 at the third, which gives one step and leaves 30. Division cuts toward zero,
        // so both directions behave alike.
        const int total = m_wheelRemainder + (angle.y() != 0 ? angle.y() : angle.x());
        int steps = total / 120;
        m_wheelRemainder = total - steps * 120;
        if (m_manager->isZoomInverted())
            steps = -steps;
        if (steps != 0)
            zoomAt(event->position().x(), steps);
        event->accept();
        return;
    }
    if (contentWheelEvent(event) || scrollWheelEvent(event))
        event->accept();
    else
        event->ignore();
}

void QtTimeLineGenericView::zoomAt(double x, int steps)
{
    const double blockX = x - m_manager->metric(1);
    // Over the header the visible start is the anchor, so the left edge of the window stays in
    // place.
    const KVLTime anchor = blockX >= 0.0 ? m_manager->positionToTime(blockX, true) : m_manager->visibleStart();
    m_manager->zoomBy(steps, anchor);
    updateControl(false);
}

void QtTimeLineGenericView::keyPressEvent(QKeyEvent *event)
{
    // QWidget ignores a key it has no use for, which lets the parent widget have it.
    if (!contentKeyPressEvent(event))
        QWidget::keyPressEvent(event);
}

void QtTimeLineGenericView::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_timeControl && m_timeControl->rect().contains(event->pos()) && m_timeControl->cueAt(event->pos()) >= 0) {
        // The cue becomes current before the menu handler runs, so the handler can find out which
        // cue it is for.
        m_timeControl->setCurrentCue(m_timeControl->cueAt(event->pos()));
        cueContextMenuEvent(event);
        return;
    }
    if (contentRect().contains(event->pos()))
        contentContextMenuEvent(event);
}

void QtTimeLineGenericView::leaveEvent(QEvent *event)
{
    if (m_navBar) {
        // No moves arrive once the pointer has left, so the bar gets one at a point outside it,
        // with no button held, to end its hover state.
        QMouseEvent outside(QEvent::MouseMove, QPointF(-1, -1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        m_navBar->mouseMove(&outside);
    }
    update();
    QWidget::leaveEvent(event);
}

bool QtTimeLineGenericView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        QString text;
        // A place without text hides a tip that is still showing for another place.
        if (contentToolTip(help->pos(), &text) && !text.isEmpty())
            QToolTip::showText(help->globalPos(), text, this);
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::NativeGesture: {
        // The touchpad's pinch zooms like Ctrl+wheel, one level per fifth
        // of magnification.
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            break;
        // Small pinch movements add up: three of 0.08 reach 0.24, which gives one step and leaves
        // 0.04. The cast cuts toward zero, so the remainder keeps its sign.
        m_pinchRemainder += gesture->value();
        int steps = int(m_pinchRemainder / 0.2);
        m_pinchRemainder -= steps * 0.2;
        if (m_manager->isZoomInverted())
            steps = -steps;
        if (steps != 0)
            zoomAt(gesture->localPos().x(), steps);
        event->accept();
        return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Touches the content does not take go on to QWidget's own handling.
        if (contentTouchEvent(static_cast<QTouchEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void QtTimeLineGenericView::refreshCursor()
{
    const int kind = m_manager->cursorKind();
    switch (kind) {
    case 0:
        unsetCursor();
        break;
    case 1:
        setCursor(Qt::BlankCursor);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        // Kinds 2 to 5 become pixmap slots 17 to 20; kind 3, for example, uses slot 18.
        setCursor(QCursor(m_manager->pixmap(kind + 15)));
        break;
    case 6:
        setCursor(Qt::OpenHandCursor);
        break;
    case 7:
        setCursor(Qt::ClosedHandCursor);
        break;
    case 10:
        setCursor(QCursor(m_manager->pixmap(16)));
        break;
    case 11:
        setCursor(Qt::ForbiddenCursor);
        break;
    default:
        setCursor(Qt::SizeHorCursor);
        break;
    }
}

bool QtTimeLineGenericView::contentKeyPressEvent(QKeyEvent *)
{
    // The answer false means "not handled", here and in the other content hooks. For keys it
    // passes the event on to QWidget.
    return false;
}

bool QtTimeLineGenericView::contentContextMenuEvent(QContextMenuEvent *)
{
    return false;
}

bool QtTimeLineGenericView::cueContextMenuEvent(QContextMenuEvent *)
{
    return false;
}

bool QtTimeLineGenericView::contentDoubleClickEvent(QMouseEvent *)
{
    return false;
}

bool QtTimeLineGenericView::contentMouseMoveEvent(QMouseEvent *)
{
    return false;
}

bool QtTimeLineGenericView::contentMousePressEvent(QMouseEvent *)
{
    return false;
}

bool QtTimeLineGenericView::contentMouseReleaseEvent(QMouseEvent *)
{
    // endRelease clears this flag as well, so an override that does not call the base still ends
    // the press.
    m_pressInContent = false;
    return false;
}

bool QtTimeLineGenericView::contentToolTip(const QPoint &, QString *)
{
    // With false, event() hides any tip and leaves the text unused.
    return false;
}

bool QtTimeLineGenericView::contentTouchEvent(QTouchEvent *)
{
    return false;
}

bool QtTimeLineGenericView::contentWheelEvent(QWheelEvent *)
{
    // False lets wheelEvent try scrollWheelEvent next.
    return false;
}

bool QtTimeLineGenericView::scrollWheelEvent(QWheelEvent *)
{
    // When both wheel hooks answer false the event is ignored, so a parent widget can scroll with
    // it.
    return false;
}
