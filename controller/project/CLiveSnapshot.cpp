#include "CLiveSnapshot.h"

#include "CDmxOutputPlan.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CShow.h"
#include "QCrashDumpHandler.h"
#include "UniverseBufferList.h"

#include <QtConcurrent>

#include <chrono>
#include <cstring>

namespace {
constexpr qint64 kWantedForMs = 5000;
constexpr int kUniverseChannels = 512;

qint64 liveSnapshotNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// count buffers of channels bytes each, from list (zeros where it has none).
void copyBuffers(std::vector<quint8> &to, const UniverseBufferList &list, int count, int channels)
{
    to.resize(size_t(count) * size_t(channels));
    for (int i = 0; i < count; ++i) {
        quint8 *target = to.data() + size_t(i) * size_t(channels);
        const quint8 *source = list.getChannels() == channels ? list.buffer(i) : nullptr;
        if (source)
            std::memcpy(target, source, size_t(channels));
        else
            std::memset(target, 0, size_t(channels));
    }
}
} // namespace

const quint8 *CLiveSnapshot::Frame::universe(int index) const
{
    if (index < 0 || index >= universes)
        return nullptr;
    return dmx.data() + size_t(index) * kUniverseChannels;
}

const quint8 *CLiveSnapshot::Frame::bus(int index) const
{
    if (index < 0 || index >= buses || busChannels <= 0)
        return nullptr;
    return ledPixels.data() + size_t(index) * size_t(busChannels);
}

CLiveSnapshot::CLiveSnapshot() = default;
CLiveSnapshot::~CLiveSnapshot() = default;

bool CLiveSnapshot::wanted() const
{
    const qint64 last = lastTakeMs.load(std::memory_order_relaxed);
    return last != 0 && liveSnapshotNowMs() - last < kWantedForMs;
}

void CLiveSnapshot::want()
{
    lastTakeMs.store(liveSnapshotNowMs(), std::memory_order_relaxed);
}

void CLiveSnapshot::publish(const Source &source)
{
    const qint64 now = liveSnapshotNowMs();
    lastEngineTickMs.store(now, std::memory_order_relaxed);
    if (!wanted())
        return;
    publishNow(source);
    lastEnginePublishMs.store(now, std::memory_order_relaxed);
}

void CLiveSnapshot::publishNow(const Source &source)
{
    if (!source.live || !source.dmx || !source.ledPixels)
        return;
    // Writers are serialised by the process lock their callers hold; the
    // turn guards only the choice of frames against the views.
    int target = 0;
    {
        std::lock_guard<std::mutex> guard(turn);
        while (target == latest || target == held)
            ++target;
    }
    fill(frames[target], source);
    std::lock_guard<std::mutex> guard(turn);
    frames[target].sequence = nextSequence++;
    latest = target;
    publishedCount.fetch_add(1, std::memory_order_relaxed);
}

void CLiveSnapshot::fill(Frame &frame, const Source &source)
{
    const CFixtureDataMap &live = *source.live;
    frame.patchStamp = source.patchStamp;
    frame.fixtures.clear();
    frame.modes.clear();
    frame.channelStart.clear();
    frame.beamStart.clear();
    frame.channels.clear();
    frame.beams.clear();
    const size_t count = size_t(live.size());
    frame.fixtures.reserve(count);
    frame.modes.reserve(count);
    frame.channelStart.reserve(count + 1);
    frame.beamStart.reserve(count + 1);
    const auto take = [&frame, count](CFixture *fixture, const CDmxFixtureData &data) {
        if (!fixture || frame.fixtures.size() >= count)
            return;
        frame.fixtures.push_back(fixture);
        frame.channelStart.push_back(int(frame.channels.size()));
        frame.beamStart.push_back(int(frame.beams.size()));
        frame.modes.push_back(data.appendValuesTo(frame.channels, frame.beams));
    };
    if (source.plan) {
        source.plan->forEachLive(take);
    } else {
        for (auto it = live.cbegin(); it != live.cend(); ++it) {
            if (it.value())
                take(it.key(), *it.value());
        }
    }
    frame.channelStart.push_back(int(frame.channels.size()));
    frame.beamStart.push_back(int(frame.beams.size()));
    const UniverseBufferList &dmx = *source.dmx;
    const UniverseBufferList &ledPixels = *source.ledPixels;
    frame.universes = qBound(0, source.universes, dmx.count());
    copyBuffers(frame.dmx, dmx, frame.universes, kUniverseChannels);
    frame.busChannels = ledPixels.getChannels();
    frame.buses = qBound(0, source.buses, ledPixels.count());
    copyBuffers(frame.ledPixels, ledPixels, frame.buses, frame.busChannels);
}

