#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CDaliFixture;
class CTrovaPro2Project;

// Adds copies of DALI gears to the project, without a bus address: each
// copy gets the lowest free DALI index from the first index on, the
// template's parameters and a position beside it. The command owns the
// copies while they are outside the project.
class AddDaliFixtureCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddDaliFixtureCommand(CTrovaPro2Project *project, const QList<CDaliFixture *> &templates, quint32 firstIndex,
                          QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddDaliFixtureCommand() override;

    void redo() override;
    void undo() override;

    const QList<CDaliFixture *> &getFixtures() const { return fixtures; }
    bool ownsFixtures() const { return outside; }

private:
    CTrovaPro2Project *project;
    QList<CDaliFixture *> fixtures;
    bool outside = true;
};
