/*
 * Inserts a time trigger into a scene entry or takes it out, and after either change has the
 * stand-alone manager rebuild the controller's triggers. m_applied decides whether the destructor
 * deletes the trigger; it starts false, so a command that was never run deletes it too.
 */
#include "AddTimeTriggerCommand.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CTimeTrigger.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

AddTimeTriggerCommand::AddTimeTriggerCommand(CSAConfigScene *entry, CTimeTrigger *trigger, int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_entry(entry), m_trigger(trigger), m_index(index)
{
    setText(QtKvlWord::tr(QStringLiteral("Add time trigger")));
}

AddTimeTriggerCommand::~AddTimeTriggerCommand()
{
    if (!m_applied)
        delete m_trigger;
}

// Finds the controller from the entry through its page. An entry that is null or on no page gives
// a null controller, which is still passed to the manager.
void AddTimeTriggerCommand::rebuild()
{
    CSAControllerDevice *controller = m_entry && m_entry->page() ? m_entry->page()->device() : nullptr;
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->rebuildDeviceTriggers(controller);
}

void AddTimeTriggerCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddTimeTriggerCommand::redo"));
    if (m_entry)
        m_entry->insertTrigger(m_trigger, m_index);
    // Has to follow the insertion, or the rebuild would work from the entry's previous triggers.
    rebuild();
    m_applied = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddTimeTriggerCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddTimeTriggerCommand::undo"));
    if (m_entry)
        m_entry->removeTrigger(m_trigger);
    rebuild();
    m_applied = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
