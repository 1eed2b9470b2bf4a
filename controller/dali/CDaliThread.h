#pragma once

#include "QtKvlGearwick.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <QtGlobal>

#include <atomic>

// The DALI sender thread of QtKvlGearwick: every 40 ms it takes the oldest
// queued action, sends it on its interface without holding the lock, then
// deletes it and puts the action's log lines into the DALI log ("Failed to
// send" lines when the interface refused it). A send lasts as long as its
// frames take on the DALI line (about 30 ms a frame at 1200 bit/s): this
// thread waits for them, never the engine tick that queues. It owns the queue; its mutex
// is the manager's lock. Actions still queued when it is destroyed are
// deleted unsent.
class CDaliThread : public QThread
{
public:
    // Sending pace: one action per this many milliseconds.
    static constexpr int IntervalMs = 40;
    // The line's own time for one command: a 16-bit forward frame at 1200
    // bit/s with its start and two stop bits (15.83 ms) and the settling
    // time before the next forward frame (13.5 ms), IEC 62386-101.
    static constexpr qint64 LineCommandUs = 29333;

    explicit CDaliThread(QtKvlGearwick *manager);
    ~CDaliThread() override;

    QMutex &mutex() const { return m_mutex; }
    // Ends the loop after the action being sent, if any.
    void stop();
    // Microseconds a frame of the recent sends took on its bus (a running
    // mean over the sends, each send's time shared by its frames; the
    // line's time for a command before the first), the line's own pace
    // beside the pause.
    qint64 averageCommandUs() const { return m_averageCommandUs.load(); }
    // Forward frames the action's commands put on the line: two for a
    // command the standard wants sent twice, one for any other.
    static qint64 frameCount(const Frlk_DaliAction &action);

protected:
    void run() override;

private:
    friend class QtKvlGearwick;

    QtKvlGearwick *const m_manager;
    std::atomic<bool> m_stop{false};
    mutable QMutex m_mutex;
    // Wakes the loop's pause early when stopping.
    QWaitCondition m_wake;
    // Signalled after each send and when the queue is emptied.
    mutable QWaitCondition m_idle;
    // Under m_mutex.
    QList<sDaliQueuedAction> m_queue;
    Frlk_DaliInterface *m_sending = nullptr;
    quint64 m_sent = 0;
    std::atomic<qint64> m_averageCommandUs{LineCommandUs};
};
