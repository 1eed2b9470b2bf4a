#pragma once

#include <QList>
#include <QString>
#include <QVector>

class CFXLChannel;
class CFXLFixture;

// Builds small profiles in code, for the built-in demo project and the
// benchmarks: channels with one DMX range of presets, one mode, and its
// beams in a row. Everything is made through the library's builder and
// belongs to the caller. A dimmer preset (type 4) is its channel's default.
class CFXLCodeProfile
{
public:
    struct Preset
    {
        int type;
        int dmxStart;
        int dmxEnd;
    };

    // A channel of that type holding the presets (none: an empty channel),
    // driving the listed beams (none: every beam).
    static CFXLChannel *channel(int type, const QList<Preset> &presets, const QVector<int> &beams = {});
    // A channel with one preset over the whole range 0..255.
    static CFXLChannel *fullRangeChannel(int type, int presetType);
    // Makes the two channels (at these mode positions) one 16-bit pair.
    static void pair(CFXLChannel *coarse, int coarseIndex, CFXLChannel *fine, int fineIndex);
    // A profile of one mode holding the channels, with beamCount beams.
    static CFXLFixture *profile(const QString &fileName, const QList<CFXLChannel *> &channels, int beamCount = 1);
};
