/*
 * Renders a scene step by step into a binary file. computeSteps() checks the counts and the file
 * name, writes the step count, then runs computeStep() for each step on worker threads and waits
 * for them. Each step evaluates the blocks playing at its tick into private buffers and appends
 * one record to the shared stream under m_writeLock. The workers share a StepJob, whose first
 * recorded failure makes later steps return early and the file be discarded. Atomic counters let
 * progress() be read meanwhile.
 */
#include "CSceneOutputFile.h"

#include "CBlockRack.h"
#include "CDmxFixtureData.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CArea.h"
#include "CSceneArchi.h"
#include "CTLSceneKeyTimeComputer.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "UniverseBufferList.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <QVarLengthArray>
#include <QVector>
#include <QtConcurrent/QtConcurrentMap>

#include <exception>

namespace {

// Logs the computation on entry and its length in milliseconds on leaving.
class SceneOutputFileTrace
{
public:
    explicit SceneOutputFileTrace(const QString &label)
        : m_label(label)
    {
        qDebug().noquote() << m_label;
        m_timer.start();
    }
    ~SceneOutputFileTrace() { qDebug().noquote() << m_label << m_timer.elapsed() << "ms"; }

private:
    QString m_label;
    QElapsedTimer m_timer;
};

void sceneOutputFileSetError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// A block playing at a step's tick, with its state and the state of the
// block it fades into.
struct SceneOutputFileBlock
{
    CTimeLineArchi *line = nullptr;
    CTimeLineArchi::BlockState state;
    CTimeLineArchi::BlockState linked;
    // The linked state is meaningful only when this is true; computeStep() passes a null pointer
    // otherwise.
    bool hasLinked = false;
};

// Writes a fixture's record into the buffers of its kind.
void sceneOutputFileFlush(CDmxFixtureData *record, UniverseBufferList &dmx, UniverseBufferList &pixels)
{
    // Null is a normal case: computeStep() also flushes before its first fixture and when no beam
    // qualified.
    if (!record)
        return;
    CFixture *fixture = record->getFixture();
    if (fixture && fixture->getKind() == 2)
        record->writeDmx(pixels);
    else
        record->writeDmx(dmx);
}

} // namespace

// What the workers share during one computation. The pointers refer to locals of computeSteps(),
// which stay alive because the parallel map blocks until the steps are done. The plain fields are
// set before the map starts; the stream and the failure text are written by workers only under
// m_writeLock.
struct CSceneOutputFile::StepJob
{
    const CTLSceneKeyTimeComputer *keys = nullptr;
    const UniverseBufferList *dmxTemplate = nullptr;
    const UniverseBufferList *pixelTemplate = nullptr;
    QDataStream *out = nullptr;
    int lengthTicks = 0;
    int dmxUniverses = 0;
    int ledPixelBuses = 0;
    // Set by the first step that fails; later steps only skip.
    std::atomic<bool> failed{false};
    // Written only by the step that turns failed from false to true, and read once the map has
    // returned.
    QString failure;
};

CSceneOutputFile::CSceneOutputFile(CSceneArchi *scene, const QString &folder)
    : m_scene(scene)
    , m_folder(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folder)
    , m_done(0)
    , m_total(0)
{
}

CSceneOutputFile::~CSceneOutputFile() = default;

QString CSceneOutputFile::fileNameFor(const QString &identity, QString *error)
{
    const QUuid uuid = QUuid::fromString(identity);
    // Parsing alone is too lenient, since it also accepts a UUID in braces. The length of 36 and
    // the comparison with the rebuilt text leave only the plain form, in either letter case.
    // Unparsable text yields a null UUID and is refused here, as is the all-zero UUID.
    if (uuid.isNull() || identity.size() != 36
        || identity.compare(uuid.toString(QUuid::WithoutBraces), Qt::CaseInsensitive) != 0) {
        sceneOutputFileSetError(error, QStringLiteral("The scene identity \"%1\" is not a plain UUID: "
                                                      "no step file is written for it")
                                           .arg(identity.left(64)));
        return QString();
    }
    return identity + QStringLiteral(".emp");
}

QString CSceneOutputFile::filePath(QString *error) const
{
    if (!m_scene) {
        sceneOutputFileSetError(error, QStringLiteral("No scene"));
        return QString();
    }
    const QString name = fileNameFor(m_scene->getUuid(), error);
    if (name.isEmpty())
        return QString();
    // The standard location can come back empty when the platform offers none.
    if (m_folder.isEmpty()) {
        sceneOutputFileSetError(error, QStringLiteral("No application-data folder for the scene's step file"));
        return QString();
    }
    return m_folder + QLatin1Char('/') + name;
}

