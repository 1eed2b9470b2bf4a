/*
 * Fills the command catalogue once at construction and converts the colour part of level-preset
 * records to DaliColor values and back. The conversions are static and keep no state: one reads a
 * record, one writes it, and two return copies adjusted to what gear is sent or holds. In byte
 * channels 255 stands for "no change", in 16-bit values 65535, and a record whose colour values
 * are all of that kind reads back as no colour.
 */
#include "GW_DaliTypesAndConstants.h"

#include "DaliColorCct.h"
#include "DaliColorMask.h"
#include "DaliColorNoColor.h"
#include "DaliColorPrimaryN.h"
#include "DaliColorRgbwaf.h"
#include "DaliColorXy.h"
#include "GW_DaliCommandInfos.h"

#include <cstring>

namespace {

// A channel level as the record's one byte holds it. 255 is the gear's "no
// change" and goes back as it came; a level above one byte is a full one,
// never its low byte (which could read as anything, 255 included).
uint8_t levelByte(int level)
{
    // The test is strict so that 255 passes through: 255 stays 255, 256 and 300 become 254, and -5
    // becomes 0 below.
    if (level > 255)
        return 254;
    return uint8_t(qMax(0, level));
}

} // namespace

GW_DaliTypesAndConstants::GW_DaliTypesAndConstants(QObject *parent) : QObject(parent)
{
    // The standard, DT6 and DT8 tables go into one list one after another. A skipped id leaves no
    // gap, so the row of an entry is not its command id.
    for (int id = 0; id <= 295; ++id) {
        const Frlk_DaliTypeAndConstant::Frlk_DaliCommandInfos infos =
            Frlk_DaliTypeAndConstant::getDaliCommandInfos(Frlk_DaliTypeAndConstant::Frlk_DaliCommandId(id));
        // Application-extended commands come from the device-type tables.
        if (int(infos.type) == CT_STANDARD_APPEXT)
            continue;
        m_daliCommands.append(new GW_DaliCommandInfos(infos, this));
    }
    for (int id = 0; id <= 23; ++id)
        m_daliCommands.append(new GW_DaliCommandInfos(
            Frlk_DaliTypeAndConstant::getDaliCommandDt6Infos(Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt6Id(id)),
            this));
    for (int id = 0; id <= 27; ++id)
        m_daliCommands.append(new GW_DaliCommandInfos(
            Frlk_DaliTypeAndConstant::getDaliCommandDt8Infos(Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt8Id(id)),
            this));
}

GW_DaliTypesAndConstants::~GW_DaliTypesAndConstants()
{
    // Emptied in the destructor body, while this object is still whole; its members and then the
    // QObject base with its children go afterwards.
    m_daliCommands.clear();
}

