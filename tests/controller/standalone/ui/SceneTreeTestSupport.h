#pragma once

// The stand-alone scene tree's set-up: zones of scenes, a controller with
// pages whose zones come from the scenes they hold, and the tree's reads of
// the project and main window answered from them.

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "ISAProjectScenes.h"
#include "QtKvlSASceneTree.h"

#include <QColor>

#include <memory>
#include <vector>

namespace scenetreetest {

class ZoneScenes : public ISAProjectScenes
{
public:
    CScene *loadScene(const QString &) const override { return nullptr; }
    CArea *zoneOfScene(const CScene *scene) const override
    {
        auto *archi = dynamic_cast<const CSceneArchi *>(scene);
        return archi ? archi->area() : nullptr;
    }
    int kindOfScene(const CScene *scene) const override
    {
        auto *archi = dynamic_cast<const CSceneArchi *>(scene);
        return archi ? int(archi->kind()) : 0;
    }
};

struct SceneSetUp
{
    // Zone "Z1" with scenes "A" (timeline) and "B" (DALI sequence), zone
    // "Z2" with scene "C"; a controller of that type with two pages.
    explicit SceneSetUp(int deviceType = 0)
    {
        zones.push_back(std::make_unique<CArea>(nullptr, QStringLiteral("Z1"), QColor(Qt::red)));
        zones.push_back(std::make_unique<CArea>(nullptr, QStringLiteral("Z2"), QColor(Qt::green)));
        addScene(zones[0].get(), QStringLiteral("A"), 0);
        addScene(zones[0].get(), QStringLiteral("B"), 2);
        addScene(zones[1].get(), QStringLiteral("C"), 1);
        config = std::make_unique<CSAConfig>(QStringLiteral("Config"), QColor(Qt::red), QString());
        config->setManager(&project);
        device = new CSAControllerDevice(config.get(), QStringLiteral("D"), QString());
        device->setDeviceType(deviceType);
        config->insertDevice(device, -1);
        for (int i = 0; i < 2; ++i)
            device->insertPage(new CSADevicePage(device, QStringLiteral("P%1").arg(i + 1), 64), -1);
    }
    ~SceneSetUp()
    {
        config.reset();
        scenes.clear();
    }

    CSceneArchi *addScene(CArea *zone, const QString &name, int kind)
    {
        auto scene = std::make_unique<CSceneArchi>(nullptr, zone, quint32(kind), false);
        scene->setName(name);
        scenes.push_back(std::move(scene));
        return scenes.back().get();
    }
    CSceneArchi *scene(const QString &name) const
    {
        for (const auto &s : scenes) {
            if (s->getName() == name)
                return s.get();
        }
        return nullptr;
    }
    QList<CSceneArchi *> scenesOf(CArea *zone) const
    {
        QList<CSceneArchi *> list;
        for (const auto &s : scenes) {
            if (s->area() == zone && !hidden.contains(s.get()))
                list << s.get();
        }
        return list;
    }
    // Puts the scene on a page (the page takes the scene's zone).
    void hold(int page, const QString &name)
    {
        QVERIFY2(device->pageAt(page)->addScene(new CSAConfigScene(scene(name), 0), -1), "entry refused");
    }
    void wire(QtKvlSASceneTree &tree)
    {
        tree.listedScenes = [this](CArea *zone) { return scenesOf(zone); };
        tree.currentPage = [this]() { return currentPage; };
        tree.selectedDevice = [this]() -> CSADeviceInterface * { return device; };
    }
    void fill(QtKvlSASceneTree &tree)
    {
        tree.clearTree();
        for (const auto &zone : zones)
            tree.appendZone(zone.get());
    }

    ZoneScenes project;
    std::vector<std::unique_ptr<CArea>> zones;
    std::vector<std::unique_ptr<CSceneArchi>> scenes;
    QList<CSceneArchi *> hidden;
    std::unique_ptr<CSAConfig> config;
    CSAControllerDevice *device = nullptr;
    CSADevicePage *currentPage = nullptr;
};

} // namespace scenetreetest
