/*
 * Clears what may still refer to scenes leaving the show: the project's scene clipboard and the
 * properties dock.
 */
#include "SceneCommandCommon.h"

#include "CTrovaPro2Project.h"
#include "ScenePropertiesDock.h"

void SceneCommandCommon::forgetCopiedScenes()
{
    if (auto *project = dynamic_cast<CTrovaPro2Project *>(currentShow()))
        project->clearSceneClipboard();
}

void SceneCommandCommon::releaseProperties()
{
    // Scenes (3), a timeline (5) or a block (6) shown in the dock.
    ScenePropertiesDock *dock = ScenePropertiesDock::installed();
    if (!dock)
        return;
    const int type = dock->selectionType();
    // Any other kind of selection stays shown in the dock.
    if (type == 3 || type == ScenePropertiesDock::TimeLineSelection || type == ScenePropertiesDock::BlockSelection)
        dock->clearProperties(true);
}
