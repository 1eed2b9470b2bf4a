#pragma once

#include "QView2DItemFixtureBeam.h"

// A DALI gear's beam: the beam picture with the DALI badge above 20 pixels.
class QView2DItemDaliFixtureBeam : public QView2DItemFixtureBeam
{
public:
    QView2DItemDaliFixtureBeam(QView2DItemFixture *fixture, CFixtureBeam *beam);
    ~QView2DItemDaliFixtureBeam() override;

    void draw(QPainter *painter) override { drawIconBeam(painter); }
    void advance() override {}

protected:
    void paintIcon(QPainter &painter) override;

private:
    QPixmap icon;
};
