#pragma once

#include "CDmxFixtureData.h"

#include <QList>

#include <cstring>
#include <memory>
#include <vector>

class CDmxSceneSpares;
class CFixture;
class CFXLBeam;
class CFXLChannel;
class CFXLFixture;
class CFXLMode;
class UniverseBufferList;

// The engine's per-tick DMX pass laid out once: one record per fixture of
// the live, scene and target data maps, in address order (universe, then
// start address; unpatched fixtures last), holding the fixture's data
// objects of the three maps. A tick then walks the records once and, for
// each fixture in turn, resets its live data, fades its scene data toward the
// target, lays the scene data over the live data and writes the live data
// into the universe buffers: the same data and bytes as resetMap,
// crossfadeMap, mergeMap and writeDmx run one after the other over the maps
// (fixtures whose addresses overlap are written in address order).
//
// Build the plan again whenever a map gains or loses an entry other than
// through tick() (patching, deleting, loading), and when a fixture changes
// address, mode or channel settings (fading); the records hold the maps'
// objects and what the fade needs of each channel. A record whose data does
// not follow the mode it was built for goes through the objects' own
// (checking) functions. tick() itself enters the
// objects that the stages would create (the first fade of a fixture new to
// the scene, the first merge of a fixture new to the live data), once.
//
// The engine tick walks the records of a plan built from the live map and
// the map of the scene it advances (build(live, &scene)) to clear both maps'
// data and to lay the scene's over the live data (clearLive, clearScene,
// mergeSceneIntoLive): the same data as clearMap and mergeMap, with no walk
// over the maps. A plan covers a map while the map holds the objects the
// plan knows (coversLive, coversScene); build it again when it does not.
//
// Callers hold the process lock.
class CDmxOutputPlan
{
public:
    CDmxOutputPlan() = default;
    ~CDmxOutputPlan();
    CDmxOutputPlan(const CDmxOutputPlan &) = delete;
    CDmxOutputPlan &operator=(const CDmxOutputPlan &) = delete;

