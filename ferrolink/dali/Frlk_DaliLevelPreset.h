#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// What a DALI gear holds for one of its stored levels (a scene, the power-on
// and system-failure levels) or shows as its current level: the light level
// and, for colour gear (device type 8), the colour. Twenty bytes, multi-byte
// fields little-endian:
//   [0] level (0-254, 255 MASK: no change)
//   [1] colour type: 0 none, 16 xy, 32 colour temperature, 64 primary N,
//       128 RGBWAF, 255 MASK
//   [2-3] x, [4-5] y (0-65535 for 0-1), [6-7] colour temperature (mirek)
//   [8-13] primary N levels 0-5, [14-19] red, green, blue, white, amber,
//       free colour
struct Frlk_DaliLevelPreset
{
    enum ColourType : uint8_t {
        CT_NONE = 0,
        CT_XY = 16,
        CT_TC = 32,
        CT_PRIMARY_N = 64,
        CT_RGBWAF = 128,
        CT_MASK = 255
    };
    static constexpr uint8_t Mask = 255;
    static constexpr size_t Size = 20;

    // A new record sets nothing: level and colour type MASK, as colour gear
    // reports a stored level without colour (non-colour gear reads back
    // colour type 0).
    uint8_t bytes[Size] = {Mask, CT_MASK};

    uint8_t getLevel() const { return bytes[0]; }
    void setLevel(uint8_t level) { bytes[0] = level; }
    uint8_t getColourType() const { return bytes[1]; }
    void setColourType(uint8_t type) { bytes[1] = type; }
    uint16_t getX() const { return word(2); }
    void setX(uint16_t x) { setWord(2, x); }
    uint16_t getY() const { return word(4); }
    void setY(uint16_t y) { setWord(4, y); }
    uint16_t getMirek() const { return word(6); }
    void setMirek(uint16_t mirek) { setWord(6, mirek); }
    // Channel 0-5; out of range reads 0 and writes nothing.
    uint8_t getPrimaryN(int channel) const { return channel >= 0 && channel < 6 ? bytes[8 + channel] : 0; }
    void setPrimaryN(int channel, uint8_t level)
    {
        if (channel >= 0 && channel < 6)
            bytes[8 + channel] = level;
    }
    // Channel 0-5: red, green, blue, white, amber, free colour.
    uint8_t getRgbwaf(int channel) const { return channel >= 0 && channel < 6 ? bytes[14 + channel] : 0; }
    void setRgbwaf(int channel, uint8_t level)
    {
        if (channel >= 0 && channel < 6)
            bytes[14 + channel] = level;
    }

    bool operator==(const Frlk_DaliLevelPreset &other) const
    {
        return std::memcmp(bytes, other.bytes, Size) == 0;
    }
    bool operator!=(const Frlk_DaliLevelPreset &other) const { return !(*this == other); }

private:
    uint16_t word(size_t at) const { return uint16_t(bytes[at] | (bytes[at + 1] << 8)); }
    void setWord(size_t at, uint16_t v)
    {
        bytes[at] = uint8_t(v);
        bytes[at + 1] = uint8_t(v >> 8);
    }
};

static_assert(sizeof(Frlk_DaliLevelPreset) == Frlk_DaliLevelPreset::Size, "a level preset is 20 bytes");
