#pragma once

#include "sShowChannelSource.h"

#include <QList>
#include <QMap>
#include <QVector>

#include <functional>

class CChannel;
class CFixture;
class CSAControllerDevice;
class CSADevicePage;
class Frlk_TsaCapabilities;
class Frlk_TsaShow;
class Frlk_TsaZone;

// The channels of a controller's device show: which project channels the
// show carries, their show numbers (the channel map), the patch table that
// routes them to the device's outputs (DMX, Art-Net, sACN, LED-pixel and
// relay ports), what each show channel is told about itself and which
// channels each zone owns.
//
// Show address space of the project: the DMX part first (512 slots per show
// DMX universe, dmxBase() slots in all), then the LED-pixel part (1536 slots
// per LED-pixel universe). In patch-table mode show channels are numbered in
// the order of the used-channel list as the patch table leaves it; in direct
// mode a show channel's number is its address on the device's own universes.
//
// Runs on the write's worker while the GUI thread waits for the write: it
// reads the configuration and the project's fixtures and fills the show
// under construction, which no other thread touches.
class CSAShowChannels
{
public:
    static constexpr int DmxSlots = 512;
    static constexpr int LedPixelSlots = 1536;

    // The DMX part of the show address space: CShow::getNumberOfUniverses
    // blocks of 512.
    static int dmxBase();

    // The channels of the enabled scenes of the device's pages whose
    // fixtures sit on one of the given show universes (0-based DMX and
    // LED-pixel universe numbers), each once, in the order met, and the
    // show channel count they need. DALI fixtures are left out.
    static QList<CChannel *> collectUsedChannels(const CSAControllerDevice *device, const QList<int> &dmxUniverses,
                                                 const QList<int> &ledPixelUniverses, bool patchTableMode,
                                                 int &channelCount);
    // The same over given channels (those the scenes drive), appended to
    // used; channelCount only grows.
    static void collectUsedChannels(const CSAControllerDevice *device, const QList<CChannel *> &channels,
                                    const QList<int> &dmxUniverses, const QList<int> &ledPixelUniverses,
                                    bool patchTableMode, QList<CChannel *> &used, int &channelCount);

    // Patch-table mode: fills the show's patch table from the used channels
    // (one entry per run of neighbouring channels and matching device
    // output, one per DMX input port, one per relay port of a relay
    // fixture) and re-orders the list in show order. ledPixelUniverseCount
    // sizes the LED-pixel part; isRelay tells the relay fixtures (none
    // without it).
    static void buildPatchTable(Frlk_TsaShow *show, const CSAControllerDevice *device, QList<CChannel *> &used,
                                const Frlk_TsaCapabilities *capabilities, int ledPixelUniverseCount,
                                const std::function<bool(const CFixture *)> &isRelay = {});

    // The channel map (position in the show address space, or on the
    // device's universes in direct mode, to show channel number; -1 where
    // none) of size channelCount, and the show's channel count (-1 in
    // direct mode when no channel is mapped). indexMap, when given, gets the
    // position of each mapped channel in the used list instead (the same map
    // in patch-table mode).
    static QVector<int> channelMap(const CSAControllerDevice *device, const QList<CChannel *> &used,
                                   int channelCount, bool patchTableMode, int &showChannelCount,
                                   QVector<int> *indexMap = nullptr);

    // Where the value of each show channel of the map lies in a scene's
    // steps: the project address of the used channel that indexMap (of
    // channelMap) names for that position, one source per show channel, in
    // the order of the positions.
    static QVector<sShowChannelSource> channelSources(const QList<CChannel *> &used, const QVector<int> &map,
                                                      const QVector<int> &indexMap);

    // Fade, dimmer, fixture, channel type, extra colour and 16-bit pairs of
    // every used channel's show channel. extraColourIndex: channel type
    // (31, 43-53) to the size of the show's extra-colour map before the
    // first channel of that type (-1 when none).
    static void applyChannelSettings(Frlk_TsaShow *show, const Frlk_TsaCapabilities *capabilities,
                                     const CSAControllerDevice *device, const QList<CChannel *> &used,
                                     const QVector<int> &map, bool patchTableMode,
                                     QMap<int, int> &extraColourIndex);

    // Marks the show channels of the fixtures of the page's zone as the
    // zone's.
    static void setZoneAffectedChannels(Frlk_TsaZone *zone, const CSADevicePage *page,
                                        const CSAControllerDevice *device, const QVector<int> &map,
                                        bool patchTableMode);

    // The output configuration of an LED-pixel output; false (nothing
    // added) for an output the model does not have.
    static bool addLedPixelOutputConfig(const Frlk_TsaCapabilities *capabilities, Frlk_TsaShow *show, int output,
                                        int showUniverse, int length);
};
