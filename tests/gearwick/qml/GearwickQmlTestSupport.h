#pragma once

// Shared by the DALI tool's Qt Quick Test programs: every warning on the
// console while the documents run is kept, and a run with any fails; the
// documents of the program's folder run from its main().

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <QtQuickTest>

#include <cstdio>
#include <utility>

namespace gwqmltest {

// Warning, critical and fatal messages of any thread, in order, while the
// handler is installed; each still reaches the handler installed before.
class ConsoleWarnings
{
public:
    // From the set-up's applicationAvailable, before the first document.
    static void install() { previous() = qInstallMessageHandler(&counting); }

    // After the run: the handler before it back.
    static void uninstall() { qInstallMessageHandler(previous()); }

    // The run's exit code: the documents' own, or 1 when they passed but a
    // warning came (each is printed).
    static int verdict(int code)
    {
        QMutexLocker locker(&mutex());
        if (warnings().isEmpty())
            return code;
        std::fprintf(stderr, "FAIL: %d warning(s) on the console:\n", int(warnings().size()));
        for (const QString &warning : std::as_const(warnings()))
            std::fprintf(stderr, "  %s\n", qPrintable(warning));
        return code != 0 ? code : 1;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }

    static QStringList &warnings()
    {
        static QStringList list;
        return list;
    }

    static void counting(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
            QMutexLocker locker(&mutex());
            warnings().append(message);
        }
        if (QtMessageHandler before = previous())
            before(type, context, message);
    }
};

// main()'s run, after QTEST_SET_MAIN_SOURCE_PATH: the documents of the
// program's folder (QUICK_TEST_SOURCE_DIR) under the test name with the
// set-up, whose finish(code) gives the exit code (ConsoleWarnings::verdict
// among what it does).
template <typename Setup>
int runDocuments(int argc, char **argv, const char *name, Setup &setup)
{
    const int code = quick_test_main_with_setup(argc, argv, name, QUICK_TEST_SOURCE_DIR, &setup);
    ConsoleWarnings::uninstall();
    return setup.finish(code);
}

} // namespace gwqmltest
