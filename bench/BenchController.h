#pragma once

// What the benchmarks that run the real controller share: the large show
// they open, a home of its own for each launch (settings, data and a
// runtime folder), so that a launch reads nothing of the user's, and the
// CPU a launched controller takes, per process and per thread.

#include "CShow.h"
#include "CTrovaPro2Project.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2StartUp.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

// Writes the 17,000 RGB pars on 100 universes to path; false when it could
// not be written.
inline bool benchWriteParsShow(const QString &path)
{
    TrovaPro2StartUp::installModel();
    TrovaPro2DemoProject::Layout layout;
    layout.universes = 100;
    layout.fixtures = 100 * TrovaPro2DemoProject::MaxParsPerUniverse;
    layout.rgbPars = true;
    CTrovaPro2Project *project = TrovaPro2DemoProject::create(layout);
    const bool written = project && project->saveProjectFile(path);
    CShow::destroyCurrent();
    return written;
}

// The environment of a controller living in home, sending Art-Net to
// 127.0.0.1:artNetPort and listening on no port of its own. It is started
// as a user starts it: the first-run question and the device wizard come up
// as they would (neither holds the output).
inline QProcessEnvironment benchControllerEnvironment(const QTemporaryDir &home, quint16 artNetPort,
                                                      const QString &platform)
{
    {
        QSettings s(home.filePath(QStringLiteral("config/Tarvenholt/TrovaPro2/_global.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("output/artNetNode"), QStringLiteral("127.0.0.1:%1").arg(artNetPort));
        s.setValue(QStringLiteral("output/artNetListenPort"), 0);
        s.setValue(QStringLiteral("output/sacnListenPort"), 0);
    }
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return env;
}

// CPU time (user and system, every thread) a process has used, in seconds;
// negative when it cannot be read.
inline double benchProcessCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray line = stat.readAll();
    // The fields after the command name (which may hold spaces) start at
    // the state, field 3; utime and stime are fields 14 and 15.
    const int close = line.lastIndexOf(')');
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (close < 0 || fields.size() < 13)
        return -1.0;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// Time on a core each thread of a process has had, in seconds (the
// scheduler's nanosecond count, finer than the clock ticks of stat), summed
// per thread name (the pool's threads share one).
inline QMap<QString, double> benchThreadCpuSeconds(qint64 pid)
{
    QMap<QString, double> cpu;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!schedstat.open(QIODevice::ReadOnly) || !comm.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = schedstat.readAll().split(' ');
        const QString name = task == QString::number(pid) ? QStringLiteral("(GUI)")
                                                          : QString::fromUtf8(comm.readAll().trimmed());
        cpu[name] += fields.value(0).toDouble() / 1e9;
    }
    return cpu;
}

// " name share %," per thread of at least 0.01 %, the last comma dropped.
inline QString benchThreadShares(const QMap<QString, double> &shares)
{
    QString text;
    for (auto t = shares.begin(); t != shares.end(); ++t) {
        if (t.value() >= 0.01)
            text += QStringLiteral(" %1 %2 %,").arg(t.key()).arg(t.value(), 0, 'f', 2);
    }
    text.chop(1);
    return text;
}
