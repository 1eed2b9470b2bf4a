#include "Frlk_RdmConstant.h"

const std::map<uint16_t, std::string> Frlk_RdmConstant::categoryMap = {
    {0x0000, "PRODUCT_CATEGORY_NOT_DECLARED"},
    {0x0100, "PRODUCT_CATEGORY_FIXTURE"},
    {0x0101, "PRODUCT_CATEGORY_FIXTURE_FIXED"},
    {0x0102, "PRODUCT_CATEGORY_FIXTURE_MOVING_YOKE"},
    {0x0103, "PRODUCT_CATEGORY_FIXTURE_MOVING_MIRROR"},
    {0x01FF, "PRODUCT_CATEGORY_FIXTURE_OTHER"},
    {0x0200, "PRODUCT_CATEGORY_FIXTURE_ACCESSORY"},
    {0x0201, "PRODUCT_CATEGORY_FIXTURE_ACCESSORY_COLOR"},
    {0x0202, "PRODUCT_CATEGORY_FIXTURE_ACCESSORY_YOKE"},
    {0x0203, "PRODUCT_CATEGORY_FIXTURE_ACCESSORY_MIRROR"},
    {0x0204, "PRODUCT_CATEGORY_FIXTURE_ACCESSORY_EFFECT"},
    {0x0205, "PRODUCT_CATEGORY_FIXTURE_ACCESSORY_BEAM"},
    {0x02FF, "PRODUCT_CATEGORY_FIXTURE_ACCESSORY_OTHER"},
    {0x0300, "PRODUCT_CATEGORY_PROJECTOR"},
    {0x0301, "PRODUCT_CATEGORY_PROJECTOR_FIXED"},
    {0x0302, "PRODUCT_CATEGORY_PROJECTOR_MOVING_YOKE"},
    {0x0303, "PRODUCT_CATEGORY_PROJECTOR_MOVING_MIRROR"},
    {0x03FF, "PRODUCT_CATEGORY_PROJECTOR_OTHER"},
    {0x0400, "PRODUCT_CATEGORY_ATMOSPHERIC"},
    {0x0401, "PRODUCT_CATEGORY_ATMOSPHERIC_EFFECT"},
    {0x0402, "PRODUCT_CATEGORY_ATMOSPHERIC_PYRO"},
    {0x04FF, "PRODUCT_CATEGORY_ATMOSPHERIC_OTHER"},
    {0x0500, "PRODUCT_CATEGORY_DIMMER"},
    {0x0501, "PRODUCT_CATEGORY_DIMMER_AC_INCANDESCENT"},
    {0x0502, "PRODUCT_CATEGORY_DIMMER_AC_FLUORESCENT"},
    {0x0503, "PRODUCT_CATEGORY_DIMMER_AC_COLDCATHODE"},
    {0x0504, "PRODUCT_CATEGORY_DIMMER_AC_NONDIM"},
    {0x0505, "PRODUCT_CATEGORY_DIMMER_AC_ELV"},
    {0x0506, "PRODUCT_CATEGORY_DIMMER_AC_OTHER"},
    {0x0507, "PRODUCT_CATEGORY_DIMMER_DC_LEVEL"},
    {0x0508, "PRODUCT_CATEGORY_DIMMER_DC_PWM"},
    {0x0509, "PRODUCT_CATEGORY_DIMMER_CS_LED"},
    {0x05FF, "PRODUCT_CATEGORY_DIMMER_OTHER"},
    {0x0600, "PRODUCT_CATEGORY_POWER"},
    {0x0601, "PRODUCT_CATEGORY_POWER_CONTROL"},
    {0x0602, "PRODUCT_CATEGORY_POWER_SOURCE"},
    {0x06FF, "PRODUCT_CATEGORY_POWER_OTHER"},
    {0x0700, "PRODUCT_CATEGORY_SCENIC"},
    {0x0701, "PRODUCT_CATEGORY_SCENIC_DRIVE"},
    {0x07FF, "PRODUCT_CATEGORY_SCENIC_OTHER"},
    {0x0800, "PRODUCT_CATEGORY_DATA"},
    {0x0801, "PRODUCT_CATEGORY_DATA_DISTRIBUTION"},
    {0x0802, "PRODUCT_CATEGORY_DATA_CONVERSION"},
    {0x08FF, "PRODUCT_CATEGORY_DATA_OTHER"},
    {0x0900, "PRODUCT_CATEGORY_AV"},
    {0x0901, "PRODUCT_CATEGORY_AV_AUDIO"},
    {0x0902, "PRODUCT_CATEGORY_AV_VIDEO"},
    {0x09FF, "PRODUCT_CATEGORY_AV_OTHER"},
    {0x0A00, "PRODUCT_CATEGORY_MONITOR"},
    {0x0A01, "PRODUCT_CATEGORY_MONITOR_ACLINEPOWER"},
    {0x0A02, "PRODUCT_CATEGORY_MONITOR_DCPOWER"},
    {0x0A03, "PRODUCT_CATEGORY_MONITOR_ENVIRONMENTAL"},
    {0x0AFF, "PRODUCT_CATEGORY_MONITOR_OTHER"},
    {0x7000, "PRODUCT_CATEGORY_CONTROL"},
    {0x7001, "PRODUCT_CATEGORY_CONTROL_CONTROLLER"},
    {0x7002, "PRODUCT_CATEGORY_CONTROL_BACKUPDEVICE"},
    {0x70FF, "PRODUCT_CATEGORY_CONTROL_OTHER"},
    {0x7100, "PRODUCT_CATEGORY_TEST"},
    {0x7101, "PRODUCT_CATEGORY_TEST_EQUIPMENT"},
    {0x71FF, "PRODUCT_CATEGORY_TEST_EQUIPMENT_OTHER"},
    {0x7FFF, "PRODUCT_CATEGORY_OTHER"},
};

