#pragma once

// The program's hook for the library's own threads (a crash handler gives
// each its signal stack): each library thread calls it first thing.
class Frlk_ThreadStart
{
public:
    using Hook = void (*)();

    // Threads started after this call run the hook (null: none).
    static void setHook(Hook hook);
    static Hook hook();
    // Called by each library thread as it starts.
    static void threadStarted();
};
