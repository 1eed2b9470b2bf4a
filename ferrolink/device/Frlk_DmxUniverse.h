#pragma once

#include "Frlk_DmxInEvent.h"
#include "Frlk_Object.h"
#include "Frlk_Types.h"

#include <atomic>
#include <memory>
#include <cstdint>
#include <mutex>
#include <vector>

class Frlk_Device;
class Frlk_Rdm;
class Frlk_SecuredBuffer;

// One DMX universe (port) of a device. Outputs frames in output mode, raises
// input events in input mode.
class Frlk_DmxUniverse : public Frlk_Object, public Frlk_DmxInEvent
{
public:
    // Longest frame a universe carries; longer frames are cut.
    static constexpr uint32_t MaxFrameSize = 512;

    ~Frlk_DmxUniverse() override;

    Frlk_DmxUniverse(const Frlk_DmxUniverse &) = delete;
    Frlk_DmxUniverse &operator=(const Frlk_DmxUniverse &) = delete;

    Frlk_Device *getDevice() const { return m_device; }
    // Index of the universe in its device (from 0).
    int getUniverseNumber() const { return m_index; }
    // Art-Net port address or sACN universe number on network nodes; 0 on
    // the ports of a device itself.
    uint16_t getNetworkUniverse() const { return m_networkUniverse.load(); }

    Frlk_DmxIoMode getIoMode() const { return static_cast<Frlk_DmxIoMode>(m_mode.load()); }
    bool isIoModeSupported(Frlk_DmxIoMode mode) const;
    bool setIoMode(Frlk_DmxIoMode mode);

    // Sends one frame (only in output mode, only while the device is open).
    // Frames longer than 512 values are cut.
    bool output(const Frlk_SecuredBuffer &frame);

    Frlk_DmxInEvent *getDmxInEvent() { return this; }

    // The RDM controller of this universe; it works in I/O mode 4 only.
    Frlk_Rdm *getRdm() const { return m_rdm.get(); }

private:
    friend class Frlk_Device;
    friend class Frlk_DmxInOutInterface;
    friend class Frlk_ConfigurableSacnInterface;

    Frlk_DmxUniverse(Frlk_Device *device, int index, uint16_t networkUniverse, unsigned modeMask);
    static unsigned maskOf(Frlk_DmxIoMode mode);
    void deliverInput(const uint8_t *data, uint32_t size);

    Frlk_Device *const m_device;
    const int m_index;
    const unsigned m_modeMask;
    std::atomic<uint16_t> m_networkUniverse;
    std::atomic<int> m_mode{Frlk_DMXIO_NotSet};

    // Output path state, guarded by m_outputMutex; the packet buffer is
    // allocated once so sending a frame allocates nothing.
    std::mutex m_outputMutex;
    std::vector<uint8_t> m_packet;
    uint8_t m_sequence = 0;

    std::unique_ptr<Frlk_Rdm> m_rdm;
};
