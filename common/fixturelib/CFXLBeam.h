#pragma once

#include <QList>

class CFXLChannel;
class CFXLChannelPicture;
class CFXLFixture;
class CFXLPreset;

// One light-emitting cell of a profile. Knows its place in the fixture's beam
// grid, the channels of the current mode that drive it and which of their
// presets set its dimmer, shutter, strobe, iris, colour and pan/tilt.
class CFXLBeam
{
public:
    explicit CFXLBeam(CFXLFixture *owner);
    virtual ~CFXLBeam();

    void addChannel(CFXLChannel *channel) { channels.append(channel); }
    bool hasChannel(const CFXLChannel *channel) const;
    bool hasPicture(const CFXLChannelPicture *picture) const;
    const QList<CFXLChannel *> &getChannels() const { return channels; }
    // Channels of a group (0 to 6) without coarse bytes, in channel order;
    // any other group gives every channel unsorted.
    QList<CFXLChannel *> getChannelsOfGroup(int group) const;
    CFXLChannel *getDimmerChannel() const;
    bool hasDimmer() const { return dimmerPreset != nullptr; }
    bool hasPanTilt() const { return !panTiltPresets.isEmpty(); }
    bool hasStrobe() const { return strobePreset != nullptr; }
    bool hasColor() const { return !colorPresets.isEmpty(); }
    // Classifies the presets of the beam's channels.
    void analyse();

    // True when a sorts before b in the channel order of the editors.
    static bool compareChannelOrder(const CFXLChannel *a, const CFXLChannel *b);

    float x;
    float y;
    QList<CFXLChannel *> channels;
    QList<CFXLChannelPicture *> pictures;
    CFXLPreset *dimmerPreset;
    CFXLPreset *shutterOpenPreset;
    CFXLPreset *shutterClosedPreset;
    CFXLPreset *strobePreset;
    CFXLPreset *irisPreset;
    QList<CFXLPreset *> colorPresets;
    QList<CFXLPreset *> colorSlotPresets;
    QList<CFXLPreset *> panTiltPresets;
    int colorMixing;
    CFXLFixture *fixture;

private:
    CFXLBeam(const CFXLBeam &) = delete;
    CFXLBeam &operator=(const CFXLBeam &) = delete;
};
