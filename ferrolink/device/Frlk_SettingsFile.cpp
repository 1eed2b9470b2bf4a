/*
 * Holds a settings file in memory as a list of lines, in file order. load() replaces that list
 * from disk, value() and setValue() work on the list alone, and save() writes the whole list back,
 * so a change reaches the disk only through save(). Lines that are not settings travel through the
 * same list, which is how they survive a load and save. The path is fixed at construction, and an
 * empty one makes both load() and save() fail.
 */
#include "Frlk_SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Upper bound on the bytes load() keeps, so a huge file cannot fill the memory.
constexpr size_t kSettingsFileMaxSize = 64 * 1024;

// Creates each missing parent folder of filePath from the top down, since mkdir makes one level at
// a time. Folders made before a failure stay in place.
bool settingsFileMakeFolders(const std::string &filePath)
{
    const size_t slash = filePath.find_last_of('/');
    // No slash means the current folder, and a slash at 0 means the root folder; neither has to be
    // created.
    if (slash == std::string::npos || slash == 0)
        return true;
    const std::string folder = filePath.substr(0, slash);
    // Starting at 1 skips the leading slash of an absolute path. For "/a/b/c.conf" the folder is
    // "/a/b": i = 2 makes "/a", and i = 4, the end, makes "/a/b".
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            const std::string part = folder.substr(0, i);
            // EEXIST is the normal case for folders already there. New folders get mode 0700, so
            // only the owner can enter them.
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

} // namespace

std::string Frlk_SettingsFile::defaultPath()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative or empty XDG_CONFIG_HOME is ignored and HOME is tried instead, so the result
    // never depends on the current folder.
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char *home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return std::string();
        // With HOME set to "/home/u" the final path is "/home/u/.config/ferrolink/ferrolink.conf".
        base = std::string(home) + "/.config";
    }
    return base + "/ferrolink/ferrolink.conf";
}

Frlk_SettingsFile::Frlk_SettingsFile(std::string path) : m_path(std::move(path))
{
}

bool Frlk_SettingsFile::load()
{
    // Cleared before anything can fail, so after a false return the object holds no settings and
    // value() gives empty strings.
    m_lines.clear();
    if (m_path.empty())
        return false;
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    // Opening a folder read-only succeeds on POSIX, so the type has to be checked on the
    // descriptor. Using fstat rather than stat checks the very file that was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        // A signal can interrupt the read before any data arrives; that is not an end of file, so
        // the read is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
        // The last block may overshoot the limit by up to 4095 bytes, hence the cut back to the
        // exact size.
        if (text.size() > kSettingsFileMaxSize) {
            text.resize(kSettingsFileMaxSize);
            break;
        }
    }
    ::close(fd);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline; it then ends with the text.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Accepts files with CRLF line ends. The '\r' would otherwise become part of the value;
        // save() writes plain '\n'.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(line);
        // Steps over the newline. "a=1\n\nb=2\n" gives "a=1", "" and "b=2": the blank line is
        // kept, and the final newline adds no extra line.
        start = end + 1;
    }
    return true;
}

// Returns the text after the first "key=" as it stands, spaces included. An absent key and a key
// with an empty value both give an empty string.
std::string Frlk_SettingsFile::value(const std::string &key) const
{
    // The "=" belongs to the prefix so that the key "port" does not match the line "portable=1".
    // Matching is case-sensitive and starts at the first character of the line.
    const std::string prefix = key + "=";
    for (const std::string &line : m_lines) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
    }
    return std::string();
}

// Changes memory only; call save() to keep the new value.
void Frlk_SettingsFile::setValue(const std::string &key, const std::string &value)
{
    const std::string prefix = key + "=";
    for (std::string &line : m_lines) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            // Replaces the first match, the same line value() reads, so the new value is seen at
            // once even when the key occurs twice. The line keeps its place in the file.
            line = prefix + value;
            return;
        }
    }
    m_lines.push_back(prefix + value);
}

bool Frlk_SettingsFile::save() const
{
    if (m_path.empty() || !settingsFileMakeFolders(m_path))
        return false;
    // Stands in the same folder because rename cannot cross file systems. The process id keeps two
    // programs that save at once from writing into one temporary file.
    const std::string temporary = m_path + ".tmp" + std::to_string(::getpid());
    // Mode 0600 lets only the owner read the settings, and the renamed file keeps it. O_TRUNC
    // empties a leftover of the same name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::string text;
    for (const std::string &line : m_lines)
        text += line + "\n";
    size_t written = 0;
    bool ok = true;
    // write may take only part of the data, so the loop goes on from the first byte not yet
    // written.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure too, otherwise the loop could spin without progress.
        if (n <= 0) {
            ok = false;
            break;
        }
        written += size_t(n);
    }
    // The data must reach the disk before the rename; in the other order a power loss could leave
    // the new name on incomplete content.
    if (ok && ::fsync(fd) != 0)
        ok = false;
    // Closed whatever happened before, so the descriptor does not leak; close can also report a
    // late write error.
    if (::close(fd) != 0)
        ok = false;
    // rename replaces the old file in one step: a reader sees either the old content or the new
    // one.
    if (ok && ::rename(temporary.c_str(), m_path.c_str()) != 0)
        ok = false;
    // After any failure the temporary file goes away and the previous settings file remains as it
    // was.
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}
