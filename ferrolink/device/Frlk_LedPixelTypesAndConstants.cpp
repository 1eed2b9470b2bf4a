#include "Frlk_LedPixelTypesAndConstants.h"

namespace {

struct LedPixelTypesPreset
{
    const char *name;
    int protocol;
    int colorOrder;
    uint32_t baudrate;
    uint32_t bit0High;
    uint32_t bit1High;
    uint32_t bitTime;
    uint32_t reset;
};

// Datasheet values of the preset drivers, in driver order.
const LedPixelTypesPreset kLedPixelTypesPresets[] = {
    {"APA102", 0, 5, 8000000, 0, 0, 0, 0},
    {"WS2801", 0, 0, 1000000, 0, 0, 0, 0},
    {"LPD8806", 0, 2, 2000000, 0, 0, 0, 0},
    {"WS2812", 1, 2, 0, 400, 800, 1250, 280000},
    {"SK6812", 1, 2, 0, 300, 600, 1250, 80000},
    {"WS2811", 1, 0, 0, 500, 1200, 2500, 50000},
    {"TM1814", 1, 0, 0, 360, 720, 1250, 200000},
};

} // namespace

Frlk_LedPixelTypesAndConstants::OutputConfig::OutputConfig(int driver, int colorOrder, uint32_t channelCount,
                                                          uint32_t baudrate)
    : m_driver(driver), m_colorOrder(colorOrder), m_protocol(Protocol_Clocked), m_channelCount(channelCount),
      m_baudrate(baudrate)
{
}

Frlk_LedPixelTypesAndConstants::OutputConfig::OutputConfig(int driver, int colorOrder, uint32_t channelCount,
                                                          uint32_t bit0HighTimeNs, uint32_t bit1HighTimeNs,
                                                          uint32_t bitTimeNs, uint32_t resetTimeNs)
    : m_driver(driver), m_colorOrder(colorOrder), m_protocol(Protocol_Timed), m_channelCount(channelCount),
      m_bit0High(bit0HighTimeNs), m_bit1High(bit1HighTimeNs), m_bitTime(bitTimeNs), m_reset(resetTimeNs)
{
}

bool Frlk_LedPixelTypesAndConstants::OutputConfig::isValid() const
{
    if (m_driver < 0 || m_colorOrder < 0 || m_colorOrder >= ColorOrder_Count || m_channelCount > MaxChannelCount)
        return false;
    if (m_protocol == Protocol_Clocked)
        return m_baudrate <= MaxBaudrate;
    if (m_protocol == Protocol_Timed)
        return m_bit0High <= MaxTimingNs && m_bit1High <= MaxTimingNs && m_bitTime <= MaxTimingNs
               && m_reset <= MaxTimingNs;
    return false;
}

bool Frlk_LedPixelTypesAndConstants::OutputConfig::operator==(const OutputConfig &o) const
{
    return m_driver == o.m_driver && m_colorOrder == o.m_colorOrder && m_protocol == o.m_protocol
           && m_channelCount == o.m_channelCount && m_baudrate == o.m_baudrate && m_bit0High == o.m_bit0High
           && m_bit1High == o.m_bit1High && m_bitTime == o.m_bitTime && m_reset == o.m_reset;
}

std::vector<Frlk_LedPixelTypesAndConstants::Driver>
Frlk_LedPixelTypesAndConstants::getDriversForProtocol(Protocol protocol)
{
    std::vector<Driver> drivers;
    for (int d = 0; d < Driver_PresetCount; ++d) {
        if (kLedPixelTypesPresets[d].protocol == protocol)
            drivers.push_back(Driver(d));
    }
    return drivers;
}

std::string Frlk_LedPixelTypesAndConstants::driverToString(int driver)
{
    if (driver >= 0 && driver < Driver_PresetCount)
        return kLedPixelTypesPresets[driver].name;
    return "Unknown";
}

std::string Frlk_LedPixelTypesAndConstants::protocolToString(int protocol)
{
    switch (protocol) {
    case Protocol_Clocked: return "Clocked";
    case Protocol_Timed: return "Timed";
    default: return "Unknown";
    }
}

std::string Frlk_LedPixelTypesAndConstants::colorOrderToString(int colorOrder)
{
    static const char *const names[] = {"RGB", "RBG", "GRB", "GBR", "BRG", "BGR"};
    if (colorOrder >= 0 && colorOrder < ColorOrder_Count)
        return names[colorOrder];
    return "Unknown";
}

Frlk_LedPixelTypesAndConstants::OutputConfig Frlk_LedPixelTypesAndConstants::getOutputConfigPreset(int driver)
{
    if (driver < 0 || driver >= Driver_PresetCount)
        return OutputConfig();
    const LedPixelTypesPreset &p = kLedPixelTypesPresets[driver];
    if (p.protocol == Protocol_Clocked)
        return OutputConfig(driver, p.colorOrder, 0, p.baudrate);
    return OutputConfig(driver, p.colorOrder, 0, p.bit0High, p.bit1High, p.bitTime, p.reset);
}
