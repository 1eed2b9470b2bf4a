/*
 * Runs the life cycle of a device: opening, closing, state changes and the lists of interfaces and
 * listeners. open and close exclude each other through m_openCloseMutex and leave the transport
 * work to openBackend and closeBackend. Both end in changeState, which wakes waiting threads and
 * posts the listener calls to the context. m_mutex guards the name, the credentials and the state
 * change; open and close take it inside m_openCloseMutex, so the reverse order could deadlock.
 * Many functions near the end are base answers for devices without that feature.
 */
#include "Frlk_Device.h"

#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_FerrolinkPrivate.h"
#include "Frlk_Interface.h"
#include "Frlk_Log.h"

#include <algorithm>
#include <chrono>

namespace {

// States that close accepts as its result. Open, OpenPartial, Restarting and Destroyed give false,
// so close replaces a request for one of them with Closed.
bool isClosedState(Frlk_DeviceState s)
{
    switch (s) {
    case Frlk_DS_Closed:
    case Frlk_DS_NotInitialised:
    case Frlk_DS_Error:
    case Frlk_DS_Error_Disconnected:
    case Frlk_DS_ClosedAndBusy:
        return true;
    default:
        return false;
    }
}

// The label goes into the SVG text unescaped, so it must not contain characters such as < or &.
const char *svgLabelFor(Frlk_BusType bus)
{
    switch (bus) {
    case Frlk_BT_KvlUsb:
    case Frlk_BT_KvlUsbSecondary: return "USB";
    case Frlk_BT_KvlNet: return "NET";
    case Frlk_BT_Artnet: return "Art-Net";
    case Frlk_BT_Sacn: return "sACN";
    case Frlk_BT_KvlTest: return "TEST";
    default: return "?";
    }
}

} // namespace

Frlk_Device::Frlk_Device(Frlk_FerrolinkPrivate *context, const Identity &identity, Frlk_DeviceState initialState)
    : m_context(context), m_busType(identity.busType), m_typeId(identity.typeId), m_pathUid(identity.pathUid),
      m_uid(identity.uid), m_family(identity.family), m_formFactor(identity.formFactor), m_name(identity.name),
      m_state(initialState)
{
}

Frlk_Device::~Frlk_Device() = default;

std::string Frlk_Device::getDeviceTypeNameForTypeId(Frlk_DeviceTypeId typeId)
{
    switch (typeId) {
    case Frlk_DT_NotSet: return "Not set";
    case Frlk_DT_Unknown: return "Unknown device";
    case Frlk_DT_ArtNetNode: return "Art-Net node";
    case Frlk_DT_SacnNode: return "sACN node";
    case Frlk_DT_NetworkNode: return "Network DMX node";
    default: break;
    }
    // Both ends of the model range count as models; a number outside it that has no case above is
    // unknown.
    if (typeId >= Frlk_DT_FirstModel && typeId <= Frlk_DT_LastModel)
        return "Device model " + std::to_string(static_cast<int>(typeId));
    return "Unknown device";
}

Frlk_WString Frlk_Device::getName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_name;
}

std::string Frlk_Device::getSvg() const
{
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"48\" viewBox=\"0 0 96 48\">"
                       "<rect x=\"2\" y=\"2\" width=\"92\" height=\"44\" rx=\"6\" fill=\"#2c2f33\" stroke=\"#8a8f98\" "
                       "stroke-width=\"2\"/><text x=\"48\" y=\"30\" font-family=\"sans-serif\" font-size=\"14\" "
                       "text-anchor=\"middle\" fill=\"#e6e6e6\">")
           + svgLabelFor(m_busType) + "</text></svg>";
}

void Frlk_Device::refresh()
{
}

