// The 2D plan of a large show on the controller's canvas, offscreen raster:
// 980 five-beam RGB bars and 20 five-pixel strips (1,000 fixtures, 5,000
// beams). Reports the wall time of a full paint (background, grid, every
// item) and of the per-tick refresh: the show renders its beams' colours
// (every beam a new colour on every tick, as in a playing show; then once
// more with the colours held), the canvas takes them under the process lock
// and shows its last picture again (the paced repaint); p50, p99 and max in
// milliseconds.
//
// Run: bench_plan2d [paints] [ticks]   (Release build)

#include "BenchProfiles.h"
#include "BenchStats.h"
#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CFixtureBeam.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QKvlColor.h"
#include "QTimerLocker.h"
#include "QView2DItemFixture.h"
#include "QView2DItemStrip.h"
#include "QView2DWidgetTrovaPro2.h"
#include "TrovaPro2.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPlanBars = 980;
constexpr int kPlanStrips = 20;
constexpr int kPlanBeamsPerFixture = 5;

std::unique_ptr<CFXLFixture> planBenchBar()
{
    QList<CFXLChannel *> channels;
    for (int i = 0; i < kPlanBeamsPerFixture; ++i)
        channels << BenchProfiles::channel(25, {{65, 0, 255}}, {i}) << BenchProfiles::channel(26, {{66, 0, 255}}, {i})
                 << BenchProfiles::channel(27, {{67, 0, 255}}, {i});
    return BenchProfiles::owned(QStringLiteral("Bench/Plan bar.fxl2"), channels, kPlanBeamsPerFixture);
}

void planBenchReport(const char *what, const std::vector<double> &ms)
{
    std::printf("%-44s p50 %8.3f ms   p99 %8.3f ms   max %8.3f ms   (%zu runs)\n", what,
                BenchStats::percentile(ms, 0.5), BenchStats::percentile(ms, 0.99), BenchStats::percentile(ms, 1.0),
                ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int paints = argc > 1 ? qMax(1, atoi(argv[1])) : 30;
    const int ticks = argc > 2 ? qMax(1, atoi(argv[2])) : 250;

    // The controller's beam picture size.
    CFixtureBeam::setImageSize(TrovaPro2::kBeamPictureSize);
    std::unique_ptr<CFXLFixture> profile = planBenchBar();
    auto *project = new CTrovaPro2Project;
    const int channelsPerFixture = 3 * kPlanBeamsPerFixture;
    const int perUniverse = 512 / channelsPerFixture;
    const int fixtures = kPlanBars + kPlanStrips;
    project->setNumberOfUniverses((fixtures + perUniverse - 1) / perUniverse);
    QList<CFixture *> all;
    for (int i = 0; i < fixtures; ++i) {
        auto *f = new CTrovaPro2DmxFixture(profile.get());
        const CDmxAddr at{quint16(1 + (i % perUniverse) * channelsPerFixture), quint8(1 + i / perUniverse)};
        f->setAddress(&at);
        project->AddFixture(f);
        all.append(f);
    }

    QView2DWidgetTrovaPro2 widget;
    widget.resize(1600, 1000);
    int beams = 0;
    {
        QTimerLocker lock(QStringLiteral("bench_plan2d build"));
        const int columns = 32;
        for (int i = 0; i < fixtures; ++i) {
            CFixture *f = all.at(i);
            QView2DItemFixture *item = i < kPlanBars ? new QView2DItemFixture(f, &widget) : new QView2DItemStrip(f, &widget);
            const int w = int(item->rect().width()) + 10;
            const int h = int(item->rect().height()) + 10;
            item->setPosition(QPoint((i % columns) * w, (i / columns) * h));
            widget.addFixtureItem(item);
            beams += item->beamItems().size();
        }
    }
    widget.fitToView();
    std::printf("plan: %d fixtures (%d strips), %d beams, canvas %dx%d, scale %.3f\n", fixtures, kPlanStrips, beams,
                widget.width(), widget.height(), widget.scale());

    QPixmap target(widget.size());
    std::vector<double> full;
    for (int i = 0; i < paints; ++i) {
        project->RenderFixtureBeams();
        widget.refreshLiveColours();
        widget.setLastPaintMilliseconds(0);
        QElapsedTimer t;
        t.start();
        widget.render(&target);
        full.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    planBenchReport("full paint (all items in view)", full);

    // Zoomed in: most items outside the view are culled.
    widget.setScale(1.0, QPoint(1, 1), false);
    std::vector<double> zoomed;
    for (int i = 0; i < paints; ++i) {
        widget.setLastPaintMilliseconds(0);
        QElapsedTimer t;
        t.start();
        widget.render(&target);
        zoomed.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    planBenchReport("full paint at scale 1 (culled)", zoomed);
    widget.fitToView();

    std::vector<double> render;
    std::vector<double> take;
    std::vector<double> reduced;
    std::vector<double> tick;
    // A playing show: every beam takes a new colour on every tick (written
    // as the engine would, outside the measured time).
    std::vector<CDmxFixtureData *> live;
    for (CFixture *f : qAsConst(all))
        live.push_back(project->getLiveData(f));
    auto playTick = [&](int i) {
        QTimerLocker lock(QStringLiteral("bench_plan2d play"));
        for (size_t n = 0; n < live.size(); ++n) {
            if (!live[n])
                continue;
            live[n]->setIntensity(1.0f);
            live[n]->setColor(QKvlColor(QColor::fromHsv(int((size_t(i) * 7 + n) % 360), 255, 255)));
        }
    };
    for (int i = 0; i < ticks; ++i) {
        playTick(i);
        QElapsedTimer t;
        t.start();
        {
            QTimerLocker lock(QStringLiteral("bench_plan2d tick"));
            project->RenderFixtureBeams();
        }
        const double a = double(t.nsecsElapsed()) / 1e6;
        widget.advance();
        const double b = double(t.nsecsElapsed()) / 1e6;
        // The paced repaint after a slow full paint: the last picture again.
        widget.setLastPaintMilliseconds(1000);
        widget.render(&target);
        const double c = double(t.nsecsElapsed()) / 1e6;
        render.push_back(a);
        take.push_back(b - a);
        reduced.push_back(c - b);
        tick.push_back(c);
    }
    std::printf("every beam changes colour on every tick:\n");
    planBenchReport("tick: show renders beam colours", render);
    planBenchReport("tick: canvas takes colours (lock) + advance", take);
    planBenchReport("tick: reduced paint (last picture)", reduced);
    planBenchReport("per-tick refresh, total", tick);

    // A show holding its colours: the pictures stay as they are.
    std::vector<double> steady;
    for (int i = 0; i < ticks; ++i) {
        QElapsedTimer t;
        t.start();
        {
            QTimerLocker lock(QStringLiteral("bench_plan2d steady"));
            project->RenderFixtureBeams();
        }
        widget.advance();
        widget.setLastPaintMilliseconds(1000);
        widget.render(&target);
        steady.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    planBenchReport("per-tick refresh, colours held", steady);

    // The copy of the colours alone, without the show's render before it.
    std::vector<double> copyOnly;
    for (int i = 0; i < ticks; ++i) {
        QElapsedTimer t;
        t.start();
        widget.refreshLiveColours();
        copyOnly.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    planBenchReport("canvas takes colours, pictures unchanged", copyOnly);

    widget.clearItems();
    delete project;
    return 0;
}
