#pragma once

#include "CDmxFixtureData.h"
#include "CSceneWithRack.h"
#include "CTimeLineArchi.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <functional>
#include <vector>

class CArea;
class CBlockRack;
class CChannel;
class CFeatureGroupSource;
class CFeatureGroup;
class CFixture;
class CFixtureBeam;
class CFXLBeam;
class CFXLFixture;
class CSceneOutputFile;
class CSceneRackWithTimelineArchi;
class CStep;
class CShowArchi;
class CTimeLineAutomationArchi;
class CTimeLineBlockArchi;
class CTimeLineCue;

// The controller's scene: a scene with one timeline rack holding its
// controller timelines and cues, belonging to one area whose beams it
// drives. Kinds: 0 timeline scene, 1 sequence (blocks on slots), 2 DALI
// sequence, 3 DMX sequence.
//
// compute() is the per-tick computation the engine calls: every beam of
// the area gets, from the last timeline to the first, the block playing at
// the scene tick evaluated into the scene's output record of its fixture,
// so the first timeline is applied last and wins. While the scene plays
// the time then moves on one tick. The computation allocates nothing once
// the output records exist.
//
// Callers hold the process-wide QTimerLocker.
class CSceneArchi : public CSceneWithRack
{
public:
    CSceneArchi(CShowArchi *project, CArea *area, quint32 kind, bool addTimeLine);
    // Kind, area and project of the source, locked and selection flag, a
    // copy of the timeline rack; the name and fades are not copied.
    explicit CSceneArchi(const CSceneArchi &source);
    CSceneArchi &operator=(const CSceneArchi &) = delete;
    ~CSceneArchi() override;

    // The engine's per-tick entry.
    void compute() override { tick(); }
    virtual void tick();
    // True when computing the scene again at the time gives what the
    // computation before gave, as long as nothing the process lock guards
    // changed: the scene does not play, and each timeline with a block at
    // that time holds only blocks whose output follows from their content
    // and the time (features, paint, relays, recorded steps and files, and
    // the media and DALI blocks the computation passes over). An effect's
    // frames are computed in the background, and some kinds move on as they
    // are asked for: a timeline with an effect block is never steady. The
    // time is the one the computation reads (a scene held at its end shows
    // the tick before it).
    bool isSteadyAt(const KVLTime &time);
    // The playing blocks at the scene's tick found, their racks' colour and
    // position rows and feature caches made as tick() makes them; entered
    // receives the fixture of each of the area's beams when a block plays
    // (none otherwise). False (entered empty) for a beam without fixture.
    bool prepareCompute(std::vector<CFixture *> *entered) override;
    // The colour racks of the blocks playing at the scene's tick that read
    // a table of their own (colorsAtAhead), and the sizes of the colour and
    // position rows takeRackRows makes for them, noted; read ahead, those
    // tables hold what prepareCompute and the first tick look up, and the
    // rows are made for prepareCompute to take while they still have the
    // sizes it makes (fresh rows alike, their first touch done).
    void noteFirstLookups() override;
    void readFirstLookupsAhead() override;
    void setCurrentTime(const KVLTime &time) override;
    // A looping scene's time counts on past its end, each pass read modulo
    // the length. Brings it back into the pass it is in (the same place in
    // the pass), so that an edit that changes the length afterwards leaves
    // the play position where it stands. A stopped scene (one that ended)
    // stays where it stands.
    void foldIntoPass();
    // Play state, then the timeline rack hears one tick.
    void activate() override { start(); }
    void deactivate() override { stop(); }
    virtual void start();
    virtual void stop();
    CRackForScene *cloneRack(const CRackForScene *rack) override;

    virtual void addBlock(CTimeLineArchi *timeLine, CTimeLineBlockArchi *block);
    virtual void insertTimeLine(CTimeLineArchi *timeLine, int position);
    virtual bool acceptsRackType(int rackType) const;
    virtual void refreshSlots();

    quint32 kind() const { return m_kind; }
    CArea *area() const { return m_area; }
    void setArea(CArea *area);
    CShowArchi *project() const { return m_project; }
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    bool selectionFlag() const { return m_selectionFlag; }
    void setSelectionFlag(bool on) { m_selectionFlag = on; }
    const QList<qint32> &slotTicks() const { return m_slots; }
    bool isPlaying() const { return state == 1; }

