/*
 * Catches fatal signals and writes a text dump of the process through fixed buffers. The
 * constructor publishes the object in g_writer and installs onSignal, which forwards to
 * handleSignal(); that runs writeDump() and the callback, restores the earlier handlers and raises
 * the signal again. writeMinidump() takes the same writeDump() path without a signal. Signal
 * stacks belong to single threads, so threads other than the installing one call prepareThread().
 */
#include "CrashDumpWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/ucontext.h>
#include <time.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));

// Atomic because the handler may read it on any thread. The writer built last replaces the one
// before.
std::atomic<CrashDumpWriter *> g_writer{nullptr};
// What install() found for each signal, at the same index as in kSignals, for uninstall() to put
// back.
struct sigaction g_previous[kSignalCount];
bool g_installed = false;
// Set by the first signal handled and not cleared afterwards, so a crash during the dump does not
// start another dump.
std::atomic<bool> g_inHandler{false};
constexpr size_t kAltStackSize = 256 * 1024;
char *g_altStack = nullptr;

// Async-signal-safe formatting into a fixed buffer.
struct Out
{
    char *buf;
    unsigned size;
    unsigned len;
    // The size must be at least 1, since the terminating zero is written at once.
    Out(char *b, unsigned s) : buf(b), size(s), len(0) { buf[0] = 0; }
    // One byte stays reserved for the terminating zero; text that does not fit is cut.
    void put(const char *s)
    {
        while (*s && len + 1 < size)
            buf[len++] = *s++;
        buf[len] = 0;
    }
    void putDec(unsigned long long v)
    {
        // A 64-bit value has at most 20 decimal digits. They come out last digit first, so 120 is
        // stored as 0, 2, 1 and then copied backwards.
        char tmp[24];
        int n = 0;
        do {
            tmp[n++] = char('0' + v % 10);
            v /= 10;
        } while (v && n < 23);
        while (n && len + 1 < size)
            buf[len++] = tmp[--n];
        buf[len] = 0;
    }
    // Writes a fixed width with leading zeros and drops higher digits: 0x1a with 4 digits gives
    // "001a".
    void putHex(unsigned long long v, int digits = 16)
    {
        static const char hex[] = "0123456789abcdef";
        for (int i = digits - 1; i >= 0 && len + 1 < size; --i)
            buf[len++] = hex[(v >> (i * 4)) & 0xf];
        buf[len] = 0;
    }
};

void writeAll(int fd, const char *data, size_t n)
{
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is repeated; any other error ends the output silently.
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += w;
        n -= size_t(w);
    }
}

void writeStr(int fd, const char *s)
{
    writeAll(fd, s, strlen(s));
}

void copyFile(int out, const char *path)
{
    int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        writeAll(out, buf, size_t(n));
    }
    ::close(in);
}

// The alternate signal stack of one thread other than the main one.
struct CrashDumpWriterThreadStack
{
    char *memory = nullptr;
    ~CrashDumpWriterThreadStack()
    {
        if (!memory)
            return;
        stack_t off{};
        // The stack is disabled before it is freed, so the kernel cannot run a handler on released
        // memory.
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        free(memory);
    }
};
thread_local CrashDumpWriterThreadStack t_threadStack;

void onSignal(int sig, siginfo_t *info, void *uc)
{
    CrashDumpWriter::handleSignal(sig, info, uc);
}

void install()
{
    if (g_installed)
        return;
    // Load the unwinder now: the first backtrace() call may allocate.
    void *warm[4];
    backtrace(warm, 4);

    if (!g_altStack) {
        g_altStack = static_cast<char *>(malloc(kAltStackSize));
        if (g_altStack) {
            stack_t ss{};
            ss.ss_sp = g_altStack;
            ss.ss_size = kAltStackSize;
            sigaltstack(&ss, nullptr);
        }
    }
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction sa{};
        sa.sa_sigaction = onSignal;
        sigemptyset(&sa.sa_mask);
        // SA_ONSTACK moves the handler to the alternate stack, without which it could not run
        // after a stack overflow. SA_SIGINFO supplies the fault details and registers.
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigaction(kSignals[i], &sa, &g_previous[i]);
    }
    g_installed = true;
}

void uninstall()
{
    if (!g_installed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

} // namespace

CrashDumpWriter::CrashDumpWriter(const std::string &dumpFolder, Callback callback, void *context)
    : m_callback(callback), m_context(context)
{
    // The folder is filled in before the object is published, so a signal arriving right after
    // finds a complete path.
    setDumpFolder(dumpFolder);
    g_writer.store(this);
    install();
}

CrashDumpWriter::~CrashDumpWriter()
{
    CrashDumpWriter *self = this;
    // Only the writer still published removes the handlers; one that has been replaced leaves them
    // to its successor.
    if (g_writer.compare_exchange_strong(self, nullptr))
        uninstall();
}

void CrashDumpWriter::prepareThread()
{
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return; // this thread has one already (the main thread's, say)
    if (t_threadStack.memory)
        return;
    char *memory = static_cast<char *>(malloc(kAltStackSize));
    if (!memory)
        return;
    stack_t ss{};
    ss.ss_sp = memory;
    ss.ss_size = kAltStackSize;
    if (sigaltstack(&ss, nullptr) != 0) {
        free(memory);
        return;
    }
    // Recorded only once the kernel has accepted the stack; from here the thread's exit frees it.
    t_threadStack.memory = memory;
}

bool CrashDumpWriter::threadHasSignalStack()
{
    stack_t current{};
    return sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE);
}

