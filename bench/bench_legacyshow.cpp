// Importing shows of the previous generation (".shw") at the importer's
// bounds, as File > Open imports them into a new project: per file its size,
// the wall and CPU time of the import and the peak resident memory above
// what was resident before it (the high-water mark is reset before each
// import). The files:
// - 17,000 RGB pars on 100 universes and 30 steps holding 500,000 fixture
//   values at an address no fixture covers (each looked its fixture up in
//   the whole patch before);
// - the same pars with one value per fixture and step (510,000 values);
// - both step bounds at once: 1,310 steps over 100 universes for 400 pars;
// - one universe value of 60 MB of commas;
// - empty scenes at the scenes-by-fixtures bound: 40 over 51,200 pars and
//   10,000 over 209 (every scene drives every beam of the zone);
// - groups at the members bound: 17,000 pars in groups that each list all
//   of them, as many as the bound lets, and one group more (refused);
// - elements at the attributes bound: one frame element of 256 attributes,
//   and 64 MB of steps whose frame element has 256 each.
//
// Run: bench_legacyshow [runs] [file number from 1]   (Release build)
//      bench_legacyshow write <folder>: the files written there, to open in
//      the program.

#include "BenchLegacyShows.h"
#include "BenchMemory.h"
#include "BenchProfiles.h"
#include "CBlockRackKinds.h"
#include "CFXLFixture.h"
#include "CShow.h"
#include "CTrovaPro2Area.h"
#include "CTrovaPro2Project.h"
#include "CTrovaShowLoader.h"
#include "LegacyShowTestSupport.h"
#include "QKvlXmlAttributeBound.h"
#include "TrovaPro2.h"
#include "TrovaPro2StartUp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

double legacyBenchCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QByteArray legacyBenchUnusedAddress(const LegacyBenchPars &pars)
{
    const QByteArray data = legacyShowHexZip("\x10\x20\x30");
    const QByteArray entry = "<FIXDMX UNIVERS=\"100\" ADDRESS=\"512\" DATA=\"" + data + "\"/>";
    QByteArray step = "<STEP WAITTIME=\"25\">" + entry.repeated(500000 / 30) + "</STEP>";
    return legacyBenchShow(pars.patch(17000) + "<SCENES><SCENE NAME=\"unused\">" + step.repeated(30) + "</SCENE></SCENES>",
                           100);
}

QByteArray legacyBenchBothBounds(const LegacyBenchPars &pars)
{
    const int universes = int(CShow::maxUniverse);
    const int steps = int(CTrovaShowLoader::MaxStepFrameBytes / (qint64(universes) * 512));
    const int fixtures = int(CTrovaShowLoader::MaxStepFixtureValues / steps);
    return legacyBenchShow(pars.patch(fixtures) + "<SCENES><SCENE NAME=\"long\">"
                               + QByteArray("<STEP WAITTIME=\"1\"/>").repeated(steps) + "</SCENE></SCENES>",
                           universes);
}

QByteArray legacyBenchCommas(const LegacyBenchPars &pars)
{
    return legacyBenchShow(pars.patch(10) + "<SCENES><SCENE NAME=\"commas\"><STEP><DMX UNIVERS_0=\"1,2,3"
                               + QByteArray(60 * 1024 * 1024, ',') + "\"/></STEP></SCENE></SCENES>",
                           1);
}

// Empty scenes over pars, as many as the scenes-by-fixtures bound lets.
QByteArray legacyBenchEmptyScenes(const LegacyBenchPars &pars, int fixtures)
{
    const int count = int(qMin(qint64(CTrovaShowLoader::MaxScenes), CTrovaShowLoader::MaxSceneFixtures / fixtures));
    QByteArray scenes;
    for (int i = 0; i < count; ++i)
        scenes += "<SCENE NAME=\"s" + QByteArray::number(i) + "\"/>";
    return legacyBenchShow(pars.patch(fixtures) + "<SCENES>" + scenes + "</SCENES>", int(CShow::maxUniverse));
}

// Groups that each list every one of count pars, as many as the members
// bound lets (and more).
QByteArray legacyBenchGroups(const LegacyBenchPars &pars, int count, int more)
{
    const int groups = int(CTrovaShowLoader::MaxGroupMembers / count) + more;
    QByteArray members;
    for (int i = 0; i < count; ++i)
        members += "<FIXTURE ADDRESS=\"" + QByteArray::number(1 + 3 * (i % 170)) + "\" UNIVERS=\""
            + QByteArray::number(1 + i / 170) + "\"/>";
    QByteArray list = "<FIXTUREGROUP>";
    for (int g = 0; g < groups; ++g)
        list += "<GROUP NAME=\"g" + QByteArray::number(g) + "\">" + members + "</GROUP>";
    return legacyBenchShow(pars.patch(count) + list + "</FIXTUREGROUP>", 100);
}

