#include "TrovaPro2TriggerViews.h"

#include "CSADevice.h"
#include "HardwareOutputManager.h"
#include "QKvlStyle.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlStandAloneManager.h"
#include "TriggerViewServices.h"

#include <QPointer>

void TrovaPro2TriggerViews::install(QTrovaPro2MainWindow *window)
{
    TriggerViewServices &services = triggerViewServices();
    services.sunriseTime = [](const QDate &date) {
        HardwareOutputManager *outputs = HardwareOutputManager::instance();
        return outputs ? outputs->sunriseTime(date) : QTime();
    };
    services.sunsetTime = [](const QDate &date) {
        HardwareOutputManager *outputs = HardwareOutputManager::instance();
        return outputs ? outputs->sunsetTime(date) : QTime();
    };
    services.synchroBlockReason = [](const CSADevice *device) {
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        return manager ? manager->sceneSyncRestriction(device) : 0;
    };
    QPointer<QTrovaPro2MainWindow> host(window);
    services.propertiesView = [host]() -> QObject * { return host ? host->propertiesView() : nullptr; };
    if (!window)
        return;
    auto *view = new QTriggerTabView;
    view->setMinimumHeight(int(QKvlStyle::scaledValue(350)));
    window->setView(QTrovaPro2MainWindow::TriggerTabView, view);
}

void TrovaPro2TriggerViews::uninstall()
{
    triggerViewServices() = TriggerViewServices();
}
