// Cost of the media register's key of a file that is not there (a broken
// link in a project read): the deepest folder of its path that still
// stands is resolved. A crafted project may name paths thousands of
// folders deep, once per block. And the cost of registering many distinct
// files, present or not, as a project read does, one use each.
//
// Run: bench_mediakey [--benchmark_filter=...]

#include "CRessourceManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A path below an existing folder, depth missing folders deep.
QString benchMediaKeyPath(int depth)
{
    static QTemporaryDir dir;
    QString path = dir.path();
    for (int i = 0; i < depth; ++i)
        path += QStringLiteral("/folder");
    return path + QStringLiteral("/picture.png");
}

void BM_MediaKeyOfAMissingFile(benchmark::State &state)
{
    const QString path = benchMediaKeyPath(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CRessourceManager::mediaKey(path));
    state.SetItemsProcessed(state.iterations());
}

// count distinct files (present when range 1 is 1), 40 missing folders deep
// when not, registered once each, then let go of.
void BM_RegisterDistinctFiles(benchmark::State &state)
{
    static QTemporaryDir dir;
    const bool present = state.range(1) != 0;
    QStringList paths;
    const QString deep = benchMediaKeyPath(40).section(QLatin1Char('/'), 0, -2);
    for (int i = 0; i < int(state.range(0)); ++i) {
        const QString path = present ? dir.filePath(QStringLiteral("%1.png").arg(i))
                                     : deep + QStringLiteral("/%1.png").arg(i);
        if (present && !QFile::exists(path)) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("png");
        }
        paths << path;
    }
    CRessourceManager manager;
    for (auto _ : state) {
        for (const QString &path : qAsConst(paths))
            manager.addRessource(CRessourceManager::Images, path);
        for (const QString &path : qAsConst(paths))
            manager.removeRessource(CRessourceManager::Images, path);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_MediaKeyOfAMissingFile)->Arg(1)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegisterDistinctFiles)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
