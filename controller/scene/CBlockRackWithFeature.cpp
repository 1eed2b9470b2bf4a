/*
 * Plays colour, pan/tilt, preset and value lines kept in feature groups. Profile groups and their
 * profiles sit in two parallel lists, while the generic group is held apart and numbered after
 * them, so changes to the lists end in renumber. Colour and position lookups read the generic
 * group's unmuted lines, singly or in batches that give the same results. Loading replaces the
 * groups, may lengthen the rack, and ends in update, which works out from the selection which
 * lines each group shows.
 */
#include "CBlockRackWithFeature.h"

#include "CBlockRackRegistry.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineKeyPoint.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Key points past a day of content do not stretch a rack further.
constexpr double BlockRackWithFeatureMaxTicks = 25.0 * 3600.0 * 24.0;

} // namespace

CBlockRackWithFeature::CBlockRackWithFeature(CTimeLineBlockArchi *block)
    : CBlockRack(block)
    , m_generic(nullptr)
    , m_duration(DefaultTicks)
{
    // Made in the body, so the group lists and the duration already exist when the group receives
    // this rack.
    m_generic = new CFeatureGroup(nullptr, this);
    renumber();
}

CBlockRackWithFeature::CBlockRackWithFeature(const CBlockRackWithFeature &other, CTimeLineBlockArchi *block)
    : CBlockRack(other, block)
    , m_generic(nullptr)
    , m_duration(other.m_duration)
{
    m_generic = new CFeatureGroup(*other.m_generic, this);
    // Walking the profiles in order and appending gives each copy the index its source had.
    for (CFXLFixture *profile : other.m_profiles) {
        if (CFeatureGroup *group = other.featureGroupForMode(profile))
            insertFeatureGroup(new CFeatureGroup(*group, this), -1);
    }
    renumber();
}

CBlockRackWithFeature::~CBlockRackWithFeature()
{
    deleteGroups();
}

// Leaves the rack without even a generic group. Lookups cope with that by testing for null, but
// loadGroups has to make a new one before it walks the groups by index.
void CBlockRackWithFeature::deleteGroups()
{
    delete m_generic;
    m_generic = nullptr;
    for (int i = m_groups.size() - 1; i >= 0; --i)
        delete m_groups.at(i);
    m_groups.clear();
    m_profiles.clear();
}

// Must run after each change to m_groups, because the generic group's index moves with the list's
// size: with two profile groups they get 0 and 1, and the generic group gets 2.
void CBlockRackWithFeature::renumber()
{
    for (int i = 0; i < m_groups.size(); ++i)
        m_groups.at(i)->setIndex(i);
    if (m_generic)
        m_generic->setIndex(m_groups.size());
}

CFeatureGroup *CBlockRackWithFeature::featureGroup(int index) const
{
    if (index >= 0 && index < m_groups.size())
        return m_groups.at(index);
    // An index of -1 gives null here. Lookups that take -1 for the generic group translate it
    // before calling.
    return index == m_groups.size() ? m_generic : nullptr;
}

CFeatureGroup *CBlockRackWithFeature::featureGroupForMode(const CFXLFixture *profile) const
{
    if (!profile)
        return m_generic;
    // The lists are parallel; a short profile list leaves its tail out.
    const int n = qMin(m_profiles.size(), m_groups.size());
    for (int i = 0; i < n; ++i) {
        if (m_profiles.at(i) == profile)
            return m_groups.at(i);
    }
    return nullptr;
}

void CBlockRackWithFeature::insertFeatureGroup(CFeatureGroup *group, int index)
{
    // The generic group is refused because deleteGroups deletes it separately; listed here as
    // well, it would be deleted twice.
    if (!group || group == m_generic)
        return;
    // An index past the end appends too: with two groups, 5 becomes 2.
    if (index < 0 || index > m_groups.size())
        index = m_groups.size();
    m_groups.insert(index, group);
    // The profile list may be shorter than the group list, so the index is capped to stay valid
    // for the insertion.
    m_profiles.insert(qMin(index, m_profiles.size()), group->profile());
    renumber();
}

void CBlockRackWithFeature::removeFeatureGroup(CFeatureGroup *group)
{
    if (!group)
        return;
    m_groups.removeAll(group);
    if (group->profile())
        m_profiles.removeAll(group->profile());
    else
        m_profiles.removeAll(nullptr);
    renumber();
}

