/*
 * Pins the built-in location tables and their lookups to known values: countries, cities with
 * their coordinates and offsets, and daylight-saving rules. The country index links them all, so a
 * row inserted or moved in one table shows up as a failure in several tests. Cities are reached in
 * two ways, by record number in the flat table and by country and position in the built list, and
 * the tests compare both with the same cities. Offsets are also checked against the device's zone
 * list, and rule dates against the system's time-zone database.
 */
#include "LocationData.h"

#include "Frlk_RtcInterface.h"

#include <QSet>
#include <QTest>

#include <memory>

namespace
{
// Lets unique_ptr release the list through the function paired with buildCountryCityList. A
// failing QVERIFY or QCOMPARE returns from the test at once, and the list is freed on that path
// too.
struct ListDeleter
{
    void operator()(CountryCityList *list) const { deleteCountryCityList(list); }
};
using ListPtr = std::unique_ptr<CountryCityList, ListDeleter>;
} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The tests share no members, so their order does not matter.
class tst_LocationData : public QObject
{
    Q_OBJECT

private slots:
    void countryList();
    void cityTableInvariants();
    void citiesPerCountry();
    void fixedRows_data();
    void fixedRows();
    void countryByName_data();
    void countryByName();
    void cityByCoordinates_data();
    void cityByCoordinates();
    void dstRules_data();
    void dstRules();
    void dstRuleGroups();
    void guess_data();
    void guess();
    void dstDatesMatchTzdata_data();
    void dstDatesMatchTzdata();
};

void tst_LocationData::countryList()
{
    ListPtr list(buildCountryCityList());
    QCOMPARE(list->size(), 155);
    // The built list and the static name table must agree at each index, since callers use one
    // number for both.
    for (int i = 0; i < list->size(); ++i)
        QCOMPARE(list->at(i)->name, LocationData::countryName(i));
    QCOMPARE(list->at(146)->name, QStringLiteral("USA"));
    QCOMPARE(list->at(146)->cities.size(), 1094);
    QCOMPARE(list->at(0)->cities.size(), 1);
    QCOMPARE(list->at(0)->cities.at(0)->name, QStringLiteral("Kabul"));
    // The trailing blank is part of the stored name. findCountryByName compares exactly, so
    // trimming it here would break the lookup of this name.
    QCOMPARE(list->at(117)->name, QStringLiteral("SaudiArabia "));
    // Germany stands before Georgia, so the table is not strictly alphabetical. Sorting it would
    // shift indices that the rules and the city records refer to.
    QCOMPARE(list->at(50)->name, QStringLiteral("Germany"));
    QCOMPARE(list->at(51)->name, QStringLiteral("Georgia"));
    QCOMPARE(list->at(154)->name, QStringLiteral("Zimbabwe"));
    // Indices on either side of 0 to 154 give an empty name, so the function can be called with -1
    // for "no country".
    QVERIFY(LocationData::countryName(155).isEmpty());
    QVERIFY(LocationData::countryName(-1).isEmpty());
}

