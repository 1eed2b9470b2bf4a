#include "Frlk_Log.h"

#include <mutex>
#include <ostream>

namespace {

struct LogStreams
{
    std::mutex mutex;
    std::ostream *streams[3] = {nullptr, nullptr, nullptr};
};

LogStreams &logStreams()
{
    static LogStreams s;
    return s;
}

const char *prefixFor(Frlk_Log::Level level)
{
    switch (level) {
    case Frlk_Log::Error: return "[Frlk][error] ";
    case Frlk_Log::Warning: return "[Frlk][warning] ";
    case Frlk_Log::Info: return "[Frlk][info] ";
    }
    return "[Frlk] ";
}

} // namespace

void Frlk_Log::setStream(Level level, std::ostream *stream)
{
    LogStreams &s = logStreams();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.streams[level] = stream;
}

void Frlk_Log::resetToDefault()
{
    LogStreams &s = logStreams();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto &stream : s.streams)
        stream = nullptr;
}

void Frlk_Log::write(Level level, const std::string &line)
{
    LogStreams &s = logStreams();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::ostream *out = s.streams[level];
    if (!out)
        return;
    *out << prefixFor(level) << line << '\n';
    out->flush();
}
