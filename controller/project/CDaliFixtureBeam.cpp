/*
 * Adds nothing of its own; construction passes straight to CDmxFixtureBeam.
 */
#include "CDaliFixtureBeam.h"

CDaliFixtureBeam::CDaliFixtureBeam(CFixture *owner, CFXLBeam *beamProfile, int beamIndex)
    : CDmxFixtureBeam(owner, beamProfile, beamIndex)
{
}

CDaliFixtureBeam::~CDaliFixtureBeam() = default;
