/*
 * Runs the reset, save and refresh actions for the scenes of a gear. Each action first brings the
 * preset list into the state it needs, then copies what the job requires out of the rows and
 * queues a single job on the gear. The job works on the fixture and posts refreshItemsFromGear,
 * which renames the rows from the library's scene content. The rows themselves are not touched
 * from inside the job.
 */
#include "GW_DaliGearScenesListModel.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliGear.h"

#include <QPointer>

#include <vector>

GW_DaliGearScenesListModel::GW_DaliGearScenesListModel(GW_ApplicationManager *manager, GW_DaliGear *gear)
    : ListModel(new GW_DaliGearSceneListItem(manager, 0, QString(), gear), nullptr), m_manager(manager),
      m_gear(gear)
{
}

GW_DaliGearSceneListItem *GW_DaliGearScenesListModel::sceneAt(int row) const
{
    // Null for a row out of range or an item of another type, so callers check the result.
    return row >= 0 && row < rowCount() ? qobject_cast<GW_DaliGearSceneListItem *>(items().at(row)) : nullptr;
}

// Has to run on the GUI thread, as the rows may add presets to the shared list. The rows go one
// after another, so a preset created for one can serve a later row with the same content.
void GW_DaliGearScenesListModel::refreshItemsFromGear()
{
    for (int row = 0; row < rowCount(); ++row) {
        if (GW_DaliGearSceneListItem *scene = sceneAt(row))
            scene->refreshFromGear();
    }
}

void GW_DaliGearScenesListModel::resetScenes()
{
    if (!m_manager)
        return;
    m_manager->levelPresetsModel()->refreshAllUiFromBackend();
    m_gear->logProgressLine(QStringLiteral("Reset scenes"));
    // The scene numbers are copied out here because the job must not read the rows.
    std::vector<int> scenes;
    for (int row = 0; row < rowCount(); ++row) {
        if (GW_DaliGearSceneListItem *scene = sceneAt(row))
            scenes.push_back(scene->getSceneIndex());
    }
    QPointer<GW_DaliGearScenesListModel> self(this);
    m_gear->queueGearJob([scenes, self](GW_DaliGear &gear) {
        bool ok = true;
        for (int n : scenes) {
            const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
            if (!fixture)
                break;
            if (!fixture->removeFromScene(n)) {
                gear.logFailureLine(QStringLiteral("Failed to remove from scene %1").arg(n));
                // One failure marks the job as failed, but the remaining scenes are still tried.
                ok = false;
            }
        }
        QMetaObject::invokeMethod(self, [self] { if (self) self->refreshItemsFromGear(); }, Qt::QueuedConnection);
        return ok;
    });
}

void GW_DaliGearScenesListModel::saveScenes()
{
    if (!m_manager)
        return;
    GW_DaliLevelPresetsListModel *presets = m_manager->levelPresetsModel();
    // Must come before the lookups below; otherwise the copied values would be those the presets
    // had before this call.
    presets->updateAllBackendFromUi();
    m_gear->logProgressLine(QStringLiteral("Save scenes changes"));
    struct Change
    {
        int scene;
        QString name;
        // Tells a chosen preset that is gone from an empty choice; both lead to a removal, but
        // only the first is logged as an error.
        bool found;
        Frlk_DaliLevelPreset value;
    };
    // What to write, as it stands now: edits on the page meanwhile change
    // nothing the job writes.
    std::vector<Change> changes;
    for (int row = 0; row < rowCount(); ++row) {
        const GW_DaliGearSceneListItem *scene = sceneAt(row);
        // Only rows with a pending choice are written. A scene assigned "A" and still showing "A"
        // causes no bus traffic.
        if (!scene || scene->getAssignedPresetNameUi() == scene->getAssignedPresetName())
            continue;
        const QString name = scene->getAssignedPresetNameUi();
        const GW_DaliLevelPresetListItem *preset = name.isEmpty() ? nullptr : presets->findPreset(name);
        // The default value is just a filler: the job uses the value only when found is true.
        changes.push_back(Change{scene->getSceneIndex(), name, preset != nullptr,
                                 preset ? preset->toLibraryPreset() : Frlk_DaliLevelPreset()});
    }
    QPointer<GW_DaliGearScenesListModel> self(this);
    m_gear->queueGearJob([changes, self](GW_DaliGear &gear) {
        bool ok = true;
        for (const Change &c : changes) {
            const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
            if (!fixture)
                break;
            if (!c.name.isEmpty() && c.found) {
                gear.logProgressLine(QStringLiteral("-> Assign scene %1 to preset %2").arg(c.scene).arg(c.name));
                if (!fixture->setScenePreset(c.scene, c.value)) {
                    gear.logFailureLine(
                        QStringLiteral("Failed to set scene %1 to preset \"%2\"").arg(c.scene).arg(c.name));
                    ok = false;
                }
                // The scene is dealt with, even after a failure; going on would reach the removal
                // below and undo the assignment.
                continue;
            }
            // With "B" chosen but no longer in the list, found is false: the error is logged and
            // the gear leaves the scene, just as for an empty name.
            if (!c.name.isEmpty())
                gear.logErrorLine(QStringLiteral("Cannot find preset with name \"%1\" for scene %2. Remove from scene")
                                      .arg(c.name)
                                      .arg(c.scene),
                                  Frlk_ErrorCode(28));
            else
                gear.logProgressLine(QStringLiteral("-> Remove from scene %1").arg(c.scene));
            if (!fixture->removeFromScene(c.scene)) {
                gear.logFailureLine(QStringLiteral("Failed to remove from scene %1").arg(c.scene));
                ok = false;
            }
        }
        // Brings assigned and pending names together again, including those of scenes whose write
        // failed.
        QMetaObject::invokeMethod(self, [self] { if (self) self->refreshItemsFromGear(); }, Qt::QueuedConnection);
        return ok;
    });
}

// Unlike resetScenes and saveScenes, this has the library read the scenes anew and writes none.
// The rows are renamed even if that fails, from whatever scene content the library then has.
void GW_DaliGearScenesListModel::refreshScenes()
{
    if (!m_manager)
        return;
    m_manager->levelPresetsModel()->refreshAllUiFromBackend();
    QPointer<GW_DaliGearScenesListModel> self(this);
    m_gear->queueGearJob([self](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture)
            return false;
        const bool ok = fixture->refreshScenes();
        QMetaObject::invokeMethod(self, [self] { if (self) self->refreshItemsFromGear(); }, Qt::QueuedConnection);
        return ok;
    });
}
