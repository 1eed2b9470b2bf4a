#include "TriggerViewServices.h"

TriggerViewServices &triggerViewServices()
{
    static TriggerViewServices services;
    return services;
}

QList<CSATrigger *> TriggerViewServices::rulesOnDate(const CSAControllerDevice *device, const QDate &date) const
{
    if (device)
        return triggersOfDeviceOnDate ? triggersOfDeviceOnDate(device, date) : QList<CSATrigger *>();
    return triggersOnCurrentConfigDate ? triggersOnCurrentConfigDate(date) : QList<CSATrigger *>();
}

bool TriggerViewServices::firesOn(const CTimeTrigger *trigger, const QDate &date) const
{
    return trigger && timeTriggerFiresOn && timeTriggerFiresOn(trigger, date);
}

QTime TriggerViewServices::sunTime(bool sunset, const QDate &date) const
{
    const auto &call = sunset ? sunsetTime : sunriseTime;
    return call ? call(date) : QTime();
}

CSAControllerDevice *TriggerViewServices::controller() const
{
    return currentController ? currentController() : nullptr;
}

int TriggerViewServices::blockReason(const CSADevice *device) const
{
    return device && synchroBlockReason ? synchroBlockReason(device) : 0;
}
