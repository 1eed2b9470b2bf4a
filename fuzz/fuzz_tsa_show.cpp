// Stand-alone show descriptions (show.tsa.json) as a show folder, a device
// memory or an XSA export hands them to Frlk_TsaShowReader: every count,
// size and reference is bounded. A description that reads must dump and
// read back to the same show.

#include "FuzzSeeds.h"

#include "Ferrolink.h"

#include <cstdlib>
#include <map>
#include <string>

namespace {

std::vector<trovafuzz::Seed> tsaShowSeeds()
{
    Frlk_TsaShow show(1024);
    show.setName(Frlk_WString(L"Seed"));
    show.setChannelsCount(16);
    show.channelSetting(2).setChannelType(Frlk_ChannelSetting::ExtraColorType);
    show.addHighPrecisionChannel(0, 1);
    auto *zone = new Frlk_TsaZone(&show, false);
    zone->setAffectedChannel(3, true);
    show.addZone(zone);
    auto *scene = new Frlk_TsaScene(&show, zone);
    scene->setStepCount(3);
    for (size_t n : {size_t(0), size_t(2)}) {
        auto *step = new Frlk_TsaStep(&show);
        step->setFadeTime(400);
        step->setValue(uint32_t(n), 200);
        scene->setStep(n, step);
    }
    show.addScene(scene);
    zone->setStartScene(scene);
    Frlk_TsaSceneMomentConditionAction *smca = show.addNewSmca();
    auto *dali = new Frlk_DaliAction();
    dali->addCommand(Frlk_DaliCommand(Frlk_DaliDestination(1, 2), 1, Frlk_TsaVariable(100), 253));
    smca->addAction(dali);
    scene->bindSmcaAtMoment(smca, 800);
    auto *tca = new Frlk_TsaTriggerConditionAction(&show);
    auto *trigger = new Frlk_TsaConditionOnTsaStateSceneStart(&show);
    trigger->setScene(scene);
    tca->addTrigger(trigger);
    auto *time = new Frlk_TsaConditionIsTimeEveryDayBetween2Hours();
    time->setStartingHour(Frlk_SaHour(8, 0));
    tca->addCondition(time);
    auto *dimmer = new Frlk_TsaActionDimmerSetValue(tca);
    dimmer->setValue(Frlk_TsaVariable(Frlk_WString(L"level")));
    dimmer->setZoneAffected(zone);
    tca->addAction(dimmer);
    show.addTca(tca);
    show.addPatchIoEntry(new Frlk_TsaPatchIoEntryDmx(0, 0, 16, 0, 1));
    show.addUserVariable(Frlk_WString(L"level"), Frlk_WString(L"hard_DmxIn(1,2)"),
                         Frlk_TsaVariablesContainer::VariablesProperties(), 65535);
    const std::string dump = show.canonicalDump();
    Frlk_TsaShow empty(512);
    const std::string emptyDump = empty.canonicalDump();
    return {trovafuzz::Seed(dump.begin(), dump.end()), trovafuzz::Seed(emptyDump.begin(), emptyDump.end())};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("tsa_show", tsaShowSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (size_t(1) << 20))
        return trovafuzz::PassedOver;
    Frlk_TsaShowReader reader;
    std::unique_ptr<Frlk_TsaShow> show = reader.readBytes(Frlk_ByteArray(data, size), {});
    if (!show)
        return 0;
    const std::string dump = show->canonicalDump();
    std::unique_ptr<Frlk_TsaShow> again = reader.readBytes(Frlk_ByteArray(dump.data(), dump.size()), {});
    if (!again || again->canonicalDump() != dump)
        std::abort();
    return 0;
}
