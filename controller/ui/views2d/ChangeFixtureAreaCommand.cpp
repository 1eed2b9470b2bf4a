#include "ChangeFixtureAreaCommand.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CFixture.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QTimerLocker.h"

#include <QCoreApplication>

ChangeFixtureAreaCommand::ChangeFixtureAreaCommand(CShowArchi *target, const QList<CFixture *> &list, CArea *to,
                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , show(target)
    , fixtures(list)
    , targetArea(to)
{
    for (CFixture *fixture : fixtures)
        former.append(qMakePair(fixture, fixture->getArea()));
    setText(QCoreApplication::translate("ChangeFixtureAreaCommand", "Change Fixture(s) zone"));
}

void ChangeFixtureAreaCommand::moveTo(CFixture *fixture, CArea *to)
{
    // The first zone lists every fixture: its list never changes.
    CArea *from = fixture->getArea();
    if (from && show && show->indexOfArea(from) > 0)
        from->removeFixture(fixture);
    if (to && show && show->indexOfArea(to) > 0 && !to->containsFixture(fixture))
        to->addFixture(fixture);
    fixture->setArea(to);
}

void ChangeFixtureAreaCommand::refreshZones()
{
    if (!show)
        return;
    // The blocks of the scenes of every zone involved take their beams again.
    QList<CArea *> zones;
    if (targetArea)
        zones.append(targetArea);
    for (const auto &pair : qAsConst(former)) {
        if (pair.second && !zones.contains(pair.second))
            zones.append(pair.second);
    }
    for (CArea *zone : qAsConst(zones)) {
        if (show->indexOfArea(zone) < 0)
            continue;
        for (CScene *scene : zone->getScenes()) {
            auto *archi = dynamic_cast<CSceneArchi *>(scene);
            if (!archi)
                continue;
            for (int t = 0; t < archi->timeLineCount(); ++t) {
                CTimeLineArchi *line = archi->timeLine(t);
                if (!line)
                    continue;
                for (int b = 0; b < line->getNumberOfBlocks(); ++b) {
                    auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlock(b));
                    if (block && block->rack())
                        block->rack()->update();
                }
            }
        }
    }
}

void ChangeFixtureAreaCommand::redo()
{
    {
        QTimerLocker lock(QStringLiteral("ChangeFixtureAreaCommand::redo "));
        for (CFixture *fixture : qAsConst(fixtures))
            moveTo(fixture, targetArea);
        refreshZones();
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeFixtureAreaCommand::undo()
{
    {
        QTimerLocker lock(QStringLiteral("ChangeFixtureAreaCommand::undo "));
        for (const auto &pair : qAsConst(former))
            moveTo(pair.first, pair.second);
        refreshZones();
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
