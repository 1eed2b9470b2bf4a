#include "Frlk_DaliFixture.h"

#include "Frlk_DaliUniverse.h"

#include <algorithm>
#include <string>

namespace {

// Opcodes of IEC 62386-102 used here.
constexpr uint8_t FRLK_DALIF_SET_OPERATING_MODE = 0x23;
constexpr uint8_t FRLK_DALIF_SET_MAX_LEVEL = 0x2A;
constexpr uint8_t FRLK_DALIF_SET_MIN_LEVEL = 0x2B;
constexpr uint8_t FRLK_DALIF_SET_SYSTEM_FAILURE_LEVEL = 0x2C;
constexpr uint8_t FRLK_DALIF_SET_POWER_ON_LEVEL = 0x2D;
constexpr uint8_t FRLK_DALIF_SET_FADE_TIME = 0x2E;
constexpr uint8_t FRLK_DALIF_SET_FADE_RATE = 0x2F;
constexpr uint8_t FRLK_DALIF_SET_EXTENDED_FADE_TIME = 0x30;
constexpr uint8_t FRLK_DALIF_SET_SCENE = 0x40;
constexpr uint8_t FRLK_DALIF_REMOVE_FROM_SCENE = 0x50;
constexpr uint8_t FRLK_DALIF_ADD_TO_GROUP = 0x60;
constexpr uint8_t FRLK_DALIF_REMOVE_FROM_GROUP = 0x70;
constexpr uint8_t FRLK_DALIF_SET_SHORT_ADDRESS = 0x80;
constexpr uint8_t FRLK_DALIF_QUERY_CONTROL_GEAR_PRESENT = 0x91;
constexpr uint8_t FRLK_DALIF_QUERY_VERSION_NUMBER = 0x97;
constexpr uint8_t FRLK_DALIF_QUERY_CONTENT_DTR0 = 0x98;
constexpr uint8_t FRLK_DALIF_QUERY_DEVICE_TYPE = 0x99;
constexpr uint8_t FRLK_DALIF_QUERY_PHYSICAL_MINIMUM = 0x9A;
constexpr uint8_t FRLK_DALIF_QUERY_OPERATING_MODE = 0x9E;
constexpr uint8_t FRLK_DALIF_QUERY_ACTUAL_LEVEL = 0xA0;
constexpr uint8_t FRLK_DALIF_QUERY_MAX_LEVEL = 0xA1;
constexpr uint8_t FRLK_DALIF_QUERY_MIN_LEVEL = 0xA2;
constexpr uint8_t FRLK_DALIF_QUERY_POWER_ON_LEVEL = 0xA3;
constexpr uint8_t FRLK_DALIF_QUERY_SYSTEM_FAILURE_LEVEL = 0xA4;
constexpr uint8_t FRLK_DALIF_QUERY_FADE_TIME_FADE_RATE = 0xA5;
constexpr uint8_t FRLK_DALIF_QUERY_NEXT_DEVICE_TYPE = 0xA7;
constexpr uint8_t FRLK_DALIF_QUERY_EXTENDED_FADE_TIME = 0xA8;
constexpr uint8_t FRLK_DALIF_QUERY_SCENE_LEVEL = 0xB0;
constexpr uint8_t FRLK_DALIF_QUERY_GROUPS_0_7 = 0xC0;
constexpr uint8_t FRLK_DALIF_QUERY_GROUPS_8_15 = 0xC1;
constexpr uint8_t FRLK_DALIF_QUERY_RANDOM_ADDRESS_H = 0xC2;
// Special commands.
constexpr uint8_t FRLK_DALIF_TERMINATE = 0xA1;
constexpr uint8_t FRLK_DALIF_INITIALISE = 0xA5;
constexpr uint8_t FRLK_DALIF_SEARCHADDRH = 0xB1;
constexpr uint8_t FRLK_DALIF_SEARCHADDRM = 0xB3;
constexpr uint8_t FRLK_DALIF_SEARCHADDRL = 0xB5;
constexpr uint8_t FRLK_DALIF_PROGRAM_SHORT_ADDRESS = 0xB7;
constexpr uint8_t FRLK_DALIF_VERIFY_SHORT_ADDRESS = 0xB9;
// Device type 6 (after ENABLE DEVICE TYPE 6).
constexpr uint8_t FRLK_DALIF_DT6_SELECT_DIMMING_CURVE = 0xE3;
constexpr uint8_t FRLK_DALIF_DT6_STORE_FAST_FADE_TIME = 0xE4;
constexpr uint8_t FRLK_DALIF_DT6_QUERY_DIMMING_CURVE = 0xEE;
constexpr uint8_t FRLK_DALIF_DT6_QUERY_FAST_FADE_TIME = 0xFD;
constexpr uint8_t FRLK_DALIF_DT6_QUERY_MIN_FAST_FADE_TIME = 0xFE;
// Device type 8 (after ENABLE DEVICE TYPE 8).
constexpr uint8_t FRLK_DALIF_DT8_SET_TEMPORARY_X = 0xE0;
constexpr uint8_t FRLK_DALIF_DT8_SET_TEMPORARY_Y = 0xE1;
constexpr uint8_t FRLK_DALIF_DT8_SET_TEMPORARY_TC = 0xE7;
constexpr uint8_t FRLK_DALIF_DT8_SET_TEMPORARY_PRIMARY_N = 0xEA;
constexpr uint8_t FRLK_DALIF_DT8_SET_TEMPORARY_RGB = 0xEB;
constexpr uint8_t FRLK_DALIF_DT8_SET_TEMPORARY_WAF = 0xEC;
constexpr uint8_t FRLK_DALIF_DT8_QUERY_COLOUR_STATUS = 0xF8;
constexpr uint8_t FRLK_DALIF_DT8_QUERY_COLOUR_TYPE_FEATURES = 0xF9;
constexpr uint8_t FRLK_DALIF_DT8_QUERY_COLOUR_VALUE = 0xFA;
// QUERY COLOUR VALUE selectors: the actual colour from 0, the report
// colour (the one a query of a stored level brings up) from 224.
constexpr uint8_t FRLK_DALIF_ACTUAL_BASE = 0;
constexpr uint8_t FRLK_DALIF_REPORT_BASE = 224;
constexpr uint8_t FRLK_DALIF_REPORT_COLOUR_TYPE = 240;

uint8_t frlkDaliFPrimaryByte(uint16_t v)
{
    return v == 0xFFFF ? 255 : uint8_t(std::min(254, (v + 129) / 258));
}

uint16_t frlkDaliFPrimaryWord(uint8_t b)
{
    return b == 255 ? 0xFFFF : uint16_t(b * 258);
}

bool frlkDaliFRange(int v, int lo, int hi, const char *what)
{
    if (v >= lo && v <= hi)
        return true;
    FRLK_SET_ERROR(Frlk_Error_InvalidParameter, std::string(what) + " " + std::to_string(v) + " out of "
                                                    + std::to_string(lo) + "-" + std::to_string(hi));
    return false;
}

// Reads the colour at selectors from `base` (x, y, Tc, primaries,
// RGBWAF) of the given type into the preset.
bool frlkDaliFReadColour(Frlk_DaliUniverse::Transaction &t, uint8_t q, uint8_t features, uint8_t type, uint8_t base,
                         Frlk_DaliLevelPreset &preset)
{
    auto value = [&](uint8_t selector, uint8_t &out) {
        return t.dtr0(selector) && t.enableDeviceType(8) && t.queryValue(q, FRLK_DALIF_DT8_QUERY_COLOUR_VALUE, out);
    };
    auto word = [&](uint8_t selector, uint16_t &out) {
        uint8_t msb = 0;
        uint8_t lsb = 0;
        if (!value(selector, msb) || !t.queryValue(q, FRLK_DALIF_QUERY_CONTENT_DTR0, lsb))
            return false;
        out = uint16_t(msb << 8 | lsb);
        return true;
    };
    const uint8_t keep = preset.getLevel();
    preset = Frlk_DaliLevelPreset();
    preset.setLevel(keep);
    preset.setColourType(type);
    uint16_t w = 0;
    switch (type) {
    case Frlk_DaliLevelPreset::CT_XY:
        if (!word(uint8_t(base + 0), w))
            return false;
        preset.setX(w);
        if (!word(uint8_t(base + 1), w))
            return false;
        preset.setY(w);
        return true;
    case Frlk_DaliLevelPreset::CT_TC:
        if (!word(uint8_t(base + 2), w))
            return false;
        preset.setMirek(w);
        return true;
    case Frlk_DaliLevelPreset::CT_PRIMARY_N: {
        const int n = std::min(6, (features >> 2) & 0x07);
        for (int i = 0; i < 6; ++i) {
            if (i >= n) {
                preset.setPrimaryN(i, 255);
                continue;
            }
            if (!word(uint8_t(base + 3 + i), w))
                return false;
            preset.setPrimaryN(i, frlkDaliFPrimaryByte(w));
        }
        return true;
    }
    case Frlk_DaliLevelPreset::CT_RGBWAF: {
        const int n = std::min(6, (features >> 5) & 0x07);
        for (int i = 0; i < 6; ++i) {
            uint8_t b = 255;
            if (i < n && !value(uint8_t(base + 9 + i), b))
                return false;
            preset.setRgbwaf(i, b);
        }
        return true;
    }
    default:
        preset.setColourType(Frlk_DaliLevelPreset::CT_MASK);
        return true;
    }
}

} // namespace

