/*
 * Takes a scene out of the show and puts it back, with m_ownsScene recording which side holds it.
 * redo() acts only while the show holds the scene and undo() only while the command does, so a
 * repeated call of either leaves the scene where it is.
 */
#include "DeleteSceneCommand.h"

#include "CScene.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

DeleteSceneCommand::DeleteSceneCommand(CScene *scene, int position, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_position(position)
    , m_scene(scene)
    , m_show(dynamic_cast<CShowWithScene *>(CShow::currentShow()))
{
    setText(QtKvlWord::tr(QStringLiteral("Delete"), 0, -1, false) + (m_scene ? m_scene->getName() : QString()));
}

DeleteSceneCommand::~DeleteSceneCommand()
{
    if (m_ownsScene)
        delete m_scene;
}

void DeleteSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("DeleteSceneCommand::redo "));
    // The command owns the scene only when it took it out of the show itself.
    if (m_show && m_scene && !m_ownsScene && m_show->containsScene(m_scene))
        m_ownsScene = m_show->DeleteScene(m_scene);
    emit updateView();
    QKvlUndoCommand::redo();
}

void DeleteSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("DeleteSceneCommand::undo "));
    // A null result means the insert failed; the command then stays the owner and still deletes
    // the scene when it goes.
    if (m_show && m_scene && m_ownsScene)
        m_ownsScene = m_show->InsertScene(m_scene, m_position) == nullptr;
    emit updateView();
    QKvlUndoCommand::undo();
}
