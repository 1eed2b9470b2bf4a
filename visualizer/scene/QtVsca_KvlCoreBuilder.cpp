/*
 * Makes the shared core build the visualizer's own fixture and beam classes; objects built before
 * install() keep the class they were created with.
 */
#include "QtVsca_KvlCoreBuilder.h"

#include "CVscaFixture.h"
#include "CVscaLight.h"
#include "QtKvlCore.h"

CFixture *QtVsca_KvlCoreBuilder::createFixture(CFXLFixture *profile, int)
{
    return new CVscaFixture(profile);
}

CFixtureBeam *QtVsca_KvlCoreBuilder::createFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index)
{
    return new CVscaLight(fixture, profileBeam, index);
}

void QtVsca_KvlCoreBuilder::install()
{
    QtKvlCore::instance()->setBuilder(new QtVsca_KvlCoreBuilder());
}
