/*
 * Keeps the state of one simulated device apart from the library's object for it: faults to show,
 * DALI buses, RDM ports and a log of what arrived. createDevice() makes that object and remembers
 * it by a weak pointer, so forceState() and injectDmxIn() return false once it is gone. Whatever
 * the device receives goes through record(), which appends it under m_mutex and wakes
 * waitForRecords(). The same mutex guards the plug state and the holder, but calls into the
 * library's object or the buses are made after it is released.
 */
#include "SimDevice.h"

#include <csignal>

#include "Frlk_SimulatedDevice.h"

#include <algorithm>
#include <chrono>

namespace ferrolink {
namespace sim {

namespace {

// The token starts the path UID, so changing one changes the UID of each device on that bus.
const char *busToken(Frlk_BusType bus)
{
    switch (bus) {
    case Frlk_BT_KvlUsb: return "KvlUsb";
    case Frlk_BT_KvlUsbSecondary: return "KvlUsbSecondary";
    case Frlk_BT_KvlNet: return "KvlNet";
    case Frlk_BT_Artnet: return "ArtNet";
    case Frlk_BT_KvlTest: return "KvlTest";
    case Frlk_BT_Sacn: return "sACN";
    default: return "Unknown";
    }
}

} // namespace

SimDevice::SimDevice(const SimDeviceConfig &deviceConfig) : m_config(deviceConfig), m_pathUid(pathUidFor(deviceConfig))
{
    // At most as many buses as one DALI interface carries (16).
    const size_t buses = std::min<size_t>(16, std::max<size_t>(size_t(std::max(0, deviceConfig.daliUniverseCount)),
                                                                deviceConfig.daliBuses.size()));
    // The larger of the count and the list decides: a daliUniverseCount of 4 with two entries
    // gives four buses, the last two with a default configuration. A negative count is taken as 0.
    for (size_t i = 0; i < buses; ++i) {
        m_daliBuses.push_back(std::make_shared<SimDaliBus>(
            i < deviceConfig.daliBuses.size() ? deviceConfig.daliBuses[i] : SimDaliBusConfig()));
    }
    // One RDM line per DMX port at most.
    const size_t rdm = std::min<size_t>(deviceConfig.rdmUniverses.size(),
                                        size_t(std::max(0, std::min(deviceConfig.dmxUniverseCount, 256))));
    // Three entries on a device with two DMX universes give two lines; the third entry is ignored.
    for (size_t i = 0; i < rdm; ++i)
        m_rdmPorts.push_back(std::make_shared<SimRdmPort>(deviceConfig.rdmUniverses[i]));
    // The callback holds a plain `this`: shared_from_this() does not work yet in a constructor,
    // and an owning pointer kept by m_standAlone would form a cycle that never frees the device.
    m_standAlone = std::make_shared<SimStandAlone>(deviceConfig, [this](SimRecord r) { record(std::move(r)); });
}

std::shared_ptr<SimRdmPort> SimDevice::rdmPort(int universe) const
{
    return universe >= 0 && universe < int(m_rdmPorts.size()) ? m_rdmPorts[size_t(universe)] : nullptr;
}

std::shared_ptr<SimDaliBus> SimDevice::daliBus(int index) const
{
    return index >= 0 && index < int(m_daliBuses.size()) ? m_daliBuses[size_t(index)] : nullptr;
}

// A default configuration gives "KvlUsb:33:24:1"; without a product code the third field is -1.
std::string SimDevice::pathUidFor(const SimDeviceConfig &deviceConfig)
{
    // The serial number is the last field, as for the maker's devices.
    return std::string(busToken(deviceConfig.bus)) + ":" + std::to_string(static_cast<int>(deviceConfig.typeId)) + ":"
           + std::to_string(deviceConfig.productCode) + ":" + std::to_string(deviceConfig.serial);
}

bool SimDevice::isPlugged() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_plugged;
}

// takeOpenFault() uses up the count, one per open. A `times` of 0 sets no fault, and a new call
// replaces the fault before it.
void SimDevice::failOpen(Frlk_ErrorCode code, int times)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openFault = code;
    m_openFaultCount = times;
}

void SimDevice::refuseFrames(bool refuse, Frlk_ErrorCode code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refuseFrames = refuse;
    m_refuseCode = code;
}

void SimDevice::setUsedByOtherInstance(uint32_t instanceId, const std::string &softwareName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holderId = instanceId;
    m_holderName = softwareName;
}

// Ends the faults only: the plug state, the records and the buses stay as they are.
void SimDevice::clearFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openFault = Frlk_Error_NoError;
    m_openFaultCount = 0;
    m_refuseFrames = false;
    m_silent = false;
    m_holderId = 0;
    m_holderName.clear();
}

bool SimDevice::forceState(Frlk_DeviceState state)
{
    // The local shared_ptr keeps the object alive during the call. attached() has already let go
    // of m_mutex, which is not recursive, so the object can call back into this device without a
    // deadlock.
    std::shared_ptr<Frlk_SimulatedDevice> device = attached();
    if (!device)
        return false;
    device->simForceState(state);
    return true;
}

bool SimDevice::injectDmxIn(int universe, const std::vector<uint8_t> &frame)
{
    std::shared_ptr<Frlk_SimulatedDevice> device = attached();
    return device && device->simInjectDmxIn(universe, frame);
}

// A negative universe matches every universe.
bool SimDevice::matches(const SimRecord &r, SimRecord::Kind kind, int universe)
{
    return r.kind == kind && (universe < 0 || r.universe == universe);
}

std::vector<SimRecord> SimDevice::records(SimRecord::Kind kind, int universe) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SimRecord> result;
    for (const SimRecord &r : m_records) {
        if (matches(r, kind, universe))
            result.push_back(r);
    }
    return result;
}

