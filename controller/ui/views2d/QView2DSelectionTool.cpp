/*
 * Holds the plan's selected items and turns mouse gestures on the handles around them into scaling
 * and turning. mousePress() notes the handle, the selection's rectangle and the items' centres and
 * angles; mouseMove() works out each step from those saved values through applyHandle(), and
 * mouseRelease() ends the gesture. Item geometry is in plan coordinates, while handle hits are
 * tested in the widget's pixels, so the view transform links the two. A single strip in builder
 * mode gets the mouse events first, and the tool acts on a press or move only if the strip leaves
 * it unaccepted.
 */
#include "QView2DSelectionTool.h"

#include "QView2DItem.h"
#include "QView2DItemStrip.h"
#include "QView2DWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QImageReader>
#include <QtMath>

QView2DSelectionTool::QView2DSelectionTool(QView2DWidget *w)
    : widget(w)
{
}

// A lone enabled item lends the selection its angle. As soon as there are more, or the lone item
// is disabled, the selection starts at 0.
void QView2DSelectionTool::add(QView2DItem *item)
{
    list.append(item);
    QView2DItem *first = firstEnabled();
    rotation = (list.size() == 1 && first == list.at(0)) ? int(first->rotation()) : 0;
}

void QView2DSelectionTool::remove(QView2DItem *item)
{
    list.remove(item);
}

void QView2DSelectionTool::clear()
{
    list.clear();
    rotation = 0;
    handle = 0;
    active = false;
}

QView2DItem *QView2DSelectionTool::firstEnabled() const
{
    for (QView2DItem *item : list.items())
        if (item->isEnabled())
            return item;
    return nullptr;
}

// For one item this is the rectangle before its turn, because handleAt() and paint() apply the
// turn themselves. For several it is the box around the shapes of the enabled ones. With no
// enabled item it is null.
QRect QView2DSelectionTool::rect() const
{
    if (!firstEnabled())
        return QRect();
    if (list.size() == 1)
        return list.at(0)->unturnedRect().toAlignedRect();
    QRectF united;
    for (QView2DItem *item : list.items())
        if (item->isEnabled())
            united = united.united(item->shape().boundingRect());
    return united.toAlignedRect();
}

// Handles need a diagonal of more than 20 pixels on screen: a selection shown at 12 by 16 measures
// exactly 20 and gets none. The result is stored, and handleAt() and paint() go by the stored
// value.
void QView2DSelectionTool::updateHandlesFit()
{
    const QRectF r = widget->viewTransform().mapRect(QRectF(rect()));
    handlesFit = std::hypot(r.width(), r.height()) > 20;
}

bool QView2DSelectionTool::stripEditing() const
{
    return list.size() == 1 && list.at(0)->type() == QView2DItem::KindStrip
           && widget->toolsMode() == QView2DWidget::ModeBuilder;
}

// Returns 0 for no handle, 1 to 4 for scaling and 5 to 8 for turning, both counted clockwise from
// the top left. The point is in widget pixels.
int QView2DSelectionTool::handleAt(const QPoint &w) const
{
    if (!handlesFit || list.isEmpty())
        return 0;
    const QRectF r = QRectF(rect());
    auto within = [&w](const QPointF &centre, double radius) {
        const QPointF d = QPointF(w) - centre;
        return d.x() * d.x() + d.y() * d.y() <= radius * radius;
    };
    // A single item other than a strip can only be turned. Its corners are turned about the centre
    // first and then mapped to the view, so the 8 units of offset grow with the zoom while the
    // radius of 14 stays in pixels.
    if (list.size() == 1 && list.at(0)->type() != QView2DItem::KindStrip) {
        QTransform turn;
        turn.translate(r.center().x(), r.center().y());
        turn.rotate(list.at(0)->rotation());
        turn.translate(-r.center().x(), -r.center().y());
        const QTransform t = turn * widget->viewTransform();
        const QPointF centres[4] = {t.map(r.topLeft() - QPointF(8, 8)), t.map(r.topRight() + QPointF(8, -8)),
                                    t.map(r.bottomRight() + QPointF(8, 8)), t.map(r.bottomLeft() + QPointF(-8, 8))};
        for (int i = 0; i < 4; ++i)
            if (within(centres[i], 14))
                return 5 + i;
        return 0;
    }
    const QRectF v = widget->viewTransform().mapRect(r);
    const QPointF corners[4] = {v.topLeft(), v.topRight(), v.bottomRight(), v.bottomLeft()};
    const QPointF out[4] = {QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)};
    // Scaling has to be tested before turning because the circles overlap. The corner itself lies
    // about 2.8 pixels from the scale centre and 11.3 from the turn centre, so it is within both
    // radii, and the first test decides.
    for (int i = 0; i < 4; ++i)
        if (within(corners[i] + out[i] * 2, 8))
            return 1 + i;
    for (int i = 0; i < 4; ++i)
        if (within(corners[i] + out[i] * 8, 14))
            return 5 + i;
    return 0;
}

