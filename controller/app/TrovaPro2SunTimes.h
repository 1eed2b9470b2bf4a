#pragma once

#include <QDate>
#include <QTime>

class QSettings;
class QtKvlStandAloneManager;

// Sunrise and sunset at the installation's site (the "location/" settings
// of the program), in the site's standard time, for the texts of sun-based
// time triggers.
class TrovaPro2SunTimes
{
public:
    // Invalid when the settings name no site or its time zone, for an
    // invalid date, or on a day without sunrise or sunset there.
    static QTime sunTime(const QSettings &settings, const QDate &date, bool sunset);
    // The manager's texts take their sun times from the output manager
    // (with the site's daylight-saving time), or, without one, from
    // sunTime over the program's settings.
    static void install(QtKvlStandAloneManager *manager);
};
