/*
 * Holds what the timeline editor works on (target scene, selections, moving blocks) and turns raw
 * drag positions into times a block may take. Pointer positions pass through snappedTime, edited
 * blocks through placeBlock; both snap with snapTime, and placeBlock then settles collisions on
 * the chosen timeline. The selected and moving lists must be filled before either runs, since
 * their blocks are left out as snap targets and obstacles. Calls that touch the scene's time,
 * duration or state hold a QTimerLocker, and without a target they fall back to the base class or
 * a neutral value.
 */
#include "QtTimeLineManager.h"

#include "CRackForSceneWithTimeline.h"
#include "CSceneWithRack.h"
#include "CTimeLine.h"
#include "CTimeLineBlock.h"
#include "CTimeLineCue.h"
#include "QBorderlessMessageBox.h"
#include "QTimerLocker.h"

#include <QFileDialog>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <limits>

std::atomic<QtTimeLineManager *> QtTimeLineManager::s_instance{nullptr};

namespace {
KVLTime timeLineManagerMsecs(qint64 msecs)
{
    // Clamped before the cast, as a plain conversion could wrap to the other sign: 3,000,000,000
    // becomes 2,147,483,647.
    const qint64 bounded = qBound<qint64>(-std::numeric_limits<int>::max(), msecs, std::numeric_limits<int>::max());
    return KVLTime(0, 0, int(bounded));
}
} // namespace

// No target is set yet, so the setTargetDuration call below ends after its base class part and
// touches no scene.
QtTimeLineManager::QtTimeLineManager()
{
    // The editor's window before a scene is targeted.
    setTargetDuration(KVLTime(0));
}

QtTimeLineManager::~QtTimeLineManager()
{
    // The pointer is cleared only if it still names this object, so destroying a manager that was
    // replaced or never registered leaves the current one in place. The local copy is needed
    // because a failed exchange writes the value it found into it.
    QtTimeLineManager *self = this;
    s_instance.compare_exchange_strong(self, nullptr);
}

void QtTimeLineManager::setLoopEnabled(bool on)
{
    // Stored before the handler runs, so a handler that asks isLoopEnabled gets the new value.
    // Relaxed order is enough because no other data is published through the flag.
    m_loop.store(on, std::memory_order_relaxed);
    m_loopHandler(on);
}

void QtTimeLineManager::setInstance(QtTimeLineManager *manager)
{
    // The release pairs with the acquire in existingInstance: a thread that gets the pointer also
    // sees the finished object. A manager registered earlier is not deleted here.
    s_instance.store(manager, std::memory_order_release);
}

void QtTimeLineManager::destroyInstance()
{
    // Taken out before the delete, so existingInstance already gives null while the destructor
    // runs. A second call deletes null, which does nothing.
    QtTimeLineManager *manager = s_instance.exchange(nullptr);
    delete manager;
}

void QtTimeLineManager::setTargetScene(CSceneWithRack *scene)
{
    {
        // The lock spans only the pointer swap; the lists below belong to the GUI thread and need
        // none.
        QTimerLocker lock(QStringLiteral("QtTimeLineManager::setTargetScene"));
        m_target.store(scene, std::memory_order_release);
    }
    // These lists hold plain pointers to blocks and timelines of the previous scene, so they are
    // emptied before anything works with the new one. The zoom comes last because it has to fit
    // the new target.
    m_selectedBlocks.clear();
    m_selectedTimeLines.clear();
    m_movingBlocks.clear();
    resetZoom();
}

CRackForSceneWithTimeline *QtTimeLineManager::targetRack() const
{
    CSceneWithRack *scene = targetScene();
    if (!scene)
        return nullptr;
    // The first rack of the timeline type wins. The search runs on each call and nothing is
    // cached, so a change of scene or racks shows at once.
    for (CRackForScene *rack : scene->getRacks()) {
        if (auto *timeLines = dynamic_cast<CRackForSceneWithTimeline *>(rack))
            return timeLines;
    }
    return nullptr;
}

bool QtTimeLineManager::isEditable() const
{
    return hasTarget() && QtTimeLineGenericManager::isEditable();
}

bool QtTimeLineManager::isTargetPlaying() const
{
    CSceneWithRack *scene = targetScene();
    if (!scene)
        return false;
    QTimerLocker lock(QStringLiteral("QtTimeLineManager::isTargetPlaying"), QTimerLocker::ReadOnly);
    return scene->getState() == 1;
}

KVLTime QtTimeLineManager::targetDuration() const
{
    CSceneWithRack *scene = targetScene();
    if (!scene)
        return KVLTime(0);
    QTimerLocker lock(QStringLiteral("QtTimeLineManager::targetDuration"), QTimerLocker::ReadOnly);
    return scene->getDuration();
}

