/*
 * Takes a time trigger off its scene entry and restores it at the same index. Both directions
 * change the entry's list first and then call rebuild, which has the manager renew the
 * controller's triggers from the new state. The command deletes the trigger if destroyed while the
 * removal is applied.
 */
#include "RemoveTimeTriggerCommand.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CTimeTrigger.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

RemoveTimeTriggerCommand::RemoveTimeTriggerCommand(CTimeTrigger *trigger, CSAConfigScene *entry, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_entry(entry), m_trigger(trigger), m_index(entry ? entry->indexOfTrigger(trigger) : -1)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove time trigger")));
}

RemoveTimeTriggerCommand::~RemoveTimeTriggerCommand()
{
    if (m_applied)
        delete m_trigger;
}

void RemoveTimeTriggerCommand::rebuild()
{
    // The controller is looked up on each run through the entry's page; an entry without a page
    // gives null, which is passed on as it is.
    CSAControllerDevice *controller = m_entry && m_entry->page() ? m_entry->page()->device() : nullptr;
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->rebuildDeviceTriggers(controller);
}

void RemoveTimeTriggerCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveTimeTriggerCommand::redo"));
    if (m_entry)
        m_entry->removeTrigger(m_trigger);
    rebuild();
    m_applied = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveTimeTriggerCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveTimeTriggerCommand::undo"));
    if (m_entry)
        m_entry->insertTrigger(m_trigger, m_index);
    rebuild();
    m_applied = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
