/*
 * Gives sunrise and sunset times for a date at the configured site. The installed callback asks
 * the hardware output manager when there is one, and otherwise computes the time from the stored
 * settings. That computation answers with a null QTime when the date, site or zone cannot be used
 * or the event does not occur.
 */
#include "TrovaPro2SunTimes.h"

#include "CLocationSettings.h"
#include "Frlk_RtcInterface.h"
#include "HardwareOutputManager.h"
#include "QKvlWidgetHost.h"
#include "QtKvlStandAloneManager.h"

#include <QSettings>

#include <memory>

QTime TrovaPro2SunTimes::sunTime(const QSettings &settings, const QDate &date, bool sunset)
{
    CLocationSettings site;
    if (!date.isValid() || !site.read(settings, nullptr) || site.timeZone < 0)
        return QTime();
    const auto &zones = Frlk_RtcInterface::getTimeZoneList();
    // The zone is an index into this list: with 3 entries, 2 passes and 3 gives no time.
    if (site.timeZone >= int(zones.size()))
        return QTime();
    Frlk_RtcInterface::RtcData day(date.day(), date.month(), date.year(), 12, 0, 0);
    Frlk_RtcInterface::RtcData rise;
    Frlk_RtcInterface::RtcData set;
    bool hasRise = false;
    bool hasSet = false;
    // Only the flag of the event asked for counts: a day with a sunrise but no sunset still
    // answers for sunrise.
    if (!Frlk_RtcInterface::getSunEventsAtPos(day, zones[size_t(site.timeZone)].toInt(), site.latitude,
                                              site.longitude, rise, hasRise, set, hasSet)
        || !(sunset ? hasSet : hasRise))
        return QTime();
    const Frlk_RtcInterface::RtcData &event = sunset ? set : rise;
    return QTime(event.hours, event.minutes, event.seconds);
}

void TrovaPro2SunTimes::install(QtKvlStandAloneManager *manager)
{
    if (!manager)
        return;
    manager->setSunTimeSource([](const QDate &date, bool sunset) {
        // The output manager adds the site's daylight-saving time, as the
        // devices do; the standard time stands in only without it.
        if (const HardwareOutputManager *outputs = HardwareOutputManager::instance())
            return sunset ? outputs->sunsetTime(date) : outputs->sunriseTime(date);
        QKvlWidgetHost *host = QKvlWidgetHost::instance();
        // Opened at each call, so a changed site needs no new install.
        const std::unique_ptr<QSettings> settings = host ? host->settings() : std::make_unique<QSettings>();
        return sunTime(*settings, date, sunset);
    });
}
