#pragma once

#include "CShowWithScene.h"

class CArea;

// The controller-side show: named selections bound to areas, and the area
// update hook that the project fills in.
class CShowArchi : public CShowWithScene
{
public:
    CShowArchi();
    ~CShowArchi() override;

    // Deletes through this show's own DeleteFixture.
    bool DeleteFixtures(const QList<CFixture *> &fixtures) override;

    // Called after fixtures of the area left or came back into the patch;
    // nothing here, the controller's project refreshes the area's scenes.
    virtual void updateArea(CArea *area);
};
