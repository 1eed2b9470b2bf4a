#pragma once

class CSADevice;
class QWidget;

// What the trigger tab view asks of the view in its "Outputs" tab (the
// universe routing of the selected device), which lives in a higher layer
// and is handed to the tab view at start-up.
class ITriggerOutputsView
{
public:
    virtual ~ITriggerOutputsView() = default;

    virtual QWidget *outputsWidget() = 0;
    // Null shows no device.
    virtual void setDevice(CSADevice *device) = 0;
    virtual CSADevice *device() const = 0;
    virtual void refreshToolBar() = 0;
    // Shows its device again as the configuration now has it (none when the
    // device has left it).
    virtual void refresh() = 0;
};
