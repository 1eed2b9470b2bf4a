// The library's clock arithmetic: time zones, daylight-saving dates,
// sunrise and sunset.

#include "Ferrolink.h"

#include <QtTest>

#include <cmath>

// Checks Frlk_RtcInterface's static calendar functions against fixed tables of known answers. Qt
// Test runs each private slot as a test; where a slot has a twin ending in _data, the twin runs
// first and the slot repeats once per row, reading the columns by name with QFETCH. In these
// tables an empty string means the library must report failure, and the slot then returns before
// looking at the results. No state is shared between tests.
class TestFrlkClock : public QObject
{
    Q_OBJECT

private slots:
    void timeZoneListIsFixed()
    {
        const std::vector<Frlk_NamedVariant> &zones = Frlk_RtcInterface::getTimeZoneList();
        QCOMPARE(zones[0].getName(), Frlk_WString(L"(GMT) Coordinated Universal Time"));
        QCOMPARE(zones[0].toInt(), 0);
        QCOMPARE(zones[1].getName().toUtf8(), std::string("(GMT-12:00) International Date Line West"));
        QCOMPARE(zones.back().toInt(), 14 * 60);
        QVERIFY(zones.back().getName().toUtf8().rfind("(GMT+14:00) ", 0) == 0);
        // Starts at 2 because entry 0, UTC, stands outside the order: its offset 0 would not sort
        // before the negative offsets that follow. The strict comparison also rules out two
        // entries with the same offset from index 1 on.
        for (size_t i = 2; i < zones.size(); ++i)
            QVERIFY(zones[i - 1].toInt() < zones[i].toInt());
        // Compares addresses, not contents, so a function that built a new list on each call would
        // fail here.
        QCOMPARE(&Frlk_RtcInterface::getTimeZoneList(), &zones); // one list, always in this order
    }

