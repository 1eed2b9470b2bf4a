/*
 * Changes the order of a zone's scenes by taking them all out and putting them back in the wanted
 * order. The constructor computes the new order once; redo and undo call apply with the two stored
 * lists swapped, under the timer lock.
 */
#include "MoveSceneCommand.h"

#include "CArea.h"
#include "CSceneArchi.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"

MoveSceneCommand::MoveSceneCommand(const QList<CSceneArchi *> &scenes, const QList<int> &movedRows, int target,
                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_oldOrder(scenes)
    , m_newOrder(reordered(scenes, movedRows, target))
{
    if (!m_oldOrder.isEmpty() && m_oldOrder.first())
        m_zone = m_oldOrder.first()->area();
}

MoveSceneCommand::~MoveSceneCommand() = default;

// Moves the picked scenes one at a time. A scene from above the target leaves a gap that shifts
// the rest up, hence position - 1; one from the target or below shifts nothing there, so position
// advances instead. For A B C D E, rows 0 and 3 and target 2, A gives B A C D E, then D gives B A
// D C E: both stand before C. The bound keeps a target past the end at the end.
QList<CSceneArchi *> MoveSceneCommand::reordered(const QList<CSceneArchi *> &scenes, const QList<int> &movedRows,
                                                 int target)
{
    QList<CSceneArchi *> order = scenes;
    QList<CSceneArchi *> picked;
    QList<int> rows;
    for (int row : movedRows) {
        // Rows outside the list name no scene.
        if (row < 0 || row >= scenes.size())
            continue;
        picked.append(scenes.at(row));
        rows.append(row);
    }
    int position = target;
    for (int i = 0; i < picked.size(); ++i) {
        CSceneArchi *scene = picked.at(i);
        const int row = rows.at(i);
        order.removeAll(scene);
        const int at = qBound(0, row >= target ? position : position - 1, order.size());
        order.insert(at, scene);
        if (row >= target)
            ++position;
    }
    return order;
}

void MoveSceneCommand::apply(const QList<CSceneArchi *> &from, const QList<CSceneArchi *> &to)
{
    auto *show = dynamic_cast<CShowWithScene *>(currentShow());
    // Every scene is out before the first goes back, so appending them one by one gives exactly
    // the order of the second list.
    for (int i = from.size() - 1; i >= 0; --i) {
        if (show)
            show->DeleteScene(from.at(i));
        if (m_zone)
            m_zone->removeScene(from.at(i));
    }
    for (CSceneArchi *scene : to) {
        if (show)
            show->InsertScene(scene, -1);
        if (m_zone)
            m_zone->addScene(scene);
    }
}

void MoveSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("MoveSceneCommand::redo "));
    apply(m_oldOrder, m_newOrder);
    emit updateView();
    QKvlUndoCommand::redo();
}

void MoveSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("MoveSceneCommand::undo "));
    apply(m_newOrder, m_oldOrder);
    emit updateView();
    QKvlUndoCommand::undo();
}
