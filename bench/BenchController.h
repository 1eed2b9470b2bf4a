#pragma once

// What the benchmarks that run the real controller share: the large show
// they open, and a home of its own for each launch (settings, data and a
// runtime folder), so that a launch reads nothing of the user's.

#include "CShow.h"
#include "CTrovaPro2Project.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2StartUp.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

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
