#include "EditConfigUniverseCommand.h"

#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

EditConfigUniverseCommand::EditConfigUniverseCommand(CSADeviceUniverse *universe, CSADeviceUniverseSettings settings,
                                                     QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_universe(universe), m_new(std::move(settings))
{
    if (universe)
        universe->getSettings(m_old);
}

void EditConfigUniverseCommand::redo()
{
    QTimerLocker lock(QStringLiteral("EditConfigUniverseCommand::redo"));
    if (m_universe)
        m_universe->applySettings(m_new);
    ISAOutputRefresh::refreshAll();
    emit updateView();
    QKvlUndoCommand::redo();
}

void EditConfigUniverseCommand::undo()
{
    QTimerLocker lock(QStringLiteral("EditConfigUniverseCommand::undo"));
    if (m_universe)
        m_universe->applySettings(m_old);
    ISAOutputRefresh::refreshAll();
    emit updateView();
    QKvlUndoCommand::undo();
}
