/*
 * Turns a simulator configuration into a device object the library can drive. The constructor
 * walks the configured interface types and builds the matching interfaces, and m_sim holds the
 * SimDevice for the object's whole life. Output ends as a SimRecord on that SimDevice, after a
 * refusal check for DMX frames, LED-pixel frames and DALI actions. DMX input goes the other way:
 * simInjectDmxIn() checks the universe on the caller's thread and posts the delivery to the
 * library. With a cable configured, writeDmxFrame() feeds its own frames into that input path.
 */
#include "Frlk_SimulatedDevice.h"

#include "Frlk_ArtNetInterface.h"
#include "Frlk_ConfigurableSacnInterface.h"
#include "Frlk_DaliInterface.h"
#include "Frlk_DmxComputedStandAloneInterface.h"
#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxSampledStandAloneInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_EthernetInterface.h"
#include "Frlk_FileManagerInterface.h"
#include "Frlk_FileManagerInterfaceBrowsable.h"
#include "Frlk_FirmwareManagementBasicInterface.h"
#include "Frlk_FerrolinkPrivate.h"
#include "Frlk_IdentityInterface.h"
#include "Frlk_IoPortInterface.h"
#include "Frlk_KvlSettingsInterface.h"
#include "Frlk_LedPixelInterface.h"
#include "Frlk_RtcInterface.h"
#include "Frlk_SacnInterface.h"
#include "Frlk_TsaInterface.h"
#include "Frlk_TsaModelData.h"
#include "Frlk_UsbInterface.h"
#include "SimDevice.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

using ferrolink::sim::SimDevice;
using ferrolink::sim::SimDeviceConfig;
using ferrolink::sim::SimRecord;

namespace {

bool offers(const SimDeviceConfig &deviceConfig, int type)
{
    return std::find(deviceConfig.interfaces.begin(), deviceConfig.interfaces.end(), type) != deviceConfig.interfaces.end();
}

// Pads to eight digits, so 0x1A2B becomes "00001A2B". A 32-bit serial never needs more, so it fits
// the buffer with its terminator.
std::string hexSerial(uint32_t serial)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", serial);
    return text;
}

Frlk_HostAddress addressOr(const std::string &text, const Frlk_HostAddress &fallback)
{
    Frlk_HostAddress a;
    return Frlk_HostAddress::parse(text, a) ? a : fallback;
}

} // namespace

// A firmware mismatch shows in the state before anyone opens the device, and openBackend() tests
// the same setting again. Static because the constructor needs the result for the base class,
// before this object exists.
Frlk_DeviceState Frlk_SimulatedDevice::initialStateFor(const SimDevice &sim)
{
    switch (sim.config().firmware) {
    case SimDeviceConfig::Firmware::TooOld: return Frlk_DS_NeedFirmwareUpgrade;
    case SimDeviceConfig::Firmware::TooRecent: return Frlk_DS_NeedFirmwareDowngrade;
    case SimDeviceConfig::Firmware::Current: break;
    }
    return Frlk_DS_Closed;
}

