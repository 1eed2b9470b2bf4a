#pragma once

#include "Frlk_WString.h"

#include <cstdint>

// What a show channel tells the device about itself: whether it fades and
// dims, its fixture, its kind (31: extra colour, with the colour range its
// values span, 0xRRGGBB) and its name.
class Frlk_ChannelSetting
{
public:
    static constexpr int ExtraColorType = 31;

    void setFadeFlag(bool fade) { m_fade = fade; }
    bool getFadeFlag() const { return m_fade; }
    void setDimmerFlag(bool dimmer) { m_dimmer = dimmer; }
    bool getDimmerFlag() const { return m_dimmer; }
    void setFixtureId(uint32_t id) { m_fixtureId = id; }
    uint32_t getFixtureId() const { return m_fixtureId; }
    void setChannelType(int type) { m_type = type; }
    int getChannelType() const { return m_type; }
    void setName(const Frlk_WString &name) { m_name = name; }
    const Frlk_WString &getName() const { return m_name; }
    void setColorModelMin(uint32_t rgb) { m_colorMin = rgb & 0xFFFFFFu; }
    void setColorModelMax(uint32_t rgb) { m_colorMax = rgb & 0xFFFFFFu; }
    uint32_t getColorModelMin() const { return m_colorMin; }
    uint32_t getColorModelMax() const { return m_colorMax; }

    bool isDefault() const
    {
        return m_fade && !m_dimmer && m_fixtureId == 0 && m_type == 0 && m_name.empty() && m_colorMin == 0
               && m_colorMax == 0;
    }

private:
    bool m_fade = true;
    bool m_dimmer = false;
    uint32_t m_fixtureId = 0;
    int m_type = 0;
    Frlk_WString m_name;
    uint32_t m_colorMin = 0;
    uint32_t m_colorMax = 0;
};
