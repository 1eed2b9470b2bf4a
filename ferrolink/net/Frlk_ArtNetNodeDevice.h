#pragma once

#include "Frlk_ArtNetPacket.h"
#include "Frlk_NetworkNodeDevice.h"

#include <atomic>

class Frlk_ArtNetInterface;
class Frlk_DmxInOutInterface;

// An Art-Net node: found by ArtPoll or added by address. Its DMX universes
// are the port addresses this program sends to (the virtual Art-Net
// interface); frames go out as ArtDmx, unicast to the node.
class Frlk_ArtNetNodeDevice : public Frlk_NetworkNodeDevice
{
public:
    static std::string pathUidFor(const Frlk_HostAddress &ip);

    // port: the UDP port the node receives on; 0 for the destination port
    // of the network settings (a node found by ArtPoll answers there).
    Frlk_ArtNetNodeDevice(Frlk_FerrolinkPrivate *context, const Frlk_HostAddress &ip, const Frlk_HostAddress &mask,
                          bool manual, uint16_t port = 0);
    ~Frlk_ArtNetNodeDevice() override;

    const Frlk_HostAddress &getNetmask() const { return m_mask; }
    // Added by hand: stays listed when it does not answer ArtPoll.
    bool isManual() const { return m_manual.load(); }
    void setManual(bool manual) { m_manual = manual; }
    bool takesPartInSync() const;
    uint16_t getPort() const { return m_port.load(); }
    void setPort(uint16_t port) { m_port = port; }
    // Where its ArtDmx and ArtSync go: its own port, else the settings'.
    uint16_t destinationPort() const;

    void updateFromPollReply(const Frlk_ArtNetPacket::PollReply &reply);
    void deliverArtDmx(uint16_t portAddress, const uint8_t *data, uint32_t size);

protected:
    Frlk_ErrorCode openBackend(bool retry) override;
    bool writeDmxFrame(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size) override;

private:
    const Frlk_HostAddress m_mask;
    std::atomic<bool> m_manual;
    std::atomic<uint16_t> m_port;
    Frlk_ArtNetInterface *m_artNet = nullptr;
    Frlk_DmxInOutInterface *m_dmx = nullptr;
};
