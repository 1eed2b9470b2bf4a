/*
 * Passes a device address, port, user and password on to the library context, which does the
 * actual work of adding the device. ManualDeviceReference keeps its own copies of the strings, so
 * the caller's may go away once it is built.
 */
#include "Frlk_KvlNetBusConfiguration.h"

#include "Frlk_FerrolinkPrivate.h"

Frlk_KvlNetBusConfiguration::ManualDeviceReference::ManualDeviceReference(const Frlk_HostAddress &ipAddress,
                                                                        uint16_t port, const std::string &user,
                                                                        const std::string &password)
    : m_ip(ipAddress), m_port(port), m_user(user), m_password(password)
{
}

Frlk_KvlNetBusConfiguration::Frlk_KvlNetBusConfiguration(Frlk_FerrolinkPrivate *context)
    : Frlk_BusConfiguration(context, Frlk_BT_KvlNet)
{
}

Frlk_KvlNetBusConfiguration::~Frlk_KvlNetBusConfiguration() = default;

Frlk_Device *Frlk_KvlNetBusConfiguration::addManualDevice(const ManualDeviceReference &reference)
{
    // The context's result is returned unchanged, so a null reaches the caller as it is.
    return context()->addKvlNetDevice(reference.getIpAddress(), reference.getPort(), reference.getUser(),
                                      reference.getPassword());
}
