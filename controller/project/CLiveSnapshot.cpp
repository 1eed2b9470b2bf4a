#include "CLiveSnapshot.h"

#include "CDmxOutputPlan.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CShow.h"
#include "QCrashDumpHandler.h"
#include "UniverseBufferList.h"

#include <QtConcurrent>

#include <algorithm>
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

// Bit for bit: whatever draws one of two identical beams draws the same
// from the other.
bool liveSnapshotSameBeam(const CDmxFixtureData::BeamValues &a, const CDmxFixtureData::BeamValues &b)
{
    return a.color.isIdenticalTo(b.color) && std::memcmp(&a.dimmer, &b.dimmer, sizeof a.dimmer) == 0
           && std::memcmp(&a.pan, &b.pan, sizeof a.pan) == 0 && std::memcmp(&a.tilt, &b.tilt, sizeof a.tilt) == 0
           && std::memcmp(&a.iris, &b.iris, sizeof a.iris) == 0 && a.shutter == b.shutter;
}

// Whether the record just appended to frame (its values from channelFirst
// and beamFirst to the lists' ends) holds the values of record i of before.
bool liveSnapshotSameValues(const CLiveSnapshot::Frame &frame, size_t channelFirst, size_t beamFirst,
                            const CLiveSnapshot::Frame &before, size_t i)
{
    const size_t channels = frame.channels.size() - channelFirst;
    const size_t beams = frame.beams.size() - beamFirst;
    const size_t beforeChannels = size_t(before.channelStart[i]);
    const size_t beforeBeams = size_t(before.beamStart[i]);
    if (size_t(before.channelStart[i + 1]) - beforeChannels != channels
        || size_t(before.beamStart[i + 1]) - beforeBeams != beams)
        return false;
    for (size_t c = 0; c < channels; ++c) {
        const CDmxFixtureData::PresetValue &a = frame.channels[channelFirst + c];
        const CDmxFixtureData::PresetValue &b = before.channels[beforeChannels + c];
        if (a.preset != b.preset || std::memcmp(&a.value, &b.value, sizeof a.value) != 0)
            return false;
    }
    for (size_t b = 0; b < beams; ++b) {
        if (!liveSnapshotSameBeam(frame.beams[beamFirst + b], before.beams[beforeBeams + b]))
            return false;
    }
    return true;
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
    if (!wanted()) {
        // The records may change now without a frame.
        latestIsCurrent = false;
        return;
    }
    publishNow(source);
    lastEnginePublishMs.store(now, std::memory_order_relaxed);
}

void CLiveSnapshot::publishUnchanged(const Source &source)
{
    if (!latestIsCurrent) {
        publish(source);
        return;
    }
    const qint64 now = liveSnapshotNowMs();
    lastEngineTickMs.store(now, std::memory_order_relaxed);
    if (!wanted())
        return;
    {
        std::lock_guard<std::mutex> guard(turn);
        // A frame no view holds takes its new sequence in place.
        if (latest >= 0 && latest != held && frames[latest].patchStamp == source.patchStamp) {
            frames[latest].sequence = nextSequence++;
            publishedCount.fetch_add(1, std::memory_order_relaxed);
            lastEnginePublishMs.store(now, std::memory_order_relaxed);
            return;
        }
    }
    publishNow(source);
    lastEnginePublishMs.store(now, std::memory_order_relaxed);
}

void CLiveSnapshot::publishNow(const Source &source)
{
    if (!source.live || !source.dmx || !source.ledPixels)
        return;
    // Writers are serialised by the process lock their callers hold; the
    // turn guards only the choice of frames against the views. The latest
    // frame is only read while the new one is filled (a view may hold it,
    // and reads it too; nobody writes it).
    int target = 0;
    const Frame *previous = nullptr;
    quint64 sequence = 0;
    {
        std::lock_guard<std::mutex> guard(turn);
        while (target == latest || target == held)
            ++target;
        previous = latest >= 0 ? &frames[latest] : nullptr;
        sequence = nextSequence++;
    }
    fill(frames[target], source, previous, sequence);
    std::lock_guard<std::mutex> guard(turn);
    frames[target].sequence = sequence;
    latest = target;
    latestIsCurrent = true;
    publishedCount.fetch_add(1, std::memory_order_relaxed);
}

