#pragma once

#include <functional>

class QTrovaPro2MainWindow;

// Puts the device view into the main window's device dock and connects its
// selection: the trigger tab view shows the selected device, the trigger
// views' current controller is the view's, the remote app follows, and the
// import button brings up the device wizard. Installed once after the main
// window's views exist.
class TrovaPro2DeviceViews
{
public:
    static void install(QTrovaPro2MainWindow *window);
    // How the import button brings up the device wizard; by default the
    // wizard is opened directly, floating over the window.
    static void setDeviceWizardOpener(std::function<void()> opener);
};
