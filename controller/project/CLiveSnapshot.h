#pragma once

#include "CDmxFixtureData.h"

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CDmxOutputPlan;
class CFXLMode;
class CFixture;
class UniverseBufferList;

// What the live views draw (the 2D plan's beams, the levels monitor), as the
// engine left it at the end of a tick: a copy of every output record's
// values, of the DMX universes and of the LED-pixel buses. The views draw
// from such a frame without the process lock, so that the engine's tick
// never waits behind their per-fixture or per-beam work.
//
// Three frames turn: the engine fills the one that is neither the latest nor
// held by a view and publishes it as the latest; a view holds the latest
// while it draws (take, release). The copies are made only while a view has
// taken a frame lately (a few seconds), so a window without live views
// costs the tick nothing. A view that finds no frame newer than the last it
// drew makes one itself (makeFrame, briefly under the process lock).
//
// A frame names the fixtures it holds records of. They are only valid
// while the patch is as it was when the frame was made: a view draws a
// frame only when its patch stamp is the project's current one (the patch
// changes on the GUI thread, where the views draw).
//
// A frame carries change stamps: for each record and each universe (bus)
// the sequence of the frame in which its values last changed, and the
// latest of them for the whole frame. A view remembers the sequence it drew
// last and draws again only what changed after it (renderBeams with since,
// the levels monitor's universe), and nothing when the frame's stamp is not
// newer.
class CLiveSnapshot
{
public:
    struct Frame
    {
        // Publication number (from 1); 0 for a frame never filled.
        quint64 sequence = 0;
        // The project's patch stamp when the frame was made.
        quint64 patchStamp = 0;
        // The records' values, one after the other: fixtures[i]'s channel
        // entries start at channelStart[i] of channels, its beams at
        // beamStart[i] of beams (each list ends with the total), the mode
        // they follow is modes[i]. Flat lists, so that the engine's copy
        // writes memory in sequence and allocates only to grow.
        std::vector<CFixture *> fixtures;
        std::vector<const CFXLMode *> modes;
        std::vector<int> channelStart;
        std::vector<int> beamStart;
        std::vector<CDmxFixtureData::PresetValue> channels;
        std::vector<CDmxFixtureData::BeamValues> beams;
        int recordCount() const { return int(fixtures.size()); }
        // Change stamps, one per record, per universe and per bus: the
        // sequence of the frame in which the values last changed (its own
        // for records of a frame laid out unlike the one before).
        std::vector<quint64> recordChanged;
        std::vector<quint64> universeChanged;
        std::vector<quint64> busChanged;
        // The latest of the stamps above (the frame's own sequence when its
        // layout, universe or bus counts differ from the frame before).
        quint64 valuesChanged = 0;
        // True when something of the frame changed after sequence since
        // (0: never drawn, always true).
        bool changedSince(quint64 since) const { return since == 0 || valuesChanged > since; }
        bool recordChangedSince(int index, quint64 since) const
        {
            return since == 0 || index < 0 || size_t(index) >= recordChanged.size()
                   || recordChanged[size_t(index)] > since;
        }
        bool universeChangedSince(int index, quint64 since) const
        {
            return since == 0 || index < 0 || size_t(index) >= universeChanged.size()
                   || universeChanged[size_t(index)] > since;
        }
        bool busChangedSince(int index, quint64 since) const
        {
            return since == 0 || index < 0 || size_t(index) >= busChanged.size() || busChanged[size_t(index)] > since;
        }
        // The records as data objects, made by the view that draws (its
        // own; the engine never touches them).
        mutable std::vector<std::unique_ptr<CDmxFixtureData>> drawRecords;
        // universes buffers of 512 bytes, then buses buffers of
        // busChannels bytes.
        std::vector<quint8> dmx;
        int universes = 0;
        std::vector<quint8> ledPixels;
        int buses = 0;
        int busChannels = 0;

