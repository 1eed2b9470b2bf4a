// The unpatched lists: one model per kind, the drag keys each list takes,
// drops on a list changing nothing, the selected fixtures in row order and
// renames keeping the name after a "#number." label.

#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "CDaliGroup.h"
#include "KvlUndoStack.h"
#include "QUnpatchListItemModel.h"

using PatchTest::Rig;

namespace {

// The list with its drag handlers callable as a drag would call them.
class UnpatchedListUnderDrag : public QControlUnpatchFixtureList
{
public:
    using QControlUnpatchFixtureList::QControlUnpatchFixtureList;
    using QControlUnpatchFixtureList::dragEnterEvent;
    using QControlUnpatchFixtureList::dropEvent;
};

} // namespace

// Checks the unpatched lists through the widget and its item model, without a main window. The
// drag tests call the handlers directly through a subclass that makes them public, while the
// others fill the model and read back rows, selection or the renamed fixture. The undo stack is
// shared by the whole program and is emptied around each test, because the rename test counts its
// steps.
class TestUnpatchedLists : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    void dragKeys_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("selectionMode");
        const int extended = int(QAbstractItemView::ExtendedSelection);
        const int single = int(QAbstractItemView::SingleSelection);
        QTest::newRow("DMX, fixture key") << 0 << "UnPatchedFixture" << true << extended;
        QTest::newRow("DMX, group key") << 0 << "UnPatchedGroup" << false << extended;
        QTest::newRow("gears, fixture key") << 1 << "UnPatchedFixture" << true << single;
        QTest::newRow("groups, group key") << 2 << "UnPatchedGroup" << true << single;
        // The group list takes fixtures as well as its own key, while the DMX list above turns the
        // group key away, so acceptance is more than a comparison with mimeKey().
        QTest::newRow("groups, fixture key") << 2 << "UnPatchedFixture" << true << single;
        QTest::newRow("pixels, other key") << 3 << "Fixture" << false << extended;
    }

    void dragKeys()
    {
        QFETCH(int, type);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        QFETCH(int, selectionMode);
        UnpatchedListUnderDrag list(type);
        QCOMPARE(int(list.selectionMode()), selectionMode);
        // Only type 2 drags under the group key; types 0, 1 and 3 share the fixture key.
        QCOMPARE(list.mimeKey(), type == 2 ? QStringLiteral("UnPatchedGroup") : QStringLiteral("UnPatchedFixture"));
        QMimeData data;
        data.setData(key, QByteArray(8, '\0'));
        QDragEnterEvent entering(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event starts as refused, so an accepted result can only come from the handler.
        entering.setAccepted(false);
        list.dragEnterEvent(&entering);
        QCOMPARE(entering.isAccepted(), accepted);
    }

    void aDropOnTheListChangesNothing()
    {
        Rig rig;
        CFixture *f = rig.dmx(4);
        UnpatchedListUnderDrag list(QControlUnpatchFixtureList::DmxFixtures);
        // Row 0 is selected, so the drop meets a list in the state it has when its own row is
        // dragged.
        PatchTest::listAndSelect(list, {f}, {0});
        QMimeData data;
        data.setData(QStringLiteral("UnPatchedFixture"), QByteArray(8, '\0'));
        QDropEvent dropping(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        list.dropEvent(&dropping);
        QVERIFY(!dropping.isAccepted());
        QCOMPARE(list.model()->rowCount(), 1);
        QVERIFY(!f->isPatched());
    }

    void selectedFixturesInRowOrder()
    {
        Rig rig;
        QList<CFixture *> fixtures{rig.dmx(4), rig.dmx(4), rig.dmx(4)};
        QControlUnpatchFixtureList list(QControlUnpatchFixtureList::DmxFixtures);
        // Rows are selected as 2, then 0, but fixtures 0 and 2 are expected back in that order:
        // the result follows the rows and not the order of selection.
        PatchTest::listAndSelect(list, fixtures, {2, 0});
        QCOMPARE(list.selectedFixtures(), (QList<CFixture *>{fixtures.at(0), fixtures.at(2)}));
        QCOMPARE(list.model()->index(0, 0).data().toString(), fixtures.at(0)->buildDisplayName());
        // Clearing leaves nothing selected.
        list.selectionModel()->clearSelection();
        QVERIFY(list.selectedFixtures().isEmpty());
    }

    void groupRows()
    {
        Rig rig;
        CDaliGroup hall(QStringLiteral("Hall"));
        QControlUnpatchFixtureList list(QControlUnpatchFixtureList::DaliGroups);
        // The model is given the group's address, and the check on Qt::UserRole expects that very
        // pointer back. The group is declared before the list, so it outlives it.
        list.listModel()->setGroups({&hall});
        QCOMPARE(list.model()->index(0, 0).data().toString(), QStringLiteral("Hall"));
        QCOMPARE(list.model()->index(0, 0).data(Qt::UserRole).value<void *>(), static_cast<void *>(&hall));
        QVERIFY(list.selectedFixtures().isEmpty());
        // Only the group list's model takes groups.
        QControlUnpatchFixtureList gears(QControlUnpatchFixtureList::DaliGears);
        // The call is ignored without an error: the row count stays 0 for a list of another kind.
        gears.listModel()->setGroups({&hall});
        QCOMPARE(gears.model()->rowCount(), 0);
    }

    void renameTakesTheTextAfterTheLabel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("after the label") << "#3.Wash" << "Wash";
        QTest::newRow("without a label") << "Wash" << "Wash";
        // A dot after a digit does not make a label. Without the leading "#" the whole text is
        // kept, so "Wash 2.0" does not become "0".
        QTest::newRow("a dotted name") << "Wash 2.0" << "Wash 2.0";
        // Taking "#3." away leaves an empty text, and an empty name is not stored, so the fixture
        // is still called "Spot".
        QTest::newRow("the label alone keeps the name") << "#3." << "Spot";
    }

    void renameTakesTheTextAfterTheLabel()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        Rig rig;
        CFixture *f = rig.dmx(4);
        f->setName(QStringLiteral("Spot"));
        QControlUnpatchFixtureList list(QControlUnpatchFixtureList::DmxFixtures);
        list.appendFixture(f, QPixmap());
        // Setting the item's text stands for the user's edit in the row; the model passes the
        // change on to the fixture.
        list.listModel()->item(0, 0)->setText(typed);
        QCOMPARE(f->getName(), name);
        // A rename that changes nothing must not leave an undo step: "#3." gives 0, the rows that
        // end in "Wash" or "Wash 2.0" give 1.
        QCOMPARE(undoStack()->count(), name == QStringLiteral("Spot") ? 0 : 1);
    }
};

QTEST_MAIN(TestUnpatchedLists)
#include "tst_unpatchedlists.moc"
