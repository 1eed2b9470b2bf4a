// The scene table of a stand-alone page: column sets, row texts, entries
// found through the row's entry (never by position), removal and moves as
// undo steps that restore the order, payload scenes and the zone test, and
// drops refused from anywhere but the scene tree; a row dragged by its
// header in the page tabs stays selected, and the properties panel follows
// it through the move and its undo.

#include "DragByMouse.h"
#include "PageViewsTestSupport.h"
#include "SceneTreeTestSupport.h"
#include "TestScreenshots.h"

#include "KvlUndoStack.h"
#include "QStandAloneModel.h"
#include "QStandAloneTableView.h"
#include "QTabWidgetStandAlone.h"
#include "QtKvlSASceneTreeItem.h"
#include "QtKvlStandAloneManager.h"

#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using scenetreetest::SceneSetUp;

namespace scenetabletest {

inline QStringList rowTexts(const QAbstractItemModel *m, int row)
{
    QStringList texts;
    for (int c = 0; c < m->columnCount(); ++c)
        texts << m->index(row, c).data().toString();
    return texts;
}

inline QStringList entryNames(CSADevicePage *page)
{
    QStringList names;
    for (int i = 0; i < page->sceneCount(); ++i)
        names << page->sceneAt(i)->scene()->getName();
    return names;
}

// The entry of the table's first selected row, as the user sees it.
inline CSAConfigScene *selectedEntry(const QStandAloneTableView &table)
{
    const QModelIndexList rows = table.selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : QStandAloneModel::entryOfIndex(rows.first());
}

// Drags the header of row `from` by mouse and lets go over row `to`, past
// its middle in the direction of the drag.
inline void dragRowHeader(QStandAloneTableView &table, int from, int to)
{
    QHeaderView *header = table.verticalHeader();
    QWidget *viewport = header->viewport();
    const int x = header->width() / 2;
    const QPoint start(x, header->sectionViewportPosition(from) + header->sectionSize(from) / 2);
    const int target = header->sectionViewportPosition(to);
    const QPoint end(x, to > from ? target + header->sectionSize(to) * 3 / 4 : target + header->sectionSize(to) / 4);
    testsupport::pressMoveRelease(viewport, start, end);
}

} // namespace scenetabletest

