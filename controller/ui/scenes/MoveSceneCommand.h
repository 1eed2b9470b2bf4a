#pragma once

#include "QKvlUndoCommand.h"

#include <QList>

class CArea;
class CSceneArchi;

// Reorders the scenes of a zone: the moved rows go, in the order given, just
// before the scene that stood at the target position. The zone's scenes then
// also stand, in their new order, at the end of the show's scene list.
class MoveSceneCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    MoveSceneCommand(const QList<CSceneArchi *> &scenes, const QList<int> &movedRows, int target,
                     QUndoCommand *parent = nullptr, QObject *view = nullptr);
    ~MoveSceneCommand() override;

    void redo() override;
    void undo() override;

    const QList<CSceneArchi *> &oldOrder() const { return m_oldOrder; }
    const QList<CSceneArchi *> &newOrder() const { return m_newOrder; }
    // The order a move gives (no show needed).
    static QList<CSceneArchi *> reordered(const QList<CSceneArchi *> &scenes, const QList<int> &movedRows,
                                          int target);

private:
    void apply(const QList<CSceneArchi *> &from, const QList<CSceneArchi *> &to);

    QList<CSceneArchi *> m_oldOrder;
    QList<CSceneArchi *> m_newOrder;
    CArea *m_zone = nullptr;
};
