// The device tree: rows and expanded leaders across a refill, the selected-
// device list, delete keys, activation (one hardware, one active device),
// clock updates from the warning column, the context menu's entries and
// drops taken only from the tree itself.

#include "DeviceTreeTestSupport.h"

#include "KitTestSupport.h"
#include "KvlUndoStack.h"
#include "QtKvlDeviceTree.h"
#include "QtKvlDeviceTreeItemModel.h"

#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using devicetreetest::HardwareSetUp;

namespace devicetreetest {

// The tree filled as the device view fills it: leaders, then followers.
inline void fillTree(QtKvlDeviceTree &tree, CSAConfig &config)
{
    tree.clearDevices();
    for (CSADeviceInterface *leader : config.leaderDevices()) {
        tree.addDevice(leader, nullptr);
        for (int i = 0; i < leader->followerCount(); ++i)
            tree.addDevice(leader->followerAt(i), leader);
    }
    tree.setConfig(&config);
}

// The texts of a menu's entries, submenus as "title>" followed by theirs.
inline QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            QStringList inner;
            for (QAction *b : a->menu()->actions())
                inner << b->text() + (b->isEnabled() ? QString() : QStringLiteral("(off)"));
            texts << a->text().trimmed() + QStringLiteral(">") + inner.join(QLatin1Char(','));
        } else {
            texts << a->text().trimmed();
        }
    }
    return texts;
}

} // namespace devicetreetest

using devicetreetest::fillTree;

