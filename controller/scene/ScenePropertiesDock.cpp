/*
 * Keeps a pointer to the one installed properties dock and clears it when the object it shows is
 * about to leave the model. The check functions compare by pointer, so callers pass objects that
 * are still alive.
 */
#include "ScenePropertiesDock.h"

#include "CTimeLine.h"
#include "CTimeLineBlock.h"

namespace {

ScenePropertiesDock *scenePropertiesDockInstalled = nullptr;

} // namespace

ScenePropertiesDock::~ScenePropertiesDock()
{
    // Destroying a dock that was replaced by another must not uninstall its successor.
    if (scenePropertiesDockInstalled == this)
        scenePropertiesDockInstalled = nullptr;
}

void ScenePropertiesDock::install(ScenePropertiesDock *dock)
{
    scenePropertiesDockInstalled = dock;
}

ScenePropertiesDock *ScenePropertiesDock::installed()
{
    return scenePropertiesDockInstalled;
}

void ScenePropertiesDock::clearIfShown(int selectionType, const QList<QKvlUuidManager *> &objects)
{
    ScenePropertiesDock *dock = scenePropertiesDockInstalled;
    if (!dock || dock->selectionType() != selectionType)
        return;
    QKvlUuidManager *shown = dock->shownObject();
    if (shown && objects.contains(shown))
        dock->clearProperties(true);
}

void ScenePropertiesDock::clearIfShownOnTimeLines(const QList<CTimeLine *> &timeLines)
{
    ScenePropertiesDock *dock = scenePropertiesDockInstalled;
    if (!dock)
        return;
    QKvlUuidManager *shown = dock->shownObject();
    if (!shown)
        return;
    const int type = dock->selectionType();
    bool showsOne = false;
    if (type == TimeLineSelection) {
        // The cast to the base class makes both sides the same pointer type, as shown is held as a
        // QKvlUuidManager.
        for (CTimeLine *timeLine : timeLines)
            showsOne = showsOne || static_cast<QKvlUuidManager *>(timeLine) == shown;
    } else if (type == BlockSelection) {
        // A block counts through its timeline, so its back pointer must still be set when this
        // runs.
        auto *block = dynamic_cast<CTimeLineBlock *>(shown);
        showsOne = block && block->timeLine() && timeLines.contains(block->timeLine());
    }
    if (showsOne)
        dock->clearProperties(true);
}