    // Records of every fixture of the three maps.
    void build(CFixtureDataMap &live, CFixtureDataMap &scene, const CFixtureDataMap &target);
    // Records of the live map and, when given, a scene's map.
    void build(CFixtureDataMap &live, CFixtureDataMap *scene = nullptr);
    void clear();
    // A build in two steps, so that the costly part needs no lock. prepare
    // lays out, into a plan of its own that nobody else sees, the records
    // of the fixtures given (their order, profiles, modes and tables): it
    // reads the fixtures and their profiles alone, never a map nor what the
    // engine's passes share, so it may run without the process lock while
    // nobody changes those fixtures. adopt (under the process lock) then
    // makes this plan what build(live, scene) would make of the same
    // fixtures, from the prepared one: each record takes its fixture's
    // data from the maps, records without any go, and the tables change
    // hands (the prepared plan is used up); the data's values are left
    // where they lie (the next build lays them out). False, leaving this plan as it
    // was, when the maps hold data of more than a few fixtures that were
    // not given (a few are laid out here), or when fixtures tie on
    // universe, address and index (only a build orders those): build then.
    void prepare(const QList<CFixture *> &fixtures);
    bool adopt(CDmxOutputPlan &laidOut, CFixtureDataMap &live, CFixtureDataMap *scene = nullptr);
    // True while the map the plan was built from holds the same number of
    // entries and no data object the plan held was deleted since (entries
    // the plan entered itself count as known).
    bool coversLive(const CFixtureDataMap &live) const;
    bool coversScene(const CFixtureDataMap &scene) const;
    // Takes the entries a scene entered since the build into the records of
    // their fixtures, without building again: true when the plan then
    // covers scene (scene is the map it was built from, it still covers
    // live, no object it held was deleted, and every new entry belongs to a
    // fixture the plan has a record of without scene data). Looks up only
    // the records without scene data.
    // The new objects' values stay where they are (the next build lays
    // them out).
    bool adoptSceneEntries(const CFixtureDataMap &live, CFixtureDataMap &scene);
    // clearMap over the records' live data, or their scene data. Data that
    // follows the mode the plan saw is trusted with the plan's tables for
    // the open trusted pass (CDmxFixtureData::beginTrustedPass).
    void clearLive();
    void clearScene();
    // clearLive and then clearScene in one walk, each record's live and
    // scene data cleared in turn. False when a record's live data no longer
    // follows the plan (the scene's records are then cleared through
    // clearMap, as the plan no longer covers them): every live record is
    // cleared, the scene records are left to the caller's clearMap (those
    // cleared here are trusted again only through it).
    bool clearLiveAndScene();
    // clearLiveAndScene, except that the values of records holding scene
    // data are left uncleared (their objects marked clearPending): the
    // scene's data is cleared when the scene takes it (nextSceneData,
    // CDmxFixtureData::getMapEntry) or else by the merge, and the live
    // data by the next merge walk (mergeSceneIntoLive,
    // mergeSceneIntoLiveAndWrite), which clears and merges it in one go.
    // The engine tick touches the values of each record in the scene's
    // walk and in the merge's, not in a walk of their own. Until then the
    // left objects hold last tick's values: every other pass of the plan
    // (build, clear, clearLive, clearScene, clearLiveAndScene, tick,
    // write) and finishPendingClears clear them first. Same result.
    bool clearLiveAndSceneForMerge();
    // Clears what a clearLiveAndSceneForMerge left, if anything.
    void finishPendingClears();
    // mergeMap(live, scene) over the records: live is the map the plan was
    // built from and takes a copy of the scene data of a fixture it lacks.
    void mergeSceneIntoLive(CFixtureDataMap &live);
    // mergeSceneIntoLive and then write(dmxOutputs, ledPixelOutputs) in one
    // walk, each record merged and then written while its data is at hand:
    // the same data and bytes. False when the merge met a record whose
    // fixture or data no longer follows the plan (the two passes would lay
    // the plan out again between them): every record is merged then, but
    // the write is unfinished (build, then write).
    bool mergeSceneIntoLiveAndWrite(CFixtureDataMap &live, UniverseBufferList &dmxOutputs,
                                    UniverseBufferList &ledPixelOutputs);
    // The scene data of fixture when it is the next in the plan's order
    // after the last one handed out since clearScene; else, for a fixture
    // the scene has no data of, the record's scene spare, entered into
    // scene (see makeSceneSpares). Null otherwise, or when the plan no
    // longer covers scene.
    CDmxFixtureData *nextSceneData(CFixtureDataMap &scene, const CFixture *fixture);
    // Makes, for each record of the live map without scene data whose
    // fixture follows the record, the object a scene makes for a fixture
    // it enters (CDmxFixtureData(fixture)), laid out with the records'
    // values: a scene's first tick then takes them rather than making
    // thousands (scene is the map the plan was built from and covers).
    // The plan owns the spares it has not handed out. With made, the
    // objects made ahead for the records' fixtures are taken where they
    // are still laid out for them (the same objects, values and order; their
    // values stay in their own block), fresh ones made for the others. The
    // number of objects taken from made.
    int makeSceneSpares(CFixtureDataMap &scene, CDmxSceneSpares *made = nullptr);
    // Enters into scene, ahead of the scene's next tick, the spares of the
    // fixtures that tick enters (as the tick would take them, see
    // nextSceneData), so that the tick finds them in the plan as later
    // ticks do: cleared and trusted with the plan's tables. Spares of
    // LED-pixel fixtures stay for the tick (such new data starts full on,
    // not cleared). The number entered; the plan still covers scene.
    int enterSceneSpares(CFixtureDataMap &scene, const std::vector<CFixture *> &fixtures);
    // A switch of the scene the plan covers in two steps, so that the costly
    // part needs no lock (as prepare and adopt do for a build), for a scene
    // started in place of the one playing: under the process lock the
    // records' layouts are copied (recordLayouts, with the plan's layout
    // generation, which every build, adoption, clear and switch changes:
    // the records' own fields only, no fixture is read, so the copy is
    // short); without it prepareSceneSwitch checks which fixtures still
    // follow their record and lays the new scene's data out for them, from objects made ahead (CDmxSceneSpares): one per record, the
    // entered ones in a map of their own; under the lock again switchScene
    // hands them over in one walk of the records (their scene data and
    // spares replaced, the map swapped into the scene's), as
    // makeSceneSpares and enterSceneSpares would leave the plan after a
    // build for that scene. False, leaving the plan as it was, when the
    // plan's layout changed since, the scene's map is not empty, a clear is
    // left pending, or a record given an object lost its live data or its
    // profile shows another mode now (the caller compares patch edits).
    struct RecordLayout
    {
        CFixture *fixture = nullptr;
        const CFXLFixture *profile = nullptr;
        const CFXLMode *mode = nullptr;
        int modeChannels = 0;
        int beams = 0;
        bool ledPixel = false;
        // The record has live data; with its fixture still following the
        // record (profile, mode and beams as laid out) it takes a spare, as
        // makeSceneSpares would give it one.
        bool live = false;
    };
    struct SceneSwitch
    {
        SceneSwitch() = default;
        ~SceneSwitch();
        SceneSwitch(const SceneSwitch &) = delete;
        SceneSwitch &operator=(const SceneSwitch &) = delete;
        quint64 generation = 0;
        // Per record: the new scene's object entered into map, or null;
        // spares: per record the object left as its spare, or null (after
        // the switch, the spares of the scene before).
        std::vector<CDmxFixtureData *> objects;
        std::vector<CDmxFixtureData *> spares;
        int spareCount = 0;
        CFixtureDataMap map;
        // What the switch let go (spares of the scene before, objects not
        // handed over): freed with this object, off the lock.
        std::vector<CDmxFixtureData *> leftovers;
        int handedOver = 0;
        // The objects not handed over go back to what they were taken from
        // (a refused switch leaves them to the plan's build).
        void giveBack(CDmxSceneSpares &made);
    };
    quint64 layoutGeneration() const { return generation; }
    std::vector<RecordLayout> recordLayouts() const;
    // Off the lock: made records (taken from made) for the layouts; those
    // of the fixtures of entered (the fixtures the scene's first tick
    // enters) go into the switch's map, LED-pixel ones stay spares (such
    // new data starts full on).
    static std::unique_ptr<SceneSwitch> prepareSceneSwitch(const std::vector<RecordLayout> &layouts,
                                                           quint64 generation, CDmxSceneSpares &made,
                                                           const std::vector<CFixture *> &entered);
    bool switchScene(CFixtureDataMap &scene, SceneSwitch &prepared);
    int count() const { return int(records.size()); }
    // The fixtures in the plan's order.
    QVector<CFixture *> fixtures() const;
    // f(fixture, live data) for every record with live data, in the plan's
    // order (the order the values lie in): a walk over all the live data
    // that reads memory in sequence. Only while the plan covers the live
    // map it was built from.
    template <typename F>
    void forEachLive(F &&f) const
    {
        for (const Record &record : records) {
            if (record.live)
                f(record.fixture, *record.live);
        }
    }
    // True once a write met a fixture in another profile or mode than the
    // plan was built for (it was written through its data's own checks):
    // build the plan again.
    bool sawChangedLayout() const { return changedLayout; }

