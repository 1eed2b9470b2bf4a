/*
 * Reads a scene's settings into a plain value and writes such a value back, so that two sets can
 * be compared and one applied as a unit. A null scene reads as defaults and is ignored on writing.
 */
#include "CSceneParams.h"

#include "CSceneArchi.h"
#include "CTLSequence.h"

CSceneParams CSceneParams::read(const CSceneArchi *scene)
{
    CSceneParams params;
    if (!scene)
        return params;
    params.generic = scene->getParams();
    params.selectionFlag = scene->selectionFlag();
    params.locked = scene->isLocked();
    params.slotTicks = scene->slotTicks();
    return params;
}

void CSceneParams::applyTo(CSceneArchi *scene) const
{
    if (!scene)
        return;
    scene->setParams(generic);
    // Equal lists skip both the assignment and the refresh here, whatever the kind of scene.
    if (slotTicks != scene->slotTicks()) {
        if (auto *sequence = dynamic_cast<CTLSequence *>(scene))
            sequence->setSlotTicks(slotTicks);
        else
            scene->refreshSlots();
    }
    scene->setLocked(locked);
    scene->setSelectionFlag(selectionFlag);
}

bool CSceneParams::operator==(const CSceneParams &other) const
{
    return generic == other.generic && selectionFlag == other.selectionFlag && locked == other.locked
        && slotTicks == other.slotTicks;
}