// Interfaces are added in configuration order, except the configurable sACN one, which has to wait
// for the DMX interface. The lambdas handed to interfaces capture the SimDevice by shared pointer
// and not this object, so they keep the simulator side alive for as long as they exist.
Frlk_SimulatedDevice::Frlk_SimulatedDevice(Frlk_FerrolinkPrivate *context, const std::shared_ptr<SimDevice> &sim)
    : Frlk_Device(context, identityFor(*sim), initialStateFor(*sim)), m_sim(sim)
{
    const SimDeviceConfig &deviceConfig = sim->config();
    // Limits the count to 0 to 256: -1 gives 0 and 300 gives 256. The Art-Net numbering below
    // relies on the upper limit.
    const int universes = std::max(0, std::min(deviceConfig.dmxUniverseCount, 256));
    for (int type : deviceConfig.interfaces) {
        switch (type) {
        case Frlk_IT_Identity:
            addInterface(std::unique_ptr<Frlk_Interface>(
                new Frlk_IdentityInterface(this, deviceConfig.serial, deviceConfig.productCode, deviceConfig.productName)));
            break;
        case Frlk_IT_Ethernet: {
            Frlk_EthernetInterface::Configuration c;
            c.dhcp = deviceConfig.dhcp;
            c.ipAddress = addressOr(deviceConfig.ipAddress, Frlk_HostAddress());
            c.netmask = addressOr(deviceConfig.netmask, Frlk_HostAddress(255, 255, 255, 0));
            addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_EthernetInterface(this, c, true)));
            break;
        }
        case Frlk_IT_DmxInOut: {
            auto dmx = std::unique_ptr<Frlk_DmxInOutInterface>(new Frlk_DmxInOutInterface(this));
            for (int i = 0; i < universes; ++i)
                appendDmxUniverse(*dmx, 0, sim->rdmPort(i) ? (1u | 2u | 4u) : (1u | 2u));
            // Taken before the move, which leaves dmx empty. The interface is owned elsewhere from
            // then on, and m_dmx is just a plain pointer to it.
            m_dmx = dmx.get();
            addInterface(std::move(dmx));
            break;
        }
        case Frlk_IT_IoPort:
            addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_IoPortInterface(this, deviceConfig.ioPorts)));
            break;
        case Frlk_IT_ArtNet: {
            Frlk_ArtNetInterface::NodeInfo info;
            info.net = deviceConfig.artNetNet;
            // Port i is given universe number i. With at most 256 universes i ends at 255, so the
            // cast to a byte loses nothing.
            for (int i = 0; i < universes; ++i)
                info.portUniverses.push_back(uint8_t(i));
            info.shortName = Frlk_WString(deviceConfig.name).toUtf8();
            info.longName = deviceConfig.productName;
            addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_ArtNetInterface(this, info)));
            break;
        }
        case Frlk_IT_LedPixel: {
            std::shared_ptr<SimDevice> target = sim;
            // One sink serves two kinds of call: with a config it reports an output's setup,
            // without one it carries pixels. Only pixels can be refused, so a setup is recorded
            // even while the device refuses frames.
            auto sink = [target](const Frlk_LedPixelOutput &output, const Frlk_LedPixelOutput::OutputConfig *config,
                                 const uint8_t *pixels, uint32_t size) {
                Frlk_ErrorCode code = Frlk_Error_NoError;
                if (!config && target->isRefusingFrames(code)) {
                    FRLK_SET_ERROR(code, "LED-pixel frame refused by " + target->pathUid());
                    return false;
                }
                SimRecord r;
                r.kind = config ? SimRecord::LedConfig : SimRecord::LedFrame;
                r.port = output.getIndex();
                // A setup record borrows fields: universe holds the driver and timeoutMs the
                // channel count. Check kind before reading either.
                if (config) {
                    r.universe = config->getDriver();
                    r.timeoutMs = config->getChannelCount();
                } else {
                    r.data.assign(pixels, pixels + size);
                }
                target->record(std::move(r));
                return true;
            };
            addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_LedPixelInterface(
                this, deviceConfig.ledPixelOutputCount, deviceConfig.ledPixelAuthorizedCount, sink)));
            break;
        }
        case Frlk_IT_Dali: {
            std::shared_ptr<SimDevice> target = sim;
            // A refused action leaves no record. An accepted one becomes a single record with its
            // commands one after another, so the data size divided by daliCommandBytes gives the
            // number of commands.
            auto sink = [target](const Frlk_DaliAction &action) {
                Frlk_ErrorCode code = Frlk_Error_NoError;
                if (target->isRefusingFrames(code)) {
                    FRLK_SET_ERROR(code, "DALI action refused by " + target->pathUid());
                    return false;
                }
                SimRecord r;
                r.kind = SimRecord::DaliAction;
                r.universe = action.getUniverseIndex();
                for (const Frlk_DaliCommand &command : action.getCommands()) {
                    const uint32_t id = uint32_t(command.getCommandId());
                    const uint32_t value = uint32_t(command.getValue().toInt32());
                    // Low bytes come first. Id 0x0102 with value 5 gives 02 01 05 00 00 00 after
                    // the two destination bytes, and a value of -1 gives four FF bytes.
                    const uint8_t bytes[SimRecord::daliCommandBytes] = {
                        command.getDestination().type, command.getDestination().address, uint8_t(id),
                        uint8_t(id >> 8), uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                        uint8_t(value >> 24)};
                    r.data.insert(r.data.end(), bytes, bytes + SimRecord::daliCommandBytes);
                }
                target->record(std::move(r));
                return true;
            };
            std::vector<std::shared_ptr<Frlk_DaliBusBackend>> buses;
            for (int i = 0; i < sim->daliBusCount(); ++i)
                buses.push_back(sim->daliBus(i));
            // Qualified because the constructor's own context parameter hides the member function
            // of that name.
            Frlk_FerrolinkPrivate *library = Frlk_Device::context();
            auto poster = [library](std::function<void()> event) { return library->post(std::move(event)); };
            addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_DaliInterface(
                this, Frlk_WString(deviceConfig.name).toUtf8() + " DALI", buses, sink, poster)));
            break;
        }
        case Frlk_IT_Usb: {
            // The holders a scan of the system would find.
            std::shared_ptr<SimDevice> target = sim;
            // Adds to the map it is given. Once that holds MaxProcesses entries, further holders
            // are passed over and the scan still succeeds. A refused scan sets the error and
            // leaves the map alone.
            auto scanner = [target](std::map<uint32_t, std::string> &processes) {
                const SimDeviceConfig &c = target->config();
                if (c.usbScanRefused) {
                    FRLK_SET_ERROR(Frlk_Error_System_NeedAdministratorPrivilege,
                                   "The system hides the open files of some processes");
                    return false;
                }
                for (const auto &holder : c.usbHolders) {
                    if (processes.size() < Frlk_UsbInterface::MaxProcesses)
                        processes[holder.first] = holder.second;
                }
                return true;
            };
            addInterface(std::unique_ptr<Frlk_Interface>(
                new Frlk_UsbInterface(this, "sim:" + sim->pathUid(), scanner)));
            break;
        }
        case Frlk_IT_Sacn:
            addInterface(std::unique_ptr<Frlk_Interface>(
                new Frlk_SacnInterface(this, Frlk_WString(deviceConfig.name).toUtf8())));
            break;
        case Frlk_IT_ConfigurableSacn:
            // Built once the DMX interface exists (below).
            break;
        case Frlk_IT_Tsa: {
            // Finding no model for this type and product code is no error: the interface then gets
            // default-constructed values.
            std::unique_ptr<Frlk_TsaModelData> model(
                Frlk_GetTsaModelDataForDevice(int(deviceConfig.typeId), deviceConfig.productCode));
            const Frlk_TsaModelData::Values values = model ? model->values() : Frlk_TsaModelData::Values();
            addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_TsaInterface(this, values, sim->standAlone())));
            break;
        }
        case Frlk_IT_FileManager:
            addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_FileManagerInterface(this, sim->standAlone())));
            break;
        case Frlk_IT_FileManagerBrowsable:
            addInterface(
                std::unique_ptr<Frlk_Interface>(new Frlk_FileManagerInterfaceBrowsable(this, sim->standAlone())));
            break;
        case Frlk_IT_KvlSettings:
            addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_KvlSettingsInterface(this, sim->standAlone())));
            break;
        case Frlk_IT_DmxComputedStandAlone:
            addInterface(
                std::unique_ptr<Frlk_Interface>(new Frlk_DmxComputedStandAloneInterface(this, sim->standAlone())));
            break;
        case Frlk_IT_DmxSampledStandAlone:
            addInterface(
                std::unique_ptr<Frlk_Interface>(new Frlk_DmxSampledStandAloneInterface(this, sim->standAlone())));
            break;
        case Frlk_IT_Rtc:
            addInterface(std::unique_ptr<Frlk_Interface>(new Frlk_RtcInterface(this, sim->standAlone())));
            break;
        case Frlk_IT_Firmware:
            addInterface(
                std::unique_ptr<Frlk_Interface>(new Frlk_FirmwareManagementBasicInterface(this, sim->standAlone())));
            break;
        default:
            addInterfaceMarker(type);
            break;
        }
    }
    // Done after the loop because this interface needs m_dmx, and the configuration may list it
    // before the DMX interface. With no DMX interface at all, just the marker is added.
    if (offers(deviceConfig, Frlk_IT_ConfigurableSacn)) {
        if (m_dmx) {
            auto sacn = std::unique_ptr<Frlk_ConfigurableSacnInterface>(new Frlk_ConfigurableSacnInterface(this, m_dmx));
            // sACN universe numbers start at 1, so index 0 gets number 1 and index 255 gets 256.
            for (int i = 0; i < universes; ++i)
                sacn->setUniverseNumber(i, uint16_t(i + 1));
            addInterface(std::move(sacn));
        } else {
            addInterfaceMarker(Frlk_IT_ConfigurableSacn);
        }
    }
}

