// The controller's touch page canvas, offscreen: moving a selection of 50
// controls by one cell on a page of 100 controls (the move command and the
// canvas's refresh from the model, as at a drop), and switching the canvas
// between 20 pages of 100 controls each (its control widgets rebuilt).
// Targets: under 8 ms a move step and 30 ms a switch. Every event the
// canvas posts is handled between two passes (untimed), as the event loop
// would: left waiting, they would pile up and slow each repetition down.
//
// Run: bench_touchdesigner   (Release build)

#include "AddTouchControlCommand.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "KvlUndoStack.h"
#include "MoveTouchControlCommand.h"
#include "QTouchControlWidget.h"
#include "QTrovaPro2TouchPageWidget.h"
#include "QTrovaPro2TouchStyle.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <memory>
#include <vector>

namespace {

constexpr int PageCount = 20;
constexpr int ControlsPerPage = 100;
constexpr int Selected = 50;

struct Setup
{
    QTrovaPro2TouchStyle style;
    std::vector<std::unique_ptr<CTrovaPro2TouchPage>> pages;
    QList<QTouchControlWidget *> selection;
    std::unique_ptr<QTrovaPro2TouchPageWidget> canvas;

    Setup()
    {
        style.setThemeSource([] { return 0; });
        // A generic controller's page of 44 × 42 cells: 100 buttons of 2 × 2
        // in rows of ten, with a free column between them.
        for (int p = 0; p < PageCount; ++p) {
            auto page = std::make_unique<CTrovaPro2TouchPage>(QStringLiteral("Page %1").arg(p + 1));
            page->setGridSize(44, 42);
            for (int i = 0; i < ControlsPerPage; ++i) {
                CTouchControl *c = page->createControl(i % 3 == 0 ? CTouchControl::Label : CTouchControl::Button);
                c->setGridSize(QSize(2, 2));
                c->setGridPos(QPoint((i % 10) * 4, (i / 10) * 4));
                page->appendControl(c);
            }
            pages.push_back(std::move(page));
        }
        canvas = std::make_unique<QTrovaPro2TouchPageWidget>();
        canvas->setSelectionList(&selection);
        canvas->setEditable(true);
        canvas->setPage(pages.front().get());
        canvas->OnUpdateView();
        canvas->show();
    }
};

Setup *setup = nullptr;

// Handles every posted event: layouts, repaints, the deletion of the
// widgets left. Handling one may post another (a layout posts a repaint):
// a few rounds.
void touchBenchDrain()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void BM_MoveSelection(benchmark::State &state)
{
    CTouchPage *page = setup->pages.front().get();
    setup->canvas->setPage(page);
    setup->canvas->OnUpdateView();
    QList<CTouchControl *> moved = page->controls().mid(0, Selected);
    int step = 1;
    touchBenchDrain();
    for (auto _ : state) {
        QList<CTouchControl::params> records;
        for (CTouchControl *c : moved) {
            CTouchControl::params r = c->getParams();
            r.gridPos += QPoint(step, 0);
            records.append(r);
        }
        if (!page->isPlacementValid(moved, records, false))
            state.SkipWithError("placement refused");
        pushUndoCommand(new MoveTouchControlCommand(moved, page, records, setup->canvas.get()));
        step = -step;
        state.PauseTiming();
        if (undoStack()->count() > 64)
            clearUndoStack();
        touchBenchDrain();
        state.ResumeTiming();
    }
    clearUndoStack();
    touchBenchDrain();
}
BENCHMARK(BM_MoveSelection)->Unit(benchmark::kMillisecond);

void BM_SwitchPage(benchmark::State &state)
{
    int next = 1;
    touchBenchDrain();
    for (auto _ : state) {
        setup->canvas->setPage(setup->pages[size_t(next)].get());
        setup->canvas->OnUpdateView();
        next = (next + 1) % PageCount;
        state.PauseTiming();
        // The widgets of the page left are deleted later; not timed.
        touchBenchDrain();
        state.ResumeTiming();
    }
    state.counters["widgets"] = setup->canvas->controlWidgets().size();
}
BENCHMARK(BM_SwitchPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Setup s;
    setup = &s;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setup = nullptr;
    return 0;
}
