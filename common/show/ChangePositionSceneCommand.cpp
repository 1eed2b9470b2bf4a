/*
 * Reorders the scene list by taking a scene out and inserting it again. redo() stores where move()
 * left the scene, and undo() moves it from there to its old position, so undo() relies on the
 * redo() before it.
 */
#include "ChangePositionSceneCommand.h"

#include "CScene.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

ChangePositionSceneCommand::ChangePositionSceneCommand(int from, int to, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_from(from)
    , m_to(to)
    , m_show(dynamic_cast<CShowWithScene *>(CShow::currentShow()))
{
    CScene *scene = m_show ? m_show->GetScene(from) : nullptr;
    setText(QtKvlWord::tr(QStringLiteral("Move "), 0, -1, false) + (scene ? scene->getName() : QString()));
}

void ChangePositionSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangePositionSceneCommand::redo "));
    m_landed = move(m_from, m_to);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangePositionSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangePositionSceneCommand::undo "));
    // A negative value means redo() moved nothing, so there is nothing to take back.
    if (m_landed >= 0)
        move(m_landed, m_from);
    m_landed = -1;
    emit updateView();
    QKvlUndoCommand::undo();
}

int ChangePositionSceneCommand::move(int from, int to)
{
    if (!m_show)
        return -1;
    CScene *scene = m_show->GetScene(from);
    if (!scene || !m_show->DeleteScene(scene))
        return -1;
    // Out and straight back in: the show must end up holding the scene.
    if (!m_show->InsertScene(scene, to))
        m_show->InsertScene(scene, from);
    // Looked up, since the scene may be at the target or, after the second insert, back where it
    // was.
    return m_show->getScenes().indexOf(scene);
}
