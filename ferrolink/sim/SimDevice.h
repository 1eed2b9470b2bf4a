#pragma once

#include "Frlk_DeviceBackend.h"
#include "Frlk_Error.h"
#include "Frlk_InterCom.h"
#include "Frlk_Types.h"
#include "SimDaliBus.h"
#include "SimDeviceConfig.h"
#include "SimRdmPort.h"
#include "SimRecord.h"
#include "SimStandAlone.h"

#include <condition_variable>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Frlk_Device;
class Frlk_FerrolinkPrivate;
class Frlk_SimulatedDevice;

namespace ferrolink {
namespace sim {

// A simulated piece of hardware, as the test sees it: its description, the
// faults it is told to show, and everything it received. The library's
// device object for it (Frlk_SimulatedDevice) works on this shared state.
// The library sees it only as a Frlk_DeviceBackend, which SimRegistry hands
// to the library's backend registry.
class SimDevice : public Frlk_DeviceBackend, public std::enable_shared_from_this<SimDevice>
{
public:
    explicit SimDevice(const SimDeviceConfig &deviceConfig);

    SimDevice(const SimDevice &) = delete;
    SimDevice &operator=(const SimDevice &) = delete;

    static std::string pathUidFor(const SimDeviceConfig &deviceConfig);

    const SimDeviceConfig &config() const { return m_config; }
    const std::string &pathUid() const override { return m_pathUid; }
    bool isPlugged() const override;

    // Faults.
    // The next `times` opens fail with `code` (-1: until cleared).
    void failOpen(Frlk_ErrorCode code, int times = -1);
    void refuseFrames(bool refuse, Frlk_ErrorCode code = Frlk_Error_Usb_InvalidTransfer);
    // Another program holds the device (instanceId 0: nobody). Opening fails
    // with 16 until that program lets go (closeInOtherInstance).
    void setUsedByOtherInstance(uint32_t instanceId, const std::string &softwareName);
    void clearFaults();
    // The device answers no network lookup (as if switched off or behind
    // a closed route) until cleared.
    void setSilent(bool silent) { m_silent = silent; }
    bool isSilent() const { return m_silent; }
    // Puts the library's device object into that state, as if the hardware
    // had reported it. False when no library instance knows the device.
    bool forceState(Frlk_DeviceState state);
    // A frame arriving on a DMX input; delivered on a library thread to the
    // listeners of that universe when it is an input and the device is open.
    bool injectDmxIn(int universe, const std::vector<uint8_t> &frame);

    // What the device received, oldest first. A device keeps at most
    // recordLimit records: past it the oldest quarter goes, so one left
    // playing (the demo interface) does not grow without end.
    static constexpr size_t recordLimit = 65536;
    std::vector<SimRecord> records(SimRecord::Kind kind, int universe = -1) const;
    size_t recordCount(SimRecord::Kind kind, int universe = -1) const;
    bool waitForRecords(SimRecord::Kind kind, size_t count, int timeoutMs, int universe = -1) const;
    void clearRecords();

    // The simulated DALI buses of the device (interface 20), null past the
    // end. They keep their gear across library instances, like hardware.
    int daliBusCount() const { return int(m_daliBuses.size()); }
    std::shared_ptr<SimDaliBus> daliBus(int index) const;

    // The RDM lines of the device's DMX ports (one per entry of
    // rdmUniverses), null past the end. They keep their responders across
    // library instances.
    int rdmPortCount() const { return int(m_rdmPorts.size()); }
    std::shared_ptr<SimRdmPort> rdmPort(int universe) const;

    // The stand-alone side (memory, settings, clock, firmware) of a
    // controller; it keeps its state across library instances.
    const std::shared_ptr<SimStandAlone> &standAlone() const { return m_standAlone; }

    // The library's object for this device in the live instance, or null.
    Frlk_Device *libraryDevice() const;

    // The device as the library lists it.
    Frlk_BusType busType() const override { return m_config.bus; }
    FirmwareMatch firmwareMatch() const override;
    bool isHeldByOtherInstance() const override;
    std::shared_ptr<Frlk_Device> createDevice(Frlk_FerrolinkPrivate *context) override;

private:
    friend class ::Frlk_SimulatedDevice;
    friend class SimRegistry;

    Frlk_ErrorCode takeOpenFault();
    bool isRefusingFrames(Frlk_ErrorCode &code) const;
    Frlk_InterCom::InstanceInfo holder() const;
    void releaseHolder();
    void record(SimRecord record);
    // An empty byte buffer for a record's data: one a dropped record held
    // when there is one, so that a device sending steadily does not
    // allocate a buffer per frame.
    std::vector<uint8_t> takeSpareBuffer();
    // Keeps the data buffers of records [from, to) for takeSpareBuffer;
    // caller holds m_mutex.
    void keepBuffersLocked(std::vector<SimRecord>::iterator from, std::vector<SimRecord>::iterator to);
    void attach(const std::shared_ptr<Frlk_SimulatedDevice> &device);
    std::shared_ptr<Frlk_SimulatedDevice> attached() const;
    void setPlugged(bool plugged);
    static bool matches(const SimRecord &r, SimRecord::Kind kind, int universe);

    const SimDeviceConfig m_config;
    const std::string m_pathUid;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_recorded;
    bool m_plugged = false;
    std::atomic<bool> m_silent{false};
    Frlk_ErrorCode m_openFault = Frlk_Error_NoError;
    int m_openFaultCount = 0;
    bool m_refuseFrames = false;
    Frlk_ErrorCode m_refuseCode = Frlk_Error_Usb_InvalidTransfer;
    uint32_t m_holderId = 0;
    std::string m_holderName;
    std::vector<SimRecord> m_records;
    std::vector<std::vector<uint8_t>> m_spareBuffers;
    std::weak_ptr<Frlk_SimulatedDevice> m_device;
    std::vector<std::shared_ptr<SimDaliBus>> m_daliBuses;
    std::vector<std::shared_ptr<SimRdmPort>> m_rdmPorts;
    std::shared_ptr<SimStandAlone> m_standAlone;
};

} // namespace sim
} // namespace ferrolink
