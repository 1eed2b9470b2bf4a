#include "OwnDisplay.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace testsupport {

namespace {
// What the window manager prints once it manages the display.
const char *const kManagingLine = "own-display: managing";
} // namespace

OwnDisplay::~OwnDisplay()
{
    for (QProcess *p : {&windowManager, &server}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(10000))
            p->kill();
        p->waitForFinished(10000);
    }
}

bool OwnDisplay::start(bool withWindowManager, const QSize &screen)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return false;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1: the server picks a free display and writes its number
    // once it takes connections.
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server.waitForStarted(30000))
        return false;
    QByteArray number;
    QDeadlineTimer deadline(30000);
    while (!number.contains('\n') && !deadline.hasExpired() && server.state() == QProcess::Running) {
        server.waitForReadyRead(int(qMin<qint64>(1000, deadline.remainingTime())));
        number += server.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return false;
    name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    if (withWindowManager)
        m_managed = startWindowManager();
    return true;
}

bool OwnDisplay::startWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty() || !m_home.isValid())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name);
    // The system's default configuration, whatever the user's is; its
    // session files go to a folder of its own.
    for (const char *folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(folder), m_home.path());
    windowManager.setProcessEnvironment(env);
    // Its errors are not passed on: a window manager left running after a
    // test that died would hold the test runner's output open, and the
    // runner would wait for it to the end of its time limit.
    windowManager.setProcessChannelMode(QProcess::SeparateChannels);
    windowManager.setStandardErrorFile(QProcess::nullDevice());
    // The start-up command runs once the window manager manages the display.
    windowManager.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                  QStringLiteral("echo ") + QString::fromLatin1(kManagingLine)});
    if (!windowManager.waitForStarted(30000))
        return false;
    QByteArray out;
    QDeadlineTimer deadline(30000);
    while (!out.contains(kManagingLine) && !deadline.hasExpired()
           && windowManager.state() == QProcess::Running) {
        windowManager.waitForReadyRead(int(qMin<qint64>(1000, deadline.remainingTime())));
        out += windowManager.readAllStandardOutput();
    }
    return out.contains(kManagingLine);
}

bool OwnDisplay::startForThisProcess(bool withWindowManager, const QSize &screen)
{
    if (!start(withWindowManager, screen))
        return false;
    qputenv("DISPLAY", name.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

} // namespace testsupport
