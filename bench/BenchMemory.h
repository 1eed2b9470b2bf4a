#pragma once

// The process's resident memory as the kernel counts it, for the
// benchmarks that report what a run takes.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace BenchMemory {

// "VmRSS:" (resident now) or "VmHWM:" (peak) of this process, in MB; -1
// when unknown.
inline double residentMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1.0;
}

// Starts the peak resident memory ("VmHWM") afresh from the memory
// resident now; false where the kernel does not let it.
inline bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace BenchMemory
