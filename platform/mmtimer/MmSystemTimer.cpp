#include "MmSystemTimer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <cerrno>

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

// Low in the real-time range: above every normal thread, below the
// kernel's own real-time work and anything that asks for more.
constexpr int kMmTimerRealTimePriority = 10;

// The slice asked for in the normal class when the real-time one is refused:
// the kernel's least (0.1 ms). A thread that asks for a short slice runs
// before a busy thread of the same class when it wakes, instead of waiting
// for that thread's slice or the next scheduler tick; it gets no larger share
// of the core.
constexpr unsigned long long kMmTimerShortSliceNs = 100000;

// The kernel's scheduling attributes (sched_setattr(2)); the C library of
// the oldest systems we build on does not declare them.
struct MmTimerSchedAttr
{
    uint32_t size;
    uint32_t sched_policy;
    uint64_t sched_flags;
    int32_t sched_nice;
    uint32_t sched_priority;
    uint64_t sched_runtime;
    uint64_t sched_deadline;
    uint64_t sched_period;
    uint32_t sched_util_min;
    uint32_t sched_util_max;
};

bool mmTimerGetAttr(MmTimerSchedAttr *attr)
{
#ifdef SYS_sched_getattr
    *attr = MmTimerSchedAttr{};
    return syscall(SYS_sched_getattr, 0, attr, unsigned(sizeof(*attr)), 0U) == 0;
#else
    (void)attr;
    return false;
#endif
}

// Asks for the short slice, keeping the thread's class and nice value.
// Kernels before 6.12 accept the call and keep their own slice.
bool mmTimerShortenSlice()
{
#ifdef SYS_sched_setattr
    MmTimerSchedAttr attr;
    if (!mmTimerGetAttr(&attr) || (attr.sched_policy != SCHED_OTHER && attr.sched_policy != SCHED_BATCH))
        return false;
    attr.size = sizeof(attr);
    attr.sched_flags = 0;
    attr.sched_runtime = kMmTimerShortSliceNs;
    attr.sched_deadline = 0;
    attr.sched_period = 0;
    return syscall(SYS_sched_setattr, 0, &attr, 0U) == 0;
#else
    return false;
#endif
}

// The deadline of the expiry whose callback runs on this thread.
thread_local int64_t tlMmTimerExpiryDeadline = 0;

struct TimerEvent
{
    unsigned id = 0;
    std::chrono::milliseconds period{0};
    std::chrono::microseconds lead{0};
    bool periodic = false;
    MmSystemTimer::Callback callback = nullptr;
    void *user = nullptr;

    std::mutex mutex;
    std::condition_variable cv;
    bool stop = false;
    std::thread thread;

    void run()
    {
        MmSystemTimer::raiseThreadPriority();
        // The deadlines are absolute on the monotonic clock: the wait below
        // sleeps until that point in time, whatever the callback took.
        // (steady_clock is CLOCK_MONOTONIC, the clock of sleepUntil.)
        using clock = std::chrono::steady_clock;
        auto deadline = clock::now() + period;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (cv.wait_until(lock, deadline - lead, [this] { return stop; }))
                return;
            // The callback runs without the event's mutex so that killEvent
            // from inside the callback does not deadlock.
            lock.unlock();
            tlMmTimerExpiryDeadline =
                std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
            callback(id, user);
            tlMmTimerExpiryDeadline = 0;
            lock.lock();
            if (stop || !periodic)
                return;
            deadline += period;
            const auto now = clock::now();
            if (deadline - lead <= now) {
                // Overran: skip the missed expiries instead of bursting.
                const auto behind = now - (deadline - lead);
                deadline += period * (behind / period + 1);
            }
        }
    }
};

struct TimerRegistry
{
    std::mutex mutex;
    std::map<unsigned, std::shared_ptr<TimerEvent>> events;
    unsigned nextId = 1;
    MmSystemTimer::Faults faults;
};

TimerRegistry &registry()
{
    static TimerRegistry r;
    return r;
}

} // namespace

