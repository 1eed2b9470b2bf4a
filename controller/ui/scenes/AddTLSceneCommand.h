#pragma once

#include "QKvlUndoCommand.h"

class CArea;
class CSceneArchi;

// Puts one scene into its zone (at the position; past the end appends) and
// at the end of the show's scene list. The scene must already point at its
// zone; its name becomes unique in the zone when the command is built.
// While undone the command owns the scene.
class AddTLSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddTLSceneCommand(CSceneArchi *scene, int position, QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddTLSceneCommand() override;

    void redo() override;
    void undo() override;

    CSceneArchi *scene() const { return m_scene; }
    static QString uniqueName(const QString &text, const CArea *zone);

private:
    bool m_ownsScene = false;
    int m_position;
    CSceneArchi *m_scene;
    CArea *m_zone;
};
