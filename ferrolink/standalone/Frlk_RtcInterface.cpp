#include "Frlk_RtcInterface.h"

#include "Frlk_Object.h"
#include "Frlk_StandAloneBackend.h"

#include <cmath>

namespace {

bool rtcIsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int rtcDaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && rtcIsLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 (proleptic Gregorian).
int64_t rtcDaysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int rtcWeekday(int y, int m, int d)
{
    const int64_t days = rtcDaysFromCivil(y, m, d);
    return int(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
}

// Day of the month of the week-th (0-3, 4 last) weekday of a month.
int rtcNthWeekday(int y, int m, int weekday, int week)
{
    if (week >= 4) {
        const int last = rtcDaysInMonth(y, m);
        const int wd = rtcWeekday(y, m, last);
        return last - ((wd - weekday + 7) % 7);
    }
    const int first = rtcWeekday(y, m, 1);
    return 1 + ((weekday - first + 7) % 7) + 7 * week;
}

struct RtcZoneRow
{
    int minutes;
    const wchar_t *places;
};

const RtcZoneRow kRtcZoneRows[] = {
    {-720, L"International Date Line West"}, {-660, L"Midway Island, Samoa"}, {-600, L"Hawaii"},
    {-570, L"Marquesas Islands"}, {-540, L"Alaska"}, {-480, L"Pacific Time (US and Canada)"},
    {-420, L"Mountain Time (US and Canada)"}, {-360, L"Central Time (US and Canada), Mexico City"},
    {-300, L"Eastern Time (US and Canada), Bogota, Lima"}, {-240, L"Atlantic Time (Canada), Caracas, La Paz"},
    {-210, L"Newfoundland"}, {-180, L"Brasilia, Buenos Aires, Greenland"}, {-120, L"Mid-Atlantic"},
    {-60, L"Azores, Cape Verde Islands"}, {0, L"Dublin, Edinburgh, Lisbon, London"},
    {60, L"Amsterdam, Berlin, Madrid, Paris, Rome"}, {120, L"Athens, Bucharest, Cairo, Helsinki"},
    {180, L"Baghdad, Moscow, Nairobi"}, {210, L"Tehran"}, {240, L"Abu Dhabi, Baku, Muscat"}, {270, L"Kabul"},
    {300, L"Islamabad, Karachi, Tashkent"}, {330, L"Chennai, Kolkata, Mumbai, New Delhi"}, {345, L"Kathmandu"},
    {360, L"Almaty, Dhaka"}, {390, L"Yangon"}, {420, L"Bangkok, Hanoi, Jakarta"},
    {480, L"Beijing, Hong Kong, Perth, Singapore"}, {525, L"Eucla"}, {540, L"Osaka, Seoul, Tokyo"},
    {570, L"Adelaide, Darwin"}, {600, L"Brisbane, Canberra, Melbourne, Sydney"}, {630, L"Lord Howe Island"},
    {660, L"Magadan, Solomon Islands, New Caledonia"}, {720, L"Auckland, Fiji, Wellington"},
    {765, L"Chatham Islands"}, {780, L"Nuku'alofa, Samoa"}, {840, L"Kiritimati"},
};

std::wstring rtcZoneName(int minutes, const wchar_t *places)
{
    const int a = minutes < 0 ? -minutes : minutes;
    wchar_t text[16];
    std::swprintf(text, 16, L"%lc%02d:%02d", minutes < 0 ? L'-' : L'+', a / 60, a % 60);
    return L"(GMT" + std::wstring(text) + L") " + places;
}

constexpr double kRtcPi = 3.14159265358979323846;

double rtcRad(double deg)
{
    return deg * kRtcPi / 180.0;
}

double rtcDeg(double rad)
{
    return rad * 180.0 / kRtcPi;
}

bool rtcFail(Frlk_ErrorCode code, const char *what)
{
    FRLK_SET_ERROR(code, what);
    return false;
}

} // namespace

bool Frlk_RtcInterface::RtcData::isValid() const
{
    return year >= 1900 && year <= 2199 && month >= 1 && month <= 12 && day >= 1 && day <= rtcDaysInMonth(year, month)
           && hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 60;
}

bool Frlk_RtcInterface::RtcData::computeDayOfYear()
{
    if (year < 1900 || year > 2199 || month < 1 || month > 12 || day < 1 || day > rtcDaysInMonth(year, month))
        return false;
    int doy = day;
    for (int m = 1; m < month; ++m)
        doy += rtcDaysInMonth(year, m);
    dayOfYear = uint16_t(doy);
    weekDay = rtcWeekday(year, month, day);
    return true;
}

Frlk_RtcInterface::Frlk_RtcInterface(Frlk_Device *device, const std::shared_ptr<Frlk_StandAloneBackend> &backend)
    : Frlk_Interface(device, InterfaceType), m_backend(backend)
{
}

Frlk_RtcInterface::~Frlk_RtcInterface() = default;

bool Frlk_RtcInterface::getTime(RtcData &time)
{
    Frlk_StandAloneBackend::ClockTime t;
    const Frlk_ErrorCode code = m_backend->getClock(t);
    if (code != Frlk_Error_NoError)
        return rtcFail(code, "Reading the device clock");
    time = RtcData(t.day, t.month, t.year, t.hours, t.minutes, t.seconds);
    time.computeDayOfYear();
    return true;
}

bool Frlk_RtcInterface::setTime(const RtcData &time)
{
    if (!time.isValid())
        return rtcFail(Frlk_Error_InvalidParameter, "Invalid date or time for the device clock");
    Frlk_StandAloneBackend::ClockTime t;
    t.year = time.year;
    t.month = time.month;
    t.day = time.day;
    t.hours = time.hours;
    t.minutes = time.minutes;
    t.seconds = time.seconds;
    const Frlk_ErrorCode code = m_backend->setClock(t);
    return code == Frlk_Error_NoError || rtcFail(code, "Setting the device clock");
}

bool Frlk_RtcInterface::getLocation(int &zone, double &latitude, double &longitude)
{
    const Frlk_ErrorCode code = m_backend->getLocation(zone, latitude, longitude);
    return code == Frlk_Error_NoError || rtcFail(code, "Reading the device location");
}

bool Frlk_RtcInterface::setLocation(int zone, double latitude, double longitude)
{
    if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0) || zone < -720
        || zone > 840)
        return rtcFail(Frlk_Error_InvalidParameter, "Invalid location");
    const Frlk_ErrorCode code = m_backend->setLocation(zone, latitude, longitude);
    return code == Frlk_Error_NoError || rtcFail(code, "Setting the device location");
}

