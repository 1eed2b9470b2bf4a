#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CSceneArchi;
class CTimeLineBlockArchi;

// Moves a DALI block to another place of its DALI sequence; owns nothing.
class MoveDaliBlockInDaliSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    MoveDaliBlockInDaliSceneCommand(CSceneArchi *scene, CTimeLineBlockArchi *block, int newPosition,
                                    QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

private:
    void place(const QList<int> &positions);

    CSceneArchi *m_scene;
    QList<CTimeLineBlockArchi *> m_blocks;
    QList<int> m_newPositions;
    QList<int> m_formerPositions;
};
