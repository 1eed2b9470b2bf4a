#include "Frlk_Object.h"

#include "Frlk_Log.h"

#include <mutex>

namespace {

struct LastError
{
    std::mutex mutex;
    Frlk_ErrorCode code = Frlk_Error_NotSet;
    std::string description;
};

LastError &lastErrorStore()
{
    static LastError e;
    return e;
}

// The error of the calling thread alone: two buses failing at once each
// explain their own failure.
struct ThreadLastError
{
    bool set = false;
    Frlk_ErrorCode code = Frlk_Error_NotSet;
    std::string description;
};

ThreadLastError &threadLastErrorStore()
{
    thread_local ThreadLastError e;
    return e;
}

const char *baseName(const char *path)
{
    if (!path)
        return "";
    const char *name = path;
    for (const char *p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return name;
}

} // namespace

Frlk_Object::~Frlk_Object() = default;

void Frlk_Object::setErrorD(Frlk_ErrorCode code, const std::string &message, bool log,
                           const char *file, int line)
{
    std::string description = message.empty() ? Frlk_Error::getErrorDescription(code) : message;
    {
        LastError &e = lastErrorStore();
        std::lock_guard<std::mutex> lock(e.mutex);
        e.code = code;
        e.description = description;
    }
    ThreadLastError &own = threadLastErrorStore();
    own.set = true;
    own.code = code;
    own.description = description;
    if (log) {
        Frlk_Log::write(Frlk_Log::Error, "error " + std::to_string(static_cast<int>(code)) + ": "
                                             + description + " (" + baseName(file) + ":"
                                             + std::to_string(line) + ")");
    }
}

Frlk_ErrorCode Frlk_Object::lastError()
{
    const ThreadLastError &own = threadLastErrorStore();
    if (own.set)
        return own.code;
    return mostRecentError();
}

std::string Frlk_Object::lastErrorDescription()
{
    const ThreadLastError &own = threadLastErrorStore();
    if (own.set)
        return own.code == Frlk_Error_NotSet ? Frlk_Error::getErrorDescription(Frlk_Error_NotSet) : own.description;
    return mostRecentErrorDescription();
}

Frlk_ErrorCode Frlk_Object::mostRecentError()
{
    LastError &e = lastErrorStore();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.code;
}

std::string Frlk_Object::mostRecentErrorDescription()
{
    LastError &e = lastErrorStore();
    std::lock_guard<std::mutex> lock(e.mutex);
    if (e.code == Frlk_Error_NotSet)
        return Frlk_Error::getErrorDescription(Frlk_Error_NotSet);
    return e.description;
}

void Frlk_Object::resetLastError()
{
    {
        LastError &e = lastErrorStore();
        std::lock_guard<std::mutex> lock(e.mutex);
        e.code = Frlk_Error_NotSet;
        e.description.clear();
    }
    ThreadLastError &own = threadLastErrorStore();
    own.set = false;
    own.code = Frlk_Error_NotSet;
    own.description.clear();
}
