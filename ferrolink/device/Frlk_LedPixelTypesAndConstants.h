#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Drivers, protocols and output configurations of the LED-pixel (SPI)
// outputs of the maker's controllers.
class Frlk_LedPixelTypesAndConstants
{
public:
    // Chips the outputs know how to clock. 0 to 2 are clocked (data and
    // clock lines), 3 to 6 are timed one-wire chips.
    enum Driver : int {
        Driver_None = -1,
        Driver_Apa102 = 0,
        Driver_Ws2801 = 1,
        Driver_Lpd8806 = 2,
        Driver_Ws2812 = 3,
        Driver_Sk6812 = 4,
        Driver_Ws2811 = 5,
        Driver_Tm1814 = 6,
        Driver_PresetCount = 7
    };

    // 0: clocked chips, configured by baud rate; 1: timed chips, configured
    // by bit timings.
    enum Protocol : int {
        Protocol_None = -1,
        Protocol_Clocked = 0,
        Protocol_Timed = 1
    };

    enum ColorOrder : int {
        ColorOrder_Rgb = 0,
        ColorOrder_Rbg = 1,
        ColorOrder_Grb = 2,
        ColorOrder_Gbr = 3,
        ColorOrder_Brg = 4,
        ColorOrder_Bgr = 5,
        ColorOrder_Count = 6
    };

    // Most channels one output drives (2048 RGB pixels).
    static constexpr uint32_t MaxChannelCount = 6144;
    // Bounds of the values a configuration accepts.
    static constexpr uint32_t MaxBaudrate = 50000000;
    static constexpr uint32_t MaxTimingNs = 10000000;

    // The configuration of one output. The driver number is kept as given:
    // outputs refuse only what they cannot carry (see isValid).
    class OutputConfig
    {
    public:
        OutputConfig() = default;
        // Clocked form.
        OutputConfig(int driver, int colorOrder, uint32_t channelCount, uint32_t baudrate);
        // Timed form (nanoseconds).
        OutputConfig(int driver, int colorOrder, uint32_t channelCount, uint32_t bit0HighTimeNs,
                     uint32_t bit1HighTimeNs, uint32_t bitTimeNs, uint32_t resetTimeNs);

        int getDriver() const { return m_driver; }
        int getColorOrder() const { return m_colorOrder; }
        // Protocol_None for a default-constructed configuration.
        int getProtocol() const { return m_protocol; }
        uint32_t getChannelCount() const { return m_channelCount; }
        uint32_t getBaudrate() const { return m_baudrate; }
        uint32_t getBit0LHighTimeNs() const { return m_bit0High; }
        uint32_t getBit1LHighTimeNs() const { return m_bit1High; }
        uint32_t getBitTimeNs() const { return m_bitTime; }
        uint32_t getResetTimeNs() const { return m_reset; }

        // A driver number of 0 or more, a known colour order, a protocol, at
        // most MaxChannelCount channels and values inside the bounds above.
        bool isValid() const;

        bool operator==(const OutputConfig &o) const;
        bool operator!=(const OutputConfig &o) const { return !(*this == o); }

    private:
        int m_driver = Driver_None;
        int m_colorOrder = ColorOrder_Rgb;
        int m_protocol = Protocol_None;
        uint32_t m_channelCount = 0;
        uint32_t m_baudrate = 0;
        uint32_t m_bit0High = 0;
        uint32_t m_bit1High = 0;
        uint32_t m_bitTime = 0;
        uint32_t m_reset = 0;
    };

    // Preset drivers of a protocol, in driver order.
    static std::vector<Driver> getDriversForProtocol(Protocol protocol);
    // "Unknown" for a driver without a name.
    static std::string driverToString(int driver);
    static std::string protocolToString(int protocol);
    static std::string colorOrderToString(int colorOrder);
    // The datasheet configuration of a preset driver (0 channels); a
    // default configuration for any other number.
    static OutputConfig getOutputConfigPreset(int driver);
};
