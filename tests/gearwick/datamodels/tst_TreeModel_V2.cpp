/*
 * Checks TreeModel_V2 and its TreeItem_V2 nodes. A node is built with a parent, but it joins the
 * tree when the model inserts it; from then on it has a row, and its path and depth follow its
 * ancestors. Node changes travel up to the model and come out as dataChanged for the matching
 * index and role. The tests compare both sides, the nodes' child lists and the model's indexes,
 * and many run under QAbstractItemModelTester so that the begin and end signals are checked on the
 * way. Removal and clear() delete nodes later, and a helper delivers those deletions.
 */
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "DatamodelsTestSupport.h"
#include "TreeModel_V2.h"

using Vantor::Datamodels::TreeItem_V2;
using Vantor::Datamodels::TreeModel_V2;

namespace {

// Builds a node without payload and does not insert it. Tests use it directly when they need a
// node that knows its parent but is not in the tree yet.
TreeItem_V2 *treeV2Node(const QString &name, TreeItem_V2 *parent, int nodeType = 1)
{
    return new TreeItem_V2(name, QSharedPointer<QObject>(), nodeType, parent);
}

// Appends named nodes below a parent through the model.
QList<TreeItem_V2 *> treeV2Append(TreeModel_V2 &model, TreeItem_V2 *parent, const QStringList &names)
{
    QList<TreeItem_V2 *> nodes;
    for (const QString &name : names) {
        TreeItem_V2 *node = treeV2Node(name, parent);
        if (!model.appendItem(node, parent))
            qFatal("treeV2Append: refused");
        nodes.append(node);
    }
    return nodes;
}

// Reads the order from the nodes and not through the model, so that a test can compare it with
// what the model's indexes show.
QStringList treeV2Children(const TreeItem_V2 *parent)
{
    QStringList names;
    for (const TreeItem_V2 *node : parent->getChildren())
        names.append(node->getName());
    return names;
}

// Delivers pending deleteLater() calls at once, because no event loop runs between the statements
// of a test.
void treeV2DeleteLater()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// QtTest runs the private slots as tests, and moveChildren() once for each row of
// moveChildren_data(). Every test builds its own model.
class TestTreeModelV2 : public QObject
{
    Q_OBJECT

private slots:
    void newModel();
    void appendGivesPathAndDepth();
    void childCountRelayFollowsTheInsertion();
    void renameReachesNodeAndDescendants();
    void setDataRenamesOnly();
    void moveChildren_data();
    void moveChildren();
    void moveToAnotherParent();
    void removeItem();
    void insertRefusals();
    void invalidIndexes();
    void containItem();
    void payloadAndRoles();
    void clearEmptiesTheRoot();
    void passesTheModelTester();
};

void TestTreeModelV2::newModel()
{
    TreeModel_V2 model;
    QCOMPARE(model.rowCount(QModelIndex()), 0);
    QCOMPARE(model.columnCount(QModelIndex()), 1);
    TreeItem_V2 *root = model.rootItem();
    QVERIFY(root);
    // The root has a name although no view shows it, because the name is the first part of every
    // path below it.
    QCOMPARE(root->getName(), QStringLiteral("root"));
    QCOMPARE(root->depth(), 0);
    QCOMPARE(root->path(), QString());
    QCOMPARE(root->nodeType(), 0);
    QCOMPARE(model.roleNames().value(256), QByteArray("itemName"));
    QCOMPARE(model.roleNames().size(), 6);
}

void TestTreeModelV2::appendGivesPathAndDepth()
{
    TreeModel_V2 model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    TreeItem_V2 *bus = treeV2Node(QStringLiteral("BUS 1"), model.rootItem());
    QVERIFY(model.appendItem(bus, model.rootItem()));
    QCOMPARE(inserted.count(), 1);
    // The parent reported for a top-level row is the invalid index, which is how the hidden root
    // looks from outside.
    QVERIFY(!inserted.first().at(0).value<QModelIndex>().isValid());
    QCOMPARE(bus->row(), 0);
    // A path holds the names of the ancestors and leaves out the node's own name. "BUS 1" has the
    // path "root", and "Gear 5" below it has "root.BUS 1".
    QCOMPARE(bus->path(), QStringLiteral("root"));
    QCOMPARE(bus->depth(), 1);

    TreeItem_V2 *gear = treeV2Node(QStringLiteral("Gear 5"), bus);
    QVERIFY(model.appendItem(gear, bus));
    QCOMPARE(gear->path(), QStringLiteral("root.BUS 1"));
    QCOMPARE(gear->depth(), 2);
    // The depth counts steps from the root: the root is 0, the bus 1 and the gear 2.
    QCOMPARE(model.indexDepth(model.index(0, 0, model.index(0, 0))), 2);
    QCOMPARE(model.itemAtIndex(model.index(0, 0, model.index(0, 0))), gear);
    QCOMPARE(model.parent(model.index(0, 0, model.index(0, 0))), model.index(0, 0));
}

void TestTreeModelV2::childCountRelayFollowsTheInsertion()
{
    TreeModel_V2 model;
    // Added before the connections below, so that its own signals do not get into the log.
    TreeItem_V2 *bus = treeV2Append(model, model.rootItem(), {"BUS 1"}).first();
    QStringList log;
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&]() { log.append(QStringLiteral("inserted")); });
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &index, const QModelIndex &, const QList<int> &roles) {
                log.append(QStringLiteral("changed %1 %2").arg(index.data(256).toString()).arg(roles.value(0)));
            });
    treeV2Append(model, bus, {"Gear"});
    // The parent's child count, role 261, is announced after the row insertion is complete. If
    // dataChanged came between the begin and end of the insertion, views would read a model that
    // is halfway through a change.
    QCOMPARE(log, QStringList({"inserted", "changed BUS 1 261"}));
    // The lambdas write to a local list that is destroyed before the model, so they are cut off
    // first. A signal emitted while the model is torn down would otherwise reach a dead list.
    disconnect(&model, nullptr, this, nullptr);
}