    // One tick; x is held to 0-1 as crossfadeMap does. The maps are the ones
    // the plan was built from.
    void tick(CFixtureDataMap &live, CFixtureDataMap &scene, const CFixtureDataMap &target, float x, bool keep,
              UniverseBufferList &outputs);
    // Clears the written universes and writes every record's live data.
    void write(UniverseBufferList &outputs);
    // The same with LED-pixel fixtures (kind 2) written into their own
    // buffers and fixtures of other kinds than 0 and 2 (DALI) skipped; a
    // fixture writes only while it reports itself patched.
    void write(UniverseBufferList &dmxOutputs, UniverseBufferList &ledPixelOutputs);

private:
    // What a tick reads of one fixture, hot fields first.
    struct Record
    {
        CDmxFixtureData *live = nullptr;
        CDmxFixtureData *scene = nullptr;
        const CDmxFixtureData *target = nullptr;
        CFixture *fixture = nullptr;
        const CFXLMode *mode = nullptr;
        // What the output needs of the profile, resolved for this mode: the
        // fixture's beams start at programOffset of beamPrograms.
        const CFXLFixture *profile = nullptr;
        int modeChannels = 0;
        int beams = 0;
        // Patched channels; their flags start at flagOffset of flags.
        int channels = 0;
        int flagOffset = 0;
        // The profile beams of its beams start at beamOffset of profileBeams.
        int beamOffset = 0;
        int programOffset = 0;
        // The mode's channels by index start at modeTableOffset of modeTable.
        int modeTableOffset = 0;
        qint8 kind = 0;
        bool ledPixel = false;
        bool masterDimmer = false;
        // Every beam's program writes the colour mix and dimmers only
        // (CDmxFixtureData::writesMixAndDimmerOnly): the write takes its
        // short form.
        bool mixAndDimmerOnly = false;
    };

