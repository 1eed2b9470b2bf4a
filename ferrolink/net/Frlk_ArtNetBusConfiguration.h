#pragma once

#include "Frlk_BusConfiguration.h"
#include "Frlk_HostAddress.h"

class Frlk_Device;

// Art-Net nodes added by address. They stay listed across enumerations
// whether or not they answer ArtPoll.
class Frlk_ArtNetBusConfiguration : public Frlk_BusConfiguration
{
public:
    explicit Frlk_ArtNetBusConfiguration(Frlk_FerrolinkPrivate *context);
    ~Frlk_ArtNetBusConfiguration() override;

    // The node at that address (the existing one when already listed); null
    // when the address is missing or the Art-Net bus is not active.
    Frlk_Device *addNode(const Frlk_HostAddress &ipAddress, const Frlk_HostAddress &netmask);
};
