#include "QKvlQuitSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int g_quitSignalsPipe[2] = {-1, -1};
std::atomic<bool> g_quitSignalsReceived{false};

void quitSignalsHandler(int)
{
    g_quitSignalsReceived.store(true);
    const char byte = 1;
    const ssize_t written = ::write(g_quitSignalsPipe[1], &byte, 1);
    (void)written;
}

} // namespace

bool QKvlQuitSignals::install(QObject *context, const std::function<void()> &onQuit)
{
    if (g_quitSignalsPipe[0] >= 0)
        return true;
    if (::pipe2(g_quitSignalsPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_quitSignalsPipe[0] = g_quitSignalsPipe[1] = -1;
        return false;
    }
    auto *notifier = new QSocketNotifier(g_quitSignalsPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onQuit] {
        char byte = 0;
        while (::read(g_quitSignalsPipe[0], &byte, 1) > 0) {
        }
        onQuit();
    });
    struct sigaction action {};
    action.sa_handler = &quitSignalsHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    return true;
}

bool QKvlQuitSignals::received()
{
    return g_quitSignalsReceived.load();
}
