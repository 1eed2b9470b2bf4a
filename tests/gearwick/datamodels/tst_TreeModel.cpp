/*
 * Checks TreeModel together with the test node class from the support header. Nodes are created
 * with their parent and then handed to the model under that same parent; the helper below does
 * both steps. The tests read the result through indexes, through roles given as numbers, and
 * through the nodes themselves, which must agree on rows and parents. Removed nodes are deleted
 * later, so tests that check this deliver the deferred deletions by hand.
 */
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "DatamodelsTestSupport.h"
#include "TreeModel.h"

using Vantor::Datamodels::AbstractTreeItem;
using Vantor::Datamodels::TreeModel;

namespace {

// Returns the new nodes in label order, so that callers can pick them by position. A refusal ends
// the program through qFatal(), since QVERIFY contains a plain return and does not compile in a
// function that returns a value.
QList<DatamodelsTestTreeNode *> olderTreeAppend(TreeModel &model, AbstractTreeItem *parent, const QStringList &labels)
{
    QList<DatamodelsTestTreeNode *> nodes;
    for (const QString &label : labels) {
        auto *node = new DatamodelsTestTreeNode(label, parent);
        if (!model.appendItem(node, parent))
            qFatal("olderTreeAppend: refused");
        nodes.append(node);
    }
    return nodes;
}

// The invalid index stands for the root node, which is how the tests get hold of it.
AbstractTreeItem *olderTreeRoot(const TreeModel &model)
{
    return model.itemFromIndex(QModelIndex());
}

} // namespace

// QtTest runs the private slots as tests. hierarchyLabels() is run once for each row that
// hierarchyLabels_data() adds.
class TestTreeModel : public QObject
{
    Q_OBJECT

private slots:
    void newModel();
    void rolesAreMergedFromInsertedNodes();
    void hierarchyLabels_data();
    void hierarchyLabels();
    void selectedIndex();
    void ancestry();
    void indexesFollowSiblings();
    void itemChangeRelay();
    void refusals();
    void baseHooksLeaveNoPhantomRows();
    void removeRows();
    void passesTheModelTester();
};

void TestTreeModel::newModel()
{
    TreeModel model;
    QCOMPARE(model.rowCount(QModelIndex()), 0);
    QCOMPARE(model.columnCount(), 4);
    // An empty model knows no roles; they come with the first inserted node, as the next test
    // shows. The column count of 4 is there from the start and does not change with that
    // insertion.
    QVERIFY(model.roleNames().isEmpty());
    QCOMPARE(model.selectedIndex(), model.rootIndex());
    QCOMPARE(model.getObject(QModelIndex()), olderTreeRoot(model));
    // Both the invalid index and rootIndex() lead to the root node, although they are used
    // differently elsewhere: the selection starts at rootIndex().
    QCOMPARE(model.getObject(model.rootIndex()), olderTreeRoot(model));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toByteArray(), QByteArray("NoHeader"));
    QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole), QVariant());
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(!model.hasChildren(QModelIndex()));
    QVERIFY(!model.isIndexValid(QModelIndex()));
}

void TestTreeModel::rolesAreMergedFromInsertedNodes()
{
    TreeModel model;
    olderTreeAppend(model, olderTreeRoot(model), {"a"});
    const QHash<int, QByteArray> roles{{257, "nodeType"}, {258, "parentIndex"}, {259, "itemIndex"},
                                       {260, "hierarchy"},  {261, "label"},       {262, "hierarchyLength"}};
    QCOMPARE(model.roleNames(), roles);
    QCOMPARE(model.columnCount(), 4);
    // 35 is ItemIsSelectable (1) + ItemIsEditable (2) + ItemIsEnabled (32).
    QCOMPARE(int(model.flags(model.index(0, 0))), 35);
    QCOMPARE(model.data(model.index(0, 0), 261).toString(), QStringLiteral("a"));
    QCOMPARE(model.data(model.index(0, 0), 257).toInt(), 7);
}

void TestTreeModel::hierarchyLabels_data()
{
    QTest::addColumn<QString>("parentLabel");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("childLabel");
    // A label is the parent's label, a dot, and the row counted from 1. Row 2 below "1.2" gives
    // "1.2.3". When the parent has no label the dot is left out too, so row 0 gives "1".
    QTest::newRow("below an unlabelled node") << QString() << 0 << "1";
    QTest::newRow("below node 2") << "2" << 0 << "2.1";
    QTest::newRow("third child of 1.2") << "1.2" << 2 << "1.2.3";
}

