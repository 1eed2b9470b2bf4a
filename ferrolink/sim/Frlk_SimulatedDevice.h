#pragma once

#include "Frlk_Device.h"

#include <memory>
#include <vector>

namespace ferrolink {
namespace sim {
class SimDevice;
}
} // namespace ferrolink

// The library's device object for a simulated device: behaves like a device
// of the maker (open, credentials, faults) and records what it receives.
class Frlk_SimulatedDevice : public Frlk_Device
{
public:
    Frlk_SimulatedDevice(Frlk_FerrolinkPrivate *context, const std::shared_ptr<ferrolink::sim::SimDevice> &sim);
    ~Frlk_SimulatedDevice() override;

    const std::shared_ptr<ferrolink::sim::SimDevice> &simDevice() const { return m_sim; }

    void simForceState(Frlk_DeviceState state);
    bool simInjectDmxIn(int universe, const std::vector<uint8_t> &frame);
    // Initial state of a device listed by an enumeration.
    static Frlk_DeviceState initialStateFor(const ferrolink::sim::SimDevice &sim);

protected:
    Frlk_ErrorCode openBackend(bool retry) override;
    bool writeDmxFrame(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size) override;
    bool completeFrame(uint32_t timeoutMs) override;
    bool writeIoPort(int port, bool value) override;
    std::shared_ptr<Frlk_RdmPortBackend> rdmBackend(int universeIndex) const override;
    Frlk_InterCom::InstanceInfo holderInstance() const override;
    bool releaseFromHolder(unsigned timeoutMs) override;
    const Frlk_DeviceBackend *backend() const override;
    // Records the sync packet.
    void sendSync() override;

private:
    static Identity identityFor(const ferrolink::sim::SimDevice &sim);
    // With a cable between the ports: the frame sent on one arrives at the
    // others that are inputs.
    void carryOverCable(const Frlk_DmxUniverse &from, const uint8_t *data, uint32_t size);

    std::shared_ptr<ferrolink::sim::SimDevice> m_sim;
    Frlk_DmxInOutInterface *m_dmx = nullptr;
};
