/*
 * Takes a zone out of a show and can put it back, handing what it held to the show's first zone
 * meanwhile. redo() records the zone's place and its fixtures, selections and mapping items, and
 * undo() works from those records. The m_removed flag, set by redo() and cleared by undo(), says
 * whether the command holds the zone; the destructor reads it to decide whether there is something
 * to delete.
 */
#include "RemoveAreaCommand.h"

#include <QDebug>

#include "CArea.h"
#include "CFixture.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CMappingItem.h"
#include "CScene.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "SceneEditRefresh.h"

RemoveAreaCommand::RemoveAreaCommand(CShowArchi *project, CArea *area, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_project(project)
    , m_area(area)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove zone"), 0, -1, false));
}

RemoveAreaCommand::~RemoveAreaCommand()
{
    // With the zone back in the project, or not yet taken out, the command has nothing to free.
    if (!m_removed || !m_area)
        return;
    // The zone's scenes left the show with it: they are the command's now.
    const QList<CScene *> scenes = m_area->getScenes();
    // The loop walks a copy of the list, so taking scenes off the zone does not disturb it.
    for (CScene *scene : scenes)
        m_area->removeScene(scene);
    qDeleteAll(scenes);
    delete m_area;
}

bool RemoveAreaCommand::canRemove(CShowArchi *project, CArea *area)
{
    return project && area && project->indexOfArea(area) > 0;
}

void RemoveAreaCommand::redo()
{
    qDebug("RemoveAreaCommand::redo");
    {
        QTimerLocker locker(QStringLiteral("RemoveAreaCommand::redo"));
        if (canRemove(m_project, m_area)) {
            CArea *global = m_project->getArea(0);
            // Read before removeArea(), while the zone still has a place: one taken from index 2
            // goes back to index 2.
            m_index = m_project->indexOfArea(m_area);
            for (CScene *scene : m_area->getScenes()) {
                if (m_project->getPlayingScenes().contains(scene))
                    m_project->stopScene(scene);
            }
            // redo() can run again after an undo, so the fixtures are gathered afresh instead of
            // being added to the last run's.
            m_fixtures.clear();
            for (int i = 0; i < m_project->getNumberOfFixtures(); ++i) {
                CFixture *fixture = m_project->GetFixtureByIndex(i);
                if (fixture && fixture->getArea() == m_area) {
                    m_fixtures.append(fixture);
                    fixture->setArea(global);
                    global->addFixture(fixture);
                }
            }
            m_selections = m_project->getBeamSelectionsOfArea(m_area);
            for (CFixtureBeamSelectionsShowArchi *selection : m_selections)
                selection->setArea(global);
            m_mappings = m_project->getMappingsOfArea(m_area);
            for (CMappingItem *mapping : m_mappings)
                mapping->setArea(global);
            m_project->removeArea(m_area);
            // Kept for undo, the zone's scenes count no file in the media
            // register: the next archive leaves their media out.
            for (CScene *scene : m_area->getScenes())
                SceneEditRefresh::setMediaCounted(dynamic_cast<CSceneArchi *>(scene), false);
            m_removed = true;
        }
    }
    // The block has ended, so the QTimerLocker is gone before the signal goes out.
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveAreaCommand::undo()
{
    qDebug("RemoveAreaCommand::undo");
    {
        QTimerLocker locker(QStringLiteral("RemoveAreaCommand::undo"));
        if (m_removed && m_project && m_area) {
            // The zone has to be in the project's list before it can be moved to its old index.
            m_project->addArea(m_area);
            m_project->moveArea(m_area, m_index);
            for (CFixture *fixture : m_fixtures) {
                // A fixture no longer in the project is passed over.
                if (m_project->containsFixture(fixture))
                    fixture->setArea(m_area);
            }
            for (CFixtureBeamSelectionsShowArchi *selection : m_selections)
                selection->setArea(m_area);
            for (CMappingItem *mapping : m_mappings)
                mapping->setArea(m_area);
            for (CScene *scene : m_area->getScenes())
                SceneEditRefresh::setMediaCounted(dynamic_cast<CSceneArchi *>(scene), true);
            m_removed = false;
        }
    }
    emit updateView();
    QKvlUndoCommand::undo();
}
