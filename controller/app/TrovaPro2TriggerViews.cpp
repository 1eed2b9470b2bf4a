/*
 * Connects the trigger views and the UDP message code to the running managers by filling two
 * shared tables of callbacks, then gives the window its trigger tab and a UDP wizard action. The
 * callbacks that need a manager look it up on each call, so one created later is used and a
 * missing one gives a neutral result. uninstall() resets the tables but leaves the tab and the
 * action in the window.
 */
#include "TrovaPro2TriggerViews.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevice.h"
#include "HardwareOutputManager.h"
#include "QDialogUdpWizard.h"
#include "QKvlStyle.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlVariableEditingDialog.h"
#include "QtKvlWord.h"
#include "TriggerViewServices.h"
#include "UdpMessageServices.h"

#include <QAction>
#include <QPointer>

void TrovaPro2TriggerViews::install(QTrovaPro2MainWindow *window)
{
    TriggerViewServices &services = triggerViewServices();
    services.sunriseTime = [](const QDate &date) {
        HardwareOutputManager *outputs = HardwareOutputManager::instance();
        // Without an output manager the result is an invalid QTime, which isValid() tells apart
        // from midnight.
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
        // A missing manager and a manager without a current config both end in an empty list.
        CSAConfig *config = manager ? manager->currentConfig() : nullptr;
        return config ? manager->triggersOnDate(config, date) : QList<CSATrigger *>();
    };
    services.timeTriggerFiresOn = [](const CTimeTrigger *trigger, const QDate &date) {
        // matchesDate is static, so this answer needs no manager instance; a null trigger fires on
        // no date.
        return trigger && QtKvlStandAloneManager::matchesDate(trigger, date);
    };
    services.timeTriggerText = [](const CTimeTrigger *trigger, QString &main, QString &range, const QDate &date) {
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        // Without a manager or a trigger, main and range keep whatever the caller put in them.
        if (manager && trigger)
            manager->timeTriggerText(*trigger, main, range, date);
    };
    services.editNewVariable = [](QWidget *parent, CSAVariable *variable) {
        // The controller is read when the dialog opens, not at install. exec() blocks, so variable
        // must stay valid until it returns; any result but Accepted gives false.
        CSAControllerDevice *device = triggerViewServices().controller();
        QtKvlVariableEditingDialog dialog(parent, device);
        dialog.setVariable(variable);
        return dialog.exec() == QDialog::Accepted;
    };

    UdpMessageServices &udp = udpMessageServices();
    // These four need no manager instance, so the functions are assigned directly; the message
    // builders below go through the manager and give an empty string without one.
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
    // The callbacks are set even without a window; only the tab and the action need one.
    if (!window)
        return;
    auto *view = new QTriggerTabView;
    view->setMinimumHeight(int(QKvlStyle::scaledValue(350)));
    window->setView(QTrovaPro2MainWindow::TriggerTabView, view);

    auto *wizard = new QAction(QtKvlWord::tr(QStringLiteral("UDP Wizard"), 0, -1, false), window);
    wizard->setObjectName(QStringLiteral("UdpWizardAction"));
    QObject::connect(wizard, &QAction::triggered, window, [window] { openUdpWizard(window); });
    window->addToolAction(wizard);
}

void TrovaPro2TriggerViews::openUdpWizard(QTrovaPro2MainWindow *window)
{
    // A look-up: the message of the current controller is shown to be
    // copied; nothing is taken from the dialog.
    auto *dialog = new QDialogUdpWizard(window, 1, triggerViewServices().controller(), QDialogButtonBox::Close);
    // Lets the window end the dialog from outside: reject() makes the exec() below return.
    QObject::connect(window, &QTrovaPro2MainWindow::forceCloseDialog, dialog, &QDialog::reject);
    dialog->setModal(true);
    dialog->exec();
    dialog->hide();
    // A new dialog is allocated on each call, so it is released here; deleteLater() waits until
    // control is back in the event loop.
    dialog->deleteLater();
}

void TrovaPro2TriggerViews::uninstall()
{
    // The whole tables are replaced, so entries that install() did not set are reset too.
    triggerViewServices() = TriggerViewServices();
    udpMessageServices() = UdpMessageServices();
}
