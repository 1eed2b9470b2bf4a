#pragma once

#include <QList>
#include <QPair>
#include <QSet>

class CFixtureBeam;
class QXmlStreamReader;
class QXmlStreamWriter;

// An ordered list of beams, each with the number of the group it belongs to
// (all beams of one group get the same value; effects spread over groups).
// The show's current selection, the content of racks and timelines. The
// beams are not owned.
class CFixtureBeamSelections
{
public:
    using Entry = QPair<CFixtureBeam *, quint16>;

    CFixtureBeamSelections();
    // One entry per beam; entry i gets group i + 1.
    explicit CFixtureBeamSelections(const QList<CFixtureBeam *> &beams);
    CFixtureBeamSelections(const CFixtureBeamSelections &other);
    CFixtureBeamSelections &operator=(const CFixtureBeamSelections &other);
    virtual ~CFixtureBeamSelections();

    // Reads "BEAM" entries up to the end of the "BEAMS" element the reader
    // stands on; adds to the entries already present.
    virtual bool read(QXmlStreamReader *reader);
    virtual bool write(QXmlStreamWriter *writer);

    // Appends the other's entries (duplicates included).
    void append(const CFixtureBeamSelections &other);
    // Nothing when the beam is present; group 0 means the next free number.
    void addBeam(CFixtureBeam *beam, quint16 group = 0);
    // addBeam(beam, 0) for each in turn, in linear time.
    void addBeams(const QList<CFixtureBeam *> &beams);
    // Inserts with group position + 1 (no duplicate check).
    void insertBeam(int position, CFixtureBeam *beam);
    bool removeBeam(CFixtureBeam *beam);
    void removeAt(int position);
    void removeBeams(const CFixtureBeamSelections &other);
    void clear();

    bool contains(CFixtureBeam *beam) const;
    int indexOf(CFixtureBeam *beam) const;
    int count() const { return entries.size(); }
    bool isEmpty() const { return entries.isEmpty(); }
    const Entry &at(int position) const { return entries.at(position); }
    QList<CFixtureBeam *> getBeams() const;
    const QList<Entry> &getEntries() const { return entries; }
    quint16 getHighestGroup() const { return highestGroup; }

    // Same entries (beam and group) in the same order; highestGroup aside.
    bool operator==(const CFixtureBeamSelections &other) const;
    bool operator!=(const CFixtureBeamSelections &other) const { return !(*this == other); }

    // Numbers the groups 1, 2, 3 ... without gaps, in the order of their old
    // numbers, beams of a group sorted by fixture address and beam index.
    void renumberGroups();

protected:
    // addBeam, for a beam the caller knows to be absent unless checkPresent.
    void appendAbsentBeam(CFixtureBeam *beam, quint16 group, bool checkPresent = false);
    // The entries' beams, with room for that many more.
    QSet<CFixtureBeam *> presentBeams(int room) const;
    void readBeamEntries(QXmlStreamReader *reader);
    void writeEntries(QXmlStreamWriter *writer) const;

    QList<Entry> entries;
    quint16 highestGroup;
};
