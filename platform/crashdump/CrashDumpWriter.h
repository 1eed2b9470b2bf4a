#pragma once

#include <string>

// Writes a dump file when the process dies of a fatal signal (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT), then calls the owner's callback, still inside the
// signal handler. Everything on the crash path uses async-signal-safe calls
// only: buffers are prepared in advance, the handler runs on its own stack.
//
// The dump is a text file: the signal, the faulting address, the thread and
// process ids, the registers of the crashed thread and the raw return
// addresses of its stack, followed by /proc/self/maps so addresses can be
// resolved later against the binaries.
class CrashDumpWriter
{
public:
    // Called with the dump folder, the dump's identifier (file name without
    // extension) and whether the dump was written. The result tells whether
    // the crash was handled; either way the process then ends with the signal.
    using Callback = bool (*)(const char *dumpFolder, const char *dumpId, void *context, bool succeeded);

    CrashDumpWriter(const std::string &dumpFolder, Callback callback, void *context);
    ~CrashDumpWriter();

    CrashDumpWriter(const CrashDumpWriter &) = delete;
    CrashDumpWriter &operator=(const CrashDumpWriter &) = delete;

    void setDumpFolder(const std::string &folder);
    const std::string &dumpFolder() const { return m_folder; }

    // Writes a dump of the running process now, without crashing, and calls
    // the callback as for a crash. Returns whether the dump was written.
    bool writeMinidump();

    // Identifier and path of the last dump written.
    std::string lastDumpId() const;
    std::string lastDumpPath() const;

    // Gives the calling thread an alternate signal stack of its own, once;
    // it is freed when the thread ends. A thread without one that overflows
    // its stack dies before the handler can write anything: every
    // long-running thread (engine worker, pool threads) calls this first.
    static void prepareThread();
    // True when the calling thread has an alternate signal stack.
    static bool threadHasSignalStack();

    // Entry point of the installed signal handler (internal).
    static void handleSignal(int sig, void *info, void *ucontext);

private:
    bool writeDump(int sig, void *info, void *ucontext, bool fromSignal);
    void makeDumpId(char *out, unsigned size);

    std::string m_folder;
    char m_folderBuf[4096] = {};
    Callback m_callback = nullptr;
    void *m_context = nullptr;
    char m_lastId[64] = {};
    unsigned long m_sequence = 0;
};
