#pragma once

// The controller program run as a user runs it: a home folder of its own
// with the settings file naming an Art-Net and an sACN node on 127.0.0.1
// (two sockets of the test), and what those nodes received.

#include "OwnDisplay.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QVariantMap>
#include <QVector>
#include <QtTest>

#include "OwnDisplay.h"

namespace controllerruntest {

struct Frames
{
    QHash<int, QByteArray> artNet; // port address -> last ArtDmx data
    int artSync = 0;
    QHash<int, QByteArray> sacn; // universe -> last data
    int sacnTerminated = 0; // sACN packets with the stream-terminated option
    // With a clock (Run::clock): when each frame arrived (its milliseconds),
    // and the first Art-Net packet of any kind (-1: none yet).
    QHash<int, QVector<qint64>> artNetTimes;
    QHash<int, QVector<qint64>> sacnTimes;
    qint64 firstPacket = -1;

    // Frames of one universe that arrived in [from, to) milliseconds.
    static int countIn(const QVector<qint64> &times, qint64 from, qint64 to)
    {
        int n = 0;
        for (qint64 t : times)
            n += t >= from && t < to ? 1 : 0;
        return n;
    }
};

// Two receivers on 127.0.0.1 and a home folder whose settings name them.
struct Run
{
    QTemporaryDir home;
    QUdpSocket artNetSocket;
    QUdpSocket sacnSocket;
    Frames frames;
    // Set to time the frames (Frames::artNetTimes...).
    const QElapsedTimer *clock = nullptr;

    // False when a socket or the folder could not be made. extra: further
    // settings (key -> value) of the controller.
    bool setUp(const QVariantMap &extra = QVariantMap(), bool nameNodes = true)
    {
        if (!home.isValid() || !artNetSocket.bind(QHostAddress(QHostAddress::LocalHost), 0)
            || !sacnSocket.bind(QHostAddress(QHostAddress::LocalHost), 0))
            return false;
        {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            if (nameNodes) {
                settings.setValue(QStringLiteral("output/artNetNode"),
                                  QStringLiteral("127.0.0.1:%1").arg(artNetSocket.localPort()));
                settings.setValue(QStringLiteral("output/sacnNode"),
                                  QStringLiteral("127.0.0.1:%1").arg(sacnSocket.localPort()));
            }
            settings.setValue(QStringLiteral("output/artNetListenPort"), 0);
            settings.setValue(QStringLiteral("output/sacnListenPort"), 0);
            settings.setValue(QStringLiteral("QUICKSTART_FirstAsk"), false);
            // The device wizard (which holds the output while open) does not
            // come up by itself when the devices are found.
            settings.setValue(QStringLiteral("devices/skipAskImport"), true);
            for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
                settings.setValue(it.key(), it.value());
        }
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        return QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString settingsPath() const { return home.filePath(QStringLiteral("config/Tarvenholt/TrovaPro2/_global.ini")); }
    quint16 artNetPort() const { return artNetSocket.localPort(); }
    quint16 sacnPort() const { return sacnSocket.localPort(); }

    // The program's environment: this home, the platform given (offscreen
    // unless a display is named).
    QProcessEnvironment environment(const QString &display = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("TROVAPRO2_NO_QUICKSTART"), QStringLiteral("1"));
        if (display.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
        }
        return env;
    }

    // Reads what the two nodes received so far.
    void read()
    {
        while (artNetSocket.hasPendingDatagrams()) {
            QByteArray d(int(artNetSocket.pendingDatagramSize()), '\0');
            artNetSocket.readDatagram(d.data(), d.size());
            if (!d.startsWith(QByteArray("Art-Net\0", 8)) || d.size() < 12)
                continue;
            const qint64 now = clock ? clock->elapsed() : 0;
            if (frames.firstPacket < 0)
                frames.firstPacket = now;
            const int opCode = quint8(d.at(8)) | (quint8(d.at(9)) << 8);
            if (opCode == 0x5000 && d.size() >= 18 + 512) {
                const int address = quint8(d.at(14)) | (quint8(d.at(15)) << 8);
                frames.artNet[address] = d.mid(18, 512);
                frames.artNetTimes[address].append(now);
            } else if (opCode == 0x5200)
                ++frames.artSync;
        }
        while (sacnSocket.hasPendingDatagrams()) {
            QByteArray d(int(sacnSocket.pendingDatagramSize()), '\0');
            sacnSocket.readDatagram(d.data(), d.size());
            if (d.size() < 126)
                continue;
            // Framing layer options: bit 6, stream terminated.
            if (quint8(d.at(112)) & 0x40)
                ++frames.sacnTerminated;
            else if (d.size() == 638) {
                const int universe = (quint8(d.at(113)) << 8) | quint8(d.at(114));
                frames.sacn[universe] = d.mid(126);
                frames.sacnTimes[universe].append(clock ? clock->elapsed() : 0);
            }
        }
    }
};

// A display of the test's own, with the window manager when asked for.
using OwnDisplay = testsupport::OwnDisplay;

inline bool lit(const QByteArray &universe)
{
    return universe.size() == 512 && universe.count('\0') < 512;
}

inline bool dark(const QByteArray &universe)
{
    return universe.size() == 512 && universe.count('\0') == 512;
}

// Stops the controller with SIGTERM and answers its output; exit code 0
// and the shut-down lines are checked by the caller.
inline QString stop(QProcess &controller)
{
    controller.terminate();
    if (!controller.waitForFinished(30000))
        controller.kill();
    return QString::fromLocal8Bit(controller.readAll());
}

// The lines of an orderly shut-down, in order, and the tick count line.
// Empty when all are there; else what is missing.
inline QString missingShutDownLines(const QString &out)
{
    const QStringList steps = {QStringLiteral("Shut-down: engine stopped"), QStringLiteral("Shut-down: devices closed"),
                               QStringLiteral("Shut-down: managers deleted"),
                               QStringLiteral("Shut-down: timing dialogs closed"),
                               QStringLiteral("Shut-down: project released")};
    int at = 0;
    for (const QString &step : steps) {
        const int found = out.indexOf(step, at);
        if (found < 0)
            return step;
        at = found + step.size();
    }
    if (!out.contains(QRegularExpression(QStringLiteral("TrovaPro2: [1-9][0-9]* engine ticks"))))
        return QStringLiteral("TrovaPro2: <n> engine ticks");
    return QString();
}

// The controller's end once it was told to stop (or lost its display): it
// finishes and exits normally with code 0 after the shut-down lines in
// order. Fails the calling test otherwise.
inline void verifyOrderlyExit(QProcess &controller)
{
    QVERIFY(controller.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(controller.readAll());
    QCOMPARE(controller.exitStatus(), QProcess::NormalExit);
    QVERIFY2(controller.exitCode() == 0, qPrintable(out));
    const QString missing = missingShutDownLines(out);
    QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral(" missing or out of order:\n") + out));
}

} // namespace controllerruntest