void QtTimeLineManager::setTargetDuration(const KVLTime &duration)
{
    // The base class gets the duration first and unchanged, with or without a scene; only the
    // value stored in the scene is raised to one tick.
    QtTimeLineGenericManager::setTargetDuration(duration);
    CSceneWithRack *scene = targetScene();
    if (!scene)
        return;
    QTimerLocker lock(QStringLiteral("QtTimeLineManager::setTargetDuration"));
    scene->setDuration(duration.totalMsecs() < KVLTime::TickMsecs ? KVLTime(1) : duration);
}

KVLTime QtTimeLineManager::targetCurrentTime() const
{
    CSceneWithRack *scene = targetScene();
    if (!scene)
        return QtTimeLineGenericManager::targetCurrentTime();
    QTimerLocker lock(QStringLiteral("QtTimeLineManager::targetCurrentTime"), QTimerLocker::ReadOnly);
    // A looping scene counts on past its end: the position in the pass.
    const int ticks = scene->getCurrentTime().toTicks();
    // With a length of 100 ticks, a count of 250 gives 50 and a count of exactly 100 gives 0. The
    // length test also keeps the modulo from dividing by zero.
    const int length = scene->getDuration().toTicks();
    return length > 0 && ticks >= length ? KVLTime(ticks % length) : scene->getCurrentTime();
}

void QtTimeLineManager::setTargetCurrentTime(const KVLTime &time)
{
    CSceneWithRack *scene = targetScene();
    if (!scene) {
        QtTimeLineGenericManager::setTargetCurrentTime(time);
        return;
    }
    QTimerLocker lock(QStringLiteral("QtTimeLineManager::setTargetCurrentTime"));
    // Only the lower end is limited; a time past the scene's duration is passed on as it is.
    scene->setCurrentTime(time.totalMsecs() < 0 ? KVLTime(0) : time);
}

bool QtTimeLineManager::playTargetFrom(const KVLTime &time)
{
    CSceneWithRack *scene = targetScene();
    const KVLTime from = time.totalMsecs() < 0 ? KVLTime(0) : time;
    // Without a scene or a handler the position still moves to the clamped time, and false tells
    // the caller that nothing plays.
    if (!scene || !m_playHandler.isSet()) {
        setTargetCurrentTime(from);
        return false;
    }
    return m_playHandler(scene, from);
}

void QtTimeLineManager::insertSelectedBlock(CTimeLineBlock *block, int index)
{
    if (!block)
        return;
    // An index equal to the list size is valid and inserts at the end; a negative or larger one
    // appends.
    if (index < 0 || index > m_selectedBlocks.size())
        m_selectedBlocks.append(block);
    else
        m_selectedBlocks.insert(index, block);
    CTimeLine *timeLine = block->timeLine();
    if (timeLine && !m_selectedTimeLines.contains(timeLine))
        m_selectedTimeLines.append(timeLine);
}

void QtTimeLineManager::selectBlock(CTimeLineBlock *block, bool selected)
{
    if (!block)
        return;
    if (!selected) {
        m_selectedBlocks.removeAll(block);
        return;
    }
    if (!m_selectedBlocks.contains(block))
        m_selectedBlocks.append(block);
    CTimeLine *timeLine = block->timeLine();
    if (timeLine && !m_selectedTimeLines.contains(timeLine))
        m_selectedTimeLines.append(timeLine);
}

QList<CTimeLineBlock *> QtTimeLineManager::selectedBlocksOf(CTimeLine *timeLine) const
{
    // The result keeps the order of selection, which need not be the order in time.
    QList<CTimeLineBlock *> blocks;
    for (CTimeLineBlock *block : m_selectedBlocks) {
        if (block->timeLine() == timeLine)
            blocks.append(block);
    }
    return blocks;
}

void QtTimeLineManager::selectTimeLine(CTimeLine *timeLine, bool selected)
{
    if (!timeLine)
        return;
    if (!selected)
        m_selectedTimeLines.removeAll(timeLine);
    else if (!m_selectedTimeLines.contains(timeLine))
        m_selectedTimeLines.append(timeLine);
}

void QtTimeLineManager::notifySelectionChanged()
{
    m_selectionHandler();
}

void QtTimeLineManager::selectAllBlocks()
{
    CRackForSceneWithTimeline *rack = targetRack();
    if (!rack)
        return;
    // Adds to the present selection: blocks already selected keep their place in the order. The
    // selection handler is not called from here.
    for (CTimeLine *timeLine : rack->timeLines()) {
        for (CTimeLineBlock *block : timeLine->blocks())
            selectBlock(block, true);
    }
}

QtTimeLineBlock *QtTimeLineManager::createBlockWidget(CTimeLineBlock *, QtTimeLine *)
{
    return nullptr;
}

