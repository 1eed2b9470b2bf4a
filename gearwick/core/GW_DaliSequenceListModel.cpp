/*
 * Builds and edits the rows of a command sequence: the adding calls make a row item from a name,
 * value and destination, or copy an existing one, and append it. A default destination addresses
 * rows added by name alone and can be pushed onto rows already present. Lookup by name goes
 * through a filtering proxy and maps the hit back to an item of its source list.
 */
#include "GW_DaliSequenceListModel.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliCommandInfos.h"

#include <QAbstractProxyModel>

GW_DaliSequenceListModel::GW_DaliSequenceListModel(GW_ApplicationManager *manager)
    : ListModel(new GW_DaliSequenceCommandItem(manager), nullptr), m_manager(manager)
{
}

void GW_DaliSequenceListModel::addRow(int addressType, int address, const QString &name, int value)
{
    auto *item = new GW_DaliSequenceCommandItem(m_manager, this);
    // The fields are set before the append, so the row enters the list complete.
    item->setCommandName(name);
    item->setValue(value);
    item->setAddressType(addressType);
    item->setAddress(address);
    append(item);
}

void GW_DaliSequenceListModel::addCommand(const QString &aCommandName, int aValue)
{
    addRow(m_defaultDestination.type, m_defaultDestination.address, aCommandName, aValue);
}

void GW_DaliSequenceListModel::addCommand(GW_DaliTypesAndConstants::GW_DaliAddressType aAddressType,
                                          const QString &aCommandName, int aValue)
{
    // Without an address the row gets 0, not the address of the default destination.
    addRow(int(aAddressType), 0, aCommandName, aValue);
}

void GW_DaliSequenceListModel::addCommand(GW_DaliTypesAndConstants::GW_DaliAddressType aAddressType, int aAddress,
                                          const QString &aCommandName, int aValue)
{
    addRow(int(aAddressType), aAddress, aCommandName, aValue);
}

void GW_DaliSequenceListModel::addCommand(GW_DaliSequenceCommandItem *aSource)
{
    if (!aSource)
        return;
    append(new GW_DaliSequenceCommandItem(m_manager, *aSource, this));
}

void GW_DaliSequenceListModel::removeCommand(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    removeRow(row);
}

void GW_DaliSequenceListModel::setDefaultDestination(const Frlk_DaliDestination &destination, bool readdress)
{
    // Without readdress only rows added later by name alone are affected.
    if (readdress) {
        for (int row = 0; row < rowCount(); ++row) {
            GW_DaliSequenceCommandItem *item = getCommandItem(row);
            // Rows of the special address type keep their addressing; the others lose even an
            // individually chosen destination.
            if (!item || item->getAddressType() == GW_DaliTypesAndConstants::AT_SPECIAL)
                continue;
            item->setAddressType(destination.type);
            item->setAddress(destination.address);
        }
    }
    if (destination != m_defaultDestination)
        m_defaultDestination = destination;
}

GW_DaliSequenceCommandItem *GW_DaliSequenceListModel::getCommandItem(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    return qobject_cast<GW_DaliSequenceCommandItem *>(items().at(row));
}

const GW_DaliCommandInfos *GW_DaliSequenceListModel::findTargetCommand(const QString &name) const
{
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(m_targetCommands.data());
    const auto *catalogue = proxy ? qobject_cast<const ListModel *>(proxy->sourceModel()) : nullptr;
    // Null also when the model is gone, is no proxy, or has a source other than a ListModel.
    if (!catalogue)
        return nullptr;
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, 0);
        if (proxy->data(index, GW_DaliCommandInfos::CommandNameRole).toString() != name)
            continue;
        // Proxy and source rows differ once the filter drops something: with source rows 0 and 1
        // hidden, proxy row 0 is source row 2.
        const int sourceRow = proxy->mapToSource(index).row();
        if (sourceRow < 0 || sourceRow >= catalogue->items().size())
            return nullptr;
        return qobject_cast<const GW_DaliCommandInfos *>(catalogue->items().at(sourceRow));
    }
    return nullptr;
}