bool MmSystemTimer::raiseThreadPriority()
{
#ifdef PR_SET_TIMERSLACK
    // 1 ns: the least the kernel takes (0 would restore the default).
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    if (isThreadRealTime())
        return true;
    sched_param param{};
    param.sched_priority = kMmTimerRealTimePriority;
    if (!faults().refuseRealTime && pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0)
        return true;
    // Refused (no privilege or real-time budget): the normal class with the
    // shortest slice, which needs no privilege.
    mmTimerShortenSlice();
    return false;
}

unsigned MmSystemTimer::threadSliceUs()
{
    MmTimerSchedAttr attr;
    if (isThreadRealTime() || !mmTimerGetAttr(&attr))
        return 0;
    return unsigned(attr.sched_runtime / 1000);
}

bool MmSystemTimer::isThreadRealTime()
{
    int policy = SCHED_OTHER;
    sched_param param{};
    if (pthread_getschedparam(pthread_self(), &policy, &param) != 0)
        return false;
    return policy == SCHED_FIFO || policy == SCHED_RR;
}

int64_t MmSystemTimer::expiryDeadline()
{
    return tlMmTimerExpiryDeadline;
}

void MmSystemTimer::sleepUntil(int64_t deadline)
{
    if (deadline <= 0)
        return;
    timespec at{};
    at.tv_sec = time_t(deadline / 1000000000LL);
    at.tv_nsec = long(deadline % 1000000000LL);
    // An absolute sleep: a signal that interrupts it does not stretch it.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

int MmSystemTimer::getDevCaps(Caps *caps)
{
    TimerRegistry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!caps || r.faults.failCaps)
        return Error;
    caps->periodMin = kPeriodMin;
    caps->periodMax = kPeriodMax;
    return NoError;
}

int MmSystemTimer::beginPeriod(unsigned resolutionMs)
{
    TimerRegistry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.faults.failBeginPeriod || resolutionMs < kPeriodMin || resolutionMs > kPeriodMax)
        return NoCanDo;
    return NoError;
}

int MmSystemTimer::endPeriod(unsigned resolutionMs)
{
    if (resolutionMs < kPeriodMin || resolutionMs > kPeriodMax)
        return NoCanDo;
    return NoError;
}

unsigned MmSystemTimer::setEvent(unsigned delayMs, unsigned resolutionMs, Callback callback, void *user, unsigned flags,
                                 unsigned leadUs)
{
    TimerRegistry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.faults.failSetEvent || !callback || delayMs < kPeriodMin || delayMs > kPeriodMax
        || resolutionMs > kPeriodMax)
        return 0;
    auto event = std::make_shared<TimerEvent>();
    event->id = r.nextId++;
    if (r.nextId == 0)
        r.nextId = 1;
    event->period = std::chrono::milliseconds(delayMs);
    event->lead = std::chrono::microseconds(std::min<unsigned long long>(leadUs, delayMs * 500ULL));
    event->periodic = (flags & Periodic) != 0;
    event->callback = callback;
    event->user = user;
    try {
        event->thread = std::thread([event] { event->run(); });
    } catch (...) {
        return 0;
    }
    r.events.emplace(event->id, event);
    return event->id;
}

int MmSystemTimer::killEvent(unsigned timerId)
{
    std::shared_ptr<TimerEvent> event;
    {
        TimerRegistry &r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.events.find(timerId);
        if (it == r.events.end())
            return Error;
        event = it->second;
        r.events.erase(it);
    }
    {
        std::lock_guard<std::mutex> lock(event->mutex);
        event->stop = true;
    }
    event->cv.notify_all();
    if (event->thread.get_id() == std::this_thread::get_id())
        event->thread.detach(); // killed from its own callback: it ends by itself
    else if (event->thread.joinable())
        event->thread.join();
    return NoError;
}

void MmSystemTimer::setFaults(const Faults &faults)
{
    TimerRegistry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.faults = faults;
}

MmSystemTimer::Faults MmSystemTimer::faults()
{
    TimerRegistry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.faults;
}
