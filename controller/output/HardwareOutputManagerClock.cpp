// HardwareOutputManager: the devices' real-time clocks, the site location
// they store and the sunrise and sunset times at the configured site.

#include "HardwareOutputManager.h"
#include "HardwareOutputManagerPrivate.h"

#include "CLocationSettings.h"
#include "LocationData.h"

#include <QDebug>
#include <QSettings>

#include <memory>

namespace {

// The built-in countries and cities, built on first use and kept.
const CountryCityList *outputManagerCities()
{
    static const std::unique_ptr<CountryCityList, void (*)(CountryCityList *)> list(buildCountryCityList(),
                                                                                   &deleteCountryCityList);
    return list.get();
}

// The zone value of a stored time-zone index: the entry's offset for an
// index of the library's list, a negative index unchanged; false for an
// index past the list's end.
bool outputManagerZoneValue(int index, int &zone)
{
    if (index < 0) {
        zone = index;
        return true;
    }
    const std::vector<Frlk_NamedVariant> &zones = Frlk_RtcInterface::getTimeZoneList();
    if (index >= int(zones.size()))
        return false;
    zone = zones[size_t(index)].toInt();
    return true;
}

// Whether a day of the year lies in the daylight-saving period of the
// country in that year (false for a country without a rule).
bool outputManagerInDaylightSaving(int country, int year, int dayOfYear)
{
    if (country < 0)
        return false;
    const sDstRule *rule = findDaylightSavingRule(country);
    if (!rule)
        return false;
    Frlk_RtcInterface::FullDstParamStruct dst;
    dst.startWeekday = rule->startWeekday;
    dst.startWeek = rule->startWeek;
    dst.startMonth = rule->startMonth;
    dst.endWeekday = rule->endWeekday;
    dst.endWeek = rule->endWeek;
    dst.endMonth = rule->endMonth;
    Frlk_RtcInterface::RtcData start;
    Frlk_RtcInterface::RtcData end;
    // A rule of zeros (no daylight-saving time) is refused here.
    if (!Frlk_RtcInterface::computeDstChange(dst, year, start, end))
        return false;
    const int first = start.dayOfYear;
    const int last = end.dayOfYear;
    if (first <= last)
        return dayOfYear >= first && dayOfYear < last;
    // A period across the new year (southern rules).
    return dayOfYear >= first || dayOfYear < last;
}

} // namespace

Frlk_RtcInterface *HardwareOutputManager::rtcInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_RtcInterface>(d, false);
}

QList<const OutputConfigDevice *> HardwareOutputManager::clockDevices(const OutputConfigDevice *c) const
{
    QList<const OutputConfigDevice *> list;
    if (!c)
        return list;
    const OutputConfigDevice *head = c->leader() ? c->leader() : c;
    list << head;
    for (int i = 0; i < head->followerCount(); ++i) {
        const OutputConfigDevice *f = head->followerAt(i);
        if (f && f->deviceKind() == OutputConfigDevice::Controller)
            list << f;
    }
    return list;
}

// ------------------------------------------------------------------ sun times

QTime HardwareOutputManager::sunriseTime(const QDate &date) const
{
    return sunTime(date, true);
}

QTime HardwareOutputManager::sunsetTime(const QDate &date) const
{
    return sunTime(date, false);
}

QTime HardwareOutputManager::sunTime(const QDate &date, bool sunrise) const
{
    if (!date.isValid())
        return QTime();
    Frlk_RtcInterface::RtcData day(date.day(), date.month(), date.year(), 0, 0, 0);
    if (!day.computeDayOfYear())
        return QTime();
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    const int country = settings.value(CLocationSettings::CountryKey, -1).toInt();
    const double longitude = settings.value(CLocationSettings::LongitudeKey, 0.0).toDouble();
    const double latitude = settings.value(CLocationSettings::LatitudeKey, 0.0).toDouble();
    int zone = 0;
    if (!outputManagerZoneValue(settings.value(CLocationSettings::TimeZoneKey, 0).toInt(), zone))
        return QTime();
    Frlk_RtcInterface::RtcData rise;
    Frlk_RtcInterface::RtcData set;
    bool hasRise = false;
    bool hasSet = false;
    // A day near polar day or night may have the one event without the other.
    if (!Frlk_RtcInterface::getSunEventsAtPos(day, zone, latitude, longitude, rise, hasRise, set, hasSet)
        || !(sunrise ? hasRise : hasSet))
        return QTime();
    const Frlk_RtcInterface::RtcData &chosen = sunrise ? rise : set;
    int hours = chosen.hours;
    if (outputManagerInDaylightSaving(country, date.year(), day.dayOfYear))
        hours = (hours + 1) % 24;
    return QTime(hours, chosen.minutes, chosen.seconds);
}