    CSceneRackWithTimelineArchi *timeLineRack() const;
    int timeLineCount() const;
    // No bounds check.
    CTimeLineArchi *timeLine(int index) const;
    int indexOfTimeLine(CTimeLineArchi *timeLine) const;
    // Hands the timeline back to the caller.
    void removeTimeLine(CTimeLineArchi *timeLine);
    int cueCount() const;
    CTimeLineCue *cue(int index) const;
    void insertCue(CTimeLineCue *cue, int position = -1);
    void removeCue(CTimeLineCue *cue);

    // Latest end of the last block of the non-muted timelines.
    KVLTime endTime() const { return m_endTime; }
    void computeEndTime();
    // The end time, or 10 seconds for a scene without blocks.
    KVLTime displayDuration() const;
    // Whether a scene stands at its end: its time at its length less a
    // millisecond or more (a length of 0 taken as one tick). A scene that
    // does not loop ends there, and plays again from its start.
    static bool isAtEnd(CScene *scene);
    // Ascending, without repeats, starting at 0.
    const QList<KVLTime> &keyTimes() const { return m_keyTimes; }
    void updateKeyTimes(bool recompute = true);
    const QList<qint32> &automationKinds() const { return m_automationKinds; }
    void updateAutomationKinds();

    // The scene as the steps a stand-alone device plays, precomputed into
    // "<identity>.emp" in the application-data folder (see
    // CSceneOutputFile). False with a message when the file cannot be made;
    // an existing file is then left as it was.
    bool computeSteps(int dmxUniverses, int ledPixelBuses, QString *error = nullptr);
    // The scene's step computation as the stand-alone writer runs it (on a
    // worker, before the show is written to a device): the step file with
    // the project's DMX universe count and its LED-pixel output count. A
    // failure is logged and kept in stepsError() for the writer to stop on.
    void computeSteps() override;
    // Why the last computeSteps() failed; empty after a good one.
    QString stepsError() const;
    // Steps written and steps to write by the last computation.
    void progress(int &done, int &total) const;
    // Deletes the scene's step file when there is one.
    bool removeOutputFile(QString *error = nullptr);

    // The rack of the first block of the first timeline when it holds
    // DMX-input or recorded-DMX content; null otherwise.
    CBlockRack *recordedDmxRack() const;
    // The step of that rack at a time of its content; null without one.
    CStep *recordedStepAt(const KVLTime &time) const;
    // Some block of a timeline that is not muted has a patched fixture in
    // its rack's selection.
    bool usesPatchedFixtures() const;
    // The channels the scene drives, for the step file and the stand-alone
    // writer: when the scene uses patched fixtures, every channel of every
    // beam of each patched DMX or LED-pixel fixture of the area, fixture by
    // fixture and beam by beam; empty otherwise.
    void collectDrivenChannels();
    const QList<CChannel *> &drivenChannels() const { return m_drivenChannels; }
    // Every DALI block of every timeline (muted ones too); a target id of
    // 0 or more keeps blocks driving that target, targetsOnly blocks with
    // targets. Targets are kept by the DALI rack kinds.
    QList<CTimeLineBlockArchi *> daliBlocks(int targetId = -1, bool targetsOnly = false) const;
    // Rebuilds every block rack's slot map from the area.
    void initialiseRacks();

    // "KVLTLSCENE": attributes, slots, timelines (current format) and cues.
    bool save(QXmlStreamWriter &writer) const;
    // Reads the element the reader stands on; the scene ends with an empty
    // timeline. Counts are checked against what was read.
    bool load(QXmlStreamReader &reader);
    bool loadTimeLines(QXmlStreamReader &reader);

    // The most slots, timelines and cues a scene reads.
    static constexpr int MaxSlots = 100000;
    static constexpr int MaxTimeLines = 10000;
    static constexpr int MaxCues = 100000;