QList<CFXLFixture *> CBlockRackWithFeature::profilesOf(const CFixtureBeamSelections &selection)
{
    QList<CFXLFixture *> profiles;
    for (CFixtureBeam *beam : selection.getBeams()) {
        CFixture *fixture = beam ? beam->getFixture() : nullptr;
        CFXLFixture *profile = fixture ? fixture->getFXLFixture() : nullptr;
        // Null profiles stay out of the result. addGroupsFor relies on this, since
        // featureGroupForMode takes null as a request for the generic group.
        if (profile && !profiles.contains(profile))
            profiles.append(profile);
    }
    return profiles;
}

void CBlockRackWithFeature::addGroupsFor(const CFixtureBeamSelections &selection)
{
    for (CFXLFixture *profile : profilesOf(selection)) {
        // Groups already present keep their lines and indexes; only the generic group moves up as
        // new ones are appended.
        if (!featureGroupForMode(profile))
            insertFeatureGroup(new CFeatureGroup(profile, this), -1);
    }
}

// Treats a muted line like a missing one, so callers need a single null test. Index 0 is the
// colour line and 1 the pan/tilt line.
CTimeLineAutomationArchi *CBlockRackWithFeature::playingGenericLine(int index) const
{
    CTimeLineAutomationArchi *line = m_generic ? m_generic->line(index) : nullptr;
    return line && !line->isMuted() ? line : nullptr;
}

QKvlColor CBlockRackWithFeature::colorAt(int tick, CFixtureBeam *, int slot) const
{
    const CTimeLineAutomationArchi *line = playingGenericLine(0);
    if (!line) {
        QKvlColor none;
        none.clear();
        return none;
    }
    const int entries = m_selection.count();
    // With 12 entries, slot 3 reads the colour lists at 3 / 12 = 0.25. Slot 0, a negative slot and
    // an empty selection read at 0.0, which also avoids dividing by zero.
    const double x = slot > 0 && entries > 0 ? double(slot) / double(entries) : 0.0;
    return line->colorAt(double(tick), x);
}

// Returns false, with out untouched, once the line has key points, since the colour may then
// depend on the slot's place.
bool CBlockRackWithFeature::sameColorAt(int tick, QKvlColor &out) const
{
    const CTimeLineAutomationArchi *line = playingGenericLine(0);
    if (!line) {
        QKvlColor none;
        none.clear();
        out = none;
        return true;
    }
    if (line->getNumberOfKeyPoints() == 0) {
        // An empty line gives every slot the same colour.
        out = line->colorAt(double(tick), 0.0);
        return true;
    }
    return false;
}

bool CBlockRackWithFeature::colorsAt(int tick, const qint32 *beamSlots, int count, QKvlColor *out,
                                     quint8 *sameAsBefore) const
{
    // The flags are cleared before either path is taken, so no entry is marked as a repeat, even
    // where the colours turn out equal. A negative count clears nothing.
    if (sameAsBefore)
        std::fill(sameAsBefore, sameAsBefore + qMax(0, count), quint8(0));
    QKvlColor same;
    if (sameColorAt(tick, same)) {
        for (int k = 0; k < count; ++k) {
            if (beamSlots[k] >= 0)
                out[k] = same;
        }
        return true;
    }
    // Not null here: sameColorAt has already answered true for a missing or muted line.
    const CTimeLineAutomationArchi *line = playingGenericLine(0);
    const int entries = m_selection.count();
    for (int k = 0; k < count; ++k) {
        const int slot = beamSlots[k];
        if (slot < 0)
            continue;
        // Must stay the same formula as in colorAt, or a batch would colour beams differently from
        // single lookups.
        const double x = slot > 0 && entries > 0 ? double(slot) / double(entries) : 0.0;
        out[k] = line->colorAt(double(tick), x);
    }
    return true;
}

QPointF CBlockRackWithFeature::positionAt(int tick, int) const
{
    const CTimeLineAutomationArchi *line = playingGenericLine(1);
    return line ? line->pointAt(double(tick)) : QPointF(-1.0, -1.0);
}

