#include "CSceneArchi.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackWithSteps.h"
#include "CDmxFixtureData.h"
#include "CFeatureGroup.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelections.h"
#include "CFixtures.h"
#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLPreset.h"
#include "CChannel.h"
#include "CSceneOutputFile.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineCue.h"
#include "OlderBlockFormat.h"

#include <QDebug>
#include <QMutexLocker>
#include <QPointF>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>
#include <exception>

#include <cmath>

namespace {

float sceneArchiIntensityOr1(const QKvlColor &c)
{
    return c.isComponentSet(QKvlColor::Intensity) ? c.getComponent(QKvlColor::Intensity) : 1.0f;
}

// The preset type after which a feature block leaves the level alone.
constexpr int SceneArchiLevelPresetType = 4;
// The profile type of relay fixtures.
constexpr int SceneArchiRelayProfileType = 12;

// How far ahead of the evaluated beam the tick fetches beams and fixtures.
constexpr int SceneArchiBeamLookAhead = 4;
constexpr int SceneArchiFixtureLookAhead = 2;

// A hint that the bytes at p are read soon; changes nothing else.
inline void sceneArchiPrefetch(const void *p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    Q_UNUSED(p);
#endif
}

// Whether a record's colour setter stores nothing for the colour: a set
// intensity below one step (which is what getComponent255 gives as 0).
inline bool sceneArchiColourStoresNothing(const QKvlColor &c)
{
    return c.isComponentSet(QKvlColor::Intensity) && !(c.getComponent(QKvlColor::Intensity) * 255.0f >= 1.0f);
}

// A colour without an emitter, not given by a temperature, at full
// intensity: what a record's colour setter stores for it (emptied white-type
// entries, no colour slot) is what it stores for any colour without an
// emitter that is not a temperature and stores something.
const QKvlColor &sceneArchiColourWithoutEmitters()
{
    static const QKvlColor none = [] {
        QKvlColor c;
        c.setComponent(QKvlColor::Intensity, 1.0f);
        return c;
    }();
    return none;
}

// What a record gives for a beam without a colour.
// The memos of the steps' entries (CBlockRackWithSteps::RecordMemo) of the
// last few blocks of steps a thread computed, one per rack: the beams of a
// scene ask each block in turn.
struct SceneArchiStepMemos
{
    static constexpr int Racks = 4;
    const CBlockRackWithSteps *racks[Racks] = {};
    CBlockRackWithSteps::RecordMemo memos[Racks];
    int next = 0;

    CBlockRackWithSteps::RecordMemo *of(const CBlockRackWithSteps *rack)
    {
        if (!rack)
            return nullptr;
        for (int k = 0; k < Racks; ++k) {
            if (racks[k] == rack)
                return &memos[k];
        }
        // A rack made where another was finds its entries by their steps.
        const int k = next;
        next = (next + 1) % Racks;
        racks[k] = rack;
        return &memos[k];
    }
};

const QKvlColor &sceneArchiNoColour()
{
    static const QKvlColor none;
    return none;
}

} // namespace

// What the blocks evaluated one after the other for one beam write to the
// beam's colour, position and level: held back and written to the record
// once each when the beam is done, in the order of their last writes (a
// beam that three blocks colour and level takes one colour and one level
// write). Reads answer what the record would answer had every write been
// made at once.
//
// The record ends as it would with every write made: its position and level
// setters store the same entries whatever the value, so the last write
// covers the ones before; its colour setter stores only what the colour
// sets, so a held colour gives way to a later one only when that one
// stores again every entry it stored (see weak), and is written first
// otherwise. Whatever else reads or writes the record (feature
// presets, channel data) comes after the held writes are made (detach), and
// what was read before is read again. The record is brought to its fixture
// at the first write, as its setters do; a beam outside the record is
// written and read directly.
//
// One object serves the beams of a tick one after the other (reset), so
// that its colours are not made again for every beam. What it held for one
// beam stays until another beam is evaluated: a beam that would be given
// the same writes takes them again (repeat).
struct CSceneArchi::BeamWrites
{
    enum Field { Colour, Position, Level, FieldCount };

    // Starts on a beam of a record (null: nothing is evaluated).
    void reset(CDmxFixtureData *r, int b)
    {
        record = r;
        beam = b;
        synced = false;
        direct = false;
        flags = 0;
        writes = 0;
    }
    // Record writes made since reset (direct ones and flushed ones).
    int writesMade() const { return writes; }
    // flush(), with what was held kept for repeat(); with remember, what
    // the colour write stores is kept in memo for it as well.
    void finish(bool remember)
    {
        kept = flags;
        memoUse = remember && memo ? Keep : KeepNothing;
        flush();
        memoUse = KeepNothing;
    }
    // What was read and held for a beam so far, to be taken up for another
    // beam (save, restore).
    struct Saved
    {
        bool synced = false;
        unsigned flags = 0;
        int order[FieldCount] = {};
        QKvlColor colour;
        QPointF position;
        float pan = 0.0f;
        float tilt = 0.0f;
        float level = 0.0f;
    };
    // Between two blocks of a beam within its record, before any write was
    // made.
    void save(Saved &into) const
    {
        into.synced = synced;
        into.flags = flags;
        std::copy(order, order + FieldCount, into.order);
        into.colour = colours[cur];
        into.position = position;
        into.pan = pan;
        into.tilt = tilt;
        into.level = level;
    }
    // After reset on a beam within a record that needs no sync
    // (CDmxFixtureData::isSyncedInPass): as if the blocks evaluated before
    // save() had been evaluated for this beam, with the same outcome.
    void restore(const Saved &from)
    {
        synced = from.synced;
        direct = false;
        flags = from.flags;
        std::copy(from.order, from.order + FieldCount, order);
        // save() copied it.
        colours[cur].assignFromCopy(from.colour);
        position = from.position;
        pan = from.pan;
        tilt = from.tilt;
        level = from.level;
    }
    // After reset on a beam within a record that needs no sync
    // (CDmxFixtureData::isSyncedInPass), with nothing evaluated since the
    // last finish(true) or repeat(): the writes held then are made again,
    // for this beam, the colour from memo when it serves the beam.
    void repeat()
    {
        synced = true;
        direct = false;
        flags = kept;
        memoUse = memo ? Take : KeepNothing;
        flush();
        memoUse = KeepNothing;
    }

    // The colour as getColor gives it.
    const QKvlColor &readColour()
    {
        if (direct || !isKnown(Colour)) {
            readRecordColour(colours[cur]);
            if (!direct)
                flags |= bit(Colour);
            return colours[cur];
        }
        // A held colour without components reads as a new one.
        const QKvlColor &c = colours[cur];
        return c.isValid() ? c : sceneArchiNoColour();
    }
    // The colour as getColor gives it, for the caller to change and then
    // write with colourChanged().
    QKvlColor &colourToChange()
    {
        if (direct || !isKnown(Colour)) {
            // A valid colour, or the one without components.
            readRecordColour(colours[cur]);
            if (!direct)
                flags |= bit(Colour);
            return colours[cur];
        }
        if (isHeld(Colour)) {
            // A held colour that the changed one may cover is changed in
            // place: what it stores, should it have to be written first,
            // does not depend on its value.
            heldWeak = weak(colours[cur]);
            heldStoresNothing = heldWeak && sceneArchiColourStoresNothing(colours[cur]);
            if (!heldWeak)
                flush();
        }
        if (!colours[cur].isValid())
            colours[cur] = sceneArchiNoColour();
        return colours[cur];
    }
    void colourChanged()
    {
        if (!beginWrite()) {
            ++writes;
            record->setColor(colours[cur], beam);
            return;
        }
        // A held colour that stores something and that the changed one
        // does not cover is written first, as a colour storing the same.
        if (isHeld(Colour) && !heldStoresNothing && sceneArchiColourStoresNothing(colours[cur]))
            flush(&sceneArchiColourWithoutEmitters());
        hold(Colour);
    }
    void writeColour(const QKvlColor &c)
    {
        if (!beginWrite()) {
            ++writes;
            record->setColor(c, beam);
            return;
        }
        if (isHeld(Colour) && !(weak(colours[cur]) && !sceneArchiColourStoresNothing(c)))
            flush();
        colours[cur] = c;
        hold(Colour);
    }

