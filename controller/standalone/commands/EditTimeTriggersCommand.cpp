#include "EditTimeTriggersCommand.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CTimeTrigger.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"

#include <algorithm>
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditTimeTriggersCommand::EditTimeTriggersCommand(CSAConfigScene *entry, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_entry(entry)
{
}

EditTimeTriggersCommand::~EditTimeTriggersCommand()
{
    qDeleteAll(m_applied ? m_removed : m_added);
}

void EditTimeTriggersCommand::setAddedTriggers(const QList<CTimeTrigger *> &triggers, const QList<int> &indexes)
{
    m_added = triggers;
    m_addedIndexes = indexes;
    while (m_addedIndexes.size() < m_added.size())
        m_addedIndexes.append(-1);
}

void EditTimeTriggersCommand::setRemovedTriggers(const QList<CTimeTrigger *> &triggers)
{
    for (CTimeTrigger *t : triggers) {
        m_removed.append(t);
        m_removedIndexes.append(m_entry ? m_entry->indexOfTrigger(t) : -1);
    }
}

void EditTimeTriggersCommand::setChangedTriggers(const QList<CTimeTriggerChange> &changes)
{
    m_changes += changes;
}

void EditTimeTriggersCommand::rebuild()
{
    CSAControllerDevice *controller = m_entry && m_entry->page() ? m_entry->page()->device() : nullptr;
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->rebuildDeviceTriggers(controller);
}

void EditTimeTriggersCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditTimeTriggersCommand::redo"));
    if (m_entry) {
        for (CTimeTrigger *t : qAsConst(m_removed))
            m_entry->removeTrigger(t);
        for (int j = 0; j < m_added.size(); ++j)
            m_entry->insertTrigger(m_added.at(j), m_addedIndexes.at(j));
        for (const CTimeTriggerChange &c : qAsConst(m_changes)) {
            if (c.trigger)
                c.trigger->fromString(c.newText);
        }
    }
    rebuild();
    m_applied = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditTimeTriggersCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditTimeTriggersCommand::undo"));
    if (m_entry) {
        for (CTimeTrigger *t : qAsConst(m_added))
            m_entry->removeTrigger(t);
        // Back to the old places, lowest index first, so that each lands
        // where it was.
        QList<int> order;
        for (int j = 0; j < m_removed.size(); ++j)
            order.append(j);
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return m_removedIndexes.at(a) < m_removedIndexes.at(b); });
        for (int j : qAsConst(order))
            m_entry->insertTrigger(m_removed.at(j), m_removedIndexes.at(j));
        for (const CTimeTriggerChange &c : qAsConst(m_changes)) {
            if (c.trigger)
                c.trigger->fromString(c.oldText);
        }
    }
    rebuild();
    m_applied = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
