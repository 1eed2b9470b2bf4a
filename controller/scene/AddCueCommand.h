#pragma once

#include "QKvlUndoCommand.h"

class CSceneArchi;
class CTimeLineCue;

// Puts a new cue at the end of a scene's cues. The command holds the cue
// (and deletes it with itself) while the scene does not list it: before the
// first redo and after undo.
class AddCueCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddCueCommand(CSceneArchi *scene, CTimeLineCue *cue, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddCueCommand() override;

    void redo() override;
    void undo() override;

    bool isAdded() const { return m_added; }

private:
    CSceneArchi *m_scene;
    CTimeLineCue *m_cue;
    bool m_added = false;
};
