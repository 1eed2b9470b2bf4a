#pragma once

#include "QKvlUndoCommand.h"

class CSceneArchi;
class CTimeLineCue;

// Takes a cue out of a scene; undo puts it back where it stood in the
// scene's cues. While the cue is out the command holds it and deletes it
// with itself; a cue the scene does not list is left alone.
class RemoveCueCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    RemoveCueCommand(CSceneArchi *scene, CTimeLineCue *cue, QUndoCommand *parent = nullptr,
                     QObject *view = nullptr);
    ~RemoveCueCommand() override;

    void redo() override;
    void undo() override;

    bool isRemoved() const { return m_removed; }

private:
    CSceneArchi *m_scene;
    CTimeLineCue *m_cue;
    bool m_removed = false;
    int m_index = -1;
};
