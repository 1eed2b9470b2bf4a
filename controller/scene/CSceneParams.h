#pragma once

#include "CScene.h"

#include <QList>

class CSceneArchi;

// The settings of a controller scene that the scene panel fills and the
// scene edit command applies in one step: the generic scene settings, the
// selection flag, the locked flag and the slot start ticks.
struct CSceneParams
{
    CScene::Params generic;
    bool selectionFlag = true;
    bool locked = false;
    QList<qint32> slotTicks;

    // The scene's current settings (defaults for null).
    static CSceneParams read(const CSceneArchi *scene);
    // The generic settings; slots that differ element by element replace
    // the scene's and its slots are refreshed (sequences keep slots, the
    // other kinds have none to replace); then locked and the selection flag.
    void applyTo(CSceneArchi *scene) const;

    bool operator==(const CSceneParams &other) const;
    bool operator!=(const CSceneParams &other) const { return !(*this == other); }
};
