#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_NamedVariant.h"
#include "Frlk_Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class Frlk_StandAloneBackend;

// The real-time clock of a device and the site location it stores
// (interface 8), plus the library's clock arithmetic: the time-zone list,
// daylight-saving dates and sunrise and sunset.
class Frlk_RtcInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_Rtc;

    // A date and time of the device clock. weekDay: 0 Sunday to 6;
    // dayOfYear: 1 on 1 January.
    struct RtcData
    {
        RtcData() = default;
        RtcData(int d, int m, int y, int h, int mi, int s)
            : seconds(s), minutes(mi), hours(h), day(d), month(m), year(y)
        {
        }

        // Fills dayOfYear and weekDay from the date; false for a date that
        // does not exist.
        bool computeDayOfYear();
        bool isValid() const;

        int32_t seconds = 0;
        int32_t minutes = 0;
        int32_t hours = 0;
        int32_t day = 1;
        int32_t month = 1;
        int32_t year = 2000;
        int32_t weekDay = 0;
        uint16_t dayOfYear = 0;
    };

    // A daylight-saving rule: it starts on the startWeek-th (0 first ... 4
    // last) startWeekday (0 Sunday) of startMonth (1-12) and ends likewise.
    struct FullDstParamStruct
    {
        int32_t startWeekday = 0;
        int32_t startWeek = 0;
        int32_t startMonth = 3;
        int32_t endWeekday = 0;
        int32_t endWeek = 4;
        int32_t endMonth = 10;
    };

    Frlk_RtcInterface(Frlk_Device *device, const std::shared_ptr<Frlk_StandAloneBackend> &backend);
    ~Frlk_RtcInterface() override;

    virtual bool getTime(RtcData &time);
    virtual bool setTime(const RtcData &time);
    // zone: UTC offset in minutes (a value of getTimeZoneList); degrees
    // north and east.
    virtual bool getLocation(int &zone, double &latitude, double &longitude);
    virtual bool setLocation(int zone, double latitude, double longitude);

    // "(GMT) Coordinated Universal Time", then "(GMT-12:00) ..." to
    // "(GMT+14:00) ...", always in this order; toInt() is the UTC offset in
    // minutes.
    static const std::vector<Frlk_NamedVariant> &getTimeZoneList();
    // The first entry with that offset, or (unsigned)-1.
    static unsigned getTimeZoneIndex(int offsetMinutes);
    // The start and end dates (at 02:00) of daylight-saving time in that
    // year; false for a rule outside its ranges or a year outside 1900-2199.
    static bool computeDstChange(const FullDstParamStruct &rule, int year, RtcData &start, RtcData &end);
    // Sunrise and sunset on that date at the position, in the zone's
    // standard time (daylight saving is the caller's), from the NOAA solar
    // equations with the sun's position taken at each event's own moment:
    // the last sunrise before the date's solar noon and the first sunset
    // after it (a sunset just past midnight belongs to the day before).
    // False on a day without sunrise or without sunset (polar day or
    // night) or for an invalid date or position.
    static bool getSunriseAndSunsetAtPos(const RtcData &date, int zoneMinutes, double latitude, double longitude,
                                         RtcData &sunrise, RtcData &sunset);
    // The same for each event on its own: a day near polar day or night can
    // have the one without the other. False only for an invalid date or
    // position (both flags false).
    static bool getSunEventsAtPos(const RtcData &date, int zoneMinutes, double latitude, double longitude,
                                  RtcData &sunrise, bool &hasSunrise, RtcData &sunset, bool &hasSunset);

private:
    std::shared_ptr<Frlk_StandAloneBackend> m_backend;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_Rtc>
{
    using type = Frlk_RtcInterface;
};
