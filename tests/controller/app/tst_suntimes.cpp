// Sun times at the site of the installation for the texts of sun-based
// time triggers.
#include "CLocationSettings.h"
#include "CTimeTrigger.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2SunTimes.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Writes a site to an INI file in a temporary directory, reads sunrise and sunset back from it,
// then feeds the same lookup to the trigger texts. A site without a time zone, or no site, must
// give an invalid time.
class tst_suntimes : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // Every call reopens the same site.ini, so clear() keeps values of an earlier call from
    // leaking in.
    std::unique_ptr<QSettings> siteSettings(bool withZone)
    {
        auto settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("site.ini")), QSettings::IniFormat);
        settings->clear();
        CLocationSettings site;
        site.latitude = 43.61f;
        site.longitude = 3.88f;
        site.timeZone = withZone ? CLocationSettings::timeZoneOfOffset(1.0f) : -1;
        site.write(*settings);
        return settings;
    }

private slots:
    void atTheSite()
    {
        const auto settings = siteSettings(true);
        const QDate midsummer(2026, 6, 21);
        const QTime rise = TrovaPro2SunTimes::sunTime(*settings, midsummer, false);
        const QTime set = TrovaPro2SunTimes::sunTime(*settings, midsummer, true);
        // Standard time of UTC+1 (no daylight saving).
        QVERIFY2(rise > QTime(4, 40) && rise < QTime(5, 20), qPrintable(rise.toString()));
        // The site lies about 11 degrees west of UTC+1's 15-degree meridian, at 4 minutes a
        // degree: solar noon falls near 12:45, midway between both windows.
        QVERIFY2(set > QTime(20, 10) && set < QTime(20, 50), qPrintable(set.toString()));
        QVERIFY(!TrovaPro2SunTimes::sunTime(*settings, QDate(), false).isValid());

        QtKvlStandAloneManager manager;
        // Captures the settings by reference; they are declared before the manager and so outlive
        // it.
        manager.setSunTimeSource([&settings](const QDate &date, bool sunset) {
            return TrovaPro2SunTimes::sunTime(*settings, date, sunset);
        });
        CTimeTrigger trigger;
        trigger.setModes(CTimeTrigger::TimeSun, CTimeTrigger::DateEveryDay);
        trigger.setTime(11, 0);
        QString main;
        QString range;
        manager.timeTriggerText(trigger, main, range, midsummer);
        // With 11:00 set, the text must show an hour before sunrise: 05:00:00 gives " (04:00:00)
        // ".
        QVERIFY2(main.contains(QStringLiteral(" (%1) ").arg(rise.addSecs(-3600).toString())), qPrintable(main));
    }

    void withoutASite()
    {
        QSettings empty(dir.filePath(QStringLiteral("empty.ini")), QSettings::IniFormat);
        QVERIFY(!TrovaPro2SunTimes::sunTime(empty, QDate(2026, 6, 21), false).isValid());
        // Latitude and longitude are written here, so only the zone of -1 can make the time
        // invalid.
        const auto noZone = siteSettings(false);
        QVERIFY(!TrovaPro2SunTimes::sunTime(*noZone, QDate(2026, 6, 21), true).isValid());
    }
};

QTEST_MAIN(tst_suntimes)
#include "tst_suntimes.moc"
