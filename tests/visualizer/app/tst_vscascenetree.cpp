// The "Objects" panel in the main window: the tree follows the scene, its
// selection is the objects' selection, and drag and drop, copy and paste,
// grouping, sorting and deleting are undo steps of their own.

#include "TestScreenshots.h"
#include "VscaAppTestSupport.h"

#include "CDockWidget.h"
#include "CEngineObject3D.h"
#include "CMeshAssimpModel.h"
#include "CSceneTreeView.h"
#include "CVscaObject.h"
#include "CVscaObject3D.h"
#include "FileDialogByKeys.h"
#include "MenuByMouse.h"
#include "NextModal.h"
#include "QBorderlessMessageBox.h"
#include "../scene/ModelPackageBytes.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace VscaAppTest;

namespace {

// A sound model of side x side vertices in a plane (two triangles a cell),
// large enough that importing it takes a while.
QByteArray sceneTreeLargeModel(int side)
{
    QByteArray positions, indices;
    positions.reserve(side * side * 12);
    indices.reserve(side * side * 42);
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i)
            positions += QByteArray::number(i) + ' ' + QByteArray::number((i * j) % 7) + ' ' + QByteArray::number(j) + ' ';
    }
    for (int j = 0; j + 1 < side; ++j) {
        for (int i = 0; i + 1 < side; ++i) {
            const int a = j * side + i;
            for (int v : {a, a + side, a + 1, a + 1, a + side, a + side + 1})
                indices += QByteArray::number(v) + ' ';
        }
    }
    const QByteArray vertices = QByteArray::number(side * side);
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
                      "<library_geometries><geometry id=\"m\"><mesh><source id=\"p\"><float_array id=\"pa\" count=\"")
        + QByteArray::number(3 * side * side) + "\">" + positions
        + "</float_array><technique_common><accessor source=\"#pa\" count=\"" + vertices
        + "\" stride=\"3\"><param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/>"
          "<param name=\"Z\" type=\"float\"/></accessor></technique_common></source>"
          "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#p\"/></vertices><triangles count=\""
        + QByteArray::number(2 * (side - 1) * (side - 1))
        + "\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/><p>" + indices
        + "</p></triangles></mesh></geometry></library_geometries>"
          "<library_visual_scenes><visual_scene id=\"s\"><node id=\"n\"><instance_geometry url=\"#m\"/></node>"
          "</visual_scene></library_visual_scenes><scene><instance_visual_scene url=\"#s\"/></scene></COLLADA>\n";
}

// The scene "g1[a g3] g2[b] c": groups g1, g2, g3 (in g1), 3D objects a
// (in g1), b (in g2) and c (top level).
void sceneTreeTestScene()
{
    auto *project = new CVscaProject();
    // The models are not looked for.
    project->modelReplacements.insert(QStringLiteral("missing.dae"), QString());
    auto group = [project](const QString &name, CVscaObject *parent) {
        auto *g = new CVscaObject();
        g->name = name;
        project->addObject(g);
        if (parent)
            g->setParent(parent);
        return g;
    };
    auto model = [project](const QString &name, CVscaObject *parent, const QVector3D &at) {
        auto *o = new CVscaObject3D(name, QStringLiteral("missing.dae"));
        o->position = at;
        project->addObject(o);
        if (parent)
            o->setParent(parent);
        return o;
    };
    CVscaObject *g1 = group(QStringLiteral("g1"), nullptr);
    CVscaObject *g2 = group(QStringLiteral("g2"), nullptr);
    model(QStringLiteral("a"), g1, QVector3D(10, 0, 0));
    group(QStringLiteral("g3"), nullptr)->setParent(g1);
    model(QStringLiteral("b"), g2, QVector3D(0, 20, 0));
    model(QStringLiteral("c"), nullptr, QVector3D(0, 0, 30));
    CVscaProject::setCurrent(project);
}

CVscaObject *sceneTreeTestNamed(const QString &name)
{
    for (CVscaObject *o : CVscaProject::current()->objects) {
        if (o->name == name)
            return o;
    }
    return nullptr;
}

