// The Ethernet DMX target table lists the Art-Net ports and sACN universes
// of network devices, one row each, and gives them back with the ticks the
// user clicked.

#include "OutputTestSupport.h"

#include "../../common/widgets/KitTestSupport.h"

#include "QKvlEdmxModel.h"
#include "QKvlEdmxModelItemDelegate.h"
#include "QKvlEdmxTableView.h"

#include "Frlk_ConfigurableSacnInterface.h"
#include "Frlk_EthernetInterface.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

using namespace frlktest;
using namespace outputtest;

namespace {

sEdmxTarget target(int kind, const char *name, const char *address, int index, bool ticked = false)
{
    sEdmxTarget t;
    t.kind = kind;
    t.name = QString::fromLatin1(name);
    t.address = QString::fromLatin1(address);
    t.targetIndex = index;
    t.ticked = ticked;
    return t;
}

// What the add-universe dialog collects: every Art-Net port and sACN
// universe of the detected devices with an Ethernet interface.
QList<sEdmxTarget> networkTargets(HardwareOutputManager *m)
{
    QList<sEdmxTarget> list;
    for (Frlk_Device *d : m->connectedDeviceList()) {
        Frlk_EthernetInterface *ethernet = m->ethernetInterface(d);
        if (!ethernet)
            continue;
        const QString name = QString::fromStdString(d->getName().toUtf8());
        const QString address = QString::fromStdString(ethernet->getIpAddress().toString());
        if (Frlk_ArtNetInterface *artNet = m->artNetInterface(d)) {
            for (int p = 0; p < artNet->getPortCount(); ++p)
                list << target(sEdmxTarget::ArtNetPort, "", "", artNet->getPortUniverse(p));
        }
        if (Frlk_ConfigurableSacnInterface *sacn = m->configurableSacnInterface(d)) {
            for (int u = 0; u < sacn->getUniverseCount(); ++u)
                list << target(sEdmxTarget::SacnUniverse, "", "", u);
        }
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].name.isEmpty()) {
                list[i].name = name;
                list[i].address = address;
            }
        }
    }
    return list;
}

} // namespace

class TestEdmxTable : public QObject
{
    Q_OBJECT

    KitTestStyle *style = nullptr;

