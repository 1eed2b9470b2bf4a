#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CArea;
class CFixture;
class CFixtureBeam;
class CFixtureBeamSelections;
class CFXLFixture;
class CTimeLineBlockArchi;
class QTimerLocker;

// Replaces patched fixtures by fixtures of another profile, as one undo
// step: each new fixture takes the old one's parameters, zone and, when the
// new channel count still fits there, its address (else it is unpatched);
// every named selection and every block that held beams of the old fixtures
// holds the matching beams of the new ones (a feature block gets the
// feature groups of its new profiles, through one block command held as a
// child). Redo and undo hold the process lock for the whole swap, so the
// engine never sees both sets of fixtures or neither.
//
// The fixtures out of the show belong to the command: the new ones before
// the first redo and after an undo, the old ones after a redo.
class SwapTP2FixtureCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    SwapTP2FixtureCommand(const QList<CFixture *> &oldFixtures, CFXLFixture *profile, QUndoCommand *parent = nullptr,
                          QObject *view = nullptr);
    ~SwapTP2FixtureCommand() override;

    void redo() override;
    void undo() override;

    const QList<CFixture *> &oldFixtures() const { return m_oldFixtures; }
    const QList<CFixture *> &newFixtures() const { return m_newFixtures; }
    const QList<CTimeLineBlockArchi *> &blocks() const { return m_blocks; }
    bool isApplied() const { return m_applied; }

private:
    struct SelectionChange
    {
        CFixtureBeamSelections *selection;
        CFixtureBeam *oldBeam;
        CFixtureBeam *newBeam;
        quint16 group;
    };

    static CFixtureBeam *matchingBeam(CFixture *fixture, int index);
    void swap(bool forward);
    void mapBlocksToZones();

    QList<CTimeLineBlockArchi *> m_blocks;
    // Blocks whose beams come from a named selection: they read it again.
    QList<CTimeLineBlockArchi *> m_sourcedBlocks;
    bool m_applied = false;
    QList<CArea *> m_zones;
    QList<CFixture *> m_oldFixtures;
    QList<CFixture *> m_newFixtures;
    QList<SelectionChange> m_selectionChanges;
};
