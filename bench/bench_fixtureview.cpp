// The plan editor on large shows, offscreen: duplicating, deleting and
// undoing every fixture of a full 100-universe show (17,000 three-channel
// fixtures), each one undo step as the user gets it (busy indicator, plan
// and list refreshed), also at half that size with each edit's growth from
// the one size to the other (x2.00 is linear), and the plan rebuild
// (updateView) of a 1,000-fixture show with 10 mapping shapes on the
// Mappings tab, and its view tick with ten mapping-effect previews. Wall
// time in milliseconds.
//
// Run: bench_fixtureview [fixtures] [rebuilds]   (Release build)

#include "BenchProfiles.h"
#include "BenchStats.h"
#include "CArea.h"
#include "CDmxAddr.h"
#include "CFixtureBeam.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithEffect.h"
#include "CEffect.h"
#include "CMappingItem.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "EffectCatalogue.h"
#include "QView2DItemMapping.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "CShow.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QFixtureView.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2ZoneBar.h"
#include "QView2DWidgetTrovaPro2.h"
#include "TrovaPro2.h"
#include "TrovaPro2PlanEditor.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTabBar>
#include <QUndoStack>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds the one profile all the bench fixtures share. The fixtures are constructed on the raw
// pointer, so main holds the returned owner until it returns.
std::unique_ptr<CFXLFixture> fixtureViewBenchProfile()
{
    QList<CFXLChannel *> channels;
    channels << BenchProfiles::channel(25, {{65, 0, 255}}, {0}) << BenchProfiles::channel(26, {{66, 0, 255}}, {0})
             << BenchProfiles::channel(27, {{67, 0, 255}}, {0});
    return BenchProfiles::owned(QStringLiteral("Bench/Plan par.fxl2"), channels, 1);
}

