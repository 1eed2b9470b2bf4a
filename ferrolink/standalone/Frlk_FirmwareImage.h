#pragma once

#include "Frlk_Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The firmware images the library carries, one per device type, each with
// the length and CRC-32 it was published with. An update checks the image
// of the device's type before anything is sent to the device: a damaged or
// truncated image, one above the size bound, or none for the type, is
// refused.
class Frlk_FirmwareImage
{
public:
    static constexpr uint64_t MaxLength = uint64_t(16) << 20;

    // Replaces the image kept for that type.
    static void setImage(Frlk_DeviceTypeId type, const std::vector<uint8_t> &data, uint64_t declaredLength,
                         uint32_t declaredChecksum);
    // An image whose declared length and checksum are those of its data.
    static void setImage(Frlk_DeviceTypeId type, const std::vector<uint8_t> &data);
    static void removeImage(Frlk_DeviceTypeId type);
    static void clearImages();
    static bool hasImage(Frlk_DeviceTypeId type);
    // True when the type has a sound image; else false with the reason in
    // why (no image of the type is a reason too).
    static bool check(Frlk_DeviceTypeId type, std::string &why);

    static uint32_t crc32(const uint8_t *data, size_t size);
};
