#pragma once

#include <QAtomicInteger>
#include <QColor>
#include <QFileInfo>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <atomic>

class AudioPlaybackThread;
class AudioFileObjectLoadWorker;

// One audio file as media blocks play it: plays it through an audio output,
// seeks, mutes and sets the volume, reports its duration and draws its
// waveform for the timeline.
//
// Decoding goes through FFmpeg on a playback thread of the object's own;
// the sound goes to the system's audio device through Qt Multimedia, or to
// a silent output that keeps the pace of the samples without a device. The
// silent output is taken when the system has no audio output device, when
// setSilentOutput(true) was called, or when the environment variable
// TROVA_SILENT_AUDIO is set to 1.
//
// The control calls (play, stop, seek, setMute, setVolume, isPlaying,
// position) may come from the engine thread; the object itself stays on the
// thread that made it. A file that cannot be opened is logged ("Failed to
// load file " and the path): its duration is 0 and play() does nothing.
//
// With the waveform option the file's samples are read once in the
// background (Qt's global thread pool) to build the waveform peaks; without
// it they are read on the first waveformPixmap() call. With the tempo option
// the same background pass estimates the tempo (TempoEstimator, channels
// mixed to one); without it tempo() estimates it on the first call, in the
// calling thread. A running analysis never holds the tempo lock while it
// decodes or estimates, so tempo() from another thread only waits for the
// pass to end.
class AudioFileObject : public QObject
{
    Q_OBJECT

public:
    AudioFileObject(const QFileInfo &file, bool waveform = false, bool tempo = false);
    explicit AudioFileObject(const QString &path, bool waveform = false, bool tempo = false);
    ~AudioFileObject() override;

    // "MP3", "M4A", "WAV", "FLAC".
    static QStringList supportedFormats();
    // " *.MP3 *.M4A *.WAV *.FLAC".
    static QString fileFilter();

    static void setSilentOutput(bool silent);
    static bool silentOutput();

    QString fileName() const { return m_fileName; }
    QString absoluteFilePath() const { return m_path; }
    // Whether the file could be opened for playback.
    bool isLoaded() const { return m_loaded; }
    QString errorString() const { return m_error; }

    // Milliseconds; 0 when the file gives none or cannot be read.
    qint64 duration() const { return m_durationMs; }
    int sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channels; }

    bool isPlaying() const;
    // Starts playing from the position of the last seek (0 at first).
    void play(QThread::Priority priority = QThread::InheritPriority);
    // Waits for the playback thread to end (at most 500 ms).
    void stop();
    // Only while playing: mutes, seeks (negative counts as 0) and restores
    // the mute state when the seek is done.
    void seek(qint64 ms);
    // Seeks to duration x ratio while playing and answers 0; when not
    // playing answers duration x ratio without an output, else 0.
    qint64 seekToRatio(double ratio);
    void setMute(bool mute);
    bool isMuted() const;
    // Ignored when the output is closed; never below 0 (1.0 is full level).
    void setVolume(double volume);
    double volume() const;
    // x <= 0 pauses, a positive x resumes (the speed itself stays 1).
    void setSpeed(double speed);
    double speed() const { return m_speed; }
    // Milliseconds of the sample being heard.
    qint64 position() const;

    // -1 closes the output, 0 the default device, k the device k - 1 of
    // the listed audio output devices. True when the output is open.
    bool setOutputDevice(int index);
    int outputDevice() const { return m_outputDevice; }
    bool isOutputOpen() const { return m_outputOpen; }
    // Whether the last playback went to a sound device.
    bool playsOnDevice() const;

    QPixmap waveformPixmap(float start, float end, int width, int height);
    QPixmap waveformPixmap(int width, int height);
    void setWaveformColor(const QColor &color);
    QColor waveformColor() const { return m_waveformColor; }
    bool isWaveformLoaded() const { return m_waveformLoaded.load(); }
    QVector<float> waveformPeaks() const;

    // Beats per minute; 0 when the file is too short or has no beat.
    double tempo();
    void setTempo(double tempo);
    bool isTempoComputed() const;

    // Runs the analysis the flags ask for in the calling thread.
    void analyse(bool waveform, bool tempo);

    // The largest waveform a file builds (peaks of one millisecond).
    static constexpr int MaxPeaks = 24 * 3600 * 1000;
    // The most pixels a waveform pixmap has on a side.
    static constexpr int MaxPixmapSide = 16384;

signals:
    void waveformLoaded();
    void bpmCalculated();
    void positionChanged(qint64 position);
    void bpmCalculationChanged(float fRatio);

public slots:
    void stopFromDemuxerThread();
    void startNotifyTimer();
    void stopNotifyTimer();
    void seekFinished(qint64 position);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class AudioFileObjectLoadWorker;

    void setupPlayback();
    void workerDone();
    // Reads the waveform now when no background read was asked for.
    bool ensureWaveform();

    QString m_fileName;
    QString m_path;
    QString m_error;
    bool m_loaded;
    qint64 m_durationMs;
    int m_sampleRate;
    int m_channels;

    AudioPlaybackThread *m_playback;
    int m_notifyTimer;
    std::atomic<bool> m_savedMute;
    std::atomic<bool> m_seeking;
    int m_outputDevice;
    bool m_outputOpen;
    double m_speed;

    mutable QMutex m_sampleLock;
    mutable QMutex m_tempoLock;
    // Held for a whole analysis pass: one pass at a time.
    QMutex m_analysisLock;
    QVector<float> m_peaks;
    QPixmap m_pixmap;
    float m_keyStart;
    float m_keyEnd;
    int m_keyWidth;
    int m_keyHeight;
    QColor m_waveformColor;
    bool m_waveformOption;
    bool m_tempoOption;
    std::atomic<bool> m_waveformLoaded;
    bool m_tempoComputed;
    double m_tempo;
    std::atomic<bool> m_abort;

    // The background analysis: queued worker, and whether it has ended.
    AudioFileObjectLoadWorker *m_worker;
    QMutex m_workerLock;
    QWaitCondition m_workerEnded;
    bool m_workerRunning;
};
