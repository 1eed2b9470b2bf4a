/*
 * Builds the data sheet of a device model from a constant table. A request picks a row by product
 * code or type id, copies its columns into a Values record and hands the caller a new object
 * holding it.
 */
#include "Frlk_TsaModelData.h"

namespace {

// Rows fill these fields by position, so a new or moved field means changing the rows too.
struct TsaModelDataRow
{
    int typeId;
    int productCode; // 51: found by type id
    uint16_t dmx, dmxIn, artNet, sacn, relays;
    uint32_t channelCapacity;
    int buttons;
    int mode;
    uint16_t ledUniverses, ledOutputs, zones, timeTriggers;
    int aliasTypeId; // a second type id the same model is known by; -1: none
};

// One row per stand-alone model.
const TsaModelDataRow kTsaModelDataRows[] = {
    {33, 24, 1, 0, 0, 0, 0, 512, 8, 0, 0, 0, 1, 0, -1},
    {35, 1, 2, 1, 0, 0, 0, 1024, 0, 0, 0, 0, 1, 0, -1},
    {37, 26, 2, 1, 0, 0, 0, 1024, 6, 0, 0, 0, 2, 0, -1},
    {41, 25, 2, 1, 0, 0, 2, 1024, 10, 1, 0, 0, 4, 32, -1},
    {49, 50, 4, 1, 4, 4, 2, 2048, 10, 1, 0, 0, 8, 64, -1},
    {55, 53, 8, 2, 8, 8, 4, 4096, 12, 1, 4, 2, 16, 128, -1},
    {14, 29, 1, 0, 0, 0, 0, 512, 4, 0, 0, 0, 1, 0, -1},
    {18, 6, 2, 0, 0, 0, 0, 1024, 0, 0, 0, 0, 1, 0, 20},
    {51, 28, 4, 1, 0, 0, 0, 2048, 0, 0, 0, 0, 1, 0, 23},
    {57, 51, 4, 1, 4, 4, 0, 2048, 0, 1, 0, 0, 4, 16, -1},
    {59, 51, 8, 2, 8, 8, 4, 4096, 16, 2, 8, 4, 16, 128, -1},
    {61, 51, 16, 2, 16, 16, 4, 8192, 16, 2, 16, 8, 32, 256, -1},
    {63, 51, 32, 4, 32, 32, 8, 16384, 24, 2, 32, 16, 64, 256, -1},
    {65, 51, 2, 0, 0, 0, 0, 1024, 8, 1, 0, 0, 2, 32, -1},
    {69, 51, 4, 1, 4, 4, 0, 2048, 0, 1, 0, 0, 4, 32, -1},
    {73, 51, 8, 2, 8, 8, 4, 4096, 16, 2, 8, 4, 16, 128, -1},
    {46, 46, 2, 0, 0, 2, 0, 1024, 0, 1, 0, 0, 2, 0, -1},
    {46, 48, 4, 0, 0, 4, 0, 2048, 0, 1, 0, 0, 4, 0, -1},
};

// The row of a model: by product code first; then, for a device without a
// specific product code (51, -1) or with a code no row has, by type id.
const TsaModelDataRow *tsaModelDataFindRow(int typeId, int productCode)
{
    // Several rows carry 51, so matching on it here would return the first of them whatever the
    // type id. A specific code wins over the type id: 24 selects the row of type 33 for any id.
    if (productCode != 51 && productCode != -1) {
        for (const TsaModelDataRow &row : kTsaModelDataRows) {
            if (row.productCode == productCode)
                return &row;
        }
    }
    for (const TsaModelDataRow &row : kTsaModelDataRows) {
        if (row.productCode == 51 && row.typeId == typeId)
            return &row;
    }
    // This pass ignores the product code and accepts the alias, so type 20 with code -1 gets the
    // row of type 18. Type 46 has two rows: the first wins here, the second is reached only
    // through code 48.
    for (const TsaModelDataRow &row : kTsaModelDataRows) {
        if (row.typeId == typeId || row.aliasTypeId == typeId)
            return &row;
    }
    return nullptr;
}

} // namespace

Frlk_TsaModelData::Frlk_TsaModelData(const Values &values) : m_values(values)
{
}

uint16_t Frlk_TsaModelData::ioTypeToUniverseCount(int ioType) const
{
    // Keeps the index inside the array; a patch kind such as -1 yields 0.
    if (ioType < 0 || ioType >= PatchIoTypeCount)
        return 0;
    return m_values.universes[ioType];
}

Frlk_TsaModelData *Frlk_GetTsaModelDataForDevice(int deviceTypeId, int productCode)
{
    const TsaModelDataRow *found = tsaModelDataFindRow(deviceTypeId, productCode);
    if (found) {
        const TsaModelDataRow &row = *found;
        // Limits without a column, such as scenesPerZone, keep the defaults of Values.
        Frlk_TsaModelData::Values v;
        v.universes[0] = row.dmx;
        v.universes[1] = row.dmxIn;
        v.universes[2] = row.artNet;
        v.universes[3] = row.sacn;
        v.universes[4] = row.relays;
        v.channelCapacity = row.channelCapacity;
        v.buttonCount = row.buttons;
        v.mode = row.mode;
        // Kind -1 is unconditional, the others need a nonzero column. Product code 25 has relays
        // and time triggers but no Art-Net, sACN or LED outputs, so it gets kinds -1 and -3 and
        // option 0.
        v.patchIo.push_back(-1);
        if (row.artNet)
            v.patchIo.push_back(2);
        if (row.sacn)
            v.patchIo.push_back(3);
        if (row.ledOutputs)
            v.patchIo.push_back(-2);
        if (row.relays)
            v.patchIo.push_back(-3);
        if (row.timeTriggers)
            v.options.push_back(0);
        v.ledPixelUniverses = row.ledUniverses;
        v.ledPixelOutputs = row.ledOutputs;
        v.zoneLimit = row.zones;
        v.timeTriggerLimit = row.timeTriggers;
        return new Frlk_TsaModelData(v);
    }
    return nullptr;
}
