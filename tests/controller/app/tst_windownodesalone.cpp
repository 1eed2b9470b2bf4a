// Nodes a user adds in the window when the settings name no node: the
// program starts with its Art-Net and sACN buses idle, and the first node
// a port needs starts its bus. The demo's Outputs tab's Add, an Art-Net
// node at 127.0.0.2 and an sACN node at 127.0.3.3 typed in the dialog: both
// receive the project's first universe on their standard ports. The
// listeners are the test's sockets, in a network of the test's own.

#include "StandAloneDemoTestSupport.h"

#include "OwnNetwork.h"

using namespace newprojecttest;

class TestWindowNodesAlone : public QObject, private StandAloneDemoWindow
{
    Q_OBJECT

    QUdpSocket windowArtNet;
    QUdpSocket windowSacn;
    NodeFrames windowFrames;

private slots:
    void initTestCase()
    {
        if (!testsupport::OwnNetwork::entered())
            QSKIP(qPrintable(QStringLiteral("no network of the test's own: ") + testsupport::OwnNetwork::error()));
        QVERIFY(windowArtNet.bind(QHostAddress(QStringLiteral("127.0.0.2")), 6454));
        QVERIFY(windowSacn.bind(QHostAddress(QStringLiteral("127.0.3.3")), 5568));
        startDemoHardware(QString(), QString());
    }

    void cleanupTestCase()
    {
        TrovaPro2StandAloneShows::uninstall();
        if (window)
            drop();
        if (standAlone)
            standAlone->clearConfigurations();
        tearDownNodes();
        standAlone.reset();
    }

    void addedNodesSendWithoutSettingsNodes()
    {
        testsupport::ModalAnswerer answers;
        answers.leave = [](QDialog *dialog) { return qobject_cast<QDialogAddSubDevice *>(dialog) != nullptr; };
        startDemo();
        QVERIFY(!libFrw().isBusTypeEnabled(Frlk_BT_Artnet));
        QVERIFY(!libFrw().isBusTypeEnabled(Frlk_BT_Sacn));
        openControllerOutputs();
        QVERIFY(addNode(21, QStringLiteral("127.0.0.2")));
        QVERIFY(addNode(22, QStringLiteral("127.0.3.3")));

        window->showView(QTrovaPro2ViewTable::Editor);
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         tick(1);
                         windowSacn.waitForReadyRead(20);
                         readNodes(windowArtNet, windowSacn, windowFrames);
                         return windowFrames.artNet.contains(0) && windowFrames.sacn.contains(1);
                     },
                     20000),
                 qPrintable(QStringLiteral("Art-Net %1, sACN %2")
                                .arg(windowFrames.artNet.size())
                                .arg(windowFrames.sacn.size())));
        QCOMPARE(windowFrames.artNet.value(0).size(), 512);
        QCOMPARE(windowFrames.sacn.value(1).size(), 512);
    }
};

int main(int argc, char **argv)
{
    // The network first, before any thread: the sockets take the standard
    // ports there.
    testsupport::OwnNetwork::enter();
    return runNewProjectTest<TestWindowNodesAlone>(argc, argv);
}

#include "tst_windownodesalone.moc"