Frlk_DaliFixture::Frlk_DaliFixture(const std::weak_ptr<Frlk_DaliUniverse> &universe, uint8_t shortAddress)
    : Frlk_DaliTarget(universe)
{
    m_cache.shortAddress = shortAddress;
}

Frlk_DaliFixture::~Frlk_DaliFixture() = default;

Frlk_DaliFixture::Cache Frlk_DaliFixture::cache() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache;
}

void Frlk_DaliFixture::setCache(const Cache &c)
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_cache = c;
}

Frlk_DaliDestination Frlk_DaliFixture::getDestination() const
{
    const uint8_t a = getShortAddress();
    return a <= 63 ? Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, a) : Frlk_DaliDestination();
}

// Cached reads ----------------------------------------------------------

uint8_t Frlk_DaliFixture::getFadeTime() const { return cache().fadeTime; }
uint8_t Frlk_DaliFixture::getFadeRate() const { return cache().fadeRate; }

uint8_t Frlk_DaliFixture::getExtendedFadeTimeBase() const
{
    const uint8_t raw = getExtendedFadeTimeValue();
    return ((raw >> 4) & 0x07) == 0 ? 0 : uint8_t((raw & 0x0F) + 1);
}

uint8_t Frlk_DaliFixture::getExtendedFadeTimeMultiplier() const
{
    return (getExtendedFadeTimeValue() >> 4) & 0x07;
}