class TestSceneTable : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    void columns_data()
    {
        QTest::addColumn<bool>("native");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("native rules") << true << QStringList{QString(), QStringLiteral("Duration"), QStringLiteral("Loop")};
        QTest::newRow("program rules") << false
                                       << QStringList{QString(), QStringLiteral("Duration"), QStringLiteral("Loop"),
                                                      QStringLiteral("Jump to"), QStringLiteral("Clock"),
                                                      QStringLiteral("Port")};
    }
    void columns()
    {
        QFETCH(bool, native);
        QFETCH(QStringList, headers);
        SceneSetUp set;
        set.device->setNativeTsa(native);
        QStandAloneTableView table;
        QCOMPARE(table.model()->columnCount(), 3);
        table.setPage(set.device->pageAt(0));
        QStringList shown;
        for (int c = 0; c < table.model()->columnCount(); ++c)
            shown << table.model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, headers);
        QCOMPARE(table.sceneModel()->column(QStandAloneModel::JumpColumn), native ? -1 : 3);
    }

    void rows()
    {
        SceneSetUp set;
        set.hold(0, QStringLiteral("A"));
        set.hold(0, QStringLiteral("B"));
        CSADevicePage *page = set.device->pageAt(0);
        page->sceneAt(0)->setLoop(0);
        page->sceneAt(0)->setJumpMode(CSAConfigScene::JumpNext);
        page->sceneAt(1)->setLoop(3);
        page->sceneAt(1)->setJumpMode(CSAConfigScene::JumpToScene);
        page->sceneAt(1)->setJumpScene(page->sceneAt(0));
        QStandAloneTableView table;
        table.setPage(page);
        const QAbstractItemModel *m = table.model();
        QCOMPARE(m->rowCount(), 2);
        QStringList a = scenetabletest::rowTexts(m, 0);
        QCOMPARE(a.at(0), QStringLiteral("A"));
        QCOMPARE(a.mid(2), (QStringList{QString(), QStringLiteral("Next"), QString(), QString()}));
        QStringList b = scenetabletest::rowTexts(m, 1);
        QCOMPARE(b.at(0), QStringLiteral("B"));
        QCOMPARE(b.at(3), QStringLiteral("A"));
        QCOMPARE(m->headerData(1, Qt::Vertical).toString(), QStringLiteral("02"));
        QCOMPARE(QStandAloneModel::entryOfIndex(m->index(1, 4)), page->sceneAt(1));
        QVERIFY(!(m->flags(m->index(0, 0)) & (Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled)));
        QCOMPARE(m->data(m->index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QVERIFY(!m->data(m->index(0, 0), Qt::DecorationRole).isValid());
    }

    void selectionRemovalAndMoves()
    {
        QtKvlStandAloneManager manager; // the move command goes through it
        SceneSetUp set;
        set.addScene(set.zones[0].get(), QStringLiteral("A2"), 0);
        set.addScene(set.zones[0].get(), QStringLiteral("A3"), 0);
        for (const char *name : {"A", "B", "A2", "A3"})
            set.hold(0, QString::fromLatin1(name));
        CSADevicePage *page = set.device->pageAt(0);
        QStandAloneTableView table;
        table.setPage(page);
        table.selectRow(2);
        QCOMPARE(table.selectedScenes(), QList<CSAConfigScene *>{page->sceneAt(2)});
        // The same page again keeps the row; another page clears it.
        table.setPage(page);
        QCOMPARE(table.selectedScenes(), QList<CSAConfigScene *>{page->sceneAt(2)});

        QSignalSpy keys(&table, &QStandAloneTableView::deleteKeyEvent);
        QTest::keyClick(&table, Qt::Key_Delete);
        QTest::keyClick(&table, Qt::Key_Backspace);
        QCOMPARE(keys.count(), 2);

        const QStringList before = scenetabletest::entryNames(page);
        table.selectRow(1);
        table.onRemoveScenesAction();
        QCOMPARE(scenetabletest::entryNames(page), (QStringList{QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("A3")}));
        QCOMPARE(undoStack()->count(), 1);
        undoLast();
        QCOMPARE(scenetabletest::entryNames(page), before);

        // Row 1 moved to position 3 by its header: one step, row 3 selected.
        table.setPage(page);
        table.verticalHeader()->moveSection(0, 2);
        QCOMPARE(scenetabletest::entryNames(page),
                 (QStringList{QStringLiteral("B"), QStringLiteral("A2"), QStringLiteral("A"), QStringLiteral("A3")}));
        QCOMPARE(undoStack()->count(), 1);
        undoLast();
        QCOMPARE(scenetabletest::entryNames(page), before);

        // Remove all, then undo: the order comes back exactly.
        table.setPage(page);
        table.onRemoveAllScenesClicked();
        QCOMPARE(page->sceneCount(), 0);
        undoLast();
        QCOMPARE(scenetabletest::entryNames(page), before);
        table.setPage(set.device->pageAt(1));
        QVERIFY(table.selectedScenes().isEmpty());
    }

    void dragRowByHeader_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first below the third") << 0 << 2 << QStringList{"B", "C", "A", "D"};
        QTest::newRow("last above the second") << 3 << 1 << QStringList{"A", "D", "B", "C"};
    }
    // In the page tabs, as the window holds the table: the moved row is the
    // one selected and the panel shows its entry; after the undo the entry
    // is back at its place, still selected, still the panel's.
    void dragRowByHeader()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        pageviewstest::Rig rig;
        const QStringList names{"A", "B", "C", "D"};
        for (const QString &name : names)
            rig.addScene(QStringLiteral("Z"), name);
        CSAControllerDevice *device = rig.controller(QStringLiteral("P"), 1);
        CSADevicePage *page = device->pageAt(0);
        rig.hold(page, names);
        CSAConfigScene *moved = page->sceneAt(from);

        QTabWidgetStandAlone tabs;
        CSAConfigScene *panel = nullptr;
        tabs.showSceneEntryProperties = [&panel](CSAConfigScene *entry) { panel = entry; };
        tabs.setDevice(device);
        tabs.resize(700, 300);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QStandAloneTableView &table = *tabs.sceneTable();

        scenetabletest::dragRowHeader(table, from, to);
        QCOMPARE(pageviewstest::entryNames(page), order);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(scenetabletest::selectedEntry(table), moved);
        QCOMPARE(table.selectedScenes(), QList<CSAConfigScene *>{moved});
        QCOMPARE(panel, moved);
        QCOMPARE(table.model()->index(to, 0).data().toString(), moved->scene()->getName());
        QVERIFY(table.selectionModel()->isRowSelected(to, QModelIndex()));
        QVERIFY(testsupport::TestScreenshots::keep(tabs.grab(), QStringLiteral("scenetable-dragged-%1.png").arg(from)));

        undoLast();
        QCOMPARE(pageviewstest::entryNames(page), names);
        QCOMPARE(scenetabletest::selectedEntry(table), moved);
        QCOMPARE(panel, moved);
        QVERIFY(table.selectionModel()->isRowSelected(from, QModelIndex()));
    }

    void payloadAndZones()
    {
        SceneSetUp set;
        CSceneArchi *a = set.scene(QStringLiteral("A"));
        CSceneArchi *c = set.scene(QStringLiteral("C"));
        const QByteArray bytes = QtKvlSASceneTreeItem::encodeScenes(
            {a->getUuid(), QStringLiteral("00000000-0000-0000-0000-000000000000"), c->getUuid(), a->getUuid()});
        QCOMPARE(QStandAloneTableView::payloadScenes(bytes), (QList<CSceneArchi *>{a, c}));
        QVERIFY(QStandAloneTableView::payloadScenes(bytes.left(7)).isEmpty());

        CSADevicePage *first = set.device->pageAt(0);
        CSADevicePage *second = set.device->pageAt(1);
        QVERIFY(QStandAloneTableView::zoneAccepts(first, {a, c}));   // empty page, no zone pages
        set.hold(0, QStringLiteral("A"));
        QVERIFY(QStandAloneTableView::zoneAccepts(first, {set.scene(QStringLiteral("B"))}));
        QVERIFY(!QStandAloneTableView::zoneAccepts(first, {c}));
        QVERIFY(!QStandAloneTableView::zoneAccepts(first, {set.scene(QStringLiteral("B")), c}));
        // Zone Z1 lives on the first page: the second one refuses it.
        set.device->setPagesAreZones(1);
        QVERIFY(!QStandAloneTableView::zoneAccepts(second, {a}));
        QVERIFY(QStandAloneTableView::zoneAccepts(second, {c}));
        QVERIFY(!QStandAloneTableView::zoneAccepts(nullptr, {c}));
    }

    // A drop that does not come from the scene tree adds nothing.
    void foreignDrop()
    {
        SceneSetUp set;
        QStandAloneTableView table;
        table.resize(400, 200);
        table.setPage(set.device->pageAt(0));
        int calls = 0;
        table.dropScenes = [&](const QList<CSceneArchi *> &, int) { ++calls; };
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QMimeData data;
        data.setData(QStringLiteral("drop_scene_data"),
                     QtKvlSASceneTreeItem::encodeScenes({set.scene(QStringLiteral("A"))->getUuid()}));
        QDropEvent drop(QPoint(20, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &drop);
        QCOMPARE(calls, 0);
        QVERIFY(!drop.isAccepted());
    }
};

QTEST_MAIN(TestSceneTable)
#include "tst_scenetable.moc"
