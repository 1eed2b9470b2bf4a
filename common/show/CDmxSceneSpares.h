#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

#include <vector>

class CDmxFixtureData;
class CFixture;

// The data objects a scene makes for the fixtures it enters at its first
// tick (CDmxFixtureData(fixture)), made ahead of the scene's start by the
// thread that edits the show, without the process lock: fresh objects that
// no map, plan or tick knows of, their values laid out in one block in
// address order. An output plan takes them under the lock
// (CDmxOutputPlan::makeSceneSpares) where they are still laid out for their
// fixtures as the plan found them; what it leaves goes with this object.
//
// Such an object depends on its fixture's mode, channel and beam counts and
// kind alone, each of which the plan compares when it takes one: an edit of
// the patch between the making and the taking costs fresh objects, never
// other values.
class CDmxSceneSpares
{
public:
    // One object for each fixture of fixtures with a profile (nulls and
    // repeats skipped). stamp: what the caller compares before handing the
    // objects over (its count of patch edits, say).
    CDmxSceneSpares(const QList<CFixture *> &fixtures, quint64 stamp);
    ~CDmxSceneSpares();
    CDmxSceneSpares(const CDmxSceneSpares &) = delete;
    CDmxSceneSpares &operator=(const CDmxSceneSpares &) = delete;

    quint64 stamp() const { return m_stamp; }
    // Objects not handed over yet.
    int count() const { return m_left; }
    // The object made for fixture, handed over (the caller owns it), or
    // null; null as well when it was made for another kind of fixture than
    // ledPixel says (an LED-pixel fixture's data starts full on). Objects
    // are best taken in address order: each lookup tries the one after the
    // last taken first.
    CDmxFixtureData *take(const CFixture *fixture, bool ledPixel);
    // Takes back an object take handed over (false, and the caller keeps
    // it, for any other).
    bool giveBack(CDmxFixtureData *object);

private:
    struct Made
    {
        const CFixture *fixture;
        CDmxFixtureData *object;
        bool ledPixel;
    };
    std::vector<Made> m_objects;
    QHash<const CFixture *, int> m_index;
    size_t m_next = 0;
    int m_left = 0;
    quint64 m_stamp = 0;
};
