/*
 * Detaches a configuration from the stand-alone manager's list and puts it back, emitting
 * updateView after each change. Without a manager instance the list step is skipped.
 */
#include "RemoveConfigCommand.h"

#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

RemoveConfigCommand::RemoveConfigCommand(CSAConfig *config, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_config(config)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove config")));
}

// The removed configuration leaves the current place to the first one that
// remains; undo gives the old current one back.
void RemoveConfigCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveConfigCommand::redo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        // Read before the removal and again on each redo. With A, B and C and A current, B then
        // stands at index 0 and takes over.
        m_oldCurrent = m->currentConfig();
        m->removeConfig(m_config);
        if (m_oldCurrent == m_config)
            m->setCurrentConfigIndex(0);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveConfigCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveConfigCommand::undo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        // Index -1 stands for the end: A taken from A, B, C returns as B, C, A.
        m->insertConfig(m_config, -1);
        if (m_oldCurrent == m_config)
            m->setCurrentConfig(m_config);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
