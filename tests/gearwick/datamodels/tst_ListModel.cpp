/*
 * Pins down the behaviour of ListModel: which signals it emits and in what order, what it refuses,
 * and who deletes a row. Most tests fill a small ListModelTestModel by names, act on it and
 * compare the row order and the recorded signals. Where the structure changes under a
 * QAbstractItemModelTester, that tester also checks the begin and end signals while the test runs.
 * Removed rows go through deferred deletion, so a test has to call listModelDeleteLater() before
 * it can see them gone. Expected warnings are registered before the call that triggers them.
 */
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "DatamodelsTestSupport.h"
#include "ListModel.h"

using Vantor::Datamodels::AbstractListItem;
using Vantor::Datamodels::ListModel;

namespace {

// A list model of test rows, as the tool's list models derive from it.
class ListModelTestModel : public ListModel
{
public:
    explicit ListModelTestModel(QObject *parent = nullptr)
        : ListModel(new DatamodelsTestRow(), parent)
    {
    }

    // The cast is unchecked and holds because these tests put nothing but DatamodelsTestRow into
    // the model. An index without a row gives nullptr, as get() does.
    DatamodelsTestRow *row(int index) const { return static_cast<DatamodelsTestRow *>(get(index)); }

    // The rows start with value 0, have the model as parent and go in with a single appendList(),
    // so they arrive as one insertion.
    void appendNames(const QStringList &names)
    {
        QList<AbstractListItem *> rows;
        for (const QString &name : names)
            rows.append(new DatamodelsTestRow(name, 0, this));
        appendList(rows);
    }
};

// A test function does not return to an event loop between its steps, so deleteLater() would have
// no visible effect within it. Sending the DeferredDelete events by hand carries out the pending
// deletions at once.
void listModelDeleteLater()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestListModel : public QObject
{
    Q_OBJECT

private slots:
    void emptyModel();
    void roleTableFromPrototype();
    void modelWithoutPrototype();
    void rowCountSignalsComeBeforeInsertion();
    void itemChangesReachTheirRowAndRole_data();
    void itemChangesReachTheirRowAndRole();
    void moveRow_data();
    void moveRow();
    void moveRowsMovesOneRowOnly();
    void selection();
    void selectedItemOfForeignItem();
    void removeRowsRefusesBadRanges_data();
    void removeRowsRefusesBadRanges();
    void removedRowsAreDeletedLater();
    void takeAtHandsBackALiveRow();
    void clearKeepsSelectionAndDeletesLater();
    void releaseAllKeepsRowsAlive();
    void insertRefusesRowsOutOfRange_data();
    void insertRefusesRowsOutOfRange();
    void prependListReversesTheList();
    void findByRoleValue();
    void match_data();
    void match();
    void setDataThroughTheModel();
    void maximumSize_data();
    void maximumSize();
    void variantMapsAndEquality();
    void rowsStayOwnedByCpp();
    void rowDeletedByItsParentLeavesTheList();
    void passesTheModelTester();
};

void TestListModel::emptyModel()
{
    ListModelTestModel model;
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.size(), 0);
    QCOMPARE(model.get(0), nullptr);
    QCOMPARE(model.get(-1), nullptr);
    QCOMPARE(model.selectedItem(), nullptr);
    QCOMPARE(model.selectedIndex(), -1);
    // Moving a row onto itself succeeds when the row exists (see "same row" in moveRow_data());
    // with no rows, 0 is already out of range.
    QVERIFY(!model.moveRow(0, 0));
    QCOMPARE(model.toString(), QString());
}

void TestListModel::roleTableFromPrototype()
{
    ListModelTestModel model;
    const QHash<int, QByteArray> roles{{257, "name"}, {258, "value"}};
    QCOMPARE(model.roleNames(), roles);
    // One column per role of the prototype: "name" and "value" make two.
    QCOMPARE(model.columnCount(), 2);
}

