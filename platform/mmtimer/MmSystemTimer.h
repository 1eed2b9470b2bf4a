#pragma once

#include <cstdint>

// Periodic system timer of the engine. Each armed event runs on its own
// thread and fires at absolute deadlines on the monotonic clock (start + n *
// period), so the period does not drift with the time the callback takes. A
// deadline that has already passed when the callback returns is skipped: the
// timer never fires twice in a row to catch up.
//
// The event thread asks for a real-time scheduling class when the system
// allows it (see raiseThreadPriority) and otherwise runs as it is.
//
// An event may fire a little ahead of its deadlines (the lead): its callback
// reads the deadline it stands for with expiryDeadline and hands it to the
// thread that does the work, which sleeps until then with sleepUntil. Waking
// that thread then costs nothing at the deadline itself.
//
// The calls and result codes follow the multimedia-timer model the engine was
// written against: capabilities, a resolution request, then an event id that
// is 0 when the timer was refused.
class MmSystemTimer
{
public:
    struct Caps
    {
        unsigned periodMin = 0; // ms
        unsigned periodMax = 0; // ms
    };

    enum Result { NoError = 0, Error = 97, NoCanDo = 97 + 1 };
    enum Flags { OneShot = 0x0, Periodic = 0x1, CallbackFunction = 0x0 };

    using Callback = void (*)(unsigned timerId, void *user);

    static int getDevCaps(Caps *caps);
    static int beginPeriod(unsigned resolutionMs);
    static int endPeriod(unsigned resolutionMs);
    // Arms an event; returns its id, or 0 when the delay or resolution is out
    // of the device's range or the event could not be created. leadUs moves
    // each expiry that many microseconds ahead of its deadline (at most half
    // the delay).
    static unsigned setEvent(unsigned delayMs, unsigned resolutionMs, Callback callback, void *user, unsigned flags,
                             unsigned leadUs = 0);
    // Disarms an event. When a callback of that event is running on another
    // thread, waits for it to return, so the user data may be freed afterwards.
    static int killEvent(unsigned timerId);

    // Puts the calling thread into the fixed-priority real-time class at a
    // low real-time priority and sets its timer slack to the least, so that
    // it wakes close to its deadlines on a loaded machine. Returns false when
    // the system refuses (no privilege or real-time budget): the thread then
    // stays in its class and asks for the shortest time slice instead (no
    // privilege needed), so that on waking it runs before a busy thread of
    // that class rather than after its slice. The slack is reduced either
    // way. Meant for short periodic work only: the thread must sleep most of
    // the time.
    static bool raiseThreadPriority();
    // Whether the calling thread runs in the real-time class.
    static bool isThreadRealTime();
    // The calling thread's time slice in the normal class, in microseconds;
    // 0 for a real-time thread or when the system does not tell.
    static unsigned threadSliceUs();

    // Inside an event's callback: the deadline of the expiry being delivered,
    // in MmPerformanceCounter ticks (the monotonic clock in nanoseconds);
    // 0 on any other thread or outside a callback.
    static int64_t expiryDeadline();
    // Sleeps until the monotonic clock reaches the deadline (nanoseconds, as
    // expiryDeadline gives it); returns at once when it has passed.
    static void sleepUntil(int64_t deadline);

    // Fault injection for tests: the next calls of the chosen kind fail.
    struct Faults
    {
        bool failCaps = false;
        bool failBeginPeriod = false;
        bool failSetEvent = false;
        // raiseThreadPriority is refused the real-time class, as without
        // the privilege.
        bool refuseRealTime = false;
    };
    static void setFaults(const Faults &faults);
    static Faults faults();

    static constexpr unsigned kPeriodMin = 1;
    static constexpr unsigned kPeriodMax = 1000000;

private:
    MmSystemTimer() = delete;
};