// ------------------------------------------------------------------- clocks

Frlk_RtcInterface::RtcData HardwareOutputManager::toRtcData(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    Frlk_RtcInterface::RtcData data(date.day(), date.month(), date.year(), time.hour(), time.minute(),
                                    time.second());
    data.weekDay = date.dayOfWeek() % 7;
    data.dayOfYear = quint16(date.dayOfYear());
    return data;
}

QDateTime HardwareOutputManager::fromRtcData(const Frlk_RtcInterface::RtcData &data)
{
    return QDateTime(QDate(data.year, data.month, data.day),
                     QTime(quint8(data.hours), quint8(data.minutes), quint8(data.seconds), 0), Qt::LocalTime);
}

bool HardwareOutputManager::readDeviceClock(Frlk_Device *d, QDateTime &dateTime) const
{
    Frlk_RtcInterface *rtc = rtcInterface(d);
    if (!rtc)
        return false;
    Frlk_RtcInterface::RtcData data;
    if (!rtc->getTime(data))
        return false;
    const QDateTime read = fromRtcData(data);
    if (!read.isValid())
        return false;
    dateTime = read;
    return true;
}

bool HardwareOutputManager::syncDeviceClock(const OutputConfigDevice *c)
{
    if (!c)
        return false;
    const Frlk_RtcInterface::RtcData now = toRtcData(QDateTime::currentDateTime());
    bool allSet = true;
    for (const OutputConfigDevice *target : clockDevices(c)) {
        Frlk_RtcInterface *rtc = rtcInterface(findDevice(target));
        if (!rtc)
            continue;
        if (!rtc->setTime(now)) {
            qDebug() << QStringLiteral("Setting the clock of %1 failed: %2").arg(target->name(), outputManagerLastError());
            allSet = false;
            continue;
        }
        // Read back, so that the device takes the time at once; every device
        // is set to the computer's time, not to the one read here.
        Frlk_RtcInterface::RtcData readBack;
        rtc->getTime(readBack);
    }
    return allSet;
}

// ----------------------------------------------------------------- location

bool HardwareOutputManager::readDeviceLocation(Frlk_Device *d, sCityRecord &location) const
{
    Frlk_RtcInterface *rtc = rtcInterface(d);
    if (!rtc)
        return false;
    int zone = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    if (!rtc->getLocation(zone, latitude, longitude))
        return false;
    const CountryCityList *cities = outputManagerCities();
    int country = -1;
    int city = -1;
    if (!findCityByCoordinates(cities, float(latitude), float(longitude), country, city))
        return false;
    location.countryIndex = country;
    location.name = cities->at(country)->cities.at(city)->name;
    location.longitude = float(longitude);
    location.latitude = float(latitude);
    // The device stores its zone as minutes from UTC; the record holds hours.
    location.utcOffset = float(zone) / 60.0f;
    return true;
}

void HardwareOutputManager::siteCoordinates(float &latitude, float &longitude) const
{
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    latitude = float(settings.value(CLocationSettings::LatitudeKey, 0.0).toDouble());
    longitude = float(settings.value(CLocationSettings::LongitudeKey, 0.0).toDouble());
}

bool HardwareOutputManager::writeDeviceLocation(const OutputConfigDevice *c)
{
    if (!c)
        return false;
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    const double longitude = settings.value(CLocationSettings::LongitudeKey, 0.0).toDouble();
    const double latitude = settings.value(CLocationSettings::LatitudeKey, 0.0).toDouble();
    const int index = settings.value(CLocationSettings::TimeZoneKey, 0).toInt();
    int zone = 0;
    if (!outputManagerZoneValue(index, zone)) {
        qDebug() << QStringLiteral("Writing the location: time zone %1 is not in the list").arg(index);
        return false;
    }
    bool allWritten = true;
    for (const OutputConfigDevice *target : clockDevices(c)) {
        Frlk_RtcInterface *rtc = rtcInterface(findDevice(target));
        if (!rtc)
            continue;
        if (!rtc->setLocation(zone, latitude, longitude)) {
            qDebug() << QStringLiteral("Writing the location into %1 failed: %2")
                            .arg(target->name(), outputManagerLastError());
            allWritten = false;
        }
    }
    return allWritten;
}
