/*
 * Keeps the node's display name under its own mutex and passes changes on to the device.
 */
#include "Frlk_SacnInterface.h"

#include "Frlk_Device.h"

Frlk_SacnInterface::Frlk_SacnInterface(Frlk_Device *device, const std::string &name)
    : Frlk_Interface(device, InterfaceType), m_name(name)
{
}

Frlk_SacnInterface::~Frlk_SacnInterface() = default;

std::string Frlk_SacnInterface::getName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_name;
}

bool Frlk_SacnInterface::setName(const std::string &name)
{
    {
        // The lock ends before the device is called, so code reached from there can call getName
        // without deadlocking.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_name = name;
    }
    getDevice()->setName(Frlk_WString::fromUtf8(name));
    return true;
}
