#include "CFixtures.h"

CFixtures::CFixtures() = default;
CFixtures::~CFixtures() = default;

void CFixtures::append(CFixture *fixture)
{
    list.append(fixture);
}

void CFixtures::insert(int position, CFixture *fixture)
{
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
