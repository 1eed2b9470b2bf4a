// The demo's network output as a user changes its nodes and devices, with
// the settings naming an Art-Net and an sACN node at ports of their own
// (127.0.0.1:16454 and 127.0.0.1:15568); the listeners are the test's
// sockets, in a network of the test's own (so that they may take the
// standard ports).
//
// Nodes added in the window (the Outputs tab's Add, an Art-Net node at
// 127.0.0.2 and an sACN node at 127.0.3.3 typed in the dialog) send at once
// with their defaults, on their protocol's standard port (6454, 5568) and,
// for sACN, on the universe their Index names; nothing goes to the
// settings' ports at the new nodes' addresses, and the settings' nodes go
// on receiving where they are.
//
// A node added at the settings' nodes' address (picked from the add
// dialog's Device box, which names each node's protocol, or typed) is the
// settings' node: it keeps the settings' port, through Edit > Undo too.
//
// A node detached in the device wizard is sent nothing, and so are the
// nodes of a controller deleted in the device tree or in the wizard; Edit >
// Undo brings their output back.
//
// A routing change (the controller deleted in the tree, then Edit > Undo)
// holds only its own route: while the controller's reopening waits for its
// closing to settle, the engine's frames go on reaching the settings' node.

#include "StandAloneDemoTestSupport.h"

#include "ControllerRunTestSupport.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "ComboByMouse.h"
#include "FrlkSim.h"
#include "MenuByMouse.h"
#include "OwnNetwork.h"
#include "QDialogAddSubDevice.h"
#include "QDialogDeviceWizard.h"
#include "QSplitButton.h"
#include "QClearableButton.h"
#include "QWidgetPropertiesDevice.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlIPChoiceWidget.h"
#include "QWidgetDeviceWizardItem.h"
#include "QOutputsList.h"
#include "QOutputsView.h"
#include "QTriggerTabView.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceView.h"
#include "QtKvlIPControl.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlStandAlonePageView.h"
#include "TestScreenshots.h"
#include "TrovaPro2DeviceViews.h"
#include "TrovaPro2StandAloneShows.h"
#include "TrovaPro2TriggerViews.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolBar>

using namespace newprojecttest;

class TestNodeOutput : public QObject, private StandAloneDemoWindow
{
    Q_OBJECT

    // The frames a device refused, as the debug log tells them.
    static int refusedFrames;
    static void countRefusedFrames(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        if (text.contains(QLatin1String("Out failed")))
            ++refusedFrames;
    }

    // The window's nodes where they should receive, and the settings'
    // ports at the window nodes' addresses, where nothing should come.
    QUdpSocket windowArtNet;
    QUdpSocket windowSacn;
    QUdpSocket strayArtNet;
    QUdpSocket straySacn;
    // The standard ports at the settings' nodes' address.
    QUdpSocket standardArtNet;
    QUdpSocket standardSacn;
    // An Art-Net node added at an address of its own, and where it is
    // moved to.
    QUdpSocket addedArtNet;
    QUdpSocket movedArtNet;
    NodeFrames windowFrames;
    NodeFrames strayFrames;

    static bool bindAt(QUdpSocket &socket, const char *address, quint16 port)
    {
        return socket.bind(QHostAddress(QString::fromLatin1(address)), port);
    }

    void readAll()
    {
        readFrames();
        readNodes(windowArtNet, windowSacn, windowFrames);
        readNodes(strayArtNet, straySacn, strayFrames);
    }

