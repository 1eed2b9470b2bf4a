// Opening a large project in the main window with every dock and the plan
// editor, as File > Open does: 17,000 RGB pars on 100 universes (the
// engine bench's pars show, written to a file first). Reports per run the
// wall time of the open (read, plan and lists built, the window's refresh),
// the resident memory after it and the peak resident memory of the run
// (the window built and the project opened; the high-water mark is reset
// before each run, so writing the file first does not count), beside the
// memory before the window was built; then the least, median and most of
// each over the runs.
//
// Run: bench_openproject [runs]   (Release build)

#include "BenchController.h"
#include "BenchMemory.h"
#include "BenchStats.h"
#include "CFixtureBeam.h"
#include "CTrovaPro2Project.h"
#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QSceneViews.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesDock.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2LevelsMonitor.h"
#include "TrovaPro2Palettes.h"
#include "TrovaPro2PlanEditor.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2StartUp.h"
#include "TrovaPro2TimelineEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void openBenchSummary(const char *what, std::vector<double> values, const char *unit)
{
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    std::printf("%s: least %.0f %s, median %.0f %s, most %.0f %s over %d runs\n", what, values.front(), unit,
                values[values.size() / 2], unit, values.back(), unit, int(values.size()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                       : qgetenv("QT_QPA_PLATFORM"));
    TrovaPro2::setCoreLimits();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 1;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pars.arc2"));
    if (!benchWriteParsShow(path)) {
        std::printf("the project could not be written\n");
        return 1;
    }
    std::vector<double> times, residents, peaks;
    for (int run = 0; run < runs; ++run) {
        const bool peakReset = BenchMemory::resetPeak();
        const double before = BenchMemory::residentMb("VmRSS:");
        auto *window = new QTrovaPro2MainWindow;
        // The window owns its program host.
        window->setProgramHost(new TrovaPro2ProgramHost);
        window->setQuestionHandler([](const QString &, const QString &) { return 0; });
        window->setMessageHandler([](const QString &, const QString &) {});
        window->createDocksAndViews();
        TrovaPro2Palettes::install(window, TrovaPro2PlanEditor::install(window));
        TrovaPro2TimelineEditor::install(window);
        TrovaPro2LevelsMonitor::install(window);
        QKvlApplication::setMainWindow(window);
        QSceneViews::install(window);
        QWidgetPropertiesDock::install(window);
        window->resize(1600, 1000);
        window->show();
        QCoreApplication::processEvents();
        const double empty = BenchMemory::residentMb("VmRSS:");
        QElapsedTimer t;
        t.start();
        const bool opened = window->openFile(path, false);
        QCoreApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const double after = BenchMemory::residentMb("VmRSS:");
        const double peak = BenchMemory::residentMb("VmHWM:");
        std::printf("open %d fixtures with every dock and the plan editor: %s %.0f ms; resident %.0f MB, peak %.0f MB%s"
                    " (window without a project %.0f MB, before it %.0f MB)\n",
                    CShow::currentShow() ? CShow::currentShow()->getNumberOfFixtures() : 0,
                    opened ? "" : "(failed)", ms, after, peak, peakReset ? "" : " (the process's, not reset)", empty,
                    before);
        std::fflush(stdout);
        times.push_back(ms);
        residents.push_back(after);
        peaks.push_back(peak);
        clearUndoStack();
        QKvlApplication::setMainWindow(nullptr);
        delete window;
    }
    openBenchSummary("open", times, "ms");
    openBenchSummary("resident after the open", residents, "MB");
    openBenchSummary("peak resident", peaks, "MB");
    return 0;
}