uint8_t Frlk_DaliFixture::getExtendedFadeTimeValue() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.extendedFadeTime;
}

Frlk_DaliDeviceTypeInfos Frlk_DaliFixture::getFixtureType() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.types;
}

bool Frlk_DaliFixture::isFixtureType(int deviceType) const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.types.hasDeviceType(deviceType);
}

std::string Frlk_DaliFixture::getFixtureTypeToString() const
{
    std::string text;
    for (uint8_t t : getFixtureType().deviceTypes) {
        if (!text.empty())
            text += ", ";
        text += Frlk_DaliTypeAndConstant::getDaliFixtureTypeName(t);
    }
    return text;
}

uint8_t Frlk_DaliFixture::getPhysicalMinLevel() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.physicalMinLevel;
}

uint8_t Frlk_DaliFixture::getMinLevel() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.minLevel;
}

uint8_t Frlk_DaliFixture::getMaxLevel() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.maxLevel;
}

Frlk_DaliLevelPreset Frlk_DaliFixture::getPowerOnLevel() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.powerOn;
}

Frlk_DaliLevelPreset Frlk_DaliFixture::getSystemFailureLevel() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.systemFailure;
}

Frlk_DaliLevelPreset Frlk_DaliFixture::getCurrentLevel() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.current;
}

uint8_t Frlk_DaliFixture::getOperatingMode() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.operatingMode;
}

uint8_t Frlk_DaliFixture::getShortAddress() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.shortAddress;
}

uint32_t Frlk_DaliFixture::getRandomAddress() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.randomAddress;
}

uint8_t Frlk_DaliFixture::getFixtureVersionNumber() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.versionNumber;
}

bool Frlk_DaliFixture::isFixtureInGroup(int group) const
{
    if (group < 0 || group > 15)
        return false;
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return (m_cache.groups >> group) & 1;
}

Frlk_DaliLevelPreset Frlk_DaliFixture::getScenePreset(int scene) const
{
    if (scene < 0 || scene > 15)
        return Frlk_DaliLevelPreset();
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_cache.scenes[size_t(scene)];
}

// Bus reads -------------------------------------------------------------

bool Frlk_DaliFixture::readReportColour(Frlk_DaliUniverse::Transaction &t, uint8_t address, const Cache &c,
                                        Frlk_DaliLevelPreset &preset)
{
    if (!c.types.hasDeviceType(8)) {
        preset.setColourType(Frlk_DaliLevelPreset::CT_NONE);
        return true;
    }
    const uint8_t q = uint8_t(address << 1 | 1);
    uint8_t type = 0;
    if (!t.dtr0(FRLK_DALIF_REPORT_COLOUR_TYPE) || !t.enableDeviceType(8)
        || !t.queryValue(q, FRLK_DALIF_DT8_QUERY_COLOUR_VALUE, type))
        return false;
    return frlkDaliFReadColour(t, q, c.types.colourTypeFeatures, type, FRLK_DALIF_REPORT_BASE, preset);
}

