// CPU cost of a full DALI discovery on a simulated bus of 64 gear, half of
// them drawing the same random address as another one at first (so the
// discovery meets collisions and makes them draw again). The "frames"
// column is the number of forward frames one discovery sends.

#include "BenchFerrolink.h"
#include "Ferrolink.h"
#include "FrlkSim.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct DaliDiscoveryRig
{
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    std::shared_ptr<Frlk_DaliUniverse> universe;
    std::string folder;

    bool open(uint32_t serial)
    {
        benchRestartLibraryOnLoopback(folder);
        ferrolink::sim::SimDeviceConfig c;
        c.serial = serial;
        c.interfaces = {Frlk_IT_Identity, Frlk_IT_Dali};
        ferrolink::sim::SimDaliBusConfig bus;
        for (uint32_t i = 0; i < 64; ++i) {
            ferrolink::sim::SimDaliGearConfig g;
            g.seed = 1000 + i / 2 * 7919; // gear 2k and 2k + 1 share a seed
            g.deviceTypes = i % 4 == 3 ? std::vector<uint8_t>{6, 8} : std::vector<uint8_t>{6};
            g.colourTypeFeatures = 0x02;
            bus.gear.push_back(g);
        }
        c.daliBuses = {bus};
        sim = ferrolink::sim::plug(c);
        if (!sim || !libFrw().enumerateAssyncStart(1) || !libFrw().enumerateAssyncWaitFor())
            return false;
        Frlk_Device *d = sim->libraryDevice();
        if (!d || !d->open(true))
            return false;
        Frlk_DaliInterface *dali = d->getInterface<Frlk_DaliInterface>();
        universe = dali ? dali->getDaliUniverse(0) : nullptr;
        return universe != nullptr;
    }
};

void BM_DaliFullDiscovery64(benchmark::State &state)
{
    DaliDiscoveryRig rig;
    char tmpl[] = "/tmp/bench_dali_XXXXXX";
    const char *dir = mkdtemp(tmpl);
    rig.folder = dir ? dir : "/tmp";
    uint32_t serial = 1;
    size_t frames = 0;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh bus each time, so the first random addresses collide again.
        if (!rig.open(serial++)) {
            state.SkipWithError("no simulated DALI interface");
            break;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(rig.universe->daliDiscovery(Frlk_DaliTypeAndConstant::DDM_FULL));
        state.PauseTiming();
        frames = rig.sim->daliBus(0)->frameCount();
        found = rig.universe->getFixtureCount();
        state.ResumeTiming();
    }
    state.counters["frames"] = double(frames);
    state.counters["gear"] = double(found);
    rig.universe.reset();
    ferrolink::sim::unplugAll();
    Frlk_Ferrolink::destroyInstance();
    if (dir) {
        ::unlink((rig.folder + "/ferrolink.conf").c_str());
        ::rmdir(dir);
    }
}

} // namespace

BENCHMARK(BM_DaliFullDiscovery64)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
