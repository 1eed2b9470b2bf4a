/*
 * Holds the fixed tables of countries, cities and daylight-saving rules and the searches over
 * them. buildCountryCityList groups the flat city table into one entry per run of equal country
 * indices, and the searches by coordinates and by name return positions in that list.
 * guessSystemLocation combines the name search with the system's time offset to pick a city. For a
 * list position to serve as a country index as well, the city table must hold a block for each
 * country, in the order of the names.
 */
#include "LocationData.h"

#include <QDateTime>
#include <QDebug>

namespace
{
// A country is known by its position here: the city records, the daylight-saving rules and the
// stored settings all refer to it by number. Inserting or moving a name shifts the meaning of
// every number after it. findCountryByName compares the spelling exactly.
const QString s_countryNames[LocationData::CountryCount] = {
    QStringLiteral("Afghanistan"),
    QStringLiteral("Albania"),
    QStringLiteral("Algeria"),
    QStringLiteral("Angola"),
    QStringLiteral("Antigua"),
    QStringLiteral("Argentina"),
    QStringLiteral("Aruba"),
    QStringLiteral("Australia"),
    QStringLiteral("Austria"),
    QStringLiteral("Azerbaijan"),
    QStringLiteral("Bahamas"),
    QStringLiteral("Bahrain"),
    QStringLiteral("Bangladesh"),
    QStringLiteral("Barbado"),
    QStringLiteral("Belarus"),
    QStringLiteral("Belgium"),
    QStringLiteral("Belize"),
    QStringLiteral("Bolivia"),
    QStringLiteral("Bosnia and Herzegovina"),
    QStringLiteral("Brazil"),
    QStringLiteral("Bulgaria"),
    QStringLiteral("Burma"),
    QStringLiteral("Burundi"),
    QStringLiteral("Cambodia"),
    QStringLiteral("Cameroon"),
    QStringLiteral("Canada"),
    QStringLiteral("Central African Republic"),
    QStringLiteral("Chad"),
    QStringLiteral("Chile"),
    QStringLiteral("China"),
    QStringLiteral("Colombia"),
    QStringLiteral("Congo"),
    QStringLiteral("Costa Rica"),
    QStringLiteral("Croatia"),
    QStringLiteral("Cuba"),
    QStringLiteral("Cyprus"),
    QStringLiteral("Czech Republic"),
    QStringLiteral("Dahomey"),
    QStringLiteral("Denmark"),
    QStringLiteral("Djibouti"),
    QStringLiteral("Domi"),
    QStringLiteral("Ecuador"),
    QStringLiteral("Egypt"),
    QStringLiteral("El Salvador"),
    QStringLiteral("England (UK)"),
    QStringLiteral("Ethiopia"),
    QStringLiteral("Finland"),
    QStringLiteral("France"),
    QStringLiteral("Gabon"),
    QStringLiteral("Gambia"),
    QStringLiteral("Germany"),
    QStringLiteral("Georgia"),
    QStringLiteral("Ghana"),
    QStringLiteral("Gibraltar"),
    QStringLiteral("Greece"),
    QStringLiteral("Grenada"),
    QStringLiteral("Guadel"),
    QStringLiteral("Guatemala"),
    QStringLiteral("Guinea"),
    QStringLiteral("Guinea-biss"),
    QStringLiteral("Guyana"),
    QStringLiteral("Haiti"),
    QStringLiteral("Honduras"),
    QStringLiteral("Hong Kong"),
    QStringLiteral("Hungary"),
    QStringLiteral("Iceland"),
    QStringLiteral("India"),
    QStringLiteral("Indonesia"),
    QStringLiteral("Iran"),
    QStringLiteral("Iraq"),
    QStringLiteral("Ireland"),
    QStringLiteral("Israel"),
    QStringLiteral("Italy"),
    QStringLiteral("Ivory Coast"),
    QStringLiteral("Jamaica"),
    QStringLiteral("Japan"),
    QStringLiteral("Jordan"),
    QStringLiteral("Kenya"),
    QStringLiteral("Korea"),
    QStringLiteral("Kuwait"),
    QStringLiteral("Laos"),
    QStringLiteral("Latvia"),
    QStringLiteral("Lebanon"),
    QStringLiteral("Lesotho"),
    QStringLiteral("Liberia"),
    QStringLiteral("Libya"),
    QStringLiteral("Luxemborg"),
    QStringLiteral("Malaysia"),
    QStringLiteral("Madagascar"),
    QStringLiteral("Mali"),
    QStringLiteral("Maurita"),
    QStringLiteral("Mexico"),
    QStringLiteral("Monaco"),
    QStringLiteral("Mongo"),
    QStringLiteral("Morocco"),
    QStringLiteral("Mozambique"),
    QStringLiteral("Namibia"),
    QStringLiteral("Nepal"),
    QStringLiteral("Netherlands"),
    QStringLiteral("New Zealand"),
    QStringLiteral("Nicaragua"),
    QStringLiteral("Nigeria"),
    QStringLiteral("North Korea"),
    QStringLiteral("Nothern Ireland (UK)"),
    QStringLiteral("Norway"),
    QStringLiteral("Oman"),
    QStringLiteral("Pakistan"),
    QStringLiteral("Panama"),
    QStringLiteral("Paraguay"),
    QStringLiteral("Peru"),
    QStringLiteral("Philippines"),
    QStringLiteral("Poland"),
    QStringLiteral("Portugal"),
    QStringLiteral("Puerto Rico"),
    QStringLiteral("Romania"),
    QStringLiteral("Russia"),
    QStringLiteral("Rwanda"),
    QStringLiteral("SaudiArabia "),
    QStringLiteral("Scotland (UK)"),
    QStringLiteral("Senegal"),
    QStringLiteral("Serbia"),
    QStringLiteral("Sierra Leone"),
    QStringLiteral("Singapore"),
    QStringLiteral("Slovakia"),
    QStringLiteral("Somalia"),
    QStringLiteral("SouthAfrica"),
    QStringLiteral("SouthYemen"),
    QStringLiteral("Spain"),
    QStringLiteral("Sri Lanka"),
    QStringLiteral("Sudan"),
    QStringLiteral("Swaziland"),
    QStringLiteral("Sweden"),
    QStringLiteral("Switzerland"),
    QStringLiteral("Syria"),
    QStringLiteral("Taiwan"),
    QStringLiteral("Tanzania"),
    QStringLiteral("Thailand"),
    QStringLiteral("Tibet"),
    QStringLiteral("Togo"),
    QStringLiteral("Trinidad"),
    QStringLiteral("Tunisia"),
    QStringLiteral("Turkey"),
    QStringLiteral("UAE"),
    QStringLiteral("Uganda"),
    QStringLiteral("United Kingdom"),
    QStringLiteral("Uruguay"),
    QStringLiteral("USA"),
    QStringLiteral("Ukraine"),
    QStringLiteral("Uzbekistan"),
    QStringLiteral("Venezuela"),
    QStringLiteral("Vietnam"),
    QStringLiteral("Wales (UK)"),
    QStringLiteral("Zaire"),
    QStringLiteral("Zambia"),
    QStringLiteral("Zimbabwe"),
};

// Coordinates and standard offsets of the time-zone database's zone cities;
// see scripts/gen-location-cities.py.
const sCityRecord s_cities[LocationData::CityCount] = {
#include "LocationCityTable.inc"
};

// The leading number is the position in s_countryNames, such as 47 for France. The rows are not
// sorted by it, so the search has to go through them one by one. A row whose other numbers are all
// 0 is still found and returned, unlike a country that has no row.
const sDstRule s_dstRules[LocationData::DstRuleCount] = {
    {1, 0, 4, 3, 0, 4, 10}, // Albania
    {8, 0, 4, 3, 0, 4, 10}, // Austria
    {9, 0, 4, 3, 0, 4, 10}, // Azerbaijan
    {15, 0, 4, 3, 0, 4, 10}, // Belgium
    {20, 0, 4, 3, 0, 4, 10}, // Bulgaria
    {35, 0, 4, 3, 0, 4, 10}, // Cyprus
    {36, 0, 4, 3, 0, 4, 10}, // Czech Republic
    {38, 0, 4, 3, 0, 4, 10}, // Denmark
    {44, 0, 4, 3, 0, 4, 10}, // England (UK)
    {46, 0, 4, 3, 0, 4, 10}, // Finland
    {47, 0, 4, 3, 0, 4, 10}, // France
    {50, 0, 4, 3, 0, 4, 10}, // Germany
    {54, 0, 4, 3, 0, 4, 10}, // Greece
    {64, 0, 4, 3, 0, 4, 10}, // Hungary
    {70, 0, 4, 3, 0, 4, 10}, // Ireland
    {72, 0, 4, 3, 0, 4, 10}, // Italy
    {81, 0, 4, 3, 0, 4, 10}, // Latvia
    {82, 0, 4, 3, 0, 4, 10}, // Lebanon
    {86, 0, 4, 3, 0, 4, 10}, // Luxemborg
    {92, 0, 4, 3, 0, 4, 10}, // Monaco
    {98, 0, 4, 3, 0, 4, 10}, // Netherlands
    {104, 0, 4, 3, 0, 4, 10}, // Norway
    {111, 0, 4, 3, 0, 4, 10}, // Poland
    {112, 0, 4, 3, 0, 4, 10}, // Portugal
    {114, 0, 4, 3, 0, 4, 10}, // Romania
    {127, 0, 4, 3, 0, 4, 10}, // Spain
    {123, 0, 4, 3, 0, 4, 10}, // Slovakia
    {131, 0, 4, 3, 0, 4, 10}, // Sweden
    {132, 0, 4, 3, 0, 4, 10}, // Switzerland
    {141, 0, 4, 3, 0, 4, 10}, // Turkey
    {147, 0, 4, 3, 0, 4, 10}, // Ukraine
    {144, 0, 4, 3, 0, 4, 10}, // United Kingdom
    {25, 0, 1, 3, 0, 0, 11}, // Canada
    {146, 0, 1, 3, 0, 0, 11}, // USA
    {7, 0, 0, 10, 0, 0, 4}, // Australia
    {10, 0, 0, 5, 0, 4, 10}, // Bahamas
    {19, 0, 2, 10, 0, 2, 2}, // Brazil
    {42, 5, 4, 4, 5, 4, 9}, // Egypt
    {91, 0, 0, 4, 0, 4, 10}, // Mexico
    {99, 0, 4, 9, 0, 0, 4}, // New Zealand
    {108, 0, 2, 10, 0, 1, 3}, // Paraguay
    {11, 0, 0, 0, 0, 0, 0}, // Bahrain
    {28, 0, 0, 0, 0, 0, 0}, // Chile
    {29, 0, 0, 0, 0, 0, 0}, // China
    {32, 0, 0, 0, 0, 0, 0}, // Costa Rica
    {33, 0, 0, 0, 0, 0, 0}, // Croatia
    {51, 0, 0, 0, 0, 0, 0}, // Georgia
    {63, 0, 0, 0, 0, 0, 0}, // Hong Kong
    {65, 0, 0, 0, 0, 0, 0}, // Iceland
    {67, 0, 0, 0, 0, 0, 0}, // Indonesia
    {66, 0, 0, 0, 0, 0, 0}, // India
    {69, 0, 0, 0, 0, 0, 0}, // Iraq
    {75, 0, 0, 0, 0, 0, 0}, // Japan
    {94, 0, 0, 0, 0, 0, 0}, // Morocco
    {95, 0, 0, 0, 0, 0, 0}, // Mozambique
    {100, 0, 0, 0, 0, 0, 0}, // Nicaragua
    {101, 0, 0, 0, 0, 0, 0}, // Nigeria
    {107, 0, 0, 0, 0, 0, 0}, // Panama
    {109, 0, 0, 0, 0, 0, 0}, // Peru
    {110, 0, 0, 0, 0, 0, 0}, // Philippines
    {113, 0, 0, 0, 0, 0, 0}, // Puerto Rico
    {115, 0, 0, 0, 0, 0, 0}, // Russia
    {125, 0, 0, 0, 0, 0, 0}, // SouthAfrica
    {120, 0, 0, 0, 0, 0, 0}, // Serbia
    {117, 0, 0, 0, 0, 0, 0}, // SaudiArabia
    {128, 0, 0, 0, 0, 0, 0}, // Sri Lanka
    {136, 0, 0, 0, 0, 0, 0}, // Thailand
    {142, 0, 0, 0, 0, 0, 0}, // UAE
    {145, 0, 0, 0, 0, 0, 0}, // Uruguay
    {149, 0, 0, 0, 0, 0, 0}, // Venezuela
};
} // namespace

