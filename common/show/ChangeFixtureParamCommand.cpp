/*
 * Replaces whole parameter records on fixtures and can put the earlier records back. The old
 * records are read at construction, so the command must exist before the edits reach the fixtures;
 * redo and undo then differ only in which list they give to apply.
 */
#include "ChangeFixtureParamCommand.h"

#include "CFixture.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangeFixtureParamCommand::ChangeFixtureParamCommand(const QList<CFixture *> &fixtures,
                                                     const QList<CFixtureParams> &newParams,
                                                     QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , fixtures(fixtures)
    , newParams(newParams)
{
    // A null fixture gets a default record as a filler, which apply never hands to anyone.
    for (CFixture *fixture : fixtures)
        oldParams.append(fixture ? fixture->getParams() : CFixtureParams());
    setText(QtKvlWord::tr(QStringLiteral("Change Fixture(s) params")));
}

// Delegates with one-element lists, so a single fixture follows the same capture and null handling
// as a group.
ChangeFixtureParamCommand::ChangeFixtureParamCommand(CFixture *fixture, const CFixtureParams &newParams,
                                                     QUndoCommand *parent, QObject *view)
    : ChangeFixtureParamCommand(QList<CFixture *>{fixture}, QList<CFixtureParams>{newParams}, parent, view)
{
}

ChangeFixtureParamCommand::~ChangeFixtureParamCommand() = default;

void ChangeFixtureParamCommand::apply(const QList<CFixtureParams> &params)
{
    // Record i belongs to fixture i; a shorter record list leaves the rest alone.
    const int n = qMin(fixtures.size(), params.size());
    // With three fixtures and one new record, redo changes only the first, while undo writes
    // captured records back to all three.
    for (int i = 0; i < n; ++i) {
        if (fixtures.at(i))
            fixtures.at(i)->setParams(params.at(i));
    }
}

void ChangeFixtureParamCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixtureParamCommand::redo "));
    apply(newParams);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeFixtureParamCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeFixtureParamCommand::undo "));
    apply(oldParams);
    emit updateView();
    QKvlUndoCommand::undo();
}
