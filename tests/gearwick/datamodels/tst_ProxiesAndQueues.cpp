/*
 * Checks two sort and filter proxies and the Lifo queue through their public interface. The proxy
 * tests put a small source model behind a proxy, write its properties by name with setProperty(),
 * and then read the rows back in proxy order. setProperty() returns true just for a declared
 * property, so a QVERIFY around it also proves that the property exists. The queue tests enqueue
 * plain QObjects and compare return values, signal counts and the order in which items come back.
 */
#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "DatamodelsTestSupport.h"
#include "Lifo.h"
#include "ListModel.h"
#include "SortFilterProxyModel.h"
#include "TreeModel_V2.h"
#include "TreeSortFilterProxyModel.h"

using namespace Vantor::Datamodels;

class TestProxiesAndQueues : public QObject
{
    Q_OBJECT

private slots:
    void filterFixedStringReadsThePattern();
    void sortRoleSortsAtOnce();
    void indexToSource_data();
    void indexToSource();
    void treeProxyMapsBothWays();
    void layoutChangedSignal();
    void lifoOrder();
    void lifoWithoutCapacityRefusesItems();
    void queueClearDeletesItems();
};

namespace {

// Source row numbers follow the order of the given list, and the expected values in the tests rely
// on that.
ListModel *proxiesListModel(QObject *parent, const QList<QPair<QString, int>> &rows)
{
    auto *model = new ListModel(new DatamodelsTestRow(), parent);
    QList<AbstractListItem *> items;
    for (const auto &row : rows)
        items.append(new DatamodelsTestRow(row.first, row.second, model));
    model->appendList(items);
    return model;
}

} // namespace

void TestProxiesAndQueues::filterFixedStringReadsThePattern()
{
    SortFilterProxyModel proxy;
    proxy.setSourceModel(proxiesListModel(&proxy, {{"a.b", 1}, {"axb", 2}, {"c", 3}}));
    proxy.setFilterRole(DatamodelsTestRow::NameRole);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&proxy, &SortFilterProxyModel::filterFixedStringChanged);
    QVERIFY(proxy.setProperty("filterFixedString", QStringLiteral("a.b")));
    // The property reads back the escaped pattern, not the text that was written. Without the
    // escape the dot would match any character, so "axb" would pass the filter too and the row
    // count would be 2.
    QCOMPARE(proxy.property("filterFixedString").toString(), QStringLiteral("a\\.b"));
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.data(proxy.index(0, 0), DatamodelsTestRow::NameRole).toString(), QStringLiteral("a.b"));
    QCOMPARE(changed.count(), 0);
}

void TestProxiesAndQueues::sortRoleSortsAtOnce()
{
    SortFilterProxyModel proxy;
    ListModel *source = proxiesListModel(&proxy, {{"b", 3}, {"c", 1}, {"a", 2}});
    proxy.setSourceModel(source);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(proxy.setProperty("sortRole", int(DatamodelsTestRow::ValueRole)));
    QCOMPARE(proxy.property("sortRole").toInt(), int(DatamodelsTestRow::ValueRole));
    QCOMPARE(datamodelsNames(proxy), QStringList({"c", "a", "b"}));
    QVERIFY(proxy.setProperty("sortRole", int(DatamodelsTestRow::NameRole)));
    QCOMPARE(datamodelsNames(proxy), QStringList({"a", "b", "c"}));
    // The source changes and the same role is set again: sorted once more.
    proxy.setDynamicSortFilter(false);
    // With dynamic sorting off, renaming "b" to "z" does not reorder the proxy by itself. Setting
    // the unchanged role must therefore sort again: source z, c, a is shown as a, c, z.
    static_cast<DatamodelsTestRow *>(source->get(0))->setName(QStringLiteral("z"));
    QVERIFY(proxy.setProperty("sortRole", int(DatamodelsTestRow::NameRole)));
    QCOMPARE(datamodelsNames(proxy), QStringList({"a", "c", "z"}));
}

void TestProxiesAndQueues::indexToSource_data()
{
    QTest::addColumn<int>("proxyRow");
    QTest::addColumn<int>("sourceRow");
    // The source c, a, b is shown as a, b, c. Proxy row 0 is "a" at source row 1, and proxy row 2
    // is "c" at source row 0.
    QTest::newRow("first proxy row") << 0 << 1;
    QTest::newRow("last proxy row") << 2 << 0;
    QTest::newRow("no such row") << 5 << -1;
}

