#pragma once

#include "Frlk_CsaStep.h"

class Frlk_TsaShow;

// A step made for one show; the scene it is set in owns it.
class Frlk_TsaStep : public Frlk_CsaStep
{
public:
    explicit Frlk_TsaStep(Frlk_TsaShow *show) : m_show(show) {}

    Frlk_TsaShow *getShow() const { return m_show; }

private:
    Frlk_TsaShow *m_show;
};