// The prototype serves the role table alone: without one the table is empty, yet appending,
// looking up and selecting a row still work.
void TestListModel::modelWithoutPrototype()
{
    ListModel model;
    QVERIFY(model.roleNames().isEmpty());
    auto *row = new DatamodelsTestRow(QStringLiteral("a"), 1, &model);
    model.append(row);
    QCOMPARE(model.count(), 1);
    QCOMPARE(model.get(0), row);
    QCOMPARE(model.indexFromItem(row).row(), 0);
    QVERIFY(model.setSelectedItem(row));
    QVERIFY(row->isSelected());
}

void TestListModel::rowCountSignalsComeBeforeInsertion()
{
    QStringList log; // outlives the model, which still reports while it goes
    ListModelTestModel model;
    connect(&model, &ListModel::rowCountChanged, this, [&]() { log.append(QStringLiteral("count")); });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) { log.append(QStringLiteral("inserted %1-%2").arg(first).arg(last)); });
    model.appendNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // rowCountChanged comes once per row and ahead of the single rowsInserted for the batch. A
    // slot on rowCountChanged therefore runs before the insertion has been announced as finished.
    QCOMPARE(log, QStringList({"count", "count", "count", "inserted 0-2"}));

    log.clear();
    // An empty list must not start an insertion at all, as there is no valid first-to-last range
    // to announce for it.
    model.appendList({});
    QVERIFY(log.isEmpty());
}

void TestListModel::itemChangesReachTheirRowAndRole_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("expectedRole");

    // A row appended or prepended reports the role it names; a row inserted
    // reports every change as role 0.
    QTest::newRow("appended") << "append" << 258;
    QTest::newRow("prepended") << "prepend" << 258;
    QTest::newRow("inserted") << "insert" << 0;
}

void TestListModel::itemChangesReachTheirRowAndRole()
{
    QFETCH(QString, entry);
    QFETCH(int, expectedRole);

    ListModelTestModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendNames({QStringLiteral("a"), QStringLiteral("b")});
    auto *row = new DatamodelsTestRow(QStringLiteral("x"), 0, &model);
    if (entry == QLatin1String("append"))
        model.append(row);
    else if (entry == QLatin1String("prepend"))
        model.prepend(row);
    else
        model.insert(1, row);
    // The row lands at 2 when appended, 0 when prepended and 1 when inserted, so the relayed index
    // has to follow the actual position. For "appended" the change expected below is {2, {258}},
    // for "inserted" it is {1, {0}}.
    const int rowIndex = model.indexFromItem(row).row();

    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    row->setValue(7);
    QCOMPARE(datamodelsChanges(spy), QList<DatamodelsChange>({{rowIndex, {expectedRole}}}));

    spy.clear();
    // Selecting is reported as role 0 whichever way the row came in, so the expectation does not
    // depend on the data row.
    model.setSelectedItem(row);
    QCOMPARE(datamodelsChanges(spy), QList<DatamodelsChange>({{rowIndex, {0}}}));
}

void TestListModel::moveRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("rows");
    // The destination as Qt announces it: the row before which the moved one goes, counted before
    // the move. Moving down therefore gives to + 1 (0 to 2 announces 3), moving up gives to itself
    // (2 to 0 announces 0). The value -1 stands for no signal at all.
    QTest::addColumn<int>("announcedDestination");

    const QStringList unchanged{"a", "b", "c"};
    QTest::newRow("first to last") << 0 << 2 << true << QStringList{"b", "c", "a"} << 3;
    QTest::newRow("last to first") << 2 << 0 << true << QStringList{"c", "a", "b"} << 0;
    QTest::newRow("down by one") << 0 << 1 << true << QStringList{"b", "a", "c"} << 2;
    QTest::newRow("up by one") << 2 << 1 << true << QStringList{"a", "c", "b"} << 1;
    // Accepted, but nothing moves and nothing is announced; beginMoveRows() would reject a move
    // onto the same place.
    QTest::newRow("same row") << 1 << 1 << true << unchanged << -1;
    QTest::newRow("destination past end") << 0 << 3 << false << unchanged << -1;
    QTest::newRow("source past end") << 3 << 0 << false << unchanged << -1;
    QTest::newRow("negative source") << -1 << 0 << false << unchanged << -1;
    QTest::newRow("negative destination") << 0 << -1 << false << unchanged << -1;
}

