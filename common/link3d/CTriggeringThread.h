#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class CCom3D2;

namespace com3d2 {

// The link's polling thread: one pass of the change check every 40 ms until
// stopped. The link's signals are emitted from here.
class CTriggeringThread : public QThread
{
    Q_OBJECT

public:
    explicit CTriggeringThread(CCom3D2 *link);
    ~CTriggeringThread() override;

    // Wakes the thread and waits for it to end (160 ms, then as long as the
    // pass under way takes: a pass holds segment locks, so it is never cut).
    void stop();

    static constexpr int kPollMs = 40;
    static constexpr int kStopWaitMs = 160;
    static constexpr quint64 kLogThrottle = 75;

protected:
    void run() override;

private:
    CCom3D2 *link;
    QMutex waitMutex;
    QWaitCondition wake;
    bool stopRequested = false;
};

} // namespace com3d2
