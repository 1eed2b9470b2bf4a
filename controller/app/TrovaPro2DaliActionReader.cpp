#include "TrovaPro2DaliActionReader.h"

#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "Frlk_DaliDestination.h"
#include "QKvlUuidManager.h"
#include "TrovaPro2FrameSource.h"
#include "sDaliCommand.h"
#include "sDaliTarget.h"

namespace {

// Bus and address from a patched DALI address (both counted from 1);
// false when not patched or out of the bus's range.
bool daliReaderAddress(const CFixtureAddr &address, int perBus, HardwareDaliAction::Target &out)
{
    if (!address.isPatched() || address.getAddress() > perBus || address.getUniverse() < 1)
        return false;
    out.bus = int(address.getUniverse()) - 1;
    out.address = quint8(address.getAddress() - 1);
    return true;
}

} // namespace

HardwareDaliAction::Target TrovaPro2DaliActionReader::outputTarget(const sDaliTarget &target)
{
    HardwareDaliAction::Target out;
    switch (target.kind) {
    case 1:
        if (const auto *gear = dynamic_cast<const CDaliFixture *>(target.fixtureObject())) {
            if (daliReaderAddress(gear->getDaliAddress(), CDaliAddr::ChannelsPerUniverse, out))
                out.destinationType = Frlk_DaliDestination::ShortAddress;
        }
        break;
    case 2:
        if (const auto *group = dynamic_cast<const CDaliGroup *>(target.groupObject())) {
            if (daliReaderAddress(group->getAddress(), CDaliGroupAddr::ChannelsPerUniverse, out))
                out.destinationType = Frlk_DaliDestination::Group;
        }
        break;
    case 4:
        out.bus = target.bus;
        out.destinationType = Frlk_DaliDestination::Broadcast;
        out.address = 0;
        break;
    default:
        // Nothing the output can address.
        break;
    }
    if (out.destinationType == Frlk_DaliDestination::None) {
        out.bus = -1;
        out.address = 255;
    }
    return out;
}

bool TrovaPro2DaliActionReader::read(const CBlockRack *content, HardwareDaliAction &action)
{
    const auto *rack = dynamic_cast<const CBlockRackWithDALI *>(content);
    if (!rack || !rack->action())
        return false;
    const CDaliAction *source = rack->action();
    action.targets.clear();
    action.commands.clear();
    action.targets.reserve(rack->targets().size());
    for (const sDaliTarget &target : rack->targets())
        action.targets.append(outputTarget(target));
    action.commands.reserve(source->commandCount());
    for (int i = 0; i < source->commandCount(); ++i) {
        const sDaliCommand *command = source->commandAt(i);
        if (!command)
            continue;
        HardwareDaliAction::Command out;
        out.id = command->id;
        out.targetType = command->deviceType == 6 || command->deviceType == 8 ? command->deviceType : 0;
        const bool variable = command->valueType == 1 && !command->variable.isEmpty() &&
                              QKvlUuidManager::findObject(command->variable);
        out.value = variable ? 0 : command->value;
        action.commands.append(out);
    }
    return true;
}

void TrovaPro2DaliActionReader::install()
{
    TrovaPro2FrameSource::setDaliActionReader(&TrovaPro2DaliActionReader::read);
}
