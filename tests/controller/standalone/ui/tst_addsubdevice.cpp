// The add-network-node dialog: typed nodes with their universes, a
// detected Art-Net node with its own universe numbers, a duplicate address
// refused with the dialog kept open, and the last address shared by every
// dialog.

#include "../../output/OutputTestSupport.h"
#include "TestScreenshots.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "KvlUndoStack.h"
#include "QDialogAddSubDevice.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QtKvlIPControl.h"
#include "QtKvlStandAloneManager.h"
#include "sStandAloneModelInfo.h"

#include "Frlk_ArtNetBusConfiguration.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using namespace outputtest;

// Drives the real add-node dialog against a one-controller configuration and checks what lands in
// the model. A test sets the dialog's fields in code, by simulated mouse and keys or by picking a
// detected node, then accepts. It then reads the result from three places: the controller's
// followers, the shared undo stack and the messages the hardware manager emits. The undo stack,
// the manager instance and the dialog's last address outlive a single dialog, so init() and
// cleanup() reset them around every test and data row.
class tst_AddSubDevice : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Raw pointers made anew by init() and deleted by cleanup(), which has to wait until the
    // manager using them is gone.
    TestHost *host = nullptr;
    TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;
    std::unique_ptr<QtKvlStandAloneManager> sa;
    CSAControllerDevice *controller = nullptr;

    // Null when the follower is not a CSASubDevice, so tests check followerCount() before they use
    // the result.
    CSASubDevice *node(int i) const { return dynamic_cast<CSASubDevice *>(controller->followerAt(i)); }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        host = new TestHost;
        frame = new TestFrame;
        manager = freshManager(dir, host, frame, true);
        sa = std::make_unique<QtKvlStandAloneManager>();
        // 27 entries make 26 the last valid index. Only that entry gets a universe count, the 4
        // that networkNodeModelFixesTheCount() expects back from the dialog.
        QVector<sStandAloneModelInfo> table(27);
        table[26].dmxUniverses = 4;
        sa->setModelTable(table);
        CSAConfig *config = sa->newConfig(QStringLiteral("Config"), -1);
        controller = new CSAControllerDevice(config, QStringLiteral("Box"), QString());
        controller->setDeviceType(12);
        config->insertDevice(controller, -1);
        // Start from an empty stack, because the tests compare its absolute count: one step after
        // an accepted node, none after a refusal.
        undoStack()->clear();
        // The last address is static and prefills the next dialog. Left over from an earlier test,
        // it would give the "nothing typed" row an address.
        QDialogAddSubDevice::resetLastAddress();
    }
    void cleanup()
    {
        // Order matters: the undo steps go first, so that none outlives the configuration it acts
        // on, then the stand-alone manager, then the hardware manager.
        undoStack()->clear();
        sa.reset();
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
    }

    // targets holds one expected text per universe, so its length must be at least count: the loop
    // in typedNode() indexes it up to count - 1.
    void typedNode_data()
    {
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("targets");
        QTest::addColumn<int>("output");
        QTest::newRow("Art-Net") << 1 << 2 << "Art-Net Node - 10.0.0.5" << QList<int>{0, 1} << 1;
        // Both kinds start on the project's first universe: a new node sends
        // at once (an sACN node's Index 1 being sACN universe 1).
        QTest::newRow("sACN") << 2 << 3 << "sACN Node - 10.0.0.5" << QList<int>{0, 1, 2} << 2;
    }
    void typedNode()
    {
        QFETCH(int, typeIndex);
        QFETCH(int, count);
        QFETCH(QString, name);
        QFETCH(QList<int>, targets);
        QFETCH(int, output);
        QDialogAddSubDevice d(nullptr, controller);
        d.typeBox()->setCurrentIndex(typeIndex);
        d.universeField()->setValue(count);
        d.ipField()->setAddress(QHostAddress(QStringLiteral("10.0.0.5")));
        // Called directly, without showing the dialog: the outcome is read from the controller,
        // not from the window.
        d.accept();
        QCOMPARE(controller->followerCount(), 1);
        CSASubDevice *n = node(0);
        QCOMPARE(n->name(), name);
        QCOMPARE(n->address(), QStringLiteral("10.0.0.5/255.0.0.0"));
        QCOMPARE(n->currentIdType(), 1);
        QCOMPARE(n->universeCount(true), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(n->universeAt(i)->targetText(), QString::number(targets.at(i)));
            QCOMPARE(n->universeAt(i)->output(), output);
        }
        // Node and universes form a single undo step, so one undo() empties the controller again.
        QCOMPARE(undoStack()->count(), 1);
        undoStack()->undo();
        QCOMPARE(controller->followerCount(), 0);
    }

    // OK with no address typed, 0.0.0.0 or an address of 0.x.x.x: refused
    // in the wizard's words,
    // the dialog open and nothing added; a typed address then adds the node.
    void noAddressIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("0.0.0.0") << "0.0.0.0";
        // Empty fields read 0: 0.0.0.2, no address a device can have.
        QTest::newRow("the first three left empty") << "...2";
    }
    void noAddressIsRefused()
    {
        QFETCH(QString, typed);
        QDialogAddSubDevice d(nullptr, controller);
        d.setTitle(QStringLiteral("Add sub-device"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Types one octet per field. "...2" splits into three empty parts and "2", so only the
        // last field gets a key. An empty string splits into a single part, fails the size check
        // and leaves the fields untouched. The double click precedes the keys so that a second
        // call on the same dialog replaces the earlier digits.
        auto type = [&d](const QString &address) {
            const QStringList octets = address.split(QLatin1Char('.'));
            for (int i = 0; i < 4 && octets.size() == 4; ++i) {
                QTest::mouseDClick(d.ipField()->field(i), Qt::LeftButton);
                QTest::keyClicks(d.ipField()->field(i), octets.at(i));
            }
        };
        type(typed);
        auto *box = d.findChild<QDialogButtonBox *>();
        QVERIFY(box && box->button(QDialogButtonBox::Ok));
        QSignalSpy messages(manager, &HardwareOutputManager::showMessage);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Add sub-device"));
        QCOMPARE(messages.at(0).at(1).toString(), QStringLiteral("You must provide an IP address."));
        QVERIFY(d.isVisible());
        QCOMPARE(controller->followerCount(), 0);
        QCOMPARE(undoStack()->count(), 0);
        type(QStringLiteral("10.0.0.6"));
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Still the one message from the first click: the second OK was accepted silently.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(controller->followerCount(), 1);
        QCOMPARE(node(0)->address(), QStringLiteral("10.0.0.6/255.0.0.0"));
    }

    void duplicateAddressKeepsTheDialogOpen()
    {
        QDialogAddSubDevice first(nullptr, controller);
        first.ipField()->setAddress(QHostAddress(QStringLiteral("10.0.0.9")));
        first.accept();
        QCOMPARE(controller->followerCount(), 1);
        QDialogAddSubDevice second(nullptr, controller);
        // The second dialog opens with the address the first one accepted, so accepting it
        // unchanged is already a duplicate.
        QCOMPARE(second.ipField()->address().toString(), QStringLiteral("10.0.0.9"));
        QSignalSpy messages(manager, &HardwareOutputManager::showMessage);
        // Shown before accept(), since the isVisible() check below would fail on a dialog that
        // never opened.
        second.show();
        second.accept();
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.at(0).at(1).toString().contains(QStringLiteral("10.0.0.9")));
        QVERIFY(second.isVisible());
        QCOMPARE(controller->followerCount(), 1);
        QCOMPARE(undoStack()->count(), 1);
    }

    void networkNodeModelFixesTheCount()
    {
        QDialogAddSubDevice d(nullptr, controller);
        d.typeBox()->setCurrentIndex(0);
        // Index 0 yields type 26, whose count comes from the table filled in init(), hence the
        // locked field.
        QCOMPARE(d.type(), 26);
        QCOMPARE(d.universeCount(), 4);
        QVERIFY(!d.universeField()->isEnabled());
        d.typeBox()->setCurrentIndex(1);
        QVERIFY(d.universeField()->isEnabled());
    }

    // A loopback Art-Net node with two ports: picking it fills and locks
    // the fields; the node takes its ports' universe bytes plus 1.
    void detectedArtNetNode()
    {
        auto *bus = dynamic_cast<Frlk_ArtNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_Artnet));
        QVERIFY(bus);
        Frlk_Device *hw = bus->addNode(Frlk_HostAddress(127, 0, 0, 1), Frlk_HostAddress(255, 0, 0, 0));
        QVERIFY(hw);
        QVERIFY(manager->registerDevice(hw));
        Frlk_ArtNetInterface *artNet = manager->artNetInterface(hw, true);
        QVERIFY(artNet);
        // A node that has not answered a poll yet reports no ports; the
        // dialog still offers one universe.
        const int ports = artNet->getPortCount();
        // With 0 ports this gives 1, and the loop below then expects the text "0". With ports, a
        // port universe of 0 is expected as "1".
        const int expected = qMax(1, ports);
        QDialogAddSubDevice d(nullptr, controller);
        d.setTitle(QStringLiteral("Add sub-device"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The "Custom" entry at index 0 plus the registered node at index 1.
        QCOMPARE(d.nodeBox()->count(), 2);
        d.nodeBox()->setCurrentIndex(1);
        QVERIFY(!d.typeBox()->isEnabled());
        QVERIFY(!d.universeField()->isEnabled());
        QVERIFY(!d.ipField()->isEnabled());
        QCOMPARE(d.type(), 21);
        QCOMPARE(d.universeCount(), expected);
        // Picking the node is enough to store its address; accept() has not run yet.
        QCOMPARE(QDialogAddSubDevice::lastAddress(), QStringLiteral("127.0.0.1"));
        testsupport::TestScreenshots::keep(d.grab(), QStringLiteral("device-wizard-node.png"));
        d.accept();
        QCOMPARE(controller->followerCount(), 1);
        CSASubDevice *n = node(0);
        QCOMPARE(n->universeCount(true), expected);
        for (int i = 0; i < expected; ++i)
            QCOMPARE(n->universeAt(i)->targetText(),
                     QString::number(i < ports ? artNet->getPortUniverse(i) + 1 : i));
        // Back to "Custom": the fields are free again.
        QDialogAddSubDevice again(nullptr, controller);
        again.nodeBox()->setCurrentIndex(1);
        again.nodeBox()->setCurrentIndex(0);
        QVERIFY(again.typeBox()->isEnabled());
        QVERIFY(again.ipField()->isEnabled());
        // Going back to "Custom" unlocks the fields but keeps the address in them.
        QCOMPARE(again.ipField()->address().toString(), QStringLiteral("127.0.0.1"));
    }

    // The rows sit on and beyond both ends of the range 1 to 256: 0 is raised to 1, 5000 is cut to
    // 256.
    void universeCountIsBounded_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("kept");
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("256") << 256 << 256;
        QTest::newRow("too many") << 5000 << 256;
    }
    void universeCountIsBounded()
    {
        QFETCH(int, given);
        QFETCH(int, kept);
        QDialogAddSubDevice d(nullptr, controller);
        d.setUniverseCount(given);
        QCOMPARE(d.universeCount(), kept);
    }
};

// Supplies main() with the application object the widgets need. The .moc include follows because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_AddSubDevice)
#include "tst_addsubdevice.moc"
