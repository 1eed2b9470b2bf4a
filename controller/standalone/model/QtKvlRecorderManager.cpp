/*
 * Records incoming DMX frames into a temporary file and turns that file into a list of recorded
 * steps. computeForDevice() first maps the device's input universes to show universes;
 * startRecording() refuses to run without that map. onDmxInput() then collects universes in
 * m_frame and writes one record per tick in which something arrived, until stopRecording(), the
 * time limit or a write error closes the file. generateSteps() reads the records back and
 * compressSteps() merges neighbours that are equal or close. m_mutex guards the state shared
 * between the input callbacks and the other methods, and m_tick is -1 until a recording has its
 * first frame.
 */
#include "QtKvlRecorderManager.h"

#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "CSADevice.h"
#include "CSADeviceUniverse.h"
#include "CShow.h"
#include "CStepRecorded.h"
#include "CTimeLine.h"
#include "ISARecorderHardware.h"
#include "ISARecorderRack.h"
#include "KVLTime.h"
#include "QKvlApplication.h"
#include "QtKvlWord.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QMutexLocker>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

std::atomic<QtKvlRecorderManager *> g_recorderManagerInstance{nullptr};

constexpr qint64 kRecorderMaxTicks = QtKvlRecorderManager::MaxRecordedMsecs / QtKvlRecorderManager::TickMsecs;

// The last "="-part of a mapping entry as a number (0 when unreadable).
int recorderMappedUniverse(const QString &entry)
{
    // "0=3" gives 3 and a lone "3" also gives 3. Splitting an empty text still yields one empty
    // part, which reads as 0.
    const QStringList parts = entry.split(QLatin1Char('='));
    return parts.isEmpty() ? 0 : parts.last().trimmed().toInt();
}

// Compares channel bytes only; fade and wait times play no part.
bool recorderSameFrames(const CStepRecorded *a, const CStepRecorded *b)
{
    if (a->bufferCount() != b->bufferCount())
        return false;
    for (int i = 0; i < a->bufferCount(); ++i) {
        if (a->buffer(i) != b->buffer(i))
            return false;
    }
    return true;
}

// k counts channels across all buffers, in the same order in which compressSteps() builds range.
// The tolerance is a percentage of how far that channel moved in the whole recording: a range of
// 200 at threshold 10 allows a difference of 20, while a range of 9 allows 0 because the division
// drops the fraction.
bool recorderSimilarFrames(const CStepRecorded *a, const CStepRecorded *b, const QVector<int> &range, int threshold)
{
    if (a->bufferCount() != b->bufferCount())
        return false;
    int k = 0;
    for (int i = 0; i < a->bufferCount(); ++i) {
        const QByteArray &x = a->buffer(i);
        const QByteArray &y = b->buffer(i);
        if (x.size() != y.size())
            return false;
        for (int c = 0; c < x.size(); ++c, ++k) {
            const int tolerance = quint8(range.value(k) * threshold / 100);
            if (std::abs(int(quint8(x.at(c))) - int(quint8(y.at(c)))) > tolerance)
                return false;
        }
    }
    return true;
}

} // namespace

QtKvlRecorderManager::QtKvlRecorderManager()
    : QObject(nullptr)
    , m_frame(std::clamp(int(CShow::maxUniverse), 1, MaxRecordedUniverses))
{
    setObjectName(QStringLiteral("QtKvlRecorderManager"));
    m_defaultClock.start();
    g_recorderManagerInstance.store(this);
}

QtKvlRecorderManager::~QtKvlRecorderManager()
{
    // Clears the global pointer only while it still names this object, so a manager created later
    // stays registered. The exchange may overwrite its first argument, hence the local copy.
    QtKvlRecorderManager *self = this;
    g_recorderManagerInstance.compare_exchange_strong(self, nullptr);
    // At exit the project (and so the device) may be gone already: the
    // ports are not touched, the step file is removed.
    reset();
}

QtKvlRecorderManager *QtKvlRecorderManager::instance()
{
    return g_recorderManagerInstance.load();
}

// An empty function brings back the built-in timer. The recording's start time is a reading of the
// current clock, so changing the clock during a recording would mix two time bases. The function
// is called with the recorder's lock held.
void QtKvlRecorderManager::setClock(const std::function<qint64()> &clock)
{
    QMutexLocker lock(&m_mutex);
    m_clock = clock;
}

