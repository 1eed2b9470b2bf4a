/*
 * Shows which project universe each input universe of a controller feeds, and turns a changed
 * choice into one command on the timeline. setTimeline reads the timeline's mapping text, has
 * OutputRouting complete it and fills one row per input universe, in the order of m_universes.
 * onDataChanged goes the other way, from a cell's user role back to the mapping text.
 */
#include "QInputsList.h"

#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CTimeLineArchi.h"
#include "ComboOutputDelegate.h"
#include "EditTimeLineCommand.h"
#include "OutputRouting.h"
#include "QInputsItemModel.h"
#include "QKvlUuidManager.h"

#include <QHeaderView>

QInputsList::QInputsList(QWidget *parent)
    : QRoutingTable(new QInputsItemModel, parent)
{
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    setItemDelegateForColumn(0, new ComboOutputDelegate(this));
}

QInputsItemModel *QInputsList::itemModel() const
{
    return static_cast<QInputsItemModel *>(m_routingModel);
}

void QInputsList::setTimeline(CSADevice *controller, CTimeLineArchi *timeline)
{
    beginRebuild();
    m_controller = controller;
    m_timeline = timeline;
    m_routingModel->removeRows(0, m_routingModel->rowCount());
    m_universes.clear();
    if (controller) {
        CTimeLineArchi::Params params;
        if (timeline)
            timeline->readParams(params);
        const QStringList entries = OutputRouting::normalisedMapping(controller, params.generic.config);
        m_universes = OutputRouting::inputUniverses(controller);
        for (int r = 0; r < m_universes.size(); ++r) {
            CSADeviceUniverse *u = m_universes.at(r);
            m_routingModel->insertRow(r);
            // The entry is looked up by the universe's position in the controller, not by row: if
            // only position 1 takes input, row 0 shows entry 1. A position without an entry yields
            // an empty string and so target -1.
            fillRow(r, u, OutputRouting::mappedTarget(entries.value(controller->indexOfUniverse(u))));
            openPersistentEditor(m_routingModel->index(r, 0));
        }
    }
    endRebuild();
}

void QInputsList::fillRow(int row, CSADeviceUniverse *u, int target)
{
    QStandardItemModel *model = m_routingModel;
    // Replacing items emits change signals, which must not be taken for a choice made by the user.
    const bool blocked = model->blockSignals(true);
    auto *project = new QStandardItem;
    if (target < 0) {
        project->setText(QStringLiteral("-"));
        project->setData(QStringLiteral("-1"), Qt::UserRole);
    } else {
        // The text counts from 1 and the role from 0: target 0 shows as "1" and stores "0".
        project->setText(QString::number(target + 1));
        project->setData(QString::number(target), Qt::UserRole);
    }
    model->setItem(row, 0, project);
    auto *name = new QStandardItem(OutputRouting::inputName(u));
    name->setEditable(false);
    model->setItem(row, 1, name);
    model->blockSignals(blocked);
}

void QInputsList::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &)
{
    if (topLeft != bottomRight || topLeft.column() != 0 || !m_timeline
        || !OutputRouting::isInConfiguration(m_controller))
        return;
    CSADeviceUniverse *u = universeOfRow(topLeft.row());
    bool ok = false;
    // "-1" parses as a number too, so choosing no target also reaches the mapping text.
    const int target = topLeft.data(Qt::UserRole).toString().toInt(&ok);
    if (!u || !ok)
        return;
    CTimeLineArchi::Params params;
    m_timeline->readParams(params);
    // The mapping belongs to the controller the timeline records from.
    auto *recorded = dynamic_cast<CSAControllerDevice *>(QKvlUuidManager::findObject(params.generic.device));
    if (recorded && OutputRouting::isInConfiguration(recorded)) {
        // The row's universe must still be one of the controller's own.
        const int position = recorded->indexOfUniverse(u);
        if (position < 0 || position >= recorded->universeCount(true))
            return;
        params.generic.config = OutputRouting::editedMapping(recorded, params.generic.config, position, target);
    } else {
        // Entries are positions in a controller's universes, so without that controller the text
        // is emptied.
        params.generic.config.clear();
    }
    // The params were read in full above, so only the mapping text differs from the timeline's
    // state.
    pushQuietly(new EditTimeLineCommand(m_timeline, params, nullptr, m_updateTarget));
}
