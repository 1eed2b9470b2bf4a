/*
 * Wraps a plain list of fixture pointers, making positions outside the list harmless and removing
 * whole sets in one pass.
 */
#include "CFixtures.h"

#include <algorithm>

CFixtures::CFixtures() = default;
CFixtures::~CFixtures() = default;

void CFixtures::append(CFixture *fixture)
{
    list.append(fixture);
}

void CFixtures::insert(int position, CFixture *fixture)
{
    // Clamped: -1 inserts at the front, 10 in a list of three at the end.
    list.insert(qBound(0, position, list.size()), fixture);
}

CFixture *CFixtures::at(int position) const
{
    return list.value(position, nullptr);
}

void CFixtures::remove(CFixture *fixture)
{
    list.removeOne(fixture);
}

QSet<CFixture *> CFixtures::removeAll(const QSet<CFixture *> &doomed)
{
    // Being a set, it names a fixture once even if the list held it twice; set members that were
    // not listed stay out.
    QSet<CFixture *> held;
    if (doomed.isEmpty())
        return held;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](CFixture *fixture) {
                                  if (!doomed.contains(fixture))
                                      return false;
                                  held.insert(fixture);
                                  return true;
                              }),
               list.end());
    return held;
}
