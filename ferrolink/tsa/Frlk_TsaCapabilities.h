#pragma once

#include "Frlk_TsaModelData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Frlk_TsaSceneIndex;

// What one model of stand-alone controller can hold and do: the model data
// (universes, channel capacity, buttons, LED pixels, zone and time-trigger
// limits) and what follows from its mode (0 basic, 1 and 2 with the rule
// engine): patch table, variables, start scenes, custom files, the
// condition and action types it runs. Writing a show checks these limits.
class Frlk_TsaCapabilities : public Frlk_TsaModelData
{
public:
    explicit Frlk_TsaCapabilities(const Frlk_TsaModelData::Values &values);

    // A new scene index object (caller deletes it).
    Frlk_TsaSceneIndex *getSceneIndex() const;
    // The most scenes of the whole show.
    uint32_t getSceneLimit() const { return uint32_t(getZoneLimit()) * getScenesPerZone(); }
    // Largest show description the model stores (bytes, custom files included).
    uint64_t getMaxShowBytes() const { return m_maxShowBytes; }
    // Channels a show may use: DMX capacity plus 3 x 512 per LED-pixel universe.
    uint32_t getMaxShowChannels() const { return getChannelCapacity() + 1536u * getLedPixelUniverseLimit(); }
    // The most extra colours of a show.
    size_t getExtraColorLimit() const { return 32; }

    bool hasPatchTable() const { return getMode() >= 1; }
    bool hasVariables() const { return getMode() >= 1; }
    bool hasPerZoneStartScene() const { return getZoneLimit() > 1; }
    bool hasCustomFiles() const { return getMode() >= 1; }
    // The device fades a scene in by itself (else the first step carries it).
    bool hasSceneFadeIn() const { return getMode() >= 1; }
    // The special start scenes (0xFFFF last played, 0xFFFE blackout, 0xFFFD,
    // 0xFFFC) the model offers.
    const std::vector<int> &getSpecialStartSceneIndices() const { return m_specialStarts; }
    const std::vector<int> &getSupportedConditionTypes() const { return m_conditionTypes; }
    const std::vector<int> &getSupportedActionTypes() const { return m_actionTypes; }
    bool isConditionTypeSupported(int type) const;
    bool isActionTypeSupported(int type) const;

private:
    uint64_t m_maxShowBytes;
    std::vector<int> m_specialStarts;
    std::vector<int> m_conditionTypes;
    std::vector<int> m_actionTypes;
};

// The capabilities of a model, found by product code, else by device type
// id (so both id pairs of a model resolve); null for a device that runs no
// stand-alone show. The caller deletes it.
Frlk_TsaCapabilities *Frlk_GetTsaCapabilitiesForDevice(int deviceTypeId, int productCode);
