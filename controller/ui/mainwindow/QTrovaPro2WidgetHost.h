#pragma once

#include "QKvlWidgetHost.h"

// What the widget kit uses of the controller: the global settings file and
// the controller's main window.
class QTrovaPro2WidgetHost : public QKvlWidgetHost
{
public:
    QWidget *mainWindow() const override;
    QWidget *mainView() const override;
};
