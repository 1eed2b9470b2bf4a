#include "CSpiDriverProfile.h"

#include <QJsonValue>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// Longest profile name kept from a file or a project.
constexpr int kSpiDriverProfileMaxName = 256;

quint32 spiDriverProfileNumber(const QString &text)
{
    bool ok = false;
    const quint32 v = text.toUInt(&ok);
    return ok ? v : 0;
}

bool spiDriverProfileReadString(const QJsonObject &o, const char *key, quint32 &field)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return false;
    field = spiDriverProfileNumber(v.toString());
    return true;
}

qint32 spiDriverProfileInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (v <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(v);
}

} // namespace

bool CSpiDriverProfile::matches(const CSpiDriverProfile &o) const
{
    if (protocol != o.protocol)
        return false;
    if (protocol == 1)
        return baudRate == o.baudRate;
    return bit0HighTime == o.bit0HighTime && bit1HighTime == o.bit1HighTime && bitTime == o.bitTime
           && resetTime == o.resetTime;
}

QString CSpiDriverProfile::toString() const
{
    return QStringList{QString::number(driver), QString::number(protocol == 1 ? baudRate : 0u),
                       QString::number(bit0HighTime), QString::number(bit1HighTime), QString::number(bitTime),
                       QString::number(resetTime), name, QString::number(origin)}
        .join(QLatin1Char('.'));
}

CSpiDriverProfile CSpiDriverProfile::fromString(const QString &text)
{
    CSpiDriverProfile p;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() <= 5)
        return p;
    p.origin = UserProfile;
    bool ok = false;
    p.driver = parts.at(0).toInt(&ok);
    if (!ok)
        p.driver = 0;
    p.baudRate = spiDriverProfileNumber(parts.at(1));
    p.bit0HighTime = spiDriverProfileNumber(parts.at(2));
    p.bit1HighTime = spiDriverProfileNumber(parts.at(3));
    p.bitTime = spiDriverProfileNumber(parts.value(4));
    p.resetTime = spiDriverProfileNumber(parts.value(5));
    p.protocol = p.baudRate != 0 ? 1 : 0;
    if (parts.size() >= 8) {
        p.name = parts.at(6).left(kSpiDriverProfileMaxName);
        p.origin = parts.at(7).toInt(&ok);
        if (!ok)
            p.origin = 0;
    }
    return p;
}

QJsonObject CSpiDriverProfile::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("Name"), name);
    o.insert(QStringLiteral("Driver"), driver);
    o.insert(QStringLiteral("Protocol"), protocol);
    o.insert(QStringLiteral("Baudrate"), QString::number(baudRate));
    o.insert(QStringLiteral("Bit0LH"), QString::number(bit0HighTime));
    o.insert(QStringLiteral("Bit1LH"), QString::number(bit1HighTime));
    o.insert(QStringLiteral("BitTime"), QString::number(bitTime));
    o.insert(QStringLiteral("Reset"), QString::number(resetTime));
    return o;
}

void CSpiDriverProfile::readJson(const QJsonObject &o)
{
    const QJsonValue n = o.value(QLatin1String("Name"));
    if (n.isString())
        name = n.toString().left(kSpiDriverProfileMaxName);
    const QJsonValue d = o.value(QLatin1String("Driver"));
    if (d.isDouble())
        driver = spiDriverProfileInt(d.toDouble());
    const QJsonValue p = o.value(QLatin1String("Protocol"));
    if (p.isDouble())
        protocol = spiDriverProfileInt(p.toDouble());
    spiDriverProfileReadString(o, "Baudrate", baudRate);
    spiDriverProfileReadString(o, "Bit0LH", bit0HighTime);
    spiDriverProfileReadString(o, "Bit1LH", bit1HighTime);
    spiDriverProfileReadString(o, "BitTime", bitTime);
    spiDriverProfileReadString(o, "Reset", resetTime);
}
