#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CFixture;
class CFixtureAddr;
class CFXLFixture;

// Base of the commands that add fixtures to the current show's patch. Owns
// its fixtures while they are out of the show (before the first redo and
// after each undo) and deletes them when it goes while owning them.
class AddFixtureCommand : public QKvlUndoCommand
{
public:
    explicit AddFixtureCommand(QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddFixtureCommand() override;

    void redo() override;
    void undo() override;

    const QList<CFixture *> &getFixtures() const { return fixtures; }
    bool ownsFixtures() const { return ownsTheFixtures; }
    // Number of fixtures the caller asked for (0 when not known); the user is
    // told once when fewer could be placed.
    int requestedCount() const { return requested; }

    // A new fixture of the kind made like its source: index, colour index,
    // channel flags, area, parameters, control points, plan position + 20.
    static CFixture *duplicate(CFixture *source, int kind, quint32 index);
    // The most fixtures one command creates.
    static constexpr int MaxCount = 4096;

    // Shows the "not enough free addresses" warning through the application;
    // only logs it while the process lock is held.
    static void warnNotEnoughAddresses();

protected:
    // count new fixtures of the kind (0 DMX, 2 LED pixel) from the profile.
    void createFromProfile(CFXLFixture *profile, const CFixtureAddr &start, quint32 firstIndex, int count,
                           int kind);
    // count copies of the sources (see the source for the order).
    void createDuplicates(const QList<CFixture *> &sources, const CFixtureAddr &start, quint32 firstIndex,
                          int count, int kind);

    bool ownsTheFixtures;
    QList<CFixture *> fixtures;
    int requested;
    bool warned;
};
