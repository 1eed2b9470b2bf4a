/*
 * Drives DMX input from raw blocks and from a controller living in the same process, then checks
 * what the application and its status line make of it. Bytes handed to applyDmxBlock or fetched
 * over the link wait until syncDmxFrame turns them into the current frame, which dmxFrame and the
 * value lookups read. The application object is shared by the tests, so init clears the frame and
 * picks fresh shared-memory names, and cleanup stops the link.
 */
#include "VscaAppTestSupport.h"

#include "CCom3D2.h"
#include "CDmxAddr.h"
#include "CDmxDataChannel.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "VscaLocks.h"

#include <QByteArray>

#include <memory>

using namespace VscaAppTest;

class tst_VscaLinkInput : public QObject
{
    Q_OBJECT

private:
    // Counts the tests run, so that each gets a key prefix of its own.
    int round = 0;
    CViscora2App *app() { return CViscora2App::instance(); }
    // Returns a deep copy, so a frame kept by a test doesn't change when a later sync replaces the
    // current one.
    QByteArray frame() { return QByteArray(reinterpret_cast<const char *>(app()->dmxFrame()), CViscora2App::DmxFrameSize); }
    void clearFrame()
    {
        const QByteArray zero(CViscora2App::DmxFrameSize, '\0');
        app()->applyDmxBlock(reinterpret_cast<const quint8 *>(zero.constData()), zero.size());
        // Without the sync the zeros would stay pending, and the next test would still read the
        // old frame.
        app()->syncDmxFrame();
    }

private slots:
    void init()
    {
        // The process id keeps parallel runs apart and the counter keeps tests apart: process 1234
        // starts with "vli1234_1_". A test therefore can't pick up a controller announced under an
        // earlier prefix.
        com3d2::setKeyPrefix(QStringLiteral("vli%1_%2_").arg(QCoreApplication::applicationPid()).arg(++round));
        clearFrame();
    }
    void cleanup()
    {
        // The link is stopped while the prefix it was started under is still set.
        app()->stopControllerLink();
        com3d2::setKeyPrefix(QString());
    }