    void timeZoneIndex_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("name"); // empty: none
        QTest::newRow("UTC") << 0 << "(GMT) Coordinated Universal Time";
        QTest::newRow("Paris") << 60 << "(GMT+01:00) Amsterdam, Berlin, Madrid, Paris, Rome";
        QTest::newRow("India") << 330 << "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi";
        QTest::newRow("Nepal") << 345 << "(GMT+05:45) Kathmandu";
        // Offsets are signed minutes, and the minutes part takes the sign too: -03:30 is -(3 * 60
        // + 30) = -210.
        QTest::newRow("Newfoundland") << -210 << "(GMT-03:30) Newfoundland";
        QTest::newRow("Chatham") << 765 << "(GMT+12:45) Chatham Islands";
        QTest::newRow("none") << 17 << "";
    }

    void timeZoneIndex()
    {
        QFETCH(int, minutes);
        QFETCH(QString, name);
        const unsigned index = Frlk_RtcInterface::getTimeZoneIndex(minutes);
        if (name.isEmpty()) {
            // The index is unsigned, so "not found" arrives as the largest unsigned value and
            // reads as -1 once cast to int. Returning here keeps that value from reaching at(),
            // which would throw.
            QCOMPARE(int(index), -1);
            return;
        }
        const Frlk_NamedVariant &zone = Frlk_RtcInterface::getTimeZoneList().at(index);
        QCOMPARE(QString::fromStdWString(zone.getName().toStdWString()), name);
        QCOMPARE(zone.toInt(), minutes);
    }

    void dstChange_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QVector<int>>("rule"); // start weekday, week, month, end weekday, week, month
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Weekday 0 is Sunday and weeks count from 0, with 4 meaning the last one in the month.
        // March 2026 has five Sundays, so 4 gives the 29th; October has only four, and 4 must fall
        // back to the 25th.
        QTest::newRow("Europe 2026") << 2026 << QVector<int>{0, 4, 3, 0, 4, 10} << "2026-03-29" << "2026-10-25";
        QTest::newRow("Europe 2027") << 2027 << QVector<int>{0, 4, 3, 0, 4, 10} << "2027-03-28" << "2027-10-31";
        QTest::newRow("US 2026") << 2026 << QVector<int>{0, 1, 3, 0, 0, 11} << "2026-03-08" << "2026-11-01";
        // Both dates are computed within the given year, so a southern rule yields an end that
        // comes before its start.
        QTest::newRow("Australia 2026") << 2026 << QVector<int>{0, 0, 10, 0, 0, 4} << "2026-10-04" << "2026-04-05";
        QTest::newRow("last Friday Feb leap") << 2028 << QVector<int>{5, 4, 2, 1, 2, 9} << "2028-02-25" << "2028-09-18";
        // The bad rows each go one past the largest valid value (week 4, weekday 6, month 12) in
        // the start half only. The valid end half must not rescue the call.
        QTest::newRow("bad week") << 2026 << QVector<int>{0, 5, 3, 0, 4, 10} << "" << "";
        QTest::newRow("bad weekday") << 2026 << QVector<int>{7, 4, 3, 0, 4, 10} << "" << "";
        QTest::newRow("bad month") << 2026 << QVector<int>{0, 4, 13, 0, 4, 10} << "" << "";
    }

    void dstChange()
    {
        QFETCH(int, year);
        QFETCH(QVector<int>, rule);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Frlk_RtcInterface::FullDstParamStruct p;
        p.startWeekday = rule[0];
        p.startWeek = rule[1];
        p.startMonth = rule[2];
        p.endWeekday = rule[3];
        p.endWeek = rule[4];
        p.endMonth = rule[5];
        Frlk_RtcInterface::RtcData s, e;
        const bool ok = Frlk_RtcInterface::computeDstChange(p, year, s, e);
        QCOMPARE(ok, !start.isEmpty());
        if (!ok)
            return;
        // Zero-padded to match the ISO form of the expected strings, which are also parsed as ISO
        // dates below.
        auto text = [](const Frlk_RtcInterface::RtcData &d) {
            return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day);
        };
        QCOMPARE(text(s), start);
        QCOMPARE(text(e), end);
        QCOMPARE(s.weekDay, rule[0]);
        // QDate serves as an independent source for the day number, which counts from 1.
        QCOMPARE(int(s.dayOfYear), QDate::fromString(start, Qt::ISODate).dayOfYear());
        QCOMPARE(int(e.dayOfYear), QDate::fromString(end, Qt::ISODate).dayOfYear());
    }

    void dayOfYear()
    {
        Frlk_RtcInterface::RtcData d(1, 3, 2028, 0, 0, 0);
        QVERIFY(d.computeDayOfYear());
        // 31 + 29 + 1 = 61; without the leap day it would be 60.
        QCOMPARE(int(d.dayOfYear), 61);
        Frlk_RtcInterface::RtcData bad(29, 2, 2027, 0, 0, 0);
        QVERIFY(!bad.computeDayOfYear());
    }

    void sunriseAndSunset_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("zone");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("sunrise"); // hh:mm standard time; empty: none
        QTest::addColumn<QString>("sunset");
        // Almanac times, in standard time (no daylight saving).
        QTest::newRow("London midsummer") << QDate(2026, 6, 21) << 0 << 51.5074 << -0.1278 << "03:43" << "20:21";
        QTest::newRow("London midwinter") << QDate(2026, 12, 21) << 0 << 51.5074 << -0.1278 << "08:04" << "15:53";
        QTest::newRow("Paris equinox") << QDate(2026, 3, 20) << 60 << 48.8566 << 2.3522 << "06:54" << "19:03";
        QTest::newRow("Sydney") << QDate(2026, 1, 15) << 600 << -33.8688 << 151.2093 << "04:58" << "19:09"; // 05:58 and 20:09 in summer time
        QTest::newRow("Quito") << QDate(2026, 9, 1) << -300 << -0.1807 << -78.4678 << "06:11" << "18:18";
        // Above the polar circle the sun may not cross the horizon all day; both the day and the
        // night case must return false.
        QTest::newRow("Tromso polar day") << QDate(2026, 6, 21) << 60 << 69.6492 << 18.9553 << "" << "";
        QTest::newRow("Tromso polar night") << QDate(2026, 12, 21) << 60 << 69.6492 << 18.9553 << "" << "";
        QTest::newRow("south pole") << QDate(2026, 1, 1) << 720 << -90.0 << 0.0 << "" << "";
    }

    void sunriseAndSunset()
    {
        QFETCH(QDate, date);
        QFETCH(int, zone);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, sunrise);
        QFETCH(QString, sunset);
        Frlk_RtcInterface::RtcData day(date.day(), date.month(), date.year(), 0, 0, 0);
        // Fills in the day of the year from the date before the sun calculation is called.
        day.computeDayOfYear();
        Frlk_RtcInterface::RtcData rise, set;
        const bool ok = Frlk_RtcInterface::getSunriseAndSunsetAtPos(day, zone, latitude, longitude, rise, set);
        QCOMPARE(ok, !sunrise.isEmpty());
        if (!ok)
            return;
        // Within two minutes of the reference.
        auto minutes = [](const QString &hhmm) { return hhmm.left(2).toInt() * 60 + hhmm.mid(3).toInt(); };
        const int gotRise = rise.hours * 60 + rise.minutes;
        const int gotSet = set.hours * 60 + set.minutes;
        QVERIFY2(std::abs(gotRise - minutes(sunrise)) <= 2, qPrintable(QString::number(gotRise)));
        QVERIFY2(std::abs(gotSet - minutes(sunset)) <= 2, qPrintable(QString::number(gotSet)));
        // The date must be the local one. Sydney's 04:58 at +600 minutes is 18:58 UTC on the day
        // before.
        QCOMPARE(rise.day, date.day());
    }

    void sunRefusesBadInput()
    {
        Frlk_RtcInterface::RtcData rise, set;
        QVERIFY(!Frlk_RtcInterface::getSunriseAndSunsetAtPos(Frlk_RtcInterface::RtcData(31, 2, 2026, 0, 0, 0), 0, 45,
                                                             0, rise, set));
        QVERIFY(!Frlk_RtcInterface::getSunriseAndSunsetAtPos(Frlk_RtcInterface::RtcData(1, 2, 2026, 0, 0, 0), 0, 95,
                                                             0, rise, set));
        // NaN compares false with everything, so a plain "below -90 or above 90" test would let it
        // through.
        QVERIFY(!Frlk_RtcInterface::getSunriseAndSunsetAtPos(Frlk_RtcInterface::RtcData(1, 2, 2026, 0, 0, 0), 0,
                                                             std::nan(""), 0, rise, set));
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFrlkClock)
#include "tst_frlk_clock.moc"
