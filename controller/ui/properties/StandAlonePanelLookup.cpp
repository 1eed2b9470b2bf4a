#include "StandAlonePanelLookup.h"

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "QtKvlStandAloneManager.h"

#include <functional>

namespace {

// Calls visit for every controller of every configuration until it returns
// true; true when one did.
bool visitControllers(const std::function<bool(CSAControllerDevice *)> &visit)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!manager)
        return false;
    for (int c = 0; c < manager->configCount(); ++c) {
        CSAConfig *config = manager->configAt(c);
        if (!config)
            continue;
        for (int d = 0; d < config->deviceCount(); ++d) {
            auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(d));
            if (controller && visit(controller))
                return true;
        }
    }
    return false;
}

} // namespace

bool StandAlonePanelLookup::containsDevice(const CSADeviceInterface *device)
{
    if (!device)
        return false;
    return visitControllers([device](CSAControllerDevice *controller) {
        if (controller == device)
            return true;
        for (int f = 0; f < controller->followerCount(); ++f) {
            if (controller->followerAt(f) == device)
                return true;
        }
        return false;
    });
}

CSAControllerDevice *StandAlonePanelLookup::controllerOfPage(const CSADevicePage *page)
{
    CSAControllerDevice *found = nullptr;
    if (!page)
        return nullptr;
    visitControllers([page, &found](CSAControllerDevice *controller) {
        for (int p = 0; p < controller->pageCount(); ++p) {
            if (controller->pageAt(p) == page) {
                found = controller;
                return true;
            }
        }
        return false;
    });
    return found;
}

bool StandAlonePanelLookup::containsPage(const CSADevicePage *page)
{
    return controllerOfPage(page) != nullptr;
}

bool StandAlonePanelLookup::containsEntry(const CSAConfigScene *entry)
{
    if (!entry)
        return false;
    return visitControllers([entry](CSAControllerDevice *controller) {
        for (int p = 0; p < controller->pageCount(); ++p) {
            const CSADevicePage *page = controller->pageAt(p);
            for (int s = 0; page && s < page->sceneCount(); ++s) {
                if (page->sceneAt(s) == entry)
                    return true;
            }
        }
        return false;
    });
}
