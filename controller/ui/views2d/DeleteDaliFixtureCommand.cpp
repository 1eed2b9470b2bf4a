/*
 * Works out at construction which gears, DALI groups and block targets a deletion touches, then
 * swaps between the two states. redo() takes the gears out of the project and gives the racks
 * their reduced targets. undo() reinserts the gears, refills the groups, then restores the
 * targets, in that order so that groups and racks refer to gears already back in the project. The
 * outside flag tells whether the command must delete the gears.
 */
#include "DeleteDaliFixtureCommand.h"

#include "CArea.h"
#include "CBlockRackWithDALI.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"

#include <QCoreApplication>
#include <QPair>
#include <QSet>

#include <algorithm>

DeleteDaliFixtureCommand::DeleteDaliFixtureCommand(CTrovaPro2Project *target, const QList<CDaliFixture *> &list,
                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , project(target)
{
    if (project) {
        QTimerLocker lock(QStringLiteral("DeleteDaliFixtureCommand"));
        for (CDaliFixture *gear : list) {
            // Null, repeated and foreign gears are dropped. A repeat would make the destructor
            // delete the same gear twice.
            if (gear && !fixtures.contains(gear) && project->containsDaliFixture(gear))
                fixtures.append(gear);
        }
        const QSet<CFixture *> gone(fixtures.cbegin(), fixtures.cend());
        formerGears = project->getDaliFixtures();
        for (CDaliGroup *group : project->getDaliGroups()) {
            for (CDaliFixture *member : group->getMembers()) {
                if (gone.contains(member)) {
                    // The whole member list is kept, not just the deleted gears, so undo can
                    // rebuild the group in its order; one match is enough, hence the break.
                    groups.append({group, group->getMembers()});
                    break;
                }
            }
        }
        // The DALI blocks of every scene lose their targets on the gears.
        for (int a = 0; a < project->getNumberOfAreas(); ++a) {
            for (CScene *scene : project->getArea(a)->getScenes()) {
                auto *archi = dynamic_cast<CSceneArchi *>(scene);
                for (int t = 0; archi && t < archi->timeLineCount(); ++t) {
                    CTimeLineArchi *line = archi->timeLine(t);
                    for (int b = 0; line && b < line->getNumberOfBlocks(); ++b) {
                        auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlock(b));
                        auto *rack = block ? dynamic_cast<CBlockRackWithDALI *>(block->rack()) : nullptr;
                        if (!rack || racks.contains(rack))
                            continue;
                        QList<sDaliTarget> kept;
                        for (const sDaliTarget &item : rack->targets()) {
                            // Only targets of kind 1 are compared with the gears; other kinds are
                            // kept as they are.
                            if (!(item.kind == 1 && gone.contains(item.fixtureObject())))
                                kept.append(item);
                        }
                        if (kept.size() == rack->targets().size())
                            continue;
                        // racks, formerTargets and newTargets grow together: index i means the
                        // same rack in each.
                        racks.append(rack);
                        formerTargets.append(rack->targets());
                        newTargets.append(kept);
                    }
                }
            }
        }
    }
    setText(QCoreApplication::translate("DeleteDaliFixtureCommand", "Delete Fixture(s)"));
}

DeleteDaliFixtureCommand::~DeleteDaliFixtureCommand()
{
    // True after redo, false before it and after undo, when the gears are not the command's to
    // delete.
    if (outside)
        qDeleteAll(fixtures);
}

void DeleteDaliFixtureCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("DeleteFixtureCommand::redo"));
        outside = true;
        if (project)
            project->removeDaliFixtures(fixtures);
        for (int i = 0; i < racks.size(); ++i)
            racks.at(i)->setTargets(newTargets.at(i));
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void DeleteDaliFixtureCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("DeleteFixtureCommand::undo"));
        outside = false;
        if (project) {
            // Each gear back at its place in the list, lowest place first.
            QList<QPair<int, CDaliFixture *>> places;
            // formerGears gives full-list indexes. With A B C D, deleting D and B leaves A C; B
            // goes in at 1, then D at 3. D first would aim past the end of a two-item list.
            for (CDaliFixture *gear : qAsConst(fixtures))
                places.append(qMakePair(formerGears.indexOf(gear), gear));
            std::sort(places.begin(), places.end(),
                      [](const QPair<int, CDaliFixture *> &a, const QPair<int, CDaliFixture *> &b) {
                          return a.first < b.first;
                      });
            for (const auto &place : qAsConst(places))
                project->insertDaliFixture(place.second, place.first);
        }
        for (const GroupMembers &entry : qAsConst(groups)) {
            // Emptied first, so that members which never left are not added a second time.
            entry.group->clear();
            for (CDaliFixture *member : entry.members)
                entry.group->addMember(member);
        }
        for (int i = 0; i < racks.size(); ++i)
            racks.at(i)->setTargets(formerTargets.at(i));
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
