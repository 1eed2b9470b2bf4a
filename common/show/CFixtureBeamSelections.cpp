/*
 * Keeps an ordered list of beams with group numbers, together with a hash that gives each beam's
 * first position in it. A removal blanks its entry instead of shifting the rest, so stored
 * positions stay right until squeeze drops the holes and reindex numbers the positions again.
 * Methods that take or return a position squeeze first; adding and removing by beam work with the
 * holes in place. Since const reads squeeze too, a read can rewrite the list and must not overlap
 * with use from another thread.
 */
#include "CFixtureBeamSelections.h"

#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"

#include "QtFXLFunctions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

CFixtureBeamSelections::CFixtureBeamSelections()
    : highestGroup(0)
{
}

CFixtureBeamSelections::CFixtureBeamSelections(const QList<CFixtureBeam *> &beams)
    : highestGroup(0)
{
    entries.reserve(beams.size());
    positions.reserve(beams.size());
    // A null beam is left out but still uses up its number: A, null, B gives A group 1 and B group
    // 3, with 3 as the highest group.
    for (int i = 0; i < beams.size(); ++i) {
        if (beams.at(i))
            appendEntry(beams.at(i), quint16(i + 1));
    }
    highestGroup = quint16(beams.size());
}

CFixtureBeamSelections::CFixtureBeamSelections(const CFixtureBeamSelections &other)
    : highestGroup(0)
{
    *this = other;
    // An empty copy starts its numbers over.
    if (entries.isEmpty())
        highestGroup = 0;
}

CFixtureBeamSelections &CFixtureBeamSelections::operator=(const CFixtureBeamSelections &other)
{
    if (this == &other)
        return *this;
    // Squeezing the source first lets its list and positions be taken over as they are, with no
    // holes to count here.
    other.squeeze();
    entries = other.entries;
    positions = other.positions;
    repeats = other.repeats;
    holes = 0;
    highestGroup = other.highestGroup;
    return *this;
}

CFixtureBeamSelections::~CFixtureBeamSelections() = default;

void CFixtureBeamSelections::appendEntry(CFixtureBeam *beam, quint16 group)
{
    // The new position is the size before the append, holes included. A beam already listed keeps
    // its first position and gains a repeat, so three entries of one beam make a repeat count of
    // 2.
    const auto found = positions.constFind(beam);
    if (found == positions.constEnd())
        positions.insert(beam, entries.size());
    else
        ++repeats[beam];
    entries.append(Entry(beam, group));
}

void CFixtureBeamSelections::squeeze() const
{
    if (holes == 0)
        return;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry &e) { return !e.first; }),
                  entries.end());
    holes = 0;
    reindex();
}

void CFixtureBeamSelections::reindex() const
{
    // The first entry of each beam (repeats counted apart, unchanged).
    positions.clear();
    positions.reserve(entries.size());
    // Going backwards lets an earlier entry overwrite a later one: for A, B, A the hash gets A at
    // 2, B at 1 and then A at 0.
    for (int i = entries.size() - 1; i >= 0; --i)
        positions.insert(entries.at(i).first, i);
}

void CFixtureBeamSelections::append(const CFixtureBeamSelections &other)
{
    const QList<Entry> copy = other.getEntries(); // other may be this selection
    entries.reserve(entries.size() + copy.size());
    for (const Entry &e : copy)
        appendEntry(e.first, e.second);
    if (other.highestGroup > highestGroup)
        highestGroup = other.highestGroup;
}

void CFixtureBeamSelections::addBeam(CFixtureBeam *beam, quint16 group)
{
    appendAbsentBeam(beam, group, true);
}

void CFixtureBeamSelections::addBeams(const QList<CFixtureBeam *> &beams)
{
    entries.reserve(entries.size() + beams.size());
    for (CFixtureBeam *beam : beams)
        appendAbsentBeam(beam, 0, true);
}

void CFixtureBeamSelections::appendAbsentBeam(CFixtureBeam *beam, quint16 group, bool checkPresent)
{
    if (!beam || (checkPresent && contains(beam)))
        return;
    // With a highest group of 4, a beam added with group 0 gets 5 and the next one 6. A beam
    // refused above uses up no number.
    if (group == 0)
        group = quint16(highestGroup + 1);
    appendEntry(beam, group);
    if (group > highestGroup)
        highestGroup = group;
}

