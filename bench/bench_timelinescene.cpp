// The timeline scene's per-tick computation on 1000 beams: a playing scene
// with a colour block, a position block, a feature block and a
// mapping-style effect block, each on its own timeline over every beam.
// Reports the CPU time of one tick (p50, p99, max) on the calling thread and
// the allocations made by the measured ticks. The feature block is a real
// feature rack (generic colour, pan/tilt and dimmer lines, and dimmer and
// red lines through presets on the profile's group); the colour, position
// and effect racks are bench kinds whose lookups cost little, so their
// share is that of the scene computation and the output records, not of
// any effect's own calculation.
//
// Run: bench_timelinescene [ticks]   (Release build)

#include "BenchStats.h"
#include "CArea.h"
#include "CBlockRack.h"
#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithFeature.h"
#include "CFeatureGroup.h"
#include "CFXLChannel.h"
#include "CFXLCodeProfile.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CFixtureBeamSelections.h"
#include "CFixtures.h"
#include "CShowArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "QKvlColor.h"

#include <QCoreApplication>
#include <QPointF>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <memory>
#include <vector>

namespace {

std::atomic<bool> benchSceneCounting{false};
std::atomic<long> benchSceneAllocations{0};

} // namespace

// Counts the allocations made while the measured ticks run.
void *operator new(std::size_t size)
{
    if (benchSceneCounting.load(std::memory_order_relaxed))
        benchSceneAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr int kBenchSceneBeams = 1000;
constexpr int kBenchSceneLength = 250;

// Pan, tilt, dimmer, red, green, blue on one beam.
std::unique_ptr<CFXLFixture> benchSceneProfile()
{
    return std::unique_ptr<CFXLFixture>(CFXLCodeProfile::profile(
        QStringLiteral("BenchSpot.fxl2"),
        {CFXLCodeProfile::fullRangeChannel(1, 63), CFXLCodeProfile::fullRangeChannel(2, 64), CFXLCodeProfile::fullRangeChannel(7, 4),
         CFXLCodeProfile::fullRangeChannel(25, 65), CFXLCodeProfile::fullRangeChannel(26, 66), CFXLCodeProfile::fullRangeChannel(27, 67)}));
}

// A hue running across the slots, as a pixel effect gives.
class BenchSceneColourRack : public CBlockRack
{
public:
    BenchSceneColourRack(CTimeLineBlockArchi *block, int type)
        : CBlockRack(block)
        , type(type)
    {
    }
    int rackType() const override { return type; }
    QString displayName() const override { return QStringLiteral("PIXEL FX"); }
    bool isEffect() const override { return true; }
    KVLTime durationTime() const override { return KVLTime(kBenchSceneLength); }
    int duration() const override { return kBenchSceneLength * KVLTime::TickMsecs; }
    QKvlColor colorAt(int tick, CFixtureBeam *, int slot) const override
    {
        const float x = float((tick + slot) % 100) / 100.0f;
        return QKvlColor(x, 1.0f - x, 0.5f, type == 3 ? 0.5f : 1.0f);
    }
    float valueAt(int group, int feature, int tick) const override
    {
        return group == -1 && feature == 2 ? float(tick % 50) / 50.0f : -1.0f;
    }
    int type;
};

// A circle, each slot a little behind the one before.
class BenchScenePositionRack : public CBlockRack
{
public:
    explicit BenchScenePositionRack(CTimeLineBlockArchi *block)
        : CBlockRack(block)
    {
    }
    int rackType() const override { return 4; }
    QString displayName() const override { return QStringLiteral("POSITION FX"); }
    bool isEffect() const override { return true; }
    KVLTime durationTime() const override { return KVLTime(kBenchSceneLength); }
    int duration() const override { return kBenchSceneLength * KVLTime::TickMsecs; }
    QPointF positionAt(int tick, int slot) const override
    {
        const double a = double((tick + slot) % 100) / 100.0 * 2.0 * M_PI;
        return QPointF(0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a));
    }
};