// Steps whose frame element has as many attributes as an element may have
// (universe values, then attributes no reader takes), to about size bytes.
QByteArray legacyBenchAttributes(const LegacyBenchPars &pars, qint64 size)
{
    QByteArray dmx = "<STEP WAITTIME=\"1\"><DMX UNIVERS_0=\"1,2,3\"";
    for (int i = 1; i < QKvlXmlAttributeBound::MaxAttributes; ++i)
        dmx += " X" + QByteArray::number(i) + "=\"\"";
    dmx += "/></STEP>";
    const int steps = int(qMax<qint64>(1, size / dmx.size()));
    return legacyBenchShow(pars.patch(1) + "<SCENES><SCENE NAME=\"wide\">" + dmx.repeated(steps) + "</SCENE></SCENES>",
                           1);
}

struct LegacyBenchRun
{
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

LegacyBenchRun legacyBenchImport(const QString &path)
{
    LegacyBenchRun run;
    // A new project as the window makes one for an import.
    CShow::destroyCurrent();
    auto *project = new CTrovaPro2Project;
    project->addArea(new CTrovaPro2Area(project, QStringLiteral("Global"), Qt::white));
    const bool peakReset = BenchMemory::resetPeak();
    const double before = BenchMemory::residentMb("VmRSS:");
    const double cpu = legacyBenchCpuSeconds();
    QElapsedTimer t;
    t.start();
    {
        CTrovaShowLoader loader;
        run.ok = loader.openFile(path);
        if (!run.ok)
            std::printf("  refused: %s\n", qPrintable(loader.errorString()));
    }
    run.wallMs = double(t.nsecsElapsed()) / 1e6;
    run.cpuMs = (legacyBenchCpuSeconds() - cpu) * 1000.0;
    run.peakMb = (peakReset ? BenchMemory::residentMb("VmHWM:") : -1.0) - before;
    CShow::destroyCurrent();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                       : qgetenv("QT_QPA_PLATFORM"));
    TrovaPro2::setCoreLimits();
    QApplication app(argc, argv);
    TrovaPro2StartUp::installModel();
    CBlockRackKinds::registerAll();
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 1;
    const int only = argc > 2 ? atoi(argv[2]) : 0;
    QTemporaryDir folder;
    const LegacyBenchPars pars;
    const std::vector<std::pair<const char *, std::function<QByteArray()>>> files = {
        {"17,000 pars, 500,000 values at an unused address", [&] { return legacyBenchUnusedAddress(pars); }},
        {"17,000 pars, a value per fixture in 30 steps", [&] { return legacyBenchEveryFixture(pars); }},
        {"1,310 steps over 100 universes, 400 pars", [&] { return legacyBenchBothBounds(pars); }},
        {"60 MB of commas in one universe value", [&] { return legacyBenchCommas(pars); }},
        {"40 empty scenes over 51,200 pars", [&] { return legacyBenchEmptyScenes(pars, CTrovaShowLoader::MaxFixtures); }},
        {"10,000 empty scenes over 209 pars", [&] { return legacyBenchEmptyScenes(pars, 209); }},
        {"17,000 pars in groups of all at the members bound", [&] { return legacyBenchGroups(pars, 17000, 0); }},
        {"17,000 pars in groups of all, one group past the bound", [&] { return legacyBenchGroups(pars, 17000, 1); }},
        {"one frame element of 256 attributes", [&] { return legacyBenchAttributes(pars, 1); }},
        {"64 MB of frame elements of 256 attributes", [&] { return legacyBenchAttributes(pars, 63LL << 20); }},
    };
    if (argc > 2 && qstrcmp(argv[1], "write") == 0) {
        // The files for the program: bench-<n>.shw in the folder named.
        for (size_t n = 0; n < files.size(); ++n) {
            QFile out(QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("bench-%1.shw").arg(n + 1)));
            if (!out.open(QIODevice::WriteOnly) || out.write(legacyShowScrambled(files[n].second())) < 0)
                return 1;
            std::printf("%s: %s\n", qPrintable(out.fileName()), files[n].first);
        }
        return 0;
    }
    for (const auto &file : files) {
        if (only > 0 && &file != &files[size_t(only - 1)])
            continue;
        const QString path = folder.filePath(QStringLiteral("bench.shw"));
        {
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(legacyShowScrambled(file.second())) < 0) {
                std::printf("%s: the file could not be written\n", file.first);
                return 1;
            }
        }
        const double mb = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
        std::vector<double> walls;
        for (int run = 0; run < runs; ++run) {
            const LegacyBenchRun r = legacyBenchImport(path);
            std::printf("%s (%.1f MB): %s%.2f s, CPU %.2f s, peak %.0f MB above the start\n", file.first, mb,
                        r.ok ? "" : "(refused) ", r.wallMs / 1000.0, r.cpuMs / 1000.0, r.peakMb);
            std::fflush(stdout);
            walls.push_back(r.wallMs);
        }
        std::sort(walls.begin(), walls.end());
        if (runs > 1)
            std::printf("  median %.2f s over %d runs\n", walls[walls.size() / 2] / 1000.0, runs);
    }
    return 0;
}
