// Cost of writing a whole project text into the file buffer the way the XML
// writer does: many short writes at the end of a growing buffer. The time per
// byte must stay flat as the text grows.
//
// Run: bench_filebuffer [--benchmark_filter=...]

#include "QKvlFileBuffer.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

void BM_FileBufferGrowingWrites(benchmark::State &state)
{
    const qint64 total = state.range(0) * 1024 * 1024;
    // About the length of one attribute as the XML writer hands it over.
    const QByteArray piece(24, 'x');
    for (auto _ : state) {
        QKvlFileBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        for (qint64 written = 0; written < total; written += piece.size())
            buffer.write(piece.constData(), piece.size());
        benchmark::DoNotOptimize(buffer.size());
    }
    state.SetBytesProcessed(state.iterations() * total);
}

} // namespace

BENCHMARK(BM_FileBufferGrowingWrites)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
