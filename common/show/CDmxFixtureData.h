#pragma once

#include "CDmxValueArray.h"
#include "QKvlColor.h"

#include <QHash>
#include <QPointF>
#include <QVector>
#include <QtGlobal>

#include <atomic>
#include <vector>

class CDmxFixtureData;
class CDmxOutputPlan;
class CFixture;
class CFXLBeam;
class CFXLChannel;
class CFXLFixture;
class CFXLMode;
class CFXLPreset;
class QXmlStreamReader;
class QXmlStreamWriter;
class UniverseBufferList;

// Fixture to channel data; a map owns its data objects (free them with
// CDmxFixtureData::deleteMap).
using CFixtureDataMap = QHash<CFixture *, CDmxFixtureData *>;

// What one patched fixture is told to do. Two views of the same data are kept
// consistent: per mode channel, the active preset and the position inside its
// DMX range (what is stored, and what drives most channels); per beam, colour,
// dimmer, pan, tilt, iris and shutter (what editors, fades and the colour, pan,
// tilt and dimmer output use). Beam setters derive the preset values of the
// channels serving that property; preset setters update the beam values that
// the preset implies.
//
// The vectors follow the fixture's current mode: when the fixture changes mode
// they are resized on the next use, and entries holding presets of another
// mode are emptied. Every index is checked; an out-of-range index does nothing.
//
// Callers hold the process lock.
//
// Each object takes one cache line of its own: a tick reads every record's
// objects in several walks, one line each rather than two.
class alignas(64) CDmxFixtureData
{
public:
    struct PresetValue
    {
        PresetValue() = default;
        PresetValue(CFXLPreset *p, float v) : preset(p), value(v) {}
        bool operator==(const PresetValue &other) const { return preset == other.preset && value == other.value; }
        bool operator!=(const PresetValue &other) const { return !(*this == other); }

        // Null: the channel is not set.
        CFXLPreset *preset = nullptr;
        // Position inside the preset, 0 at its start and 1 at its end; a
        // negative value given to setPresetValue means the preset's default.
        float value = 0.0f;
    };

    // Negative numbers (and shutter 0) mean "not set". The defaults are the
    // state of a beam appended when the vector grows.
    struct BeamValues
    {
        BeamValues();
        QKvlColor color;
        float dimmer = 0.0f;
        double pan = 0.0;
        double tilt = 0.0;
        float iris = 1.0f;
        // 0 not set, 1 closed, 2 open, 3 strobe.
        int shutter = 1;

        void setFullState();
        void setUnsetState();
        void setResetState(bool ledPixel);
    };

    CDmxFixtureData();
    explicit CDmxFixtureData(CFixture *fixture);
    CDmxFixtureData(const CDmxFixtureData &other);
    CDmxFixtureData &operator=(const CDmxFixtureData &other);
    ~CDmxFixtureData();

    // Takes the other's fixture and values, sized to the fixture's current mode.
    void assign(const CDmxFixtureData &other);
    // The same into storage of this object's own, allocating only to grow:
    // for a scratch object that takes one fixture's data after another.
    void assignOwned(const CDmxFixtureData &other);
    // True when the vectors follow the fixture's current mode: a copy would
    // hold the same values.
    bool followsFixtureMode() const;
    // The two above answered by like, when given: data of the same fixture
    // that the open pass has checked against the fixture (nothing pending),
    // laid out as the other data is, stands for the look at the fixture
    // (no fixture changes mode within a pass). Otherwise as above.
    void assignOwned(const CDmxFixtureData &other, const CDmxFixtureData *like);
    bool followsFixtureMode(const CDmxFixtureData *like) const;
    // Appends the values as they are (a clear the output plan left made) to
    // the two lists, for a copy another thread reads while this object is
    // written again; returns the mode they follow.
    const CFXLMode *appendValuesTo(std::vector<PresetValue> &channelList, std::vector<BeamValues> &beamList) const;
    // Takes such a copy's values as they are (no derivation), for fixture
    // in mode, into storage of its own; allocates only to grow.
    void setValues(CFixture *owner, const CFXLMode *mode, const PresetValue *channelValues, int channelCount,
                   const BeamValues *beamValues, int beamCount);

    CFixture *getFixture() const { return fixture; }

