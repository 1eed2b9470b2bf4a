#pragma once

#include <functional>

class QTrovaPro2MainWindow;

// Puts the device view into the main window's device dock and connects its
// selection: the trigger tab view shows the selected device, the trigger
// views' current controller is the view's, the remote app follows, and the
// import button brings up the device wizard. Installed once after the main
// window's views exist.
//
// connectStandAloneViews, once the stand-alone page view exists, makes the
// page view show the controller chosen in the device view (the leader of
// a touch panel or a network node), write, test and read through the
// hardware output manager, and write to the devices selected in the device
// view.
class TrovaPro2DeviceViews
{
public:
    static void install(QTrovaPro2MainWindow *window);
    static void connectStandAloneViews(QTrovaPro2MainWindow *window);
    // How the import button brings up the device wizard; by default the
    // hardware output manager's import (the wizard over the window, shown
    // even when the user asked not to be asked).
    static void setDeviceWizardOpener(std::function<void()> opener);
};