// Runs the work once and gives its wall time with the fraction kept: 2,500,000 ns comes back as
// 2.5, where whole milliseconds would lose the short ticks.
double fixtureViewBenchTime(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Patches count fixtures without gaps and hands them to the project in a single call. 512 / 3
// gives 170 fixtures per universe, which uses channels 1 to 510 and leaves the last two free, so
// no fixture straddles two universes.
void fixtureViewBenchFill(CTrovaPro2Project *project, CFXLFixture *profile, int count)
{
    const int perUniverse = 512 / 3;
    // Rounds up so that a partly filled universe counts: 17,000 fixtures need 100 universes, 1,000
    // need 6 (five full ones and 150 fixtures in the sixth).
    project->setNumberOfUniverses((count + perUniverse - 1) / perUniverse);
    QList<CFixture *> all;
    for (int i = 0; i < count; ++i) {
        auto *f = new CTrovaPro2DmxFixture(profile);
        // Addresses and universes count from 1: fixture 169 gets address 508 on universe 1,
        // fixture 170 gets address 1 on universe 2.
        const CDmxAddr at{quint16(1 + (i % perUniverse) * 3), quint8(1 + i / perUniverse)};
        f->setAddress(&at);
        // Rows of 150 fixtures, 40 apart both ways, so none share a position: fixture 151 is at
        // (50, 50).
        f->setPosition(QPoint(10 + (i % 150) * 40, 10 + (i / 150) * 40));
        all.append(f);
    }
    QTimerLocker lock(QStringLiteral("bench_fixtureview fill"));
    project->AddFixtures(all);
}

// A main window with the plan editor on the given project, registered as the application's main
// window for as long as the struct lives. Each measured show has its own in an inner scope, so one
// is gone before the next is made.
struct FixtureViewBenchWindow
{
    QTrovaPro2MainWindow *window = nullptr;
    QFixtureView *editor = nullptr;

    explicit FixtureViewBenchWindow(CTrovaPro2Project *project)
    {
        window = new QTrovaPro2MainWindow;
        window->createDocksAndViews();
        QKvlApplication::setMainWindow(window);
        // Answers every question with 0 at once; nobody is there to click in an offscreen run.
        window->setQuestionHandler([](const QString &, const QString &) { return 0; });
        window->zoneBar()->setProject(project);
        editor = TrovaPro2PlanEditor::install(window);
        window->resize(1600, 1000);
    }
    ~FixtureViewBenchWindow()
    {
        // The undo stack is emptied while the window still exists, and the application's pointer
        // is reset before the delete so that it never points at a destroyed window.
        clearUndoStack();
        QKvlApplication::setMainWindow(nullptr);
        delete window;
    }
    // Selects through the editor's own action, found by its exact label. If that label changes,
    // nothing is selected and the edits that follow have no fixtures to work on; the printed
    // fixture counts would show it.
    void selectAll()
    {
        for (QAction *action : editor->findChildren<QAction *>()) {
            if (action->text() == QLatin1String("Select all")) {
                action->trigger();
                return;
            }
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and qMax turns that into 1.
    const int count = argc > 1 ? qMax(1, atoi(argv[1])) : 17000;
    const int rebuilds = argc > 2 ? qMax(1, atoi(argv[2])) : 30;
    CShow::maxUniverse = 100;
    CFixtureBeam::setImageSize(TrovaPro2::kBeamPictureSize);
    std::unique_ptr<CFXLFixture> profile = fixtureViewBenchProfile();

    // The edits at half the size, then at the size, with their growth.
    static const char *const editNames[] = {"duplicate all (one step)", "undo duplicate", "delete all (one step)",
                                            "undo delete", "zone of all (one step)"};
    // Times of the previous size, in the order of editNames. Empty during the first pass, which
    // therefore prints no growth.
    std::vector<double> half;
    for (const int size : {qMax(1, count / 2), count}) {
        auto *project = new CTrovaPro2Project;
        fixtureViewBenchFill(project, profile.get(), size);
        FixtureViewBenchWindow bench(project);
        std::printf("show: %d fixtures on %d universes\n", project->getNumberOfFixtures(),
                    CShow::getNumberOfUniverses());
        std::vector<double> ms;
        // Times one edit and prints its line. The name and the earlier time are found by how many
        // edits have run, so the calls below must keep the order and number of editNames: the
        // third call has ms.size() at 3 and takes entry 2, "delete all". With 40 ms at half size
        // and 84 ms now it prints x2.10.
        const auto edit = [&](const std::function<void()> &work) {
            ms.push_back(fixtureViewBenchTime(work));
            std::printf("%-30s%10.1f ms   -> %d fixtures", editNames[ms.size() - 1], ms.back(),
                        project->getNumberOfFixtures());
            if (!half.empty() && half[ms.size() - 1] > 0.0)
                std::printf("   (x%.2f from %d fixtures)", ms.back() / half[ms.size() - 1], qMax(1, count / 2));
            std::printf("\n");
        };
        bench.selectAll();
        edit([&]() { bench.editor->duplicateFixtures(); });
        edit([&]() { undoStack()->undo(); });
        // Selects afresh, so the delete does not depend on the selection the undo left behind.
        bench.selectAll();
        edit([&]() { bench.editor->deleteFixtures(false); });
        // Also brings the fixtures back for the zone edit, which needs them.
        edit([&]() { undoStack()->undo(); });
        bench.selectAll();
        edit([&]() { bench.editor->setZoneOfSelection(project->getArea(0)); });
        // Output to a pipe or file is buffered, so this shows the half-size results before the
        // longer pass starts.
        std::fflush(stdout);
        half = ms;
    }

    {
        auto *project = new CTrovaPro2Project;
        fixtureViewBenchFill(project, profile.get(), 1000);
        CArea *zone = project->getArea(0);
        for (int i = 0; i < 10; ++i) {
            auto *item = new CMappingItem(CMappingItem::buildOutline(0, QPoint(), QSize(), QPolygonF()), 0);
            // Shapes 280 wide at a spacing of 300 stand side by side with a gap of 20: the second
            // spans 300 to 580.
            item->setPosition(QPoint(i * 300, 0));
            item->setSize(QSize(280, 400));
            item->setArea(zone);
            QTimerLocker lock(QStringLiteral("bench_fixtureview mappings"));
            project->addMapping(item);
            project->updateMapping(item);
        }
        FixtureViewBenchWindow bench(project);
        // Chosen before the timing starts, so the tab switch is not part of the first rebuild.
        bench.editor->tabBar()->setCurrentIndex(QFixtureView::MappingsTab);
        std::vector<double> ms;
        for (int i = 0; i < rebuilds; ++i)
            ms.push_back(fixtureViewBenchTime([&]() { bench.editor->updateView(); }));
        std::printf("plan rebuild, 1,000 fixtures, %d mappings: p50 %.2f ms  p99 %.2f ms  max %.2f ms (%d runs)\n",
                    bench.editor->canvas()->mappingItems().size(), BenchStats::percentile(ms, 0.5),
                    BenchStats::percentile(ms, 0.99), BenchStats::percentile(ms, 1.0), rebuilds);
        // A mapping-effect block on each outline, all shown in the panel:
        // the view tick draws the ten previews.
        CBlockRackKinds::registerAll();
        TrovaPro2KvlCoreBuilder builder;
        CSceneArchi *scene = nullptr;
        {
            QTimerLocker lock(QStringLiteral("bench_fixtureview scene"));
            scene = builder.createSceneArchi(project, zone, 0, true);
            project->addSceneToArea(zone, scene, -1);
            bench.window->setEditedScene(scene);
        }
        const CEffectCatalogue mappingEffects = effectsOfCategory(effectCatalogue(), 3);
        QList<CTimeLineBlockArchi *> blocks;
        for (QView2DItemMapping *shape : bench.editor->canvas()->mappingItems()) {
            if (mappingEffects.isEmpty())
                break;
            // Whether an effect was added is read from the timeline count. The block is then taken
            // from timeline 0, which relies on the new timeline being put first.
            const int lines = scene->timeLineCount();
            bench.editor->addEffect(scene, shape, mappingEffects.first().kindId, 3);
            if (scene->timeLineCount() > lines)
                blocks.append(static_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0)));
        }
        // One limit of ten seconds for all the blocks together, not for each. Once it has passed,
        // the measurement goes on with whatever is computed.
        const QDeadlineTimer ready(10000);
        for (CTimeLineBlockArchi *block : qAsConst(blocks)) {
            auto *rack = dynamic_cast<CBlockRackWithEffect *>(block->rack());
            // Waits so that the ticks draw finished effects. No events are processed here, so the
            // computing must advance without this thread's event loop.
            while (rack && rack->effect() && !rack->effect()->isComputed() && !ready.hasExpired())
                QThread::msleep(5);
        }
        // The baseline, taken before the preview source is set; the difference to the later ticks
        // is the cost of the previews.
        std::vector<double> bare;
        // Slots connected directly run inside the emit and are timed; queued ones would not be.
        for (int i = 0; i < rebuilds; ++i)
            bare.push_back(fixtureViewBenchTime([&]() { emit bench.editor->periodicUpdate(); }));
        std::printf("view tick, 1,000 fixtures, no preview: p50 %.2f ms  p99 %.2f ms  max %.2f ms (%d runs)\n",
                    BenchStats::percentile(bare, 0.5), BenchStats::percentile(bare, 0.99),
                    BenchStats::percentile(bare, 1.0), rebuilds);
        // The lambda keeps its own copy of the list, but the blocks it points to must outlive the
        // ticks.
        bench.editor->setPreviewBlocks([blocks]() { return blocks; });
        std::vector<double> ticks;
        for (int i = 0; i < rebuilds; ++i)
            ticks.push_back(fixtureViewBenchTime([&]() { emit bench.editor->periodicUpdate(); }));
        std::printf("view tick, 1,000 fixtures, %d mapping previews: p50 %.2f ms  p99 %.2f ms  max %.2f ms (%d runs)\n",
                    int(blocks.size()), BenchStats::percentile(ticks, 0.5), BenchStats::percentile(ticks, 0.99),
                    BenchStats::percentile(ticks, 1.0), rebuilds);
    }
    return 0;
}
