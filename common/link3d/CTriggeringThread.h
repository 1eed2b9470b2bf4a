#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class CCom3D2;

namespace com3d2 {

// The link's polling thread. While the peer is present it runs one pass of
// the change check every 40 ms (the peer counts our heartbeat down on its
// own passes). While the peer is absent there is nothing to count down and
// nothing to deliver, so the thread sleeps on its wait condition: it is woken
// when this process writes the settings block (a link opens, closes or
// publishes a setting) and otherwise wakes every 250 ms, well inside the
// peer's one-second heartbeat, to notice a peer that starts in another
// process. The link's signals are emitted from here.
class CTriggeringThread : public QThread
{
    Q_OBJECT

public:
    explicit CTriggeringThread(CCom3D2 *link);
    ~CTriggeringThread() override;

    // Wakes the thread and waits for it to end (160 ms, then as long as the
    // pass under way takes: a pass holds segment locks, so it is never cut).
    void stop();

    // Runs a pass now (at once after the pass under way, if any).
    void wakeUp();
    // Wakes the polling thread of every link of this process.
    static void wakeAllThreads();

    static constexpr int kPollMs = 40;
    static constexpr int kIdleWaitMs = 250;
    static constexpr int kStopWaitMs = 160;
    static constexpr quint64 kLogThrottle = 75;

protected:
    void run() override;

private:
    CCom3D2 *link;
    QMutex waitMutex;
    QWaitCondition wake;
    bool stopRequested = false;
    bool wakeRequested = false;
};

} // namespace com3d2
