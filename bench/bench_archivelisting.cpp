// Cost of listing an archive's entries (its table of contents), as the
// resource archive does before it unpacks anything: through the view that
// unscrambles the file in place, against the zip library reading a plain
// copy by itself.
//
// Run: bench_archivelisting [--benchmark_filter=...]

#include "CRessourceManager.h"
#include "CScrambledArchiveDevice.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QTemporaryDir &benchArchiveFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// A plain zip and its scrambled twin of count entries with long names.
QString benchArchiveMake(int count, bool scrambled)
{
    const QString path = benchArchiveFolder().filePath(QStringLiteral("list-%1.%2").arg(count).arg(scrambled ? "arcx" : "zip"));
    if (QFile::exists(path))
        return path;
    QuaZip zip(path);
    zip.setUtf8Enabled(true);
    zip.open(QuaZip::mdCreate);
    const QString longName(140, QLatin1Char('n'));
    for (int i = 0; i < count; ++i) {
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("Other/%1-%2.bin").arg(longName).arg(i)));
        file.write("x", 1);
        file.close();
    }
    zip.close();
    if (scrambled)
        CRessourceManager::scrambleArchiveFile(path);
    return path;
}

int benchArchiveWalk(QuaZip &zip)
{
    int n = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        n += info.name.isEmpty() ? 0 : 1;
    }
    return n;
}

void BM_ArchiveListingThroughView(benchmark::State &state)
{
    const QString path = benchArchiveMake(int(state.range(0)), true);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        CScrambledArchiveDevice device(&file, true);
        device.open(QIODevice::ReadOnly);
        QuaZip zip(&device);
        zip.open(QuaZip::mdUnzip);
        benchmark::DoNotOptimize(benchArchiveWalk(zip));
        zip.close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ArchiveListingPlainFile(benchmark::State &state)
{
    const QString path = benchArchiveMake(int(state.range(0)), false);
    for (auto _ : state) {
        QuaZip zip(path);
        zip.open(QuaZip::mdUnzip);
        benchmark::DoNotOptimize(benchArchiveWalk(zip));
        zip.close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ArchiveListingThroughView)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveListingPlainFile)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