void tst_LocationData::cityTableInvariants()
{
    // The allowed offsets are whole hours, halves and one three-quarter value. A float holds all
    // of these exactly, so the set lookup by equality is reliable.
    const QSet<float> offsets = {-11, -10, -9, -8, -7, -6, -5, -4, -3.5, -3, -1, 0, 1, 2, 3, 3.5, 4, 4.5, 5, 5.5,
                                 5.75, 6, 6.5, 7, 8, 9, 9.5, 10, 12};
    // Starting at 0 also rejects a negative country index in the first record.
    int previous = 0;
    QSet<int> seen;
    // The start values lie outside any real coordinate, so the first city replaces all four.
    float minLon = 1000, maxLon = -1000, minLat = 1000, maxLat = -1000;
    for (int i = 0; i < LocationData::CityCount; ++i) {
        const sCityRecord &city = LocationData::cityRecord(i);
        // Country indices may repeat or rise but not fall, so the cities of one country form one
        // unbroken run of records. The record number of a city is then the country's first record
        // plus its position.
        QVERIFY2(city.countryIndex >= previous, qPrintable(city.name));
        QVERIFY(city.countryIndex < 155);
        QVERIFY2(offsets.contains(city.utcOffset), qPrintable(city.name));
        // Choosing the city sets the device's zone of its standard time.
        QVERIFY2(Frlk_RtcInterface::getTimeZoneIndex(int(city.utcOffset * 60.0f)) != unsigned(-1),
                 qPrintable(city.name));
        QVERIFY(!city.name.isEmpty());
        previous = city.countryIndex;
        seen.insert(city.countryIndex);
        minLon = qMin(minLon, city.longitude);
        maxLon = qMax(maxLon, city.longitude);
        minLat = qMin(minLat, city.latitude);
        maxLat = qMax(maxLat, city.latitude);
    }
    // The indices were held to 0 to 154 above, so 155 different ones mean that no country is
    // without a city.
    QCOMPARE(seen.size(), 155);
    // The western limit is Honolulu's longitude, and the southern one below is Christchurch's
    // latitude; both appear in fixedRows_data. A swapped pair of columns would soon leave these
    // ranges.
    QVERIFY(minLon >= -157.867f && maxLon <= 174.783f);
    QVERIFY(minLat >= -43.533f && maxLat <= 74.717f);
    // Cities of the USA and Canada carry their state or province.
    ListPtr list(buildCountryCityList());
    // Only the closing bracket is tested, as in "Honolulu (HI)", not the state or province itself.
    for (int country : {25, 146}) {
        for (const sCityRecord *city : list->at(country)->cities)
            QVERIFY2(city->name.endsWith(QLatin1Char(')')), qPrintable(city->name));
    }
    // Each city of a country is a place of its own: no name or position twice.
    for (const sCountryEntry *country : *list) {
        // Both sets start empty for each country, so two countries may have cities of the same
        // name.
        QSet<QString> names;
        QSet<QPair<float, float>> positions;
        for (const sCityRecord *city : country->cities) {
            QVERIFY2(!names.contains(city->name), qPrintable(city->name));
            // A position that occurred twice would make findCityByCoordinates ambiguous: the
            // second city could be chosen but not found again.
            QVERIFY2(!positions.contains(qMakePair(city->longitude, city->latitude)), qPrintable(city->name));
            names.insert(city->name);
            positions.insert(qMakePair(city->longitude, city->latitude));
        }
    }
}

void tst_LocationData::citiesPerCountry()
{
    // Pairs of country index and number of cities, listed only for countries that have more than
    // one.
    const QList<QPair<int, int>> counts = {
        {2, 2},   {5, 3},   {7, 7},    {8, 5},   {12, 2},  {15, 8},  {19, 7},  {25, 103}, {29, 17},  {30, 4},
        {34, 4},  {36, 3},  {38, 2},   {42, 4},  {44, 38}, {47, 75}, {50, 31}, {54, 2},   {63, 2},   {66, 22},
        {67, 2},  {68, 3},  {69, 3},   {70, 6},  {71, 11}, {72, 14}, {75, 7},  {76, 2},   {82, 3},   {85, 3},
        {89, 2},  {91, 21}, {94, 5},   {98, 12}, {99, 2},  {101, 4}, {104, 3}, {106, 4},  {107, 2},  {111, 18},
        {112, 2}, {113, 6}, {114, 2},  {115, 15}, {117, 4}, {118, 8}, {125, 5}, {127, 10}, {131, 4}, {132, 6},
        {133, 3}, {137, 2}, {141, 2},  {142, 2}, {144, 45}, {146, 1094}, {147, 8}, {150, 4}, {151, 3}, {154, 2}};
    // Guards the list above: a pair lost while editing would otherwise turn silently into an
    // expectation of one city.
    QCOMPARE(counts.size(), 60);
    ListPtr list(buildCountryCityList());
    QHash<int, int> expected;
    for (const auto &c : counts)
        expected.insert(c.first, c.second);
    int total = 0;
    for (int i = 0; i < 155; ++i) {
        // A country that is not listed is expected to have one city, the default passed to
        // value().
        QCOMPARE(list->at(i)->cities.size(), expected.value(i, 1));
        total += list->at(i)->cities.size();
    }
    // The 60 listed countries have 1695 cities and the other 95 have one each, which gives 1790.
    // The last record is therefore 1789, the Harare row of fixedRows_data.
    QCOMPARE(total, 1790);
}

