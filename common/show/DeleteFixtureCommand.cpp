/*
 * Removes a set of fixtures from the patch and can restore them with their zone order and beam
 * selections. setFixtures() picks the fixtures and copies the affected selections; the first
 * redo() copies the zone lists just before the fixtures go. undo() adds the fixtures, then puts
 * back the zone lists and the selections. ownsTheFixtures follows these steps and tells the
 * destructor whether to delete the fixtures.
 */
#include "DeleteFixtureCommand.h"

#include "AddFixtureCommand.h"
#include "CArea.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CShow.h"
#include "CShowArchi.h"
#include "QTimerLocker.h"

#include "QtKvlWord.h"

#include <QDebug>
#include <QSet>

DeleteFixtureCommand::DeleteFixtureCommand(QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , ownsTheFixtures(false)
{
}

DeleteFixtureCommand::DeleteFixtureCommand(const QList<CFixture *> &list, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , ownsTheFixtures(false)
{
    setText(QtKvlWord::tr(QStringLiteral("Delete Fixture(s)"), 0, -1, false));
    setFixtures(list);
}

DeleteFixtureCommand::~DeleteFixtureCommand()
{
    if (ownsTheFixtures)
        qDeleteAll(fixtures);
    fixtures.clear();
}

void DeleteFixtureCommand::setFixtures(const QList<CFixture *> &list)
{
    CShow *show = CShow::currentShow();
    // Looked up in sets, not searched in the lists: a command of the whole
    // patch is made in time linear in its size.
    QSet<CFixture *> patch;
    if (show)
        patch = QSet<CFixture *>(show->getFixtures()->begin(), show->getFixtures()->end());
    // Starts from the fixtures already held, so a second call adds to the command without doubling
    // an entry.
    QSet<CFixture *> taken(fixtures.cbegin(), fixtures.cend());
    for (CFixture *fixture : list) {
        // Only fixtures of the patch, each once: the command owns them after
        // redo and must never delete an object the patch does not hold.
        if (!fixture || taken.contains(fixture) || (show && !patch.contains(fixture)))
            continue;
        // Each area is noted once, however many of the fixtures it holds, so updateAreas() updates
        // it once.
        if (CArea *area = fixture->getArea()) {
            if (!areas.contains(area))
                areas.append(area);
        }
        taken.insert(fixture);
        fixtures.append(fixture);
    }
    // Each selection that holds one of the beams is kept once, as it is now.
    QSet<CFixtureBeamSelections *> saved;
    for (const auto &entry : qAsConst(savedSelections))
        saved.insert(entry.first);
    for (CFixture *fixture : qAsConst(fixtures)) {
        for (CFixtureBeam *beam : fixture->getBeams()) {
            for (CFixtureBeamSelections *selection : beam->getSelections()) {
                if (selection && !saved.contains(selection) && selection->contains(beam)) {
                    saved.insert(selection);
                    // The pair holds the live selection and a copy of it; undo() writes the copy
                    // back into the live one.
                    savedSelections.append(qMakePair(selection, *selection));
                }
            }
        }
    }
}

void DeleteFixtureCommand::updateAreas()
{
    for (CArea *area : areas) {
        if (area && area->getShow())
            area->getShow()->updateArea(area);
    }
}

void DeleteFixtureCommand::redo()
{
    QTimerLocker locker(QStringLiteral("DeleteFixtureCommand::redo "));
    // Taken once only, before DeleteFixtures() runs, while the zones still list the fixtures. A
    // redo after an undo keeps this first copy.
    if (!zonesTaken) {
        zonesTaken = true;
        if (auto *archi = dynamic_cast<CShowArchi *>(CShow::currentShow())) {
            for (int i = 0; i < archi->getNumberOfAreas(); ++i) {
                CArea *area = archi->getArea(i);
                zoneLists.append({area, area->getFixtures().toList(), area->getBeams()});
            }
        }
    }
    if (CShow *show = CShow::currentShow()) {
        ownsTheFixtures = true;
        show->DeleteFixtures(fixtures);
    }
    updateAreas();
    emit updateView();
    QKvlUndoCommand::redo();
}

void DeleteFixtureCommand::undo()
{
    bool failed = false;
    {
        QTimerLocker locker(QStringLiteral("DeleteFixtureCommand::undo "));
        if (CShow *show = CShow::currentShow()) {
            ownsTheFixtures = false;
            failed = !show->AddFixtures(fixtures);
        }
        if (auto *archi = dynamic_cast<CShowArchi *>(CShow::currentShow())) {
            for (const ZoneLists &zone : qAsConst(zoneLists)) {
                // An area may have left the show since the copy was made, so its pointer is used
                // only while the show still lists it.
                if (archi->indexOfArea(zone.area) >= 0)
                    zone.area->restoreLists(zone.fixtures, zone.beams);
            }
        }
        updateAreas();
        // Each selection gets back exactly its entries and highest group.
        for (auto &saved : savedSelections) {
            // Without the clear, entries still in the selection would stay beside the restored
            // ones.
            saved.first->clear();
            saved.first->append(saved.second);
        }
        emit updateView();
        QKvlUndoCommand::undo();
    }
    // The warning waits until the inner block has ended, when the timer is gone and the view has
    // been signalled.
    if (failed) {
        AddFixtureCommand::warnNotEnoughAddresses();
    }
}
