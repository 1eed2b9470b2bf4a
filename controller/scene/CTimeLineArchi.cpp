/*
 * Holds the blocks of one timeline and mixes what they output over the values from below. For a
 * tick, blockState() gathers what all beams share, and the compute methods combine that with a
 * beam's slot, read the rack and mix by opacity and fade; the overloads taking a tick build the
 * state themselves. The timeline's type comes from its blocks and decides which racks and
 * automations fit, so it must be updated whenever the blocks change. The rest copies, saves and
 * loads the timeline.
 */
#include "CTimeLineArchi.h"

#include "CBlockRack.h"
#include "CBlockRackWithSteps.h"
#include "CDmxFixtureData.h"
#include "CFeatureGroup.h"
#include "CRackForSceneWithTimeline.h"
#include "CSceneArchi.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CStep.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <exception>

namespace {

// The feature of a rack's generic group that gives the beams' level.
const int TimeLineArchiLevelFeature = 2;

bool timeLineArchiFlag(const QXmlStreamAttributes &a, const char *name)
{
    return a.value(QLatin1String(name)) == QLatin1String("TRUE");
}

QString timeLineArchiFlagText(bool on)
{
    return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool timeLineArchiIsColourType(int type)
{
    return type == 1 || type == 2 || type == 3 || type == 4 || type == 5 || type == 7;
}

// These two types may share a timeline, though neither mixes with other typed racks.
bool timeLineArchiIsStepType(int type)
{
    return type == 10 || type == 11;
}

// The share of a rack colour mixed over the colour below (its intensity,
// given back, times the block's opacity and fade).
float timeLineArchiRackLevel(const QKvlColor &c, const CTimeLineArchi::BlockState &state, float &intensity)
{
    // A colour without an intensity counts as full. With intensity 0.8, opacity 0.5 and fade 0.5
    // the level is 0.2. A negative opacity counts by its size, so -1 is full opacity.
    intensity = c.isComponentSet(QKvlColor::Intensity) ? c.getComponent(QKvlColor::Intensity) : 1.0f;
    float m = std::fabs(intensity) * std::fabs(state.opacity);
    if (state.local >= 0)
        m *= state.fade;
    return m;
}

// Inserts a time before the first later entry unless present.
void timeLineArchiInsertSorted(QList<KVLTime> &list, const KVLTime &time)
{
    if (list.contains(time))
        return;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i) > time) {
            list.insert(i, time);
            return;
        }
    }
    list.append(time);
}

} // namespace

CTimeLineArchi::CTimeLineArchi(CSceneArchi *scene, const QString &name)
    : CTimeLine(scene ? scene->timeLineRack() : nullptr)
    , m_blending(0)
{
    m_name = name.isEmpty() ? QStringLiteral("Timeline") : name;
}

// The copy starts on the rack of the source's scene and has to be moved when it is meant for
// another. The folded flag, index, input mode, device and config are not taken over here.
CTimeLineArchi::CTimeLineArchi(const CTimeLineArchi &source)
    : CTimeLine(source.scene() ? source.scene()->timeLineRack() : nullptr)
    , m_blending(source.m_blending)
{
    m_name = source.m_name;
    m_muted = source.m_muted;
    m_locked = source.m_locked;
    // The copies are ordered by start once (as adding them one by one
    // would, in time growing with the square of their number).
    for (CTimeLineBlock *block : source.blocks()) {
        if (auto *archi = dynamic_cast<CTimeLineBlockArchi *>(block))
            m_blocks.append(new CTimeLineBlockArchi(*archi, this));
    }
    // Stable, so blocks with the same start keep the order they had in the source.
    std::stable_sort(m_blocks.begin(), m_blocks.end(), [](const CTimeLineBlock *a, const CTimeLineBlock *b) {
        return a->startTime() < b->startTime();
    });
    // The blocks were appended directly, so the type and order have to be derived from them here.
    updateType();
    updateBlockOrder();
}

CTimeLineArchi::~CTimeLineArchi() = default;

CSceneArchi *CTimeLineArchi::scene() const
{
    // Null without a rack, and also when the rack belongs to another kind of scene.
    return m_rack ? dynamic_cast<CSceneArchi *>(m_rack->scene()) : nullptr;
}

void CTimeLineArchi::setScene(CSceneArchi *scene)
{
    setRack(scene ? scene->timeLineRack() : nullptr);
}

