/*
 * Forks a child that runs the work under address-space and CPU limits and writes the resulting
 * bytes into a pipe, while the parent watches the pipe, the clock and the cancel flag. End of file
 * on the pipe ends the parent's loop, and only then does the child's exit status decide whether
 * the collected bytes count as a reply. Whatever the outcome, a started child is waited for, and
 * the reply is left empty unless the outcome is Finished.
 */
#include "CModelImportProcess.h"

#include <QElapsedTimer>

#include <csignal>
#include <cstdlib>
#include <cstring>

#if defined(Q_OS_LINUX)
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#define MODELIMPORT_FORK 1
#endif

namespace {
#if defined(MODELIMPORT_FORK)
// The bytes of address space this process maps now.
// (Read without Qt: the child of a threaded program keeps to plain calls.)
qint64 modelImportAddressSpace()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[64] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    // The first number in statm is the total mapped size in pages: 50000 pages of 4096 bytes give
    // 204800000 bytes.
    return qint64(std::strtoll(text, nullptr, 10)) * qint64(sysconf(_SC_PAGESIZE));
}

bool modelImportWriteAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        // A pipe may take fewer bytes than offered, so the loop advances by what was really
        // written.
        const ssize_t n = ::write(fd, data, size_t(qMin<qint64>(size, 1 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Leaves only through _exit, so exit handlers and buffered output inherited from the parent do not
// run a second time in the child.
[[noreturn]] void modelImportChild(const std::function<QByteArray()> &work, int fd, qint64 memoryBound, int timeBoundMs)
{
    // A fault ends the child quietly: the program only sees it gone.
    for (int s : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGXCPU})
        std::signal(s, SIG_DFL);
    // The bound is on what the child maps past what it inherited.
    const qint64 mapped = modelImportAddressSpace();
    if (mapped > 0) {
        rlimit bound{};
        // With 300 MiB already mapped and a bound of 1024 MiB the limit becomes 1324 MiB.
        bound.rlim_cur = bound.rlim_max = rlim_t(mapped + memoryBound);
        setrlimit(RLIMIT_AS, &bound);
    }
    rlimit cpu{};
    // The limit takes whole seconds of CPU time, so 60000 ms gives 62. The parent's own clock
    // measures elapsed time, which also covers a child that merely sleeps.
    cpu.rlim_cur = cpu.rlim_max = rlim_t(timeBoundMs / 1000 + 2);
    setrlimit(RLIMIT_CPU, &cpu);
    QByteArray reply;
    try {
        reply = work();
    } catch (...) {
        _exit(3);
    }
    // Zero means the whole reply was written; the codes 3 and 4 both reach the caller as Failed.
    _exit(modelImportWriteAll(fd, reply.constData(), reply.size()) ? 0 : 4);
}
#endif
} // namespace

CModelImportProcess::Outcome CModelImportProcess::run(const std::function<QByteArray()> &work, QByteArray &reply,
                                                      qint64 memoryBound, int timeBoundMs, qint64 replyBound,
                                                      const std::atomic<bool> *cancel)
{
    reply.clear();
    if (cancel && cancel->load())
        return Cancelled;
#if defined(MODELIMPORT_FORK)
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        reply = work();
        return Finished;
    }
    // The parent must close its copy of the write end after this, or its read would never see end
    // of file when the child exits.
    const pid_t child = fork();
    if (child == 0) {
        ::close(fds[0]);
        modelImportChild(work, fds[1], memoryBound, timeBoundMs);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        return Failed;
    }
    QElapsedTimer clock;
    clock.start();
    Outcome outcome = Finished;
    char buffer[65536];
    for (;;) {
        if (cancel && cancel->load()) {
            outcome = Cancelled;
            break;
        }
        const qint64 left = qint64(timeBoundMs) - clock.elapsed();
        if (left <= 0) {
            outcome = OutOfTime;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most 100 ms at a time so that a cancel is noticed soon; with 40 ms left it
        // waits only 40.
        const int ready = ::poll(&p, 1, int(qMin<qint64>(left, 100)));
        if (ready < 0 && errno != EINTR) {
            outcome = Failed;
            break;
        }
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            outcome = Failed;
            break;
        }
        // End of file only says that the write end is closed; a child that crashed halfway looks
        // the same here.
        if (n == 0)
            break;
        if (reply.size() + qint64(n) > replyBound) {
            outcome = ReplyTooLarge;
            break;
        }
        reply.append(buffer, int(n));
    }
    ::close(fds[0]);
    // The kill must come before the wait below, which would otherwise last until the work ended by
    // itself.
    if (outcome != Finished)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Turns a partial reply from a child that died or exited with an error into a failure.
    if (outcome == Finished && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        outcome = Failed;
    if (outcome != Finished)
        reply.clear();
    return outcome;
#else
    Q_UNUSED(memoryBound)
    Q_UNUSED(timeBoundMs)
    Q_UNUSED(replyBound)
    Q_UNUSED(cancel)
    reply = work();
    return Finished;
#endif
}
