/*
 * Removes a universe and closes the gap in the numbering. The constructor sorts the patched
 * fixtures into those that go and those that move, and copies the moved addresses and the affected
 * selections. redo() and undo() work from these lists and do not sort again, so the patch has to
 * be in the same state at each redo() as when the command was built.
 */
#include "DeleteUniversCommand.h"

#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CShow.h"
#include "QTimerLocker.h"

#include "QtKvlWord.h"

DeleteUniversCommand::DeleteUniversCommand(int index, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , universeIndex(index)
    , countBefore(0)
    , ownsRemoved(false)
{
    setText(QtKvlWord::tr(QStringLiteral("Delete universe"), 0, -1, false));
    CShow *show = CShow::currentShow();
    // A universe the show does not have: the command changes nothing.
    if (!show || index < 0 || index >= CShow::getNumberOfUniverses())
        return;
    // The index counts from 0 and addresses count universes from 1: index 1 removes universe 2,
    // leaves universe 1 alone and moves universe 3 to 2.
    const int universe = index + 1;
    for (CFixture *fixture : *show->getFixtures()) {
        // An unpatched fixture (address 0) belongs to no universe.
        if (fixture->getKind() != 0 || !fixture->getAddress() || fixture->getAddress()->getAddress() == 0)
            continue;
        const int u = fixture->getAddress()->getUniverse();
        if (u == universe) {
            removedFixtures.append(fixture);
        } else if (u > universe) {
            movedFixtures.append(fixture);
            movedAddresses.append(CDmxAddr(*fixture->getAddress()));
        }
    }
    for (CFixture *fixture : qAsConst(removedFixtures)) {
        for (CFixtureBeam *beam : fixture->getBeams()) {
            for (CFixtureBeamSelections *selection : beam->getSelections()) {
                bool saved = false;
                for (const auto &pair : qAsConst(savedSelections))
                    saved = saved || pair.first == selection;
                // Several beams can share a selection; it is copied once, before anything changes.
                if (selection && !saved && selection->contains(beam))
                    savedSelections.append(qMakePair(selection, *selection));
            }
        }
    }
}

DeleteUniversCommand::~DeleteUniversCommand()
{
    if (ownsRemoved)
        qDeleteAll(removedFixtures);
}

void DeleteUniversCommand::redo()
{
    QTimerLocker locker(QStringLiteral("DeleteUniversCommand::redo "));
    CShow *show = CShow::currentShow();
    if (show && universeIndex >= 0 && universeIndex < CShow::getNumberOfUniverses()) {
        countBefore = CShow::getNumberOfUniverses();
        for (int i = 0; i < movedFixtures.size(); ++i) {
            // Worked out from the saved address, not the current one, so each redo gives the same
            // result: universe 3 becomes 2 every time.
            CDmxAddr lower(movedAddresses.at(i));
            lower.setUniverse(quint16(lower.getUniverse() - 1));
            movedFixtures.at(i)->setAddress(&lower);
        }
        for (CFixture *fixture : removedFixtures)
            show->DeleteFixture(fixture);
        ownsRemoved = !removedFixtures.isEmpty();
        show->removeUniverse();
        show->sortPatch();
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void DeleteUniversCommand::undo()
{
    QTimerLocker locker(QStringLiteral("DeleteUniversCommand::undo "));
    CShow *show = CShow::currentShow();
    // countBefore stays 0 until a redo() has removed a universe, so before that the show is left
    // alone.
    if (show && countBefore > 0) {
        // The order matters: the universe count comes back before fixtures return to the highest
        // one, and the moved fixtures leave the universe that the removed ones come back to.
        show->setNumberOfUniverses(countBefore);
        // Back exactly where they were, whatever is there now.
        for (int i = 0; i < movedFixtures.size(); ++i)
            movedFixtures.at(i)->setAddress(&movedAddresses.at(i));
        show->AddFixtures(removedFixtures);
        ownsRemoved = false;
        for (auto &saved : savedSelections) {
            saved.first->clear();
            saved.first->append(saved.second);
        }
        show->sortPatch();
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