bool CBlockRackWithFeature::positionsAt(int tick, const qint32 *beamSlots, int count, QPointF *out) const
{
    // The same point for every slot.
    const CTimeLineAutomationArchi *line = playingGenericLine(1);
    // The line is evaluated at most once, at the first slot that is not negative. A batch holding
    // only negative slots never evaluates it and writes nothing.
    bool known = false;
    QPointF same(-1.0, -1.0);
    for (int k = 0; k < count; ++k) {
        if (beamSlots[k] < 0)
            continue;
        if (!known && line)
            same = line->pointAt(double(tick));
        known = true;
        out[k] = same;
    }
    return true;
}

CFXLPreset *CBlockRackWithFeature::presetAt(int group, int feature, int tick) const
{
    // A negative group selects the generic one. An index past the generic group finds no group and
    // ends in a null preset.
    const CFeatureGroup *g = group < 0 ? m_generic : featureGroup(group);
    const CTimeLineAutomationArchi *line = g ? g->line(feature) : nullptr;
    return line ? line->presetAt(double(tick)) : nullptr;
}

float CBlockRackWithFeature::valueAt(int group, int feature, int tick) const
{
    const CFeatureGroup *g = group < 0 ? m_generic : featureGroup(group);
    const CTimeLineAutomationArchi *line = g ? g->line(feature) : nullptr;
    // -1 marks a missing group, a missing line or a muted line.
    if (!line || line->isMuted())
        return -1.0f;
    return line->valueAt(double(tick));
}

void CBlockRackWithFeature::update()
{
    CBlockRack::update();
    // Each entry is handled once: by the group of its fixture's profile,
    // from the last entry to the first.
    QList<CFixtureBeamSelections::Entry> rest = m_selection.getEntries();
    for (CFeatureGroup *group : qAsConst(m_groups)) {
        CFXLFixture *profile = group->profile();
        // The profile's channel count and the group's line count can differ, for instance after
        // loading, so only indexes valid for both are visited.
        const int channels = profile ? qMin(profile->getNumberOfChannels(), group->lineCount()) : 0;
        QVector<CTimeLineAutomationArchi *> shown;
        // Going backwards lets removeAt drop the current entry without shifting those still to be
        // visited. The search ends early once every line of the group is shown.
        for (int e = rest.size() - 1; e >= 0 && shown.size() < group->lineCount(); --e) {
            CFixtureBeam *beam = rest.at(e).first;
            CFixture *fixture = beam ? beam->getFixture() : nullptr;
            if (!fixture || !profile || fixture->getFXLFixture() != profile)
                continue;
            for (int i = 0; i < channels; ++i) {
                // A channel that lists beam indexes counts only for those beams: with 0 and 1
                // listed, a beam of index 2 does not show its line. An empty list applies to every
                // beam of the fixture.
                const CFXLChannel *channel = profile->getChannel(i);
                if (channel && !channel->beamIndexes.isEmpty() && !channel->beamIndexes.contains(beam->getIndex()))
                    continue;
                CTimeLineAutomationArchi *line = group->line(i);
                if (line && !shown.contains(line))
                    shown.append(line);
            }
            rest.removeAt(e);
        }
        group->setShownLines(shown);
    }
    if (m_generic)
        m_generic->setShownLines(m_generic->lines());
}

QList<KVLTime> CBlockRackWithFeature::keyTimes() const
{
    // The first and last ticks bound the list from the start: a rack of 125 ticks begins with 0
    // and 124.
    QList<int> ticks{0, m_duration.toTicks() - 1};
    for (const CFeatureGroup *group : m_groups) {
        for (const CTimeLineAutomationArchi *line : group->lines()) {
            for (const CTimeLineKeyPoint *point : line->keyPoints()) {
                const double p = double(point->position());
                // Rejecting infinite, NaN and outlying positions first also keeps the conversion
                // to int below within range.
                if (!std::isfinite(p) || p <= double(ticks.first()) || p >= double(ticks.last()))
                    continue;
                const int t = int(p);
                // Inserting only strictly between two neighbours keeps the list sorted and free of
                // duplicates. With 0, 50, 124 in it, a point at 50.7 becomes 50 and finds no gap,
                // while 60 goes in before 124.
                for (int i = 0; i + 1 < ticks.size(); ++i) {
                    if (t > ticks.at(i) && t < ticks.at(i + 1)) {
                        ticks.insert(i + 1, t);
                        break;
                    }
                }
            }
        }
    }
    QList<KVLTime> times;
    times.reserve(ticks.size());
    for (int t : qAsConst(ticks))
        times.append(KVLTime(t));
    return times;
}

