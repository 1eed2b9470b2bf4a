/*
 * Turns the preset held by a relay's first channel into a beam colour: each update reads the
 * state, picks the colour and renders.
 */
#include "CRelayFixtureBeam.h"

#include "CDmxFixtureData.h"
#include "CFXLChannel.h"
#include "CFixture.h"

CRelayFixtureBeam::CRelayFixtureBeam(CFixture *owner, CFXLBeam *beamProfile, int beamIndex)
    : CDmxFixtureBeam(owner, beamProfile, beamIndex)
{
}

CRelayFixtureBeam::~CRelayFixtureBeam() = default;

bool CRelayFixtureBeam::isOnState(CFixture *owner, const CDmxFixtureData *data)
{
    if (!owner || !data || data->getNumberOfChannels() < 1)
        return false;
    CFXLChannel *first = owner->getFXLChannel(0);
    // A profile without this channel or preset leaves onPreset null, and the test below then gives
    // false, even when the data's own preset is null too.
    CFXLPreset *onPreset = first ? first->getPreset(1) : nullptr;
    return onPreset && data->getPresetValue(0).preset == onPreset;
}

void CRelayFixtureBeam::update(CDmxFixtureData *data)
{
    CDmxFixtureBeam::update(data);
    on = isOnState(getFixture(), data);
    // The colour alone shows the state: white when on, the relay kind's
    // colour of the style ("#8FFFBF") otherwise.
    color = on ? QColor(Qt::white) : QColor(0x8F, 0xFF, 0xBF);
    render();
}

bool CRelayFixtureBeam::isDark() const
{
    return false;
}
