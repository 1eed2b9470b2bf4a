// Cost of one update tick of the remote-app request server with 1,000
// control updates queued (each control once): framing every update as an
// "update.json" reply and handing the lot to the connections in one write.
// The queueing of the 1,000 updates (the latest of each control kept) is
// measured apart. Target: under 1 ms a tick.
//
// bench_remotetick [ticks]

#include "BenchStats.h"

#include "CRemoteTcpObject.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    constexpr int updates = 1000;
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    CRemoteTcpObject server(manager);
    qint64 sent = 0;
    QObject::connect(&server, &CRemoteTcpObject::sendData, [&sent](const QByteArray &data) { sent += data.size(); });

    std::vector<QString> uids;
    std::vector<QByteArray> documents;
    for (int i = 0; i < updates; ++i) {
        uids.push_back(QStringLiteral("c0ffee00-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')));
        documents.push_back(QStringLiteral("{\"controls\":[{\"uuid\":\"%1\",\"stateFraction\":0.5}]}").arg(uids.back()).toUtf8());
    }
    std::vector<double> queueUs;
    std::vector<double> tickUs;
    for (int t = 0; t < ticks; ++t) {
        const double q0 = BenchStats::threadCpuUs();
        for (int i = 0; i < updates; ++i)
            server.onUpdateQueue(documents[size_t(i)], uids[size_t(i)]);
        const double q1 = BenchStats::threadCpuUs();
        server.onUpdateTimeOut();
        const double q2 = BenchStats::threadCpuUs();
        queueUs.push_back(q1 - q0);
        tickUs.push_back(q2 - q1);
    }
    std::printf("bench_remotetick: %d ticks of %d queued updates, %lld bytes sent\n", ticks, updates,
                static_cast<long long>(sent));
    std::printf("  tick:    median %.1f us, p99 %.1f us (target < 1000 us)\n", BenchStats::percentile(tickUs, 0.5),
                BenchStats::percentile(tickUs, 0.99));
    std::printf("  queueing %d updates: median %.1f us, p99 %.1f us\n", updates, BenchStats::percentile(queueUs, 0.5),
                BenchStats::percentile(queueUs, 0.99));
    return 0;
}
