/*
 * Sorts the channels and presets of a beam into ready lookups. analyse() walks the channels and
 * fills the preset pointers, preset lists and pictures; hasPicture() and getDimmerChannel() answer
 * from that result, so it has to run again after the channels change. getChannelsOfGroup() reads
 * the channel list directly and does not depend on it.
 */
#include "CFXLBeam.h"

#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLPreset.h"

#include <algorithm>

CFXLBeam::CFXLBeam(CFXLFixture *owner)
    : x(0.0f)
    , y(0.0f)
    , dimmerPreset(nullptr)
    , shutterOpenPreset(nullptr)
    , shutterClosedPreset(nullptr)
    , strobePreset(nullptr)
    , irisPreset(nullptr)
    , colorMixing(0)
    , fixture(owner)
{
}

CFXLBeam::~CFXLBeam() = default;

bool CFXLBeam::hasChannel(const CFXLChannel *channel) const
{
    // Compares pointers, not contents; the cast only matches the list's element type.
    return channels.contains(const_cast<CFXLChannel *>(channel));
}

bool CFXLBeam::hasPicture(const CFXLChannelPicture *picture) const
{
    return pictures.contains(const_cast<CFXLChannelPicture *>(picture));
}

namespace {

int orderRank(int type)
{
    // The position in this table is the rank: type 7 gives 0, type 13 gives 2, and a type not
    // listed gives 7, behind all listed ones.
    static const int order[] = {7, 15, 13, 17, 19, 16, 14};
    for (int i = 0; i < int(sizeof(order) / sizeof(order[0])); ++i) {
        if (order[i] == type)
            return i;
    }
    return int(sizeof(order) / sizeof(order[0]));
}

} // namespace

bool CFXLBeam::compareChannelOrder(const CFXLChannel *a, const CFXLChannel *b)
{
    const int ra = orderRank(a->type);
    const int rb = orderRank(b->type);
    if (ra != rb)
        return ra < rb;
    // Reached with different types only when neither is listed: types 3 and 20 both rank 7, and 3
    // goes first.
    return a->type < b->type;
}

QList<CFXLChannel *> CFXLBeam::getChannelsOfGroup(int group) const
{
    // A group outside 0 to 6 returns the whole list in its own order, including the MSB channels
    // that the filter below leaves out.
    if (group < 0 || group > 6)
        return channels;
    QList<CFXLChannel *> result;
    for (CFXLChannel *channel : channels) {
        if (!channel->isMsb() && CFXLFixture::channelGroupOfType(channel->type) == group)
            result.append(channel);
    }
    // Stable, so channels of the same type keep their order from the beam's list.
    std::stable_sort(result.begin(), result.end(), &CFXLBeam::compareChannelOrder);
    return result;
}

CFXLChannel *CFXLBeam::getDimmerChannel() const
{
    // Null until analyse() has found a default dimmer preset.
    return dimmerPreset ? dimmerPreset->channel : nullptr;
}

void CFXLBeam::analyse()
{
    dimmerPreset = nullptr;
    shutterOpenPreset = nullptr;
    shutterClosedPreset = nullptr;
    strobePreset = nullptr;
    irisPreset = nullptr;
    // The loop below appends, so without clearing a second call would enter each preset twice.
    colorPresets.clear();
    colorSlotPresets.clear();
    panTiltPresets.clear();
    pictures.clear();

    for (CFXLChannel *channel : channels) {
        // A channel skipped here does not contribute its picture either.
        if (channel->isMsb() || channel->getNumberOfPresets() == 0)
            continue;
        const bool dimmerOrShutter = channel->type == 7 || channel->type == 15;
        for (const QList<CFXLPreset *> &range : channel->presets) {
            for (CFXLPreset *preset : range) {
                const int t = preset->type;
                if (t == 1) {
                    colorSlotPresets.append(preset);
                } else if (t == 4 || t == 5) {
                    // Cheap tests first: counting the beams of a channel walks them all.
                    if (dimmerOrShutter && preset->isDefault && !channel->drivesSeveralBeams())
                        dimmerPreset = preset;
                } else if (t == 12 || t == 13) {
                    if (channel->type == 13 && preset->isDefault)
                        irisPreset = preset;
                } else if (t == 19) {
                    // The single pointers keep the last match: a later channel or range with a
                    // fitting preset replaces an earlier one.
                    if (dimmerOrShutter)
                        shutterOpenPreset = preset;
                } else if (t == 20) {
                    if (dimmerOrShutter)
                        shutterClosedPreset = preset;
                } else if (t == 21) {
                    if (dimmerOrShutter)
                        strobePreset = preset;
                } else if (t == 63 || t == 64) {
                    panTiltPresets.append(preset);
                } else if ((t >= 65 && t <= 67) || (t >= 78 && t <= 89)) {
                    // The last colour preset met decides the value: 2 for types 65 to 67 and 78 to
                    // 89, 1 for 69 to 71.
                    colorMixing = 2;
                    colorPresets.append(preset);
                } else if (t >= 69 && t <= 71) {
                    colorMixing = 1;
                    colorPresets.append(preset);
                }
            }
        }
        // Channels may share a picture; it is listed once, at its first channel's place.
        if (channel->picture && !pictures.contains(channel->picture))
            pictures.append(channel->picture);
    }
}
