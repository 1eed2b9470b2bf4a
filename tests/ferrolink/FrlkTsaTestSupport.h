/*
 * Builds the objects the stand-alone show tests share: a plugged simulated controller and a show
 * filled with varied content. buildFullShow works from the bottom up, with channels and zones
 * first, then scenes that lie in those zones, then rules that point at both, and last the patch,
 * settings, variables and files. For the rules it calls everyKindCondition and everyKindAction
 * once per type number, and these derive the parameters from that number so that neighbouring
 * types differ. Conditions and actions refer to the variables "level" and "sceneVar" by name,
 * before buildFullShow adds them near its end. folderFiles reads a saved folder back as a map that
 * a test can compare as a whole.
 */
#pragma once

// Shared set-up of the stand-alone show tests: a simulated stand-alone
// controller with every stand-alone interface, and a show that holds every
// kind of object the show format knows.

#include "FrlkTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace frlktsatest {

inline ferrolink::sim::SimDeviceConfig controllerConfig(uint32_t serial, int typeId = 59, int productCode = 51)
{
    ferrolink::sim::SimDeviceConfig c = ferrolink::sim::SimStandAlone::controllerConfig(typeId, productCode, serial);
    c.interfaces.push_back(Frlk_IT_DmxSampledStandAlone);
    return c;
}

// Plugs the controller and enumerates; null on failure.
inline std::shared_ptr<ferrolink::sim::SimDevice> plugController(const ferrolink::sim::SimDeviceConfig &c)
{
    auto sim = ferrolink::sim::plug(c);
    // The order matters through short-circuiting: enumeration runs only once the plug has worked,
    // and the library device is looked up only after enumeration. A failure at any of the three
    // steps gives the same null pointer.
    return sim && frlktest::enumerate() && sim->libraryDevice() ? sim : nullptr;
}

// A 160 x 128 16-bit bitmap of the size a scene picture has, its pixels
// filled with a pattern of the seed.
inline Frlk_ByteArray scenePicture(uint8_t seed)
{
    Frlk_ByteArray bmp;
    bmp.resize(Frlk_AbstractTsaScene::PictureBytes);
    // The cast keeps the low eight bits, so with seed 1 byte 40 is 281 and is stored as 25. As 7
    // is odd, the pattern runs through all 256 values before it repeats, and another seed shifts
    // it.
    for (size_t i = 0; i < bmp.size(); ++i)
        bmp.data()[i] = uint8_t(i * 7 + seed);
    // The two letters of the bitmap signature replace the first two pattern bytes. The rest of the
    // header stays pattern.
    bmp.data()[0] = 'B';
    bmp.data()[1] = 'M';
    return bmp;
}

// Every condition type with a parameter of each kind it can take.
inline Frlk_TsaCondition *everyKindCondition(int type, Frlk_TsaShow &show, Frlk_TsaConditionAction *ca,
                                             Frlk_TsaScene *scene, Frlk_TsaZone *zone)
{
    // The casts below sort by class, so types that share a class share a branch, and a type that
    // matches none keeps its defaults. The type must be one that create knows, since the result is
    // dereferenced at the end without a check.
    Frlk_TsaCondition *c = Frlk_TsaCondition::create(type, &show, ca);
    if (auto *p = dynamic_cast<Frlk_TsaConditionPort *>(c)) {
        p->setPort(uint16_t(type));
        p->setMask(0x00FF);
    } else if (auto *s = dynamic_cast<Frlk_TsaConditionScene *>(c)) {
        // Odd types hold the scene by pointer and even types by a variable's name, so both ways of
        // naming a scene occur.
        if (type % 2)
            s->setScene(scene);
        else
            s->setSceneIndex(Frlk_TsaVariable(Frlk_WString(L"sceneVar")));
    } else if (auto *z = dynamic_cast<Frlk_TsaConditionZone *>(c)) {
        z->setZone(zone);
    } else if (auto *b = dynamic_cast<Frlk_TsaConditionButton *>(c)) {
        b->addTsaButtonIndex(1);
        b->addTsaButtonIndex(3);
    } else if (auto *v = dynamic_cast<Frlk_TsaConditionVariable *>(c)) {
        v->setVariableName(Frlk_WString(L"level"));
    } else if (auto *t = dynamic_cast<Frlk_TsaConditionTime *>(c)) {
        // All time parameters are set whatever the time condition uses. The start is a plain hour,
        // while the end and the trigger also carry a relation to sunset. Days are given month
        // first: (9, 30) is 30 September.
        Frlk_SaHour start(8, 0);
        Frlk_SaHour end(20, 30);
        end.setOffsetSunset(-15);
        Frlk_SaHour trigger;
        trigger.setBeforeSunset(1, 30);
        t->setStartingHour(start);
        t->setEndingHour(end);
        t->setRepeatHour(Frlk_SaHour(0, 15));
        t->setTriggerHour(trigger);
        t->setTriggerDay(Frlk_SaDay(12, 24));
        t->setStartingDay(Frlk_SaDay(6, 1));
        t->setEndingDay(Frlk_SaDay(9, 30));
    }
    // Every third type is negated: 6 is, 7 and 8 are not.
    c->setNegate(type % 3 == 0);
    return c;
}

