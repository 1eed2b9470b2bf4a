#include "TrovaPro2DeviceViews.h"

#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "CSATouchDevice.h"
#include "HardwareOutputManager.h"
#include "ITriggerOutputsView.h"
#include "QKvlStyle.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2RemoteManager.h"
#include "QTrovaPro2Style.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceView.h"
#include "QtKvlStandAlonePageView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "TriggerViewServices.h"

#include <QPointer>

namespace {

QPointer<QtKvlDeviceView> g_view;

// The controller whose pages the page view shows for a device of the
// device view: a controller itself, a touch panel's or a node's leader.
CSAControllerDevice *pageViewControllerOf(CSADeviceInterface *device)
{
    if (!device)
        return nullptr;
    if (auto *controller = dynamic_cast<CSAControllerDevice *>(device))
        return controller;
    return dynamic_cast<CSAControllerDevice *>(device->leaderDevice());
}

} // namespace

void TrovaPro2DeviceViews::install(QTrovaPro2MainWindow *window)
{
    if (!window)
        return;
    auto *view = new QtKvlDeviceView;
    view->setMinimumHeight(int(QKvlStyle::scaledValue(250)));
    window->setView(QTrovaPro2MainWindow::DeviceView, view);
    g_view = view;
    // The style draws the tree's branch area through the tree.
    if (auto *style = dynamic_cast<QTrovaPro2Style *>(QKvlStyle::instance()))
        style->setDeviceTree(view->tree());
    QPointer<QTrovaPro2MainWindow> host(window);

    view->showSelectedDevices = [host](const QList<CSADeviceInterface *> &devices) {
        if (!host)
            return;
        CSADeviceInterface *last = devices.isEmpty() ? nullptr : devices.last();
        if (last && last->role() == CSADeviceInterface::TouchRole)
            return;
        if (auto *triggers = qobject_cast<QTriggerTabView *>(host->triggerTabView()))
            triggers->setDevice(static_cast<CSADevice *>(last));
    };
    // Also before devices are deleted: the outputs view lets go of the
    // device it shows first.
    view->clearMainSelection = [host] {
        if (!host)
            return;
        host->clearSelection();
        if (auto *triggers = qobject_cast<QTriggerTabView *>(host->triggerTabView())) {
            if (ITriggerOutputsView *outputs = triggers->outputsView())
                outputs->setDevice(nullptr);
        }
    };
    view->notifiedViews = [host]() {
        QList<QObject *> views;
        if (host) {
            for (QWidget *shown : host->deviceViews())
                views << shown;
        }
        return views;
    };
    view->remoteController = [] {
        QTrovaPro2RemoteManager *remote = QTrovaPro2RemoteManager::instance();
        return remote ? remote->controllerDevice() : nullptr;
    };
    view->remoteTouchDevice = [] {
        QTrovaPro2RemoteManager *remote = QTrovaPro2RemoteManager::instance();
        return remote ? remote->touchDevice() : nullptr;
    };
    view->rebuildRemoteShow = [](CSAControllerDevice *controller, CSATouchDevice *touch) {
        if (QTrovaPro2RemoteManager *remote = QTrovaPro2RemoteManager::instance()) {
            remote->setControllerDevice(controller);
            remote->setTouchDevice(touch);
            remote->onRequestShow();
        }
    };
    view->updateRemoteTouch = [](CSATouchDevice *touch) {
        if (QTrovaPro2RemoteManager *remote = QTrovaPro2RemoteManager::instance()) {
            remote->setTouchDevice(touch);
            remote->onUpdateRemoteDevice();
        }
    };
    // The manager's forced import makes the wizard, shows it over the
    // window (an open one comes to the front) and guards the output while
    // it is open.
    view->openDeviceWizard = [] {
        if (HardwareOutputManager *manager = HardwareOutputManager::instance())
            manager->importDevices(true);
    };

    QPointer<QtKvlDeviceView> guarded(view);
    triggerViewServices().currentController = [guarded]() -> CSAControllerDevice * {
        return guarded ? guarded->currentControllerDevice() : nullptr;
    };
    view->setCurrentDevice(nullptr);
}

void TrovaPro2DeviceViews::setDeviceWizardOpener(std::function<void()> opener)
{
    if (g_view)
        g_view->openDeviceWizard = std::move(opener);
}

void TrovaPro2DeviceViews::connectStandAloneViews(QTrovaPro2MainWindow *window)
{
    auto *pages = window ? qobject_cast<QtKvlStandAlonePageView *>(window->standAlonePageView()) : nullptr;
    if (!pages)
        return;
    pages->writeShow = [](const QList<CSADevice *> &devices, int mode, const QString &path) {
        HardwareOutputManager *manager = HardwareOutputManager::instance();
        return manager && manager->writeShow(devices, mode, path);
    };
    pages->testShow = [](CSADevice *device) {
        HardwareOutputManager *manager = HardwareOutputManager::instance();
        return manager && manager->testShow(device);
    };
    pages->readShow = [](CSADevice *device) {
        HardwareOutputManager *manager = HardwareOutputManager::instance();
        return manager && manager->readShow(device);
    };
    QPointer<QtKvlDeviceView> devices(qobject_cast<QtKvlDeviceView *>(window->deviceView()));
    pages->selectedDevices = [devices]() {
        return devices ? devices->selectedDevices() : QList<CSADeviceInterface *>();
    };
    if (!devices)
        return;
    // The project is about to go with its configuration: the tree lets go
    // of its devices before anything can paint them, and so do the panels
    // that show its selection (outputs, calendar, touch designer), which
    // the tree's quiet clearing does not tell; the window's refresh after
    // the replacement shows the new configuration.
    QObject::connect(window, &QTrovaPro2MainWindow::projectReleasing, devices, [devices]() {
        devices->setCurrentDevice(nullptr);
        if (devices->showSelectedDevices.isSet())
            devices->showSelectedDevices({});
    });
    // A device chosen shows its controller; an empty selection leaves the
    // page view as it is.
    QObject::connect(devices, &QtKvlDeviceView::selectedDeviceChanged, pages, [pages](CSADeviceInterface *device) {
        if (CSAControllerDevice *controller = pageViewControllerOf(device)) {
            if (controller != pages->device())
                pages->setDevice(controller);
        }
    });
}
