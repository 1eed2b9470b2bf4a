#pragma once

#include <QString>

namespace testsupport {

// A small disk of the test process's own: a memory file system of the size
// asked for, mounted on a fresh folder in a mount namespace of the process's
// own, so that nothing outside the process sees it and it goes with the
// process. A test of what a full disk does writes there until it is full.
// Entered from main() before any thread starts (a namespace is the caller
// thread's otherwise). It needs the right to make a mount namespace: root,
// or unprivileged user namespaces; otherwise start() is false and error()
// says why.
class OwnDisk
{
public:
    OwnDisk() = default;
    ~OwnDisk();
    OwnDisk(const OwnDisk &) = delete;
    OwnDisk &operator=(const OwnDisk &) = delete;

    bool start(qint64 bytes);
    // The folder the disk is mounted on ("" before start()).
    QString path() const { return m_path; }
    QString error() const { return m_error; }

    // The disk started last in this process, or null.
    static OwnDisk *current();

private:
    QString m_path;
    QString m_error;
    bool m_mounted = false;
};

} // namespace testsupport
