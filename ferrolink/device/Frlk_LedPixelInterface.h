#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_LedPixelOutput.h"
#include "Frlk_Types.h"

#include <memory>
#include <vector>

// The LED-pixel (SPI) outputs of a device (interface 33). A device may carry
// more outputs than its licence lets this program drive; only the first
// getAuthorizedOutputsCount() are handed out.
class Frlk_LedPixelInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_LedPixel;
    // Most outputs one device carries.
    static constexpr int MaxOutputs = 64;

    // Builds `outputCount` outputs (at most MaxOutputs), all sending to sink.
    Frlk_LedPixelInterface(Frlk_Device *device, int outputCount, int authorizedCount,
                           const Frlk_LedPixelOutput::Sink &sink);
    ~Frlk_LedPixelInterface() override;

    int getOutputsCount() const { return int(m_outputs.size()); }
    int getAuthorizedOutputsCount() const { return m_authorized; }
    // Null outside the authorised outputs.
    std::shared_ptr<Frlk_LedPixelOutput> getOutput(int index) const;

private:
    std::vector<std::shared_ptr<Frlk_LedPixelOutput>> m_outputs;
    int m_authorized = 0;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_LedPixel>
{
    using type = Frlk_LedPixelInterface;
};
