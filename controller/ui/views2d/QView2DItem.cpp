/*
 * Holds a plan item's place, size, angle and selection, and answers hit tests from its outline.
 * Painting, stepping and selection go down the child tree, while a change in whether an item
 * counts as selected travels up through the parents' counters. Hit tests map the outline, kept in
 * the item's own coordinates, into the plan through the transforms. After children change place or
 * size, updateBounds has to run before the parent's box and outline match them again.
 */
#include "QView2DItem.h"

#include "QView2DWidget.h"

#include <QPainter>
#include <QtMath>

namespace {
int g_view2DSelectionCounter = 1;
}

QView2DItem::QView2DItem(QView2DWidget *widget)
    : widget_(widget)
{
}

QView2DItem::~QView2DItem()
{
    deleteChildren();
}

int QView2DItem::selectionCounter()
{
    return g_view2DSelectionCounter;
}

void QView2DItem::setSelectionCounter(int value)
{
    // Lowering the counter at 1 therefore leaves it at 1.
    g_view2DSelectionCounter = qMax(1, value);
}

void QView2DItem::appendChild(QView2DItem *child)
{
    // Taken before the append because a first child switches isSelected from the item's own flag
    // to the child count: a selected item that gains an unselected child stops counting as
    // selected, and its parent must hear of it.
    const bool was = isSelected();
    child->parent = this;
    childItems.append(child);
    if (child->isSelected())
        ++selectedChildren;
    if (parent && isSelected() != was)
        parent->childSelectionChanged(!was);
}

void QView2DItem::deleteChildren()
{
    const bool was = isSelected();
    // The list is emptied and the children detached before deletion, so that nothing a child's
    // destructor does to its selection reaches this item's count.
    const QList<QView2DItem *> old = childItems;
    childItems.clear();
    selectedChildren = 0;
    for (QView2DItem *child : old)
        child->parent = nullptr;
    qDeleteAll(old);
    if (parent && isSelected() != was)
        parent->childSelectionChanged(!was);
}

void QView2DItem::setOwnSelected(bool on)
{
    if (on == selected)
        return;
    const bool was = isSelected();
    selected = on;
    if (parent && isSelected() != was)
        parent->childSelectionChanged(!was);
}

void QView2DItem::childSelectionChanged(bool on)
{
    const bool was = isSelected();
    // Going from one selected child to two changes nothing above; going from none to one, or back,
    // is passed on.
    selectedChildren += on ? 1 : -1;
    if (parent && isSelected() != was)
        parent->childSelectionChanged(!was);
}

void QView2DItem::setSelected(bool on)
{
    setOwnSelected(on);
    for (QView2DItem *child : qAsConst(childItems)) {
        child->setSelected(on);
        raiseSelectionCounter();
    }
}

QPoint QView2DItem::position() const
{
    return parent ? parent->position() + pos_ : pos_;
}

void QView2DItem::moveBy(double dx, double dy)
{
    const QPoint p = position();
    setPosF(p.x() + dx, p.y() + dy);
}

void QView2DItem::setPosF(double x, double y)
{
    // The fraction is dropped toward zero: from 10, a move of 0.6 stays at 10, while one of -0.6
    // gives 9.
    setPosition(QPoint(int(x), int(y)));
}

void QView2DItem::setSize(int w, int h)
{
    rect_.setSize(QSizeF(w, h));
    outline = QPainterPath();
    outline.addRect(rect_);
    if (angle > 0)
        outline = transform().map(outline);
}

void QView2DItem::setRotation(double degrees)
{
    // 370 becomes 10 and -30 becomes 330; exactly 360 stays 360.
    angle = degrees;
    if (angle > 360)
        angle -= 360;
    if (angle < 0)
        angle += 360;
}

bool QView2DItem::contains(const QPoint &planPoint) const
{
    return shape().contains(QPointF(planPoint));
}

bool QView2DItem::intersectsRect(const QRect &planRect) const
{
    return shape().intersects(QRectF(planRect));
}

