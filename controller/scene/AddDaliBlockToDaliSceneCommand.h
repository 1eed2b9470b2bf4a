#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CSceneArchi;
class CTimeLineBlockArchi;

// Puts new DALI blocks into a DALI sequence. The blocks belong to the
// command until the first redo and again after undo; it deletes them only
// in that state.
class AddDaliBlockToDaliSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // position: where the first block goes; negative appends, past the end
    // appends.
    AddDaliBlockToDaliSceneCommand(CSceneArchi *scene, CTimeLineBlockArchi *block, int position,
                                   QUndoCommand *parent = nullptr, QObject *view = nullptr);
    AddDaliBlockToDaliSceneCommand(CSceneArchi *scene, const QList<CTimeLineBlockArchi *> &blocks, int position,
                                   QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~AddDaliBlockToDaliSceneCommand() override;

    void redo() override;
    void undo() override;

    bool isAdded() const { return m_added; }

private:
    CSceneArchi *m_scene;
    QList<CTimeLineBlockArchi *> m_blocks;
    int m_position;
    bool m_added = false;
};