void CTimeLineArchi::setRack(CRackForSceneWithTimeline *rack)
{
    CTimeLine::setRack(rack);
}

bool CTimeLineArchi::sceneAcceptsRackType(int rackType) const
{
    CSceneArchi *s = scene();
    // A timeline outside a scene accepts nothing here.
    return s && s->acceptsRackType(rackType);
}

// The order counts: automationKindName() takes an index into this list, not a kind. On a colour
// timeline index 0 is opacity and index 1 phasing.
QList<int> CTimeLineArchi::automationKindsOfType(int type)
{
    if (timeLineArchiIsColourType(type))
        return {1, 0, 2};
    if (type == 6)
        return {3};
    if (timeLineArchiIsStepType(type))
        return {1};
    return {};
}

bool CTimeLineArchi::isBlendableType(int rackType)
{
    return timeLineArchiIsColourType(rackType);
}

QString CTimeLineArchi::automationKindName(int index) const
{
    if (index < 0 || index >= m_automationKinds.size())
        return QString();
    switch (m_automationKinds.at(index)) {
    case 0:
        return QCoreApplication::translate("CTimeLineArchi", "Phasing");
    case 1:
        return QCoreApplication::translate("CTimeLineArchi", "Opacity");
    case 2:
        return QCoreApplication::translate("CTimeLineArchi", "Saturation");
    case 3:
        return QCoreApplication::translate("CTimeLineArchi", "Volume");
    default:
        return QString();
    }
}

// Looks at the timeline's current type alone, not at the scene. Colour types mix with each other
// and so do the step types; otherwise the types must be equal. Type 3 fits a timeline of type 5,
// but type 6 does not fit one of type 10. Type 0, on either side, fits everything.
bool CTimeLineArchi::acceptsRackType(int rackType) const
{
    const int type = m_type;
    if (timeLineArchiIsColourType(rackType) && timeLineArchiIsColourType(type))
        return true;
    if (rackType != 0 && type != 0 && !(timeLineArchiIsStepType(rackType) && timeLineArchiIsStepType(type)))
        return rackType == type;
    return true;
}

// The last block with a type other than 0 decides. An input timeline without such a block counts
// as type 10, so it takes step racks before anything is recorded.
void CTimeLineArchi::updateType()
{
    int type = 0;
    for (CTimeLineBlock *block : qAsConst(m_blocks)) {
        if (block->rackType() != 0)
            type = block->rackType();
    }
    if (type == 0 && m_inputMode)
        type = 10;
    m_type = type;
    m_automationKinds = automationKindsOfType(type);
}

QList<CTimeLineAutomationArchi *> CTimeLineArchi::automationsOfKind(int kind) const
{
    QList<CTimeLineAutomationArchi *> result;
    for (CTimeLineBlock *block : m_blocks) {
        for (int i = 0; i < block->getNumberOfAutomations(); ++i) {
            auto *automation = dynamic_cast<CTimeLineAutomationArchi *>(block->getAutomationAt(i));
            if (automation && automation->kind() == kind && !result.contains(automation))
                result.append(automation);
        }
    }
    return result;
}

void CTimeLineArchi::readParams(Params &params) const
{
    params.scene = scene();
    params.blending = m_blending;
    CTimeLine::readParams(params.generic);
}

void CTimeLineArchi::applyParams(const Params &params)
{
    CTimeLine::applyParams(params.generic);
    setScene(params.scene);
    m_blending = params.blending;
}

