/*
 * Shows a mapping shape as a box with a 100 by 100 preview stretched over it, and lets its corners
 * be dragged. polygon and box hold the unturned rectangle, while turnedCorners, outline and rect_
 * hold it turned; all are relative to pos_ and have to change together. setSize drops the turn
 * from them, so setRotation must follow it on a turned item. A press picks a handle, moves work
 * from the state saved then, and the release ends the drag.
 */
#include "QView2DItemMapping.h"

#include "CMappingItem.h"
#include "QView2DWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

QView2DItemMapping::QView2DItemMapping(CMappingItem *mapping, QView2DWidget *widget)
    : QView2DItem(widget)
    , model(mapping)
    , preview(100, 100)
{
    // A locked mapping can be selected but offers no handles and no move cursor.
    flagBits = (mapping && mapping->isLocked()) ? Selectable : (Movable | Selectable | Transformable);
    handlesFit = true;
    const QRect b = mapping->getOutline().boundingRect().toAlignedRect();
    mapping->setOutline(mapping->getOutline().translated(-b.topLeft()));
    shapeOutline = mapping->getOutline();
    QTransform toPreview;
    // Scales the shape to the preview's size: a 200 by 50 outline gets factors 0.5 and 2. qMax
    // avoids a division by zero for a shape without width or height.
    toPreview.scale(double(100.0f / qMax(1, b.width())), double(100.0f / qMax(1, b.height())));
    previewOutline = toPreview.map(shapeOutline);
    preview.fill(Qt::transparent);
    setSize(b.width(), b.height());
    pos_ = mapping->getPosition();
    // A valid size stored with the mapping wins over the outline's own. The turn comes afterwards,
    // since setSize resets the corners to unturned ones.
    if (mapping->getSize().isValid())
        setSize(mapping->getSize().width(), mapping->getSize().height());
    setRotation(mapping->getAngle());
    text = mapping->getName();
}

QView2DItemMapping::~QView2DItemMapping() = default;

void QView2DItemMapping::setSize(int w, int h)
{
    polygon = QPolygonF({QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)});
    turnedCorners = polygon;
    box = polygon.boundingRect();
    rect_ = box;
    outline = QPainterPath();
    outline.addRect(rect_);
}

// Turns the unturned polygon, so the angle replaces the old one and does not add to it. The result
// is shifted to bring the shape's top left corner to the item's origin, while pos_ stays. A 200 by
// 100 rectangle turned by 90 degrees about (100, 50) spans 50 to 150 across and -50 to 150 down,
// so everything moves by (-50, 50).
void QView2DItemMapping::setRotation(double a)
{
    angle = a;
    // rect_ may hold the bounds of an earlier turn, but their centre is still the box's centre.
    const QPointF c = rect_.center();
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(a);
    t.translate(-c.x(), -c.y());
    turnedCorners = t.map(polygon);
    rect_ = turnedCorners.boundingRect();
    QPainterPath boxPath;
    boxPath.addRect(box);
    outline = t.map(boxPath);
    const QPointF d = turnedShapeTopLeft(t).toPoint();
    rect_.translate(-d);
    box.translate(-d);
    outline.translate(-d);
    polygon.translate(-d);
    turnedCorners.translate(-d);
}

QPointF QView2DItemMapping::turnedShapeTopLeft(const QTransform &turn) const
{
    // The shape stretched over the box as its preview is drawn, then turned:
    // the position is the top-left corner of its bounds, as the project
    // places the outline it lights. (A circle's bounds stay smaller than
    // its turned box's.) A shape without width or height has only its box.
    const QRectF shapeBounds = previewOutline.boundingRect();
    if (shapeBounds.width() <= 0.0 || shapeBounds.height() <= 0.0)
        return turn.map(polygon).boundingRect().topLeft();
    const QTransform ontoBox = QTransform::fromScale(box.width() / 100.0, box.height() / 100.0)
                               * QTransform::fromTranslate(box.left(), box.top());
    return (ontoBox * turn).map(previewOutline).boundingRect().topLeft();
}

void QView2DItemMapping::setSelected(bool on)
{
    if (on == selected)
        return;
    if (on)
        widget_->addSelectedMapping(this);
    else
        widget_->removeSelectedMapping(this);
    setOwnSelected(on);
    model->setSelected(on);
}

