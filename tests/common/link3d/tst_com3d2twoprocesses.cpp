// The controller side here and the visualizer side in a process of its own:
// the peer finds the segments by their keys, reads the frame and the patch
// this process wrote, and its start and close reach this side's next pass.

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CFixturesChannel.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"

#include <QProcess>
#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

#include <memory>

class TestCom3D2TwoProcesses : public QObject
{
    Q_OBJECT

private slots:
    void thePeerProcessReadsWhatThisOneWrote()
    {
        const QString prefix = QStringLiteral("t2p%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        controller->stopPolling();
        QByteArray frame(512, '\0');
        for (int i = 0; i < frame.size(); ++i)
            frame[i] = char(255 - i % 256);
        QVERIFY(controller->dmxChannel()->writeUniverse(frame, 1));
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("a.fxl2"), 512, 0,
                                                          QUuid::createUuid().toString(), 0, 0));
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("b.fxl2"), 700, 0,
                                                          QUuid::createUuid().toString(), 0, 0));
        QVERIFY(controller->fixturesChannel()->commit());

        QProcess peer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("COM3D2_KEY_PREFIX"), prefix);
        peer.setProcessEnvironment(environment);
        peer.start(QStringLiteral(LINK3D_PEER), QStringList());
        QVERIFY(peer.waitForFinished(60000));
        QCOMPARE(peer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(peer.exitCode(), 0);
        const QStringList lines = QString::fromLatin1(peer.readAllStandardOutput()).split(QLatin1Char('\n'));
        QVERIFY(lines.contains(QStringLiteral("controller 1")));
        QVERIFY(lines.contains(QStringLiteral("software TROVAPRO2")));
        QVERIFY(lines.contains(QStringLiteral("changed 1 1")));
        QVERIFY(lines.contains(QStringLiteral("dmx ") + QString::fromLatin1((QByteArray(512, '\0') + frame).toHex())));
        QVERIFY(lines.contains(QStringLiteral("fixtures 2")));
        QVERIFY(lines.contains(QStringLiteral("channel 512")));
        QVERIFY(lines.contains(QStringLiteral("channel 700")));

        // The peer started and closed since this side's last pass.
        QSignalSpy startedClosed(controller.get(), &CCom3D2::onStartedClosed);
        controller->settings()->checkChanges();
        QCOMPARE(startedClosed.count(), 1);
        QVERIFY(!controller->isVisualizerPresent());
        com3d2::setKeyPrefix(QString());
    }

    // With no visualizer the polling thread sleeps; a visualizer of another
    // process, which cannot wake it, is still noticed by its own passes.
    void anIdleLinkNoticesAPeerOfAnotherProcess()
    {
        const QString prefix = QStringLiteral("t2pidle%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        QVERIFY(controller->isPolling());
        QVERIFY(!controller->isVisualizerPresent());
        QSignalSpy startedClosed(controller.get(), &CCom3D2::onStartedClosed);
        QProcess peer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("COM3D2_KEY_PREFIX"), prefix);
        peer.setProcessEnvironment(environment);
        peer.start(QStringLiteral(LINK3D_PEER), QStringList());
        QVERIFY(peer.waitForFinished(60000));
        QCOMPARE(peer.exitCode(), 0);
        QVERIFY(startedClosed.count() > 0 || startedClosed.wait(10000));
        controller->stopPolling();
        com3d2::setKeyPrefix(QString());
    }
};

QTEST_GUILESS_MAIN(TestCom3D2TwoProcesses)
#include "tst_com3d2twoprocesses.moc"