// Returns the times at which the output may change and keeps the same list in m_keyTimes. The
// blocks' lists are joined one after another, so a time shared by two blocks appears twice;
// duplicates are removed only within a block. A muted timeline leaves both lists empty.
QList<KVLTime> CTimeLineArchi::keyTimes()
{
    m_keyTimes.clear();
    QList<KVLTime> result;
    if (m_muted)
        return result;
    result.append(KVLTime());
    m_keyTimes.append(KVLTime());
    for (CTimeLineBlock *generic : qAsConst(m_blocks)) {
        auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
        if (!block)
            continue;
        // An effect block changes at every tick of its span; it is listed
        // by its start, its automation points and its end like any other
        // block (one entry per tick would grow with the block's length).
        QList<KVLTime> b;
        const KVLTime start = block->startTime();
        const int startTicks = start.toTicks();
        CBlockRack *rack = block->rack();
        if (block->rackType() == 7) {
            if (auto *steps = dynamic_cast<CBlockRackWithSteps *>(rack)) {
                // Sums fades and waits and lists the moment at which a fade is complete. Two steps
                // with fade 10 and wait 20 give the offsets 10 and 40.
                qint64 s = 0;
                for (CStep *step : steps->steps()) {
                    s += step->getFadeTime().toTicks();
                    const KVLTime at = start + KVLTime(int(s));
                    // An offset of zero is the block's start, which is added below.
                    if (s > 0 && !b.contains(at))
                        b.append(at);
                    s += step->getWaitTime().toTicks();
                }
            }
        }
        if (!b.contains(start))
            b.append(start);
        const KVLTime end = block->endTime();
        for (int i = 0; i < block->getNumberOfAutomations(); ++i) {
            auto *automation = dynamic_cast<CTimeLineAutomationArchi *>(block->getAutomationAt(i));
            if (!automation || automation->isMuted())
                continue;
            for (CTimeLineKeyPoint *point : automation->keyPoints()) {
                // The point's position is in milliseconds of the automation; it is turned into
                // ticks and then mapped by the block to a step of its rack.
                const int step = block->rackStep(int(point->position() / KVLTime::TickMsecs));
                const KVLTime k(startTicks + step);
                // Points behind the block's end are not played and would put times after the end
                // into the list.
                if (k > end)
                    continue;
                timeLineArchiInsertSorted(b, k);
            }
        }
        if (!b.contains(end))
            b.append(end);
        result.append(b);
        m_keyTimes.append(b);
    }
    return result;
}

// Computes once per block and tick what does not depend on the beam, so that a caller with many
// beams can reuse it. The state points to the block and its rack and is of use only while both
// exist.
CTimeLineArchi::BlockState CTimeLineArchi::blockState(int tick, const CTimeLineBlockArchi *block)
{
    BlockState s;
    s.block = block;
    // Negative when the tick lies before the block; the colour and position mixes then leave the
    // fade out.
    s.local = tick - block->startTime().toTicks();
    // Automations run with the content, so the rack position is added: rack position 10 and local
    // tick 5 read the automation at 15.
    s.automationTick = block->rackPosition().toTicks() + s.local;
    s.fade = block->getFadeLevel(KVLTime(s.local));
    s.opacity = block->automationValueAt(1, s.automationTick);
    s.saturation = block->automationValueAt(2, s.automationTick);
    const CBlockRack *rack = block->rack();
    const float phasing = block->automationValueAt(0, s.automationTick);
    // Phasing spreads the beams over time, so it needs a rack with targets and a value above zero.
    s.phased = rack && rack->targetCount() > 0 && phasing > 0.0f;
    // A static block is phased from its first tick.
    if (s.phased)
        s.phasing = block->isStatic() ? block->automationValueAt(0, block->rackPosition().toTicks()) : phasing;
    // A static block shows the same moment of its rack for its whole length, so its local tick is
    // taken as 0.
    s.rackTick = block->rackStep(block->isStatic() ? 0 : s.local);
    s.rackType = block->rackType();
    s.colour = block->affectsColour();
    s.position = block->affectsPosition();
    if (rack) {
        s.featureSource = dynamic_cast<CFeatureGroupSource *>(const_cast<CBlockRack *>(rack));
        // With phasing the level differs from slot to slot and cannot be shared; computeValue()
        // makes the same distinction before it uses this value.
        if (!s.phased)
            s.level = rack->valueAt(-1, TimeLineArchiLevelFeature, s.rackTick);
        if (s.rackType == 10 || s.rackType == 11) {
            s.steps = dynamic_cast<const CBlockRackWithSteps *>(rack);
            if (s.steps)
                s.stepFade = s.steps->stepFadeAt(s.rackTick);
        }
    }
    return s;
}

// Without phasing all beams read the rack at one tick. With it, the slot and the phasing value
// first shift the local tick, and the result is then mapped to a step of the rack.
int CTimeLineArchi::rackTickOf(const BlockState &state, int slot)
{
    if (!state.phased)
        return state.rackTick;
    const CTimeLineBlockArchi *block = state.block;
    return block->rackStep(block->phasedTick(block->isStatic() ? 0 : state.local, slot, state.phasing));
}

