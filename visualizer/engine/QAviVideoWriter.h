#pragma once

#include "gwavi.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class QImage;
class QPixmap;

// A movie file of compressed frames (Motion-JPEG by default) with an
// optional PCM sound track, for the Qt side of the visualizer. The file
// takes the place of any file of that name only when close() succeeds; a
// failed write ends the movie (nothing is left on disk) and errorString()
// says why.
class QAviVideoWriter : public QObject
{
    Q_OBJECT

public:
    QAviVideoWriter(const QString &fileName, const QSize &size, int framesPerSecond, const QString &fourcc);
    ~QAviVideoWriter() override;

    bool open();
    bool isOpen() const { return m_gwavi != nullptr; }
    bool addFrame(const char *data, qint64 length);
    bool addFrame(const QImage &image, const char *format, int quality);
    bool addFrame(const QPixmap &pixmap, const char *format, int quality);
    bool addAudioFile(const QString &path);
    bool close();
    // Drops the movie without writing anything over the file.
    void cancel();

    void setAudioFile(const QString &path) { m_audioFile = path; }
    bool setFourcc(const QString &fourcc);
    bool setSize(const QSize &size);
    int audioChannels() const;
    int audioBitsPerSample() const;
    int audioSampleRate() const;
    int frameCount() const { return m_frames; }
    QString fourcc() const { return m_fourcc; }
    QString errorString() const { return m_error; }

    static bool isKnownFourcc(const QString &fourcc);
    static QStringList supportedAudioFormats() { return {QStringLiteral("WAV")}; }
    static QStringList supportedVideoFormats() { return {QStringLiteral("AVI")}; }

    // Reads the audio file's WAVE header: "RIFF", "WAVE", a PCM "fmt "
    // chunk and a "data" chunk, whose samples are what the movie gets.
    bool readWavInfo();

private:
    bool addAudioSamples(const QString &path);
    void failed(const QString &why);

    QString m_fileName;
    QString m_audioFile;
    QString m_fourcc;
    QSize m_size;
    int m_fps = 25;
    int m_frames = 0;
    int m_audioByteRate = 0;
    gwavi *m_gwavi = nullptr;
    gwavi_audio m_audio;
    qint64 m_dataOffset = 0;
    qint64 m_dataSize = 0;
    QString m_error;
};
