/*
 * Adds an area pointer to a named selection; it starts as null, a copy points to the same area,
 * and destruction leaves the area alone.
 */
#include "CFixtureBeamSelectionsShowArchi.h"

CFixtureBeamSelectionsShowArchi::CFixtureBeamSelectionsShowArchi(const QString &selectionName)
    : CFixtureBeamSelectionsShow(selectionName)
    , area(nullptr)
{
}

CFixtureBeamSelectionsShowArchi::CFixtureBeamSelectionsShowArchi(const CFixtureBeamSelectionsShowArchi &other)
    : CFixtureBeamSelectionsShow(other)
    , area(other.area)
{
}

CFixtureBeamSelectionsShowArchi::~CFixtureBeamSelectionsShowArchi() = default;
