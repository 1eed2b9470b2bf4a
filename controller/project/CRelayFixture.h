#pragma once

#include "CTrovaPro2DmxFixture.h"

// A fixture of the relay profile: a DMX fixture whose channels switch relays.
// Its description shows only its name and address.
class CRelayFixture : public CTrovaPro2DmxFixture
{
public:
    explicit CRelayFixture(CFXLFixture *profile);
    ~CRelayFixture() override;

    bool isRelay() const override;
    void updateDisplayName() override;

    // The profile type number of the relay profile.
    static constexpr int RelayProfileType = 12;
    static bool isRelayProfile(const CFXLFixture *profile);
};
