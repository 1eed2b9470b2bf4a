#include "CShowArchi.h"

CShowArchi::CShowArchi() = default;

CShowArchi::~CShowArchi() = default;

bool CShowArchi::DeleteFixtures(const QList<CFixture *> &list)
{
    bool all = true;
    for (CFixture *fixture : list)
        all = DeleteFixture(fixture) && all;
    return all;
}

void CShowArchi::updateArea(CArea *)
{
}
