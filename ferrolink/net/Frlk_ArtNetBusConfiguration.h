#pragma once

#include "Frlk_BusConfiguration.h"
#include "Frlk_HostAddress.h"

#include <cstdint>

class Frlk_Device;

// Art-Net nodes added by address. They stay listed across enumerations
// whether or not they answer ArtPoll.
class Frlk_ArtNetBusConfiguration : public Frlk_BusConfiguration
{
public:
    static constexpr uint16_t DefaultPort = 6454;

    explicit Frlk_ArtNetBusConfiguration(Frlk_FerrolinkPrivate *context);
    ~Frlk_ArtNetBusConfiguration() override;

    // The node at that address (the existing one when already listed; a
    // port given is its port from then on); null when the address is
    // missing or the Art-Net bus is not active. Port 0: the destination
    // port of the network settings.
    Frlk_Device *addNode(const Frlk_HostAddress &ipAddress, const Frlk_HostAddress &netmask, uint16_t port = 0);
};