void TestTreeModel::hierarchyLabels()
{
    QFETCH(QString, parentLabel);
    QFETCH(int, row);
    QFETCH(QString, childLabel);
    // Labels are worked out by the nodes alone, so no model is needed. The parent's label has to
    // be set before the child is inserted, because the child gets its label during insertChild().
    DatamodelsTestTreeNode parent(QStringLiteral("p"));
    parent.setHierarchy(parentLabel);
    // Fills the rows before the tested one, since a child cannot be inserted past the current end.
    for (int i = 0; i < row; ++i)
        QVERIFY(parent.insertChild(new DatamodelsTestTreeNode(QStringLiteral("s"), &parent), i));
    auto *child = new DatamodelsTestTreeNode(QStringLiteral("c"), &parent);
    QVERIFY(parent.insertChild(child, row));
    QCOMPARE(child->hierarchy(), childLabel);
    QCOMPARE(child->data(260).toString(), childLabel);
}

void TestTreeModel::selectedIndex()
{
    TreeModel model;
    olderTreeAppend(model, olderTreeRoot(model), {"a"});
    QSignalSpy spy(&model, &TreeModel::selectedIndexChanged);
    // rootIndex() is already the selection of a new model, so setting it again returns false and
    // emits nothing.
    QVERIFY(!model.setSelectedIndex(model.rootIndex()));
    QCOMPARE(spy.count(), 0);
    QVERIFY(model.setSelectedIndex(model.index(0, 0)));
    QCOMPARE(spy.count(), 1);
}

void TestTreeModel::ancestry()
{
    TreeModel model;
    DatamodelsTestTreeNode *top = olderTreeAppend(model, olderTreeRoot(model), {"top"}).first();
    DatamodelsTestTreeNode *middle = olderTreeAppend(model, top, {"middle"}).first();
    olderTreeAppend(model, middle, {"leaf"});
    const QModelIndex topIndex = model.index(0, 0);
    const QModelIndex leafIndex = model.index(0, 0, model.index(0, 0, topIndex));
    QCOMPARE(model.parentsCount(QModelIndex()), 0);
    // The hidden root counts as a parent. A top node therefore has 1, and the leaf has 3: middle,
    // top and root.
    QCOMPARE(model.parentsCount(topIndex), 1);
    QCOMPARE(model.parentsCount(leafIndex), 3);
    QCOMPARE(model.parentsObjects(topIndex), QList<QObject *>({olderTreeRoot(model)}));
    // The list runs from the root down to the direct parent.
    QCOMPARE(model.parentsObjects(model.index(0, 0, topIndex)), QList<QObject *>({olderTreeRoot(model), top}));
    QVERIFY(model.hasChildren(topIndex));
    QCOMPARE(model.parent(leafIndex), model.index(0, 0, topIndex));
    QCOMPARE(middle->parentIndex(), topIndex);
}

void TestTreeModel::indexesFollowSiblings()
{
    TreeModel model;
    DatamodelsTestTreeNode *first = olderTreeAppend(model, olderTreeRoot(model), {"first"}).first();
    olderTreeAppend(model, first, {"child"});
    // Inserting before "first" moves it to row 1. The node's own index and the parent index found
    // from its child must both follow, so a row stored at insertion time would fail here.
    QVERIFY(model.insertItem(0, new DatamodelsTestTreeNode(QStringLiteral("new"), olderTreeRoot(model)),
                             olderTreeRoot(model)));
    QCOMPARE(first->index().row(), 1);
    QCOMPARE(model.parent(model.index(0, 0, model.index(1, 0))), model.index(1, 0));
}

void TestTreeModel::itemChangeRelay()
{
    TreeModel model;
    const QList<DatamodelsTestTreeNode *> nodes = olderTreeAppend(model, olderTreeRoot(model), {"a", "b"});
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // A change made on the node itself reaches the model's dataChanged with the node's row and
    // just the label role, 261.
    nodes.at(1)->relabel(QStringLiteral("B"));
    QCOMPARE(datamodelsChanges(spy), QList<DatamodelsChange>({{1, {261}}}));

    spy.clear();
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("9"), 260));
    // One write of role 260 is announced twice: first without roles, which in Qt means that all of
    // them may have changed, then with 260 alone.
    QCOMPARE(datamodelsChanges(spy), QList<DatamodelsChange>({{0, {}}, {0, {260}}}));
    // The label can be changed on the node but not through setData(), which refuses role 261.
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), 261));
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x"), 260));
}

