#pragma once

#include "CBlockRackWithSteps.h"
#include "CTimeLine.h"
#include "KVLTime.h"
#include "QKvlColor.h"

#include <QList>
#include <QPointF>

class CDmxFixtureData;
class CFeatureGroup;
class CFeatureGroupSource;
class CFixture;
class CFixtureBeam;
class CFXLPreset;
class CSceneArchi;
class CTimeLineAutomationArchi;
class CTimeLineBlockArchi;

// The controller's timeline: one lane of a timeline scene holding
// controller blocks. Adds the blending mode that combines its blocks'
// colours with the lanes below, the automation kinds that go with the kind
// of content it carries, the cached key times of its blocks and the
// per-beam computations that turn a block's rack output into a beam's
// colour, position, level, preset and channel data at a scene tick.
//
// Type: the rack type of its blocks (the last block with a type wins); an
// empty timeline in input mode is a DMX-input timeline (10).
//
// Callers hold the process-wide QTimerLocker; the timeline takes no lock.
class CTimeLineArchi : public CTimeLine
{
public:
    // The timeline parameter record with the controller's fields in front.
    struct Params
    {
        CSceneArchi *scene = nullptr;
        qint32 blending = 0;
        CTimeLineParams generic;
    };

    // A timeline of the scene's timeline rack (none without a scene), named
    // "Timeline" when the name is empty.
    explicit CTimeLineArchi(CSceneArchi *scene = nullptr, const QString &name = QString());
    // A new identity; rack of the source's scene, blending, name, muted and
    // locked copied; a copy of every block.
    explicit CTimeLineArchi(const CTimeLineArchi &source);
    CTimeLineArchi &operator=(const CTimeLineArchi &) = delete;
    ~CTimeLineArchi() override;

    QString automationKindName(int index) const override;
    bool acceptsRackType(int rackType) const override;
    void setRack(CRackForSceneWithTimeline *rack) override;
    bool load(QXmlStreamReader &reader) override;
    bool loadBlocks(QXmlStreamReader &reader) override;
    bool save(QXmlStreamWriter &writer) const override;
    void updateType() override;
    // Recomputes the key times of the blocks and caches them per block.
    virtual QList<KVLTime> keyTimes();

    CSceneArchi *scene() const;
    void setScene(CSceneArchi *scene);
    qint32 blending() const { return m_blending; }
    void setBlending(qint32 mode) { m_blending = mode; }
    const QList<KVLTime> &cachedKeyTimes() const { return m_keyTimes; }
    bool sceneAcceptsRackType(int rackType) const;
    // Every block automation of that kind, in block order.
    QList<CTimeLineAutomationArchi *> automationsOfKind(int kind) const;

    void readParams(Params &params) const;
    void applyParams(const Params &params);

    // The automation kinds a timeline of that type offers, in list order.
    static QList<int> automationKindsOfType(int type);
    static bool isBlendableType(int rackType);

    // What a block gives every beam alike at a scene tick: its local tick,
    // automation tick, fade level, automation values and, without phasing,
    // its rack tick. Taken once per block and tick, so that the per-beam
    // computations read each automation once whatever the number of beams.
    // It is the computation's own cache of the block's automation values:
    // taking it only reads the block, so computations of other ticks may run
    // at the same time (the step file's parallel steps).
    struct BlockState
    {
        const CTimeLineBlockArchi *block = nullptr;
        int local = 0;
        int automationTick = 0;
        float fade = 1.0f;
        float opacity = -1.0f;
        float saturation = -1.0f;
        bool phased = false;
        // The phasing value that shifts the beam slots' rack ticks.
        float phasing = -1.0f;
        // The rack tick of an unphased block (and of the channel data).
        int rackTick = 0;
        // What every beam asks of the block, read once: its rack type and
        // whether it gives colour and position, its feature groups (null
        // when the rack has none) and, unphased, the level its rack gives
        // at the rack tick (negative for none).
        int rackType = 0;
        bool colour = false;
        bool position = false;
        CFeatureGroupSource *featureSource = nullptr;
        float level = -1.0f;
        // A rack of steps (rack types 10 and 11, else null) and what its
        // sequence shows at the rack tick, looked up once for every beam.
        const CBlockRackWithSteps *steps = nullptr;
        CBlockRackWithSteps::StepFade stepFade;
    };
    static BlockState blockState(int tick, const CTimeLineBlockArchi *block);
    // The rack tick of a beam slot.
    static int rackTickOf(const BlockState &state, int slot);

    // Per-beam computations at a scene tick.
    void computeColor(QKvlColor &out, const QKvlColor &below, int tick, CFixtureBeam *beam, int slot,
                      const CTimeLineBlockArchi *block) const;
    void computeColor(QKvlColor &out, const QKvlColor &below, const BlockState &state, CFixtureBeam *beam,
                      int slot) const;
    // computeColor with the rack's colour for the beam already read.
    void mixRackColor(QKvlColor &out, const QKvlColor &below, const BlockState &state, QKvlColor c) const;
    // The same mixed into the colour below itself, for a rack colour read
    // for every beam at once (whose components are all stored as setComponent
    // stores them): it is copied only when it has to change.
    void mixRackColorInto(QKvlColor &below, const BlockState &state, const QKvlColor &c) const;
    void computePosition(QPointF &below, int tick, int slot, const CTimeLineBlockArchi *block) const;
    void computePosition(QPointF &below, const BlockState &state, int slot) const;
    // computePosition with the rack's position for the beam already read.
    void mixRackPosition(QPointF &below, const BlockState &state, const QPointF &target) const;
    CFXLPreset *computePreset(const CFeatureGroup *group, const CTimeLineAutomationArchi *line, int tick,
                              int slot, const CTimeLineBlockArchi *block) const;
    CFXLPreset *computePreset(const CFeatureGroup *group, const CTimeLineAutomationArchi *line,
                              const BlockState &state, int slot) const;
    float computeValue(int group, int feature, float below, int tick, int slot,
                       const CTimeLineBlockArchi *block) const;
    float computeValue(int group, int feature, float below, const BlockState &state, int slot) const;
    // The value a block gives over the value below for its rack's value r
    // (negative: the rack gives none), with the block's opacity and fade.
    static float valueOver(float below, float r, const BlockState &state)
    {
        if (r < 0.0f)
            return below;
        if (state.opacity >= 0.0f)
            r = below + (r - below) * state.opacity;
        if (state.local >= 0)
            return below + state.fade * (r - below);
        return r;
    }
    float computeFeatureValue(const CFeatureGroup *group, const CTimeLineAutomationArchi *line, float below,
                              int tick, int slot, const CTimeLineBlockArchi *block) const;
    float computeFeatureValue(const CFeatureGroup *group, const CTimeLineAutomationArchi *line, float below,
                              const BlockState &state, int slot) const;
    // The channel data a block of steps gives the fixture at the state's
    // tick (the step's own, or a crossfade made in scratch), and the level
    // it plays at; null when its rack gives none. like, memo, place: as the
    // rack's fixtureDataAt takes them.
    const CDmxFixtureData *computeDmxData(const BlockState &state, CFixture *fixture, CDmxFixtureData &scratch,
                                          float &level, const CDmxFixtureData *like = nullptr,
                                          CBlockRackWithSteps::RecordMemo *memo = nullptr, int place = -1) const;

    // The most blocks "KVLTLBLOCKS" reads.
    static constexpr int MaxBlocks = 100000;

private:
    qint32 m_blending;
    QList<KVLTime> m_keyTimes;
};
