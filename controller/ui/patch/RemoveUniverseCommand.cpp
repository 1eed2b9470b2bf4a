/*
 * Takes a universe out of the show in an undoable step. The fixtures to unpatch and their
 * addresses are gathered at construction, in two lists with matching indexes, and reused by each
 * redo and undo. m_removed carries the outcome of redo to undo, so undo does not add a universe
 * that was never taken away.
 */
#include "RemoveUniverseCommand.h"

#include "CFixture.h"
#include "CShow.h"
#include "DmxPatchWriter.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

RemoveUniverseCommand::RemoveUniverseCommand(int universeIndex, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_universeIndex(universeIndex)
{
    setText(QtKvlWord::tr(QStringLiteral("Unpatch Fixture(s)")));
    if (CShow *show = CShow::currentShow()) {
        for (CFixture *fixture : *show->getFixtures()) {
            const CFixtureAddr *at = fixture->getAddress();
            // The index counts from 0 but addresses count universes from 1, so index 2 matches
            // universe 3.
            if (fixture->getKind() == 0 && fixture->isPatched() && at && at->getKind() == CFixtureAddr::Dmx
                && at->getUniverse() == universeIndex + 1) {
                m_fixtures.append(fixture);
                m_savedAddresses.append(CDmxAddr(*at));
            }
        }
    }
}

void RemoveUniverseCommand::redo()
{
    QTimerLocker locker(QStringLiteral("RemoveUniverseCommand::redo "));
    m_removed = false;
    CShow *show = CShow::currentShow();
    if (show && CShow::getNumberOfUniverses() > 1) {
        DmxPatchWriter::unpatch(m_fixtures);
        show->removeUniverse();
        m_removed = true;
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveUniverseCommand::undo()
{
    QTimerLocker locker(QStringLiteral("RemoveUniverseCommand::undo "));
    CShow *show = CShow::currentShow();
    if (show && m_removed) {
        // The universe has to exist again before fixtures are addressed into it.
        show->addUniverse();
        DmxPatchWriter::apply(m_fixtures, m_savedAddresses);
    }
    m_removed = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
