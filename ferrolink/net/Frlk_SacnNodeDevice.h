#pragma once

#include "Frlk_NetworkNodeDevice.h"

#include <atomic>
#include <cstdint>

class Frlk_DmxInOutInterface;

// An sACN receiver added by address. Its DMX universes are the sACN
// universes this program sends to (the manual sACN interface). A node whose
// address is a multicast address gets each universe on its own group
// 239.255.hi.lo; any other node gets unicast packets.
class Frlk_SacnNodeDevice : public Frlk_NetworkNodeDevice
{
public:
    static std::string pathUidFor(const Frlk_HostAddress &ip);

    Frlk_SacnNodeDevice(Frlk_FerrolinkPrivate *context, const Frlk_HostAddress &ip, const Frlk_HostAddress &mask,
                        uint16_t port);
    ~Frlk_SacnNodeDevice() override;

    uint16_t getPort() const { return m_port.load(); }
    void setPort(uint16_t port) { m_port = port; }
    bool isMulticast() const { return getIpAddress().isMulticast(); }

    void deliverSacn(uint16_t universe, const uint8_t *data, uint32_t size);
    // True when a universe of the node takes input from that sACN universe
    // while the node is open.
    bool listensTo(uint16_t universe) const;

protected:
    Frlk_ErrorCode openBackend(bool retry) override;
    // Ends every stream sent since the node opened with the termination
    // packets E1.31 asks for.
    void closeBackend() override;
    bool writeDmxFrame(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size) override;
    void ioModeChanged(Frlk_DmxUniverse &universe) override;

private:
    bool sendData(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size, uint8_t options);

    std::atomic<uint16_t> m_port;
    Frlk_DmxInOutInterface *m_dmx = nullptr;
};