void TestListModel::moveRow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, accepted);
    QFETCH(QStringList, rows);
    QFETCH(int, announcedDestination);

    ListModelTestModel model;
    model.appendNames({"a", "b", "c"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Two conventions are checked side by side. Qt's signal carries parent, first, last, parent
    // and destination, hence positions 1 and 4 below; the model's own rowsMoved carries just the
    // from and to given to moveRow().
    QSignalSpy about(&model, &QAbstractItemModel::rowsAboutToBeMoved);
    QSignalSpy moved(&model, &ListModel::rowsMoved);

    QCOMPARE(model.moveRow(from, to), accepted);
    QCOMPARE(datamodelsNames(model), rows);
    if (announcedDestination < 0) {
        QCOMPARE(about.count(), 0);
        QCOMPARE(moved.count(), 0);
    } else {
        QCOMPARE(about.count(), 1);
        QCOMPARE(about.first().at(1).toInt(), from);
        QCOMPARE(about.first().at(4).toInt(), announcedDestination);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().at(0).toInt(), from);
        QCOMPARE(moved.first().at(1).toInt(), to);
    }
}

void TestListModel::moveRowsMovesOneRowOnly()
{
    ListModelTestModel model;
    model.appendNames({"a", "b", "c"});
    // The destination here is the row's final index, as in moveRow(): "a" goes from 0 to 2 and
    // ends up at the bottom.
    QVERIFY(model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
    QCOMPARE(datamodelsNames(model), QStringList({"b", "c", "a"}));
    // Must stand before the call. Qt Test also fails the function if the announced message never
    // comes, so this checks the warning as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moveRows.*not implemented"));
    QVERIFY(!model.moveRows(QModelIndex(), 0, 2, QModelIndex(), 2));
    QCOMPARE(datamodelsNames(model), QStringList({"b", "c", "a"}));
}

void TestListModel::selection()
{
    ListModelTestModel model;
    model.appendNames({"a", "b", "c"});
    QSignalSpy indexSpy(&model, &ListModel::selectedIndexChanged);
    QSignalSpy itemSpy(&model, &ListModel::selectedItemChanged);

    QVERIFY(model.setSelectedIndex(2));
    QVERIFY(model.row(2)->isSelected());
    QCOMPARE(model.selectedItem(), model.row(2));
    QCOMPARE(indexSpy.count(), 1);
    QCOMPARE(itemSpy.count(), 1);

    // An index beyond the three rows is accepted and kept. No item belongs to it, so the old row
    // is deselected, selectedItem() becomes null and both signals are emitted.
    QVERIFY(model.setSelectedIndex(5));
    QCOMPARE(model.selectedIndex(), 5);
    QCOMPARE(model.selectedItem(), nullptr);
    for (int row = 0; row < 3; ++row)
        QVERIFY(!model.row(row)->isSelected());
    QCOMPARE(indexSpy.count(), 2);
    QCOMPARE(itemSpy.count(), 2);

    // Repeating the current index returns false and emits nothing.
    QVERIFY(!model.setSelectedIndex(5));
    QCOMPARE(indexSpy.count(), 2);

    // A null item is refused and does not clear the selection: the index stays 5. Clearing is the
    // job of resetSelection().
    QVERIFY(!model.setSelectedItem(nullptr));
    QCOMPARE(model.selectedIndex(), 5);

    QVERIFY(model.setSelectedItem(model.row(0)));
    QCOMPARE(model.selectedIndex(), 0);
    model.resetSelection();
    QCOMPARE(model.selectedIndex(), -1);
    QVERIFY(!model.row(0)->isSelected());
    model.resetSelection();
    // Two signals were counted before; setSelectedItem() and the two resets bring the total to
    // five.
    QCOMPARE(indexSpy.count(), 5);
}

void TestListModel::selectedItemOfForeignItem()
{
    ListModelTestModel model;
    model.appendNames({"a"});
    // Lives on the stack and never enters the model. The failed lookup gives a warning and must
    // leave the selection at -1.
    DatamodelsTestRow stranger(QStringLiteral("s"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("indexFromItem.*item NOT found"));
    QVERIFY(!model.setSelectedItem(&stranger));
    QCOMPARE(model.selectedIndex(), -1);
}

void TestListModel::removeRowsRefusesBadRanges_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    // Row 2 exists, but 2 + 2 reaches beyond the size of 3. The range is refused whole, not cut
    // down to the rows that exist.
    QTest::newRow("past the end") << 2 << 2;
    QTest::newRow("negative row") << -1 << 1;
    QTest::newRow("no rows") << 0 << 0;
    QTest::newRow("negative count") << 1 << -1;
}

void TestListModel::removeRowsRefusesBadRanges()
{
    QFETCH(int, row);
    QFETCH(int, count);
    ListModelTestModel model;
    model.appendNames({"a", "b", "c"});
    QSignalSpy removing(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    // The pattern fixes the text to the character, double spaces included. For the first data row
    // it expects "(from row 2 , count =  2 , size = 3 )".
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("removeRows.*BAD RANGE \\(from row %1 , count =  %2 , size = 3 \\)")
                                                .arg(row)
                                                .arg(count)));
    QVERIFY(!model.removeRows(row, count));
    QCOMPARE(model.count(), 3);
    // The refusal has to come before beginRemoveRows(); otherwise views would have been told of a
    // removal that never takes place.
    QCOMPARE(removing.count(), 0);

    QVERIFY(!model.removeRow(3));
    QVERIFY(!model.removeRow(-1));
    QCOMPARE(removing.count(), 0);
}

