#pragma once

// Seed-writing mode shared by every fuzz target: run a target with
// TROVA_FUZZ_SEEDS=<folder> and it writes the inputs the project's own
// writers produce into <folder>/<target>/ and exits, instead of fuzzing.
// Plain C++ so that the hardware-library targets need no Qt.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace trovafuzz {

using Seed = std::vector<uint8_t>;

inline const char *seedFolder()
{
    const char *folder = std::getenv("TROVA_FUZZ_SEEDS");
    return folder && folder[0] ? folder : nullptr;
}

inline bool makeFolders(const std::string &path)
{
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string part = path.substr(0, i);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

// Writes the seeds and ends the process (exit code 0 when all were written).
[[noreturn]] inline void writeSeedsAndExit(const char *target, const std::vector<Seed> &seeds)
{
    const std::string folder = std::string(seedFolder()) + "/" + target;
    bool ok = makeFolders(folder);
    for (size_t i = 0; ok && i < seeds.size(); ++i) {
        std::ofstream out(folder + "/seed-" + std::to_string(i), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(seeds[i].data()), std::streamsize(seeds[i].size()));
        ok = bool(out);
    }
    std::exit(ok ? 0 : 1);
}

} // namespace trovafuzz
