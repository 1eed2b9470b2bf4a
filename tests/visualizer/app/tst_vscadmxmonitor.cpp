// The DMX input monitor: opened once from the main window, it follows the
// controller's frame for the chosen universe while shown.

#include "TestScreenshots.h"
#include "VscaAppTestSupport.h"

#include "CShow.h"
#include "QControlDmxOut.h"
#include "QDialogDmxOut.h"

#include <QComboBox>

#include <memory>

using namespace VscaAppTest;

// Slots run against a main window that init builds and cleanup destroys, so a monitor left over
// from one case can't reach the next.
class tst_VscaDmxMonitor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneMonitorListingTheUniverses();
    void followsTheChosenUniverse_data();
    void followsTheChosenUniverse();
    void refreshesOnlyWhileShown();
    void screenshot();

private:
    std::unique_ptr<TestMainWindow> window;
};

void tst_VscaDmxMonitor::init()
{
    // Settings are reset before the window is constructed, so that it starts from defaults and not
    // from what an earlier case stored.
    resetSettings();
    window = std::make_unique<TestMainWindow>();
    window->show();
}

void tst_VscaDmxMonitor::cleanup()
{
    window.reset();
}

void tst_VscaDmxMonitor::oneMonitorListingTheUniverses()
{
    window->dmxInputAction()->trigger();
    auto *monitor = dynamic_cast<QDialogDmxOut *>(window->dmxMonitor());
    QVERIFY(monitor);
    QVERIFY(monitor->isVisible());
    QVERIFY(!monitor->isModal());
    // Being non-modal, the monitor leaves the action usable. A second trigger has to hand back the
    // same dialog, not stack another one.
    window->dmxInputAction()->trigger();
    QCOMPARE(window->dmxMonitor(), monitor);
    // The list stops at 40 universes even if the show has more, which matches the 40 * 512 bytes
    // of the frame used below.
    const int universes = qMin(CShow::getNumberOfUniverses(), 40);
    QVERIFY(universes > 0);
    QCOMPARE(monitor->universeSelector()->count(), universes);
    QCOMPARE(monitor->universeSelector()->itemText(0), QStringLiteral("Universe 1"));
    QCOMPARE(monitor->universeSelector()->itemText(universes - 1), QStringLiteral("Universe %1").arg(universes));
    QCOMPARE(monitor->title(), QStringLiteral("Dmx input"));
    // Closing forgets it; the next one is new.
    monitor->reject();
    QTRY_VERIFY(!window->dmxMonitor());
}

void tst_VscaDmxMonitor::followsTheChosenUniverse_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("value");
    QTest::newRow("universe 1 channel 1") << 1 << 1 << 255;
    QTest::newRow("universe 2 channel 512") << 2 << 512 << 7;
}

void tst_VscaDmxMonitor::followsTheChosenUniverse()
{
    QFETCH(int, universe);
    QFETCH(int, channel);
    QFETCH(int, value);
    if (universe > qMin(CShow::getNumberOfUniverses(), 40))
        QSKIP("the show has fewer universes");
    auto *app = static_cast<CViscora2App *>(QCoreApplication::instance());
    QByteArray frame(40 * 512, '\0');
    // Universe and channel count from 1, bytes from 0: universe 2 channel 512 lands on 1 * 512 +
    // 512 - 1 = 1023.
    frame[(universe - 1) * 512 + channel - 1] = char(value);
    // The remainder picks the other universe's zero-based index: 1 gives byte 512, 2 gives byte 0.
    // This 99 must not show up in the monitor.
    frame[(universe % 2) * 512] = char(99); // the other universe's channel 1
    app->applyDmxBlock(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    QVERIFY(app->syncDmxFrame());
    window->dmxInputAction()->trigger();
    auto *monitor = static_cast<QDialogDmxOut *>(window->dmxMonitor());
    monitor->universeSelector()->setCurrentIndex(universe - 1);
    // Going through quint8 keeps 255 from reading as -1 where char is signed. The comparison is
    // polled because the view catches up on a refresh.
    QTRY_COMPARE(int(quint8(monitor->levelView()->levels().at(channel - 1))), value);
    // With 511 zeros, the tested channel is the sole one lit, so nothing of the other universe
    // came through.
    QCOMPARE(monitor->levelView()->levels().count('\0'), 511);
    monitor->reject();
    // The application object outlives the window, so the frame is zeroed for later cases.
    frame.fill('\0');
    app->applyDmxBlock(reinterpret_cast<const quint8 *>(frame.constData()), frame.size());
    app->syncDmxFrame();
}

void tst_VscaDmxMonitor::refreshesOnlyWhileShown()
{
    window->dmxInputAction()->trigger();
    auto *monitor = static_cast<QDialogDmxOut *>(window->dmxMonitor());
    QVERIFY(monitor->isRefreshing());
    monitor->hide();
    QVERIFY(!monitor->isRefreshing());
    monitor->show();
    QVERIFY(monitor->isRefreshing());
    // Without a current universe a tick keeps the levels.
    monitor->levelView()->setLevels(QByteArray(512, char(3)));
    monitor->universeSelector()->setCurrentIndex(-1);
    // Refreshing by hand makes the tick happen here, without waiting for one.
    monitor->refresh();
    QCOMPARE(monitor->levelView()->levels(), QByteArray(512, char(3)));
    monitor->reject();
}

void tst_VscaDmxMonitor::screenshot()
{
    window->dmxInputAction()->trigger();
    auto *monitor = static_cast<QDialogDmxOut *>(window->dmxMonitor());
    // With no universe selected, refreshes leave the hand-made levels alone until the picture is
    // taken.
    monitor->universeSelector()->setCurrentIndex(-1);
    QByteArray levels(512, '\0');
    // Channels 1 to 64 form a ramp from 0 to 252 in steps of 4; the last channel is set to full.
    for (int i = 0; i < 64; ++i)
        levels[i] = char(i * 4);
    levels[511] = char(255);
    monitor->levelView()->setLevels(levels);
    QVERIFY(testsupport::TestScreenshots::keep(monitor->grab(), QStringLiteral("i47_dmx_monitor.png")));
    // Checked after the grab, since grabbing is what makes the view paint.
    QVERIFY(monitor->levelView()->hasBackgroundCache());
    monitor->reject();
}

VSCA_APP_TEST_MAIN(tst_VscaDmxMonitor)

#include "tst_vscadmxmonitor.moc"
