#pragma once

#include "LocationData.h"

class QSettings;

// The site of the installation as the five "location/" keys of the global
// settings store it. Reading bounds what it gets: a country or city index
// outside the tables reads as none (-1), a latitude beyond ±90 or a
// longitude beyond ±180 is held at the bound, a time zone outside the
// hardware library's list reads as none.
class CLocationSettings
{
public:
    static const QString CountryKey;
    static const QString CityKey;
    static const QString LatitudeKey;
    static const QString LongitudeKey;
    static const QString TimeZoneKey;

    int country = -1;
    int city = -1;
    float latitude = 0.0f;
    float longitude = 0.0f;
    int timeZone = -1;

    // True when at least one of the five keys exists; absent keys keep the
    // values the record holds.
    bool read(const QSettings &settings, const CountryCityList *list);
    void write(QSettings &settings) const;

    static bool hasAnyKey(const QSettings &settings);
    static bool hasAllKeys(const QSettings &settings);
    static float boundedLatitude(double value);
    static float boundedLongitude(double value);
    // The position in the hardware library's time-zone list of a standard
    // offset in hours, -1 when it has none.
    static int timeZoneOfOffset(float hours);

    // At start-up: when any key is missing, writes the missing ones from the
    // guess of the system's locale and zone, or France, Montpellier.
    static void fillMissing(QSettings &settings, const CountryCityList *list, const QLocale &locale,
                            const QTimeZone &zone);
};