const QString &LocationData::countryName(int index)
{
    // The function returns a reference, so the string for an index out of range must outlive the
    // call, hence the static.
    static const QString none;
    return index >= 0 && index < CountryCount ? s_countryNames[index] : none;
}

// The caller must keep the index in range: Q_ASSERT does nothing in a release build, and there is
// no fallback value as in countryName.
const sCityRecord &LocationData::cityRecord(int index)
{
    Q_ASSERT(index >= 0 && index < CityCount);
    return s_cities[index];
}

// The index is a row of the rule table, not a country; findDaylightSavingRule is the way from a
// country to its rule.
const sDstRule &LocationData::dstRule(int index)
{
    Q_ASSERT(index >= 0 && index < DstRuleCount);
    return s_dstRules[index];
}

// The caller owns the list and its entries and gives them back through deleteCountryCityList. The
// city records are not copied: the entries point into the static table, so a record's address
// stays valid after the list is gone.
CountryCityList *buildCountryCityList()
{
    auto *list = new CountryCityList;
    sCountryEntry *entry = nullptr;
    // CountryCount is one past the last country index, so the first record differs from it and
    // opens an entry.
    int previous = LocationData::CountryCount;
    for (const sCityRecord &city : s_cities) {
        // A new entry begins wherever the index changes. Indices 0, 0, 1 give two entries with two
        // cities and one, but 0, 1, 0 would give three, so the records of a country must stand
        // together.
        if (city.countryIndex != previous) {
            if (entry)
                list->append(entry);
            entry = new sCountryEntry;
            entry->name = LocationData::countryName(city.countryIndex);
            previous = city.countryIndex;
        }
        // The loop variable is a reference, so this is the address of the table's own element.
        // Looping by value would store the address of a copy that ends with the iteration.
        entry->cities.append(&city);
    }
    // Inside the loop an entry is appended when the next country starts, so the last one is still
    // pending here.
    if (entry)
        list->append(entry);
    return list;
}

