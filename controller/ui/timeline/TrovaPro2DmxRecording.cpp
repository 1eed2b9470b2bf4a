#include "TrovaPro2DmxRecording.h"

#include "AddBlockCommand.h"
#include "CBlockRackWithDmxIn.h"
#include "CFixtureBeamSelections.h"
#include "CSADevice.h"
#include "CSceneArchi.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CShowWithScene.h"
#include "CStepRecorded.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "Ferrolink.h"
#include "ISARecorderHardware.h"
#include "KvlUndoStack.h"
#include "QKvlUuidManager.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlRecorderManager.h"
#include "QtKvlWord.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineManager.h"
#include "SceneEditRefresh.h"
#include "TimeLineEditorPlayback.h"

#include <QPointer>

namespace {

// The block of the recording that runs (or ran last); compared, never read,
// until the project is seen to hold it.
CTimeLineBlockArchi *g_recordingBlock = nullptr;

QString recordingTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

bool projectHolds(const CTimeLineBlockArchi *block)
{
    auto *show = dynamic_cast<CShowWithScene *>(CShow::currentShow());
    if (!show || !block)
        return false;
    for (CScene *scene : show->getScenes().list()) {
        auto *archi = dynamic_cast<CSceneArchi *>(scene);
        for (int i = 0; archi && i < archi->timeLineCount(); ++i) {
            CTimeLineArchi *timeLine = archi->timeLine(i);
            if (timeLine && timeLine->blocks().contains(const_cast<CTimeLineBlockArchi *>(block)))
                return true;
        }
    }
    return false;
}

} // namespace

void TrovaPro2DmxRecording::install(QTrovaPro2MainWindow *window)
{
    if (!window)
        return;
    // The block and its rack go with the project: the recorder lets go first.
    QObject::connect(window, &QTrovaPro2MainWindow::forceCloseDialog, window, [] { abort(); });
}

bool TrovaPro2DmxRecording::isRecording()
{
    QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance();
    return recorder && recorder->isRecording();
}

CSADevice *TrovaPro2DmxRecording::inputDevice(const CTimeLineArchi *timeLine)
{
    QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance();
    if (!timeLine || !recorder || !recorder->hardware())
        return nullptr;
    CTimeLineArchi::Params params;
    timeLine->readParams(params);
    if (!params.generic.inputMode || params.generic.device.isEmpty())
        return nullptr;
    auto *device = dynamic_cast<CSADevice *>(QKvlUuidManager::findObject(params.generic.device));
    auto *hardware = device ? static_cast<Frlk_Device *>(recorder->hardware()->hardwareDevice(device)) : nullptr;
    return hardware && hardware->isOpen() ? device : nullptr;
}

bool TrovaPro2DmxRecording::canStart(const CTimeLineArchi *timeLine)
{
    return !isRecording() && inputDevice(timeLine) != nullptr;
}

bool TrovaPro2DmxRecording::start(QTrovaPro2MainWindow *window, CTimeLineArchi *timeLine)
{
    QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance();
    CSADevice *device = canStart(timeLine) ? inputDevice(timeLine) : nullptr;
    if (!window || !recorder || !device || !timeLine->scene() || !timeLine->sceneAcceptsRackType(10))
        return false;
    QtTimeLineManager *manager = timeLineManager();
    const KVLTime from = manager && manager->targetRack() ? manager->targetCurrentTime() : KVLTime(0);
    auto *block = new CTimeLineBlockArchi(timeLine, 10);
    int start = from.totalMsecs();
    int duration = block->duration().totalMsecs();
    // Where the timeline has room from the current time on.
    if (manager)
        manager->placeBlock(block, timeLine, &start, &duration, true, false, true, false, false);
    if (start < 0) {
        delete block;
        return false;
    }
    block->setStartTime(KVLTime(0, 0, start));
    block->setDuration(KVLTime(0, 0, duration));
    pushUndoCommand(new AddBlockCommand(timeLine, block, nullptr, window->propertiesView()));
    auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(block->rack());
    if (!rack || !projectHolds(block))
        return false;
    recorder->setRack(rack);
    if (!recorder->computeForDevice(device) || !recorder->startRecording()) {
        recorder->setRack(nullptr);
        undoStack()->undo();
        return false;
    }
    g_recordingBlock = block;
    // The scene plays from where the block begins.
    if (auto *editor = qobject_cast<QtTimeLineArchiWidget *>(window->timeLineWidget())) {
        if (editor->scene() == timeLine->scene())
            TimeLineEditorPlayback::playFrom(window, editor, KVLTime(0, 0, start));
    }
    return true;
}

CTimeLineBlockArchi *TrovaPro2DmxRecording::recordingBlock()
{
    return projectHolds(g_recordingBlock) ? g_recordingBlock : nullptr;
}

bool TrovaPro2DmxRecording::finish(QTrovaPro2MainWindow *window)
{
    QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance();
    if (!recorder || !recorder->isRecording())
        return false;
    const QString busy = recordingTr("Generating recorded steps");
    if (window)
        window->beginBusy(busy + QStringLiteral("..."));
    recorder->stopRecording();
    CTimeLineBlockArchi *block = recordingBlock();
    if (window) {
        auto *project = dynamic_cast<CTrovaPro2Project *>(window->project());
        CSceneArchi *scene = block ? dynamic_cast<CTimeLineArchi *>(block->timeLine())->scene() : nullptr;
        QTimerLocker lock(QStringLiteral("TrovaPro2DmxRecording::finish"));
        if (project && scene && project->getPlayingScenes().contains(scene))
            project->stopScene(scene);
    }
    auto *rack = block ? dynamic_cast<CBlockRackWithDmxIn *>(block->rack()) : nullptr;
    bool received = false;
    if (rack && recorder->rack() == rack) {
        CFixtureBeamSelections selection;
        selection.addBeams(recorder->targetBeams());
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        received = !steps.isEmpty();
        QTimerLocker lock(QStringLiteral("TrovaPro2DmxRecording::finish"));
        rack->setSelection(selection);
        rack->setSteps(steps);
        // Without a frame the block keeps the length it was given.
        if (received) {
            const KVLTime length = rack->durationTime();
            block->setContentDuration(length);
            block->setDuration(length);
            // The scene ends where its blocks now end: the length the
            // placeholder reached beyond them goes.
            auto *timeLine = dynamic_cast<CTimeLineArchi *>(block->timeLine());
            if (CSceneArchi *scene = timeLine ? timeLine->scene() : nullptr) {
                if (CSceneRackWithTimelineArchi *sceneRack = scene->timeLineRack())
                    sceneRack->updateContentEnd();
                SceneEditRefresh::keyTimes(timeLine, true);
            }
        }
    }
    recorder->setRack(nullptr);
    g_recordingBlock = nullptr;
    if (window) {
        window->endBusy();
        window->OnUpdateView();
    }
    return true;
}

void TrovaPro2DmxRecording::abort()
{
    QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance();
    if (!recorder)
        return;
    recorder->stopRecording();
    recorder->setRack(nullptr);
    recorder->computeForDevice(nullptr);
    g_recordingBlock = nullptr;
}
