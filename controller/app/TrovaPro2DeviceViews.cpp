#include "TrovaPro2DeviceViews.h"

#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "CSATouchDevice.h"
#include "QDialogDeviceWizard.h"
#include "QKvlStyle.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2RemoteManager.h"
#include "QTrovaPro2Style.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "TriggerViewServices.h"

#include <QPointer>

namespace {

QPointer<QtKvlDeviceView> g_view;

void openWizardOver(QTrovaPro2MainWindow *window)
{
    if (QtKvlDeviceView::raiseOpenDeviceWizard())
        return;
    if (window)
        window->beginBusy(QtKvlWord::tr(QStringLiteral("Importing devices...")));
    auto *wizard = new QDialogDeviceWizard;
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    if (window) {
        window->showFloatingWidget(wizard);
        window->endBusy();
    } else {
        wizard->show();
    }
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
    view->clearMainSelection = [host] {
        if (host)
            host->clearSelection();
    };
    view->notifiedViews = [host]() {
        QList<QObject *> views;
        if (!host)
            return views;
        views << host->standAloneSceneView() << host->triggerTabView() << host->standAlonePageView()
              << host->propertiesView();
        if (QWidget *simulator = host->simulatorView()) {
            for (QWidget *w : simulator->findChildren<QWidget *>()) {
                if (w->inherits("QtKvlSimDeviceListWidget"))
                    views << w;
            }
        }
        views.removeAll(nullptr);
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
    view->openDeviceWizard = [host] { openWizardOver(host); };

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