Frlk_Device::Identity Frlk_SimulatedDevice::identityFor(const SimDevice &sim)
{
    const SimDeviceConfig &deviceConfig = sim.config();
    Identity id;
    id.busType = deviceConfig.bus;
    id.typeId = deviceConfig.typeId;
    id.pathUid = sim.pathUid();
    id.uid = hexSerial(deviceConfig.serial);
    id.name = Frlk_WString(deviceConfig.name);
    id.family = deviceConfig.family;
    id.formFactor = deviceConfig.formFactor;
    return id;
}

Frlk_SimulatedDevice::~Frlk_SimulatedDevice() = default;

// Goes straight to changeState(), so the configured password, open faults and firmware play no
// part.
void Frlk_SimulatedDevice::simForceState(Frlk_DeviceState state)
{
    changeState(state);
}

// A frame goes to each other universe in input mode, never back to its sender: with universe 0
// sending, 1 as input and 2 as output, only 1 gets it. Every delivery goes through
// simInjectDmxIn(), which checks the target again and posts the frame.
void Frlk_SimulatedDevice::carryOverCable(const Frlk_DmxUniverse &from, const uint8_t *data, uint32_t size)
{
    if (!m_dmx || !m_sim->config().dmxCable)
        return;
    const std::vector<uint8_t> frame(data, data + std::min<uint32_t>(size, 512));
    for (int i = 0; i < m_dmx->getUniverseCount(); ++i) {
        const Frlk_DmxUniverse *to = m_dmx->getUniverse(i);
        if (to && to != &from && to->getIoMode() == Frlk_DMXIO_Input)
            simInjectDmxIn(i, frame);
    }
}