// Every action type, with its parameters.
inline Frlk_TsaAction *everyKindAction(int type, Frlk_TsaConditionAction *ca, Frlk_TsaScene *scene,
                                       Frlk_TsaZone *zone)
{
    Frlk_TsaAction *a = Frlk_TsaAction::create(type, ca);
    // Gives each type its own priority, 50 for type 10. The cast to eight bits would wrap from
    // type 52 on, where 260 becomes 4.
    a->setPriority(uint8_t(type * 5));
    if (auto *m = dynamic_cast<Frlk_TsaActionSceneModifier *>(a)) {
        // Two independent choices vary the modifiers. The parity picks a constant or the variable,
        // the remainder by three picks scene, zone or index. Type 5 gets half its maximum and an
        // index from "sceneVar"; type 4 gets "level" and the zone.
        m->setValue(type % 2 ? Frlk_TsaVariable(m->getMaxValue() / 2) : Frlk_TsaVariable(Frlk_WString(L"level")));
        if (type % 3 == 0)
            m->setSceneAffected(scene);
        else if (type % 3 == 1)
            m->setZoneAffected(zone);
        else
            m->setIndexAffected(Frlk_TsaVariable(Frlk_WString(L"sceneVar")), 0);
    } else if (auto *t = dynamic_cast<Frlk_TsaActionSceneTarget *>(a)) {
        t->setGlobalAffected();
    } else if (type <= Frlk_TsaActionNextStep::Type) {
        // Reached only by types that neither cast above took, up to the number of the next-step
        // action; these hold zone and scene directly.
        a->setZone(zone);
        a->setScene(scene);
    }
    // A second chain, run whatever the first one did, so an action can get a target above and its
    // own parameters here. The three colour values differ, so swapped components would show.
    if (auto *c = dynamic_cast<Frlk_TsaActionColorSetValue *>(a)) {
        c->setRed(Frlk_TsaVariable(255));
        c->setGreen(Frlk_TsaVariable(128));
        c->setBlue(Frlk_TsaVariable(0));
    } else if (auto *u = dynamic_cast<Frlk_TsaActionSendUdp *>(a)) {
        u->setIpAddress(Frlk_WString(L"192.168.1.20"));
        u->setUdpPort(7000);
        Frlk_ByteArray bytes;
        Frlk_String_HexToByteArray(Frlk_WString(L"0A 0D FF"), bytes);
        u->setSendBuffer(bytes);
    } else if (auto *r = dynamic_cast<Frlk_TsaActionSendRs232 *>(a)) {
        r->setRs232Port(1);
        // The text holds letters outside ASCII, so turning it into bytes depends on the encoding.
        r->setSendBuffer(Frlk_WString(L"GO \u00e9t\u00e9"));
    } else if (auto *l = dynamic_cast<Frlk_TsaActionDiagnosticSendLog *>(a)) {
        l->setLogMessage(Frlk_WString(L"rule fired"));
    } else if (auto *s = dynamic_cast<Frlk_TsaActionStartScene *>(a)) {
        s->setAlwaysRestart(true);
    } else if (auto *d = dynamic_cast<Frlk_DaliAction *>(a)) {
        d->setUniverseIndex(1);
        // The first command carries a constant. The second takes its value from "level" and has
        // target type 8, so both value forms and a device-type command occur.
        d->addCommand(Frlk_DaliCommand(Frlk_DaliDestination(1, 5), 1, Frlk_TsaVariable(200), 253));
        Frlk_DaliCommand byVariable(Frlk_DaliDestination(2, 3), 13, Frlk_TsaVariable(Frlk_WString(L"level")), 253);
        byVariable.setTargetType(8);
        d->addCommand(byVariable);
    }
    return a;
}

