#pragma once

// A project for the device show builder: a show of two DMX universes with
// two areas, timeline scenes whose step files the test writes, a
// stand-alone manager, a configuration and a controller with a page per
// area; and a writer whose channel layout is the first channels of each
// device universe in order.

#include "../../../common/show/ShowPatchTestSupport.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CFixtureBeamSelections.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSceneOutputFile.h"
#include "CShowArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAloneShowWriter.h"
#include "UniverseBufferList.h"

#include "Ferrolink.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QVector>

#include <memory>

namespace buildertest {

// The writer with a plain channel layout: `perUniverse` show channels for
// each DMX universe of the device, from address 1 on, every zone owning
// all of them.
class LayoutWriter : public QtKvlStandAloneShowWriter
{
public:
    int perUniverse = 4;
    using QtKvlStandAloneShowWriter::buildAndWriteShow;

protected:
    QVector<sShowChannelSource> layOutShowChannels(Frlk_TsaShow *show, const Frlk_TsaCapabilities *,
                                                   CSAControllerDevice *, const QList<int> &dmxUniverses,
                                                   const QList<int> &,
                                                   const QList<QPair<Frlk_TsaZone *, CSADevicePage *>> &zones) override
    {
        QVector<sShowChannelSource> sources;
        for (int u : dmxUniverses) {
            for (int a = 1; a <= perUniverse; ++a) {
                sShowChannelSource s;
                s.universe = u + 1;
                s.address = a;
                s.showChannel = uint32_t(sources.size());
                sources.append(s);
            }
        }
        show->setChannelsCount(uint32_t(sources.size()));
        for (const auto &zone : zones) {
            for (const sShowChannelSource &s : qAsConst(sources))
                zone.first->setAffectedChannel(s.showChannel, true);
        }
        setShowChannels(sources.size(), 0);
        return sources;
    }
};

// One record of a step file: its number (-1: nothing follows), fade and
// wait in ticks, and the values (universe 1-based, address 1-based).
struct StepRecord
{
    int number = 0;
    int fade = 0;
    int wait = 0;
    QMap<QPair<int, int>, int> values;
};

// Writes a step file in the precomputed scene layout.
inline bool writeStepFile(const QString &path, const QVector<StepRecord> &records, int universes = 2)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << quint32(records.size());
    for (const StepRecord &r : records) {
        out << qint32(r.number);
        if (r.number == -1)
            continue;
        out << qint32(r.fade) << qint32(r.wait);
        UniverseBufferList dmx(512);
        dmx.resize(universes);
        for (auto it = r.values.constBegin(); it != r.values.constEnd(); ++it)
            dmx.setValue(it.key().first, it.key().second, quint8(it.value()));
        dmx.writeSnapshot(out, universes);
        UniverseBufferList pixels(1536);
        pixels.writeSnapshot(out, 0);
    }
    return file.commit();
}

// A level that a patched fixture plays: the scene then drives channels.
class LevelRack : public CBlockRack
{
public:
    explicit LevelRack(CTimeLineBlockArchi *block) : CBlockRack(block) {}
    int rackType() const override { return 2; }
    QString displayName() const override { return QStringLiteral("LEVEL"); }
    bool isEffect() const override { return true; }
    KVLTime durationTime() const override { return KVLTime(50); }
    int duration() const override { return 2000; }
    float valueAt(int group, int feature, int) const override { return group == -1 && feature == 2 ? 0.5f : -1.0f; }
};

struct BuilderStage
{
    std::unique_ptr<CFXLFixture> profile;
    CShowArchi *show = nullptr;
    QList<CArea *> areas;
    QList<CTLScenario *> scenes;
    std::unique_ptr<QtKvlStandAloneManager> manager;
    CSAConfig *config = nullptr;
    CSAControllerDevice *controller = nullptr;