qint64 QtKvlRecorderManager::elapsedMsecs() const
{
    return m_clock ? m_clock() : m_defaultClock.elapsed();
}

bool QtKvlRecorderManager::isRecording() const
{
    QMutexLocker lock(&m_mutex);
    return m_recording;
}

// Empty until the first startRecording() creates the file object, and again after reset().
QString QtKvlRecorderManager::filePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_file ? m_file->fileName() : QString();
}

QStringList QtKvlRecorderManager::logLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_logLines;
}

void QtKvlRecorderManager::log(const QString &text)
{
    m_logLines << text;
    while (m_logLines.size() > LogLimit)
        m_logLines.removeFirst();
}

void QtKvlRecorderManager::setRack(ISARecorderRack *rack)
{
    // The step file is named after the rack's type, so another rack must not inherit it; setting
    // the same rack again keeps the recording. The universe map is not rebuilt here: it follows
    // the new rack's timeline only after computeForDevice().
    if (rack != m_rack)
        reset();
    m_rack = rack;
}

// Discards the recording together with its file. Passing m_tick as the end means closeRecording()
// adds no closing record, and the stream goes before the file it writes to.
void QtKvlRecorderManager::reset()
{
    QMutexLocker lock(&m_mutex);
    if (m_recording)
        closeRecording(m_tick);
    m_recording = false;
    m_tick = -1;
    m_targetBeams.clear();
    m_stream.reset();
    if (m_file) {
        m_file->close();
        m_file->remove();
        m_file.reset();
    }
}

// A null device is accepted: the map is then emptied and the result is false.
bool QtKvlRecorderManager::computeForDevice(CSADevice *device)
{
    m_device = device;
    return computeUniverseMap();
}

// Gives one "left=right" entry per device universe, completed where the timeline's config is
// short. With the config "0=3|1" and a third universe whose target is 5, the result is "0=3",
// "1=1" and "2=5": a part without "=" maps to its own position, and a position without a part
// takes the universe's target. Config entries beyond the device's universes stay as they are.
QStringList QtKvlRecorderManager::universeMapping(const CSADevice *device, const CTimeLine *timeline)
{
    QStringList entries = timeline ? timeline->getConfig().split(QLatin1Char('|')) : QStringList{QString()};
    const int count = device ? device->universeCount(true) : 0;
    for (int i = 0; i < count; ++i) {
        const CSADeviceUniverse *universe = device->universeAt(i);
        const QString text = i < entries.size() ? entries.at(i)
                                                : QStringLiteral("%1=%2").arg(i).arg(universe ? universe->target() : i);
        const QStringList parts = text.split(QLatin1Char('='));
        const int left = parts.isEmpty() ? i : parts.first().trimmed().toInt();
        const int right = parts.size() >= 2 ? parts.last().trimmed().toInt() : i;
        const QString entry = QStringLiteral("%1=%2").arg(left).arg(right);
        if (i < entries.size())
            entries[i] = entry;
        else
            entries << entry;
    }
    return entries;
}

QStringList QtKvlRecorderManager::universeMapping() const
{
    return universeMapping(m_device, m_rack ? m_rack->recorderTimeLine() : nullptr);
}

// At least one universe, and no more than the count byte of a record is meant to hold.
int QtKvlRecorderManager::recordedUniverseLimit()
{
    return std::clamp(int(CShow::maxUniverse), 1, MaxRecordedUniverses);
}

// Lists the DMX inputs (type 0) whose mapped show universe exists. position is the index on the
// device and universe the 0-based show universe; a negative or too large target drops the port.
// Two ports may share a target, in which case the later frame replaces the earlier one.
QList<QtKvlRecorderManager::RecordedPort> QtKvlRecorderManager::recordedPorts(const CSADevice *device,
                                                                              const CTimeLine *timeline)
{
    QList<RecordedPort> ports;
    if (!device)
        return ports;
    const QStringList mapping = universeMapping(device, timeline);
    const int limit = recordedUniverseLimit();
    for (int i = 0; i < device->universeCount(true); ++i) {
        const CSADeviceUniverse *own = device->universeAt(i);
        if (!own || own->output() != CSADeviceUniverse::Dmx || own->type() != 0)
            continue;
        const int target = recorderMappedUniverse(mapping.value(i));
        if (target >= 0 && target < limit)
            ports << RecordedPort{i, target};
    }
    return ports;
}

