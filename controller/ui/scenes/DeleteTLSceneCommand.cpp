#include "DeleteTLSceneCommand.h"

#include "CArea.h"
#include "CSceneArchi.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneCommandCommon.h"

DeleteTLSceneCommand::DeleteTLSceneCommand(const QList<CSceneArchi *> &scenes, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
{
    if (!scenes.isEmpty() && scenes.first())
        m_zone = scenes.first()->area();
    if (m_zone) {
        const QList<CScene *> &zoneScenes = m_zone->getScenes();
        for (int i = 0; i < zoneScenes.size(); ++i) {
            auto *scene = dynamic_cast<CSceneArchi *>(zoneScenes.at(i));
            if (scene && scenes.contains(scene) && !m_scenes.contains(scene)) {
                m_scenes.append(scene);
                m_positions.append(i);
            }
        }
    }
    setText(QtKvlWord::tr(QStringLiteral("Delete scenes"), 0, -1, false));
}

DeleteTLSceneCommand::~DeleteTLSceneCommand()
{
    if (m_ownsScenes)
        qDeleteAll(m_scenes);
}

void DeleteTLSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("DeleteTLSceneCommand::redo "));
    m_ownsScenes = true;
    auto *show = dynamic_cast<CShowWithScene *>(currentShow());
    for (CSceneArchi *scene : qAsConst(m_scenes)) {
        if (show) {
            show->stopScene(scene);
            show->DeleteScene(scene);
        }
        m_zone->removeScene(scene);
    }
    SceneCommandCommon::forgetCopiedScenes();
    if (!m_scenes.isEmpty())
        SceneCommandCommon::releaseProperties();
    emit updateView();
    QKvlUndoCommand::redo();
}

void DeleteTLSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("DeleteTLSceneCommand::undo "));
    m_ownsScenes = false;
    auto *show = dynamic_cast<CShowWithScene *>(currentShow());
    for (int i = 0; i < m_scenes.size(); ++i) {
        m_zone->insertScene(m_positions.at(i), m_scenes.at(i));
        if (show)
            show->InsertScene(m_scenes.at(i), m_positions.at(i));
    }
    SceneCommandCommon::forgetCopiedScenes();
    emit updateView();
    QKvlUndoCommand::undo();
}
