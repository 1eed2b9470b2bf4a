/*
 * Starts a separate child program in different states, lets it shut down and judges it by its exit
 * status, its exit code and, in two of the tests, by what it prints. A crash or a hang while
 * closing thus becomes a failed row and does not take the test program down. The children use Qt's
 * offscreen platform and need no display. The last two tests run in this process and work on the
 * static state of CShow, which outlives a single test.
 */
#include <QtTest>

#include <QProcess>

#include "CFXLPictureCache.h"
#include "CFixtureBeam.h"
#include "CShow.h"
#include "CShowWithScene.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2.h"

// The controller closes cleanly whatever the undo stack holds, and starts with
// the limits the controller's shows rely on.
class tst_shutdown : public QObject
{
    Q_OBJECT

private slots:
    void quitWithUnsavedEdits_data()
    {
        QTest::addColumn<QString>("state");
        // An empty state starts the child without arguments, not with an empty one.
        QTest::newRow("scene deleted, command owns it") << QString();
        QTest::newRow("scene deletion undone") << QStringLiteral("undone");
    }
    void quitWithUnsavedEdits()
    {
        QFETCH(QString, state);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        // Nothing is read back in this test, so the child's messages go straight to the test's own
        // output.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QStringLiteral(SHUTDOWN_CHILD), state.isEmpty() ? QStringList() : QStringList{state});
        // waitForFinished returns false when the time runs out, so a child that hangs while
        // closing fails here.
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    // The expected order does not simply repeat the arguments. The +led mark follows output and
    // recorder when led was created too, while led has no entry of its own, as the second row
    // shows. An argument of pending shows up as process, after all managers.
    void managersGoInOrderBeforeTheQueuedProcess_data()
    {
        QTest::addColumn<QStringList>("created");
        QTest::addColumn<QString>("order");
        QTest::newRow("every manager")
            << QStringList{QStringLiteral("output"), QStringLiteral("recorder"), QStringLiteral("led"),
                           QStringLiteral("rdm"), QStringLiteral("standalone"), QStringLiteral("pending")}
            << QStringLiteral("output+led recorder+led rdm standalone process");
        QTest::newRow("no recorder, no output manager")
            << QStringList{QStringLiteral("led"), QStringLiteral("rdm"), QStringLiteral("standalone"),
                           QStringLiteral("pending")}
            << QStringLiteral("rdm standalone process");
        QTest::newRow("only the stand-alone manager")
            << QStringList{QStringLiteral("standalone"), QStringLiteral("pending")}
            << QStringLiteral("standalone process");
        QTest::newRow("no manager at all") << QStringList{QStringLiteral("pending")} << QStringLiteral("process");
        QTest::newRow("nothing queued") << QStringList{QStringLiteral("recorder"), QStringLiteral("rdm")}
                                        << QStringLiteral("recorder rdm");
    }
    void managersGoInOrderBeforeTheQueuedProcess()
    {
        QFETCH(QStringList, created);
        QFETCH(QString, order);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(SHUTDOWN_CHILD), QStringList{QStringLiteral("managers")} + created);
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(out + QString::fromLocal8Bit(child.readAllStandardError())));
        // The multiline option lets ^ and $ match at line ends, so the order line is found among
        // other output.
        const QRegularExpressionMatch line =
            QRegularExpression(QStringLiteral("^order: (.*)$"), QRegularExpression::MultilineOption).match(out);
        QVERIFY2(line.hasMatch(), qPrintable(out));
        QCOMPARE(line.captured(1).trimmed(), order);
    }

    void quitWithAnAppConnected()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(SHUTDOWN_CHILD), QStringList{QStringLiteral("remote")});
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(out + QString::fromLocal8Bit(child.readAllStandardError())));
        // A clean exit code is not enough here: the printed line has to confirm both the close and
        // the lost link.
        QVERIFY2(out.contains(QLatin1String("remote: closed 1, link gone 1")), qPrintable(out));
    }

    void mainWindowReleasesTheShow()
    {
        auto *window = new QTrovaPro2MainWindow;
        // The pointer is not kept: the new show makes itself the current one, as the next check
        // confirms, and deleting the window has to clear it.
        new CShowWithScene;
        QVERIFY(CShow::currentShow());
        delete window;
        QCOMPARE(CShow::currentShow(), nullptr);
    }

    void coreLimits()
    {
        // The limits have to be set before anything below is read or created.
        TrovaPro2::setCoreLimits();
        QCOMPARE(int(CShow::maxUniverse), 100);
        CShowWithScene show;
        show.setNumberOfUniverses(100);
        QCOMPARE(CShow::getNumberOfUniverses(), 100);
        // The count already stands at the maximum of 100, so adding one universe, and then asking
        // for 101, must both leave it at 100.
        show.addUniverse();
        QCOMPARE(CShow::getNumberOfUniverses(), 100);
        show.setNumberOfUniverses(101);
        QCOMPARE(CShow::getNumberOfUniverses(), 100);
        QCOMPARE(CFixtureBeam::imageSize(), 36);
        QCOMPARE(CFXLPictureCache::iconSize(), 36);
    }
};

// Provides main(); the moc output follows because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_shutdown)
#include "tst_shutdown.moc"