    QPointF readPosition()
    {
        if (direct)
            return QPointF(record->getPan(beam), record->getTilt(beam));
        if (!isKnown(Position)) {
            pan = record->getPan(beam);
            tilt = record->getTilt(beam);
            flags |= bit(Position);
        }
        return QPointF(pan, tilt);
    }
    void writePosition(const QPointF &point)
    {
        if (!beginWrite()) {
            ++writes;
            record->setBeamPosition(point, beam);
            return;
        }
        // As the record keeps and gives them back.
        position = point;
        pan = qMax(0.0f, float(point.x()));
        tilt = qMax(0.0f, float(point.y()));
        hold(Position);
    }

    float readLevel()
    {
        if (direct)
            return record->getIntensity(beam);
        if (!isKnown(Level)) {
            // As the record holds it: negative while no block gave one.
            level = recordLevel();
            flags |= bit(Level);
        }
        return qMax(0.0f, level);
    }
    // Whether a block gave the beam a level (its record starts a tick
    // without one); a beam outside the record counts as given one.
    bool levelGiven()
    {
        if (direct)
            return beam < 0 || beam >= record->getNumberOfBeams() || recordLevel() >= 0.0f;
        readLevel();
        return level >= 0.0f;
    }
    void writeLevel(float value)
    {
        if (!beginWrite()) {
            ++writes;
            record->setIntensity(value, beam);
            return;
        }
        level = value;
        hold(Level);
    }

    // Makes the held writes, in the order they were last made; a held
    // colour as colour when given.
    void flush(const QKvlColor *colour = nullptr)
    {
        // What a beam under simple blocks holds: a colour written before a
        // level, and nothing else.
        if ((flags & HeldMask) == (heldBit(Colour) | heldBit(Level)) && order[Colour] < order[Level]) {
            flags &= ~(HeldMask | OrderMask);
            writes += 2;
            writeHeldColourAndLevel(colour);
            return;
        }
        while (flags & HeldMask) {
            int first = -1;
            for (int f = 0; f < FieldCount; ++f) {
                if (isHeld(Field(f)) && (first < 0 || order[f] < order[first]))
                    first = f;
            }
            flags &= ~heldBit(Field(first));
            ++writes;
            if (first == Colour)
                writeHeldColour(colour);
            else if (first == Position)
                record->setBeamPosition(position, beam);
            else
                record->setBeamIntensity(level, beam);
        }
        flags &= ~OrderMask;
    }
    // Before the record is read or written otherwise: the held writes are
    // made and what was read is read again.
    void detach()
    {
        flush();
        flags &= ~KnownMask;
    }

    CDmxFixtureData *record = nullptr;
    int beam = 0;
    // Where the colour writes keep what they store (null: not kept).
    CDmxFixtureData::RememberedColour *memo = nullptr;

private:
    // What a flush does with memo: nothing, keep what the colour write
    // stores, or take the colour write from it.
    enum MemoUse { KeepNothing, Keep, Take };
    MemoUse memoUse = KeepNothing;
    // The held colour's write (as colour when given), through memo as
    // memoUse says.
    void writeHeldColour(const QKvlColor *colour)
    {
        if (colour || memoUse == KeepNothing)
            record->setColor(colour ? *colour : colours[cur], beam);
        else if (memoUse == Keep || !record->setRememberedColor(beam, *memo))
            record->setColor(colours[cur], beam, *memo);
    }
    // writeHeldColour(colour) followed by the held level's write.
    void writeHeldColourAndLevel(const QKvlColor *colour)
    {
        if (colour || memoUse == KeepNothing) {
            record->setColor(colour ? *colour : colours[cur], beam);
            record->setBeamIntensity(level, beam);
        } else if (memoUse == Keep || !record->setRememberedColor(beam, *memo, level)) {
            record->setColor(colours[cur], beam, *memo, level);
        }
    }
    static unsigned bit(Field f) { return 1u << f; }
    static unsigned heldBit(Field f) { return bit(f) << HeldShift; }
    bool isKnown(Field f) const { return flags & bit(f); }
    bool isHeld(Field f) const { return flags & heldBit(f); }
    // False for a beam written directly. The first write brings the record
    // to its fixture, which may change what was read.
    bool beginWrite()
    {
        if (!synced) {
            synced = true;
            record->syncToFixture();
            direct = beam < 0 || beam >= record->getNumberOfBeams();
            flags &= ~KnownMask;
        }
        return !direct;
    }
    void hold(Field f)
    {
        order[f] = int(flags >> OrderShift);
        flags = (flags | bit(f) | heldBit(f)) + (1u << OrderShift);
    }
    // The beam's level in the record, negative when it has none.
    float recordLevel() const
    {
        const CDmxValueArray<CDmxFixtureData::BeamValues> &values = record->getBeamValues();
        return beam >= 0 && beam < values.size() ? values[beam].dimmer : 0.0f;
    }
    // What getColor gives.
    void readRecordColour(QKvlColor &into) const
    {
        const CDmxValueArray<CDmxFixtureData::BeamValues> &values = record->getBeamValues();
        if (beam < 0 || beam >= values.size() || !values[beam].color.isValid())
            into = sceneArchiNoColour();
        else
            into = values[beam].color;
    }
    // A colour the record's colour setter stores nothing for, or only
    // emptied white-type entries for (it sets no emitter and is not a
    // temperature, which mixes as one): a later colour that stores its
    // entries stores those again. (The colours written here come out of
    // copies and setComponent-like writes: no component is set with a
    // negative value.)
    static bool weak(const QKvlColor &c)
    {
        if (sceneArchiColourStoresNothing(c))
            return true;
        return c.getRepresentation() == QKvlColor::RepresentationComponents && !c.setsEmitter();
    }

    bool synced = false;
    bool direct = false;
    // Per field: what the record gives is known (read, or held; bit f), a
    // write is held (bit HeldShift + f); from OrderShift on, the writes held
    // since the last flush, which order[] places the held writes by. One
    // word read and written whole: as separate words next to each other
    // the compiler joins them into wide reads of narrow writes just made,
    // which the processor cannot forward and waits for, at every block.
    static constexpr int HeldShift = 4;
    static constexpr int OrderShift = 8;
    static constexpr unsigned KnownMask = (1u << FieldCount) - 1;
    static constexpr unsigned HeldMask = KnownMask << HeldShift;
    static constexpr unsigned OrderMask = ~0u << OrderShift;
    unsigned flags = 0;
    // flags as finish() found them.
    unsigned kept = 0;
    int writes = 0;
    int order[FieldCount] = {};
    // The known colour is colours[cur] (the other one serves the direct
    // reads of a beam outside the record).
    QKvlColor colours[2];
    int cur = 0;
    // What colourToChange() found of the held colour it handed out.
    bool heldWeak = false;
    bool heldStoresNothing = false;
    // A held position as given, and the pan and tilt read.
    QPointF position;
    float pan = 0.0f;
    float tilt = 0.0f;
    // A held level as given, or the level read.
    float level = 0.0f;
};

CSceneArchi::CSceneArchi(CShowArchi *project, CArea *area, quint32 kind, bool addTimeLine)
    : m_kind(kind)
    , m_area(area)
    , m_project(project)
    , m_locked(false)
    , m_selectionFlag(true)
{
    setCurrentTime(KVLTime());
    setRack(new CSceneRackWithTimelineArchi(this));
    m_keyTimes.append(KVLTime());
    if (addTimeLine)
        insertTimeLine(new CTimeLineArchi(this, QStringLiteral("Timeline")), -1);
}

CSceneArchi::CSceneArchi(const CSceneArchi &source)
    : CSceneWithRack()
    , m_kind(source.m_kind)
    , m_area(source.m_area)
    , m_project(source.m_project)
    , m_locked(source.m_locked)
    , m_selectionFlag(source.m_selectionFlag)
    , m_slots(source.m_slots)
{
    if (CRackForScene *rack = source.getRack(0))
        setRack(cloneRack(rack));
    else
        setRack(new CSceneRackWithTimelineArchi(this));
    setCurrentTime(KVLTime());
    updateKeyTimes();
    updateAutomationKinds();
    computeEndTime();
}

CSceneArchi::~CSceneArchi()
{
    // The step file goes with the scene.
    removeOutputFile();
    // The scene owns the cues its rack lists.
    if (CSceneRackWithTimelineArchi *rack = timeLineRack()) {
        const QList<CTimeLineCue *> cues = rack->cues();
        for (CTimeLineCue *cue : cues)
            rack->removeCue(cue);
        qDeleteAll(cues);
    }
    // The racks and their timelines are deleted by the base.
    for (CRackForScene *rack : qAsConst(racks))
        delete rack;
    racks.clear();
}

