// The device tree's rows: live state of simulated controllers (presence,
// connection, stored location and clock against the computer's), the row
// items and tool tips, and the "drop_device_data" payload and its drops.

#include "DeviceTreeTestSupport.h"

#include "QtKvlDeviceTreeItemModel.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using devicetreetest::HardwareSetUp;

class TestDeviceTreeModel : public QObject
{
    Q_OBJECT

private slots:
    void rowState_data()
    {
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("drift");
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("toolTip");
        const QString loc = QStringLiteral("\nDevice location doesn't match the system's location.");
        const QString clk = QStringLiteral("\nDevice clock doesn't match the system's clock.");
        const QString head = QStringLiteral("Warning:");
        QTest::newRow("no hardware") << false << true << 0 << false << false << QString();
        // Without hardware there is nothing to compare, so neither the far clock nor the location
        // leads to a warning.
        QTest::newRow("no hardware, far clock") << false << true << 3600 << true << false << QString();
        QTest::newRow("present, inactive") << true << false << 0 << false << false << QString();
        QTest::newRow("present, active") << true << true << 0 << false << true << QString();
        // The set-up and the device both count whole seconds, out of step
        // with the computer's: a drift reads up to two seconds behind where
        // it was put (see HardwareSetUp::plug), hence the margins.
        QTest::newRow("clock 59 s ahead") << true << true << 59 << false << true << QString();
        QTest::newRow("clock 58 s behind") << true << true << -58 << false << true << QString();
        // With up to two seconds of lag, 59 ahead reads as 57 to 59 and 58 behind as 58 to 60, all
        // within the 60 allowed. Here 63 ahead reads as 61 to 63 and 63 behind as 63 to 65, all
        // beyond it.
        QTest::newRow("clock 63 s ahead") << true << true << 63 << false << true << head + clk;
        QTest::newRow("clock 63 s behind") << true << true << -63 << false << true << head + clk;
        QTest::newRow("location elsewhere") << true << true << 0 << true << true << head + loc;
        // The device is inactive and still gets both warnings, as they depend on the hardware
        // being present and not on the connection. The location comes before the clock.
        QTest::newRow("both") << true << false << -3600 << true << false << head + loc + clk;
    }
    void rowState()
    {
        QFETCH(bool, plugged);
        QFETCH(bool, active);
        QFETCH(int, drift);
        QFETCH(bool, elsewhere);
        QFETCH(bool, connected);
        QFETCH(QString, toolTip);
        HardwareSetUp hw;
        const float lat = elsewhere ? devicetreetest::kAdelaideLatitude : devicetreetest::kMontpellierLatitude;
        const float lon = elsewhere ? devicetreetest::kAdelaideLongitude : devicetreetest::kMontpellierLongitude;
        // The controller is plugged in before enumerateAndOpen, so it is there when the hardware
        // is listed. Its serial 701 is what ties it to the device added below.
        if (plugged)
            hw.plug(701, drift, lat, lon);
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *device = devicetreetest::addController(*config, QStringLiteral("Stage"),
                                                                    QStringLiteral("701"), active);

        QtKvlDeviceTreeItemModel model;
        model.refreshSite();
        const sDeviceRowInfo info = model.rowInfo(device);
        QCOMPARE(info.hardwarePresent, plugged);
        QCOMPARE(info.connected, connected);
        // The tool tip is worked out from the row info alone, so it can be checked before any item
        // exists.
        QCOMPARE(QtKvlDeviceTreeItemModel::warningToolTip(info), toolTip);

        const QList<QStandardItem *> items = model.createRowItems(device);
        model.appendRow(items);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Stage"));
        // The device can be found from any cell tried, not just the one with the name: this index
        // is in column 2.
        QCOMPARE(QtKvlDeviceTreeItemModel::deviceOfIndex(model.index(0, 2)), device);
        QCOMPARE(model.index(0, 1).data(Qt::ToolTipRole).toString(), toolTip);
        // The warning icon and the tool tip come and go together. The icon in column 3 follows
        // presence instead, so an inactive device that is plugged in has one as well.
        QCOMPARE(model.index(0, 1).data(Qt::DecorationRole).isValid(), !toolTip.isEmpty());
        QCOMPARE(model.index(0, 3).data(Qt::DecorationRole).isValid(), plugged);
        // The device has no followers, so its badge cell holds no data at all instead of a zero.
        QVERIFY(!model.index(0, 2).data().isValid());

        // The site moves to where the device is: the location warning goes.
        if (plugged && elsewhere) {
            hw.writeSite(lat, lon);
            // The row is updated in place, and refreshRow takes in the new site without another
            // call to refreshSite.
            model.refreshRow(model.index(0, 0), device);
            QVERIFY(!model.index(0, 1).data(Qt::ToolTipRole).toString().contains(QStringLiteral("location")));
            // In the row with both warnings the clock is still an hour behind, so the icon stays;
            // with a drift of 0 the location was the only cause and the icon goes.
            QCOMPARE(model.index(0, 1).data(Qt::DecorationRole).isValid(), drift != 0);
        }
    }

