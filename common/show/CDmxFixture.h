#pragma once

#include "CDmxAddr.h"
#include "CFixture.h"

#include <QList>

class CFXLChannelPicture;
class CFXLWheelState;

// A patched fixture driven over DMX: a profile in its current mode placed at
// a DMX address, with one patched channel per profile channel, one beam per
// profile beam and one wheel state per channel picture of the profile (colour
// wheels, gobo wheels, prisms), which its beams animate while they render.
class CDmxFixture : public CFixture
{
public:
    // A fixture of the profile, unpatched, built from the profile.
    explicit CDmxFixture(CFXLFixture *profile);
    // An empty fixture for readers that set the profile later.
    CDmxFixture();
    ~CDmxFixture() override;

    void setAddress(const CFixtureAddr *address) override;
    bool containsAddress(const CFixtureAddr *address) const override;
    bool isPatched() const override;
    int getKind() const override { return 0; }
    // True when the fixture has a beam whose profile beam drives a channel,
    // and the profile's first beam has colour-mixing presets.
    bool hasColourMixing() const override;
    bool read(QXmlStreamReader *reader) override;
    bool write(QXmlStreamWriter *writer) override;
    void updateDisplayName() override;

    // Rebuilds channels, beams and wheel states from the profile.
    virtual void rebuildFromProfile();
    // Takes another copy of the same profile (same file key, channel and
    // beam counts); false and no change otherwise.
    virtual bool changeProfile(CFXLFixture *newProfile);
    virtual void loadExtra(QXmlStreamReader *reader);
    virtual void saveExtra(QXmlStreamWriter *writer);

    const CDmxAddr &getDmxAddress() const { return dmxAddress; }
    CFixtureBeam *getBeamAt(int index) const { return beams.value(index, nullptr); }

    // One state per channel picture of the profile, in the profile's order.
    const QList<CFXLWheelState *> &getElementStates() const { return elementStates; }
    CFXLWheelState *getElementState(const CFXLChannelPicture *picture) const;

protected:
    void setProfile(CFXLFixture *newProfile);
    void rebuildElementStates();
    void setChannelFlagsFromProfile();

    CDmxAddr dmxAddress;
    QList<CFXLWheelState *> elementStates;
};
