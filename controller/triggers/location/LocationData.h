#pragma once

#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <QVector>

// The built-in gazetteer of the installation site: 155 country names (the
// index is the country's identity everywhere, settings included), 1790
// cities grouped by ascending country index and the daylight-saving rules of
// 70 countries. The tables are built before main() and read-only afterwards.

struct sCityRecord
{
    int countryIndex;
    QString name;
    float longitude; // degrees, east positive
    float latitude;  // degrees, north positive
    float utcOffset; // standard offset from UTC in hours: whole, half or quarter
};

// Summer time from the startWeek-th (0 first ... 4 last) startWeekday
// (0 Sunday) of startMonth to the endWeek-th endWeekday of endMonth.
struct sDstRule
{
    int countryIndex;
    int startWeekday;
    int startWeek;
    int startMonth;
    int endWeekday;
    int endWeek;
    int endMonth;
};

struct sCountryEntry
{
    QString name;
    QVector<const sCityRecord *> cities; // into the city table, not owned
};

// Entry i is country i; the list owns its entries (deleteCountryCityList).
using CountryCityList = QVector<sCountryEntry *>;

namespace LocationData
{
constexpr int CountryCount = 155;
constexpr int CityCount = 1790;
constexpr int DstRuleCount = 70;

const QString &countryName(int index); // empty out of range
const sCityRecord &cityRecord(int index);
const sDstRule &dstRule(int index);
} // namespace LocationData

// A new list, owned by the caller.
CountryCityList *buildCountryCityList();
// Deletes the entries and the list; null does nothing.
void deleteCountryCityList(CountryCityList *list);

// The first city whose coordinates equal these exactly (single precision);
// false without one, the outputs untouched.
bool findCityByCoordinates(const CountryCityList *list, float latitude, float longitude, int &country,
                           int &city);
// Whole-string, case-sensitive; -1 when no country has that name.
int findCountryByName(const CountryCityList *list, const QString &name);
// Null for a country without a rule (a rule of six zeros is a rule).
const sDstRule *findDaylightSavingRule(int country);
// The coordinates of the first city of the locale's country whose standard
// offset is the zone's at the current time; false (outputs -1) without one.
bool guessSystemLocation(const CountryCityList *list, const QLocale &locale, const QTimeZone &zone,
                         float &latitude, float &longitude);