CRackForScene *CSceneArchi::cloneRack(const CRackForScene *rack)
{
    return rack ? rack->cloneForScene(this) : nullptr;
}

CSceneRackWithTimelineArchi *CSceneArchi::timeLineRack() const
{
    return dynamic_cast<CSceneRackWithTimelineArchi *>(getRack(0));
}

int CSceneArchi::timeLineCount() const
{
    CSceneRackWithTimelineArchi *rack = timeLineRack();
    return rack ? rack->getNumberOfTimeLines() : 0;
}

CTimeLineArchi *CSceneArchi::timeLine(int index) const
{
    return static_cast<CTimeLineArchi *>(timeLineRack()->getTimeLine(index));
}

int CSceneArchi::indexOfTimeLine(CTimeLineArchi *timeLine) const
{
    CSceneRackWithTimelineArchi *rack = timeLineRack();
    return rack ? rack->indexOfTimeLine(timeLine) : -1;
}

void CSceneArchi::removeTimeLine(CTimeLineArchi *timeLine)
{
    if (CSceneRackWithTimelineArchi *rack = timeLineRack())
        rack->removeTimeLine(timeLine);
}

int CSceneArchi::cueCount() const
{
    CSceneRackWithTimelineArchi *rack = timeLineRack();
    return rack ? rack->getNumberOfCues() : 0;
}

CTimeLineCue *CSceneArchi::cue(int index) const
{
    CSceneRackWithTimelineArchi *rack = timeLineRack();
    return rack ? rack->getCue(index) : nullptr;
}

void CSceneArchi::insertCue(CTimeLineCue *cue, int position)
{
    if (CSceneRackWithTimelineArchi *rack = timeLineRack())
        rack->insertCue(cue, position);
}

void CSceneArchi::removeCue(CTimeLineCue *cue)
{
    if (CSceneRackWithTimelineArchi *rack = timeLineRack())
        rack->removeCue(cue);
}

void CSceneArchi::setArea(CArea *area)
{
    m_area = area;
}

void CSceneArchi::setCurrentTime(const KVLTime &time)
{
    currentTime = time;
    if (isPlaying()) {
        if (CSceneRackWithTimelineArchi *rack = timeLineRack())
            rack->setResync(true);
    }
}

void CSceneArchi::foldIntoPass()
{
    const int length = qMax(1, getDuration().toTicks());
    const int ticks = currentTime.toTicks();
    // Only a playing scene counts on past its end; one that ended (it does
    // not loop) stands on its end, or past a shortened one, and stays there.
    if (isPlaying() && ticks >= length)
        currentTime = KVLTime(ticks % length);
}

void CSceneArchi::start()
{
    CScene::activate();
    tickRack();
}

void CSceneArchi::stop()
{
    // A looping scene counts on past its end. Stopped in a later pass, it
    // stands where it was in that pass, as its edits then expect; one that
    // stops on its end (it does not loop) stays there.
    const int length = qMax(1, getDuration().toTicks());
    const int ticks = currentTime.toTicks();
    if (isPlaying() && ticks > length)
        currentTime = KVLTime(ticks % length);
    CScene::deactivate();
    tickRack();
}

void CSceneArchi::tickRack()
{
    if (!racks.isEmpty())
        racks.last()->onTick();
}

void CSceneArchi::addBlock(CTimeLineArchi *timeLine, CTimeLineBlockArchi *block)
{
    if (!timeLine || !block)
        return;
    timeLine->addBlock(block);
    timeLine->keyTimes();
    if (CSceneRackWithTimelineArchi *rack = timeLineRack())
        rack->updateContentEnd();
    updateKeyTimes(false);
    updateAutomationKinds();
    computeEndTime();
    if (block->rack())
        block->rack()->initialise();
    block->invalidateAutomationCache();
}

void CSceneArchi::insertTimeLine(CTimeLineArchi *timeLine, int position)
{
    if (CSceneRackWithTimelineArchi *rack = timeLineRack())
        rack->insertTimeLine(timeLine, position);
}

bool CSceneArchi::acceptsRackType(int) const
{
    return true;
}

void CSceneArchi::refreshSlots()
{
}

void CSceneArchi::computeEndTime()
{
    KVLTime end;
    const int n = timeLineCount();
    for (int i = 0; i < n; ++i) {
        CTimeLine *line = timeLineRack()->getTimeLine(i);
        if (line->isMuted() || line->getNumberOfBlocks() == 0)
            continue;
        const KVLTime blockEnd = line->getBlock(line->getNumberOfBlocks() - 1)->endTime();
        if (blockEnd > end)
            end = blockEnd;
    }
    m_endTime = end;
}

bool CSceneArchi::isAtEnd(CScene *scene)
{
    if (!scene)
        return false;
    int durationMs = scene->getDuration().totalMsecs();
    if (durationMs <= 0)
        durationMs = 40;
    return scene->getCurrentTime().totalMsecs() >= durationMs - 1;
}

KVLTime CSceneArchi::displayDuration() const
{
    return m_endTime.toTicks() > 0 ? m_endTime : KVLTime(250);
}

