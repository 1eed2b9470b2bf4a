#pragma once

#include <QHash>
#include <QList>
#include <QPair>

class CFixtureBeam;
class QXmlStreamReader;
class QXmlStreamWriter;

// An ordered list of beams, each with the number of the group it belongs to
// (all beams of one group get the same value; effects spread over groups).
// The show's current selection, the content of racks and timelines. The
// beams are not owned; a null beam is never listed.
//
// The list is indexed by beam, so that contains, indexOf, addBeam,
// removeBeam and removeBeams take constant time per beam on average (a
// show of many thousand beams selects, deletes and undoes in linear time):
// a removal leaves a hole that the next ordered read (getEntries, at,
// indexOf...) or a later removal squeezes out in one pass.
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
    // addBeam(beam, 0) for each in turn.
    void addBeams(const QList<CFixtureBeam *> &beams);
    // Inserts with group position + 1 (no duplicate check).
    void insertBeam(int position, CFixtureBeam *beam);
    // Removes the beam's first entry.
    bool removeBeam(CFixtureBeam *beam);
    void removeAt(int position);
    // Removes every entry of the other's beams, in one pass.
    void removeBeams(const CFixtureBeamSelections &other);
    void clear();

    bool contains(CFixtureBeam *beam) const { return beam && positions.contains(beam); }
    int indexOf(CFixtureBeam *beam) const;
    int count() const { return entries.size() - holes; }
    bool isEmpty() const { return count() == 0; }
    const Entry &at(int position) const { return getEntries().at(position); }
    QList<CFixtureBeam *> getBeams() const;
    const QList<Entry> &getEntries() const
    {
        squeeze();
        return entries;
    }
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
    void readBeamEntries(QXmlStreamReader *reader);
    void writeEntries(QXmlStreamWriter *writer) const;

private:
    // Appends an entry (a non-null beam) and indexes it.
    void appendEntry(CFixtureBeam *beam, quint16 group);
    // Removes the entries of the beams for which drop is true, in one pass.
    template <typename Drop>
    void removeWhere(Drop drop);
    // Squeezes the holes out and numbers the positions again.
    void squeeze() const;
    // The first positions again (the repeats as they are); rebuildIndex
    // counts the repeats again too.
    void reindex() const;
    void rebuildIndex();

    // In order; a removed entry is a hole (a null beam) until squeezed out.
    mutable QList<Entry> entries;
    mutable int holes = 0;
    // The position of each beam's first entry in entries; beams listed more
    // than once (append and insertBeam do not check) with their extra count.
    mutable QHash<CFixtureBeam *, int> positions;
    QHash<CFixtureBeam *, int> repeats;
    quint16 highestGroup;
};
