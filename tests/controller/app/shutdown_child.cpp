// Helper program of the shut-down test: starts the controller's objects the
// way main() does, leaves an unsaved edit whose undo command owns a model
// object (a deleted scene), and closes down the way main() does. The test
// reads its exit code. With "managers", it creates the managers named and
// reports the order in which shut-down deleted them. With "remote", it
// starts the remote-app link on loopback, connects an app to it and checks
// that shut-down closes the connection and ends the link.
#include <QCoreApplication>

#include <QDeadlineTimer>
#include <QNetworkAddressEntry>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <cstdio>
#include <cstring>

#include "CLedPixelProfileManager.h"
#include "CScene.h"
#include "CShowWithScene.h"
#include "DeleteSceneCommand.h"
#include "HardwareOutputManager.h"
#include "KvlUndoStack.h"
#include "QKvlTimer.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlCore.h"
#include "QtKvlRDMManager.h"
#include "QtKvlRecorderManager.h"
#include "CTouchControl.h"
#include "QTrovaPro2RemoteManager.h"
#include "QtKvlRemoteProtocolManager.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "TrovaPro2TimeTriggerEditors.h"

namespace {

// "managers" mode: what went, in order, each with whether the LED-pixel
// profile manager (not a QObject) still existed at that moment.
QStringList g_shutdownChildOrder;

void shutdownChildNote(const char *what)
{
    g_shutdownChildOrder.append(QString::fromLatin1(what)
                                + (CLedPixelProfileManager::instance() ? QStringLiteral("+led")
                                                                       : QStringLiteral("")));
}

void shutdownChildMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (text == QLatin1String("Shut-down: queued process started"))
        shutdownChildNote("process");
    std::fprintf(type == QtInfoMsg || type == QtDebugMsg ? stdout : stderr, "%s\n", qPrintable(text));
}

// Arguments after "managers": the managers to create (output, recorder, led,
// rdm, standalone) and "pending" to queue a process. Prints the order in
// which they went.
int shutdownChildManagers(TrovaPro2 &app, QTrovaPro2MainWindow *mainWindow, const QStringList &wanted)
{
    QKvlTimer timer(&TrovaPro2::processTask, 0);
    if (wanted.contains(QStringLiteral("output")))
        QObject::connect(HardwareOutputManager::instance(), &QObject::destroyed, [] { shutdownChildNote("output"); });
    if (wanted.contains(QStringLiteral("recorder")))
        QObject::connect(new QtKvlRecorderManager, &QObject::destroyed, [] { shutdownChildNote("recorder"); });
    if (wanted.contains(QStringLiteral("led")))
        new CLedPixelProfileManager;
    if (wanted.contains(QStringLiteral("rdm")))
        QObject::connect(new QtKvlRDMManager, &QObject::destroyed, [] { shutdownChildNote("rdm"); });
    if (wanted.contains(QStringLiteral("standalone")))
        QObject::connect(new QtKvlStandAloneManager, &QObject::destroyed, [] { shutdownChildNote("standalone"); });
    if (wanted.contains(QStringLiteral("pending")))
        app.setPendingProcess(QStandardPaths::findExecutable(QStringLiteral("true")));
    qInstallMessageHandler(&shutdownChildMessages);
    TrovaPro2TimeTriggerEditors::uninstall();
    TrovaPro2::shutDown(timer, mainWindow);
    qInstallMessageHandler(nullptr);
    const bool gone = !QtKvlRecorderManager::instance() && !CLedPixelProfileManager::instance()
                      && !QtKvlRDMManager::instance() && !QtKvlStandAloneManager::instance();
    std::printf("order: %s\n", qPrintable(g_shutdownChildOrder.join(QLatin1Char(' '))));
    std::fflush(stdout);
    return gone ? 0 : 4;
}

