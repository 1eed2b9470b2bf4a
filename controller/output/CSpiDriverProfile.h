#pragma once

#include <QJsonObject>
#include <QString>

// How the chips of one LED-pixel bus are clocked: the library's driver and
// either a baud rate (clocked chips, protocol 1) or four bit timings in
// nanoseconds (timed one-wire chips, protocol 0).
class CSpiDriverProfile
{
public:
    enum Origin { LibraryPreset = 0, BuiltinFile = 1, UserProfile = 2 };

    qint32 driver = -1;
    // 0 timed, 1 clocked, -1 neither (the library numbers them the other way).
    qint32 protocol = 0;
    qint32 origin = LibraryPreset;
    quint32 baudRate = 0;
    quint32 bit0HighTime = 0;
    quint32 bit1HighTime = 0;
    quint32 bitTime = 0;
    quint32 resetTime = 0;
    QString name;

    // Same protocol and, for clocked chips, the same baud rate, else the same
    // four timings.
    bool matches(const CSpiDriverProfile &other) const;

    // "driver.baud.t0.t1.bit.reset.name.origin" (baud written only when
    // clocked, else 0).
    QString toString() const;
    static CSpiDriverProfile fromString(const QString &text);

    QJsonObject toJson() const;
    // Fields of another JSON type, or missing, keep their defaults.
    void readJson(const QJsonObject &object);
};