void TestTreeModelV2::renameReachesNodeAndDescendants()
{
    TreeModel_V2 model;
    TreeItem_V2 *bus = treeV2Append(model, model.rootItem(), {"BUS 1"}).first();
    TreeItem_V2 *gear = treeV2Append(model, bus, {"Gear"}).first();
    TreeItem_V2 *leaf = treeV2Append(model, gear, {"Leaf"}).first();
    QSignalSpy nameSpy(bus, &TreeItem_V2::nameChanged);
    QSignalSpy busHierarchy(bus, &TreeItem_V2::hierarchyChanged);
    QSignalSpy gearHierarchy(gear, &TreeItem_V2::hierarchyChanged);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    bus->setName(QStringLiteral("BUS 2"));
    QCOMPARE(nameSpy.count(), 1);
    // The bus's own path does not contain its name, so a rename leaves it as it was. Just the
    // nodes below it get a new path.
    QCOMPARE(busHierarchy.count(), 0);
    QCOMPARE(gearHierarchy.count(), 1);
    QCOMPARE(bus->path(), QStringLiteral("root"));
    QCOMPARE(gear->path(), QStringLiteral("root.BUS 2"));
    QCOMPARE(leaf->path(), QStringLiteral("root.BUS 2.Gear"));

    QList<QPair<QString, int>> seen;
    // Argument 0 of dataChanged is the first index and argument 2 the list of roles. The name is
    // read after the rename, so the bus shows up as "BUS 2".
    for (const QList<QVariant> &arguments : std::as_const(changes))
        seen.append({arguments.at(0).value<QModelIndex>().data(256).toString(), arguments.at(2).value<QList<int>>().value(0)});
    // The renamed node comes first, then its descendants from the top down. Each descendant
    // reports role 259, the depth, along with role 260, the path, even though a rename leaves the
    // depth as it is.
    const QList<QPair<QString, int>> expected{{"BUS 2", 256}, {"Gear", 259}, {"Gear", 260}, {"Leaf", 259}, {"Leaf", 260}};
    QCOMPARE(seen, expected);

    nameSpy.clear();
    // Setting the same name again is silent, which spares the walk through all descendants.
    bus->setName(QStringLiteral("BUS 2"));
    QCOMPARE(nameSpy.count(), 0);
}

void TestTreeModelV2::setDataRenamesOnly()
{
    TreeModel_V2 model;
    treeV2Append(model, model.rootItem(), {"a"});
    const QModelIndex index = model.index(0, 0);
    QVERIFY(model.setData(index, QStringLiteral("b"), 256));
    QCOMPARE(model.data(index, 256).toString(), QStringLiteral("b"));
    // Writing the name that is already there still counts as success, unlike a write to another
    // role, which returns false.
    QVERIFY(model.setData(index, QStringLiteral("b"), 256));
    QVERIFY(!model.setData(index, 3, 258));
    QCOMPARE(model.data(index, 258).toInt(), 1);
}

