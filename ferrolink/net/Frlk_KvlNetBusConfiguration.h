#pragma once

#include "Frlk_BusConfiguration.h"
#include "Frlk_HostAddress.h"

#include <cstdint>
#include <string>

class Frlk_Device;

// Devices of the maker's network bus reached by address rather than found by
// discovery.
class Frlk_KvlNetBusConfiguration : public Frlk_BusConfiguration
{
public:
    static constexpr uint16_t DefaultPort = 5000;

    // Where a device answers and the credential it wants.
    class ManualDeviceReference
    {
    public:
        ManualDeviceReference(const Frlk_HostAddress &ipAddress, uint16_t port = DefaultPort,
                              const std::string &user = "software", const std::string &password = std::string());

        const Frlk_HostAddress &getIpAddress() const { return m_ip; }
        uint16_t getPort() const { return m_port; }
        const std::string &getUser() const { return m_user; }
        const std::string &getPassword() const { return m_password; }

    private:
        Frlk_HostAddress m_ip;
        uint16_t m_port;
        std::string m_user;
        std::string m_password;
    };

    explicit Frlk_KvlNetBusConfiguration(Frlk_FerrolinkPrivate *context);
    ~Frlk_KvlNetBusConfiguration() override;

    // The device answering at that address, listed and given the credential;
    // null (error 6) when nothing answers there.
    Frlk_Device *addManualDevice(const ManualDeviceReference &reference);
};