void CLiveSnapshot::fill(Frame &frame, const Source &source, const Frame *previous, quint64 sequence)
{
    const CFixtureDataMap &live = *source.live;
    frame.patchStamp = source.patchStamp;
    frame.fixtures.clear();
    frame.modes.clear();
    frame.channelStart.clear();
    frame.beamStart.clear();
    frame.channels.clear();
    frame.beams.clear();
    frame.recordChanged.clear();
    const size_t count = size_t(live.size());
    frame.fixtures.reserve(count);
    frame.modes.reserve(count);
    frame.channelStart.reserve(count + 1);
    frame.beamStart.reserve(count + 1);
    frame.recordChanged.reserve(count);
    // The record at the same index of the frame before carries its stamp
    // over when it is of the same fixture, mode and sizes, with the same
    // values; records are laid out in the same order from tick to tick
    // while the patch stays as it is.
    const Frame *before = previous && previous->sequence != 0 && previous->patchStamp == source.patchStamp
                              ? previous
                              : nullptr;
    quint64 newest = 0;
    const auto take = [&frame, count, before, sequence, &newest](CFixture *fixture, const CDmxFixtureData &data) {
        if (!fixture || frame.fixtures.size() >= count)
            return;
        const size_t i = frame.fixtures.size();
        const size_t channelFirst = frame.channels.size();
        const size_t beamFirst = frame.beams.size();
        frame.fixtures.push_back(fixture);
        frame.channelStart.push_back(int(channelFirst));
        frame.beamStart.push_back(int(beamFirst));
        const CFXLMode *mode = data.appendValuesTo(frame.channels, frame.beams);
        frame.modes.push_back(mode);
        quint64 stamp = sequence;
        if (before && i < before->fixtures.size() && before->fixtures[i] == fixture && before->modes[i] == mode
            && liveSnapshotSameValues(frame, channelFirst, beamFirst, *before, i))
            stamp = before->recordChanged[i];
        frame.recordChanged.push_back(stamp);
        newest = std::max(newest, stamp);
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
    // Records gone since the frame before change the frame too.
    if (!before || before->fixtures.size() != frame.fixtures.size())
        newest = sequence;
    const UniverseBufferList &dmx = *source.dmx;
    const UniverseBufferList &ledPixels = *source.ledPixels;
    frame.universes = qBound(0, source.universes, dmx.count());
    copyBuffers(frame.dmx, dmx, frame.universes, kUniverseChannels);
    frame.busChannels = ledPixels.getChannels();
    frame.buses = qBound(0, source.buses, ledPixels.count());
    copyBuffers(frame.ledPixels, ledPixels, frame.buses, frame.busChannels);
    const bool sameUniverses = before && before->universes == frame.universes;
    const bool sameBuses = before && before->buses == frame.buses && before->busChannels == frame.busChannels;
    if (!sameUniverses || !sameBuses)
        newest = sequence;
    const auto stampBuffers = [sequence, &newest](std::vector<quint64> &stamps, const std::vector<quint8> &bytes,
                                                  int buffers, int channels, const Frame *same,
                                                  const std::vector<quint8> *sameBytes,
                                                  const std::vector<quint64> *sameStamps) {
        stamps.resize(size_t(buffers));
        for (int u = 0; u < buffers; ++u) {
            const size_t at = size_t(u) * size_t(channels);
            quint64 stamp = sequence;
            if (same && std::memcmp(bytes.data() + at, sameBytes->data() + at, size_t(channels)) == 0)
                stamp = (*sameStamps)[size_t(u)];
            stamps[size_t(u)] = stamp;
            newest = std::max(newest, stamp);
        }
    };
    stampBuffers(frame.universeChanged, frame.dmx, frame.universes, kUniverseChannels, sameUniverses ? before : nullptr,
                 before ? &before->dmx : nullptr, before ? &before->universeChanged : nullptr);
    stampBuffers(frame.busChanged, frame.ledPixels, frame.buses, frame.busChannels, sameBuses ? before : nullptr,
                 before ? &before->ledPixels : nullptr, before ? &before->busChanged : nullptr);
    frame.valuesChanged = newest;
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

void CLiveSnapshot::renderBeams(const Frame &frame, quint64 since, std::vector<int> *rendered,
                                std::vector<int> *moving)
{
    const size_t count = frame.fixtures.size();
    while (frame.drawRecords.size() < count)
        frame.drawRecords.push_back(std::make_unique<CDmxFixtureData>());
    // The records to render: all of them, or those changed after since and
    // those whose beams move on with time, in the frame's order.
    std::vector<int> changedOnes;
    std::vector<int> &chosen = rendered ? *rendered : changedOnes;
    chosen.clear();
    const bool movingAny = moving && !moving->empty();
    if (since == 0 || frame.changedSince(since) || movingAny) {
        std::vector<char> movingMarks;
        if (since != 0 && movingAny) {
            movingMarks.assign(count, 0);
            for (int record : *moving) {
                if (record >= 0 && size_t(record) < count)
                    movingMarks[size_t(record)] = 1;
            }
        }
        chosen.reserve(since == 0 ? count : 64);
        const bool anyChanged = since == 0 || frame.changedSince(since);
        for (size_t i = 0; i < count; ++i) {
            if ((anyChanged && frame.recordChangedSince(int(i), since)) || (!movingMarks.empty() && movingMarks[i]))
                chosen.push_back(int(i));
        }
    }
    // Per record rendered: whether one of its beams moves on with time.
    std::vector<char> moves(moving ? chosen.size() : 0, 0);
    const auto render = [&frame, &chosen, &moves](size_t k) {
        const size_t i = size_t(chosen[k]);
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
        bool anyMoves = false;
        for (CFixtureBeam *beam : fixture->getBeams()) {
            beam->update(record);
            anyMoves = anyMoves || beam->changesWithTime();
        }
        if (!moves.empty())
            moves[k] = anyMoves ? 1 : 0;
    };
    // The records whose beams move on, once all are rendered.
    const auto collectMoving = [&chosen, &moves, moving] {
        if (!moving)
            return;
        moving->clear();
        for (size_t k = 0; k < moves.size(); ++k) {
            if (moves[k])
                moving->push_back(chosen[k]);
        }
    };
    const size_t todo = chosen.size();
    // A small patch is drawn on this thread: waking the pool's threads on
    // every refresh would cost more than the work they share.
    if (todo < size_t(CShow::kRenderInParallelFrom)) {
        for (size_t k = 0; k < todo; ++k)
            render(k);
        collectMoving();
        return;
    }
    // Blocks of fixtures, a few per pool thread, so that the pool's hand
    // over costs little beside the drawing.
    constexpr size_t kBlock = 256;
    std::vector<size_t> starts;
    starts.reserve(todo / kBlock + 1);
    for (size_t start = 0; start < todo; start += kBlock)
        starts.push_back(start);
    QtConcurrent::blockingMap(starts, [&render, todo](size_t start) {
        // Pool threads run show code too: a stack overflow there must still
        // leave a crash dump.
        QCrashDumpHandler::prepareThread();
        const size_t end = qMin(todo, start + kBlock);
        for (size_t k = start; k < end; ++k)
            render(k);
    });
    collectMoving();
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
