/*
 * Keeps a process-wide map from rack type code to a pair of create and copy functions, plus two
 * function pointers for racks made from effects. Creation looks up the code and falls back to
 * CBlockRackPreserved for a listed one without a kind, while copying goes by the source's class
 * first and its code second. The tables have no lock.
 */
#include "CBlockRackRegistry.h"

#include "CBlockRack.h"
#include "CBlockRackPreserved.h"

#include <QMap>

namespace {

struct BlockRackRegistryKind
{
    CBlockRackRegistry::CreateFunction create = nullptr;
    CBlockRackRegistry::CopyFunction copy = nullptr;
};

QMap<int, BlockRackRegistryKind> &blockRackRegistryKinds()
{
    // Being local to the function, the map is built on first use, so it exists however early a
    // registration runs.
    static QMap<int, BlockRackRegistryKind> kinds;
    return kinds;
}

CBlockRackRegistry::EffectFunction &blockRackRegistryEffects()
{
    static CBlockRackRegistry::EffectFunction function = nullptr;
    return function;
}

CBlockRackRegistry::EffectNameFunction &blockRackRegistryEffectNames()
{
    static CBlockRackRegistry::EffectNameFunction function = nullptr;
    return function;
}

} // namespace

void CBlockRackRegistry::registerKind(int rackType, CreateFunction create, CopyFunction copy)
{
    // A kind is stored only with both functions, so a registered code can be created as well as
    // copied.
    if (!isListedType(rackType) || !create || !copy)
        return;
    blockRackRegistryKinds().insert(rackType, BlockRackRegistryKind{create, copy});
}

void CBlockRackRegistry::unregisterKind(int rackType)
{
    // New racks of this code become preserved ones from here on, and copy() gives null for racks
    // the removed kind had made.
    blockRackRegistryKinds().remove(rackType);
}

void CBlockRackRegistry::registerEffectRacks(EffectFunction create, EffectNameFunction name)
{
    blockRackRegistryEffects() = create;
    blockRackRegistryEffectNames() = name;
}

bool CBlockRackRegistry::isListedType(int rackType)
{
    // 1, 4, 6 and 11 pass; 0, 5 and 12 do not.
    return rackType >= 1 && rackType <= 11 && rackType != 5;
}

bool CBlockRackRegistry::isRegistered(int rackType)
{
    return blockRackRegistryKinds().contains(rackType);
}

QList<int> CBlockRackRegistry::registeredTypes()
{
    return blockRackRegistryKinds().keys();
}

CBlockRack *CBlockRackRegistry::create(int rackType, CTimeLineBlockArchi *block)
{
    if (!isListedType(rackType))
        return nullptr;
    // value() gives an entry with two null pointers for a missing code and, unlike operator[],
    // adds nothing to the map.
    const BlockRackRegistryKind kind = blockRackRegistryKinds().value(rackType);
    if (kind.create)
        return kind.create(block);
    return new CBlockRackPreserved(rackType, block);
}

CBlockRack *CBlockRackRegistry::copy(const CBlockRack *source, CTimeLineBlockArchi *block)
{
    if (!source)
        return nullptr;
    // This test must come before the lookup by code. A preserved rack reports the code it stands
    // in for, and if that kind has been registered since, its copy function would cast the source
    // to the wrong class.
    if (auto *preserved = dynamic_cast<const CBlockRackPreserved *>(source))
        return new CBlockRackPreserved(*preserved, block);
    const BlockRackRegistryKind kind = blockRackRegistryKinds().value(source->rackType());
    return kind.copy ? kind.copy(*source, block) : nullptr;
}

CBlockRack *CBlockRackRegistry::createForEffect(CEffect *effect, CTimeLineBlockArchi *block)
{
    EffectFunction function = blockRackRegistryEffects();
    // A null effect is passed on to the registered function, whereas effectName() stops it here.
    return function ? function(effect, block) : nullptr;
}

QString CBlockRackRegistry::effectName(const CEffect *effect)
{
    EffectNameFunction function = blockRackRegistryEffectNames();
    return function && effect ? function(effect) : QString();
}
