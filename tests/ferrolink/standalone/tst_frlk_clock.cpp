// The library's clock arithmetic: time zones, daylight-saving dates,
// sunrise and sunset.

#include "Ferrolink.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace noaa {

// NOAA's solar calculator, from its published formulas, as the reference:
// the sun's position at a moment given as a Julian day, and the sunrise or
// sunset of a date as the moment at which the sun's zenith angle, taken at
// that moment, crosses the horizon's (below).
double rad(double d)
{
    return d * M_PI / 180.0;
}
double deg(double r)
{
    return r * 180.0 / M_PI;
}
// Gregorian date to the Julian day of its 0h UT. January and February count as months 13 and 14 of
// the year before, which puts the leap day at the end of the counted year; b is the correction for
// the century years without a leap day. For 2000-01-01: year 1999, month 13, a = 19, b = -13, and
// 2452653 + 428 + 1 - 13 - 1524.5 = 2451544.5, half a day before the epoch used in centuries().
double julianDay(int year, int month, int day)
{
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const double a = std::floor(year / 100.0);
    const double b = 2 - a + std::floor(a / 4);
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}
// Julian centuries of 36525 days since noon of 1 January 2000; negative before it. The formulas
// below take their time in this unit.
double centuries(double jd)
{
    return (jd - 2451545.0) / 36525.0;
}
// Degrees, brought into 0 to 360 by whole turns. For a date in 2026 t is about 0.26, the
// polynomial gives some 9640 degrees, and the first loop runs 26 times.
double geomMeanLongSun(double t)
{
    double l0 = 280.46646 + t * (36000.76983 + t * 0.0003032);
    while (l0 > 360.0)
        l0 -= 360.0;
    while (l0 < 0.0)
        l0 += 360.0;
    return l0;
}
// Degrees, not reduced to one turn: the callers only take sines of it and of its multiples, so
// whole turns make no difference.
double geomMeanAnomalySun(double t)
{
    return 357.52911 + t * (35999.05029 - 0.0001537 * t);
}
double eccentricityEarthOrbit(double t)
{
    return 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
}
// Degrees to add to the mean longitude to get the true one, because the earth's orbit is an
// ellipse. The three amplitudes add up to less than 1.94, so the sun is never further than that
// from its mean place.
double sunEqOfCenter(double t)
{
    const double m = rad(geomMeanAnomalySun(t));
    return std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) + std::sin(2 * m) * (0.019993 - 0.000101 * t)
           + std::sin(3 * m) * 0.000289;
}
// Ecliptic longitude in degrees as seen from the earth: the constant is the aberration, the sine
// term the nutation. Its angle, the moon's node, is the same one that obliquityCorrection() uses,
// so the two belong together.
double sunApparentLong(double t)
{
    const double trueLong = geomMeanLongSun(t) + sunEqOfCenter(t);
    return trueLong - 0.00569 - 0.00478 * std::sin(rad(125.04 - 1934.136 * t));
}
// Tilt of the earth's axis in degrees, built from 23 degrees, 26 minutes and a slowly shrinking
// number of seconds. At t = 0 the mean value e0 is 23 + (26 + 21.448 / 60) / 60, about 23.4393;
// the cosine term then adds the nutation.
double obliquityCorrection(double t)
{
    const double seconds = 21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813));
    const double e0 = 23.0 + (26.0 + seconds / 60.0) / 60.0;
    return e0 + 0.00256 * std::cos(rad(125.04 - 1934.136 * t));
}
// Degrees north of the equator, negative in the northern winter. The argument of asin is a product
// of two sines, so it cannot leave -1 to 1 and needs no clamp, unlike the sum in zenith().
double sunDeclination(double t)
{
    return deg(std::asin(std::sin(rad(obliquityCorrection(t))) * std::sin(rad(sunApparentLong(t)))));
}
// By how many minutes a sundial is ahead of the mean clock; negative when it is behind. The series
// gives radians, and a degree of the earth's turn takes 1440 / 360 = 4 minutes, hence the last
// factor.
double equationOfTime(double t)
{
    const double epsilon = obliquityCorrection(t);
    const double l0 = rad(geomMeanLongSun(t));
    const double e = eccentricityEarthOrbit(t);
    const double m = rad(geomMeanAnomalySun(t));
    double y = std::tan(rad(epsilon) / 2.0);
    y *= y;
    const double eTime = y * std::sin(2.0 * l0) - 2.0 * e * std::sin(m) + 4.0 * e * y * std::sin(m) * std::cos(2.0 * l0)
                         - 0.5 * y * y * std::sin(4.0 * l0) - 1.25 * e * e * std::sin(2.0 * m);
    return deg(eTime) * 4.0; // minutes
}
// The sun's zenith angle (degrees) at a moment given in minutes after 0h UT
// of the day jd.
double zenith(double jd, double utcMinutes, double latitude, double longitude)
{
    // The sun's position is taken at the moment itself, not once for the whole day. Near the polar
    // night the sun only skims the horizon, and the change of declination within hours decides
    // whether and when it crosses.
    const double t = centuries(jd + utcMinutes / 1440.0);
    const double declination = rad(sunDeclination(t));
    // East longitudes are positive: each degree east brings solar time forward by 4 minutes.
    // utcMinutes may be below 0 or above 1440, since the hour angle only enters through its
    // cosine.
    const double trueSolarTime = utcMinutes + equationOfTime(t) + 4.0 * longitude;
    // Zero at true noon (720 / 4 - 180), negative in the morning, positive in the afternoon.
    const double hourAngle = rad(trueSolarTime / 4.0 - 180.0);
    const double lat = rad(latitude);
    const double cosZenith =
        std::sin(lat) * std::sin(declination) + std::cos(lat) * std::cos(declination) * std::cos(hourAngle);
    // Rounding can carry the sum a little beyond 1 or -1, where acos gives NaN. A NaN would make
    // the comparison with the horizon false and so count as sun up.
    return deg(std::acos(std::max(-1.0, std::min(1.0, cosZenith))));
}
// The date's solar noon, in minutes after its 0h UT.
double solarNoon(double jd, double longitude)
{
    // Noon depends on the equation of time, which is itself wanted at noon, so a first guess from
    // the longitude alone is refined in a few rounds. The result may lie outside 0 to 1440; for
    // Sydney (151.2093 east) the guess is 720 - 604.8 = 115.2 minutes after 0h UT.
    double noon = 720.0 - 4.0 * longitude;
    for (int i = 0; i < 5; ++i)
        noon = 720.0 - 4.0 * longitude - equationOfTime(centuries(jd + noon / 1440.0));
    return noon;
}
// The sunrise of a date is the last moment of the twelve hours before its
// solar noon at which the sun's centre comes up through 90.833 degrees
// (refraction and the sun's radius), its sunset the first moment of the
// twelve hours after noon at which it goes down through it: found minute
// by minute, then halved down to a small fraction of a second. Minutes
// after 0h UT of the day jd; false when the sun does not cross then.
bool sunriseSetUTC(bool rise, double jd, double latitude, double longitude, double &minutes)
{
    const double noon = solarNoon(jd, longitude);
    // True while the sun counts as down. The search and the halving below both rest on this one
    // test, so they agree on where the horizon is.
    auto below = [&](double at) { return zenith(jd, at, latitude, longitude) > 90.833; };
    double before = 0.0;
    double after = 0.0;
    bool found = false;
    // 720 steps of one minute cover the twelve hours on the chosen side of noon. Noon itself is
    // the first point looked at, so a day on which the sun shows for only a few minutes is not
    // stepped over.
    for (int i = 0; i < 720; ++i) {
        // Rise: walk back from noon; set: walk on from it.
        const double near = rise ? noon - i : noon + i;
        const double far = rise ? noon - i - 1 : noon + i + 1;
        // Together the two conditions ask for sun up at the point nearer to noon and down at the
        // further one. In the polar night the near point is already down, in the polar day the far
        // point never is, so neither gives an event.
        if (below(near) != below(far) && below(far)) {
            // before is the earlier moment in either direction: for a rise the walk goes
            // backwards, so the further point comes first in time.
            before = rise ? far : near;
            after = rise ? near : far;
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    // The crossing lies between before and after.
    const bool belowBefore = below(before);
    // Each round keeps the half whose ends lie on different sides of the horizon: before moves
    // only to points on its own side, after only to points on the other.
    for (int i = 0; i < 30; ++i) {
        const double middle = (before + after) / 2.0;
        if (below(middle) == belowBefore)
            before = middle;
        else
            after = middle;
    }
    minutes = (before + after) / 2.0;
    return true;
}
// Local standard minutes of the day (0-1440); false without the event.
bool sunriseSet(bool rise, const QDate &date, int zoneMinutes, double latitude, double longitude, double &local)
{
    double minutes = 0.0;
    if (!sunriseSetUTC(rise, julianDay(date.year(), date.month(), date.day()), latitude, longitude, minutes))
        return false;
    // The zone can push the moment past either end of the day. fmod keeps the sign of its
    // argument, hence the added day and the second fmod: -5 becomes 1435, and 1445 becomes 5. The
    // day it belonged to is lost, so a comparison has to go round midnight.
    local = std::fmod(std::fmod(minutes + zoneMinutes, 1440.0) + 1440.0, 1440.0);
    return true;
}

} // namespace noaa

// Checks the clock functions without a device or a library instance, as all of them are called on
// the class or on a plain RtcData. A slot whose name ends in _data fills the table for the slot of
// the same name, which Qt Test then runs once for each row.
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
        // rfind with position 0 can only match at the very start, so this is a "starts with" test;
        // the place names after the offset are left open.
        QVERIFY(zones.back().getName().toUtf8().rfind("(GMT+14:00) ", 0) == 0);
        // Starts at 2 because entry 0 is UTC, put in front out of order: 0 is followed by -720.
        // From entry 1 on the offsets rise strictly, so no two of those entries share one.
        for (size_t i = 2; i < zones.size(); ++i)
            QVERIFY(zones[i - 1].toInt() < zones[i].toInt());
        // Compares addresses, not contents: a second call has to return the very same vector, so
        // references into it from earlier calls stay usable.
        QCOMPARE(&Frlk_RtcInterface::getTimeZoneList(), &zones); // one list, always in this order
    }

    void timeZoneIndex_data()
    {
        // Offsets are minutes east of Greenwich: 5 hours 30 is 330, and 3 hours 30 to the west is
        // -210.
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("name"); // empty: none
        QTest::newRow("UTC") << 0 << "(GMT) Coordinated Universal Time";
        QTest::newRow("Paris") << 60 << "(GMT+01:00) Amsterdam, Berlin, Madrid, Paris, Rome";
        QTest::newRow("India") << 330 << "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi";
        QTest::newRow("Nepal") << 345 << "(GMT+05:45) Kathmandu";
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
            // The index is unsigned, so "no such zone" arrives as its largest value, which reads
            // as -1 once converted to int.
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
        // Weekdays count from 0 for Sunday. Weeks 0 to 3 are the first to the fourth such weekday
        // of the month and 4 is the last one, whether that is the fourth or the fifth: the last
        // Sunday of March is the 29th in 2026 (a fifth) and the 28th in 2027 (a fourth).
        QTest::addColumn<QVector<int>>("rule"); // start weekday, week, month, end weekday, week, month
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("Europe 2026") << 2026 << QVector<int>{0, 4, 3, 0, 4, 10} << "2026-03-29" << "2026-10-25";
        QTest::newRow("Europe 2027") << 2027 << QVector<int>{0, 4, 3, 0, 4, 10} << "2027-03-28" << "2027-10-31";
        QTest::newRow("US 2026") << 2026 << QVector<int>{0, 1, 3, 0, 0, 11} << "2026-03-08" << "2026-11-01";
        // South of the equator summer time runs across the new year. Both dates still belong to
        // the year asked for, so the end comes before the start.
        QTest::newRow("Australia 2026") << 2026 << QVector<int>{0, 0, 10, 0, 0, 4} << "2026-10-04" << "2026-04-05";
        QTest::newRow("last Friday Feb leap") << 2028 << QVector<int>{5, 4, 2, 1, 2, 9} << "2028-02-25" << "2028-09-18";
        // One step beyond the range in each of the three parts. Such a rule has to be refused, not
        // wrapped round into a neighbouring month or week.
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
        // An empty start date in the row stands for a refused rule; the two results are not looked
        // at then.
        QCOMPARE(ok, !start.isEmpty());
        if (!ok)
            return;
        auto text = [](const Frlk_RtcInterface::RtcData &d) {
            return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day);
        };
        QCOMPARE(text(s), start);
        QCOMPARE(text(e), end);
        QCOMPARE(s.weekDay, rule[0]);
        // QDate counts 1 January as day 1, and so must the library: 2026-03-29 is 31 + 28 + 29 =
        // 88.
        QCOMPARE(int(s.dayOfYear), QDate::fromString(start, Qt::ISODate).dayOfYear());
        QCOMPARE(int(e.dayOfYear), QDate::fromString(end, Qt::ISODate).dayOfYear());
    }

    void dayOfYear()
    {
        // The constructor takes day, month, year, then the time. In the leap year 2028 the first
        // of March is day 31 + 29 + 1 = 61.
        Frlk_RtcInterface::RtcData d(1, 3, 2028, 0, 0, 0);
        QVERIFY(d.computeDayOfYear());
        QCOMPARE(int(d.dayOfYear), 61);
        // 2027 has no 29 February, so there is no day of the year to compute.
        Frlk_RtcInterface::RtcData bad(29, 2, 2027, 0, 0, 0);
        QVERIFY(!bad.computeDayOfYear());
    }

    void sunriseAndSunset_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("zone");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("sunrise"); // hh:mm or hh:mm:ss standard time; empty: none
        QTest::addColumn<QString>("sunset");
        QTest::addColumn<double>("tolerance"); // minutes
        // Almanac times, in standard time (no daylight saving).
        QTest::newRow("London midsummer") << QDate(2026, 6, 21) << 0 << 51.5074 << -0.1278 << "03:43" << "20:21" << 2.0;
        QTest::newRow("London midwinter") << QDate(2026, 12, 21) << 0 << 51.5074 << -0.1278 << "08:04" << "15:53" << 2.0;
        QTest::newRow("Paris equinox") << QDate(2026, 3, 20) << 60 << 48.8566 << 2.3522 << "06:54" << "19:03" << 2.0;
        QTest::newRow("Sydney") << QDate(2026, 1, 15) << 600 << -33.8688 << 151.2093 << "04:58" << "19:09" << 2.0; // 05:58 and 20:09 in summer time
        QTest::newRow("Quito") << QDate(2026, 9, 1) << -300 << -0.1807 << -78.4678 << "06:11" << "18:18" << 2.0;
        // Sun up all day and sun down all day give the same answer, no events; the function's
        // result does not tell them apart.
        QTest::newRow("Tromso polar day") << QDate(2026, 6, 21) << 60 << 69.6492 << 18.9553 << "" << "" << 2.0;
        QTest::newRow("Tromso polar night") << QDate(2026, 12, 21) << 60 << 69.6492 << 18.9553 << "" << "" << 2.0;
        QTest::newRow("south pole") << QDate(2026, 1, 1) << 720 << -90.0 << 0.0 << "" << "" << 2.0;
        // The first days after the polar night, the sun up for about half an
        // hour around noon: the moments at which NOAA's solar position puts
        // the sun's centre 0.833 degrees below the horizon. The day before,
        // it stays below.
        QTest::newRow("Longyearbyen, the sun's return")
            << QDate(2026, 2, 15) << 60 << 78.2232 << 15.6267 << "11:58:10" << "12:27:16" << 1.0;
        QTest::newRow("Longyearbyen, the day before") << QDate(2026, 2, 14) << 60 << 78.2232 << 15.6267 << "" << "" << 1.0;
        QTest::newRow("Utqiagvik, the sun's return")
            << QDate(2026, 1, 22) << -540 << 71.2906 << -156.7886 << "13:24:09" << "13:54:32" << 1.0;
        QTest::newRow("Utqiagvik, the day before") << QDate(2026, 1, 21) << -540 << 71.2906 << -156.7886 << "" << "" << 1.0;
    }

    void sunriseAndSunset()
    {
        QFETCH(QDate, date);
        QFETCH(int, zone);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, sunrise);
        QFETCH(QString, sunset);
        QFETCH(double, tolerance);
        Frlk_RtcInterface::RtcData day(date.day(), date.month(), date.year(), 0, 0, 0);
        day.computeDayOfYear();
        Frlk_RtcInterface::RtcData rise, set;
        const bool ok = Frlk_RtcInterface::getSunriseAndSunsetAtPos(day, zone, latitude, longitude, rise, set);
        QCOMPARE(ok, !sunrise.isEmpty());
        if (!ok)
            return;
        auto minutes = [](const QString &clock) {
            // A clock text without seconds is five characters long, so mid(6, 2) is empty and
            // toInt() gives 0. "11:58:10" becomes 660 + 58 + 10 / 60, about 718.17.
            return clock.left(2).toInt() * 60 + clock.mid(3, 2).toInt() + clock.mid(6, 2).toInt() / 60.0;
        };
        const double gotRise = rise.hours * 60 + rise.minutes + rise.seconds / 60.0;
        const double gotSet = set.hours * 60 + set.minutes + set.seconds / 60.0;
        // A plain difference will do here, because no row has an event near midnight; rows with
        // one belong in the comparison with the reference, which measures round the clock.
        QVERIFY2(std::abs(gotRise - minutes(sunrise)) <= tolerance, qPrintable(QString::number(gotRise)));
        QVERIFY2(std::abs(gotSet - minutes(sunset)) <= tolerance, qPrintable(QString::number(gotSet)));
        QCOMPARE(rise.day, date.day());
    }

    // Against the reference over every day of the spans given: the same days
    // have a sunrise and a sunset, each within the tolerance (minutes).
    void sunTimesFollowTheReference_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("zone");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("tolerance");
        // Near polar night and polar day: late winter and spring.
        QTest::newRow("Tromso late winter") << QDate(2026, 1, 5) << QDate(2026, 2, 28) << 60 << 69.6492 << 18.9553 << 2.0;
        QTest::newRow("Tromso spring") << QDate(2026, 4, 10) << QDate(2026, 5, 31) << 60 << 69.6492 << 18.9553 << 2.0;
        QTest::newRow("Longyearbyen late winter")
            << QDate(2026, 2, 1) << QDate(2026, 3, 15) << 60 << 78.2232 << 15.6267 << 2.0;
        QTest::newRow("Longyearbyen spring")
            << QDate(2026, 3, 25) << QDate(2026, 4, 30) << 60 << 78.2232 << 15.6267 << 2.0;
        // The end of the midnight sun: the first sunsets just before midnight.
        QTest::newRow("Tromso late summer") << QDate(2026, 7, 15) << QDate(2026, 8, 10) << 60 << 69.6492 << 18.9553 << 2.0;
        QTest::newRow("Longyearbyen late summer")
            << QDate(2026, 8, 10) << QDate(2026, 9, 5) << 60 << 78.2232 << 15.6267 << 2.0;
        QTest::newRow("Murmansk spring") << QDate(2026, 5, 1) << QDate(2026, 6, 10) << 180 << 68.9585 << 33.0827 << 2.0;
        QTest::newRow("Utqiagvik late winter")
            << QDate(2026, 1, 10) << QDate(2026, 2, 15) << -540 << 71.2906 << -156.7886 << 2.0;
        QTest::newRow("Utqiagvik spring") << QDate(2026, 4, 25) << QDate(2026, 5, 25) << -540 << 71.2906 << -156.7886 << 2.0;
        QTest::newRow("McMurdo late winter")
            << QDate(2026, 8, 10) << QDate(2026, 9, 20) << 720 << -77.8419 << 166.6863 << 2.0;
        QTest::newRow("McMurdo spring") << QDate(2026, 10, 1) << QDate(2026, 11, 5) << 720 << -77.8419 << 166.6863 << 2.0;
        // Ordinary places over a year: within a minute.
        QTest::newRow("London") << QDate(2026, 1, 1) << QDate(2026, 12, 31) << 0 << 51.5074 << -0.1278 << 1.0;
        QTest::newRow("Sydney") << QDate(2026, 1, 1) << QDate(2026, 12, 31) << 600 << -33.8688 << 151.2093 << 1.0;
        QTest::newRow("Quito") << QDate(2026, 1, 1) << QDate(2026, 12, 31) << -300 << -0.1807 << -78.4678 << 1.0;
        QTest::newRow("Reykjavik") << QDate(2026, 1, 1) << QDate(2026, 12, 31) << 0 << 64.1466 << -21.9426 << 1.0;
    }

    void sunTimesFollowTheReference()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, zone);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, tolerance);
        // Deviations are collected and shown together at the end, so one run names every day that
        // is off and by how much, rather than only the first.
        QStringList wrong;
        int events = 0;
        for (QDate date = from; date <= to; date = date.addDays(1)) {
            Frlk_RtcInterface::RtcData day(date.day(), date.month(), date.year(), 0, 0, 0);
            QVERIFY(day.computeDayOfYear());
            double rise = 0.0;
            double set = 0.0;
            const bool hasRise = noaa::sunriseSet(true, date, zone, latitude, longitude, rise);
            const bool hasSet = noaa::sunriseSet(false, date, zone, latitude, longitude, set);
            Frlk_RtcInterface::RtcData gotRise, gotSet;
            bool gotHasRise = false;
            bool gotHasSet = false;
            // This form answers for sunrise and sunset separately. At the edge of the midnight sun
            // a date can have one without the other, and the two flags must show that.
            Frlk_RtcInterface::getSunEventsAtPos(day, zone, latitude, longitude, gotRise, gotHasRise, gotSet, gotHasSet);
            auto minutesOf = [](const Frlk_RtcInterface::RtcData &d) {
                return d.hours * 60.0 + d.minutes + d.seconds / 60.0;
            };
            // Distance round the clock, for events close to midnight: 1439.5 and 0.5 differ by
            // 1439 as numbers but are 1 minute apart.
            auto apart = [](double a, double b) {
                const double d = std::abs(a - b);
                return std::min(d, 1440.0 - d);
            };
            const QString when = date.toString(Qt::ISODate);
            // Named from the reference's side: "missing" is an event that the reference has and
            // the library lacks, "extra" the reverse. Times are compared only when both have the
            // event.
            if (hasRise != gotHasRise)
                wrong << when + QStringLiteral(" sunrise %1").arg(hasRise ? "missing" : "extra");
            else if (hasRise && apart(minutesOf(gotRise), rise) > tolerance)
                wrong << when + QStringLiteral(" sunrise off by %1 min").arg(apart(minutesOf(gotRise), rise), 0, 'f', 1);
            if (hasSet != gotHasSet)
                wrong << when + QStringLiteral(" sunset %1").arg(hasSet ? "missing" : "extra");
            else if (hasSet && apart(minutesOf(gotSet), set) > tolerance)
                wrong << when + QStringLiteral(" sunset off by %1 min").arg(apart(minutesOf(gotSet), set), 0, 'f', 1);
            // Both or nothing from the one-call form.
            Frlk_RtcInterface::RtcData r, st;
            QCOMPARE(Frlk_RtcInterface::getSunriseAndSunsetAtPos(day, zone, latitude, longitude, r, st),
                     gotHasRise && gotHasSet);
            events += (hasRise ? 1 : 0) + (hasSet ? 1 : 0);
        }
        // Without this a span in which neither side finds an event would pass without having
        // compared a single time.
        QVERIFY(events > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void sunRefusesBadInput()
    {
        Frlk_RtcInterface::RtcData rise, set;
        QVERIFY(!Frlk_RtcInterface::getSunriseAndSunsetAtPos(Frlk_RtcInterface::RtcData(31, 2, 2026, 0, 0, 0), 0, 45,
                                                             0, rise, set));
        QVERIFY(!Frlk_RtcInterface::getSunriseAndSunsetAtPos(Frlk_RtcInterface::RtcData(1, 2, 2026, 0, 0, 0), 0, 95,
                                                             0, rise, set));
        // NaN has its own case because every ordered comparison with it is false: a check that
        // only looks for values below -90 or above 90 would let it through.
        QVERIFY(!Frlk_RtcInterface::getSunriseAndSunsetAtPos(Frlk_RtcInterface::RtcData(1, 2, 2026, 0, 0, 0), 0,
                                                             std::nan(""), 0, rise, set));
    }
};

QTEST_GUILESS_MAIN(TestFrlkClock)
#include "tst_frlk_clock.moc"
