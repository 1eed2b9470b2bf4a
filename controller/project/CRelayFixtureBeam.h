#pragma once

#include "CDmxFixtureBeam.h"

// The beam of a relay fixture: never drawn as an unlit beam; its colour
// shows the relay state (white when on, the relay colour otherwise).
class CRelayFixtureBeam : public CDmxFixtureBeam
{
public:
    CRelayFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index);
    ~CRelayFixtureBeam() override;

    void update(CDmxFixtureData *data) override;
    bool isDark() const override;

    // The relay is on: channel 0 holds the preset at flat index 1 of the
    // profile's first channel (the on state). The beam's colour shows it.
    bool isOn() const { return on; }
    static bool isOnState(CFixture *fixture, const CDmxFixtureData *data);

private:
    bool on = false;
};