class TestDeviceTree : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    void rowsAndSelection()
    {
        HardwareSetUp hw;
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("A"), QString());
        CSAControllerDevice *b = devicetreetest::addController(*config, QStringLiteral("B"), QString());
        auto *touch = new CSATouchDevice(0, QStringLiteral("T"));
        a->addFollower(touch, -1);
        QtKvlDeviceTree tree;
        tree.resize(400, 300);
        fillTree(tree, *config);
        QCOMPARE(tree.model()->rowCount(), 2);
        QCOMPARE(tree.deviceAt(tree.indexOfDevice(touch)), touch);
        QCOMPARE(tree.indexOfDevice(touch).parent(), tree.indexOfDevice(a));
        QVERIFY(!tree.indexOfDevice(nullptr).isValid());

        // The expanded leader stays expanded across a refill.
        tree.expand(tree.indexOfDevice(a));
        fillTree(tree, *config);
        QVERIFY(tree.isExpanded(tree.indexOfDevice(a)));
        QVERIFY(!tree.isExpanded(tree.indexOfDevice(b)));

        QSignalSpy spy(&tree, &QtKvlDeviceTree::selectionChanged);
        tree.setSelectedDevices({b, touch});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(tree.selectedDevices().size(), 2);
        tree.setSelectedDevices({b, touch});
        QCOMPARE(spy.count(), 1);
        // A click in one cell selects the whole row and only that row.
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        const QRect cell = tree.visualRect(tree.indexOfDevice(a).sibling(tree.indexOfDevice(a).row(), 0));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(tree.selectedDevices(), QList<CSADeviceInterface *>{a});
        QCOMPARE(spy.count(), 2);
        QCOMPARE(tree.selectionModel()->selectedIndexes().size(), 4);

        // Delete and Backspace emit only with a selection.
        QSignalSpy deletes(&tree, &QtKvlDeviceTree::deleteSelectedDevice);
        QTest::keyClick(&tree, Qt::Key_Delete);
        QTest::keyClick(&tree, Qt::Key_Backspace);
        QCOMPARE(deletes.count(), 2);
        tree.clearSelectedDevices();
        QTest::keyClick(&tree, Qt::Key_Delete);
        QCOMPARE(deletes.count(), 2);
        QCOMPARE(spy.count(), 2);
    }

    // Activating a device deactivates the others reporting the same serial;
    // an unknown serial (0) binds nothing.
    void activation_data()
    {
        QTest::addColumn<QString>("serialA");
        QTest::addColumn<QString>("serialB");
        QTest::addColumn<bool>("bStaysActive");
        QTest::newRow("same serial") << QStringLiteral("812") << QStringLiteral("812") << false;
        QTest::newRow("other serial") << QStringLiteral("812") << QStringLiteral("813") << true;
        QTest::newRow("both unknown") << QString() << QString() << true;
    }
    void activation()
    {
        QFETCH(QString, serialA);
        QFETCH(QString, serialB);
        QFETCH(bool, bStaysActive);
        HardwareSetUp hw;
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("A"), serialA, false);
        CSAControllerDevice *b = devicetreetest::addController(*config, QStringLiteral("B"), serialB, true);
        QtKvlDeviceTree tree;
        fillTree(tree, *config);
        tree.onActivateDevice(a, true);
        QVERIFY(a->isActive());
        QCOMPARE(b->isActive(), bStaysActive);
        const int steps = undoStack()->count();
        QCOMPARE(steps, bStaysActive ? 1 : 2);
        undoLast();
        QVERIFY(!a->isActive());
        if (!bStaysActive) {
            undoLast();
            QVERIFY(b->isActive());
        }
        // Same state again: nothing pushed.
        const int before = undoStack()->index();
        tree.onActivateDevice(b, true);
        QCOMPARE(undoStack()->index(), before);
    }

    // Clicks on a simulated controller's connection mark and clock warning.
    void clicks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("clock update accepted") << true;
        QTest::newRow("clock update declined") << false;
    }
    void clicks()
    {
        QFETCH(bool, answer);
        HardwareSetUp hw;
        hw.plug(821, -3600, devicetreetest::kMontpellierLatitude, devicetreetest::kMontpellierLongitude);
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("A"),
                                                               QStringLiteral("821"), true);
        QtKvlDeviceTree tree;
        QStringList asked;
        tree.askQuestion = [&](const QString &title, const QString &text) {
            asked << title + QLatin1Char('|') + text;
            return answer;
        };
        tree.chooseSiteLocation = [] { return false; };
        fillTree(tree, *config);
        const QModelIndex row = tree.indexOfDevice(a);
        QVERIFY(!tree.model()->index(row.row(), 1).data(Qt::ToolTipRole).toString().isEmpty());

        tree.onItemClicked(tree.model()->index(row.row(), 1));
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().startsWith(QStringLiteral("Device|You're about to update the device's clock to:\n ")));
        QVERIFY(asked.first().endsWith(QStringLiteral("\n\nProceed with the update ?")));
        QCOMPARE(tree.model()->index(row.row(), 1).data(Qt::ToolTipRole).toString().isEmpty(), answer);

        // The connection mark deactivates a connected device, then activates.
        tree.onItemClicked(tree.model()->index(row.row(), 3));
        QVERIFY(!a->isActive());
        tree.onItemClicked(tree.model()->index(row.row(), 3));
        QVERIFY(a->isActive());
        // Column 0 clicks change nothing.
        QSignalSpy clicked(&tree, &QtKvlDeviceTree::itemClicked);
        tree.onItemClicked(tree.model()->index(row.row(), 0));
        QCOMPARE(clicked.count(), 1);
        QVERIFY(a->isActive());
    }

    void contextMenu_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("type 7 with a leader")
            << QStringLiteral("follower")
            << QStringList{QStringLiteral("Active"), QStringLiteral("Set leader>Lead (USB),Other (USB)"),
                           QStringLiteral("Remove follower from leader"), QStringLiteral("Rename"),
                           QStringLiteral("Duplicate"), QStringLiteral("Delete")};
        QTest::newRow("type 7 leading one")
            << QStringLiteral("leader")
            << QStringList{QStringLiteral("Active"), QStringLiteral("Set leader>Follower (USB),Other (USB)"),
                           QStringLiteral("Add follower>Other (USB)"), QStringLiteral("Remove follower>Follower (USB),T,N (USB)"),
                           QStringLiteral("Rename"), QStringLiteral("Duplicate"), QStringLiteral("Delete")};
        QTest::newRow("type 7 alone")
            << QStringLiteral("other")
            << QStringList{QStringLiteral("Active"), QStringLiteral("Set leader>Lead (USB),Follower (USB)"),
                           QStringLiteral("Add follower>Lead (USB),Follower (USB)"), QStringLiteral("Rename"),
                           QStringLiteral("Duplicate"), QStringLiteral("Delete")};
        QTest::newRow("touch device without other leaders")
            << QStringLiteral("touch")
            << QStringList{QStringLiteral("Rename"), QStringLiteral("Duplicate"),
                           QStringLiteral("Duplicate To>No Device(off)"), QStringLiteral("Delete")};
        QTest::newRow("sub-device") << QStringLiteral("node")
                                    << QStringList{QStringLiteral("Rename"), QStringLiteral("Duplicate"),
                                                   QStringLiteral("Delete")};
    }
    void contextMenu()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, entries);
        HardwareSetUp hw;
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *lead = devicetreetest::addController(*config, QStringLiteral("Lead"), QString());
        CSAControllerDevice *follower = devicetreetest::addController(*config, QStringLiteral("Follower"), QString());
        CSAControllerDevice *other = devicetreetest::addController(*config, QStringLiteral("Other"), QString());
        for (CSAControllerDevice *d : {lead, follower, other})
            d->setDeviceType(7);
        lead->addFollower(follower, -1);
        auto *touch = new CSATouchDevice(0, QStringLiteral("T"));
        lead->addFollower(touch, -1);
        auto *node = new CSASubDevice(lead, QStringLiteral("N"), QString());
        lead->addFollower(node, -1);
        QtKvlDeviceTree tree;
        fillTree(tree, *config);
        const QHash<QString, CSADeviceInterface *> devices{
            {QStringLiteral("leader"), lead}, {QStringLiteral("follower"), follower},
            {QStringLiteral("other"), other}, {QStringLiteral("touch"), touch}, {QStringLiteral("node"), node}};
        std::unique_ptr<QMenu> menu(tree.buildContextMenu(devices.value(which)));
        QCOMPARE(devicetreetest::menuTexts(menu.get()), entries);
        QCOMPARE(tree.contextDevice(), devices.value(which));
    }

    // The painted tree: names, the follower badge and the connection mark of
    // a simulated controller; the picture is kept beside the test binary.
    void screenshot()
    {
        kitTestStyle();
        HardwareSetUp hw;
        hw.plug(831, 0, devicetreetest::kMontpellierLatitude, devicetreetest::kMontpellierLongitude);
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("Stage left"),
                                                               QStringLiteral("831"), true);
        a->addFollower(new CSATouchDevice(0, QString()), -1);
        a->addFollower(new CSATouchDevice(1, QStringLiteral("Bar panel")), -1);
        devicetreetest::addController(*config, QStringLiteral("Foyer"), QString());
        QtKvlDeviceTree tree;
        tree.resize(320, 160);
        fillTree(tree, *config);
        tree.expand(tree.indexOfDevice(a));
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.setSelectedDevices({a});
        const QImage image = tree.grab().toImage();
        image.save(QStringLiteral(TEST_BINARY_DIR "/devicetree.png"));
        const QRect badge = tree.visualRect(tree.model()->index(0, 2));
        bool badgeSeen = false;
        for (int x = badge.left(); x <= badge.right() && !badgeSeen; ++x) {
            const QPoint p = tree.viewport()->mapTo(&tree, QPoint(x, badge.center().y()));
            badgeSeen = image.pixelColor(p) == QColor(QStringLiteral("#555555"));
        }
        QVERIFY(badgeSeen);
        QVERIFY(tree.model()->index(0, 3).data(Qt::DecorationRole).isValid());
    }

    // Drops reach the model only from the tree itself.
    void dropSources()
    {
        HardwareSetUp hw;
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        devicetreetest::addController(*config, QStringLiteral("A"), QString());
        devicetreetest::addController(*config, QStringLiteral("B"), QString());
        QtKvlDeviceTree tree;
        tree.resize(300, 200);
        fillTree(tree, *config);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QSignalSpy moves(&tree, &QtKvlDeviceTree::moveDevices);
        QMimeData data;
        data.setData(QStringLiteral("drop_device_data"), QByteArray::fromHex("00000001"));
        const QPoint below(10, tree.viewport()->height() - 5);
        // Without a drag from this tree (another view or program) the event
        // has no source of ours: refused, nothing moves.
        QDropEvent drop(below, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &drop);
        QCOMPARE(moves.count(), 0);
        QVERIFY(!drop.isAccepted());
        // The model's path, as the tree's own drop takes it, moves row 1 below.
        QVERIFY(tree.deviceModel()->dropMimeData(&data, Qt::MoveAction, -1, 0, QModelIndex()));
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.at(0).at(1).toInt(), 2);
    }
};

QTEST_MAIN(TestDeviceTree)
#include "tst_devicetree.moc"
