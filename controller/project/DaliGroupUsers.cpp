#include "DaliGroupUsers.h"

#include "CBlockRackWithDALI.h"
#include "CDaliGroup.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"

void DaliGroupUsers::collect(const CShowArchi *show, const CDaliGroup *group, QList<CTimeLineBlockArchi *> &blocks,
                             QList<CSceneArchi *> &scenes)
{
    if (!show || !group)
        return;
    for (CScene *generic : show->getScenesOfArea(nullptr)) {
        auto *scene = dynamic_cast<CSceneArchi *>(generic);
        if (!scene)
            continue;
        bool uses = false;
        for (int i = 0; i < scene->timeLineCount(); ++i) {
            for (CTimeLineBlock *item : scene->timeLine(i)->blocks()) {
                auto *block = dynamic_cast<CTimeLineBlockArchi *>(item);
                auto *rack = block ? dynamic_cast<CBlockRackWithDALI *>(block->rack()) : nullptr;
                if (!rack)
                    continue;
                for (const sDaliTarget &target : rack->targets()) {
                    if (target.kind == 2 && target.groupObject() == group) {
                        blocks.append(block);
                        uses = true;
                    }
                }
            }
        }
        if (uses && !scenes.contains(scene))
            scenes.append(scene);
    }
}

void DaliGroupUsers::discardOutput(const QList<CSceneArchi *> &scenes)
{
    for (CSceneArchi *scene : scenes)
        scene->removeOutputFile();
}
