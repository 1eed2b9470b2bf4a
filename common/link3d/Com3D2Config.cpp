#include "Com3D2Config.h"

#include "CLinkAnnouncement.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QMutex>

#include <unistd.h>

#include <atomic>
#include <chrono>

namespace {

std::atomic<int> g_com3d2LogLevel{1};

QMutex &com3d2ConfigMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &com3d2PrefixStore()
{
    static QString prefix = QString::fromLocal8Bit(qgetenv("COM3D2_KEY_PREFIX"));
    return prefix;
}

} // namespace

namespace com3d2 {

int logLevel()
{
    return g_com3d2LogLevel.load(std::memory_order_relaxed);
}

void setLogLevel(int level)
{
    g_com3d2LogLevel.store(level, std::memory_order_relaxed);
}

void logDebug(const QString &line)
{
    if (logLevel() == 0)
        qDebug().noquote() << line;
}

void logWarning(const QString &line)
{
    const int level = logLevel();
    if (level == 0 || level == 1)
        qWarning().noquote() << line;
}

QString keyPrefix()
{
    QMutexLocker lock(&com3d2ConfigMutex());
    return com3d2PrefixStore();
}

void setKeyPrefix(const QString &prefix)
{
    QMutexLocker lock(&com3d2ConfigMutex());
    com3d2PrefixStore() = prefix;
}

QString segmentKey(const QString &name, quint32 userId, const QString &display)
{
    QString key = keyPrefix() + name + QStringLiteral(".u") + QString::number(userId);
    // "host:1.0" names display 1 of host; the screen does not matter.
    QString login = display;
    const int colon = login.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const int dot = login.indexOf(QLatin1Char('.'), colon);
        if (dot >= 0)
            login.truncate(dot);
        login.remove(colon, 1);
    }
    if (login.isEmpty())
        return key;
    for (QChar &c : login) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!plain)
            c = QLatin1Char('_');
    }
    // Far inside the system's limit of 255 bytes for a name.
    return key + QStringLiteral(".d") + login.left(64);
}

QString segmentKey(const QString &name, quint32 userId, const QString &display, const QString &token)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(token.toLatin1());
    hash.addData("/", 1);
    hash.addData(name.toUtf8());
    return segmentKey(name, userId, display) + QLatin1Char('.')
           + QString::fromLatin1(hash.result().toHex().left(32));
}

QString segmentKey(const QString &name)
{
    const QString display = currentDisplay();
    const QString token = CLinkAnnouncement::currentToken(display);
    return token.isEmpty() ? QString() : segmentKey(name, currentUserId(), display, token);
}

quint32 currentUserId()
{
    return quint32(geteuid());
}

QString currentDisplay()
{
    const QByteArray x11 = qgetenv("DISPLAY");
    if (!x11.isEmpty())
        return QString::fromLocal8Bit(x11);
    return QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY"));
}

quint64 counterNow()
{
    // The system-wide monotonic clock (the same in every process).
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

} // namespace com3d2
