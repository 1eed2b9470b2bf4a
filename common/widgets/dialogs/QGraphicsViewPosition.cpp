/*
 * Lays out sixteen cells in a fixed-size scene and keeps one of them current. buildScene() selects
 * the first cell without a signal; mousePressEvent() moves the selection and emits
 * calculatePosition. Before a scene is built, the lookups fall back to order 1 or null.
 */
#include "QGraphicsViewPosition.h"

#include <QGraphicsScene>
#include <QMouseEvent>

#include "QGraphicsPositionItem.h"
#include "QKvlStyle.h"

QGraphicsViewPosition::QGraphicsViewPosition(QWidget *parent, bool build)
    : QGraphicsView(parent)
{
    // Queued connections and spies need the order's type name.
    static const int positionTypeId = qRegisterMetaType<ePositionType>("ePositionType");
    Q_UNUSED(positionTypeId)
    setAlignment(Qt::AlignTop | Qt::AlignCenter);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (build)
        buildScene();
    setStyleSheet(QStringLiteral("QWidget{ border: none; padding:0px; margin:0px; background-color:transparent; }"));
}

void QGraphicsViewPosition::buildScene()
{
    // The view owns the scene as its parent, and the scene owns the items added to it.
    m_scene = new QGraphicsScene(this);
    setScene(m_scene);
    // Reset so that the loop below picks the first new cell as the current one.
    m_currentItem = nullptr;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Numbers run from 1, row by row: r = 2 and c = 3 give 2 * 4 + 3 + 1 = 12.
            auto *item = new QGraphicsPositionItem(r * 4 + c + 1);
            item->setPos(QKvlStyle::scaledValue(32 * c), QKvlStyle::scaledValue(32 * r));
            m_scene->addItem(item);
            if (!m_currentItem)
                m_currentItem = item;
        }
    }
    m_currentItem->setCurrent(true);
    m_currentItem->setColor(Qt::darkGray);
    // The cell side is truncated before it is multiplied: 48 gives a view of 192 by 192 pixels.
    const int side = 4 * int(QKvlStyle::scaledValue(32));
    m_scene->setSceneRect(0, 0, side, side);
    setFixedSize(side, side);
}

int QGraphicsViewPosition::positionType() const
{
    return m_currentItem ? m_currentItem->positionType() : 1;
}

QGraphicsPositionItem *QGraphicsViewPosition::itemOfType(int value) const
{
    if (!m_scene)
        return nullptr;
    const QList<QGraphicsItem *> items = m_scene->items();
    for (QGraphicsItem *item : items) {
        auto *cell = dynamic_cast<QGraphicsPositionItem *>(item);
        if (cell && cell->positionType() == value)
            return cell;
    }
    return nullptr;
}

void QGraphicsViewPosition::mousePressEvent(QMouseEvent *event)
{
    QGraphicsView::mousePressEvent(event);
    auto *item = dynamic_cast<QGraphicsPositionItem *>(itemAt(event->pos()));
    // A press outside the cells or on the current cell changes nothing and emits no signal.
    if (!item || item == m_currentItem)
        return;
    if (m_currentItem) {
        m_currentItem->setCurrent(false);
        m_currentItem->setColor(Qt::lightGray);
    }
    m_currentItem = item;
    item->setCurrent(true);
    item->setColor(Qt::darkGray);
    // Emitted last, so that a slot calling positionType() already gets the new order.
    emit calculatePosition(item->positionType());
}
