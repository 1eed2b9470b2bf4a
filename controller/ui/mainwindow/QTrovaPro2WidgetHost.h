#pragma once

#include "QKvlWidgetHost.h"

// What the widget kit uses of the controller: the global settings file and
// the controller's main window.
class QTrovaPro2WidgetHost : public QKvlWidgetHost
{
public:
    // The controller's one global settings file (QGlobalIni), so that what
    // the kit stores (colour favourites, dialog choices) is where the
    // controller reads and writes its own settings.
    std::unique_ptr<QSettings> settings() const override;
    QWidget *mainWindow() const override;
    QWidget *mainView() const override;
};
