#pragma once

// The stand-alone page and scene views' set-up: a manager whose current
// configuration holds controllers with pages, zones of named scenes whose
// zones the pages take from the entries they hold, and helpers to read the
// pages back as names.

#include "SceneTreeTestSupport.h"

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "KvlUndoStack.h"
#include "QtKvlStandAloneManager.h"

#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

namespace pageviewstest {

struct Rig
{
    QtKvlStandAloneManager manager;
    scenetreetest::ZoneScenes project;
    CSAConfig *config = nullptr;
    std::vector<std::unique_ptr<CArea>> zones;
    std::vector<std::unique_ptr<CSceneArchi>> scenes;
    // Scenes with content the device can play.
    QSet<const CSceneArchi *> usable;

    Rig()
    {
        clearUndoStack();
        manager.clearConfigurations();
        config = manager.newConfig(QStringLiteral("Config"), -1);
        config->setManager(&project);
        manager.setCurrentConfig(config);
    }
    ~Rig()
    {
        clearUndoStack();
        manager.clearConfigurations();
        scenes.clear();
    }

    CArea *zone(const QString &name)
    {
        for (const auto &z : zones) {
            if (z->getName() == name)
                return z.get();
        }
        zones.push_back(std::make_unique<CArea>(nullptr, name, QColor(Qt::red)));
        return zones.back().get();
    }
    // A scene of a zone, usable unless told otherwise.
    CSceneArchi *addScene(const QString &zoneName, const QString &name, bool withContent = true, int kind = 0)
    {
        auto scene = std::make_unique<CSceneArchi>(nullptr, zone(zoneName), quint32(kind), false);
        scene->setName(name);
        if (withContent)
            usable.insert(scene.get());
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
    QList<CSceneArchi *> scenesOf(const CArea *z) const
    {
        QList<CSceneArchi *> list;
        for (const auto &s : scenes) {
            if (s->area() == z)
                list << s.get();
        }
        return list;
    }
    QList<CArea *> zoneList() const
    {
        QList<CArea *> list;
        for (const auto &z : zones)
            list << z.get();
        return list;
    }
    // A controller of the configuration with pages "<name>1"... holding at
    // most maxScenes each (0: no limit).
    CSAControllerDevice *controller(const QString &name, int pages, int maxScenes = 0)
    {
        auto *c = new CSAControllerDevice(config, name, QString());
        manager.insertDeviceIntoConfig(config, c, -1);
        for (int p = 0; p < pages; ++p)
            manager.insertPageIntoDevice(c, new CSADevicePage(c, QStringLiteral("%1%2").arg(name).arg(p + 1), maxScenes),
                                         -1);
        return c;
    }
    CSAControllerDevice *follower(CSAControllerDevice *leader, const QString &name)
    {
        CSAControllerDevice *c = controller(name, 0);
        leader->addFollower(c, -1);
        return c;
    }
    // Puts scenes on a page directly (no undo step).
    void hold(CSADevicePage *page, const QStringList &names)
    {
        for (const QString &name : names) {
            auto *entry = new CSAConfigScene(scene(name), 0);
            if (!manager.addSceneToPage(entry, page, -1))
                delete entry;
        }
    }
};

inline QStringList pageNames(const CSAControllerDevice *device)
{
    QStringList names;
    for (int i = 0; i < device->pageCount(); ++i)
        names << device->pageAt(i)->ownName();
    return names;
}

inline QStringList entryNames(const CSADevicePage *page)
{
    QStringList names;
    for (int i = 0; i < page->sceneCount(); ++i)
        names << (page->sceneAt(i)->scene() ? page->sceneAt(i)->scene()->getName() : QString());
    return names;
}

// Every page's entries, "|" between pages.
inline QString deviceEntries(const CSAControllerDevice *device)
{
    QStringList pages;
    for (int i = 0; i < device->pageCount(); ++i)
        pages << entryNames(device->pageAt(i)).join(QLatin1Char(','));
    return pages.join(QLatin1Char('|'));
}

} // namespace pageviewstest
