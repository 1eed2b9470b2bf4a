// The live views draw only what changed: the engine's frames carry change
// stamps per record and per universe, the 2D plan renders and repaints only
// the beams whose values changed since it drew, and the levels monitor
// repaints only when its universe's bytes changed; with nothing changing
// neither paints at all.

#include "View2DTestSupport.h"

#include "CDmxFixtureBeam.h"
#include "CFixtureBeam.h"
#include "CLiveSnapshot.h"
#include "QControlLevelsGrid.h"
#include "QDialogLevelsGrid.h"
#include "QWidgetLevels.h"

#include <QPaintEvent>
#include <QRegion>
#include <QtTest>

namespace {

// How often each beam of the plan was drawn from a record so far.
QList<unsigned> liveRepaintRenders(QView2DWidget *widget)
{
    QList<unsigned> counts;
    for (QView2DItemFixtureBeam *item : widget->beamItems()) {
        auto *beam = dynamic_cast<CDmxFixtureBeam *>(item->beam());
        counts.append(beam ? beam->getFrameCount() : 0);
    }
    return counts;
}

} // namespace

class tst_LiveRepaint : public QObject
{
    Q_OBJECT

    view2dtest::DemoPlan plan;

    // An engine tick, then the window's refresh of the views and their
    // paints.
    void tickAndRefresh()
    {
        const quint64 before = plan.window->periodicUpdateCount();
        plan.tick(1);
        QTRY_VERIFY(plan.window->periodicUpdateCount() > before);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        // The demo stopped: the engine ticks, nothing plays.
        QVERIFY(plan.setUp(12, false));
        plan.widget->setStyleSheet(QStringLiteral("QWidget { background: #333333; }"));
        plan.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.widget));
        plan.widget->fitToView();
        // The first frames are drawn whole.
        for (int i = 0; i < 3; ++i)
            tickAndRefresh();
    }
    void cleanup()
    {
        plan.tearDown();
    }

    // The engine's frames: a record, universe or bus keeps its stamp while
    // its values stay, takes the frame's sequence when they change; the
    // frame's stamp is the newest of them.
    void framesCarryChangeStamps()
    {
        CLiveSnapshot &snapshot = plan.project->liveSnapshot();
        quint64 seen = 0;
        const auto frameNow = [&]() -> const CLiveSnapshot::Frame * {
            plan.tick(1);
            return plan.project->takeLiveFrame(&seen);
        };
        const CLiveSnapshot::Frame *first = frameNow();
        QVERIFY(first);
        const quint64 firstSequence = first->sequence;
        const std::vector<quint64> firstRecords = first->recordChanged;
        const std::vector<quint64> firstUniverses = first->universeChanged;
        const quint64 firstValues = first->valuesChanged;
        snapshot.release(first);
        QCOMPARE(int(firstRecords.size()), plan.project->getNumberOfFixtures());

        // Nothing changed: every stamp stays.
        const CLiveSnapshot::Frame *same = frameNow();
        QVERIFY(same);
        QVERIFY(same->sequence > firstSequence);
        QVERIFY(same->recordChanged == firstRecords);
        QVERIFY(same->universeChanged == firstUniverses);
        QCOMPARE(same->valuesChanged, firstValues);
        QVERIFY(!same->changedSince(firstSequence));
        const quint64 sameSequence = same->sequence;
        snapshot.release(same);

        // One fixture's beam full on: its record and its universe change,
        // nothing else.
        CFixture *lit = plan.project->getFixtures()->at(0);
        plan.project->SetFixturesForcedOn({lit->getBeams().first()});
        const CLiveSnapshot::Frame *changed = frameNow();
        QVERIFY(changed);
        QVERIFY(changed->changedSince(sameSequence));
        QCOMPARE(changed->valuesChanged, changed->sequence);
        int changedRecords = 0;
        for (int i = 0; i < changed->recordCount(); ++i) {
            if (!changed->recordChangedSince(i, sameSequence))
                continue;
            ++changedRecords;
            QCOMPARE(changed->fixtures[size_t(i)], lit);
        }
        QCOMPARE(changedRecords, 1);
        const int universe = int(lit->getAddress()->getUniverse()) - 1;
        for (int u = 0; u < changed->universes; ++u)
            QCOMPARE(changed->universeChangedSince(u, sameSequence), u == universe);
        snapshot.release(changed);
        plan.project->ClearFixturesForcedOn();
    }

    void viewsDrawOnlyWhatChanged_data()
    {
        QTest::addColumn<bool>("lightOne");
        QTest::newRow("nothing changes") << false;
        QTest::newRow("one beam lit") << true;
    }
    void viewsDrawOnlyWhatChanged()
    {
        QFETCH(bool, lightOne);
        QDialogLevelsGrid levels(nullptr, QControlLevelsGrid::DmxKind);
        levels.levels()->setUniverseCount(CShow::getNumberOfUniverses());
        levels.levels()->setUniverse(1);
        QObject::connect(plan.window, &QTrovaPro2MainWindow::periodicUpdate, &levels,
                         &QDialogLevelsGrid::onPeriodicUpdate);
        levels.show();
        QVERIFY(QTest::qWaitForWindowExposed(&levels));
        for (int i = 0; i < 2; ++i)
            tickAndRefresh();
        View2DPaintRecorder planPaints;
        View2DPaintRecorder gridPaints;
        plan.widget->installEventFilter(&planPaints);
        levels.levels()->grid()->installEventFilter(&gridPaints);
        const QList<unsigned> rendersBefore = liveRepaintRenders(plan.widget);
        const QByteArray gridBefore = [&] {
            QByteArray bytes;
            for (int i = 0; i < 512; ++i)
                bytes.append(char(levels.levels()->grid()->value(i)));
            return bytes;
        }();

        QView2DItemFixtureBeam *litItem = plan.widget->beamItems().first();
        if (lightOne)
            plan.project->SetFixturesForcedOn({litItem->beam()});
        for (int i = 0; i < 4; ++i)
            tickAndRefresh();

        const QList<unsigned> rendersAfter = liveRepaintRenders(plan.widget);
        for (int b = 0; b < rendersAfter.size(); ++b) {
            const bool redrawn = rendersAfter.at(b) != rendersBefore.at(b);
            QCOMPARE(redrawn, lightOne && b == 0);
        }
        if (!lightOne) {
            QCOMPARE(planPaints.regions.size(), 0);
            QCOMPARE(gridPaints.regions.size(), 0);
        } else {
            // The plan paints the lit beam's square (and the smoothing round
            // it) only; the grid paints its new bytes.
            QVERIFY(!planPaints.regions.isEmpty());
            const QRect square = plan.widget->viewTransform()
                                     .mapRect(litItem->fixtureItem()->itemTransform().mapRect(litItem->liveArea()))
                                     .toAlignedRect()
                                     .adjusted(-3, -3, 3, 3);
            for (const QRegion &region : qAsConst(planPaints.regions))
                QVERIFY2((region - square).isEmpty(), "painted outside the lit beam");
            QVERIFY(litItem->liveColor() != QColor(Qt::black));
            QVERIFY(!gridPaints.regions.isEmpty());
            QByteArray gridAfter;
            for (int i = 0; i < 512; ++i)
                gridAfter.append(char(levels.levels()->grid()->value(i)));
            QVERIFY(gridAfter != gridBefore);
            plan.project->ClearFixturesForcedOn();
        }
        plan.widget->removeEventFilter(&planPaints);
        levels.levels()->grid()->removeEventFilter(&gridPaints);
    }
};

QTEST_MAIN(tst_LiveRepaint)
#include "tst_liverepaint.moc"
