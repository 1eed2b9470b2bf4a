#pragma once

// Seed-writing mode shared by every fuzz target: run a target with
// TROVA_FUZZ_SEEDS=<folder> and it writes the inputs the project's own
// writers produce into <folder>/<target>/ and exits, instead of fuzzing.
// Plain C++ so that the hardware-library targets need no Qt.

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace trovafuzz {

using Seed = std::vector<uint8_t>;

// What a target's entry answers for an input it does not try (larger than
// the sizes it fuzzes, shorter than its form, or met where its reader cannot
// be set up): libFuzzer keeps no such input in its corpus, and the replay of
// the normal build fails on it, so that no saved input passes untried.
constexpr int PassedOver = -1;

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

// The element and attribute names of XML seeds ("<NAME", " NAME="), as a
// libFuzzer dictionary: mutations then reach the readers' rarer branches.
inline std::set<std::string> xmlNamesOf(const std::vector<Seed> &seeds)
{
    std::set<std::string> names;
    for (const Seed &seed : seeds) {
        const std::string text(seed.begin(), seed.end());
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '<' && text[i] != ' ')
                continue;
            size_t end = i + 1;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            if (end == i + 1 || end - i > 40)
                continue;
            if (text[i] == '<')
                names.insert(text.substr(i, end - i));
            else if (end < text.size() && text[end] == '=')
                names.insert(text.substr(i + 1, end - i));
        }
    }
    return names;
}

// Writes the seeds (and, for XML seeds, <target>.dict beside their folder)
// and ends the process (exit code 0 when all were written).
[[noreturn]] inline void writeSeedsAndExit(const char *target, const std::vector<Seed> &seeds)
{
    const std::string folder = std::string(seedFolder()) + "/" + target;
    bool ok = makeFolders(folder);
    for (size_t i = 0; ok && i < seeds.size(); ++i) {
        std::ofstream out(folder + "/seed-" + std::to_string(i), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(seeds[i].data()), std::streamsize(seeds[i].size()));
        ok = bool(out);
    }
    const std::set<std::string> names = xmlNamesOf(seeds);
    if (ok && !names.empty()) {
        std::ofstream dict(folder + ".dict", std::ios::trunc);
        for (const std::string &name : names)
            dict << '"' << name << "\"\n";
        ok = bool(dict);
    }
    std::exit(ok ? 0 : 1);
}

} // namespace trovafuzz