// The feature block: a real feature rack whose generic group ramps the
// colour and the dimmer and holds a pan/tilt point, and whose profile group
// ramps the dimmer and red channels through their presets.
void benchSceneFeatureBlock(CTLScenario *scene, CArea *area, int timeLine, CFXLFixture *profile)
{
    CTimeLineArchi *line = scene->timeLine(timeLine);
    auto *block = new CTimeLineBlockArchi(line, 1);
    block->setStartTime(KVLTime());
    block->setDuration(KVLTime(kBenchSceneLength));
    block->setContentDuration(KVLTime(kBenchSceneLength));
    auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
    if (!rack) {
        std::fprintf(stderr, "no feature rack\n");
        std::exit(1);
    }
    rack->setSelection(CFixtureBeamSelections(area->getBeams()));
    auto *group = new CFeatureGroup(profile, rack);
    rack->insertFeatureGroup(group, -1);
    const float end = float(kBenchSceneLength - 1);
    for (int channel : {2, 3}) {
        CFXLPreset *preset = profile->getChannel(channel)->getPreset(0);
        group->line(channel)->insertKeyPoint(CTimeLineKeyPoint(preset, 0.0f, 0.0f, 0));
        group->line(channel)->insertKeyPoint(CTimeLineKeyPoint(preset, 1.0f, end, 0));
    }
    CFeatureGroup *generic = rack->genericGroup();
    generic->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QKvlColor(1.0f, 0.0f, 0.0f, 1.0f)), 0.0f, 0));
    generic->line(0)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QKvlColor(0.0f, 0.0f, 1.0f, 1.0f)), end, 0));
    generic->line(1)->insertKeyPoint(CTimeLineKeyPoint(CTimeLineKeyValue(QPointF(0.25, 0.75)), 0.0f, 0));
    generic->line(2)->insertKeyPoint(CTimeLineKeyPoint(0.0f, 0.0f, 0));
    generic->line(2)->insertKeyPoint(CTimeLineKeyPoint(1.0f, end, 0));
    rack->update();
    scene->addBlock(line, block);
}

template <typename Rack, typename... Args>
void benchSceneBlock(CTLScenario *scene, CArea *area, int timeLine, Args... args)
{
    CTimeLineArchi *line = scene->timeLine(timeLine);
    auto *block = new CTimeLineBlockArchi(line, 1);
    block->setRack(new Rack(block, args...));
    block->setStartTime(KVLTime());
    block->setDuration(KVLTime(kBenchSceneLength));
    block->rack()->setSelection(CFixtureBeamSelections(area->getBeams()));
    scene->addBlock(line, block);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CBlockRackKinds::registerAll();
    const int ticks = argc > 1 ? std::max(100, std::atoi(argv[1])) : 5000;

    std::unique_ptr<CFXLFixture> profile = benchSceneProfile();
    CShow::destroyCurrent();
    auto *show = new CShowArchi;
    show->setNumberOfUniverses(16);
    auto *area = new CArea(show, QStringLiteral("Stage"));
    show->addArea(area);
    for (int i = 0; i < kBenchSceneBeams; ++i) {
        auto *f = new CDmxFixture(profile.get());
        const CDmxAddr at{quint16(1 + (6 * i) % 510), quint8(1 + (6 * i) / 510)};
        f->setAddress(&at);
        f->setArea(area);
        show->AddFixture(f);
        area->addFixture(f);
    }
    auto *scene = new CTLScenario(show, area, true);
    area->addScene(scene);
    show->InsertScene(scene, -1);
    for (int i = 0; i < 3; ++i)
        scene->insertTimeLine(new CTimeLineArchi(scene), -1);
    benchSceneBlock<BenchSceneColourRack>(scene, area, 0, 2);
    benchSceneBlock<BenchScenePositionRack>(scene, area, 1);
    benchSceneFeatureBlock(scene, area, 2, profile.get());
    benchSceneBlock<BenchSceneColourRack>(scene, area, 3, 3);
    scene->activate();

    std::vector<double> cpu;
    cpu.reserve(size_t(ticks));
    for (int i = 0; i < ticks + 20; ++i) {
        benchSceneCounting = i >= 20;
        const double start = BenchStats::threadCpuUs();
        scene->compute();
        const double used = BenchStats::threadCpuUs() - start;
        if (i >= 20) // the first ticks make the output records
            cpu.push_back(used);
    }
    benchSceneCounting = false;
    std::printf("%d beams, 4 blocks (colour, position, feature, effect), %zu ticks: CPU per tick p50 %.0f us, "
                "p99 %.0f us, max %.0f us; %ld allocations\n",
                area->getBeams().size(), cpu.size(), BenchStats::percentile(cpu, 0.50),
                BenchStats::percentile(cpu, 0.99), *std::max_element(cpu.begin(), cpu.end()),
                benchSceneAllocations.load());

    const QList<CFixture *> rest = show->getFixtures()->toList();
    show->DeleteFixtures(rest);
    qDeleteAll(rest);
    CShow::destroyCurrent();
    return 0;
}
