/*
 * Adds a batch of universes to a device through the stand-alone manager and takes the same objects
 * out again on undo. Ownership moves with them: redo() clears m_owned, undo() sets it, and the
 * destructor reads it. The output refresh comes after the whole batch, so it is requested once per
 * run.
 */
#include "AddConfigUniverseCommand.h"

#include "CSADevice.h"
#include "CSADeviceUniverse.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

AddConfigUniverseCommand::AddConfigUniverseCommand(CSADevice *device, QList<CSADeviceUniverse *> universes,
                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_device(device), m_universes(std::move(universes))
{
    setText(QtKvlWord::tr(QStringLiteral("Add config universe")));
}

// Wraps the single universe in a one-element list, so redo, undo and the destructor have one form
// to handle.
AddConfigUniverseCommand::AddConfigUniverseCommand(CSADevice *device, CSADeviceUniverse *universe,
                                                   QUndoCommand *parent, QObject *view)
    : AddConfigUniverseCommand(device, QList<CSADeviceUniverse *>{universe}, parent, view)
{
}

AddConfigUniverseCommand::~AddConfigUniverseCommand()
{
    // While the flag is clear the device still uses these objects, and deleting them would leave
    // it with dangling pointers.
    if (m_owned) {
        for (int i = m_universes.size() - 1; i >= 0; --i)
            delete m_universes.at(i);
    }
}

void AddConfigUniverseCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddConfigUniverseCommand::redo"));
    m_owned = false;
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        // Going in at the end one after another keeps the list's order: two universes added to a
        // device with one become its second and third.
        for (CSADeviceUniverse *u : qAsConst(m_universes))
            m->insertUniverseIntoDevice(m_device, u, -1);
    }
    ISAOutputRefresh::refreshDevice(m_device);
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddConfigUniverseCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddConfigUniverseCommand::undo"));
    m_owned = true;
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        for (CSADeviceUniverse *u : qAsConst(m_universes))
            m->removeUniverseFromDevice(m_device, u);
    }
    ISAOutputRefresh::refreshDevice(m_device);
    emit updateView();
    QKvlUndoCommand::undo();
}
