// The DMX input recorder sampling 32 input universes: every tick each
// universe delivers a changed frame of 512 channels from the library's
// thread, and the frame of the tick before is appended to the step file.
// One tick of sampling is to stay under 0.2 ms. Then the steps of a
// recording of 10 seconds are generated.
//
// Run: bench_dmxrecorder [--benchmark_filter=...]   (Release build)

#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CShow.h"
#include "CStepRecorded.h"
#include "CTimeLine.h"
#include "ISARecorderHardware.h"
#include "ISARecorderRack.h"
#include "QtKvlRecorderManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int BenchRecorderUniverses = 32;

class BenchRecorderHardware : public ISARecorderHardware
{
public:
    void *hardwareDevice(const CSADevice *) override { return this; }
    int dmxUniverseCount(void *) override { return BenchRecorderUniverses; }
    const void *dmxUniverse(void *, int index) override { return &keys[size_t(index)]; }
    void updateOutputs(const CSADevice *) override {}
    std::vector<char> keys = std::vector<char>(BenchRecorderUniverses);
};

class BenchRecorderRack : public ISARecorderRack
{
public:
    QString recorderTypeName() const override { return QStringLiteral("Recorder"); }
    const CTimeLine *recorderTimeLine() const override { return &timeline; }
    QList<CFixtureBeam *> recorderBeams() const override { return {}; }
    CTimeLine timeline;
};

struct BenchRecording
{
    BenchRecording()
    {
        CShow::maxUniverse = BenchRecorderUniverses;
        qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
        device = std::make_unique<CSAControllerDevice>(nullptr, QStringLiteral("In"), QString());
        for (int i = 0; i < BenchRecorderUniverses; ++i)
            device->insertUniverse(new CSADeviceUniverse(i, 0, CSADeviceUniverse::Dmx, i), -1);
        recorder = std::make_unique<QtKvlRecorderManager>();
        recorder->setHardware(&hardware);
        recorder->setClock([this] { return now; });
        recorder->setRack(&rack);
        recorder->computeForDevice(device.get());
        recorder->startRecording();
    }
    // One tick: every universe delivers a frame, then the clock moves on.
    void tick()
    {
        ++value;
        std::fill(frame.begin(), frame.end(), value);
        for (int u = 0; u < BenchRecorderUniverses; ++u)
            recorder->onDmxInput(hardware.dmxUniverse(nullptr, u), frame.data(), int(frame.size()));
        now += QtKvlRecorderManager::TickMsecs;
    }

    QTemporaryDir dir;
    BenchRecorderHardware hardware;
    BenchRecorderRack rack;
    std::unique_ptr<CSAControllerDevice> device;
    std::unique_ptr<QtKvlRecorderManager> recorder;
    std::vector<unsigned char> frame = std::vector<unsigned char>(512);
    unsigned char value = 0;
    qint64 now = 0;
};

void BM_RecorderSampling32Universes(benchmark::State &state)
{
    BenchRecording recording;
    for (auto _ : state)
        recording.tick();
    recording.recorder->stopRecording();
    state.SetLabel("one tick of 32 universes");
}
// 45,000 ticks are the longest recording (30 minutes, 720 MB of step file);
// 2,500 ticks (100 s, 40 MB) measure a tick well enough.
BENCHMARK(BM_RecorderSampling32Universes)->Unit(benchmark::kMicrosecond)->Iterations(2500)->Repetitions(5);

void BM_RecorderGenerateTenSeconds(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BenchRecording recording;
        for (int t = 0; t < 250; ++t)
            recording.tick();
        recording.recorder->stopRecording();
        state.ResumeTiming();
        const QList<CStepRecorded *> steps = recording.recorder->generateSteps(0.0);
        benchmark::DoNotOptimize(steps.size());
        state.PauseTiming();
        qDeleteAll(steps);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecorderGenerateTenSeconds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