// The tree as shown: "name[children]" for every item with children or
// whose object is a group.
QString sceneTreeTestShape(QTreeWidgetItem *item)
{
    QStringList parts;
    for (int i = 0; i < item->childCount(); ++i)
        parts << sceneTreeTestShape(item->child(i));
    const auto *shown = static_cast<CSceneTreeView::CItem *>(item);
    const bool group = shown->object && shown->object->getType() == CVscaObject::Group;
    return item->text(0) + (parts.isEmpty() && !group ? QString() : QStringLiteral("[%1]").arg(parts.join(' ')));
}

QString sceneTreeTestTree(CSceneTreeView *panel)
{
    QStringList parts;
    QTreeWidget *tree = panel->treeWidget();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        parts << sceneTreeTestShape(tree->topLevelItem(i));
    return parts.join(' ');
}

// The scene itself in the same form, top-level objects in project order.
QString sceneTreeTestSceneShape()
{
    std::function<QString(const CVscaObject *)> shape = [&shape](const CVscaObject *o) {
        QStringList parts;
        for (const CVscaObject *c : o->getChildren())
            parts << shape(c);
        return o->name
               + (parts.isEmpty() && o->getType() != CVscaObject::Group ? QString()
                                                                          : QStringLiteral("[%1]").arg(parts.join(' ')));
    };
    QStringList parts;
    for (CVscaObject *o : CVscaProject::current()->objects) {
        if (!o->getParent())
            parts << shape(o);
    }
    return parts.join(' ');
}

QString sceneTreeTestSelection()
{
    QStringList names;
    for (CVscaObject *o : CVscaProject::current()->objects) {
        if (o->isSelected())
            names << o->name;
    }
    names.sort();
    return names.join(' ');
}

// Reaches the tree's drop handler.
struct SceneTreeTestDrop : CSceneTreeView::CTreeWidget
{
    static auto handler() { return &SceneTreeTestDrop::dropEvent; }
};

} // namespace

class tst_VscaSceneTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void panelIsTheObjectsDock();
    void clicksSelectObjects_data();
    void clicksSelectObjects();
    void dropMovesAsOneUndoStep_data();
    void dropMovesAsOneUndoStep();
    void copyPasteIsOneUndoStep_data();
    void copyPasteIsOneUndoStep();
    void clipboardDropsDeletedObjects();
    void groupSelectedAndUndo();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void sortByNameRebuildsTheGroup();
    void contextMenuEntries();
    void refusedModelAddsNothing_data();
    void refusedModelAddsNothing();
    void changedModelReadAfterItsObjectsGo_data();
    void changedModelReadAfterItsObjectsGo();
    void screenshotOfBuildView();

private:
    std::unique_ptr<TestMainWindow> window;
    CSceneTreeView *panel = nullptr;
};

