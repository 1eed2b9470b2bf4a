// The controller program with the demo project, in a network namespace of
// its own joined to the test's by a veth pair, as the remote app meets it
// on a local network: the app finds it by discovery, fetches the show
// description, switches a touch button and sees the controller's model
// follow; a peer that breaks the protocol is closed while the app is still
// served; and the program closes cleanly with the app connected.
// Needs root and network namespaces; skipped with a message otherwise.

#include "ControllerRunTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

#include "RemoteTestClient.h"

namespace {

bool remoteRunIp(const QStringList &arguments, QString *output = nullptr)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    if (!ip.waitForFinished(10000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(ip.readAllStandardError());
    return ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0;
}

// A namespace "trova-remote-<pid>" with one end of a veth pair in it;
// the other end stays with the test. Both ends are removed with it.
struct RemoteNamespace
{
    QString name;
    QString hostAddress;
    QString programAddress;
    QString error;
    bool made = false;

    bool setUp()
    {
        if (::geteuid() != 0) {
            error = QStringLiteral("needs root to make a network namespace");
            return false;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty()) {
            error = QStringLiteral("the ip tool is missing");
            return false;
        }
        const qint64 pid = QCoreApplication::applicationPid();
        name = QStringLiteral("trova-remote-%1").arg(pid);
        const QString outer = QStringLiteral("trvr%1a").arg(pid % 1000000);
        const QString inner = QStringLiteral("trvr%1b").arg(pid % 1000000);
        const int subnet = int(pid % 200) + 20;
        hostAddress = QStringLiteral("10.214.%1.1").arg(subnet);
        programAddress = QStringLiteral("10.214.%1.2").arg(subnet);
        if (!remoteRunIp({QStringLiteral("netns"), QStringLiteral("add"), name}, &error)) {
            error = QStringLiteral("network namespaces are not available: ") + error.trimmed();
            return false;
        }
        made = true;
        const QList<QStringList> steps = {
            {QStringLiteral("link"), QStringLiteral("add"), outer, QStringLiteral("type"), QStringLiteral("veth"),
             QStringLiteral("peer"), QStringLiteral("name"), inner},
            {QStringLiteral("link"), QStringLiteral("set"), inner, QStringLiteral("netns"), name},
            {QStringLiteral("addr"), QStringLiteral("add"), hostAddress + QStringLiteral("/24"), QStringLiteral("dev"), outer},
            {QStringLiteral("link"), QStringLiteral("set"), outer, QStringLiteral("up")},
            {QStringLiteral("netns"), QStringLiteral("exec"), name, QStringLiteral("ip"), QStringLiteral("addr"),
             QStringLiteral("add"), programAddress + QStringLiteral("/24"), QStringLiteral("dev"), inner},
            {QStringLiteral("netns"), QStringLiteral("exec"), name, QStringLiteral("ip"), QStringLiteral("link"),
             QStringLiteral("set"), inner, QStringLiteral("up")},
            {QStringLiteral("netns"), QStringLiteral("exec"), name, QStringLiteral("ip"), QStringLiteral("link"),
             QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")},
        };
        for (const QStringList &step : steps) {
            if (!remoteRunIp(step, &error)) {
                error = step.join(QLatin1Char(' ')) + QStringLiteral(": ") + error.trimmed();
                return false;
            }
        }
        return true;
    }

    ~RemoteNamespace()
    {
        if (made)
            remoteRunIp({QStringLiteral("netns"), QStringLiteral("del"), name});
    }
};

QJsonObject remoteRunDocument(const QByteArray &data)
{
    return QJsonDocument::fromJson(data).object();
}

// The first touch button of the description, as its object.
QJsonObject remoteRunFirstButton(const QJsonObject &show)
{
    for (const QJsonValue &page : show.value(QLatin1String("pages")).toArray()) {
        for (const QJsonValue &control : page.toObject().value(QLatin1String("controls")).toArray()) {
            if (control.toObject().value(QLatin1String("type")).toString() == QLatin1String("button"))
                return control.toObject();
        }
    }
    return QJsonObject();
}

} // namespace

class tst_remoteapprun : public QObject
{
    Q_OBJECT

private slots:
    void appMeetsTheController();
};

void tst_remoteapprun::appMeetsTheController()
{
    RemoteNamespace ns;
    if (!ns.setUp())
        QSKIP(qPrintable(ns.error));
    controllerruntest::Run run;
    QVERIFY(run.setUp(QVariantMap{{QStringLiteral("remoteName"), QStringLiteral("Stage rig")}}, false));

    QProcess controller;
    controller.setProcessEnvironment(run.environment());
    controller.setProcessChannelMode(QProcess::MergedChannels);
    controller.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), ns.name,
                                            QStringLiteral(TROVAPRO2_PROGRAM), QStringLiteral("--demo")});
    QVERIFY(controller.waitForStarted(30000));
    // Whatever ends the test, the program does not outlive it.
    struct Stopper
    {
        QProcess &process;
        ~Stopper()
        {
            if (process.state() == QProcess::NotRunning)
                return;
            process.terminate();
            if (!process.waitForFinished(30000))
                process.kill();
            process.waitForFinished(10000);
        }
    } stopper{controller};

    const QHostAddress program(ns.programAddress);
    RemoteTestClient app{QHostAddress(ns.hostAddress)};
    const QByteArray reply = app.discover(program, 2430, 180000);
    QVERIFY2(reply.size() == 58, qPrintable(QString::fromLocal8Bit(controller.readAll())));
    QCOMPARE(reply.mid(10, 10), QByteArray("Stage rig").leftJustified(10, '\0'));

    // The listener opens on the program's address in the app's subnet.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            app.tcp.abort();
            app.tcp.connectToHost(program, 2432);
            return app.tcp.waitForConnected(1000);
        }(),
        60000);
    // The link answers from the program's start on; the description comes
    // once the demo project is open, so the app asks again until it does.
    QList<RemoteTestClient::Reply> replies;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            app.tcp.write(RemoteTestClient::request("show.json"));
            app.tcp.waitForReadyRead(1000);
            replies += app.takeReplies();
            while (!replies.isEmpty() && replies.first().data.isEmpty())
                replies.removeFirst();
            return !replies.isEmpty();
        }(),
        120000);
    QCOMPARE(replies.first().name, QStringLiteral("show.json"));
    const QJsonObject show = remoteRunDocument(replies.first().data);
    QCOMPARE(show.value(QLatin1String("version")).toInt(), 3);
    const QJsonObject device = show.value(QLatin1String("devices")).toArray().at(0).toObject();
    QVERIFY(!device.value(QLatin1String("uid")).toString().isEmpty());
    QCOMPARE(device.value(QLatin1String("port")).toInt(), 2432);
    const QJsonObject button = remoteRunFirstButton(show);
    QCOMPARE(button.value(QLatin1String("stateBoolean")).toString(), QStringLiteral("false"));
    const QString uid = button.value(QLatin1String("uid")).toString();
    QVERIFY(!uid.isEmpty());

    // A peer that sends a wrong identifier is closed.
    QTcpSocket intruder;
    intruder.connectToHost(program, 2432);
    QVERIFY(intruder.waitForConnected(10000));
    intruder.write(RemoteTestClient::request("show.json", "Intruder"));
    QTRY_COMPARE_WITH_TIMEOUT(intruder.state(), QAbstractSocket::UnconnectedState, 30000);

    // The app switches the button on; the next description shows it on.
    const QByteArray update =
        QJsonDocument(QJsonObject{{QStringLiteral("controls"),
                                   QJsonArray{QJsonObject{{QStringLiteral("uid"), uid},
                                                          {QStringLiteral("stateBoolean"), QStringLiteral("true")}}}}})
            .toJson(QJsonDocument::Compact);
    // (Descriptions asked for before may still be on their way.)
    app.tcp.write(RemoteTestClient::request("update.json") + update + RemoteTestClient::request("show.json"));
    QJsonObject after;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const RemoteTestClient::Reply &r : app.takeReplies()) {
                if (r.name == QLatin1String("show.json"))
                    after = remoteRunFirstButton(remoteRunDocument(r.data));
            }
            return after.value(QLatin1String("stateBoolean")).toString() == QLatin1String("true");
        }(),
        60000);
    QCOMPARE(after.value(QLatin1String("uid")).toString(), uid);

    // Closing with the app connected is clean.
    QString out = QString::fromLocal8Bit(controller.readAll());
    controller.terminate();
    if (!controller.waitForFinished(60000))
        controller.kill();
    out += QString::fromLocal8Bit(controller.readAll());
    QCOMPARE(controller.exitStatus(), QProcess::NormalExit);
    QVERIFY2(controller.exitCode() == 0, qPrintable(out));
    QVERIFY2(controllerruntest::missingShutDownLines(out).isEmpty(), qPrintable(out));
    QTRY_COMPARE_WITH_TIMEOUT(app.tcp.state(), QAbstractSocket::UnconnectedState, 30000);
}

QTEST_GUILESS_MAIN(tst_remoteapprun)
#include "tst_remoteapprun.moc"