// Handles fit when the unturned box's diagonal on screen is over 30 pixels. A 30 by 40 box passes
// at scale 1 with 50, but not at scale 0.5 with 25.
void QView2DItemMapping::scaleChanged()
{
    const QRectF r = widget_->viewTransform().mapRect(QRectF(box.translated(pos_).toAlignedRect()));
    handlesFit = QLineF(r.topLeft(), r.bottomRight()).length() > 6.0 * handleRadius;
}

void QView2DItemMapping::setPreviewImage(const QImage &image)
{
    // The same picture again (or none again) changes nothing on the plan.
    if (previewShown && image.cacheKey() == previewKey && image.isNull() == previewNull && fillColor == previewFill)
        return;
    previewShown = true;
    previewKey = image.cacheKey();
    previewNull = image.isNull();
    previewFill = fillColor;
    if (widget_)
        widget_->update(widget_->viewTransform().mapRect(shape().boundingRect()).toAlignedRect().adjusted(-3, -3, 3, 3));
    preview.fill(Qt::transparent);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(previewOutline);
    if (image.isNull())
        painter.fillRect(preview.rect(), fillColor);
    else
        painter.drawImage(QRectF(preview.rect()), image);
}

// Returns 1 to 4 for the corners clockwise from the top left, or 0 for none. The point is turned
// back, then compared in view pixels, so the reach is 10 pixels at any zoom.
int QView2DItemMapping::handleAt(const QPoint &p)
{
    if (!(flagBits & Transformable) || !handlesFit)
        return 0;
    const QTransform view = widget_->viewTransform();
    const QPointF at = view.map(transform().inverted().map(QPointF(p)));
    for (int k = 0; k < 4 && k < polygon.size(); ++k) {
        const QPointF corner = view.map(polygon.at(k));
        if (QLineF(corner, at).length() <= 2.0 * handleRadius)
            return k + 1;
    }
    return 0;
}

void QView2DItemMapping::setHandleCursor(int h)
{
    if (h == 1 || h == 3)
        widget_->setCursor(Qt::SizeFDiagCursor);
    else if (h == 2 || h == 4)
        widget_->setCursor(Qt::SizeBDiagCursor);
    else
        widget_->setCursor(Qt::SizeAllCursor);
}

void QView2DItemMapping::mousePressEvent(QMouseEvent *event)
{
    lastPoint = event->pos() - pos_;
    pressed = true;
    activeHandle = handleAt(event->pos());
    if (activeHandle != 0)
        dragStart = {pos_, rect_, box, polygon, turnedCorners, outline};
}

void QView2DItemMapping::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    if (activeHandle != 0)
        event->accept();
    activeHandle = 0;
}

void QView2DItemMapping::mouseMoveEvent(QMouseEvent *event)
{
    scaleChanged();
    const QPoint p = event->pos();
    if (event->buttons() != Qt::NoButton) {
        if (activeHandle == 0) {
            widget_->update();
            return;
        }
        setHandleCursor(activeHandle);
        // dragHandle changes all of these, so they go back together and the pointer is measured
        // against the box as it was pressed. The angle is left out because a resize does not touch
        // it.
        pos_ = dragStart.pos;
        rect_ = dragStart.rect;
        box = dragStart.box;
        polygon = dragStart.polygon;
        turnedCorners = dragStart.turnedCorners;
        outline = dragStart.outline;
        dragHandle(p, activeHandle);
        lastPoint = p;
        event->accept();
        widget_->update();
        return;
    }
    if (!selected || !(flagBits & Movable)) {
        widget_->update();
        return;
    }
    const int h = handleAt(p);
    setHandleCursor(h);
    if (h != 0)
        event->accept();
    widget_->update();
}