// record counts through the whole city table, while country is the index in the country list. Rows
// from the beginning, the middle and the end show where a shift begins if a city is added or
// removed.
void tst_LocationData::fixedRows_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("longitude");
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("offset");
    QTest::addColumn<QString>("zone"); // the zone list's entry of the offset
    QTest::newRow("Kabul") << 0 << 0 << "Kabul" << 69.2f << 34.517f << 4.5f << "(GMT+04:30) Kabul";
    QTest::newRow("Tirana") << 1 << 1 << "Tirana" << 19.833f << 41.333f << 1.0f
                             << "(GMT+01:00) Amsterdam, Berlin, Madrid, Paris, Rome";
    QTest::newRow("Buenos Aires") << 6 << 5 << "Buenos Aires" << -58.45f << -34.6f << -3.0f
                             << "(GMT-03:00) Brasilia, Buenos Aires, Greenland";
    QTest::newRow("Adelaide") << 10 << 7 << "Adelaide" << 138.6f << -34.933f << 9.5f << "(GMT+09:30) Adelaide, Darwin";
    QTest::newRow("Rangoon") << 48 << 21 << "Rangoon" << 96.167f << 16.783f << 6.5f << "(GMT+06:30) Yangon";
    QTest::newRow("St John's") << 131 << 25 << "St, John's (NFLD)" << -52.717f << 47.567f << -3.5f
                             << "(GMT-03:30) Newfoundland";
    // Record 283 is position 42 within France, whose first record is 241. The guess and coordinate
    // tests rely on the same numbers.
    QTest::newRow("Montpellier") << 283 << 47 << "Montpellier" << 3.883f << 43.6f << 1.0f
                             << "(GMT+01:00) Amsterdam, Berlin, Madrid, Paris, Rome";
    QTest::newRow("Bombay") << 372 << 66 << "Bombay" << 72.85f << 18.933f << 5.5f
                             << "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi";
    QTest::newRow("Djakarta") << 388 << 67 << "Djakarta" << 106.75f << -6.133f << 7.0f
                              << "(GMT+07:00) Bangkok, Hanoi, Jakarta";
    QTest::newRow("Christchurch") << 500 << 99 << "Christchurch" << 172.633f << -43.533f << 12.0f
                             << "(GMT+12:00) Auckland, Fiji, Wellington";
    QTest::newRow("Honolulu") << 1098 << 146 << "Honolulu (HI)" << -157.867f << 21.317f << -10.0f
                             << "(GMT-10:00) Hawaii";
    QTest::newRow("Harare") << 1789 << 154 << "Harare" << 31.05f << -17.833f << 2.0f
                             << "(GMT+02:00) Athens, Bucharest, Cairo, Helsinki";
    // The only three-quarter-hour offset in the allowed set: 5.75 * 60 = 345 minutes must match an
    // entry of its own.
    QTest::newRow("Kathmandu") << 487 << 97 << "Kathmandu" << 85.321f << 27.702f << 5.75f
                               << "(GMT+05:45) Kathmandu";
}

void tst_LocationData::fixedRows()
{
    QFETCH(int, record);
    QFETCH(int, country);
    QFETCH(QString, name);
    QFETCH(float, longitude);
    QFETCH(float, latitude);
    QFETCH(float, offset);
    QFETCH(QString, zone);
    const sCityRecord &city = LocationData::cityRecord(record);
    QCOMPARE(city.countryIndex, country);
    QCOMPARE(city.name, name);
    // QCOMPARE compares floats with a small relative tolerance, so these lines do not prove
    // bitwise equality. The exact match is exercised by cityByCoordinates.
    QCOMPARE(city.longitude, longitude);
    QCOMPARE(city.latitude, latitude);
    QCOMPARE(city.utcOffset, offset);
    const unsigned index = Frlk_RtcInterface::getTimeZoneIndex(int(offset * 60.0f));
    if (!zone.isEmpty()) {
        // This must come before at(index), because the not-found value is far beyond the end of
        // the zone list.
        QVERIFY(index != unsigned(-1));
        QCOMPARE(QString::fromStdString(Frlk_RtcInterface::getTimeZoneList().at(index).getName().toUtf8()), zone);
    }
}

