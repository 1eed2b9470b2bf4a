#include "TrovaPro2TimelineEditor.h"

#include "AddSceneCommand.h"
#include "CArea.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "KVLTime.h"
#include "KvlUndoStack.h"
#include "PlayKeyFilter.h"
#include "QtKvlCore.h"
#include "TrovaPro2.h"
#include "TrovaPro2DmxRecording.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "CTLScenario.h"
#include "CTLSequence.h"
#include "CTrovaPro2Project.h"
#include "QKvlStyle.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtTimeLineArchiWidget.h"
#include "TimeLineEditorPlayback.h"
#include "QtKvlWord.h"
#include "QtTimeLineManagerArchi.h"

#include <QAction>
#include <QPointer>

namespace {

// The scenes the timeline editor edits: timeline scenes and sequences
// (blocks on slots); null for any other scene.
CSceneArchi *timelineEditorScene(CScene *scene)
{
    if (auto *timeline = dynamic_cast<CTLScenario *>(scene))
        return timeline;
    if (auto *sequence = dynamic_cast<CTLSequence *>(scene))
        return sequence;
    return nullptr;
}

// Shows the scene the window edits, choosing one for the current zone when
// it edits none (or one of another zone); the window then edits it too.
void timelineEditorFollow(QTrovaPro2MainWindow *window, QtTimeLineArchiWidget *editor, bool rebuild)
{
    CSceneArchi *scene = TrovaPro2TimelineEditor::sceneFor(window);
    if (scene && window->editedScene() != scene)
        window->setEditedScene(scene);
    if (editor->manager()->targetScene() != scene)
        editor->setScene(scene);
    else
        editor->updateView(rebuild);
}

} // namespace

CSceneArchi *TrovaPro2TimelineEditor::sceneFor(QTrovaPro2MainWindow *window)
{
    QTimerLocker lock(QStringLiteral("TrovaPro2TimelineEditor::sceneFor"));
    CShowArchi *project = window->project();
    if (!project)
        return nullptr;
    CScene *edited = window->editedScene();
    CArea *area = window->currentArea();
    if (edited && project->containsScene(edited) && (!area || area->getScenes().contains(edited)))
        return timelineEditorScene(edited);
    if (!area)
        return nullptr;
    for (CScene *playing : project->getPlayingScenes()) {
        if (area->getScenes().contains(playing)) {
            if (CSceneArchi *scene = timelineEditorScene(playing))
                return scene;
        }
    }
    for (CScene *candidate : area->getScenes()) {
        if (CSceneArchi *scene = timelineEditorScene(candidate))
            return scene;
    }
    return nullptr;
}

bool TrovaPro2TimelineEditor::togglePlay(QTrovaPro2MainWindow *window, QtTimeLineArchiWidget *editor)
{
    // A scene about to start gets its first records made before the lock
    // is taken (nothing when it plays already); it plays alone.
    if (auto *project = dynamic_cast<CTrovaPro2Project *>(window->project()))
        project->prepareSceneStart(editor->scene(), true);
    {
        QTimerLocker lock(QStringLiteral("TrovaPro2TimelineEditor::togglePlay"));
        auto *project = dynamic_cast<CTrovaPro2Project *>(window->project());
        CSceneArchi *scene = editor->scene();
        if (!project || !scene || !project->containsScene(scene))
            return false;
        if (project->getPlayingScenes().contains(scene)) {
            project->stopScene(scene);
        } else {
            // A scene that does not loop and stands at its end (it ended
            // there or was stopped there) plays again from the start: from
            // where it stands it would end on its first tick.
            const bool fromStart = !window->isLoopEnabled() && TrovaPro2::isAtSceneEnd(scene);
            // The tick plays one scene: the one asked for.
            project->StopAllScenes();
            project->startScene(scene);
            if (fromStart)
                scene->setCurrentTime(KVLTime());
        }
    }
    editor->updateView(false);
    return true;
}

