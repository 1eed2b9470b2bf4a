#pragma once

#include <cstdint>
#include <map>
#include <string>

// Numbers of the Remote Device Management protocol (ANSI E1.20) that the
// library speaks, and the texts it gives for them.
class Frlk_RdmConstant
{
public:
    // Packet framing.
    static constexpr uint8_t StartCode = 0xCC;
    static constexpr uint8_t SubStartCode = 0x01;
    // Bytes from the start code up to the parameter data.
    static constexpr uint8_t HeaderSize = 24;
    static constexpr uint8_t MaxParameterDataLength = 231;
    static constexpr uint8_t MaxTextLength = 32;
    static constexpr uint64_t BroadcastUid = 0xFFFFFFFFFFFFull;
    static constexpr uint64_t MaxUid = 0xFFFFFFFFFFFFull;

    // Command classes.
    enum CommandClass : uint8_t {
        DiscoveryCommand = 0x10,
        DiscoveryCommandResponse = 0x11,
        GetCommand = 0x20,
        GetCommandResponse = 0x21,
        SetCommand = 0x30,
        SetCommandResponse = 0x31
    };

    // Response types.
    enum ResponseType : uint8_t { Ack = 0x00, AckTimer = 0x01, NackReason = 0x02, AckOverflow = 0x03 };

    // NACK reason codes.
    enum NackReasonCode : uint16_t {
        NrUnknownPid = 0x0000,
        NrFormatError = 0x0001,
        NrHardwareFault = 0x0002,
        NrProxyReject = 0x0003,
        NrWriteProtect = 0x0004,
        NrUnsupportedCommandClass = 0x0005,
        NrDataOutOfRange = 0x0006,
        NrBufferFull = 0x0007,
        NrPacketSizeUnsupported = 0x0008,
        NrSubDeviceOutOfRange = 0x0009,
        NrProxyBufferFull = 0x000A
    };

    // Parameter ids.
    enum Pid : uint16_t {
        DiscUniqueBranch = 0x0001,
        DiscMute = 0x0002,
        DiscUnMute = 0x0003,
        SupportedParameters = 0x0050,
        DeviceInfo = 0x0060,
        DeviceModelDescription = 0x0080,
        ManufacturerLabel = 0x0081,
        DeviceLabel = 0x0082,
        SoftwareVersionLabel = 0x00C0,
        DmxPersonality = 0x00E0,
        DmxPersonalityDescription = 0x00E1,
        DmxStartAddress = 0x00F0,
        SensorDefinition = 0x0200,
        SensorValue = 0x0201,
        IdentifyDevice = 0x1000
    };

    // Length of the parameter data of a DEVICE_INFO answer.
    static constexpr uint8_t DeviceInfoLength = 19;
    // Length of a SENSOR_DEFINITION answer without its description.
    static constexpr uint8_t SensorDefinitionLength = 13;
    static constexpr uint8_t SensorValueLength = 9;

    // Product categories: the E1.20 constant name of each category.
    static const std::map<uint16_t, std::string> categoryMap;

    // "TEMPERATURE", "VOLTAGE"... for a sensor type; "OTHER" when unknown.
    static std::string sensorTypeName(uint8_t type);
    // The symbol of a unit (UTF-8: "\u00B0C", "V DC", "Hz"...); empty for none or unknown.
    static std::string unitText(uint8_t unit);
    // A unit prefix as its power of ten, "(10 ^-3)" for milli; "(10 ^0)"
    // for none or an unknown prefix.
    static std::string prefixText(uint8_t prefix);
    static int prefixExponent(uint8_t prefix);
};