// The lookup is literal: case, inner blanks and the trailing blank all count, and a name without
// an exact match gives -1.
void tst_LocationData::countryByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << "Afghanistan" << 0;
    QTest::newRow("France") << "France" << 47;
    QTest::newRow("trailing blank") << "SaudiArabia " << 117;
    QTest::newRow("no trailing blank") << "SaudiArabia" << -1;
    QTest::newRow("inner blank") << "Saudi Arabia" << -1;
    QTest::newRow("USA") << "USA" << 146;
    // The reason why a locale of the United States finds no country in guess_data: the table knows
    // it as "USA".
    QTest::newRow("United States") << "United States" << -1;
    QTest::newRow("case") << "france" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("last") << "Zimbabwe" << 154;
}

void tst_LocationData::countryByName()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    ListPtr list(buildCountryCityList());
    QCOMPARE(findCountryByName(list.get(), name), index);
}

// The -7 in the rows without a match is the value the test puts in beforehand, so they require a
// failed lookup to leave both indices untouched.
void tst_LocationData::cityByCoordinates_data()
{
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("city");
    QTest::newRow("Montpellier") << 43.6f << 3.883f << true << 47 << 42;
    // A difference of 0.003 degrees is already a miss: the lookup does not search for the nearest
    // city.
    QTest::newRow("Montpellier rounded") << 43.6f << 3.88f << false << -7 << -7;
    QTest::newRow("Kabul") << 34.517f << 69.2f << true << 0 << 0;
    // City 1 is the second of Zimbabwe's two cities; the index counts within the country and not
    // through the whole table.
    QTest::newRow("Harare") << -17.833f << 31.05f << true << 154 << 1;
    // Latitude comes first in the call, although the records are listed with longitude first
    // elsewhere in these tests. This row catches a mix-up.
    QTest::newRow("swapped") << 3.883f << 43.6f << false << -7 << -7;
    // NaN equals no number, so it must end as a normal miss.
    QTest::newRow("NaN") << float(qQNaN()) << 3.883f << false << -7 << -7;
    QTest::newRow("Bombay") << 18.933f << 72.85f << true << 66 << 6;
}

void tst_LocationData::cityByCoordinates()
{
    QFETCH(float, latitude);
    QFETCH(float, longitude);
    QFETCH(bool, found);
    QFETCH(int, country);
    QFETCH(int, city);
    ListPtr list(buildCountryCityList());
    int c = -7, i = -7;
    QCOMPARE(findCityByCoordinates(list.get(), latitude, longitude, c, i), found);
    QCOMPARE(c, country);
    QCOMPARE(i, city);
    // c and i are valid indices only after a match; otherwise they still hold -7.
    if (found) {
        QCOMPARE(list->at(c)->cities.at(i)->latitude, latitude);
        QCOMPARE(list->at(c)->cities.at(i)->longitude, longitude);
    }
}