void TestListModel::removedRowsAreDeletedLater()
{
    QStringList log; // outlives the model, which still reports while it goes
    ListModelTestModel model;
    model.appendNames({"a", "b", "c", "d"});
    // Taken while the rows are still at these positions. A QPointer turns null when its object is
    // destroyed, which makes the moment of deletion visible.
    QPointer<DatamodelsTestRow> first = model.row(0);
    QPointer<DatamodelsTestRow> second = model.row(1);
    QPointer<DatamodelsTestRow> third = model.row(2);
    connect(&model, &ListModel::rowCountChanged, this, [&]() { log.append(QStringLiteral("count")); });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&]() { log.append(QStringLiteral("removed")); });

    QVERIFY(model.removeRow(0));
    // After the first removal "b" and "c" have moved up to 0 and 1, so this call takes exactly
    // those two and leaves "d".
    QVERIFY(model.removeRows(0, 2));
    // Removing reports the count once per call, even for two rows, whereas appending reports it
    // for each row.
    QCOMPARE(log, QStringList({"count", "removed", "count", "removed"}));
    QCOMPARE(datamodelsNames(model), QStringList({"d"}));
    QVERIFY(first && second && third);
    first->setValue(3); // no longer relayed: the model does not warn about it
    listModelDeleteLater();
    QVERIFY(!first && !second && !third);
}

// In contrast to removeRow(), a taken row is not scheduled for deletion: it is still readable
// after the deferred deletions have run. It is also cut off from the model, so changing it causes
// no dataChanged.
void TestListModel::takeAtHandsBackALiveRow()
{
    ListModelTestModel model;
    model.appendNames({"a", "b"});
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    AbstractListItem *taken = model.takeAt(0);
    QVERIFY(taken);
    QCOMPARE(model.count(), 1);
    static_cast<DatamodelsTestRow *>(taken)->setValue(9);
    listModelDeleteLater();
    QCOMPARE(static_cast<DatamodelsTestRow *>(taken)->value(), 9);
    QCOMPARE(changes.count(), 0);

    // A row out of range yields a warning and nullptr, and the remaining row stays.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("takeAt.*BAD ROW 4"));
    QCOMPARE(model.takeAt(4), nullptr);
    QCOMPARE(model.count(), 1);
}

