/*
 * Exchanges the content of a fixture-data map for one of two copies that the command makes at
 * construction and deletes in its destructor. redo and undo hand the matching copy to replaceMap,
 * then announce the scene and run the base class.
 */
#include "SetFixtureDataCommand.h"

#include "QTimerLocker.h"
#include "QtKvlWord.h"

// The parameters hide the members of the same name, so the initialisers and the body read the
// arguments. A null target gives an empty old map.
SetFixtureDataCommand::SetFixtureDataCommand(CScene *scene, CFixtureDataMap *target, const CFixtureDataMap &newData,
                                             QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , scene(scene)
    , target(target)
    , newData(CDmxFixtureData::copyMap(newData))
    , oldData(target ? CDmxFixtureData::copyMap(*target) : CFixtureDataMap())
{
    setText(QtKvlWord::tr(QStringLiteral("Set fixture data")));
    // The view refreshes on the data signal only, not on updateView().
    if (view) {
        // Null for signal and slot drops every connection from this command to the view, so this
        // must come before the connect, which it would otherwise undo.
        disconnect(this, nullptr, view, nullptr);
        connect(this, SIGNAL(fixtureDataChanged(CScene*)), view, SLOT(OnFixtureDataChanged(CScene*)));
    }
}

SetFixtureDataCommand::~SetFixtureDataCommand()
{
    CDmxFixtureData::deleteMap(newData);
    CDmxFixtureData::deleteMap(oldData);
}

void SetFixtureDataCommand::redo()
{
    QTimerLocker locker(QStringLiteral("SetFixtureDataCommand::redo "));
    if (target)
        CDmxFixtureData::replaceMap(*target, newData);
    emit fixtureDataChanged(scene);
    QKvlUndoCommand::redo();
}

void SetFixtureDataCommand::undo()
{
    QTimerLocker locker(QStringLiteral("SetFixtureDataCommand::undo "));
    if (target)
        CDmxFixtureData::replaceMap(*target, oldData);
    emit fixtureDataChanged(scene);
    QKvlUndoCommand::undo();
}
