/*
 * Looks a block up among the DALI blocks of the current show's scenes before giving out its rack.
 */
#include "LiveDaliRack.h"

#include "CBlockRackWithDALI.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CTimeLineBlockArchi.h"

CBlockRackWithDALI *liveDaliRack(const CTimeLineBlockArchi *block)
{
    auto *show = dynamic_cast<CShowArchi *>(CShow::currentShow());
    if (!block || !show)
        return nullptr;
    for (CScene *scene : show->getScenesOfArea(nullptr)) {
        auto *archi = dynamic_cast<CSceneArchi *>(scene);
        // Until a scene lists the block, its pointer is only compared; rack() is called on it
        // after a match.
        if (archi && archi->daliBlocks().contains(const_cast<CTimeLineBlockArchi *>(block)))
            return dynamic_cast<CBlockRackWithDALI *>(block->rack());
    }
    return nullptr;
}
