#pragma once

#include <cstdint>

// A day of the year in a stand-alone time condition: month 1-12, day 1-31.
struct Frlk_SaDay
{
    Frlk_SaDay() = default;
    Frlk_SaDay(int month, int day) : month(uint8_t(month)), day(uint8_t(day)) {}

    uint8_t month = 1;
    uint8_t day = 1;

    bool operator==(const Frlk_SaDay &o) const { return month == o.month && day == o.day; }
};
