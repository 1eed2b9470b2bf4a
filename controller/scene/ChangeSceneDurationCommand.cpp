#include "ChangeSceneDurationCommand.h"

#include "CSceneArchi.h"
#include "CSceneRackWithTimelineArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneEditRefresh.h"

#include <QtGlobal>

ChangeSceneDurationCommand::ChangeSceneDurationCommand(CSceneArchi *scene, const KVLTime &duration,
                                                       QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_scene(scene)
    , m_newDuration(duration)
{
    if (m_scene) {
        // The length the scene was given, not the longer content it may
        // hold: undo then leaves the scene exactly as it was.
        if (CSceneRackWithTimelineArchi *rack = m_scene->timeLineRack())
            m_oldDuration = rack->timeLimit();
        else
            m_oldDuration = m_scene->getDuration();
    }
    setText(QtKvlWord::tr(QStringLiteral("Change scene duration"), 0, -1, false));
}

ChangeSceneDurationCommand::~ChangeSceneDurationCommand() = default;

void ChangeSceneDurationCommand::apply(const KVLTime &duration)
{
    if (!m_scene)
        return;
    // A looping scene's time counts on past its end: bring it back into its
    // pass first, so that the place in the pass is what is kept.
    SceneEditRefresh::keepPlace(m_scene);
    m_scene->setDuration(duration);
    const qint64 length = qMax(40, duration.totalMsecs());
    const qint64 position = m_scene->getCurrentTime().totalMsecs();
    const qint64 wrapped = position >= 0 ? position % length : 0;
    m_scene->setCurrentTime(KVLTime(0, 0, int(wrapped)));
    // The precomputed steps run over the scene's length.
    SceneEditRefresh::discardOutput(m_scene);
}

void ChangeSceneDurationCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangeSceneDurationCommand::redo"));
    apply(m_newDuration);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeSceneDurationCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeSceneDurationCommand::undo"));
    apply(m_oldDuration);
    emit updateView();
    QKvlUndoCommand::undo();
}