QtTimeLine *QtTimeLineManager::createTimeLineRow(CTimeLine *, QtTimeLineList *)
{
    return nullptr;
}

CTimeLineBlock *QtTimeLineManager::duplicateBlock(CTimeLineBlock *)
{
    return nullptr;
}

KVLTime QtTimeLineManager::snapTime(const KVLTime &time, int lowerMsecs, int upperMsecs) const
{
    CRackForSceneWithTimeline *rack = targetRack();
    if (!targetScene())
        return KVLTime(-1);
    const int lower = qMax(0, lowerMsecs);
    const bool hasUpper = upperMsecs >= 0;
    // The grid time is the first candidate, and a block edge has to be strictly nearer to replace
    // it. For 1040 with the grid at 1000, an edge at 1060 wins (20 against 40), while one at 1080
    // ties and loses.
    KVLTime best = snapToGrid(time, lower, upperMsecs);
    if (!rack)
        return best;
    const qint64 t = time.totalMsecs();
    qint64 distance = std::llabs(qint64(best.totalMsecs()) - t);
    for (CTimeLine *timeLine : rack->timeLines()) {
        for (CTimeLineBlock *block : timeLine->blocks()) {
            // Edges that travel with the drag are no targets, or a block would keep snapping back
            // to its own position.
            if (m_selectedBlocks.contains(block) || m_movingBlocks.contains(block))
                continue;
            const qint64 edges[2] = {block->startTime().totalMsecs(), block->endTime().totalMsecs()};
            for (qint64 edge : edges) {
                if (edge < lower || (hasUpper && edge > upperMsecs))
                    continue;
                const qint64 d = std::llabs(edge - t);
                if (d < distance) {
                    distance = d;
                    best = timeLineManagerMsecs(edge);
                }
            }
        }
    }
    return best;
}

KVLTime QtTimeLineManager::snappedTime(double x, bool relative) const
{
    if (!hasTarget())
        return QtTimeLineGenericManager::snappedTime(x, relative);
    const KVLTime raw = positionToTime(x, relative);
    KVLTime t = raw;
    if (isSnapping()) {
        t = snapTime(raw, 0, -1);
        if (CRackForSceneWithTimeline *rack = targetRack()) {
            // Distances are measured from the raw position, not from the snapped one, so cues
            // compete evenly with grid and edges: raw 1040 snapped to 1000 still goes to a cue at
            // 1050.
            qint64 distance = std::llabs(qint64(t.totalMsecs()) - raw.totalMsecs());
            for (CTimeLineCue *cue : rack->cues()) {
                const qint64 d = std::llabs(qint64(cue->getTime().totalMsecs()) - raw.totalMsecs());
                if (d < distance) {
                    distance = d;
                    t = cue->getTime();
                }
            }
        }
    }
    // Rounding comes last so that it also applies to a time taken from a cue or a block edge.
    if (roundsToTicks())
        t = roundToTick(t);
    return t;
}

bool QtTimeLineManager::isInMovingSet(CTimeLineBlock *block, CTimeLineBlock *edited) const
{
    // Compared by pointer; the edited block is tested on its own because it may be in neither
    // list.
    return block == edited || m_selectedBlocks.contains(block) || m_movingBlocks.contains(block);
}