    // Reading.
    int getNumberOfChannels() const { return channels.size(); }
    int getNumberOfBeams() const { return beams.size(); }
    const CDmxValueArray<PresetValue> &getPresetValues() const { return channels; }
    const CDmxValueArray<BeamValues> &getBeamValues() const { return beams; }
    // The entry of one mode channel; an empty entry outside the vector.
    PresetValue getPresetValue(int channel) const;
    // The values of one beam; the vector default outside the vector.
    BeamValues getBeamValue(int beam) const;
    QKvlColor getColor(int beam) const;
    // No valid colour is stored for the beam.
    bool hasNoColor(int beam) const { return !getColor(beam).isValid(); }
    float getIntensity(int beam) const;
    float getPan(int beam) const;
    float getTilt(int beam) const;
    float getIris(int beam) const;
    int getShutter(int beam) const;
    // The DMX byte that a mode channel outputs from its entry.
    quint8 getChannelDmxValue(int channel) const;

    // Writing. A negative beam index means every beam, except for clearColor
    // and setFull, which take one valid beam.
    void setChannelValue(int channel, quint8 value);
    void setPresetValue(const PresetValue &value);
    void setPresetValue(CFXLPreset *preset, float value);
    void setIntensity(float value, int beam = -1);
    // setIntensity(value, beam) for one beam, inline where the open pass's
    // tables serve the beam: a scene's tick sets every beam's level.
    void setBeamIntensity(float value, int beam)
    {
        syncToFixture();
        if (const FadeBeam *program = beam >= 0 ? passProgram(beam) : nullptr)
            setIntensityPlanned(value, beam, *program);
        else
            setIntensity(value, beam);
    }
    void setIris(float value, int beam = -1);
    void setShutter(int state, int beam = -1);
    void setPan(float value, int beam = -1);
    void setTilt(float value, int beam = -1);
    void setBeamPosition(const QPointF &point, int beam = -1);
    void setColor(const QKvlColor &color, int beam = -1);
    // What setColor stores for a beam through an output plan's tables, kept
    // by the caller for the next beam (defined below).
    struct RememberedColour;
    // setColor(color, beam) for one beam, keeping in memo what the tables of
    // the open trusted pass make it store (memo holds nothing when the beam
    // does not go through such tables).
    void setColor(const QKvlColor &color, int beam, RememberedColour &memo);
    // setColor(colour, beam) for memo's colour, stored from memo without
    // being worked out again, when this beam goes through the same tables
    // in the same pass; false otherwise, having only synced the data.
    bool setRememberedColor(int beam, const RememberedColour &memo);
    // The two above followed by setBeamIntensity(level, beam) (for
    // setRememberedColor, when it stored), the tables looked at once for
    // the colour and the level: a scene's tick gives most beams both.
    void setColor(const QKvlColor &color, int beam, RememberedColour &memo, float level);
    bool setRememberedColor(int beam, const RememberedColour &memo, float level);
    void clearColor(int beam);
    void setFull(int beam);
    void reset();
    // Lays the other's set values over this object (no derivation).
    void merge(const CDmxFixtureData &other);
    // Every entry empty and every beam "not set".
    void clear();

    // Beam setters derive preset values only while this is true.
    bool updatesPresets = true;

    // Fixture-data maps.
    // The map's data of a fixture; a new object is entered when missing.
    static CDmxFixtureData *getMapEntry(CFixtureDataMap &map, CFixture *fixture);
    // The map's data of data's fixture becomes a copy of data.
    static void setMapEntry(CFixtureDataMap &map, const CDmxFixtureData &data);
    static void mergeMap(CFixtureDataMap &target, const CFixtureDataMap &source);
    static void resetMap(CFixtureDataMap &map);
    static void clearMap(CFixtureDataMap &map);
    // A new map with a copy of every data object.
    static CFixtureDataMap copyMap(const CFixtureDataMap &map);
    // Deletes every data object and empties the map.
    static void deleteMap(CFixtureDataMap &map);
    // Replaces the map's content with copies of the source's objects.
    static void replaceMap(CFixtureDataMap &map, const CFixtureDataMap &source);

