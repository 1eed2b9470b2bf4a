/*
 * Checks a list model whose rows are held by QSharedPointer. The tests fill the model through two
 * small helpers, then watch item lifetime with QPointer and model signals with QSignalSpy.
 * Lifetime is the main subject: a row keeps its item alive, and an item taken out by a removal or
 * clear() goes away once events are processed. The other tests cover change signals, moves,
 * selection, lookups and refused calls, and two of them run long or mixed edits under
 * QAbstractItemModelTester.
 */
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "DatamodelsTestSupport.h"
#include "SharedPtr_ListModel.h"

using Vantor::Datamodels::AbstractListItem;
using Vantor::Datamodels::SharedPtr_ListModel;

namespace {

using SharedRow = QSharedPointer<AbstractListItem>;

SharedRow sharedPtrRow(const QString &name, int value = 0)
{
    return SharedRow(new DatamodelsTestRow(name, value));
}

QList<SharedRow> sharedPtrRows(const QStringList &names)
{
    QList<SharedRow> rows;
    for (const QString &name : names)
        rows.append(sharedPtrRow(name));
    return rows;
}

} // namespace

// QtTest runs the private slots as test functions, in the order of their declaration. Each one
// builds its own model, so none depends on what another left behind.
class TestSharedPtrListModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsKeepTheirItemsAlive();
    void removedItemGoesAfterTheViewsHeard();
    void itemChangesReachTheirRowAndRole();
    void moveAndSelection();
    void clearEmitsNoRowCountChange();
    void lookups();
    void refusals();
    void passesTheModelTester();
};

void TestSharedPtrListModel::rowsKeepTheirItemsAlive()
{
    SharedPtr_ListModel model(sharedPtrRow(QString()), nullptr);
    QCOMPARE(model.roleNames().size(), 2);
    QPointer<AbstractListItem> watched;
    {
        SharedRow row = sharedPtrRow(QStringLiteral("a"));
        watched = row.data();
        model.append(row);
    }
    QVERIFY(watched);
    QCOMPARE(model.get(0), watched.data());
    // With C++ ownership the QML engine does not garbage collect an item that the shared pointers
    // still manage.
    QCOMPARE(QQmlEngine::objectOwnership(watched.data()), QQmlEngine::CppOwnership);

    SharedRow taken = model.takeAt(0);
    QCOMPARE(taken.data(), watched.data());
    QCOMPARE(model.count(), 0);
    // Drops the test's reference. The item is checked after processEvents(), because the model
    // lets go of removed items through the event queue.
    taken.reset();
    QCoreApplication::processEvents();
    QVERIFY(!watched);
}

void TestSharedPtrListModel::removedItemGoesAfterTheViewsHeard()
{
    SharedPtr_ListModel model(sharedPtrRow(QString()), nullptr);
    model.appendList(sharedPtrRows({"a", "b", "c", "d"}));
    QPointer<QObject> first = model.get(0);
    QPointer<QObject> second = model.get(1);
    QPointer<QObject> last = model.get(3);
    bool aliveAfter = false;
    // Runs for both removals below, so the final value says that "a" was still alive when the
    // removal of "b" was announced. Views that still refer to a removed item during the signal do
    // not meet a deleted object.
    connect(&model, &QAbstractItemModel::rowsRemoved, &model, [&]() { aliveAfter = !first.isNull(); });
    QVERIFY(model.removeRow(0));
    QVERIFY(model.removeRows(0, 1));
    QVERIFY(aliveAfter);
    QCOMPARE(datamodelsNames(model), QStringList({"c", "d"}));
    model.clear();
    // Two items were removed by row and one went with clear(), yet all three are still alive until
    // events are processed.
    QVERIFY(first && second && last);
    QCoreApplication::processEvents();
    QVERIFY(!first && !second && !last);
}