bool QtKvlRecorderManager::computeUniverseMap()
{
    QMutexLocker lock(&m_mutex);
    // Emptied before the checks, so that after a failure no old map remains and startRecording()
    // finds no universe to record.
    m_universeMap.clear();
    m_targetBeams.clear();
    m_usedUniverses.clear();
    const QString failure = QStringLiteral("Computing universe map (KO: %1)");
    if (!m_device) {
        log(failure.arg(QStringLiteral("Config device is NULL")));
        return false;
    }
    // A non-null result also proves that m_hardware is set, which the calls further down depend
    // on.
    void *hardware = m_hardware ? m_hardware->hardwareDevice(m_device) : nullptr;
    if (!hardware) {
        log(failure.arg(QStringLiteral("Frlk device is NULL")));
        return false;
    }
    const int interfaceCount = m_hardware->dmxUniverseCount(hardware);
    if (interfaceCount < 0) {
        log(failure.arg(QStringLiteral("IO interface is NULL")));
        return false;
    }
    log(QStringLiteral("Computing universe map"));
    const CTimeLine *timeline = m_rack ? m_rack->recorderTimeLine() : nullptr;
    const QStringList mapping = universeMapping(m_device, timeline);
    const QList<RecordedPort> recorded = recordedPorts(m_device, timeline);
    // The show's universes as they are now; a record counts them in a byte.
    m_frame = DmxFrameList(recordedUniverseLimit());
    // The hardware's DMX universes and the device's configured universes are matched by index; an
    // index missing on either side is passed over.
    for (int i = 0; i < interfaceCount; ++i) {
        const CSADeviceUniverse *own = i < m_device->universeCount(true) ? m_device->universeAt(i) : nullptr;
        const void *universe = m_hardware->dmxUniverse(hardware, i);
        if (!own || own->output() != CSADeviceUniverse::Dmx || !universe)
            continue;
        int target = -1;
        for (const RecordedPort &port : recorded) {
            if (port.position == i)
                target = port.universe;
        }
        if (own->type() != 0) {
            log(QStringLiteral("Universe %1 is an output; it is not recorded").arg(i));
        } else if (target < 0 && recorderMappedUniverse(mapping.value(i)) >= m_frame.count()) {
            log(QStringLiteral("Universe %1 is mapped beyond the show's universes (%2); it is not recorded")
                    .arg(i)
                    .arg(recorderMappedUniverse(mapping.value(i))));
        }
        // The pointer serves only as a key to recognise arriving frames. Stored 1-based, so 0
        // stands for a port that is known but not recorded: target 2 is stored as 3, and -1 as 0,
        // which onDmxInput() drops.
        m_universeMap.insert(universe, target + 1);
        // This list becomes the config of the generated steps, so a universe fed by two ports must
        // appear once.
        if (target >= 0 && !m_usedUniverses.contains(target))
            m_usedUniverses << target;
    }
    log(QStringLiteral("Computing universe map (DONE)"));
    for (CFixtureBeam *beam : m_rack ? m_rack->recorderBeams() : QList<CFixtureBeam *>()) {
        const CFixture *fixture = beam ? beam->getFixture() : nullptr;
        const CFixtureAddr *address = fixture ? fixture->getAddress() : nullptr;
        // Fixture addresses count universes from 1 and m_usedUniverses from 0. A beam whose
        // fixture has address 0 is not a target.
        if (address && address->getAddress() != 0 && m_usedUniverses.contains(int(address->getUniverse()) - 1))
            m_targetBeams << beam;
    }
    log(QStringLiteral("Computing target beams(DONE)"));
    return true;
}

