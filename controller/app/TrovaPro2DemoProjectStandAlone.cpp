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

    auto *controller = new CSAControllerDevice(config, standAloneControllerName(), QString());
    controller->setDeviceType(0);
    controller->setCurrentIdType(0);
    controller->setSerial(serial);
    controller->setActive(true);
    controller->setPortSetting(0, 2);
    for (int u = 0; u < 2; ++u)
        controller->insertUniverse(new CSADeviceUniverse(u, 1, CSADeviceUniverse::Dmx, u), -1);
    config->insertDevice(controller, -1);
    // Type 0 shows eight scenes a page.
    for (int p = 0; p < 2; ++p) {
        auto *page = new CSADevicePage(controller, QStringLiteral("Zone %1").arg(p + 1), 8);
        controller->insertPage(page, -1);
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