bool QView2DItemMapping::dragHandle(const QPoint &planPoint, int h)
{
    if (h >= 1 && h <= 4 && polygon.size() == 4) {
        // Handle numbers follow the polygon's order, so the corner two steps on is the opposite
        // one: handle 1 at the top left holds the bottom right fixed.
        const int k = h - 1;
        const int f = (k + 2) % 4;
        // The drag and the box work unturned: the plan point is taken back
        // through the item's turn about its box centre.
        const QPointF p = transform().inverted().map(QPointF(planPoint));
        const QPointF fixed = polygon.at(f);
        const bool draggedRight = k == 1 || k == 2;
        const bool draggedBottom = k == 2 || k == 3;
        double w = std::abs(p.x() - fixed.x());
        double ht = std::abs(p.y() - fixed.y());
        // A pointer dragged past the fixed corner gives the smallest size instead of flipping the
        // box. With the fixed corner at x 200 and the left side dragged to 250, the width is 50
        // and the box runs from 150 to 200.
        if (draggedRight ? p.x() < fixed.x() : p.x() > fixed.x())
            w = minSize;
        if (draggedBottom ? p.y() < fixed.y() : p.y() > fixed.y())
            ht = minSize;
        w = qBound(double(minSize), w, double(maxSize));
        ht = qBound(double(minSize), ht, double(maxSize));
        QRectF r = QRectF(QRectF(draggedRight ? fixed.x() : fixed.x() - w, draggedBottom ? fixed.y() : fixed.y() - ht,
                                 w, ht)
                              .toAlignedRect());
        // A turned box turns about its new centre: it shifts so that the
        // corner opposite the dragged one stays where it is on the plan.
        QTransform spin;
        spin.rotate(angle);
        // Moving the centre by this vector displaces the fixed corner by the vector less its
        // turned copy, so the box is shifted by the opposite. At 90 degrees a move of (10, 0)
        // turns into (0, 10), giving a shift of (-10, 10).
        const QPointF moved = r.center() - box.center();
        r.translate((spin.map(moved) - moved).toPoint());
        polygon = QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
        box = r;
        const QPointF c = box.center();
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(angle);
        t.translate(-c.x(), -c.y());
        turnedCorners = t.map(polygon);
    }
    rect_ = turnedCorners.boundingRect();
    const QPointF c = box.center();
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(angle);
    t.translate(-c.x(), -c.y());
    QPainterPath boxPath;
    boxPath.addRect(box);
    outline = t.map(boxPath);
    const QPoint d = turnedShapeTopLeft(t).toPoint();
    // The position takes up what the local shapes lose, so nothing moves on the plan. An unturned
    // box whose top left corner went from (0, 0) to (20, 10) adds that to pos_ and starts at (0,
    // 0) again.
    pos_ += d;
    rect_.translate(-QPointF(d));
    box.translate(-QPointF(d));
    outline.translate(-QPointF(d));
    polygon.translate(-QPointF(d));
    turnedCorners.translate(-QPointF(d));
    return true;
}

QPainterPath QView2DItemMapping::shape() const
{
    // The outline is already turned: only the position moves it.
    return outline.translated(QPointF(pos_));
}

void QView2DItemMapping::draw(QPainter *painter)
{
    const QTransform t = painter->transform();
    painter->save();
    // Drawing in screen pixels keeps the pen 2 wide and the handles 5 in radius at any zoom.
    painter->resetTransform();
    const bool plain = !selected || activeHandle != 0 || pressed;
    QPen pen(plain ? normalColor : selectedColor, 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    QPolygonF corners;
    if (std::fmod(angle, 360.0) == 0.0) {
        const QRectF r = t.mapRect(QRectF(box.translated(pos_)));
        painter->setPen(Qt::NoPen);
        painter->drawPixmap(r, preview, QRectF(preview.rect()));
        painter->setBrush(Qt::NoBrush);
        painter->setPen(pen);
        painter->drawRect(r);
        corners = QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
    } else {
        // Turned about the box's centre, as the light of the mapping is.
        const QPointF c = box.center();
        QTransform turn;
        turn.translate(c.x(), c.y());
        turn.rotate(angle);
        turn.translate(-c.x(), -c.y());
        // Applied from left to right: the turn about the box's centre, the shift to the plan
        // position, then the painter's own transform.
        const QTransform toScreen = turn * QTransform::fromTranslate(pos_.x(), pos_.y()) * t;
        painter->setTransform(toScreen);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(box, preview, QRectF(preview.rect()));
        painter->resetTransform();
        for (const QPointF &p : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()})
            corners.append(toScreen.map(p));
        painter->setBrush(Qt::NoBrush);
        painter->setPen(pen);
        painter->drawPolygon(corners);
    }
    // handleAt tests the same flag and the same fit, so the two must change together.
    if (!plain && (flagBits & Transformable) && handlesFit) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(selectedColor);
        for (const QPointF &c : qAsConst(corners))
            painter->drawEllipse(c, handleRadius, handleRadius);
    }
    painter->restore();
}