const std::vector<Frlk_NamedVariant> &Frlk_RtcInterface::getTimeZoneList()
{
    static const std::vector<Frlk_NamedVariant> list = [] {
        std::vector<Frlk_NamedVariant> zones;
        zones.emplace_back(Frlk_WString(L"(GMT) Coordinated Universal Time"), Frlk_Variant(0));
        for (const RtcZoneRow &row : kRtcZoneRows)
            zones.emplace_back(Frlk_WString(rtcZoneName(row.minutes, row.places)), Frlk_Variant(row.minutes));
        return zones;
    }();
    return list;
}

unsigned Frlk_RtcInterface::getTimeZoneIndex(int offsetMinutes)
{
    const std::vector<Frlk_NamedVariant> &list = getTimeZoneList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].toInt() == offsetMinutes)
            return unsigned(i);
    }
    return unsigned(-1);
}

bool Frlk_RtcInterface::computeDstChange(const FullDstParamStruct &rule, int year, RtcData &start, RtcData &end)
{
    auto valid = [](int weekday, int week, int month) {
        return weekday >= 0 && weekday <= 6 && week >= 0 && week <= 4 && month >= 1 && month <= 12;
    };
    if (!valid(rule.startWeekday, rule.startWeek, rule.startMonth)
        || !valid(rule.endWeekday, rule.endWeek, rule.endMonth) || year < 1900 || year > 2199)
        return false;
    start = RtcData(rtcNthWeekday(year, rule.startMonth, rule.startWeekday, rule.startWeek), rule.startMonth, year, 2,
                    0, 0);
    end = RtcData(rtcNthWeekday(year, rule.endMonth, rule.endWeekday, rule.endWeek), rule.endMonth, year, 2, 0, 0);
    start.computeDayOfYear();
    end.computeDayOfYear();
    return true;
}

