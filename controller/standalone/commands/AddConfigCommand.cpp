/*
 * Creates one white configuration in the constructor and hands that same object to the stand-alone
 * manager on redo and back out on undo. Both look the manager up afresh and skip the list change
 * without one, but still emit updateView() and call the base class.
 */
#include "AddConfigCommand.h"

#include "CSAConfig.h"
#include <QColor>
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

AddConfigCommand::AddConfigCommand(const QString &name, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_config(new CSAConfig(name, QColor(Qt::white), QString()))
{
    setText(QtKvlWord::tr(QStringLiteral("Add config")));
}

void AddConfigCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddConfigCommand::redo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->insertConfig(m_config, -1);
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddConfigCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddConfigCommand::undo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        m->removeConfig(m_config);
        // Compared after the removal: if the manager still names the removed configuration as
        // current, the selection falls back to index 0.
        if (m->currentConfig() == m_config)
            m->setCurrentConfigIndex(0);
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
