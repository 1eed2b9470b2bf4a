#pragma once

#include <QAtomicInteger>
#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// Decodes one audio file and feeds a sink until the file ends or stop() is
// asked. Control calls (start, stop, seek, volume, mute, pause) may come from
// any thread; the sink lives on this thread. position() is the clock: the
// position in milliseconds of the sample being heard.
class AudioPlaybackThread : public QThread
{
    Q_OBJECT

public:
    explicit AudioPlaybackThread(QObject *parent = nullptr);
    ~AudioPlaybackThread() override;

    // Set before start().
    void setFile(const QString &path) { m_path = path; }
    void setSilent(bool silent) { m_silent = silent; }
    void setDeviceId(const QByteArray &id) { m_deviceId = id; }
    // Where the next start() begins.
    void setStartPosition(qint64 ms) { m_startMs = qMax<qint64>(0, ms); }

    // Starts and waits until the thread runs.
    void startAndWait(QThread::Priority priority = QThread::InheritPriority);
    // Asks the loop to end and wakes it.
    void requestStop();
    // Mutes, queues a seek and restores the mute state from before once the
    // seek is done; seekFinished is emitted then.
    void requestSeek(qint64 ms);

    void setVolume(double volume) { m_volume.store(qMax(0.0, volume)); }
    double volume() const { return m_volume.load(); }
    void setMuted(bool muted) { m_muted.store(muted); }
    bool isMuted() const { return m_muted.load(); }
    void setPaused(bool paused);

    qint64 position() const { return m_positionMs.loadAcquire(); }
    void setPosition(qint64 ms) { m_positionMs.storeRelease(ms); }
    // Whether the last run went to a sound device (false: silent sink).
    bool usedDevice() const { return m_usedDevice.load(); }

signals:
    void seekFinished(qint64 position);
    // The sink could not be opened or the file could not be read.
    void playbackError(const QString &message);

protected:
    void run() override;

private:
    void scaleSamples(QByteArray &samples) const;

    QString m_path;
    QByteArray m_deviceId;
    bool m_silent;
    qint64 m_startMs;
    std::atomic<double> m_volume;
    std::atomic<bool> m_muted;
    std::atomic<bool> m_usedDevice;
    QAtomicInteger<qint64> m_positionMs;

    QMutex m_lock;
    QWaitCondition m_wake;
    bool m_stopRequested;
    bool m_started;
    qint64 m_seekTarget;
    bool m_seekPending;
    bool m_restoreMute;
    bool m_pausePending;
    bool m_paused;
};