    // `areaCount` areas "Zone 1".. with a page each on a controller of the
    // model, named "Bar 1/A", serial 70000, one DMX output per universe.
    explicit BuilderStage(int model = 4, int areaCount = 2)
    {
        CShow::destroyCurrent();
        show = new CShowArchi;
        show->setNumberOfUniverses(2);
        for (int i = 0; i < areaCount; ++i) {
            auto *area = new CArea(show, QStringLiteral("Zone %1").arg(i + 1), QColor(255, 128, 0));
            show->addArea(area);
            areas.append(area);
        }
        manager = std::make_unique<QtKvlStandAloneManager>();
        manager->setProject(show);
        config = new CSAConfig(QStringLiteral("Config 1"), QColor(Qt::white), QString());
        manager->insertConfig(config, -1);
        manager->setCurrentConfig(config);
        controller = addController(QStringLiteral("Bar 1/A"), model, QStringLiteral("70000"));
        for (CArea *area : qAsConst(areas)) {
            auto *page = new CSADevicePage(controller, area->getName(), 16);
            controller->insertPage(page, -1);
        }
    }
    ~BuilderStage()
    {
        for (CTLScenario *scene : qAsConst(scenes))
            CSceneOutputFile(scene).removeOutputFile();
        manager.reset();
        if (show) {
            const QList<CFixture *> rest = show->getFixtures()->toList();
            show->DeleteFixtures(rest);
            qDeleteAll(rest);
        }
        CShow::destroyCurrent();
    }
    BuilderStage(const BuilderStage &) = delete;
    BuilderStage &operator=(const BuilderStage &) = delete;

    CSAControllerDevice *addController(const QString &name, int model, const QString &serial)
    {
        auto *device = new CSAControllerDevice(config, name, QString());
        device->setDeviceType(model);
        device->setSerial(serial);
        device->setActive(true);
        for (int u = 0; u < 2; ++u)
            device->insertUniverse(new CSADeviceUniverse(u, 1, CSADeviceUniverse::Dmx, u), -1);
        config->insertDevice(device, -1);
        return device;
    }

    // A timeline scene of the area, on the page of the area, with a step
    // file of those records.
    CSAConfigScene *addEntry(int areaIndex, const QString &name, const QVector<StepRecord> &records,
                             CSAControllerDevice *device = nullptr)
    {
        CArea *area = areas.at(areaIndex);
        auto *scene = new CTLScenario(show, area, true);
        scene->setName(name);
        area->addScene(scene);
        show->InsertScene(scene, -1);
        scenes.append(scene);
        CSAControllerDevice *owner = device ? device : controller;
        CSADevicePage *page = owner->pageAt(areaIndex);
        auto *entry = new CSAConfigScene(scene, int(scene->kind()));
        if (!page || !page->addScene(entry, -1)) {
            delete entry;
            return nullptr;
        }
        entry->setPage(page);
        const QString path = CSceneOutputFile(scene).filePath();
        if (path.isEmpty() || !writeStepFile(path, records))
            return nullptr;
        return entry;
    }

    // A dimmer fixture patched at the address of universe 1 in the area,
    // played by a level block of the scene: the scene drives channels.
    void driveFixture(CTLScenario *scene, int address)
    {
        if (!profile)
            profile.reset(ShowTest::dimmerProfile(QStringLiteral("Dimmer.fxl2"), 1, 1));
        auto *f = new CDmxFixture(profile.get());
        const CDmxAddr at{quint16(address), 1};
        f->setAddress(&at);
        f->setArea(scene->area());
        show->AddFixture(f);
        scene->area()->addFixture(f);
        CTimeLineArchi *line = scene->timeLine(0);
        auto *block = new CTimeLineBlockArchi(line, 1);
        block->setRack(new LevelRack(block));
        block->setStartTime(KVLTime(0));
        block->setDuration(KVLTime(50));
        block->rack()->setSelection(CFixtureBeamSelections(scene->area()->getBeams()));
        scene->addBlock(line, block);
    }
};

// The show's canonical dump as JSON.
inline QJsonObject dumpOf(const Frlk_TsaShow &show)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(show.canonicalDump())).object();
}

// The values of a dumped step, one byte per show channel.
inline QByteArray stepValues(const QJsonObject &step)
{
    return QByteArray::fromBase64(step.value("values").toString().toLatin1());
}

} // namespace buildertest
