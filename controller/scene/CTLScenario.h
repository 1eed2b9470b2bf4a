#pragma once

#include "CSceneArchi.h"

class CSceneArchiSteps;

// The timeline scene (kind 0), named "New Scene" when new.
class CTLScenario : public CSceneArchi
{
public:
    CTLScenario(CShowArchi *project, CArea *area, bool addTimeLine = true);
    explicit CTLScenario(const CTLScenario &source);
    // A timeline scene made of a DMX step sequence: its timelines copied,
    // the step block showing the beams of the sequence's step rack with
    // their data rebuilt from the recorded steps. Not named.
    explicit CTLScenario(const CSceneArchiSteps &steps);
    ~CTLScenario() override;
};
