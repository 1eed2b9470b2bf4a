// The structural edits of the scene tree: add, copy, delete, group and move,
// each undone and redone, with objects destroyed behind the commands' backs.

#include "VscaSceneTestSupport.h"

#include "AddFixtureObjectCommand.h"
#include "AddFolderObjectCommand.h"
#include "AddObjectCommand.h"
#include "DeleteObjectCommand.h"
#include "GroupObjectCommand.h"
#include "KvlUndoStack.h"
#include "MoveObjectCommand.h"
#include "VscaLocks.h"

#include <QRegularExpression>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace VscaTest;

namespace {

// Records whether every Created and Deleted came while both locks were held.
class TreeCommandsTestEvents : public INodeObserver
{
public:
    // The flag latches: one Created or Deleted that arrives with either lock free leaves it true
    // for good, so a test can read it once at its end. Other events are ignored whatever the
    // locks.
    void onNodeEvent(CVscaObject *, int event) override
    {
        if (event == Created || event == Deleted)
            unlocked = unlocked || isRenderUnlocked() || isDmxUpdateUnlocked();
    }
    bool unlocked = false;
};

// Makes a plain object, the kind the tests use as a group, and registers it with the current
// project before it is parented. Without a parent it stays at top level. A project must be
// current, which init() sees to.
CVscaObject *treeCommandsGroup(const QString &name, CVscaObject *parent = nullptr)
{
    auto *g = new CVscaObject();
    g->name = name;
    CVscaProject::current()->addObject(g);
    if (parent)
        g->setParent(parent);
    return g;
}

// Same steps as treeCommandsGroup() for a 3D object. The model file is only a name here: the tests
// look at names, parents and positions, not at geometry.
CVscaObject *treeCommandsModel(const QString &name, CVscaObject *parent, const QVector3D &position = QVector3D())
{
    auto *o = new CVscaObject3D(name, QStringLiteral("missing.dae"));
    o->position = position;
    CVscaProject::current()->addObject(o);
    if (parent)
        o->setParent(parent);
    return o;
}

// Returns the first match in the project's list, or nullptr, so the objects looked up this way
// need different names.
CVscaObject *treeCommandsNamed(const QString &name)
{
    for (CVscaObject *o : CVscaProject::current()->objects) {
        if (o->name == name)
            return o;
    }
    return nullptr;
}

// The object's subtree (without a fixture's parts) and whether it is in the
// project.
QStringList treeCommandsLines(const CVscaObject *o, int depth = 0)
{
    // Each line is two spaces per level, the type number, a colon and the name. In the expected
    // strings 0 is a group, 1 a model and 2 a fixture, so a model "c" two levels down reads "
    // 1:c".
    QStringList lines{QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("%1:%2").arg(o->getType()).arg(o->name)};
    if (o->getType() != CVscaObject::Fixture) {
        for (const CVscaObject *c : o->getChildren())
            lines << treeCommandsLines(c, depth + 1);
    }
    return lines;
}

// The " (out)" mark tells only of the object passed in. A descendant missing from the project does
// not show in the text, which is why the tests ask objects.contains() for it separately.
QString treeCommandsState(const CVscaObject *o)
{
    QStringList lines = treeCommandsLines(o);
    // The project's list holds non-const pointers, so the const has to go for the lookup; only the
    // address is compared.
    const bool registered = CVscaProject::current()->objects.contains(const_cast<CVscaObject *>(o));
    return lines.join(QLatin1Char('|')) + (registered ? QString() : QStringLiteral(" (out)"));
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each test and each
// data row, and feeds a slot from the one of the same name ending in _data. As the class sits in a
// .cpp file with Q_OBJECT, the .moc include at the end is needed.
class tst_VscaTreeCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deleteGroupWithItsChild();
    void groupTopLevelObjectsAndUndo();
    void groupLeavesOutChildrenOfSelectedParents();
    void moveCases_data();
    void moveCases();
    void addedGroupIsDeletedWithItsUndoneCommand();
    void commandsSkipDestroyedObjects();
    void folderCopyWithContents();
    void fixtureCopyKeepsScale_data();
    void fixtureCopyKeepsScale();
    void sortChildren_data();
    void sortChildren();

private:
    // Renewed for each test, so washPath is good only between init() and cleanup().
    std::unique_ptr<ShowTest::TempLibrary> library;
    QString washPath;
};

// Commands still on the stack refer to objects of the earlier project, so they are dropped before
// a new project becomes current.
void tst_VscaTreeCommands::init()
{
    library = std::make_unique<ShowTest::TempLibrary>();
    washPath = writeWashProfile(library->path());
    clearUndoStack();
    CVscaProject::setCurrent(new CVscaProject());
}

// Undone commands can own objects, so the stack is emptied while the project still exists. The
// library goes last, after the project that loaded profiles from it.
void tst_VscaTreeCommands::cleanup()
{
    clearUndoStack();
    CVscaProject::destroyCurrent();
    library.reset();
}

void tst_VscaTreeCommands::deleteGroupWithItsChild()
{
    TestHost host;
    CVscaObject *root = treeCommandsGroup(QStringLiteral("root"));
    CVscaObject *group = treeCommandsGroup(QStringLiteral("g"), root);
    CVscaObject *child = treeCommandsModel(QStringLiteral("c"), group);
    treeCommandsModel(QStringLiteral("after"), root);
    // Made after the tree is built, so the events of the set-up are not counted, only those of the
    // commands.
    TreeCommandsTestEvents events;
    const QString before = treeCommandsState(root);

    // The child is listed along with its own group. Only the group is expected to be detached: the
    // child keeps its parent and leaves the project inside the subtree, ready to come back with
    // it.
    pushUndoCommand(new DeleteObjectCommand({child, group}));
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Delete object(s)"));
    QCOMPARE(treeCommandsState(root), QStringLiteral("0:root|  1:after"));
    QCOMPARE(group->getParent(), nullptr);
    QCOMPARE(child->getParent(), group);
    QVERIFY(!CVscaProject::current()->objects.contains(child));

    undoLast();
    // Back, appended as the last child.
    QCOMPARE(treeCommandsState(root), QStringLiteral("0:root|  1:after|  0:g|    1:c"));
    QVERIFY(CVscaProject::current()->objects.contains(child));
    redoLast();
    undoLast();
    // The group stood before "after" at first and stands behind it now, so the two texts differ.
    // Their lengths agree, at 30 characters each, because the same four lines are there in another
    // order.
    QCOMPARE(treeCommandsState(root).size(), before.size());
    QVERIFY(!events.unlocked);
}

void tst_VscaTreeCommands::groupTopLevelObjectsAndUndo()
{
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    CVscaObject *a = treeCommandsModel(QStringLiteral("a"), nullptr, QVector3D(100, 0, 0));
    CVscaObject *b = treeCommandsModel(QStringLiteral("b"), nullptr, QVector3D(-40, 20, 7));
    auto *group = new CVscaObject();
    group->name = QStringLiteral("New Group");
    // The midpoint of the two objects: (100 - 40) / 2 = 30, (0 + 20) / 2 = 10 and (0 + 7) / 2 =
    // 3.5. The test works it out itself and hands the group over already placed.
    group->position = QVector3D(30, 10, 3.5f);
    // Kept because the group is destroyed before the test ends; from then on only the id can be
    // asked about, not the pointer.
    const quint64 groupId = group->objectId();

    pushUndoCommand(new GroupObjectCommand({a, b}, group, nullptr));
    QCOMPARE(treeCommandsState(group), QStringLiteral("0:New Group|  1:a|  1:b"));
    // Positions become relative to the group, so that nothing moves in the scene: 100 - 30 = 70, 0
    // - 10 = -10 and 0 - 3.5 = -3.5.
    QCOMPARE(a->position, QVector3D(70, -10, -3.5f));
    QCOMPARE(b->position, QVector3D(-70, 10, 3.5f));
    QVERIFY(project->selection.isEmpty());

    undoLast();
    QCOMPARE(a->getParent(), nullptr);
    QCOMPARE(b->getParent(), nullptr);
    QCOMPARE(a->position, QVector3D(100, 0, 0));
    QCOMPARE(b->position, QVector3D(-40, 20, 7));
    // Out of the project but not destroyed: the undone command still holds the group, and the redo
    // below puts the same one back.
    QVERIFY(!project->objects.contains(group));
    redoLast();
    QCOMPARE(a->getParent(), group);
    undoLast();
    // The undone grouping's group goes with its command.
    clearUndoStack();
    QCOMPARE(CVscaObject::objectById(groupId), nullptr);
    // Clearing the stack must take only the group; the objects that were grouped belong to the
    // project again.
    QVERIFY(CVscaObject::objectById(a->objectId()));
}

void tst_VscaTreeCommands::groupLeavesOutChildrenOfSelectedParents()
{
    TestHost host;
    CVscaObject *parent = treeCommandsGroup(QStringLiteral("p"));
    CVscaObject *child = treeCommandsModel(QStringLiteral("c"), parent);
    CVscaObject *other = treeCommandsModel(QStringLiteral("o"), nullptr);
    auto *group = new CVscaObject();
    group->name = QStringLiteral("G");
    // The child is selected together with its parent, and listed first. It must stay under "p" and
    // not land directly in the new group, and the undo must not pull it out of "p" either.
    pushUndoCommand(new GroupObjectCommand({child, parent, other}, group, nullptr));
    QCOMPARE(treeCommandsState(group), QStringLiteral("0:G|  0:p|    1:c|  1:o"));
    undoLast();
    QCOMPARE(child->getParent(), parent);
    QCOMPARE(parent->getParent(), nullptr);
}

void tst_VscaTreeCommands::moveCases_data()
{
    // Objects named a (in g1), b (in g2), g1 and g2 (top level), g3 inside
    // g1; the moved objects and the target, by name.
    QTest::addColumn<QStringList>("moved");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("after");
    // Undone, an object comes back as its former parent's last child.
    QTest::addColumn<QString>("undone");

    // The moved object is appended, so "a" lands behind "b"; the undo appends it again, behind
    // "g3".
    QTest::newRow("object onto another group")
        << QStringList{"a"} << "g2" << "g1[g3] g2[b a]" << "g1[g3 a] g2[b]";
    // Here "a" stays in front of "g3". Had it been taken out and appended again, the result would
    // be g1[g3 a].
    QTest::newRow("onto its own group: nothing") << QStringList{"a"} << "g1" << "g1[a g3] g2[b]" << "g1[a g3] g2[b]";
    // "a" travels inside "g1" and keeps its place there; moved on its own as well, it would end up
    // directly in "g2".
    QTest::newRow("group with its child: the group only")
        << QStringList{"g1", "a"} << "g2" << "g2[b g1[a g3]]" << "g1[a g3] g2[b]";
    // "g3" lies inside "g1", so the move would close a loop in the tree and cut it off from the
    // top level.
    QTest::newRow("group onto its own descendant: refused")
        << QStringList{"g1"} << "g3" << "g1[a g3] g2[b]" << "g1[a g3] g2[b]";
}

void tst_VscaTreeCommands::moveCases()
{
    QFETCH(QStringList, moved);
    QFETCH(QString, target);
    QFETCH(QString, after);
    QFETCH(QString, undone);
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    CVscaObject *g1 = treeCommandsGroup(QStringLiteral("g1"));
    CVscaObject *g2 = treeCommandsGroup(QStringLiteral("g2"));
    // The order of these three calls gives the starting shape g1[a g3] g2[b], which the expected
    // texts build on.
    treeCommandsModel(QStringLiteral("a"), g1);
    treeCommandsGroup(QStringLiteral("g3"), g1);
    treeCommandsModel(QStringLiteral("b"), g2);
    // A std::function and not auto, because the lambda calls itself by name. A group gets its
    // brackets even when empty, a model never does without children.
    std::function<QString(CVscaObject *)> shape = [&shape](CVscaObject *o) {
        QStringList parts;
        for (CVscaObject *c : o->getChildren())
            parts << shape(c);
        return o->name + (parts.isEmpty() && o->getType() != CVscaObject::Group ? QString()
                                                                                  : QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']'));
    };
    // Walks the project's list, so top-level groups come in the order they were registered and not
    // in the order they were moved. Names without a leading g are left out.
    auto top = [&] {
        QStringList parts;
        for (CVscaObject *o : project->objects) {
            if (!o->getParent() && o->name.startsWith(QLatin1Char('g')))
                parts << shape(o);
        }
        // Only "g3" is shortened when empty, to keep the rows readable; another empty group would
        // still show as "g1[]".
        return parts.join(QLatin1Char(' ')).replace(QStringLiteral("g3[]"), QStringLiteral("g3"));
    };
    QList<CVscaObject *> objects;
    for (const QString &name : moved)
        objects << treeCommandsNamed(name);
    pushUndoCommand(new MoveObjectCommand(objects, treeCommandsNamed(target)));
    // Checked for each row, those that change nothing included, so such a move takes its place on
    // the undo stack too.
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Deplace object(s)"));
    QCOMPARE(top(), after);
    undoLast();
    QCOMPARE(top(), undone);
}

