#pragma once

#include "Frlk_Error.h"
#include "Frlk_InterCom.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Listener.h"
#include "Frlk_ListenerList.h"
#include "Frlk_Object.h"
#include "Frlk_Types.h"
#include "Frlk_WString.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Frlk_DeviceBackend;
class Frlk_DmxInOutInterface;
class Frlk_DmxUniverse;
class Frlk_FerrolinkPrivate;
class Frlk_Interface;
class Frlk_RdmPortBackend;

// One device known to the library. Devices belong to the library; a pointer
// handed out stays valid until the library instance is destroyed. A device
// reported gone (hot-plug departure or an enumeration that no longer finds
// it) leaves the list but lives on in state Destroyed (opening it and
// output on its universes fail with error 14), since the engine may still
// hold it and its universes.
class Frlk_Device : public Frlk_Object, public std::enable_shared_from_this<Frlk_Device>
{
public:
    // State listener, called on a library thread after every state change.
    class DeviceStateChangeListener : public Frlk_Listener
    {
    public:
        virtual void onStateChangedByFrlk(Frlk_Device *device, Frlk_DeviceState oldState,
                                          Frlk_DeviceState newState) = 0;
    };

    ~Frlk_Device() override;

    Frlk_Device(const Frlk_Device &) = delete;
    Frlk_Device &operator=(const Frlk_Device &) = delete;

    static std::string getDeviceTypeNameForTypeId(Frlk_DeviceTypeId typeId);

    // Identity.
    Frlk_WString getName() const;
    // Stable key of the device on its bus; for devices with a serial number
    // the last ':' field is that serial number.
    const std::string &getPathUid() const { return m_pathUid; }
    std::string getUid() const { return m_uid; }
    Frlk_BusType getBusType() const { return m_busType; }
    Frlk_DeviceTypeId getDeviceTypeId() const { return m_typeId; }
    std::string getDeviceTypeName() const { return getDeviceTypeNameForTypeId(m_typeId); }
    Frlk_DeviceFamilyType getFamilyType() const { return m_family; }
    bool hasFormFactorVersion() const { return m_formFactor >= 0; }
    uint8_t getFormFactorVersion() const { return m_formFactor >= 0 ? uint8_t(m_formFactor) : uint8_t(0); }
    // Picture of the device kind as SVG markup.
    std::string getSvg() const;
    // Re-reads what the device reports about itself; nothing to do for
    // devices whose information never changes.
    virtual void refresh();

    // State and connection.
    Frlk_DeviceState getDeviceState() const { return static_cast<Frlk_DeviceState>(m_state.load()); }
    bool isOpen() const { return getDeviceState() == Frlk_DS_Open; }
    // Opens the device. With retry, a device in an error state is reset and
    // opened again; without, such a device is refused. False with the reason
    // in the last error; a device whose firmware does not match its library
    // opens partially (state OpenPartial, error 36 or 37).
    bool open(bool retry = true);
    // Closes the device into nextState (Closed, NotInitialised, Error,
    // Error_Disconnected or ClosedAndBusy; anything else means Closed).
    bool close(Frlk_DeviceState nextState = Frlk_DS_Closed, Frlk_ErrorCode reason = Frlk_Error_NoError);
    // True as soon as the state is not ClosedAndBusy, false after the time-out.
    bool waitDeviceStateIsNotClosedAndBusy(unsigned timeoutMs);
    // Credential for devices that ask for one (user "software" for the
    // software password). Kept in memory only, never logged.
    bool setCredential(const std::string &password, const std::string &user);
    // Id of the library instance holding the device: 0 when free, this
    // instance's id when open here.
    uint32_t getUsingInstanceId() const;
    // Asks the instance that holds the device to release it.
    bool closeInOtherInstance(unsigned timeoutMs);

    // Interfaces.
    bool isInterfaceSupported(int interfaceType) const;
    // The interface object; null when the device does not offer it (or offers
    // the type without an object of its own, like the recovery marker).
    Frlk_Interface *getInterface(int interfaceType) const;
    template <int Type>
    typename Frlk_InterfaceOf<Type>::type *getInterface() const
    {
        return dynamic_cast<typename Frlk_InterfaceOf<Type>::type *>(getInterface(Type));
    }
    template <class T>
    T *getInterface() const
    {
        return dynamic_cast<T *>(getInterface(T::InterfaceType));
    }
    std::vector<int> getSupportedInterfaces() const;

