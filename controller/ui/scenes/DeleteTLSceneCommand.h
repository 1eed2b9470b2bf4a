#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CArea;
class CSceneArchi;

// Takes scenes out of their zone and the show; undo puts each back at its
// former index in both. Only scenes of the first scene's zone are taken.
// While done the command owns the scenes.
class DeleteTLSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    DeleteTLSceneCommand(const QList<CSceneArchi *> &scenes, QUndoCommand *parent = nullptr,
                         QObject *view = nullptr);
    ~DeleteTLSceneCommand() override;

    void redo() override;
    void undo() override;

    const QList<CSceneArchi *> &scenes() const { return m_scenes; }
    const QList<int> &positions() const { return m_positions; }

private:
    bool m_ownsScenes = false;
    QList<CSceneArchi *> m_scenes;
    QList<int> m_positions;
    CArea *m_zone = nullptr;
};