    // Clicks the tick square of a row.
    static void clickTick(QKvlEdmxTableView &view, int row)
    {
        const QRect cell = view.visualRect(view.model()->index(row, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QKvlEdmxModelItemDelegate::tickSquare(cell).center());
    }

    static QList<sEdmxTarget> three()
    {
        return {target(sEdmxTarget::ArtNetPort, "Node A", "10.0.0.2", 0),
                target(sEdmxTarget::ArtNetPort, "Node A", "10.0.0.2", 3),
                target(sEdmxTarget::SacnUniverse, "Stage box", "10.0.0.9", 1)};
    }

private slots:
    void initTestCase()
    {
        style = new KitTestStyle;
        QApplication::setStyle(style);
    }

    void emptyTableHasItsHeaders()
    {
        QKvlEdmxTableView view;
        view.setTargets({});
        QCOMPARE(view.objectName(), QStringLiteral("QStandAloneView"));
        QCOMPARE(view.model()->rowCount(), 0);
        QCOMPARE(view.model()->columnCount(), 3);
        QStringList headers;
        for (int c = 0; c < 3; ++c)
            headers << view.model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{QStringLiteral("Name"), QStringLiteral("Address"),
                                       QStringLiteral("Target index")}));
        QVERIFY(view.targets().isEmpty());
        QVERIFY(!view.verticalHeader()->isVisible());
        QCOMPARE(view.selectionMode(), QAbstractItemView::NoSelection);
    }

    void rowsShowTheRecords()
    {
        QKvlEdmxTableView view;
        view.setTargets(three());
        QAbstractItemModel *m = view.model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("Node A"));
        QCOMPARE(m->index(1, 0).data(Qt::UserRole).toInt(), int(sEdmxTarget::ArtNetPort));
        QCOMPARE(m->index(2, 0).data(Qt::UserRole).toInt(), int(sEdmxTarget::SacnUniverse));
        QCOMPARE(m->index(2, 1).data().toString(), QStringLiteral("10.0.0.9"));
        QCOMPARE(m->index(1, 2).data().toInt(), 4);
        QCOMPARE(m->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(m->flags(m->index(0, 0)), Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        QCOMPARE(m->flags(m->index(0, 2)), Qt::ItemIsEnabled);
        QCOMPARE(m->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(m->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(view.targets(), three());
    }

    // Ticks as the user clicks them, and as a caller sets them.
    void ticks_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("checkedSets"); // rows set to Checked by setData
        QTest::addColumn<QList<bool>>("ticked");
        QTest::newRow("second row clicked once") << QList<int>{1} << QList<int>{} << QList<bool>{false, true, false};
        QTest::newRow("clicked twice: unticked") << QList<int>{1, 1} << QList<int>{} << QList<bool>{false, false, false};
        QTest::newRow("two rows") << QList<int>{0, 2} << QList<int>{} << QList<bool>{true, false, true};
        QTest::newRow("set checked twice stays checked")
            << QList<int>{} << QList<int>{2, 2} << QList<bool>{false, false, true};
    }
    void ticks()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, checkedSets);
        QFETCH(QList<bool>, ticked);
        QKvlEdmxTableView view;
        view.resize(420, 160);
        view.setTargets(three());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy changed(view.model(), &QAbstractItemModel::dataChanged);
        for (int row : clicks)
            clickTick(view, row);
        for (int row : checkedSets)
            QVERIFY(view.model()->setData(view.model()->index(row, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(changed.size(), clicks.size() + checkedSets.size());
        const QList<sEdmxTarget> back = view.targets();
        QCOMPARE(back.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(back.at(i).ticked, ticked.at(i));
            QCOMPARE(back.at(i).targetIndex, three().at(i).targetIndex);
        }
        // Clicking the name beside the square ticks nothing.
        const QRect cell = view.visualRect(view.model()->index(0, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.right() - 4, cell.center().y()));
        QCOMPARE(view.targets().at(0).ticked, ticked.at(0));

        // A new fill starts unticked.
        view.setTargets(three());
        for (const sEdmxTarget &t : view.targets())
            QVERIFY(!t.ticked);
    }

    // The simulator's Art-Net node and sACN device fill the table; the
    // square of a ticked row shows the ticked glyph in the style's colour.
    void networkNodesFillTheTable()
    {
        QTemporaryDir dir;
        TestHost host;
        TestFrame frame;
        HardwareOutputManager *manager = freshManager(dir, &host, &frame);
        ferrolink::sim::SimDeviceConfig node = networkConfig(701, "10.0.0.21");
        node.interfaces = {Frlk_IT_Identity, Frlk_IT_Ethernet, Frlk_IT_DmxInOut, Frlk_IT_ArtNet};
        node.dmxUniverseCount = 2;
        node.name = L"Art-Net node";
        ferrolink::sim::SimDeviceConfig box = networkConfig(702, "10.0.0.22");
        box.interfaces = {Frlk_IT_Identity, Frlk_IT_Ethernet, Frlk_IT_DmxInOut, Frlk_IT_ConfigurableSacn};
        box.dmxUniverseCount = 3;
        box.name = L"sACN box";
        ferrolink::sim::plug(node);
        ferrolink::sim::plug(box);
        QVERIFY(enumerate());
        manager->onEndEnumeration();
        const QList<sEdmxTarget> found = networkTargets(manager);
        QCOMPARE(found.size(), 5);

        QKvlEdmxTableView view;
        view.resize(460, 200);
        view.setTargets(found);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        clickTick(view, 3);
        const QList<sEdmxTarget> back = view.targets();
        QCOMPARE(back.size(), 5);
        int artNet = 0;
        int sacn = 0;
        for (int i = 0; i < back.size(); ++i) {
            artNet += back.at(i).kind == sEdmxTarget::ArtNetPort;
            sacn += back.at(i).kind == sEdmxTarget::SacnUniverse;
            QCOMPARE(back.at(i).ticked, i == 3);
            QCOMPARE(back.at(i).address.isEmpty(), false);
        }
        QCOMPARE(artNet, 2);
        QCOMPARE(sacn, 3);

        const QImage shot = view.grab().toImage();
        const QRect square =
            QKvlEdmxModelItemDelegate::tickSquare(view.visualRect(view.model()->index(3, 0)))
                .translated(view.viewport()->pos());
        QCOMPARE(QColor(shot.pixel(square.topLeft() + QPoint(1, 1))), style->color(49));
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
    }
};

QTEST_MAIN(TestEdmxTable)
#include "tst_edmxtable.moc"