bool Frlk_DaliFixture::readActualColour(Frlk_DaliUniverse::Transaction &t, uint8_t address, const Cache &c,
                                        Frlk_DaliLevelPreset &preset)
{
    if (!c.types.hasDeviceType(8)) {
        preset.setColourType(Frlk_DaliLevelPreset::CT_NONE);
        return true;
    }
    const uint8_t q = uint8_t(address << 1 | 1);
    uint8_t status = 0;
    if (!t.enableDeviceType(8) || !t.queryValue(q, FRLK_DALIF_DT8_QUERY_COLOUR_STATUS, status))
        return false;
    // The active colour type is one of bits 4-7.
    uint8_t type = Frlk_DaliLevelPreset::CT_MASK;
    for (uint8_t bit = 0x10; bit != 0; bit = uint8_t(bit << 1)) {
        if (status & bit) {
            type = bit;
            break;
        }
    }
    return frlkDaliFReadColour(t, q, c.types.colourTypeFeatures, type, FRLK_DALIF_ACTUAL_BASE, preset);
}

bool Frlk_DaliFixture::readInformations(Frlk_DaliUniverse::Transaction &t, uint8_t address, Cache &c)
{
    const uint8_t q = uint8_t(address << 1 | 1);
    uint8_t v = 0;
    c.shortAddress = address;
    c.types = Frlk_DaliDeviceTypeInfos();
    if (!t.queryValue(q, FRLK_DALIF_QUERY_DEVICE_TYPE, v))
        return false;
    if (v == 0xFF) {
        // Several types: the list follows, ended by 254 (at most 16).
        for (int i = 0; i < 16; ++i) {
            uint8_t next = 0;
            if (!t.queryValue(q, FRLK_DALIF_QUERY_NEXT_DEVICE_TYPE, next))
                return false;
            if (next == 0xFE)
                break;
            c.types.deviceTypes.push_back(next);
        }
    } else if (v != 0xFE) {
        c.types.deviceTypes.push_back(v);
    }
    uint8_t h = 0, m = 0, l = 0, groupsLow = 0, groupsHigh = 0, fades = 0;
    if (!t.queryValue(q, FRLK_DALIF_QUERY_VERSION_NUMBER, c.versionNumber)
        || !t.queryValue(q, FRLK_DALIF_QUERY_PHYSICAL_MINIMUM, c.physicalMinLevel)
        || !t.queryValue(q, FRLK_DALIF_QUERY_MIN_LEVEL, c.minLevel)
        || !t.queryValue(q, FRLK_DALIF_QUERY_MAX_LEVEL, c.maxLevel)
        || !t.queryValue(q, FRLK_DALIF_QUERY_FADE_TIME_FADE_RATE, fades)
        || !t.queryValue(q, FRLK_DALIF_QUERY_EXTENDED_FADE_TIME, c.extendedFadeTime)
        || !t.queryValue(q, FRLK_DALIF_QUERY_OPERATING_MODE, c.operatingMode)
        || !t.queryValue(q, FRLK_DALIF_QUERY_GROUPS_0_7, groupsLow)
        || !t.queryValue(q, FRLK_DALIF_QUERY_GROUPS_8_15, groupsHigh)
        || !t.queryValue(q, FRLK_DALIF_QUERY_RANDOM_ADDRESS_H, h)
        || !t.queryValue(q, FRLK_DALIF_QUERY_RANDOM_ADDRESS_H + 1, m)
        || !t.queryValue(q, FRLK_DALIF_QUERY_RANDOM_ADDRESS_H + 2, l))
        return false;
    c.fadeTime = fades >> 4;
    c.fadeRate = fades & 0x0F;
    c.groups = uint16_t(groupsLow | groupsHigh << 8);
    c.randomAddress = uint32_t(h) << 16 | uint32_t(m) << 8 | l;
    if (c.types.hasDeviceType(6)) {
        if (!t.enableDeviceType(6) || !t.queryValue(q, FRLK_DALIF_DT6_QUERY_DIMMING_CURVE, c.types.dimmingCurve)
            || !t.enableDeviceType(6) || !t.queryValue(q, FRLK_DALIF_DT6_QUERY_FAST_FADE_TIME, c.types.fastFadeTime)
            || !t.enableDeviceType(6)
            || !t.queryValue(q, FRLK_DALIF_DT6_QUERY_MIN_FAST_FADE_TIME, c.types.minFastFadeTime))
            return false;
    }
    if (c.types.hasDeviceType(8)) {
        if (!t.enableDeviceType(8)
            || !t.queryValue(q, FRLK_DALIF_DT8_QUERY_COLOUR_TYPE_FEATURES, c.types.colourTypeFeatures))
            return false;
    }
    c.powerOn = Frlk_DaliLevelPreset();
    c.systemFailure = Frlk_DaliLevelPreset();
    c.current = Frlk_DaliLevelPreset();
    uint8_t level = 0;
    if (!t.queryValue(q, FRLK_DALIF_QUERY_POWER_ON_LEVEL, level))
        return false;
    c.powerOn.setLevel(level);
    if (!readReportColour(t, address, c, c.powerOn) || !t.queryValue(q, FRLK_DALIF_QUERY_SYSTEM_FAILURE_LEVEL, level))
        return false;
    c.systemFailure.setLevel(level);
    if (!readReportColour(t, address, c, c.systemFailure) || !t.queryValue(q, FRLK_DALIF_QUERY_ACTUAL_LEVEL, level))
        return false;
    c.current.setLevel(level);
    return readActualColour(t, address, c, c.current);
}

