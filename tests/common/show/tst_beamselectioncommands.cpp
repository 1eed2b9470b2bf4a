/*
 * Runs the undo commands that add, remove, modify and rename beam selections, and checks both the
 * visible result and who deletes the selection objects. Commands go through the shared undo stack
 * with pushUndoCommand, undoLast and redoLast, and work on a fresh show and a four-beam fixture
 * made for each test. Selections are mostly created as a counting subclass, so a test can tell
 * whether dropping a command freed the selection or left it to the show. The cleanup after each
 * test then requires that no counted selection is left alive.
 */
#include "AddBeamSelectionCommand.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CShow.h"
#include "ModifyBeamSelectionCommand.h"
#include "QKvlApplication.h"
#include "RemoveBeamSelectionCommand.h"
#include "RenameBeamSelectionCommand.h"
#include "SceneTestSupport.h"
#include "UndoTestSupport.h"

#include <QUndoStack>
#include <QWidget>
#include <QtTest>

#include <functional>

// A named selection that counts its destructions.
class CountedSelection : public CFixtureBeamSelectionsShowArchi
{
public:
    explicit CountedSelection(const QString &name)
        : CFixtureBeamSelectionsShowArchi(name)
    {
        ++alive;
    }
    // The override has the compiler insist on a virtual base destructor. The show and the commands
    // delete selections through the base type, and the counters would miss those deletions
    // otherwise.
    ~CountedSelection() override
    {
        --alive;
        ++destroyed;
    }
    // alive reveals leaks at the end of a test; destroyed tells at which step an object was freed.
    // Both are shared by all instances and therefore set back in init().
    static inline int alive = 0;
    static inline int destroyed = 0;
};

using SelectionCommandFactory = std::function<QKvlUndoCommand *(CShow *, QObject *)>;
// Lets the factory be stored in a QVariant, which QTest's data columns and QFETCH need for a type
// Qt does not know.
Q_DECLARE_METATYPE(SelectionCommandFactory)

class TestBeamSelectionCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addAtPosition_data();
    void addAtPosition();
    void addOwnership();
    void removeRedoUndo_data();
    void removeRedoUndo();
    void removeOwnership();
    void removeUnlistedAppendsOnUndo();
    void modifyReplacesContent();
    void renameRestoresExactName();

    void redoUndoRedoRestoresState_data();
    void redoUndoRedoRestoresState();

private:
    CountedSelection *addSelection(const QString &name, QList<CFixtureBeam *> beams = {});
    QStringList names() const;
    QStringList snapshot() const;

    // One window serves all tests, since initTestCase registers it as the main window once. Its
    // modified flag therefore carries over and is cleared in init().
    QWidget m_window;
    // Made in init() and released through CShow::destroyCurrent(), not by delete; the pointer is
    // reset so that it does not outlive the show.
    CShow *m_show = nullptr;
    PlainTestFixture *m_fixture = nullptr;
};

void TestBeamSelectionCommands::initTestCase()
{
    QKvlApplication::setMainWindow(&m_window);
}

void TestBeamSelectionCommands::init()
{
    CountedSelection::alive = 0;
    CountedSelection::destroyed = 0;
    m_show = new CShow;
    m_fixture = new PlainTestFixture(4);
    // addAtPosition expects the flag to be true after its push, which proves something only if it
    // starts out false.
    m_window.setWindowModified(false);
}

void TestBeamSelectionCommands::cleanup()
{
    // The order matters: commands point to selections of the show, and selections point to beams
    // of the fixture. So the stack goes first, then the show, then the fixture.
    clearUndoStack();
    CShow::destroyCurrent();
    m_show = nullptr;
    delete m_fixture;
    m_fixture = nullptr;
    // By now both possible owners, stack and show, have let go. A count above 0 means a selection
    // leaked.
    QCOMPARE(CountedSelection::alive, 0);
}

// Adds a selection directly, without a command, as the starting state of a test. The position -1
// appends it, and from then on the show owns it; the returned pointer is just for looking at it.
CountedSelection *TestBeamSelectionCommands::addSelection(const QString &name, QList<CFixtureBeam *> beams)
{
    auto *selection = new CountedSelection(name);
    for (CFixtureBeam *beam : beams)
        selection->addBeam(beam);
    m_show->insertBeamSelection(selection, -1);
    return selection;
}

QStringList TestBeamSelectionCommands::names() const
{
    QStringList result;
    for (CFixtureBeamSelectionsShowArchi *s : m_show->getBeamSelections())
        result.append(s->getName());
    return result;
}