// Needs a successful computeForDevice() first. It is refused during generateSteps() as well,
// because opening the file for writing would truncate what is being read there.
bool QtKvlRecorderManager::startRecording()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_recording || m_generating)
            return false;
        void *hardware = m_hardware && m_device ? m_hardware->hardwareDevice(m_device) : nullptr;
        if (!hardware)
            return false;
        if (m_usedUniverses.isEmpty()) {
            // No port of the device is an input mapped to a show universe:
            // a recording would hold nothing.
            log(QStringLiteral("Recording (KO: no input port to record)"));
            return false;
        }
        // The file object is created once and used again for later recordings until reset();
        // opening it with Truncate drops the previous data.
        if (!m_file) {
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
            QDir().mkpath(folder);
            const QString name = (m_rack ? m_rack->recorderTypeName() : QStringLiteral("Recorder"))
                                 + QStringLiteral(".emp");
            m_file = std::make_unique<QFile>(folder + QLatin1Char('/') + name);
            qDebug().noquote() << "Recorder step file:" << m_file->fileName();
        }
        if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            log(QStringLiteral("Recording (KO: %1)").arg(m_file->errorString()));
            return false;
        }
        m_stream = std::make_unique<QDataStream>(m_file.get());
        // generateSteps() sets the same byte order; the two must stay equal.
        m_stream->setByteOrder(QDataStream::BigEndian);
        // A fresh list of the same size, so that values of the previous recording do not show up
        // in the first records.
        m_frame = DmxFrameList(m_frame.count());
        m_tick = -1;
        m_recording = true;
    }
    // The ports keep their directions; the inputs' next frames come in even
    // when they did not change. Outside the recorder's lock: the hardware
    // may wait for input callbacks that wait for it.
    m_hardware->restartInput(m_device);
    return true;
}

// Replaces one whole universe (1-based) in m_frame. Null data or a negative size counts as no
// bytes, a short frame is filled up with zeros and a long one is cut: 24 received bytes leave the
// remaining channels at 0. Called with the lock held.
void QtKvlRecorderManager::storeUniverse(int universe, const unsigned char *data, int size)
{
    if (universe < 1 || universe > m_frame.count())
        return;
    char buffer[ChannelCount];
    const int n = data ? std::clamp(size, 0, int(ChannelCount)) : 0;
    if (n > 0)
        std::memcpy(buffer, data, size_t(n));
    std::memset(buffer + n, 0, size_t(ChannelCount - n));
    m_frame.setRawData(universe - 1, buffer, ChannelCount);
}

// A record is written only when a frame of a later tick arrives. With inputs at ticks 0, 0 and 3,
// the first two are merged in m_frame and written as the record of tick 0 when the third comes in;
// the third then waits in m_frame as tick 3. Universes that send nothing new keep their last
// values from record to record.
void QtKvlRecorderManager::onDmxInput(const void *universe, const unsigned char *data, int size)
{
    bool limitReached = false;
    bool writeFailed = false;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_recording)
            return;
        const auto found = m_universeMap.constFind(universe);
        if (found == m_universeMap.constEnd() || found.value() <= 0)
            return;
        qint64 now = 0;
        if (m_tick < 0) {
            // The first accepted frame starts the clock, so the time spent waiting for input is
            // not part of the recording.
            m_clockStart = elapsedMsecs();
        } else {
            now = (elapsedMsecs() - m_clockStart) / TickMsecs;
            if (now >= kRecorderMaxTicks) {
                // Past the longest recording: what was collected is kept.
                closeRecording(now);
                limitReached = true;
            } else if (now != m_tick) {
                // Must come before storeUniverse(): m_frame still holds the state of m_tick, and
                // storing first would put the new values into the old record.
                writeFrame();
                if (m_stream->status() != QDataStream::Ok) {
                    // The disk is full or gone: what was written is kept.
                    log(QStringLiteral("Step data could not be written"));
                    closeRecording(now);
                    writeFailed = true;
                }
            }
        }
        if (!limitReached && !writeFailed) {
            storeUniverse(found.value(), data, size);
            m_tick = now;
        }
    }
    // Queued, so that the message appears from the event loop of the manager's thread and not
    // inside the input callback, and after the lock has been released.
    if (limitReached || writeFailed)
        QMetaObject::invokeMethod(this, [this, writeFailed] { stopAtLimit(writeFailed); }, Qt::QueuedConnection);
}

// A record is an 8-byte tick, a count byte and the raw frames, so two universes of 512 bytes take
// 9 + 1024 = 1033 bytes. generateSteps() reads ChannelCount bytes per universe, so the frame size
// must equal that. Nothing is written before the first frame.
void QtKvlRecorderManager::writeFrame()
{
    if (!m_stream || m_tick < 0)
        return;
    *m_stream << qint64(m_tick) << quint8(m_frame.count());
    for (int i = 0; i < m_frame.count(); ++i)
        m_stream->writeRawData(m_frame.frameData(i), m_frame.getFrameSize());
}

