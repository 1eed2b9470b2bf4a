#pragma once

#include <QVector>

class CLedPixelFixture;

// The ordered list of LED-pixel fixtures the show keeps for its LED-pixel
// buses. Does not own the fixtures.
class CLedPixelFixtures
{
public:
    CLedPixelFixtures() = default;
    virtual ~CLedPixelFixtures();

    virtual void append(CLedPixelFixture *fixture);
    // Past the end (or negative) appends.
    virtual void insert(int index, CLedPixelFixture *fixture);
    // Null outside the list.
    virtual CLedPixelFixture *get(int index) const;

    int count() const { return fixtures.size(); }
    void clear() { fixtures.clear(); }
    // The first occurrence; nothing when absent.
    void remove(CLedPixelFixture *fixture);
    void removeAt(int index);
    const QVector<CLedPixelFixture *> &list() const { return fixtures; }

private:
    QVector<CLedPixelFixture *> fixtures;
};