// "remote" mode: an app connected over loopback while the program closes.
int shutdownChildRemote(QTrovaPro2MainWindow *mainWindow)
{
    QKvlTimer timer(&TrovaPro2::processTask, 0);
    QtKvlRemoteProtocolManager::setInterfaceSource([]() {
        QNetworkAddressEntry e;
        e.setIp(QHostAddress(QStringLiteral("127.0.0.1")));
        e.setPrefixLength(8);
        return QList<QNetworkAddressEntry>{e};
    });
    RemoteProtocolSettings settings = QTrovaPro2RemoteManager::defaultSettings();
    {
        QUdpSocket udpProbe;
        udpProbe.bind(QHostAddress(QHostAddress::AnyIPv4), quint16(0));
        settings.udpPort = udpProbe.localPort();
        QTcpServer tcpProbe;
        tcpProbe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        settings.tcpPort = tcpProbe.serverPort();
    }
    QtKvlRemoteProtocolManager *protocol = QtKvlRemoteProtocolManager::instance();
    bool listening = false;
    QObject::connect(protocol, &QtKvlRemoteProtocolManager::tcpListening,
                     [&listening](const QHostAddress &, int, bool ok) { listening = listening || ok; });
    QTrovaPro2RemoteManager::createInstance(settings);

    const QHostAddress controller(QStringLiteral("127.0.0.1"));
    QUdpSocket app;
    app.bind(QHostAddress(QStringLiteral("127.0.0.2")), quint16(0));
    QByteArray request = QByteArray("TrovaPro") + QByteArray(2, '\0');
    request += QByteArray("\x12\0\0\0", 4);
    QDeadlineTimer deadline(20000);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        app.writeDatagram(request, controller, settings.udpPort);
        answered = app.waitForReadyRead(200) && app.hasPendingDatagrams();
    }
    while (answered && !listening && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QTcpSocket tcp;
    tcp.connectToHost(controller, settings.tcpPort);
    const bool connected = listening && tcp.waitForConnected(10000);
    while (connected && !protocol->isConnected() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("remote: answered %d, connected %d, app seen %d\n", int(answered), int(connected),
                int(protocol->isConnected()));
    TrovaPro2TimeTriggerEditors::uninstall();
    TrovaPro2::shutDown(timer, mainWindow);
    const bool closed = tcp.state() == QAbstractSocket::UnconnectedState || tcp.waitForDisconnected(10000);
    const bool gone = !CTouchControl::remoteReceiver() && !protocol->isConnected();
    std::printf("remote: closed %d, link gone %d\n", int(closed), int(gone));
    std::fflush(stdout);
    return answered && connected && closed && gone ? 0 : 5;
}

} // namespace

int main(int argc, char **argv)
{
    TrovaPro2::setCoreLimits();
    TrovaPro2 app(argc, argv);
    auto *mainWindow = new QTrovaPro2MainWindow;
    app.setMainWindow(mainWindow);
    QtKvlCore::instance()->setBuilder(new TrovaPro2KvlCoreBuilder);
    // The calendar editors hold the window, as in main(): they go before it.
    TrovaPro2TimeTriggerEditors::install(mainWindow);
    if (argc > 1 && std::strcmp(argv[1], "managers") == 0)
        return shutdownChildManagers(app, mainWindow, QCoreApplication::arguments().mid(2));
    if (argc > 1 && std::strcmp(argv[1], "remote") == 0)
        return shutdownChildRemote(mainWindow);
    QKvlTimer timer(&TrovaPro2::processTask, 0);

    auto *show = new CShowWithScene;
    auto *kept = new CScene;
    auto *deleted = new CScene;
    show->InsertScene(kept, -1);
    show->InsertScene(deleted, -1);
    pushUndoCommand(new DeleteSceneCommand(deleted, 1));
    if (argc > 1 && std::strcmp(argv[1], "undone") == 0)
        undoLast(); // the scene is back in the show; the command owns nothing

    TrovaPro2TimeTriggerEditors::uninstall();
    TrovaPro2::shutDown(timer, mainWindow);
    return CShow::currentShow() == nullptr ? 0 : 3;
}
