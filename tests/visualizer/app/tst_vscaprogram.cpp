#include "CCom3D2.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Starts the program as the controller does ("--myarg"), with its data in
// home and the link's keys under prefix. Its views are OpenGL views: it
// runs on the virtual display (without one it would tell that it cannot
// render).
bool vscaProgramStart(QProcess &program, const QTemporaryDir &home, const QString &prefix)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("COM3D2_KEY_PREFIX"), prefix);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VISCORA2_PROGRAM), {QStringLiteral("--myarg")});
    return program.waitForStarted();
}

} // namespace

// The visualizer program itself, run beside a controller's link.
class tst_VscaProgram : public QObject
{
    Q_OBJECT

private slots:
    void closesWithTheControllerAndKeepsItsSettings_data()
    {
        QTest::addColumn<bool>("lastProjectMissing");
        QTest::newRow("new project") << false;
        // The start-up tells that the last project cannot be opened: the
        // controller closes while the start-up still processes events or
        // while that message is up, before the main loop runs.
        QTest::newRow("last project missing") << true;
    }

    void closesWithTheControllerAndKeepsItsSettings()
    {
        QFETCH(bool, lastProjectMissing);
        QTemporaryDir home;
        if (lastProjectMissing) {
            QSettings start(QDir(home.path()).filePath(QStringLiteral("Viscora 2/_global.ini")), QSettings::IniFormat);
            start.setValue(QStringLiteral("Application/Version"), QStringLiteral("2.0.3"));
            start.setValue(QStringLiteral("Application/StartWithLastShow"), true);
            start.setValue(QStringLiteral("files/recentFileList"),
                           QStringList{QDir(home.path()).filePath(QStringLiteral("gone.vsca2"))});
        }
        const QString prefix = QStringLiteral("vpg%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        controller->settings()->setCloseVisualizerOnExit(true);

        QProcess program;
        if (!qEnvironmentVariableIsSet("DISPLAY"))
            QSKIP("The visualizer program needs a display (run under xvfb-run).");
        QVERIFY(vscaProgramStart(program, home, prefix));
        QTRY_VERIFY_WITH_TIMEOUT(controller->settings()->isVisualizerStarted(), 20000);

        controller.reset();
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString ini = QDir(home.path()).filePath(QStringLiteral("Viscora 2/_global.ini"));
        QVERIFY(QFileInfo::exists(ini));
        QSettings settings(ini, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Application/Version")).toString(), QStringLiteral("2.0.3"));
        com3d2::setKeyPrefix(QString());
    }

    // Asked to end by the system (SIGTERM, as at log-out), the program
    // closes as it does from its window: its link half is released, its
    // settings are kept and it ends with code 0.
    void endsInOrderOnTermination()
    {
        QTemporaryDir home;
        const QString prefix = QStringLiteral("vpt%1_").arg(QCoreApplication::applicationPid());
        com3d2::setKeyPrefix(prefix);
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));

        QProcess program;
        if (!qEnvironmentVariableIsSet("DISPLAY"))
            QSKIP("The visualizer program needs a display (run under xvfb-run).");
        QVERIFY(vscaProgramStart(program, home, prefix));
        QTRY_VERIFY_WITH_TIMEOUT(controller->settings()->isVisualizerStarted(), 20000);

        program.terminate();
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The visualizer wrote its close into the link before it went.
        controller->settings()->checkChanges();
        QVERIFY(!controller->settings()->isVisualizerStarted());
        QVERIFY(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("Viscora 2/_global.ini"))));
        controller.reset();
        com3d2::setKeyPrefix(QString());
    }
};

QTEST_GUILESS_MAIN(tst_VscaProgram)
#include "tst_vscaprogram.moc"
