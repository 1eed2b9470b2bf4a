/*
 * Starts playback in two stages: the project prepares the scene first, then a QTimerLocker covers
 * the checks, the switch of playing scene and the jump in time. A scene already playing skips the
 * stop and start and only has its time moved.
 */
#include "TimeLineEditorPlayback.h"

#include "CSceneArchi.h"
#include "CTrovaPro2Project.h"
#include "KVLTime.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtTimeLineArchiWidget.h"

bool TimeLineEditorPlayback::playFrom(QTrovaPro2MainWindow *window, QtTimeLineArchiWidget *editor, const KVLTime &time)
{
    if (auto *project = dynamic_cast<CTrovaPro2Project *>(window->project()))
        project->prepareSceneStart(editor->scene(), true);
    {
        QTimerLocker lock(QStringLiteral("TimeLineEditorPlayback::playFrom"));
        auto *project = dynamic_cast<CTrovaPro2Project *>(window->project());
        CSceneArchi *scene = editor->scene();
        if (!project || !scene || !project->containsScene(scene))
            return false;
        if (!project->getPlayingScenes().contains(scene)) {
            // The tick plays one scene: the one asked for.
            project->StopAllScenes();
            project->startScene(scene);
        }
        // A negative time is clamped, so -250 ms plays from 0.
        scene->setCurrentTime(time.totalMsecs() < 0 ? KVLTime(0) : time);
    }
    // Reached only after the lock's block has closed.
    editor->updateView(false);
    return true;
}
