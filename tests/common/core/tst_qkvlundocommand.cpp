/*
 * Runs small undo commands through the shared undo stack and checks what it did to a global model,
 * a journal and a running total. Pushing a command executes its redo() at once, so each test
 * builds a command, pushes it and reads the outcome. Merge ids, macros, withdrawn steps and the
 * views a command refreshes are checked the same way. The stack, the model and the total outlive a
 * single test, so init() has to reset them before each one.
 */
#include <QMainWindow>
#include <QPointer>
#include <QUndoStack>
#include <QtTest>

#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QKvlGroupUndoCommand.h"
#include "QKvlUndoCommand.h"
#include "QTimerLocker.h"

namespace {

// The model the commands below change: a list of values and a journal.
QList<int> g_model;
// Keeps the order in which commands ran, which the model alone cannot show once an undo has
// emptied it.
QStringList g_journal;

// Appends a value; keeps Qt's mergeWith, which never merges.
class AppendCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    // With a parent, the new command becomes a child that the parent owns and runs, so it must not
    // be pushed itself.
    AppendCommand(int value, const QString &text, QUndoCommand *parent = nullptr, QObject *view = nullptr)
        : QKvlUndoCommand(view, parent), m_value(value)
    {
        // Set before any push, because the merge id depends on the text as well as on the class.
        setText(text);
    }
    void redo() override
    {
        QTimerLocker lock(QStringLiteral("AppendCommand::redo "));
        g_model.append(m_value);
        g_journal << QStringLiteral("redo %1").arg(m_value);
        // Sent after the model has changed, so that a view reading the model in its slot sees the
        // new state.
        emit updateView();
        QKvlUndoCommand::redo();
    }
    void undo() override
    {
        QTimerLocker lock(QStringLiteral("AppendCommand::undo "));
        // Removes whatever value is last without comparing it to m_value; this holds only because
        // steps are undone in reverse order of their redo.
        g_model.removeLast();
        g_journal << QStringLiteral("undo %1").arg(m_value);
        emit updateView();
        QKvlUndoCommand::undo();
    }

private:
    int m_value;
};

// Another class, same shape: its pushes never continue AppendCommand's id.
class OtherCommand : public AppendCommand
{
    Q_OBJECT
public:
    using AppendCommand::AppendCommand;
};

// Declares no meta-object: reports the base class name.
class PlainCommand : public QKvlUndoCommand
{
public:
    // Without Q_OBJECT, metaObject() is the inherited one, so className() gives "QKvlUndoCommand"
    // here.
    explicit PlainCommand(const QString &text, QUndoCommand *parent = nullptr)
        : QKvlUndoCommand(nullptr, parent)
    {
        setText(text);
    }
    void redo() override { QKvlUndoCommand::redo(); }
    void undo() override { QKvlUndoCommand::undo(); }
};

// Adds its delta to a shared total and merges with commands of its kind.
class AddCommand : public QKvlUndoCommand
{
    Q_OBJECT
public:
    AddCommand(int delta, QUndoCommand *parent = nullptr)
        : QKvlUndoCommand(nullptr, parent), m_delta(delta)
    {
        // The same text for every instance, so that consecutive pushes get the same id and are
        // offered to mergeWith().
        setText(QStringLiteral("add"));
    }
    static int total;
    void redo() override
    {
        total += m_delta;
        QKvlUndoCommand::redo();
    }
    void undo() override
    {
        total -= m_delta;
        QKvlUndoCommand::undo();
    }
    // QUndoStack calls this on the previous command after the new one's redo() has run, so only
    // the delta is taken over and total stays untouched. After pushes of 1 and 2, total is already
    // 3 and m_delta grows from 1 to 3, so one undo takes back both. Returning true makes the stack
    // delete the other command.
    bool mergeWith(const QUndoCommand *other) override
    {
        // Equal ids do not prove equal classes, since ids go by the reported class name; another
        // type is refused and stays a step of its own.
        auto *o = dynamic_cast<const AddCommand *>(other);
        if (!o)
            return false;
        m_delta += o->m_delta;
        return true;
    }
    int m_delta;
};
int AddCommand::total = 0;

} // namespace

