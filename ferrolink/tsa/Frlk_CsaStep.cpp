/*
 * Stores channel values in a vector that grows on demand, up to MaxChannels.
 */
#include "Frlk_CsaStep.h"

Frlk_CsaStep::~Frlk_CsaStep() = default;

bool Frlk_CsaStep::setValue(uint32_t channel, uint8_t value)
{
    if (channel >= MaxChannels)
        return false;
    // Setting channel 5 of an empty step makes six values, the first five 0.
    if (channel >= m_values.size())
        m_values.resize(channel + 1, 0);
    m_values[channel] = value;
    return true;
}

bool Frlk_CsaStep::setValues(const std::vector<uint8_t> &values)
{
    if (values.size() > MaxChannels)
        return false;
    m_values = values;
    return true;
}