void CrashDumpWriter::setDumpFolder(const std::string &folder)
{
    m_folder = folder;
    // The handler reads this fixed copy instead of the std::string. Folders longer than 4095 bytes
    // are cut.
    const size_t n = std::min(folder.size(), sizeof(m_folderBuf) - 1);
    memcpy(m_folderBuf, folder.data(), n);
    m_folderBuf[n] = 0;
}

std::string CrashDumpWriter::lastDumpId() const
{
    return m_lastId;
}

std::string CrashDumpWriter::lastDumpPath() const
{
    if (!m_lastId[0])
        return std::string();
    return m_folder + "/" + m_lastId + ".dmp";
}

void CrashDumpWriter::makeDumpId(char *out, unsigned size)
{
    // A unique, sortable name from clock, process id and a sequence number,
    // built without any allocation.
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    // Fixed widths of 8, 8, 8 and 4 digits with three dashes make 31 characters, which fits
    // m_lastId and lets names sort by time as plain text.
    Out o(out, size);
    o.putHex((unsigned long long)ts.tv_sec, 8);
    o.put("-");
    o.putHex((unsigned long long)ts.tv_nsec, 8);
    o.put("-");
    o.putHex((unsigned long long)getpid(), 8);
    o.put("-");
    o.putHex(++m_sequence, 4);
}

bool CrashDumpWriter::writeMinidump()
{
    bool written = writeDump(0, nullptr, nullptr, false);
    if (m_callback)
        m_callback(m_folderBuf, m_lastId, m_context, written);
    return written;
}

bool CrashDumpWriter::writeDump(int sig, void *infoPtr, void *ucontext, bool fromSignal)
{
    makeDumpId(m_lastId, sizeof m_lastId);
    // Room for the longest folder (4095 bytes), the slash, the 31-character id and ".dmp".
    char path[4096 + 80];
    Out p(path, sizeof path);
    p.put(m_folderBuf);
    p.put("/");
    p.put(m_lastId);
    p.put(".dmp");

    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;

    char line[512];
    Out o(line, sizeof line);
    o.put("CRASHDUMP 1\nreason: ");
    o.put(fromSignal ? "signal " : "requested");
    if (fromSignal)
        o.putDec((unsigned long long)sig);
    o.put("\npid: ");
    o.putDec((unsigned long long)getpid());
    o.put("\ntid: ");
    o.putDec((unsigned long long)syscall(SYS_gettid));
    o.put("\n");
    writeStr(fd, line);

    if (infoPtr) {
        const siginfo_t *info = static_cast<const siginfo_t *>(infoPtr);
        // Each new Out starts the shared line buffer afresh, so its former text must have been
        // written already.
        Out a(line, sizeof line);
        a.put("code: ");
        a.putDec((unsigned long long)(unsigned)info->si_code);
        a.put("\naddress: 0x");
        a.putHex((unsigned long long)(uintptr_t)info->si_addr);
        a.put("\n");
        writeStr(fd, line);
    }
#if defined(__x86_64__)
    if (ucontext) {
        const ucontext_t *uc = static_cast<const ucontext_t *>(ucontext);
        // The names follow the order of gregs in the Linux x86-64 context, from index 0 to 16.
        static const char *const names[] = {"r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15", "rdi", "rsi",
                                            "rbp", "rbx", "rdx", "rax", "rcx", "rsp", "rip"};
        writeStr(fd, "registers:\n");
        for (int i = 0; i < 17; ++i) {
            Out r(line, sizeof line);
            r.put("  ");
            r.put(names[i]);
            r.put(" 0x");
            r.putHex((unsigned long long)uc->uc_mcontext.gregs[i]);
            r.put("\n");
            writeStr(fd, line);
        }
    }
#endif
    writeStr(fd, "stack:\n");
    void *frames[128];
    int n = backtrace(frames, 128);
    for (int i = 0; i < n; ++i) {
        Out f(line, sizeof line);
        f.put("  0x");
        f.putHex((unsigned long long)(uintptr_t)frames[i]);
        f.put("\n");
        writeStr(fd, line);
    }
    writeStr(fd, "maps:\n");
    copyFile(fd, "/proc/self/maps");
    // EINVAL means the target does not support syncing, which does not count as a failed dump.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

void CrashDumpWriter::handleSignal(int sig, void *info, void *ucontext)
{
    CrashDumpWriter *w = g_writer.load();
    // exchange() returns the former value, so only the first caller gets false and writes the
    // dump.
    if (w && !g_inHandler.exchange(true)) {
        bool written = w->writeDump(sig, info, ucontext, true);
        if (w->m_callback)
            w->m_callback(w->m_folderBuf, w->m_lastId, w->m_context, written);
    }
    // Back to the disposition we found, then let the signal end the process.
    uninstall();
    // The handler just restored may not end the process, so the default action is set for this
    // signal.
    signal(sig, SIG_DFL);
    // The signal is blocked while its handler runs, so the raised one stays pending and takes
    // effect on return.
    raise(sig);
}