// Writes the frame still waiting in m_frame, then the closing record, and ends the recording; the
// caller holds the lock. With the last frame at tick 10 and a stop at 25, the closing record holds
// 25 and the last step later waits 15 ticks. The end is capped because generateSteps() rejects
// ticks above the limit. Without any input the file stays empty.
void QtKvlRecorderManager::closeRecording(qint64 endTick)
{
    writeFrame();
    // Only changed frames arrive: the last one holds until the recording
    // ends. A record without universes closes the recording at its tick.
    if (m_stream && m_stream->status() == QDataStream::Ok && m_tick >= 0 && endTick > m_tick)
        *m_stream << qint64(std::min(endTick, kRecorderMaxTicks)) << quint8(0);
    if (m_stream && m_stream->status() != QDataStream::Ok)
        log(QStringLiteral("Step data could not be written"));
    m_recording = false;
    m_stream.reset();
    if (m_file)
        m_file->close();
}

void QtKvlRecorderManager::stopRecording()
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_recording)
            return;
        // Before the first frame m_clockStart has no reading for this recording, so the end is
        // simply 0.
        closeRecording(m_tick < 0 ? 0 : (elapsedMsecs() - m_clockStart) / TickMsecs);
    }
}

// Only reports: onDmxInput() has already closed the recording. Without an application object just
// the log line remains.
void QtKvlRecorderManager::stopAtLimit(bool writeFailed)
{
    const QString text =
        writeFailed ? QtKvlWord::tr(QStringLiteral("The recording was stopped: its data could not be written"))
                    : QtKvlWord::tr(QStringLiteral("The recording reached its longest time of %1 minutes and was stopped"))
                          .arg(MaxRecordedMsecs / 60000);
    log(writeFailed ? QStringLiteral("Recording stopped: step data not written")
                    : QStringLiteral("Recording stopped at its longest time"));
    if (QKvlApplication *app = QKvlApplication::instance())
        app->showInformation(QtKvlWord::tr(QStringLiteral("Recording")), text + QLatin1Char('.'));
}

