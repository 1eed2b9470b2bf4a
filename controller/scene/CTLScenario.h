#pragma once

#include "CSceneArchi.h"

// The timeline scene (kind 0), named "New Scene" when new.
class CTLScenario : public CSceneArchi
{
public:
    CTLScenario(CShowArchi *project, CArea *area, bool addTimeLine = true);
    explicit CTLScenario(const CTLScenario &source);
    ~CTLScenario() override;
};
