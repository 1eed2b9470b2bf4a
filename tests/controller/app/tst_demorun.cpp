// The controller run as the user runs it: started on the demo project with an
// Art-Net and an sACN node on 127.0.0.1 named in its settings, it sends the
// playing scene's frames to both; asked to quit, it shuts down in order and
// ends with exit code 0.

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

namespace {

struct DemoRunFrames
{
    QHash<int, QByteArray> artNet; // port address -> last ArtDmx data
    int artSync = 0;
    QHash<int, QByteArray> sacn; // universe -> last data
};

void demoRunRead(QUdpSocket *artNet, QUdpSocket *sacn, DemoRunFrames &frames)
{
    while (artNet->hasPendingDatagrams()) {
        QByteArray d(int(artNet->pendingDatagramSize()), '\0');
        artNet->readDatagram(d.data(), d.size());
        if (!d.startsWith(QByteArray("Art-Net\0", 8)) || d.size() < 12)
            continue;
        const int opCode = quint8(d.at(8)) | (quint8(d.at(9)) << 8);
        if (opCode == 0x5000 && d.size() >= 18 + 512)
            frames.artNet[quint8(d.at(14)) | (quint8(d.at(15)) << 8)] = d.mid(18, 512);
        else if (opCode == 0x5200)
            ++frames.artSync;
    }
    while (sacn->hasPendingDatagrams()) {
        QByteArray d(int(sacn->pendingDatagramSize()), '\0');
        sacn->readDatagram(d.data(), d.size());
        if (d.size() == 638)
            frames.sacn[(quint8(d.at(113)) << 8) | quint8(d.at(114))] = d.mid(126);
    }
}

bool demoRunLit(const QByteArray &universe)
{
    return universe.size() == 512 && universe.count('\0') < 512;
}

} // namespace

class TestDemoRun : public QObject
{
    Q_OBJECT

private slots:
    void theDemoReachesLoopbackNodesAndShutsDownInOrder()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QUdpSocket artNet;
        QUdpSocket sacn;
        QVERIFY(artNet.bind(QHostAddress(QHostAddress::LocalHost), 0));
        QVERIFY(sacn.bind(QHostAddress(QHostAddress::LocalHost), 0));
        {
            QSettings settings(home.filePath(QStringLiteral("config/Tarvenholt/TrovaPro2.ini")), QSettings::IniFormat);
            settings.setValue(QStringLiteral("output/artNetNode"),
                              QStringLiteral("127.0.0.1:%1").arg(artNet.localPort()));
            settings.setValue(QStringLiteral("output/sacnNode"), QStringLiteral("127.0.0.1:%1").arg(sacn.localPort()));
            settings.setValue(QStringLiteral("output/artNetListenPort"), 0);
            settings.setValue(QStringLiteral("output/sacnListenPort"), 0);
        }
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QProcess controller;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        controller.setProcessEnvironment(env);
        controller.setProcessChannelMode(QProcess::MergedChannels);
        controller.start(QStringLiteral(TROVAPRO2_PROGRAM), {QStringLiteral("--demo")});
        QVERIFY(controller.waitForStarted(30000));

        DemoRunFrames frames;
        QTRY_VERIFY_WITH_TIMEOUT((demoRunRead(&artNet, &sacn, frames),
                                  demoRunLit(frames.artNet.value(0)) && demoRunLit(frames.artNet.value(1))
                                      && demoRunLit(frames.sacn.value(1)) && demoRunLit(frames.sacn.value(2))
                                      && frames.artSync > 0),
                                 30000);
        // The scene moves: a later frame of the first universe differs.
        const QByteArray first = frames.artNet.value(0);
        QTRY_VERIFY_WITH_TIMEOUT((demoRunRead(&artNet, &sacn, frames), frames.artNet.value(0) != first), 30000);

        controller.terminate();
        QVERIFY(controller.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(controller.readAll());
        QCOMPARE(controller.exitStatus(), QProcess::NormalExit);
        QVERIFY2(controller.exitCode() == 0, qPrintable(out));

        const QStringList steps = {QStringLiteral("Shut-down: engine stopped"), QStringLiteral("Shut-down: devices closed"),
                                   QStringLiteral("Shut-down: managers deleted"),
                                   QStringLiteral("Shut-down: timing dialogs closed"),
                                   QStringLiteral("Shut-down: project released")};
        int at = 0;
        for (const QString &step : steps) {
            const int found = out.indexOf(step, at);
            QVERIFY2(found >= 0, qPrintable(step + QStringLiteral(" missing or out of order:\n") + out));
            at = found + step.size();
        }
        QVERIFY(out.contains(QRegularExpression(QStringLiteral("TrovaPro2: [1-9][0-9]* engine ticks"))));
    }
};

QTEST_GUILESS_MAIN(TestDemoRun)
#include "tst_demorun.moc"
