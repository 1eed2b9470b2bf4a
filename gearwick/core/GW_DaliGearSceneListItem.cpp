/*
 * Keeps the preset name of one gear scene in step with the gear, beside the name pending on the
 * page. Reading goes from the fixture's scene content through the application's preset list to a
 * name; writing goes from the assigned name to a preset value and into a queued gear job. Once
 * such a job has tried its write, it posts refreshFromGear back to the item, so the names follow
 * what the library holds, not what was asked for.
 */
#include "GW_DaliGearSceneListItem.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliGear.h"

#include <QPointer>

GW_DaliGearSceneListItem::GW_DaliGearSceneListItem(GW_ApplicationManager *manager, int sceneIndex,
                                                   const QString &assignedName, GW_DaliGear *gear)
    : AbstractListItem(gear), m_manager(manager), m_gear(gear), m_sceneIndex(sceneIndex),
      m_assignedPresetName(assignedName)
{
    connect(this, &GW_DaliGearSceneListItem::assignedPresetNameChanged, this,
            [this] { emit dataChanged(AssignedPresetNameRole); });
    connect(this, &GW_DaliGearSceneListItem::assignedPresetNameUiChanged, this,
            [this] { emit dataChanged(AssignedPresetNameUiRole); });
    // Comes after the connections, so that a name found here is already announced through
    // dataChanged.
    refreshFromGear();
}

// Takes the page name along, which drops a pending choice. An unchanged name returns first and
// leaves the pending choice alone.
void GW_DaliGearSceneListItem::setAssignedPresetName(const QString &name)
{
    if (name == m_assignedPresetName)
        return;
    m_assignedPresetName = name;
    setAssignedPresetNameUi(name);
    emit assignedPresetNameChanged();
}

void GW_DaliGearSceneListItem::setAssignedPresetNameUi(const QString &name)
{
    if (name == m_assignedPresetNameUi)
        return;
    m_assignedPresetNameUi = name;
    emit assignedPresetNameUiChanged();
}

void GW_DaliGearSceneListItem::refreshFromGear()
{
    // Without a fixture or the application there is nothing to compare, so both names stay as they
    // are.
    const std::shared_ptr<Frlk_DaliFixture> fixture = m_gear ? m_gear->getFixture() : nullptr;
    if (!fixture || !m_manager)
        return;
    const Frlk_DaliLevelPreset content = fixture->getScenePreset(m_sceneIndex);
    const bool colour = m_gear->supportColourControl();
    const int channels = m_gear->getNumberOfRgbwafChannels();
    const int primaries = m_gear->getNumberOfPrimaries();
    GW_DaliLevelPresetsListModel *presets = m_manager->levelPresetsModel();
    const GW_DaliLevelPresetListItem *assigned = presets->findPreset(m_assignedPresetName);
    // The name already assigned wins while its preset still matches. Several presets can match the
    // same content, and taking the first match at once could rename the scene for no change on the
    // gear. The page name goes back to the assigned one here.
    if (assigned && assigned->matchesLibraryPreset(content, true, colour, channels, primaries)) {
        setAssignedPresetNameUi(m_assignedPresetName);
        return;
    }
    // Level 255 alone is not enough on a gear with colour control: with colour type 2 the scene
    // still counts as filled, with 0 or 255 it is empty. Without colour control the colour type is
    // ignored.
    const bool empty = content.getLevel() == 255
                       && (!colour || content.getColourType() == 0 || content.getColourType() == 255);
    if (empty) {
        // Both names become empty, a pending choice included.
        setAssignedPresetName(QString());
        // Needed when the assigned name was already empty: the call above then returns before it
        // reaches the page name.
        setAssignedPresetNameUi(QString());
        return;
    }
    const QList<GW_DaliLevelPresetListItem *> matching = presets->findMatchingPresets(content, true, colour, channels, primaries);
    const GW_DaliLevelPresetListItem *preset =
        matching.isEmpty() ? presets->addPreset(content, QStringLiteral("Preset")) : matching.constFirst();
    if (!preset)
        return;
    // The name comes from the preset itself, as it may be an existing match and not one just
    // added.
    setAssignedPresetName(preset->getName());
}

// Works from the assigned name, not the pending one, so a choice made on the page must be assigned
// first. An empty name takes the gear out of the scene.
void GW_DaliGearSceneListItem::writeToGear()
{
    if (!m_gear || !m_gear->getFixture() || !m_manager)
        return;
    const int scene = m_sceneIndex;
    if (!m_assignedPresetName.isEmpty()) {
        const GW_DaliLevelPresetListItem *preset = m_manager->levelPresetsModel()->findPreset(m_assignedPresetName);
        if (!preset) {
            qInfo() << "Error : trying to assign preset \"" << m_assignedPresetName << "\", for scene "
                    << QString::number(scene) << ", but this preset doesn't seems to exists";
            setAssignedPresetName(QString());
            return;
        }
        // Value and name are copied into the job, which therefore needs neither the preset nor the
        // list when it runs.
        const Frlk_DaliLevelPreset value = preset->toLibraryPreset();
        const QString name = preset->getName();
        QPointer<GW_DaliGearSceneListItem> self(this);
        m_gear->queueGearJob([value, name, scene, self](GW_DaliGear &gear) {
            const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
            if (!fixture)
                return false;
            const bool ok = fixture->setScenePreset(scene, value);
            if (!ok)
                gear.logFailureLine(QStringLiteral("Failed to set scene %1 to preset \"%2\"").arg(scene).arg(name));
            // Posted after a failed write too, so that the name returns to what the gear holds.
            // The item may be deleted before the event loop gets here, hence the check inside.
            QMetaObject::invokeMethod(self, [self] { if (self) self->refreshFromGear(); }, Qt::QueuedConnection);
            return ok;
        });
        return;
    }
    QPointer<GW_DaliGearSceneListItem> self(this);
    m_gear->queueGearJob([scene, self](GW_DaliGear &gear) {
        const std::shared_ptr<Frlk_DaliFixture> fixture = gear.getFixture();
        if (!fixture)
            return false;
        const bool ok = fixture->removeFromScene(scene);
        if (!ok)
            gear.logFailureLine(QStringLiteral("Failed to remove from scene %1").arg(scene));
        QMetaObject::invokeMethod(self, [self] { if (self) self->refreshFromGear(); }, Qt::QueuedConnection);
        return ok;
    });
}

QVariant GW_DaliGearSceneListItem::data(int role) const
{
    switch (role) {
    case SceneIndexRole:
        return m_sceneIndex;
    case AssignedPresetNameRole:
        return m_assignedPresetName;
    case AssignedPresetNameUiRole:
        return m_assignedPresetNameUi;
    default:
        return {};
    }
}

bool GW_DaliGearSceneListItem::setData(const QVariant &value, int role)
{
    // The page may change only its pending choice; the assigned name follows from the gear.
    if (role != AssignedPresetNameUiRole)
        return false;
    setAssignedPresetNameUi(value.toString());
    return true;
}

QHash<int, QByteArray> GW_DaliGearSceneListItem::roleNames() const
{
    return {{SceneIndexRole, "sceneIndex"},
            {AssignedPresetNameRole, "assignedPresetName"},
            {AssignedPresetNameUiRole, "assignedPresetNameUi"}};
}
