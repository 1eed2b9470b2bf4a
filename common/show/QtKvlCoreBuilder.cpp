#include "QtKvlCoreBuilder.h"

#include "CDmxFixture.h"
#include "CDmxFixtureBeam.h"
#include "CScene.h"
#include "CShow.h"

// The shared defaults: a plain show, a DMX fixture whatever the kind asked
// for, a DMX beam and a plain scene. The programs' builders override what
// they need (the controller makes relay and LED-pixel fixtures).
CShow *QtKvlCoreBuilder::createShow()
{
    return new CShow();
}

CFixture *QtKvlCoreBuilder::createFixture(CFXLFixture *profile, int)
{
    return new CDmxFixture(profile);
}

CFixtureBeam *QtKvlCoreBuilder::createFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index)
{
    return new CDmxFixtureBeam(fixture, profileBeam, index);
}

CScene *QtKvlCoreBuilder::createScene()
{
    return new CScene();
}