// Describes the state as text, so that states can be compared as a whole. Each selection gives its
// name, highest group and its beams in order as index/group: beam 2 in group 9 appears as " 2/9".
QStringList TestBeamSelectionCommands::snapshot() const
{
    QStringList result;
    for (CFixtureBeamSelectionsShowArchi *s : m_show->getBeamSelections()) {
        QString text = s->getName() + QLatin1Char(':') + QString::number(s->getHighestGroup());
        for (const CFixtureBeamSelections::Entry &entry : s->getEntries())
            text += QStringLiteral(" %1/%2").arg(entry.first->getIndex()).arg(entry.second);
        result.append(text);
    }
    // Adds in how many selections each beam is registered. This catches a command that restores
    // the show's list but forgets the link from beam to selection.
    for (CFixtureBeam *beam : m_fixture->getBeams())
        result.append(QStringLiteral("beam %1 in %2").arg(beam->getIndex()).arg(beam->getSelections().count()));
    return result;
}

void TestBeamSelectionCommands::addAtPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("storedPosition");
    QTest::addColumn<QStringList>("after");

    // Two selections exist before the add, so valid positions run from 0 to 2, and -1 is stored as
    // 2.
    QTest::newRow("negative appends") << -1 << 2 << QStringList{"A", "B", "New"};
    QTest::newRow("front") << 0 << 0 << QStringList{"New", "A", "B"};
    QTest::newRow("middle") << 1 << 1 << QStringList{"A", "New", "B"};
    QTest::newRow("end") << 2 << 2 << QStringList{"A", "B", "New"};
}

void TestBeamSelectionCommands::addAtPosition()
{
    QFETCH(int, position);
    QFETCH(int, storedPosition);
    QFETCH(QStringList, after);

    addSelection(QStringLiteral("A"));
    addSelection(QStringLiteral("B"));
    auto *selection = new CountedSelection(QStringLiteral("New"));
    CFixtureBeam *beam = m_fixture->getBeam(2);
    selection->addBeam(beam);

    CountingView view;
    auto *command = new AddBeamSelectionCommand(selection, position, nullptr, &view);
    QCOMPARE(command->text(), QStringLiteral("Create beam selection"));
    // Checked before the push: the constructor already resolves -1 to a real index, so a redo puts
    // the selection back at the same place.
    QCOMPARE(command->position(), storedPosition);
    pushUndoCommand(command);
    QCOMPARE(names(), after);
    // The show registers the selection with its beams.
    QVERIFY(beam->getSelections().contains(selection));
    QVERIFY(m_window.isWindowModified());

    undoLast();
    QCOMPARE(names(), (QStringList{"A", "B"}));
    // Undo has to cut the link on the beam's side too, or the beam would point to a selection that
    // the command may delete later.
    QVERIFY(!beam->getSelections().contains(selection));

    redoLast();
    QCOMPARE(names(), after);
    QVERIFY(beam->getSelections().contains(selection));
    // One update each for push, undo and redo.
    QCOMPARE(view.updates, 3);
    QCOMPARE(view.unlocked, 0);
}

void TestBeamSelectionCommands::addOwnership()
{
    // Undone, then dropped from the stack: deleted.
    pushUndoCommand(new AddBeamSelectionCommand(new CountedSelection(QStringLiteral("Undone")), -1));
    // Undo takes the selection out of the show, which leaves the command as its sole holder.
    // Clearing the stack then has to delete it.
    undoLast();
    clearUndoStack();
    QCOMPARE(CountedSelection::destroyed, 1);

    // Dropped while the show holds it: kept.
    auto *kept = new CountedSelection(QStringLiteral("Kept"));
    pushUndoCommand(new AddBeamSelectionCommand(kept, -1));
    clearUndoStack();
    // Still 1: the selection is in the show, so the command must leave it alone when it goes.
    QCOMPARE(CountedSelection::destroyed, 1);
    QVERIFY(m_show->containsBeamSelection(kept));

    // Never pushed: the command's to delete.
    delete new AddBeamSelectionCommand(new CountedSelection(QStringLiteral("Lost")), 0);
    // redo never ran for this command, so the selection never reached the show, and it must be
    // freed all the same.
    QCOMPARE(CountedSelection::destroyed, 2);

    // Undone, then discarded by a new push.
    pushUndoCommand(new AddBeamSelectionCommand(new CountedSelection(QStringLiteral("Discarded")), -1));
    undoLast();
    // A push after an undo makes QUndoStack delete the undone command, and its selection with it.
    // That raises the count to 3 while the kept selection lives on under its new name.
    pushUndoCommand(new RenameBeamSelectionCommand(kept, QStringLiteral("Still kept")));
    QCOMPARE(CountedSelection::destroyed, 3);
    QCOMPARE(names(), QStringList{"Still kept"});
}

