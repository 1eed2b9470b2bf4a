#include "Frlk_DmxInOutInterface.h"

#include "Frlk_Device.h"
#include "Frlk_DmxUniverse.h"

Frlk_DmxInOutInterface::Frlk_DmxInOutInterface(Frlk_Device *device)
    : Frlk_Interface(device, InterfaceType)
{
}

Frlk_DmxInOutInterface::~Frlk_DmxInOutInterface() = default;

int Frlk_DmxInOutInterface::getUniverseCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_universes.size());
}

Frlk_DmxUniverse *Frlk_DmxInOutInterface::getUniverse(int index, bool) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_universes.size())) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No DMX universe " + std::to_string(index));
        return nullptr;
    }
    return m_universes[size_t(index)].get();
}

bool Frlk_DmxInOutInterface::frameCompletion(uint32_t timeoutMs)
{
    Frlk_Device *device = getDevice();
    if (!device->isUsable()) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceNotOpen, "Device not open [" + device->getPathUid() + "]");
        return false;
    }
    return device->completeFrame(timeoutMs);
}

Frlk_DmxUniverse *Frlk_DmxInOutInterface::appendUniverse(uint16_t networkUniverse, unsigned modeMask)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int index = static_cast<int>(m_universes.size());
    m_universes.emplace_back(new Frlk_DmxUniverse(getDevice(), index, networkUniverse, modeMask));
    return m_universes.back().get();
}

int Frlk_DmxInOutInterface::findOrAppendUniverse(uint16_t networkUniverse, unsigned modeMask)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < m_universes.size(); ++i) {
        if (m_universes[i]->getNetworkUniverse() == networkUniverse)
            return static_cast<int>(i);
    }
    const int index = static_cast<int>(m_universes.size());
    m_universes.emplace_back(new Frlk_DmxUniverse(getDevice(), index, networkUniverse, modeMask));
    return index;
}

Frlk_DmxUniverse *Frlk_DmxInOutInterface::findByNetworkUniverse(uint16_t networkUniverse, int *index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < m_universes.size(); ++i) {
        if (m_universes[i]->getNetworkUniverse() == networkUniverse) {
            if (index)
                *index = static_cast<int>(i);
            return m_universes[i].get();
        }
    }
    return nullptr;
}