    // One block for one beam at scene tick a: a crossfade into the linked
    // next block first, then colour, position, channel data and level.
    void evaluateBlock(CTimeLineArchi *timeLine, CTimeLineBlockArchi *block, int a, int beamIndex,
                       CFixtureBeam *beam, int slot, CDmxFixtureData *record, float level);
    // The same with the block's state at tick a taken once for every beam
    // (CTimeLineArchi::blockState), and the state of the block it is linked
    // to at that tick when there is one (else null). Only reads the scene's
    // blocks: computations of other ticks may run at the same time, each
    // with its own states.
    // rackColour and rackPosition, when given, are the block's rack colour
    // and position for the beam at this tick, taken for every beam at once
    // (CBlockRack::colorsAt, CBlockRack::positionsAt).
    void evaluateBlock(CTimeLineArchi *timeLine, const CTimeLineArchi::BlockState &state,
                       const CTimeLineArchi::BlockState *linked, int a, int beamIndex, CFixtureBeam *beam, int slot,
                       CDmxFixtureData *record, float level, const QKvlColor *rackColour = nullptr,
                       const QPointF *rackPosition = nullptr);
    // The block the playing block fades into at its local tick, and that
    // block's state at scene tick a; false when there is none.
    static bool linkedState(CTimeLineArchi *timeLine, const CTimeLineArchi::BlockState &state, int a,
                            CTimeLineArchi::BlockState &linked);
    // The beams the last tick gave again what it gave the beam before them
    // (the same start, profile beam and rack colours under simple blocks).
    int repeatedBeams() const { return m_repeatedBeams; }
    // A block played on its own at a rack tick: no fade, phasing or automation.
    void previewBlock(CTimeLineBlockArchi *block, int a, CFixtureBeam *beam, int slot, CDmxFixtureData *record);

protected:
    bool loadSlots(QXmlStreamReader &reader);
    bool loadCues(QXmlStreamReader &reader);
    // Calls the timeline rack's tick whatever the play state.
    void tickRack();

    quint32 m_kind;
    CArea *m_area;
    CShowArchi *m_project;
    KVLTime m_endTime;
    bool m_locked;
    bool m_selectionFlag;
    QList<qint32> m_slots;
    QList<qint32> m_automationKinds;
    QList<KVLTime> m_keyTimes;
    QList<CChannel *> m_drivenChannels;

private:
    // A channel of a beam and the feature line that drives it.
    struct FeatureLine
    {
        int channel;
        CTimeLineAutomationArchi *line;
    };
    // What a feature block gives the beams of one profile beam at a tick:
    // the profile's feature group and the lines of the beam's channels that
    // play (there, not muted, with key points), read once per block and
    // tick instead of once per beam.
    struct FeatureBeam
    {
        const CFXLFixture *profile = nullptr;
        const CFXLBeam *profileBeam = nullptr;
        CFeatureGroup *group = nullptr;
        std::vector<FeatureLine> lines;
    };
    // The profile beams a feature block met during one tick; entries (and
    // their line lists) are kept from tick to tick so that nothing is
    // allocated once the show's profiles have been seen.
    struct FeatureBeamCache
    {
        std::vector<FeatureBeam> beams;
        int used = 0;
        int last = 0;
    };
    // The most profile beams a cache holds; beams of further ones are
    // evaluated without it.
    static constexpr int MaxCachedFeatureBeams = 32;
    // The cache entry of a beam's profile beam, filled on first use in the
    // tick; null when the cache is full.
    static const FeatureBeam *featureBeam(FeatureBeamCache &cache, CFeatureGroupSource *source,
                                          const CFixtureBeam *beam);
    // The writes of the blocks evaluated for one beam of a record, held
    // back until the beam is done (defined in the source file).
    struct BeamWrites;
    // evaluateBlock into the beam's held writes, with the block's feature
    // lines for the beam already read (null: looked up here).
    void evaluateBlockWith(CTimeLineArchi *timeLine, const CTimeLineArchi::BlockState &state,
                           const CTimeLineArchi::BlockState *linked, int a, int beamIndex, CFixtureBeam *beam,
                           int slot, BeamWrites &out, float level, const QKvlColor *rackColour,
                           const QPointF *rackPosition, const FeatureBeam *features);

    // The scene's tick within its length at its current time (what tick()
    // computes), and at another time.
    int sceneTick() { return sceneTickAt(currentTime); }
    int sceneTickAt(const KVLTime &time);
    // m_playing: the blocks playing at scene tick b, last timeline first.
    void collectPlayingBlocks(int b);
    // Calls visit(timeline, block) for each block that plays at scene tick
    // b and drives fixtures, from the last timeline up (what
    // collectPlayingBlocks keeps).
    template <typename Visit>
    void forBlocksPlayingAt(int b, Visit visit);
    // The rack colours and positions of m_playing's blocks for the beams,
    // and their feature caches made ready for a tick.
    void takeRackRows(const QList<CFixtureBeam *> &beams);
    // A colour row, its neighbour flags and a position row for each of
    // m_playing's blocks (kept, with their room, from tick to tick).
    void holdRackRowsForPlaying();