void TestProxiesAndQueues::indexToSource()
{
    QFETCH(int, proxyRow);
    QFETCH(int, sourceRow);
    SortFilterProxyModel proxy;
    proxy.setSourceModel(proxiesListModel(&proxy, {{"c", 0}, {"a", 0}, {"b", 0}}));
    proxy.setProperty("sortRole", int(DatamodelsTestRow::NameRole));
    QCOMPARE(proxy.indexToSource(proxyRow), sourceRow);
}

void TestProxiesAndQueues::treeProxyMapsBothWays()
{
    // Declared before the proxy, so that the source model is destroyed after it.
    TreeModel_V2 tree;
    auto *bus = new TreeItem_V2(QStringLiteral("BUS"), {}, 1, tree.rootItem());
    tree.appendItem(bus, tree.rootItem());
    tree.appendItem(new TreeItem_V2(QStringLiteral("b"), {}, 2, bus), bus);
    tree.appendItem(new TreeItem_V2(QStringLiteral("a"), {}, 2, bus), bus);
    TreeSortFilterProxyModel proxy;
    proxy.setSourceModel(&tree);
    proxy.setProperty("sortRole", 256);
    // "a" was appended second and has source row 1. Sorted by role 256, the name, it moves to
    // proxy row 0, and mapping back must return the same source index.
    const QModelIndex sourceChild = tree.index(1, 0, tree.index(0, 0));
    const QModelIndex proxyChild = proxy.indexFromSource(sourceChild);
    QCOMPARE(proxyChild.row(), 0);
    QCOMPARE(proxy.indexToSource(proxyChild), sourceChild);
}

void TestProxiesAndQueues::layoutChangedSignal()
{
    SortFilterProxyModel proxy;
    QSignalSpy spy(&proxy, &QAbstractItemModel::layoutChanged);
    proxy.emitLayoutChangedSignal();
    QCOMPARE(spy.count(), 1);
}

void TestProxiesAndQueues::lifoOrder()
{
    Lifo lifo(42, 2, nullptr);
    QCOMPARE(lifo.tag(), quint64(42));
    QSignalSpy full(&lifo, &Lifo::lifoFull);
    QSignalSpy empty(&lifo, &Lifo::lifoEmpty);
    QObject a;
    QObject b;
    QObject c;
    QVERIFY(lifo.enqueue(&a));
    QCOMPARE(full.count(), 0);
    QVERIFY(lifo.enqueue(&b));
    // The signal belongs to the enqueue that fills the last place, here the second of 2.
    QCOMPARE(full.count(), 1);
    QVERIFY(lifo.isFull());
    QVERIFY(!lifo.enqueue(&c));
    QVERIFY(!lifo.enqueue(nullptr));
    // Newest first, which is also the order in which dequeue() hands them out.
    QCOMPARE(lifo.items(), QList<QObject *>({&b, &a}));
    QCOMPARE(lifo.dequeue(), &b);
    QCOMPARE(empty.count(), 0);
    QCOMPARE(lifo.dequeue(), &a);
    QCOMPARE(empty.count(), 1);
    QCOMPARE(lifo.dequeue(), nullptr);
    QVERIFY(lifo.isEmpty());
    QVERIFY(!lifo.accepts({}));
}

void TestProxiesAndQueues::lifoWithoutCapacityRefusesItems()
{
    Lifo lifo;
    // A default-built queue has capacity -1 and counts as full while it holds nothing, so it takes
    // no item until a capacity is set.
    QCOMPARE(lifo.capacity(), -1);
    QVERIFY(lifo.isFull());
    QObject a;
    QVERIFY(!lifo.enqueue(&a));
    QSignalSpy sizeSpy(&lifo, &AbstractQueue::sizeChanged);
    QVERIFY(lifo.setCapacity(1));
    // Setting the same capacity again returns false and emits nothing, so the spy still counts one
    // signal.
    QVERIFY(!lifo.setCapacity(1));
    QCOMPARE(sizeSpy.count(), 1);
    QVERIFY(lifo.enqueue(&a));
    QCOMPARE(lifo.size(), 1);
    QCOMPARE(lifo.dequeue(), &a);
}

void TestProxiesAndQueues::queueClearDeletesItems()
{
    Lifo lifo(0, 3, nullptr);
    // clear() deletes the items, so they must be on the heap. A QPointer turns null when its
    // object is destroyed, which shows that the deletion happens inside clear(), with no events
    // processed.
    QPointer<QObject> first = new QObject;
    QPointer<QObject> second = new QObject;
    lifo.enqueue(first);
    lifo.enqueue(second);
    lifo.clear();
    QVERIFY(lifo.isEmpty());
    QVERIFY(!first && !second);
}

// Creates a QCoreApplication, so the test needs no display. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestProxiesAndQueues)
#include "tst_ProxiesAndQueues.moc"