// The six values are weekday, week and month of the start, then the same for the end. Weekday 0 is
// Sunday and weeks count from 0, so {0, 1, 3} for the USA is the second Sunday of March. Week 4
// means the last one, as for France.
void tst_LocationData::dstRules_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<bool>("hasRule");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("Afghanistan") << 0 << false << QList<int>();
    // A rule made of zeros is not the same as no rule: China gets a record back, Afghanistan a
    // null pointer.
    QTest::newRow("China zeros") << 29 << true << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("France") << 47 << true << QList<int>{0, 4, 3, 0, 4, 10};
    QTest::newRow("USA") << 146 << true << QList<int>{0, 1, 3, 0, 0, 11};
    // In the southern hemisphere the start month lies after the end month, so code must not assume
    // that start comes before end within a year.
    QTest::newRow("Australia") << 7 << true << QList<int>{0, 0, 10, 0, 0, 4};
    QTest::newRow("Egypt") << 42 << true << QList<int>{5, 4, 4, 5, 4, 9};
    QTest::newRow("New Zealand") << 99 << true << QList<int>{0, 4, 9, 0, 0, 4};
    QTest::newRow("Paraguay") << 108 << true << QList<int>{0, 2, 10, 0, 1, 3};
    QTest::newRow("155") << 155 << false << QList<int>();
    QTest::newRow("negative") << -1 << false << QList<int>();
}

void tst_LocationData::dstRules()
{
    QFETCH(int, country);
    QFETCH(bool, hasRule);
    QFETCH(QList<int>, values);
    const sDstRule *rule = findDaylightSavingRule(country);
    // The null check is compared first, and a row without a rule ends right after it, before the
    // pointer is used.
    QCOMPARE(rule != nullptr, hasRule);
    if (!rule)
        return;
    QCOMPARE(rule->countryIndex, country);
    const QList<int> got = {rule->startWeekday, rule->startWeek, rule->startMonth,
                            rule->endWeekday,   rule->endWeek,   rule->endMonth};
    QCOMPARE(got, values);
}

// Counts how many countries share each pattern of start and end, so a change to one country's rule
// alters at least one of the totals below.
void tst_LocationData::dstRuleGroups()
{
    QHash<QString, int> groups;
    QSet<int> countries;
    for (int i = 0; i < LocationData::DstRuleCount; ++i) {
        const sDstRule &r = LocationData::dstRule(i);
        // At most one rule per country, so the result of findDaylightSavingRule does not depend on
        // the order of the rules.
        QVERIFY(!countries.contains(r.countryIndex));
        countries.insert(r.countryIndex);
        // The bracket operator creates a missing key with 0, so the first country of a pattern
        // brings it to 1.
        groups[QStringLiteral("%1/%2/%3-%4/%5/%6")
                   .arg(r.startWeekday)
                   .arg(r.startWeek)
                   .arg(r.startMonth)
                   .arg(r.endWeekday)
                   .arg(r.endWeek)
                   .arg(r.endMonth)]++;
    }
    QCOMPARE(groups.value("0/4/3-0/4/10"), 32);
    QCOMPARE(groups.value("0/1/3-0/0/11"), 2);
    QCOMPARE(groups.value("0/0/0-0/0/0"), 29);
    // The three patterns counted above and seven rarer ones.
    QCOMPARE(groups.size(), 10);
}

void tst_LocationData::guess_data()
{
    QTest::addColumn<QLocale::Country>("country");
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<bool>("found");
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");
    // The first city with a matching offset wins: Bombay has the same 5.5 hours but stands at
    // position 6, and these are not its coordinates.
    QTest::newRow("India first city") << QLocale::India << 19800 << true << 27.15f << 78.0f;
    QTest::newRow("Nepal quarter hour") << QLocale::Nepal << 20700 << true << 27.702f << 85.321f;
    QTest::newRow("Afghanistan half hour") << QLocale::Afghanistan << 16200 << true << 34.517f << 69.2f;
    // A failed guess sets both coordinates to -1, unlike findCityByCoordinates, which leaves its
    // outputs alone.
    QTest::newRow("name not in table") << QLocale::UnitedStates << -18000 << false << -1.0f << -1.0f;
    // Record 241 is the first French city: Montpellier's record 283 minus its position 42.
    QTest::newRow("France") << QLocale::France << 3600 << true << LocationData::cityRecord(241).latitude
                            << LocationData::cityRecord(241).longitude;
    QTest::newRow("offset of no city") << QLocale::France << 7200 << false << -1.0f << -1.0f;
}