void TestTreeModelV2::moveChildren_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("children");
    // The destination that rowsAboutToBeMoved is expected to carry, or -1 when no move may be
    // announced at all.
    QTest::addColumn<int>("announcedDestination");
    QTest::addColumn<QString>("warning");

    const QStringList unchanged{"a", "b", "c"};
    // The target is the final row, but Qt announces the row before which the item is placed,
    // counted before the move. Moving down therefore adds one: "a" from 0 to 2 is announced as 3.
    // Moving up needs no shift, so "c" from 2 to 0 is announced as 0.
    QTest::newRow("first to last") << 0 << 2 << true << QStringList{"b", "c", "a"} << 3 << QString();
    QTest::newRow("last to first") << 2 << 0 << true << QStringList{"c", "a", "b"} << 0 << QString();
    // Accepted because the result is already right, but not announced: beginMoveRows() rejects a
    // move of a row onto itself.
    QTest::newRow("same row") << 1 << 1 << true << unchanged << -1 << QString();
    // A target equal to the child count is refused with a warning, since the last final row among
    // three is 2. Larger targets and bad source rows are refused without one.
    QTest::newRow("destination at the count")
        << 0 << 3 << false << unchanged << -1
        << "moveItem.* : destination Row \\( 3 \\) exceeds destination item's children row count \\( 3 \\)";
    QTest::newRow("destination past the count") << 0 << 4 << false << unchanged << -1 << QString();
    QTest::newRow("source past the end") << 3 << 0 << false << unchanged << -1 << QString();
    QTest::newRow("negative source") << -1 << 0 << false << unchanged << -1 << QString();
}

