/*
 * Turns the raw DMX frames of recorded steps into per-fixture data and serves that data, faded
 * between two steps, to callers. The frames in the steps are the source and the fixture data is
 * derived from them, so a change of the selection or of the step list through stepsChanged() ends
 * in rebuildFixtureData(). fixtureDataAt() then only reads the result. The step list must hold
 * nothing but CStepRecorded objects, since the code casts to that class without a check.
 */
#include "CBlockRackWithDmxIn.h"

#include "CBlockRackRegistry.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "CStepRecorded.h"
#include "CArea.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

bool blockRackWithDmxInDrives(const CFXLChannel *channel, int beam)
{
    // An empty beam list means the channel belongs to the whole fixture. With beamIndexes holding
    // only 1, beam 1 drives the channel and beam 0 does not.
    return channel->beamIndexes.isEmpty() || channel->beamIndexes.contains(beam);
}

bool blockRackWithDmxInPatched(const CFixture *fixture)
{
    // Both the rebuild and the lookup ask this, so a fixture that loses its address gives no data
    // even while the steps still hold some for it.
    return fixture && fixture->getKind() == 0 && fixture->getAddress() && fixture->getAddress()->isPatched();
}

} // namespace

CBlockRackWithDmxIn::CBlockRackWithDmxIn(CTimeLineBlockArchi *block)
    : CBlockRackWithSteps(block)
{
}

CBlockRackWithDmxIn::CBlockRackWithDmxIn(const CBlockRackWithDmxIn &other, CTimeLineBlockArchi *block)
    : CBlockRackWithSteps(other, block)
{
    // Each rack owns its steps, so they are cloned, and each clone gets this rack as its owner.
    for (const CStep *step : other.m_steps) {
        auto *copy = new CStepRecorded(*static_cast<const CStepRecorded *>(step));
        copy->setOwner(this);
        m_steps.append(copy);
    }
    recomputeDuration();
    // This comes last because it rebuilds the fixture data of the steps present at that moment.
    // Called from a constructor, it runs this class's version even for a derived object.
    setSelection(other.selection());
}

CBlockRackWithDmxIn::~CBlockRackWithDmxIn() = default;

CStepRecorded *CBlockRackWithDmxIn::recordedStep(int index) const
{
    return static_cast<CStepRecorded *>(step(index));
}

void CBlockRackWithDmxIn::setSelection(const CFixtureBeamSelections &other)
{
    CBlockRack::setSelection(other);
    // The fixture data covers only selected beams, so a new selection makes the data of every step
    // stale.
    rebuildFixtureData();
}

void CBlockRackWithDmxIn::stepsChanged()
{
    m_dirty = true;
    recomputeDuration();
    update();
    // The rebuild replaces the data objects of all steps, so pointers got earlier from
    // fixtureDataAt() must not be kept across a change of steps.
    rebuildFixtureData();
}

void CBlockRackWithDmxIn::insertStep(CStep *step, int index)
{
    // Only recorded steps hold the frames this rack plays; another step
    // stays the caller's.
    if (!dynamic_cast<CStepRecorded *>(step))
        return;
    CBlockRackWithSteps::insertStep(step, index);
    stepsChanged();
}

void CBlockRackWithDmxIn::insertSteps(const QList<CStep *> &steps, int index)
{
    // The filter keeps the order of the accepted steps. The rejected ones are neither inserted nor
    // deleted, so the caller has to keep track of them.
    QList<CStep *> recorded;
    for (CStep *step : steps) {
        if (dynamic_cast<CStepRecorded *>(step))
            recorded.append(step);
    }
    CBlockRackWithSteps::insertSteps(recorded, index);
    stepsChanged();
}