    // Moves map a toward map b by x (0-1); b is not changed.
    static void crossfadeMap(CFixtureDataMap &a, const CFixtureDataMap &b, float x, bool keep);
    // What crossfadeMap does to one fixture's data: this moves toward
    // target, the same fixture's data, by x (held to 0-1).
    void fadeToward(const CDmxFixtureData &target, float x, bool keep);
    // The same through what an output plan lent like for the open pass
    // (data of the same fixture that the pass trusts with the plan's fade
    // tables, laid out as this and target are), as the plan's own fades
    // (CDmxOutputPlan::tick): the same values, resolved once for the
    // fixture's profile rather than looked up at every store. Without such
    // a like (null, another fixture, not trusted, laid out otherwise), as
    // fadeToward above.
    void fadeToward(const CDmxFixtureData &target, float x, bool keep, const CDmxFixtureData *like);
    // Writes the fixture's channels into the universe buffers.
    void writeDmx(UniverseBufferList &list);

    // "FIXTUREDATAS" / "FIXTUREDATA" elements.
    static bool saveMap(const CFixtureDataMap &map, QXmlStreamWriter &writer);
    static bool saveMap(const CFixtureDataMap &map, QXmlStreamWriter *writer) { return saveMap(map, *writer); }
    static bool loadMap(CFixtureDataMap &map, QXmlStreamReader &reader);
    static bool loadMap(CFixtureDataMap &map, QXmlStreamReader *reader) { return loadMap(map, *reader); }
    bool save(QXmlStreamWriter &writer) const;
    bool load(QXmlStreamReader &reader);

    // The binary "DATA" payload before deflating, and the reading of it; public
    // for the storage tests and the undo commands.
    QByteArray toBinary() const;
    bool fromBinary(const QByteArray &bytes);
    // The zlib sync-flushed stream of the "DATA" attribute. inflate gives an
    // empty array for damaged input or output beyond maxSize.
    static QByteArray deflateSync(const QByteArray &bytes);
    static QByteArray inflateSync(const QByteArray &bytes, int maxSize = MaxInflatedSize);
    // Largest inflated payload accepted from a file.
    static const int MaxInflatedSize = 4 * 1024 * 1024;

    // True when a preset is reversed (paramMax below paramMin), inverted
    // (cyan, magenta, yellow) or adjustable (fades between positions).
    static bool isReversed(const CFXLPreset *preset);
    static bool isInverted(const CFXLPreset *preset);
    static bool isAdjustable(const CFXLPreset *preset);

    // Brings the vectors to the fixture's current mode (see class comment).
    // Inside a trusted pass, data checked once is not checked again.
    void syncToFixture()
    {
        if (clearPending)
            finishPendingClear();
        if (!isTrusted())
            syncToFixtureChecked();
    }
    // True when syncToFixture() has nothing to do: the data was checked
    // against its fixture in the open trusted pass and no clear is left.
    bool isSyncedInPass() const { return !clearPending && isTrusted(); }

