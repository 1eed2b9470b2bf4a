// "Light up selected fixtures" on the plan, as the output carries it: a
// relay added with the Add Relay dialog sends its on state on its channel,
// and every dot of a lit LED-pixel strip is full in its bus and in the Led
// Pixel Levels window.

#include "LevelsTestSupport.h"
#include "PatchTestSupport.h"

#include "CFixture.h"
#include "CRelayFixtureBeam.h"
#include "FixtureAdder.h"
#include "QControlLevelsGrid.h"
#include "QDialogAddLight.h"
#include "QDialogLevelsGrid.h"
#include "QKvlIntEdit.h"
#include "QWidgetLevels.h"

#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The fixtures of one add-fixture dialog kind (4 relays, 6 pixel strips)
// added as its Ok adds them.
QList<CFixture *> lightUpAdd(int type, int count)
{
    std::unique_ptr<QDialogAddLight> dialog(FixtureAdder::createDialog(type, nullptr));
    if (!dialog)
        return {};
    dialog->numberEdit()->setValue(count);
    dialog->accept();
    return FixtureAdder::addFixtures(type, *dialog, nullptr).fixtures;
}

} // namespace

class TestLightUpOutputs : public QObject
{
    Q_OBJECT

    view2dtest::EditorPlan plan;

    // Clicks the plan's "Light up selected fixtures" button on.
    bool lightUp()
    {
        for (QAction *action : plan.editor->toolBar(0)->actions()) {
            if (action->text() != QLatin1String("Light up selected fixtures"))
                continue;
            if (action->isChecked())
                action->trigger();
            QWidget *button = plan.editor->toolBar(0)->widgetForAction(action);
            if (!button)
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return action->isChecked();
        }
        return false;
    }

    void tick()
    {
        QTimerLocker lock(QStringLiteral("light up test tick"));
        for (int i = 0; i < 3; ++i)
            TrovaPro2::processTask();
    }

private slots:
    void initTestCase()
    {
        PatchTest::builder();
        PatchTest::installProgramStyle();
    }
    void init()
    {
        QAction *entry = LevelsTest::showDemo(plan, QStringLiteral("LedPixelLevelsAction"), QSize(1200, 800));
        QVERIFY(entry);
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::BuilderTab);
    }
    void cleanup() { plan.tearDown(); }

    void aLitRelaySendsItsOnState()
    {
        const QList<CFixture *> relays = lightUpAdd(4, 1);
        QCOMPARE(relays.size(), 1);
        CFixture *relay = relays.first();
        {
            QTimerLocker lock(QStringLiteral("light up test patch"));
            const CDmxAddr at{100, 1};
            relay->setAddress(&at);
        }
        plan.editor->updateView();
        // The relay profile makes a relay, on the relay list.
        QVERIFY(plan.project->getRelayFixtures().contains(relay));
        plan.pick({relay});
        QVERIFY(lightUp());
        tick();
        // Channel 100 in the relay's on range (128 to 255), at full level.
        QCOMPARE(int(plan.project->getUniverseBuffer(0)[99]), 255);
        QVERIFY(CRelayFixtureBeam::isOnState(relay, plan.project->getLiveData(relay)));
    }

    void everyDotOfALitStripIsFull()
    {
        plan.project->setLedPixelBusCount(qMax(1, plan.project->ledPixelBusCount()));
        const QList<CFixture *> strips = lightUpAdd(6, 2);
        QCOMPARE(strips.size(), 1);
        CFixture *strip = strips.first();
        QCOMPARE(strip->getBeams().size(), 2);
        {
            QTimerLocker lock(QStringLiteral("light up test patch"));
            const CLedPixelAddr at{1, 1};
            strip->setAddress(&at);
        }
        plan.editor->updateView();
        plan.pick({strip});
        QVERIFY(lightUp());
        tick();
        const QByteArray bus(reinterpret_cast<const char *>(plan.project->getLedPixelBuffer(0)), 9);
        QCOMPARE(bus.toHex(), QByteArray("ffffffffffff000000"));

        QAction *levels = plan.window->findChild<QAction *>(QStringLiteral("LedPixelLevelsAction"));
        QVERIFY(levels);
        levels->trigger();
        const QList<QDialogLevelsGrid *> open = plan.window->findChildren<QDialogLevelsGrid *>();
        QCOMPARE(open.size(), 1);
        QControlLevelsGrid *grid = open.first()->levels()->grid();
        tick();
        QTRY_VERIFY(grid->valuesReceived());
        QString marked;
        for (int i = 0; i < 9; ++i)
            marked += grid->value(i) ? QLatin1Char('x') : QLatin1Char('.');
        QTRY_COMPARE(marked, QStringLiteral("xxxxxx..."));
        open.first()->close();
    }
};

QTEST_MAIN(TestLightUpOutputs)
#include "tst_lightupoutputs.moc"
