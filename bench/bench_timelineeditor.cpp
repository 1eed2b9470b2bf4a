// The timeline editor's painting: a scene of 100 timelines with 50 blocks
// each, every block with key points on each of its timeline's automation
// sub-lines, every row unfolded, shown by the controller's editor widget
// (1600 x 900, offscreen raster). Reports the wall time of a full repaint
// (every cached picture drawn again) and of a scroll step (the window moved
// by one wheel notch, the visible blocks redrawn): CPU time of the GUI
// thread, p50, p99 and max.
//
// Run: bench_timelineeditor [frames]   (Release build)

#include "BenchStats.h"
#include "CArea.h"
#include "CBlockRackKinds.h"
#include "CShowArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineViewArchi.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int kBenchEditorLines = 100;
constexpr int kBenchEditorBlocks = 50;
constexpr int kBenchEditorBlockMsecs = 2000;

// CPU time of the GUI thread, which does all of the painting: unlike the
// wall time it does not grow with the load of a shared machine.
double benchEditorNowMs()
{
    return BenchStats::threadCpuUs() / 1e3;
}

void benchEditorReport(const char *what, const std::vector<double> &ms)
{
    std::printf("%s: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%zu frames)\n", what, BenchStats::percentile(ms, 0.5),
                BenchStats::percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()), ms.size());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CBlockRackKinds::registerAll();
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;

    CShow::destroyCurrent();
    auto *show = new CShowArchi;
    auto *area = new CArea(show, QStringLiteral("Stage"));
    show->addArea(area);
    auto *scene = new CTLScenario(show, area, false);
    area->addScene(scene);
    show->InsertScene(scene, -1);
    int keyPoints = 0;
    for (int l = 0; l < kBenchEditorLines; ++l) {
        auto *line = new CTimeLineArchi(scene, QStringLiteral("Timeline %1").arg(l + 1));
        scene->insertTimeLine(line, -1);
        for (int b = 0; b < kBenchEditorBlocks; ++b) {
            auto *block = new CTimeLineBlockArchi(line, 1);
            block->setStartTime(KVLTime(0, 0, b * (kBenchEditorBlockMsecs + 500)));
            block->setDuration(KVLTime(0, 0, kBenchEditorBlockMsecs));
            block->setName(QStringLiteral("Block %1").arg(b + 1));
            scene->addBlock(line, block);
        }
        line->updateType();
        line->setFolded(false);
        for (CTimeLineBlock *b : line->blocks()) {
            auto *block = static_cast<CTimeLineBlockArchi *>(b);
            for (int kind : line->automationKinds()) {
                CTimeLineAutomationArchi *automation = block->automationOfKind(kind);
                if (!automation)
                    continue;
                for (int k = 0; k < 4; ++k)
                    automation->insertKeyPoint(
                        CTimeLineKeyPoint(0.2f + 0.6f * float(k % 2), kBenchEditorBlockMsecs * k / 3.0f, k == 2 ? 7 : 0));
                keyPoints += 4;
            }
        }
    }
    scene->setDuration(KVLTime(0, 0, kBenchEditorBlocks * (kBenchEditorBlockMsecs + 500)));

    QtTimeLineArchiWidget widget;
    widget.resize(1600, 900);
    widget.setScene(scene);
    widget.show();
    QtTimeLineManager *manager = widget.manager();
    // A working window of 30 s, as a user zoomed in.
    manager->setVisibleRange(KVLTime(0, 0, 0), KVLTime(0, 30, 0));
    widget.updateView(true);
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QPainter painter(&image);
        widget.view()->render(&painter);
    };
    paint();

    std::vector<double> full;
    std::vector<double> scroll;
    for (int i = 0; i < frames; ++i) {
        manager->setForceRepaint(true);
        double t = benchEditorNowMs();
        paint();
        full.push_back(benchEditorNowMs() - t);
        manager->setForceRepaint(false);
        // One notch: forwards, back at the end of the scene.
        const int before = manager->visibleStart().totalMsecs();
        manager->scrollBy(120);
        if (manager->visibleStart().totalMsecs() == before)
            manager->setVisibleRange(KVLTime(0, 0, 0), KVLTime(0, 30, 0));
        t = benchEditorNowMs();
        widget.updateView(false);
        paint();
        scroll.push_back(benchEditorNowMs() - t);
    }
    std::printf("%d timelines x %d blocks, %d key points, view %dx%d, window 30 s\n", kBenchEditorLines,
                kBenchEditorBlocks, keyPoints, widget.width(), widget.height());
    benchEditorReport("full repaint", full);
    benchEditorReport("scroll step", scroll);
    image.save(QStringLiteral("/tmp/i39-bench.png"));
    return 0;
}