void TestBeamSelectionCommands::removeRedoUndo_data()
{
    addFirstMiddleLastRows();
}

void TestBeamSelectionCommands::removeRedoUndo()
{
    QFETCH(int, index);

    // One beam sits in all three selections, so its list has other entries besides the one being
    // removed.
    CFixtureBeam *beam = m_fixture->getBeam(1);
    addSelection(QStringLiteral("A"), {beam});
    addSelection(QStringLiteral("B"), {beam});
    addSelection(QStringLiteral("C"), {beam});
    const QStringList before = names();
    CFixtureBeamSelectionsShowArchi *selection = m_show->getBeamSelection(index);

    CountingView view;
    auto *command = new RemoveBeamSelectionCommand(selection, nullptr, &view);
    QCOMPARE(command->text(), QStringLiteral("Delete beam selection"));
    QCOMPARE(command->position(), index);
    pushUndoCommand(command);
    QStringList after = before;
    after.removeAt(index);
    QCOMPARE(names(), after);
    QVERIFY(!beam->getSelections().contains(selection));

    undoLast();
    QCOMPARE(names(), before);
    // Compares pointers: undo must put back the same object, not a copy, because other commands on
    // the stack may refer to it.
    QVERIFY(m_show->getBeamSelection(index) == selection);
    QVERIFY(beam->getSelections().contains(selection));

    redoLast();
    QCOMPARE(names(), after);
    QCOMPARE(view.updates, 3);
    QCOMPARE(view.unlocked, 0);
}

void TestBeamSelectionCommands::removeOwnership()
{
    CountedSelection *gone = addSelection(QStringLiteral("Gone"));
    CountedSelection *back = addSelection(QStringLiteral("Back"));

    // Here the roles are reversed from adding: after the push the command holds the selection, and
    // after an undo the show does again.
    pushUndoCommand(new RemoveBeamSelectionCommand(gone));
    clearUndoStack();
    QCOMPARE(CountedSelection::destroyed, 1);

    pushUndoCommand(new RemoveBeamSelectionCommand(back));
    undoLast();
    clearUndoStack();
    QCOMPARE(CountedSelection::destroyed, 1);
    QVERIFY(m_show->containsBeamSelection(back));

    // Created and then deleted: only one of the two commands frees it.
    auto *twice = new CountedSelection(QStringLiteral("Twice"));
    pushUndoCommand(new AddBeamSelectionCommand(twice, -1));
    pushUndoCommand(new RemoveBeamSelectionCommand(twice));
    clearUndoStack();
    QCOMPARE(CountedSelection::destroyed, 2);
}

// Removing a selection that the show does not list stores position -1 and leaves the list as it
// is. Undo has no old place to go back to, so it appends, and the show then owns the selection.
void TestBeamSelectionCommands::removeUnlistedAppendsOnUndo()
{
    addSelection(QStringLiteral("A"));
    auto *stray = new CountedSelection(QStringLiteral("Stray"));
    auto *command = new RemoveBeamSelectionCommand(stray);
    QCOMPARE(command->position(), -1);
    pushUndoCommand(command);
    QCOMPARE(names(), QStringList{"A"});
    undoLast();
    QCOMPARE(names(), (QStringList{"A", "Stray"}));
}

void TestBeamSelectionCommands::modifyReplacesContent()
{
    CFixtureBeam *b0 = m_fixture->getBeam(0);
    CFixtureBeam *b1 = m_fixture->getBeam(1);
    CFixtureBeam *b2 = m_fixture->getBeam(2);
    CFixtureBeam *b3 = m_fixture->getBeam(3);

    // The target is a plain list of beams outside the show, which shows that the command works on
    // any such object. Its groups are 5 and 2, so the highest is 5.
    CFixtureBeamSelections target;
    target.addBeam(b0, 5);
    target.addBeam(b1, 2);
    QCOMPARE(target.getHighestGroup(), quint16(5));
    const CFixtureBeamSelections old = target;

    CFixtureBeamSelections content;
    // The order 3, 2, 1 is deliberate: the comparisons below check that order and groups arrive as
    // given, not sorted by beam.
    content.addBeam(b3, 1);
    content.addBeam(b2, 9);
    content.addBeam(b1, 1);

    CountingView view;
    auto *command = new ModifyBeamSelectionCommand(&target, content, nullptr, &view);
    QCOMPARE(command->text(), QStringLiteral("Modify selection"));
    // The command keeps copies: later changes to the argument do not count.
    content.clear();
    pushUndoCommand(command);
    QCOMPARE(target.count(), 3);
    QVERIFY(target.at(0) == CFixtureBeamSelections::Entry(b3, 1));
    QVERIFY(target.at(1) == CFixtureBeamSelections::Entry(b2, 9));
    QVERIFY(target.at(2) == CFixtureBeamSelections::Entry(b1, 1));
    QCOMPARE(target.getHighestGroup(), quint16(9));

    undoLast();
    QVERIFY(target == old);
    // The highest group must drop from 9 back to 5, so it cannot be a maximum that only grows.
    QCOMPARE(target.getHighestGroup(), quint16(5));

    redoLast();
    QCOMPARE(target.getHighestGroup(), quint16(9));
    QCOMPARE(view.updates, 3);

    // Emptying a selection, and back.
    pushUndoCommand(new ModifyBeamSelectionCommand(&target, CFixtureBeamSelections()));
    QVERIFY(target.isEmpty());
    QCOMPARE(target.getHighestGroup(), quint16(0));
    undoLast();
    QCOMPARE(target.count(), 3);
    QCOMPARE(target.getHighestGroup(), quint16(9));
}

