/*
 * Adds one scene to a zone and the show as an undoable step. Redo inserts the scene and hands it
 * over; undo takes it out again in the reverse order and makes the command its owner. m_ownsScene
 * records which side must delete it.
 */
#include "AddTLSceneCommand.h"

#include "CArea.h"
#include "CSceneArchi.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneCommandCommon.h"
#include "SceneEditRefresh.h"
#include "SceneZoneNames.h"

AddTLSceneCommand::AddTLSceneCommand(CSceneArchi *scene, int position, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_position(position)
    , m_scene(scene)
    , m_zone(scene ? scene->area() : nullptr)
{
    // Runs before the first insert, so the scene's own name is not yet in the zone to collide
    // with. The undo text below then shows the final name.
    if (m_scene)
        m_scene->setName(uniqueName(m_scene->getName(), m_zone));
    setText(QtKvlWord::tr(QStringLiteral("Add "), 0, -1, false) + (m_scene ? m_scene->getName() : QString()));
}

AddTLSceneCommand::~AddTLSceneCommand()
{
    // Set by undo and cleared by redo: a command dropped while undone deletes its scene, one that
    // is done or never ran leaves it alone.
    if (m_ownsScene)
        delete m_scene;
}

QString AddTLSceneCommand::uniqueName(const QString &text, const CArea *zone)
{
    return SceneZoneNames::uniqueName(text, zone);
}

void AddTLSceneCommand::redo()
{
    QTimerLocker locker(QStringLiteral("AddTLSceneCommand::redo "));
    m_ownsScene = false;
    if (m_scene) {
        SceneEditRefresh::setMediaCounted(m_scene, true);
        if (m_zone)
            m_zone->insertScene(m_position, m_scene);
        if (auto *show = dynamic_cast<CShowWithScene *>(currentShow()))
            show->InsertScene(m_scene, -1);
    }
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddTLSceneCommand::undo()
{
    QTimerLocker locker(QStringLiteral("AddTLSceneCommand::undo "));
    // From here the destructor may free the scene, so it has to leave both the show and the zone
    // below.
    m_ownsScene = m_scene != nullptr;
    if (m_scene) {
        if (auto *show = dynamic_cast<CShowWithScene *>(currentShow())) {
            // A scene that plays leaves the playing list before it may go.
            show->stopScene(m_scene);
            show->DeleteScene(m_scene);
        }
        if (m_zone)
            m_zone->removeScene(m_scene);
        // Its files leave the next archive; the redo counts them again.
        SceneEditRefresh::setMediaCounted(m_scene, false);
    }
    SceneCommandCommon::forgetCopiedScenes();
    SceneCommandCommon::releaseProperties();
    emit updateView();
    QKvlUndoCommand::undo();
}