void TestListModel::clearKeepsSelectionAndDeletesLater()
{
    ListModelTestModel model;
    model.appendNames({"a", "b"});
    model.setSelectedIndex(1);
    QPointer<DatamodelsTestRow> row = model.row(1);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy count(&model, &ListModel::rowCountChanged);
    model.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(count.count(), 1);
    QCOMPARE(model.count(), 0);
    // clear() leaves the index alone, so 1 now points at no row and selectedItem() is null. Code
    // that refills the model finds the old index still set.
    QCOMPARE(model.selectedIndex(), 1);
    QCOMPARE(model.selectedItem(), nullptr);
    // Still alive right after clear(), so a slot that is using the row at that moment does not
    // lose it; the deletion follows with the deferred events.
    QVERIFY(row);
    listModelDeleteLater();
    QVERIFY(!row);
}

void TestListModel::releaseAllKeepsRowsAlive()
{
    ListModelTestModel model;
    // Created without a parent, so the test itself can delete it at the end once the model has let
    // go of it.
    auto *row = new DatamodelsTestRow(QStringLiteral("a"));
    model.append(row);
    QSignalSpy count(&model, &ListModel::rowCountChanged);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.releaseAll();
    QCOMPARE(model.count(), 0);
    // Unlike clear(), releaseAll() empties the model without emitting rowCountChanged.
    QCOMPARE(count.count(), 0);
    listModelDeleteLater();
    row->setValue(2);
    QCOMPARE(changes.count(), 0);
    delete row;
}

void TestListModel::insertRefusesRowsOutOfRange_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("negative") << -1;
    // With two rows, 3 is the first refused position; 2 is still valid and means the end, as the
    // last insertion of the test shows.
    QTest::newRow("past the end") << 3;
}