void tst_VscaSceneTree::init()
{
    resetSettings();
    clearUndoStack();
    sceneTreeTestScene();
    window = std::make_unique<TestMainWindow>();
    window->resize(1260, 1000);
    window->show();
    if (!window->isBuildView())
        window->viewModeAction()->trigger();
    panel = window->sceneTree();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_VscaSceneTree::cleanup()
{
    clearUndoStack();
    window.reset();
    CVscaProject::destroyCurrent();
}

void tst_VscaSceneTree::panelIsTheObjectsDock()
{
    QVERIFY(panel);
    CDockWidget *objects = window->docks().at(1);
    QCOMPARE(objects->contentWidget(), panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(sceneTreeTestTree(panel), QStringLiteral("g1[a g3[]] g2[b] c"));
    QCOMPARE(panel->toolBar()->actions().size(), 6);
    // A new current project rebuilds the tree from scratch.
    sceneTreeTestScene();
    QCOMPARE(sceneTreeTestTree(panel), QStringLiteral("g1[a g3[]] g2[b] c"));
    QVERIFY(panel->treeWidget()->topLevelItem(0)->isExpanded());
}

void tst_VscaSceneTree::clicksSelectObjects_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("selected");
    // Clicks on items by name; "+" adds with Ctrl.
    QTest::newRow("one") << QStringList{"b"} << "b";
    QTest::newRow("another replaces it") << QStringList{"b", "c"} << "c";
    QTest::newRow("ctrl adds") << QStringList{"b", "+c"} << "b c";
    QTest::newRow("child of a selected group: the child alone") << QStringList{"g1", "+a"} << "a";
    QTest::newRow("group of a selected child: the group alone") << QStringList{"a", "+g1"} << "g1";
}

void tst_VscaSceneTree::clicksSelectObjects()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, selected);
    QTreeWidget *tree = panel->treeWidget();
    QVERIFY(!window->isWindowModified());
    const int steps = undoStack()->count();
    for (QString name : clicks) {
        const bool add = name.startsWith('+');
        if (add)
            name.remove(0, 1);
        QTreeWidgetItem *item = panel->findTreeItem(sceneTreeTestNamed(name));
        QVERIFY(item);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier,
                          tree->visualItemRect(item).center());
    }
    QCOMPARE(sceneTreeTestSelection(), selected);
    QStringList highlighted;
    for (QTreeWidgetItem *item : tree->selectedItems())
        highlighted << item->text(0);
    highlighted.sort();
    QCOMPARE(highlighted.join(' '), selected);
    QCOMPARE(CVscaProject::current()->selection.size(), selected.split(' ').size());
    // Selecting changes nothing that is saved: no "*" in the title, nothing
    // to save, no undo step.
    QVERIFY(!window->isWindowModified());
    QVERIFY(!window->saveAction()->isEnabled());
    QCOMPARE(undoStack()->count(), steps);
}

void tst_VscaSceneTree::dropMovesAsOneUndoStep_data()
{
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("after");
    QTest::newRow("object onto a group") << QStringList{"c"} << "g2" << "g1[a g3[]] g2[b c]";
    QTest::newRow("two onto a group") << QStringList{"a", "c"} << "g3" << "g1[g3[a c]] g2[b]";
    QTest::newRow("onto a 3D object: nothing") << QStringList{"c"} << "b" << "";
}

void tst_VscaSceneTree::dropMovesAsOneUndoStep()
{
    QFETCH(QStringList, dragged);
    QFETCH(QString, target);
    QFETCH(QString, after);
    const QString before = sceneTreeTestTree(panel);
    QTreeWidget *tree = panel->treeWidget();
    CVscaProject::current()->clearSelection();
    for (const QString &name : dragged)
        sceneTreeTestNamed(name)->setSelected(true, true);
    const int steps = undoStack()->count();
    QTreeWidgetItem *onto = panel->findTreeItem(sceneTreeTestNamed(target));
    tree->scrollToItem(onto);
    // The drop that ends a drag of the selected rows onto the item (the
    // application delivers drops only inside a running drag).
    const QPoint at = tree->visualItemRect(onto).center();
    std::unique_ptr<QMimeData> mime(tree->model()->mimeData(tree->selectionModel()->selectedIndexes()));
    QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    (panel->treeWidget()->*SceneTreeTestDrop::handler())(&drop);
    if (after.isEmpty()) {
        QCOMPARE(undoStack()->count(), steps);
        QCOMPARE(sceneTreeTestTree(panel), before);
        return;
    }
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Deplace object(s)"));
    QCOMPARE(sceneTreeTestTree(panel), after);
    QCOMPARE(sceneTreeTestSceneShape(), after);
    undoLast();
    QCOMPARE(sceneTreeTestTree(panel), sceneTreeTestSceneShape());
    QCOMPARE(sceneTreeTestTree(panel).size(), before.size());
    redoLast();
    QCOMPARE(sceneTreeTestTree(panel), after);
}