    // Drains the socket; the ArtDmx packets of the port address in it.
    static int artDmxCount(QUdpSocket &socket, int portAddress)
    {
        int count = 0;
        while (socket.hasPendingDatagrams()) {
            QByteArray d(int(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(d.data(), d.size());
            if (d.size() >= 18 && d.startsWith(QByteArray("Art-Net\0", 8)) && quint8(d.at(8)) == 0x00
                && quint8(d.at(9)) == 0x50 && (quint8(d.at(14)) | (quint8(d.at(15)) << 8)) == portAddress)
                ++count;
        }
        return count;
    }

    // Ticks the engine; how many of the ticks' frames of universe 1 (port
    // address 0) the listener (the settings' Art-Net node or the window's)
    // received. Every tick reaches the settings' node: once its frame is
    // in, so is the one to the window's node, when it was sent.
    int framesTo(QUdpSocket &listener, int ticks)
    {
        artDmxCount(artNetNode, 0);
        artDmxCount(windowArtNet, 0);
        int received = 0;
        for (int i = 0; i < ticks; ++i) {
            tick(1);
            if (!artNetNode.hasPendingDatagrams())
                artNetNode.waitForReadyRead(1000);
            const int settings = artDmxCount(artNetNode, 0);
            const int window = artDmxCount(windowArtNet, 0);
            received += &listener == &artNetNode ? settings : window;
        }
        return received;
    }

    // Drains the socket; the sACN data packets (not the stream's end) of
    // the universe in it.
    static int sacnCount(QUdpSocket &socket, int universe)
    {
        int count = 0;
        while (socket.hasPendingDatagrams()) {
            QByteArray d(int(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(d.data(), d.size());
            if (d.size() == 638 && !(quint8(d.at(112)) & 0x40)
                && ((quint8(d.at(113)) << 8) | quint8(d.at(114))) == universe)
                ++count;
        }
        return count;
    }

    // What some ticks of the engine put on the wire for the project's first
    // universe: how many of them reached the settings' Art-Net node, the
    // window's Art-Net node (port address 0) and its sACN node (universe
    // 1). Once a tick's frame is in at the settings' node, so are the
    // window nodes' frames of that tick, when they were sent.
    struct Received
    {
        int settings = 0;
        int artNet = 0;
        int sacn = 0;
    };
    Received receivedOver(int ticks)
    {
        artDmxCount(artNetNode, 0);
        artDmxCount(windowArtNet, 0);
        sacnCount(windowSacn, 1);
        Received r;
        for (int i = 0; i < ticks; ++i) {
            tick(1);
            if (!artNetNode.hasPendingDatagrams())
                artNetNode.waitForReadyRead(1000);
            r.settings += artDmxCount(artNetNode, 0);
            r.artNet += artDmxCount(windowArtNet, 0);
            r.sacn += sacnCount(windowSacn, 1);
        }
        return r;
    }

    // The Art-Net packets of the op code in the datagrams (ArtDmx of port
    // address 0 for op code 0x5000), and the sACN data packets of universe
    // 1.
    static int artNetPackets(const QList<QByteArray> &datagrams, quint16 op)
    {
        int count = 0;
        for (const QByteArray &d : datagrams) {
            if (d.size() >= 12 && d.startsWith(QByteArray("Art-Net\0", 8))
                && (quint8(d.at(8)) | (quint8(d.at(9)) << 8)) == op
                && (op != 0x5000 || (d.size() >= 18 && d.at(14) == 0 && d.at(15) == 0)))
                ++count;
        }
        return count;
    }
    static int sacnPackets(const QList<QByteArray> &datagrams)
    {
        int count = 0;
        for (const QByteArray &d : datagrams) {
            if (d.size() == 638 && !(quint8(d.at(112)) & 0x40) && quint8(d.at(113)) == 0 && quint8(d.at(114)) == 1)
                ++count;
        }
        return count;
    }
    static QList<QByteArray> drain(QUdpSocket &socket)
    {
        QList<QByteArray> datagrams;
        while (socket.hasPendingDatagrams()) {
            QByteArray d(int(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(d.data(), d.size());
            datagrams << d;
        }
        return datagrams;
    }

    // What some ticks put at 127.0.0.1: on the settings' ports (ArtDmx,
    // ArtSync, sACN) and on the standard ones (anything of the kinds).
    struct AtSettingsAddress
    {
        int artDmx = 0;
        int artSync = 0;
        int sacn = 0;
        int standard = 0;
    };
    AtSettingsAddress receivedAtSettingsAddress(int ticks)
    {
        for (QUdpSocket *s : {&artNetNode, &sacnNode, &standardArtNet, &standardSacn})
            drain(*s);
        AtSettingsAddress r;
        for (int i = 0; i < ticks; ++i) {
            tick(1);
            if (!artNetNode.hasPendingDatagrams())
                artNetNode.waitForReadyRead(1000);
            const QList<QByteArray> own = drain(artNetNode);
            r.artDmx += artNetPackets(own, 0x5000);
            r.artSync += artNetPackets(own, 0x5200);
            r.sacn += sacnPackets(drain(sacnNode));
            const QList<QByteArray> standard = drain(standardArtNet);
            r.standard += artNetPackets(standard, 0x5000) + artNetPackets(standard, 0x5200)
                          + sacnPackets(drain(standardSacn));
        }
        return r;
    }

    // The dialogs the tests answer themselves (the answerer takes the
    // others).
    static bool answeredByTest(QDialog *dialog)
    {
        return qobject_cast<QDialogAddSubDevice *>(dialog) || qobject_cast<QDialogDeviceWizard *>(dialog)
               || qobject_cast<QtKvlIPChoiceWidget *>(dialog) || qobject_cast<QFileDialog *>(dialog);
    }

    // Tools > Device import: the wizard, shown (null when it does not come).
    QDialogDeviceWizard *openDeviceImport()
    {
        if (!testsupport::chooseInMenuBar(window->menuBar(), TrovaPro2StandAloneShows::instance()->importAction()))
            return nullptr;
        QDialogDeviceWizard *wizard = QDialogDeviceWizard::instance();
        return wizard && QTest::qWaitFor([wizard] { return wizard->isVisible(); }) ? wizard : nullptr;
    }
    static void closeDeviceImport(QDialogDeviceWizard *wizard)
    {
        QTest::mouseClick(wizard->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close), Qt::LeftButton);
    }

    // The stand-alone view, the device's row clicked in the device tree,
    // the tool bar's Delete.
    void deleteInDeviceTree(CSADeviceInterface *device)
    {
        window->showView(QTrovaPro2ViewTable::StandAlone);
        QtKvlDeviceTree *tree = devices->tree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualRect(tree->indexOfDevice(device)).center());
        QWidget *remove = devices->toolBar()->widgetForAction(devices->deleteAction());
        QVERIFY(remove && remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
    }

    // The node's row clicked in the device tree: its Properties panel.
    QWidgetPropertiesDevice *nodePanel(CSASubDevice *node)
    {
        window->showView(QTrovaPro2ViewTable::StandAlone);
        QtKvlDeviceTree *tree = devices->tree();
        const QModelIndex row = tree->indexOfDevice(node);
        if (!row.isValid())
            return nullptr;
        tree->scrollTo(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(row).center());
        auto *panel = qobject_cast<QWidgetPropertiesDevice *>(dock->currentPanel());
        return panel && panel->shownObject() == node ? panel : nullptr;
    }

    // The panel's IP Address row clicked, the dialog's address octets
    // typed (an empty one emptied), OK.
    static bool typeAddress(QWidgetPropertiesDevice *panel, const QStringList &octets)
    {
        bool typed = false;
        testsupport::NextModal answer =
            testsupport::NextModal::watch<QtKvlIPChoiceWidget>([&typed, &octets](QtKvlIPChoiceWidget *d) {
                for (int i = 0; i < 4; ++i) {
                    QLineEdit *field = d->addressEditor()->field(i);
                    QTest::mouseDClick(field, Qt::LeftButton);
                    if (octets.at(i).isEmpty())
                        QTest::keyClick(field, Qt::Key_Backspace);
                    else
                        QTest::keyClicks(field, octets.at(i));
                }
                typed = true;
                auto *box = d->findChild<QDialogButtonBox *>();
                QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
        QTest::mouseClick(panel->addressButton()->labelButton(), Qt::LeftButton);
        return answer.fired() && typed;
    }

    // The node as the window shows it (Properties' IP Address), names it
    // (the device tree's row, the Outputs tab's row) and sends to it (the
    // Art-Net frames that reach the listener at the address and none at
    // the other one).
    void agree(CSASubDevice *node, const QString &ip, QUdpSocket &at, QUdpSocket &notAt)
    {
        QWidgetPropertiesDevice *panel = nodePanel(node);
        QVERIFY(panel);
        QCOMPARE(panel->addressButton()->labelButton()->text(), ip);
        const QString name = QStringLiteral("Art-Net Node - ") + ip;
        QCOMPARE(devices->tree()->indexOfDevice(node).data().toString(), name);
        QCOMPARE(node->name(), name);
        QtKvlDeviceTree *tree = devices->tree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualRect(tree->indexOfDevice(demoController())).center());
        QVERIFY2(!indexShown(node).isEmpty(), "the Outputs tab has the node's row under its name");
        window->showView(QTrovaPro2ViewTable::Editor);
        artDmxCount(at, 0);
        artDmxCount(notAt, 0);
        QTRY_VERIFY_WITH_TIMEOUT(framesAt(at, 1) == 1, 20000);
        QCOMPARE(framesAt(notAt, 5), 0);
    }

    // Ticks the engine; how many frames of universe 1 reached the listener
    // (each tick reaching the settings' node first).
    int framesAt(QUdpSocket &listener, int ticks)
    {
        artDmxCount(listener, 0);
        int received = 0;
        for (int i = 0; i < ticks; ++i) {
            artDmxCount(artNetNode, 0);
            tick(1);
            if (!artNetNode.hasPendingDatagrams())
                artNetNode.waitForReadyRead(1000);
            received += artDmxCount(listener, 0);
        }
        return received;
    }

    // The outputs list's Index of the node's first universe.
    QString indexShown(CSASubDevice *node) const
    {
        QAbstractItemModel *model = outputs->list()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data().toString().startsWith(node->name()))
                return model->index(r, 1).data().toString();
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        if (!testsupport::OwnNetwork::entered())
            QSKIP(qPrintable(QStringLiteral("no network of the test's own: ") + testsupport::OwnNetwork::error()));
        QVERIFY(bindAt(artNetNode, "127.0.0.1", 16454));
        QVERIFY(bindAt(sacnNode, "127.0.0.1", 15568));
        QVERIFY(bindAt(windowArtNet, "127.0.0.2", 6454));
        QVERIFY(bindAt(windowSacn, "127.0.3.3", 5568));
        QVERIFY(bindAt(strayArtNet, "127.0.0.2", 16454));
        QVERIFY(bindAt(straySacn, "127.0.3.3", 15568));
        QVERIFY(bindAt(standardArtNet, "127.0.0.1", 6454));
        QVERIFY(bindAt(standardSacn, "127.0.0.1", 5568));
        QVERIFY(bindAt(addedArtNet, "127.0.0.6", 6454));
        QVERIFY(bindAt(movedArtNet, "127.0.0.5", 6454));
        startDemoHardware(QStringLiteral("127.0.0.1:16454"), QStringLiteral("127.0.0.1:15568"));
    }

    void cleanup()
    {
        TrovaPro2StandAloneShows::uninstall();
        if (window)
            drop();
        // The next demo comes with a configuration of its own.
        standAlone->clearConfigurations();
        output()->setRoutingSettleTime(500);
    }

    void cleanupTestCase()
    {
        tearDownNodes();
        if (standAlone)
            standAlone->clearConfigurations();
        standAlone.reset();
    }

    void windowNodesSendOnTheirStandardPorts()
    {
        // Message boxes are answered; the add dialog is the test's.
        testsupport::ModalAnswerer answers;
        answers.leave = answeredByTest;
        startDemo();
        QSignalSpy told(output(), &HardwareOutputManager::showMessage);
        // The settings' nodes are routed once the devices were looked for.
        QTRY_COMPARE_WITH_TIMEOUT(output()->createdNetworkNodeList().size(), 2, 20000);
        openControllerOutputs();

        CSASubDevice *artNet = addNode(21, QStringLiteral("127.0.0.2"));
        QVERIFY(artNet);
        CSASubDevice *sacn = addNode(22, QStringLiteral("127.0.3.3"));
        QVERIFY(sacn);
        QCOMPARE(indexShown(sacn), QStringLiteral("1"));
        QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("nodeoutput-window.png")));

        // Back in the editor, where the engine sends the show.
        window->showView(QTrovaPro2ViewTable::Editor);
        // The engine ticks; each new node receives the project's first
        // universe: Art-Net port address 0, sACN universe 1.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         tick(1);
                         windowSacn.waitForReadyRead(20);
                         readAll();
                         return windowFrames.artNet.contains(0) && windowFrames.sacn.contains(1)
                                && frames.artNet.contains(0) && frames.sacn.contains(1);
                     },
                     20000),
                 qPrintable(QStringLiteral("window nodes: Art-Net %1, sACN %2; settings' nodes: Art-Net %3, sACN %4")
                                .arg(windowFrames.artNet.size())
                                .arg(windowFrames.sacn.size())
                                .arg(frames.artNet.size())
                                .arg(frames.sacn.size())));
        QCOMPARE(windowFrames.artNet.value(0).size(), 512);
        QCOMPARE(windowFrames.sacn.value(1).size(), 512);
        QVERIFY(!windowFrames.sacn.contains(0));
        // None at the settings' ports of the new nodes' addresses.
        QVERIFY(strayFrames.artNet.isEmpty());
        QVERIFY(strayFrames.sacn.isEmpty());
        for (const QList<QVariant> &message : told)
            QVERIFY2(!message.at(1).toString().contains(QStringLiteral("universe 0")), qPrintable(message.at(1).toString()));
    }

