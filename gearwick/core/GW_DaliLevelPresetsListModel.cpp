/*
 * Keeps the named presets in one list, where the name is the key that callers and the application
 * manager use. New and copied presets get a free name before they are appended. Removal takes the
 * row out first and then reports the name with an empty replacement. Bulk operations walk a
 * separate list of pointers from presets(), so the model's own list may change meanwhile.
 */
#include "GW_DaliLevelPresetsListModel.h"

#include "GW_ApplicationManager.h"

#include <QPointer>
#include <QRegularExpression>

GW_DaliLevelPresetsListModel::GW_DaliLevelPresetsListModel(GW_ApplicationManager *manager, QObject *parent)
    : ListModel(new GW_DaliLevelPresetListItem(), parent), m_manager(manager)
{
}

// Returns a new list at each call; items of another type are left out.
QList<GW_DaliLevelPresetListItem *> GW_DaliLevelPresetsListModel::presets() const
{
    QList<GW_DaliLevelPresetListItem *> list;
    for (Vantor::Datamodels::AbstractListItem *item : items()) {
        if (auto *preset = qobject_cast<GW_DaliLevelPresetListItem *>(item))
            list << preset;
    }
    return list;
}

GW_DaliLevelPresetListItem *GW_DaliLevelPresetsListModel::addPreset(
    const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &aFrlkPreset, const QString &aName)
{
    // The name is settled while the item is outside the list. Its constructor checks again and
    // finds the name free, so it stays as chosen here.
    auto *preset = new GW_DaliLevelPresetListItem(makeUniqueName(aName, {}), aFrlkPreset, this);
    append(preset);
    return preset;
}

GW_DaliLevelPresetListItem *GW_DaliLevelPresetsListModel::duplicatePreset(const QString &aName)
{
    const GW_DaliLevelPresetListItem *source = findPreset(aName);
    if (!source)
        return nullptr;
    // The source holds the name itself, so the copy is always numbered: "Evening" gives
    // "Evening(1)", or "Evening(2)" if that is taken.
    auto *preset = new GW_DaliLevelPresetListItem(makeUniqueName(aName, {}), *source, this);
    append(preset);
    return preset;
}

void GW_DaliLevelPresetsListModel::removePreset(const QString &aName)
{
    GW_DaliLevelPresetListItem *preset = findPreset(aName);
    if (!preset)
        return;
    // The row goes first, so the name is no longer found in the list when the application manager
    // is told.
    removeRow(indexFromItem(preset).row());
    if (m_manager)
        m_manager->renameLevelPresetInGears(aName, QString());
}

void GW_DaliLevelPresetsListModel::clearPresets()
{
    // Only the presets there now: a scene the gear keeps after its removal
    // reads back as a new preset, which stays, so the walk always ends.
    QList<QPointer<GW_DaliLevelPresetListItem>> toRemove;
    for (GW_DaliLevelPresetListItem *preset : presets())
        toRemove << preset;
    // The call to the application manager may change the list, so each pointer is tested and its
    // row looked up again just before removal.
    for (const QPointer<GW_DaliLevelPresetListItem> &preset : std::as_const(toRemove)) {
        if (!preset)
            continue;
        const int row = indexFromItem(preset).row();
        if (row < 0)
            continue;
        // Copied beforehand, as the item may be gone once its row is removed.
        const QString name = preset->getName();
        removeRow(row);
        if (m_manager)
            m_manager->renameLevelPresetInGears(name, QString());
    }
}

GW_DaliLevelPresetListItem *GW_DaliLevelPresetsListModel::findPreset(const QString &name) const
{
    return qobject_cast<GW_DaliLevelPresetListItem *>(
        findItemByRoleValue(name, GW_DaliLevelPresetListItem::NameRole));
}

// Several presets can match, because only names are unique, not contents.
QList<GW_DaliLevelPresetListItem *> GW_DaliLevelPresetsListModel::findMatchingPresets(
    const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset, bool compareLevel, bool compareColour,
    int rgbwafChannels, int primaries) const
{
    QList<GW_DaliLevelPresetListItem *> list;
    for (GW_DaliLevelPresetListItem *p : presets()) {
        if (p->matchesLibraryPreset(preset, compareLevel, compareColour, rgbwafChannels, primaries))
            list << p;
    }
    return list;
}

// Returns the name itself if it is free or in accepted. With "Preset" and "Preset(1)" present,
// "Preset" first becomes "Preset(1)" and then "Preset(2)"; a taken "Scene(9)" goes on to
// "Scene(10)".
QString GW_DaliLevelPresetsListModel::makeUniqueName(const QString &name, const QStringList &accepted) const
{
    static const QRegularExpression numbered(QStringLiteral("\\((\\d+)\\)$"));
    QString candidate = name;
    // Each round makes the number one higher; the list is finite, so this ends.
    while (!accepted.contains(candidate) && containsPreset(candidate)) {
        const QRegularExpressionMatch match = numbered.match(candidate);
        if (match.hasMatch())
            candidate = candidate.left(match.capturedStart())
                        + QStringLiteral("(%1)").arg(match.captured(1).toULongLong() + 1);
        else
            candidate += QStringLiteral("(1)");
    }
    return candidate;
}

void GW_DaliLevelPresetsListModel::refreshAllUiFromBackend()
{
    for (GW_DaliLevelPresetListItem *p : presets())
        p->refreshUiFromBackend();
}

// Unmodified presets return at once; each modified one makes its own call to the application
// manager.
void GW_DaliLevelPresetsListModel::updateAllBackendFromUi()
{
    for (GW_DaliLevelPresetListItem *p : presets())
        p->updateBackendFromUi();
}
