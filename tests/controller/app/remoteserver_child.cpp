// Helper program of the remote client test: the controller's remote-app link
// serving the demo project (its controller and touch panel), offscreen, as
// the program serves it, with the loopback network standing for the local
// network (the link otherwise opens only toward other hosts of its subnet).
//
// remoteserver_child <udp port> <tcp port>; prints "remote link ready" once
// it serves and runs until its standard input closes.
#include <QApplication>
#include <QNetworkAddressEntry>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cstdio>

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CTrovaPro2Project.h"
#include "QTrovaPro2RemoteManager.h"
#include "QtKvlRemoteProtocolManager.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2StartUp.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc != 3) {
        std::fprintf(stderr, "usage: remoteserver_child <udp port> <tcp port>\n");
        return 2;
    }
    TrovaPro2StartUp::installModel();
    QtKvlStandAloneManager standAlone;
    CTrovaPro2Project *demo = TrovaPro2DemoProject::create();
    if (!demo || !TrovaPro2DemoProject::addStandAloneConfiguration(demo, QString::number(TrovaPro2::kDemoSerial))) {
        std::fprintf(stderr, "remoteserver_child: the demo could not be made\n");
        return 3;
    }
    QtKvlRemoteProtocolManager::setInterfaceSource([] {
        QNetworkAddressEntry loopback;
        loopback.setIp(QHostAddress(QStringLiteral("127.0.0.1")));
        loopback.setPrefixLength(8);
        return QList<QNetworkAddressEntry>{loopback};
    });
    RemoteProtocolSettings settings = QTrovaPro2RemoteManager::defaultSettings();
    settings.name = QStringLiteral("Demo rig");
    settings.udpPort = quint16(QByteArray(argv[1]).toUInt());
    settings.tcpPort = quint16(QByteArray(argv[2]).toUInt());
    QTrovaPro2RemoteManager *remote = QTrovaPro2RemoteManager::createInstance(settings);
    remote->setControllerSource([&standAlone](CSAControllerDevice *&device) {
        CSAConfig *config = standAlone.currentConfig();
        device = config ? dynamic_cast<CSAControllerDevice *>(config->deviceAt(0)) : nullptr;
        return device != nullptr;
    });
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char byte = 0;
        if (std::fread(&byte, 1, 1, stdin) != 1) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    std::printf("remote link ready\n");
    std::fflush(stdout);
    const int result = app.exec();
    QTrovaPro2RemoteManager::destroyInstance();
    QtKvlRemoteProtocolManager::setInterfaceSource(nullptr);
    standAlone.clearConfigurations();
    CShow::destroyCurrent();
    return result;
}
