#pragma once

#include <cstdint>
#include <vector>

// What a model of the maker's stand-alone controllers can hold: universes by
// patch I/O type, channel capacity, buttons, LED-pixel outputs and limits.
// Built by Frlk_GetTsaModelDataForDevice; the caller owns it.
class Frlk_TsaModelData
{
public:
    // Patch I/O types: 0 DMX ports, 1 DMX inputs, 2 Art-Net, 3 sACN, 4 relays.
    static constexpr int PatchIoTypeCount = 5;

    struct Values
    {
        uint16_t universes[PatchIoTypeCount] = {0, 0, 0, 0, 0};
        uint32_t channelCapacity = 512;
        int buttonCount = 0;
        int mode = 0;                 // 0, 1 or 2
        std::vector<int> patchIo;     // available patch kinds (-1, -2, -3 and types)
        std::vector<int> options;     // further options, 0 to 5
        uint16_t ledPixelUniverses = 0;
        uint16_t ledPixelOutputs = 0;
        uint16_t zoneLimit = 1;
        uint16_t scenesPerZone = 255;
        uint16_t timeTriggerLimit = 0;
        uint16_t stepSplitLimit = 65535;
        uint16_t controllerCount = 1; // devices of one installation
        uint16_t remoteCount = 1;
    };

    explicit Frlk_TsaModelData(const Values &values);
    virtual ~Frlk_TsaModelData() = default;

    const Values &values() const { return m_values; }

    // 0 outside the patch I/O types.
    uint16_t ioTypeToUniverseCount(int ioType) const;
    const std::vector<int> &getAvailablePatchIo() const { return m_values.patchIo; }
    const std::vector<int> &getAvailableOptions() const { return m_values.options; }
    uint32_t getChannelCapacity() const { return m_values.channelCapacity; }
    int getButtonCount() const { return m_values.buttonCount; }
    int getMode() const { return m_values.mode; }
    uint16_t getLedPixelUniverseLimit() const { return m_values.ledPixelUniverses; }
    uint16_t getLedPixelOutputCount() const { return m_values.ledPixelOutputs; }
    uint16_t getZoneLimit() const { return m_values.zoneLimit; }
    uint16_t getScenesPerZone() const { return m_values.scenesPerZone; }
    uint16_t getTimeTriggerLimit() const { return m_values.timeTriggerLimit; }
    uint16_t getStepSplitLimit() const { return m_values.stepSplitLimit; }
    uint16_t getControllerCount() const { return m_values.controllerCount; }
    uint16_t getRemoteCount() const { return m_values.remoteCount; }

private:
    Values m_values;
};

// The data sheet of a model, found by product code, or by device type id
// when the code is 51 or -1 (no specific product code); null for a device
// that runs no stand-alone show. The caller deletes it.
Frlk_TsaModelData *Frlk_GetTsaModelDataForDevice(int deviceTypeId, int productCode);
