/*
 * Passes its arguments straight to DeleteFixtureCommand, which does all the work.
 */
#include "DeleteDmxFixtureCommand.h"

DeleteDmxFixtureCommand::DeleteDmxFixtureCommand(const QList<CFixture *> &list, QUndoCommand *parent, QObject *view)
    : DeleteFixtureCommand(list, parent, view)
{
}
