#pragma once

#include "QKvlUndoCommand.h"

class CShowWithScene;

// Moves the scene at one position of the current show's scene list to
// another. Holds positions, not scenes: it moves whichever scene is at the
// stored position when it runs. Undo takes back only a move that happened,
// from where the scene actually landed.
class ChangePositionSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    ChangePositionSceneCommand(int from, int to, QUndoCommand *parent = nullptr, QObject *view = nullptr);

    void redo() override;
    void undo() override;

    int from() const { return m_from; }
    int to() const { return m_to; }

private:
    // Returns the position the scene landed at, or -1 when nothing moved.
    int move(int from, int to);

    int m_from;
    int m_to;
    int m_landed = -1;
    CShowWithScene *m_show;
};