    // The engine tick opens a trusted pass for its whole run, holding the
    // process lock: no fixture changes profile, mode or beams until the
    // pass ends, so data checked against its fixture once (or laid out by
    // an output plan) skips that check in its setters for the rest of the
    // pass. Passes do not nest; outside a pass every setter checks.
    static void beginTrustedPass();
    static void endTrustedPass();

private:
    friend class CDmxOutputPlan;
    friend class CDmxSceneSpares;
    // What the fade needs of each patched channel, worked out once by an
    // output plan (bit values).
    enum ChannelFlag : quint8 {
        ChannelFades = 1,
        // A profile channel that drives at most one beam.
        ChannelSingleBeam = 2
    };
    // The red, green and blue of a beam's colour as the DMX output mixes
    // them, worked out by a planned fade for the write of the same tick.
    struct BeamMix
    {
        double red = 0.0;
        double green = 0.0;
        double blue = 0.0;
        bool valid = false;
        // A keyed mix also keeps the colour it was made from (its components
        // as copyComponentsTo gives them), and serves a write only when the
        // written colour is that colour: it may outlive the colour.
        bool keyed = false;
        bool keySet[QKvlColor::ComponentCount] = {};
        float key[QKvlColor::ComponentCount] = {};
        // True when a colour's components (as copyComponentsTo gives them)
        // are the key.
        bool keyIs(const float *components, const bool *set) const;
        // True when the colour itself mixes as the key does: valid, not
        // given by its temperature, and setting the key's components alone
        // (inline: the write asks it for every beam).
        bool keyIsColour(const QKvlColor &color) const
        {
            if (!color.isValid() || color.getRepresentation() == QKvlColor::RepresentationTemperature)
                return false;
            return color.setsExactly(key, keySet);
        }
    };
    // What an output plan resolved for one fixture, lent to the data objects
    // of that fixture while it fades or merges them (all objects follow the
    // mode the plan was built for): the profile beams of the fixture's
    // beams, the mode's channels by index (what entryIndexOf compares with)
    // and, for a fade, where each beam's colour mix is left (null: not kept).
    // One entry store of a beam setter, resolved by a plan: the preset and
    // its entry (-1: the preset has no entry in this mode), and the colour
    // component (colour presets) or 0 for pan, 1 for tilt (pan/tilt presets;
    // -1 for neither).
    struct FadeStore
    {
        CFXLPreset *preset = nullptr;
        qint32 index = -1;
        qint32 component = -1;
    };
    // What the beam setters of a fade store for one fixture beam, resolved
    // by a plan from its profile beam (stores start at firstStore of the
    // plan's stores: the white-type colour presets, the red, green, blue,
    // cyan, magenta and yellow ones, then the pan and tilt ones, each in
    // profile order).
    struct FadeBeam
    {
        // The beam has a profile beam (else its setters store nothing).
        bool valid = false;
        // Pan and tilt go through the profile's global presets.
        bool globalPanTilt = false;
        // Colour slots are picked (no colour mixing).
        bool picksSlot = false;
        qint32 firstStore = 0;
        qint32 whiteStores = 0;
        qint32 rgbStores = 0;
        qint32 panTiltStores = 0;
        CFXLPreset *dimmerPreset = nullptr;
        qint32 dimmerIndex = -1;
    };
public:
    struct RememberedColour
    {
        // The most stores of one beam's colour a memo holds; a beam with
        // more is not remembered.
        static constexpr int MaxStores = 16;
        // What the memo holds was made with these tables in the pass of
        // that epoch (null program: it holds nothing).
        const FadeBeam *program = nullptr;
        const FadeStore *stores = nullptr;
        quint64 epoch = 0;
        bool updatesPresets = true;
        // A colour mix was kept (and whether it is keyed).
        bool hasMix = false;
        bool mixKeyed = false;
        QKvlColor colour;
        // The stores made, the program's stores in order from its first
        // (a negative count: not remembered).
        int count = 0;
        float values[MaxStores] = {};
        bool stored[MaxStores] = {};
        // The kept mix was worked out (else only made invalid), and what it
        // became.
        bool mixMade = false;
        BeamMix mix;
    };

private:
    struct PlanScope
    {
        const CFXLBeam *const *beams = nullptr;
        int beamCount = 0;
        const CFXLChannel *const *modeChannels = nullptr;
        BeamMix *mixes = nullptr;
        // One per beam (or null), and their stores.
        const FadeBeam *fadeBeams = nullptr;
        const FadeStore *fadeStores = nullptr;
        // The fixture's channel flags (ChannelFades, ChannelSingleBeam),
        // flagCount of them, or null.
        const quint8 *flags = nullptr;
        int flagCount = 0;
    };
    // Appends the stores of one profile beam (null: a beam whose setters
    // store nothing); modeChannels and entryCount as the plan's mode gives
    // them, profile the beam's profile.
    static FadeBeam appendFadeBeam(const CFXLBeam *profileBeam, const CFXLChannel *const *modeChannels,
                                   int entryCount, const CFXLFixture *profile, std::vector<FadeStore> &stores);
    // The beam part of a planned fade (scope with fade beams).
    void fadeBeamsPlanned(const CDmxFixtureData &target, float x, int beamCount, const PlanScope &scope);
    // The colour parts of setColor(color, beam, memo) and
    // setRememberedColor(beam, memo): the tables the colour went through
    // (null: the general setter took it, or the memo was refused).
    const FadeBeam *storeColorRemembering(const QKvlColor &color, int beam, RememberedColour &memo);
    const FadeBeam *storeRememberedColor(int beam, const RememberedColour &memo);
    // remember, when given, receives what was stored (see RememberedColour;
    // its count, and mixMade). storedAsCopy: the beam's colour was just
    // assigned from another colour, so it holds its components as
    // copyComponentsTo gives them and is read in place when no white-type
    // store takes one out.
    void setColorPlanned(int beam, const FadeBeam &program, const FadeStore *stores, BeamMix *keptMix,
                         RememberedColour *remember = nullptr, bool storedAsCopy = false);
    // Inlined into every planned setter and fade, wherever they are compiled.
    Q_ALWAYS_INLINE void storeAt(const FadeStore &store, float value)
    {
        if (store.index >= 0 && store.index < channels.size())
            channels[store.index] = value >= 0.0f ? PresetValue(store.preset, value) : PresetValue();
    }
    // The fixture's part of crossfadeMap: this (map a's object) moves toward
    // target (map b's object of the same fixture) by x, already held to 0-1.
    // With flags (one per patched channel, flagCount of them) both objects
    // already follow the fixture's mode and scope holds what the plan
    // resolved for it.
    void crossfadeToward(const CDmxFixtureData &target, float x, bool keep, const quint8 *flags = nullptr,
                         int flagCount = 0, const PlanScope *scope = nullptr);
    // The profile beam of one of the fixture's beams, or null.
    const CFXLBeam *profileBeam(int beam) const;
    // assignOwned's copy, without the look at the fixture.
    void copyOwned(const CDmxFixtureData &other);
    // True when like (may be null) is data of data's fixture checked
    // against it in the open pass, laid out as data is: data follows the
    // fixture's mode too.
    static bool vouchesFor(const CDmxFixtureData *like, const CDmxFixtureData &data);
    // True when the vectors follow this mode with these sizes (no sync needed).
    bool isLaidOutFor(const CFXLMode *mode, int channelCount, int beamCount) const
    {
        return layoutMode == mode && channels.size() == channelCount && beams.size() == beamCount;
    }
    void resetLaidOut(bool ledPixel);
    // With a scope, both objects follow the plan's mode.
    void mergeLaidOut(const CDmxFixtureData &other, const PlanScope *scope = nullptr);
    // clearLaidOut() followed by mergeLaidOut(other, scope) in one pass over
    // the values (the same values).
    void clearMergeLaidOut(const CDmxFixtureData &other, const PlanScope *scope);
    // mergeLaidOut's part for the channel entries.
    void mergeEntriesLaidOut(const CDmxFixtureData &other, const PlanScope *scope);
    void writeDmxLaidOut(UniverseBufferList &list);
    // resetLaidOut(ledPixel) followed by mergeLaidOut(*other, &scope) (other
    // may be null: the reset alone) in one pass over the values; scope
    // holds the plan's mode channels.
    void resetMergeLaidOut(bool ledPixel, const CDmxFixtureData *other, const PlanScope &scope);

