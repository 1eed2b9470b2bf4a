#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>

class CSAControllerDevice;
class CSADevice;
class CSATrigger;
class CSAVariable;
class QObject;
class QWidget;
class CTimeTrigger;

// What the trigger views ask of the stand-alone manager, the output manager
// and the main window, as replaceable calls: the application sets them when
// it starts, the tests set their own. A call that is not set answers as if
// there were nothing (no rules, no text, null times, no message).
struct TriggerViewServices
{
    // The device's calendar rules that fire on the date, in the device's order.
    std::function<QList<CSATrigger *>(const CSAControllerDevice *, const QDate &)> triggersOfDeviceOnDate;
    // The same over every device of the current configuration.
    std::function<QList<CSATrigger *>(const QDate &)> triggersOnCurrentConfigDate;
    std::function<bool(const CTimeTrigger *, const QDate &)> timeTriggerFiresOn;
    // Appends the main text and the subtext of a trigger on that date.
    std::function<void(const CTimeTrigger *, QString &, QString &, const QDate &)> timeTriggerText;
    std::function<QTime(const QDate &)> sunriseTime;
    std::function<QTime(const QDate &)> sunsetTime;
    // The main window's current controller, or null.
    std::function<CSAControllerDevice *()> currentController;
    // 0 the device can synchronise its scenes, 1 its model cannot, 2 it holds
    // too many scenes in one zone.
    std::function<int(const CSADevice *)> synchroBlockReason;

    // Runs the variable editing dialog on a new variable (parent given);
    // true when the user confirmed. Not set: the variable is taken as it is.
    std::function<bool(QWidget *, CSAVariable *)> editNewVariable;
    // The view that refreshes after a variable was added, or null.
    std::function<QObject *()> propertiesView;


    // Wrappers that answer "nothing" for a call that is not set.
    QList<CSATrigger *> rulesOnDate(const CSAControllerDevice *device, const QDate &date) const;
    bool firesOn(const CTimeTrigger *trigger, const QDate &date) const;
    QTime sunTime(bool sunset, const QDate &date) const;
    CSAControllerDevice *controller() const;
    int blockReason(const CSADevice *device) const;
};

// The process-wide set (GUI thread only).
TriggerViewServices &triggerViewServices();
