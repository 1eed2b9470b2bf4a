#pragma once

#include "AddLedPixelFixtureCommand.h"

// Adds unpatched copies of LED-pixel fixtures of the plan (duplicates);
// undo lets go of them as AddTP2FixtureCommand does.
class AddTP2LedPixelFixtureCommand : public AddLedPixelFixtureCommand
{
public:
    AddTP2LedPixelFixtureCommand(const QList<CFixture *> &templates, const CFixtureAddr &start, quint32 firstIndex,
                                 int count, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void undo() override;
};
