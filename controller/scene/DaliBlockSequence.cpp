/*
 * Reads a scene's DALI blocks as one list and writes an edited list back onto the first timeline.
 * A write takes the blocks of rack type 9 off the later timelines before the first one gets its
 * new list. Key times, automation kinds and end time are refreshed last, once the blocks are in
 * place.
 */
#include "DaliBlockSequence.h"

#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"

QList<CTimeLineBlockArchi *> DaliBlockSequence::read(const CSceneArchi *scene)
{
    return scene ? scene->daliBlocks() : QList<CTimeLineBlockArchi *>();
}

void DaliBlockSequence::write(CSceneArchi *scene, const QList<CTimeLineBlockArchi *> &blocks)
{
    if (!scene)
        return;
    // Nulls and repeats drop out, and a block keeps its first place: {A, null, B, A} becomes {A,
    // B}.
    QList<CTimeLineBlockArchi *> wanted;
    for (CTimeLineBlockArchi *block : blocks) {
        if (block && !wanted.contains(block))
            wanted.append(block);
    }
    if (scene->timeLineCount() == 0)
        scene->insertTimeLine(new CTimeLineArchi(scene, QStringLiteral("Timeline")), -1);
    CTimeLineArchi *first = scene->timeLine(0);
    for (int i = 1; i < scene->timeLineCount(); ++i) {
        CTimeLineArchi *other = scene->timeLine(i);
        bool changed = false;
        // A copy of the list, because removeBlock changes the timeline while the loop runs.
        const QList<CTimeLineBlock *> held = other->blocks();
        for (CTimeLineBlock *generic : held) {
            auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
            if (block && block->rackType() == 9) {
                other->removeBlock(block);
                changed = true;
            }
        }
        if (changed)
            other->keyTimes();
    }
    QList<CTimeLineBlock *> list;
    for (CTimeLineBlockArchi *block : qAsConst(wanted)) {
        block->setStartTime(KVLTime(0));
        list.append(block);
    }
    // With A and C of type 9 and B of type 8 on this timeline, writing {C} gives {C, B}: A is not
    // carried over.
    for (CTimeLineBlock *generic : first->blocks()) {
        auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
        if (!list.contains(generic) && !(block && block->rackType() == 9))
            list.append(generic);
    }
    first->setBlocks(list);
    for (CTimeLineBlockArchi *block : qAsConst(wanted))
        block->invalidateAutomationCache();
    first->keyTimes();
    scene->updateKeyTimes(false);
    scene->updateAutomationKinds();
    scene->computeEndTime();
}
