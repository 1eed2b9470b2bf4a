#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CSceneArchi;
class CTimeLineBlockArchi;

// Takes DALI blocks out of a DALI sequence. While the removal stands the
// blocks belong to the command, which deletes them when it is destroyed in
// that state. Blocks that are not in the sequence are ignored.
class RemoveDaliBlockFromDaliSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    RemoveDaliBlockFromDaliSceneCommand(CSceneArchi *scene, const QList<CTimeLineBlockArchi *> &blocks,
                                        QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~RemoveDaliBlockFromDaliSceneCommand() override;

    void redo() override;
    void undo() override;

    bool isRemoved() const { return m_removed; }

private:
    CSceneArchi *m_scene;
    // In sequence order, with their positions at construction.
    QList<CTimeLineBlockArchi *> m_blocks;
    QList<int> m_positions;
    bool m_removed = false;
};