    enum PrefetchPart : int {
        PrefetchLive = 1,
        PrefetchScene = 2,
        PrefetchTarget = 4,
        // The fixture's first lines and its address.
        PrefetchFixture = 8,
        PrefetchBeamList = 16,
        PrefetchAll = 31
    };
    // Asks early for what the records ahead of at hold (the parts given;
    // a constant, so that each pass's copy asks only for its own parts).
    template <int Parts>
    void prefetch(size_t at) const;
    // A hint to load the line holding p (never faults). On x86 as an
    // instruction of its own: the optimiser drops some __builtin_prefetch
    // calls (those asking for the records' data objects in the merge walk).
    static void prefetchLine(const void *p)
    {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
        // The address as a register operand: p may be null or point past
        // an object (a hint never faults), and is never dereferenced here.
        asm volatile("prefetcht0 (%0)" : : "r"(p));
#elif defined(__GNUC__)
        __builtin_prefetch(p);
#else
        Q_UNUSED(p);
#endif
    }
    // Asks early for a data object (one cache line) ...
    static void prefetchDataObject(const CDmxFixtureData *d)
    {
        static_assert(alignof(CDmxFixtureData) == 64 && sizeof(CDmxFixtureData) == 64, "one line a data object");
        prefetchLine(d);
    }
    // ... and for the first lines of its channel and beam values. The
    // vectors' blocks (header and values in one allocation) are asked for by
    // their address alone: reading where their values start would wait for
    // the header first. The object itself must have arrived.
    static void prefetchDataValues(const CDmxFixtureData *d)
    {
#if defined(__GNUC__)
        const char *entries = nullptr;
        const char *beams = nullptr;
        std::memcpy(&entries, static_cast<const void *>(&d->channels), sizeof(entries));
        std::memcpy(&beams, static_cast<const void *>(&d->beams), sizeof(beams));
        prefetchLine(entries);
        prefetchLine(entries + 64);
        prefetchLine(beams);
        prefetchLine(beams + 64);
        prefetchLine(beams + 128);
#else
        Q_UNUSED(d);
#endif
    }
    // Asks early, as a scene hands out its data at cursor, for the data
    // objects it asks for next and, a little nearer, for their values
    // (what the scene's setters read and write) and for what the check of
    // a record left uncleared reads of its fixture. A hint only.
    void prefetchSceneAhead(size_t cursor) const;
    // walkLive: the live entries from a walk of the map, never from the
    // records.
    void buildRecords(CFixtureDataMap &live, CFixtureDataMap *scene, const CFixtureDataMap *target,
                      bool walkLive = false);
    // The fixture part of the build over the records gathered (their
    // fixtures set): sort, profiles and tables. liveKept and keptCount as
    // the build took its first keptCount records from the last plan; false
    // when the order of such records tied then could change (build again
    // from a walk of the maps).
    // With from, the records before it are laid out and in order already
    // (their keys too): the others are laid out and merged into the order.
    bool layOutRecords(bool liveKept, size_t keptCount, size_t from = 0);
    // The records' channel flags and profile beams from record from on.
    void layOutTables(size_t from);
    // The rest of the build once the records are laid out: values (unless
    // valuesToo is false), scene order, scopes and what the plan covers.
    void finishBuild(CFixtureDataMap &live, CFixtureDataMap *scene, bool valuesToo = true);
    void rebuildSceneOrder();
    // nextSceneData's hand-out of a spare (kept apart: the common case
    // stays small).
    CDmxFixtureData *takeSceneSpare(CFixtureDataMap &scene, const CFixture *fixture);
    // Asks early for what the build reads of the fixture of record at:
    // stage 1 the fixture, 2 its address, profile and beam list, 3 its
    // channel and beam lists, 4 its channels and beams.
    void prefetchFixture(size_t at, int stage) const;
    void releaseSceneSpares();
    // The slot of recordSlots holding fixture, else the empty slot where it
    // would go.
    size_t slotOf(const CFixture *fixture) const;
    // Moves the values of the records' data objects into one block in the
    // records' order.
    void layOutValues();
    // True when the record's fixture follows the profile, mode and beams the
    // record was built for (looked at once per trusted pass).
    bool fixtureFollows(size_t at) const;
    // True when data (the record's live or scene data) and its fixture
    // follow them (or the data was found to in this trusted pass).
    bool followsRecord(size_t at, const CDmxFixtureData &data) const;
    template <bool ScenePart>
    void clearPart();
    // clearPart's step for the record's live or scene data: false when the
    // data was cleared through its own check (the plan no longer matches
    // the record's fixture).
    bool clearRecordData(size_t at, CDmxFixtureData &data);
    // clearLiveAndScene's walk; with LeaveMerged, live data of records with
    // scene data is checked and trusted, and its clear left to the merge,
    // and their scene data is left to its first use.
    template <bool LeaveMerged>
    bool clearBoth();
    // The left clear of a record's scene data, as the clear walk would have
    // made it (clearRecordData).
    void finishSceneClear(size_t at);
    // clearScene's steps after the walk: the scene's hand-out starts again.
    void startSceneHandOut();
    // The record's live data becomes a copy of its scene data, entered into
    // live (the map the plan was built from).
    void enterLiveCopy(Record &r, CFixtureDataMap &live);
    // mergeSceneIntoLive's step for record at: false when the record's live
    // data was merged through its own checks (the plan no longer matches
    // its fixture).
    // laidOut (when given) is set when the merge found the live data laid
    // out for the record.
    bool mergeRecord(size_t at, CFixtureDataMap &live, bool *laidOut = nullptr);
    // The record's live data written through its resolved channels when the
    // fixture and the data still follow the mode the plan saw, else through
    // the data's own (checking) write. mixes: the colour mixes the fade of
    // this tick left for the live data's colours, or null.
    // run (or null): the walk's last universe buffer of outputs, for the
    // short write (CDmxFixtureData::writeDmxMixPlanned).
    void writeRecord(size_t at, UniverseBufferList &outputs, const CDmxFixtureData::BeamMix *mixes = nullptr,
                     CDmxFixtureData::OutputRun *run = nullptr) const;
    // writeRecord's write of live data found to follow the record.
    void writeLaidOutRecord(const Record &r, const CDmxFixtureData &data, UniverseBufferList &outputs,
                            const CDmxFixtureData::BeamMix *mixes, CDmxFixtureData::OutputRun *run = nullptr) const;
    // True when every beam of the record writes the colour mix and dimmers
    // only (its programs laid out).
    bool writesMixAndDimmerOnly(const Record &r) const;
    void addOutputPrograms(Record &r);
    CDmxFixtureData::PlanScope scopeOf(const Record &r);

