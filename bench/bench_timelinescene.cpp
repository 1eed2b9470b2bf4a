// The timeline scene's per-tick computation on 1000 beams: a playing scene
// with a colour block, a position block, a feature block (dimmer and red
// lines with key points) and a mapping-style effect block, each on its own
// timeline over every beam. Reports the CPU time of one tick (p50, p99,
// max) on the calling thread. The racks are bench kinds whose lookups cost
// little, so the figures are those of the scene computation and the output
// records, not of any effect's own calculation.
//
// Run: bench_timelinescene [ticks]   (Release build)

#include "CArea.h"
#include "CBlockRack.h"
#include "CDmxAddr.h"
#include "CDmxFixture.h"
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
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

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

// Lines on the dimmer and red channels of the profile.
class BenchSceneFeatureRack : public CBlockRack, public CFeatureGroupSource
{
public:
    BenchSceneFeatureRack(CTimeLineBlockArchi *block, CFXLFixture *profile)
        : CBlockRack(block)
        , group(profile)
        , profile(profile)
    {
        group.setIndex(0);
        for (int i = 0; i < profile->getChannels().size(); ++i) {
            auto *line = new CTimeLineAutomationArchi(block, 3);
            line->setLineNumber(i);
            if (i == 2 || i == 3) {
                line->insertKeyPoint(CTimeLineKeyPoint(0.0f, 0.0f, 0));
                line->insertKeyPoint(CTimeLineKeyPoint(1.0f, 5000.0f, 0));
            }
            group.appendLine(line);
        }
    }
    int rackType() const override { return 1; }
    QString displayName() const override { return QStringLiteral("BASIC"); }
    KVLTime durationTime() const override { return KVLTime(kBenchSceneLength); }
    int duration() const override { return kBenchSceneLength * KVLTime::TickMsecs; }
    CFeatureGroup *featureGroupForMode(const CFXLFixture *p) const override
    {
        return p == profile ? const_cast<CFeatureGroup *>(&group) : nullptr;
    }
    int featureGroupCount() const override { return 1; }
    CFeatureGroup *featureGroup(int index) const override
    {
        return index == 0 ? const_cast<CFeatureGroup *>(&group) : nullptr;
    }
    CFXLPreset *presetAt(int g, int line, int) const override
    {
        CFXLChannel *c = g == 0 ? profile->getChannels().value(line) : nullptr;
        return c ? c->getPreset(0) : nullptr;
    }
    float valueAt(int g, int line, int tick) const override
    {
        if (g == 0) {
            CTimeLineAutomationArchi *l = group.line(line);
            return l ? l->valueAt(double(tick) * KVLTime::TickMsecs) : -1.0f;
        }
        return -1.0f;
    }
    CFeatureGroup group;
    CFXLFixture *profile;
};

double benchSceneThreadCpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

double benchScenePercentile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5));
    return values.at(i);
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
    const int ticks = argc > 1 ? std::max(100, std::atoi(argv[1])) : 5000;

    std::unique_ptr<CFXLFixture> profile = benchSceneProfile();
    CShow::destroyCurrent();
    auto *show = new CShowArchi;
    show->setNumberOfUniverses(16);
    auto *area = new CArea(show, QStringLiteral("Stage"));
    show->addArea(area);
    for (int i = 0; i < kBenchSceneBeams; ++i) {
        auto *f = new CDmxFixture(profile.get());
        const CDmxAddr at{quint16(1 + (6 * i) % 510), quint16(1 + (6 * i) / 510)};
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
    benchSceneBlock<BenchSceneFeatureRack>(scene, area, 2, profile.get());
    benchSceneBlock<BenchSceneColourRack>(scene, area, 3, 3);
    scene->activate();

    std::vector<double> cpu;
    cpu.reserve(size_t(ticks));
    for (int i = 0; i < ticks + 20; ++i) {
        const double start = benchSceneThreadCpuUs();
        scene->compute();
        const double used = benchSceneThreadCpuUs() - start;
        if (i >= 20) // the first ticks make the output records
            cpu.push_back(used);
    }
    std::printf("%d beams, 4 blocks (colour, position, feature, effect), %zu ticks: CPU per tick p50 %.0f us, "
                "p99 %.0f us, max %.0f us\n",
                area->getBeams().size(), cpu.size(), benchScenePercentile(cpu, 0.50),
                benchScenePercentile(cpu, 0.99), *std::max_element(cpu.begin(), cpu.end()));

    const QList<CFixture *> rest = show->getFixtures()->toList();
    show->DeleteFixtures(rest);
    qDeleteAll(rest);
    CShow::destroyCurrent();
    return 0;
}
