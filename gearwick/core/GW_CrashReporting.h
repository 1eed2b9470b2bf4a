#pragma once

#include <string>

// In-house stand-in of the crash-reporting client: the six calls the tool
// makes, which record their settings and send nothing. The service address
// is a build setting; empty leaves crash reporting off.
class GW_CrashReporting
{
public:
    struct Options
    {
        std::string dsn;
        std::string databasePath;
        std::string release;
    };

    static Options *optionsNew();
    static void optionsSetDsn(Options *options, const char *dsn);
    static void optionsSetDatabasePath(Options *options, const char *path);
    static void optionsSetRelease(Options *options, const char *release);
    // Takes the options over; 0 on success.
    static int init(Options *options);
    // Flushes and shuts down.
    static int close();

    // The build's service address (empty: off).
    static std::string configuredDsn();
    // "Gearwick@major.minor.bugfix-build GIT:revision".
    static std::string releaseText();
};