void CSceneArchi::updateKeyTimes(bool recompute)
{
    // Every timeline's times gathered, sorted once and made unique: n log n
    // whatever the number of blocks and key points.
    std::vector<qint64> all;
    all.push_back(0);
    const int n = timeLineCount();
    for (int i = 0; i < n; ++i) {
        auto *line = dynamic_cast<CTimeLineArchi *>(timeLineRack()->getTimeLine(i));
        if (!line)
            continue;
        const QList<KVLTime> times = recompute ? line->keyTimes() : line->cachedKeyTimes();
        all.reserve(all.size() + size_t(times.size()));
        for (const KVLTime &time : times)
            all.push_back(time.totalMsecs());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    m_keyTimes.clear();
    m_keyTimes.reserve(int(all.size()));
    for (qint64 msecs : all)
        m_keyTimes.append(KVLTime(0, 0, int(msecs)));
}

void CSceneArchi::updateAutomationKinds()
{
    m_automationKinds.clear();
    const int n = timeLineCount();
    for (int i = 0; i < n; ++i) {
        for (int kind : timeLineRack()->getTimeLine(i)->automationKinds()) {
            if (!m_automationKinds.contains(kind))
                m_automationKinds.append(kind);
        }
    }
    const int at = m_automationKinds.indexOf(4);
    if (at > 0)
        m_automationKinds.move(at, 0);
}

CBlockRack *CSceneArchi::recordedDmxRack() const
{
    if (timeLineCount() == 0)
        return nullptr;
    auto *block = dynamic_cast<CTimeLineBlockArchi *>(timeLineRack()->getTimeLine(0)->getBlock(0));
    if (!block || !block->rack())
        return nullptr;
    const int type = block->rack()->rackType();
    return type == 10 || type == 11 ? block->rack() : nullptr;
}

CStep *CSceneArchi::recordedStepAt(const KVLTime &time) const
{
    auto *steps = dynamic_cast<CBlockRackWithSteps *>(recordedDmxRack());
    return steps ? steps->stepAt(time) : nullptr;
}

bool CSceneArchi::usesPatchedFixtures() const
{
    const int n = timeLineCount();
    for (int i = 0; i < n; ++i) {
        CTimeLine *line = timeLineRack()->getTimeLine(i);
        if (line->isMuted())
            continue;
        for (CTimeLineBlock *generic : line->blocks()) {
            auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
            CBlockRack *rack = block ? block->rack() : nullptr;
            if (!rack)
                continue;
            for (const CFixtureBeamSelections::Entry &entry : rack->selection().getEntries()) {
                const CFixture *fixture = entry.first ? entry.first->getFixture() : nullptr;
                if (fixture && fixture->isPatched())
                    return true;
            }
        }
    }
    return false;
}

void CSceneArchi::collectDrivenChannels()
{
    m_drivenChannels.clear();
    if (!m_area || !usesPatchedFixtures())
        return;
    for (CFixture *fixture : m_area->getFixtures()) {
        if (!fixture || !fixture->isPatched() || (fixture->getKind() != 0 && fixture->getKind() != 2))
            continue;
        for (CFixtureBeam *beam : fixture->getBeams()) {
            const CFXLBeam *profileBeam = beam ? beam->getFXLBeam() : nullptr;
            if (!profileBeam)
                continue;
            for (const CFXLChannel *channel : profileBeam->getChannels()) {
                if (CChannel *patched = fixture->getChannel(channel->index))
                    m_drivenChannels.append(patched);
            }
        }
    }
}

QList<CTimeLineBlockArchi *> CSceneArchi::daliBlocks(int targetId, bool targetsOnly) const
{
    QList<CTimeLineBlockArchi *> result;
    const int n = timeLineCount();
    for (int i = 0; i < n; ++i) {
        for (CTimeLineBlock *generic : timeLineRack()->getTimeLine(i)->blocks()) {
            auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
            if (!block || block->rackType() != 9)
                continue;
            CBlockRack *rack = block->rack();
            const int targets = rack ? rack->targetCount() : 0;
            if (targetsOnly && targets <= 0)
                continue;
            if (targetId >= 0 && targets <= 0)
                continue;
            result.append(block);
        }
    }
    return result;
}

void CSceneArchi::initialiseRacks()
{
    const int n = timeLineCount();
    for (int i = 0; i < n; ++i) {
        for (CTimeLineBlock *generic : timeLineRack()->getTimeLine(i)->blocks()) {
            auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
            if (block && block->rack())
                block->rack()->initialise();
        }
    }
}

int CSceneArchi::sceneTickAt(const KVLTime &time)
{
    const int length = qMax(1, getDuration().toTicks());
    int b = time.toTicks() % length;
    if (b < 0)
        b += length;
    return b;
}

template <typename Visit>
void CSceneArchi::forBlocksPlayingAt(int b, Visit visit)
{
    CSceneRackWithTimelineArchi *sceneRack = timeLineRack();
    if (!sceneRack)
        return;
    const QList<CTimeLine *> &lines = sceneRack->timeLines();
    for (int i = lines.size() - 1; i >= 0; --i) {
        CTimeLine *line = lines.at(i);
        if (line->isMuted())
            continue;
        auto *block = static_cast<CTimeLineBlockArchi *>(line->getBlockAtMsecs(b * KVLTime::TickMsecs));
        if (!block)
            continue;
        const int type = block->rackType();
        if (type == 6 || type == 9 || !block->rack())
            continue;
        visit(static_cast<CTimeLineArchi *>(line), block);
    }
}

void CSceneArchi::collectPlayingBlocks(int b)
{
    m_playing.clear();
    forBlocksPlayingAt(b, [this, b](CTimeLineArchi *timeLine, CTimeLineBlockArchi *block) {
        CBlockRack *rack = block->rack();
        PlayingBlock playing{timeLine,
                             block,
                             rack,
                             rack->slotMap().constData(),
                             int(rack->slotMap().size()),
                             CTimeLineArchi::blockState(b, block),
                             CTimeLineArchi::BlockState(),
                             false,
                             nullptr,
                             1,
                             nullptr,
                             nullptr,
                             false,
                             false};
        playing.hasLinked = linkedState(timeLine, playing.state, b, playing.linked);
        m_playing.push_back(playing);
    });
}

void CSceneArchi::holdRackRowsForPlaying()
{
    if (m_rackColours.size() < m_playing.size())
        m_rackColours.resize(m_playing.size());
    if (m_rackSameAsBefore.size() < m_playing.size())
        m_rackSameAsBefore.resize(m_playing.size());
    if (m_rackPositions.size() < m_playing.size())
        m_rackPositions.resize(m_playing.size());
}

void CSceneArchi::takeRackRows(const QList<CFixtureBeam *> &beams)
{
    // An unphased block's rack reads the same tick for every beam: racks
    // that can give the colours of all their slots at once do so here.
    holdRackRowsForPlaying();
    if (m_featureBeams.size() < m_playing.size())
        m_featureBeams.resize(m_playing.size());
    for (size_t k = 0; k < m_playing.size(); ++k) {
        PlayingBlock &p = m_playing[k];
        if (p.state.rackType == 1 && p.state.featureSource) {
            FeatureBeamCache &cache = m_featureBeams[k];
            cache.used = 0;
            cache.last = 0;
            p.features = &cache;
        }
        if (p.state.phased)
            continue;
        const int n = qMin(p.mapSize, int(beams.size()));
        if (n <= 0)
            continue;
        if (p.state.colour) {
            QVector<QKvlColor> &row = m_rackColours[k];
            if (row.size() < n)
                row.resize(n);
            if (p.rack->sameColorAt(p.state.rackTick, row[0])) {
                p.colours = row.constData();
                p.colourStep = 0;
            } else {
                QVector<quint8> &same = m_rackSameAsBefore[k];
                if (same.size() < n)
                    same.resize(n);
                if (p.rack->colorsAt(p.state.rackTick, p.map, n, row.data(), same.data())) {
                    p.colours = row.constData();
                    p.sameAsBefore = same.constData();
                }
            }
        }
        if (p.state.position) {
            // Sized here, read when a beam first takes them.
            QVector<QPointF> &row = m_rackPositions[k];
            if (row.size() < n)
                row.resize(n);
            p.positionsPending = true;
            p.positionCount = n;
        }
        // Unlinked and unphased, with a rack colour for every beam, and no
        // writes of its own past the level: a feature block (whose lines
        // are looked at beam by beam) or a block of a type that writes no
        // presets or channel data.
        const int type = p.state.rackType;
        p.simple = !p.hasLinked && p.state.colour && p.colours
                   && (type == 1 ? p.features != nullptr : type != 8 && type != 10 && type != 11);
    }
    for (PlayingBlock &p : m_playing) {
        const int n = int(beams.size());
        p.everyBeam = p.mapSize >= n && std::all_of(p.map, p.map + n, [](qint32 slot) { return slot >= 0; });
    }
}

const QPointF *CSceneArchi::rackPositions(size_t k)
{
    PlayingBlock &p = m_playing[k];
    if (p.positionsPending) {
        p.positionsPending = false;
        QPointF *row = m_rackPositions[k].data();
        if (p.rack->positionsAt(p.state.rackTick, p.map, p.positionCount, row))
            p.positions = row;
    }
    return p.positions;
}

bool CSceneArchi::fullLevelFor(const CTimeLineArchi::BlockState &state, int slot, BeamWrites &out,
                               bool setsChannels)
{
    // A block that colours the beam, or sets its channels, and gives no
    // level of its own (effect and paint racks give none, nor a feature
    // block without dimmer points or with its dimmer line muted) over a
    // beam no block below gave a level shows at full, as it does when it
    // plays on its own, instead of leaving the beam dark.
    if ((!state.colour && !setsChannels) || out.levelGiven())
        return false;
    const CBlockRack *rack = state.block->rack();
    const float r = !state.phased ? state.level
                    : rack        ? rack->valueAt(-1, 2, CTimeLineArchi::rackTickOf(state, slot))
                                  : 0.0f;
    return r < 0.0f;
}

bool CSceneArchi::evaluateSimpleBlock(const PlayingBlock &p, int i, const CFixtureBeam *beam,
                                      const FeatureBeam *features, BeamWrites &out)
{
    // What evaluateBlockWith does for such a block at full level with the
    // rack's colour, without a position to move (none given, or a beam
    // without pan and tilt) and, for a feature block, with no line to play
    // (no group for the beam's profile, or one without playing lines).
    const CTimeLineArchi::BlockState &state = p.state;
    if (state.position) {
        const CFXLBeam *panTiltBeam = beam->getFXLBeam();
        if (panTiltBeam && panTiltBeam->hasPanTilt())
            return false;
    }
    if (state.rackType == 1 && (!features || !features->lines.empty()))
        return false;
    QKvlColor &current = out.colourToChange();
    p.timeLine->mixRackColorInto(current, state, p.colours[i * p.colourStep]);
    out.colourChanged();
    const float below = out.readLevel();
    out.writeLevel(fullLevelFor(state, 0, out) ? 1.0f : CTimeLineArchi::valueOver(below, state.level, state));
    return true;
}

inline bool CSceneArchi::repeatsBeamBefore(int i) const
{
    if (i <= 0)
        return false;
    for (const PlayingBlock &p : m_playing) {
        bool here = true;
        if (!p.everyBeam) {
            here = i < p.mapSize && p.map[i] >= 0;
            const bool before = i - 1 < p.mapSize && p.map[i - 1] >= 0;
            if (here != before)
                return false;
        }
        if (!here || p.colourStep == 0)
            continue;
        // What the rack knew of the two colours, else their bits.
        if (!p.colours
            || !((p.sameAsBefore && p.sameAsBefore[i]) || p.colours[i].isIdenticalTo(p.colours[i - 1])))
            return false;
    }
    return true;
}

bool CSceneArchi::isSteadyAt(const KVLTime &time)
{
    if (isPlaying())
        return false;
    bool steady = true;
    forBlocksPlayingAt(sceneTickAt(time), [&steady](CTimeLineArchi *timeLine, CTimeLineBlockArchi *) {
        for (CTimeLineBlock *block : timeLine->blocks()) {
            switch (block->rackType()) {
            case 0: // no content
            case 1: // features
            case 6: // media: sound only, while the scene plays
            case 7: // paint
            case 8: // relays
            case 9: // DALI: sent when its block starts playing
            case 10:
            case 11: // recorded steps
                break;
            default: // effects, and kinds this program does not know
                steady = false;
                break;
            }
        }
    });
    return steady;
}

void CSceneArchi::tick()
{
    CSceneRackWithTimelineArchi *sceneRack = timeLineRack();
    const int length = qMax(1, getDuration().toTicks());
    const int b = sceneTick();
    collectPlayingBlocks(b);

    if (m_area && !m_playing.empty()) {
        const QList<CFixtureBeam *> &beams = m_area->getBeams();
        takeRackRows(beams);
        CFixture *lastFixture = nullptr;
        CDmxFixtureData *record = nullptr;
        BeamWrites out;
        m_rememberedColour.program = nullptr;
        out.memo = &m_rememberedColour;
        // The beam before, when what it was given depends only on what
        // repeatsBeamBefore compares: the start of its record's beam (no
        // colour, that level, no sync to make), its profile and profile
        // beam, and the blocks' rack colours, each block having taken
        // evaluateSimpleBlock without a write before the last flush.
        // How a beam of its record starts, for the comparisons below.
        struct BeamStart
        {
            const CFXLFixture *profile = nullptr;
            const CFXLBeam *profileBeam = nullptr;
            float level = 0.0f;
            bool operator==(const BeamStart &other) const
            {
                return profile == other.profile && profileBeam == other.profileBeam
                       && std::memcmp(&level, &other.level, sizeof(level)) == 0;
            }
        };
        bool lastRepeatable = false;
        BeamStart last;
        // The first blocks give every beam one rack colour: what they leave
        // a beam that starts as another did (no colour, the same level, the
        // same profile and profile beam, the same of them at a slot) is
        // what they left that one, kept from the first such beam.
        int uniform = 0;
        while (uniform < int(m_playing.size()) && uniform < 32 && m_playing[size_t(uniform)].simple
               && m_playing[size_t(uniform)].colourStep == 0)
            ++uniform;
        BeamWrites::Saved uniformWrites;
        bool uniformKept = false;
        BeamStart uniformStart;
        quint32 uniformSlots = 0;
        const int beamCount = beams.size();
        int repeated = 0;
        for (int i = 0; i < beamCount; ++i) {
            // The beams and fixtures lie apart in memory: the beam a few
            // places ahead and the fixture of the next but one are fetched
            // while this one is evaluated (the fixture's first bytes hold
            // what the feature lines ask of it).
            if (i + SceneArchiBeamLookAhead < beamCount)
                sceneArchiPrefetch(beams.at(i + SceneArchiBeamLookAhead));
            if (i + SceneArchiFixtureLookAhead < beamCount) {
                const auto *ahead = reinterpret_cast<const char *>(beams.at(i + SceneArchiFixtureLookAhead)->getFixture());
                sceneArchiPrefetch(ahead);
                sceneArchiPrefetch(ahead + 32);
            }
            CFixtureBeam *beam = beams.at(i);
            CFixture *fixture = beam->getFixture();
            if (fixture != lastFixture) {
                record = CDmxFixtureData::getMapEntry(fixtureData, fixture);
                lastFixture = fixture;
            }
            const int beamIndex = beam->getIndex();
            out.reset(record, beamIndex);
            // A beam of its record starting without a colour, with nothing
            // to sync: the same start as the beam before when its level is
            // the same.
            bool repeatable = false;
            BeamStart start;
            if (record && record->isSyncedInPass() && beamIndex >= 0 && beamIndex < record->getNumberOfBeams()) {
                const CDmxFixtureData::BeamValues &values = record->getBeamValues()[beamIndex];
                if (!values.color.isValid()) {
                    repeatable = true;
                    // As the blocks read it: -1 for none (fullLevelFor).
                    start.level = values.dimmer < 0.0f ? -1.0f : values.dimmer;
                    start.profile = fixture->getFXLFixture();
                    start.profileBeam = beam->getFXLBeam();
                }
            }
            if (repeatable && lastRepeatable && start == last && repeatsBeamBefore(i)) {
                out.repeat();
                ++repeated;
                continue;
            }
            int first = 0;
            quint32 atSlot = 0;
            if (repeatable && uniform > 0) {
                for (int k = 0; k < uniform; ++k) {
                    const PlayingBlock &p = m_playing[size_t(k)];
                    if (p.everyBeam || (i < p.mapSize && p.map[i] >= 0))
                        atSlot |= 1u << k;
                }
                if (uniformKept && atSlot == uniformSlots && start == uniformStart) {
                    out.restore(uniformWrites);
                    first = uniform;
                }
            }
            for (int k = first; k < int(m_playing.size()); ++k) {
                const PlayingBlock &p = m_playing[size_t(k)];
                const int slot = i < p.mapSize ? p.map[i] : -1;
                if (slot >= 0) {
                    const FeatureBeam *features =
                        p.features ? featureBeam(*p.features, p.state.featureSource, beam) : nullptr;
                    if (!(p.simple && record && evaluateSimpleBlock(p, i, beam, features, out))) {
                        repeatable = false;
                        const QPointF *positions = rackPositions(size_t(k));
                        evaluateBlockWith(p.timeLine, p.state, p.hasLinked ? &p.linked : nullptr, b, i, beam, slot,
                                          out, 1.0f, p.colours ? p.colours + i * p.colourStep : nullptr,
                                          positions ? positions + i : nullptr, features);
                    }
                }
                if (k + 1 == uniform && first == 0 && repeatable && out.writesMade() == 0) {
                    out.save(uniformWrites);
                    uniformKept = true;
                    uniformSlots = atSlot;
                    uniformStart = start;
                }
            }
            if (record) {
                repeatable = repeatable && out.writesMade() == 0;
                out.finish(repeatable);
            }
            lastRepeatable = repeatable;
            last = start;
        }
        m_repeatedBeams = repeated;
    } else {
        m_repeatedBeams = 0;
    }

    if (isPlaying()) {
        tickRack();
        const int next = currentTime.toTicks() + 1;
        currentTime = KVLTime(next);
        if (sceneRack && next % length == 0)
            sceneRack->setResync(true);
    }
}

void CSceneArchi::noteFirstLookups()
{
    m_firstLookups.clear();
    m_aheadRowSizes.clear();
    m_aheadColours.clear();
    m_aheadSameAsBefore.clear();
    m_aheadPositions.clear();
    const int beamCount = m_area ? int(m_area->getBeams().size()) : 0;
    // The blocks collectPlayingBlocks finds, whose rows takeRackRows reads.
    const int b = sceneTick();
    forBlocksPlayingAt(b, [this, b, beamCount](CTimeLineArchi *, CTimeLineBlockArchi *block) {
        const CTimeLineArchi::BlockState state = CTimeLineArchi::blockState(b, block);
        const int n = state.phased ? 0 : qMin(int(block->rack()->slotMap().size()), beamCount);
        m_aheadRowSizes.emplace_back(state.colour ? qMax(0, n) : 0, state.position ? qMax(0, n) : 0);
        if (state.phased || !state.colour)
            return;
        if (std::function<void()> job = block->rack()->colorsAtAhead(state.rackTick))
            m_firstLookups.push_back(std::move(job));
    });
}

void CSceneArchi::readFirstLookupsAhead()
{
    std::vector<std::function<void()>> jobs;
    jobs.swap(m_firstLookups);
    for (const std::function<void()> &job : jobs)
        job();
    // Bounded by the area's beams (noteFirstLookups).
    m_aheadColours.assign(m_aheadRowSizes.size(), QVector<QKvlColor>());
    m_aheadSameAsBefore.assign(m_aheadRowSizes.size(), QVector<quint8>());
    m_aheadPositions.assign(m_aheadRowSizes.size(), QVector<QPointF>());
    for (size_t k = 0; k < m_aheadRowSizes.size(); ++k) {
        if (m_aheadRowSizes[k].first > 0) {
            m_aheadColours[k].resize(m_aheadRowSizes[k].first);
            m_aheadSameAsBefore[k].resize(m_aheadRowSizes[k].first);
        }
        if (m_aheadRowSizes[k].second > 0)
            m_aheadPositions[k].resize(m_aheadRowSizes[k].second);
    }
    m_aheadRowSizes.clear();
}

void CSceneArchi::takeRowsMadeAhead(const QList<CFixtureBeam *> &beams)
{
    holdRackRowsForPlaying();
    // As takeRackRows sizes them: a row made ahead of exactly that size is
    // the row it would make (default values), whichever block noted it.
    for (size_t k = 0; k < m_playing.size(); ++k) {
        const PlayingBlock &p = m_playing[k];
        if (p.state.phased)
            continue;
        const int n = qMin(p.mapSize, int(beams.size()));
        if (n <= 0)
            continue;
        if (p.state.colour && m_rackColours[k].isEmpty() && k < m_aheadColours.size()
            && m_aheadColours[k].size() == n)
            m_rackColours[k].swap(m_aheadColours[k]);
        if (p.state.colour && m_rackSameAsBefore[k].isEmpty() && k < m_aheadSameAsBefore.size()
            && m_aheadSameAsBefore[k].size() == n)
            m_rackSameAsBefore[k].swap(m_aheadSameAsBefore[k]);
        if (p.state.position && m_rackPositions[k].isEmpty() && k < m_aheadPositions.size()
            && m_aheadPositions[k].size() == n)
            m_rackPositions[k].swap(m_aheadPositions[k]);
    }
    m_aheadColours.clear();
    m_aheadSameAsBefore.clear();
    m_aheadPositions.clear();
}

bool CSceneArchi::prepareCompute(std::vector<CFixture *> *entered)
{
    if (entered)
        entered->clear();
    // The blocks playing at the scene's tick as tick() finds them: their
    // racks' colours and positions read once (an effect decodes and keeps
    // the table rows they come from), and the rows and feature caches
    // sized, as the first tick would make them.
    collectPlayingBlocks(sceneTick());
    bool known = true;
    if (m_area && !m_playing.empty()) {
        const QList<CFixtureBeam *> &beams = m_area->getBeams();
        if (!m_aheadColours.empty() || !m_aheadPositions.empty())
            takeRowsMadeAhead(beams);
        takeRackRows(beams);
        // The positions as well, which a tick reads only when a beam takes
        // them.
        for (size_t k = 0; k < m_playing.size(); ++k)
            rackPositions(k);
        CFixture *lastFixture = nullptr;
        for (int i = 0; i < beams.size(); ++i) {
            CFixtureBeam *beam = beams.at(i);
            CFixture *fixture = beam->getFixture();
            if (!fixture)
                known = false;
            for (const PlayingBlock &p : m_playing) {
                if (p.features && i < p.mapSize && p.map[i] >= 0 && fixture)
                    featureBeam(*p.features, p.state.featureSource, beam);
            }
            // tick() enters the data of each beam's fixture.
            if (entered && known && fixture != lastFixture) {
                entered->push_back(fixture);
                lastFixture = fixture;
            }
        }
    }
    m_playing.clear();
    if (!known && entered)
        entered->clear();
    return known;
}

void CSceneArchi::evaluateBlock(CTimeLineArchi *timeLine, CTimeLineBlockArchi *block, int a, int beamIndex,
                                CFixtureBeam *beam, int slot, CDmxFixtureData *record, float level)
{
    if (!block)
        return;
    const CTimeLineArchi::BlockState state = CTimeLineArchi::blockState(a, block);
    CTimeLineArchi::BlockState linked;
    const bool hasLinked = linkedState(timeLine, state, a, linked);
    evaluateBlock(timeLine, state, hasLinked ? &linked : nullptr, a, beamIndex, beam, slot, record, level);
}

bool CSceneArchi::linkedState(CTimeLineArchi *timeLine, const CTimeLineArchi::BlockState &state, int a,
                              CTimeLineArchi::BlockState &linked)
{
    auto *block = const_cast<CTimeLineBlockArchi *>(state.block);
    if (!timeLine || !block)
        return false;
    auto *next = static_cast<CTimeLineBlockArchi *>(timeLine->getLinkedBlock(block, state.local));
    if (!next || next == block || !next->rack())
        return false;
    linked = CTimeLineArchi::blockState(a, next);
    return true;
}

const CSceneArchi::FeatureBeam *CSceneArchi::featureBeam(FeatureBeamCache &cache, CFeatureGroupSource *source,
                                                         const CFixtureBeam *beam)
{
    const CFXLFixture *profile = beam->getFixture()->getFXLFixture();
    const CFXLBeam *profileBeam = beam->getFXLBeam();
    if (cache.last < cache.used) {
        const FeatureBeam &hit = cache.beams[size_t(cache.last)];
        if (hit.profile == profile && hit.profileBeam == profileBeam)
            return &hit;
    }
    for (int k = 0; k < cache.used; ++k) {
        const FeatureBeam &entry = cache.beams[size_t(k)];
        if (entry.profile == profile && entry.profileBeam == profileBeam) {
            cache.last = k;
            return &entry;
        }
    }
    if (cache.used >= MaxCachedFeatureBeams)
        return nullptr;
    if (int(cache.beams.size()) <= cache.used)
        cache.beams.emplace_back();
    FeatureBeam &entry = cache.beams[size_t(cache.used)];
    entry.profile = profile;
    entry.profileBeam = profileBeam;
    entry.group = source->featureGroupForMode(profile);
    entry.lines.clear();
    if (entry.group) {
        const int beamChannels = profileBeam ? profileBeam->getChannels().size() : 0;
        const int n = beamChannels > 0 ? beamChannels : entry.group->lineCount();
        for (int k = 0; k < n; ++k) {
            const int channel = beamChannels > 0 ? profileBeam->getChannels().at(k)->index : k;
            CTimeLineAutomationArchi *line = entry.group->line(channel);
            if (!line || line->isMuted() || line->getNumberOfKeyPoints() == 0)
                continue;
            entry.lines.push_back(FeatureLine{channel, line});
        }
    }
    cache.last = cache.used++;
    return &entry;
}

void CSceneArchi::evaluateBlock(CTimeLineArchi *timeLine, const CTimeLineArchi::BlockState &state,
                                const CTimeLineArchi::BlockState *linked, int a, int beamIndex, CFixtureBeam *beam,
                                int slot, CDmxFixtureData *record, float level, const QKvlColor *rackColour,
                                const QPointF *rackPosition)
{
    BeamWrites out;
    out.reset(record, beam ? beam->getIndex() : 0);
    evaluateBlockWith(timeLine, state, linked, a, beamIndex, beam, slot, out, level, rackColour, rackPosition,
                      nullptr);
    if (record)
        out.flush();
}

void CSceneArchi::evaluateBlockWith(CTimeLineArchi *timeLine, const CTimeLineArchi::BlockState &state,
                                    const CTimeLineArchi::BlockState *linked, int a, int beamIndex,
                                    CFixtureBeam *beam, int slot, BeamWrites &out, float level,
                                    const QKvlColor *rackColour, const QPointF *rackPosition,
                                    const FeatureBeam *features)
{
    auto *block = const_cast<CTimeLineBlockArchi *>(state.block);
    CBlockRack *rack = block->rack();
    CDmxFixtureData *record = out.record;
    if (!rack || !record || !beam)
        return;
    const int local = state.local;

    // A linked block fades into the next one: that one plays first, at the
    // level this one leaves free.
    if (linked) {
        CBlockRack *nextRack = linked->block->rack();
        const int nextSlot = beamIndex < nextRack->slotMap().size() ? nextRack->slotMap().at(beamIndex) : -1;
        if (nextSlot >= 0) {
            // The next block's own link is looked at its (negative) local tick.
            CTimeLineArchi::BlockState after;
            const bool hasAfter = linkedState(timeLine, *linked, a, after);
            evaluateBlockWith(timeLine, *linked, hasAfter ? &after : nullptr, a, beamIndex, beam, nextSlot, out,
                              1.0f - block->getFadeLevel(KVLTime(local)), nullptr, nullptr, nullptr);
        }
    }

    if (state.colour && rackColour && level >= 1.0f) {
        // At full level the rack's colour is mixed into the beam's own.
        QKvlColor &current = out.colourToChange();
        timeLine->mixRackColorInto(current, state, *rackColour);
        out.colourChanged();
    } else if (state.colour) {
        QKvlColor current = out.readColour();
        QKvlColor result;
        if (rackColour)
            timeLine->mixRackColor(result, current, state, *rackColour);
        else
            timeLine->computeColor(result, current, state, beam, slot);
        if (level < 1.0f) {
            result.setComponent(QKvlColor::Intensity, sceneArchiIntensityOr1(result) * level);
            current.mixWith(result);
            out.writeColour(current);
        } else {
            out.writeColour(result);
        }
    }

    const CFXLBeam *panTiltBeam = state.position ? beam->getFXLBeam() : nullptr;
    if (panTiltBeam && panTiltBeam->hasPanTilt()) {
        const QPointF current = out.readPosition();
        QPointF moved = current;
        if (rackPosition)
            timeLine->mixRackPosition(moved, state, *rackPosition);
        else
            timeLine->computePosition(moved, state, slot);
        out.writePosition(current + (moved - current) * double(level));
    }

    // The generic level of an unphased block was read with its state.
    const float below = out.readLevel();
    // A feature block that sets the beam's channels gives it full level
    // as a colour would (read before its lines write the record).
    const bool fullWhenSet = state.rackType == 1 && !state.colour && fullLevelFor(state, slot, out, true);
    float v = fullLevelFor(state, slot, out) ? 1.0f
                    : state.phased ? timeLine->computeValue(-1, 2, below, state, slot)
                                   : CTimeLineArchi::valueOver(below, state.level, state);

    switch (state.rackType) {
    case 1: {
        CFeatureGroupSource *source = state.featureSource;
        CFeatureGroup *group = features ? features->group
                               : source ? source->featureGroupForMode(beam->getFixture()->getFXLFixture())
                                        : nullptr;
        if (!group)
            break;
        bool levelPreset = false;
        bool set = false;
        auto playLine = [&](int channel, CTimeLineAutomationArchi *line) {
            CFXLPreset *preset = timeLine->computePreset(group, line, state, slot);
            if (!preset)
                return;
            set = true;
            out.detach();
            int byte;
            if (preset->isVariable()) {
                const CDmxFixtureData::PresetValue held = record->getPresetValue(channel);
                const float t = held.preset == preset ? held.value : 0.0f;
                const float u = timeLine->computeFeatureValue(group, line, t, state, slot);
                byte = int(float(preset->dmxEnd - preset->dmxStart) * (t + (u - t) * level) + preset->dmxStart);
            } else {
                byte = preset->dmxDefault;
            }
            record->setChannelValue(channel, quint8(qBound(0, byte, 255)));
            if (preset->type == SceneArchiLevelPresetType)
                levelPreset = true;
        };
        if (features) {
            for (const FeatureLine &entry : features->lines)
                playLine(entry.channel, entry.line);
        } else {
            const CFXLBeam *profileBeam = beam->getFXLBeam();
            const int beamChannels = profileBeam ? profileBeam->getChannels().size() : 0;
            const int n = beamChannels > 0 ? beamChannels : group->lineCount();
            for (int k = 0; k < n; ++k) {
                const int channel = beamChannels > 0 ? profileBeam->getChannels().at(k)->index : k;
                CTimeLineAutomationArchi *line = group->line(channel);
                if (!line || line->isMuted() || line->getNumberOfKeyPoints() == 0)
                    continue;
                playLine(channel, line);
            }
        }
        if (levelPreset)
            return;
        if (set && fullWhenSet)
            v = 1.0f;
        break;
    }
    case 8: {
        // A relay fixture in the rack's selection is switched on: the first
        // channel's "on" preset (running index 1) at full level.
        CFixture *fixture = beam->getFixture();
        CFXLFixture *profile = fixture->getKind() == 0 ? fixture->getFXLFixture() : nullptr;
        if (profile && profile->fixtureType == SceneArchiRelayProfileType) {
            CFXLChannel *first = fixture->getFXLChannel(0);
            if (CFXLPreset *on = first ? first->getPreset(1) : nullptr) {
                out.detach();
                record->setPresetValue(on, 1.0f);
            }
        }
        return;
    }
    case 10:
    case 11: {
        CFixture *fixture = beam->getFixture();
        if (fixture->getKind() != 0)
            return;
        // Where a crossfade of steps is made, kept by each thread for the
        // next fixture (it allocates only to grow), and the steps' entries
        // each thread found for the beams it walks.
        static thread_local CDmxFixtureData scratch;
        static thread_local SceneArchiStepMemos memos;
        float f = 1.0f;
        // The fixture's record lends a crossfade what the plan resolved.
        const CDmxFixtureData *data =
            timeLine->computeDmxData(state, fixture, scratch, f, record, memos.of(state.steps), beamIndex);
        if (!data)
            return;
        const CFXLBeam *profileBeam = beam->getFXLBeam();
        if (!profileBeam)
            return;
        out.detach();
        for (CFXLChannel *c : profileBeam->getChannels()) {
            const int channel = c->index;
            const int fresh = data->getChannelDmxValue(channel);
            // At full level a fading channel takes the step's byte as well
            // (current + (fresh - current) * 1): what it held is not read.
            int value = fresh;
            if (f != 1.0f) {
                CChannel *patched = fixture->getChannel(channel);
                if (patched && patched->isFade()) {
                    const int current = record->getChannelDmxValue(channel);
                    value = current + int(float(fresh - current) * f);
                }
            }
            record->setChannelValue(channel, quint8(qBound(0, value, 255)));
        }
        return;
    }
    default:
        break;
    }
    out.writeLevel(v);
}

void CSceneArchi::previewBlock(CTimeLineBlockArchi *block, int a, CFixtureBeam *beam, int slot,
                               CDmxFixtureData *record)
{
    CBlockRack *rack = block ? block->rack() : nullptr;
    if (!rack || !beam || !record)
        return;
    const int beamNumber = beam->getIndex();
    if (block->affectsColour())
        record->setColor(rack->colorAt(a, beam, slot), beamNumber);
    if (block->affectsPosition())
        record->setBeamPosition(rack->positionAt(a, slot), beamNumber);
    const float v = rack->valueAt(-1, 2, a);
    record->setIntensity(v < 0.0f ? 1.0f : v, beamNumber);
    auto *source = dynamic_cast<CFeatureGroupSource *>(rack);
    CFeatureGroup *group = source ? source->featureGroupForMode(beam->getFixture()->getFXLFixture()) : nullptr;
    if (!group)
        return;
    for (CTimeLineAutomationArchi *line : group->lines()) {
        if (!line || line->isMuted() || line->getNumberOfKeyPoints() == 0)
            continue;
        if (CFXLPreset *preset = rack->presetAt(group->index(), line->lineNumber(), a))
            record->setPresetValue(preset, rack->valueAt(group->index(), line->lineNumber(), a));
    }
}

namespace {

QString sceneArchiFlagText(bool on)
{
    return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool sceneArchiAtEnd(QXmlStreamReader &reader, const char *element)
{
    return reader.isEndElement() && reader.name() == QLatin1String(element);
}

} // namespace

bool CSceneArchi::save(QXmlStreamWriter &writer) const
{
    auto *self = const_cast<CSceneArchi *>(this);
    writer.writeStartElement(QStringLiteral("KVLTLSCENE"));
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), name);
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(m_kind));
    writer.writeAttribute(QStringLiteral("KVLTLFADEIN"), QString::number(fadeIn.totalMsecs()));
    writer.writeAttribute(QStringLiteral("KVLTLFADEOUT"), QString::number(fadeOut.totalMsecs()));
    writer.writeAttribute(QStringLiteral("KVLTLMEDIAPATH"), mediaPath);
    writer.writeAttribute(QStringLiteral("KVLTLLOCKED"), sceneArchiFlagText(m_locked));
    writer.writeAttribute(QStringLiteral("KVLTLSELECTION"), sceneArchiFlagText(m_selectionFlag));
    writer.writeAttribute(QStringLiteral("KVLTLTIMELIMIT"), QString::number(self->durationTime().totalMsecs()));

    writer.writeStartElement(QStringLiteral("KVLTLSLOTS"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_slots.size()));
    for (int i = 0; i < m_slots.size(); ++i) {
        writer.writeStartElement(QStringLiteral("KVLTLSLOT"));
        writer.writeAttribute(QStringLiteral("KVLTLINDEX"), QString::number(i));
        writer.writeAttribute(QStringLiteral("KVLTLSTARTTIME"), QString::number(m_slots.at(i)));
        writer.writeEndElement();
    }
    writer.writeEndElement();

    bool ok = true;
    writer.writeStartElement(QStringLiteral("KVLTLTIMELINES"));
    writer.writeAttribute(QStringLiteral("VERSION"), QStringLiteral("2"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(timeLineCount()));
    for (int i = 0; i < timeLineCount(); ++i)
        ok = timeLine(i)->save(writer) && ok;
    writer.writeEndElement();

    writer.writeStartElement(QStringLiteral("KVLTLCUES"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(cueCount()));
    for (int i = 0; i < cueCount(); ++i)
        ok = cue(i)->save(writer) && ok;
    writer.writeEndElement();

    writer.writeEndElement();
    return ok && !writer.hasError();
}

bool CSceneArchi::load(QXmlStreamReader &reader)
{
    bool result = true;
    try {
        const QXmlStreamAttributes a = reader.attributes();
        name = a.value(QLatin1String("KVLTLNAME")).toString();
        setUuid(a.value(QLatin1String("KVLUID")).toString());
        m_kind = a.value(QLatin1String("KVLTLTYPE")).toUInt();
        fadeIn = KVLTime().addMsecs(qMax(0, a.value(QLatin1String("KVLTLFADEIN")).toInt()));
        fadeOut = KVLTime().addMsecs(qMax(0, a.value(QLatin1String("KVLTLFADEOUT")).toInt()));
        mediaPath = a.value(QLatin1String("KVLTLMEDIAPATH")).toString();
        m_locked = a.value(QLatin1String("KVLTLLOCKED")) == QLatin1String("TRUE");
        m_selectionFlag = a.value(QLatin1String("KVLTLSELECTION")) == QLatin1String("TRUE");
        qint64 limit = qMax<qint64>(0, a.value(QLatin1String("KVLTLTIMELIMIT")).toLongLong());
        if (limit > CTimeLineBlockArchi::MaxTimeMsecs) {
            qWarning().noquote() << QStringLiteral("The scene \"%1\" runs longer than 24 hours, the longest a scene "
                                                   "may run: it is cut to 24 hours")
                                        .arg(name);
            limit = CTimeLineBlockArchi::MaxTimeMsecs;
        }
        setDuration(KVLTime(int(limit / KVLTime::TickMsecs)));
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (sceneArchiAtEnd(reader, "KVLTLSCENE"))
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("KVLTLSLOTS"))
                result = loadSlots(reader) && result;
            else if (reader.name() == QLatin1String("KVLTLTIMELINES"))
                result = loadTimeLines(reader) && result;
            else if (reader.name() == QLatin1String("KVLTLCUES"))
                result = loadCues(reader) && result;
            else
                reader.skipCurrentElement();
        }
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
        result = false;
    }
    if (result) {
        updateAutomationKinds();
        updateKeyTimes(false);
        computeEndTime();
        initialiseRacks();
    }
    return result;
}

