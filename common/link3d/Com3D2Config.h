#pragma once

#include <QString>
#include <QtGlobal>

// Process-wide settings of the visualizer link: its log level, the prefix of
// its segment keys and the clock that stamps the segments.
namespace com3d2 {

// Warnings are written at levels 0 and 1, debug lines at 0 only, nothing at
// other values. 1 unless set.
int logLevel();
void setLogLevel(int level);
// Lines begin "Com3D2 : " (the caller's text holds it).
void logDebug(const QString &line);
void logWarning(const QString &line);

// Put before every segment key. Empty unless set here or, read once at first
// use, by the environment variable COM3D2_KEY_PREFIX; lets several links
// (tests running side by side) keep their segments apart.
QString keyPrefix();
void setKeyPrefix(const QString &prefix);

// Stamps of the segments: a monotonic clock shared by every process of the
// machine, in nanoseconds, so that stamps of the two sides compare directly.
quint64 counterNow();

} // namespace com3d2