size_t SimDevice::recordCount(SimRecord::Kind kind, int universe) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return size_t(std::count_if(m_records.begin(), m_records.end(),
                                [&](const SimRecord &r) { return matches(r, kind, universe); }));
}

// Counts what the log holds, including records from before the call, so a test that wants new ones
// clears the log first. The log never exceeds recordLimit, so a larger `count` can only time out.
bool SimDevice::waitForRecords(SimRecord::Kind kind, size_t count, int timeoutMs, int universe) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_recorded.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return size_t(std::count_if(m_records.begin(), m_records.end(),
                                    [&](const SimRecord &r) { return matches(r, kind, universe); }))
               >= count;
    });
}

void SimDevice::clearRecords()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Must come before the clear, which would free the buffers.
    keepBuffersLocked(m_records.begin(), m_records.end());
    m_records.clear();
}

std::vector<uint8_t> SimDevice::takeSpareBuffer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_spareBuffers.empty())
        return {};
    std::vector<uint8_t> buffer = std::move(m_spareBuffers.back());
    m_spareBuffers.pop_back();
    // Clearing keeps the capacity, which is the point of reusing the buffer.
    buffer.clear();
    return buffer;
}

// Moves the data out of the records, so the caller must drop that range before it unlocks. The
// spares stop at recordLimit; buffers beyond that are freed with their records.
void SimDevice::keepBuffersLocked(std::vector<SimRecord>::iterator from, std::vector<SimRecord>::iterator to)
{
    for (auto it = from; it != to && m_spareBuffers.size() < recordLimit; ++it) {
        if (it->data.capacity() > 0)
            m_spareBuffers.push_back(std::move(it->data));
    }
}

// The pointer owns nothing and is valid only while the library keeps its object.
Frlk_Device *SimDevice::libraryDevice() const
{
    return attached().get();
}

Frlk_DeviceBackend::FirmwareMatch SimDevice::firmwareMatch() const
{
    switch (m_config.firmware) {
    case SimDeviceConfig::Firmware::TooOld: return FirmwareMatch::TooOld;
    case SimDeviceConfig::Firmware::TooRecent: return FirmwareMatch::TooRecent;
    case SimDeviceConfig::Firmware::Current: break;
    }
    return FirmwareMatch::Current;
}

bool SimDevice::isHeldByOtherInstance() const
{
    return holder().isValid();
}

std::shared_ptr<Frlk_Device> SimDevice::createDevice(Frlk_FerrolinkPrivate *context)
{
    // shared_from_this() requires that a shared_ptr already owns this SimDevice.
    auto device = std::make_shared<Frlk_SimulatedDevice>(context, shared_from_this());
    attach(device);
    return device;
}

// After failOpen(code, 2), the first call returns the code and leaves 1, the second returns it and
// clears the fault, and the third returns no error. A negative count is never lowered, so that
// fault lasts until clearFaults() or another failOpen().
Frlk_ErrorCode SimDevice::takeOpenFault()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_openFault == Frlk_Error_NoError || m_openFaultCount == 0)
        return Frlk_Error_NoError;
    const Frlk_ErrorCode code = m_openFault;
    if (m_openFaultCount > 0 && --m_openFaultCount == 0)
        m_openFault = Frlk_Error_NoError;
    return code;
}

bool SimDevice::isRefusingFrames(Frlk_ErrorCode &code) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Written even when the result is false, so callers must go by the return value.
    code = m_refuseCode;
    return m_refuseFrames;
}

Frlk_InterCom::InstanceInfo SimDevice::holder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_holderId == 0)
        return Frlk_InterCom::InstanceInfo();
    return Frlk_InterCom::InstanceInfo(m_holderId, -1, m_holderName);
}

void SimDevice::releaseHolder()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holderId = 0;
    m_holderName.clear();
}

void SimDevice::record(SimRecord record)
{
    record.time = std::chrono::steady_clock::now();
    // The output stream (frames, their completions and syncs, LED frames)
    // arrives on every universe every tick: asking the kernel for the
    // sender's signal stack at each would weigh on the tick that sends them.
    // The one-off commands note it.
    const bool stream = record.kind == SimRecord::Frame || record.kind == SimRecord::Completion
                        || record.kind == SimRecord::Sync || record.kind == SimRecord::LedFrame;
    if (!stream) {
        stack_t signalStack{};
        // With a null first argument sigaltstack() only reads the setting. It reports on the
        // calling thread, so this has to run here, on the sender's own thread.
        record.senderHadSignalStack = sigaltstack(nullptr, &signalStack) == 0 && !(signalStack.ss_flags & SS_DISABLE);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // At 65536 records the oldest 16384 go and 49152 stay. Dropping a quarter at once means
        // the costly shift of the rest happens once in 16384 records, not at each one.
        if (m_records.size() >= recordLimit) {
            keepBuffersLocked(m_records.begin(), m_records.begin() + recordLimit / 4);
            m_records.erase(m_records.begin(), m_records.begin() + recordLimit / 4);
        }
        m_records.push_back(std::move(record));
    }
    // Notified after unlocking, so a woken waiter does not run straight into a held mutex.
    m_recorded.notify_all();
}

void SimDevice::attach(const std::shared_ptr<Frlk_SimulatedDevice> &device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device = device;
}

std::shared_ptr<Frlk_SimulatedDevice> SimDevice::attached() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device.lock();
}

// m_daliBuses is filled only in the constructor, so the loop reads it without the lock.
void SimDevice::setPlugged(bool plugged)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_plugged = plugged;
    }
    // Its buses go (and come back) with it.
    for (const std::shared_ptr<SimDaliBus> &bus : m_daliBuses)
        bus->setPlugged(plugged);
}

} // namespace sim
} // namespace ferrolink