// Gives the direction of p from the centre of rect_, growing clockwise: straight up is 0, left is
// -90, down is -180 and right is -270. Callers use only differences, which they must wrap.
double QView2DSelectionTool::angleAt(const QPointF &p) const
{
    const QPointF d = p - QRectF(rect_).center();
    // Angle from +x, counter-clockwise on screen (y points down), in (0, 360].
    double a = qRadiansToDegrees(std::atan2(-d.y(), d.x()));
    if (a <= 0)
        a += 360;
    return 90 - a;
}

// Picks the picture for the corner where the handle is seen after the turn, rounded to quarter
// turns. Handle 6 (top right) at 90 degrees gives (1 + 1) % 4 = 2, the bottom right picture.
int QView2DSelectionTool::rotateCursorIndex(int h, int rot)
{
    int q = 0;
    if (rot <= 45 || rot > 315)
        q = 0;
    else if (rot <= 135)
        q = 1;
    else if (rot <= 225)
        q = 2;
    else
        q = 3;
    return ((h - 5) + q) % 4;
}

const char *QView2DSelectionTool::rotateCursorPath(int index)
{
    static const char *const paths[4] = {":/Cursor/rotateTopLeft", ":/Cursor/rotateTopRight",
                                          ":/Cursor/rotateBottomRight", ":/Cursor/rotateBottomLeft"};
    return paths[qBound(0, index, 3)];
}

// Shift snaps the final angle, not the drag, and cuts down to a multiple of 45. With a drag of 200
// and a saved angle of 270 the sum is 470, which becomes 110, or with shift 450 and then 90. One
// wrap is enough as long as both parts lie within 0 to 360; 360 itself is left as it is.
int QView2DSelectionTool::singleItemRotation(int dragRotation, int savedAngle, bool shift)
{
    int rot = dragRotation + savedAngle;
    if (shift)
        rot = (rot / 45) * 45;
    if (rot > 360)
        rot -= 360;
    if (rot < 0)
        rot += 360;
    return rot;
}