void tst_VscaTreeCommands::addedGroupIsDeletedWithItsUndoneCommand()
{
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    CVscaObject *parent = treeCommandsGroup(QStringLiteral("p"));
    auto *group = new CVscaObject();
    group->name = QStringLiteral("New Group");
    const quint64 id = group->objectId();
    pushUndoCommand(new AddObjectCommand(group, parent));
    QCOMPARE(group->getParent(), parent);
    // Adding an object also selects it, both in the object's own state and in the project's
    // selection.
    QVERIFY(group->isSelected());
    QVERIFY(project->selection.contains(group));
    undoLast();
    QVERIFY(!project->objects.contains(group));
    redoLast();
    // The same object again, not a new one.
    QCOMPARE(parent->getChildren(), QList<CVscaObject *>{group});
    undoLast();
    // Pushing another command discards the undone one with its object.
    pushUndoCommand(new DeleteObjectCommand({parent}));
    // QUndoStack deletes undone commands when a new one is pushed, and the group, outside the
    // project at that point, goes with its command.
    QCOMPARE(CVscaObject::objectById(id), nullptr);
}

void tst_VscaTreeCommands::commandsSkipDestroyedObjects()
{
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    CVscaObject *g = treeCommandsGroup(QStringLiteral("g"));
    CVscaObject *gone = treeCommandsModel(QStringLiteral("gone"), nullptr);
    CVscaObject *kept = treeCommandsModel(QStringLiteral("kept"), nullptr);
    // Two commands now refer to both models: the move at the bottom of the stack and the delete
    // above it.
    pushUndoCommand(new MoveObjectCommand({gone, kept}, g));
    pushUndoCommand(new DeleteObjectCommand({gone, kept}));
    // An object destroyed outside the commands (a replaced scene, say).
    project->removeObject(gone, true);
    // Both commands still name the object from here on, so each undo and redo below has to notice
    // that it is gone.
    delete gone;
    undoLast();
    // The delete is undone for the survivor alone, which returns under "g", where the move had put
    // it.
    QCOMPARE(g->getChildren(), QList<CVscaObject *>{kept});
    undoLast();
    QCOMPARE(kept->getParent(), nullptr);
    redoLast();
    redoLast();
    QVERIFY(!project->objects.contains(kept));
    // The target group itself gone: the move does nothing.
    undoLast();
    undoLast();
    // Both commands are undone at this point, so the next redo is the move, whose target no longer
    // exists.
    project->removeObject(g, true);
    delete g;
    redoLast();
    QCOMPARE(kept->getParent(), nullptr);
}