    // The device's clock in whole seconds against the computer's at some
    // millisecond of its second: ahead and behind are judged alike.
    void clockTolerance_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("msec");
        QTest::addColumn<bool>("differs");
        QTest::newRow("same") << 0 << 0 << false;
        QTest::newRow("same, late in the second") << 0 << 999 << false;
        QTest::newRow("60 ahead") << 60 << 0 << false;
        QTest::newRow("60 ahead, late in the second") << 60 << 999 << false;
        QTest::newRow("60 behind") << -60 << 0 << false;
        // The computer's milliseconds are dropped before comparing. Here the true gap is 60.999
        // seconds and still passes as 60, while 61 ahead at 999 milliseconds is truly 60.001 apart
        // and counts as 61.
        QTest::newRow("60 behind, late in the second") << -60 << 999 << false;
        QTest::newRow("61 ahead") << 61 << 0 << true;
        QTest::newRow("61 ahead, mid-second") << 61 << 500 << true;
        QTest::newRow("61 ahead, late in the second") << 61 << 999 << true;
        QTest::newRow("61 behind") << -61 << 0 << true;
        QTest::newRow("61 behind, mid-second") << -61 << 500 << true;
        QTest::newRow("a day") << 86400 << 250 << true;
    }
    void clockTolerance()
    {
        QFETCH(int, seconds);
        QFETCH(int, msec);
        QFETCH(bool, differs);
        // A fixed moment is used in place of the current time, so the milliseconds are exactly
        // those of the row.
        const QDateTime second(QDate(2026, 3, 1), QTime(12, 0, 0));
        QCOMPARE(QtKvlDeviceTreeItemModel::clockDiffers(second.addSecs(seconds), second.addMSecs(msec)), differs);
    }

    // Names, follower counts and states of followers.
    void followerRows()
    {
        HardwareSetUp hw;
        QVERIFY(hw.enumerateAndOpen());
        auto config = devicetreetest::newConfig();
        CSAControllerDevice *leader = devicetreetest::addController(*config, QStringLiteral("Leader"), QString());
        auto *touch = new CSATouchDevice(1, QString());
        auto *named = new CSATouchDevice(0, QStringLiteral("Bar"));
        auto *node = new CSASubDevice(leader, QStringLiteral("Node"), QString());
        leader->addFollower(touch, -1);
        leader->addFollower(named, -1);
        leader->addFollower(node, -1);

        QtKvlDeviceTreeItemModel model;
        // The leader's row has to be in the model first, since the follower rows are hung below
        // its first item. The model takes ownership of the items appended to it.
        model.appendRow(model.createRowItems(leader));
        QStandardItem *top = model.item(0, 0);
        for (int i = 0; i < leader->followerCount(); ++i)
            top->appendRow(model.createRowItems(leader->followerAt(i)));
        // The badge shows the number of followers as text.
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("3"));
        const QModelIndex parent = model.index(0, 0);
        // A touch device without a name is shown under the name of its kind.
        QCOMPARE(model.index(0, 0, parent).data().toString(), CSATouchDevice::touchDeviceKindName(1));
        QCOMPARE(model.index(1, 0, parent).data().toString(), QStringLiteral("Bar"));
        QCOMPARE(model.index(2, 0, parent).data().toString(), QStringLiteral("Node"));
        for (int i = 0; i < 3; ++i) {
            // Followers, and a null device, give a default row info: no presence, no connection
            // and no warning of their own.
            QCOMPARE(model.rowInfo(leader->followerAt(i)), sDeviceRowInfo());
            QVERIFY(!model.index(i, 2, parent).data().isValid());
        }
        QCOMPARE(model.rowInfo(nullptr), sDeviceRowInfo());

        // Flags: only top-level rows drag and take drops; nothing edits.
        const Qt::ItemFlags childFlags = model.flags(model.index(0, 0, parent));
        const Qt::ItemFlags topFlags = model.flags(model.index(0, 0));
        QVERIFY(!(childFlags & (Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEditable)));
        QVERIFY(childFlags & Qt::ItemIsSelectable);
        QVERIFY(topFlags & Qt::ItemIsDragEnabled);
        QVERIFY(topFlags & Qt::ItemIsDropEnabled);
        QVERIFY(!(topFlags & Qt::ItemIsEditable));
    }

    void deviceIcons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("icon");
        // Each entry is kind, family and expected icon. For kind 0, families 4 and 5 share icon
        // 125, and a family outside 0 to 5 falls back to 213. Kind 1 gives 130 for both families
        // tried, while kind 2 does depend on the family.
        const int rows[][3] = {{0, 0, 126}, {0, 1, 127}, {0, 2, 128}, {0, 3, 124}, {0, 4, 125}, {0, 5, 125},
                               {0, 6, 213}, {0, -1, 213}, {1, 0, 130}, {1, 5, 130}, {2, 5, 125}, {2, 0, 123}};
        for (const auto &r : rows)
            QTest::addRow("kind %d family %d", r[0], r[1]) << r[0] << r[1] << r[2];
    }
    void deviceIcons()
    {
        QFETCH(int, kind);
        QFETCH(int, family);
        QFETCH(int, icon);
        QCOMPARE(QtKvlDeviceTreeItemModel::deviceIconId(kind, family), icon);
    }

    // Payload bytes: one big-endian 32-bit row number per row, each row once.
    void payload_data()
    {
        QTest::addColumn<QList<int>>("selectedRows");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one row") << QList<int>{2} << QByteArray::fromHex("00000002");
        QTest::newRow("two rows, order kept") << QList<int>{3, 0} << QByteArray::fromHex("0000000300000000");
        // An empty selection still yields a data object, but one without any format.
        QTest::newRow("none") << QList<int>{} << QByteArray();
    }
    void payload()
    {
        QFETCH(QList<int>, selectedRows);
        QFETCH(QByteArray, bytes);
        QtKvlDeviceTreeItemModel model;
        // Rows without a device are enough, because the payload carries row numbers and nothing of
        // the devices.
        for (int i = 0; i < 4; ++i)
            model.appendRow(model.createRowItems(nullptr));
        QModelIndexList indexes;
        for (int row : selectedRows) {
            // A selected row arrives as four indexes, one per column, as it does from a view that
            // selects whole rows. Rows 3 and 0 thus make eight indexes but only two numbers, eight
            // bytes.
            for (int c = 0; c < 4; ++c)
                indexes << model.index(row, c);
        }
        // The caller owns the returned data.
        std::unique_ptr<QMimeData> data(model.mimeData(indexes));
        QCOMPARE(data->data(QStringLiteral("drop_device_data")), bytes);
        QCOMPARE(data->formats().isEmpty(), selectedRows.isEmpty());
        QCOMPARE(model.mimeTypes(), QStringList{QStringLiteral("drop_device_data")});
    }

    void drops_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("row");
        // A view passes a row with no parent for a drop between rows, a row of -1 with a parent
        // for one onto an item, and -1 with no parent for empty space.
        QTest::addColumn<int>("parentRow"); // -1: none
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("moved"); // empty: no signal
        QTest::addColumn<int>("dest");
        const QByteArray one = QByteArray::fromHex("00000001");
        QTest::newRow("between rows") << one << int(Qt::MoveAction) << 3 << -1 << true << QList<int>{1} << 3;
        QTest::newRow("onto a row") << one << int(Qt::MoveAction) << -1 << 2 << true << QList<int>{1} << 2;
        // With neither a row nor a parent the destination is the row count, 4.
        QTest::newRow("below the last") << one << int(Qt::MoveAction) << -1 << -1 << true << QList<int>{1} << 4;
        QTest::newRow("copy action") << one << int(Qt::CopyAction) << 0 << -1 << true << QList<int>{1} << 0;
        // The ignore action is reported as handled, but no signal is sent.
        QTest::newRow("ignore") << one << int(Qt::IgnoreAction) << 0 << -1 << true << QList<int>{} << 0;
        // The three numbers read as 9, -1 and 2. The model has rows 0 to 3, so only 2 is left and
        // the drop goes on with it.
        QTest::newRow("out-of-range rows dropped")
            << QByteArray::fromHex("00000009ffffffff00000002") << int(Qt::MoveAction) << 0 << -1 << true
            << QList<int>{2} << 0;
        // The single number is 99, so no valid row remains and the drop is refused, as it is for
        // an empty payload.
        QTest::newRow("only out-of-range") << QByteArray::fromHex("00000063") << int(Qt::MoveAction) << 0 << -1
                                           << false << QList<int>{} << 0;
        // Five bytes hold one whole number, 3; the odd byte after it is ignored.
        QTest::newRow("torn last value") << QByteArray::fromHex("0000000300") << int(Qt::MoveAction) << 0 << -1
                                         << true << QList<int>{3} << 0;
        QTest::newRow("empty") << QByteArray() << int(Qt::MoveAction) << 0 << -1 << false << QList<int>{} << 0;
    }
    void drops()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, action);
        QFETCH(int, row);
        QFETCH(int, parentRow);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, moved);
        QFETCH(int, dest);
        QtKvlDeviceTreeItemModel model;
        for (int i = 0; i < 4; ++i)
            model.appendRow(model.createRowItems(nullptr));
        QSignalSpy spy(&model, &QtKvlDeviceTreeItemModel::moveDevices);
        QMimeData data;
        data.setData(QStringLiteral("drop_device_data"), bytes);
        const QModelIndex parent = parentRow >= 0 ? model.index(parentRow, 0) : QModelIndex();
        QCOMPARE(model.dropMimeData(&data, Qt::DropAction(action), row, 0, parent), accepted);
        // One drop sends one signal with all of its rows, or none when nothing is to move.
        QCOMPARE(spy.count(), moved.isEmpty() ? 0 : 1);
        if (!moved.isEmpty()) {
            QCOMPARE(spy.at(0).at(0).value<QList<int>>(), moved);
            QCOMPARE(spy.at(0).at(1).toInt(), dest);
        }
        // Another format is refused.
        QMimeData other;
        other.setData(QStringLiteral("drop_scene_data"), bytes);
        QVERIFY(!model.dropMimeData(&other, Qt::MoveAction, row, 0, parent));
    }
};

QTEST_MAIN(TestDeviceTreeModel)
#include "tst_devicetreemodel.moc"
