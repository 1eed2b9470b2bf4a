#pragma once

class CSAConfigScene;
class CSAControllerDevice;
class CSADeviceInterface;
class CSADevicePage;

// Whether a stand-alone object a panel shows is still in one of the stand-
// alone manager's configurations. Each test searches the configurations for
// the pointer and never reads the object itself, so a panel may ask about a
// device, page or entry that an undo has taken out (and perhaps deleted).
class StandAlonePanelLookup
{
public:
    // A controller of a configuration, or one of the followers it leads.
    static bool containsDevice(const CSADeviceInterface *device);
    // A page of such a controller.
    static bool containsPage(const CSADevicePage *page);
    // An entry of such a page.
    static bool containsEntry(const CSAConfigScene *entry);
    // The controller that holds the page, or null.
    static CSAControllerDevice *controllerOfPage(const CSADevicePage *page);
};
