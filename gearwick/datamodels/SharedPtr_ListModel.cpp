/*
 * Flat list model that shares ownership of its rows. A row that leaves is not dropped at once: its
 * reference is parked in a queued call, so the item outlives the removal signals.
 */
#include "SharedPtr_ListModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

namespace Vantor {
namespace Datamodels {

SharedPtr_ListModel::SharedPtr_ListModel(QObject *parent)
    : ListModelOf(parent)
{
}

SharedPtr_ListModel::SharedPtr_ListModel(const ItemPtr &prototype, QObject *parent)
    : ListModelOf(prototype, parent)
{
}

SharedPtr_ListModel::~SharedPtr_ListModel()
{
    // Must run here, while disposeRemoved still resolves to this class.
    clear();
    m_prototype.reset();
}

void SharedPtr_ListModel::disposeRemoved(const ItemPtr &item)
{
    dropLater(item);
}

void SharedPtr_ListModel::dropLater(const ItemPtr &item)
{
    // The lambda does nothing; its captured copy is what counts, keeping the item alive until the
    // event loop has handled the call. Without an application object nothing is queued, and the
    // reference ends with the caller's.
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [item]() {}, Qt::QueuedConnection);
}

SharedPtr_ListModel::ItemPtr SharedPtr_ListModel::itemAt(int row) const
{
    if (row < 0 || row >= m_items.size())
        return ItemPtr();
    return m_items.at(row);
}

void SharedPtr_ListModel::clear()
{
    removeAllRows();
}

QModelIndex SharedPtr_ListModel::indexFromItem(const ItemPtr &item) const
{
    const int row = rowOf(item.data());
    if (row < 0) {
        // This overload words its own warning, showing the raw pointer inside the shared one.
        qWarning() << Q_FUNC_INFO << "QSharedPointer(" << item.data() << ")"
                   << "item NOT found";
        return QModelIndex();
    }
    return index(row, 0);
}

SharedPtr_ListModel::ItemPtr SharedPtr_ListModel::selectedItemPtr() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_items.size())
        return ItemPtr();
    return m_items.at(m_selectedIndex);
}

} // namespace Datamodels
} // namespace Vantor