bool CSceneArchi::loadSlots(QXmlStreamReader &reader)
{
    m_slots.clear();
    const qint64 n = reader.attributes().value(QLatin1String("KVLTLNB")).toLongLong();
    bool ok = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError() || sceneArchiAtEnd(reader, "KVLTLSLOTS"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("KVLTLSLOT") && m_slots.size() < MaxSlots) {
            const QXmlStreamAttributes a = reader.attributes();
            const int index = qBound(0, a.value(QLatin1String("KVLTLINDEX")).toInt(), m_slots.size());
            m_slots.insert(index, a.value(QLatin1String("KVLTLSTARTTIME")).toInt());
        } else {
            ok = false;
        }
        reader.skipCurrentElement();
    }
    return ok && n == m_slots.size();
}

bool CSceneArchi::loadTimeLines(QXmlStreamReader &reader)
{
    bool result = true;
    try {
        CSceneRackWithTimelineArchi *rack = timeLineRack();
        if (!rack)
            return false;
        const QXmlStreamAttributes a = reader.attributes();
        qint64 n = a.value(QLatin1String("KVLTLNB")).toLongLong();
        const int version = a.hasAttribute(QLatin1String("VERSION")) ? a.value(QLatin1String("VERSION")).toInt() : 1;
        const int before = timeLineCount();
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (sceneArchiAtEnd(reader, "KVLTLTIMELINES"))
                break;
            if (!reader.isStartElement())
                continue;
            if (n == 0 || reader.name() != QLatin1String("KVLTLTIMELINE") || timeLineCount() >= MaxTimeLines) {
                reader.skipCurrentElement();
                continue;
            }
            auto *line = new CTimeLineArchi(this, QStringLiteral(" "));
            line->setName(QString());
            if (version == 1)
                result = OlderBlockFormat::loadTimeLine(line, reader) && result;
            else
                result = line->load(reader) && result;
            line->keyTimes();
            int position = -1;
            rack->insertTimeLine(line, position, true);
        }
        // A scene ends with an empty timeline, but for a DALI or a DMX
        // sequence, whose content lives on its first timeline and whose
        // editor adds none: it gets one only when it has no timeline at all,
        // so that a reopened sequence saves the timelines it was saved with.
        const bool ownEditor = m_kind == 2 || m_kind == 3;
        if (timeLineCount() == 0
            || (!ownEditor && timeLine(timeLineCount() - 1)->getNumberOfBlocks() > 0)) {
            int position = -1;
            rack->insertTimeLine(new CTimeLineArchi(this), position, true);
            ++n;
        }
        rack->updateContentEnd();
        const int counted = timeLineCount() - before;
        if (counted != n) {
            qDebug() << "Wrong number of timelines";
            result = false;
        }
    } catch (const std::exception &) {
        qWarning() << "CTLScene::loadTimeLines";
        result = false;
    }
    return result;
}

