#pragma once

// Click tracks and silence for the tempo tests, as float samples and as
// 16-bit PCM WAV files.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>
#include <QVector>
#include <QtEndian>

#include <cmath>

namespace TempoTest {

// Mono click track: every beat a 15 ms burst of decaying noise (a fixed
// pseudo-random sequence, so every run hears the same track).
inline QVector<float> clickTrack(double bpm, int sampleRate, double seconds, float level = 0.8f)
{
    const int total = int(seconds * sampleRate);
    QVector<float> samples(total, 0.0f);
    const double period = 60.0 / bpm * sampleRate;
    const int burst = sampleRate * 15 / 1000;
    quint32 noise = 0x12345678u;
    for (int beat = 0;; ++beat) {
        const int start = int(std::lround(beat * period));
        if (start >= total)
            break;
        for (int j = 0; j < burst && start + j < total; ++j) {
            noise = noise * 1664525u + 1013904223u;
            const float white = float(int(noise >> 8) - (1 << 23)) / float(1 << 23);
            samples[start + j] = level * white * std::exp(-float(j) / float(burst / 4));
        }
    }
    return samples;
}

// Interleaves a mono signal into channels copies (channel c at 1/(c+1) level).
inline QVector<float> toChannels(const QVector<float> &mono, int channels)
{
    QVector<float> out(mono.size() * channels);
    for (int i = 0; i < mono.size(); ++i) {
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = mono[i] / float(c + 1);
    }
    return out;
}

inline QByteArray wav16(const QVector<float> &interleaved, int sampleRate, int channels)
{
    QByteArray data;
    data.reserve(interleaved.size() * 2);
    for (float v : interleaved) {
        const float clamped = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
        char bytes[2];
        qToLittleEndian<qint16>(qint16(std::lround(clamped * 32767.0f)), bytes);
        data.append(bytes, 2);
    }
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + data.size());
    s.writeRawData("WAVE", 4);
    s.writeRawData("fmt ", 4);
    s << quint32(16) << quint16(1) << quint16(channels) << quint32(sampleRate)
      << quint32(sampleRate * channels * 2) << quint16(channels * 2) << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(data.size());
    s.writeRawData(data.constData(), data.size());
    return out;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace TempoTest