    struct PlayingBlock
    {
        CTimeLineArchi *timeLine;
        CTimeLineBlockArchi *block;
        CBlockRack *rack;
        // The rack's slot map, read once per tick.
        const qint32 *map;
        int mapSize;
        CTimeLineArchi::BlockState state;
        // The linked next block's state, when hasLinked.
        CTimeLineArchi::BlockState linked;
        bool hasLinked;
        // The rack's colour of every beam index at this tick, when the rack
        // gives them at once (else null): that of beam index i at
        // colours[i * colourStep] (a step of 0 when they are all the same).
        const QKvlColor *colours;
        int colourStep;
        // The same for the rack's positions; read on first use in the tick
        // (rackPositions), as most beams take none (no pan or tilt).
        const QPointF *positions;
        // The feature lines of the beams' profile beams, for a feature block.
        FeatureBeamCache *features;
        // What evaluateBlockWith does for this block at every beam is, this
        // tick, a mix of its rack colour and a level over the beam's (see
        // evaluateSimpleBlock); set by takeRackRows.
        bool simple;
        // The slot map gives every beam index of the area a slot (set by
        // takeRackRows).
        bool everyBeam;
        // The rack gives positions this tick and they have not been read
        // yet: rackPositions reads the first positionCount of them.
        bool positionsPending = false;
        int positionCount = 0;
        // With colours read at once: per beam index, 1 when the rack knew
        // that index's colour to be the one before it bit for bit (see
        // CBlockRack::colorsAt); null when it was not asked.
        const quint8 *sameAsBefore = nullptr;
    };
    // The rack positions of a playing block (PlayingBlock::positions),
    // read from its rack the first time they are asked for in the tick.
    const QPointF *rackPositions(size_t k);
    // Whether the block gives the beam (at the slot) full level: a block
    // that plays on the beam (colours it, or, given, sets its channels)
    // and whose rack gives no level, over a beam no block below gave a
    // level.
    static bool fullLevelFor(const CTimeLineArchi::BlockState &state, int slot, BeamWrites &out,
                             bool setsChannels = false);
    // evaluateBlockWith for a simple block (PlayingBlock::simple) at beam
    // index i, at full level, when the beam neither moves (no pan or tilt
    // of its own under a block that gives positions) nor plays feature
    // lines (features: the block's lines for the beam). False, having
    // done nothing, when it does either: the beam takes evaluateBlockWith.
    static bool evaluateSimpleBlock(const PlayingBlock &p, int i, const CFixtureBeam *beam,
                                    const FeatureBeam *features, BeamWrites &out);
    // True when beam index i meets every playing block as beam index i - 1
    // does: at a slot or not alike, and with rack colours the same bit for
    // bit. Of blocks that were simple for i - 1 (they gave it colours).
    bool repeatsBeamBefore(int i) const;
    // Made on first use by the thread that computes the steps; progress()
    // reads it from the GUI thread, so it is published through an atomic.
    CSceneOutputFile *outputFile();
    std::unique_ptr<CSceneOutputFile> m_outputFile;
    std::atomic<CSceneOutputFile *> m_outputFileShown{nullptr};
    QMutex m_outputFileLock;
    QString m_stepsError;
    mutable QMutex m_stepsErrorLock;
    // Reused every tick so that the computation allocates nothing.
    std::vector<PlayingBlock> m_playing;
    std::vector<QVector<QKvlColor>> m_rackColours;
    std::vector<QVector<quint8>> m_rackSameAsBefore;
    std::vector<QVector<QPointF>> m_rackPositions;
    std::vector<FeatureBeamCache> m_featureBeams;
    // What the tick's colour writes stored last (see
    // CDmxFixtureData::setColor), for the beams given the same colour.
    CDmxFixtureData::RememberedColour m_rememberedColour;
    int m_repeatedBeams = 0;
    // Takes the rows made ahead whose blocks' rows are still unmade and of
    // the sizes takeRackRows would make for them; the others go.
    void takeRowsMadeAhead(const QList<CFixtureBeam *> &beams);
    // What noteFirstLookups noted and readFirstLookupsAhead made, for
    // prepareCompute (the thread that edits the show alone touches them,
    // never the tick; kept after what the tick reads): per playing block,
    // the sizes of its colour and position rows (0: none), and the rows.
    std::vector<std::function<void()>> m_firstLookups;
    std::vector<std::pair<int, int>> m_aheadRowSizes;
    std::vector<QVector<QKvlColor>> m_aheadColours;
    std::vector<QVector<quint8>> m_aheadSameAsBefore;
    std::vector<QVector<QPointF>> m_aheadPositions;
};