void TestListModel::insertRefusesRowsOutOfRange()
{
    QFETCH(int, row);
    ListModelTestModel model;
    model.appendNames({"a", "b"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    DatamodelsTestRow stranger(QStringLiteral("x"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("insert.*BAD ROW %1").arg(row)));
    model.insert(row, &stranger);
    // A refused insertion must not be announced, or the model and its views would disagree about
    // the number of rows.
    QCOMPARE(inserting.count(), 0);
    QCOMPARE(model.count(), 2);

    auto *atEnd = new DatamodelsTestRow(QStringLiteral("c"), 0, &model);
    model.insert(2, atEnd);
    QCOMPARE(datamodelsNames(model), QStringList({"a", "b", "c"}));
}

// The rows go to the top one after another, so the last one given ends up first: "a" gives a, x
// and then "b" gives b, a, x. toString() puts a newline after each row, the last one included.
void TestListModel::prependListReversesTheList()
{
    ListModelTestModel model;
    model.appendNames({"x"});
    model.prependList({new DatamodelsTestRow(QStringLiteral("a"), 0, &model),
                       new DatamodelsTestRow(QStringLiteral("b"), 0, &model)});
    QCOMPARE(datamodelsNames(model), QStringList({"b", "a", "x"}));
    QCOMPARE(model.toString(), QStringLiteral("b\na\nx\n"));
}

void TestListModel::findByRoleValue()
{
    ListModelTestModel model;
    model.appendNames({"a", "b", "c"});
    model.row(0)->setValue(5);
    model.row(2)->setValue(5);
    // Rows 0 and 2 both hold 5. The single lookup returns the lower one in the list, row 2, while
    // the list lookup returns both from top to bottom.
    QCOMPARE(model.findItemByRoleValue(5, DatamodelsTestRow::ValueRole), model.row(2));
    QCOMPARE(model.findItemsByRoleValue(5, DatamodelsTestRow::ValueRole),
             QList<AbstractListItem *>({model.row(0), model.row(2)}));
    QCOMPARE(model.findItemByRoleValue(6, DatamodelsTestRow::ValueRole), nullptr);
}

void TestListModel::match_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("empty matches every row") << QString() << QList<int>{0, 1, 2};
    QTest::newRow("case-insensitive substring") << "ABC" << QList<int>{1};
    QTest::newRow("several") << "x" << QList<int>{1, 2};
    QTest::newRow("none") << "zz" << QList<int>{};
}

void TestListModel::match()
{
    QFETCH(QString, search);
    QFETCH(QList<int>, rows);
    ListModelTestModel model;
    model.appendNames({"first", "xabcx", "box"});
    QList<int> found;
    // The hit count of 1 does not limit the result: "x" still finds rows 1 and 2, and an empty
    // text finds all three. The invalid start index makes the search cover the whole list.
    for (const QModelIndex &index : model.match(QModelIndex(), DatamodelsTestRow::NameRole, search, 1))
        found.append(index.row());
    QCOMPARE(found, rows);
}

void TestListModel::setDataThroughTheModel()
{
    ListModelTestModel model;
    model.appendNames({"a", "b"});
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(1, 0), 4, DatamodelsTestRow::ValueRole));
    QCOMPARE(model.row(1)->value(), 4);
    // The row's own report and the model's: both name row 1 and the role.
    QCOMPARE(datamodelsChanges(spy),
             QList<DatamodelsChange>({{1, {DatamodelsTestRow::ValueRole}}, {1, {DatamodelsTestRow::ValueRole}}}));
    // The row answers false for a role it does not know, and the model passes that on. An invalid
    // index is refused too; reading in either case gives an invalid QVariant.
    QVERIFY(!model.setData(model.index(1, 0), 4, 300));
    QVERIFY(!model.setData(QModelIndex(), 4, DatamodelsTestRow::ValueRole));
    QCOMPARE(model.data(model.index(0, 0), 300), QVariant());
    QCOMPARE(model.data(QModelIndex(), DatamodelsTestRow::NameRole), QVariant());
}

void TestListModel::maximumSize_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("append within the maximum drops the oldest") << "append d e" << QStringList{"c", "d", "e"};
    // Seven rows meet a maximum of 3: "a" to "d" go and the last three stay in their order.
    QTest::newRow("append beyond the maximum keeps the last ones") << "append d e f g" << QStringList{"e", "f", "g"};
    // Inserting at 3, the end of the full list, pushes out "a" at the top, so the new row finishes
    // at index 2 and not at 3.
    QTest::newRow("insert at full drops the first") << "insert" << QStringList{"b", "c", "n"};
    QTest::newRow("prepend drops the bottom") << "prepend d" << QStringList{"d", "a", "b"};
    // Prepending reverses the order as well, so "g", given last, is on top, and the rows pushed
    // out are those at the bottom.
    QTest::newRow("prepend beyond the maximum keeps the top") << "prepend d e f g" << QStringList{"g", "f", "e"};
}

void TestListModel::maximumSize()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, rows);

    ListModelTestModel model;
    QVERIFY(model.setMaximumSize(3));
    // Setting the same maximum again returns false, meaning no change.
    QVERIFY(!model.setMaximumSize(3));
    model.appendNames({"a", "b", "c"});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The first word picks the call and the others name the incoming rows: "append d e" appends
    // two. "insert" has no names and creates its own row "n" below.
    QStringList words = operation.split(QLatin1Char(' '));
    const QString verb = words.takeFirst();
    QList<AbstractListItem *> incoming;
    for (const QString &word : std::as_const(words))
        incoming.append(new DatamodelsTestRow(word, 0, &model));
    if (verb == QLatin1String("append"))
        model.appendList(incoming);
    else if (verb == QLatin1String("prepend"))
        model.prependList(incoming);
    else
        model.insert(3, new DatamodelsTestRow(QStringLiteral("n"), 0, &model));
    QCOMPARE(datamodelsNames(model), rows);
}

