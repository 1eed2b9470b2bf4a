#include "StandAloneModelTable.h"

namespace {

// What the program offers per model beyond the hardware's record.
struct ModelRow
{
    bool scenePriority, rgbwMode, variables, inputPorts, clock, largeMemory, cloud, audioBeat, showMemory, rdm;
    bool startLastPlayed, startBlackout;
    int maxRemoteExtraColors, pageCount, sceneSlots, sceneLimit, portCount, daliBuses;
};

// Index = device type id.
const ModelRow modelRows[] = {
    // prio  rgbw   vars   ports  clock  large  cloud  beat   memory rdm    last   black  extra pages slots limit ports dali
    {true,  false, false, true,  true,  false, false, false, true,  false, true,  true,  0,    10,   255,  255,  8,    0}, // 0
    {true,  false, false, true,  true,  false, false, false, true,  false, true,  true,  0,    10,   255,  255,  8,    0}, // 1
    {true,  false, false, true,  true,  false, false, false, true,  false, true,  true,  0,    10,   255,  255,  8,    0}, // 2
    {true,  false, false, true,  true,  false, false, false, true,  false, true,  true,  0,    10,   255,  255,  8,    0}, // 3
    {true,  false, false, true,  true,  true,  false, false, true,  false, true,  true,  0,    10,   255,  255,  8,    0}, // 4
    {true,  false, false, true,  true,  false, false, false, true,  false, true,  true,  0,    10,   255,  255,  8,    0}, // 5
    {true,  false, false, true,  true,  true,  false, false, true,  false, true,  true,  0,    10,   255,  255,  8,    0}, // 6
    {false, false, false, false, false, false, false, false, false, false, false, true,  0,    1,    255,  255,  0,    0}, // 7
    {false, false, false, false, false, false, false, false, false, false, false, true,  0,    1,    255,  255,  0,    0}, // 8
    {false, false, false, false, false, false, false, false, true,  false, false, true,  0,    1,    255,  255,  0,    0}, // 9
    {false, false, false, true,  false, false, false, false, true,  false, false, true,  0,    1,    255,  255,  4,    0}, // 10
    {false, false, false, false, false, false, false, false, false, false, false, false, 0,    1,    0,    -1,   0,    0}, // 11
    {true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  16,   8,    1000, 1000, 8,    0}, // 12
    {true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  16,   8,    1000, 1000, 8,    0}, // 13
    {true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  16,   8,    1000, 1000, 8,    0}, // 14
    {true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  16,   8,    1000, 1000, 8,    0}, // 15
    {true,  true,  true,  true,  true,  true,  false, false, true,  false, true,  true,  8,    4,    500,  500,  4,    0}, // 16
    {false, false, false, false, false, false, false, false, false, true,  false, false, 0,    1,    0,    -1,   0,    0}, // 17
    {false, false, false, false, false, false, false, false, false, true,  false, false, 0,    1,    0,    -1,   0,    0}, // 18
    {true,  true,  true,  true,  true,  true,  false, false, true,  false, true,  true,  8,    4,    500,  500,  4,    0}, // 19
    {false, false, false, false, false, false, false, false, false, true,  false, false, 0,    1,    0,    -1,   0,    0}, // 20
    {false, false, false, false, false, false, false, false, false, false, false, false, 0,    1,    0,    -1,   0,    0}, // 21
    {false, false, false, false, false, false, false, false, false, false, false, false, 0,    1,    0,    -1,   0,    0}, // 22
    {true,  false, true,  true,  true,  true,  false, false, true,  false, true,  true,  0,    16,   255,  255,  4,    1}, // 23
    {true,  false, true,  true,  true,  true,  false, false, true,  false, true,  true,  0,    16,   255,  255,  4,    4}, // 24
    {true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  16,   8,    1000, 1000, 8,    0}, // 25
    {false, false, false, false, false, false, false, false, false, true,  false, false, 0,    1,    0,    -1,   0,    0}, // 26
};
constexpr int modelRowCount = int(sizeof(modelRows) / sizeof(modelRows[0]));
static_assert(modelRowCount == 27, "one row per stand-alone device type id");

} // namespace

sStandAloneModelInfo StandAloneModelTable::fromCapabilities(int deviceType, const CDeviceTypeCapabilities &c)
{
    sStandAloneModelInfo m;
    m.family = c.familyKind;
    m.connectionKinds = c.addressingKinds;
    m.dmxUniverses = c.dmxUniverseCount;
    m.artNetUniverses = c.artNetUniverseCount;
    m.sacnUniverses = c.sacnUniverseCount;
    m.relayPorts = c.relayCount;
    m.ledPixelOutputs = c.ledPixelOutputCount;
    // A network node leads nothing; a controller leads nodes on its
    // network universes.
    if (c.ownUniverses) {
        m.artNetSubUniverses = c.artNetUniverseCount;
        m.sacnSubUniverses = c.sacnUniverseCount;
    }
    m.engineKind = c.modelDataMode;
    // Only the models that run the rules themselves merge zones otherwise.
    if (m.engineKind == 2)
        m.zoneMergeTypes = {0, 1, 2};
    m.zoneLimit = c.zoneLimit;
    m.letterPages = c.extendedPages;
    m.syncFlags = c.options;
    m.syncFlags.resize(6);
    m.buttonLabels = c.buttonNames;
    if (deviceType < 0 || deviceType >= modelRowCount)
        return m;
    const ModelRow &r = modelRows[deviceType];
    m.scenePriority = r.scenePriority;
    m.rgbwMode = r.rgbwMode;
    m.variables = r.variables;
    m.inputPorts = r.inputPorts;
    m.clock = r.clock;
    m.largeMemory = r.largeMemory;
    m.cloud = r.cloud;
    m.audioBeat = r.audioBeat;
    m.showMemory = r.showMemory;
    m.rdm = r.rdm;
    if (r.startLastPlayed || r.startBlackout)
        m.startSceneModes = {r.startLastPlayed, r.startBlackout};
    m.maxRemoteExtraColors = r.maxRemoteExtraColors;
    m.pageCount = r.pageCount;
    m.sceneSlots = r.sceneSlots;
    m.sceneLimit = r.sceneLimit;
    m.portCount = r.inputPorts ? r.portCount : 0;
    m.daliBuses = r.daliBuses;
    return m;
}

QVector<sStandAloneModelInfo> StandAloneModelTable::fromCapabilities(const QVector<CDeviceTypeCapabilities> &table)
{
    QVector<sStandAloneModelInfo> result;
    result.reserve(table.size());
    for (int t = 0; t < table.size(); ++t)
        result.append(fromCapabilities(t, table.at(t)));
    return result;
}