void tst_VscaSceneTree::copyPasteIsOneUndoStep_data()
{
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("after");
    QTest::newRow("3D objects into a group") << QStringList{"b", "c"} << "g3" << "g1[a g3[b c]] g2[b] c";
    QTest::newRow("a group with its contents") << QStringList{"g1"} << "g2"
                                                << "g1[a g3[]] g2[b #g1[a #g3[]]] c";
    QTest::newRow("into the group of the selected object") << QStringList{"c"} << "b" << "g1[a g3[]] g2[b c] c";
    QTest::newRow("an empty group: nothing") << QStringList{"g3"} << "g2" << "";
}

void tst_VscaSceneTree::copyPasteIsOneUndoStep()
{
    QFETCH(QStringList, copied);
    QFETCH(QString, target);
    QFETCH(QString, after);
    const QString before = sceneTreeTestTree(panel);
    CVscaProject *project = CVscaProject::current();
    project->clearSelection();
    for (const QString &name : copied)
        sceneTreeTestNamed(name)->setSelected(true, true);
    QAction *copy = panel->actions13().at(6);
    QAction *paste = panel->actions13().at(7);
    copy->trigger();
    project->clearSelection();
    sceneTreeTestNamed(target)->setSelected(true, true);
    const int steps = undoStack()->count();
    delete panel->buildContextMenu();
    QCOMPARE(paste->isEnabled(), !after.isEmpty());
    paste->trigger();
    if (after.isEmpty()) {
        QCOMPARE(undoStack()->count(), steps);
        return;
    }
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Paste object(s)"));
    QCOMPARE(sceneTreeTestTree(panel), after);
    QCOMPARE(sceneTreeTestSceneShape(), after);
    undoLast();
    QCOMPARE(sceneTreeTestTree(panel), before);
    QCOMPARE(sceneTreeTestSceneShape(), before);
    redoLast();
    QCOMPARE(sceneTreeTestTree(panel), after);
}

void tst_VscaSceneTree::clipboardDropsDeletedObjects()
{
    CVscaProject *project = CVscaProject::current();
    sceneTreeTestNamed(QStringLiteral("b"))->setSelected(true, true);
    sceneTreeTestNamed(QStringLiteral("c"))->setSelected(true, true);
    panel->actions13().at(6)->trigger();
    QCOMPARE(panel->clipboard().size(), 2);
    // "c" deleted by the user, then destroyed with its discarded command.
    project->clearSelection();
    sceneTreeTestNamed(QStringLiteral("c"))->setSelected(true, true);
    testsupport::NextModal::click(QStringLiteral("&Yes"));
    panel->actions13().at(5)->trigger();
    QCOMPARE(panel->clipboard().size(), 1);
    clearUndoStack();
    QCOMPARE(panel->clipboard().size(), 1);
    project->clearSelection();
    panel->actions13().at(7)->trigger();
    QCOMPARE(sceneTreeTestTree(panel), QStringLiteral("g1[a g3[]] g2[b] b"));
}

void tst_VscaSceneTree::groupSelectedAndUndo()
{
    sceneTreeTestNamed(QStringLiteral("c"))->setSelected(true, true);
    sceneTreeTestNamed(QStringLiteral("g2"))->setSelected(true, true);
    const QVector3D c = sceneTreeTestNamed(QStringLiteral("c"))->position;
    panel->actions13().at(4)->trigger();
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Group object(s)"));
    QCOMPARE(sceneTreeTestTree(panel), QStringLiteral("g1[a g3[]] New Group[c g2[b]]"));
    undoLast();
    // The items come back at the end, in the grouping's order.
    QCOMPARE(sceneTreeTestTree(panel), QStringLiteral("g1[a g3[]] c g2[b]"));
    QCOMPARE(sceneTreeTestNamed(QStringLiteral("c"))->position, c);
}

void tst_VscaSceneTree::deleteAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");
    QTest::newRow("yes") << "&Yes" << "g1[g3[]] g2[b] c";
    QTest::newRow("no") << "&No" << "g1[a g3[]] g2[b] c";
}