void CFixtureBeamSelections::insertBeam(int position, CFixtureBeam *beam)
{
    if (!beam)
        return;
    // The position counts listed beams only, so the holes must go before it is clamped: 10 in a
    // list of three becomes 3, and the beam gets group 4. Later entries keep their groups, so a
    // number can occur twice.
    squeeze();
    position = qBound(0, position, entries.size());
    const quint16 group = quint16(position + 1);
    // Counted here because reindex leaves the repeats alone.
    if (positions.contains(beam))
        ++repeats[beam];
    entries.insert(position, Entry(beam, group));
    // The positions after it moved on by one.
    reindex();
    if (group > highestGroup)
        highestGroup = group;
}

bool CFixtureBeamSelections::removeBeam(CFixtureBeam *beam)
{
    const auto found = positions.find(beam);
    if (!beam || found == positions.end())
        return false;
    const int at = found.value();
    entries[at].first = nullptr;
    ++holes;
    const auto repeat = repeats.find(beam);
    const bool repeated = repeat != repeats.end();
    if (!repeated) {
        positions.erase(found);
    } else {
        // Its next entry is its first now.
        int next = at + 1;
        // The repeat count guarantees another entry further on, so the search ends on it.
        while (next < entries.size() && entries.at(next).first != beam)
            ++next;
        found.value() = next;
        if (--repeat.value() == 0)
            repeats.erase(repeat);
    }
    // A hole at the end goes at once; more holes than entries are squeezed
    // out (the squeeze costs what the removals since the last one did).
    if (at == entries.size() - 1) {
        entries.removeLast();
        --holes;
    } else if (holes > 32 && holes * 2 > entries.size()) {
        // With 100 entries, holes included, this happens at the 51st hole; up to 32 holes stay
        // until a method that squeezes runs.
        squeeze();
    }
    return true;
}

void CFixtureBeamSelections::removeAt(int position)
{
    squeeze();
    if (position < 0 || position >= entries.size())
        return;
    entries.removeAt(position);
    // The entry may have been a first one or a repeat, so both hashes are built again.
    rebuildIndex();
}

template <typename Drop>
void CFixtureBeamSelections::removeWhere(Drop drop)
{
    squeeze();
    int kept = 0;
    // drop is called once per entry, front to back, so it may count down as it goes, as the one in
    // removeBeams does.
    for (int i = 0; i < entries.size(); ++i) {
        const Entry e = entries.at(i);
        if (drop(e.first))
            continue;
        if (kept != i)
            entries[kept] = e;
        ++kept;
    }
    if (kept == entries.size())
        return;
    entries.erase(entries.begin() + kept, entries.end());
    rebuildIndex();
}

void CFixtureBeamSelections::rebuildIndex()
{
    repeats.clear();
    positions.clear();
    positions.reserve(entries.size());
    for (int i = entries.size() - 1; i >= 0; --i) {
        CFixtureBeam *beam = entries.at(i).first;
        if (positions.contains(beam))
            ++repeats[beam];
        positions.insert(beam, i);
    }
}

void CFixtureBeamSelections::removeBeams(const CFixtureBeamSelections &other)
{
    if (&other == this) {
        clear();
        return;
    }
    if (other.isEmpty() || isEmpty())
        return;
    // Every entry of the other's beams goes, as removeBeam for each of the
    // other's entries does (as many entries as the other lists of a beam):
    // a few beam by beam, many in one pass.
    if (other.count() * 8 < count()) {
        const QList<Entry> copy = other.getEntries();
        for (const Entry &e : copy)
            removeBeam(e.first);
        return;
    }
    // How many entries of each beam still have to go: with A three times here and twice in the
    // other, the first two go and the last stays.
    QHash<CFixtureBeam *, int> drops;
    drops.reserve(other.count());
    for (const Entry &e : other.getEntries())
        ++drops[e.first];
    removeWhere([&drops](CFixtureBeam *beam) {
        const auto found = drops.find(beam);
        if (found == drops.end() || found.value() == 0)
            return false;
        --found.value();
        return true;
    });
}

void CFixtureBeamSelections::clear()
{
    entries.clear();
    positions.clear();
    repeats.clear();
    holes = 0;
    highestGroup = 0;
}

int CFixtureBeamSelections::indexOf(CFixtureBeam *beam) const
{
    if (!beam)
        return -1;
    squeeze();
    return positions.value(beam, -1);
}