bool Frlk_DaliFixture::readScene(Frlk_DaliUniverse::Transaction &t, uint8_t address, const Cache &c, int scene,
                                 Frlk_DaliLevelPreset &preset)
{
    uint8_t level = 0;
    if (!t.queryValue(uint8_t(address << 1 | 1), uint8_t(FRLK_DALIF_QUERY_SCENE_LEVEL + scene), level))
        return false;
    preset = Frlk_DaliLevelPreset();
    preset.setLevel(level);
    if (level != 255)
        return readReportColour(t, address, c, preset);
    // Not in the scene: no colour either.
    preset.setColourType(c.types.hasDeviceType(8) ? Frlk_DaliLevelPreset::CT_MASK : Frlk_DaliLevelPreset::CT_NONE);
    return true;
}

bool Frlk_DaliFixture::readScenes(Frlk_DaliUniverse::Transaction &t, uint8_t address, Cache &c)
{
    for (int n = 0; n < 16; ++n) {
        if (!readScene(t, address, c, n, c.scenes[size_t(n)]))
            return false;
    }
    return true;
}

bool Frlk_DaliFixture::sendTemporaryColour(Frlk_DaliUniverse::Transaction &t, uint8_t address, const Cache &c,
                                           const Frlk_DaliLevelPreset &preset)
{
    if (!c.types.hasDeviceType(8))
        return true;
    const uint8_t a = uint8_t(address << 1 | 1);
    auto command = [&](uint8_t opcode) { return t.enableDeviceType(8) && t.send(a, opcode); };
    switch (preset.getColourType()) {
    case Frlk_DaliLevelPreset::CT_XY:
        return t.dtr16(preset.getX()) && command(FRLK_DALIF_DT8_SET_TEMPORARY_X) && t.dtr16(preset.getY())
               && command(FRLK_DALIF_DT8_SET_TEMPORARY_Y);
    case Frlk_DaliLevelPreset::CT_TC:
        return t.dtr16(preset.getMirek()) && command(FRLK_DALIF_DT8_SET_TEMPORARY_TC);
    case Frlk_DaliLevelPreset::CT_PRIMARY_N: {
        const int n = std::min(6, (c.types.colourTypeFeatures >> 2) & 0x07);
        for (int i = 0; i < n; ++i) {
            if (!t.dtr16(frlkDaliFPrimaryWord(preset.getPrimaryN(i))) || !t.dtr2(uint8_t(i))
                || !command(FRLK_DALIF_DT8_SET_TEMPORARY_PRIMARY_N))
                return false;
        }
        return true;
    }
    case Frlk_DaliLevelPreset::CT_RGBWAF: {
        if (!t.dtr0(preset.getRgbwaf(0)) || !t.dtr1(preset.getRgbwaf(1)) || !t.dtr2(preset.getRgbwaf(2))
            || !command(FRLK_DALIF_DT8_SET_TEMPORARY_RGB))
            return false;
        if (((c.types.colourTypeFeatures >> 5) & 0x07) <= 3)
            return true;
        return t.dtr0(preset.getRgbwaf(3)) && t.dtr1(preset.getRgbwaf(4)) && t.dtr2(preset.getRgbwaf(5))
               && command(FRLK_DALIF_DT8_SET_TEMPORARY_WAF);
    }
    default: return true; // none or MASK: the temporary colour stays MASK
    }
}

// Bus operations --------------------------------------------------------

bool Frlk_DaliFixture::onBus(const std::function<bool(Frlk_DaliUniverse::Transaction &, uint8_t address)> &exchange)
{
    std::shared_ptr<Frlk_DaliUniverse> u = getParentUniverse();
    if (!u) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "The DALI bus is no longer available");
        return false;
    }
    return u->runOnBus([&](Frlk_DaliUniverse::Transaction &t) {
        const uint8_t a = getShortAddress();
        if (a > 63) {
            FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "The DALI gear has no short address");
            return false;
        }
        return exchange(t, a);
    });
}

bool Frlk_DaliFixture::refreshInformations()
{
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        Cache c = cache();
        // The scenes too: a page that shows what the gear holds must not
        // keep scene levels stored behind its back.
        if (!readInformations(t, a, c) || !readScenes(t, a, c))
            return false;
        setCache(c);
        return true;
    });
}

