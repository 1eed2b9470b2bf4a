/*
 * Specialises the patched fixture for LED pixels: it supplies its own address member and the
 * unpatched value to the base class, which does the address, XML and description work. Given a
 * profile, the constructor builds channels and beams at once; the default constructor leaves that
 * to a later read.
 */
#include "CLedPixelFixture.h"

#include "CChannel.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CLedPixelFixture::CLedPixelFixture(CFXLFixture *fixtureProfile)
    : CFixture(&ledAddress)
{
    profile = fixtureProfile;
    size = 10;
    build();
}

CLedPixelFixture::CLedPixelFixture()
    : CFixture(&ledAddress)
{
}

CLedPixelFixture::~CLedPixelFixture()
{
    clearChannelsAndBeams();
}

void CLedPixelFixture::build()
{
    // Clearing first lets build run again without doubling channels; without a profile the fixture
    // stays empty.
    clearChannelsAndBeams();
    if (!profile)
        return;
    createBeamsAndChannels();
    // Every pixel channel fades and dims, whatever its profile type.
    for (CChannel *channel : channels) {
        channel->setFade(true);
        channel->setDimmer(true);
    }
    updateBoundingRect();
}

void CLedPixelFixture::setAddress(const CFixtureAddr *newAddress)
{
    assignAddress(newAddress, CLedPixelAddr::noAddress());
}

bool CLedPixelFixture::containsAddress(const CFixtureAddr *a) const
{
    return coversAddress(a, CLedPixelAddr::noAddress());
}

bool CLedPixelFixture::isPatched() const
{
    return ledAddress.getAddress() != 0;
}

void CLedPixelFixture::updateDisplayName()
{
    updateDescription("SPI Library");
}

void CLedPixelFixture::loadExtra(QXmlStreamReader *)
{
}

void CLedPixelFixture::saveExtra(QXmlStreamWriter *)
{
}

bool CLedPixelFixture::write(QXmlStreamWriter *w)
{
    // No pan or tilt; beams are stored as offsets inside the fixture.
    if (!writeFixtureStart(w, false))
        return false;
    // The extras go between start and content, the same place where read calls loadExtra.
    saveExtra(w);
    return writeFixtureEnd(*w, false);
}

bool CLedPixelFixture::read(QXmlStreamReader *r)
{
    if (!readFixtureAttributes(r, CLedPixelAddr::noAddress(), "CLedPixelFixture::read: address %1 of bus %2 ignored",
                               false))
        return false;
    loadExtra(r);
    return readFixtureContent(r, false);
}