void TestSharedPtrListModel::itemChangesReachTheirRowAndRole()
{
    SharedPtr_ListModel model(sharedPtrRow(QString()), nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendList(sharedPtrRows({"a", "b"}));
    SharedRow inserted = sharedPtrRow(QStringLiteral("i"));
    // Inserting at 1 gives a, i, b, so "b" now sits at row 2. Its change must be reported for the
    // new row, not for row 1 where it was appended.
    model.insert(1, inserted);
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    static_cast<DatamodelsTestRow *>(model.get(2))->setValue(3);
    static_cast<DatamodelsTestRow *>(inserted.data())->setValue(3);
    // The expected roles depend on how a row came in: the appended one reports ValueRole, the
    // inserted one reports role 0.
    QCOMPARE(datamodelsChanges(spy), QList<DatamodelsChange>({{2, {DatamodelsTestRow::ValueRole}}, {1, {0}}}));
}

void TestSharedPtrListModel::moveAndSelection()
{
    SharedPtr_ListModel model(sharedPtrRow(QString()), nullptr);
    model.appendList(sharedPtrRows({"a", "b", "c"}));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The second argument is the row the item ends up at, so 2 is the last valid target for three
    // rows and 3 is refused.
    QVERIFY(model.moveRow(0, 2));
    QCOMPARE(datamodelsNames(model), QStringList({"b", "c", "a"}));
    QVERIFY(!model.moveRow(0, 3));
    QVERIFY(model.setSelectedIndex(2));
    QCOMPARE(model.selectedItemPtr()->data(DatamodelsTestRow::NameRole).toString(), QStringLiteral("a"));
    QCOMPARE(model.selectedItem(), model.get(2));
    QVERIFY(model.selectedItem()->isSelected());
    // An index with no row behind it is accepted and means that nothing is selected; both getters
    // then return null.
    QVERIFY(model.setSelectedIndex(7));
    QVERIFY(model.selectedItemPtr().isNull());
    QCOMPARE(model.selectedItem(), nullptr);
}

void TestSharedPtrListModel::clearEmitsNoRowCountChange()
{
    SharedPtr_ListModel model(sharedPtrRow(QString()), nullptr);
    model.appendList(sharedPtrRows({"a", "b"}));
    // clear() is announced by the model reset alone. Code that listens just to rowCountChanged
    // does not hear of it.
    QSignalSpy count(&model, &SharedPtr_ListModel::rowCountChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    QCOMPARE(model.count(), 0);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(count.count(), 0);
}

void TestSharedPtrListModel::lookups()
{
    SharedPtr_ListModel model(sharedPtrRow(QString()), nullptr);
    model.appendList(sharedPtrRows({"a", "b", "a"}));
    // Two rows match, and the last one is returned: row 2, not row 0.
    const SharedRow last = model.findItemByRoleValue(QStringLiteral("a"), DatamodelsTestRow::NameRole);
    QCOMPARE(last, model.itemAt(2));
    QCOMPARE(model.indexFromItem(last).row(), 2);
    QCOMPARE(model.indexFromItem(last.data()).row(), 2);
    QVERIFY(model.itemAt(3).isNull());
    QVERIFY(model.itemAt(-1).isNull());
    QCOMPARE(model.get(3), nullptr);
    // This match() overload ignores case and returns each hit, so "A" finds rows 0 and 2.
    QCOMPARE(model.match(QModelIndex(), DatamodelsTestRow::NameRole, QStringLiteral("A")).size(), 2);

    const SharedRow stranger = sharedPtrRow(QStringLiteral("s"));
    // ignoreMessage() must come before the call that warns. It also fails the test if the warning
    // never arrives, so it checks the message as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("indexFromItem.*QSharedPointer\\(.*\\) item NOT found"));
    QVERIFY(!model.indexFromItem(stranger).isValid());
}

void TestSharedPtrListModel::refusals()
{
    SharedPtr_ListModel model(sharedPtrRow(QString()), nullptr);
    model.appendList(sharedPtrRows({"a", "b", "c"}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("removeRows.*BAD RANGE"));
    // Two rows from row 2 would need a row 3, which does not exist. The range is refused as a
    // whole and row 2 stays.
    QVERIFY(!model.removeRows(2, 2));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insert.*BAD ROW 9"));
    model.insert(9, sharedPtrRow(QStringLiteral("x")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("insert.*null item refused"));
    model.insert(0, SharedRow());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("takeAt.*BAD ROW -1"));
    QVERIFY(model.takeAt(-1).isNull());
    QCOMPARE(model.count(), 3);
}

void TestSharedPtrListModel::passesTheModelTester()
{
    SharedPtr_ListModel model(sharedPtrRow(QString()), nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendList(sharedPtrRows({"a", "b", "c", "d"}));
    model.prependList(sharedPtrRows({"p", "q"}));
    model.insert(3, sharedPtrRow(QStringLiteral("i")));
    // The model has 4 + 2 + 1 = 7 rows here, so 6 is the last row. The two moves cover both
    // directions, down and then up.
    QVERIFY(model.moveRow(1, 6));
    QVERIFY(model.moveRow(5, 0));
    static_cast<DatamodelsTestRow *>(model.get(4))->setName(QStringLiteral("renamed"));
    QVERIFY(model.setData(model.index(2, 0), 8, DatamodelsTestRow::ValueRole));
    // From here the rows go from 7 to 4, 3, 2 and then 0, once through each way of removing.
    QVERIFY(model.removeRows(1, 3));
    QVERIFY(model.removeRow(0));
    model.takeAt(0);
    model.clear();
    QCOMPARE(model.count(), 0);
}

QTEST_GUILESS_MAIN(TestSharedPtrListModel)
#include "tst_SharedPtr_ListModel.moc"