void CTimeLineArchi::computeColor(QKvlColor &out, const QKvlColor &below, int tick, CFixtureBeam *beam, int slot,
                                  const CTimeLineBlockArchi *block) const
{
    computeColor(out, below, blockState(tick, block), beam, slot);
}

void CTimeLineArchi::computeColor(QKvlColor &out, const QKvlColor &below, const BlockState &state,
                                  CFixtureBeam *beam, int slot) const
{
    CBlockRack *rack = state.block->rack();
    // A block without a rack lets the colour below through unchanged.
    if (!rack) {
        out = below;
        return;
    }
    mixRackColor(out, below, state, rack->colorAt(rackTickOf(state, slot), beam, slot));
}

// The order is saturation, blending, level: the blend works on the saturated colour, and opacity
// and fade then weaken the blended result. The colour is taken by value because these steps change
// it.
void CTimeLineArchi::mixRackColor(QKvlColor &out, const QKvlColor &below, const BlockState &state, QKvlColor c) const
{
    out = below;
    // Maps 0 to 1 onto -1 to 1, so 0.5 leaves the saturation as it is and 0.75 gives 0.5. A
    // negative value means that no saturation is to be applied.
    if (state.saturation >= 0.0f)
        c.saturate(2.0 * double(state.saturation) - 1.0);
    if (m_blending != 0)
        c.blend(below, m_blending);
    float intensity;
    const float m = timeLineArchiRackLevel(c, state, intensity);
    // At level zero out is already the colour below, so nothing is mixed.
    if (m <= 0.0f)
        return;
    if (m < 1.0f)
        c.setComponent(QKvlColor::Intensity, intensity * m);
    out.mixWith(c);
}

// Mixes in place and avoids copying colours in the common case without saturation and blending.
// Changes to mixRackColor() have to be repeated in the short path here, or the two give different
// colours.
void CTimeLineArchi::mixRackColorInto(QKvlColor &below, const BlockState &state, const QKvlColor &c) const
{
    if (state.saturation < 0.0f && m_blending == 0) {
        // Nothing changes the rack's colour but its level: it is copied only
        // when the level is scaled.
        float intensity;
        const float m = timeLineArchiRackLevel(c, state, intensity);
        if (m <= 0.0f)
            return;
        if (!c.setsEmitter()) {
            // A colour carrying only a level (a feature block's) adds its
            // intensity, the scaled one when that is set (not negative),
            // else 1: mixWith writes that sum alone.
            const float scaled = intensity * m;
            const float added = m < 1.0f ? (scaled >= 0.0f ? scaled : 1.0f) : c.getComponent(QKvlColor::Intensity);
            // With 0.4 below and a rack intensity of 0.8 at half opacity, m is 0.4 and the scaled
            // part 0.32, which gives 0.72. From 0.9 below the sum is capped at 1.
            below.setComponent(QKvlColor::Intensity,
                               std::min(below.getComponent(QKvlColor::Intensity) + added, 1.0f));
            return;
        }
        if (m < 1.0f) {
            QKvlColor scaled = c;
            scaled.setComponent(QKvlColor::Intensity, intensity * m);
            below.mixWith(scaled);
        } else {
            below.mixWith(c);
        }
        return;
    }
    // mixRackColor() takes the colour below and the result as two references; the copy keeps them
    // separate objects.
    const QKvlColor below0 = below;
    mixRackColor(below, below0, state, c);
}

void CTimeLineArchi::computePosition(QPointF &below, int tick, int slot, const CTimeLineBlockArchi *block) const
{
    computePosition(below, blockState(tick, block), slot);
}

void CTimeLineArchi::computePosition(QPointF &below, const BlockState &state, int slot) const
{
    CBlockRack *rack = state.block->rack();
    if (!rack)
        return;
    mixRackPosition(below, state, rack->positionAt(rackTickOf(state, slot), slot));
}

