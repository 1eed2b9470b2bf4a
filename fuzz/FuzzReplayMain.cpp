// The main of a fuzz target in the normal build: instead of fuzzing, it
// replays saved inputs. Every file named on the command line, and every
// file of a folder named there (in name order), goes to the target's entry
// point once, as libFuzzer hands it a finding to replay; a target's check
// that fails ends the program as it ends the fuzzer. An input the target
// passes over (it answers trovafuzz::PassedOver: larger than the sizes it
// tries, say) is named, and the replay ends with exit code 3 once every
// input was handed over: such an input tests nothing. A folder named with a
// closing slash that does not exist holds nothing to replay. With
// TROVA_FUZZ_SEEDS set, the target's start writes its seeds and exits, as
// in the fuzz build.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

bool fuzzReplayIsFolder(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool fuzzReplayExists(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The regular files of a folder, in name order (dictionaries and hidden
// files are no inputs).
std::vector<std::string> fuzzReplayFilesOf(const std::string &folder)
{
    std::vector<std::string> files;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
            if (name.empty() || name[0] == '.' || fuzzReplayIsFolder(path))
                continue;
            files.push_back(path);
        }
        ::closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    // Taken before the target's start, which may hand them to Qt.
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        if (fuzzReplayIsFolder(path)) {
            const std::vector<std::string> files = fuzzReplayFilesOf(path);
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (fuzzReplayExists(path)) {
            inputs.push_back(path);
        } else if (path.empty() || path.back() != '/') {
            std::fprintf(stderr, "%s: no such input\n", path.c_str());
            return 2;
        }
    }
    int qtArgc = 1;
    char **qtArgv = argv;
    LLVMFuzzerInitialize(&qtArgc, &qtArgv);
    std::vector<std::string> passedOver;
    for (const std::string &path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
            return 2;
        }
        std::fprintf(stderr, "Replaying %s (%zu bytes)\n", path.c_str(), bytes.size());
        if (LLVMFuzzerTestOneInput(bytes.data(), bytes.size()) == -1) {
            std::fprintf(stderr, "%s: passed over by the target, nothing of it was tested\n", path.c_str());
            passedOver.push_back(path);
        }
    }
    std::fprintf(stderr, "Replayed %zu inputs\n", inputs.size() - passedOver.size());
    if (!passedOver.empty()) {
        std::fprintf(stderr, "%zu input(s) passed over by the target:\n", passedOver.size());
        for (const std::string &path : passedOver)
            std::fprintf(stderr, "  %s\n", path.c_str());
        return 3;
    }
    return 0;
}