QtTimeLineArchiWidget *TrovaPro2TimelineEditor::install(QTrovaPro2MainWindow *window)
{
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    auto *editor = new QtTimeLineArchiWidget(window);
    editor->setObjectName(QStringLiteral("TimeLineEditor"));
    // The process-wide manager may still aim at a scene of an earlier
    // editor; it aims at none while this one lives and when it goes.
    editor->setScene(nullptr);
    // The plan above takes what is left: the time bar and a few rows stay
    // in view.
    editor->setMinimumHeight(int(QKvlStyle::scaledValue(220.0f)));
    window->setView(QTrovaPro2MainWindow::TimeLineWidget, editor);
    // Recordings into the editor's input timelines end before a project goes.
    TrovaPro2DmxRecording::install(window);

    // The switch starts as the window's flag (the demo loops) and is
    // published there on every change; the tick reads only the window's.
    QtTimeLineManagerArchi *manager = editor->manager();
    QPointer<QTrovaPro2MainWindow> host(window);
    manager->setLoopHandler([host](bool on) {
        if (host)
            host->setLoopEnabled(on);
    });
    manager->setLoopEnabled(window->isLoopEnabled());
    // "Play from", "Play from the beginning" and "Play from cue": the shown
    // scene plays from that time.
    manager->setPlayHandler([host, editor](CSceneWithRack *, const KVLTime &time) {
        return host && !host->isLoading() && TimeLineEditorPlayback::playFrom(host, editor, time);
    });
    // "Make Dali Sequence" and "Make Dmx Sequence" of the block menus: a new
    // scene in the block's zone, added to the show as one undo step.
    manager->setSequenceMaker([host](CTimeLineBlockArchi *block) {
        auto *builder = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
        auto *show = dynamic_cast<CShowArchi *>(CShow::currentShow());
        auto *line = block ? dynamic_cast<CTimeLineArchi *>(block->timeLine()) : nullptr;
        CSceneArchi *owner = line ? line->scene() : nullptr;
        if (!host || !builder || !show || !owner)
            return false;
        CSceneArchi *scene = nullptr;
        {
            QTimerLocker lock(QStringLiteral("TrovaPro2TimelineEditor::makeSequence"));
            scene = builder->createSceneFromBlock(show, owner->area(), block);
        }
        if (!scene)
            return false;
        pushUndoCommand(new AddSceneCommand(scene, -1, nullptr, host));
        return true;
    });
    QObject::connect(editor, &QObject::destroyed, [manager] {
        manager->setSequenceMaker({});
        manager->setLoopHandler({});
        manager->setPlayHandler({});
        manager->setTargetScene(nullptr);
    });

    QObject::connect(window, &QTrovaPro2MainWindow::periodicUpdate, editor, &QtTimeLineArchiWidget::onPeriodicUpdate);
    QObject::connect(window, &QTrovaPro2MainWindow::updateView, editor, [window, editor] {
        // A project opened since: its loop flag shows in the switch.
        if (editor->manager()->isLoopEnabled() != window->isLoopEnabled())
            editor->manager()->setLoopEnabled(window->isLoopEnabled());
        timelineEditorFollow(window, editor, true);
    });
    QObject::connect(window, &QTrovaPro2MainWindow::currentAreaChanged, editor,
                     [window, editor] { timelineEditorFollow(window, editor, true); });
    QObject::connect(window, &QTrovaPro2MainWindow::projectReplaced, editor,
                     [window, editor] { timelineEditorFollow(window, editor, true); });
    // Another editor (the scene list) chose the scene: shown when it is a
    // timeline scene or a sequence. Nothing is chosen here: the window may be letting its
    // project go.
    QObject::connect(window, &QTrovaPro2MainWindow::editedSceneChanged, editor, [editor](CScene *scene) {
        CSceneArchi *shown = timelineEditorScene(scene);
        if (editor->manager()->targetScene() != shown)
            editor->setScene(shown);
    });
    // The play key works wherever the focus is in the window (the frame
    // around it included), except where the focused control takes the
    // Space (a text or time field, a button or tile reached with the
    // keyboard).
    new PlayKeyFilter(editor);
    auto *play = new QAction(QtKvlWord::tr(QStringLiteral("Play"), 0, -1, false), editor);
    play->setObjectName(QStringLiteral("PlaySceneAction"));
    play->setShortcut(QKeySequence(Qt::Key_Space));
    play->setShortcutContext(Qt::WindowShortcut);
    play->setAutoRepeat(false);
    QObject::connect(play, &QAction::triggered, editor, [window, editor] {
        if (!window->isLoading() && editor->isVisible())
            togglePlay(window, editor);
    });
    window->addAction(play);
    timelineEditorFollow(window, editor, true);
    return editor;
}
