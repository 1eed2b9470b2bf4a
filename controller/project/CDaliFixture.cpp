/*
 * Ties the shared fixture logic of CFixture to a DALI address: most methods call a base helper and
 * pass CDaliAddr::noAddress() for the unpatched case.
 */
#include "CDaliFixture.h"

#include "CChannel.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// The base receives a pointer to a member that is not constructed yet, so its constructor may
// store the pointer but not read through it. Without a profile the fixture has no beams or
// channels.
CDaliFixture::CDaliFixture(CFXLFixture *fixtureProfile)
    : CFixture(&daliAddress)
{
    profile = fixtureProfile;
    if (profile) {
        createBeamsAndChannels();
        for (CChannel *channel : channels)
            channel->setFade(true);
        updateBoundingRect();
    }
}

CDaliFixture::~CDaliFixture()
{
    // Done here because daliAddress, which the base points to, is already gone when the base
    // destructor runs.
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
    // Stored addresses count from 1, and 0 means unpatched; stored address 6 is displayed as 5.
    return daliAddress.getAddress() != 0;
}

void CDaliFixture::updateDisplayName()
{
    updateDescription("DALI Library");
    // Name and address (bus, then the short address counted from 0), as
    // the gear's tool tip shows it: "Name: #3.Hall", "Address:1.5".
    description = QCoreApplication::translate("CDaliFixture", "Name") + QStringLiteral(": %1\n").arg(buildDisplayName())
                  + QCoreApplication::translate("CDaliFixture", "Address")
                  + QStringLiteral(":%3.%2\n").arg(int(daliAddress.getAddress()) - 1).arg(daliAddress.getUniverse());
}

bool CDaliFixture::write(QXmlStreamWriter *w)
{
    if (!writeFixtureStart(w, false))
        return false;
    return writeFixtureEnd(*w, false);
}

bool CDaliFixture::read(QXmlStreamReader *r)
{
    // Attributes come first: the stream reader offers them only while it stands on the start
    // element.
    if (!readFixtureAttributes(r, CDaliAddr::noAddress(), "CDaliFixture::read: address %1 of bus %2 ignored", false))
        return false;
    return readFixtureContent(r, false);
}
