#pragma once

#include <QSharedPointer>

#include "AbstractListItem.h"
#include "ListModelOf.h"

namespace Vantor {
namespace Datamodels {

// Flat model whose rows are shared pointers: a row keeps its item alive, and
// so does any further reference handed out.
class SharedPtr_ListModel : public ListModelOf<QSharedPointer<AbstractListItem>>
{
    Q_OBJECT

public:
    using ItemPtr = QSharedPointer<AbstractListItem>;

    explicit SharedPtr_ListModel(QObject *parent = nullptr);
    SharedPtr_ListModel(const ItemPtr &prototype, QObject *parent);
    ~SharedPtr_ListModel() override;

    // A null pointer outside the rows.
    ItemPtr itemAt(int row) const;
    void clear();

    using ListModelOf::indexFromItem;
    QModelIndex indexFromItem(const ItemPtr &item) const;

    ItemPtr selectedItemPtr() const;

protected:
    void disposeRemoved(const ItemPtr &item) override;

private:
    // Drops the model's reference once control is back in the event loop, so
    // that an item QML may still hold never goes while a view is being told.
    static void dropLater(const ItemPtr &item);
};

} // namespace Datamodels
} // namespace Vantor