    // Where a record goes in address order (see buildRecords).
    struct SortKey
    {
        int universe;
        int address;
        quint32 index;
        int at;
    };

    std::vector<Record> records;
    // The build's sort keys, kept with their room for the next build.
    std::vector<SortKey> sortKeys;
    // The keys of the build before, kept likewise (sortKeys[i] and
    // lastKeys[i] are record i's key once its build is done).
    std::vector<SortKey> lastKeys;
    std::vector<quint8> flags;
    std::vector<const CFXLBeam *> profileBeams;
    std::vector<CDmxFixtureData::OutputBeam> beamPrograms;
    std::vector<CDmxFixtureData::OutputOp> outputOps;
    // Every mode's channels by index, one block per mode of the records,
    // and whether each drives one beam only (as the fade decides it).
    std::vector<const CFXLChannel *> modeTable;
    std::vector<bool> modeSingleBeam;
    // The table from fixture to record (empty slots hold null; linear
    // probing, at most half full), kept with the plan.
    struct RecordSlot
    {
        CFixture *fixture = nullptr;
        int record = 0;
    };
    std::vector<RecordSlot> recordSlots;
    // What the fade's beam setters store, one per beam as profileBeams.
    std::vector<CDmxFixtureData::FadeBeam> fadeBeams;
    std::vector<CDmxFixtureData::FadeStore> fadeStores;
    // One colour mix per beam of the largest fixture, reused by every record.
    std::vector<CDmxFixtureData::BeamMix> beamMixes;
    // What the setters may look up per record between the engine tick's
    // passes (with the record's keyed colour mixes), one per record.
    std::vector<CDmxFixtureData::PlanScope> recordScopes;
    // The keyed colour mixes of the records' beams (recordScopes' mixes).
    std::vector<CDmxFixtureData::BeamMix> passMixes;
    // The trusted pass in which each record's fixture was last found to
    // follow the record.
    mutable std::vector<quint64> recordChecked;
    // The records holding scene data, in order, and the next to hand out.
    struct SceneSlot
    {
        const CFixture *first;
        CDmxFixtureData *second;
        // Its record.
        quint32 record;
    };
    std::vector<SceneSlot> sceneOrder;
    size_t sceneCursor = 0;
    // Data objects whose clear was left (marked clearPending; at most
    // this many), and the planned deletions when they were left: while
    // none happened, the records still hold those objects.
    size_t pendingClears = 0;
    quint64 pendingDeletions = 0;
    // The scene took spares since sceneOrder was made.
    bool sceneOrderStale = false;
    // The records without scene data at the build or the last adoption
    // (some may have taken a spare since), in order.
    std::vector<quint32> scenelessRecords;
    // One per record (or none): the scene spares not handed out yet.
    std::vector<CDmxFixtureData *> sceneSpares;
    size_t sparesLeft = 0;
    // The maps the plan was built from, their sizes then and the count of
    // planned objects deleted by then.
    const CFixtureDataMap *builtLive = nullptr;
    const CFixtureDataMap *builtScene = nullptr;
    int builtLiveCount = 0;
    // The plan entered an entry into the live map since the build.
    bool liveEntered = false;
    int builtSceneCount = 0;
    quint64 builtDeletions = 0;
    mutable bool changedLayout = false;
    // prepare laid the records out, for adopt.
    bool prepared = false;
    // See layoutGeneration.
    quint64 generation = 1;
};

// Inline: the scene asks for every fixture's data at every tick.
inline bool CDmxOutputPlan::coversScene(const CFixtureDataMap &scene) const
{
    return builtScene == &scene && scene.size() == builtSceneCount
           && CDmxFixtureData::plannedDeletions.load(std::memory_order_relaxed) == builtDeletions;
}

inline CDmxFixtureData *CDmxOutputPlan::nextSceneData(CFixtureDataMap &scene, const CFixture *fixture)
{
    if (sceneCursor < sceneOrder.size() && sceneOrder[sceneCursor].first == fixture && coversScene(scene)) {
        prefetchSceneAhead(sceneCursor);
        const SceneSlot &slot = sceneOrder[sceneCursor++];
        // Left by the clear for this first hand-out (or the merge).
        if (slot.second->clearPending)
            finishSceneClear(slot.record);
        return slot.second;
    }
    return sparesLeft == 0 ? nullptr : takeSceneSpare(scene, fixture);
}
