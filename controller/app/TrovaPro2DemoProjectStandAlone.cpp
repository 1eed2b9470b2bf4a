#include "TrovaPro2DemoProject.h"

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSATouchDevice.h"
#include "CTLScenario.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2Project.h"
#include "CTrovaPro2TouchPage.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "SimDeviceConfig.h"
#include "SimStandAlone.h"

#include <QColor>
#include <QPoint>
#include <QSize>

bool TrovaPro2DemoProject::addStandAloneConfiguration(CTrovaPro2Project *project, const QString &serial)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    CTLScenario *scene = demoScene(project);
    if (!manager || !scene)
        return false;
    manager->clearConfigurations();
    manager->setProject(project);
    auto *config = new CSAConfig(QtKvlWord::tr(QStringLiteral("Config"), 0, -1, false) + QStringLiteral(" 1"),
                                 QColor(Qt::white), QString());
    manager->insertConfig(config, -1);
    manager->setCurrentConfig(config);

    // Made as the device wizard makes one of the model (every port its model
    // has, engine, pages and limits from the model table), so that it is
    // what an opened project makes of it; then cut to the demo's two pages.
    CSAControllerDevice *controller = manager->newControllerDevice(StandAloneModel, StandAlonePorts, 2);
    controller->setName(standAloneControllerName());
    controller->setCurrentIdType(0);
    controller->setSerial(serial);
    controller->setActive(true);
    while (controller->pageCount() > 2) {
        CSADevicePage *page = controller->pageAt(controller->pageCount() - 1);
        controller->removePage(page);
        delete page;
    }
    controller->setOwner(config);
    config->insertDevice(controller, -1);
    for (int p = 0; p < controller->pageCount(); ++p) {
        CSADevicePage *page = controller->pageAt(p);
        page->setName(QStringLiteral("Zone %1").arg(p + 1));
        // Starts with the last scene played (the model's first start mode),
        // with or without the model table at hand.
        page->setStartScene(0, nullptr);
        auto *entry = new CSAConfigScene(scene, int(scene->kind()));
        if (page->addScene(entry, -1))
            entry->setPage(page);
        else
            delete entry;
    }

    auto *panel = new CSATouchDevice(CSATouchDevice::GenericController, standAloneTouchPanelName());
    if (CTrovaPro2TouchPage *main = panel->pageAt(0)) {
        for (int p = 0; p < controller->pageCount(); ++p) {
            // A scene button: zone p, its first scene.
            auto *button = new CTrovaPro2TouchControl(2, main);
            CTouchControl::params s = button->getParams();
            s.target = 0;
            s.zoneIndex = p;
            s.sceneIndex = 0;
            s.defaultName = sceneName();
            button->setParams(s);
            button->setGridPos(QPoint(2 * p, 0));
            button->setGridSize(QSize(2, 2));
            main->appendControl(button);
        }
    }
    controller->addFollower(panel, -1);
    return true;
}

ferrolink::sim::SimDeviceConfig TrovaPro2DemoProject::controllerDevice(unsigned serial)
{
    ferrolink::sim::SimDeviceConfig device =
        ferrolink::sim::SimStandAlone::controllerConfig(StandAloneTypeId, StandAloneProductCode, serial);
    device.name = L"Demo controller";
    device.productName = "Demo controller";
    device.rdmUniverses = {rdmResponders()};
    // Its two ports joined by a cable: a port set to input receives what
    // the other sends, so that the DMX recorder has something to record.
    device.dmxCable = true;
    return device;
}
