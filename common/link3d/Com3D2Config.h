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

// The segments belong to one user and one desktop login: the key of a
// segment is keyPrefix(), its name ("Com3D2_DMX"...), ".u" and the
// effective user id, then, where there is a display, ".d" and the display's
// name without its screen (":1.0" and ":1" give "1"; characters other than
// letters, digits, "-" and "_" become "_"). userId and display are the key's
// inputs.
QString segmentKey(const QString &name, quint32 userId, const QString &display);
// The real name of a segment of a link run: the key above, ".", and 32
// hexadecimal digits of a hash of the run's token and the name, so that
// nobody without the token can tell a segment's name, not even from the
// name of another segment of the run (CLinkAnnouncement).
QString segmentKey(const QString &name, quint32 userId, const QString &display, const QString &token);
// This process's user and login, with the token announced now ("" when the
// runtime folder is refused or holds no announcement).
QString segmentKey(const QString &name);
// This process's effective user id and its display: DISPLAY, else
// WAYLAND_DISPLAY, read at every call.
quint32 currentUserId();
QString currentDisplay();

// Stamps of the segments: a monotonic clock shared by every process of the
// machine, in nanoseconds, so that stamps of the two sides compare directly.
quint64 counterNow();

} // namespace com3d2
