/*
 * Carries out the shared work of the step commands: collecting steps with their indices, putting
 * them back, and refreshing what depends on them. A command folds the play position, changes the
 * rack and then calls run with the parts it needs as flags. The block, timeline and scene are
 * looked up from the rack on each call, and parts whose target is missing are skipped.
 */
#include "StepRackRefresh.h"

#include "CBlockRackWithPaint.h"
#include "CBlockRackWithSteps.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"

#include <QMap>

void StepRackRefresh::run(CBlockRackWithSteps *rack, int parts)
{
    if (!rack)
        return;
    CTimeLineBlockArchi *block = rack->block();
    CTimeLineArchi *timeLine = block ? dynamic_cast<CTimeLineArchi *>(block->timeLine()) : nullptr;
    CSceneArchi *scene = timeLine ? timeLine->scene() : nullptr;

    if ((parts & Selection) && rack->rackType() == 7) {
        if (auto *paint = dynamic_cast<CBlockRackWithPaint *>(rack))
            paint->rebuildSelection();
    }
    // Only in a scene whose kind is 3 does the block take the rack's duration; elsewhere it keeps
    // its own.
    if ((parts & BlockDuration) && block && scene && scene->kind() == 3)
        block->setDuration(rack->durationTime());
    if (parts & Initialise)
        rack->initialise();
    if (parts & FixtureData)
        rack->rebuildFixtureData();
    // Comes last, so that the key times are computed after the duration and the rack have been
    // updated.
    if ((parts & KeyTimes) && timeLine) {
        timeLine->keyTimes();
        if (scene)
            scene->updateKeyTimes(false);
    }
}

void StepRackRefresh::keepPlace(CBlockRackWithSteps *rack)
{
    CTimeLineBlockArchi *block = rack ? rack->block() : nullptr;
    CTimeLineArchi *timeLine = block ? dynamic_cast<CTimeLineArchi *>(block->timeLine()) : nullptr;
    if (CSceneArchi *scene = timeLine ? timeLine->scene() : nullptr)
        scene->foldIntoPass();
}

void StepRackRefresh::putBack(CBlockRackWithSteps *rack, const QList<CStep *> &steps, const QList<int> &indices)
{
    if (!rack)
        return;
    QMap<int, CStep *> byIndex;
    // The map sorts by index, so steps given as 5, 2 go in at 2 and then at 5. Indices must be
    // distinct, because a second insert under the same key would replace the first step.
    for (int j = 0; j < steps.size() && j < indices.size(); ++j)
        byIndex.insert(indices.at(j), steps.at(j));
    for (auto it = byIndex.cbegin(); it != byIndex.cend(); ++it)
        rack->insertStep(it.value(), it.key());
}

void StepRackRefresh::collect(const CBlockRackWithSteps *rack, const QList<CStep *> &given, QList<CStep *> &steps,
                              QList<int> &indices)
{
    for (CStep *step : given) {
        // A null rack or step gives -1 and is skipped like a step that is not listed.
        const int index = rack && step ? rack->indexOfStep(step) : -1;
        if (index < 0 || steps.contains(step))
            continue;
        steps.append(step);
        indices.append(index);
    }
}