        // One universe's (bus's) bytes from index 0; null outside the frame.
        const quint8 *universe(int index) const;
        const quint8 *bus(int index) const;
    };

    CLiveSnapshot();
    ~CLiveSnapshot();
    CLiveSnapshot(const CLiveSnapshot &) = delete;
    CLiveSnapshot &operator=(const CLiveSnapshot &) = delete;

    // Where a frame's records come from: the live map, walked in the order
    // of the output plan when given (it must cover the map), else in the
    // map's own order.
    struct Source
    {
        const CFixtureDataMap *live = nullptr;
        const CDmxOutputPlan *plan = nullptr;
        quint64 patchStamp = 0;
        const UniverseBufferList *dmx = nullptr;
        int universes = 0;
        const UniverseBufferList *ledPixels = nullptr;
        int buses = 0;
    };
    // Engine side, at the end of its tick (the caller holds the process
    // lock): publishes a frame when a view wants frames.
    void publish(const Source &source);
    // Publishes a frame whether or not a view wants it (the caller holds the
    // process lock).
    void publishNow(const Source &source);
    // Engine side, for a tick that left the records and buffers as the tick
    // before left them (the caller holds the process lock): when a view
    // wants frames and the latest one holds them, that frame is published
    // again under a new sequence, its change stamps as they were (the views
    // draw only what moves by itself), nothing copied; else as publish.
    void publishUnchanged(const Source &source);
    // True while a view has taken (or asked for) a frame within the last
    // few seconds.
    bool wanted() const;
    // A view about to draw asks for frames from the next tick on.
    void want();

    // View side (GUI thread): the latest frame, held until release (null
    // when none was published). While a frame is held, take gives that one
    // again (each take is released once). Taking tells the engine that
    // frames are wanted.
    const Frame *take();
    void release(const Frame *frame);
    // The sequence of the latest frame published (0: none).
    quint64 latestSequence() const;

    // Milliseconds since the engine's last call of publish, whether or not
    // it published (-1: never).
    qint64 msSinceEngineTick() const;
    // Milliseconds since publish last published a frame (-1: never).
    qint64 msSinceEnginePublished() const;

    // Updates and renders the beams of every fixture of the frame from its
    // record (profiles of type 8 and 9 draw nothing), on the global thread
    // pool from CShow::kRenderInParallelFrom fixtures; returns when all are
    // done. Beams are drawn by the views' thread alone: nothing here takes
    // the process lock. The frame must be of the current patch. With since
    // (the sequence of the frame these beams were last rendered from, of
    // the same patch), only the records that changed after it; rendered (or
    // null) receives the indexes of the records rendered, in order. moving
    // (or null): in, the records whose beams changed with time when they
    // were last rendered (CFixtureBeam::changesWithTime), rendered again
    // whatever their stamps; out, those rendered now whose beams do.
    static void renderBeams(const Frame &frame, quint64 since = 0, std::vector<int> *rendered = nullptr,
                            std::vector<int> *moving = nullptr);

    // Frames published so far (engine and views).
    quint64 published() const { return publishedCount.load(std::memory_order_relaxed); }

private:
    // previous: the frame published before (read only; a view may hold
    // it), whose stamps carry over to what is unchanged; null for none.
    static void fill(Frame &frame, const Source &source, const Frame *previous, quint64 sequence);

    Frame frames[3];
    // Guards latest and held (never held across a copy).
    mutable std::mutex turn;
    int latest = -1;
    int held = -1;
    // The latest frame holds the records and buffers as they are: it was
    // published at or after the last tick that changed them (engine side,
    // under the process lock).
    bool latestIsCurrent = false;
    int holds = 0;
    quint64 nextSequence = 1;
    std::atomic<quint64> publishedCount{0};
    // Steady-clock milliseconds of the last take (0: never).
    std::atomic<qint64> lastTakeMs{0};
    std::atomic<qint64> lastEnginePublishMs{0};
    std::atomic<qint64> lastEngineTickMs{0};
};