bool Frlk_DaliFixture::refreshScenes()
{
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        Cache c = cache();
        if (!readScenes(t, a, c))
            return false;
        updateCache([&](Cache &m) { m.scenes = c.scenes; });
        return true;
    });
}

bool Frlk_DaliFixture::refreshCurrentLevel(bool colour)
{
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const Cache c = cache();
        Frlk_DaliLevelPreset current = c.current;
        uint8_t level = 0;
        if (!t.queryValue(uint8_t(a << 1 | 1), FRLK_DALIF_QUERY_ACTUAL_LEVEL, level))
            return false;
        current.setLevel(level);
        if (colour && !readActualColour(t, a, c, current))
            return false;
        updateCache([&](Cache &m) { m.current = current; });
        return true;
    });
}

bool Frlk_DaliFixture::storeWithDtr0(uint8_t value, uint8_t opcode, uint8_t queryOpcode, uint8_t Cache::*field)
{
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        uint8_t back = 0;
        if (!t.dtr0(value) || !t.sendTwice(q, opcode) || !t.queryValue(q, queryOpcode, back))
            return false;
        updateCache([&](Cache &m) { m.*field = back; });
        return true;
    });
}

bool Frlk_DaliFixture::setMinLevel(int level)
{
    return frlkDaliFRange(level, 0, 255, "Level")
           && storeWithDtr0(uint8_t(level), FRLK_DALIF_SET_MIN_LEVEL, FRLK_DALIF_QUERY_MIN_LEVEL, &Cache::minLevel);
}

bool Frlk_DaliFixture::setMaxLevel(int level)
{
    return frlkDaliFRange(level, 0, 255, "Level")
           && storeWithDtr0(uint8_t(level), FRLK_DALIF_SET_MAX_LEVEL, FRLK_DALIF_QUERY_MAX_LEVEL, &Cache::maxLevel);
}

bool Frlk_DaliFixture::setPowerOnLevel(int level)
{
    if (!frlkDaliFRange(level, 0, 255, "Level"))
        return false;
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        const Cache c = cache();
        Frlk_DaliLevelPreset p;
        uint8_t back = 0;
        // The gear stores its temporary colour with the level.
        if (!t.dtr0(uint8_t(level)) || !t.sendTwice(q, FRLK_DALIF_SET_POWER_ON_LEVEL)
            || !t.queryValue(q, FRLK_DALIF_QUERY_POWER_ON_LEVEL, back))
            return false;
        p.setLevel(back);
        if (!readReportColour(t, a, c, p))
            return false;
        updateCache([&](Cache &m) { m.powerOn = p; });
        return true;
    });
}

bool Frlk_DaliFixture::setSystemFailureLevel(int level)
{
    if (!frlkDaliFRange(level, 0, 255, "Level"))
        return false;
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        const Cache c = cache();
        Frlk_DaliLevelPreset p;
        uint8_t back = 0;
        if (!t.dtr0(uint8_t(level)) || !t.sendTwice(q, FRLK_DALIF_SET_SYSTEM_FAILURE_LEVEL)
            || !t.queryValue(q, FRLK_DALIF_QUERY_SYSTEM_FAILURE_LEVEL, back))
            return false;
        p.setLevel(back);
        if (!readReportColour(t, a, c, p))
            return false;
        updateCache([&](Cache &m) { m.systemFailure = p; });
        return true;
    });
}

bool Frlk_DaliFixture::setFadeTime(int fadeTime)
{
    if (!frlkDaliFRange(fadeTime, 0, 15, "Fade time"))
        return false;
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        uint8_t back = 0;
        if (!t.dtr0(uint8_t(fadeTime)) || !t.sendTwice(q, FRLK_DALIF_SET_FADE_TIME)
            || !t.queryValue(q, FRLK_DALIF_QUERY_FADE_TIME_FADE_RATE, back))
            return false;
        updateCache([&](Cache &m) {
            m.fadeTime = back >> 4;
            m.fadeRate = back & 0x0F;
        });
        return true;
    });
}

bool Frlk_DaliFixture::setFadeRate(int fadeRate)
{
    if (!frlkDaliFRange(fadeRate, 0, 15, "Fade rate"))
        return false;
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        uint8_t back = 0;
        if (!t.dtr0(uint8_t(fadeRate)) || !t.sendTwice(q, FRLK_DALIF_SET_FADE_RATE)
            || !t.queryValue(q, FRLK_DALIF_QUERY_FADE_TIME_FADE_RATE, back))
            return false;
        updateCache([&](Cache &m) {
            m.fadeTime = back >> 4;
            m.fadeRate = back & 0x0F;
        });
        return true;
    });
}

bool Frlk_DaliFixture::setExtendedFadeTime(int base, int multiplier)
{
    if (!frlkDaliFRange(base, 0, 16, "Extended fade time base")
        || !frlkDaliFRange(multiplier, 0, 4, "Extended fade time multiplier"))
        return false;
    return setExtendedFadeTimeValue(base == 0 ? 0 : (multiplier << 4 | (base - 1)));
}

