/*
 * Holds the crash-reporting settings in a heap object that the caller creates, fills through the
 * setters and hands to init. From then on the file-level pointer owns it until close or the next
 * init.
 */
#include "GW_CrashReporting.h"

#include "GW_ApplicationManager.h"

#include <memory>

namespace {
std::unique_ptr<GW_CrashReporting::Options> gwCrashReportingActive;
} // namespace

GW_CrashReporting::Options *GW_CrashReporting::optionsNew()
{
    return new Options();
}

void GW_CrashReporting::optionsSetDsn(Options *options, const char *dsn)
{
    // Null options or null text leave the setting as it was, and std::string must not be assigned
    // a null pointer.
    if (options && dsn)
        options->dsn = dsn;
}

void GW_CrashReporting::optionsSetDatabasePath(Options *options, const char *path)
{
    if (options && path)
        options->databasePath = path;
}

void GW_CrashReporting::optionsSetRelease(Options *options, const char *release)
{
    if (options && release)
        options->release = release;
}

int GW_CrashReporting::init(Options *options)
{
    // Frees the options of an earlier init; the caller must not delete the ones passed in.
    gwCrashReportingActive.reset(options);
    return 0;
}

int GW_CrashReporting::close()
{
    gwCrashReportingActive.reset();
    return 0;
}

std::string GW_CrashReporting::configuredDsn()
{
    return GEARWICK_CRASH_REPORT_URL;
}

std::string GW_CrashReporting::releaseText()
{
    return std::string("Gearwick@") + GW_ApplicationManager::majorVersion + "." + GW_ApplicationManager::minorVersion
           + "." + GW_ApplicationManager::bugVersion + "-" + GW_ApplicationManager::buildVersion + " GIT:"
           + GW_ApplicationManager::revision;
}
