#pragma once

#include "Frlk_LedPixelTypesAndConstants.h"
#include "Frlk_Object.h"

#include <functional>
#include <mutex>

class Frlk_Device;
class Frlk_SecuredBuffer;

// One LED-pixel (SPI) output of a device. Outputs belong to their device's
// LED-pixel interface and are handed out by shared pointer.
class Frlk_LedPixelOutput : public Frlk_Object
{
public:
    using OutputConfig = Frlk_LedPixelTypesAndConstants::OutputConfig;
    // Where a configuration (pixels null) or a pixel frame (config null)
    // goes; answers false with the error set when the hardware refused it.
    using Sink = std::function<bool(const Frlk_LedPixelOutput &output, const OutputConfig *config,
                                    const uint8_t *pixels, uint32_t size)>;

    Frlk_LedPixelOutput(Frlk_Device *device, int index, Sink sink);
    ~Frlk_LedPixelOutput() override;

    Frlk_LedPixelOutput(const Frlk_LedPixelOutput &) = delete;
    Frlk_LedPixelOutput &operator=(const Frlk_LedPixelOutput &) = delete;

    Frlk_Device *getDevice() const { return m_device; }
    int getIndex() const { return m_index; }

    // Needs the device open and a valid configuration (see
    // OutputConfig::isValid); the output keeps the last accepted one.
    bool sendConfiguration(const OutputConfig &config);
    bool isConfigured() const;
    OutputConfig getConfiguration() const;

    // Sends one frame of channel values. Needs the device open. A frame
    // longer than the configured channel count (or than MaxChannelCount
    // before any configuration) is cut to it.
    bool sendPixels(const Frlk_SecuredBuffer &pixels);

private:
    bool deviceIsUsable() const;

    Frlk_Device *const m_device;
    const int m_index;
    const Sink m_sink;
    mutable std::mutex m_mutex;
    bool m_configured = false;
    OutputConfig m_config;
};