// False means no DMX interface, an index out of range, no shared owner, or an event that post()
// did not take. True does not promise delivery, since a frame for a universe that is not listening
// is dropped and still gives true.
bool Frlk_SimulatedDevice::simInjectDmxIn(int universe, const std::vector<uint8_t> &frame)
{
    if (!m_dmx || universe < 0 || universe >= m_dmx->getUniverseCount())
        return false;
    // The posted event holds this pointer, so the device, and with it the DMX interface behind the
    // plain pointer, lives until the event has run.
    std::shared_ptr<Frlk_Device> self = weak_from_this().lock();
    if (!self)
        return false;
    Frlk_DmxInOutInterface *dmx = m_dmx;
    // The universe takes the frame as it is at the moment the frame
    // arrives, as the device's input does: a frame arriving while the
    // universe is no input, or the device is closed, is gone, whatever
    // happens before the library thread hands frames on.
    Frlk_DmxUniverse *target = dmx->getUniverse(universe);
    if (!target || target->getIoMode() != Frlk_DMXIO_Input || !isUsable())
        return true;
    std::vector<uint8_t> copy = frame;
    // The lambda owns its copy of the bytes, as the caller's vector may be gone by the time it
    // runs. The universe is looked up again then, but its mode is not tested a second time.
    return context()->post([self, dmx, universe, copy] {
        if (Frlk_DmxUniverse *u = dmx->getUniverse(universe))
            deliverDmxInput(*u, copy.data(), uint32_t(std::min<size_t>(copy.size(), 0xFFFFFFFFu)));
    });
}