void tst_VscaTreeCommands::folderCopyWithContents()
{
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    CFXLFixture *wash = project->getFXLFixture(washPath, 0);
    QVERIFY(wash);
    CVscaObject *target = treeCommandsGroup(QStringLiteral("target"));
    CVscaObject *group = treeCommandsGroup(QStringLiteral("Truss"));
    treeCommandsGroup(QStringLiteral("Sub"), group);
    treeCommandsModel(QStringLiteral("Pipe"), group, QVector3D(5, 6, 7));
    // Index 4 at universe 2, channel 10: the copy is expected to carry the same values.
    pushUndoCommand(new AddFixtureObjectCommand(wash, CDmxAddr(10, 2), 4, 1));
    CVscaFixture *fixture = project->patchedFixtureObjects().first();
    fixture->name = QStringLiteral("Wash A");
    // Parented last, so the fixture is the third child of "Truss" and its copy is found at
    // position 2.
    fixture->setParent(group);
    const int patched = project->getNumberOfFixtures();

    // The macro makes the paste a single step, so one undoLast() takes all of it back. It has to
    // be closed first, since QUndoStack does not undo while a macro is open.
    beginUndoMacro(QStringLiteral("Paste object(s)"));
    pushUndoCommand(new AddFolderObjectCommand({group}, target));
    endUndoMacro();
    // Copied groups and fixtures get a "#" before their names; the model "Pipe" keeps its name.
    QCOMPARE(treeCommandsState(target),
             QStringLiteral("0:target|  0:#Truss|    0:#Sub|    1:Pipe|    2:#Wash A"));
    CVscaObject *pipe = target->getChildren().first()->getChildren().at(1);
    QCOMPARE(pipe->position, QVector3D(5, 6, 7));
    auto *copy = static_cast<CVscaFixture *>(target->getChildren().first()->getChildren().at(2));
    QCOMPARE(copy->getIndex(), 4u);
    QCOMPARE(copy->getAddress()->getUniverse(), 2);
    QCOMPARE(copy->getAddress()->getAddress(), 10);
    // Of the four objects copied only one is a fixture, so the count grows by one.
    QCOMPARE(project->getNumberOfFixtures(), patched + 1);

    undoLast();
    QCOMPARE(treeCommandsState(target), QStringLiteral("0:target"));
    QCOMPARE(project->getNumberOfFixtures(), patched);
    redoLast();
    QCOMPARE(treeCommandsState(target),
             QStringLiteral("0:target|  0:#Truss|    0:#Sub|    1:Pipe|    2:#Wash A"));
}

