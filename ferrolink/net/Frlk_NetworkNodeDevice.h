#pragma once

#include "Frlk_Device.h"
#include "Frlk_HostAddress.h"

#include <cstdint>
#include <string>

class Frlk_DmxInOutInterface;

// A DMX-over-IP node reached by its address (Art-Net or sACN). Holds what
// every such node has: its address, an Ethernet interface describing it, and
// the hand-over of received frames to the universes listening on them.
class Frlk_NetworkNodeDevice : public Frlk_Device
{
public:
    ~Frlk_NetworkNodeDevice() override;

    const Frlk_HostAddress &getIpAddress() const { return m_ip; }

protected:
    // Adds the Ethernet interface (address and mask) as the first interface.
    Frlk_NetworkNodeDevice(Frlk_FerrolinkPrivate *context, const Identity &identity, const Frlk_HostAddress &ip,
                           const Frlk_HostAddress &mask);

    // Identity of a network node: uid is the address, name the protocol's
    // node name followed by the address.
    static Identity nodeIdentity(Frlk_BusType busType, Frlk_DeviceTypeId typeId, const std::string &pathUid,
                                 const Frlk_HostAddress &ip, const std::string &nodeName);

    // Passes a received frame to every universe of dmx with that network
    // universe number.
    static void deliverToUniverses(Frlk_DmxInOutInterface &dmx, uint16_t networkUniverse, const uint8_t *data,
                                   uint32_t size);

private:
    const Frlk_HostAddress m_ip;
};