void deleteCountryCityList(CountryCityList *list)
{
    if (!list)
        return;
    // Deletes the entries, which the list does not do by itself as it holds plain pointers. The
    // city records belong to the static table and must not be deleted.
    qDeleteAll(*list);
    delete list;
}

// Compares the coordinates exactly, so it finds values taken from a record, not ones that are
// merely near. The first match in list order wins. When nothing matches, country and city keep
// what the caller had in them.
bool findCityByCoordinates(const CountryCityList *list, float latitude, float longitude, int &country, int &city)
{
    if (!list)
        return false;
    // Keeps the returned country below CountryCount even if the list passed in is longer.
    const int countries = qMin(int(LocationData::CountryCount), list->size());
    for (int c = 0; c < countries; ++c) {
        const sCountryEntry *entry = list->at(c);
        for (int i = 0; i < entry->cities.size(); ++i) {
            const sCityRecord *record = entry->cities.at(i);
            if (record->longitude == longitude && record->latitude == latitude) {
                country = c;
                city = i;
                return true;
            }
        }
    }
    return false;
}

// The match is case-sensitive and covers the whole name. A missing list and an unknown name both
// give -1.
int findCountryByName(const CountryCityList *list, const QString &name)
{
    if (!list)
        return -1;
    const int countries = qMin(int(LocationData::CountryCount), list->size());
    for (int c = 0; c < countries; ++c) {
        if (list->at(c)->name == name)
            return c;
    }
    return -1;
}

