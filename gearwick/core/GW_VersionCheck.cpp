/*
 * Compares the version of the loaded Frlk library with the one the program was built against and
 * turns the result into an exit code. run() feeds libraryVersion() into check(), which only
 * reports and returns; ending the program is left to the caller. A version set for tests replaces
 * the library's until it is cleared, guarded by a mutex.
 */
#include "GW_VersionCheck.h"

#include "Frlk_AssertTest.h"
#include "Frlk_Ferrolink.h"

#include <iostream>
#include <mutex>
#include <optional>

// Used in the message only. The comparisons use the Built numbers, so change both together.
const char *const GW_VersionCheck::builtVersionName = "1.16.13-31171";

namespace {
std::mutex gwVersionCheckMutex;
std::optional<GW_VersionCheck::LibraryVersion> gwVersionCheckOverride;
} // namespace

GW_VersionCheck::LibraryVersion GW_VersionCheck::libraryVersion()
{
    {
        std::lock_guard<std::mutex> lock(gwVersionCheckMutex);
        if (gwVersionCheckOverride)
            return *gwVersionCheckOverride;
    }
    // The inner scope has ended, so the library is asked without holding the mutex.
    LibraryVersion v;
    v.major = Frlk_Ferrolink::getMajorVersion();
    v.minor = Frlk_Ferrolink::getMinorVersion();
    v.bugCorrection = Frlk_Ferrolink::getBugCorrectionVersion();
    v.build = Frlk_Ferrolink::getBuildVersion();
    v.name = Frlk_Ferrolink::getVersionName();
    return v;
}

void GW_VersionCheck::setLibraryVersionForTests(const LibraryVersion &version)
{
    std::lock_guard<std::mutex> lock(gwVersionCheckMutex);
    gwVersionCheckOverride = version;
}

void GW_VersionCheck::clearLibraryVersionForTests()
{
    std::lock_guard<std::mutex> lock(gwVersionCheckMutex);
    gwVersionCheckOverride.reset();
}

int GW_VersionCheck::check(const LibraryVersion &version, std::ostream &out, std::ostream &err)
{
    const std::string text =
        "use Frlk version: " + version.name + " but application build with " + builtVersionName;
    // 2.16 and 1.15 are refused here, while 1.17 passes: a newer minor version counts as
    // compatible.
    if (version.major != BuiltMajor || version.minor < BuiltMinor) {
        err << "Frlk Link Error: " << text << std::endl;
        Frlk_AssertTest(false, "false", "Frlk_VersionChecker", 59);
        return ExitWrongVersion;
    }
    // Only a notice: 1.16.14 prints it and still goes on to the build test, while 1.17.0 skips it.
    if (version.minor == BuiltMinor && version.bugCorrection > BuiltBugCorrection) {
        out << text << std::endl;
        out << "That is allowed with DLL build, but be careful!" << std::endl;
    }
    // Tested whatever the minor version is, so 1.17 with build 31170 also returns 27.
    if (version.build < BuiltBuild)
        return ExitBuildTooOld;
    return 0;
}

int GW_VersionCheck::run()
{
    return check(libraryVersion(), std::cout, std::cerr);
}
