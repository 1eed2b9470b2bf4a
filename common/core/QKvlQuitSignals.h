#pragma once

#include <functional>

class QObject;

// SIGTERM and SIGINT turned into a call on the GUI thread, so that a
// program asked to end by the system (log-out, a service manager, Ctrl+C)
// closes in order instead of dying where it stands. The handler only writes
// a byte into a pipe; the pipe's notifier, a child of the context object,
// runs onQuit from the event loop. Installed once per process.
class QKvlQuitSignals
{
public:
    // False when the pipe cannot be made (the signals then keep their
    // default action).
    static bool install(QObject *context, const std::function<void()> &onQuit);
    // Whether a signal came (set in the handler itself, so also before the
    // event loop runs).
    static bool received();
};
