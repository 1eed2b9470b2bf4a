// Cost of the remote app's show description of a touch device with 20
// pages of 100 controls (all kinds, scene targets resolved to numbers), and
// of a tick after 1,000 controls changed: each change made into its
// "update.json", queued, and the tick that frames and sends them.
// Targets: description under 20 ms, tick under 1 ms.
//
// bench_remoteshow [rounds]

#include "BenchStats.h"

#include "CRemoteTcpObject.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATouchDevice.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "QGlobalIni.h"
#include "QTrovaPro2RemoteManager.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

// Builds a controller with 8 zones of scenes and a touch panel of 2,000 controls, then times two
// jobs by the CPU time of the calling thread. In the first, the manager writes the whole show as
// JSON, for which the controller and the panel must have been handed to it. In the second, a
// server object queues 1,000 control updates per round and then sends them in one call of its
// timeout slot. Medians and 99th percentiles over the rounds are printed at the end.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    QTemporaryDir dir;
    // Set before the manager is created, so that global settings used from here on lie in the
    // temporary folder.
    QGlobalIni::setFilePath(dir.filePath(QStringLiteral("_global.ini")));
    RemoteProtocolSettings settings = QTrovaPro2RemoteManager::defaultSettings();
    settings.udpPort = 0;
    settings.tcpPort = 0;
    QTrovaPro2RemoteManager *manager = QTrovaPro2RemoteManager::createInstance(settings);

    CSAConfig config(QStringLiteral("Config"), QColor(Qt::white), QString());
    auto *controller = new CSAControllerDevice(&config, QStringLiteral("Controller"), QString());
    controller->setDeviceType(0);
    config.insertDevice(controller, -1);
    for (int z = 0; z < 8; ++z) {
        auto *zone = new CSADevicePage(controller, QStringLiteral("Zone %1").arg(z), 8);
        controller->insertPage(zone, -1);
        for (int s = 0; s < 8; ++s) {
            // The entry starts without a page and gets one only once the zone has accepted it; a
            // refused entry still belongs to this loop and is deleted.
            auto *entry = new CSAConfigScene(nullptr);
            if (zone->addScene(entry, -1))
                entry->setPage(zone);
            else
                delete entry;
        }
    }
    auto *touch = new CSATouchDevice(CSATouchDevice::LargePanel, QStringLiteral("Panel"));
    controller->addFollower(touch, -1);
    // Read in step with the targets below, both by c % 10: control 12 uses entry 2 and so has kind
    // 3 and target 12. A target of -1 means that setTarget is not called.
    static const int kinds[] = {0, 2, 3, 7, 8, 9, 4, 2, 3, 3};
    static const int targets[] = {-1, 0, 12, -1, 9, -1, -1, 4, 20, 17};
    std::vector<CTouchControl *> controls;
    for (int p = 0; p < 20; ++p) {
        // The panel already has its first page, so that one is filled and 19 more are appended.
        CTrovaPro2TouchPage *page = p == 0 ? touch->pageAt(0) : new CTrovaPro2TouchPage(QStringLiteral("Page %1").arg(p));
        if (p > 0)
            touch->appendPage(page);
        for (int c = 0; c < 100; ++c) {
            auto *control = new CTrovaPro2TouchControl(kinds[c % 10], page);
            if (targets[c % 10] >= 0)
                control->setTarget(targets[c % 10]);
            // This is a copy, so the changes reach the control only through setParams.
            CTouchControl::params s = control->getParams();
            // Zone and scene get the same number, so the controls of a page refer to 8 different
            // pairs, from 0/0 to 7/7.
            s.zoneIndex = c % 8;
            s.sceneIndex = c % 8;
            // 20 columns by 5 rows hold the 100 controls without overlap: control 47 lands in
            // column 7 of row 2.
            s.gridPos = QPoint(c % 20, c / 20);
            s.gridSize = QSize(1, 1);
            control->setParams(s);
            page->appendControl(control);
            controls.push_back(control);
        }
    }
    manager->setControllerDevice(controller);
    manager->setTouchDevice(touch);

    std::vector<double> showUs;
    qint64 bytes = 0;
    for (int r = 0; r < rounds; ++r) {
        const double t0 = BenchStats::threadCpuUs();
        bytes = manager->buildShowJson().size();
        showUs.push_back(BenchStats::threadCpuUs() - t0);
    }

    CRemoteTcpObject server(QtKvlRemoteProtocolManager::instance());
    qint64 sent = 0;
    // No socket is involved: the bytes are counted as the signal delivers them. The sum runs over
    // all rounds, while the description size printed beside it is that of one.
    QObject::connect(&server, &CRemoteTcpObject::sendData, [&sent](const QByteArray &data) { sent += data.size(); });
    std::vector<double> buildUs;
    std::vector<double> tickUs;
    for (int r = 0; r < rounds; ++r) {
        const double t0 = BenchStats::threadCpuUs();
        for (int i = 0; i < 1000; ++i) {
            // Controls were stored page by page, so these are the 1,000 different controls of the
            // first ten pages.
            const CTouchControl *c = controls[size_t(i)];
            server.onUpdateQueue(QTrovaPro2RemoteManager::controlUpdateJson(c), c->getUuid());
        }
        // One reading ends the time for making and queuing the updates and starts the time of the
        // tick.
        const double t1 = BenchStats::threadCpuUs();
        // No event loop runs here, so the slot is called directly instead of waiting for a timer.
        server.onUpdateTimeOut();
        tickUs.push_back(BenchStats::threadCpuUs() - t1);
        buildUs.push_back(t1 - t0);
    }
    std::printf("bench_remoteshow: %d rounds, 20 pages x 100 controls, description %lld bytes, %lld update bytes\n",
                rounds, static_cast<long long>(bytes), static_cast<long long>(sent));
    std::printf("  show description: median %.1f us, p99 %.1f us (target < 20000 us)\n",
                BenchStats::percentile(showUs, 0.5), BenchStats::percentile(showUs, 0.99));
    std::printf("  1000 updates made and queued: median %.1f us, p99 %.1f us\n", BenchStats::percentile(buildUs, 0.5),
                BenchStats::percentile(buildUs, 0.99));
    std::printf("  tick of 1000 queued updates: median %.1f us, p99 %.1f us (target < 1000 us)\n",
                BenchStats::percentile(tickUs, 0.5), BenchStats::percentile(tickUs, 0.99));
    // The manager lets go of the controller and the panel before it is destroyed; config is a
    // local object and lasts until main returns.
    manager->setControllerDevice(nullptr);
    manager->setTouchDevice(nullptr);
    QTrovaPro2RemoteManager::destroyInstance();
    return 0;
}
