#pragma once

#include "QKvlUndoCommand.h"

class CScene;
class CShowWithScene;

// Adds a new scene to the current show. The scene's name is made unique
// among the show's scenes at construction ("Scene", "Scene (2)", ...).
// The command owns the scene while the show does not hold it (before the
// first redo and after undo) and deletes it then.
class AddSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // position: where the scene goes in the show's list; negative appends.
    AddSceneCommand(CScene *scene, int position, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddSceneCommand() override;

    void redo() override;
    // Takes the scene back out; refreshes the views only (no child commands,
    // no modified mark).
    void undo() override;

    CScene *scene() const { return m_scene; }
    int position() const { return m_position; }
    bool ownsScene() const { return m_ownsScene; }

private:
    int m_position;
    CScene *m_scene;
    CShowWithScene *m_show;
    bool m_ownsScene = true;
};