    bool addDeviceStateChangeListener(DeviceStateChangeListener *listener);
    bool removeDeviceStateChangeListener(DeviceStateChangeListener *listener);

protected:
    struct Identity
    {
        Frlk_BusType busType = Frlk_BT_Unknown;
        Frlk_DeviceTypeId typeId = Frlk_DT_Unknown;
        std::string pathUid;
        std::string uid;
        Frlk_WString name;
        Frlk_DeviceFamilyType family = Frlk_DFT_Unkown;
        int formFactor = -1;
    };

    Frlk_Device(Frlk_FerrolinkPrivate *context, const Identity &identity, Frlk_DeviceState initialState);

    Frlk_FerrolinkPrivate *context() const { return m_context; }
    // Only during construction: interfaces are fixed once the device is listed.
    void addInterface(std::unique_ptr<Frlk_Interface> iface);
    void addInterfaceMarker(int interfaceType);
    void setName(const Frlk_WString &name);
    // Sets the state and tells the state listeners on the library thread.
    void changeState(Frlk_DeviceState state);
    bool isUsable() const;
    std::string credentialUser() const;
    std::string credentialPassword() const;
    // Called when a frame went out, for the sync packet that follows a tick.
    void markFrameSent() { m_framesSinceSync = true; }

    // Helpers for the backends (friendship is not inherited).
    static Frlk_DmxUniverse *appendDmxUniverse(Frlk_DmxInOutInterface &iface, uint16_t networkUniverse,
                                               unsigned modeMask);
    static void deliverDmxInput(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size);
    static std::vector<uint8_t> &packetBuffer(Frlk_DmxUniverse &universe);
    // The lock held while a frame of the universe goes out.
    static std::mutex &outputMutex(Frlk_DmxUniverse &universe);
    static uint8_t nextSequence(Frlk_DmxUniverse &universe, bool skipZero);

    // Backend operations. openBackend is called with the state checked and
    // answers 0 or the reason of the failure; it may set the state itself
    // (a partial open does).
    virtual Frlk_ErrorCode openBackend(bool retry) = 0;
    virtual void closeBackend();
    // A frame for one universe, already cut to 512 values; the universe's
    // output lock is held. Sets the error and answers false on failure.
    virtual bool writeDmxFrame(Frlk_DmxUniverse &universe, const uint8_t *data, uint32_t size);
    virtual bool completeFrame(uint32_t timeoutMs);
    virtual bool writeIoPort(int port, bool value);
    virtual void ioModeChanged(Frlk_DmxUniverse &universe);
    // The RDM line of a DMX universe; null when the port cannot carry RDM.
    virtual std::shared_ptr<Frlk_RdmPortBackend> rdmBackend(int universeIndex) const;
    // Another instance holding the device; invalid when none.
    virtual Frlk_InterCom::InstanceInfo holderInstance() const;
    virtual bool releaseFromHolder(unsigned timeoutMs);
    // The hardware behind a device that came through the backend registry;
    // null for the devices of the library's own buses.
    virtual const Frlk_DeviceBackend *backend() const;
    // The sync that follows a tick in which frames went out to the device,
    // for a device that takes it itself (an Art-Net node gets ArtSync on its
    // network instead); nothing by default.
    virtual void sendSync();

private:
    friend class Frlk_ArtNetInterface;
    friend class Frlk_SacnInterface;
    friend class Frlk_DmxUniverse;
    friend class Frlk_DmxInOutInterface;
    friend class Frlk_Rdm;
    friend class Frlk_IoPortInterface;
    friend class Frlk_FerrolinkPrivate;

    bool takeFramesSinceSync() { return m_framesSinceSync.exchange(false); }

    Frlk_FerrolinkPrivate *const m_context;
    const Frlk_BusType m_busType;
    const Frlk_DeviceTypeId m_typeId;
    const std::string m_pathUid;
    const std::string m_uid;
    const Frlk_DeviceFamilyType m_family;
    const int m_formFactor;

    mutable std::mutex m_mutex; // name, credentials, state changes
    std::condition_variable m_stateChanged;
    std::mutex m_openCloseMutex; // one open or close at a time
    Frlk_WString m_name;
    std::string m_credentialUser;
    std::string m_credentialPassword;
    std::atomic<int> m_state;
    std::atomic<bool> m_framesSinceSync{false};

    std::vector<std::unique_ptr<Frlk_Interface>> m_interfaces;
    std::vector<int> m_markers;
    Frlk_ListenerList<DeviceStateChangeListener> m_stateListeners;
};
