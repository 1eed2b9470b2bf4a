#pragma once

#include "QView2DItemFixture.h"

// A relay on the plan: a fixture item (kind 1) holding only relay beams,
// which show a relay badge in black or white as the picture beneath asks.
class QView2DItemRelay : public QView2DItemFixture
{
public:
    QView2DItemRelay(CFixture *fixture, QView2DWidget *widget);
    ~QView2DItemRelay() override;
};