bool CBlockRackWithFeature::saveContent(QXmlStreamWriter &writer)
{
    bool ok = saveBeams(writer);
    writer.writeStartElement(QStringLiteral("FEATUREGROUPS"));
    // The count includes the generic group, as loadGroups counts it too when comparing with this
    // number.
    writer.writeAttribute(QStringLiteral("NB"), QString::number(featureGroupCount()));
    for (int i = 0; i < featureGroupCount(); ++i) {
        // The write comes before the test of ok, so a failed group does not stop the later ones
        // from being written.
        if (CFeatureGroup *group = featureGroup(i))
            ok = group->write(writer) && ok;
    }
    writer.writeEndElement();
    return ok && !writer.hasError();
}

bool CBlockRackWithFeature::loadContent(QXmlStreamReader &reader)
{
    bool result = true;
    try {
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError()) {
                result = false;
                break;
            }
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLRACK"))
                break;
            if (!reader.isStartElement())
                continue;
            // Either section may come first, and each is loaded even if the other failed; result
            // only remembers the failure.
            if (reader.name() == QLatin1String("KVLTLBEAMS"))
                result = loadBeams(reader) && result;
            else if (reader.name() == QLatin1String("FEATUREGROUPS"))
                result = loadGroups(reader) && result;
            else
                reader.skipCurrentElement();
        }
    } catch (const std::exception &) {
        qWarning() << "CBlockRackWithFeature::loadContent";
        result = false;
    }
    // An exception thrown while groups are read can leave the generic group deleted and not yet
    // replaced.
    if (!m_generic) {
        m_generic = new CFeatureGroup(nullptr, this);
        renumber();
    }
    // Runs after a failed load as well, so the shown lines match whatever beams and groups were
    // read.
    update();
    return result;
}

bool CBlockRackWithFeature::loadGroups(QXmlStreamReader &reader)
{
    deleteGroups();
    // A missing or unreadable count becomes 0, so the load then reports failure as soon as one
    // group has been read.
    const qint64 expected = reader.attributes().value(QLatin1String("NB")).toLongLong();
    int read = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (reader.isEndElement() && reader.name() == QLatin1String("FEATUREGROUPS"))
            break;
        if (!reader.isStartElement())
            continue;
        // Groups beyond MaxGroups are skipped and not counted, so a file announcing 5000 reads
        // 4096 and returns false.
        if (reader.name() != QLatin1String("FEATUREGROUP") || read >= MaxGroups) {
            reader.skipCurrentElement();
            continue;
        }
        auto *group = new CFeatureGroup(this);
        // A line count that differs from "NB" is logged by the group and
        // keeps what was read; only the group count decides the result.
        group->read(reader);
        ++read;
        // The lists are filled directly, without insertFeatureGroup, so the numbering is done once
        // at the end.
        if (group->profile()) {
            m_groups.append(group);
            m_profiles.append(group->profile());
        } else {
            // A later group without a known profile replaces an earlier one.
            delete m_generic;
            m_generic = group;
        }
    }
    if (!m_generic)
        m_generic = new CFeatureGroup(nullptr, this);

    // Key points at or past the end stretch the content to them.
    double ticks = double(m_duration.toTicks());
    // The generic group is certain to exist by now, so no index in this range gives null.
    for (int i = 0; i < featureGroupCount(); ++i) {
        for (const CTimeLineAutomationArchi *line : featureGroup(i)->lines()) {
            for (const CTimeLineKeyPoint *point : line->keyPoints()) {
                const double p = double(point->position());
                if (std::isfinite(p) && p >= ticks && p <= BlockRackWithFeatureMaxTicks)
                    ticks = p;
            }
        }
    }
    // The duration only grows: in a rack of 125 ticks, a last key point at 200 makes it 200, while
    // one at 80 changes nothing.
    if (ticks > double(m_duration.toTicks()))
        m_duration = KVLTime(int(ticks));
    renumber();
    return read == expected;
}

void CBlockRackWithFeature::registerRackKind()
{
    // The copy function's static_cast is valid only for racks of kind 1, the code rackType
    // returns.
    CBlockRackRegistry::registerKind(
        1, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithFeature(block); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            return new CBlockRackWithFeature(static_cast<const CBlockRackWithFeature &>(source), block);
        });
}
