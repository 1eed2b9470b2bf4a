#include "Frlk_LedPixelInterface.h"

#include <algorithm>

Frlk_LedPixelInterface::Frlk_LedPixelInterface(Frlk_Device *device, int outputCount, int authorizedCount,
                                               const Frlk_LedPixelOutput::Sink &sink)
    : Frlk_Interface(device, InterfaceType)
{
    const int n = std::max(0, std::min(outputCount, MaxOutputs));
    for (int i = 0; i < n; ++i)
        m_outputs.push_back(std::make_shared<Frlk_LedPixelOutput>(device, i, sink));
    m_authorized = std::max(0, std::min(authorizedCount, n));
}

Frlk_LedPixelInterface::~Frlk_LedPixelInterface() = default;

std::shared_ptr<Frlk_LedPixelOutput> Frlk_LedPixelInterface::getOutput(int index) const
{
    if (index < 0 || index >= m_authorized)
        return nullptr;
    return m_outputs[size_t(index)];
}
