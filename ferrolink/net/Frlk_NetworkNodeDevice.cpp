/*
 * Common base of the DMX-over-IP nodes: it registers an Ethernet interface at construction, builds
 * the identity that derived classes pass to the constructor, and routes received frames to
 * matching universes. Nothing is sent or opened here.
 */
#include "Frlk_NetworkNodeDevice.h"

#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_EthernetInterface.h"

Frlk_NetworkNodeDevice::Frlk_NetworkNodeDevice(Frlk_FerrolinkPrivate *context, const Identity &identity,
                                               const Frlk_HostAddress &ip, const Frlk_HostAddress &mask)
    : Frlk_Device(context, identity, Frlk_DS_Closed), m_ip(ip)
{
    Frlk_EthernetInterface::Configuration c;
    c.ipAddress = ip;
    c.netmask = mask;
    addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_EthernetInterface(this, c, false)));
}

Frlk_NetworkNodeDevice::~Frlk_NetworkNodeDevice() = default;

// Static because a derived constructor calls it while building the arguments for this base class,
// before the object exists. The caller chooses pathUid, while uid and the end of the name both
// come from the address.
Frlk_Device::Identity Frlk_NetworkNodeDevice::nodeIdentity(Frlk_BusType busType, Frlk_DeviceTypeId typeId,
                                                           const std::string &pathUid, const Frlk_HostAddress &ip,
                                                           const std::string &nodeName)
{
    Identity id;
    id.busType = busType;
    id.typeId = typeId;
    id.pathUid = pathUid;
    id.uid = ip.toString();
    id.name = Frlk_WString::fromUtf8(nodeName + " " + ip.toString());
    id.family = Frlk_DFT_NetworkNode;
    return id;
}

void Frlk_NetworkNodeDevice::deliverToUniverses(Frlk_DmxInOutInterface &dmx, uint16_t networkUniverse,
                                                const uint8_t *data, uint32_t size)
{
    const int count = dmx.getUniverseCount();
    // The loop goes on after a match because nothing here makes network universe numbers unique:
    // if entries 0 and 2 both carry universe 7, both get the frame.
    for (int i = 0; i < count; ++i) {
        Frlk_DmxUniverse *u = dmx.getUniverse(i);
        if (u && u->getNetworkUniverse() == networkUniverse)
            deliverDmxInput(*u, data, size);
    }
}