// A show with every kind of object: channel settings of each kind, 16-bit
// pairs, two zones with start scenes, sparse steps, pictures, moment rules,
// every condition and action type, patch entries of every kind, LED-pixel
// outputs, variables, settings and two custom files.
inline void buildFullShow(Frlk_TsaShow &show)
{
    show.setName(Frlk_WString(L"Full show \u00e9"));
    // 1024 channels take in index 512, which the second zone and the third scene use.
    show.setChannelsCount(1024);
    show.channelSetting(0).setDimmerFlag(true);
    show.channelSetting(0).setFixtureId(7);
    show.channelSetting(1).setFadeFlag(false);
    show.channelSetting(2).setChannelType(Frlk_ChannelSetting::ExtraColorType);
    show.channelSetting(2).setName(Frlk_WString(L"Amber"));
    show.channelSetting(2).setColorModelMin(0x000000);
    show.channelSetting(2).setColorModelMax(0xFFBF00);
    show.addHighPrecisionChannel(4, 5);

    auto *zone1 = new Frlk_TsaZone(&show, false);
    zone1->setName(Frlk_WString(L"Stage"));
    zone1->setAffectedChannel(0, true);
    zone1->setAffectedChannel(1, true);
    zone1->setSynchronisationId(3);
    zone1->setSynchronisationEnabled(true);
    // The zone is handed over by raw pointer and not deleted here. It is used again below as the
    // parent of scenes and to set its start scene, so it has to stay alive after this call.
    show.addZone(zone1);
    auto *zone2 = new Frlk_TsaZone(&show, false);
    zone2->setName(Frlk_WString(L"Bar"));
    zone2->setAffectedChannel(512, true);
    show.addZone(zone2);

    Frlk_TsaScene *scenes[3];
    for (int i = 0; i < 3; ++i) {
        // Scenes 0 and 1 lie in the first zone, scene 2 in the second. The flags below are each
        // true for one scene only, so a flag saved for the wrong scene shows.
        auto *scene = new Frlk_TsaScene(&show, i < 2 ? zone1 : zone2);
        scene->setName(Frlk_WString(L"Scene " + std::to_wstring(i)));
        scene->setLoopCount(uint32_t(i));
        scene->setStopAtEnd(i == 1);
        scene->setJumpedScene(i == 2);
        scene->setSyncId(uint16_t(10 + i));
        scene->setFadeTransition(true);
        scene->setFadeInTime(uint32_t(400 * i));
        if (i == 1)
            scene->setFadeInSameAsFirstFadeStep();
        Frlk_ByteArray picture = scenePicture(uint8_t(i));
        Frlk_StreamBuffer buffer(picture);
        std::istream in(&buffer);
        // Scene 0 passes the stream by reference, the others by pointer, which covers both
        // overloads. The buffer refers to the local picture, declared before it and therefore
        // destroyed after it.
        if (i == 0)
            scene->setPicture(in);
        else
            scene->setPicture(&in);
        scene->setStepCount(3);
        // Only steps 0 and 2 of three are filled, which leaves a gap at 1. Values tell scene and
        // step apart: on channel 0, step 2 of scene 1 has 10 * 2 + 1 = 21.
        for (int n : {0, 2}) {
            auto *step = new Frlk_TsaStep(&show);
            step->setFadeTime(uint32_t(40 * (n + 1)));
            step->setWaitTime(uint32_t(1000 + i));
            step->setValue(0, uint8_t(10 * n + i));
            step->setValue(uint32_t(i == 2 ? 512 : 1), 255);
            scene->setStep(size_t(n), step);
        }
        show.addScene(scene);
        scenes[i] = scene;
    }
    // Start scenes can be set only now that the scenes exist. The second zone takes the blackout
    // constant instead of a scene.
    zone1->setStartScene(scenes[1]);
    zone2->setStartScene(Frlk_TsaZone::StartBlackout);

    Frlk_TsaSceneMomentConditionAction *smca = show.addNewSmca();
    smca->setName(Frlk_WString(L"DALI cue"));
    smca->addAction(everyKindAction(Frlk_DaliAction::Type, smca, scenes[0], zone1));
    scenes[0]->bindSmcaAtMoment(smca, 1200);

    for (int type = 1; type <= Frlk_TsaCondition::TypeCount; ++type) {
        auto *tca = new Frlk_TsaTriggerConditionAction(&show);
        tca->setName(Frlk_WString(L"Rule " + std::to_wstring(type)));
        tca->addTrigger(everyKindCondition(type, show, tca, scenes[type % 3], zone2));
        // The remainder is 0 to TypeCount - 1, so adding 1 keeps the type valid. The factor 7
        // pairs most triggers with a condition of another type.
        tca->addCondition(everyKindCondition(1 + (type * 7) % Frlk_TsaCondition::TypeCount, show, tca,
                                             scenes[0], zone1));
        // Counts through the action types and starts again at 1 when there are more condition
        // types than action types.
        const int actionType = 1 + (type - 1) % Frlk_TsaAction::TypeCount;
        tca->addAction(everyKindAction(actionType, tca, scenes[type % 3], zone1));
        show.addTca(tca);
    }
    auto *last = new Frlk_TsaTriggerConditionAction(&show);
    last->setName(Frlk_WString(L"Every action"));
    last->addTrigger(new Frlk_TsaConditionOnTsaStateShowLoad());
    // Puts the action types up to the DALI one into a single rule, so they are covered even where
    // the loop above has too few rules to reach them.
    for (int type = 1; type <= Frlk_TsaAction::DaliActionType; ++type)
        last->addAction(everyKindAction(type, last, scenes[2], zone2));
    last->addAction(new Frlk_TsaActionEvaluateExpression(Frlk_WString(L"level")));
    show.addTca(last);

    show.addPatchIoEntry(new Frlk_TsaPatchIoEntryDmx(0, 0, 512, 0, 1));
    show.addPatchIoEntry(new Frlk_TsaPatchIoEntryDmx(0, 0, 512, 1, 0));
    show.addPatchIoEntry(new Frlk_TsaPatchIoEntryArtnet(512, 0, 256, Frlk_HostAddress(192, 168, 1, 30), 3, 1));
    Frlk_TsaPatchIoEntrySacn::SacnUniverseAddress sacn;
    // In sACN the last two bytes of the multicast address are the universe number, here 0 and 9,
    // so address and universe agree.
    sacn.universe = 9;
    show.addPatchIoEntry(new Frlk_TsaPatchIoEntrySacn(768, 0, 256, Frlk_HostAddress(239, 255, 0, 9), sacn));
    show.addPatchIoEntry(new Frlk_TsaPatchIoEntryLedPixel(0, 0, 510, 1));
    show.addPatchIoEntry(new Frlk_TsaPatchIoEntryRelay(6, 2));
    show.addLedPixelConfig(1, Frlk_LedPixelTypesAndConstants::getOutputConfigPreset(0));
    show.addLedPixelConfig(2, Frlk_LedPixelTypesAndConstants::getOutputConfigPreset(4));

    show.activateBroadcastSync(2430, 0);
    show.setZonesMergeMode(3);
    show.setRgbWMode(1);
    show.setUiPriority(255);
    show.setPortRefreshTime(50);
    show.setPatchIoEDmxRefreshPeriod(25);
    show.setPatchIoSendArtSync(false);
    show.setSimulateMissingTimeTrigger(true);

    show.addUserVariable(Frlk_WString(L"level"), Frlk_WString(L"hard_DmxIn(1,9) * 2"),
                         Frlk_TsaVariablesContainer::VariablesProperties(true, false), 65535);
    show.addUserVariable(Frlk_WString(L"sceneVar"), Frlk_WString(L"show_GetActiveSceneInZone(0)"),
                         Frlk_TsaVariablesContainer::VariablesProperties(false, true), 0);

    const char panel[] = "PK\x03\x04 remote panel";
    // sizeof counts the closing zero too, so the file has 18 bytes: 4 of zip signature, 13 of text
    // and the zero. This file is named by a narrow string, the next by a wide one.
    show.addCustomFile(std::string("rctpanel.zip"), Frlk_ByteArray(panel, sizeof(panel)));
    std::vector<uint8_t> project(3000);
    for (size_t i = 0; i < project.size(); ++i)
        project[i] = uint8_t(i * 31);
    show.addCustomFile(Frlk_WString(L"show.arc2"), Frlk_ByteArray(project));
}

// The files of a show folder on disk, by name.
inline std::map<std::string, QByteArray> folderFiles(const QString &folder)
{
    std::map<std::string, QByteArray> files;
    QDir dir(folder);
    // Lists plain files only, without entering subfolders. A file that can't be opened is left
    // out, so it shows up as a missing name when two maps are compared.
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files[name.toStdString()] = f.readAll();
    }
    return files;
}

} // namespace frlktsatest
