/*
 * Adds to the base deletion a pass over the blocks of the show's scenes. The constructor stores,
 * for each block that holds a deleted beam, its selection before and after; redo() and undo() let
 * the base command act first, then apply() writes the matching side. blocks, former and reduced
 * share their indexes.
 */
#include "DeleteTP2FixtureCommand.h"

#include "CBlockRack.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"

#include <QSet>

DeleteTP2FixtureCommand::DeleteTP2FixtureCommand(CShowArchi *show, const QList<CFixture *> &list,
                                                 QUndoCommand *parent, QObject *view)
    : DeleteDmxFixtureCommand(list, parent, view)
{
    if (!show)
        return;
    QSet<CFixtureBeam *> gone;
    for (CFixture *fixture : getFixtures()) {
        for (CFixtureBeam *beam : fixture->getBeams())
            gone.insert(beam);
    }
    // Without beams, or without a show, blocks stays empty and apply() changes no rack.
    if (gone.isEmpty())
        return;
    QTimerLocker lock(QStringLiteral("DeleteTP2FixtureCommand"));
    for (CScene *scene : show->getScenesOfArea(nullptr)) {
        auto *archi = dynamic_cast<CSceneArchi *>(scene);
        if (!archi)
            continue;
        for (int t = 0; t < archi->timeLineCount(); ++t) {
            CTimeLineArchi *line = archi->timeLine(t);
            for (int b = 0; line && b < line->getNumberOfBlocks(); ++b) {
                auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlock(b));
                CBlockRack *rack = block ? block->rack() : nullptr;
                if (!rack)
                    continue;
                const CFixtureBeamSelections &now = rack->selection();
                CFixtureBeamSelections kept;
                bool changed = false;
                // Each kept beam retains its number: A 1, B 2, C 3 without B gives A 1, C 3, with
                // the gap left.
                for (const auto &entry : now.getEntries()) {
                    if (gone.contains(entry.first))
                        changed = true;
                    else
                        kept.addBeam(entry.first, entry.second);
                }
                if (!changed)
                    continue;
                blocks.append(block);
                former.append(now);
                reduced.append(kept);
            }
        }
    }
}

void DeleteTP2FixtureCommand::apply(bool forward)
{
    QTimerLocker lock(forward ? QStringLiteral("DeleteTP2FixtureCommand::redo ")
                              : QStringLiteral("DeleteTP2FixtureCommand::undo "));
    for (int i = 0; i < blocks.size(); ++i) {
        CBlockRack *rack = blocks.at(i)->rack();
        if (!rack)
            continue;
        // A rack that follows a named selection is only updated; the stored lists are written just
        // to racks with a selection of their own.
        if (rack->source())
            rack->update();
        else
            rack->setSelection(forward ? reduced.at(i) : former.at(i));
    }
}

void DeleteTP2FixtureCommand::redo()
{
    DeleteDmxFixtureCommand::redo();
    apply(true);
}

void DeleteTP2FixtureCommand::undo()
{
    // The base undo goes first, so the former selections are written back once the fixtures have
    // returned.
    DeleteDmxFixtureCommand::undo();
    apply(false);
}