void TestTreeModelV2::moveChildren()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, accepted);
    QFETCH(QStringList, children);
    QFETCH(int, announcedDestination);
    QFETCH(QString, warning);

    TreeModel_V2 model;
    // The moved nodes sit below a bus and not below the root, so the parent index in the signals
    // is a valid one that can be compared.
    TreeItem_V2 *bus = treeV2Append(model, model.rootItem(), {"BUS"}).first();
    treeV2Append(model, bus, {"a", "b", "c"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy about(&model, &QAbstractItemModel::rowsAboutToBeMoved);
    QSignalSpy countSpy(bus, &TreeItem_V2::childrenCountChanged);
    // Registered just for the row that warns, because an expected message that never arrives fails
    // the test.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QCOMPARE(model.moveChildren(bus, from, to), accepted);
    QCOMPARE(treeV2Children(bus), children);
    // A move within one parent keeps the number of children, so the count signal must stay quiet.
    QCOMPARE(countSpy.count(), 0);
    if (announcedDestination < 0) {
        QCOMPARE(about.count(), 0);
    } else {
        QCOMPARE(about.count(), 1);
        // The arguments are source parent, first row, last row, destination parent and destination
        // row, so 4 is the destination and 0 the source parent.
        QCOMPARE(about.first().at(4).toInt(), announcedDestination);
        QCOMPARE(about.first().at(0).value<QModelIndex>(), model.index(0, 0));
    }
    // Repeats the order check through the model's indexes, for refused moves as well.
    for (int row = 0; row < children.size(); ++row)
        QCOMPARE(model.index(row, 0, model.index(0, 0)).data(256).toString(), children.at(row));
}

void TestTreeModelV2::moveToAnotherParent()
{
    TreeModel_V2 model;
    const QList<TreeItem_V2 *> buses = treeV2Append(model, model.rootItem(), {"BUS 1", "BUS 2"});
    const QList<TreeItem_V2 *> gears = treeV2Append(model, buses.at(0), {"a", "b"});
    treeV2Append(model, gears.at(0), {"leaf"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Row 0 is valid although "BUS 2" has no children yet: in another parent the node may be
    // placed at the end, at a row equal to the child count.
    QVERIFY(model.moveItem(gears.at(0), buses.at(1), 0));
    QCOMPARE(treeV2Children(buses.at(0)), QStringList({"b"}));
    QCOMPARE(treeV2Children(buses.at(1)), QStringList({"a"}));
    QCOMPARE(gears.at(0)->parentItem(), buses.at(1));
    QCOMPARE(gears.at(0)->path(), QStringLiteral("root.BUS 2"));
    // The leaf was not moved itself, but its path must follow its parent from "root.BUS 1.a" to
    // "root.BUS 2.a".
    QCOMPARE(gears.at(0)->child(0)->path(), QStringLiteral("root.BUS 2.a"));
    QCOMPARE(model.parent(model.index(0, 0, model.index(1, 0))), model.index(1, 0));

    // A node never moves below itself.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moveItem.*below itself"));
    // "a" is now a child of "BUS 2". Moving the bus below it would close a circle and cut both off
    // from the root.
    QVERIFY(!model.moveItem(buses.at(1), gears.at(0), 0));
}

void TestTreeModelV2::removeItem()
{
    TreeModel_V2 model;
    TreeItem_V2 *bus = treeV2Append(model, model.rootItem(), {"BUS"}).first();
    TreeItem_V2 *gear = treeV2Append(model, bus, {"a"}).first();
    QPointer<TreeItem_V2> leaf = treeV2Append(model, gear, {"leaf"}).first();
    QPointer<TreeItem_V2> watchedGear = gear;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    TreeModel_V2 other;
    TreeItem_V2 *foreign = treeV2Append(other, other.rootItem(), {"x"}).first();
    // A node of another model, a null pointer and the model's own root are all refused.
    QVERIFY(!model.removeItem(foreign));
    QVERIFY(!model.removeItem(nullptr));
    QVERIFY(!model.removeItem(model.rootItem()));

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QVERIFY(model.removeItem(gear));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(bus->childrenCount(), 0);
    // The removed node and the leaf below it are out of the tree but still exist, so code that
    // handles rowsRemoved can still touch them. Both go with the deferred deletion.
    QVERIFY(watchedGear && leaf);
    treeV2DeleteLater();
    QVERIFY(!watchedGear && !leaf);
}

void TestTreeModelV2::insertRefusals()
{
    TreeModel_V2 model;
    TreeItem_V2 *bus = treeV2Append(model, model.rootItem(), {"BUS"}).first();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);

    TreeItem_V2 *node = treeV2Node(QStringLiteral("n"), bus);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertItem.*Failed at 2"));
    // The bus has no children, so 0 is the one row that can be inserted at; 2 and -1 lie on either
    // side of it.
    QVERIFY(!model.insertItem(2, node, bus));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertItem.*Failed at -1"));
    QVERIFY(!model.insertItem(-1, node, bus));
    QVERIFY(!model.insertItem(0, nullptr, bus));
    QVERIFY(!model.insertItem(0, node, nullptr));
    QVERIFY(!model.appendItem(node, nullptr));

    // A node outside the tree cannot take children through the model, because the model has no
    // index to announce as their parent.
    TreeItem_V2 outside(QStringLiteral("outside"), QSharedPointer<QObject>(), 1, nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertItem.*is not in this model"));
    QVERIFY(!model.insertItem(0, node, &outside));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertItem.*already in the tree"));
    // The bus is already a child of the root. A second insertion would list one node in two rows.
    QVERIFY(!model.appendItem(bus, model.rootItem()));
    // None of the refused calls has started an insertion, so the views saw nothing.
    QCOMPARE(inserting.count(), 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insertChild.*Failed at 5"));
    QVERIFY(!bus->insertChild(node, 5));
    QVERIFY(!bus->insertChild(nullptr, 0));
    // The refused calls left the node untouched, and it can still be inserted.
    QVERIFY(model.insertItem(0, node, bus));
}

void TestTreeModelV2::invalidIndexes()
{
    TreeModel_V2 model;
    treeV2Append(model, model.rootItem(), {"a"});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("itemAtIndex.*INVALID !"));
    QCOMPARE(model.itemAtIndex(QModelIndex()), nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("indexDepth.*INVALID !"));
    QCOMPARE(model.indexDepth(QModelIndex()), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("data.*INVALID !"));
    QCOMPARE(model.data(QModelIndex(), 256), QVariant());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setData.*INVALID !"));
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("x"), 256));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("parent.*CHILD INDEX .*INVALID !"));
    QVERIFY(!model.parent(QModelIndex()).isValid());
    // index() is silent for a column or row outside the tree and returns an invalid index, while
    // the calls above warn when they are given one.
    QVERIFY(!model.index(0, 1, QModelIndex()).isValid());
    QVERIFY(!model.index(1, 0, QModelIndex()).isValid());
    QCOMPARE(model.rootItem()->child(3), nullptr);
}

void TestTreeModelV2::containItem()
{
    TreeModel_V2 model;
    TreeModel_V2 other;
    TreeItem_V2 *mine = treeV2Append(model, model.rootItem(), {"a"}).first();
    TreeItem_V2 *theirs = treeV2Append(other, other.rootItem(), {"b"}).first();
    TreeItem_V2 *below = treeV2Append(other, theirs, {"c"}).first();
    QVERIFY(model.containItem(mine));
    QVERIFY(model.containItem(model.rootItem()));
    QVERIFY(!model.containItem(theirs));
    QVERIFY(!model.containItem(below));
    QVERIFY(!model.containItem(nullptr));
    QVERIFY(!model.containItem(other.rootItem()));
    // Built under a node of the model, but never inserted.
    TreeItem_V2 *pending = treeV2Node(QStringLiteral("p"), mine);
    // Knowing its parent is not enough: the node also has to be in the parent's child list.
    // Otherwise a node that was built but never inserted would count as part of the tree.
    QVERIFY(!model.containItem(pending));
    // The ancestors are listed from the root down and leave out the node itself.
    QCOMPARE(below->parentItems(), QList<TreeItem_V2 *>({other.rootItem(), theirs}));
}

