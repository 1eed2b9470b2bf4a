// Helper program of the crash-handler test: sets the handler up the way the
// controller does, with the folder and reporter given on the command line,
// then dies of a segmentation fault (or writes a dump on request).
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "QCrashDumpHandler.h"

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
    volatile int *nowhere = nullptr;
    *nowhere = 42;
    return 0;
}
