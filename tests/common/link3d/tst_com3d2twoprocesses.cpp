// The controller side here and the visualizer side in a process of its own:
// the peer finds the segments by their keys, reads the frame and the patch
// this process wrote, and its start and close reach this side's next pass.

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CFixturesChannel.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "Link3dTestSupport.h"

#include <QProcess>
#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {

// The peer's output lines, run with the given environment additions.
QStringList twoProcessesPeer(const QString &prefix, const QMap<QString, QString> &extra)
{
    // Runs one peer to its end and returns its output split into lines. The extra variables go in
    // after the prefix and over the inherited environment, so they win over an entry of the same
    // name.
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("COM3D2_KEY_PREFIX"), prefix);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        environment.insert(it.key(), it.value());
    peer.setProcessEnvironment(environment);
    peer.start(QStringLiteral(LINK3D_PEER), QStringList());
    // A peer that does not start, hangs for 60 seconds, crashes or returns an error gives one
    // "failed" line, so the caller's search for an expected line fails and its message can show
    // why.
    if (!peer.waitForFinished(60000) || peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0)
        return {QStringLiteral("failed %1").arg(peer.exitCode())};
    return QString::fromLatin1(peer.readAllStandardOutput()).split(QLatin1Char('\n'));
}

} // namespace

// Each test puts its process id into the key prefix, so parallel runs do not share segments, and
// passes the same prefix to the peer through COM3D2_KEY_PREFIX. The prefix is set before a
// controller is built and cleared at the end of the test.
class TestCom3D2TwoProcesses : public QObject
{
    Q_OBJECT

private slots:
    void thePeerProcessReadsWhatThisOneWrote()
    {
        const QString prefix = QStringLiteral("t2p%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        // With the polling thread stopped, the explicit checkChanges below is the pass that picks
        // up the peer's changes, which makes the exact signal count reliable.
        controller->stopPolling();
        QByteArray frame(512, '\0');
        // The bytes fall from 255 to 0 and then start again at index 256, so a shifted or reversed
        // copy would not match.
        for (int i = 0; i < frame.size(); ++i)
            frame[i] = char(255 - i % 256);
        // Universes count from 0 here: index 1 is the second one, which is why the peer is
        // expected to print 512 zero bytes before this frame.
        QVERIFY(controller->dmxChannel()->writeUniverse(frame, 1));
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("a.fxl2"), 512, 0,
                                                          QUuid::createUuid().toString(), 0, 0));
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("b.fxl2"), 700, 0,
                                                          QUuid::createUuid().toString(), 0, 0));
        // The patch is committed before the peer starts, since the peer runs once and prints what
        // it finds.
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
        // The line holds 1024 bytes as hex, the untouched first universe followed by the frame.
        QVERIFY(lines.contains(QStringLiteral("dmx ") + QString::fromLatin1((QByteArray(512, '\0') + frame).toHex())));
        QVERIFY(lines.contains(QStringLiteral("fixtures 2")));
        QVERIFY(lines.contains(QStringLiteral("channel 512")));
        QVERIFY(lines.contains(QStringLiteral("channel 700")));

        // The peer started and closed since this side's last pass.
        QSignalSpy startedClosed(controller.get(), &CCom3D2::onStartedClosed);
        controller->settings()->checkChanges();
        // Start and close both happened between two passes and are reported by a single signal,
        // after which no visualizer counts as present.
        QCOMPARE(startedClosed.count(), 1);
        QVERIFY(!controller->isVisualizerPresent());
        com3d2::setKeyPrefix(QString());
    }

    // Two controllers of two desktop logins on one machine: each login's
    // visualizer follows its own controller; another user's visualizer on
    // the same display finds none.
    void eachLoginsVisualizerFollowsItsOwnController()
    {
        // Both controllers share this prefix, so only the display tells their links apart.
        const QString prefix = QStringLiteral("t2plog%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        const QByteArray saved = qgetenv("DISPLAY");
        const QString displays[2] = {QStringLiteral(":81"), QStringLiteral(":82")};
        std::unique_ptr<CCom3D2> controllers[2];
        for (int i = 0; i < 2; ++i) {
            // The display has to be in place before the controller is built, and it stays until
            // its first write is done.
            qputenv("DISPLAY", displays[i].toLatin1());
            controllers[i] = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
            controllers[i]->stopPolling();
            // The values differ per login: the first peer must print 10101010 and the second
            // 20202020, so a mix-up is visible.
            QVERIFY(controllers[i]->dmxChannel()->writeUniverse(QByteArray(4, char(0x10 * (i + 1))), 0));
        }
        qputenv("DISPLAY", saved);
        // Both controllers live in this process, so both peers must report the same process id.
        const QString pid = QStringLiteral("process %1").arg(QCoreApplication::applicationPid());
        for (int i = 0; i < 2; ++i) {
            const QStringList lines = twoProcessesPeer(prefix, {{QStringLiteral("DISPLAY"), displays[i]}});
            QVERIFY2(lines.contains(QStringLiteral("controller 1")), qPrintable(lines.join(QLatin1Char('|'))));
            QVERIFY(lines.contains(pid));
            QVERIFY(lines.contains(QStringLiteral("dmx ") + QString::fromLatin1(QByteArray(4, char(0x10 * (i + 1))).toHex())));
        }
        // Runs only where the test is able to switch to another user.
        if (link3dtest::canActAsAnotherUser()) {
            // Prefix and display match the first controller, so the user is the only difference
            // left to keep this peer out.
            const QStringList lines = twoProcessesPeer(
                prefix, {{QStringLiteral("DISPLAY"), displays[0]},
                         {QStringLiteral("LINK3D_PEER_USER"), QString::number(link3dtest::otherUser)}});
            QVERIFY2(lines.contains(QStringLiteral("controller 0")), qPrintable(lines.join(QLatin1Char('|'))));
            // The line ends after the blank: no DMX bytes reached this peer.
            QVERIFY(lines.contains(QStringLiteral("dmx ")));
        }
        com3d2::setKeyPrefix(QString());
    }

    // With no visualizer the polling thread sleeps; a visualizer of another
    // process, which cannot wake it, is still noticed by its own passes.
    void anIdleLinkNoticesAPeerOfAnotherProcess()
    {
        const QString prefix = QStringLiteral("t2pidle%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        // Polling is already on after construction, and this test leaves it running because the
        // thread's own passes are what it checks.
        QVERIFY(controller->isPolling());
        QVERIFY(!controller->isVisualizerPresent());
        // The spy is attached before the peer starts, otherwise an early signal would be missed.
        QSignalSpy startedClosed(controller.get(), &CCom3D2::onStartedClosed);
        QProcess peer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("COM3D2_KEY_PREFIX"), prefix);
        peer.setProcessEnvironment(environment);
        peer.start(QStringLiteral(LINK3D_PEER), QStringList());
        QVERIFY(peer.waitForFinished(60000));
        QCOMPARE(peer.exitCode(), 0);
        // The signal may already have come while waitForFinished was blocking. The count is tested
        // first because wait only succeeds on a new emission and would otherwise run out its 10
        // seconds.
        QVERIFY(startedClosed.count() > 0 || startedClosed.wait(10000));
        // Polling ends before the prefix is cleared, so no pass runs while the prefix changes.
        controller->stopPolling();
        com3d2::setKeyPrefix(QString());
    }
};

// QProcess and the spy's wait need a core application, but no window is opened, so the displays
// named above need not exist.
QTEST_GUILESS_MAIN(TestCom3D2TwoProcesses)
#include "tst_com3d2twoprocesses.moc"