qint64 CLiveSnapshot::msSinceEngineTick() const
{
    const qint64 last = lastEngineTickMs.load(std::memory_order_relaxed);
    return last == 0 ? -1 : liveSnapshotNowMs() - last;
}

qint64 CLiveSnapshot::msSinceEnginePublished() const
{
    const qint64 last = lastEnginePublishMs.load(std::memory_order_relaxed);
    return last == 0 ? -1 : liveSnapshotNowMs() - last;
}

void CLiveSnapshot::renderBeams(const Frame &frame)
{
    const size_t count = frame.fixtures.size();
    while (frame.drawRecords.size() < count)
        frame.drawRecords.push_back(std::make_unique<CDmxFixtureData>());
    const auto render = [&frame](size_t i) {
        CFixture *fixture = frame.fixtures[i];
        CFXLFixture *profile = fixture->getFXLFixture();
        if (profile && (profile->fixtureType == 8 || profile->fixtureType == 9))
            return;
        CDmxFixtureData *record = frame.drawRecords[i].get();
        const int channelFirst = frame.channelStart[i];
        const int beamFirst = frame.beamStart[i];
        record->setValues(fixture, frame.modes[i], frame.channels.data() + channelFirst,
                          frame.channelStart[i + 1] - channelFirst, frame.beams.data() + beamFirst,
                          frame.beamStart[i + 1] - beamFirst);
        for (CFixtureBeam *beam : fixture->getBeams())
            beam->update(record);
    };
    // A small patch is drawn on this thread: waking the pool's threads on
    // every refresh would cost more than the work they share.
    if (count < size_t(CShow::kRenderInParallelFrom)) {
        for (size_t i = 0; i < count; ++i)
            render(i);
        return;
    }
    // Blocks of fixtures, a few per pool thread, so that the pool's hand
    // over costs little beside the drawing.
    constexpr size_t kBlock = 256;
    std::vector<size_t> starts;
    starts.reserve(count / kBlock + 1);
    for (size_t start = 0; start < count; start += kBlock)
        starts.push_back(start);
    QtConcurrent::blockingMap(starts, [&render, count](size_t start) {
        // Pool threads run show code too: a stack overflow there must still
        // leave a crash dump.
        QCrashDumpHandler::prepareThread();
        const size_t end = qMin(count, start + kBlock);
        for (size_t i = start; i < end; ++i)
            render(i);
    });
}

const CLiveSnapshot::Frame *CLiveSnapshot::take()
{
    lastTakeMs.store(liveSnapshotNowMs(), std::memory_order_relaxed);
    std::lock_guard<std::mutex> guard(turn);
    if (held < 0) {
        if (latest < 0)
            return nullptr;
        held = latest;
    }
    ++holds;
    return &frames[held];
}

void CLiveSnapshot::release(const Frame *frame)
{
    std::lock_guard<std::mutex> guard(turn);
    if (!frame || held < 0 || frame != &frames[held])
        return;
    if (--holds <= 0) {
        holds = 0;
        held = -1;
    }
}

quint64 CLiveSnapshot::latestSequence() const
{
    std::lock_guard<std::mutex> guard(turn);
    return latest < 0 ? 0 : frames[latest].sequence;
}
