#include "Com3D2Config.h"

#include <QDebug>
#include <QMutex>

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

quint64 counterNow()
{
    // The system-wide monotonic clock (the same in every process).
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

} // namespace com3d2
