/*
 * Moves a port out of its device and back through the stand-alone manager, passing ownership
 * along: the command holds the port while it is removed, the device while it is attached. The
 * device's output is refreshed after each change, so it is built from the new set of ports.
 */
#include "RemoveConfigUniverseCommand.h"

#include "CSADevice.h"
#include "CSADeviceUniverse.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

RemoveConfigUniverseCommand::RemoveConfigUniverseCommand(CSADevice *device, CSADeviceUniverse *universe,
                                                         QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_device(device), m_universe(universe),
      m_index(device ? device->indexOfUniverse(universe) : -1)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove config universe")));
}

RemoveConfigUniverseCommand::~RemoveConfigUniverseCommand()
{
    // A command destroyed while undone, or before its first redo, leaves the port alone, since the
    // device still uses it.
    if (m_owned)
        delete m_universe;
}

void RemoveConfigUniverseCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveConfigUniverseCommand::redo"));
    m_owned = true;
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->removeUniverseFromDevice(m_device, m_universe);
    ISAOutputRefresh::refreshDevice(m_device);
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveConfigUniverseCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveConfigUniverseCommand::undo"));
    // Given up here, or destroying the command later would delete a port that is back in its
    // device.
    m_owned = false;
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance())
        m->insertUniverseIntoDevice(m_device, m_universe, m_index);
    ISAOutputRefresh::refreshDevice(m_device);
    emit updateView();
    QKvlUndoCommand::undo();
}
