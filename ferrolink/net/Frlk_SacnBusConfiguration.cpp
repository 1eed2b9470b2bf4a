/*
 * Hands manually added sACN nodes to the library context, which looks up or creates the device and
 * reports failure as null; this class holds no node list itself.
 */
#include "Frlk_SacnBusConfiguration.h"

#include "Frlk_FerrolinkPrivate.h"

Frlk_SacnBusConfiguration::Frlk_SacnBusConfiguration(Frlk_FerrolinkPrivate *context)
    : Frlk_BusConfiguration(context, Frlk_BT_Sacn)
{
}

Frlk_SacnBusConfiguration::~Frlk_SacnBusConfiguration() = default;

Frlk_Device *Frlk_SacnBusConfiguration::addNode(const Frlk_HostAddress &ipAddress, const Frlk_HostAddress &netmask,
                                                uint16_t port)
{
    return context()->addSacnNode(ipAddress, netmask, port);
}