void tst_VscaSceneTree::deleteAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(QString, after);
    sceneTreeTestNamed(QStringLiteral("a"))->setSelected(true, true);
    const int steps = undoStack()->count();
    testsupport::NextModal::click(answer);
    panel->actions13().at(5)->trigger();
    QCOMPARE(sceneTreeTestTree(panel), after);
    QCOMPARE(sceneTreeTestSceneShape(), after);
    if (answer == QLatin1String("&No")) {
        QCOMPARE(undoStack()->count(), steps);
        return;
    }
    QVERIFY(CVscaProject::current()->selection.isEmpty());
    undoLast();
    // Back as the last child of its group.
    QCOMPARE(sceneTreeTestTree(panel), QStringLiteral("g1[g3[] a] g2[b] c"));
}

void tst_VscaSceneTree::sortByNameRebuildsTheGroup()
{
    CVscaObject *g1 = sceneTreeTestNamed(QStringLiteral("g1"));
    sceneTreeTestNamed(QStringLiteral("a"))->name = QStringLiteral("z");
    g1->setSelected(true, true);
    const int steps = undoStack()->count();
    panel->actions13().at(12)->trigger();
    // The group's item goes to the end; the scene's order of groups stays.
    QCOMPARE(sceneTreeTestTree(panel), QStringLiteral("g2[b] c g1[g3[] z]"));
    QCOMPARE(sceneTreeTestSceneShape(), QStringLiteral("g1[g3[] z] g2[b] c"));
    QCOMPARE(undoStack()->count(), steps);
}

void tst_VscaSceneTree::contextMenuEntries()
{
    std::unique_ptr<QMenu> menu(panel->buildContextMenu());
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, (QStringList{"Add object...", "Add group", "Group selected", "Delete", "Sort by", "-", "Copy",
                                 "Paste...", "-", "Profile settings...", "Update profile library"}));
    QVERIFY(!panel->actions13().at(5)->isEnabled());
    QVERIFY(!panel->actions13().at(7)->isEnabled());
}

void tst_VscaSceneTree::refusedModelAddsNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("told");
    // Import time bound (ms, 0 for the program's own) and whether the user
    // clicks Cancel under the busy spinner while the model imports.
    QTest::addColumn<int>("bound");
    QTest::addColumn<bool>("cancel");
    // How often the user chooses the file, one after the other.
    QTest::addColumn<int>("tries");
    // What the user then writes over the file before choosing it once more:
    // "good" (a model), "broken" (another file without a model), or nothing.
    QTest::addColumn<QString>("rewritten");
    // A package whose model entry's name leaves its folder: the message
    // names the entry.
    QTest::newRow("package with a bad entry name") << "lamp.3d2" << "invalid file name: \"../lamp.dae\"" << 0 << false << 1 << "";
    QTest::newRow("no model in the file") << "broken.dae" << "broken.dae" << 0 << false << 1 << "";
    // A refused model is not read again, but the user who chooses it again
    // is told why again.
    QTest::newRow("no model in the file, chosen again") << "broken.dae" << "broken.dae" << 0 << false << 2 << "";
    QTest::newRow("package with a bad entry name, chosen again")
        << "lamp.3d2" << "invalid file name: \"../lamp.dae\"" << 0 << false << 2 << "";
    // A package whose entry is fine but whose model is broken: the message
    // names the package the user chose, each time.
    QTest::newRow("package whose model is broken, chosen again") << "broken.3d2" << "broken.3d2" << 0 << false << 2 << "";
    // A large model whose import outlasts the wait, or that the user stops:
    // the warning comes while the busy spinner offers Cancel, and its OK
    // still takes the click.
    QTest::newRow("import past its time") << "large.dae" << "takes longer than" << 300 << false << 1 << "";
    // A cancelled import is not held against the model: chosen again, it
    // imports again (and is cancelled again).
    QTest::newRow("import cancelled, then chosen again") << "large.dae" << "cancelled" << 0 << true << 2 << "";
    // A file that failed is read again once it changed on disk: a repaired
    // model is added, one changed but still broken is refused again.
    QTest::newRow("no model in the file, repaired on disk, chosen again")
        << "broken.dae" << "broken.dae" << 0 << false << 2 << "good";
    QTest::newRow("package whose model is broken, repaired on disk, chosen again")
        << "broken.3d2" << "broken.3d2" << 0 << false << 2 << "good";
    QTest::newRow("package with a bad entry name, repaired on disk, chosen again")
        << "lamp.3d2" << "invalid file name: \"../lamp.dae\"" << 0 << false << 1 << "good";
    QTest::newRow("no model in the file, changed but still broken")
        << "broken.dae" << "broken.dae" << 0 << false << 1 << "broken";
    QTest::newRow("package whose model is broken, changed but still broken")
        << "broken.3d2" << "broken.3d2" << 0 << false << 1 << "broken";
}