QList<CFixtureBeam *> CFixtureBeamSelections::getBeams() const
{
    QList<CFixtureBeam *> beams;
    const QList<Entry> &list = getEntries();
    beams.reserve(list.size());
    for (const Entry &e : list)
        beams.append(e.first);
    return beams;
}

bool CFixtureBeamSelections::operator==(const CFixtureBeamSelections &other) const
{
    return getEntries() == other.getEntries();
}

void CFixtureBeamSelections::renumberGroups()
{
    squeeze();
    auto addressOf = [](const CFixtureBeam *beam) -> const CFixtureAddr * {
        return beam && beam->getFixture() ? beam->getFixture()->getAddress() : nullptr;
    };
    // Beams without an address come after the addressed ones of their group. Sorting makes the
    // stored positions stale, so reindex has to follow.
    std::sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        if (a.second != b.second)
            return a.second < b.second;
        const CFixtureAddr *aa = addressOf(a.first);
        const CFixtureAddr *ba = addressOf(b.first);
        if (!aa || !ba)
            return aa && !ba;
        if (*aa == *ba)
            return (a.first ? a.first->getIndex() : 0) < (b.first ? b.first->getIndex() : 0);
        return *aa < *ba;
    });
    quint16 counter = 0;
    quint16 previousOld = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const quint16 old = entries.at(i).second;
        // Old groups 2, 5, 5, 9 become 1, 2, 2, 3. The test for i == 0 starts the count even when
        // the first old number is 0, the start value of previousOld.
        if (i == 0 || old != previousOld)
            ++counter;
        previousOld = old;
        entries[i].second = counter;
    }
    highestGroup = counter;
    reindex();
}

void CFixtureBeamSelections::readBeamEntries(QXmlStreamReader *reader)
{
    // As addBeam entry by entry (the index keeps it linear in time).
    while (!reader->atEnd()) {
        const QXmlStreamReader::TokenType token = reader->readNext();
        if (token == QXmlStreamReader::Invalid || reader->hasError())
            break;
        if (reader->isEndElement() && reader->name() == QLatin1String("BEAMS"))
            break;
        if (!reader->isStartElement())
            continue;
        if (reader->name() == QLatin1String("BEAM")) {
            const QXmlStreamAttributes a = reader->attributes();
            // The fixture must already be findable by its UUID; an unknown one, or an object of
            // another type, drops the entry.
            auto *fixture = dynamic_cast<CFixture *>(
                QKvlUuidManager::findObject(a.value(QLatin1String("FIXTURE")).toString()));
            if (fixture) {
                bool ok = false;
                const qlonglong beamId = a.value(QLatin1String("BEAMID")).toLongLong(&ok);
                const int beamIndex = (ok && beamId >= 0 && beamId <= INT_MAX) ? int(beamId) : 0;
                // Only the low 16 bits count, so 65537 gives 1; a missing number gives 0, which
                // appendAbsentBeam turns into the next free group.
                const quint16 group =
                    quint16(quint64(a.value(QLatin1String("IDSELECTION")).toLongLong()) & 0xFFFF);
                CFixtureBeam *beam = fixture->getBeam(beamIndex);
                appendAbsentBeam(beam, group, true);
            }
        }
        // Moves to the end of this element, so its children are never taken for entries of the
        // list.
        reader->skipCurrentElement();
    }
}

void CFixtureBeamSelections::writeEntries(QXmlStreamWriter *writer) const
{
    const QList<Entry> &list = getEntries();
    // The caller must have its start tag still open, since attributes cannot follow a child
    // element. readBeamEntries does not use this count.
    writeIntAttribute(*writer, QStringLiteral("NB"), list.size());
    for (const Entry &e : list) {
        writer->writeStartElement(QStringLiteral("BEAM"));
        CFixture *fixture = e.first ? e.first->getFixture() : nullptr;
        writer->writeAttribute(QStringLiteral("FIXTURE"), fixture ? fixture->getUuid() : QString());
        writeIntAttribute(*writer, QStringLiteral("BEAMID"), e.first ? e.first->getIndex() : 0);
        writeIntAttribute(*writer, QStringLiteral("IDSELECTION"), e.second);
        writer->writeEndElement();
    }
}

bool CFixtureBeamSelections::read(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    readBeamEntries(reader);
    return true;
}

bool CFixtureBeamSelections::write(QXmlStreamWriter *writer)
{
    if (!writer)
        return false;
    writer->writeStartElement(QStringLiteral("BEAMS"));
    writeEntries(writer);
    writer->writeEndElement();
    return true;
}