// Works on 64-bit local values in this order: snap, clamp at zero, check the length, settle
// collisions, check the int range. The results are written only on success; a refusal sets the
// start to -1 and leaves the duration untouched.
bool QtTimeLineManager::placeBlock(CTimeLineBlock *block, CTimeLine *timeLine, int *startMsecs, int *durationMsecs,
                                   bool startMoves, bool durationChanges, bool endMoves, bool snap,
                                   bool allowOverlap)
{
    if (!startMsecs || !durationMsecs)
        return false;
    auto refuse = [startMsecs]() {
        *startMsecs = -1;
        return false;
    };
    if (!timeLine || timeLine->isLocked())
        return refuse();
    const qint64 tick = KVLTime::TickMsecs;
    // Without a duration change it is a move, whatever the edge flags say. With one, exactly one
    // moving edge makes a resize; both or neither skip snapping and are treated like a move in the
    // collision step.
    const bool move = !durationChanges;
    const bool resizeEnd = durationChanges && endMoves && !startMoves;
    const bool resizeStart = durationChanges && startMoves && !endMoves;
    qint64 start = *startMsecs;
    qint64 duration = qMax(*durationMsecs, 0);
    qint64 end = start + duration;

    if (snap && isSnapping() && hasTarget()) {
        if (move) {
            const qint64 snappedStart = snapTime(timeLineManagerMsecs(start), 0, -1).totalMsecs();
            // The duration is the lower bound for the end, so the start derived from it cannot
            // fall below zero.
            const qint64 snappedEnd = snapTime(timeLineManagerMsecs(end), int(qMin<qint64>(duration, INT_MAX)), -1)
                                          .totalMsecs();
            // The edge that needs the smaller shift decides, and the start wins a tie. On a 500
            // grid, 990 to 1540 would shift by 10 at the start or 40 at the end, so the block
            // lands on 1000 to 1550.
            if (std::llabs(snappedStart - start) <= std::llabs(snappedEnd - end))
                start = snappedStart;
            else
                start = snappedEnd - duration;
            end = start + duration;
        } else if (resizeStart) {
            // The upper bound leaves at least one tick of length. It must not be negative, because
            // snapTime reads a negative bound as no bound.
            if (end - tick >= 0)
                start = snapTime(timeLineManagerMsecs(start), 0, int(end - tick)).totalMsecs();
        } else if (resizeEnd) {
            end = snapTime(timeLineManagerMsecs(end), int(qMax<qint64>(0, start) + tick), -1).totalMsecs();
        }
    }
    // A move keeps its length and a resize keeps its end: -200 to 300 becomes 0 to 500 when moved,
    // 0 to 300 when resized.
    if (start < 0) {
        start = 0;
        if (move)
            end = duration;
    }
    if (move)
        end = start + duration;
    duration = end - start;
    if (duration < tick)
        return refuse();

    if (!allowOverlap) {
        QList<QPair<qint64, qint64>> others;
        for (CTimeLineBlock *other : timeLine->blocks()) {
            if (isInMovingSet(other, block))
                continue;
            others.append(qMakePair(qint64(other->startTime().totalMsecs()), qint64(other->endTime().totalMsecs())));
        }
        auto isFree = [&others](qint64 from, qint64 to) {
            for (const auto &o : others) {
                // Touching is no overlap: 0 to 1000 and 1000 to 2000 may stand side by side.
                if (from < o.second && to > o.first)
                    return false;
            }
            return true;
        };
        if (move || (!resizeStart && !resizeEnd)) {
            if (!isFree(start, end)) {
                // The nearest free place: right after or right before one
                // of the blocks in the way.
                qint64 best = -1;
                qint64 bestDistance = std::numeric_limits<qint64>::max();
                for (const auto &o : others) {
                    // For a block of 300 wanted at 900 with another at 1000 to 2000, the
                    // candidates are 2000 (1100 away) and 700 (200 away), so it goes to 700. Each
                    // candidate is checked against all the others, since a gap may be too short.
                    const qint64 candidates[2] = {o.second, o.first - duration};
                    for (qint64 c : candidates) {
                        if (c < 0 || !isFree(c, c + duration))
                            continue;
                        const qint64 d = std::llabs(c - start);
                        if (d < bestDistance) {
                            bestDistance = d;
                            best = c;
                        }
                    }
                }
                if (best < 0)
                    return refuse();
                start = best;
                end = start + duration;
            }
        } else if (resizeEnd) {
            for (const auto &o : others) {
                // A neighbour reaching into the first tick after the start leaves no room at all.
                // Otherwise the end only shrinks, so the nearest neighbour decides in any list
                // order: an end of 3000 with neighbours starting at 2500 and 2000 stops at 2000.
                if (o.first < start + tick && o.second > start)
                    return refuse();
                if (o.first >= start && o.first < end)
                    end = o.first;
            }
        } else {
            for (const auto &o : others) {
                // The mirror case: the end stays fixed and the start only grows, so neighbours
                // ending at 1200 and 1800 stop it at 1800.
                if (o.second > end - tick && o.first < end)
                    return refuse();
                if (o.second <= end && o.second > start)
                    start = o.second;
            }
        }
        duration = end - start;
        if (duration < tick)
            return refuse();
    }
    // The start is not negative here, so checking the end also covers the start and the duration
    // before the casts to int.
    if (end > std::numeric_limits<int>::max())
        return refuse();
    *startMsecs = int(start);
    *durationMsecs = int(duration);
    return true;
}

void QtTimeLineManager::setTimeLineWidget(QWidget *widget, std::function<void(bool)> refresh)
{
    registerWidget(widget);
    m_refresh = std::move(refresh);
}

void QtTimeLineManager::updateWidget(bool rebuild)
{
    // The refresh function works on the registered widget, so it is skipped when there is none.
    if (registeredWidget())
        m_refresh(rebuild);
}

bool QtTimeLineManager::question(const QString &title, const QString &text,
                                 QDialogButtonBox::StandardButton defaultButton)
{
    return QBorderlessMessageBox::question(targetWidget(), title, text, defaultButton);
}

void QtTimeLineManager::warning(const QString &title, const QString &text)
{
    QBorderlessMessageBox::showWarning(targetWidget(), title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

QString QtTimeLineManager::openFileName(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(targetWidget(), title, QString(), filter);
}