bool CSceneArchi::loadCues(QXmlStreamReader &reader)
{
    CSceneRackWithTimelineArchi *rack = timeLineRack();
    const qint64 n = reader.attributes().value(QLatin1String("KVLTLNB")).toLongLong();
    bool ok = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError() || sceneArchiAtEnd(reader, "KVLTLCUES"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() != QLatin1String("KVLTLCUE") || !rack || cueCount() >= MaxCues) {
            reader.skipCurrentElement();
            ok = false;
            continue;
        }
        auto *cue = new CTimeLineCue(KVLTime(), QString(), rack);
        ok = cue->load(reader) && ok;
        rack->insertCue(cue, -1);
    }
    return ok && n == cueCount();
}

CSceneOutputFile *CSceneArchi::outputFile()
{
    if (CSceneOutputFile *file = m_outputFileShown.load(std::memory_order_acquire))
        return file;
    QMutexLocker locker(&m_outputFileLock);
    if (!m_outputFile) {
        m_outputFile.reset(new CSceneOutputFile(this));
        m_outputFileShown.store(m_outputFile.get(), std::memory_order_release);
    }
    return m_outputFile.get();
}

bool CSceneArchi::computeSteps(int dmxUniverses, int ledPixelBuses, QString *error)
{
    return outputFile()->computeSteps(dmxUniverses, ledPixelBuses, error);
}

void CSceneArchi::computeSteps()
{
    QString error;
    bool ok = false;
    if (!m_project) {
        error = QStringLiteral("The scene \"%1\" belongs to no project: no step file is written").arg(getName());
    } else {
        ok = computeSteps(CShow::getNumberOfUniverses(), m_project->ledPixelBusCount(), &error);
    }
    QMutexLocker locker(&m_stepsErrorLock);
    m_stepsError = ok ? QString() : error;
    if (!ok)
        qWarning().noquote() << error;
}

QString CSceneArchi::stepsError() const
{
    QMutexLocker locker(&m_stepsErrorLock);
    return m_stepsError;
}

void CSceneArchi::progress(int &done, int &total) const
{
    done = 0;
    total = 0;
    if (const CSceneOutputFile *file = m_outputFileShown.load(std::memory_order_acquire))
        file->progress(done, total);
}

bool CSceneArchi::removeOutputFile(QString *error)
{
    return outputFile()->removeOutputFile(error);
}
