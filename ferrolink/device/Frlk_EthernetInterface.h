#pragma once

#include "Frlk_HostAddress.h"
#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <mutex>
#include <string>
#include <vector>

// Network identity and configuration of a device (interface 1). Network
// nodes found or created by the library describe their address here and
// refuse configuration writes.
class Frlk_EthernetInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_Ethernet;

    // Configuration of one network port, read and written as a whole.
    struct Configuration
    {
        bool enabled = true;
        bool dhcp = false;
        Frlk_HostAddress ipAddress;
        Frlk_HostAddress netmask;
        Frlk_HostAddress gateway;
        std::vector<Frlk_HostAddress> dnsServers;
        std::string hostName;
    };

    Frlk_EthernetInterface(Frlk_Device *device, const Configuration &configuration, bool writable);
    ~Frlk_EthernetInterface() override;

    virtual Frlk_HostAddress getIpAddress() const;
    virtual Frlk_HostAddress getNetmask() const;

    // Only port 0 exists.
    bool readConfiguration(int port, Configuration &configuration) const;
    // Needs the device open; refused on read-only devices.
    bool writeConfiguration(int port, const Configuration &configuration);

private:
    const bool m_writable;
    mutable std::mutex m_mutex;
    Configuration m_configuration;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_Ethernet>
{
    using type = Frlk_EthernetInterface;
};
