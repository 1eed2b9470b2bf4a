#include "Frlk_ArtNetNodeDevice.h"

#include "Frlk_ArtNetInterface.h"
#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_FerrolinkPrivate.h"
#include "Frlk_VirtualArtNetInterface.h"

std::string Frlk_ArtNetNodeDevice::pathUidFor(const Frlk_HostAddress &ip)
{
    return "ArtNet:" + ip.toString();
}

Frlk_ArtNetNodeDevice::Frlk_ArtNetNodeDevice(Frlk_FerrolinkPrivate *context, const Frlk_HostAddress &ip,
                                             const Frlk_HostAddress &mask, bool manual, uint16_t port)
    : Frlk_NetworkNodeDevice(context,
                             nodeIdentity(Frlk_BT_Artnet, Frlk_DT_ArtNetNode, pathUidFor(ip), ip, "Art-Net node"),
                             ip, mask)
    , m_mask(mask)
    , m_manual(manual)
    , m_port(port)
{
    Frlk_ArtNetInterface::NodeInfo info;
    auto artNet = std::unique_ptr<Frlk_ArtNetInterface>(new Frlk_ArtNetInterface(this, info));
    m_artNet = artNet.get();
    addInterface(std::move(artNet));

    auto dmx = std::unique_ptr<Frlk_DmxInOutInterface>(new Frlk_DmxInOutInterface(this));
    m_dmx = dmx.get();
    addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_VirtualArtNetInterface(this, m_dmx)));
    addInterface(std::move(dmx));
}

Frlk_ArtNetNodeDevice::~Frlk_ArtNetNodeDevice() = default;

uint16_t Frlk_ArtNetNodeDevice::destinationPort() const
{
    const uint16_t own = m_port.load();
    return own != 0 ? own : context()->network().artNetDestinationPort();
}

bool Frlk_ArtNetNodeDevice::takesPartInSync() const
{
    return m_artNet->getSyncOption();
}

void Frlk_ArtNetNodeDevice::updateFromPollReply(const Frlk_ArtNetPacket::PollReply &reply)
{
    Frlk_ArtNetInterface::NodeInfo info;
    info.net = reply.net;
    info.portUniverses = reply.portUniverses;
    info.shortName = reply.shortName;
    info.longName = reply.longName;
    const bool unnamed = m_artNet->getName().empty();
    m_artNet->updateNodeInfo(info);
    if (unnamed && !reply.shortName.empty())
        m_artNet->setName(reply.shortName);
}

void Frlk_ArtNetNodeDevice::deliverArtDmx(uint16_t portAddress, const uint8_t *data, uint32_t size)
{
    deliverToUniverses(*m_dmx, portAddress, data, size);
}

Frlk_ErrorCode Frlk_ArtNetNodeDevice::openBackend(bool)
{
    return context()->network().ensureArtNet() ? Frlk_Error_NoError : Frlk_Error_Network_InvalidSocket;
}

bool Frlk_ArtNetNodeDevice::writeDmxFrame(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size)
{
    std::vector<uint8_t> &packet = packetBuffer(universe);
    packet.resize(Frlk_ArtNetPacket::DmxMaxSize);
    const size_t length = Frlk_ArtNetPacket::buildDmx(packet.data(), packet.size(), nextSequence(universe, true),
                                                      universe.getNetworkUniverse(), data, size);
    Frlk_NetworkEngine &net = context()->network();
    const Frlk_HostAddress &ip = getIpAddress();
    if (!net.sendArtNet(ip.toIPv4Address(), destinationPort(), packet.data(), length)) {
        FRLK_SET_ERROR(Frlk_Error_Network_Refused, "ArtDmx to " + ip.toString() + " could not be sent");
        return false;
    }
    markFrameSent();
    return true;
}