    void highestByteCountIsBounded_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("changed");
        QTest::newRow("one universe") << qint64(512) << 512;
        QTest::newRow("all") << qint64(20480) << 20480;
        QTest::newRow("past the buffer") << qint64(30000) << 20480;
        // The count has to stay 64 bits wide until it is bounded: cut to a signed 32-bit value,
        // 0xFFFFFFFF would become -1 and change nothing, as in the negative row.
        QTest::newRow("far past") << qint64(0xFFFFFFFFLL) << 20480;
        QTest::newRow("none") << qint64(0) << 0;
        QTest::newRow("negative") << qint64(-1) << 0;
    }
    void highestByteCountIsBounded()
    {
        QFETCH(qint64, count);
        QFETCH(int, changed);
        // A block as large as the link's, full of 200.
        const QByteArray block(CViscora2App::DmxFrameSize, char(200));
        // The block holds exactly one full frame, 20480 bytes, so for the larger counts an
        // unbounded copy would read beyond its end.
        app()->applyDmxBlock(reinterpret_cast<const quint8 *>(block.constData()), count);
        app()->syncDmxFrame();
        const QByteArray now = frame();
        QCOMPARE(now.left(changed), QByteArray(changed, char(200)));
        // Bytes past the bounded count keep the zeros from init: for a count of 512, the other
        // 19968 stay 0.
        QCOMPARE(now.mid(changed), QByteArray(CViscora2App::DmxFrameSize - changed, '\0'));
    }

    void newFrameIsTakenWholeAtTheTick()
    {
        QByteArray block(1024, char(9));
        app()->applyDmxBlock(reinterpret_cast<const quint8 *>(block.constData()), block.size());
        // Applying a block alone must not touch the current frame; a reader between two ticks
        // still sees the old values.
        QCOMPARE(frame().at(0), '\0');
        QVERIFY(app()->syncDmxFrame());
        QCOMPARE(frame().left(1024), block);
        // The sync reports true once per new block, so a second call with nothing pending returns
        // false.
        QVERIFY(!app()->syncDmxFrame());
    }

    void dmxValueOfUniverseTwo()
    {
        QByteArray block(1024, '\0');
        // Byte 512 is the first channel of universe 2 and byte 1023 its last.
        block[512] = char(77);
        block[1023] = char(5);
        app()->applyDmxBlock(reinterpret_cast<const quint8 *>(block.constData()), block.size());
        app()->syncDmxFrame();
        QCOMPARE(int(app()->dmxValue(CDmxAddr(1, 2))), 77);
        QCOMPARE(int(app()->dmxValue(CDmxAddr(512, 2))), 5);
        // The argument orders differ: CDmxAddr takes the channel first, vscaDmxValue the universe
        // first.
        QCOMPARE(int(vscaDmxValue(2, 1)), 77);
    }

    void framesOfTheControllerArriveUnchanged()
    {
        CCom3D2 controller(5, QString(), QString());
        // The controller exists before the link starts, and isControlled is polled because the
        // link finds it in its own time.
        app()->startControllerLink();
        QTRY_VERIFY(app()->isControlled());
        QByteArray u1(512, '\0'), u2(512, '\0');
        // The ramps run in opposite directions and wrap at different lengths, so swapped or
        // shifted universes would show: at index 300 the first holds 49 and the second 211.
        for (int i = 0; i < 512; ++i) {
            u1[i] = char(i % 251);
            u2[i] = char(255 - i % 256);
        }
        const quint8 *frames[2] = {reinterpret_cast<const quint8 *>(u1.constData()),
                                   reinterpret_cast<const quint8 *>(u2.constData())};
        QCOMPARE(controller.dmxChannel()->writeUniverses(frames, 2), 2);
        // Called directly, so the test needn't wait for the link's notification.
        app()->onCom3D2DmxDataReceived();
        app()->syncDmxFrame();
        QCOMPARE(frame().left(1024), u1 + u2);
        // Two universes were written, so everything after byte 1024 must remain zero.
        QCOMPARE(frame().mid(1024), QByteArray(CViscora2App::DmxFrameSize - 1024, '\0'));
    }

    void framesWaitWhileTheDmxLockIsHeld()
    {
        CCom3D2 controller(5, QString(), QString());
        app()->startControllerLink();
        QTRY_VERIFY(app()->isControlled());
        // The link's own thread also hands frames over as they come: the
        // lock is taken before the frame is written, and what came before
        // it is taken in first.
        lockDmxUpdate();
        app()->syncDmxFrame();
        // Taken after the sync above, so it already includes anything that arrived before the
        // lock.
        const QByteArray before = frame();
        QByteArray u1(512, char(33));
        QVERIFY(controller.dmxChannel()->writeUniverse(u1, 0));
        app()->onCom3D2DmxDataReceived();
        // The result is stored and verified after the unlock, because a failing QVERIFY returns at
        // once and would skip it.
        const bool taken = app()->syncDmxFrame();
        unlockDmxUpdate();
        QVERIFY(!taken);
        QCOMPARE(frame(), before);
    }

    void refusedBrandOfTheControllerLeavesAnEmptyTitle()
    {
        // A controller whose kind asks the branding for its title, with a
        // brand the branding does not know.
        CCom3D2 controller(2, QStringLiteral(" "), QStringLiteral("NOSUCHBRAND"));
        app()->startControllerLink();
        QTRY_VERIFY(app()->isControlled());
        CAppSettings *settings = CAppSettings::instance();
        settings->clearBranding();
        // An unknown brand yields an empty title. The status line then falls back to the "Stand
        // Alone" caption, although isControlled is true.
        QCOMPARE(settings->controllerTitle(), QString());
        TestMainWindow window;
        window.updateControllerStatus();
        QCOMPARE(window.controllerValue()->text(), QString());
        QCOMPARE(window.controllerCaption()->text(), QStringLiteral("Stand Alone"));
    }

    void controllerIsNamedInTheStatusLine()
    {
        CCom3D2 controller(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        app()->startControllerLink();
        QTRY_VERIFY(app()->isControlled());
        CAppSettings::instance()->clearBranding();
        TestMainWindow window;
        window.updateControllerStatus();
        QCOMPARE(window.controllerCaption()->text(), QStringLiteral("Controlled by"));
        // The instance followed: this process here.
        QCOMPARE(window.controllerValue()->text(),
                 QStringLiteral("TROVAPRO2 (pid %1)").arg(QCoreApplication::applicationPid()));
    }

    void aControllerOfAnotherVersionIsRefusedInTheStatusLine()
    {
        // The link is started first, so that the settings segment is there for the raw read below.
        app()->startControllerLink();
        // A controller of another link version announces itself.
        com3d2::CSharedMemory<com3d2::SSettings> raw(nullptr, QStringLiteral("Com3D2_Settings"), nullptr);
        // Reading first and changing only three fields of the copy keeps the rest of the segment
        // as the link left it; nothing is published until write.
        QVERIFY(raw.read());
        raw.copy()->controllerVersion = 20210101;
        raw.copy()->hostKind = 5;
        raw.copy()->controllerHeartbeat = com3d2::kHeartbeatStart;
        QVERIFY(raw.write());
        // The link notices the foreign version on its own schedule, so the refusal is polled.
        QTRY_VERIFY(!app()->link()->refusal().isEmpty());
        TestMainWindow window;
        window.updateControllerStatus();
        QCOMPARE(window.controllerCaption()->text(), QStringLiteral("Stand Alone"));
        QCOMPARE(window.controllerValue()->text(),
                 QStringLiteral("(link refused: The controller runs link version 20210101, this program 20220101: "
                                "its segments are not used.)"));
        // Nothing of that controller's was attached.
        QVERIFY(!app()->link()->dmxChannel()->channel()->isOpen());
    }

    void shutdownRequestEndsTheLoop()
    {
        // A zero timer fires only once the event loop runs, so the request reaches the loop
        // started by exec below instead of coming too early to end it.
        QTimer::singleShot(0, app(), &CViscora2App::onCom3D2ShutdownRequested);
        QTimer guard;
        guard.setSingleShot(true);
        guard.start(30000);
        // The guard ends the same loop after 30 seconds, so exec returns either way; this flag
        // tells a timeout from a shutdown that worked.
        bool timedOut = false;
        connect(&guard, &QTimer::timeout, [&timedOut] {
            timedOut = true;
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QVERIFY(!timedOut);
    }
};

VSCA_APP_TEST_MAIN(tst_VscaLinkInput)
#include "tst_vscalinkinput.moc"
