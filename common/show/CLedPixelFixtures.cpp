/*
 * Keeps an ordered list of LED-pixel fixture pointers and checks each index before it reaches the
 * vector.
 */
#include "CLedPixelFixtures.h"

CLedPixelFixtures::~CLedPixelFixtures() = default;

void CLedPixelFixtures::append(CLedPixelFixture *fixture)
{
    fixtures.append(fixture);
}

void CLedPixelFixtures::insert(int index, CLedPixelFixture *fixture)
{
    if (index < 0 || index > fixtures.size())
        fixtures.append(fixture);
    else
        fixtures.insert(index, fixture);
}

CLedPixelFixture *CLedPixelFixtures::get(int index) const
{
    return fixtures.value(index, nullptr);
}

void CLedPixelFixtures::remove(CLedPixelFixture *fixture)
{
    fixtures.removeOne(fixture);
}

void CLedPixelFixtures::removeAt(int index)
{
    // QVector::removeAt needs a valid index, so any other is ignored here.
    if (index >= 0 && index < fixtures.size())
        fixtures.removeAt(index);
}
