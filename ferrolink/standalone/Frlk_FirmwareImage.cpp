#include "Frlk_FirmwareImage.h"

#include <map>
#include <mutex>

namespace {

struct Image
{
    std::vector<uint8_t> data;
    uint64_t declaredLength = 0;
    uint32_t declaredChecksum = 0;
};

std::mutex &imageMutex()
{
    static std::mutex m;
    return m;
}

std::map<int, Image> &images()
{
    static std::map<int, Image> map;
    return map;
}

} // namespace

void Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId type, const std::vector<uint8_t> &data, uint64_t declaredLength,
                                  uint32_t declaredChecksum)
{
    std::lock_guard<std::mutex> lock(imageMutex());
    images()[int(type)] = Image{data, declaredLength, declaredChecksum};
}

void Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId type, const std::vector<uint8_t> &data)
{
    setImage(type, data, data.size(), crc32(data.data(), data.size()));
}

void Frlk_FirmwareImage::removeImage(Frlk_DeviceTypeId type)
{
    std::lock_guard<std::mutex> lock(imageMutex());
    images().erase(int(type));
}

void Frlk_FirmwareImage::clearImages()
{
    std::lock_guard<std::mutex> lock(imageMutex());
    images().clear();
}

bool Frlk_FirmwareImage::hasImage(Frlk_DeviceTypeId type)
{
    std::lock_guard<std::mutex> lock(imageMutex());
    return images().count(int(type)) > 0;
}

bool Frlk_FirmwareImage::check(Frlk_DeviceTypeId type, std::string &why)
{
    std::lock_guard<std::mutex> lock(imageMutex());
    const auto it = images().find(int(type));
    if (it == images().end()) {
        // Nothing to check what would be sent against: never sent unchecked.
        why = "no firmware image is known for this device type";
        return false;
    }
    const Image &image = it->second;
    if (image.declaredLength > MaxLength || image.data.size() > MaxLength) {
        why = "the image is larger than " + std::to_string(MaxLength) + " bytes";
        return false;
    }
    if (image.data.size() != image.declaredLength) {
        why = "the image holds " + std::to_string(image.data.size()) + " of its " +
              std::to_string(image.declaredLength) + " bytes";
        return false;
    }
    if (crc32(image.data.data(), image.data.size()) != image.declaredChecksum) {
        why = "the image checksum does not match";
        return false;
    }
    return true;
}

uint32_t Frlk_FirmwareImage::crc32(const uint8_t *data, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
