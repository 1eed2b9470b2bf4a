/*
 * Builds a fixture item with one relay beam per fixture beam, and works out its bounds last.
 */
#include "QView2DItemRelay.h"

#include "CFixture.h"
#include "QView2DItemRelayFixtureBeam.h"

QView2DItemRelay::QView2DItemRelay(CFixture *fixture, QView2DWidget *widget)
    : QView2DItemFixture(fixture, widget, true)
{
    // The standard beam items give way to relay beams.
    deleteChildren();
    // Bounds left over from the removed beams must not count.
    rect_ = QRectF();
    setSize(fixture->getSize(), fixture->getSize());
    for (CFixtureBeam *beam : fixture->getBeams())
        addBeam(new QView2DItemRelayFixtureBeam(this, beam));
    angle = fixture->getAngle();
    updateBounds();
}

QView2DItemRelay::~QView2DItemRelay() = default;