bool Frlk_DaliFixture::setExtendedFadeTimeValue(int raw)
{
    return frlkDaliFRange(raw, 0, 255, "Extended fade time")
           && storeWithDtr0(uint8_t(raw), FRLK_DALIF_SET_EXTENDED_FADE_TIME, FRLK_DALIF_QUERY_EXTENDED_FADE_TIME,
                            &Cache::extendedFadeTime);
}

bool Frlk_DaliFixture::setFastFadeTime(int fastFadeTime)
{
    if (!frlkDaliFRange(fastFadeTime, 0, 255, "Fast fade time"))
        return false;
    if (!isFixtureType(6)) {
        FRLK_SET_ERROR(Frlk_Error_FeatureNotSupported, "Fast fade time needs device type 6 gear");
        return false;
    }
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        uint8_t back = 0;
        if (!t.dtr0(uint8_t(fastFadeTime)) || !t.enableDeviceType(6)
            || !t.sendTwice(q, FRLK_DALIF_DT6_STORE_FAST_FADE_TIME) || !t.enableDeviceType(6)
            || !t.queryValue(q, FRLK_DALIF_DT6_QUERY_FAST_FADE_TIME, back))
            return false;
        updateCache([&](Cache &m) { m.types.fastFadeTime = back; });
        return true;
    });
}

bool Frlk_DaliFixture::addToGroup(int group)
{
    if (!frlkDaliFRange(group, 0, 15, "Group"))
        return false;
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        uint8_t bits = 0;
        if (!t.sendTwice(q, uint8_t(FRLK_DALIF_ADD_TO_GROUP + group))
            || !t.queryValue(q, group < 8 ? FRLK_DALIF_QUERY_GROUPS_0_7 : FRLK_DALIF_QUERY_GROUPS_8_15, bits))
            return false;
        const int shift = group < 8 ? 0 : 8;
        updateCache([&](Cache &m) { m.groups = uint16_t((m.groups & ~(0xFF << shift)) | (bits << shift)); });
        return true;
    });
}

bool Frlk_DaliFixture::removeFromGroup(int group)
{
    if (!frlkDaliFRange(group, 0, 15, "Group"))
        return false;
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        uint8_t bits = 0;
        if (!t.sendTwice(q, uint8_t(FRLK_DALIF_REMOVE_FROM_GROUP + group))
            || !t.queryValue(q, group < 8 ? FRLK_DALIF_QUERY_GROUPS_0_7 : FRLK_DALIF_QUERY_GROUPS_8_15, bits))
            return false;
        const int shift = group < 8 ? 0 : 8;
        updateCache([&](Cache &m) { m.groups = uint16_t((m.groups & ~(0xFF << shift)) | (bits << shift)); });
        return true;
    });
}

bool Frlk_DaliFixture::setScenePreset(int scene, const Frlk_DaliLevelPreset &preset)
{
    if (!frlkDaliFRange(scene, 0, 15, "Scene"))
        return false;
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        const Cache c = cache();
        Frlk_DaliLevelPreset back;
        if (!sendTemporaryColour(t, a, c, preset) || !t.dtr0(preset.getLevel())
            || !t.sendTwice(q, uint8_t(FRLK_DALIF_SET_SCENE + scene)) || !readScene(t, a, c, scene, back))
            return false;
        updateCache([&](Cache &m) { m.scenes[size_t(scene)] = back; });
        return true;
    });
}

bool Frlk_DaliFixture::removeFromScene(int scene)
{
    if (!frlkDaliFRange(scene, 0, 15, "Scene"))
        return false;
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        const Cache c = cache();
        Frlk_DaliLevelPreset back;
        if (!t.sendTwice(q, uint8_t(FRLK_DALIF_REMOVE_FROM_SCENE + scene)) || !readScene(t, a, c, scene, back))
            return false;
        updateCache([&](Cache &m) { m.scenes[size_t(scene)] = back; });
        return true;
    });
}

bool Frlk_DaliFixture::changeOperatingMode(int mode)
{
    if (!frlkDaliFRange(mode, 0, 255, "Operating mode"))
        return false;
    if (!storeWithDtr0(uint8_t(mode), FRLK_DALIF_SET_OPERATING_MODE, FRLK_DALIF_QUERY_OPERATING_MODE,
                       &Cache::operatingMode))
        return false;
    if (getOperatingMode() != mode) {
        FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "The DALI gear refused operating mode " + std::to_string(mode));
        return false;
    }
    return true;
}

