#pragma once

#include "CFixtureBeamSelectionsShow.h"

class CArea;

// A named selection that may belong to an area; the kind the show keeps in
// its list of named selections.
class CFixtureBeamSelectionsShowArchi : public CFixtureBeamSelectionsShow
{
public:
    explicit CFixtureBeamSelectionsShowArchi(const QString &name = QString());
    // A copy with a fresh UUID: entries, highest group, name and area.
    CFixtureBeamSelectionsShowArchi(const CFixtureBeamSelectionsShowArchi &other);
    ~CFixtureBeamSelectionsShowArchi() override;

    CArea *getArea() const { return area; }
    void setArea(CArea *value) { area = value; }

    CFixtureBeamSelectionsShowArchi &operator=(const CFixtureBeamSelections &other)
    {
        CFixtureBeamSelections::operator=(other);
        return *this;
    }

protected:
    CArea *area;
};
