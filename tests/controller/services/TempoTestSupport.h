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

// Mono dance loop: a kick on every beat (a falling 150-to-50 Hz sine),
// a snare on beats 2 and 4 (noise over 190 Hz) and a closed hi-hat on every
// eighth (differenced noise), one bar repeated, with a fixed noise sequence.
inline QVector<float> danceLoop(double bpm, int sampleRate, double seconds)
{
    const int total = int(seconds * sampleRate);
    QVector<float> samples(total, 0.0f);
    const double eighth = 30.0 / bpm * sampleRate;
    quint32 noise = 0x2468ace1u;
    const auto white = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return float(int(noise >> 8) - (1 << 23)) / float(1 << 23);
    };
    const int hat = sampleRate * 30 / 1000;
    const int kick = sampleRate * 200 / 1000;
    const int snare = sampleRate * 120 / 1000;
    for (int e = 0;; ++e) {
        const int start = int(std::lround(e * eighth));
        if (start >= total)
            break;
        for (int j = 0; j < hat && start + j < total; ++j)
            samples[start + j] += 0.125f * (white() - white()) * std::exp(-float(j) / float(hat / 5));
        if (e % 2 == 0) {
            for (int j = 0; j < kick && start + j < total; ++j) {
                const double t = double(j) / sampleRate;
                const double f = 50.0 + 100.0 * std::exp(-t * 30.0);
                samples[start + j] += 0.8f * float(std::sin(2.0 * M_PI * f * t) * std::exp(-t * 12.0));
            }
        }
        if (e % 8 == 2 || e % 8 == 6) {
            for (int j = 0; j < snare && start + j < total; ++j) {
                const double t = double(j) / sampleRate;
                samples[start + j] +=
                    0.5f * float((0.6 * white() + 0.4 * std::sin(2.0 * M_PI * 190.0 * t)) * std::exp(-t * 25.0));
            }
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