bool QView2DItem::intersectsPath(const QPainterPath &planPath) const
{
    return planPath.intersects(shape());
}

void QView2DItem::draw(QPainter *painter)
{
    for (QView2DItem *child : qAsConst(childItems))
        child->draw(painter);
}

void QView2DItem::advance()
{
    for (QView2DItem *child : qAsConst(childItems))
        child->advance();
}

QRectF QView2DItem::boundingRect() const
{
    // Rotation is left out here, unlike in shape().
    return rect_.translated(position());
}

QPainterPath QView2DItem::shape() const
{
    QPainterPath path = transform().map(outline);
    if (parent)
        path = parent->transform().map(path);
    return path;
}

void QView2DItem::updateBounds()
{
    // A null rectangle adds nothing to a union, so the parent's old origin does not stretch the
    // box.
    rect_ = QRectF(0, 0, 0, 0);
    const QPoint here = position();
    for (QView2DItem *child : qAsConst(childItems))
        rect_ = rect_.united(child->rect_.translated(child->position() - here));
    // With 10 by 10 children at offsets (10, 5) and (30, 5), the item moves by (10, 5), the
    // offsets become (0, 0) and (20, 0), and the box is 30 by 10 from the origin.
    const QPoint topLeft = rect_.topLeft().toPoint();
    // Children keep their plan places: their offsets follow the new origin.
    pos_ += topLeft;
    for (QView2DItem *child : qAsConst(childItems))
        child->setPosition(child->pos_ - topLeft);
    rect_.translate(-topLeft);
    outline = QPainterPath();
    outline.addRect(rect_);
}

void QView2DItem::setFlag(int flag, bool on)
{
    if (on)
        flagBits |= flag;
    else
        flagBits &= ~flag;
}

void QView2DItem::setEnabled(bool on)
{
    enabled = on;
    // Enabling again does not bring the selection back.
    if (!on)
        setSelected(false);
}

void QView2DItem::setColors(const QColor &normal, const QColor &selectedColour)
{
    normalColor = normal;
    selectedColor = selectedColour;
}

QTransform QView2DItem::transform() const
{
    const QPointF c = rect_.center();
    const QPointF p(pos_);
    QTransform t;
    // The last call applies first: the centre goes to the origin, the turn happens there, then the
    // item moves to its place.
    t.translate(p.x() + c.x(), p.y() + c.y());
    t.rotate(angle);
    t.translate(-c.x(), -c.y());
    return t;
}

QPoint QView2DItem::center() const
{
    return rect_.translated(position()).center().toPoint();
}

QPointF QView2DItem::mapFromView(const QPoint &widgetPoint) const
{
    return widget_ ? widget_->viewTransform().inverted().map(QPointF(widgetPoint)) : QPointF(widgetPoint);
}

double QView2DItem::angleTo(const QPoint &p) const
{
    // The point must be in the item's own coordinates, as rect_ is. With y pointing down, right is
    // 0, below is 90 and above is 270.
    const QPointF d = QPointF(p) - rect_.center();
    double a = qRadiansToDegrees(std::atan2(d.y(), d.x()));
    if (a < 0)
        a += 360;
    if (a >= 360)
        a -= 360;
    return a;
}

QView2DItem *QView2DItem::childAt(const QPoint &planPoint) const
{
    // Where children overlap, the earliest added wins.
    for (QView2DItem *child : childItems)
        if (child->contains(planPoint))
            return child;
    return nullptr;
}

QList<QView2DItem *> QView2DItem::childrenIn(const QPainterPath &planPath) const
{
    QList<QView2DItem *> result;
    for (QView2DItem *child : childItems)
        if (child->intersectsPath(planPath))
            result.append(child);
    return result;
}

QList<QView2DItem *> QView2DItem::childrenIn(const QRect &planRect) const
{
    QList<QView2DItem *> result;
    for (QView2DItem *child : childItems)
        if (child->intersectsRect(planRect))
            result.append(child);
    return result;
}
