#pragma once

#include "Frlk_DaliBusBackend.h"
#include "SimDeviceConfig.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace ferrolink {
namespace sim {

// One simulated DALI control gear: the variables of IEC 62386-102 (levels,
// fades, groups, scenes, data transfer registers, addressing), the
// device-type 6 settings of IEC 62386-207 and the colour of IEC 62386-209.
// Fades end at once (no clock runs). A command that acts only when sent
// twice (configuration commands, INITIALISE, RANDOMISE) acts when the same
// frame comes again, nothing between, at most 100 ms after the end of the
// first on the line's time. Not thread-safe: its bus serialises.
class SimDaliGear
{
public:
    static constexpr uint8_t Mask = 0xFF;
    static constexpr uint16_t Mask16 = 0xFFFF;
    static constexpr uint16_t TcCoolest = 153;
    static constexpr uint16_t TcWarmest = 370;
    static constexpr uint8_t Bank0Last = 0x1A;
    static constexpr uint8_t Bank1Last = 0x0F;
    static constexpr uint8_t Bank1LockByte = 0x02;
    static constexpr uint8_t Bank1Unlocked = 0x55;
    // Longest settling time between the two frames of a command sent twice.
    static constexpr std::chrono::nanoseconds TwiceWithin{100000000};

    // A colour as device type 8 keeps it. type: 0x10 xy, 0x20 colour
    // temperature, 0x40 primary N, 0x80 RGBWAF, 0xFF MASK (no colour).
    struct Colour
    {
        uint8_t type = Mask;
        uint16_t x = Mask16;
        uint16_t y = Mask16;
        uint16_t tc = Mask16;
        std::array<uint16_t, 6> primary{{Mask16, Mask16, Mask16, Mask16, Mask16, Mask16}};
        std::array<uint8_t, 6> rgbwaf{{Mask, Mask, Mask, Mask, Mask, Mask}};

        bool operator==(const Colour &o) const
        {
            return type == o.type && x == o.x && y == o.y && tc == o.tc && primary == o.primary && rgbwaf == o.rgbwaf;
        }
        bool operator!=(const Colour &o) const { return !(*this == o); }
    };

    struct State
    {
        uint8_t shortAddress = Mask;
        uint32_t randomAddress = 0xFFFFFF;
        uint32_t searchAddress = 0xFFFFFF;
        bool initialising = false;
        bool withdrawn = false;
        uint8_t dtr0 = 0, dtr1 = 0, dtr2 = 0;
        uint8_t actualLevel = 254;
        uint8_t lastActiveLevel = 254;
        uint8_t physicalMinLevel = 1;
        uint8_t minLevel = 1;
        uint8_t maxLevel = 254;
        uint8_t powerOnLevel = 254;
        uint8_t systemFailureLevel = 254;
        uint8_t fadeTime = 0;
        uint8_t fadeRate = 7;
        uint8_t extendedFadeTime = 0;
        uint8_t operatingMode = 0;
        uint16_t groups = 0;
        std::array<uint8_t, 16> scenes{};
        bool resetState = true;
        bool powerFailure = true;
        bool writeEnabled = false;
        bool identifying = false;
        uint8_t versionNumber = 8;
        std::vector<uint8_t> deviceTypes;
        // Device type 6.
        uint8_t dimmingCurve = 0;
        uint8_t fastFadeTime = 0;
        uint8_t minFastFadeTime = 4;
        bool currentProtectorEnabled = true;
        // Device type 8.
        uint8_t colourTypeFeatures = 0;
        uint8_t gearFeatures = 0;
        Colour actualColour;
        Colour temporaryColour;
        Colour reportColour;
        Colour powerOnColour;
        Colour systemFailureColour;
        std::array<Colour, 16> sceneColours;
        std::array<uint8_t, Bank0Last + 1> bank0{};
        std::array<uint8_t, Bank1Last + 1> bank1{};
    };

    SimDaliGear(const SimDaliGearConfig &config, int index);

    // A frame on the bus, from `lineStart` to `lineEnd` on the line's time
    // (the forward frame alone); every gear sees every frame. Answers the
    // backward frame's byte, or -1 for none.
    int receive(const Frlk_DaliFrame &frame, std::chrono::nanoseconds lineStart, std::chrono::nanoseconds lineEnd);
    // The bus power came back: the power-on level and colour apply.
    void powerUp();

    const State &state() const { return m_state; }
    bool hasDeviceType(int type) const;

private:
    int receiveSpecial(uint8_t a, uint8_t b, int deviceType, bool repeated);
    int receiveCommand(uint8_t b, int deviceType, bool repeated);
    int receiveDt6(uint8_t b, bool repeated);
    int receiveDt8(uint8_t b, bool repeated);
    bool isAddressed(uint8_t a) const;
    void setLevel(uint8_t level);
    void applyColour(const Colour &c);
    Colour storedFromTemporary();
    void resetVariables();
    int colourValue(uint8_t selector);
    int answerWord(uint16_t v);
    uint32_t nextRandomAddress();

    State m_state;
    const uint32_t m_seed;
    const int m_index;
    uint32_t m_randomCount = 0;
    // The previous frame and when it ended, for the commands that only act
    // when sent twice.
    uint32_t m_lastFrame = 0xFFFFFFFF;
    std::chrono::nanoseconds m_lastFrameEnd{0};
    bool m_armed = false;
    int m_armedDeviceType = -1;
    // ENABLE DEVICE TYPE applies to the next frame only.
    int m_enabledDeviceType = -1;
    // QUERY NEXT DEVICE TYPE walks the list after QUERY DEVICE TYPE.
    int m_nextDeviceType = -1;
};

} // namespace sim
} // namespace ferrolink
