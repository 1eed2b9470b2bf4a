// The stand-alone scene tree: zone and scene rows, the "drop_scene_data"
// payload, the one-zone selection, zone clicks, the write mark and its
// clicks, collapsed zones across a rebuild and scenes that disappear.

#include "SceneTreeTestSupport.h"

#include "QtKvlSASceneTreeItem.h"

#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using scenetreetest::SceneSetUp;

// Each test builds its own SceneSetUp before the tree, so the tree is destroyed first, while the
// scenes and zones its rows point to still exist. The order is the same throughout: wire the tree
// to the set, then fill it, then read the model.
class TestSASceneTree : public QObject
{
    Q_OBJECT

    static QList<CSceneArchi *> names(const QList<CSceneArchi *> &list) { return list; }

private slots:
    void rows()
    {
        SceneSetUp set;
        QtKvlSASceneTree tree;
        set.wire(tree);
        set.fill(tree);
        QAbstractItemModel *m = tree.model();
        QCOMPARE(m->rowCount(), 2);
        const QModelIndex z1 = m->index(0, 0);
        QCOMPARE(z1.data().toString(), QStringLiteral("Z1"));
        // Column 2 is asked here, and column 1 for scene B below, to pin that the zone or scene is
        // found from cells other than the name's.
        QCOMPARE(QtKvlSASceneTreeItem::zoneOfIndex(m->index(0, 2)), set.zones[0].get());
        QCOMPARE(m->rowCount(z1), 2);
        QCOMPARE(m->index(0, 0, z1).data().toString(), QStringLiteral("A"));
        QVERIFY(m->index(0, 1, z1).data().isValid());   // a timeline scene's duration
        QVERIFY(!m->index(1, 1, z1).data().isValid());  // none for a DALI sequence
        QCOMPARE(QtKvlSASceneTreeItem::sceneOfIndex(m->index(1, 1, z1)), set.scene(QStringLiteral("B")));
        QVERIFY(tree.isExpanded(z1));
        // With no flags at all a zone row can't be selected through the view. Choosing a whole
        // zone therefore goes through onItemClicked, as oneZoneSelection shows.
        QCOMPARE(m->flags(z1), Qt::ItemFlags(Qt::NoItemFlags));
        QVERIFY(m->flags(m->index(0, 0, z1)) & Qt::ItemIsDragEnabled);
        // No current page: no write mark anywhere.
        QVERIFY(!m->index(0, 2).data(Qt::DecorationRole).isValid());
        QVERIFY(!m->index(0, 2, z1).data(Qt::DecorationRole).isValid());
    }

    // Pins the payload byte for byte, since the drop side decodes it on its own: a quint32 count,
    // then the uuids in the order the scenes were first met. A payload cut by three bytes still
    // holds B's whole uuid, yet decoding must give an empty list and not a partial one.
    void payload()
    {
        SceneSetUp set;
        QtKvlSASceneTree tree;
        set.wire(tree);
        set.fill(tree);
        QAbstractItemModel *m = tree.model();
        const QModelIndex z1 = m->index(0, 0);
        QModelIndexList indexes;
        // A selected row arrives as one index per column. B's three cells and then A twice make
        // five indexes, which must shrink to two scenes, B before A, although A stands first in
        // the tree.
        for (int c = 0; c < 3; ++c)
            indexes << m->index(1, c, z1);
        indexes << m->index(0, 0, z1) << m->index(0, 0, z1);
        std::unique_ptr<QMimeData> data(m->mimeData(indexes));
        QByteArray expected;
        {
            QDataStream out(&expected, QIODevice::WriteOnly);
            out << quint32(2) << set.scene(QStringLiteral("B"))->getUuid() << set.scene(QStringLiteral("A"))->getUuid();
        }
        const QByteArray bytes = data->data(QStringLiteral("drop_scene_data"));
        QCOMPARE(bytes, expected);
        // QDataStream writes big-endian by default, so the count 2 is 00 00 00 02. This check does
        // not depend on the stream used to build the expected bytes.
        QCOMPARE(bytes.left(4), QByteArray::fromHex("00000002"));
        QCOMPARE(QtKvlSASceneTreeItem::decodeScenes(bytes),
                 (QStringList{set.scene(QStringLiteral("B"))->getUuid(), set.scene(QStringLiteral("A"))->getUuid()}));
        // An empty index list must still give a real QMimeData object, because the next line
        // dereferences it.
        std::unique_ptr<QMimeData> none(m->mimeData({}));
        QVERIFY(none->formats().isEmpty());
        // Damaged payloads give nothing.
        QVERIFY(QtKvlSASceneTreeItem::decodeScenes(bytes.left(bytes.size() - 3)).isEmpty());
        // The count claims 4294967295 scenes and no data follows, so decoding has to stop at the
        // missing data and not rely on the count.
        QVERIFY(QtKvlSASceneTreeItem::decodeScenes(QByteArray::fromHex("ffffffff")).isEmpty());
        QVERIFY(QtKvlSASceneTreeItem::decodeScenes(QByteArray()).isEmpty());
    }

