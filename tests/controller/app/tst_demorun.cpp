// The controller run as the user runs it: started on the demo project with an
// Art-Net and an sACN node on 127.0.0.1 named in its settings, it sends the
// playing scene's frames to both; asked to quit, it shuts down in order and
// ends with exit code 0.

#include "ControllerRunTestSupport.h"

#include <QtTest>

class TestDemoRun : public QObject
{
    Q_OBJECT

private slots:
    void theDemoReachesLoopbackNodesAndShutsDownInOrder()
    {
        controllerruntest::Run run;
        QVERIFY(run.setUp());

        QProcess controller;
        controller.setProcessEnvironment(run.environment());
        controller.setProcessChannelMode(QProcess::MergedChannels);
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {QStringLiteral("--demo")});
        QVERIFY(controller.waitForStarted(30000));

        using controllerruntest::lit;
        QTRY_VERIFY_WITH_TIMEOUT((run.read(),
                                  lit(run.frames.artNet.value(0)) && lit(run.frames.artNet.value(1))
                                      && lit(run.frames.sacn.value(1)) && lit(run.frames.sacn.value(2))
                                      && run.frames.artSync > 0),
                                 30000);
        // The scene moves: a later frame of the first universe differs.
        const QByteArray first = run.frames.artNet.value(0);
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.artNet.value(0) != first), 30000);

        controller.terminate();
        controllerruntest::verifyOrderlyExit(controller);
        if (QTest::currentTestFailed())
            return;
        // Closing the nodes ends the sACN streams.
        QTRY_VERIFY_WITH_TIMEOUT((run.read(), run.frames.sacnTerminated > 0), 5000);
    }
};

QTEST_GUILESS_MAIN(TestDemoRun)
#include "tst_demorun.moc"
