#pragma once

#include "QKvlUndoCommand.h"

class CScene;
class CShowWithScene;

// Takes a scene out of the current show; undo puts it back at the stored
// position. While the scene is out the command owns it, and deletes it when
// the command itself goes.
class DeleteSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // position: where undo puts the scene back.
    DeleteSceneCommand(CScene *scene, int position, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~DeleteSceneCommand() override;

    void redo() override;
    void undo() override;

    CScene *scene() const { return m_scene; }
    int position() const { return m_position; }
    bool ownsScene() const { return m_ownsScene; }

private:
    int m_position;
    CScene *m_scene;
    CShowWithScene *m_show;
    bool m_ownsScene = false;
};
