#pragma once

#include "Frlk_DaliLevelPreset.h"
#include "Frlk_DaliTarget.h"
#include "Frlk_DaliTypeAndConstant.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

// One DALI control gear on a bus, as the library last read it.
//
// The get... calls answer from the cache and never wait for the bus, also
// while a bus operation (on this gear or a discovery) runs. The bus
// operations write to the gear, read the result back into the cache and
// answer whether it all went out; false with the reason in the last error.
class Frlk_DaliFixture : public Frlk_DaliTarget
{
public:
    using Frlk_DaliFixtureType = Frlk_DaliTypeAndConstant::Frlk_DaliFixtureType;

    Frlk_DaliFixture(const std::weak_ptr<Frlk_DaliUniverse> &universe, uint8_t shortAddress);
    ~Frlk_DaliFixture() override;

    Frlk_DaliDestination getDestination() const override;

    // Cached: fades (the fade time and rate codes 0-15; the extended fade
    // time as base 1-16 and multiplier 0-4, base 0 when it is off).
    uint8_t getFadeTime() const;
    uint8_t getFadeRate() const;
    uint8_t getExtendedFadeTimeBase() const;
    uint8_t getExtendedFadeTimeMultiplier() const;
    // The byte as the gear keeps it: multiplier << 4 | (base - 1).
    uint8_t getExtendedFadeTimeValue() const;

    // Cached: device types and their settings.
    Frlk_DaliDeviceTypeInfos getFixtureType() const;
    bool isFixtureType(int deviceType) const;
    // The device types by name, joined with ", ".
    std::string getFixtureTypeToString() const;

    // Cached: levels; the preset records carry the colour of colour gear
    // (colour type 0 for other gear).
    uint8_t getPhysicalMinLevel() const;
    uint8_t getMinLevel() const;
    uint8_t getMaxLevel() const;
    Frlk_DaliLevelPreset getPowerOnLevel() const;
    Frlk_DaliLevelPreset getSystemFailureLevel() const;
    Frlk_DaliLevelPreset getCurrentLevel() const;

    // Cached: identity. Short address 255 when the gear has none any more.
    uint8_t getOperatingMode() const;
    uint8_t getShortAddress() const;
    uint32_t getRandomAddress() const;
    uint8_t getFixtureVersionNumber() const;

    // Cached: groups 0-15 and scenes 0-15 (level 255 when the gear is not
    // in the scene).
    bool isFixtureInGroup(int group) const;
    Frlk_DaliLevelPreset getScenePreset(int scene) const;

    // Bus: reading.
    // Everything the cache holds: identity, device types, fades, levels,
    // groups and the 16 scenes.
    bool refreshInformations();
    // The actual level, and with `colour` the actual colour of colour gear.
    bool refreshCurrentLevel(bool colour = true);
    bool refreshScenes();

    // Bus: levels (0-254; 255 for the power-on and system-failure levels
    // means "no change").
    bool setMinLevel(int level);
    bool setMaxLevel(int level);
    bool setPowerOnLevel(int level);
    bool setSystemFailureLevel(int level);

    // Bus: fades. Fade time and rate 0-15; extended fade time as base 1-16
    // and multiplier 0-4 (base 0: off), or as the raw byte; fast fade time
    // (device type 6) 0 or 4-27.
    bool setFadeTime(int fadeTime);
    bool setFadeRate(int fadeRate);
    bool setExtendedFadeTime(int base, int multiplier);
    bool setExtendedFadeTimeValue(int raw);
    bool setFastFadeTime(int fastFadeTime);

    // Bus: groups and scenes.
    bool addToGroup(int group);
    bool removeFromGroup(int group);
    // Stores the preset's level (and its colour on colour gear) as scene n.
    bool setScenePreset(int scene, const Frlk_DaliLevelPreset &preset);
    bool removeFromScene(int scene);

    // Bus: addressing and modes.
    bool changeOperatingMode(int mode);
    // Moves the gear to short address 0-63; the gear already there, if
    // any, takes this gear's old address (a swap).
    bool changeShortAddress(int shortAddress);
    // The gear keeps no short address (and leaves the bus's list).
    bool resetShortAddress();
    // Device type 6: 0 logarithmic, 1 linear.
    bool changeDimmingCurve(int curve);

private:
    friend class Frlk_DaliUniverse;
    friend class Frlk_DaliGroup;

    struct Cache
    {
        uint8_t shortAddress = 255;
        uint32_t randomAddress = 0xFFFFFF;
        uint8_t versionNumber = 0;
        Frlk_DaliDeviceTypeInfos types;
        uint8_t physicalMinLevel = 1;
        uint8_t minLevel = 1;
        uint8_t maxLevel = 254;
        uint8_t fadeTime = 0;
        uint8_t fadeRate = 7;
        uint8_t extendedFadeTime = 0;
        uint8_t operatingMode = 0;
        uint16_t groups = 0;
        Frlk_DaliLevelPreset powerOn;
        Frlk_DaliLevelPreset systemFailure;
        Frlk_DaliLevelPreset current;
        std::array<Frlk_DaliLevelPreset, 16> scenes;
    };

    Cache cache() const;
    template <class F>
    void updateCache(F &&change)
    {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        change(m_cache);
    }
    // The bus reads behind refreshInformations and refreshScenes, for a
    // gear at `address` (the discovery reads new gear through them too).
    static bool readInformations(Frlk_DaliUniverse::Transaction &t, uint8_t address, Cache &c);
    static bool readScenes(Frlk_DaliUniverse::Transaction &t, uint8_t address, Cache &c);
    static bool readScene(Frlk_DaliUniverse::Transaction &t, uint8_t address, const Cache &c, int scene,
                          Frlk_DaliLevelPreset &preset);
    // The colour a query of a stored level just put in the report colour.
    static bool readReportColour(Frlk_DaliUniverse::Transaction &t, uint8_t address, const Cache &c,
                                 Frlk_DaliLevelPreset &preset);
    static bool readActualColour(Frlk_DaliUniverse::Transaction &t, uint8_t address, const Cache &c,
                                 Frlk_DaliLevelPreset &preset);
    // Sends the preset's colour as the temporary colour (nothing for
    // colour type 0 or MASK, or gear without colour).
    static bool sendTemporaryColour(Frlk_DaliUniverse::Transaction &t, uint8_t address, const Cache &c,
                                    const Frlk_DaliLevelPreset &preset);
    // A configuration command with DTR0 = value, sent twice, and the query
    // that reads the result back.
    bool storeWithDtr0(uint8_t value, uint8_t opcode, uint8_t queryOpcode, uint8_t Cache::*field);
    // The bus exchange of an operation on this gear, with its address.
    bool onBus(const std::function<bool(Frlk_DaliUniverse::Transaction &, uint8_t address)> &exchange);
    void setCache(const Cache &c);

    mutable std::mutex m_cacheMutex;
    Cache m_cache;
};