// Commands receive it as a plain QObject, so the slot is reached through the meta-object. The
// counter shows how many refreshes arrived.
class View : public QObject
{
    Q_OBJECT
public:
    int updates = 0;
public slots:
    void OnUpdateView() { ++updates; }
};

class TestQKvlUndoCommand : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The stack comes first: QUndoStack accepts a new limit only while empty, and 0 means no
        // limit. Clearing deletes commands without undoing them, hence the separate resets below.
        clearUndoStack();
        undoStack()->setUndoLimit(0);
        g_model.clear();
        g_journal.clear();
        AddCommand::total = 0;
        // A failed check leaves a test early, which could leave the pointer to a window that no
        // longer exists.
        QKvlApplication::setMainWindow(nullptr);
    }

    void mergeIdsFollowClassAndText()
    {
        auto *a = new AppendCommand(1, QStringLiteral("Add"));
        pushUndoCommand(a);
        auto *b = new AppendCommand(2, QStringLiteral("Add"));
        pushUndoCommand(b);
        QCOMPARE(b->id(), a->id());
        auto *c = new AppendCommand(3, QStringLiteral("Move"));
        pushUndoCommand(c);
        // With n as the id of a, the new text gives c n + 1, and the new class gives d n + 2
        // although its text is still "Move".
        QCOMPARE(c->id(), a->id() + 1);
        auto *d = new OtherCommand(4, QStringLiteral("Move"));
        pushUndoCommand(d);
        QCOMPARE(d->id(), c->id() + 1);
        auto *e = new AppendCommand(5, QStringLiteral("Add"));
        pushUndoCommand(e);
        QCOMPARE(e->id(), d->id() + 1); // a push in between starts a new id

        // Same id but Qt's mergeWith: still separate steps.
        QCOMPARE(undoStack()->count(), 5);
        QCOMPARE(g_model, (QList<int>{1, 2, 3, 4, 5}));
    }

    // Two different classes that both report the base class name share an id when their texts
    // match. Reading g after its push relies on PlainCommand not merging; a merged command would
    // be deleted.
    void baseMetaObjectSharesIds()
    {
        auto *a = new PlainCommand(QStringLiteral("x"));
        auto *g = new QKvlGroupUndoCommand(nullptr, nullptr);
        g->setText(QStringLiteral("x"));
        pushUndoCommand(a);
        pushUndoCommand(g);
        QCOMPARE(QString::fromLatin1(g->metaObject()->className()), QStringLiteral("QKvlUndoCommand"));
        QCOMPARE(g->id(), a->id());
    }

    void idSurvivesClear()
    {
        auto *a = new AppendCommand(1, QStringLiteral("Same"));
        pushUndoCommand(a);
        // Copied as a number because clearing the stack deletes the command. The run of equal
        // class and text carries on past the clear.
        const int id = a->id();
        clearUndoStack();
        auto *b = new AppendCommand(2, QStringLiteral("Same"));
        pushUndoCommand(b);
        QCOMPARE(b->id(), id);
    }

    void mergingCommandsMergeOnlyInRuns()
    {
        pushUndoCommand(new AddCommand(1));
        pushUndoCommand(new AddCommand(2));
        QCOMPARE(undoStack()->count(), 1);
        // Qt never merges a command whose id is -1. So 10 becomes a second step, 100 merges into
        // that one, and total is 3 + 110 = 113.
        QCOMPARE(AddCommand::total, 3);
        // An editor opts out of merging for the command it just pushed.
        lastUndoCommand()->setMergeId(-1);
        pushUndoCommand(new AddCommand(10));
        QCOMPARE(undoStack()->count(), 2);
        pushUndoCommand(new AddCommand(100));
        QCOMPARE(undoStack()->count(), 2);
        QCOMPARE(AddCommand::total, 113);
        pushUndoCommand(new AppendCommand(1, QStringLiteral("add")));
        pushUndoCommand(new AddCommand(1000)); // another class in between: new id
        QCOMPARE(undoStack()->count(), 4);
        // Takes back 1000, the appended value and the merged 110, which leaves 3; the redo then
        // restores 110 in one go.
        undoLast();
        undoLast();
        undoLast();
        QCOMPARE(AddCommand::total, 3);
        redoLast();
        QCOMPARE(AddCommand::total, 113);
    }

    void lastUndoCommandIsTheNewest()
    {
        QVERIFY(!lastUndoCommand());
        auto *a = new AppendCommand(1, QStringLiteral("a"));
        pushUndoCommand(a);
        QCOMPARE(lastUndoCommand(), a);
        beginUndoMacro(QStringLiteral("macro"));
        auto *b = new AppendCommand(2, QStringLiteral("b"));
        pushUndoCommand(b);
        // While a macro is open, the newest command is the child just pushed, not the macro around
        // it.
        QCOMPARE(lastUndoCommand(), b);
        endUndoMacro();
    }

    // A withdrawn step is undone and gone: no redo brings it back, the
    // steps below stay; an open macro or an undone newest step is left
    // alone.
    void withdrawnStepLeavesNoRedo()
    {
        // QPointer turns null when the command is deleted, which lets the test see that
        // withdrawing destroyed b.
        QPointer<AppendCommand> a = new AppendCommand(1, QStringLiteral("a"));
        pushUndoCommand(a);
        QPointer<AppendCommand> b = new AppendCommand(2, QStringLiteral("b"));
        pushUndoCommand(b);
        withdrawLastUndoStep();
        QCOMPARE(g_model, QList<int>{1});
        QCOMPARE(undoStack()->count(), 1);
        QVERIFY(!undoStack()->canRedo());
        QVERIFY(!b);
        QCOMPARE(lastUndoCommand(), a.data());
        // The next push starts a run of its own.
        pushUndoCommand(new AppendCommand(3, QStringLiteral("a")));
        QCOMPARE(undoStack()->count(), 2);

        // The newest step is now undone but can still be redone, so withdrawing must change
        // neither the count nor the redo.
        undoLast();
        withdrawLastUndoStep();
        QCOMPARE(g_model, QList<int>{1});
        QCOMPARE(undoStack()->count(), 2);
        QVERIFY(undoStack()->canRedo());
        redoLast();
        beginUndoMacro(QStringLiteral("open"));
        pushUndoCommand(new AppendCommand(4, QStringLiteral("d")));
        withdrawLastUndoStep();
        endUndoMacro();
        // The 4 pushed into the open macro survived the withdrawal, and the closed macro counts as
        // the third step.
        QCOMPARE(g_model, (QList<int>{1, 3, 4}));
        QCOMPARE(undoStack()->count(), 3);
    }

    void nestedMacrosMakeOneStep()
    {
        beginUndoMacro(QStringLiteral("Outer"));
        pushUndoCommand(new AppendCommand(1, QStringLiteral("a")));
        beginUndoMacro(QStringLiteral("Inner"));
        pushUndoCommand(new AppendCommand(2, QStringLiteral("b")));
        endUndoMacro();
        pushUndoCommand(new AppendCommand(3, QStringLiteral("c")));
        endUndoMacro();
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Outer"));
        // Drops the redo entries written by the pushes, leaving only the undo order to compare:
        // children run backwards, the inner macro in its place.
        g_journal.clear();
        undoLast();
        QCOMPARE(g_model, QList<int>());
        QCOMPARE(g_journal, (QStringList{"undo 3", "undo 2", "undo 1"}));
        redoLast();
        QCOMPARE(g_model, (QList<int>{1, 2, 3}));
        endUndoMacro(); // an unbalanced end does nothing
        QCOMPARE(undoStack()->count(), 1);
    }

    void groupRunsChildrenAndMarksModified()
    {
        QMainWindow window;
        QKvlApplication::setMainWindow(&window);
        auto *group = new QKvlGroupUndoCommand(nullptr, nullptr);
        // The group owns its children through the parent argument; only the group is pushed, and
        // its redo runs both.
        new AppendCommand(1, QStringLiteral("a"), group);
        new AppendCommand(2, QStringLiteral("b"), group);
        pushUndoCommand(group);
        QCOMPARE(g_model, (QList<int>{1, 2}));
        QVERIFY(window.isWindowModified());
        // Reset so that the check after the undo sees a mark set by the undo itself.
        window.setWindowModified(false);
        g_journal.clear();
        undoLast();
        QCOMPARE(g_journal, (QStringList{"undo 2", "undo 1"}));
        QVERIFY(window.isWindowModified());
        QKvlApplication::setMainWindow(nullptr);
    }

    void withoutMainWindowViewsStillRefresh()
    {
        View view;
        auto *a = new AppendCommand(7, QStringLiteral("a"), nullptr, &view);
        View other;
        // Connected before the push, so the first redo already reaches both views; after the
        // disconnect, the undo reaches only the one given to the constructor.
        connectUpdateView(a, &other);
        pushUndoCommand(a);
        QCOMPARE(g_model, QList<int>{7});
        QCOMPARE(view.updates, 1);
        QCOMPARE(other.updates, 1);
        disconnectUpdateView(a, &other);
        undoLast();
        QCOMPARE(view.updates, 2);
        QCOMPARE(other.updates, 1);
    }

    // The views an undo or a redo reached are known while the stack
    // announces its new index; a push or a macro's end names none.
    void undoAndRedoNameTheirViews()
    {
        View made;
        View connected;
        View other;
        QList<QList<QObject *>> heard;
        // Each announcement of a new index records the views named at that moment. Commands pushed
        // inside the macro change no index, so only its end is heard.
        const QMetaObject::Connection watch = QObject::connect(
            undoStack(), &QUndoStack::indexChanged, [&heard]() { heard.append(viewsOfLastUndoOrRedo()); });
        auto *first = new AppendCommand(1, QStringLiteral("Add"), nullptr, &made);
        connectUpdateView(first, &connected);
        pushUndoCommand(first);
        beginUndoMacro(QStringLiteral("Two"));
        pushUndoCommand(new AppendCommand(2, QStringLiteral("Add"), nullptr, &other));
        auto *gone = new AppendCommand(3, QStringLiteral("Add"), nullptr, &made);
        connectUpdateView(gone, &connected);
        disconnectUpdateView(gone, &connected);
        pushUndoCommand(gone);
        endUndoMacro();
        undoLast();
        undoLast();
        redoLast();
        clearUndoStack();
        // Done before the comparison, because a failing check returns at once and the lambda would
        // keep a reference to a destroyed list.
        QObject::disconnect(watch);
        // In order: push, macro end, undo of the macro, undo of first, its redo, clear. The
        // macro's views follow the order of its children, although undo runs them backwards; the
        // disconnected view is not named.
        const QList<QList<QObject *>> expected{{},
                                               {},
                                               {&other, &made},
                                               {&made, &connected},
                                               {&made, &connected},
                                               {}};
        QCOMPARE(heard, expected);
        QVERIFY(viewsOfLastUndoOrRedo().isEmpty());
    }

    void groupMerge_data()
    {
        QTest::addColumn<int>("mineChildren");
        QTest::addColumn<int>("otherChildren");
        QTest::addColumn<bool>("sameId");
        QTest::addColumn<bool>("merges");
        QTest::newRow("same shape") << 2 << 2 << true << true;
        QTest::newRow("different ids") << 2 << 2 << false << false;
        QTest::newRow("other has fewer children") << 2 << 1 << true << false;
        QTest::newRow("other has more children") << 1 << 2 << true << false;
    }
    void groupMerge()
    {
        QFETCH(int, mineChildren);
        QFETCH(int, otherChildren);
        QFETCH(bool, sameId);
        QFETCH(bool, merges);
        // Local objects that are never pushed, since the undo stack would take ownership and
        // delete them.
        QKvlGroupUndoCommand mine(nullptr, nullptr);
        QKvlGroupUndoCommand other(nullptr, nullptr);
        for (int i = 0; i < mineChildren; ++i)
            new AddCommand(1, &mine);
        for (int i = 0; i < otherChildren; ++i)
            new AddCommand(1, &other);
        mine.setMergeId(5);
        other.setMergeId(sameId ? 5 : 6);
        // Called directly, without the id comparison QUndoStack makes first, so the group itself
        // has to refuse different ids as well as different child counts.
        QCOMPARE(mine.mergeWith(&other), merges);
    }
};

// Creates a full application object, which the QMainWindow used above needs.
QTEST_MAIN(TestQKvlUndoCommand)
#include "tst_qkvlundocommand.moc"
