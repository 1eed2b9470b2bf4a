// Rebuilding the device tree of the device view for 64 simulated stand-alone
// controllers, each leading two touch views and a network node: every
// controller row asks the hardware output manager for its hardware, its
// open state, its stored location and its clock. Target: under 20 ms.
// Also run with twice the controllers, and the growth is reported.
//
// Run: QT_QPA_PLATFORM=offscreen bench_devicetree [controllers]   (Release build)

#include "BenchFerrolink.h"
#include "BenchGrowth.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "HardwareOutputHost.h"
#include "HardwareOutputManager.h"
#include "OutputConfigDevice.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceTreeItemModel.h"

#include "FrlkSim.h"
#include "SimStandAlone.h"

#include <QApplication>
#include <QColor>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the clearing and refilling of a device tree whose controllers are matched by simulated
// hardware. BenchTreeSetUp plugs the simulated devices, describes the same controllers to the
// output manager through BenchTreeHost and to the stand-alone configuration, then lets the library
// enumerate them. The benchmark walks the leaders of that configuration and adds each with its
// followers. The manager is a process-wide instance, so each set-up deletes it at the end and the
// next size starts afresh.
constexpr int BenchControllers = 64;
constexpr int BenchControllersMost = 1000;

class BenchTreeHost : public HardwareOutputHost
{
public:
    // The host owns the views: configDevices hands out a list of the same pointers, which stay
    // valid only as long as the host.
    ~BenchTreeHost() override { qDeleteAll(devices); }
    QList<OutputConfigDevice *> configDevices() const override { return devices; }
    QList<OutputConfigDevice *> devices;
};

struct BenchTreeSetUp
{
    explicit BenchTreeSetUp(int controllers)
    {
        benchRestartLibraryOnLoopback(dir.path().toStdString());
        config = std::make_unique<CSAConfig>(QStringLiteral("Bench"), QColor(Qt::red), QString());
        for (int i = 0; i < controllers; ++i) {
            // One serial ties three descriptions of a controller together: the simulated device,
            // the output view and the stand-alone device. For i = 3 it is 9003 in all of them,
            // under the name C3.
            const uint32_t serial = 9000 + uint32_t(i);
            sims.push_back(ferrolink::sim::plug(ferrolink::sim::SimStandAlone::controllerConfig(33, 24, serial)));
            auto *view = new OutputConfigDevice(0);
            OutputConfigDevice::Settings s;
            s.name = QStringLiteral("C%1").arg(i);
            s.serial = QString::number(serial);
            view->applySettings(s);
            host.devices << view;
            auto *device = new CSAControllerDevice(config.get(), s.name, QString());
            device->setDeviceType(0);
            device->setSerial(s.serial);
            device->setActive(true);
            config->insertDevice(device, -1);
            device->addFollower(new CSATouchDevice(0, QString()), -1);
            device->addFollower(new CSATouchDevice(1, QStringLiteral("Bar")), -1);
            device->addFollower(new CSASubDevice(device, QStringLiteral("Node"), QString()), -1);
        }
        manager = HardwareOutputManager::instance();
        manager->setSettingsPath(dir.filePath(QStringLiteral("global.ini")));
        manager->setCredentialKeyPath(dir.filePath(QStringLiteral("device.key")));
        manager->setRoutingSettleTime(0);
        manager->setHost(&host);
        manager->init();
        libFrw().enumerateAssyncStart(1, false, false);
        libFrw().enumerateAssyncWaitFor();
        // The manager is told of the end of the enumeration only after the wait above, when the
        // library has finished looking for devices.
        manager->onEndEnumeration();
    }
    ~BenchTreeSetUp()
    {
        // The manager holds a pointer to the host member, so it must go here, before the members
        // are destroyed. The temporary folder is declared first and so is removed last, after the
        // users of the files in it.
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
    }

    QTemporaryDir dir;
    BenchTreeHost host;
    std::unique_ptr<CSAConfig> config;
    std::vector<std::shared_ptr<ferrolink::sim::SimDevice>> sims;
    HardwareOutputManager *manager = nullptr;
};

void BM_RebuildDeviceTree(benchmark::State &state)
{
    BenchTreeSetUp setUp(int(state.range(0)));
    // Declared after the set-up, so the tree is destroyed before the configuration whose devices
    // it was given.
    QtKvlDeviceTree tree;
    int rows = 0;
    for (auto _ : state) {
        // Clearing the previous rows is part of the measured time. Each leader brings three
        // followers, so 64 controllers make 256 addDevice calls an iteration.
        tree.clearDevices();
        for (CSADeviceInterface *leader : setUp.config->leaderDevices()) {
            tree.addDevice(leader, nullptr);
            for (int i = 0; i < leader->followerCount(); ++i)
                tree.addDevice(leader->followerAt(i), leader);
        }
        tree.setConfig(setUp.config.get());
        rows = tree.model()->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    // Counted outside the timed loop, as a check on the set-up: if "present" is lower than
    // "leaders", some rows were built without finding their simulated hardware.
    int present = 0;
    for (CSADeviceInterface *leader : setUp.config->leaderDevices())
        present += tree.deviceModel()->rowInfo(leader).hardwarePresent ? 1 : 0;
    state.counters["leaders"] = rows;
    state.counters["present"] = present;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Read after Initialize, which has taken the benchmark library's own flags out of argc and
    // argv. The size is known only now, hence the registration at run time.
    const int controllers = BenchGrowth::size(argc, argv, BenchControllers, BenchControllersMost);
    BenchGrowth::registerAtTwoSizes({{"BM_RebuildDeviceTree", BM_RebuildDeviceTree}}, controllers,
                                    benchmark::kMillisecond);
    BenchGrowth::run();
    benchmark::Shutdown();
    return 0;
}
