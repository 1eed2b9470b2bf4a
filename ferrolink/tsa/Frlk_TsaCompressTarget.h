#pragma once

#include <cstdint>

class Frlk_TsaShow;

// How far Frlk_TsaScene::compress may simplify a scene. A step is dropped
// when every channel value lies within valueTolerance (0-255) of the straight
// fade between its neighbours at its moment (fadeValueTolerance for steps that
// only fade, without a wait), and the merged step stays within
// maxMergedTicks (and 65535 ticks). The two tick limits of 0 mean no limit.
class Frlk_TsaCompressTarget
{
public:
    Frlk_TsaCompressTarget(Frlk_TsaShow *show, uint8_t valueTolerance, uint16_t maxMergedTicks,
                           uint8_t fadeValueTolerance, uint16_t maxMergedFadeTicks)
        : m_show(show), m_valueTolerance(valueTolerance), m_maxMergedTicks(maxMergedTicks),
          m_fadeValueTolerance(fadeValueTolerance), m_maxMergedFadeTicks(maxMergedFadeTicks)
    {
    }

    Frlk_TsaShow *getShow() const { return m_show; }
    uint8_t getValueTolerance() const { return m_valueTolerance; }
    uint16_t getMaxMergedTicks() const { return m_maxMergedTicks; }
    uint8_t getFadeValueTolerance() const { return m_fadeValueTolerance; }
    uint16_t getMaxMergedFadeTicks() const { return m_maxMergedFadeTicks; }

private:
    Frlk_TsaShow *m_show;
    uint8_t m_valueTolerance;
    uint16_t m_maxMergedTicks;
    uint8_t m_fadeValueTolerance;
    uint16_t m_maxMergedFadeTicks;
};
