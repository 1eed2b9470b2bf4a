#pragma once

#include "KvlHook.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class CSAControllerDevice;
class CSADevice;
class CSATrigger;
class CSAVariable;
class QObject;
class QWidget;
class CTimeTrigger;

// What the trigger views ask of the stand-alone manager, the output manager
// and the main window, as replaceable calls: the application sets them when
// it starts, the tests set their own, and the application's shutdown
// takes them away again. Every call is optional: one that is not set
// answers as if there were nothing (no rules, no text, null times, no
// message), which the views show as an empty calendar or list.
struct TriggerViewServices
{
    // The device's calendar rules that fire on the date, in the device's order.
    KvlHook<QList<CSATrigger *>(const CSAControllerDevice *, const QDate &)> triggersOfDeviceOnDate{
        "TriggerViewServices::triggersOfDeviceOnDate", KvlHookOptional};
    // The same over every device of the current configuration.
    KvlHook<QList<CSATrigger *>(const QDate &)> triggersOnCurrentConfigDate{
        "TriggerViewServices::triggersOnCurrentConfigDate", KvlHookOptional};
    KvlHook<bool(const CTimeTrigger *, const QDate &)> timeTriggerFiresOn{"TriggerViewServices::timeTriggerFiresOn",
                                                                          KvlHookOptional, false};
    // Appends the main text and the subtext of a trigger on that date.
    KvlHook<void(const CTimeTrigger *, QString &, QString &, const QDate &)> timeTriggerText{
        "TriggerViewServices::timeTriggerText", KvlHookOptional};
    KvlHook<QTime(const QDate &)> sunriseTime{"TriggerViewServices::sunriseTime", KvlHookOptional};
    KvlHook<QTime(const QDate &)> sunsetTime{"TriggerViewServices::sunsetTime", KvlHookOptional};
    // The main window's current controller, or null.
    KvlHook<CSAControllerDevice *()> currentController{"TriggerViewServices::currentController", KvlHookOptional};
    // 0 the device can synchronise its scenes, 1 its model cannot, 2 it holds
    // too many scenes in one zone.
    KvlHook<int(const CSADevice *)> synchroBlockReason{"TriggerViewServices::synchroBlockReason", KvlHookOptional, 0};

    // Runs the variable editing dialog on a new variable (parent given);
    // true when the user confirmed. Not set: the variable is taken as it is.
    KvlHook<bool(QWidget *, CSAVariable *)> editNewVariable{"TriggerViewServices::editNewVariable", KvlHookOptional,
                                                            true};
    // The view that refreshes after a variable was added, or null.
    KvlHook<QObject *()> propertiesView{"TriggerViewServices::propertiesView", KvlHookOptional};

    // The calls above with their arguments checked.
    QList<CSATrigger *> rulesOnDate(const CSAControllerDevice *device, const QDate &date) const;
    bool firesOn(const CTimeTrigger *trigger, const QDate &date) const;
    QTime sunTime(bool sunset, const QDate &date) const;
    CSAControllerDevice *controller() const;
    int blockReason(const CSADevice *device) const;
};

// The process-wide set (GUI thread only).
TriggerViewServices &triggerViewServices();