// "Add object..." on the panel's tool bar with a model that is refused: the
// user is told why each time, and the tree, the scene and the undo history stay
// as they were (no empty object is left).
void tst_VscaSceneTree::refusedModelAddsNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, told);
    QFETCH(int, bound);
    QFETCH(bool, cancel);
    QFETCH(int, tries);
    QFETCH(QString, rewritten);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QFile model(QStringLiteral(":/models/par/base.dae"));
    QVERIFY(model.open(QIODevice::ReadOnly));
    const QByteArray goodModel = model.readAll();
    QFile written(path);
    QVERIFY(written.open(QIODevice::WriteOnly));
    if (file == QLatin1String("broken.3d2"))
        written.write(modelPackageBytes({{QByteArray("lamp.dae"), QByteArray("no model at all\n")}}));
    else if (file.endsWith(QLatin1String(".3d2")))
        written.write(modelPackageBytes({{QByteArray("../lamp.dae"), goodModel}}));
    else if (file == QLatin1String("large.dae"))
        written.write(sceneTreeLargeModel(700));
    else
        written.write(QByteArray("no model at all\n"));
    written.close();
    if (bound > 0)
        CMeshAssimpModel::setImportBounds(CMeshAssimpModel::defaultImportMemory, bound);
    const auto restoreBounds = qScopeGuard([]() {
        CMeshAssimpModel::setImportBounds(CMeshAssimpModel::defaultImportMemory,
                                          CMeshAssimpModel::defaultImportMilliseconds);
    });
    const QString before = sceneTreeTestTree(panel);
    const int objects = CVscaProject::current()->objects.size();
    const int steps = undoStack()->count();
    QVERIFY(!window->isWindowModified());
    auto *bar = panel->findChild<QToolBar *>();
    QVERIFY(bar);
    QWidget *add = bar->widgetForAction(panel->actions13().at(0));
    QVERIFY(add);

    for (int attempt = 0; attempt < tries; ++attempt) {
        // The user's click on Cancel, once it shows under the spinner.
        QTimer cancelling;
        bool cancelClicked = false;
        connect(&cancelling, &QTimer::timeout, this, [this, &cancelClicked, &cancelling]() {
            QPushButton *button = window->busyCancelButton();
            if (button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                cancelClicked = true;
                cancelling.stop();
            }
        });
        if (cancel)
            cancelling.start(10);
        testsupport::NextModal::answer<QFileDialog>(
            [path](QFileDialog *d) { QVERIFY(testsupport::enterInFileDialog(d, path)); });
        QStringList warnings;
        bool okTaken = false;
        const auto box = testsupport::NextModal::watch<QBorderlessMessageBox>([&warnings, &okTaken](QBorderlessMessageBox *b) {
            warnings << b->messageLabel()->text();
            // The user's click on OK; a box that stays is closed for the test
            // to go on.
            for (QPushButton *button : b->findChildren<QPushButton *>()) {
                if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            okTaken = !b->isVisible();
            if (!okTaken)
                b->reject();
        });
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_VERIFY2(box.fired(), qPrintable(QStringLiteral("try %1").arg(attempt + 1)));
        QVERIFY(okTaken);
        QCOMPARE(cancelClicked, cancel);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(told), qPrintable(warnings.first()));
        QCOMPARE(sceneTreeTestTree(panel), before);
        QCOMPARE(CVscaProject::current()->objects.size(), objects);
        QCOMPARE(undoStack()->count(), steps);
        // Nothing changed: nothing to save.
        QVERIFY(!window->isWindowModified());
    }
    if (rewritten.isEmpty())
        return;

    // The user writes another file over it and chooses it again: it is read
    // again. A good model is added, as one undo step, without a warning; a
    // file still without a model is refused with the warning, adding nothing.
    const bool good = rewritten == QLatin1String("good");
    const QByteArray content = good ? goodModel : QByteArray("still no model in this file\n");
    QVERIFY(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (file.endsWith(QLatin1String(".3d2")))
        written.write(modelPackageBytes({{QByteArray("lamp.dae"), content}}));
    else
        written.write(content);
    written.close();
    testsupport::NextModal::answer<QFileDialog>(
        [path](QFileDialog *d) { QVERIFY(testsupport::enterInFileDialog(d, path)); });
    QStringList warnings;
    const auto box = testsupport::NextModal::watch<QBorderlessMessageBox>([&warnings](QBorderlessMessageBox *b) {
        warnings << b->messageLabel()->text();
        b->reject();
    });
    QTest::mouseClick(add, Qt::LeftButton);
    if (!good) {
        QTRY_VERIFY(box.fired());
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(told), qPrintable(warnings.first()));
        QCOMPARE(sceneTreeTestTree(panel), before);
        QCOMPARE(CVscaProject::current()->objects.size(), objects);
        QCOMPARE(undoStack()->count(), steps);
        QVERIFY(!window->isWindowModified());
        return;
    }
    QTRY_COMPARE(CVscaProject::current()->objects.size(), objects + 1);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    QCOMPARE(undoStack()->count(), steps + 1);
    QVERIFY(window->isWindowModified());
    CVscaObject *added = CVscaProject::current()->objects.last();
    QCOMPARE(added->getType(), CVscaObject::Object3D);
    QCOMPARE(static_cast<CVscaObject3D *>(added)->modelFile, path);
    QVERIFY(panel->findTreeItem(added));
    undoLast();
    QCOMPARE(sceneTreeTestTree(panel), before);
    redoLast();
    QCOMPARE(CVscaProject::current()->objects.size(), objects + 1);

    // The saved project names the model the user chose.
    window->savePath = dir.filePath(QStringLiteral("repaired.vsca2"));
    QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->saveAsAction()));
    const QByteArray saved = savedDocument(window->savePath);
    QVERIFY2(saved.contains("FILE3D=\"" + path.toUtf8() + '"'), saved.constData());
}

