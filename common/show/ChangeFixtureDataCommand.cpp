#include "ChangeFixtureDataCommand.h"

#include "QTimerLocker.h"
#include "QtKvlWord.h"

#include <QSet>

ChangeFixtureDataCommand::ChangeFixtureDataCommand(CScene *scene, CFixtureDataMap *target,
                                                   const CFixtureDataMap &newData, QUndoCommand *parent,
                                                   QObject *view)
    : QKvlUndoCommand(view, parent)
    , scene(scene)
    , target(target)
    , newData(CDmxFixtureData::copyMap(newData))
    , oldData(target ? CDmxFixtureData::copyMap(*target) : CFixtureDataMap())
{
    setText(QtKvlWord::tr(QStringLiteral("Change fixture data")));
    // The view refreshes on the data signal only, not on updateView().
    if (view) {
        disconnect(this, nullptr, view, nullptr);
        connect(this, SIGNAL(fixtureDataChanged(CScene*)), view, SLOT(OnFixtureDataChanged(CScene*)));
    }
}

ChangeFixtureDataCommand::~ChangeFixtureDataCommand()
{
    {
        // Waits for a running engine tick before the copies go.
        QTimerLocker locker(QStringLiteral("ChangeFixtureDataCommand::~ChangeFixtureDataCommand "));
    }
    CDmxFixtureData::deleteMap(newData);
    CDmxFixtureData::deleteMap(oldData);
}

void ChangeFixtureDataCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixtureDataCommand::redo "));
    if (target)
        CDmxFixtureData::mergeMap(*target, newData);
    emit fixtureDataChanged(scene);
    QKvlUndoCommand::redo();
}

void ChangeFixtureDataCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixtureDataCommand::undo "));
    if (target)
        CDmxFixtureData::replaceMap(*target, oldData);
    emit fixtureDataChanged(scene);
    QKvlUndoCommand::undo();
}

bool ChangeFixtureDataCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != id())
        return false;
    const auto *command = dynamic_cast<const ChangeFixtureDataCommand *>(other);
    // Only an edit of the same map and the same fixtures continues this one.
    // The other's set values are laid over this step's, so that a redo
    // applies the earlier edits of the step as well as the last one.
    if (!command || command->target != target)
        return false;
    const QList<CFixture *> mine = newData.keys();
    const QList<CFixture *> theirs = command->newData.keys();
    if (QSet<CFixture *>(mine.begin(), mine.end()) != QSet<CFixture *>(theirs.begin(), theirs.end()))
        return false;
    CDmxFixtureData::mergeMap(newData, command->newData);
    return true;
}
