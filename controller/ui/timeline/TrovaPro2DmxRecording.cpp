/*
 * Runs one DMX recording at a time through the shared QtKvlRecorderManager. start() puts an empty
 * block on the timeline as an undo step, hands its rack to the recorder and starts playback;
 * finish() stops both, turns what was recorded into the rack's steps and fits the block to them,
 * or takes the block away again. abort() only lets go. Between these calls the block, its undo
 * step and the port names live in file-level variables, and the block pointer is checked against
 * the project before it is used.
 */
#include "TrovaPro2DmxRecording.h"

#include "AddBlockCommand.h"
#include "CBlockRackWithDmxIn.h"
#include "CFixtureBeamSelections.h"
#include "CSADevice.h"
#include "CSADeviceUniverse.h"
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
#include "RemoveBlockCommand.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineManager.h"
#include "SceneEditRefresh.h"
#include "TimeLineEditorPlayback.h"

#include <QPointer>
#include <QStringList>
#include <QUndoStack>

namespace {

// The block of the recording that runs (or ran last); compared, never read,
// until the project is seen to hold it.
CTimeLineBlockArchi *g_recordingBlock = nullptr;
// The step that added it, while the undo stack holds it.
QPointer<QKvlUndoCommand> g_recordingStep;
// The ports the running recording takes, in words.
QString g_recordedPorts;

QString recordingTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// Numbers are shown from 1: a port with index 1 reads "DMX 2". When the device has no port at that
// position, the position itself is counted the same way.
QString portName(const CSADevice *device, int position)
{
    const CSADeviceUniverse *port = device ? device->universeAt(position) : nullptr;
    return recordingTr("DMX") + QLatin1Char(' ') + QString::number(port ? port->index() + 1 : position + 1);
}

QString deviceName(const CSADevice *device)
{
    return device ? device->displayName() : QString();
}

// The recorded ports in words: "DMX 2 into universe 2, ...".
QString recordedPortsText(const CSADevice *device, const QList<QtKvlRecorderManager::RecordedPort> &ports)
{
    // Universes are stored from 0, so a port going to universe 1 is written as "into universe 2".
    QStringList parts;
    for (const QtKvlRecorderManager::RecordedPort &port : ports)
        parts << recordingTr("%1 into universe %2").arg(portName(device, port.position)).arg(port.universe + 1);
    return parts.join(QStringLiteral(", "));
}

// Why a recording of the device would hold nothing.
QString nothingToRecordText(const CSADevice *device)
{
    // Called when recordedPorts() came back empty, so there are two cases to tell apart: no DMX
    // port is an input, or some are but none leads to a universe. A null device skips the loop and
    // gives the first message.
    bool inputs = false;
    for (int i = 0; device && i < device->universeCount(true); ++i) {
        const CSADeviceUniverse *port = device->universeAt(i);
        inputs = inputs || (port && port->output() == CSADeviceUniverse::Dmx && port->type() == 0);
    }
    if (!inputs)
        return recordingTr("Nothing to record: no DMX port of %1 is set to Input. Set the port that receives the DMX "
                           "to Input in the Outputs tab.")
            .arg(deviceName(device));
    return recordingTr("Nothing to record: the DMX ports of %1 that are set to Input go to no universe of the "
                       "project. Choose their universe in the list above.")
        .arg(deviceName(device));
}

// Resolves the device id stored in the timeline's parameters. Null when the timeline is not in
// input mode, has no device id, or the id belongs to no CSADevice; whether the hardware is
// connected plays no part here.
CSADevice *configuredDevice(const CTimeLineArchi *timeLine)
{
    if (!timeLine)
        return nullptr;
    CTimeLineArchi::Params params;
    timeLine->readParams(params);
    if (!params.generic.inputMode || params.generic.device.isEmpty())
        return nullptr;
    return dynamic_cast<CSADevice *>(QKvlUuidManager::findObject(params.generic.device));
}

// Searches the timelines of every scene for the pointer and never dereferences it, so it can be
// asked about a block that may already be deleted. Anyone holding g_recordingBlock must pass this
// test before reading from it.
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

// Call it once per window: a second call would connect both handlers again. The window is also the
// context object, so the connections end with it.
void TrovaPro2DmxRecording::install(QTrovaPro2MainWindow *window)
{
    if (!window)
        return;
    // The block and its rack go with the project: the recorder lets go first.
    QObject::connect(window, &QTrovaPro2MainWindow::forceCloseDialog, window, [] { abort(); });
    // Before the project may be saved (asked before it goes, or under a new
    // name) a running recording ends as its button ends it: its steps are in
    // the block that the file then holds.
    QObject::connect(window, &QTrovaPro2MainWindow::aboutToOfferSave, window, [window] { finish(window); });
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
    CSADevice *device = configuredDevice(timeLine);
    // Having a device configured is not enough: the recorder's hardware must know it and have it
    // open, otherwise the result is null.
    auto *hardware = device ? static_cast<Frlk_Device *>(recorder->hardware()->hardwareDevice(device)) : nullptr;
    return hardware && hardware->isOpen() ? device : nullptr;
}

bool TrovaPro2DmxRecording::canStart(const CTimeLineArchi *timeLine)
{
    return !isRecording() && inputDevice(timeLine) != nullptr;
}

QString TrovaPro2DmxRecording::plan(const CTimeLineArchi *timeLine)
{
    // Asks for the configured device, not the connected one, so the panel can describe the ports
    // while the hardware is still closed.
    const CSADevice *device = configuredDevice(timeLine);
    if (!device)
        return QString();
    const QList<QtKvlRecorderManager::RecordedPort> ports = QtKvlRecorderManager::recordedPorts(device, timeLine);
    if (ports.isEmpty())
        return nothingToRecordText(device);
    return recordingTr("Records %1 of %2.").arg(recordedPortsText(device, ports), deviceName(device));
}

// The order matters: all refusals that need no block come first, then the block enters the project
// through the undo stack, and only then does the recorder get its rack. From the push on, a
// recorder that fails to start has to take the undo step back as well.
bool TrovaPro2DmxRecording::start(QTrovaPro2MainWindow *window, CTimeLineArchi *timeLine)
{
    QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance();
    // canStart() is false while another recording runs, which leaves the device null and ends the
    // call below.
    CSADevice *device = canStart(timeLine) ? inputDevice(timeLine) : nullptr;
    if (!window || !recorder || !device || !timeLine->scene() || !timeLine->sceneAcceptsRackType(10))
        return false;
    // The ports that are inputs now are the ones recorded: none, nothing
    // starts.
    const QList<QtKvlRecorderManager::RecordedPort> ports = QtKvlRecorderManager::recordedPorts(device, timeLine);
    if (ports.isEmpty()) {
        window->onHardwareMessage(recordingTr("Recording"), nothingToRecordText(device));
        return false;
    }
    QtTimeLineManager *manager = timeLineManager();
    const KVLTime from = manager && manager->targetRack() ? manager->targetCurrentTime() : KVLTime(0);
    auto *block = new CTimeLineBlockArchi(timeLine, 10);
    // Both values are passed by pointer and may be changed by placeBlock(): start goes in as the
    // current time and comes out as the place found, with a negative value treated as no room.
    int start = from.totalMsecs();
    int duration = block->duration().totalMsecs();
    // Where the timeline has room from the current time on.
    if (manager)
        manager->placeBlock(block, timeLine, &start, &duration, true, false, true, false, false);
    if (start < 0) {
        // No command holds the block yet, so it is deleted here; after the push it must no longer
        // be deleted by hand.
        delete block;
        return false;
    }
    block->setStartTime(KVLTime(0, 0, start));
    block->setDuration(KVLTime(0, 0, duration));
    auto *add = new AddBlockCommand(timeLine, block, nullptr, window->propertiesView());
    // Undo and redo of the recorded block are seen in the editor too.
    connectUpdateView(add, window->timeLineWidget());
    pushUndoCommand(add);
    // The recorder gets the rack only if it is a DMX-input rack and the push really left the block
    // in the project.
    auto *rack = dynamic_cast<CBlockRackWithDmxIn *>(block->rack());
    if (!rack || !projectHolds(block))
        return false;
    recorder->setRack(rack);
    // The recorder must accept the device before recording starts; if either call fails, it
    // releases the rack before the undo step that holds the block is withdrawn.
    if (!recorder->computeForDevice(device) || !recorder->startRecording()) {
        recorder->setRack(nullptr);
        // Nothing was recorded: the block goes without a step to redo.
        withdrawLastUndoStep();
        return false;
    }
    // Set only once the recorder is running, so a start that fails leaves these variables
    // untouched.
    g_recordingBlock = block;
    g_recordingStep = add;
    // The names are kept as they are now, so the message in finish() speaks of the ports the
    // recording began with.
    QStringList names;
    for (const QtKvlRecorderManager::RecordedPort &port : ports)
        names << portName(device, port.position);
    g_recordedPorts = recordingTr("%1 of %2").arg(names.join(QStringLiteral(", ")), deviceName(device));
    // The scene plays from where the block begins.
    if (auto *editor = qobject_cast<QtTimeLineArchiWidget *>(window->timeLineWidget())) {
        // Playback starts only when the editor shows this timeline's scene; otherwise the
        // recording runs without it.
        if (editor->scene() == timeLine->scene())
            TimeLineEditorPlayback::playFrom(window, editor, KVLTime(0, 0, start));
    }
    return true;
}

CTimeLineBlockArchi *TrovaPro2DmxRecording::recordingBlock()
{
    // The block can leave the project while recording, for example by an undo, so the raw pointer
    // is handed out only after the check.
    return projectHolds(g_recordingBlock) ? g_recordingBlock : nullptr;
}

// Input stops first, then the scene, and only then are the steps built. The recorder drops the
// rack before an empty block is removed, and the file-level variables are cleared last because the
// removal and the message still need them.
bool TrovaPro2DmxRecording::finish(QTrovaPro2MainWindow *window)
{
    QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance();
    if (!recorder || !recorder->isRecording())
        return false;
    const QString busy = recordingTr("Generating recorded steps");
    // Paired with endBusy() near the end; no return may be added between them without closing the
    // busy state.
    if (window)
        window->beginBusy(busy + QStringLiteral("..."));
    recorder->stopRecording();
    // Null when the project no longer holds the block. The recorder and the variables are still
    // reset, but no steps are made and no message is shown.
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
    // Steps are written only when the recorder still points at this block's rack.
    if (rack && recorder->rack() == rack) {
        CFixtureBeamSelections selection;
        selection.addBeams(recorder->targetBeams());
        // Generated before the lock is taken, so the lock covers just the changes to the rack, the
        // block and the scene.
        const QList<CStepRecorded *> steps = recorder->generateSteps(0.0);
        received = !steps.isEmpty();
        QTimerLocker lock(QStringLiteral("TrovaPro2DmxRecording::finish"));
        rack->setSelection(selection);
        rack->setSteps(steps);
        if (received) {
            // Read after setSteps(), because the length comes from the new steps: if they last 12
            // s, content and block both become 12 s long. With no steps the block keeps its
            // placeholder length.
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
    // The recorder lets go of the rack before the code below can remove the block that owns it.
    recorder->setRack(nullptr);
    if (block && rack && !received) {
        // Nothing came in: no block of nothing. The step that added it goes
        // when it is still the newest, else the block is removed as an edit
        // of its own.
        QUndoStack *stack = undoStack();
        // Newest means that nothing is waiting to be redone and the last applied command is ours.
        // With 5 commands and index 5, command(4) is compared; after one undo the index is 4, so
        // the test fails. The QPointer is null once the command has been deleted.
        const bool newest = g_recordingStep && stack->index() == stack->count() && stack->index() > 0
                            && stack->command(stack->index() - 1) == g_recordingStep.data();
        if (newest) {
            withdrawLastUndoStep();
        } else {
            auto *editor = window ? window->timeLineWidget() : nullptr;
            // Later edits stay on the stack untouched, and this removal can be undone like any
            // other.
            pushUndoCommand(new RemoveBlockCommand(block, nullptr, editor));
        }
    }
    g_recordingBlock = nullptr;
    g_recordingStep = nullptr;
    if (window) {
        window->endBusy();
        window->OnUpdateView();
        // The block may be gone by now, so block and rack are only tested for null here and must
        // not be read.
        if (block && rack && !received)
            window->onHardwareMessage(
                recordingTr("Recording"),
                recordingTr("Nothing was received on %1 while recording: no block was added.").arg(g_recordedPorts));
    }
    // Cleared after the message, which names these ports.
    g_recordedPorts.clear();
    return true;
}

// Makes no steps and leaves the undo stack alone, so a block that was being recorded stays as it
// is. It does not ask whether a recording runs, and can be called at any time.
void TrovaPro2DmxRecording::abort()
{
    QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance();
    if (!recorder)
        return;
    recorder->stopRecording();
    recorder->setRack(nullptr);
    recorder->computeForDevice(nullptr);
    g_recordingBlock = nullptr;
    g_recordingStep = nullptr;
    g_recordedPorts.clear();
}