    // A selection stays within one zone: the zone selected first wins, and rows of another zone
    // are dropped again. The zone click is the exception that replaces the selection.
    void oneZoneSelection()
    {
        SceneSetUp set;
        QtKvlSASceneTree tree;
        set.wire(tree);
        set.fill(tree);
        QAbstractItemModel *m = tree.model();
        const QModelIndex z1 = m->index(0, 0);
        const QModelIndex z2 = m->index(1, 0);
        QSignalSpy spy(&tree, &QtKvlSASceneTree::selectionChanged);
        auto *sel = tree.selectionModel();
        sel->select(m->index(1, 0, z1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(tree.selectedScenes(), QList<CSceneArchi *>{set.scene(QStringLiteral("B"))});
        // Select without Clear adds to the selection, so the selection model alone would now hold
        // B and a scene of Z2. The tree has to take the second row back itself.
        sel->select(m->index(0, 0, z2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(tree.selectedScenes(), QList<CSceneArchi *>{set.scene(QStringLiteral("B"))});
        QVERIFY(!sel->isSelected(m->index(0, 0, z2)));
        // A lower bound, so the test doesn't fix how many signals it costs to take back the
        // refused row.
        QVERIFY(spy.count() >= 2);

        // A zone click selects all its scenes and nothing else.
        tree.onItemClicked(z1);
        QCOMPARE(tree.selectedScenes(),
                 (QList<CSceneArchi *>{set.scene(QStringLiteral("A")), set.scene(QStringLiteral("B"))}));
        // Two rows, not three: B was already selected and isn't counted twice, and the zone's own
        // row isn't part of the selection.
        QCOMPARE(sel->selectedRows().size(), 2);

        // Scenes that disappear leave the list; when none remains, signal.
        set.hidden = {set.scene(QStringLiteral("A")), set.scene(QStringLiteral("B"))};
        set.fill(tree);
        // Counted after the refill, so signals sent while the rows were rebuilt don't matter. The
        // one signal expected below belongs to onTreeUpdate.
        const int before = spy.count();
        tree.onTreeUpdate();
        QVERIFY(tree.selectedScenes().isEmpty());
        QCOMPARE(spy.count(), before + 1);
    }

    void collapsedZoneStays()
    {
        SceneSetUp set;
        QtKvlSASceneTree tree;
        set.wire(tree);
        set.fill(tree);
        // Zones start expanded, so collapsing Z2 is the state that a rebuild could lose. Z1 is
        // checked as well, to show that the state is kept zone by zone. The indexes are fetched
        // anew after the second fill, as old ones may be stale by then.
        tree.collapse(tree.model()->index(1, 0));
        set.fill(tree);
        QVERIFY(tree.isExpanded(tree.model()->index(0, 0)));
        QVERIFY(!tree.isExpanded(tree.model()->index(1, 0)));
    }

    // The write mark of scene "C" (zone Z2) and of zone Z2's row.
    void writeMark_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("page");        // "none", "empty", "Z1", "Z2" (what the current page holds)
        QTest::addColumn<bool>("linkedElsewhere"); // Z2 held on page 2 while page 1 is current
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("sceneMark");
        QTest::addColumn<bool>("zoneMark");
        QTest::newRow("no page") << 0 << "none" << false << false << false << false;
        QTest::newRow("empty page") << 0 << "empty" << false << false << true << true;
        QTest::newRow("page of another zone") << 0 << "Z1" << false << false << false << false;
        // The two marks differ here: C is already on the page, so writing it again is not offered,
        // while the zone's row still keeps its mark.
        QTest::newRow("page of the scene's zone, scene held") << 0 << "Z2" << false << false << false << true;
        // The current page is empty but still refused, because pages stand for zones in this test
        // and Z2 already lives on the second page.
        QTest::newRow("zone on another page") << 0 << "empty" << true << false << false << false;
        // Same pages as the row before; the device type alone lifts the refusal. The next row
        // shows that a locked page takes the marks away again.
        QTest::newRow("zone on another page, type 4") << 4 << "empty" << true << false << true << true;
        QTest::newRow("zone on another page, type 4, locked") << 4 << "empty" << true << true << false << false;
    }
    void writeMark()
    {
        QFETCH(int, deviceType);
        QFETCH(QString, page);
        QFETCH(bool, linkedElsewhere);
        QFETCH(bool, locked);
        QFETCH(bool, sceneMark);
        QFETCH(bool, zoneMark);
        SceneSetUp set(deviceType);
        // Set for all rows of the table. Without it, holding Z2 on the second page would not bind
        // the zone to that page.
        set.device->setPagesAreZones(1);
        CSADevicePage *first = set.device->pageAt(0);
        if (page == QLatin1String("Z1"))
            set.hold(0, QStringLiteral("A"));
        if (page == QLatin1String("Z2"))
            set.hold(0, QStringLiteral("C"));
        // C2 ties Z2 to the second page without putting C itself on a page, so C's mark is not
        // lost merely because C is held. It is hidden to get no row of its own in the tree.
        if (linkedElsewhere) {
            // Another scene of Z2 on the second page.
            set.addScene(set.zones[1].get(), QStringLiteral("C2"), 0);
            set.hold(1, QStringLiteral("C2"));
            set.hidden << set.scene(QStringLiteral("C2"));
        }
        // Lock and current page are settled before the tree is filled, so the marks are read from
        // a tree built for this state.
        first->setLocked(locked);
        set.currentPage = page == QLatin1String("none") ? nullptr : first;
        QtKvlSASceneTree tree;
        set.wire(tree);
        set.fill(tree);
        QAbstractItemModel *m = tree.model();
        const QModelIndex z2 = m->index(1, 0);
        QCOMPARE(m->index(0, 2, z2).data(Qt::DecorationRole).isValid(), sceneMark);
        QCOMPARE(m->index(1, 2).data(Qt::DecorationRole).isValid(), zoneMark);
    }

    // Column 2 clicks write onto the current page when its zone allows.
    void writeClicks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("sceneWrites");
        QTest::addColumn<int>("zoneWrites");
        QTest::newRow("empty page") << "empty" << 1 << 1;
        // Pages are not switched to zones in this test, so the refusal comes from scene A of Z1,
        // which the current page already holds.
        QTest::newRow("page of another zone") << "Z1" << 0 << 0;
        QTest::newRow("no page") << "none" << 0 << 0;
    }
    void writeClicks()
    {
        QFETCH(QString, page);
        QFETCH(int, sceneWrites);
        QFETCH(int, zoneWrites);
        SceneSetUp set;
        if (page == QLatin1String("Z1"))
            set.hold(0, QStringLiteral("A"));
        set.currentPage = page == QLatin1String("none") ? nullptr : set.device->pageAt(0);
        QtKvlSASceneTree tree;
        set.wire(tree);
        set.fill(tree);
        QSignalSpy scenes(&tree, &QtKvlSASceneTree::writeScene);
        QSignalSpy zones(&tree, &QtKvlSASceneTree::writeAreaScenes);
        QAbstractItemModel *m = tree.model();
        const QModelIndex z2 = m->index(1, 0);
        // The scene's cell is clicked first, then the zone's. Counts of 1 and 1 therefore also
        // prove that neither click sends the other's signal.
        tree.onItemClicked(m->index(0, 2, z2));
        tree.onItemClicked(m->index(1, 2));
        QCOMPARE(scenes.count(), sceneWrites);
        QCOMPARE(zones.count(), zoneWrites);
        // Reading the first recorded signal needs one to exist; in the refused rows the spy's list
        // is empty.
        if (sceneWrites) {
            QCOMPARE(scenes.at(0).at(0).value<CSceneArchi *>(), set.scene(QStringLiteral("C")));
            QCOMPARE(scenes.at(0).at(2).toInt(), -1);
        }
    }
};

QTEST_MAIN(TestSASceneTree)
#include "tst_sascenetree.moc"
