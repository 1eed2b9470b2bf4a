#pragma once

#include "CDmxFixtureBeam.h"

// The beam of a DALI gear; drawn like a DMX beam from its record.
class CDaliFixtureBeam : public CDmxFixtureBeam
{
public:
    CDaliFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index);
    ~CDaliFixtureBeam() override;
};