bool Frlk_Device::open(bool retry)
{
    // Held until the end: a second open waits here, then finds Open and returns true without
    // touching the backend.
    std::lock_guard<std::mutex> openClose(m_openCloseMutex);
    const Frlk_DeviceState state = getDeviceState();
    switch (state) {
    case Frlk_DS_Open:
        return true;
    case Frlk_DS_Destroyed:
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "Device disconnected [" + m_pathUid + "]");
        return false;
    case Frlk_DS_Restarting:
    case Frlk_DS_ClosedAndBusy:
        FRLK_SET_ERROR(Frlk_Error_TryAgain, "Device busy, try again [" + m_pathUid + "]");
        return false;
    case Frlk_DS_Error:
    case Frlk_DS_Error_Disconnected:
        // Without retry an error state fails at once and the backend stays untouched.
        if (!retry) {
            FRLK_SET_ERROR(state == Frlk_DS_Error ? Frlk_Error_UnexpectedReply : Frlk_Error_Frlk_DeviceDisconnected,
                           "Device in error, open it in retry mode [" + m_pathUid + "]");
            return false;
        }
        closeBackend(); // reset the connection before trying again
        break;
    case Frlk_DS_OpenPartial:
        closeBackend();
        break;
    default:
        break;
    }
    // Applies only to a device that still has to be opened; one already open returned true above,
    // whatever the state of its bus.
    if (!m_context->isBusActive(m_busType)) {
        FRLK_SET_ERROR(Frlk_Error_BusDisabled, std::string());
        return false;
    }
    // Asked before openBackend, so a device in use elsewhere is left alone. Its holder is
    // registered although the open fails.
    const Frlk_InterCom::InstanceInfo holder = holderInstance();
    if (holder.isValid()) {
        m_context->interCom().registerInstance(holder);
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceAlreadyUsed,
                       "Device is used by " + (holder.getSoftwareName().empty() ? std::string("another software")
                                                                                 : holder.getSoftwareName()));
        return false;
    }
    const Frlk_ErrorCode code = openBackend(retry);
    if (code != Frlk_Error_NoError) {
        FRLK_SET_ERROR(code, Frlk_Error::getErrorDescription(code) + " [" + m_pathUid + "]");
        return false;
    }
    // Set only after openBackend succeeded, so waiters and listeners do not learn of Open too
    // early.
    changeState(Frlk_DS_Open);
    Frlk_Log::write(Frlk_Log::Info, "opened " + m_pathUid);
    return true;
}

// Fails only for a destroyed device. If the device is already closed, closeBackend is skipped but
// the state still changes, for instance from Closed to Error_Disconnected. The reason is only
// logged.
bool Frlk_Device::close(Frlk_DeviceState nextState, Frlk_ErrorCode reason)
{
    std::lock_guard<std::mutex> openClose(m_openCloseMutex);
    const Frlk_DeviceState state = getDeviceState();
    if (state == Frlk_DS_Destroyed) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "Device disconnected [" + m_pathUid + "]");
        return false;
    }
    if (!isClosedState(nextState))
        nextState = Frlk_DS_Closed;
    if (state == Frlk_DS_Open || state == Frlk_DS_OpenPartial)
        closeBackend();
    changeState(nextState);
    Frlk_Log::write(Frlk_Log::Info, "closed " + m_pathUid + " (reason " + std::to_string(static_cast<int>(reason))
                                        + ")");
    return true;
}

bool Frlk_Device::waitDeviceStateIsNotClosedAndBusy(unsigned timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate runs with m_mutex held, so getDeviceState must not lock it. The result is
    // false if the device is still ClosedAndBusy at the timeout.
    return m_stateChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [this] { return getDeviceState() != Frlk_DS_ClosedAndBusy; });
}

// Only stores the values; true does not mean that the device accepted them.
bool Frlk_Device::setCredential(const std::string &password, const std::string &user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_credentialPassword = password;
    m_credentialUser = user;
    return true;
}

// Another holder takes precedence over this instance, whose own id is returned while the device is
// open here, even partly. 0 means neither applies.
uint32_t Frlk_Device::getUsingInstanceId() const
{
    const Frlk_InterCom::InstanceInfo holder = holderInstance();
    if (holder.isValid()) {
        m_context->interCom().registerInstance(holder);
        return holder.getId();
    }
    return isUsable() ? m_context->interCom().getOwnInstanceId() : 0;
}

bool Frlk_Device::closeInOtherInstance(unsigned timeoutMs)
{
    const Frlk_InterCom::InstanceInfo holder = holderInstance();
    if (!holder.isValid())
        return true;
    // The holder is unregistered only after it released the device, so after a timeout it stays
    // registered. Success does not open the device here; that takes a call of open.
    if (!releaseFromHolder(timeoutMs)) {
        FRLK_SET_ERROR(Frlk_Error_Timeout, "The other software did not release " + m_pathUid);
        return false;
    }
    m_context->interCom().unregisterInstance(holder.getId());
    return true;
}

bool Frlk_Device::isInterfaceSupported(int interfaceType) const
{
    for (const auto &iface : m_interfaces) {
        if (iface->getInterfaceType() == interfaceType)
            return true;
    }
    // A marker announces a type without an object, so a type can be supported while getInterface
    // returns null for it.
    return std::find(m_markers.begin(), m_markers.end(), interfaceType) != m_markers.end();
}

Frlk_Interface *Frlk_Device::getInterface(int interfaceType) const
{
    for (const auto &iface : m_interfaces) {
        if (iface->getInterfaceType() == interfaceType)
            return iface.get();
    }
    return nullptr;
}

// Ascending, and without duplicates because both add methods refuse a type found in either list.
std::vector<int> Frlk_Device::getSupportedInterfaces() const
{
    std::vector<int> types = m_markers;
    for (const auto &iface : m_interfaces)
        types.push_back(iface->getInterfaceType());
    std::sort(types.begin(), types.end());
    return types;
}