std::string Frlk_RdmConstant::sensorTypeName(uint8_t type)
{
    static const char *const names[] = {"TEMPERATURE",        "VOLTAGE",          "CURRENT",
                                        "FREQUENCY",          "RESISTANCE",       "PRESSURE",
                                        "MASS",               "DISTANCE",         "WAVE",
                                        "LUMINOUS_INTENSITY", "LUMINOUS_FLUX",    "ILLUMINANCE",
                                        "CHROMINANCE_RED",    "CHROMINANCE_GREEN", "CHROMINANCE_BLUE",
                                        "CONTACTS",           "MEMORY",           "ITEMS",
                                        "HUMIDITY",           "COUNTER_16BIT"};
    if (type < sizeof(names) / sizeof(names[0]))
        return names[type];
    return "OTHER";
}

std::string Frlk_RdmConstant::unitText(uint8_t unit)
{
    static const char *const units[] = {"",     "\xC2\xB0" "C",     "V DC", "V AC peak", "V AC rms", "A DC", "A AC peak",
                                        "A AC rms", "Hz", "Ohm",  "W",         "kg",       "m",    "m2",
                                        "m3",   "kg/m3", "m/s",  "m/s2",      "N",        "J",    "Pa",
                                        "s",    "deg",   "sr",   "cd",        "lm",       "lx",   "IRE",
                                        "B"};
    if (unit < sizeof(units) / sizeof(units[0]))
        return units[unit];
    return std::string();
}

int Frlk_RdmConstant::prefixExponent(uint8_t prefix)
{
    static const int small[] = {0, -1, -2, -3, -6, -9, -12, -15, -18, -21, -24};
    static const int large[] = {1, 2, 3, 6, 9, 12, 15, 18, 21, 24};
    if (prefix < sizeof(small) / sizeof(small[0]))
        return small[prefix];
    if (prefix >= 0x11 && prefix < 0x11 + sizeof(large) / sizeof(large[0]))
        return large[prefix - 0x11];
    return 0;
}

std::string Frlk_RdmConstant::prefixText(uint8_t prefix)
{
    return "(10 ^" + std::to_string(prefixExponent(prefix)) + ")";
}
