#include "EditTSATriggersCommand.h"

#include "CSAControllerDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditTSATriggersCommand::EditTSATriggersCommand(CSAControllerDevice *controller, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_controller(controller)
{
    if (controller) {
        for (int i = 0; i < controller->triggerCount(false); ++i)
            m_oldOrder.append(controller->triggerAt(i));
    }
}

EditTSATriggersCommand::~EditTSATriggersCommand()
{
    if (m_applied) {
        qDeleteAll(m_removed);
        for (const CSATriggerChange &c : qAsConst(m_changes)) {
            qDeleteAll(c.removedActions);
            qDeleteAll(c.removedConditions);
        }
    } else {
        qDeleteAll(m_added);
        for (const CSATriggerChange &c : qAsConst(m_changes)) {
            qDeleteAll(c.addedActions);
            qDeleteAll(c.addedConditions);
        }
    }
}

void EditTSATriggersCommand::setNewOrder(const QList<CSATrigger *> &triggers)
{
    m_newOrder = triggers;
}

void EditTSATriggersCommand::setAddedTriggers(const QList<CSATrigger *> &triggers, const QList<int> &indexes)
{
    m_added = triggers;
    m_addedIndexes = indexes;
    while (m_addedIndexes.size() < m_added.size())
        m_addedIndexes.append(-1);
}

void EditTSATriggersCommand::setRemovedTriggers(const QList<CSATrigger *> &triggers)
{
    for (CSATrigger *t : triggers) {
        m_removed.append(t);
        m_removedIndexes.append(m_controller ? m_controller->indexOfTrigger(t) : -1);
    }
}

void EditTSATriggersCommand::setChangedTriggers(const QList<CSATriggerChange> &changes)
{
    m_changes += changes;
}

void EditTSATriggersCommand::order(const QList<CSATrigger *> &triggers)
{
    for (int k = 0; k < triggers.size(); ++k)
        m_controller->moveTrigger(triggers.at(k), k);
}

void EditTSATriggersCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditTSATriggersCommand::redo"));
    if (m_controller) {
        for (CSATrigger *t : qAsConst(m_removed))
            m_controller->removeTrigger(t);
        for (int j = 0; j < m_added.size(); ++j)
            m_controller->insertTrigger(m_added.at(j), m_addedIndexes.at(j));
        for (const CSATriggerChange &c : qAsConst(m_changes))
            c.apply(true);
        order(m_newOrder);
    }
    m_applied = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditTSATriggersCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditTSATriggersCommand::undo"));
    if (m_controller) {
        for (CSATrigger *t : qAsConst(m_added))
            m_controller->removeTrigger(t);
        for (int j = 0; j < m_removed.size(); ++j)
            m_controller->insertTrigger(m_removed.at(j), m_removedIndexes.at(j));
        for (const CSATriggerChange &c : qAsConst(m_changes))
            c.apply(false);
        order(m_oldOrder);
    }
    m_applied = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
