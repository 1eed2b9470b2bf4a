#pragma once

#include <cstdint>

// A time of day in a stand-alone time condition: a fixed hour and minute, or
// a time the device works out each day from the sun at its location.
struct Frlk_SaHour
{
    enum Mode : int {
        Fixed = 0,
        BeforeSunset = 1,  // hours and minutes before sunset
        AfterSunset = 2,   // hours and minutes after sunset
        OffsetSunrise = 3, // minutes from sunrise (negative: before)
        OffsetSunset = 4   // minutes from sunset (negative: before)
    };

    Frlk_SaHour() = default;
    Frlk_SaHour(int hour, int minute) : hour(uint8_t(hour)), minute(uint8_t(minute)) {}

    void setBeforeSunset(int hours, int minutes) { set(BeforeSunset, hours, minutes, 0); }
    void setAfterSunset(int hours, int minutes) { set(AfterSunset, hours, minutes, 0); }
    void setOffsetSunrise(int minutes) { set(OffsetSunrise, 0, 0, minutes); }
    void setOffsetSunset(int minutes) { set(OffsetSunset, 0, 0, minutes); }

    int mode = Fixed;
    uint8_t hour = 0;
    uint8_t minute = 0;
    int16_t offsetMinutes = 0;

    bool operator==(const Frlk_SaHour &o) const
    {
        return mode == o.mode && hour == o.hour && minute == o.minute && offsetMinutes == o.offsetMinutes;
    }

private:
    void set(int m, int h, int mi, int offset)
    {
        mode = m;
        hour = uint8_t(h);
        minute = uint8_t(mi);
        offsetMinutes = int16_t(offset);
    }
};
