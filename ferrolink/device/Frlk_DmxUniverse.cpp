#include "Frlk_DmxUniverse.h"

#include "Frlk_Device.h"
#include "Frlk_Rdm.h"
#include "Frlk_SecuredBuffer.h"

#include <algorithm>

Frlk_DmxUniverse::Frlk_DmxUniverse(Frlk_Device *device, int index, uint16_t networkUniverse,
                                   unsigned modeMask)
    : m_device(device), m_index(index), m_modeMask(modeMask), m_networkUniverse(networkUniverse)
{
    // Large enough for an sACN data packet, the largest frame we build.
    m_packet.reserve(640);
    m_rdm.reset(new Frlk_Rdm(this));
}

Frlk_DmxUniverse::~Frlk_DmxUniverse() = default;

unsigned Frlk_DmxUniverse::maskOf(Frlk_DmxIoMode mode)
{
    switch (mode) {
    case Frlk_DMXIO_Output: return 1u;
    case Frlk_DMXIO_Input: return 2u;
    case Frlk_DMXIO_Rdm: return 4u;
    case Frlk_DMXIO_NotSet: return 0u;
    }
    return 0u;
}

bool Frlk_DmxUniverse::isIoModeSupported(Frlk_DmxIoMode mode) const
{
    const unsigned bit = maskOf(mode);
    return bit != 0 && (m_modeMask & bit) != 0;
}

bool Frlk_DmxUniverse::setIoMode(Frlk_DmxIoMode mode)
{
    if (mode != Frlk_DMXIO_NotSet && !isIoModeSupported(mode)) {
        FRLK_SET_ERROR(Frlk_Error_FeatureNotSupported,
                       "DMX universe " + std::to_string(m_index) + " does not support I/O mode "
                           + std::to_string(static_cast<int>(mode)));
        return false;
    }
    if (m_mode.exchange(mode) != mode)
        m_device->ioModeChanged(*this);
    return true;
}

bool Frlk_DmxUniverse::output(const Frlk_SecuredBuffer &frame)
{
    if (getIoMode() != Frlk_DMXIO_Output) {
        FRLK_SET_ERROR(Frlk_Error_WrongDmxIoMode, "DMX universe " + std::to_string(m_index) + " is not an output");
        return false;
    }
    if (!m_device->isUsable()) {
        if (m_device->getDeviceState() == Frlk_DS_Destroyed)
            FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "Device disconnected [" + m_device->getPathUid() + "]");
        else
            FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceNotOpen, "Device not open [" + m_device->getPathUid() + "]");
        return false;
    }
    const uint32_t size = std::min(frame.getSize(), MaxFrameSize);
    std::lock_guard<std::mutex> lock(m_outputMutex);
    return m_device->writeDmxFrame(*this, frame.getData(), size);
}

void Frlk_DmxUniverse::deliverInput(const uint8_t *data, uint32_t size)
{
    if (getIoMode() != Frlk_DMXIO_Input || !m_device->isUsable() || !hasDmxInCallBacks())
        return;
    const Frlk_SecuredBuffer frame(data, std::min(size, MaxFrameSize));
    fireDmxIn(m_device, m_index, this, frame);
}
