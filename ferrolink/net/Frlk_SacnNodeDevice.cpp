/*
 * Turns DMX frames into sACN packets for one node and feeds received sACN data back to its
 * universes. Frames enter at writeDmxFrame, and sendData builds the packet in the universe's own
 * buffer and sends it through the shared network engine. That buffer also records activity:
 * closeBackend ends only the streams whose buffer is not empty. Input needs the same engine's sACN
 * socket, which ioModeChanged opens or joins to a multicast group.
 */
#include "Frlk_SacnNodeDevice.h"

#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_FerrolinkPrivate.h"
#include "Frlk_ManualSacnInterface.h"
#include "Frlk_SacnInterface.h"
#include "Frlk_SacnPacket.h"

std::string Frlk_SacnNodeDevice::pathUidFor(const Frlk_HostAddress &ip)
{
    return "sACN:" + ip.toString();
}

Frlk_SacnNodeDevice::Frlk_SacnNodeDevice(Frlk_FerrolinkPrivate *context, const Frlk_HostAddress &ip,
                                         const Frlk_HostAddress &mask, uint16_t port)
    : Frlk_NetworkNodeDevice(context, nodeIdentity(Frlk_BT_Sacn, Frlk_DT_SacnNode, pathUidFor(ip), ip, "sACN node"),
                             ip, mask)
    , m_port(port)
{
    addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_SacnInterface(this, std::string())));

    auto dmx = std::unique_ptr<Frlk_DmxInOutInterface>(new Frlk_DmxInOutInterface(this));
    // Taken before the move below empties the unique_ptr. The device owns the interface; m_dmx and
    // the manual sACN interface only point to it.
    m_dmx = dmx.get();
    addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_ManualSacnInterface(this, m_dmx)));
    addInterface(std::move(dmx));
}

Frlk_SacnNodeDevice::~Frlk_SacnNodeDevice() = default;

void Frlk_SacnNodeDevice::deliverSacn(uint16_t universe, const uint8_t *data, uint32_t size)
{
    deliverToUniverses(*m_dmx, universe, data, size);
}

// Universes in another mode do not count even when the number matches, and a node that is not
// usable listens to nothing.
bool Frlk_SacnNodeDevice::listensTo(uint16_t universe) const
{
    if (!isUsable())
        return false;
    const int count = m_dmx->getUniverseCount();
    for (int i = 0; i < count; ++i) {
        const Frlk_DmxUniverse *u = m_dmx->getUniverse(i);
        if (u && u->getIoMode() == Frlk_DMXIO_Input && u->getNetworkUniverse() == universe)
            return true;
    }
    return false;
}

Frlk_ErrorCode Frlk_SacnNodeDevice::openBackend(bool)
{
    context()->sacnCid(); // reads (or makes) the lasting identifier now, not on the first frame
    return context()->network().ensureSacn() ? Frlk_Error_NoError : Frlk_Error_Network_InvalidSocket;
}

void Frlk_SacnNodeDevice::closeBackend()
{
    const int count = m_dmx->getUniverseCount();
    for (int i = 0; i < count; ++i) {
        Frlk_DmxUniverse *u = m_dmx->getUniverse(i);
        if (!u)
            continue;
        // Held across the termination packets and the clear, so code taking the same mutex sees
        // the stream either running or fully ended.
        std::lock_guard<std::mutex> lock(outputMutex(*u));
        std::vector<uint8_t> &packet = packetBuffer(*u);
        if (packet.empty())
            continue; // nothing sent on this universe since the node opened
        for (int k = 0; k < Frlk_SacnPacket::TerminationPacketCount; ++k)
            sendData(*u, nullptr, 0, Frlk_SacnPacket::OptionStreamTerminated);
        // Has to follow the loop, because sendData resizes this same buffer on each call. Once
        // empty, a second close sends nothing for the universe.
        packet.clear();
    }
}

bool Frlk_SacnNodeDevice::writeDmxFrame(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size)
{
    // Termination packets call sendData directly, so only real frames that were accepted reach
    // markFrameSent.
    if (!sendData(universe, data, size, 0))
        return false;
    markFrameSent();
    return true;
}

// Shared by frames and termination packets; each call takes the next sequence number of the
// universe. During an output batch, true means that the packet was queued.
bool Frlk_SacnNodeDevice::sendData(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size, uint8_t options)
{
    Frlk_FerrolinkPrivate *ctx = context();
    const uint16_t number = universe.getNetworkUniverse();
    std::vector<uint8_t> &packet = packetBuffer(universe);
    // The buffer gets its full size before building; the packet's actual length is what buildData
    // returns, with 0 for input it rejects.
    packet.resize(Frlk_SacnPacket::DataPacketSize);
    Frlk_SacnPacket::Cid cid;
    char sourceName[64];
    ctx->copySacnIdentity(cid, sourceName);
    const size_t length = Frlk_SacnPacket::buildData(packet.data(), packet.size(), cid, sourceName,
                                                     ctx->network().sacnPriority(), nextSequence(universe, false),
                                                     number, data, size, options);
    if (length == 0) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "sACN universe " + std::to_string(number) + " is not valid");
        return false;
    }
    const Frlk_HostAddress &ip = getIpAddress();
    // For a multicast node the configured address only selects the mode: the group comes from the
    // universe number, so two universes go to two groups.
    const uint32_t destination = isMulticast() ? Frlk_SacnPacket::multicastAddressFor(number) : ip.toIPv4Address();
    if (!ctx->network().sendSacn(destination, getPort(), packet.data(), length)) {
        FRLK_SET_ERROR(Frlk_Error_Network_Refused, "sACN packet to " + ip.toString() + " could not be sent");
        return false;
    }
    return true;
}

void Frlk_SacnNodeDevice::ioModeChanged(Frlk_DmxUniverse &universe)
{
    if (universe.getIoMode() != Frlk_DMXIO_Input)
        return;
    // Multicast data arrives only after joining the universe's group, and joining opens the socket
    // as well. Unicast data needs just the open socket.
    if (isMulticast())
        context()->network().joinSacnGroup(Frlk_SacnPacket::multicastAddressFor(universe.getNetworkUniverse()));
    else
        context()->network().ensureSacn();
}
