#pragma once

// A sound file a test writes where the user would pick one.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>

namespace testsupport {

// Writes a mono 16-bit PCM WAV file, msecs long at 8 kHz: silence, or a
// square wave rising from 0 to the amplitude (0 to 32767) every second.
inline bool writeWav(const QString &path, int msecs, qint16 amplitude = 0, bool ramp = true)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 rate = 8000;
    const quint32 bytes = quint32(quint64(rate) * 2 * quint64(msecs) / 1000);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    for (quint32 i = 0; i < bytes / 2; ++i)
    {
        const qint16 level = ramp ? qint16(qint32(amplitude) * qint32(i % rate) / qint32(rate)) : amplitude;
        out << qint16((i / 20) % 2 ? level : -level);
    }
    return file.write(data) == data.size();
}

} // namespace testsupport
