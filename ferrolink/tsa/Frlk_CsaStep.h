#pragma once

#include <cstdint>
#include <vector>

// One step of a stand-alone scene: a fade to the step's channel values, then
// a wait. Times are kept in device ticks of 40 ms; the millisecond setters
// round to the nearest tick.
class Frlk_CsaStep
{
public:
    static constexpr uint32_t TickMs = 40;
    // Highest channel number + 1 a step holds (a show has at most
    // (3 x 32 LED-pixel + 32 DMX) x 512 channels).
    static constexpr uint32_t MaxChannels = 131072;

    Frlk_CsaStep() = default;
    Frlk_CsaStep(const Frlk_CsaStep &) = default;
    Frlk_CsaStep &operator=(const Frlk_CsaStep &) = default;
    virtual ~Frlk_CsaStep();

    void setFadeTime(uint32_t ms) { m_fadeTicks = (ms + TickMs / 2) / TickMs; }
    void setWaitTime(uint32_t ms) { m_waitTicks = (ms + TickMs / 2) / TickMs; }
    void setFadeTick(uint32_t ticks) { m_fadeTicks = ticks; }
    void setWaitTick(uint32_t ticks) { m_waitTicks = ticks; }
    uint32_t getFadeTick() const { return m_fadeTicks; }
    uint32_t getWaitTick() const { return m_waitTicks; }
    uint32_t getFadeTime() const { return m_fadeTicks * TickMs; }
    uint32_t getWaitTime() const { return m_waitTicks * TickMs; }
    // Fade plus wait, in ticks.
    uint32_t getDuration() const { return m_fadeTicks + m_waitTicks; }

    // Channel numbers from 0; false (nothing set) at MaxChannels or above.
    // Channels never set hold 0.
    bool setValue(uint32_t channel, uint8_t value);
    uint8_t getValue(uint32_t channel) const { return channel < m_values.size() ? m_values[channel] : 0; }
    // Values from channel 0 up to the highest channel set.
    const std::vector<uint8_t> &getValues() const { return m_values; }
    bool setValues(const std::vector<uint8_t> &values);

private:
    uint32_t m_fadeTicks = 0;
    uint32_t m_waitTicks = 0;
    std::vector<uint8_t> m_values;
};
