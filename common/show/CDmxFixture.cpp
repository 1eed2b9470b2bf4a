/*
 * Builds and maintains a fixture driven over DMX from its profile: channels, beams, wheel states
 * and channel flags. rebuildFromProfile makes all of them anew, while changeProfile moves the
 * existing ones to an equivalent profile. Beams look up the wheel states through the fixture as
 * they render, so the states must outlive the beams' last use of them. Reading and writing lean on
 * the base class, with loadExtra and saveExtra called in between for subclasses.
 */
#include "CDmxFixture.h"

#include "CChannel.h"
#include "CFixtureBeam.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLChannelPicture.h"
#include "CFXLFixture.h"
#include "CFXLWheelState.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

bool isFadeType(int type)
{
    return (type >= 1 && type <= 4) || type == 6 || type == 7 || type == 9 || (type >= 12 && type <= 14)
           || type == 16 || type == 20 || (type >= 25 && type <= 31) || type == 34 || (type >= 43 && type <= 53);
}

bool isColourMixingType(int type)
{
    // Both ranges lie inside isFadeType too, so a channel made a dimmer for its colour mixing
    // carries both flags.
    return (type >= 25 && type <= 31) || (type >= 43 && type <= 53);
}

} // namespace

// The base gets a pointer to a member that is constructed after it, so the base constructor must
// not read through it. The virtual rebuildFromProfile runs in this class's version here, not in a
// subclass's.
CDmxFixture::CDmxFixture(CFXLFixture *fixtureProfile)
    : CFixture(&dmxAddress)
{
    profile = fixtureProfile;
    rebuildFromProfile();
}

CDmxFixture::CDmxFixture()
    : CFixture(&dmxAddress)
{
}

CDmxFixture::~CDmxFixture()
{
    // Beams read the wheel states while they render: drop them first.
    clearChannelsAndBeams();
    qDeleteAll(elementStates);
    elementStates.clear();
}

void CDmxFixture::setProfile(CFXLFixture *newProfile)
{
    // Only the pointer changes; channels, beams and wheel states follow when rebuildFromProfile is
    // called.
    profile = newProfile;
}

void CDmxFixture::rebuildFromProfile()
{
    if (profile && profile->fixtureType == 10)
        size = 10;
    // Beams go before the states they read, as in the destructor. Without a profile the fixture
    // stays empty.
    clearChannelsAndBeams();
    qDeleteAll(elementStates);
    elementStates.clear();
    if (!profile)
        return;
    createBeamsAndChannels();
    rebuildElementStates();
    setChannelFlagsFromProfile();
    updateBoundingRect();
    displayNameDirty = true;
}

void CDmxFixture::rebuildElementStates()
{
    qDeleteAll(elementStates);
    elementStates.clear();
    if (!profile)
        return;
    for (CFXLChannelPicture *picture : profile->channelPictures) {
        if (picture)
            elementStates.append(new CFXLWheelState(picture));
    }
}

void CDmxFixture::setChannelFlagsFromProfile()
{
    if (!profile)
        return;
    const int count = qMin(channels.size(), profile->getNumberOfChannels());
    // With types 25, 26 and 7 only the last becomes a dimmer; with 25 and 26 alone both do.
    bool hasDimmerChannel = false;
    for (int i = 0; i < count; ++i) {
        if (CFXLChannel *c = profile->getChannel(i))
            hasDimmerChannel = hasDimmerChannel || c->type == 7;
    }
    // Flags already set (by the user or a file) stay set.
    for (int i = 0; i < count; ++i) {
        CFXLChannel *c = profile->getChannel(i);
        if (!c)
            continue;
        CChannel *channel = channels.at(i);
        if (isFadeType(c->type))
            channel->setFade(true);
        if (c->type == 7 || (!hasDimmerChannel && isColourMixingType(c->type)))
            channel->setDimmer(true);
    }
}

CFXLWheelState *CDmxFixture::getElementState(const CFXLChannelPicture *picture) const
{
    for (CFXLWheelState *state : elementStates) {
        // Compared by pointer: a picture from another copy of the profile finds no state.
        if (state->picture == picture)
            return state;
    }
    return nullptr;
}

bool CDmxFixture::changeProfile(CFXLFixture *newProfile)
{
    if (!newProfile || !profile)
        return false;
    if (newProfile->getFileKey() != profile->getFileKey()
        || newProfile->getNumberOfChannels() != profile->getNumberOfChannels()
        || newProfile->getBeams().size() != beams.size())
        return false;
    const QList<CFXLBeam *> newBeams = newProfile->getBeams();
    for (int i = 0; i < beams.size(); ++i) {
        CFixtureBeam *beam = beams.at(i);
        CFXLBeam *pb = newBeams.at(i);
        beam->setFXLBeam(pb);
        // Fractions are cut: a size of 50 and an x of 0.25 give an offset of 12.
        if (pb)
            beam->setOffset(QPoint(int(float(size) * pb->x), int(float(size) * pb->y)));
    }
    // Wheel states keep their order and move to the new pictures index by index.
    const QList<CFXLChannelPicture *> &pictures = newProfile->channelPictures;
    while (elementStates.size() > pictures.size())
        delete elementStates.takeLast();
    for (int i = 0; i < pictures.size(); ++i) {
        if (i < elementStates.size())
            elementStates.at(i)->picture = pictures.at(i);
        else
            elementStates.append(new CFXLWheelState(pictures.at(i)));
    }
    // The channels are kept as objects, so their values and output modes survive the change.
    profile = newProfile;
    setChannelFlagsFromProfile();
    updateBoundingRect();
    displayNameDirty = true;
    return true;
}

void CDmxFixture::setAddress(const CFixtureAddr *newAddress)
{
    assignAddress(newAddress, CDmxAddr::noAddress());
}

bool CDmxFixture::containsAddress(const CFixtureAddr *a) const
{
    return coversAddress(a, CDmxAddr::noAddress());
}

bool CDmxFixture::isPatched() const
{
    return dmxAddress.getAddress() != 0;
}

bool CDmxFixture::hasColourMixing() const
{
    CFixtureBeam *first = getFirstBeam();
    return first && !first->getFXLChannels().isEmpty() && profile && profile->hasColor(0);
}

void CDmxFixture::updateDisplayName()
{
    updateDescription("Library");
}

void CDmxFixture::loadExtra(QXmlStreamReader *)
{
}

void CDmxFixture::saveExtra(QXmlStreamWriter *)
{
}

bool CDmxFixture::write(QXmlStreamWriter *w)
{
    // Profiles of type 2 and above have no pan or tilt to store.
    if (!writeFixtureStart(w, profile && profile->fixtureType < 2))
        return false;
    // Runs only after the start was written; read calls loadExtra likewise between the attributes
    // and the content.
    saveExtra(w);
    return writeFixtureEnd(*w, true);
}

bool CDmxFixture::read(QXmlStreamReader *r)
{
    if (!readFixtureAttributes(r, CDmxAddr::noAddress(), "CDmxFixture::read: address %1 of universe %2 ignored", true))
        return false;
    loadExtra(r);
    return readFixtureContent(r, true);
}
