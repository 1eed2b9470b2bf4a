/*
 * Keeps one device's network configuration in memory behind a mutex: the getters and
 * readConfiguration copy from it, and writeConfiguration replaces it as a whole. The read-only
 * flag is const, so it is tested without the lock.
 */
#include "Frlk_EthernetInterface.h"

#include "Frlk_Device.h"

Frlk_EthernetInterface::Frlk_EthernetInterface(Frlk_Device *device, const Configuration &configuration,
                                               bool writable)
    : Frlk_Interface(device, InterfaceType), m_writable(writable), m_configuration(configuration)
{
}

Frlk_EthernetInterface::~Frlk_EthernetInterface() = default;

Frlk_HostAddress Frlk_EthernetInterface::getIpAddress() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returned by value while the lock is held, since writeConfiguration may replace the field
    // right afterwards.
    return m_configuration.ipAddress;
}

Frlk_HostAddress Frlk_EthernetInterface::getNetmask() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_configuration.netmask;
}

bool Frlk_EthernetInterface::readConfiguration(int port, Configuration &configuration) const
{
    if (port != 0) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No Ethernet port " + std::to_string(port));
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The whole structure is copied under one lock, so its fields come from the same write.
    configuration = m_configuration;
    return true;
}

bool Frlk_EthernetInterface::writeConfiguration(int port, const Configuration &configuration)
{
    if (port != 0) {
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "No Ethernet port " + std::to_string(port));
        return false;
    }
    if (!m_writable) {
        FRLK_SET_ERROR(Frlk_Error_FeatureNotSupported, "The network configuration of this device is read-only");
        return false;
    }
    if (!getDevice()->isOpen()) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceNotOpen, "Device not open [" + getDevice()->getPathUid() + "]");
        return false;
    }
    if (!configuration.dhcp && (configuration.ipAddress.isNull() || configuration.netmask.isNull())) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "A fixed address needs an IP address and a mask");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_configuration = configuration;
    return true;
}