void TestTreeModelV2::payloadAndRoles()
{
    TreeModel_V2 model;
    auto payload = QSharedPointer<QObject>::create();
    payload->setObjectName(QStringLiteral("target"));
    // The node type 3 differs from the depth of 1 and the child count of 2, so roles that are
    // mixed up would show.
    auto *node = new TreeItem_V2(QStringLiteral("Gear"), payload, 3, model.rootItem());
    QVERIFY(model.appendItem(node, model.rootItem()));
    treeV2Append(model, node, {"x", "y"});
    const QModelIndex index = model.index(0, 0);
    QCOMPARE(model.data(index, 257).value<QObject *>(), payload.data());
    QCOMPARE(model.data(index, 258).toInt(), 3);
    QCOMPARE(model.data(index, 259).toInt(), 1);
    QCOMPARE(model.data(index, 260).toString(), QStringLiteral("root"));
    QCOMPARE(model.data(index, 261).toInt(), 2);
    // 262 lies just past the last known role, 261, and gives an empty value.
    QCOMPARE(model.data(index, 262), QVariant());
    QCOMPARE(node->dataObjectPtr(), payload);
    // The raw getter and role 257 hand out the plain pointer of the payload; dataObjectPtr() gives
    // the shared one, for callers that have to keep it alive.
    QCOMPARE(node->dataObject(), payload.data());
}

void TestTreeModelV2::clearEmptiesTheRoot()
{
    TreeModel_V2 model;
    TreeItem_V2 *bus = treeV2Append(model, model.rootItem(), {"BUS"}).first();
    QPointer<TreeItem_V2> gear = treeV2Append(model, bus, {"a"}).first();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    TreeItem_V2 *root = model.rootItem();
    model.clear();
    QCOMPARE(reset.count(), 1);
    // The reset already tells views to read everything again, so no change of the child count is
    // announced besides it.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(model.rowCount(), 0);
    // clear() empties the root and keeps it, so pointers to the root stay valid.
    QCOMPARE(model.rootItem(), root);
    treeV2DeleteLater();
    QVERIFY(!gear);
}

void TestTreeModelV2::passesTheModelTester()
{
    TreeModel_V2 model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QList<TreeItem_V2 *> buses = treeV2Append(model, model.rootItem(), {"BUS 1", "BUS 2", "BUS 3"});
    const QList<TreeItem_V2 *> gears = treeV2Append(model, buses.at(0), {"g1", "g2", "g3", "g4"});
    treeV2Append(model, buses.at(1), {"h1"});
    // "BUS 1" now holds g1, g1.5, g2, g3, g4. The next two moves give g1.5, g2, g3, g1, g4 and
    // then g1.5, g4, g2, g3, g1.
    QVERIFY(model.insertItem(1, treeV2Node(QStringLiteral("g1.5"), buses.at(0)), buses.at(0)));
    QVERIFY(model.moveChildren(buses.at(0), 0, 3));
    QVERIFY(model.moveChildren(buses.at(0), 4, 1));
    // Moves "BUS 3" to the top, so index(0, 0) is that bus when it is renamed "First" below.
    QVERIFY(model.moveChildren(model.rootItem(), 2, 0));
    // "BUS 2" has one child, so row 1 is its end. That is allowed here because "g3" comes from
    // another parent.
    QVERIFY(model.moveItem(gears.at(2), buses.at(1), 1));
    buses.at(0)->setName(QStringLiteral("Renamed"));
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("First"), 256));
    QVERIFY(model.removeItem(gears.at(1)));
    QVERIFY(model.removeItem(buses.at(2)));
    model.clear();
    // The new row goes in while the old nodes still wait for deletion. Delivering the deletions
    // afterwards must leave this one row in place.
    treeV2Append(model, model.rootItem(), {"again"});
    treeV2DeleteLater();
    QCOMPARE(model.rowCount(), 1);
}

QTEST_GUILESS_MAIN(TestTreeModelV2)
#include "tst_TreeModel_V2.moc"
