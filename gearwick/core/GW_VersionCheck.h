#pragma once

#include <iosfwd>
#include <string>

// The check of the hardware-access library's version, run before anything
// else: a library of another major version, or older than 1.16, ends the
// program with 53 (with a message on the error stream), one older than the
// build it was made against with 27.
class GW_VersionCheck
{
public:
    static constexpr int ExitWrongVersion = 53;
    static constexpr int ExitBuildTooOld = 27;
    static constexpr unsigned BuiltMajor = 1;
    static constexpr unsigned BuiltMinor = 16;
    static constexpr unsigned BuiltBugCorrection = 13;
    static constexpr unsigned BuiltBuild = 31171;
    static const char *const builtVersionName;

    struct LibraryVersion
    {
        unsigned major = 0;
        unsigned minor = 0;
        unsigned bugCorrection = 0;
        unsigned build = 0;
        std::string name;
    };

    // The library's version, or the one a test set.
    static LibraryVersion libraryVersion();
    static void setLibraryVersionForTests(const LibraryVersion &version);
    static void clearLibraryVersionForTests();

    // 0 to go on, else the exit code; texts go to out and err.
    static int check(const LibraryVersion &version, std::ostream &out, std::ostream &err);
    // check() of libraryVersion() on the standard streams.
    static int run();
};
