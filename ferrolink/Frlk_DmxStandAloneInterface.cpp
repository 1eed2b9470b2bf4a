/*
 * Shares a backend with its other owners and asks it for the channel count on each call, so no
 * copy can go stale; the backend must not be null.
 */
#include "Frlk_DmxStandAloneInterface.h"

#include "Frlk_StandAloneBackend.h"

Frlk_DmxStandAloneInterface::CallBackOnProgress::~CallBackOnProgress() = default;

Frlk_DmxStandAloneInterface::Frlk_DmxStandAloneInterface(Frlk_Device *device, int interfaceType,
                                                         const std::shared_ptr<Frlk_StandAloneBackend> &backend)
    : Frlk_Interface(device, interfaceType), m_backend(backend)
{
}

Frlk_DmxStandAloneInterface::~Frlk_DmxStandAloneInterface() = default;

uint32_t Frlk_DmxStandAloneInterface::getChannelCount() const
{
    return m_backend->standAloneChannelCount();
}