    // A node detached in the wizard's Nodes tab is sent nothing from then
    // on, while the settings' node goes on receiving; Edit > Undo attaches it
    // again and it receives again.
    void aDetachedNodeIsSentNothing()
    {
        testsupport::ModalAnswerer answers;
        answers.leave = answeredByTest;
        startDemo();
        CSAControllerDevice *controller = demoController();
        QVERIFY(controller);
        openControllerOutputs();
        CSASubDevice *node = addNode(21, QStringLiteral("127.0.0.2"));
        QVERIFY(node);
        window->showView(QTrovaPro2ViewTable::Editor);
        QTRY_VERIFY_WITH_TIMEOUT(framesTo(windowArtNet, 1) == 1, 20000);

        // Tools > Device import, Nodes, the node's card: Detach; Close.
        QDialogDeviceWizard *wizard = openDeviceImport();
        QVERIFY(wizard);
        QTest::mouseClick(wizard->tabBar(), Qt::LeftButton, Qt::NoModifier, wizard->tabBar()->tabRect(1).center());
        QWidgetDeviceWizardItem *card = nullptr;
        for (QWidgetDeviceWizardItem *item : wizard->items())
            card = item->device() == node ? item : card;
        QVERIFY(card);
        QSplitButton *button = card->splitButton();
        QCOMPARE(button->currentText(), QStringLiteral("Detach from %1").arg(controller->name()));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, button->height() / 2));
        QCOMPARE(controller->indexOfFollower(node), -1);
        closeDeviceImport(wizard);

        QCOMPARE(framesTo(windowArtNet, 5), 0);
        QCOMPARE(framesTo(artNetNode, 3), 3);

        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        QVERIFY(controller->indexOfFollower(node) >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(framesTo(windowArtNet, 1) == 1, 20000);
    }

    // The demo's controller with an Art-Net and an sACN node added in its
    // Outputs tab, deleted by the device tree's Delete or by the device
    // wizard's: from then on its nodes are sent nothing (the settings' node
    // goes on receiving every tick); Edit > Undo brings the controller
    // back and its nodes receive again.
    void aDeletedControllersNodesAreSentNothing_data()
    {
        QTest::addColumn<bool>("inWizard");
        QTest::newRow("the device tree's Delete") << false;
        QTest::newRow("the device wizard's Delete") << true;
    }
    void aDeletedControllersNodesAreSentNothing()
    {
        QFETCH(bool, inWizard);
        testsupport::ModalAnswerer answers;
        answers.leave = answeredByTest;
        startDemo();
        CSAControllerDevice *controller = demoController();
        QVERIFY(controller);
        openControllerOutputs();
        QVERIFY(addNode(21, QStringLiteral("127.0.0.2")));
        QVERIFY(addNode(22, QStringLiteral("127.0.3.3")));
        window->showView(QTrovaPro2ViewTable::Editor);
        QTRY_VERIFY_WITH_TIMEOUT(
            [this] {
                const Received r = receivedOver(1);
                return r.artNet == 1 && r.sacn == 1;
            }(),
            20000);

        if (inWizard) {
            // Tools > Device import, the controller's card: Delete; Close.
            QDialogDeviceWizard *wizard = openDeviceImport();
            QVERIFY(wizard);
            QWidgetDeviceWizardItem *card = nullptr;
            for (QWidgetDeviceWizardItem *item : wizard->items())
                card = item->device() == controller ? item : card;
            QVERIFY(card);
            answers.menuEntry = QStringLiteral("Delete");
            QTest::mouseClick(card->splitButton()->unfoldButton(), Qt::LeftButton);
            QVERIFY2(answers.menuEntry.isEmpty(), "the card's drop-down lists Delete");
            closeDeviceImport(wizard);
        } else {
            deleteInDeviceTree(controller);
        }
        QCOMPARE(standAlone->currentConfig()->deviceCount(), 0);
        QVERIFY(!devices->tree()->indexOfDevice(controller).isValid());

        window->showView(QTrovaPro2ViewTable::Editor);
        Received r = receivedOver(10);
        QCOMPARE(r.settings, 10);
        QCOMPARE(r.artNet, 0);
        QCOMPARE(r.sacn, 0);

        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        QCOMPARE(demoController(), controller);
        QTRY_VERIFY_WITH_TIMEOUT(
            [this] {
                const Received again = receivedOver(1);
                return again.artNet == 1 && again.sacn == 1;
            }(),
            20000);
        r = receivedOver(5);
        QCOMPARE(r.settings, 5);
        QCOMPARE(r.artNet, 5);
        QCOMPARE(r.sacn, 5);

        // Redone, the controller goes again and so do its nodes' frames.
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->redoAction()));
        QCOMPARE(standAlone->currentConfig()->deviceCount(), 0);
        r = receivedOver(10);
        QCOMPARE(r.settings, 10);
        QCOMPARE(r.artNet, 0);
        QCOMPARE(r.sacn, 0);
    }

    // With the settings naming an Art-Net node at 127.0.0.1:16454 and an
    // sACN node at 127.0.0.1:15568, a node of either protocol added at
    // 127.0.0.1 in the Outputs tab (picked from the add dialog's Device
    // box, whose rows name their protocol, or typed under Custom) is the
    // settings' node: its frames and ArtSync stay on the settings' ports,
    // none go to the standard ones; Edit > Undo takes the row away and
    // changes nothing on the wire.
    void aNodeTheSettingsNameKeepsItsPort_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("row"); // the Device box's row, or typed
        QTest::addColumn<bool>("refreshed"); // the wizard's Refresh first
        const QString artNet = QStringLiteral("ArtNet-127.0.0.1 (127.0.0.1, Art-Net)");
        const QString sacn = QStringLiteral("sACN-127.0.0.1 (127.0.0.1, sACN)");
        QTest::newRow("Art-Net, from the Device box") << 21 << artNet << false;
        QTest::newRow("Art-Net, from the Device box after a detection") << 21 << artNet << true;
        QTest::newRow("Art-Net, typed under Custom") << 21 << QString() << false;
        QTest::newRow("sACN, from the Device box") << 22 << sacn << false;
        QTest::newRow("sACN, typed under Custom") << 22 << QString() << false;
    }
    void aNodeTheSettingsNameKeepsItsPort()
    {
        QFETCH(int, type);
        QFETCH(QString, row);
        QFETCH(bool, refreshed);
        testsupport::ModalAnswerer answers;
        answers.leave = answeredByTest;
        startDemo();
        CSAControllerDevice *controller = demoController();
        QVERIFY(controller);
        if (refreshed) {
            // Tools > Device import, Refresh (the nodes are detected as
            // well as made), Close.
            QDialogDeviceWizard *wizard = openDeviceImport();
            QVERIFY(wizard);
            QTest::mouseClick(wizard->refreshButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!wizard->isShowingProgress(), 20000);
            closeDeviceImport(wizard);
        }
        const int followers = controller->followerCount();
        openControllerOutputs();
        QStringList rows;
        CSASubDevice *node = row.isEmpty() ? addNode(type, QStringLiteral("127.0.0.1")) : addListedNode(row, &rows);
        QVERIFY2(node, qPrintable(rows.join(QLatin1String(" | "))));
        if (!row.isEmpty()) {
            // One row for each of the two nodes at that address (the nodes
            // of the tests before are known too).
            QCOMPARE(rows.filter(QStringLiteral("(127.0.0.1, ")),
                     (QStringList{QStringLiteral("ArtNet-127.0.0.1 (127.0.0.1, Art-Net)"),
                                  QStringLiteral("sACN-127.0.0.1 (127.0.0.1, sACN)")}));
        }
        QCOMPARE(node->deviceType(), type);

        window->showView(QTrovaPro2ViewTable::Editor);
        AtSettingsAddress r = receivedAtSettingsAddress(8);
        QCOMPARE(r.artDmx, 8);
        QCOMPARE(r.artSync, 8);
        QCOMPARE(r.sacn, 8);
        QCOMPARE(r.standard, 0);

        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        QCOMPARE(controller->followerCount(), followers);
        r = receivedAtSettingsAddress(8);
        QCOMPARE(r.artDmx, 8);
        QCOMPARE(r.artSync, 8);
        QCOMPARE(r.sacn, 8);
        QCOMPARE(r.standard, 0);
    }

    // An Art-Net node added at 127.0.0.6, its address edited in its
    // Properties (the IP Address row's dialog): emptied (wholly, or but
    // its last field), it is refused with the add form's words and nothing
    // changes; moved to 127.0.0.5,
    // Properties, the tree, the Outputs tab and the wire all follow, Edit >
    // Undo brings all back; cleared by the row's clear button it is named
    // after its model and sent nothing; and File > Save As writes what a
    // second run of the program sends to 127.0.0.5.
    void anEditedNodeAddressIsShownNamedAndSentAlike()
    {
        testsupport::ModalAnswerer answers;
        answers.leave = answeredByTest;
        startDemo();
        QStringList told;
        window->setMessageHandler(
            [&told](const QString &title, const QString &text) { told << title + QLatin1Char('|') + text; });
        openControllerOutputs();
        CSASubDevice *node = addNode(21, QStringLiteral("127.0.0.6"));
        QVERIFY(node);
        agree(node, QStringLiteral("127.0.0.6"), addedArtNet, movedArtNet);

        QWidgetPropertiesDevice *panel = nodePanel(node);
        QVERIFY(panel);
        const int steps = undoStack()->count();
        QVERIFY(typeAddress(panel, {QString(), QString(), QString(), QString()}));
        QCOMPARE(told, QStringList{QStringLiteral("IP address|You must provide an IP address.")});
        QCOMPARE(undoStack()->count(), steps);
        QCOMPARE(node->address(), QStringLiteral("127.0.0.6/255.0.0.0"));
        agree(node, QStringLiteral("127.0.0.6"), addedArtNet, movedArtNet);
        // Three of the four emptied (0.0.0.6): no address either.
        panel = nodePanel(node);
        QVERIFY(panel);
        QVERIFY(typeAddress(panel, {QString(), QString(), QString(), QStringLiteral("6")}));
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.last(), QStringLiteral("IP address|You must provide an IP address."));
        QCOMPARE(undoStack()->count(), steps);
        agree(node, QStringLiteral("127.0.0.6"), addedArtNet, movedArtNet);

        panel = nodePanel(node);
        QVERIFY(panel);
        QVERIFY(typeAddress(panel, {QStringLiteral("127"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")}));
        QCOMPARE(told.size(), 2);
        QCOMPARE(undoStack()->count(), steps + 1);
        QVERIFY(testsupport::TestScreenshots::keep(window->grab(), QStringLiteral("nodeoutput-moved.png")));
        agree(node, QStringLiteral("127.0.0.5"), movedArtNet, addedArtNet);

        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        agree(node, QStringLiteral("127.0.0.6"), addedArtNet, movedArtNet);
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->redoAction()));
        agree(node, QStringLiteral("127.0.0.5"), movedArtNet, addedArtNet);

        // The row's clear button: no address, named after its model, sent
        // nothing; undone, all is back.
        panel = nodePanel(node);
        QVERIFY(panel);
        QTest::mouseClick(panel->addressButton()->clearButton(), Qt::LeftButton);
        QCOMPARE(panel->addressButton()->labelButton()->text(), QStringLiteral("None set"));
        QCOMPARE(devices->tree()->indexOfDevice(node).data().toString(), QStringLiteral("New Art-Net Node"));
        window->showView(QTrovaPro2ViewTable::Editor);
        QCOMPARE(framesAt(movedArtNet, 5) + framesAt(addedArtNet, 5), 0);
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        agree(node, QStringLiteral("127.0.0.5"), movedArtNet, addedArtNet);

        // Saved by File > Save As, through the file dialog.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("moved.arc2"));
        const auto chooser = fileDialogAnswer(path);
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(),
                                             window->findChild<QAction *>(QStringLiteral("actionSaveAs"))));
        QVERIFY(chooser.fired());
        QVERIFY(QFileInfo::exists(path));

        // The program started on it (the demo's hardware plugged, the
        // project's devices opened as they were saved) sends to 127.0.0.5,
        // nothing to 127.0.0.6.
        controllerruntest::Run run;
        QVERIFY(run.setUp({{QStringLiteral("devices/autoOpenDevices"), true}}));
        artDmxCount(movedArtNet, 0);
        artDmxCount(addedArtNet, 0);
        QProcess second;
        second.setProcessEnvironment(run.environment());
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(QStringLiteral(TROVAPRO2_PROGRAM), {QStringLiteral("--demo"), path});
        QVERIFY(second.waitForStarted(30000));
        int moved = 0;
        int former = 0;
        const bool sent = QTest::qWaitFor(
            [&] {
                moved += artDmxCount(movedArtNet, 0);
                former += artDmxCount(addedArtNet, 0);
                return moved >= 10;
            },
            30000);
        const QString out = controllerruntest::stop(second);
        QVERIFY2(sent, qPrintable(out));
        QVERIFY2(second.exitCode() == 0, qPrintable(out));
        QCOMPARE(former, 0);
    }

    // The demo's controller made inactive by its "Active" box in
    // Properties: its hardware closes and from then on neither its DMX
    // ports, its LED-pixel outputs nor its nodes are handed a frame (no
    // refused frame in the log, tick after tick), while the settings' node
    // goes on receiving; ticked again, it opens and its LED-pixel output
    // gets the show's pixels again.
    void anInactiveControllerIsSentNothing()
    {
        testsupport::ModalAnswerer answers;
        answers.leave = answeredByTest;
        startDemo();
        CSAControllerDevice *controller = demoController();
        QVERIFY(controller);
        openControllerOutputs();
        QVERIFY(addNode(21, QStringLiteral("127.0.0.2")));
        std::shared_ptr<ferrolink::sim::SimDevice> sim;
        for (const auto &plugged : ferrolink::sim::pluggedDevices())
            sim = plugged->libraryDevice() == output()->findDeviceBySerial(controller->serial().toLongLong(), 1)
                      ? plugged
                      : sim;
        QVERIFY(sim);
        Frlk_Device *hardware = sim->libraryDevice();
        QTRY_VERIFY_WITH_TIMEOUT(hardware->isOpen(), 20000);
        window->showView(QTrovaPro2ViewTable::Editor);
        const auto sent = [&sim] {
            return sim->recordCount(ferrolink::sim::SimRecord::LedFrame)
                   + sim->recordCount(ferrolink::sim::SimRecord::Frame);
        };
        size_t before = sim->recordCount(ferrolink::sim::SimRecord::LedFrame);
        QCOMPARE(framesTo(windowArtNet, 3), 3);
        QVERIFY(sim->recordCount(ferrolink::sim::SimRecord::LedFrame) > before);

        // Properties of the controller: "Active" clicked off.
        const auto clickActive = [&] {
            window->showView(QTrovaPro2ViewTable::StandAlone);
            QtKvlDeviceTree *tree = devices->tree();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                              tree->visualRect(tree->indexOfDevice(controller)).center());
            auto *panel = qobject_cast<QWidgetPropertiesDevice *>(dock->currentPanel());
            QVERIFY(panel && panel->shownObject() == controller && panel->activeButton()->isVisible());
            QTest::mouseClick(panel->activeButton(), Qt::LeftButton);
            window->showView(QTrovaPro2ViewTable::Editor);
        };
        clickActive();
        QVERIFY(!controller->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!hardware->isOpen(), 20000);
        refusedFrames = 0;
        const QtMessageHandler previous = qInstallMessageHandler(countRefusedFrames);
        const size_t closedAt = sent();
        const int toSettings = framesTo(artNetNode, 5);
        const int toWindow = framesTo(windowArtNet, 5);
        qInstallMessageHandler(previous);
        QCOMPARE(toSettings, 5);
        QCOMPARE(toWindow, 0);
        QCOMPARE(sent(), closedAt);
        QCOMPARE(refusedFrames, 0);

        clickActive();
        QVERIFY(controller->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(hardware->isOpen(), 20000);
        before = sim->recordCount(ferrolink::sim::SimRecord::LedFrame);
        QTRY_VERIFY_WITH_TIMEOUT(framesTo(windowArtNet, 1) == 1, 20000);
        QVERIFY(sim->recordCount(ferrolink::sim::SimRecord::LedFrame) > before);
    }

    // The controller deleted in the tree and brought back by Edit > Undo:
    // its hardware, closed by the delete, opens again only once that
    // closing has settled (a long settle here, so that a wait that held
    // the engine could not pass unseen), and meanwhile every tick's frame
    // reaches the settings' node; the controller's ports get the show once
    // it is open.
    void aRoutingChangeHoldsOnlyItsRoute()
    {
        testsupport::ModalAnswerer answers;
        startDemo();
        CSAControllerDevice *controller = demoController();
        QVERIFY(controller);
        Frlk_Device *hardware = output()->findDeviceBySerial(controller->serial().toLongLong(), 1);
        QVERIFY(hardware);
        QTRY_VERIFY_WITH_TIMEOUT(hardware->isOpen(), 20000);
        window->showView(QTrovaPro2ViewTable::Editor);
        QCOMPARE(framesTo(artNetNode, 3), 3);

        output()->setRoutingSettleTime(60000);
        deleteInDeviceTree(controller);
        QCOMPARE(standAlone->currentConfig()->deviceCount(), 0);
        QVERIFY(!hardware->isOpen());
        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        QCOMPARE(demoController(), controller);
        QVERIFY(controller->isActive());

        // Its route waits; the others' frames go on.
        window->showView(QTrovaPro2ViewTable::Editor);
        QVERIFY2(!hardware->isOpen(), "the controller's reopening waits for its closing to settle");
        QCOMPARE(framesTo(artNetNode, 5), 5);
        QVERIFY(!hardware->isOpen());

        // Settled (the wait made short), it opens and carries the show again.
        output()->setRoutingSettleTime(0);
        QTRY_VERIFY_WITH_TIMEOUT(hardware->isOpen(), 20000);
        QVERIFY(output()->openedDeviceList().contains(hardware));
        QCOMPARE(framesTo(artNetNode, 3), 3);
    }
};

int TestNodeOutput::refusedFrames = 0;

int main(int argc, char **argv)
{
    // The network first, before any thread: the sockets take the standard
    // ports there.
    testsupport::OwnNetwork::enter();
    return runNewProjectTest<TestNodeOutput>(argc, argv);
}

#include "tst_nodeoutput.moc"
