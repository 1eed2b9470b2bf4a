#include <QtTest>

#include <QProcess>

#include "CFXLPictureCache.h"
#include "CFixtureBeam.h"
#include "CShow.h"
#include "CShowWithScene.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2.h"

// The controller closes cleanly whatever the undo stack holds, and starts with
// the limits the controller's shows rely on.
class tst_shutdown : public QObject
{
    Q_OBJECT

private slots:
    void quitWithUnsavedEdits_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("scene deleted, command owns it") << QString();
        QTest::newRow("scene deletion undone") << QStringLiteral("undone");
    }
    void quitWithUnsavedEdits()
    {
        QFETCH(QString, state);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QStringLiteral(SHUTDOWN_CHILD), state.isEmpty() ? QStringList() : QStringList{state});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    void mainWindowReleasesTheShow()
    {
        auto *window = new QTrovaPro2MainWindow;
        new CShowWithScene;
        QVERIFY(CShow::currentShow());
        delete window;
        QCOMPARE(CShow::currentShow(), nullptr);
    }

    void coreLimits()
    {
        TrovaPro2::setCoreLimits();
        QCOMPARE(int(CShow::maxUniverse), 100);
        CShowWithScene show;
        show.setNumberOfUniverses(100);
        QCOMPARE(CShow::getNumberOfUniverses(), 100);
        show.addUniverse();
        QCOMPARE(CShow::getNumberOfUniverses(), 100);
        show.setNumberOfUniverses(101);
        QCOMPARE(CShow::getNumberOfUniverses(), 100);
        QCOMPARE(CFixtureBeam::imageSize(), 36);
        QCOMPARE(CFXLPictureCache::iconSize(), 36);
    }
};

QTEST_MAIN(tst_shutdown)
#include "tst_shutdown.moc"
