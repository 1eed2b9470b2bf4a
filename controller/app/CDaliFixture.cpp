/*
 * Fits the common CFixture code to DALI by handing its helpers CDaliAddr::noAddress() and the DALI
 * texts, and by taking address 0 as not patched.
 */
#include "CDaliFixture.h"

#include "CChannel.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CDaliFixture::CDaliFixture(CFXLFixture *fixtureProfile)
    : CFixture(&daliAddress)
{
    profile = fixtureProfile;
    if (profile) {
        createBeamsAndChannels();
        // Needs the channels made just before; without a profile there are none to set.
        for (CChannel *channel : channels)
            channel->setFade(true);
        updateBoundingRect();
    }
}

CDaliFixture::~CDaliFixture()
{
    clearChannelsAndBeams();
}

void CDaliFixture::setAddress(const CFixtureAddr *newAddress)
{
    assignAddress(newAddress, CDaliAddr::noAddress());
}

bool CDaliFixture::containsAddress(const CFixtureAddr *a) const
{
    return coversAddress(a, CDaliAddr::noAddress());
}

bool CDaliFixture::isPatched() const
{
    return daliAddress.getAddress() != 0;
}

void CDaliFixture::updateDisplayName()
{
    updateDescription("DALI Library");
}

bool CDaliFixture::write(QXmlStreamWriter *w)
{
    if (!writeFixtureStart(w, false))
        return false;
    return writeFixtureEnd(*w, false);
}

bool CDaliFixture::read(QXmlStreamReader *r)
{
    // The attributes come first, because the XML reader offers them only while it stands on the
    // start element.
    if (!readFixtureAttributes(r, CDaliAddr::noAddress(), "CDaliFixture::read: address %1 of bus %2 ignored", false))
        return false;
    return readFixtureContent(r, false);
}
