/*
 * Draws one square cell with a background colour, a picture scaled to fit and a black border, and
 * changes the background on hover. The current flag only switches the hover colours off; whoever
 * sets it must also set the matching colour.
 */
#include "QGraphicsPositionItem.h"

#include <QPainter>
#include <QPen>

#include "QKvlStyle.h"

QGraphicsPositionItem::QGraphicsPositionItem(int value, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_value(value)
{
    // During construction a virtual call reaches this class's createPixmap(), even when the object
    // being built is of a derived class.
    m_picture = createPixmap();
    setAcceptHoverEvents(true);
}

QPixmap QGraphicsPositionItem::createPixmap()
{
    // The value names the resource: 5 loads ":/QGraphicsPositionItem/5".
    return QPixmap(QStringLiteral(":/QGraphicsPositionItem/%1").arg(m_value));
}

QRectF QGraphicsPositionItem::boundingRect() const
{
    const qreal side = QKvlStyle::scaledValue(32);
    return QRectF(0, 0, side, side);
}

void QGraphicsPositionItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF r = boundingRect();
    // The order matters: the background goes under the picture, and the border comes last so that
    // the picture can't cover it.
    painter->fillRect(r, m_background);
    painter->drawPixmap(r, m_picture, QRectF(m_picture.rect()));
    painter->setPen(QPen(Qt::black, QKvlStyle::scaledValue(1), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomRight(), r.bottomLeft());
    painter->drawLine(r.bottomLeft(), r.topLeft());
}

void QGraphicsPositionItem::setColor(const QColor &color)
{
    m_background = color;
    update();
}

void QGraphicsPositionItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    // The current cell keeps its selection colour while the pointer crosses it.
    if (!m_current)
        setColor(Qt::gray);
    QGraphicsObject::hoverEnterEvent(event);
}

void QGraphicsPositionItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (!m_current)
        setColor(Qt::lightGray);
    QGraphicsObject::hoverLeaveEvent(event);
}