const Frlk_DeviceBackend *Frlk_SimulatedDevice::backend() const
{
    return m_sim.get();
}

void Frlk_SimulatedDevice::sendSync()
{
    SimRecord r;
    r.kind = SimRecord::Sync;
    m_sim->record(std::move(r));
}

// The first failure wins, in the order open fault, credentials, firmware. A wrong password on a
// device with too old firmware therefore reports the login error and leaves the state as it was.
// The retry argument has no effect here.
Frlk_ErrorCode Frlk_SimulatedDevice::openBackend(bool)
{
    const Frlk_ErrorCode fault = m_sim->takeOpenFault();
    if (fault != Frlk_Error_NoError)
        return fault;
    const SimDeviceConfig &deviceConfig = m_sim->config();
    // With no password configured the credentials are not looked at, not even the user name.
    if (!deviceConfig.password.empty()) {
        const std::string user = credentialUser();
        const std::string password = credentialPassword();
        // Compare without an early exit so the time taken tells nothing.
        unsigned diff = unsigned(password.size() ^ deviceConfig.password.size());
        for (size_t i = 0; i < deviceConfig.password.size(); ++i)
            diff |= unsigned(uint8_t(deviceConfig.password[i]) ^ uint8_t(i < password.size() ? password[i] : 0));
        if (user != "software" || diff != 0)
            return Frlk_Error_InvalidLoginPassword;
    }
    // A mismatch returns an error but first moves the device to partly open, so an error from here
    // does not always mean an unchanged state.
    switch (deviceConfig.firmware) {
    case SimDeviceConfig::Firmware::TooOld:
        changeState(Frlk_DS_OpenPartial);
        return Frlk_Error_Frlk_FirmwareTooOld;
    case SimDeviceConfig::Firmware::TooRecent:
        changeState(Frlk_DS_OpenPartial);
        return Frlk_Error_Frlk_VersionTooOld;
    case SimDeviceConfig::Firmware::Current:
        break;
    }
    return Frlk_Error_NoError;
}

std::shared_ptr<Frlk_RdmPortBackend> Frlk_SimulatedDevice::rdmBackend(int universeIndex) const
{
    return m_sim->rdmPort(universeIndex);
}

// A refused frame is not recorded, not marked as sent and not carried over the cable. An accepted
// one goes through all three in that order, so its record exists before any input it causes.
bool Frlk_SimulatedDevice::writeDmxFrame(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size)
{
    Frlk_ErrorCode code = Frlk_Error_NoError;
    if (m_sim->isRefusingFrames(code)) {
        FRLK_SET_ERROR(code, "Frame refused by " + getPathUid());
        return false;
    }
    SimRecord r;
    r.kind = SimRecord::Frame;
    r.universe = universe.getUniverseNumber();
    // assign() replaces whatever the spare buffer held and reuses its memory when that is large
    // enough, which saves an allocation per frame.
    r.data = m_sim->takeSpareBuffer();
    r.data.assign(data, data + size);
    m_sim->record(std::move(r));
    markFrameSent();
    carryOverCable(universe, data, size);
    return true;
}

// Only notes the request: the timeout is kept in the record and nothing waits for it.
bool Frlk_SimulatedDevice::completeFrame(uint32_t timeoutMs)
{
    SimRecord r;
    r.kind = SimRecord::Completion;
    r.timeoutMs = timeoutMs;
    m_sim->record(std::move(r));
    return true;
}

// Unlike writeDmxFrame(), this does not ask whether the device refuses frames, so each write is
// recorded and succeeds.
bool Frlk_SimulatedDevice::writeIoPort(int port, bool value)
{
    SimRecord r;
    r.kind = SimRecord::IoPort;
    r.port = port;
    r.value = value;
    m_sim->record(std::move(r));
    return true;
}

Frlk_InterCom::InstanceInfo Frlk_SimulatedDevice::holderInstance() const
{
    return m_sim->holder();
}

// The holder is released within the call, so the timeout is ignored and the result is always true.
bool Frlk_SimulatedDevice::releaseFromHolder(unsigned)
{
    m_sim->releaseHolder();
    return true;
}