QPixmap QView2DSelectionTool::rotateCursorPixmap(int index, double turn, qreal ratio)
{
    const QString path = QString::fromLatin1(rotateCursorPath(index));
    const QSize side = QSize(16, 16) * ratio;
    // The picture is made in device pixels: at ratio 2 it has 32 by 32 of them and shows as 16 by
    // 16. If the image can't be read it stays transparent.
    QPixmap picture(side);
    picture.fill(Qt::transparent);
    QImageReader reader(path);
    reader.setScaledSize(side);
    const QImage image = reader.read();
    if (!image.isNull()) {
        QPainter painter(&picture);
        painter.drawImage(picture.rect(), image);
    }
    if (turn != 0) {
        QTransform t;
        t.rotate(turn);
        picture = picture.transformed(t, Qt::SmoothTransformation);
    }
    // Set last, because a painter on a pixmap with a ratio would scale the drawing above a second
    // time.
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void QView2DSelectionTool::setRotateCursor(int h)
{
    // A hot spot of -1, -1 makes Qt use the centre of the picture.
    widget->setCursor(QCursor(rotateCursorPixmap(rotateCursorIndex(h, rotation), 0, widget->devicePixelRatioF()), -1, -1));
}

// Calculates from the state saved at the press, not from the previous step, so rounding doesn't
// add up during a drag. rect_, pressPoint and the saved lists must therefore stay unchanged while
// a handle is held.
bool QView2DSelectionTool::applyHandle(const QPoint &w, int h, bool shift)
{
    const QPoint p = widget->snapToGrid(widget->viewTransform().inverted().map(QPointF(w)));
    const QRectF r = QRectF(rect_);
    double sx = 1;
    double sy = 1;
    QPointF anchor;
    double dragRotation = 0;
    // The corner opposite the dragged one stays in place. Pulling the right edge of a rectangle
    // 100 wide out to 150 gives sx = 1.5; pulling it 20 past the left edge gives -0.2, which
    // mirrors the places.
    if (h >= 1 && h <= 4) {
        QRectF moved = r;
        switch (h) {
        case 1:
            moved.setTopLeft(p);
            anchor = r.bottomRight();
            break;
        case 2:
            moved.setTopRight(p);
            anchor = r.bottomLeft();
            break;
        case 3:
            moved.setBottomRight(p);
            anchor = r.topLeft();
            break;
        default:
            moved.setBottomLeft(p);
            anchor = r.topRight();
            break;
        }
        // A selection without width or height keeps that side's size.
        sx = r.width() != 0 ? moved.width() / r.width() : 1;
        sy = r.height() != 0 ? moved.height() / r.height() : 1;
    } else {
        anchor = r.center();
        // Going from straight up (0) to the right (-270) gives -270, which wraps to 90, a quarter
        // turn clockwise.
        dragRotation = angleAt(p) - angleAt(pressPoint);
        if (dragRotation < 0)
            dragRotation += 360;
        if (dragRotation > 360)
            dragRotation -= 360;
    }
    int rot = int(dragRotation);
    if (list.size() == 1 && list.at(0)->type() != QView2DItem::KindStrip) {
        rot = singleItemRotation(rot, savedAngles.value(0), shift);
        list.at(0)->setRotation(rot);
        rotation = rot;
        return true;
    }
    if (shift)
        rot = (rot / 45) * 45;
    rotation = rot;
    // Qt applies these to a point from the last to the first: anchor to the origin, turn, scale,
    // and back. With the anchor at (100, 100) and sx = 1.5, a point at (140, 100) goes to (160,
    // 100).
    QTransform m;
    m.translate(anchor.x(), anchor.y());
    m.scale(sx, sy);
    m.rotate(rot);
    m.translate(-anchor.x(), -anchor.y());
    // k walks through the saved centres in the order mousePress() stored them: one for each bend
    // point of a strip, one for any other item. A strip of three points followed by a fixture uses
    // 0 to 2 and then 3.
    int k = 0;
    for (QView2DItem *item : list.items()) {
        if (item->type() == QView2DItem::KindStrip) {
            auto *strip = static_cast<QView2DItemStrip *>(item);
            const QPoint at = strip->position();
            for (int i = 0; i < strip->bendPoints().size() && k < savedCentres.size(); ++i, ++k)
                strip->setBendPoint(i, (m.map(savedCentres.at(k)) - QPointF(at)).toPoint());
            strip->updateBounds();
        } else if (k < savedCentres.size()) {
            // Only the centre is mapped, so scaling spreads or gathers the items without changing
            // their size.
            const QPointF c = m.map(savedCentres.at(k));
            item->setPosition((c - item->rect().center()).toPoint());
            item->setRotation(rot + savedAngles.at(k));
            ++k;
        }
    }
    return true;
}

void QView2DSelectionTool::mousePress(QMouseEvent *event)
{
    if (list.isEmpty() || !firstEnabled())
        return;
    if (stripEditing()) {
        list.at(0)->mousePressEvent(event);
        if (event->isAccepted())
            return;
    }
    // Fixes the reference for the whole gesture; applyHandle() measures against this rectangle and
    // point.
    rect_ = rect();
    pressPoint = widget->viewTransform().inverted().map(QPointF(event->pos())).toPoint();
    active = true;
    handle = handleAt(event->pos());
    if (handle != 0) {
        savedCentres.clear();
        savedAngles.clear();
        for (QView2DItem *item : list.items()) {
            if (item->type() == QView2DItem::KindStrip) {
                auto *strip = static_cast<QView2DItemStrip *>(item);
                for (const QPointF &b : strip->bendPoints()) {
                    savedCentres.append((QPointF(strip->position()) + b).toPoint());
                    // Bend points have no angle; the 0 keeps both lists equally long, so that one
                    // index serves them both.
                    savedAngles.append(0);
                }
            } else {
                savedCentres.append(item->rect().center() + QPointF(item->position()));
                savedAngles.append(int(item->rotation()));
            }
        }
        event->accept();
    }
    rotation = list.size() == 1 ? int(list.at(0)->rotation()) : 0;
}

// With a button down it carries on the gesture begun by mousePress(); without one it only shows
// which handle is under the pointer.
void QView2DSelectionTool::mouseMove(QMouseEvent *event)
{
    updateHandlesFit();
    if (list.isEmpty())
        return;
    if (stripEditing()) {
        list.at(0)->mouseMoveEvent(event);
        if (event->isAccepted())
            return;
    }
    auto showCursor = [this](int h) {
        if (h == 1 || h == 3)
            widget->setCursor(Qt::SizeFDiagCursor);
        else if (h == 2 || h == 4)
            widget->setCursor(Qt::SizeBDiagCursor);
        else if (h >= 5)
            setRotateCursor(h);
    };
    if (event->buttons() != Qt::NoButton) {
        // No handle is held, so the rectangle just follows the items, which may be moving.
        if (handle == 0) {
            rect_ = rect();
            return;
        }
        showCursor(handle);
        applyHandle(event->pos(), handle, event->modifiers() & Qt::ShiftModifier);
        event->accept();
        return;
    }
    const int h = handleAt(event->pos());
    showCursor(h);
    if (h != 0)
        event->accept();
}

void QView2DSelectionTool::mouseRelease(QMouseEvent *event)
{
    active = false;
    if (stripEditing()) {
        list.at(0)->mouseReleaseEvent(event);
        rotation = 0;
    }
    if (handle != 0)
        event->accept();
    // Cleared only after the test above, which accepts the release of a handle drag.
    handle = 0;
    rect_ = rect();
    // The turn is now part of the items' own places and angles, so a group's box starts upright
    // again. A single item keeps its angle.
    if (list.size() > 1)
        rotation = 0;
}

void QView2DSelectionTool::mouseDoubleClick(QMouseEvent *event)
{
    if (list.size() == 1 && list.at(0)->type() == QView2DItem::KindStrip)
        list.at(0)->mouseDoubleClickEvent(event);
}

void QView2DSelectionTool::paint(QPainter *painter)
{
    if (list.isEmpty())
        return;
    for (QView2DItem *item : list.items())
        if (item->isEnabled() && widget->isVisibleInView(item))
            item->draw(painter);
    QView2DItem *first = firstEnabled();
    if (!first || !(first->flags() & QView2DItem::Movable))
        return;
    painter->save();
    // The view transform is kept and then reset: the frame is mapped by hand and drawn in pixels,
    // so its line and dots look the same at any zoom.
    const QTransform view = painter->transform();
    painter->resetTransform();
    // During a turn the rectangle from the press is drawn and rotated. The current one is already
    // recalculated from the turned items, and turning it again would not fit them.
    const QRect planRect = (active && handle >= 5) ? rect_ : rect();
    const QRectF r = view.mapRect(QRectF(planRect)).adjusted(-2, -2, 2, 2);
    QPen pen(Qt::gray, 1, Qt::DashLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A group or a running gesture uses the tool's angle; a single item at rest uses its own,
    // which may have been set elsewhere.
    const double turn = (list.size() >= 2 || active) ? rotation : first->rotation();
    painter->translate(r.center());
    painter->rotate(turn);
    painter->translate(-r.center());
    painter->drawRect(r);
    if (handlesFit) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::darkGray);
        for (const QPointF &c : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
            painter->drawEllipse(c, 4, 4);
    }
    painter->restore();
}

// Replaces each child by its parent and lists each result once, in order of first appearance. Two
// selected beams of one fixture give that fixture once; otherwise moveBy() would shift it twice.
QList<QView2DItem *> QView2DSelectionTool::topLevelItems() const
{
    QList<QView2DItem *> result;
    QSet<QView2DItem *> seen;
    seen.reserve(list.size());
    for (QView2DItem *item : list.items()) {
        QView2DItem *top = item->parentItem() ? item->parentItem() : item;
        if (!seen.contains(top)) {
            seen.insert(top);
            result.append(top);
        }
    }
    return result;
}

void QView2DSelectionTool::moveBy(const QPoint &delta)
{
    for (QView2DItem *item : topLevelItems())
        if (item->flags() & QView2DItem::Movable)
            item->moveBy(delta.x(), delta.y());
}

// Positions are matched to topLevelItems() by index. An item that can't be moved still uses up its
// entry: if the second of three is fixed, the third gets positions.at(2). Surplus entries on
// either side are ignored.
void QView2DSelectionTool::setPositions(const QList<QPoint> &positions)
{
    const QList<QView2DItem *> tops = topLevelItems();
    for (int i = 0; i < tops.size() && i < positions.size(); ++i)
        if (tops.at(i)->flags() & QView2DItem::Movable)
            tops.at(i)->setPosition(positions.at(i));
}