void tst_LocationData::guess()
{
    QFETCH(QLocale::Country, country);
    QFETCH(int, offsetSeconds);
    QFETCH(bool, found);
    QFETCH(float, latitude);
    QFETCH(float, longitude);
    ListPtr list(buildCountryCityList());
    // 5 is neither an expected coordinate nor the failure value, so an output that was not written
    // would be noticed.
    float lat = 5, lon = 5;
    const QTimeZone zone(offsetSeconds);
    QVERIFY(zone.isValid());
    // Confirms the premise of the rows: a zone built from a plain offset has no daylight time, so
    // the current date does not influence the result.
    QCOMPARE(zone.standardTimeOffset(QDateTime::currentDateTime()), offsetSeconds);
    QCOMPARE(guessSystemLocation(list.get(), QLocale(QLocale::AnyLanguage, country), zone, lat, lon), found);
    QCOMPARE(lat, latitude);
    QCOMPARE(lon, longitude);
}

void tst_LocationData::dstDatesMatchTzdata_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("year");
    // Rules whose countries still follow them in the time-zone database.
    for (int year : {2026, 2027}) {
        QTest::addRow("France %d", year) << 47 << QByteArray("Europe/Paris") << year;
        QTest::addRow("United Kingdom %d", year) << 144 << QByteArray("Europe/London") << year;
        QTest::addRow("USA %d", year) << 146 << QByteArray("America/New_York") << year;
        QTest::addRow("Canada %d", year) << 25 << QByteArray("America/Toronto") << year;
        QTest::addRow("Australia %d", year) << 7 << QByteArray("Australia/Sydney") << year;
        QTest::addRow("New Zealand %d", year) << 99 << QByteArray("Pacific/Auckland") << year;
    }
}

void tst_LocationData::dstDatesMatchTzdata()
{
    QFETCH(int, country);
    QFETCH(QByteArray, zone);
    QFETCH(int, year);
    const QTimeZone tz(zone);
    // Without a zone database there is nothing to compare with, so the row is skipped and not
    // counted as a failure.
    if (!tz.isValid())
        QSKIP("the system has no time-zone database");
    const sDstRule *rule = findDaylightSavingRule(country);
    QVERIFY(rule);
    Frlk_RtcInterface::FullDstParamStruct params;
    params.startWeekday = rule->startWeekday;
    params.startWeek = rule->startWeek;
    params.startMonth = rule->startMonth;
    params.endWeekday = rule->endWeekday;
    params.endWeek = rule->endWeek;
    params.endMonth = rule->endMonth;
    Frlk_RtcInterface::RtcData start, end;
    // Both changes are computed for the same calendar year, also where daylight time runs over New
    // Year.
    QVERIFY(Frlk_RtcInterface::computeDstChange(params, year, start, end));
    // The transitions of that calendar year, as local dates.
    QList<QDate> into, outOf;
    QDateTime at(QDate(year, 1, 1), QTime(0, 0), tz);
    // Two changes are expected in a year. The limit of four ends the loop in any case and still
    // leaves room for a surplus one, which the size checks below would report.
    for (int i = 0; i < 4; ++i) {
        const QTimeZone::OffsetData next = tz.nextTransition(at);
        // The year and the dates are taken in local time. Sydney changes at two on Sunday morning,
        // which is still Saturday in UTC, so the UTC date would be a day early.
        if (!next.atUtc.isValid() || next.atUtc.toTimeZone(tz).date().year() != year)
            break;
        (next.daylightTimeOffset > 0 ? into : outOf).append(next.atUtc.toTimeZone(tz).date());
        // nextTransition looks for a change after the given moment, so passing the one just found
        // moves the search on.
        at = next.atUtc;
    }
    // One change in each direction is required before at(0) is used. A country that gave up
    // daylight time would fail here and not in the date comparison.
    QCOMPARE(into.size(), 1);
    QCOMPARE(outOf.size(), 1);
    QCOMPARE(QDate(start.year, start.month, start.day), into.at(0));
    QCOMPARE(QDate(end.year, end.month, end.day), outOf.at(0));
}

// A main without a GUI is enough, as the tests use only data and the time-zone classes.
QTEST_GUILESS_MAIN(tst_LocationData)
#include "tst_LocationData.moc"
