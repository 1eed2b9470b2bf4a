#include "TrovaPro2TriggerViews.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "HardwareOutputManager.h"
#include "QKvlStyle.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlVariableEditingDialog.h"
#include "TriggerViewServices.h"
#include "UdpMessageServices.h"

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
    services.triggersOfDeviceOnDate = [](const CSAControllerDevice *device, const QDate &date) {
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        return manager && device ? manager->triggersOfDeviceOnDate(device, date) : QList<CSATrigger *>();
    };
    services.triggersOnCurrentConfigDate = [](const QDate &date) {
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        CSAConfig *config = manager ? manager->currentConfig() : nullptr;
        return config ? manager->triggersOnDate(config, date) : QList<CSATrigger *>();
    };
    services.timeTriggerFiresOn = [](const CTimeTrigger *trigger, const QDate &date) {
        return trigger && QtKvlStandAloneManager::matchesDate(trigger, date);
    };
    services.timeTriggerText = [](const CTimeTrigger *trigger, QString &main, QString &range, const QDate &date) {
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        if (manager && trigger)
            manager->timeTriggerText(*trigger, main, range, date);
    };
    services.editNewVariable = [](QWidget *parent, CSAVariable *variable) {
        CSAControllerDevice *device = triggerViewServices().controller();
        QtKvlVariableEditingDialog dialog(parent, device);
        dialog.setVariable(variable);
        return dialog.exec() == QDialog::Accepted;
    };

    UdpMessageServices &udp = udpMessageServices();
    udp.isUdpCommandSupported = &QtKvlUDPRemoteManager::udpCommandAvailable;
    udp.udpCommandKind = &QtKvlUDPRemoteManager::udpCommandValueKind;
    udp.udpCommandMaximum = &QtKvlUDPRemoteManager::udpCommandMaxValue;
    udp.udpCommandName = &QtKvlUDPRemoteManager::udpCommandName;
    udp.udpValueMessage = [](CSAControllerDevice *device, CSAConfigScene *entry, int command, float fraction,
                             bool detailed) {
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        return manager ? manager->udpRemoteMessage(device, entry, command, fraction, detailed) : QString();
    };
    udp.udpColorMessage = [](CSAControllerDevice *device, CSAConfigScene *entry, int command, const QColor &color,
                             bool detailed) {
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        return manager ? manager->udpRemoteMessage(device, entry, command, color, detailed) : QString();
    };
    udp.udpExtraColorMessage = [](CSAControllerDevice *device, CSAConfigScene *entry, int command, int extraColor,
                                  float fraction, bool detailed) {
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        return manager ? manager->udpRemoteMessage(device, entry, command, extraColor, fraction, detailed)
                       : QString();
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
    udpMessageServices() = UdpMessageServices();
}
