#pragma once

#include "QtKvlCoreBuilder.h"

// The visualizer's core builder: the shared model creates every DMX fixture
// as a CVscaFixture and every beam as a CVscaLight.
class QtVsca_KvlCoreBuilder : public QtKvlCoreBuilder
{
public:
    CFixture *createFixture(CFXLFixture *profile, int kind) override;
    CFixtureBeam *createFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index) override;

    // Installs a builder of this class in the core singleton.
    static void install();
};