void TestTreeModel::refusals()
{
    TreeModel model;
    AbstractTreeItem *root = olderTreeRoot(model);
    olderTreeAppend(model, root, {"a"});
    QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    // The node already names the root as its parent but is not among its children yet. It is
    // reused for the calls below, so a refused call must neither delete nor insert it.
    auto *node = new DatamodelsTestTreeNode(QStringLiteral("n"), root);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertItem.*Failed at 5"));
    QVERIFY(!model.insertItem(5, node, root));
    QVERIFY(!model.insertItem(0, node, nullptr));
    QVERIFY(!model.appendItem(node, nullptr));
    QVERIFY(!model.insertItem(0, nullptr, root));
    // This node was built without a parent. The model refuses to insert a node under a parent
    // other than its own.
    DatamodelsTestTreeNode elsewhere(QStringLiteral("e"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertItem.*does not belong under"));
    QVERIFY(!model.insertItem(0, &elsewhere, root));
    // The refusals come before beginInsertRows(), so views are never told of an insertion that
    // does not follow.
    QCOMPARE(inserting.count(), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("data.*INVALID !"));
    QCOMPARE(model.data(QModelIndex(), 260), QVariant());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertChild.*Failed at -1"));
    // The node checks the row range itself too, for callers that go past the model.
    QVERIFY(!root->insertChild(node, -1));
    // The node is still usable after the refusals: the same pointer is now accepted.
    QVERIFY(model.appendItem(node, root));
}

void TestTreeModel::baseHooksLeaveNoPhantomRows()
{
    TreeModel model;
    olderTreeAppend(model, olderTreeRoot(model), {"a", "b"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    // A row needs a node, and this call brings none. It must return false without announcing rows,
    // or views would count rows that have no node behind them.
    QVERIFY(!model.insertRows(0, 2));
    QVERIFY(!model.insertColumns(0, 1));
    // The base node keeps no columns: removing columns must not take every row.
    QVERIFY(!model.removeColumns(0, 1));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(inserting.count(), 0);
}

void TestTreeModel::removeRows()
{
    TreeModel model;
    const QList<DatamodelsTestTreeNode *> nodes = olderTreeAppend(model, olderTreeRoot(model), {"a", "b", "c"});
    QPointer<DatamodelsTestTreeNode> gone = nodes.at(1);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Rows 2 and 3 are asked for, but the last row is 2, so nothing is removed.
    QVERIFY(!model.removeRows(2, 2));
    QVERIFY(model.removeRows(1, 1));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, 0), 261).toString(), QStringLiteral("c"));
    // "c" moved up from row 2 when "b" was removed, and its own index shows the new row.
    QCOMPARE(nodes.at(2)->index().row(), 1);
    // No event loop runs in the test, so the deferred deletion of the removed node has to be
    // delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
}

void TestTreeModel::passesTheModelTester()
{
    TreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    AbstractTreeItem *root = olderTreeRoot(model);
    const QList<DatamodelsTestTreeNode *> tops = olderTreeAppend(model, root, {"a", "b", "c"});
    olderTreeAppend(model, tops.at(0), {"a1", "a2"});
    // The index variants find the parent node from an index: index(0, 0) is "a", and the invalid
    // index in the next call is the root.
    QVERIFY(model.insertItemAtIndex(1, new DatamodelsTestTreeNode(QStringLiteral("a1.5"), tops.at(0)), model.index(0, 0)));
    QVERIFY(model.appendItemAtIndex(new DatamodelsTestTreeNode(QStringLiteral("d"), root), QModelIndex()));
    tops.at(2)->relabel(QStringLiteral("C"));
    // Removes "a1" below "a", then "b" at the top level, so removal is tested both for a nested
    // and for a top-level parent.
    QVERIFY(model.removeRows(0, 1, model.index(0, 0)));
    QVERIFY(model.removeRows(1, 1));
    model.clear();
    // The root pointer taken before clear() is still valid. The old nodes are deleted just after
    // this new row is in place, which must leave it alone.
    olderTreeAppend(model, root, {"again"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(model.rowCount(), 1);
}

QTEST_GUILESS_MAIN(TestTreeModel)
#include "tst_TreeModel.moc"
