#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "QCrashDumpHandler.h"

// The dump written when a child process crashes, with its description file
// and the reporter started on it.
class TestQCrashDumpHandler : public QObject
{
    Q_OBJECT
private:
    // A reporter that records the argument it was started with.
    static QString writeReporter(const QString &folder)
    {
        const QString path = folder + QStringLiteral("/reporter.sh");
        QFile script(path);
        if (!script.open(QIODevice::WriteOnly))
            return QString();
        script.write("#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/reported.txt\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private slots:
    void crashLeavesDumpAndDescription()
    {
        QTemporaryDir dir;
        const QString dumps = dir.path() + QStringLiteral("/crashes");
        const QString reporter = writeReporter(dir.path());
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {dumps, reporter, QStringLiteral("crash")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QStringList dmp = QDir(dumps).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        QCOMPARE(dmp.size(), 1);
        const QString id = dmp.first().chopped(4);
        QFile dump(dumps + QLatin1Char('/') + dmp.first());
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QByteArray dumpText = dump.readAll();
        QVERIFY(dumpText.startsWith("CRASHDUMP 1\nreason: signal 11\n"));
        QVERIFY(dumpText.contains("stack:\n"));

        QFile extra(dumps + QLatin1Char('/') + id + QStringLiteral(".extra"));
        QVERIFY(extra.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = extra.readAll().split('\n');
        QCOMPARE(lines.size(), 11); // ten lines, each ended by a line feed
        QVERIFY(QRegularExpression(QStringLiteral("^StartupTime=\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                    .match(QString::fromLatin1(lines[0]))
                    .hasMatch());
        QCOMPARE(lines[1], QByteArray("ProductName=TrovaPro2"));
        QCOMPARE(lines[2], QByteArray("SoftName=TrovaPro2"));
        QCOMPARE(lines[3], QByteArray()); // no executable name set
        QCOMPARE(lines[4], QByteArray("OEM=BELMORA"));
        QCOMPARE(lines[5], QByteArray("BuildID=26.0727.119.132"));
        QCOMPARE(lines[6], QByteArray("Version=2.26.0"));
        QVERIFY(QRegularExpression(QStringLiteral("^CrashTime=\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                    .match(QString::fromLatin1(lines[7]))
                    .hasMatch());
        // The crash time is local time, like the start-up time: same day and hour.
        QCOMPARE(lines[7].mid(10, 13), lines[0].mid(12, 13));
        QCOMPARE(lines[8], QByteArray());
        QCOMPARE(lines[9], QByteArray());

        // The reporter was started detached on the dump.
        QFile reported(dir.path() + QStringLiteral("/reported.txt"));
        QTRY_VERIFY_WITH_TIMEOUT(reported.exists() && reported.size() > 0, 10000);
        QVERIFY(reported.open(QIODevice::ReadOnly));
        QCOMPARE(reported.readAll().trimmed(), QFile::encodeName(dumps + QStringLiteral("//") + id + QStringLiteral(".dmp")));
    }

    // Whatever killed it, and even when a double free left the allocator's
    // lock taken, the crashed process ends of its signal at once, its dump
    // written, and starts the reporter only when one is installed.
    void crashEndsWithItsSignal_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("reporterInstalled");
        QTest::newRow("segmentation fault, reporter") << QStringLiteral("crash") << 11 << true;
        QTest::newRow("raised SIGSEGV, no reporter") << QStringLiteral("raise") << 11 << false;
        QTest::newRow("double free, reporter") << QStringLiteral("double-free") << 6 << true;
        QTest::newRow("double free, no reporter") << QStringLiteral("double-free") << 6 << false;
    }
    void crashEndsWithItsSignal()
    {
        QFETCH(QString, mode);
        QFETCH(int, signal);
        QFETCH(bool, reporterInstalled);
        QTemporaryDir dir;
        const QString dumps = dir.path() + QStringLiteral("/crashes");
        const QString reporter = reporterInstalled ? writeReporter(dir.path()) : dir.path() + QStringLiteral("/none");
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {dumps, reporter, mode});
        QVERIFY(child.waitForStarted(20000));
        // A hung handler never ends; a sound one ends in well under a second.
        QVERIFY2(child.waitForFinished(20000), "the crashed process hangs");
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signal);

        const QStringList dmp = QDir(dumps).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        QCOMPARE(dmp.size(), 1);
        QFile dump(dumps + QLatin1Char('/') + dmp.first());
        QVERIFY(dump.open(QIODevice::ReadOnly));
        QVERIFY(dump.readAll().startsWith("CRASHDUMP 1\nreason: signal " + QByteArray::number(signal) + "\n"));
        QCOMPARE(QDir(dumps).entryList({QStringLiteral("*.extra")}, QDir::Files).size(), 1);
        QFile reported(dir.path() + QStringLiteral("/reported.txt"));
        if (reporterInstalled) {
            QTRY_VERIFY_WITH_TIMEOUT(reported.exists() && reported.size() > 0, 10000);
            QVERIFY(reported.open(QIODevice::ReadOnly));
            QCOMPARE(reported.readAll().trimmed(), QFile::encodeName(dumps + QStringLiteral("//") + dmp.first()));
        } else {
            QVERIFY(!reported.exists());
        }
    }

    // A thread other than the main one that overflows its stack still
    // leaves a dump: the engine worker and the pool threads have their own
    // signal stacks.
    void stackOverflowOnOtherThreads_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("engine worker") << QStringLiteral("worker-overflow");
        QTest::newRow("pool thread") << QStringLiteral("pool-overflow");
    }
    void stackOverflowOnOtherThreads()
    {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        const QString dumps = dir.path() + QStringLiteral("/crashes");
        const QString reporter = writeReporter(dir.path());
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {dumps, reporter, mode});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QStringList dmp = QDir(dumps).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        QCOMPARE(dmp.size(), 1);
        QFile dump(dumps + QLatin1Char('/') + dmp.first());
        QVERIFY(dump.open(QIODevice::ReadOnly));
        QVERIFY(dump.readAll().startsWith("CRASHDUMP 1\nreason: signal 11\n"));
        QCOMPARE(QDir(dumps).entryList({QStringLiteral("*.extra")}, QDir::Files).size(), 1);
    }

    // Beside an installed program the dump folder cannot be written: dumps
    // go to the user's data folder under the same names, and the reporter
    // is started on the dump there.
    void unwritableDumpFolderFallsBackToUserData()
    {
        QTemporaryDir dir;
        QFile blocker(dir.path() + QStringLiteral("/program"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder would be
        blocker.close();
        const QString dumps = dir.path() + QStringLiteral("/program/crashes");
        const QString dataHome = dir.path() + QStringLiteral("/data");
        const QString reporter = writeReporter(dir.path());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(CRASH_CHILD), {dumps, reporter, QStringLiteral("crash")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(child.readAllStandardError().contains("is not writable, dumps go to"));

        // The program's data folder is named after the program.
        const QString fallback = dataHome + QStringLiteral("/crash_child/crashes");
        const QStringList dmp = QDir(fallback).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        QCOMPARE(dmp.size(), 1);
        const QString id = dmp.first().chopped(4);
        QVERIFY(QFile::exists(fallback + QLatin1Char('/') + id + QStringLiteral(".extra")));
        QFile reported(dir.path() + QStringLiteral("/reported.txt"));
        QTRY_VERIFY_WITH_TIMEOUT(reported.exists() && reported.size() > 0, 10000);
        QVERIFY(reported.open(QIODevice::ReadOnly));
        QCOMPARE(reported.readAll().trimmed(), QFile::encodeName(fallback + QStringLiteral("//") + id + QStringLiteral(".dmp")));
    }

    void requestedDumpWithoutCrash()
    {
        QTemporaryDir dir;
        const QString dumps = dir.path() + QStringLiteral("/d");
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD), {dumps, dir.path() + QStringLiteral("/none"), QStringLiteral("dump")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(child.readAllStandardError().contains("BreakpadQt: writeMinidump() successed."));
        QCOMPARE(QDir(dumps).entryList({QStringLiteral("*.dmp")}, QDir::Files).size(), 1);
        QCOMPARE(QDir(dumps).entryList({QStringLiteral("*.extra")}, QDir::Files).size(), 1);
    }

    void pathsAndLines()
    {
        QCrashDumpHandler *handler = QCrashDumpHandler::instance();
        QTemporaryDir dir;
        // An absolute path is used as it stands, without a debug line.
        handler->setDumpPath(dir.path() + QStringLiteral("/abs"));
        QCOMPARE(handler->dumpPath(), dir.path() + QStringLiteral("/abs"));
        QVERIFY(QDir(dir.path() + QStringLiteral("/abs")).exists());
        // A relative reporter is found beside the program, never on the search path.
        QTest::ignoreMessage(QtDebugMsg, "BreakpadQt: setReporter: crashreporter -> crashreporter");
        handler->setReporter(QStringLiteral("crashreporter"));
        QCOMPARE(handler->reporter(), QCoreApplication::applicationDirPath() + QStringLiteral("/crashreporter"));
        handler->setKeepFiles(true);
        handler->setSendInBlindMode(false);
        QCOMPARE(handler->line(QCrashDumpHandler::LineKeepFiles), QByteArray("bKeepFiles=1"));
        QCOMPARE(handler->line(QCrashDumpHandler::LineSendInBlindMode), QByteArray("bSendInBlindMode=0"));
        handler->setOem(std::string("\xe9t\xe9")); // 8-bit text is Latin-1
        QCOMPARE(handler->line(QCrashDumpHandler::LineOem), QByteArray("OEM=") + QString::fromUtf8("été").toLocal8Bit());
    }
};

QTEST_GUILESS_MAIN(TestQCrashDumpHandler)
#include "tst_qcrashdumphandler.moc"
