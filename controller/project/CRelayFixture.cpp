/*
 * Marks a DMX fixture as a relay, recognises the relay profile by its type number and builds a
 * shorter description for it.
 */
#include "CRelayFixture.h"

#include "CFXLFixture.h"

#include <QCoreApplication>

CRelayFixture::CRelayFixture(CFXLFixture *fixtureProfile)
    : CTrovaPro2DmxFixture(fixtureProfile)
{
}

CRelayFixture::~CRelayFixture() = default;

bool CRelayFixture::isRelay() const
{
    return true;
}

bool CRelayFixture::isRelayProfile(const CFXLFixture *relayProfile)
{
    return relayProfile && relayProfile->fixtureType == RelayProfileType;
}

void CRelayFixture::updateDisplayName()
{
    // The base call comes first because the description is then replaced whole. The first arg
    // fills the lower marker, %2, so address 5 in universe 2 reads ":2.5".
    CDmxFixture::updateDisplayName();
    // Name and address only: a relay has no library or channel count worth showing.
    description = QCoreApplication::translate("CRelayFixture", "Name") + QStringLiteral(": %1\n").arg(buildDisplayName())
                  + QCoreApplication::translate("CRelayFixture", "Address")
                  + QStringLiteral(":%3.%2\n").arg(dmxAddress.getAddress()).arg(dmxAddress.getUniverse());
}