void tst_VscaTreeCommands::fixtureCopyKeepsScale_data()
{
    QTest::addColumn<QVector3D>("source");
    QTest::addColumn<QVector3D>("pasted");
    QTest::newRow("kept") << QVector3D(2, 1.5f, 1) << QVector3D(2, 1.5f, 1);
    // Only the component under the limit is raised, 0.05 to 0.1; the other two stay at 1.
    QTest::newRow("below 0.1 raised") << QVector3D(1, 0.05f, 1) << QVector3D(1, 0.1f, 1);
}

void tst_VscaTreeCommands::fixtureCopyKeepsScale()
{
    QFETCH(QVector3D, source);
    QFETCH(QVector3D, pasted);
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    CFXLFixture *wash = project->getFXLFixture(washPath, 0);
    CVscaObject *target = treeCommandsGroup(QStringLiteral("target"));
    pushUndoCommand(new AddFixtureObjectCommand(wash, CDmxAddr(1, 1), 1, 1));
    CVscaFixture *fixture = project->patchedFixtureObjects().first();
    // Written straight to the field, so that a value as small as 0.05 reaches the copying command.
    fixture->scale = source;
    fixture->position = QVector3D(1, 2, 3);
    fixture->rotationOffset = QVector3D(0, 90, 0);
    pushUndoCommand(new AddFixtureObjectCommand(QList<CVscaFixture *>{fixture}, target));
    QCOMPARE(target->getChildren().size(), 1);
    CVscaObject *copy = target->getChildren().first();
    QCOMPARE(copy->name, QStringLiteral("#") + fixture->name);
    QCOMPARE(copy->scale, pasted);
    QCOMPARE(copy->position, QVector3D(1, 2, 3));
    QCOMPARE(copy->rotationOffset, QVector3D(0, 90, 0));
    undoLast();
    QVERIFY(!target->hasChildren());
    // The user's group stays when its only fixture copy goes.
    QVERIFY(project->objects.contains(target));
    redoLast();
    // Looked up again instead of read through "copy", so the check does not rely on the redo
    // bringing back the same object.
    QCOMPARE(target->getChildren().first()->scale, pasted);
}

