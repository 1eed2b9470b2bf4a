#pragma once

#include "DeleteFixtureCommand.h"

// Deletes DMX fixtures (the command the patch and fixture views push).
class DeleteDmxFixtureCommand : public DeleteFixtureCommand
{
    Q_OBJECT
public:
    DeleteDmxFixtureCommand(const QList<CFixture *> &fixtures, QUndoCommand *parent = nullptr,
                            QObject *view = nullptr);
};