void CSceneOutputFile::progress(int &done, int &total) const
{
    // The two counters are loaded separately, so during a running computation they may stem from
    // slightly different moments.
    done = m_done.load();
    total = m_total.load();
}

bool CSceneOutputFile::removeOutputFile(QString *error)
{
    const QString path = filePath(error);
    if (path.isEmpty())
        return false;
    // A file that is already absent counts as success.
    if (!QFile::exists(path))
        return true;
    QFile file(path);
    if (!file.remove()) {
        sceneOutputFileSetError(error, QStringLiteral("Cannot remove %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool CSceneOutputFile::computeSteps(int dmxUniverses, int ledPixelBuses, QString *error)
{
    // Reset before the checks, so a refused computation reports 0 of 0 instead of the previous
    // run's numbers.
    m_done = 0;
    m_total = 0;
    if (!m_scene) {
        sceneOutputFileSetError(error, QStringLiteral("No scene"));
        return false;
    }
    SceneOutputFileTrace trace(QStringLiteral("CTLScene::computeSteps ") + m_scene->getName());

    if (dmxUniverses < 0 || dmxUniverses > MaxBuffers || ledPixelBuses < 0 || ledPixelBuses > MaxBuffers) {
        sceneOutputFileSetError(error, QStringLiteral("%1 universes and %2 LED-pixel buses: a step file holds "
                                                      "at most %3 of each")
                                           .arg(dmxUniverses)
                                           .arg(ledPixelBuses)
                                           .arg(MaxBuffers));
        return false;
    }
    UniverseBufferList dmxTemplate(DmxChannels);
    dmxTemplate.resize(dmxUniverses);
    UniverseBufferList pixelTemplate(LedPixelChannels);
    pixelTemplate.resize(ledPixelBuses);
    // The list size goes into 8 bits as well.
    if (dmxTemplate.count() > MaxBuffers || pixelTemplate.count() > MaxBuffers) {
        sceneOutputFileSetError(error, QStringLiteral("Universe lists of %1 buffers do not fit a step file")
                                           .arg(qMax(dmxTemplate.count(), pixelTemplate.count())));
        return false;
    }

    const QString path = filePath(error);
    if (path.isEmpty())
        return false;
    qDebug().noquote() << "Scene step file" << path;
    if (!QDir().mkpath(m_folder)) {
        sceneOutputFileSetError(error, QStringLiteral("Cannot create the folder %1").arg(m_folder));
        return false;
    }

    const CTLSceneKeyTimeComputer keys(m_scene);
    const int n = keys.stepCount();
    if (n < 0 || n > MaxSteps) {
        sceneOutputFileSetError(error, QStringLiteral("The scene \"%1\" makes %2 steps; a step file holds at most %3")
                                           .arg(m_scene->getName())
                                           .arg(n)
                                           .arg(MaxSteps));
        return false;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        sceneOutputFileSetError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    QDataStream out(&file);

    // Lazily computed rack lengths are settled here, before the steps read
    // them from several threads.
    for (int t = 0; t < m_scene->timeLineCount(); ++t) {
        for (CTimeLineBlock *generic : m_scene->timeLine(t)->blocks()) {
            auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
            if (block && block->rack())
                block->rack()->durationTime();
        }
    }

    QVector<int> steps(n);
    for (int i = 0; i < n; ++i)
        steps[i] = i;
    m_total = n;
    // Written before the workers start, so it comes first in the file and needs no lock.
    out << quint32(n);

    StepJob job;
    job.keys = &keys;
    job.dmxTemplate = &dmxTemplate;
    job.pixelTemplate = &pixelTemplate;
    job.out = &out;
    job.lengthTicks = m_scene->durationTime().toTicks();
    job.dmxUniverses = dmxUniverses;
    job.ledPixelBuses = ledPixelBuses;
    QtConcurrent::blockingMap(steps, [this, &job](int &step) { computeStep(step, job); });

    if (job.failed) {
        sceneOutputFileSetError(error, job.failure);
        file.cancelWriting();
        return false;
    }
    // The stream is checked first because commit() replaces the existing file. After a stream
    // error commit() is not reached, and the QSaveFile drops its temporary data when destroyed.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        sceneOutputFileSetError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void CSceneOutputFile::computeStep(int step, StepJob &job)
{
    // Read without the lock: a step already past this point may still append its record, which
    // does no harm because the file is discarded after a failure.
    if (job.failed)
        return;
    try {
        int fade = 0;
        const int t = job.keys->stepToTick(step, fade);
        // A step at the scene's very end lies one past the last playable tick, so it is evaluated
        // one tick earlier: with a length of 100, tick 100 becomes 99 while tick 40 stays 40.
        const int d = t == job.lengthTicks ? t - 1 : t;

        UniverseBufferList dmx(*job.dmxTemplate);
        UniverseBufferList pixels(*job.pixelTemplate);
        // The copies take at most the process-wide count: grow them back.
        dmx.resize(job.dmxTemplate->count());
        pixels.resize(job.pixelTemplate->count());

        CArea *area = m_scene->area();
        // Without an area the step is still written, with its buffers as taken from the templates.
        if (area) {
            // The blocks playing at the tick with their states, last timeline
            // first: this step's own cache of the blocks' automation values,
            // taken once for every beam.
            QVarLengthArray<SceneOutputFileBlock, 16> playing;
            for (int l = m_scene->timeLineCount() - 1; l >= 0; --l) {
                CTimeLineArchi *line = m_scene->timeLine(l);
                if (!line || line->isMuted())
                    continue;
                auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlockAtTime(KVLTime(d)));
                if (!block || block->rackType() == 9 || !block->rack())
                    continue;
                SceneOutputFileBlock entry;
                entry.line = line;
                entry.state = CTimeLineArchi::blockState(d, block);
                entry.hasLinked = CSceneArchi::linkedState(line, entry.state, d, entry.linked);
                playing.append(entry);
            }
            const QList<CFixtureBeam *> &beams = area->getBeams();
            CDmxFixtureData *record = nullptr;
            // The index is the beam's position in the area's list and also its key into each
            // rack's slot map, so skipped beams must still use up their index.
            for (int i = 0; i < beams.size(); ++i) {
                CFixtureBeam *beam = beams.at(i);
                CFixture *fixture = beam ? beam->getFixture() : nullptr;
                if (!fixture || !fixture->isPatched() || (fixture->getKind() != 0 && fixture->getKind() != 2))
                    continue;
                // Consecutive beams of one fixture share a record, which is flushed when the
                // fixture changes. The sharing relies on list order: beams A1, A2, B1 use two
                // records, but A1, B1, A2 would use three.
                if (!record || record->getFixture() != fixture) {
                    sceneOutputFileFlush(record, dmx, pixels);
                    delete record;
                    record = nullptr;
                    record = new CDmxFixtureData(fixture);
                }
                for (const SceneOutputFileBlock &p : playing) {
                    const QVector<qint32> &map = p.state.block->rack()->slotMap();
                    // A map shorter than the beam list, or a negative slot, means the block does
                    // not evaluate this beam.
                    if (i >= map.size())
                        continue;
                    const int slot = map.at(i);
                    // The blocks work on the same record in the order of the playing list, so the
                    // lowest-numbered timeline is evaluated last.
                    if (slot >= 0)
                        m_scene->evaluateBlock(p.line, p.state, p.hasLinked ? &p.linked : nullptr, d, i, beam, slot,
                                               record, 1.0f);
                }
            }
            // The loop flushes only on a change of fixture, so the last record is still pending
            // here.
            sceneOutputFileFlush(record, dmx, pixels);
            delete record;
        }

        // Taken only after the computing is done, so steps run in parallel and wait just for
        // writing. It is held for the whole record, because interleaved writes from two steps
        // would make the file unreadable.
        QMutexLocker locker(&m_writeLock);
        QDataStream &out = *job.out;
        // With a fade of 25, step 0 writes 0, 0, 25 and step 3 writes 3, 25, 0. The index leads
        // the record because steps finish in no fixed order.
        out << qint32(step) << qint32(step == 0 ? 0 : fade) << qint32(step == 0 ? fade : 0);
        dmx.writeSnapshot(out, job.dmxUniverses);
        pixels.writeSnapshot(out, job.ledPixelBuses);
        if (out.status() != QDataStream::Ok) {
            // The exchange returns the old value, so only the first failure stores its message.
            if (!job.failed.exchange(true))
                job.failure = QStringLiteral("Cannot write step %1 of the scene \"%2\"").arg(step).arg(m_scene->getName());
            return;
        }
        // Counted only after the record went out without a stream error, so the count reaches the
        // total only when no step failed.
        ++m_done;
    } catch (const std::exception &e) {
        // The lock taken inside the try block has been released by unwinding, so locking again
        // cannot deadlock. Turning the exception into a job failure lets computeSteps() report it
        // as an ordinary error message.
        QMutexLocker locker(&m_writeLock);
        if (!job.failed.exchange(true))
            job.failure = QStringLiteral("Step %1 of the scene \"%2\" could not be computed: %3")
                              .arg(step)
                              .arg(m_scene->getName(), QString::fromLocal8Bit(e.what()));
    }
}
