#include "QtKvlCoreBuilder.h"

// The shared core creates no model object of its own: until a program installs
// a builder that knows the show classes, every factory operation gives null
// and the callers treat that as "could not create".
CShow *QtKvlCoreBuilder::createShow()
{
    return nullptr;
}

CFixture *QtKvlCoreBuilder::createFixture(CFXLFixture *, int)
{
    return nullptr;
}

CFixtureBeam *QtKvlCoreBuilder::createFixtureBeam(CFixture *, CFXLBeam *, int)
{
    return nullptr;
}

CScene *QtKvlCoreBuilder::createScene()
{
    return nullptr;
}
