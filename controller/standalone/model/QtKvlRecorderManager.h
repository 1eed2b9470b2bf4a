#pragma once

#include "DmxFrameList.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class CFixtureBeam;
class CSADevice;
class CStepRecorded;
class CTimeLine;
class ISARecorderHardware;
class ISARecorderRack;
class QDataStream;
class QFile;

// The process-wide recorder of DMX input. The controller creates it once at
// start-up ("Initializing hardware") and deletes it at exit, right after the
// hardware output manager; the constructor registers the instance, the
// destructor withdraws it.
//
// It records the DMX that a device receives on its input ports while a
// timeline plays: the ports recorded are the device's DMX ports whose
// direction is input when the recording starts (the user sets them in the
// Outputs tab; a recording changes no port's direction), each into the show
// universe the timeline's mapping gives it. The frames arriving on the
// hardware library's thread are copied under the recorder's own mutex into
// the frame of the current 40 ms tick, and each finished tick frame is
// appended to a temporary step file in the user's application-data folder.
// Only changed frames arrive, so when the recording stops, the last frame is
// written and a closing record at the stop's tick keeps it until then; on
// the GUI thread the file is turned into recorded steps, runs of identical
// frames merged, lasting as long as the recording did (none when nothing
// was received). A universe that did not change during a tick keeps its
// last values.
// A recording stops by itself after MaxRecordedMsecs, with a message. The
// file is removed when the recorder moves to another rack (or none).
class QtKvlRecorderManager : public QObject
{
public:
    // The longest recording (30 minutes).
    static constexpr qint64 MaxRecordedMsecs = 30 * 60 * 1000;
    static constexpr int TickMsecs = 40;
    static constexpr int LogLimit = 50;
    static constexpr int ChannelCount = 512;
    // Show universes a recording holds at most (a record counts them in a
    // byte).
    static constexpr int MaxRecordedUniverses = 255;

    QtKvlRecorderManager();
    ~QtKvlRecorderManager() override;

    // The recorder, or null before it exists and after it is gone.
    static QtKvlRecorderManager *instance();

    // Not owned; null leaves every recording without a device.
    void setHardware(ISARecorderHardware *hardware) { m_hardware = hardware; }
    ISARecorderHardware *hardware() const { return m_hardware; }
    // Milliseconds of a monotonic clock (tests give their own).
    void setClock(const std::function<qint64()> &clock);

    bool isRecording() const;
    ISARecorderRack *rack() const { return m_rack; }
    CSADevice *device() const { return m_device; }
    QList<CFixtureBeam *> targetBeams() const { return m_targetBeams; }
    QList<int> usedUniverses() const { return m_usedUniverses; }
    // The temporary step file; empty before the first recording.
    QString filePath() const;
    QStringList logLines() const;

    // Another rack than the current one resets the recorder first.
    void setRack(ISARecorderRack *rack);
    // Not recording, no frame yet, no target beams, the step file removed.
    void reset();
    bool computeForDevice(CSADevice *device);
    bool computeUniverseMap();
    // For each own universe i of the device "i=t": recorded into show
    // universe t (0-based; negative: not recorded), from the timeline's
    // input configuration, else the universe's target.
    static QStringList universeMapping(const CSADevice *device, const CTimeLine *timeline);
    QStringList universeMapping() const;

    // One port a recording takes: its position among the device's own
    // ports and the show universe (0-based) it is recorded into.
    struct RecordedPort
    {
        int position = 0;
        int universe = 0;
        bool operator==(const RecordedPort &o) const { return position == o.position && universe == o.universe; }
    };
    // The ports a recording of the device for the timeline takes if it
    // starts now: its own DMX ports whose direction is input and that the
    // mapping sends to a show universe the recording holds, in port order.
    static QList<RecordedPort> recordedPorts(const CSADevice *device, const CTimeLine *timeline);
    // Show universes a recording holds (the show's universe bound, within
    // one byte).
    static int recordedUniverseLimit();

    // False when nothing could start (no device connected, no input port
    // to record, no file).
    bool startRecording();
    // A frame received on an input universe (library thread): its first
    // 512 values are copied; a universe the map does not record is ignored.
    void onDmxInput(const void *universe, const unsigned char *data, int size);
    void stopRecording();
    // The recording as steps owned by the caller; threshold: percent of a
    // channel's range within which frames count as alike.
    QList<CStepRecorded *> generateSteps(double threshold);
    // Merges runs of alike steps (those left out are deleted).
    static QList<CStepRecorded *> compressSteps(const QList<CStepRecorded *> &steps, int threshold);

    void log(const QString &text);

private:
    qint64 elapsedMsecs() const;
    // Under the mutex.
    void writeFrame();
    void storeUniverse(int universe, const unsigned char *data, int size);
    // Writes the frame collected and closes the file; the recording ends
    // at that tick (the last frame held until then).
    void closeRecording(qint64 endTick);
    // A recording that stopped by itself (past its longest time, or its
    // data could not be written): the user told.
    void stopAtLimit(bool writeFailed);

    mutable QMutex m_mutex;
    QStringList m_logLines;
    ISARecorderRack *m_rack = nullptr;
    CSADevice *m_device = nullptr;
    ISARecorderHardware *m_hardware = nullptr;
    QHash<const void *, int> m_universeMap;
    QList<int> m_usedUniverses;
    std::function<qint64()> m_clock;
    QElapsedTimer m_defaultClock;
    qint64 m_clockStart = 0;
    bool m_recording = false;
    bool m_generating = false;
    qint64 m_tick = -1;
    DmxFrameList m_frame;
    QList<CFixtureBeam *> m_targetBeams;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QDataStream> m_stream;
};
