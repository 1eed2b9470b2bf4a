/*
 * Works out which show channels a device plays, numbers them and writes that numbering into the
 * library show. The used channels are collected first; in patch-table mode buildPatchTable then
 * reorders the list and cuts it into runs, and channelMap turns positions into show channel
 * numbers for the sources, settings and zone flags. In patch-table mode those numbers are indexes
 * into the used list, so its order must be final before channelMap runs and stay unchanged
 * afterwards. Direct mode numbers channels by their device position instead, so every step must be
 * given the same mode. DMX cells come first in the position space and LED-pixel cells start at
 * dmxBase().
 */
#include "CSAShowChannels.h"

#include "CArea.h"
#include "CChannel.h"
#include "CDmxAddr.h"
#include "CFXLChannel.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CLedPixelAddr.h"
#include "CLedPixelProfileManager.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSceneArchi.h"
#include "CShow.h"

#include "Ferrolink.h"

#include <QHostAddress>
#include <QSet>

#include <algorithm>

namespace {

enum { DmxKind = 0, LedPixelKind = 2 };

// Fixtures of any other kind, or without an address object, take no part in the channel numbering.
bool isOutputFixture(const CFixture *fixture)
{
    return fixture && fixture->getAddress() && (fixture->getKind() == DmxKind || fixture->getKind() == LedPixelKind);
}

// The address of a patched channel: its fixture's start moved on by the
// channel's position, in the fixture's universe size.
bool channelAddress(const CChannel *channel, CFixtureAddr &address)
{
    const CFixture *fixture = channel ? channel->getFixture() : nullptr;
    if (!isOutputFixture(fixture) || !fixture->isPatched() || channel->getIndex() < 0)
        return false;
    address = fixture->getAddress()->offsetBy(channel->getIndex());
    // The shifted address is tested anew, since the fixture's own patch says nothing about where
    // the offset ends. Universes count from 1, which absoluteOf relies on to stay non-negative.
    return address.isPatched() && address.getUniverse() >= 1;
}

// Zero-based position of an address in its universe block.
int absoluteOf(const CFixtureAddr &address, int cells)
{
    // Both parts count from 1: universe 3, address 10 gives 2 * cells + 9.
    return (int(address.getUniverse()) - 1) * cells + (int(address.getAddress()) - 1);
}

// Needs a channel whose fixture is set; the callers make sure by having channelAddress succeed
// first.
bool isLedPixel(const CChannel *channel)
{
    return channel->getFixture()->getKind() == LedPixelKind;
}

// The positions of a channel in the show address space (patch-table mode)
// or on the device's own universes (direct mode), one per device address.
QList<int> channelPositions(const CSAControllerDevice *device, const CChannel *channel, bool patchTableMode)
{
    QList<int> positions;
    CFixtureAddr address;
    if (!channelAddress(channel, address))
        return positions;
    if (isLedPixel(channel)) {
        const int position = absoluteOf(address, CSAShowChannels::LedPixelSlots) + CSAShowChannels::dmxBase();
        // In patch-table mode the same position is added once per patched device address. The
        // repeats do no harm to callers, which write the same value again, while an empty list
        // means the device does not play the channel.
        for (const CLedPixelAddr &d : device->deviceLedPixelAddresses(address)) {
            if (d.isPatched())
                positions.append(patchTableMode ? position : absoluteOf(d, CSAShowChannels::LedPixelSlots)
                                                                 + CSAShowChannels::dmxBase());
        }
        return positions;
    }
    const int position = absoluteOf(address, CSAShowChannels::DmxSlots);
    for (const CDmxAddr &d : device->deviceDmxAddresses(address)) {
        if (d.isPatched())
            positions.append(patchTableMode ? position : absoluteOf(d, CSAShowChannels::DmxSlots));
    }
    return positions;
}

// The host of a network port: its own address, else its device's, up to
// the first "/".
bool hostOf(const CSADeviceUniverse *universe, Frlk_HostAddress &host)
{
    QString text = universe->address().section(QLatin1Char('/'), 0, 0).trimmed();
    if (text.isEmpty() && universe->owner())
        text = universe->owner()->address().section(QLatin1Char('/'), 0, 0).trimmed();
    // The device's address is used only when the port's is empty. A port address that is present
    // but not a numeric IPv4 address fails here instead of falling back.
    if (text.isEmpty())
        return false;
    QHostAddress parsed;
    if (!parsed.setAddress(text) || parsed.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    host = Frlk_HostAddress(parsed.toIPv4Address());
    return true;
}

uint32_t packedColour(const QColor &colour)
{
    // Drops the alpha byte: 0xFFFF8000 becomes 0xFF8000. An invalid colour counts as black.
    return colour.isValid() ? (uint32_t(colour.rgb()) & 0xFFFFFFu) : 0u;
}

bool isExtraColourType(int type)
{
    // The same types are seeded in applyChannelSettings, so both places must change together.
    return type == 31 || (type >= 43 && type <= 53);
}

} // namespace

int CSAShowChannels::dmxBase()
{
    // LED-pixel positions are shifted by this amount so that they cannot collide with DMX
    // positions. All methods must use the same base, or map entries would point at other channels.
    return CShow::getNumberOfUniverses() * DmxSlots;
}

QList<CChannel *> CSAShowChannels::collectUsedChannels(const CSAControllerDevice *device,
                                                       const QList<int> &dmxUniverses,
                                                       const QList<int> &ledPixelUniverses, bool patchTableMode,
                                                       int &channelCount)
{
    // Gathers over all pages into one list without duplicates. Only enabled CSceneArchi scenes
    // that drive channels contribute; other scene types fail the cast and are skipped.
    QList<CChannel *> used;
    channelCount = 0;
    if (!device)
        return used;
    for (int p = 0; p < device->pageCount(); ++p) {
        const CSADevicePage *page = device->pageAt(p);
        for (int e = 0; page && e < page->sceneCount(); ++e) {
            const CSAConfigScene *entry = page->sceneAt(e);
            const auto *scene = entry ? dynamic_cast<const CSceneArchi *>(entry->scene()) : nullptr;
            if (!scene || !scene->isEnabled() || scene->drivenChannels().isEmpty())
                continue;
            collectUsedChannels(device, scene->drivenChannels(), dmxUniverses, ledPixelUniverses, patchTableMode,
                                used, channelCount);
        }
    }
    return used;
}

// Adds to used and raises channelCount without resetting either, so several scenes can be gathered
// by repeated calls.
void CSAShowChannels::collectUsedChannels(const CSAControllerDevice *device, const QList<CChannel *> &channels,
                                          const QList<int> &dmxUniverses, const QList<int> &ledPixelUniverses,
                                          bool patchTableMode, QList<CChannel *> &used, int &channelCount)
{
    if (!device)
        return;
    const int base = dmxBase();
    for (CChannel *channel : channels) {
        CFixtureAddr address;
        if (!channelAddress(channel, address))
            continue;
        const bool led = isLedPixel(channel);
        // The universe lists count from 0 while addresses count from 1.
        const int universe = int(address.getUniverse()) - 1;
        if (!(led ? ledPixelUniverses : dmxUniverses).contains(universe))
            continue;
        const int cells = led ? LedPixelSlots : DmxSlots;
        const int offset = led ? base : 0;
        QList<int> deviceNumbers;
        if (led) {
            for (const CLedPixelAddr &d : device->deviceLedPixelAddresses(address))
                if (d.isPatched())
                    deviceNumbers.append(absoluteOf(d, cells));
        } else {
            for (const CDmxAddr &d : device->deviceDmxAddresses(address))
                if (d.isPatched())
                    deviceNumbers.append(absoluteOf(d, cells));
        }
        // With no patched device address the loop does not run, so the channel is neither listed
        // nor counted.
        for (int deviceNumber : qAsConst(deviceNumbers)) {
            if (!used.contains(channel))
                used.append(channel);
            // The count is one past the highest position, gaps included, because channelMap uses
            // it as the size of its table. In direct mode a DMX channel at device universe 1,
            // address 10 has number 9 and needs a count of 10.
            const int needed = patchTableMode ? absoluteOf(address, cells) + 1 + offset : deviceNumber + offset + 1;
            channelCount = std::max(channelCount, needed);
        }
    }
}

// Lays the used channels out by show address, cuts them into unbroken runs and gives each run one
// patch entry per matching device output. On return used holds only the routed channels, in
// address order, and a channel's index there is its show channel number.
void CSAShowChannels::buildPatchTable(Frlk_TsaShow *show, const CSAControllerDevice *device,
                                      QList<CChannel *> &used, const Frlk_TsaCapabilities *capabilities,
                                      int ledPixelUniverseCount, const std::function<bool(const CFixture *)> &isRelay)
{
    if (!show || !device)
        return;
    // Starts from an empty table, so building again does not pile up entries.
    show->clearPatchIoEntry();
    const int own = device->universeCount(true);
    const int all = device->universeCount(false);
    for (int i = 0; i < own; ++i) {
        const CSADeviceUniverse *u = device->universeAt(i);
        // DMX universes of type 0 get a whole-universe entry, independent of the used channels.
        // Those of type 1 are handled run by run below.
        if (u && u->output() == CSADeviceUniverse::Dmx && u->type() == 0)
            show->addPatchIoEntry(new Frlk_TsaPatchIoEntryDmx(0, 0, DmxSlots, uint32_t(i), 0));
    }

    // Every used channel at its place in the show address space.
    const int base = dmxBase();
    // LED-pixel buses are numbered in 8 bits.
    const int size = base + std::clamp(ledPixelUniverseCount, 0, 255) * LedPixelSlots;
    // One cell per address. When two channels share an address, the later one in used takes the
    // cell and the earlier one drops out of the list.
    QVector<CChannel *> cells(size, nullptr);
    for (CChannel *channel : qAsConst(used)) {
        CFixtureAddr address;
        if (!channelAddress(channel, address))
            continue;
        const bool led = isLedPixel(channel);
        bool routed = false;
        // A channel stays only if some device universe targets its show universe with a fitting
        // output: LED-pixel channels need an LED-pixel output, DMX channels any other except a
        // relay.
        for (int i = 0; i < all && !routed; ++i) {
            const CSADeviceUniverse *u = device->universeAt(i);
            if (!u || u->output() == CSADeviceUniverse::Relay)
                continue;
            const bool fits = led ? u->output() == CSADeviceUniverse::LedPixel
                                  : u->output() != CSADeviceUniverse::LedPixel;
            routed = fits && u->target() + 1 == int(address.getUniverse());
        }
        if (!routed)
            continue;
        const int slot = led ? base + absoluteOf(address, LedPixelSlots) : absoluteOf(address, DmxSlots);
        if (slot >= 0 && slot < size)
            cells[slot] = channel;
    }
    // Emptied here and refilled from the cells below, which puts the list in address order.
    used.clear();

    const auto isOut = [](const CSADeviceUniverse *u) { return u && u->type() == 1; };
    const QVector<int> &patchTypes = capabilities ? QVector<int>(capabilities->getAvailablePatchIo().begin(),
                                                                 capabilities->getAvailablePatchIo().end())
                                                  : QVector<int>();
    // Show channel number of the next run's first channel. Runs are packed without gaps: with
    // slots 4, 5 and 9 in use, the run at 4 starts at show channel 0 and the run at 9 at show
    // channel 2, matching the indexes in used.
    uint32_t showStart = 0;
    int runStart = -1;
    const auto endRun = [&](int runEnd) {
        // runEnd: one past the run's last slot.
        const bool led = runStart >= base;
        // The start slot is split into universe and offset: a run starting at DmxSlots + 4 lies in
        // universe 1 at offset 4. One modulo is enough because a run never crosses a block end.
        const int length = runEnd - runStart;
        const int deviceStart = led ? (runStart - base) % LedPixelSlots : runStart % DmxSlots;
        const int universe = led ? (runStart - base) / LedPixelSlots : runStart / DmxSlots;
        // Several outputs may target the same universe; each gets its own entry with the same show
        // start, so they play the same channels.
        for (int i = 0; i < all; ++i) {
            const CSADeviceUniverse *u = device->universeAt(i);
            if (!isOut(u) || u->target() != universe)
                continue;
            Frlk_TsaPatchIoEntry *entry = nullptr;
            if (led && u->output() == CSADeviceUniverse::LedPixel) {
                entry = new Frlk_TsaPatchIoEntryLedPixel(showStart, uint32_t(deviceStart), uint32_t(length),
                                                         uint32_t(std::max(0, u->index())));
                addLedPixelOutputConfig(capabilities, show, u->index(), u->target(), length);
            } else if (!led && u->output() == CSADeviceUniverse::Dmx) {
                // The DMX entry names its port by the universe's place in the device's list, while
                // the network and LED-pixel entries go by the universe's own index().
                entry = new Frlk_TsaPatchIoEntryDmx(showStart, uint32_t(deviceStart), uint32_t(length), uint32_t(i),
                                                    1);
            } else if (!led && u->index() >= 0
                       && ((u->output() == CSADeviceUniverse::ArtNet && patchTypes.contains(2))
                           || (u->output() == CSADeviceUniverse::Sacn && patchTypes.contains(3)))) {
                Frlk_HostAddress host;
                // Without a usable host only this output is left out; the run still goes to the
                // others.
                if (!hostOf(u, host))
                    continue;
                if (u->output() == CSADeviceUniverse::ArtNet) {
                    entry = new Frlk_TsaPatchIoEntryArtnet(showStart, uint32_t(deviceStart), uint32_t(length), host,
                                                           uint16_t(u->index()), 1);
                } else {
                    Frlk_TsaPatchIoEntrySacn::SacnUniverseAddress address;
                    // sACN universes count from 1, so index 0 becomes universe 1, whereas Art-Net
                    // above takes the index as it is.
                    address.universe = uint16_t(u->index() + 1);
                    address.port = 5568;
                    address.priority = 100;
                    address.syncUniverse = 0;
                    address.mode = 1;
                    entry = new Frlk_TsaPatchIoEntrySacn(showStart, uint32_t(deviceStart), uint32_t(length), host,
                                                         address);
                }
            }
            if (entry)
                show->addPatchIoEntry(entry);
        }
        // Moves on even when no output took the run, because its channels are in used all the
        // same. Otherwise every later run would start at the wrong show channel.
        showStart += uint32_t(length);
        runStart = -1;
    };
    for (int slot = 0; slot < size; ++slot) {
        CChannel *channel = cells.at(slot);
        if (channel) {
            if (runStart < 0)
                runStart = slot;
            if (!used.contains(channel)) {
                used.append(channel);
                // Relay entries are made per channel, not per run. The channel was appended just
                // above, so used.size() - 1 is its show channel number.
                if (isRelay && isRelay(channel->getFixture())) {
                    const CFixture *fixture = channel->getFixture();
                    for (int port : device->relayPortsOfTarget(fixture->getUuid()))
                        show->addPatchIoEntry(
                            new Frlk_TsaPatchIoEntryRelay(uint32_t(used.size() - 1), uint32_t(std::max(0, port))));
                }
            }
        } else if (runStart >= 0) {
            // This slot is free, so it is the one past the run's last.
            endRun(slot);
        }
        // The last slot of a block ends a run.
        const bool blockEnd = slot < base ? (slot + 1) % DmxSlots == 0 : (slot + 1 - base) % LedPixelSlots == 0;
        // Closing here keeps each run inside one universe. As dmxBase() is a multiple of DmxSlots,
        // the last DMX slot is a block end too, so no run mixes DMX and LED-pixel cells.
        if (runStart >= 0 && (blockEnd || slot + 1 == size))
            endRun(slot + 1);
    }
}

// Maps each position to its show channel number, or -1 where nothing is played. The optional index
// map has the same size and gives the channel's index in used.
QVector<int> CSAShowChannels::channelMap(const CSAControllerDevice *device, const QList<CChannel *> &used,
                                         int channelCount, bool patchTableMode, int &showChannelCount,
                                         QVector<int> *indexMap)
{
    QVector<int> map(std::max(0, channelCount), -1);
    if (indexMap)
        *indexMap = map;
    // In direct mode the count grows with the highest mapped position and stays -1 if none is
    // mapped.
    showChannelCount = patchTableMode ? used.size() : -1;
    if (!device)
        return map;
    for (int i = 0; i < used.size(); ++i) {
        for (int position : channelPositions(device, used.at(i), patchTableMode)) {
            // channelCount fixes the table size, so a position beyond it is dropped and the table
            // does not grow.
            if (position < 0 || position >= map.size())
                continue;
            // Patch-table numbers are packed and direct numbers keep their gaps: the third used
            // channel at position 40 maps to 2 in the first mode and to 40 in the second.
            map[position] = patchTableMode ? i : position;
            if (indexMap)
                (*indexMap)[position] = i;
            if (!patchTableMode)
                showChannelCount = std::max(showChannelCount, position + 1);
        }
    }
    return map;
}

// Lists where each show channel's value is read while scenes are built. Both maps must come from
// one channelMap call over this same used list, or the indexes name other channels.
QVector<sShowChannelSource> CSAShowChannels::channelSources(const QList<CChannel *> &used, const QVector<int> &map,
                                                            const QVector<int> &indexMap)
{
    QVector<sShowChannelSource> sources;
    QSet<int> seen;
    const int positions = std::min(map.size(), indexMap.size());
    for (int position = 0; position < positions; ++position) {
        const int showChannel = map.at(position);
        const int index = indexMap.at(position);
        if (showChannel < 0 || index < 0 || index >= used.size() || seen.contains(showChannel))
            continue;
        CFixtureAddr address;
        if (!channelAddress(used.at(index), address))
            continue;
        seen.insert(showChannel);
        sShowChannelSource source;
        source.ledPixel = isLedPixel(used.at(index));
        // This is the channel's address in the show, also in direct mode. A channel sent to two
        // device addresses then gives two sources that read the same cell but fill different show
        // channels.
        source.universe = int(address.getUniverse());
        source.address = int(address.getAddress());
        source.showChannel = uint32_t(showChannel);
        sources.append(source);
    }
    return sources;
}

void CSAShowChannels::applyChannelSettings(Frlk_TsaShow *show, const Frlk_TsaCapabilities *capabilities,
                                           const CSAControllerDevice *device, const QList<CChannel *> &used,
                                           const QVector<int> &map, bool patchTableMode,
                                           QMap<int, int> &extraColourIndex)
{
    // Every extra colour type starts at -1, meaning no colour map entry yet. This is done before
    // the early return, so the caller gets a complete table even without a show or device.
    extraColourIndex.clear();
    extraColourIndex.insert(31, -1);
    for (int type = 43; type <= 53; ++type)
        extraColourIndex.insert(type, -1);
    if (!show || !device)
        return;
    // Marks the show channel numbers that are in use, for the 16-bit partner test below.
    QVector<bool> mapped(map.size() + 1, false);
    for (int value : map) {
        if (value >= 0 && value < mapped.size())
            mapped[value] = true;
    }
    for (const CChannel *channel : used) {
        CFixture *fixture = channel->getFixture();
        CFixtureAddr address;
        if (!channelAddress(channel, address))
            continue;
        const int fixtureId = CShow::currentShow() ? CShow::currentShow()->getFixtures()->indexOf(fixture) : -1;
        const CFXLChannel *profile = fixture->getFXLChannelAt(&address);
        for (int position : channelPositions(device, channel, patchTableMode)) {
            if (position < 0 || position >= map.size() || map.at(position) < 0)
                continue;
            const int e = map.at(position);
            Frlk_ChannelSetting &setting = show->channelSetting(uint32_t(e));
            setting.setFadeFlag(channel->isFade());
            setting.setDimmerFlag(channel->isDimmer());
            // A fixture that is not found has index -1, which would wrap in the unsigned cast, so
            // it is stored as 0.
            setting.setFixtureId(uint32_t(std::max(0, fixtureId)));
            if (!profile)
                continue;
            if (isExtraColourType(profile->type)) {
                // The map's size before and after the setting shows whether this colour added an
                // entry. If it grew from 2, the new entry's index is 2.
                const size_t before = show->getExtraColorMap(capabilities).size();
                // All extra colour types are stored as 31; the colours and the name set below tell
                // them apart.
                setting.setChannelType(31);
                setting.setColorModelMin(packedColour(profile->minColor));
                setting.setColorModelMax(packedColour(profile->maxColor));
                setting.setName(Frlk_WString(profile->name.toStdWString()));
                // Only the first new entry of a type is recorded; later ones leave the index
                // alone.
                if (show->getExtraColorMap(capabilities).size() > before && extraColourIndex.value(profile->type) == -1)
                    extraColourIndex[profile->type] = int(before);
            } else {
                setting.setChannelType(profile->type);
            }
            if (profile->is16Bit() && profile->partnerIndex >= 0) {
                // The partner is placed as far from e as the two channels are apart in the
                // fixture: with e at 20, channel index 3 and partner index 4 it is 21. The pair is
                // added only if that number is in use and differs from e.
                const int partner = e + (profile->partnerIndex - channel->getIndex());
                if (partner >= 0 && partner < mapped.size() && mapped.at(partner) && partner != e)
                    show->addHighPrecisionChannel(uint32_t(e), uint32_t(partner));
            }
        }
    }
}

// Goes through every channel of the zone's fixtures, not just the used ones. The map does the
// filtering, as positions outside it or at -1 are not flagged.
void CSAShowChannels::setZoneAffectedChannels(Frlk_TsaZone *zone, const CSADevicePage *page,
                                              const CSAControllerDevice *device, const QVector<int> &map,
                                              bool patchTableMode)
{
    if (!zone || !page || !device || !page->zone())
        return;
    for (CFixture *fixture : page->zone()->getFixtures()) {
        if (!isOutputFixture(fixture) || fixture->getChannels().isEmpty())
            continue;
        for (CChannel *channel : fixture->getChannels()) {
            for (int position : channelPositions(device, channel, patchTableMode)) {
                if (position >= 0 && position < map.size() && map.at(position) >= 0)
                    zone->setAffectedChannel(uint32_t(map.at(position)), true);
            }
        }
    }
}

bool CSAShowChannels::addLedPixelOutputConfig(const Frlk_TsaCapabilities *capabilities, Frlk_TsaShow *show,
                                              int output, int showUniverse, int length)
{
    // The output number must be one the model has; a negative index is refused here, before the
    // unsigned cast below.
    if (!capabilities || !show || output < 0 || output >= int(capabilities->getLedPixelOutputCount()))
        return false;
    CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance();
    if (!profiles)
        return false;
    // showUniverse counts from 0, as buildPatchTable passes the device universe's target, and
    // length is the number of channels in the run.
    return show->addLedPixelConfig(uint32_t(output), profiles->outputConfig(showUniverse, length));
}
