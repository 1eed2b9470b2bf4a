#pragma once

#include <QList>
#include <QObject>

namespace Vantor {
namespace Datamodels {

// A bounded queue of objects; it holds them without owning them, except that
// clear() deletes what it holds.
class AbstractQueue : public QObject
{
    Q_OBJECT

public:
    AbstractQueue(quint64 tag, int capacity, QObject *parent);
    explicit AbstractQueue(QObject *parent = nullptr);

    virtual bool accepts(QList<QObject *> items) = 0;
    virtual bool enqueue(QObject *item) = 0;
    virtual QObject *dequeue() = 0;

    int size() const { return int(m_items.size()); }
    int capacity() const { return m_capacity; }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool isFull() const { return m_items.size() >= m_capacity; }
    bool setCapacity(int capacity);
    QList<QObject *> items() const { return m_items; }
    quint64 tag() const { return m_tag; }
    void clear();

signals:
    void queueFull();
    void queueEmpty();
    void itemEnqueded();
    void itemDequeuded();
    void sizeChanged();

protected:
    int m_capacity = 0;
    QList<QObject *> m_items;
    quint64 m_tag = 0;
};

} // namespace Datamodels
} // namespace Vantor
