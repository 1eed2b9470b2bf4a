/*
 * Keeps the item list, capacity and tag for queue classes that supply the enqueue and dequeue
 * rules.
 */
#include "AbstractQueue.h"

namespace Vantor {
namespace Datamodels {

AbstractQueue::AbstractQueue(quint64 tag, int capacity, QObject *parent)
    : QObject(parent)
    , m_capacity(capacity)
    , m_tag(tag)
{
}

// Capacity stays 0 here, so isFull() is true even without items until setCapacity() raises it.
AbstractQueue::AbstractQueue(QObject *parent)
    : QObject(parent)
{
}

bool AbstractQueue::setCapacity(int capacity)
{
    if (capacity == m_capacity)
        return false;
    // Items beyond a smaller capacity stay queued, so size() can exceed capacity().
    m_capacity = capacity;
    emit sizeChanged();
    return true;
}

void AbstractQueue::clear()
{
    // The list is emptied before the deletes, so code that runs on an item's destruction finds no
    // dying pointers in it.
    const QList<QObject *> items = m_items;
    m_items.clear();
    qDeleteAll(items);
}

} // namespace Datamodels
} // namespace Vantor
