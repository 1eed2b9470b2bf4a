/*
 * Moves the site between the global settings and a record of country, city, coordinates and time
 * zone, bounding values as they are read. Country and city are positions in the country list
 * passed in, so they mean something only together with that list. fillMissing completes the stored
 * keys from the system's locale and zone, with a fixed city as fallback, and leaves existing keys
 * as they are.
 */
#include "CLocationSettings.h"

#include "Frlk_RtcInterface.h"

#include <QSettings>

#include <cmath>

const QString CLocationSettings::CountryKey = QStringLiteral("location/country");
const QString CLocationSettings::CityKey = QStringLiteral("location/city");
const QString CLocationSettings::LatitudeKey = QStringLiteral("location/latitude");
const QString CLocationSettings::LongitudeKey = QStringLiteral("location/longitude");
const QString CLocationSettings::TimeZoneKey = QStringLiteral("location/timezone");

namespace
{
// Both numbers are positions, the second among the cities of that country, so reordering the
// tables changes the place they name.
const int kDefaultCountry = 47; // France
const int kDefaultCity = 42;    // Montpellier

// NaN is caught first because it compares false with both limits and has no nearest bound. A
// latitude of 95 becomes 90.
float bounded(double value, double limit)
{
    if (std::isnan(value))
        return 0.0f;
    return float(qBound(-limit, value, limit));
}
} // namespace

float CLocationSettings::boundedLatitude(double value)
{
    return bounded(value, 90.0);
}

float CLocationSettings::boundedLongitude(double value)
{
    return bounded(value, 180.0);
}

// The library is asked in minutes: 5.5 hours is 330. Any negative answer is reduced to -1.
int CLocationSettings::timeZoneOfOffset(float hours)
{
    const int index = int(Frlk_RtcInterface::getTimeZoneIndex(int(hours * 60.0f)));
    return index < 0 ? -1 : index;
}

bool CLocationSettings::hasAnyKey(const QSettings &settings)
{
    for (const QString *key : {&CountryKey, &CityKey, &LatitudeKey, &LongitudeKey, &TimeZoneKey}) {
        if (settings.contains(*key))
            return true;
    }
    return false;
}

bool CLocationSettings::hasAllKeys(const QSettings &settings)
{
    for (const QString *key : {&CountryKey, &CityKey, &LatitudeKey, &LongitudeKey, &TimeZoneKey}) {
        if (!settings.contains(*key))
            return false;
    }
    return true;
}

bool CLocationSettings::read(const QSettings &settings, const CountryCityList *list)
{
    if (!hasAnyKey(settings))
        return false;
    // Without a list the count is 0, so that no country index is accepted, and no city either.
    const int countries = list ? qMin(int(LocationData::CountryCount), list->size()) : 0;
    bool ok = false;
    const int c = settings.value(CountryKey, 0).toInt(&ok);
    country = ok && c >= 0 && c < countries ? c : -1;
    if (settings.contains(CityKey)) {
        const int i = settings.value(CityKey).toInt(&ok);
        // The country has to be settled before this line, and the test for it has to come before
        // list->at, which needs a valid index.
        city = ok && country >= 0 && i >= 0 && i < list->at(country)->cities.size() ? i : -1;
    }
    // A city index has no meaning without its country, so a city the record already held is
    // dropped too.
    if (country < 0)
        city = -1;
    if (settings.contains(LatitudeKey)) {
        const double v = settings.value(LatitudeKey).toFloat(&ok);
        latitude = ok ? boundedLatitude(v) : 0.0f;
    }
    if (settings.contains(LongitudeKey)) {
        const double v = settings.value(LongitudeKey).toFloat(&ok);
        longitude = ok ? boundedLongitude(v) : 0.0f;
    }
    if (settings.contains(TimeZoneKey)) {
        const int z = settings.value(TimeZoneKey).toInt(&ok);
        timeZone = ok && z >= 0 && z < int(Frlk_RtcInterface::getTimeZoneList().size()) ? z : -1;
    }
    return true;
}

// An index of -1 is stored as it is, and read takes it as none again.
void CLocationSettings::write(QSettings &settings) const
{
    settings.setValue(CountryKey, country);
    settings.setValue(CityKey, city);
    settings.setValue(LatitudeKey, latitude);
    settings.setValue(LongitudeKey, longitude);
    settings.setValue(TimeZoneKey, timeZone);
}

void CLocationSettings::fillMissing(QSettings &settings, const CountryCityList *list, const QLocale &locale,
                                    const QTimeZone &zone)
{
    if (hasAllKeys(settings) || !list)
        return;
    CLocationSettings site;
    float lat = 0.0f, lon = 0.0f;
    // The guess yields coordinates, which the second call turns into list positions. The exact
    // comparison there works because the coordinates come from the same records. If either call
    // fails, the defaults apply.
    if (!guessSystemLocation(list, locale, zone, lat, lon) ||
        !findCityByCoordinates(list, lat, lon, site.country, site.city)) {
        site.country = kDefaultCountry;
        site.city = kDefaultCity;
    }
    const sCityRecord *city = list->at(site.country)->cities.at(site.city);
    site.latitude = city->latitude;
    site.longitude = city->longitude;
    // The time zone follows the chosen city's offset, not the zone passed in, so it agrees with
    // the coordinates.
    site.timeZone = timeZoneOfOffset(city->utcOffset);
    // Values and keys are paired by position, so both arrays must keep the same order.
    const QVariant values[] = {site.country, site.city, site.latitude, site.longitude, site.timeZone};
    const QString *keys[] = {&CountryKey, &CityKey, &LatitudeKey, &LongitudeKey, &TimeZoneKey};
    for (int i = 0; i < 5; ++i) {
        if (!settings.contains(*keys[i]))
            settings.setValue(*keys[i], values[i]);
    }
    settings.sync();
}
