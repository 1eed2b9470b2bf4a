/*
 * Offers QML and C++ the preset list, with adding, copying and removing by name. Each preset holds
 * a pointer back to this model and uses it to find a free name and to reach the application
 * manager.
 */
#pragma once

#include "Frlk_DaliTypeAndConstant.h"
#include "GW_DaliLevelPresetListItem.h"
#include "ListModel.h"

#include <QList>
#include <QStringList>

class GW_ApplicationManager;

// The application's one list of named level presets, unique by name.
class GW_DaliLevelPresetsListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT

public:
    explicit GW_DaliLevelPresetsListModel(GW_ApplicationManager *manager, QObject *parent = nullptr);

    Q_INVOKABLE GW_DaliLevelPresetListItem *addPreset(
        const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &aFrlkPreset, const QString &aName);
    Q_INVOKABLE GW_DaliLevelPresetListItem *addPreset(
        const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &aFrlkPreset)
    {
        // Repeated calls give "Preset", "Preset(1)", "Preset(2)" and so on.
        return addPreset(aFrlkPreset, QStringLiteral("Preset"));
    }
    Q_INVOKABLE GW_DaliLevelPresetListItem *addPreset()
    {
        return addPreset(Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset());
    }
    // Copies pending edits too; returns null when no preset has that name.
    Q_INVOKABLE GW_DaliLevelPresetListItem *duplicatePreset(const QString &aName);
    Q_INVOKABLE void removePreset(const QString &aName);
    Q_INVOKABLE void clearPresets();

    // Null when there is none. The pointer is good only while the preset stays in the list.
    GW_DaliLevelPresetListItem *findPreset(const QString &name) const;
    bool containsPreset(const QString &name) const { return findPreset(name) != nullptr; }
    // The presets that the record holds, read from gear of that many RGBWAF
    // channels and primaries.
    QList<GW_DaliLevelPresetListItem *> findMatchingPresets(
        const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset, bool compareLevel, bool compareColour,
        int rgbwafChannels = 6, int primaries = 6) const;
    // Names in accepted pass even if taken; a preset being renamed gives its own current name
    // there.
    QString makeUniqueName(const QString &name, const QStringList &accepted) const;
    void refreshAllUiFromBackend();
    void updateAllBackendFromUi();
    GW_ApplicationManager *applicationManager() const { return m_manager; }

private:
    QList<GW_DaliLevelPresetListItem *> presets() const;

    // May be null, in which case list changes are not reported. It is not owned by the model.
    GW_ApplicationManager *m_manager;
};