bool Frlk_Device::addDeviceStateChangeListener(DeviceStateChangeListener *listener)
{
    return m_stateListeners.add(listener);
}

bool Frlk_Device::removeDeviceStateChangeListener(DeviceStateChangeListener *listener)
{
    return m_stateListeners.remove(listener);
}

// Takes ownership: an object whose type is already present, even as a marker, is destroyed instead
// of added. Null is ignored.
void Frlk_Device::addInterface(std::unique_ptr<Frlk_Interface> iface)
{
    if (iface && !isInterfaceSupported(iface->getInterfaceType()))
        m_interfaces.push_back(std::move(iface));
}

void Frlk_Device::addInterfaceMarker(int interfaceType)
{
    if (!isInterfaceSupported(interfaceType))
        m_markers.push_back(interfaceType);
}

void Frlk_Device::setName(const Frlk_WString &name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_name = name;
}

void Frlk_Device::changeState(Frlk_DeviceState state)
{
    int old = 0;
    {
        // The lock keeps the change from falling between a waiter's check and its sleep, where the
        // notification below would be missed.
        std::lock_guard<std::mutex> lock(m_mutex);
        old = m_state.exchange(state);
    }
    m_stateChanged.notify_all();
    if (old == state)
        return;
    // Null while no shared_ptr owns the device, as during construction; the state then changes
    // without listener calls.
    std::shared_ptr<Frlk_Device> self = weak_from_this().lock();
    if (!self)
        return;
    const Frlk_DeviceState oldState = static_cast<Frlk_DeviceState>(old);
    // Capturing self keeps the device alive until the listeners have run. The states are captured
    // too, since m_state may have moved on: after a quick Open and Closed, the first call still
    // reports Open.
    m_context->post([self, oldState, state] {
        self->m_stateListeners.notify([&](DeviceStateChangeListener *l) {
            l->onStateChangedByFrlk(self.get(), oldState, state);
        });
    });
}

bool Frlk_Device::isUsable() const
{
    const Frlk_DeviceState s = getDeviceState();
    return s == Frlk_DS_Open || s == Frlk_DS_OpenPartial;
}

std::string Frlk_Device::credentialUser() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_credentialUser;
}

std::string Frlk_Device::credentialPassword() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_credentialPassword;
}

Frlk_DmxUniverse *Frlk_Device::appendDmxUniverse(Frlk_DmxInOutInterface &iface, uint16_t networkUniverse,
                                                 unsigned modeMask)
{
    return iface.appendUniverse(networkUniverse, modeMask);
}

void Frlk_Device::deliverDmxInput(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size)
{
    universe.deliverInput(data, size);
}

std::vector<uint8_t> &Frlk_Device::packetBuffer(Frlk_DmxUniverse &universe)
{
    return universe.m_packet;
}

std::mutex &Frlk_Device::outputMutex(Frlk_DmxUniverse &universe)
{
    return universe.m_outputMutex;
}

// Takes no lock, so callers sharing a universe between threads must serialise the calls. With
// skipZero, a wrap to 0 continues at 1.
uint8_t Frlk_Device::nextSequence(Frlk_DmxUniverse &universe, bool skipZero)
{
    ++universe.m_sequence;
    if (skipZero && universe.m_sequence == 0)
        universe.m_sequence = 1; // 0 means "no sequence" to Art-Net receivers
    return universe.m_sequence;
}

void Frlk_Device::closeBackend()
{
}

bool Frlk_Device::writeDmxFrame(Frlk_DmxUniverse &, const uint8_t *, uint32_t)
{
    FRLK_SET_ERROR(Frlk_Error_FeatureNotSupported, "This device takes no DMX frames");
    return false;
}

// Having nothing to complete counts as success, unlike a DMX or port write, which fails as
// unsupported.
bool Frlk_Device::completeFrame(uint32_t)
{
    return true;
}

bool Frlk_Device::writeIoPort(int, bool)
{
    FRLK_SET_ERROR(Frlk_Error_FeatureNotSupported, "This device has no output ports");
    return false;
}

// Null means no RDM on this port, so callers have to check the result.
std::shared_ptr<Frlk_RdmPortBackend> Frlk_Device::rdmBackend(int) const
{
    return nullptr;
}

void Frlk_Device::ioModeChanged(Frlk_DmxUniverse &)
{
}

// An invalid info stands for no other holder: open goes on to the backend, and
// closeInOtherInstance succeeds without calling releaseFromHolder.
Frlk_InterCom::InstanceInfo Frlk_Device::holderInstance() const
{
    return Frlk_InterCom::InstanceInfo();
}

bool Frlk_Device::releaseFromHolder(unsigned)
{
    return true;
}

const Frlk_DeviceBackend *Frlk_Device::backend() const
{
    return nullptr;
}

void Frlk_Device::sendSync()
{
}
