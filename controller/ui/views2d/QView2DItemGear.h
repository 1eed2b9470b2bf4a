#pragma once

#include "QView2DItemFixture.h"

// A DALI gear on the plan: a fixture item (kind 1) whose beams show the DALI
// badge over the gear's live picture.
class QView2DItemGear : public QView2DItemFixture
{
public:
    QView2DItemGear(CFixture *fixture, QView2DWidget *widget);
    ~QView2DItemGear() override;
};