void tst_VscaTreeCommands::sortChildren_data()
{
    // Fixtures "name:universe.channel#index" and plain groups "name".
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("sorted");
    // The universe decides first: by channel alone, 1 would come before 512 and "u2" would lead.
    QTest::newRow("address: universe 2 after 1.512") << QStringList{"u2:2.1#1", "u1:1.512#2"} << "address"
                                                     << "u1 u2";
    QTest::newRow("address: same address by index") << QStringList{"b:1.10#7", "a:1.10#3"} << "address" << "a b";
    QTest::newRow("index") << QStringList{"x:1.1#9", "y:1.5#2", "z:1.9#5"} << "index" << "y z x";
    // "g" keeps the first place, and the fixtures are sorted among the places left: 2 before 9.
    QTest::newRow("index leaves groups in place") << QStringList{"g", "x:1.1#9", "y:1.5#2"} << "index" << "g y x";
    // Ordered by character code: B is 66, a is 97 and b is 98.
    QTest::newRow("name, case-sensitive") << QStringList{"b", "B", "a"} << "name" << "B a b";
}

void tst_VscaTreeCommands::sortChildren()
{
    QFETCH(QStringList, children);
    QFETCH(QString, rule);
    QFETCH(QString, sorted);
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    CFXLFixture *wash = project->getFXLFixture(washPath, 0);
    // A local object outside the project, as are the groups made below; sorting needs only the
    // list of children.
    CVscaObject parent;
    for (const QString &text : children) {
        const QStringList parts = text.split(QLatin1Char(':'));
        if (parts.size() == 1) {
            auto *g = new CVscaObject();
            g->name = text;
            g->setParent(&parent);
            continue;
        }
        // "1.512#2" splits into 1, 512 and 2: universe, channel and index.
        const QStringList at = parts.at(1).split(QRegularExpression(QStringLiteral("[.#]")));
        // The channel is passed before the universe, the reverse of their order in the text.
        CVscaFixture *f = makeFixture(wash, at.at(1).toInt(), at.at(0).toInt());
        f->setIndex(at.at(2).toUInt());
        f->name = parts.at(0);
        f->setParent(&parent);
    }
    parent.sortChildren(rule == QLatin1String("address") ? &lessByAddress
                        : rule == QLatin1String("index") ? &lessByIndex
                                                         : &lessByName);
    QStringList names;
    for (CVscaObject *c : parent.getChildren())
        names << c->name;
    QCOMPARE(names.join(QLatin1Char(' ')), sorted);
    // A copy of the list, because detaching a child changes the parent's own list during the loop.
    const QList<CVscaObject *> all = parent.getChildren();
    for (CVscaObject *c : all) {
        // Detached before being deleted, so the local parent has no children left when it goes out
        // of scope.
        c->setParent(nullptr);
        delete c;
    }
}

VSCA_TEST_MAIN(tst_VscaTreeCommands)

#include "tst_vscatreecommands.moc"