// Moves the position below towards the rack's target by opacity times fade. From (0.2, 0.4)
// towards (0.6, 0.8) at 0.5 the result is (0.4, 0.6).
void CTimeLineArchi::mixRackPosition(QPointF &below, const BlockState &state, const QPointF &target) const
{
    float g = std::fabs(state.opacity);
    if (state.local >= 0)
        g *= state.fade;
    // A negative coordinate marks a target without a position, so the one below stays.
    if (target.x() < 0.0 || target.y() < 0.0 || g < 0.0f)
        return;
    // If either coordinate below is zero or negative, the move starts from the origin: from (-1,
    // -1) towards (0.6, 0.8) at 0.5 it gives (0.3, 0.4).
    if (below.x() <= 0.0 || below.y() <= 0.0)
        below = QPointF(0.0, 0.0);
    below = below + (target - below) * double(g);
}

CFXLPreset *CTimeLineArchi::computePreset(const CFeatureGroup *group, const CTimeLineAutomationArchi *line, int tick,
                                          int slot, const CTimeLineBlockArchi *block) const
{
    return computePreset(group, line, blockState(tick, block), slot);
}

// A preset is a choice and cannot be mixed, so opacity and fade play no part and there is no value
// from below. Phasing still applies through the slot's rack tick.
CFXLPreset *CTimeLineArchi::computePreset(const CFeatureGroup *group, const CTimeLineAutomationArchi *line,
                                          const BlockState &state, int slot) const
{
    CBlockRack *rack = state.block->rack();
    if (!rack || !group || !line)
        return nullptr;
    return rack->presetAt(group->index(), line->lineNumber(), rackTickOf(state, slot));
}

float CTimeLineArchi::computeValue(int group, int feature, float below, int tick, int slot,
                                   const CTimeLineBlockArchi *block) const
{
    return computeValue(group, feature, below, blockState(tick, block), slot);
}

// Reads the rack at the slot's own tick and leaves the mixing with the value below to valueOver(),
// which gets the state for it. Group -1 is the generic group.
float CTimeLineArchi::computeValue(int group, int feature, float below, const BlockState &state, int slot) const
{
    CBlockRack *rack = state.block->rack();
    if (!rack)
        return below;
    // The generic level of an unphased block is the same for every beam.
    const float r = group == -1 && feature == TimeLineArchiLevelFeature && !state.phased
                  ? state.level
                  : rack->valueAt(group, feature, rackTickOf(state, slot));
    return valueOver(below, r, state);
}

float CTimeLineArchi::computeFeatureValue(const CFeatureGroup *group, const CTimeLineAutomationArchi *line,
                                          float below, int tick, int slot, const CTimeLineBlockArchi *block) const
{
    return computeFeatureValue(group, line, below, blockState(tick, block), slot);
}

float CTimeLineArchi::computeFeatureValue(const CFeatureGroup *group, const CTimeLineAutomationArchi *line,
                                          float below, const BlockState &state, int slot) const
{
    // Without a group or line there is nothing to look up, and the value below passes through.
    if (!group || !line)
        return below;
    return computeValue(group->index(), line->lineNumber(), below, state, slot);
}

const CDmxFixtureData *CTimeLineArchi::computeDmxData(const BlockState &s, CFixture *fixture,
                                                      CDmxFixtureData &scratch, float &level,
                                                      const CDmxFixtureData *like,
                                                      CBlockRackWithSteps::RecordMemo *memo, int place) const
{
    // Set before the checks, so the caller has a valid level even when no data is returned.
    level = s.fade * std::fabs(s.opacity);
    if (!s.steps || !fixture)
        return nullptr;
    const CDmxFixtureData *data = s.steps->fixtureDataAt(s.stepFade, fixture, scratch, like, memo, place);
    // A record without channels is reported as null, so callers need to test only for that.
    return data && data->getNumberOfChannels() > 0 ? data : nullptr;
}

bool CTimeLineArchi::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLTIMELINE"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), m_name);
    writer.writeAttribute(QStringLiteral("KVLTLBLENDING"), QString::number(m_blending));
    writer.writeAttribute(QStringLiteral("KVLTLMUTED"), timeLineArchiFlagText(m_muted));
    writer.writeAttribute(QStringLiteral("KVLTLLOCKED"), timeLineArchiFlagText(m_locked));
    writer.writeAttribute(QStringLiteral("KVLTLFOLDED"), timeLineArchiFlagText(m_folded));
    writer.writeAttribute(QStringLiteral("INDEX"), QString::number(m_index));
    writer.writeAttribute(QStringLiteral("INPUTMODE"), timeLineArchiFlagText(m_inputMode));
    // Device and config are written only for an input timeline; otherwise load() finds no such
    // attributes and gets empty texts.
    if (m_inputMode) {
        writer.writeAttribute(QStringLiteral("KVLTLDEVICE"), m_device);
        writer.writeAttribute(QStringLiteral("KVLTLCONFIG"), m_config);
    }
    writer.writeStartElement(QStringLiteral("KVLTLBLOCKS"));
    // loadBlocks() compares this number with the blocks it has read.
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_blocks.size()));
    bool ok = true;
    // The save call stands first, so the remaining blocks are still written after one has failed.
    for (CTimeLineBlock *block : m_blocks)
        ok = block->save(writer) && ok;
    writer.writeEndElement();
    writer.writeEndElement();
    return ok && !writer.hasError();
}

