// The device tree: rows and expanded leaders across a refill, the selected-
// device list, delete keys, activation (one hardware, one active device),
// clock updates from the warning column, the context menu's entries and
// drops taken only from the tree itself.

#include "DeviceTreeTestSupport.h"

#include "KitTestSupport.h"
#include "KvlUndoStack.h"
#include "QKvlStyle.h"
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
    // Clearing first lets a second call act as a refill instead of doubling the rows. Each leader
    // goes in before its followers, because addDevice names the leader as the parent of the
    // follower row.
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
    // Only one level of submenus is opened. In "Serial>Edit" followed by a tab, Edit is itself a
    // submenu but appears by its text alone. A disabled entry gets "(off)" only inside a submenu;
    // the state of top-level entries is not recorded.
    QStringList texts;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            QStringList inner;
            for (QAction *b : a->menu()->actions())
                inner << b->text() + (b->isEnabled() ? QString() : QStringLiteral("(off)"));
            // The title is trimmed but the inner texts are not, which is why the expected
            // "Serial>Edit\t" has lost the tab after Serial and kept the one after Edit.
            texts << a->text().trimmed() + QStringLiteral(">") + inner.join(QLatin1Char(','));
        } else {
            texts << a->text().trimmed();
        }
    }
    return texts;
}

// The entries of the "Serial" submenu's "Edit" submenu of a context menu.
inline QMenu *serialEditMenu(QMenu *menu)
{
    // The title must match with its trailing tab. Inside that submenu the first entry that opens a
    // menu of its own is returned, whatever its text; the result is null when either level is not
    // found.
    for (QAction *a : menu->actions()) {
        if (a->menu() && a->text() == QStringLiteral("Serial\t")) {
            for (QAction *b : a->menu()->actions()) {
                if (b->menu())
                    return b->menu();
            }
        }
    }
    return nullptr;
}

