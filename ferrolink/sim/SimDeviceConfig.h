#pragma once

#include "Frlk_Types.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ferrolink {
namespace sim {

// One simulated DALI control gear (IEC 62386-102, with the device-type 6
// and 8 parts of IEC 62386-207 and 209).
struct SimDaliGearConfig
{
    // Device types in the order the gear reports them (6 LED, 8 colour).
    std::vector<uint8_t> deviceTypes = {6};
    // Device type 8: colour type features (bit 0 xy, bit 1 colour
    // temperature, bits 2-4 number of primaries, bits 5-7 RGBWAF channels).
    uint8_t colourTypeFeatures = 0;
    uint8_t physicalMinLevel = 1;
    // Short address 0-63 the gear starts with; -1: none.
    int shortAddress = -1;
    // Groups 0-15 the gear starts in (bit n: group n).
    uint16_t groups = 0;
    // Levels of scenes 0-15 the gear starts with (255, MASK: not in it).
    std::array<uint8_t, 16> scenes{{255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}};
    // Seeds the random long addresses (the first RANDOMISE gives the same
    // address for the same seed) and the identity in memory bank 0.
    uint32_t seed = 1;
    // DALI version byte (8: version 2.0).
    uint8_t versionNumber = 8;
};

// One simulated DALI bus: its power and its gear (at most 64; more are
// left off the bus).
struct SimDaliBusConfig
{
    bool powered = true;
    std::vector<SimDaliGearConfig> gear;
    // How fast the line runs against real time: 0, frames take their line
    // time (it is counted and recorded) without waiting for it; 1, every
    // frame takes as long as on a real 1200 bit/s line; 10, a tenth of
    // that. SimDaliBus::setClock replaces it with a clock of the caller's.
    double lineSpeed = 0;
};

// One sensor of a simulated RDM responder (E1.20 SENSOR_DEFINITION and
// SENSOR_VALUE).
struct SimRdmSensorConfig
{
    uint8_t type = 0;   // 0 temperature
    uint8_t unit = 1;   // 1 degrees centigrade
    uint8_t prefix = 0; // 0 none, 3 milli, 0x13 kilo...
    int16_t rangeMin = -40;
    int16_t rangeMax = 120;
    int16_t value = 25;
    std::string description = "Sensor";
};

// One DMX personality of a simulated RDM responder.
struct SimRdmPersonalityConfig
{
    uint16_t footprint = 8;
    std::string description = "Standard";
};

// How a simulated RDM responder misbehaves when asked (GET and SET; also
// discovery when faultInDiscovery is set).
enum class SimRdmFault {
    None,
    Silent,      // answers nothing
    Nack,        // refuses everything (NR_HARDWARE_FAULT)
    Late,        // answers after the controller stopped listening
    BadChecksum, // answers with a wrong checksum
    WrongLength, // answers with a message length that disagrees with its data
    WrongUid,    // answers from another UID
    WrongPid,    // answers with another parameter id
    Truncated    // answers with the end of the message missing
};

// One simulated RDM responder (ANSI E1.20).
struct SimRdmResponderConfig
{
    uint16_t manufacturerId = 0x7FF1;
    uint32_t deviceId = 1;
    uint16_t modelId = 0x0100;
    uint16_t category = 0x0101; // fixture, fixed
    uint32_t softwareVersionId = 1;
    std::string softwareVersionLabel = "1.0.0";
    std::string manufacturerLabel = "Simulated";
    std::string modelDescription = "Sim Par";
    std::string label = "Par";
    uint16_t startAddress = 1;
    // Personalities 1 to n; the current one counts from 1.
    std::vector<SimRdmPersonalityConfig> personalities = {SimRdmPersonalityConfig()};
    uint8_t currentPersonality = 1;
    std::vector<SimRdmSensorConfig> sensors;
    uint16_t subDeviceCount = 0;
    // Whether it answers GET MANUFACTURER_LABEL and the other optional
    // parameters; without, it NACKs them with NR_UNKNOWN_PID.
    bool optionalParameters = true;
    // Personalities (numbers from 1) that it refuses to switch to.
    std::vector<uint8_t> refusedPersonalities;
    // Acknowledges SET DEVICE_LABEL without changing its label.
    bool keepsLabel = false;

    SimRdmFault fault = SimRdmFault::None;
    bool faultInDiscovery = false;
    // Parameter ids the fault applies to (empty: all).
    std::vector<uint16_t> faultPids;
};

// Description of a simulated device: what tests and the demo plug.
struct SimDeviceConfig
{
    enum class Firmware {
        Current,   // opens normally
        TooOld,    // listed only when asked for; opens partially with error 36
        TooRecent  // listed only when asked for; opens partially with error 37
    };

    Frlk_BusType bus = Frlk_BT_KvlUsb;
    Frlk_DeviceTypeId typeId = Frlk_DeviceTypeId(33);
    int productCode = 24; // -1: no specific product code
    uint32_t serial = 1;
    std::wstring name = L"Simulated interface";
    std::string productName = "Simulated interface";
    Frlk_DeviceFamilyType family = Frlk_DFT_Interface;
    int formFactor = -1; // -1: none

    // Interface types offered (Frlk_InterfaceType numbers). Types without an
    // implementation in the simulator are offered as bare markers.
    std::vector<int> interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut};

    int dmxUniverseCount = 2;
    // A DMX cable between the ports: a frame the device sends on one port
    // arrives at each of its other ports that is set to input, as it would
    // through a cable from the output to the input.
    bool dmxCable = false;
    std::vector<Frlk_IoPortType> ioPorts;
    // LED-pixel outputs (interface 33) and how many this program may drive.
    int ledPixelOutputCount = 0;
    int ledPixelAuthorizedCount = 0;

    // DALI buses of the DALI interface (interface 20): at least
    // daliUniverseCount, and one per entry of daliBuses (buses past the
    // entries are powered and empty).
    int daliUniverseCount = 0;
    std::vector<SimDaliBusConfig> daliBuses;

    // RDM: universe i carries RDM (and these responders) for each entry i.
    std::vector<std::vector<SimRdmResponderConfig>> rdmUniverses;

    // USB interface (interface 0): the programs that hold the device, as a
    // scan of the system would find them, or a scan the system refuses.
    std::vector<std::pair<uint32_t, std::string>> usbHolders;
    bool usbScanRefused = false;

    // Ethernet interface (and the address a manual reference finds it by).
    std::string ipAddress = "192.168.1.50";
    std::string netmask = "255.255.255.0";
    bool dhcp = false;
    // UDP port a manual reference must name to reach the device (0: any).
    uint16_t networkPort = 0;

    // Art-Net interface.
    uint8_t artNetNet = 0;

    // Stand-alone controllers (interfaces 5, 6, 8, 15, 16, 25, 27, 36):
    // memory size (bytes), how long its memory test takes (ms of the card's
    // clock), channels played by itself, firmware versions (BCD; available
    // 0: the library carries none).
    uint64_t memorySize = uint64_t(64) << 20;
    uint32_t memoryTestMs = 4000;
    uint32_t standAloneChannels = 512;
    uint16_t firmwareVersion = 0x0112;
    uint16_t availableFirmwareVersion = 0x0112;

    // Software password the device asks for (empty: none).
    std::string password;
    Firmware firmware = Firmware::Current;
};

} // namespace sim
} // namespace ferrolink