void TestListModel::variantMapsAndEquality()
{
    DatamodelsTestRow row(QStringLiteral("a"), 1);
    const QVariantMap map = row.toVariantMap();
    QCOMPARE(map, QVariantMap({{"name", "a"}, {"value", 1}}));

    DatamodelsTestRow other;
    QVERIFY(other != row);
    // One unknown key makes the call fail, and the known "name" is not applied either: the name
    // stays empty.
    QVERIFY(!other.fromVariantMap({{"name", "b"}, {"colour", 3}}));
    QCOMPARE(other.name(), QString());
    QVERIFY(other.fromVariantMap(map));
    // Equality goes by the role values: these are two separate objects that match once the map has
    // been applied.
    QVERIFY(other == row);
}

void TestListModel::rowsStayOwnedByCpp()
{
    ListModelTestModel model;
    model.appendNames({"a"});
    // Has no parent on purpose. QML may take ownership of a parentless object handed to it from
    // C++ and garbage-collect it, so the model has to mark its rows as owned by C++.
    auto *inserted = new DatamodelsTestRow(QStringLiteral("b"));
    model.insert(0, inserted);
    // Index 1 because the insertion at 0 pushed "a" down; this covers a row that came in through
    // appendList().
    QCOMPARE(QQmlEngine::objectOwnership(model.get(1)), QQmlEngine::CppOwnership);
    QCOMPARE(QQmlEngine::objectOwnership(inserted), QQmlEngine::CppOwnership);
}

void TestListModel::rowDeletedByItsParentLeavesTheList()
{
    ListModelTestModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto *owner = new QObject;
    model.appendNames({"a"});
    // This row belongs to an outside object, so it can be destroyed without the model having been
    // asked to remove it.
    model.append(new DatamodelsTestRow(QStringLiteral("owned"), 0, owner));
    model.appendNames({"b"});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Destroys the row at index 1 along with its parent. The model has to notice, drop the pointer
    // and announce exactly one removal, for row 1.
    delete owner;
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);
    QCOMPARE(datamodelsNames(model), QStringList({"a", "b"}));
    // Walks over what is left; a pointer to the destroyed row still in the list would be touched
    // here.
    model.clear();
}

void TestListModel::passesTheModelTester()
{
    ListModelTestModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendNames({"a", "b", "c", "d"});
    model.insert(2, new DatamodelsTestRow(QStringLiteral("i"), 0, &model));
    model.prepend(new DatamodelsTestRow(QStringLiteral("p"), 0, &model));
    // The list was p, a, b, i, c, d; the indices are final positions, so "p" goes to the bottom.
    // The next move brings "d" from 4 to 1, giving a, d, b, i, c, p.
    QVERIFY(model.moveRow(0, 5));
    QVERIFY(model.moveRow(4, 1));
    model.row(2)->setName(QStringLiteral("renamed"));
    QVERIFY(model.setData(model.index(3, 0), 11, DatamodelsTestRow::ValueRole));
    model.setSelectedIndex(1);
    // Removes "d", the row just selected, so removal under a live selection is covered as well.
    QVERIFY(model.removeRow(1));
    // Takes "renamed" and "i" out of a, renamed, i, c, p and leaves a, c, p.
    QVERIFY(model.removeRows(1, 2));
    // A taken row is the caller's to delete, and this may happen at once because the model no
    // longer refers to it.
    delete model.takeAt(0);
    model.clear();
    model.appendNames({"x", "y"});
    model.releaseAll();
    QCOMPARE(model.count(), 0);
    listModelDeleteLater();
}

// Creates a QCoreApplication without a GUI, which the event calls in listModelDeleteLater() need.
QTEST_GUILESS_MAIN(TestListModel)
#include "tst_ListModel.moc"