inline QAction *actionNamed(QMenu *menu, const QString &text)
{
    // A null menu counts as an empty one, so the result of serialEditMenu can be passed straight
    // in and the caller needs just one check on the action. The text is compared untrimmed, tab
    // included.
    for (QAction *a : menu ? menu->actions() : QList<QAction *>()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

} // namespace devicetreetest

using devicetreetest::fillTree;

class TestDeviceTree : public QObject
{
    Q_OBJECT

    // Two USB controllers (831, 832) and one on the network (840).
    static void plugSerialRig(HardwareSetUp &hw)
    {
        // Callers run this before enumerateAndOpen, so that the enumeration meets all three
        // controllers.
        hw.plug(831, 0, devicetreetest::kMontpellierLatitude, devicetreetest::kMontpellierLongitude);
        hw.plug(832, 0, devicetreetest::kMontpellierLatitude, devicetreetest::kMontpellierLongitude);
        ferrolink::sim::SimDeviceConfig net = ferrolink::sim::SimStandAlone::controllerConfig(33, 24, 840);
        net.bus = Frlk_BT_KvlNet;
        net.ipAddress = "192.168.1.60";
        net.interfaces.push_back(Frlk_IT_Ethernet);
        ferrolink::sim::plug(net);
        // The network controller is plugged into the simulation directly and also announced to the
        // host by its serial, a step the two USB ones do not take here.
        hw.host->addController(QStringLiteral("840"));
    }

private slots:
    // The undo stack is shared by all tests in the process. Checks on absolute counts, such as the
    // 1 or 2 steps in activation, hold only when each test starts from an empty stack.
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    void rowsAndSelection()
    {
        // The set-up is declared before the configuration and the tree, so it is destroyed after
        // them and the simulated hardware outlives whatever may still use it.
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
        // The touch device is a child row of A, so only the two controllers count at the top
        // level.
        QCOMPARE(tree.model()->rowCount(), 2);
        QCOMPARE(tree.deviceAt(tree.indexOfDevice(touch)), touch);
        QCOMPARE(tree.indexOfDevice(touch).parent(), tree.indexOfDevice(a));
        QVERIFY(!tree.indexOfDevice(nullptr).isValid());

        // The expanded leader stays expanded across a refill.
        tree.expand(tree.indexOfDevice(a));
        // The refill removes every row and builds new ones, so indexes from before are no longer
        // usable. The checks below look each index up again by its device.
        fillTree(tree, *config);
        QVERIFY(tree.isExpanded(tree.indexOfDevice(a)));
        QVERIFY(!tree.isExpanded(tree.indexOfDevice(b)));

        QSignalSpy spy(&tree, &QtKvlDeviceTree::selectionChanged);
        tree.setSelectedDevices({b, touch});
        // Two devices selected in one call give one signal, not one per row. Repeating the same
        // selection gives none, so the count stays at 1.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(tree.selectedDevices().size(), 2);
        tree.setSelectedDevices({b, touch});
        QCOMPARE(spy.count(), 1);
        // A click in one cell selects the whole row and only that row.
        tree.show();
        // The cell's rectangle is needed for the click, so the tree has to be on screen and laid
        // out first.
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        const QRect cell = tree.visualRect(tree.indexOfDevice(a).sibling(tree.indexOfDevice(a).row(), 0));
        // The click goes to the viewport, since visualRect returns viewport coordinates and a
        // scroll area receives its mouse events there.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(tree.selectedDevices(), QList<CSADeviceInterface *>{a});
        QCOMPARE(spy.count(), 2);
        // One selected row makes four indexes, one for each column.
        QCOMPARE(tree.selectionModel()->selectedIndexes().size(), 4);

        // Delete and Backspace emit only with a selection.
        QSignalSpy deletes(&tree, &QtKvlDeviceTree::deleteSelectedDevice);
        QTest::keyClick(&tree, Qt::Key_Delete);
        QTest::keyClick(&tree, Qt::Key_Backspace);
        QCOMPARE(deletes.count(), 2);
        tree.clearSelectedDevices();
        QTest::keyClick(&tree, Qt::Key_Delete);
        QCOMPARE(deletes.count(), 2);
        // Clearing the selection through clearSelectedDevices emits no selectionChanged: the count
        // is still the 2 reached by the mouse click.
        QCOMPARE(spy.count(), 2);
    }

    // Activating a device deactivates the others reporting the same serial;
    // an unknown serial (0) binds nothing.
    void activation_data()
    {
        // A starts inactive and B active in every row; the last column tells whether B survives
        // the activation of A.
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
        // Each change of state is a step of its own. With 812 on both devices the stack holds B's
        // deactivation and then A's activation, so 2; with 812 and 813 it holds A's alone.
        QCOMPARE(steps, bStaysActive ? 1 : 2);
        // The first undo takes back the activation of A, which was pushed last. The second one,
        // needed only for a shared serial, brings B back.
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
        // The clock is set an hour behind, far past the tolerance, while the location matches the
        // site. The clock is therefore the only warning the row can show.
        hw.plug(821, -3600, devicetreetest::kMontpellierLatitude, devicetreetest::kMontpellierLongitude);
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("A"),
                                                               QStringLiteral("821"), true);
        QtKvlDeviceTree tree;
        QStringList asked;
        // The hooks answer in place of a user, so no dialog stops the test. Title and text are
        // joined with a bar, which lets one startsWith check cover both.
        tree.askQuestion = [&](const QString &title, const QString &text) {
            asked << title + QLatin1Char('|') + text;
            return answer;
        };
        tree.chooseSiteLocation = [] { return false; };
        fillTree(tree, *config);
        const QModelIndex row = tree.indexOfDevice(a);
        QVERIFY(!tree.model()->index(row.row(), 1).data(Qt::ToolTipRole).toString().isEmpty());

        // Column 1 holds the warning and column 3 the connection mark; the click is passed to the
        // handler directly, so the tree need not be shown.
        tree.onItemClicked(tree.model()->index(row.row(), 1));
        QCOMPARE(asked.size(), 1);
        // The time between the two checked parts changes from run to run, so only the start and
        // the end of the text are compared.
        QVERIFY(asked.first().startsWith(QStringLiteral("Device|You're about to update the device's clock to:\n ")));
        QVERIFY(asked.first().endsWith(QStringLiteral("\n\nProceed with the update ?")));
        // A yes sets the clock and the tool tip becomes empty; after a no the warning stays.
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
        // A device that follows another gets "Remove follower from leader" and no "Add follower".
        // Its "Set leader" list leaves out the device itself but still has its present leader,
        // Lead.
        QTest::newRow("type 7 with a leader")
            << QStringLiteral("follower")
            << QStringList{QStringLiteral("Active"), QStringLiteral("Serial>Edit\t"), QStringLiteral("Set leader>Lead (USB),Other (USB)"),
                           QStringLiteral("Remove follower from leader"), QStringLiteral("Rename"),
                           QStringLiteral("Duplicate"), QStringLiteral("Delete")};
        // "Add follower" leaves out devices that already follow this one, so only Other remains,
        // while "Set leader" still offers Follower. "Remove follower" lists all three followers in
        // order; the touch device T carries no connection suffix.
        QTest::newRow("type 7 leading one")
            << QStringLiteral("leader")
            << QStringList{QStringLiteral("Active"), QStringLiteral("Serial>Edit\t"), QStringLiteral("Set leader>Follower (USB),Other (USB)"),
                           QStringLiteral("Add follower>Other (USB)"), QStringLiteral("Remove follower>Follower (USB),T,N (USB)"),
                           QStringLiteral("Rename"), QStringLiteral("Duplicate"), QStringLiteral("Delete")};
        // A device without followers has no "Remove follower" entry. Follower is offered under
        // "Add follower" even though it already follows Lead.
        QTest::newRow("type 7 alone")
            << QStringLiteral("other")
            << QStringList{QStringLiteral("Active"), QStringLiteral("Serial>Edit\t"), QStringLiteral("Set leader>Lead (USB),Follower (USB)"),
                           QStringLiteral("Add follower>Lead (USB),Follower (USB)"), QStringLiteral("Rename"),
                           QStringLiteral("Duplicate"), QStringLiteral("Delete")};
        // A touch device has neither "Active" nor "Serial". Other is in the configuration but
        // leads nothing and is not offered, so "Duplicate To" holds one disabled placeholder.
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
        // The three controllers get their type before they are linked and before the menu is
        // built, as the expected entries in the first three rows are those of type 7.
        for (CSAControllerDevice *d : {lead, follower, other})
            d->setDeviceType(7);
        lead->addFollower(follower, -1);
        auto *touch = new CSATouchDevice(0, QStringLiteral("T"));
        lead->addFollower(touch, -1);
        auto *node = new CSASubDevice(lead, QStringLiteral("N"), QString());
        lead->addFollower(node, -1);
        QtKvlDeviceTree tree;
        fillTree(tree, *config);
        // The data rows are made before any device exists, so they name a device by a key that is
        // turned into a pointer here.
        const QHash<QString, CSADeviceInterface *> devices{
            {QStringLiteral("leader"), lead}, {QStringLiteral("follower"), follower},
            {QStringLiteral("other"), other}, {QStringLiteral("touch"), touch}, {QStringLiteral("node"), node}};
        // The caller takes ownership of the menu. It is declared after the tree and so is deleted
        // before it.
        std::unique_ptr<QMenu> menu(tree.buildContextMenu(devices.value(which)));
        QCOMPARE(devicetreetest::menuTexts(menu.get()), entries);
        // Building the menu also records the device it was built for, even when the menu is never
        // shown.
        QCOMPARE(tree.contextDevice(), devices.value(which));
    }

    // The "Serial" submenu lists the connected hardware of the device's
    // model: USB serials other than the device's own, network ones with
    // their address, and "Custom..."; "Clear" only for a device with a
    // serial.
    void serialMenu_data()
    {
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<QString>("ownSerial");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("clearShown");
        // With nothing connected the list shrinks to "Custom...", which does not depend on
        // hardware.
        QTest::newRow("no hardware") << false << QString() << QStringList{QStringLiteral("Custom...\t")} << false;
        // The device holds 831, so that controller is missing from its own list, and having a
        // serial makes "Clear" appear.
        QTest::newRow("own serial left out")
            << true << QStringLiteral("831")
            << QStringList{QStringLiteral("SN832 (USB)"), QStringLiteral("SN840 (IP 192.168.1.60)"),
                           QStringLiteral("Custom...\t")}
            << true;
        QTest::newRow("all listed")
            << true << QString()
            << QStringList{QStringLiteral("SN831 (USB)"), QStringLiteral("SN832 (USB)"),
                           QStringLiteral("SN840 (IP 192.168.1.60)"), QStringLiteral("Custom...\t")}
            << false;
    }
    void serialMenu()
    {
        QFETCH(bool, plugged);
        QFETCH(QString, ownSerial);
        QFETCH(QStringList, entries);
        QFETCH(bool, clearShown);
        HardwareSetUp hw;
        if (plugged)
            plugSerialRig(hw);
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("A"), ownSerial);
        QtKvlDeviceTree tree;
        fillTree(tree, *config);
        std::unique_ptr<QMenu> menu(tree.buildContextMenu(a));
        QMenu *edit = devicetreetest::serialEditMenu(menu.get());
        QVERIFY(edit);
        QStringList texts;
        // These texts are collected untrimmed, unlike those from menuTexts, so the tab after
        // "Custom..." is part of the check while the hardware entries have none.
        for (QAction *action : edit->actions())
            texts << action->text();
        QCOMPARE(texts, entries);
        QStringList serialTexts;
        // "Clear" sits beside "Edit" in the "Serial" menu, which is reached as the parent object
        // of the edit menu. This needs the edit menu to be created as a child of the serial one.
        for (QAction *action : qobject_cast<QMenu *>(edit->parent())->actions())
            serialTexts << action->text();
        QCOMPARE(serialTexts.contains(QStringLiteral("Clear\t")), clearShown);
    }

    // Choosing an entry gives the device that hardware's identity in one
    // undo step; one held by another device of the configuration is taken
    // from it only after a yes.
    void serialAssignment_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("otherSerial");
        QTest::addColumn<QString>("otherAddress");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("idType");
        QTest::addColumn<bool>("otherCleared");
        QTest::addColumn<int>("questions");
        // No other device holds 832, so it is assigned without a question and with id type 0, the
        // type the USB rows expect.
        QTest::newRow("free USB serial") << QStringLiteral("SN832 (USB)") << QString() << QString() << true
                                         << QStringLiteral("832") << QString() << 0 << false << 0;
        QTest::newRow("held serial, yes") << QStringLiteral("SN832 (USB)") << QStringLiteral("832") << QString()
                                          << true << QStringLiteral("832") << QString() << 0 << true << 1;
        // After a no both devices stay as they were: A still has no serial, Other keeps 832, and
        // nothing reaches the undo stack.
        QTest::newRow("held serial, no") << QStringLiteral("SN832 (USB)") << QStringLiteral("832") << QString()
                                         << false << QString() << QString() << 0 << false << 1;
        // A network entry also fills in the address. The menu shows it bare, but it is stored with
        // a mask, and the id type becomes 1.
        QTest::newRow("network entry") << QStringLiteral("SN840 (IP 192.168.1.60)") << QString() << QString()
                                       << true << QStringLiteral("840") << QStringLiteral("192.168.1.60/255.255.255.0")
                                       << 1 << false << 0;
        // Other has no serial here, only the same address. That alone is enough for the question,
        // and a yes takes the address from it.
        QTest::newRow("held address, yes")
            << QStringLiteral("SN840 (IP 192.168.1.60)") << QString() << QStringLiteral("192.168.1.60/255.255.255.0")
            << true << QStringLiteral("840") << QStringLiteral("192.168.1.60/255.255.255.0") << 1 << true << 1;
    }
    void serialAssignment()
    {
        QFETCH(QString, entry);
        QFETCH(QString, otherSerial);
        QFETCH(QString, otherAddress);
        QFETCH(bool, answer);
        QFETCH(QString, serial);
        QFETCH(QString, address);
        QFETCH(int, idType);
        QFETCH(bool, otherCleared);
        QFETCH(int, questions);
        HardwareSetUp hw;
        plugSerialRig(hw);
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("A"), QString());
        CSAControllerDevice *other = devicetreetest::addController(*config, QStringLiteral("Other"), otherSerial);
        other->setAddress(otherAddress);
        QtKvlDeviceTree tree;
        fillTree(tree, *config);
        int asked = 0;
        // A question under any title but "Device" is counted and answered with no, so a changed
        // title makes the rows that expect a yes fail.
        tree.askQuestion = [&asked, answer](const QString &title, const QString &) {
            ++asked;
            return title == QStringLiteral("Device") && answer;
        };
        std::unique_ptr<QMenu> menu(tree.buildContextMenu(a));
        QAction *action = devicetreetest::actionNamed(devicetreetest::serialEditMenu(menu.get()), entry);
        QVERIFY(action);
        const int before = undoStack()->count();
        action->trigger();
        QCOMPARE(asked, questions);
        QCOMPARE(a->serial(), serial);
        QCOMPARE(a->address(), address);
        // The expected serial is empty only in the row answered with no. In all others exactly one
        // step is added, even where A and Other both change.
        if (!serial.isEmpty()) {
            QCOMPARE(a->currentIdType(), idType);
            QCOMPARE(undoStack()->count(), before + 1);
        } else {
            QCOMPARE(undoStack()->count(), before);
        }
        // Other ends up empty either because its identity was taken or because it had none to
        // begin with. For the free USB serial both sides are true without any clearing; after a
        // declined question both are false.
        QCOMPARE(other->serial().isEmpty() && other->address().isEmpty(), otherCleared || (otherSerial.isEmpty() && otherAddress.isEmpty()));
        // A device that loses its identity is also given a new name, and the undo below has to
        // bring "Other" back along with the serial and the address.
        if (otherCleared)
            QVERIFY(other->name().startsWith(QStringLiteral("New")));
        // One step undoes all of it.
        if (undoStack()->count() > before) {
            undoStack()->undo();
            QVERIFY(a->serial().isEmpty());
            QCOMPARE(other->serial(), otherSerial);
            QCOMPARE(other->address(), otherAddress);
            QCOMPARE(other->name(), QStringLiteral("Other"));
        }
    }

    // "Custom..." takes a number above 0 and keeps the id type; "Clear"
    // drops the serial.
    void customAndClearSerial_data()
    {
        QTest::addColumn<qint64>("entered");
        QTest::addColumn<QString>("serial");
        QTest::newRow("a number") << qint64(900) << QStringLiteral("900");
        // Zero and the negative value of a cancelled entry are both ignored, so the serial stays
        // 55.
        QTest::newRow("zero changes nothing") << qint64(0) << QStringLiteral("55");
        QTest::newRow("cancelled") << qint64(-1) << QStringLiteral("55");
    }
    void customAndClearSerial()
    {
        QFETCH(qint64, entered);
        QFETCH(QString, serial);
        HardwareSetUp hw;
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("A"), QStringLiteral("55"));
        // Picking a USB entry from the list would leave the id type at 0, so starting from 1 shows
        // that a typed number does not touch it.
        a->setCurrentIdType(1);
        QtKvlDeviceTree tree;
        fillTree(tree, *config);
        // The start value -2 matches neither the serial 55 nor any entered number, so the later
        // check on 55 proves that the hook was really called.
        qint64 offered = -2;
        tree.enterSerial = [&offered, entered](qint64 current) {
            offered = current;
            return entered;
        };
        std::unique_ptr<QMenu> menu(tree.buildContextMenu(a));
        QAction *custom =
            devicetreetest::actionNamed(devicetreetest::serialEditMenu(menu.get()), QStringLiteral("Custom...\t"));
        QVERIFY(custom);
        custom->trigger();
        QCOMPARE(offered, qint64(55));
        QCOMPARE(a->serial(), serial);
        QCOMPARE(a->currentIdType(), 1);

        // The first menu was built for the old serial, so the menu is built anew after the change.
        // "Clear" is present in every row, as the serial is by now 900 or 55 and not empty.
        std::unique_ptr<QMenu> again(tree.buildContextMenu(a));
        QMenu *serialMenu = qobject_cast<QMenu *>(devicetreetest::serialEditMenu(again.get())->parent());
        QVERIFY(serialMenu);
        QAction *clear = devicetreetest::actionNamed(serialMenu, QStringLiteral("Clear\t"));
        QVERIFY(clear);
        clear->trigger();
        QVERIFY(a->serial().isEmpty());
        QVERIFY(a->name().startsWith(QStringLiteral("New")));
        // One undo takes back the clearing alone: the serial returns to the value after the custom
        // entry, 900 in the first row, together with the name.
        undoStack()->undo();
        QCOMPARE(a->serial(), serial);
        QCOMPARE(a->name(), QStringLiteral("A"));
    }

    // A selected row is painted with the selected background across its
    // cells, the other rows with the row background.
    void selectedRowBackground()
    {
        HardwareSetUp hw;
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("A"), QString());
        CSAControllerDevice *b = devicetreetest::addController(*config, QStringLiteral("B"), QString());
        QtKvlDeviceTree tree;
        tree.resize(400, 200);
        fillTree(tree, *config);
        tree.setSelectedDevices({b});
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        // Both rows are read from one picture, so they are compared in the same state of the tree.
        const QImage picture = tree.viewport()->grab().toImage();
        auto background = [&](CSADeviceInterface *device) {
            const QRect cell = tree.visualRect(tree.indexOfDevice(device));
            // The point lies four pixels in from the right edge of the first column at half the
            // row's height, away from the start of the name. The picture is of the viewport, so
            // the rectangle needs no mapping.
            return picture.pixelColor(cell.right() - 4, cell.center().y());
        };
        QVERIFY(background(a) != background(b));
        // The style's row colours, or the tree's own without a style.
        auto styleColor = [](int index, const char *fallback) {
            QKvlStyle *style = QKvlStyle::instance();
            return style && index < style->colorCount() ? style->color(index) : QColor(QLatin1String(fallback));
        };
        QCOMPARE(background(b), styleColor(51, "#3A3A3A"));
        QCOMPARE(background(a), styleColor(49, "#252525"));
    }

    // The painted tree: names, the follower badge and the connection mark of
    // a simulated controller; the picture is kept beside the test binary.
    void screenshot()
    {
        // The style is set up before the tree exists, so the widget is created and painted with
        // it.
        kitTestStyle();
        HardwareSetUp hw;
        hw.plug(831, 0, devicetreetest::kMontpellierLatitude, devicetreetest::kMontpellierLongitude);
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *a = devicetreetest::addController(*config, QStringLiteral("Stage left"),
                                                               QStringLiteral("831"), true);
        // The first follower has no name, so its row shows the painted form of a touch device
        // without one. The two followers also give the leader the badge that is looked for below.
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
        // The scan runs along the middle line of the badge cell and stops at the first pixel in
        // the badge's colour, so the test does not depend on where in the cell the badge is drawn.
        for (int x = badge.left(); x <= badge.right() && !badgeSeen; ++x) {
            // This picture is of the whole tree and not just its viewport, so the cell's point is
            // mapped from one to the other before the pixel is read.
            const QPoint p = tree.viewport()->mapTo(&tree, QPoint(x, badge.center().y()));
            badgeSeen = image.pixelColor(p) == QColor(QStringLiteral("#555555"));
        }
        QVERIFY(badgeSeen);
        // The controller 831 is plugged in, and that is what puts an icon in the connection
        // column.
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
        // The payload is the one the model itself writes for row 1, so a refusal of the event
        // below cannot come from its format or content.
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
