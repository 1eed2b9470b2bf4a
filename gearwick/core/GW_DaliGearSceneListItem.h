#pragma once

#include "AbstractListItem.h"

#include <QPointer>

class GW_ApplicationManager;
class GW_DaliGear;

// One scene of a gear: the name of the level preset the gear holds there
// ("" for none) and the name chosen on the page, pending.
class GW_DaliGearSceneListItem : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(int sceneIndex READ getSceneIndex CONSTANT)
    Q_PROPERTY(QString assignedPresetName READ getAssignedPresetName NOTIFY assignedPresetNameChanged)
    Q_PROPERTY(QString assignedPresetNameUi READ getAssignedPresetNameUi WRITE setAssignedPresetNameUi NOTIFY
                   assignedPresetNameUiChanged)

public:
    enum Roles { SceneIndexRole = 257, AssignedPresetNameRole, AssignedPresetNameUiRole };

    GW_DaliGearSceneListItem(GW_ApplicationManager *manager, int sceneIndex, const QString &assignedName,
                             GW_DaliGear *gear);

    int getSceneIndex() const { return m_sceneIndex; }
    QString getAssignedPresetName() const { return m_assignedPresetName; }
    void setAssignedPresetName(const QString &name);
    QString getAssignedPresetNameUi() const { return m_assignedPresetNameUi; }
    void setAssignedPresetNameUi(const QString &name);

    // Sends the assigned preset to the gear (or takes the gear out of the
    // scene) as a bus job, then reads the scene back.
    void writeToGear();
    // Reads the scene from the library's cache and names its preset
    // (creating one when none matches). GUI thread.
    void refreshFromGear();

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void assignedPresetNameChanged();
    void assignedPresetNameUiChanged();

private:
    // Tells when the application went first (this object may still get
    // a result from the event loop then).
    QPointer<GW_ApplicationManager> m_manager;
    GW_DaliGear *m_gear;
    int m_sceneIndex;
    QString m_assignedPresetName;
    QString m_assignedPresetNameUi;
};
