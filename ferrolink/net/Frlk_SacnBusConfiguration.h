#pragma once

#include "Frlk_BusConfiguration.h"
#include "Frlk_HostAddress.h"

#include <cstdint>

class Frlk_Device;

// sACN nodes added by address: a unicast address, or a multicast address in
// 239.255.0.0/16 to send each universe to its own multicast group.
class Frlk_SacnBusConfiguration : public Frlk_BusConfiguration
{
public:
    static constexpr uint16_t DefaultPort = 5568;

    explicit Frlk_SacnBusConfiguration(Frlk_FerrolinkPrivate *context);
    ~Frlk_SacnBusConfiguration() override;

    // The node at that address (the existing one when already listed; its
    // port is updated); null when the address or port is missing or the
    // sACN bus is not active.
    Frlk_Device *addNode(const Frlk_HostAddress &ipAddress, const Frlk_HostAddress &netmask,
                         uint16_t port = DefaultPort);
};
