#pragma once

#include "Frlk_DeviceDescription.h"
#include "Frlk_Error.h"
#include "Frlk_Listener.h"
#include "Frlk_Types.h"

#include <atomic>
#include <string>

class Frlk_FerrolinkPrivate;

// One transport through which devices are found (USB, the maker's network,
// Art-Net, sACN...). Each can be switched off; a switched-off bus is not
// enumerated and its devices leave the list at the next enumeration.
class Frlk_Bus
{
public:
    // Hot-plug listener; called on the library's monitor thread.
    class CallBackHotPlug : public Frlk_Listener
    {
    public:
        // A device arrived (event code 3 USB, 4 network, 7 back after a
        // restart). The device is already in the device list. The answer
        // tells whether the listener handled the event; the library goes on
        // either way.
        virtual bool onHotPlugArrival(const Frlk_DeviceDescription &description, int eventCode);
        // A device left; it is no longer in the device list.
        virtual bool onHotPlugLeft(const Frlk_DeviceDescription &description, int eventCode);
        // The device list changed (after an arrival, a departure or a device
        // added by hand).
        virtual void onHotPlugDeviceListChanged();
    };

    enum HotPlugEvent {
        HotPlug_UsbDevice = 3,
        HotPlug_NetworkDevice = 4,
        HotPlug_DeviceRestarted = 7
    };

    static std::string getNameForBusType(Frlk_BusType busType);

    explicit Frlk_Bus(Frlk_BusType busType);

    Frlk_BusType getBusType() const { return m_type; }
    std::string getName() const { return getNameForBusType(m_type); }
    bool isEnabled() const { return m_enabled.load(); }
    // Result of this bus in the last enumeration; NotSet before the first one
    // and for a bus that was not enumerated.
    Frlk_ErrorCode getEnumerateStatus() const { return static_cast<Frlk_ErrorCode>(m_status.load()); }

private:
    friend class Frlk_FerrolinkPrivate;
    void setEnabled(bool on) { m_enabled = on; }
    void setEnumerateStatus(Frlk_ErrorCode code) { m_status = code; }

    const Frlk_BusType m_type;
    std::atomic<bool> m_enabled{true};
    std::atomic<int> m_status{Frlk_Error_NotSet};
};
