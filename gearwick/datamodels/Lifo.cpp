/*
 * A stack with a size limit, kept in the inherited item list with its top at index 0, so pushing
 * and popping both work on the front.
 */
#include "Lifo.h"

namespace Vantor {
namespace Datamodels {

Lifo::Lifo(quint64 tag, int capacity, QObject *parent)
    : AbstractQueue(tag, capacity, parent)
{
}

Lifo::Lifo(QObject *parent)
    : AbstractQueue(0, -1, parent)
{
}

bool Lifo::accepts(QList<QObject *> items)
{
    Q_UNUSED(items)
    return false;
}

bool Lifo::enqueue(QObject *item)
{
    if (!item || isFull())
        return false;
    m_items.prepend(item);
    // Told once by the push that fills the stack; a push refused later stays silent.
    if (isFull())
        emit lifoFull();
    return true;
}

QObject *Lifo::dequeue()
{
    if (m_items.isEmpty())
        return nullptr;
    QObject *item = m_items.takeFirst();
    if (m_items.isEmpty())
        emit lifoEmpty();
    return item;
}

} // namespace Datamodels
} // namespace Vantor
