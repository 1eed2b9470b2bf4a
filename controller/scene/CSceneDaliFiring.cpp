/*
 * Gathers DALI contents from a scene into the caller's list, appending without clearing it; a null
 * scene adds nothing.
 */
#include "CSceneDaliFiring.h"

#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"

void CSceneDaliFiring::appendFiringContents(CSceneArchi *scene, int tick, QList<CBlockRack *> &contents)
{
    if (!scene)
        return;
    const int length = qMax(1, scene->getDuration().toTicks());
    // The tick wraps: with a length of 100, tick 250 becomes 50. The minimum of 1 above keeps this
    // remainder from dividing by zero.
    const int t = tick % length;
    for (int i = scene->timeLineCount() - 1; i >= 0; --i) {
        CTimeLineArchi *line = scene->timeLine(i);
        if (!line || line->getType() != 9 || line->isMuted())
            continue;
        auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlockAtTime(KVLTime(t)));
        // A block that covers several ticks is collected only at its first one.
        if (block && block->startTime().toTicks() == t) {
            if (CBlockRack *content = block->rack())
                contents.append(content);
        }
    }
}

void CSceneDaliFiring::appendAllContents(const CSceneArchi *scene, QList<CBlockRack *> &contents)
{
    if (!scene)
        return;
    for (CTimeLineBlockArchi *block : scene->daliBlocks()) {
        if (CBlockRack *content = block->rack())
            contents.append(content);
    }
}