void CBlockRackWithDmxIn::addStep(bool copyLast)
{
    CStepRecorded *step = nullptr;
    // With no step to copy, copyLast has no effect and a blank step is added.
    if (copyLast && !m_steps.isEmpty()) {
        step = new CStepRecorded(*static_cast<const CStepRecorded *>(m_steps.last()));
        // The copy starts without fixture data, which rebuildFixtureData() derives from its
        // frames.
        CDmxFixtureData::clearMap(step->getFixtureDatas());
    } else {
        step = new CStepRecorded();
    }
    step->setOwner(this);
    m_steps.append(step);
    // Unlike the insert methods, this does not go through stepsChanged(): neither the duration nor
    // the fixture data is brought up to date here.
    m_dirty = true;
}

void CBlockRackWithDmxIn::setSteps(const QList<CStepRecorded *> &steps)
{
    // The old steps are deleted before the new ones are taken over, so the list passed in must not
    // contain steps this rack already holds. The rack owns the new steps afterwards; null entries
    // are dropped.
    deleteSteps();
    for (CStepRecorded *step : steps) {
        if (!step)
            continue;
        step->setOwner(this);
        m_steps.append(step);
    }
    stepsChanged();
}

void CBlockRackWithDmxIn::rebuildFixtureData()
{
    const QList<CFixtureBeamSelections::Entry> &entries = selection().getEntries();
    for (CStep *plain : qAsConst(m_steps)) {
        auto *step = static_cast<CStepRecorded *>(plain);
        CFixtureDataMap &datas = step->getFixtureDatas();
        // Starting from an empty map removes fixtures that have left the selection or lost their
        // address.
        CDmxFixtureData::deleteMap(datas);
        for (const CFixtureBeamSelections::Entry &entry : entries) {
            CFixtureBeam *beam = entry.first;
            CFixture *fixture = beam ? beam->getFixture() : nullptr;
            if (!blockRackWithDmxInPatched(fixture))
                continue;
            // The map is keyed by fixture, so several selected beams of one fixture fill the same
            // entry. If channel 0 has no beam list and channel 1 lists beam 1, selecting beam 0
            // sets channel 0 alone, and adding beam 1 sets channel 1 too.
            CDmxFixtureData *data = CDmxFixtureData::getMapEntry(datas, fixture);
            const CFXLFixture *profile = fixture->getFXLFixture();
            const CFXLMode *mode = profile ? profile->getMode() : nullptr;
            if (!mode)
                continue;
            const CFixtureAddr &start = *fixture->getAddress();
            // Both limits are needed because the mode and the data object each have a channel
            // count of their own. Mode channel c takes the frame value at the fixture's start
            // address offset by c.
            for (int c = 0; c < mode->getNumberOfChannels() && c < data->getNumberOfChannels(); ++c) {
                const CFXLChannel *channel = mode->getChannel(c);
                if (channel && blockRackWithDmxInDrives(channel, beam->getIndex()))
                    data->setChannelValue(c, step->channelValue(start.offsetBy(c)));
            }
        }
    }
}

// Returns either the step's own data or the caller's scratch, so the result holds only until
// scratch is reused or the data is rebuilt. Null means an unpatched fixture, no shown step, or no
// data for the fixture in that step. With fraction 0.25 and a next step that has the fixture,
// scratch is filled from the shown step and then faded by 0.25 toward the next.
const CDmxFixtureData *CBlockRackWithDmxIn::fixtureDataAt(const StepFade &fade, CFixture *fixture,
                                                          CDmxFixtureData &scratch, const CDmxFixtureData *like,
                                                          RecordMemo *memo, int place) const
{
    if (!blockRackWithDmxInPatched(fixture) || !fade.shown)
        return nullptr;
    // Looks in the memo when the caller gives one and otherwise straight in the step's map. The
    // second argument names the other step of the fade and matters to the memo alone.
    const auto entry = [&](const CStep *step, const CStep *other) {
        return memo ? memo->find(step, other, fixture, place) : step->fixtureDatas().value(fixture);
    };
    const CDmxFixtureData *from = entry(fade.shown, fade.next);
    if (!from)
        return nullptr;
    // Exactly 0 means no fade is running, so the stored data can usually be returned without a
    // copy.
    if (fade.fraction == 0.0) {
        // The step's own data, unless the fixture changed mode since it was
        // made: then a copy laid out for the mode it has now.
        if (from->followsFixtureMode(like))
            return from;
        scratch.assignOwned(*from, like);
        return &scratch;
    }
    // The fixture alone, toward its data in the next step (held when it has
    // none there).
    scratch.assignOwned(*from, like);
    if (const CDmxFixtureData *to = fade.next ? entry(fade.next, fade.shown) : nullptr)
        scratch.fadeToward(*to, float(fade.fraction), true, like);
    return &scratch;
}

