// The output to the untouched universes across routing changes, as a user
// makes them on the demo: the controller deleted in the device tree, then
// brought back by undo, again and again, while the engine ticks on its own
// thread (as the program runs it) and sends every universe to the Art-Net
// node the settings name (a receiver of this program on 127.0.0.1). The
// controller's closing settles for the program's 500 ms before it opens
// again. For a window without changes and one with them it reports, per
// universe of that node, the gaps between frames the receiver saw (the
// kernel's arrival times): the longest, those over 45 ms and over 60 ms.
//
// Run: bench_routinggaps [changes] [seconds without changes]
//   (Release build; the defaults: 10 delete-and-undo cycles, 10 s)

#include "BenchArtNetReceiver.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "KvlUndoStack.h"
#include "QKvlTimer.h"
#include "QProcessLockWatch.h"
#include "QOutputsView.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlDeviceView.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2DeviceViews.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2StartUp.h"
#include "TrovaPro2TriggerViews.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// One frame the receiver saw: its universe (port address) and arrival.
struct RoutingGapsFrame
{
    int portAddress = 0;
    qint64 ns = 0;
};

qint64 routingGapsNow()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The event loop turned for ms milliseconds.
void routingGapsRun(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void routingGapsReport(const char *what, const std::vector<RoutingGapsFrame> &frames, qint64 from, qint64 to)
{
    QMap<int, qint64> last;
    QMap<int, double> longest;
    QMap<int, int> counts;
    int over45 = 0;
    int over60 = 0;
    for (const RoutingGapsFrame &f : frames) {
        if (f.ns < from || f.ns > to)
            continue;
        ++counts[f.portAddress];
        if (last.contains(f.portAddress)) {
            const double gap = double(f.ns - last.value(f.portAddress)) / 1e6;
            longest[f.portAddress] = std::max(longest.value(f.portAddress), gap);
            over45 += gap > 45.0 ? 1 : 0;
            over60 += gap > 60.0 ? 1 : 0;
        }
        last[f.portAddress] = f.ns;
    }
    double worst = 0.0;
    int total = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        worst = std::max(worst, longest.value(it.key()));
        total += it.value();
    }
    std::printf("%s, %.1f s: %d universes, %d frames; longest gap %.1f ms; gaps over 45 ms: %d, over 60 ms: %d\n", what,
                double(to - from) / 1e9, int(counts.size()), total, worst, over45, over60);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int cycles = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    const int quietSeconds = argc > 2 ? qMax(2, atoi(argv[2])) : 10;
    BenchArtNetReceiver receiver;
    if (!receiver.isValid()) {
        std::printf("no receiver socket\n");
        return 1;
    }
    // A home of its own: the settings name the receiver as the Art-Net node.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("TROVAPRO2_NO_QUICKSTART", "1");
    {
        QSettings s(home.filePath(QStringLiteral("config/Tarvenholt/TrovaPro2/_global.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("output/artNetNode"), QStringLiteral("127.0.0.1:%1").arg(receiver.port()));
        s.setValue(QStringLiteral("output/artNetListenPort"), 0);
        s.setValue(QStringLiteral("output/sacnListenPort"), 0);
        s.setValue(QStringLiteral("devices/skipAskImport"), true);
    }

    // What the receiver sees, from its own thread.
    std::mutex framesMutex;
    std::vector<RoutingGapsFrame> frames;
    std::atomic<bool> stop{false};
    std::thread listener([&] {
        QByteArray data;
        while (!stop.load()) {
            qint64 at = 0;
            if (!receiver.receive(20, data, at))
                continue;
            if (data.size() < 18 || !data.startsWith(QByteArray("Art-Net\0", 8)) || quint8(data.at(8)) != 0x00
                || quint8(data.at(9)) != 0x50)
                continue;
            const int portAddress = quint8(data.at(14)) | (quint8(data.at(15)) << 8);
            std::lock_guard<std::mutex> lock(framesMutex);
            frames.push_back({portAddress, at});
        }
    });

    TrovaPro2::setCoreLimits();
    int result = 0;
    {
        TrovaPro2 app(argc, argv);
        TrovaPro2StartUp::installModel();
        new QtKvlStandAloneManager;
        // The window with the device views, as main() builds them.
        auto *window = new QTrovaPro2MainWindow;
        window->setProgramHost(new TrovaPro2ProgramHost);
        window->createDocksAndViews();
        TrovaPro2TriggerViews::install(window);
        QOutputsView::install(window);
        TrovaPro2DeviceViews::install(window);
        app.setMainWindow(window);
        app.setDemoMode(true);
        app.initHardware();
        app.handleArguments({QCoreApplication::applicationFilePath()});
        window->resize(1400, 900);
        window->show();
        app.startHardware();
        QKvlTimer timer(&TrovaPro2::processTask, 0);
        window->projectOpened();

        auto *devices = qobject_cast<QtKvlDeviceView *>(window->deviceView());
        QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
        CSAConfig *config = standAlone ? standAlone->currentConfig() : nullptr;
        auto *controller = config ? dynamic_cast<CSAControllerDevice *>(config->deviceAt(0)) : nullptr;
        if (!devices || !controller) {
            std::printf("the demo's controller is not in the device view\n");
            result = 1;
        } else {
            // The devices found and routed, the settle back to the program's.
            routingGapsRun(5000);
            const qint64 quietFrom = routingGapsNow();
            QProcessLockWatch::reset();
            routingGapsRun(quietSeconds * 1000);
            const qint64 quietTo = routingGapsNow();
            const double quietHold = double(QProcessLockWatch::longestGuiHoldNs()) / 1e6;
            const QString quietLabel = QProcessLockWatch::longestGuiHoldLabel();
            QProcessLockWatch::reset();
            for (int i = 0; i < cycles; ++i) {
                devices->selectDevice(controller);
                devices->onDeleteSelectedDevice();
                routingGapsRun(1000);
                undoStack()->undo();
                devices->selectDevice(controller);
                routingGapsRun(1500);
            }
            const qint64 changesTo = routingGapsNow();
            const double changesHold = double(QProcessLockWatch::longestGuiHoldNs()) / 1e6;
            const QString changesLabel = QProcessLockWatch::longestGuiHoldLabel();
            std::lock_guard<std::mutex> lock(framesMutex);
            routingGapsReport("no routing change", frames, quietFrom, quietTo);
            std::printf("  the GUI thread's longest hold of the process lock: %.1f ms (%s)\n", quietHold,
                        qPrintable(quietLabel));
            char what[96];
            std::snprintf(what, sizeof what, "%d deletes and undos of the demo's controller", cycles);
            routingGapsReport(what, frames, quietTo, changesTo);
            std::printf("  the GUI thread's longest hold of the process lock: %.1f ms (%s)\n", changesHold,
                        qPrintable(changesLabel));
            if (frames.empty()) {
                std::printf("no Art-Net frame came\n");
                result = 1;
            }
        }
        TrovaPro2TriggerViews::uninstall();
        // Deletes the window, in the program's order.
        TrovaPro2::shutDown(timer, window);
    }
    stop = true;
    listener.join();
    return result;
}
