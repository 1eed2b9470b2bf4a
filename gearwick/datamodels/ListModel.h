#pragma once

#include <QList>
#include <QVariant>

#include "AbstractListItem.h"
#include "ListModelOf.h"

namespace Vantor {
namespace Datamodels {

// Flat model of AbstractListItem rows, owned by the model once inserted.
// The role table comes from a prototype row given at construction.
class ListModel : public ListModelOf<AbstractListItem *>
{
    Q_OBJECT

public:
    explicit ListModel(QObject *parent = nullptr);
    ListModel(AbstractListItem *prototype, QObject *parent);
    ~ListModel() override;

    void clear();
    // Forgets every row without deleting it.
    void releaseAll();

    QList<AbstractListItem *> findItemsByRoleValue(const QVariant &value, int role) const;

protected:
    void adopted(AbstractListItem *const &item) override;
    void disposeRemoved(AbstractListItem *const &item) override;
    void disposeRefused(AbstractListItem *const &item) override;

private:
    void forgetDestroyedItem(QObject *item);

    bool m_deleteRemovedItems = true;
};

} // namespace Datamodels
} // namespace Vantor
