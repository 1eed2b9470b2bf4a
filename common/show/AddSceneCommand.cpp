#include "AddSceneCommand.h"

#include "CScene.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

AddSceneCommand::AddSceneCommand(CScene *scene, int position, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_position(position)
    , m_scene(scene)
    , m_show(dynamic_cast<CShowWithScene *>(CShow::currentShow()))
{
    if (m_scene && m_show) {
        // A scene joins the show under a name no other scene has.
        const QString base = m_scene->getName();
        QString candidate = base;
        for (int counter = 2; m_show->findScene(candidate, false) >= 0; ++counter)
            candidate = QStringLiteral("%1 (%2)").arg(base).arg(counter);
        m_scene->setName(candidate);
        // A scene that is already listed is not the command's to delete.
        m_ownsScene = !m_show->containsScene(m_scene);
    }
    setText(QtKvlWord::tr(QStringLiteral("Add "), 0, -1, false) + (m_scene ? m_scene->getName() : QString()));
}

AddSceneCommand::~AddSceneCommand()
{
    if (m_ownsScene)
        delete m_scene;
}

void AddSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddSceneCommand::redo "));
    if (m_show && m_scene && m_ownsScene)
        m_ownsScene = m_show->InsertScene(m_scene, m_position) == nullptr;
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddSceneCommand::undo "));
    if (m_show && m_scene && !m_ownsScene && m_show->containsScene(m_scene))
        m_ownsScene = m_show->DeleteScene(m_scene);
    // Taking back an addition leaves nothing to save: no children, no mark.
    emit updateView();
}