void tst_VscaSceneTree::changedModelReadAfterItsObjectsGo_data()
{
    QTest::addColumn<QString>("file");
    // What the user writes over the file once the objects showing it are
    // deleted: "broken" (a file without a model) or "other" (another model).
    QTest::addColumn<QString>("rewritten");
    QTest::newRow("model file, then broken") << "lamp.dae" << "broken";
    QTest::newRow("model file, then another model") << "lamp.dae" << "other";
    QTest::newRow("package, then broken") << "lamp.3d2" << "broken";
    QTest::newRow("package, then another model") << "lamp.3d2" << "other";
}

// A model added by "Add object..." on the panel's tool bar, its object
// deleted by the panel's Delete, the file then rewritten on disk and chosen
// again: no object shows the old model any more, so what the file now holds
// is read. A package is not taken from what was unpacked of it before.
void tst_VscaSceneTree::changedModelReadAfterItsObjectsGo()
{
    QFETCH(QString, file);
    QFETCH(QString, rewritten);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const bool package = file.endsWith(QLatin1String(".3d2"));
    auto write = [&path, package](const QByteArray &content) {
        QFile written(path);
        if (!written.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray bytes = package ? modelPackageBytes({{QByteArray("lamp.dae"), content}}) : content;
        return written.write(bytes) == bytes.size() && written.flush();
    };
    auto resource = [](const QString &name) {
        QFile model(name);
        return model.open(QIODevice::ReadOnly) ? model.readAll() : QByteArray();
    };
    const QByteArray first = resource(QStringLiteral(":/models/par/base.dae"));
    const QByteArray other = sceneTreeLargeModel(3);
    QVERIFY(!first.isEmpty());
    QVERIFY(write(first));
    auto *bar = panel->findChild<QToolBar *>();
    QVERIFY(bar);
    QWidget *add = bar->widgetForAction(panel->actions13().at(0));
    QWidget *remove = bar->widgetForAction(panel->actions13().at(5));
    QVERIFY(add && remove);
    // Chooses the file with the tool bar's button and the file dialog.
    auto chooseFile = [add, path]() {
        testsupport::NextModal::answer<QFileDialog>(
            [path](QFileDialog *d) { QVERIFY(testsupport::enterInFileDialog(d, path)); });
        QTest::mouseClick(add, Qt::LeftButton);
    };
    // The warnings shown, answered.
    QStringList warnings;
    auto warned = [&warnings](QBorderlessMessageBox *b) {
        warnings << b->messageLabel()->text();
        b->reject();
    };
    auto vertices = [](CVscaObject *object) {
        auto *drawn = dynamic_cast<CEngineObject3D *>(object->getEngineObject());
        return drawn && drawn->mesh() ? drawn->mesh()->vertexCount() : -1;
    };
    const int objects = CVscaProject::current()->objects.size();
    {
        const auto box = testsupport::NextModal::watch<QBorderlessMessageBox>(warned);
        chooseFile();
    }
    QTRY_COMPARE(CVscaProject::current()->objects.size(), objects + 1);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    CVscaObject *added = CVscaProject::current()->objects.last();
    const int firstVertices = vertices(added);
    QVERIFY(firstVertices > 0);

    // The user deletes it: no object shows the model.
    QTreeWidgetItem *item = panel->findTreeItem(added);
    QVERIFY(item);
    QTreeWidget *tree = panel->treeWidget();
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    QVERIFY(added->isSelected());
    testsupport::NextModal::click(QStringLiteral("&Yes"));
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_COMPARE(CVscaProject::current()->objects.size(), objects);
    const QString tree0 = sceneTreeTestTree(panel);
    const int steps = undoStack()->count();

    QVERIFY(write(rewritten == QLatin1String("broken") ? QByteArray("no model at all\n") : other));
    const auto box = testsupport::NextModal::watch<QBorderlessMessageBox>(warned);
    chooseFile();
    if (rewritten == QLatin1String("broken")) {
        QTRY_VERIFY(box.fired());
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(file), qPrintable(warnings.first()));
        QCOMPARE(CVscaProject::current()->objects.size(), objects);
        QCOMPARE(sceneTreeTestTree(panel), tree0);
        QCOMPARE(undoStack()->count(), steps);
        return;
    }
    QTRY_COMPARE(CVscaProject::current()->objects.size(), objects + 1);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    QCOMPARE(undoStack()->count(), steps + 1);
    // The other model: a plane of 3 x 3 vertices.
    QCOMPARE(vertices(CVscaProject::current()->objects.last()), 9);
    QVERIFY(firstVertices != 9);
}

void tst_VscaSceneTree::screenshotOfBuildView()
{
    sceneTreeTestNamed(QStringLiteral("b"))->setSelected(true, true);
    sceneTreeTestNamed(QStringLiteral("c"))->locked = true;
    sceneTreeTestNamed(QStringLiteral("c"))->visible = false;
    window->docks().at(1)->raise();
    QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    QVERIFY(testsupport::TestScreenshots::keep(shot, QStringLiteral("i47_build_view.png")));
    const QImage tree = panel->grab().toImage();
    QVERIFY(testsupport::TestScreenshots::keep(tree, QStringLiteral("i47_scene_tree.png")));
}

VSCA_APP_TEST_MAIN(tst_VscaSceneTree)

#include "tst_vscascenetree.moc"