bool Frlk_DaliFixture::changeDimmingCurve(int curve)
{
    if (!frlkDaliFRange(curve, 0, 255, "Dimming curve"))
        return false;
    if (!isFixtureType(6)) {
        FRLK_SET_ERROR(Frlk_Error_FeatureNotSupported, "The dimming curve needs device type 6 gear");
        return false;
    }
    const bool sent = onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t a) {
        const uint8_t q = uint8_t(a << 1 | 1);
        uint8_t back = 0;
        if (!t.dtr0(uint8_t(curve)) || !t.enableDeviceType(6) || !t.sendTwice(q, FRLK_DALIF_DT6_SELECT_DIMMING_CURVE)
            || !t.enableDeviceType(6) || !t.queryValue(q, FRLK_DALIF_DT6_QUERY_DIMMING_CURVE, back))
            return false;
        updateCache([&](Cache &m) { m.types.dimmingCurve = back; });
        return true;
    });
    if (!sent)
        return false;
    if (getFixtureType().dimmingCurve != curve) {
        FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "The DALI gear refused dimming curve " + std::to_string(curve));
        return false;
    }
    return true;
}

bool Frlk_DaliFixture::changeShortAddress(int shortAddress)
{
    if (!frlkDaliFRange(shortAddress, 0, 63, "Short address"))
        return false;
    std::shared_ptr<Frlk_DaliUniverse> u = getParentUniverse();
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t old) {
        const uint8_t target = uint8_t(shortAddress);
        if (target == old)
            return true;
        std::shared_ptr<Frlk_DaliFixture> other = u->getFixture(target);
        if (other.get() == this)
            other = nullptr;
        const uint8_t programmed = uint8_t(target << 1 | 1);
        if (other) {
            // The gear at the target address first gives it up.
            if (!t.dtr0(0xFF) || !t.sendTwice(programmed, FRLK_DALIF_SET_SHORT_ADDRESS))
                return false;
        }
        if (!t.dtr0(programmed) || !t.sendTwice(uint8_t(old << 1 | 1), FRLK_DALIF_SET_SHORT_ADDRESS))
            return false;
        bool present = false;
        if (!t.queryYes(programmed, FRLK_DALIF_QUERY_CONTROL_GEAR_PRESENT, present))
            return false;
        if (!present) {
            FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "The DALI gear did not take short address "
                                                           + std::to_string(shortAddress));
            return false;
        }
        updateCache([&](Cache &m) { m.shortAddress = target; });
        u->rekeyFixture(this, old, target);
        if (!other)
            return true;
        // Then it takes the old address, found by its random address among
        // the gear without one.
        const uint32_t r = other->getRandomAddress();
        const uint8_t oldProgrammed = uint8_t(old << 1 | 1);
        Frlk_DaliReply verify;
        const bool moved = t.send(FRLK_DALIF_TERMINATE, 0x00) && t.sendTwice(FRLK_DALIF_INITIALISE, 0xFF)
                           && t.send(FRLK_DALIF_SEARCHADDRH, uint8_t(r >> 16))
                           && t.send(FRLK_DALIF_SEARCHADDRM, uint8_t(r >> 8))
                           && t.send(FRLK_DALIF_SEARCHADDRL, uint8_t(r))
                           && t.send(FRLK_DALIF_PROGRAM_SHORT_ADDRESS, oldProgrammed)
                           && t.exchange(Frlk_DaliFrame::gear(FRLK_DALIF_VERIFY_SHORT_ADDRESS, oldProgrammed), verify);
        t.send(FRLK_DALIF_TERMINATE, 0x00);
        if (!moved || verify.kind != Frlk_DaliReply::Answer) {
            other->updateCache([](Cache &m) { m.shortAddress = 255; });
            u->rekeyFixture(other.get(), old, 255);
            if (moved)
                FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "The DALI gear that had short address "
                                                               + std::to_string(shortAddress)
                                                               + " is left without a short address");
            return false;
        }
        other->updateCache([&](Cache &m) { m.shortAddress = old; });
        return true;
    });
}

bool Frlk_DaliFixture::resetShortAddress()
{
    std::shared_ptr<Frlk_DaliUniverse> u = getParentUniverse();
    return onBus([&](Frlk_DaliUniverse::Transaction &t, uint8_t old) {
        const uint8_t q = uint8_t(old << 1 | 1);
        bool present = true;
        if (!t.dtr0(0xFF) || !t.sendTwice(q, FRLK_DALIF_SET_SHORT_ADDRESS)
            || !t.queryYes(q, FRLK_DALIF_QUERY_CONTROL_GEAR_PRESENT, present))
            return false;
        if (present) {
            FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "A DALI gear still answers at short address "
                                                           + std::to_string(old));
            return false;
        }
        updateCache([](Cache &m) { m.shortAddress = 255; });
        u->rekeyFixture(this, old, 255);
        return true;
    });
}
