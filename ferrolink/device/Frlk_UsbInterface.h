#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The USB side of a device (interface 0): which programs hold it.
class Frlk_UsbInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_Usb;
    // Most processes one scan reports.
    static constexpr size_t MaxProcesses = 256;

    // Finds the processes holding the device (process id -> name); false
    // with the error set when it cannot tell.
    using Scanner = std::function<bool(std::map<uint32_t, std::string> &processes)>;

    // `resource`: the device's node (what an open file of a holder points
    // at). Without a scanner, the system's process table is scanned.
    Frlk_UsbInterface(Frlk_Device *device, const std::string &resource, const Scanner &scanner = nullptr);
    ~Frlk_UsbInterface() override;

    // The programs that have the device open, by process id. False with
    // error 206 when the system hides the open files of some processes and
    // no holder was found among the others (a check with administrator
    // rights can then tell more).
    virtual bool getProcessesUsingDevice(std::map<uint32_t, std::string> &processes) const;
    // What designates the device to such a check.
    std::string getResourceCheckArgument() const { return m_resource; }

    // Scans the process table under `procRoot` for processes with an open
    // file on `path`; the same answers as getProcessesUsingDevice.
    static bool scanProcessesUsing(const std::string &path, std::map<uint32_t, std::string> &processes,
                                   const std::string &procRoot = "/proc");

private:
    const std::string m_resource;
    const Scanner m_scanner;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_Usb>
{
    using type = Frlk_UsbInterface;
};
