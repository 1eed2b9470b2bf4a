#include "Frlk_LedPixelOutput.h"

#include "Frlk_Device.h"
#include "Frlk_SecuredBuffer.h"

#include <algorithm>

Frlk_LedPixelOutput::Frlk_LedPixelOutput(Frlk_Device *device, int index, Sink sink)
    : m_device(device), m_index(index), m_sink(std::move(sink))
{
}

Frlk_LedPixelOutput::~Frlk_LedPixelOutput() = default;

bool Frlk_LedPixelOutput::deviceIsUsable() const
{
    if (!m_device)
        return false;
    const Frlk_DeviceState s = m_device->getDeviceState();
    return s == Frlk_DS_Open || s == Frlk_DS_OpenPartial;
}

bool Frlk_LedPixelOutput::sendConfiguration(const OutputConfig &config)
{
    if (!deviceIsUsable()) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceNotOpen,
                       "Device not open [" + (m_device ? m_device->getPathUid() : std::string()) + "]");
        return false;
    }
    if (!config.isValid()) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "Invalid LED-pixel configuration for output "
                                                        + std::to_string(m_index));
        return false;
    }
    if (m_sink && !m_sink(*this, &config, nullptr, 0))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_config = config;
    m_configured = true;
    return true;
}

bool Frlk_LedPixelOutput::isConfigured() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_configured;
}

Frlk_LedPixelOutput::OutputConfig Frlk_LedPixelOutput::getConfiguration() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_config;
}

bool Frlk_LedPixelOutput::sendPixels(const Frlk_SecuredBuffer &pixels)
{
    if (!deviceIsUsable()) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceNotOpen,
                       "Device not open [" + (m_device ? m_device->getPathUid() : std::string()) + "]");
        return false;
    }
    uint32_t limit = Frlk_LedPixelTypesAndConstants::MaxChannelCount;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_configured)
            limit = m_config.getChannelCount();
    }
    const uint32_t size = std::min(pixels.getSize(), limit);
    return !m_sink || m_sink(*this, nullptr, pixels.getData(), size);
}
