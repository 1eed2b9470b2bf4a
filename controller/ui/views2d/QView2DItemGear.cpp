/*
 * Adds one DALI beam item for each of the fixture's beams, then works out the bounds once size,
 * beams and angle are set.
 */
#include "QView2DItemGear.h"

#include "CFixture.h"
#include "QView2DItemDaliFixtureBeam.h"

QView2DItemGear::QView2DItemGear(CFixture *fixture, QView2DWidget *widget)
    : QView2DItemFixture(fixture, widget, false)
{
    setSize(fixture->getSize(), fixture->getSize());
    for (CFixtureBeam *beam : fixture->getBeams())
        addBeam(new QView2DItemDaliFixtureBeam(this, beam));
    angle = fixture->getAngle();
    updateBounds();
}

QView2DItemGear::~QView2DItemGear() = default;