    // One profile channel of a beam as the DMX output writes it, resolved
    // once by an output plan from the profile (what writeDmxLaidOut looks up
    // channel by channel).
    struct OutputOp
    {
        enum Kind : quint8 {
            // White-type channel taking its own colour component first.
            White,
            // Profile type 1 or 2: pan or tilt, as the fixture's swap says.
            PanType,
            TiltType,
            // Dimmer channel (type 7).
            Dimmer,
            // Red, green or blue of the colour mix.
            Mix,
            // Cyan, magenta or yellow preset scaled by the level.
            Subtractive,
            // Preset scaled by the level (extra colour kinds).
            ScaledPreset,
            // Anything else: the channel's preset as it is.
            Preset
        };
        quint8 kind = Preset;
        // Colour component (White, Mix).
        quint8 component = 0;
        // A fine byte with a resolved coarse partner: written as a word.
        bool fine = false;
        // The channel's entry lies inside the data's entries.
        bool hasEntry = false;
        // Index of the channel in the mode: its entry and its address offset.
        qint32 index = 0;
        qint32 partnerIndex = -1;
    };
    // The channels of one fixture beam: ops [firstOp, firstOp + whiteOps)
    // are the white-type channels, the rest up to firstOp + ops the others,
    // both in profile order.
    struct OutputBeam
    {
        qint32 firstOp = 0;
        qint32 whiteOps = 0;
        qint32 ops = 0;
        // The beam has a profile beam (else it writes nothing).
        bool valid = false;
        bool hasDimmerPreset = false;
        bool needsMix = false;
        // The fade's colour mix of this beam is the output's own: its colour
        // presets take the same components for themselves as its white-type
        // channels do.
        bool mixFromFade = false;
    };
    // The universe buffer a walk writing fixtures in address order last
    // wrote to: the fixtures after it in the same universe take it as it
    // was looked up, and mark the universe changed only when it is not yet
    // marked. Valid for one list between its resetChanged and the end of
    // the walk (universe -1, which no address holds: none yet).
    struct OutputRun
    {
        quint8 *buffer = nullptr;
        int universe = -1;
        int size = 0;
        bool marked = false;
    };
    // writeDmxLaidOut with the profile resolved beforehand: beamPrograms holds
    // one entry per beam of the fixture, ops their channels; the caller has
    // checked that the data and the fixture still follow that profile mode.
    // mixes (or null), one per beam: the colour mixes a planned fade left in
    // this tick for the colours this data now holds.
    void writeDmxPlanned(UniverseBufferList &list, const OutputBeam *beamPrograms, const OutputOp *ops,
                         int beamCount, bool masterDimmer, const BeamMix *mixes = nullptr) const;
    // True when the program writes nothing, or only the red, green and
    // blue of the colour mix and dimmer channels, each as one byte (no
    // white-type channel, no fine byte, no other kind of channel).
    static bool writesMixAndDimmerOnly(const OutputBeam &program, const OutputOp *ops);
    // writeDmxPlanned for beam programs that all write the mix and dimmers
    // only (writesMixAndDimmerOnly), chosen once when the plan is laid out:
    // the same bytes, without looking at the other kinds of channel.
    // run (or null): the walk's last universe buffer of list, taken when
    // the fixture's universe is its universe and left as this write's.
    void writeDmxMixPlanned(UniverseBufferList &list, const OutputBeam *beamPrograms, const OutputOp *ops,
                            int beamCount, bool masterDimmer, const BeamMix *mixes = nullptr,
                            OutputRun *run = nullptr) const;
    // What both planned writes share: the buffer of the fixture's universe
    // (null when it has no address or universe there) with its first
    // address and the universe's size; the level a beam's program writes
    // its colour at; and the beam's colour mix, from the fade's kept mix
    // when it still holds for the colour (kept is then left null when not).
    quint8 *outputBuffer(UniverseBufferList &list, int &address, int &universe, int &size) const;
    static double outputLevel(const OutputBeam &program, const BeamValues &values, bool masterDimmer, double dimMin,
                              double dimMax);
    static void outputMix(const OutputBeam &program, const QKvlColor &colour, const BeamMix *&kept, double mix[3]);
    // Appends the channels of one profile beam (null: a beam that writes
    // nothing) to ops; entryCount is the number of channel entries.
    static OutputBeam appendOutputBeam(const CFXLBeam *profileBeam, int entryCount, std::vector<OutputOp> &ops);
    static void copyValues(CDmxFixtureData &target, const CDmxFixtureData &source);
    // The arena bytes layOutValuesIn takes, and the move of the entries and
    // beams into arena (same values; logically const).
    size_t valueArenaBytes() const { return channels.arenaBytes() + beams.arenaBytes(); }
    void layOutValuesIn(CDmxValueArena &arena) const;
    int entryIndexOf(const CFXLPreset *preset) const;
    void storeEntry(CFXLPreset *preset, float value);
    void applyPresetToBeams(CFXLPreset *preset, float value);
    // After reading half-float beam records: takes exact values from the
    // channel entries that carry them.
    void restoreExactBeamValues();
    // Stores a value of one beam; returns the beam's profile beam when beam
    // setters derive presets, else null (also for an index outside the vector).
    template <typename T>
    const CFXLBeam *setBeamField(int beam, T BeamValues::*field, const T &value);
    // A level (dimmer, iris) of one beam, and the entry of the profile beam's
    // preset that serves it.
    template <float BeamValues::*Field, CFXLPreset *CFXLBeam::*ServingPreset>
    void setBeamLevel(int beam, float value);
    void setIntensityOne(float value, int beam);
    // setIntensityOne with the plan's tables for the beam.
    void setIntensityPlanned(float value, int beam, const FadeBeam &program)
    {
        beams[beam].dimmer = value;
        if (updatesPresets && program.dimmerIndex >= 0) {
            FadeStore dimmer;
            dimmer.preset = program.dimmerPreset;
            dimmer.index = program.dimmerIndex;
            storeAt(dimmer, value);
        }
    }
    void setIrisOne(float value, int beam);
    void setShutterOne(int state, int beam);
    void setPanTiltOne(int beam, bool setPanValue, float pan, bool setTiltValue, float tilt);
    void setColorOne(const QKvlColor &color, int beam);
    void pickColorSlot(const QColor &mix, int beam);
    void setPresetValueNoSync(CFXLPreset *preset, float value);
    bool isLedPixel() const;
    const CFXLChannel *modeChannel(int index) const;
    void remapToMode(const CFXLMode *mode);
    void syncToFixtureChecked();
    // Every entry empty and every beam "not set", the vectors as they are.
    void clearLaidOut();
    // The clear an output plan left (clearPending), made now.
    void finishPendingClear();
    // Trusted for the open pass with what a plan resolved for its fixture
    // (scope, or null); the caller has checked the layout.
    void trustInPass(const PlanScope *scope);
    // True inside the pass that stamped this object.
    bool isTrusted() const
    {
        const quint64 epoch = trustEpoch.load(std::memory_order_relaxed);
        return (epoch & 1) && trustedEpoch == quint32(epoch);
    }
    bool isTrustedInPass(const PlanScope *scope) const { return passScope == scope && isTrusted(); }
    // The profile beams and mode channels that lookups may take: a fade's
    // or merge's plan, else what the open pass was given.
    const PlanScope *lookupScope() const
    {
        if (plan)
            return plan;
        return passScope && isTrusted() ? passScope : nullptr;
    }
    // What a plan resolved for the setters of one beam, when the open pass
    // trusts this data with a plan's tables (else null).
    const FadeBeam *passProgram(int beam) const
    {
        if (plan || !passScope || !passScope->fadeBeams || beam < 0 || beam >= passScope->beamCount
            || beam >= beams.size() || !isTrusted())
            return nullptr;
        return passScope->fadeBeams + beam;
    }
    // The pan and tilt of one beam through the profile's global presets.
    void setGlobalPanTiltOne(int beam, bool setPanValue, float pan, bool setTiltValue, float tilt);
    // Ends every trust given so far (a plan's resolved tables go away).
    static void revokeTrust();