void TestBeamSelectionCommands::renameRestoresExactName()
{
    // Spaces at both ends and a non-ASCII letter make sure that undo restores the name as it was,
    // neither trimmed nor converted.
    CountedSelection *selection = addSelection(QStringLiteral("  Front wash \u00e9 "));
    CountingView view;
    auto *command = new RenameBeamSelectionCommand(selection, QStringLiteral("Back"), nullptr, &view);
    QCOMPARE(command->text(), QStringLiteral("Rename selection"));
    pushUndoCommand(command);
    QCOMPARE(selection->getName(), QStringLiteral("Back"));
    undoLast();
    QCOMPARE(selection->getName(), QStringLiteral("  Front wash \u00e9 "));
    redoLast();
    QCOMPARE(selection->getName(), QStringLiteral("Back"));
    QCOMPARE(view.updates, 3);
}

void TestBeamSelectionCommands::redoUndoRedoRestoresState_data()
{
    // The rows hold functions instead of finished commands, because QTest builds the table before
    // init() runs. The show they work on exists only once the test itself starts.
    QTest::addColumn<SelectionCommandFactory>("factory");

    // Fills the new selection from A and inserts it at 1, between A and B, so that both its place
    // and its beams have to be restored.
    QTest::newRow("add") << SelectionCommandFactory([](CShow *show, QObject *view) -> QKvlUndoCommand * {
        auto *selection = new CountedSelection(QStringLiteral("New"));
        CFixtureBeamSelectionsShowArchi *first = show->getBeamSelection(0);
        selection->append(*first);
        return new AddBeamSelectionCommand(selection, 1, nullptr, view);
    });
    QTest::newRow("remove") << SelectionCommandFactory([](CShow *show, QObject *view) -> QKvlUndoCommand * {
        return new RemoveBeamSelectionCommand(show->getBeamSelection(0), nullptr, view);
    });
    QTest::newRow("modify") << SelectionCommandFactory([](CShow *show, QObject *view) -> QKvlUndoCommand * {
        // Copies just the beams and groups of B, since the base type has no name. Without its
        // first entry, beam 3, that leaves beams 2 and 1 to replace beams 0 and 1 in A.
        CFixtureBeamSelections content = *show->getBeamSelection(1);
        content.removeAt(0);
        return new ModifyBeamSelectionCommand(show->getBeamSelection(0), content, nullptr, view);
    });
    QTest::newRow("rename") << SelectionCommandFactory([](CShow *show, QObject *view) -> QKvlUndoCommand * {
        return new RenameBeamSelectionCommand(show->getBeamSelection(1), QStringLiteral("Renamed"), nullptr, view);
    });
}

void TestBeamSelectionCommands::redoUndoRedoRestoresState()
{
    QFETCH(SelectionCommandFactory, factory);

    addSelection(QStringLiteral("A"), {m_fixture->getBeam(0), m_fixture->getBeam(1)});
    // Shares beam 1 with A, so that beam is registered twice, and lists its beams in falling
    // order, so a change of order would show in the snapshot.
    addSelection(QStringLiteral("B"), {m_fixture->getBeam(3), m_fixture->getBeam(2), m_fixture->getBeam(1)});

    CountingView view;
    checkRedoUndoRedo(factory(m_show, &view), [this] { return snapshot(); });
    // A failed check inside the helper returns from the helper alone, so the failure has to be
    // asked for here to stop the test.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(view.updates, 4);
    QCOMPARE(view.unlocked, 0);
}

// Starts a full QApplication, which the QWidget member of the test class needs before it is
// constructed.
QTEST_MAIN(TestBeamSelectionCommands)
#include "moc_UndoTestSupport.cpp"
#include "tst_beamselectioncommands.moc"