// Expects the country index used by the tables. The result points into the static table and must
// not be deleted; null means that the country has no row.
const sDstRule *findDaylightSavingRule(int country)
{
    for (const sDstRule &rule : s_dstRules) {
        if (rule.countryIndex == country)
            return &rule;
    }
    return nullptr;
}

// Narrows by country name first and by standard offset second, and takes the first city that fits.
// The result therefore stands for the country and its zone, not for the place where the computer
// is.
bool guessSystemLocation(const CountryCityList *list, const QLocale &locale, const QTimeZone &zone, float &latitude,
                         float &longitude)
{
    // Set before any return, so a failed guess leaves -1 in both. As that is also a possible
    // position, callers must go by the return value.
    latitude = -1.0f;
    longitude = -1.0f;
    const QString countryName = QLocale::countryToString(locale.country());
    qDebug().noquote() << "System country:" << countryName;
    const int country = findCountryByName(list, countryName);
    if (country < 0)
        return false;
    // The standard offset leaves out daylight saving, so the guess is the same in summer and
    // winter. It is given in seconds: 3600 becomes 1.0 and 19800 becomes 5.5. A date is needed
    // because a zone's standard offset can change over the years.
    const float offset = float(zone.standardTimeOffset(QDateTime::currentDateTime())) / 3600.0f;
    for (const sCityRecord *city : list->at(country)->cities) {
        // Exact comparison of floats works here because whole, half and quarter hours have exact
        // binary values.
        if (city->utcOffset == offset) {
            latitude = city->latitude;
            longitude = city->longitude;
            return true;
        }
    }
    // The country is known, but none of its cities has the system's offset.
    return false;
}