// Copies what it needs under the lock, reads the file without it, then takes the lock again to
// finish. On a damaged record the steps read so far are still compressed and returned, and the
// failure goes to the log. The caller owns the returned steps.
QList<CStepRecorded *> QtKvlRecorderManager::generateSteps(double threshold)
{
    QString path;
    QList<int> config;
    int frameCount = 0;
    {
        QMutexLocker lock(&m_mutex);
        const QString failure = QStringLiteral("Generating steps (KO: %1)");
        if (!m_file || m_recording) {
            log(failure.arg(QStringLiteral("No temporary step data file.")));
            return {};
        }
        path = m_file->fileName();
        config = m_usedUniverses;
        frameCount = m_frame.count();
        // Makes startRecording() refuse until the reading is over, since the lock is not held
        // meanwhile.
        m_generating = true;
    }
    // Read without the lock, so that the event loop may run while the
    // window keeps painting; recording cannot start meanwhile.
    QElapsedTimer watch;
    watch.start();
    QList<CStepRecorded *> steps;
    QFile file(path);
    QString failure;
    if (!file.open(QIODevice::ReadOnly)) {
        failure = QStringLiteral("Temporary step data file couldn't be opened.");
    } else {
        QDataStream stream(&file);
        stream.setByteOrder(QDataStream::BigEndian);
        QList<qint64> ticks;
        qint64 endTick = -1;
        QByteArray bytes(ChannelCount, '\0');
        for (qint64 index = 0; index < std::numeric_limits<int>::max() && !stream.atEnd(); ++index) {
            if (index % 10 == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            qint64 tick = 0;
            quint8 count = 0;
            stream >> tick >> count;
            // Ticks must rise strictly: the differences between them become wait times, and an
            // equal or smaller tick would give a wait of zero or less.
            if (stream.status() != QDataStream::Ok || tick < 0 || tick > kRecorderMaxTicks
                || (!ticks.isEmpty() && tick <= ticks.last())) {
                failure = QStringLiteral("Temporary step data file is damaged at record %1.").arg(index);
                break;
            }
            if (count == 0 && !ticks.isEmpty()) {
                // The closing record: the last frame lasts until it.
                endTick = tick;
                break;
            }
            DmxFrameList frame(frameCount);
            // Universes beyond frameCount are still read, as the stream has to reach the next
            // record, but they are not stored. A short read sets the stream's status, which the
            // check after the loop picks up.
            for (int u = 0; u < count; ++u) {
                if (stream.readRawData(bytes.data(), ChannelCount) != ChannelCount)
                    break;
                if (u < frameCount)
                    frame.setRawData(u, bytes.constData(), ChannelCount);
            }
            if (stream.status() != QDataStream::Ok) {
                failure = QStringLiteral("Temporary step data file is damaged at record %1.").arg(index);
                break;
            }
            auto *step = new CStepRecorded(config);
            step->setFadeTime(KVLTime(0));
            // The frame covers every universe of the recording; the step takes out only those in
            // its config.
            step->setFrame(frame);
            steps << step;
            ticks << tick;
        }
        file.close();
        // Each step lasts until the next frame arrived, the last one until
        // the recording was closed (at least a tick).
        for (int i = 0; i < steps.size(); ++i) {
            // Ticks 0, 3 and 10 with a closing record at 25 give waits of 3, 7 and 15. When the
            // closing record is missing, endTick is still -1 and the last step gets one tick.
            const qint64 next = i + 1 < ticks.size() ? ticks.at(i + 1) : std::max(endTick, ticks.at(i) + 1);
            steps.at(i)->setWaitTime(KVLTime(int(next - ticks.at(i))));
        }
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QMutexLocker lock(&m_mutex);
    m_generating = false;
    if (!failure.isEmpty())
        log(QStringLiteral("Generating steps (KO: %1)").arg(failure));
    // Nothing received gives no step: the caller says so.
    log(QStringLiteral("Generating steps (DONE : %1 steps in %2 ms).").arg(steps.size()).arg(watch.elapsed()));
    watch.restart();
    // The conversion drops the fraction, so a threshold below 1 merges identical frames only.
    const QList<CStepRecorded *> compressed = compressSteps(steps, int(threshold));
    log(QStringLiteral("Compressing steps (DONE : %1 steps in %2 ms).").arg(compressed.size()).arg(watch.elapsed()));
    return compressed;
}

// Takes over the steps: those merged into a neighbour are deleted, so the list passed in must not
// be used afterwards. Ticks of a merged step are added to the kept one, which preserves the total
// length. For example, one channel at 10, 10, 12 and 110, each lasting 5 ticks without fade, has a
// range of 100; threshold 5 then gives 10 with fade 5 and wait 10, followed by 110 with fade 0 and
// wait 5.
QList<CStepRecorded *> QtKvlRecorderManager::compressSteps(const QList<CStepRecorded *> &steps, int threshold)
{
    if (steps.size() <= 1)
        return steps;
    QVector<int> minimum;
    QVector<int> maximum;
    for (const CStepRecorded *step : steps) {
        int k = 0;
        for (int i = 0; i < step->bufferCount(); ++i) {
            const QByteArray &buffer = step->buffer(i);
            for (int c = 0; c < buffer.size(); ++c, ++k) {
                // The first step makes the lists grow. Starting at 255 and 0 lets the first value
                // set both ends.
                if (k >= minimum.size()) {
                    minimum << 255;
                    maximum << 0;
                }
                const int v = quint8(buffer.at(c));
                minimum[k] = std::min(minimum[k], v);
                maximum[k] = std::max(maximum[k], v);
            }
        }
    }
    QVector<int> range(minimum.size());
    for (int k = 0; k < range.size(); ++k)
        range[k] = maximum[k] - minimum[k];

    QList<CStepRecorded *> result{steps.first()};
    CStepRecorded *current = steps.first();
    int fade = current->getFadeTime().toTicks();
    int wait = current->getWaitTime().toTicks();
    for (int i = 1; i < steps.size(); ++i) {
        CStepRecorded *step = steps.at(i);
        // Each step is compared with the last kept one, not with its direct predecessor, so a slow
        // drift starts a new step once it has left the tolerance. An equal frame prolongs the
        // wait; a merely similar one prolongs the fade and its own values are dropped.
        if (recorderSameFrames(current, step)) {
            wait += step->getDuration().toTicks();
            delete step;
        } else if (threshold > 0 && recorderSimilarFrames(current, step, range, threshold)) {
            fade += step->getDuration().toTicks();
            delete step;
        } else {
            current->setFadeTime(KVLTime(fade));
            current->setWaitTime(KVLTime(wait));
            result << step;
            current = step;
            fade = step->getFadeTime().toTicks();
            wait = step->getWaitTime().toTicks();
        }
    }
    // The loop stores the summed times only when a new step begins, so those of the last kept step
    // are still to be written.
    current->setFadeTime(KVLTime(fade));
    current->setWaitTime(KVLTime(wait));
    return result;
}
