/*
 * Puts null checks and the choice between two hooks in front of the calls the trigger views make.
 */
#include "TriggerViewServices.h"

TriggerViewServices &triggerViewServices()
{
    static TriggerViewServices services;
    return services;
}

QList<CSATrigger *> TriggerViewServices::rulesOnDate(const CSAControllerDevice *device, const QDate &date) const
{
    // A null device widens the question to the whole current configuration; it does not give an
    // empty list.
    return device ? triggersOfDeviceOnDate(device, date) : triggersOnCurrentConfigDate(date);
}

bool TriggerViewServices::firesOn(const CTimeTrigger *trigger, const QDate &date) const
{
    return trigger && timeTriggerFiresOn(trigger, date);
}

QTime TriggerViewServices::sunTime(bool sunset, const QDate &date) const
{
    return sunset ? sunsetTime(date) : sunriseTime(date);
}

CSAControllerDevice *TriggerViewServices::controller() const
{
    return currentController();
}

int TriggerViewServices::blockReason(const CSADevice *device) const
{
    return device ? synchroBlockReason(device) : 0;
}
