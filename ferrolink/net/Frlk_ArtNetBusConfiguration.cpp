#include "Frlk_ArtNetBusConfiguration.h"

#include "Frlk_FerrolinkPrivate.h"

Frlk_ArtNetBusConfiguration::Frlk_ArtNetBusConfiguration(Frlk_FerrolinkPrivate *context)
    : Frlk_BusConfiguration(context, Frlk_BT_Artnet)
{
}

Frlk_ArtNetBusConfiguration::~Frlk_ArtNetBusConfiguration() = default;

Frlk_Device *Frlk_ArtNetBusConfiguration::addNode(const Frlk_HostAddress &ipAddress, const Frlk_HostAddress &netmask,
                                                  uint16_t port)
{
    return context()->addArtNetNode(ipAddress, netmask, port);
}
