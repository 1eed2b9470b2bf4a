// Helper program of the crash-handler test: sets the handler up the way the
// controller does, with the folder and reporter given on the command line,
// then dies of a segmentation fault, of a raised signal, of a heap that a
// double free damaged while another thread runs, of a stack overflow on the
// engine worker or a pool thread, or writes a dump on request.
#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

#include "QCrashDumpHandler.h"
#include "QKvlTimer.h"

namespace {

// Recursion that nothing turns into a loop: each frame keeps a page alive.
int crashChildRecurse(int depth)
{
    volatile char page[4096];
    page[0] = char(depth);
    if (depth < 0)
        return 0;
    return crashChildRecurse(depth + 1) + page[0];
}

void crashChildOverflowTick()
{
    crashChildRecurse(1);
}

// Frees a block twice while a second thread lives, so that the allocator
// takes its arena lock and finds the damage with the lock held.
void crashChildDoubleFree()
{
    std::thread([] {
        for (;;)
            pause();
    }).detach();
    // Larger than the per-thread caches hold, smaller than a mapping of its
    // own; the second block keeps the first away from the top of the heap.
    char *volatile block = static_cast<char *>(malloc(64 * 1024));
    char *volatile guard = static_cast<char *>(malloc(64 * 1024));
    memset(block, 1, 64 * 1024);
    memset(guard, 2, 64 * 1024);
    free(block);
    free(block);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    QCrashDumpHandler *handler = QCrashDumpHandler::instance();
    handler->setDumpPath(QString::fromLocal8Bit(argv[1]));
    handler->setReporter(QString::fromLocal8Bit(argv[2]));
    handler->setSoftName(QStringLiteral("TrovaPro2"));
    handler->setProductName(std::string("TrovaPro2"));
    handler->setOem(QStringLiteral("BELMORA"));
    handler->setVersion(QStringLiteral("2.26.0"));
    handler->setBuildId(QStringLiteral("26.0727.119.132"));
    if (strcmp(argv[3], "dump") == 0)
        return handler->writeMinidump() ? 0 : 1;
    if (strcmp(argv[3], "worker-overflow") == 0) {
        QKvlTimer timer(&crashChildOverflowTick, 0);
        return app.exec(); // the first tick ends the process
    }
    if (strcmp(argv[3], "pool-overflow") == 0) {
        QList<int> tasks{1};
        QtConcurrent::blockingMap(tasks, [](int &) {
            QCrashDumpHandler::prepareThread();
            crashChildRecurse(1);
        });
        return 0;
    }
    if (strcmp(argv[3], "double-free") == 0) {
        crashChildDoubleFree();
        return 0;
    }
    if (strcmp(argv[3], "raise") == 0) {
        raise(SIGSEGV);
        return 0;
    }
    volatile int *nowhere = nullptr;
    *nowhere = 42;
    return 0;
}
