/*
 * Removes a set of scenes from their zone and the show, along with the stand-alone page entries
 * that play them, as one undoable step. The constructor records scenes, positions and entries
 * while everything is still in place; redo and undo then work from those records alone. Ownership
 * of the scenes follows m_ownsScenes, which redo sets and undo clears.
 */
#include "DeleteTLSceneCommand.h"

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "CShowWithScene.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "RemoveSASceneCommand.h"
#include "SceneCommandCommon.h"
#include "SceneEditRefresh.h"

DeleteTLSceneCommand::DeleteTLSceneCommand(const QList<CSceneArchi *> &scenes, QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
{
    if (!scenes.isEmpty() && scenes.first())
        m_zone = scenes.first()->area();
    // Walks the zone rather than the selection, so the positions come out ascending and a scene
    // selected twice is taken once. With a zone A B C D and a selection D, B the records are B at
    // 1 and D at 3. Without a zone the lists stay empty and the command changes no scene.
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
    capturePageEntries();
    setText(QtKvlWord::tr(QStringLiteral("Delete scenes"), 0, -1, false));
}

DeleteTLSceneCommand::~DeleteTLSceneCommand()
{
    // The removals delete their entries first (while done), then the
    // scenes those entries played go.
    m_pageEntries.clear();
    if (m_ownsScenes)
        qDeleteAll(m_scenes);
}

// Builds one removal per page that has matching entries. It needs m_scenes filled and the entries
// still on their pages, so it runs from the constructor, after the scan of the zone. Nothing is
// removed yet; that waits for redo.
void DeleteTLSceneCommand::capturePageEntries()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!manager || m_scenes.isEmpty())
        return;
    for (int c = 0; c < manager->configCount(); ++c) {
        const CSAConfig *config = manager->configAt(c);
        for (int d = 0; config && d < config->deviceCount(); ++d) {
            // Controllers only: touch panels and network nodes hold no pages.
            auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(d));
            for (int p = 0; controller && p < controller->pageCount(); ++p) {
                CSADevicePage *page = controller->pageAt(p);
                QList<CSAConfigScene *> entries;
                for (int k = 0; page && k < page->sceneCount(); ++k) {
                    CSAConfigScene *entry = page->sceneAt(k);
                    auto *scene = entry ? dynamic_cast<CSceneArchi *>(entry->scene()) : nullptr;
                    if (scene && m_scenes.contains(scene))
                        entries << entry;
                }
                if (!entries.isEmpty())
                    m_pageEntries.push_back(std::make_unique<RemoveSASceneCommand>(entries, page));
            }
        }
    }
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
        // No null check is needed: m_scenes is filled only when m_zone is set.
        m_zone->removeScene(scene);
        SceneEditRefresh::setMediaCounted(scene, false);
    }
    // Each entry stopped in the simulation, then taken off its page.
    for (const auto &removal : m_pageEntries)
        removal->redo();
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
    // Ascending order makes each recorded index valid again when its turn comes: from A C, B goes
    // in at 1 to give A B C, then D at 3 to give A B C D. Going backwards would ask for index 3 in
    // a list of two.
    for (int i = 0; i < m_scenes.size(); ++i) {
        m_zone->insertScene(m_positions.at(i), m_scenes.at(i));
        if (show)
            show->InsertScene(m_scenes.at(i), m_positions.at(i));
        SceneEditRefresh::setMediaCounted(m_scenes.at(i), true);
    }
    // Every entry back at its index on its page.
    for (auto it = m_pageEntries.rbegin(); it != m_pageEntries.rend(); ++it)
        (*it)->undo();
    SceneCommandCommon::forgetCopiedScenes();
    emit updateView();
    QKvlUndoCommand::undo();
}
