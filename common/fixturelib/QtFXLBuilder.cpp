#include "QtFXLBuilder.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"

QtFXLBuilder::~QtFXLBuilder() = default;

CFXLFixture *QtFXLBuilder::createFixture(const QString &fileName, bool quickLoad)
{
    return new CFXLFixture(fileName, quickLoad);
}

CFXLFixture *QtFXLBuilder::createFixture()
{
    return new CFXLFixture();
}

CFXLMode *QtFXLBuilder::createMode(const CFXLMode *source)
{
    return new CFXLMode(source);
}

CFXLMode *QtFXLBuilder::createMode()
{
    return new CFXLMode();
}

CFXLChannel *QtFXLBuilder::createChannel(const CFXLChannel *source)
{
    return new CFXLChannel(source);
}

CFXLChannel *QtFXLBuilder::createChannel()
{
    return new CFXLChannel();
}

CFXLBeam *QtFXLBuilder::createBeam(CFXLFixture *fixture)
{
    return new CFXLBeam(fixture);
}

CFXLPreset *QtFXLBuilder::createPreset(const CFXLPreset *source)
{
    return new CFXLPreset(source);
}

CFXLPreset *QtFXLBuilder::createPreset()
{
    return new CFXLPreset();
}
