#pragma once

#include "KVLTime.h"
#include "QKvlUndoCommand.h"

class CSceneArchi;

// Sets a scene's length (every rack of the scene gets it) and wraps the play
// position into the new length; undo gives back the length the scene had
// when the command was made.
class ChangeSceneDurationCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangeSceneDurationCommand(CSceneArchi *scene, const KVLTime &duration, QUndoCommand *parent = nullptr,
                               QObject *view = nullptr);
    ~ChangeSceneDurationCommand() override;

    void redo() override;
    void undo() override;

private:
    void apply(const KVLTime &duration);

    CSceneArchi *m_scene;
    KVLTime m_newDuration;
    KVLTime m_oldDuration;
};