namespace {

// The sun's declination (radians) and the equation of time (minutes) at a
// Julian day, from NOAA's solar equations.
void rtcSunPosition(double jd, double &declination, double &eqTime)
{
    const double t = (jd - 2451545.0) / 36525.0;
    const double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double c = std::sin(rtcRad(m)) * (1.914602 - t * (0.004817 + 0.000014 * t))
                     + std::sin(rtcRad(2 * m)) * (0.019993 - 0.000101 * t) + std::sin(rtcRad(3 * m)) * 0.000289;
    const double trueLong = l0 + c;
    const double omega = 125.04 - 1934.136 * t;
    const double appLong = trueLong - 0.00569 - 0.00478 * std::sin(rtcRad(omega));
    const double meanObliq = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliq = meanObliq + 0.00256 * std::cos(rtcRad(omega));
    declination = std::asin(std::sin(rtcRad(obliq)) * std::sin(rtcRad(appLong)));
    const double y = std::tan(rtcRad(obliq / 2)) * std::tan(rtcRad(obliq / 2));
    eqTime = 4.0 * rtcDeg(y * std::sin(2 * rtcRad(l0)) - 2 * e * std::sin(rtcRad(m))
                          + 4 * e * y * std::sin(rtcRad(m)) * std::cos(2 * rtcRad(l0))
                          - 0.5 * y * y * std::sin(4 * rtcRad(l0)) - 1.25 * e * e * std::sin(2 * rtcRad(m)));
}

// Minutes after 0h UT of the day (Julian day jd0 at 0h UT) of the sunrise
// or sunset iterated from the estimate given: the sun's position is taken
// at the estimate, which moves to the event that position gives, until it
// stops moving. False when the sun does not cross the horizon at one of the
// positions on the way.
bool rtcSunEventFrom(double jd0, double latitude, double longitude, bool rise, double &minutes)
{
    const double lat = rtcRad(latitude);
    for (int i = 0; i < 20; ++i) {
        double declination = 0.0;
        double eqTime = 0.0;
        rtcSunPosition(jd0 + minutes / 1440.0, declination, eqTime);
        const double cosHa =
            std::cos(rtcRad(90.833)) / (std::cos(lat) * std::cos(declination)) - std::tan(lat) * std::tan(declination);
        if (!(cosHa >= -1.0 && cosHa <= 1.0))
            return false;
        const double ha = rtcDeg(std::acos(cosHa));
        const double next = 720.0 - 4.0 * (longitude + (rise ? ha : -ha)) - eqTime;
        const bool settled = std::abs(next - minutes) < 0.001;
        minutes = next;
        if (settled)
            break;
    }
    return true;
}

// The sunrise (the last before the date's solar noon) or the sunset (the
// first after it), in minutes after 0h UT of the date. The iteration
// starts from the local solar noon: on the first days after a polar night
// the sun shows for a few minutes around noon, and only the sun's position
// near noon lets it cross the horizon. When it does not at noon's position
// (the sun grazes the horizon around midnight instead, at the end of a
// polar day), it starts again from the solar midnight on the event's side.
// False when the sun does not cross the horizon (polar day or night).
bool rtcSunEventUtc(double jd0, double latitude, double longitude, bool rise, double &minutes)
{
    double declination = 0.0;
    double eqTime = 0.0;
    const double meanNoon = 720.0 - 4.0 * longitude;
    rtcSunPosition(jd0 + meanNoon / 1440.0, declination, eqTime);
    const double noon = meanNoon - eqTime;
    minutes = noon;
    if (rtcSunEventFrom(jd0, latitude, longitude, rise, minutes))
        return true;
    minutes = rise ? noon - 720.0 : noon + 720.0;
    return rtcSunEventFrom(jd0, latitude, longitude, rise, minutes);
}

} // namespace

bool Frlk_RtcInterface::getSunEventsAtPos(const RtcData &date, int zoneMinutes, double latitude, double longitude,
                                          RtcData &sunrise, bool &hasSunrise, RtcData &sunset, bool &hasSunset)
{
    hasSunrise = false;
    hasSunset = false;
    if (date.year < 1900 || date.year > 2199 || date.month < 1 || date.month > 12 || date.day < 1
        || date.day > rtcDaysInMonth(date.year, date.month) || !(latitude >= -90.0 && latitude <= 90.0)
        || !(longitude >= -180.0 && longitude <= 180.0) || zoneMinutes < -720 || zoneMinutes > 840)
        return false;
    // Julian day at 0h UT of the date.
    const double jd0 = 2440587.5 + double(rtcDaysFromCivil(date.year, date.month, date.day));
    auto toClock = [&](double utcMinutes, RtcData &out) {
        long total = std::lround((utcMinutes + zoneMinutes) * 60.0);
        total = ((total % 86400) + 86400) % 86400;
        out = RtcData(date.day, date.month, date.year, int(total / 3600), int((total / 60) % 60), int(total % 60));
        out.computeDayOfYear();
    };
    double minutes = 0.0;
    if (rtcSunEventUtc(jd0, latitude, longitude, true, minutes)) {
        toClock(minutes, sunrise);
        hasSunrise = true;
    }
    if (rtcSunEventUtc(jd0, latitude, longitude, false, minutes)) {
        toClock(minutes, sunset);
        hasSunset = true;
    }
    return true;
}

bool Frlk_RtcInterface::getSunriseAndSunsetAtPos(const RtcData &date, int zoneMinutes, double latitude,
                                                 double longitude, RtcData &sunrise, RtcData &sunset)
{
    bool hasSunrise = false;
    bool hasSunset = false;
    return getSunEventsAtPos(date, zoneMinutes, latitude, longitude, sunrise, hasSunrise, sunset, hasSunset)
           && hasSunrise && hasSunset;
}