bool CBlockRackWithDmxIn::saveContent(QXmlStreamWriter &writer)
{
    const bool beams = saveBeams(writer);
    writer.writeStartElement(QStringLiteral("STEPS"));
    writer.writeAttribute(QStringLiteral("VERSION"), QStringLiteral("2"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_steps.size()));
    bool steps = true;
    // write() stands to the left of &&, so a step that fails does not keep the later ones from
    // being written; the failure still shows in the result.
    for (const CStep *step : qAsConst(m_steps))
        steps = static_cast<const CStepRecorded *>(step)->write(&writer) && steps;
    writer.writeEndElement();
    return beams && steps;
}

bool CBlockRackWithDmxIn::loadContent(QXmlStreamReader &reader)
{
    bool beams = true;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("KVLRACK"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("KVLTLBEAMS")) {
            beams = loadBeams(reader);
        } else if (reader.name() == QLatin1String("STEPS")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            // A missing VERSION counts as 1. As saveContent() writes 2, fades that were moved once
            // are not moved again on the next load.
            const int version = attributes.hasAttribute(QLatin1String("VERSION"))
                ? attributes.value(QLatin1String("VERSION")).toInt()
                : 1;
            QList<CStepRecorded *> steps;
            while (!reader.atEnd() && !reader.hasError()) {
                reader.readNext();
                if (reader.isEndElement() && reader.name() == QLatin1String("STEPS"))
                    break;
                if (!reader.isStartElement())
                    continue;
                if (reader.name() == QLatin1String("STEP")) {
                    auto *step = new CStepRecorded(QList<int>());
                    step->read(&reader);
                    steps.append(step);
                } else {
                    reader.skipCurrentElement();
                }
            }
            // The conversion gets a new list of the same step objects, so its changes reach them.
            // It runs before setSteps(), which computes the duration from the steps.
            if (version == 1)
                convertVersion1Fades(QList<CStep *>(steps.cbegin(), steps.cend()));
            setSteps(steps);
        } else {
            reader.skipCurrentElement();
        }
    }
    CBlockRack::initialise();
    return beams;
}

const CTimeLine *CBlockRackWithDmxIn::recorderTimeLine() const
{
    return block() ? block()->timeLine() : nullptr;
}

QList<CFixtureBeam *> CBlockRackWithDmxIn::recorderBeams() const
{
    // Each link may be missing: without a block, or with a time line that is no CTimeLineArchi,
    // the result is an empty list.
    const auto *timeline = dynamic_cast<const CTimeLineArchi *>(recorderTimeLine());
    const CSceneArchi *scene = timeline ? timeline->scene() : nullptr;
    const CArea *area = scene ? scene->area() : nullptr;
    return area ? area->getBeams() : QList<CFixtureBeam *>();
}

void CBlockRackWithDmxIn::registerRackKind()
{
    CBlockRackRegistry::registerKind(
        10, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithDmxIn(block); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            // The registry calls this only for sources with code 10 that are not preserved racks,
            // which makes the unchecked cast valid.
            return new CBlockRackWithDmxIn(static_cast<const CBlockRackWithDmxIn &>(source), block);
        });
}
