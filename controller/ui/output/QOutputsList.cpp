/*
 * Lists a device's universes with their node port and target, and turns an edited port or target
 * into one command on the universe. setDevice fills the rows and opens their editors; fillRow
 * stores in the name cell the universe's position in the device. onDataChanged uses that position
 * to find the universe again, then changes one part of its current settings.
 */
#include "QOutputsList.h"

#include "ComboOutputDelegate.h"
#include "CSADevice.h"
#include "CSADeviceUniverse.h"
#include "EditConfigUniverseCommand.h"
#include "OutputIndexDelegate.h"
#include "OutputRouting.h"
#include "QOutputsItemModel.h"
#include "StyleLookup.h"

#include <QHeaderView>

QOutputsList::QOutputsList(QWidget *parent)
    : QRoutingTable(new QOutputsItemModel, parent)
{
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    horizontalHeader()->resizeSection(1, StyleLookup::scaled(35));
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(2, StyleLookup::scaled(100));
    // The view doesn't take ownership of column delegates, so the table is passed as their parent.
    setItemDelegateForColumn(2, new ComboOutputDelegate(this));
    setItemDelegateForColumn(1, new OutputIndexDelegate(this));
}

QOutputsItemModel *QOutputsList::itemModel() const
{
    return static_cast<QOutputsItemModel *>(m_routingModel);
}

void QOutputsList::setDevice(CSADevice *device)
{
    beginRebuild();
    m_device = device;
    m_universes = OutputRouting::allUniverses(device);
    QStandardItemModel *model = m_routingModel;
    // Only surplus rows are removed; the others are refilled in place. Going from 5 universes to 3
    // removes rows 3 and 4.
    if (model->rowCount() > m_universes.size())
        model->removeRows(m_universes.size(), model->rowCount() - m_universes.size());
    for (int i = 0; i < m_universes.size(); ++i) {
        if (i < model->rowCount()) {
            // A reused row may still have editors open for its old items. Closing both also
            // matters because the port column gets one again only if its new item is editable.
            closePersistentEditor(model->index(i, 2));
            closePersistentEditor(model->index(i, 1));
        } else {
            model->insertRow(i);
        }
        fillRow(i, m_universes.at(i));
        openPersistentEditor(model->index(i, 2));
        if (model->item(i, 1)->isEditable())
            openPersistentEditor(model->index(i, 1));
    }
    endRebuild();
}

void QOutputsList::fillRow(int row, CSADeviceUniverse *u)
{
    QStandardItemModel *model = m_routingModel;
    // Filling a row must not look like an edit, so the model stays silent until all three items
    // are in place.
    const bool blocked = model->blockSignals(true);
    auto *name = new QStandardItem(OutputRouting::outputName(m_device, u));
    // Without a device the position is -1, which onDataChanged rejects.
    name->setData(m_device ? m_device->indexOfUniverse(u) : -1, Qt::UserRole);
    name->setEditable(false);
    model->setItem(row, 0, name);

    auto *port = new QStandardItem;
    const bool network = u->output() == CSADeviceUniverse::ArtNet || u->output() == CSADeviceUniverse::Sacn;
    if (network) {
        port->setText(QString::number(u->index() + 1));
        port->setData(QString::number(u->index() + 1), Qt::UserRole);
    } else {
        port->setText(QStringLiteral("-"));
    }
    port->setTextAlignment(Qt::AlignCenter);
    // The port number shows for any Art-Net or sACN universe, but can be edited only where the
    // owner is a node model.
    port->setEditable(network && u->owner() && OutputRouting::isNodeModel(u->owner()->deviceType()));
    model->setItem(row, 1, port);

    auto *target = new QStandardItem;
    if (u->type() != 0) {
        // An empty target and any text starting with "-" count as none, so a stored "-1" shows as
        // "-".
        const bool none = u->targetText().isEmpty() || u->targetText().startsWith(QLatin1Char('-'));
        target->setText(none ? QStringLiteral("-") : u->targetText());
        target->setData(none ? QStringLiteral("-1") : u->targetText(), Qt::UserRole);
    } else {
        target->setText(QString());
        // Type 0 is a universe used as input; "-2" is the role that onDataChanged turns back into
        // type 0.
        target->setData(QStringLiteral("-2"), Qt::UserRole);
    }
    model->setItem(row, 2, target);
    model->blockSignals(blocked);
}

void QOutputsList::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &)
{
    if (topLeft != bottomRight || !m_device || !OutputRouting::isInConfiguration(m_device))
        return;
    const int p = m_routingModel->index(topLeft.row(), 0).data(Qt::UserRole).toInt();
    if (p < 0 || p >= m_device->universeCount(false))
        return;
    CSADeviceUniverse *u = m_device->universeAt(p);
    if (!u)
        return;
    CSADeviceUniverseSettings settings;
    // The command takes complete settings, so the current ones are read first and the untouched
    // parts carry over.
    u->getSettings(settings);
    if (topLeft.column() == 1) {
        bool ok = false;
        const int port = topLeft.data(Qt::DisplayRole).toString().toInt(&ok);
        // Ports run from 1 to 100 in the table and are stored from 0: "7" becomes index 6, while
        // "0" or "101" changes nothing.
        if (!ok || port < 1 || port > 100)
            return;
        settings.index = port - 1;
    } else if (topLeft.column() == 2) {
        const QString role = topLeft.data(Qt::UserRole).toString();
        if (role == QLatin1String("-2")) {
            settings.type = 0;
            // An input universe keeps no output target, so switching back to output later starts
            // from the newly chosen one.
            settings.target = QStringLiteral("-1");
        } else {
            settings.type = 1;
            settings.target = role.isEmpty() ? QStringLiteral("-1") : role;
        }
    } else {
        // The name column holds no setting to edit.
        return;
    }
    pushQuietly(new EditConfigUniverseCommand(u, settings, nullptr, m_updateTarget));
}
