#pragma once

#include "GW_DaliGearSceneListItem.h"
#include "ListModel.h"

#include <QPointer>

// The scenes of one gear, one row per scene.
class GW_DaliGearScenesListModel : public Vantor::Datamodels::ListModel
{
    Q_OBJECT

public:
    GW_DaliGearScenesListModel(GW_ApplicationManager *manager, GW_DaliGear *gear);

    // Each queues one bus job with the steps and console lines of the
    // action, then reads the scenes back.
    Q_INVOKABLE void resetScenes();
    Q_INVOKABLE void saveScenes();
    Q_INVOKABLE void refreshScenes();
    void refreshItemsFromGear();

    GW_DaliGearSceneListItem *sceneAt(int row) const;

private:
    // Tells when the application went first (this object may still get
    // a result from the event loop then).
    QPointer<GW_ApplicationManager> m_manager;
    GW_DaliGear *m_gear;
};
