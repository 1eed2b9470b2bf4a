/*
 * Checks how the site settings (country, city, coordinates and time zone) are filled in, bounded
 * on reading and written to an ini file. Each test works on a settings file in a temporary folder
 * and on a freshly built country and city list, both made in init and released in cleanup. Most
 * tests write through one QSettings object, let it go out of scope and read with a second one.
 * Country and city are indices into the list, so the expected numbers depend on the order of its
 * entries.
 */
#include "CLocationSettings.h"

#include "Frlk_RtcInterface.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class tst_CLocationSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fillMissing_data();
    void fillMissing();
    void fillKeepsPresentKeys();
    void readBounds_data();
    void readBounds();
    void writeReadsBackExactly();

private:
    // Created anew for each data row, so no row finds keys left by another.
    QTemporaryDir *m_dir = nullptr;
    // Owned by the test from init to cleanup, and borrowed by each call that takes it.
    CountryCityList *m_list = nullptr;
    // Valid only between init and cleanup, since it needs m_dir.
    QString path() const { return m_dir->filePath("_global.ini"); }
};

void tst_CLocationSettings::init()
{
    m_dir = new QTemporaryDir;
    m_list = buildCountryCityList();
}

void tst_CLocationSettings::cleanup()
{
    // The list goes back through the function paired with buildCountryCityList, not through a
    // plain delete.
    deleteCountryCityList(m_list);
    m_list = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void tst_CLocationSettings::fillMissing_data()
{
    QTest::addColumn<QLocale::Country>("country");
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<int>("expectedCountry");
    QTest::addColumn<int>("expectedCity");
    // Offsets are in seconds: 19800 / 3600 = 5.5 hours, the offset of India's cities, and the
    // first of them, index 0, is expected.
    QTest::newRow("India") << QLocale::India << 19800 << 66 << 0;
    QTest::newRow("France") << QLocale::France << 3600 << 47 << 0;
    // The locale's country name is not the table's "USA", so no guess is made and the fallback,
    // country 47 with city 42, is expected.
    QTest::newRow("no guess: Montpellier") << QLocale::UnitedStates << -18000 << 47 << 42;
    QTest::newRow("Nepal, a quarter hour") << QLocale::Nepal << 20700 << 97 << 0;
    // 7200 seconds are two hours, while the French cities are at one. A matching country alone is
    // not enough: the result is the fallback city 42 and not city 0.
    QTest::newRow("offset of no city") << QLocale::France << 7200 << 47 << 42;
}

void tst_CLocationSettings::fillMissing()
{
    QFETCH(QLocale::Country, country);
    QFETCH(int, offsetSeconds);
    QFETCH(int, expectedCountry);
    QFETCH(int, expectedCity);
    {
        // The inner scope matters: the QSettings destructor writes pending changes to the file
        // before the second object opens it.
        QSettings settings(path(), QSettings::IniFormat);
        // The locale and a zone with a fixed offset are passed in, so the result does not depend
        // on the machine that runs the test.
        CLocationSettings::fillMissing(settings, m_list, QLocale(QLocale::AnyLanguage, country),
                                       QTimeZone(offsetSeconds));
    }
    // A second reader of the file on disk sees the five keys.
    QSettings settings(path(), QSettings::IniFormat);
    QVERIFY(CLocationSettings::hasAllKeys(settings));
    CLocationSettings site;
    QVERIFY(site.read(settings, m_list));
    QCOMPARE(site.country, expectedCountry);
    QCOMPARE(site.city, expectedCity);
    const sCityRecord *city = m_list->at(expectedCountry)->cities.at(expectedCity);
    QCOMPARE(site.latitude, city->latitude);
    QCOMPARE(site.longitude, city->longitude);
    QCOMPARE(site.timeZone, CLocationSettings::timeZoneOfOffset(city->utcOffset));
    // -1 stands for no zone and 0 is the list's first entry; the cities of these rows belong to
    // neither. This also keeps the at() below within range.
    QVERIFY(site.timeZone > 0);
    // The zone list counts in minutes and the city table in hours: Kathmandu's 5.75 * 60 gives
    // 345.
    QCOMPARE(Frlk_RtcInterface::getTimeZoneList().at(site.timeZone).toInt(), int(city->utcOffset * 60));
}

void tst_CLocationSettings::fillKeepsPresentKeys()
{
    QSettings settings(path(), QSettings::IniFormat);
    // 7 and 3 differ from what a guess for France would store (country 47), so an overwritten key
    // would show.
    settings.setValue(CLocationSettings::CountryKey, 7);
    settings.setValue(CLocationSettings::TimeZoneKey, 3);
    CLocationSettings::fillMissing(settings, m_list, QLocale(QLocale::French, QLocale::France), QTimeZone(3600));
    QCOMPARE(settings.value(CLocationSettings::CountryKey).toInt(), 7);
    QCOMPARE(settings.value(CLocationSettings::TimeZoneKey).toInt(), 3);
    // The city key was absent and is filled with 0, the index that the France row of
    // fillMissing_data expects too, and not with the fallback's 42.
    QCOMPARE(settings.value(CLocationSettings::CityKey).toInt(), 0);
    // With every key present nothing changes.
    settings.setValue(CLocationSettings::CityKey, 5);
    // The 5 differs from the 0 filled in before, so a second fill of this key would be noticed.
    CLocationSettings::fillMissing(settings, m_list, QLocale(QLocale::French, QLocale::France), QTimeZone(3600));
    QCOMPARE(settings.value(CLocationSettings::CityKey).toInt(), 5);
}

void tst_CLocationSettings::readBounds_data()
{
    QTest::addColumn<QVariant>("country");
    QTest::addColumn<QVariant>("city");
    QTest::addColumn<QVariant>("latitude");
    QTest::addColumn<QVariant>("longitude");
    QTest::addColumn<QVariant>("timeZone");
    QTest::addColumn<int>("expCountry");
    QTest::addColumn<int>("expCity");
    QTest::addColumn<float>("expLat");
    QTest::addColumn<float>("expLon");
    QTest::addColumn<int>("expZone");
    QTest::newRow("in range") << QVariant(47) << QVariant(42) << QVariant(43.6f) << QVariant(3.883f) << QVariant(5)
                              << 47 << 42 << 43.6f << 3.883f << 5;
    // The valid country indices are 0 to 154, so 155 is the first one outside. The city falls to
    // -1 with its country, while the coordinates and zone are kept.
    QTest::newRow("country above table") << QVariant(155) << QVariant(0) << QVariant(1.0f) << QVariant(2.0f)
                                         << QVariant(0) << -1 << -1 << 1.0f << 2.0f << 0;
    // Country 0 has a single city, so index 1 is one too far. Only the city is dropped.
    QTest::newRow("city above country") << QVariant(0) << QVariant(1) << QVariant(1.0f) << QVariant(2.0f)
                                        << QVariant(0) << 0 << -1 << 1.0f << 2.0f << 0;
    QTest::newRow("negative") << QVariant(-1) << QVariant(-1) << QVariant(0.0f) << QVariant(0.0f) << QVariant(-1)
                              << -1 << -1 << 0.0f << 0.0f << -1;
    // Coordinates are clamped to the nearest limit, 123 to 90 and -500 to -180, but an index has
    // no nearest meaning, so zone 100000 becomes -1.
    QTest::newRow("coordinates beyond") << QVariant(1) << QVariant(0) << QVariant(123.0f) << QVariant(-500.0f)
                                        << QVariant(100000) << 1 << 0 << 90.0f << -180.0f << -1;
    // Text that is no number gives -1 for the indices, not the 0 of a plain toInt, since 0 is a
    // real entry. The coordinates do become 0.
    QTest::newRow("garbage") << QVariant("x") << QVariant("y") << QVariant("z") << QVariant("w") << QVariant("v")
                             << -1 << -1 << 0.0f << 0.0f << -1;
}

void tst_CLocationSettings::readBounds()
{
    QFETCH(QVariant, country);
    QFETCH(QVariant, city);
    QFETCH(QVariant, latitude);
    QFETCH(QVariant, longitude);
    QFETCH(QVariant, timeZone);
    {
        QSettings settings(path(), QSettings::IniFormat);
        settings.setValue(CLocationSettings::CountryKey, country);
        settings.setValue(CLocationSettings::CityKey, city);
        settings.setValue(CLocationSettings::LatitudeKey, latitude);
        settings.setValue(CLocationSettings::LongitudeKey, longitude);
        settings.setValue(CLocationSettings::TimeZoneKey, timeZone);
    }
    QSettings settings(path(), QSettings::IniFormat);
    CLocationSettings site;
    // Values out of range do not make read fail. It returns false for a file without the keys, as
    // the end of writeReadsBackExactly shows.
    QVERIFY(site.read(settings, m_list));
    // QTEST fetches the expected value by its column name, which is why the exp columns have no
    // QFETCH above.
    QTEST(site.country, "expCountry");
    QTEST(site.city, "expCity");
    QTEST(site.latitude, "expLat");
    QTEST(site.longitude, "expLon");
    QTEST(site.timeZone, "expZone");
}

// The coordinates must survive the trip through the ini text without loss, because the city is
// found again by equal values. A longitude of 3.88 in place of 3.883 would find nothing.
void tst_CLocationSettings::writeReadsBackExactly()
{
    CLocationSettings site;
    site.country = 47;
    site.city = 42;
    site.latitude = 43.6f;
    site.longitude = 3.883f;
    site.timeZone = 4;
    {
        QSettings settings(path(), QSettings::IniFormat);
        site.write(settings);
    }
    QSettings settings(path(), QSettings::IniFormat);
    CLocationSettings back;
    QVERIFY(back.read(settings, m_list));
    // Starting at -1 makes sure that the 47 and 42 below come from the lookup.
    int c = -1, i = -1;
    QVERIFY(findCityByCoordinates(m_list, back.latitude, back.longitude, c, i));
    QCOMPARE(c, 47);
    QCOMPARE(i, 42);
    QCOMPARE(back.timeZone, 4);
    // Nothing was written to this file, so it holds no keys and read must refuse it.
    QSettings empty(m_dir->filePath("none.ini"), QSettings::IniFormat);
    CLocationSettings none;
    QVERIFY(!none.read(empty, m_list));
}

QTEST_GUILESS_MAIN(tst_CLocationSettings)
#include "tst_CLocationSettings.moc"
