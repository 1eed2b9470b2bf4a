#pragma once

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "QtKvlStandAloneManager.h"
#include "StandAloneTestSupport.h"

#include <QColor>
#include <QStringList>

namespace satexttest {

// A configuration holding one controller of a type whose pages hold scene
// entries of named scenes, all in one zone; the manager is the process-wide
// one for as long as the set-up lives.
struct ControllerSetUp
{
    explicit ControllerSetUp(int type, const QList<int> &entriesPerPage = {2}, const QString &name = QStringLiteral("Ctl"))
        : config(QStringLiteral("C"), QColor(Qt::white), QString())
    {
        config.setManager(&scenes);
        zone = scenes.addZone(QStringLiteral("Zone A"));
        controller = new CSAControllerDevice(&config, name, QString());
        controller->setDeviceType(type);
        config.insertDevice(controller, -1);
        int n = 0;
        for (int count : entriesPerPage) {
            auto *page = new CSADevicePage(nullptr, QStringLiteral("Page %1").arg(controller->pageCount() + 1), 0);
            manager.insertPageIntoDevice(controller, page, -1);
            for (int i = 0; i < count; ++i) {
                auto *entry = new CSAConfigScene(scenes.addScene(QStringLiteral("Scene %1").arg(++n), zone));
                manager.addSceneToPage(entry, page, -1);
                entries << entry;
            }
        }
    }

    standalonetest::TestProjectScenes scenes;
    QtKvlStandAloneManager manager;
    CSAConfig config;
    CArea *zone = nullptr;
    CSAControllerDevice *controller = nullptr;
    QList<CSAConfigScene *> entries;
};

} // namespace satexttest