// Expects the reader on the timeline's start element and reads up to its end element. A failure is
// reported in the result, but what was read until then stays in the timeline.
bool CTimeLineArchi::load(QXmlStreamReader &reader)
{
    bool result = true;
    try {
        const QXmlStreamAttributes a = reader.attributes();
        m_name = a.value(QLatin1String("KVLTLNAME")).toString();
        setUuid(a.value(QLatin1String("KVLUID")).toString());
        bool ok = false;
        const int blending = a.value(QLatin1String("KVLTLBLENDING")).toInt(&ok);
        // A missing or unreadable number falls back to 0, which means no blending in
        // mixRackColor().
        m_blending = ok ? blending : 0;
        m_muted = timeLineArchiFlag(a, "KVLTLMUTED");
        m_locked = timeLineArchiFlag(a, "KVLTLLOCKED");
        m_folded = timeLineArchiFlag(a, "KVLTLFOLDED");
        // Without a stored index the timeline is placed after those the scene already has, or at 0
        // without a scene.
        if (a.hasAttribute(QLatin1String("INDEX"))) {
            m_index = a.value(QLatin1String("INDEX")).toInt();
        } else {
            CSceneArchi *s = scene();
            m_index = s ? s->timeLineCount() : 0;
        }
        m_device = a.value(QLatin1String("KVLTLDEVICE")).toString();
        m_config = a.value(QLatin1String("KVLTLCONFIG")).toString();
        setInputMode(a.hasAttribute(QLatin1String("INPUTMODE")) && timeLineArchiFlag(a, "INPUTMODE"));
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLTIMELINE"))
                break;
            // The call stands before the result, so blocks are read even after an earlier failure.
            if (reader.isStartElement() && reader.name() == QLatin1String("KVLTLBLOCKS"))
                result = loadBlocks(reader) && result;
        }
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
        result = false;
    }
    return result;
}

// Appends the blocks to those already present and checks the total against the announced number.
// Problems make the result false without discarding the blocks that could be read.
bool CTimeLineArchi::loadBlocks(QXmlStreamReader &reader)
{
    bool result = true;
    try {
        qint64 n = reader.attributes().value(QLatin1String("KVLTLNB")).toLongLong();
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLBLOCKS"))
                break;
            if (!reader.isStartElement())
                continue;
            // Skipped with everything inside it, so block elements nested in an unknown one are
            // not taken for blocks of this timeline.
            if (reader.name() != QLatin1String("KVLTLBLOCK")) {
                reader.skipCurrentElement();
                continue;
            }
            // Blocks above the limit are skipped whole, which bounds the memory a file can claim,
            // and the load counts as failed.
            if (m_blocks.size() >= MaxBlocks) {
                reader.skipCurrentElement();
                result = false;
                continue;
            }
            auto *block = new CTimeLineBlockArchi(this, 1);
            result = block->loadAttributes(reader) && result;
            // A block without length is dropped and taken off the expected number, so it is no
            // error by itself: 3 announced with one of them empty leaves 2 expected and 2 read.
            if (block->duration().totalMsecs() > 0) {
                m_blocks.append(block);
            } else {
                delete block;
                --n;
            }
        }
        if (n != m_blocks.size()) {
            qDebug() << "Wrong number of blocks";
            result = false;
        }
        // Needed after the direct appends above; it also runs when reading broke off, so type and
        // order match the blocks that were kept.
        updateType();
        updateBlockOrder();
    } catch (const std::exception &) {
        qWarning() << "CTimeLine::loadBlocks";
        result = false;
    }
    return result;
}
