/*
 * Answers false to isRelay by default; a relay class overrides it.
 */
#include "CTrovaPro2DmxFixture.h"

CTrovaPro2DmxFixture::CTrovaPro2DmxFixture(CFXLFixture *fixtureProfile)
    : CDmxFixture(fixtureProfile)
{
}

CTrovaPro2DmxFixture::~CTrovaPro2DmxFixture() = default;

bool CTrovaPro2DmxFixture::isRelay() const
{
    return false;
}
