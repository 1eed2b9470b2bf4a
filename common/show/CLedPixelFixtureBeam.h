#pragma once

#include "CFixtureBeam.h"

#include <QMutex>

// The beam of an LED-pixel fixture: shows its pixel colour, dimmed through
// the fixture's dimmer range, as a plain square.
class CLedPixelFixtureBeam : public CFixtureBeam
{
public:
    CLedPixelFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index);
    ~CLedPixelFixtureBeam() override;

    // Fills the image with the current colour.
    void render() override;
    void update(CDmxFixtureData *data) override;

private:
    QMutex lock;
    // The colour the picture holds (none before the first fill): an
    // unchanged pixel is not filled again.
    bool filled = false;
    QRgb filledColour = 0;
};
