#pragma once

#include "AbstractQueue.h"

namespace Vantor {
namespace Datamodels {

// A bounded stack of objects: the last one in is the first one out.
class Lifo : public AbstractQueue
{
    Q_OBJECT

public:
    Lifo(quint64 tag, int capacity, QObject *parent);
    explicit Lifo(QObject *parent = nullptr);

    bool accepts(QList<QObject *> items) override;
    bool enqueue(QObject *item) override;
    QObject *dequeue() override;

signals:
    void lifoFull();
    void lifoEmpty();
    void sizeChanged();
};

} // namespace Datamodels
} // namespace Vantor
