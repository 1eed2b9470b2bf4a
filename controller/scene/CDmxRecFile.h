#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One recorded-DMX file (".drec") read whole: its header values and its
// frames, each frame holding 512 channel bytes per universe, universe 1
// first. The file is outside input: every count and size is bounded, the
// frame period is an unsigned byte, and a damaged file (a slice that does
// not decipher completely included, as with a wrong master key) is refused
// as a whole: no frame of it is handed on.
struct CDmxRecRecording
{
    QString name;
    int framePeriodMs = 0;
    QDateTime date;
    quint32 lengthMs = 0;
    int universes = 0;
    QList<QByteArray> frames;
};

class CDmxRecFile
{
public:
    // Universes one recording may carry.
    static constexpr int MaxUniverses = 100;
    // The largest file and the largest body after decompression read.
    static constexpr qint64 MaxFileSize = 256LL << 20;
    static constexpr qint64 MaxBodySize = 512LL << 20;
    // Frames one recording may carry (over 2.5 hours at 40 ms).
    static constexpr int MaxFrames = 250000;
    static constexpr int SliceSize = 512;

    // Header only: no frames are read (the recording then stands for one
    // step of its whole length). False, with a message in error and the
    // recording untouched, when the file cannot be used.
    static bool read(const QString &path, bool headerOnly, const QByteArray &masterKey, CDmxRecRecording &recording,
                     QString *error = nullptr);
};
