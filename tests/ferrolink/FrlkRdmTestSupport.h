#pragma once

// Shared set-ups of the RDM tests: simulated responders, an open interface
// whose universes carry them, and the E1.20 bytes the tests expect.

#include "FrlkTestSupport.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace frlktest {

inline ferrolink::sim::SimRdmResponderConfig rdmResponder(uint32_t deviceId, const std::string &label = "Par",
                                                          uint16_t address = 1)
{
    ferrolink::sim::SimRdmResponderConfig r;
    r.deviceId = deviceId;
    r.label = label;
    r.startAddress = address;
    return r;
}

// A plugged and opened interface whose first universes carry the given
// responders, in I/O mode 4.
struct RdmBench
{
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    Frlk_Device *device = nullptr;
    Frlk_DmxInOutInterface *dmx = nullptr;

    bool plug(const std::vector<std::vector<ferrolink::sim::SimRdmResponderConfig>> &universes,
              uint32_t serial = 870, int universeCount = 2)
    {
        ferrolink::sim::SimDeviceConfig c = usbConfig(serial, universeCount);
        c.rdmUniverses = universes;
        sim = ferrolink::sim::plug(c);
        if (!sim)
            return false;
        device = libFrw().getDeviceByPathUid(sim->pathUid());
        if (!device || !device->open())
            return false;
        dmx = device->getInterface<Frlk_DmxInOutInterface>();
        if (!dmx)
            return false;
        for (int i = 0; i < int(universes.size()); ++i)
            if (!dmx->getUniverse(i)->setIoMode(Frlk_DMXIO_Rdm))
                return false;
        return true;
    }
    Frlk_Rdm *rdm(int universe = 0) const { return dmx->getUniverse(universe)->getRdm(); }
    std::shared_ptr<ferrolink::sim::SimRdmPort> port(int universe = 0) const { return sim->rdmPort(universe); }
};

inline QByteArray hex(const std::vector<uint8_t> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())).toHex().toUpper();
}

// An E1.20 message in hexadecimal, laid out field by field here (and its
// checksum summed here) rather than by the library's encoder.
inline QByteArray rdmMessageHex(uint64_t destination, uint64_t source, int transaction, int portOrType,
                                int commandClass, int pid, const QByteArray &dataHex)
{
    const QByteArray data = QByteArray::fromHex(dataHex);
    QByteArray m;
    m.append(char(0xCC)).append(char(0x01)).append(char(24 + data.size()));
    for (int shift = 40; shift >= 0; shift -= 8)
        m.append(char(destination >> shift));
    for (int shift = 40; shift >= 0; shift -= 8)
        m.append(char(source >> shift));
    m.append(char(transaction)).append(char(portOrType)).append(char(0)).append(char(0)).append(char(0));
    m.append(char(commandClass)).append(char(pid >> 8)).append(char(pid)).append(char(data.size()));
    m.append(data);
    unsigned sum = 0;
    for (char c : m)
        sum += uint8_t(c);
    m.append(char((sum >> 8) & 0xFF)).append(char(sum & 0xFF));
    return m.toHex().toUpper();
}

} // namespace frlktest
