#pragma once

#include <QList>
#include <QString>

class CBlockRack;
class CEffect;
class CTimeLineBlockArchi;

// The one place where block racks are made by their type code.
//
// Every library that builds a rack kind registers it once at start-up,
// before any project is read:
//
//     CBlockRackRegistry::registerKind(2,
//         [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithEffectPixel(block); },
//         [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
//             return new CBlockRackWithEffectPixel(static_cast<const CBlockRackWithEffectPixel &>(source), block);
//         });
//
// A later registration of the same code replaces the earlier one. The copy
// function is called only with a source whose rackType() is that code.
// The effect racks also register the function that makes the rack for an
// effect (by the effect's kind: 1 feature, 2 pixel, 3 mapping, 4 position).
//
// A code that is listed (1-4, 6-11) but not registered reads into a rack
// that keeps the stored content and writes it back unchanged, so projects
// keep their blocks whatever the program was built with; an unlisted code
// gives no rack. Registration is not thread-safe: do it before the engine
// starts.
class CBlockRackRegistry
{
public:
    using CreateFunction = CBlockRack *(*)(CTimeLineBlockArchi *block);
    using CopyFunction = CBlockRack *(*)(const CBlockRack &source, CTimeLineBlockArchi *block);
    using EffectFunction = CBlockRack *(*)(CEffect *effect, CTimeLineBlockArchi *block);
    using EffectNameFunction = QString (*)(const CEffect *effect);

    static void registerKind(int rackType, CreateFunction create, CopyFunction copy);
    static void unregisterKind(int rackType);
    // name gives the name a new block takes from its effect.
    static void registerEffectRacks(EffectFunction create, EffectNameFunction name);

    // Whether the code is one of the system's rack types.
    static bool isListedType(int rackType);
    static bool isRegistered(int rackType);
    static QList<int> registeredTypes();

    // A new rack of that type for the block, or null for an unlisted code.
    static CBlockRack *create(int rackType, CTimeLineBlockArchi *block);
    // A copy of the same kind for the block; null for a null source.
    static CBlockRack *copy(const CBlockRack *source, CTimeLineBlockArchi *block);
    // The rack for an effect, or null when no effect racks are registered
    // or the effect's kind has no rack.
    static CBlockRack *createForEffect(CEffect *effect, CTimeLineBlockArchi *block);
    // The effect's name, or an empty text.
    static QString effectName(const CEffect *effect);
};