QSharedPointer<DaliColor> GW_DaliTypesAndConstants::daliColorFromLevelPreset(
    const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset)
{
    switch (preset.getColourType()) {
    case Frlk_DaliLevelPreset::CT_XY: {
        // Both coordinates must be 65535 to mean no colour; a record with only one of them at
        // 65535 still gives an xy colour.
        if (preset.getX() == 65535 && preset.getY() == 65535)
            return QSharedPointer<DaliColorNoColor>::create();
        auto xy = QSharedPointer<DaliColorXy>::create();
        xy->setXBinary(preset.getX());
        xy->setYBinary(preset.getY());
        return xy;
    }
    case Frlk_DaliLevelPreset::CT_TC: {
        if (preset.getMirek() == 65535)
            return QSharedPointer<DaliColorNoColor>::create();
        auto cct = QSharedPointer<DaliColorCct>::create();
        cct->setMirekValue(preset.getMirek());
        return cct;
    }
    case Frlk_DaliLevelPreset::CT_PRIMARY_N: {
        // One channel other than 255 is enough to keep the whole colour, and the channels at 255
        // are then copied as they are. With 255 in all six there is nothing to set.
        bool allMask = true;
        for (int c = 0; c < 6; ++c)
            allMask = allMask && preset.getPrimaryN(c) == 255;
        if (allMask)
            return QSharedPointer<DaliColorNoColor>::create();
        auto primary = QSharedPointer<DaliColorPrimaryN>::create();
        for (int c = 0; c < 6; ++c)
            primary->setChannel(c, preset.getPrimaryN(c));
        return primary;
    }
    case Frlk_DaliLevelPreset::CT_RGBWAF: {
        bool allMask = true;
        for (int c = 0; c < 6; ++c)
            allMask = allMask && preset.getRgbwaf(c) == 255;
        if (allMask)
            return QSharedPointer<DaliColorNoColor>::create();
        auto rgbwaf = QSharedPointer<DaliColorRgbwaf>::create();
        rgbwaf->setRed(preset.getRgbwaf(0));
        rgbwaf->setGreen(preset.getRgbwaf(1));
        rgbwaf->setBlue(preset.getRgbwaf(2));
        rgbwaf->setWhite(preset.getRgbwaf(3));
        rgbwaf->setAmber(preset.getRgbwaf(4));
        rgbwaf->setFreeColor(preset.getRgbwaf(5));
        return rgbwaf;
    }
    case Frlk_DaliLevelPreset::CT_MASK:
        return QSharedPointer<DaliColorMask>::create();
    default:
        return {};
    }
}

Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset GW_DaliTypesAndConstants::levelPresetWithDaliColor(
    const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset, QSharedPointer<DaliColor> color)
{
    Frlk_DaliLevelPreset result = preset;
    // Byte 0 holds the level and stays. The rest is zeroed first, so no byte of the former colour
    // survives when the new type uses fewer bytes. With a null colour or a mode not handled below,
    // the record goes back in this state.
    std::memset(result.bytes + 1, 0, Frlk_DaliLevelPreset::Size - 1);
    if (!color)
        return result;
    // The casts below are unchecked and rely on getColorMode() matching the object's real class.
    switch (color->getColorMode()) {
    case DaliColor::CM_MASK:
        result.setColourType(Frlk_DaliLevelPreset::CT_MASK);
        break;
    case DaliColor::CM_NO_COLOR:
        // No colour is written as a colour temperature of 65535, whatever type the record had
        // before. An xy record of 65535/65535 that is read and written back therefore changes its
        // type but still reads as no colour.
        result.setColourType(Frlk_DaliLevelPreset::CT_TC);
        result.setMirek(65535);
        break;
    case DaliColor::CM_CCT:
        result.setColourType(Frlk_DaliLevelPreset::CT_TC);
        result.setMirek(uint16_t(static_cast<DaliColorCct *>(color.data())->getMirekValue()));
        break;
    case DaliColor::CM_RGBWAF: {
        const auto *rgbwaf = static_cast<DaliColorRgbwaf *>(color.data());
        result.setColourType(Frlk_DaliLevelPreset::CT_RGBWAF);
        const int levels[6] = {rgbwaf->getRed(),   rgbwaf->getGreen(), rgbwaf->getBlue(),
                               rgbwaf->getWhite(), rgbwaf->getAmber(), rgbwaf->getFreeColor()};
        for (int c = 0; c < 6; ++c)
            result.setRgbwaf(c, levelByte(levels[c]));
        break;
    }
    case DaliColor::CM_XY: {
        const auto *xy = static_cast<DaliColorXy *>(color.data());
        result.setColourType(Frlk_DaliLevelPreset::CT_XY);
        result.setX(uint16_t(xy->getXBinary()));
        result.setY(uint16_t(xy->getYBinary()));
        break;
    }
    case DaliColor::CM_PRIMARY_N: {
        const auto *primary = static_cast<DaliColorPrimaryN *>(color.data());
        result.setColourType(Frlk_DaliLevelPreset::CT_PRIMARY_N);
        for (int c = 0; c < 6; ++c)
            result.setPrimaryN(c, levelByte(primary->getChannel(c)));
        break;
    }
    default:
        break;
    }
    return result;
}

QSharedPointer<DaliColor> GW_DaliTypesAndConstants::byteColourAsSent(const DaliColor *color)
{
    if (!color)
        return {};
    // Works on a clone, so the caller's colour keeps its byte levels. Colours other than primary N
    // come back as plain copies.
    QSharedPointer<DaliColor> sent(color->clone());
    if (auto *primary = qobject_cast<DaliColorPrimaryN *>(sent.data())) {
        for (int c = 0; c < DaliColorPrimaryN::ChannelTotal; ++c) {
            const uint8_t level = levelByte(primary->getChannel(c));
            // A level of 254 becomes 254 * 258 = 65532 and 127 becomes 32766, so no real level can
            // reach 65535, which is kept for "no change".
            primary->setChannel(c, level == 255 ? 0xFFFF : level * 258);
        }
    }
    return sent;
}

Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset GW_DaliTypesAndConstants::levelPresetAsHeld(
    const Frlk_DaliTypeAndConstant::Frlk_DaliLevelPreset &preset, int rgbwafChannels, int primaries)
{
    Frlk_DaliLevelPreset held = preset;
    if (held.getColourType() == Frlk_DaliLevelPreset::CT_RGBWAF) {
        // With 3 channels, red, green and blue stay and indexes 3 to 5 become 255. A count of 6 or
        // more changes nothing; 0 or a negative count masks all six, which
        // daliColorFromLevelPreset reads as no colour.
        for (int c = qMax(0, rgbwafChannels); c < 6; ++c)
            held.setRgbwaf(c, 255);
    } else if (held.getColourType() == Frlk_DaliLevelPreset::CT_PRIMARY_N) {
        for (int c = qMax(0, primaries); c < 6; ++c)
            held.setPrimaryN(c, 255);
    }
    return held;
}
