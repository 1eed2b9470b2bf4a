#include "CFixtureBeamSelections.h"

#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"

#include "QtFXLFunctions.h"

#include <QSet>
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
    for (int i = 0; i < beams.size(); ++i)
        entries.append(Entry(beams.at(i), quint16(i + 1)));
    highestGroup = quint16(beams.size());
}

CFixtureBeamSelections::CFixtureBeamSelections(const CFixtureBeamSelections &other)
    : highestGroup(0)
{
    if (!other.entries.isEmpty()) {
        highestGroup = other.highestGroup;
        entries = other.entries;
    }
}

CFixtureBeamSelections &CFixtureBeamSelections::operator=(const CFixtureBeamSelections &other)
{
    if (this == &other)
        return *this;
    entries.clear();
    highestGroup = other.highestGroup;
    entries = other.entries;
    return *this;
}

CFixtureBeamSelections::~CFixtureBeamSelections() = default;

void CFixtureBeamSelections::append(const CFixtureBeamSelections &other)
{
    const QList<Entry> copy = other.entries; // other may be this selection
    entries.append(copy);
    if (other.highestGroup > highestGroup)
        highestGroup = other.highestGroup;
}

void CFixtureBeamSelections::addBeam(CFixtureBeam *beam, quint16 group)
{
    appendAbsentBeam(beam, group, true);
}

void CFixtureBeamSelections::addBeams(const QList<CFixtureBeam *> &beams)
{
    QSet<CFixtureBeam *> present = presentBeams(beams.size());
    for (CFixtureBeam *beam : beams) {
        if (!beam || present.contains(beam))
            continue;
        present.insert(beam);
        appendAbsentBeam(beam, 0);
    }
}

QSet<CFixtureBeam *> CFixtureBeamSelections::presentBeams(int room) const
{
    QSet<CFixtureBeam *> present;
    present.reserve(entries.size() + room);
    for (const Entry &e : entries)
        present.insert(e.first);
    return present;
}

void CFixtureBeamSelections::appendAbsentBeam(CFixtureBeam *beam, quint16 group, bool checkPresent)
{
    if (!beam || (checkPresent && contains(beam)))
        return;
    if (group == 0)
        group = quint16(highestGroup + 1);
    entries.append(Entry(beam, group));
    if (group > highestGroup)
        highestGroup = group;
}

void CFixtureBeamSelections::insertBeam(int position, CFixtureBeam *beam)
{
    position = qBound(0, position, entries.size());
    const quint16 group = quint16(position + 1);
    entries.insert(position, Entry(beam, group));
    if (group > highestGroup)
        highestGroup = group;
}

bool CFixtureBeamSelections::removeBeam(CFixtureBeam *beam)
{
    const int i = indexOf(beam);
    if (i < 0)
        return false;
    entries.removeAt(i);
    return true;
}

void CFixtureBeamSelections::removeAt(int position)
{
    if (position >= 0 && position < entries.size())
        entries.removeAt(position);
}

void CFixtureBeamSelections::removeBeams(const CFixtureBeamSelections &other)
{
    const QList<Entry> copy = other.entries;
    for (const Entry &e : copy)
        removeBeam(e.first);
}

void CFixtureBeamSelections::clear()
{
    entries.clear();
    highestGroup = 0;
}

bool CFixtureBeamSelections::contains(CFixtureBeam *beam) const
{
    return indexOf(beam) >= 0;
}

int CFixtureBeamSelections::indexOf(CFixtureBeam *beam) const
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).first == beam)
            return i;
    }
    return -1;
}

QList<CFixtureBeam *> CFixtureBeamSelections::getBeams() const
{
    QList<CFixtureBeam *> beams;
    beams.reserve(entries.size());
    for (const Entry &e : entries)
        beams.append(e.first);
    return beams;
}

bool CFixtureBeamSelections::operator==(const CFixtureBeamSelections &other) const
{
    return entries == other.entries;
}

void CFixtureBeamSelections::renumberGroups()
{
    auto addressOf = [](const CFixtureBeam *beam) -> const CFixtureAddr * {
        return beam && beam->getFixture() ? beam->getFixture()->getAddress() : nullptr;
    };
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
        if (i == 0 || old != previousOld)
            ++counter;
        previousOld = old;
        entries[i].second = counter;
    }
    highestGroup = counter;
}

void CFixtureBeamSelections::readBeamEntries(QXmlStreamReader *reader)
{
    // As addBeam entry by entry, with the beams present kept in a set: a
    // selection of every beam of a large show reads in linear time.
    QSet<CFixtureBeam *> present = presentBeams(0);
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
            auto *fixture = dynamic_cast<CFixture *>(
                QKvlUuidManager::findObject(a.value(QLatin1String("FIXTURE")).toString()));
            if (fixture) {
                bool ok = false;
                const qlonglong beamId = a.value(QLatin1String("BEAMID")).toLongLong(&ok);
                const int beamIndex = (ok && beamId >= 0 && beamId <= INT_MAX) ? int(beamId) : 0;
                const quint16 group =
                    quint16(quint64(a.value(QLatin1String("IDSELECTION")).toLongLong()) & 0xFFFF);
                CFixtureBeam *beam = fixture->getBeam(beamIndex);
                if (beam && !present.contains(beam)) {
                    present.insert(beam);
                    appendAbsentBeam(beam, group);
                }
            }
        }
        reader->skipCurrentElement();
    }
}

void CFixtureBeamSelections::writeEntries(QXmlStreamWriter *writer) const
{
    writeIntAttribute(*writer, QStringLiteral("NB"), entries.size());
    for (const Entry &e : entries) {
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