    // An output plan holds this object: its deletion makes such plans stale.
    bool planned = false;
    // An output plan's clear left this object uncleared for its first use
    // (CDmxOutputPlan::clearLiveAndSceneForMerge): its values are last
    // tick's until the plan, getMapEntry or a setter (syncToFixture) clears
    // it; clear() and reset() drop it, and a copy or an assignment does not
    // take it.
    bool clearPending = false;
    // The pass (odd epoch, its low 32 bits) in which the vectors were last
    // found to follow the fixture; passScope (or null) what a plan lent for
    // that pass. Kept small: a tick streams thousands of these objects.
    quint32 trustedEpoch = 0;
    CFixture *fixture = nullptr;
    CDmxValueArray<PresetValue> channels;
    CDmxValueArray<BeamValues> beams;
    // Mode the vectors were laid out for.
    const CFXLMode *layoutMode = nullptr;
    // Set by an output plan while it fades or merges into this object (see
    // PlanScope).
    const PlanScope *plan = nullptr;
    const PlanScope *passScope = nullptr;

    // Odd while a trusted pass is open; moves on at every begin, end and
    // revocation, so that no object stays trusted past its pass.
    static std::atomic<quint64> trustEpoch;
    // Deletions of objects that an output plan held.
    static std::atomic<quint64> plannedDeletions;
    // The scene map whose objects a plan hands out in its order during the
    // pass (getMapEntry), set by the plan's clear of that map.
    struct PassLookup
    {
        const CFixtureDataMap *map = nullptr;
        CDmxOutputPlan *plan = nullptr;
        quint64 epoch = 0;
    };
    static PassLookup passLookup;
};

// Inline: every tick clears the beams of every record with it.
inline void CDmxFixtureData::BeamValues::setUnsetState()
{
    color.clear();
    dimmer = -1.0f;
    pan = -1.0;
    tilt = -1.0;
    iris = -1.0f;
    shutter = 0;
}

// Inline, as trustInPass: an output plan clears and trusts every record
// with them at every tick.
inline void CDmxFixtureData::clearLaidOut()
{
    // Each vector detached once (a range loop asks at its begin and end).
    const int entryCount = channels.size();
    PresetValue *const entries = entryCount > 0 ? channels.data() : nullptr;
    for (int i = 0; i < entryCount; ++i)
        entries[i] = PresetValue();
    const int beamCount = beams.size();
    BeamValues *const values = beamCount > 0 ? beams.data() : nullptr;
    for (int j = 0; j < beamCount; ++j)
        values[j].setUnsetState();
}

inline void CDmxFixtureData::trustInPass(const PlanScope *scope)
{
    const quint64 epoch = trustEpoch.load(std::memory_order_relaxed);
    if (epoch & 1) {
        trustedEpoch = quint32(epoch);
        passScope = scope;
    }
}
