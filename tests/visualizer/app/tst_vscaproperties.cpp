// The "Properties" panel in the main window: one value per field with a
// star where the selected objects differ, absolute and relative edits, drags
// on the value labels, the flags and the material rows, each edit run one
// undo step that undoes and redoes; and the texture mapping dialog.

#include "VscaAppTestSupport.h"

#include "AdvancedTexturePropertieDialog.h"
#include "CEngine.h"
#include "CDockWidget.h"
#include "CEngineObject3D.h"
#include "CFloatSpinBox.h"
#include "CPropertiesEditor.h"
#include "CTextBox.h"
#include "CVscaObject.h"
#include "CVscaObject3D.h"
#include "DoubleSpinBoxLabel.h"
#include "FileDialogByKeys.h"
#include "MenuByMouse.h"
#include "Mesh.h"
#include "SMaterial.h"
#include "NextModal.h"
#include "ARACrypt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QComboBox>
#include <QPushButton>
#include <QUndoStack>

#include <memory>

using namespace VscaAppTest;

namespace {

// The meshes of a test's models, released after its project (with the
// application still there).
std::vector<std::unique_ptr<Mesh>> &propertiesTestMeshes()
{
    // The list is a function-local static, so it is built at first use and lasts from test to
    // test. Holding unique pointers keeps each mesh at its address when the vector grows, and the
    // engine objects hold on to that address.
    static std::vector<std::unique_ptr<Mesh>> meshes;
    return meshes;
}

// The mesh has no geometry, just a bounding box from the origin to the extent, from which the size
// row gets its numbers. The returned pointer is borrowed: it stays valid until cleanup() empties
// the list.
Mesh *propertiesTestMesh(const QVector3D &extent)
{
    std::vector<std::unique_ptr<Mesh>> &meshes = propertiesTestMeshes();
    meshes.push_back(std::make_unique<Mesh>());
    meshes.back()->setBoundingBox(CBoundingBox::fromMinMax(QVector3D(0, 0, 0), extent));
    return meshes.back().get();
}

// A 3D object of the given extent in the current project.
CVscaObject3D *propertiesTestModel(const QString &name, const QVector3D &at,
                                   const QVector3D &extent = QVector3D(100, 50, 20))
{
    // A current project must exist, since it is used without a check. The fields of the object are
    // written directly, which adds no undo step, so tests are free to count steps from here on.
    CVscaProject *project = CVscaProject::current();
    auto *o = new CVscaObject3D(name, QStringLiteral("missing.dae"));
    o->position = at;
    project->addObject(o);
    // The size row needs this mesh: with the default extent and a scale of 1 it shows 100, 50 and
    // 20.
    auto *engine = new CEngineObject3D(o);
    engine->setMesh(propertiesTestMesh(extent));
    o->setEngineObject(engine);
    return o;
}

// The replacement entry for the model file is in place before the project becomes current, and so
// before propertiesTestModel() can add an object that names this file.
void propertiesTestProject()
{
    auto *project = new CVscaProject();
    project->modelReplacements.insert(QStringLiteral("missing.dae"), QString());
    CVscaProject::setCurrent(project);
}

// The own material of a 3D object (a default one when it has none).
SMaterial propertiesAs3DMaterial(CVscaObject *object)
{
    // The cast is made only after the type check, so a null object or one of another type ends up
    // as the default material, as does an empty first slot. The result is a copy, which lets a
    // caller ask again in a retry loop while edits replace the material.
    auto *o = object && object->getType() == CVscaObject::Object3D ? static_cast<CVscaObject3D *>(object) : nullptr;
    const SMaterial *m = o && !o->materials.isEmpty() ? o->materials.at(0).data() : nullptr;
    return m ? *m : SMaterial();
}

// Joining the names in list order lets one comparison check every object at once, such as "a b"
// before an edit and "par par" after it.
QString propertiesTestNames(const QList<CVscaObject3D *> &objects)
{
    QStringList names;
    for (CVscaObject3D *o : objects)
        names << o->name;
    return names.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row of those with a
// _data slot, so every row starts with its own window, project and empty undo stack. Slots ending
// in _data only fill the table that the slot of the same name fetches from.
class tst_VscaProperties : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dockedInMainWindow();
    void emptySelectionDisabled();
    void mixedNameTypedInOneStep();
    void mixedValueStepsRelative_data();
    void mixedValueStepsRelative();
    void typedValueAbsolute_data();
    void typedValueAbsolute();
    void undoShownInFocusedBox_data();
    void undoShownInFocusedBox();
    void imperialPositionsInFeet();
    void rotateBy45_data();
    void rotateBy45();
    void repeatedRotateMerges();
    void dragLabelOneStepPerDrag_data();
    void dragLabelOneStepPerDrag();
    void resets_data();
    void resets();
    void flagsRestoreOwnValues_data();
    void flagsRestoreOwnValues();
    void lockedFirstObject();
    void flatModelSizeAxis();
    void materialListKeepsSlots();
    void colourChosenAndReset();
    void textureChosenKeepsMapping();
    void textureMappingApplied();
    void textureMappingLinks();
    void textureMappingWithoutModel();
    void textureMappingKeptInTheProjectFile();
    void objectsGoneWithoutEvents();
    void screenshot();

private:
    // Owned here so that cleanup() can destroy the window before the project. The panel returned
    // by editor() belongs to the window, so that pointer must not be kept past the reset.
    std::unique_ptr<TestMainWindow> window;
    CPropertiesEditor *editor() const { return window->properties(); }
};

// The settings come first because the window reads them for its units, and the imperial test
// changes them without putting them back. The project is current before the window is built.
void tst_VscaProperties::init()
{
    resetSettings();
    clearUndoStack();
    propertiesTestProject();
    window = std::make_unique<TestMainWindow>();
}

// The order is the reverse of the dependencies: the window goes while the objects it shows still
// exist, then the undo steps, then the project with its objects. The meshes go last, since engine
// objects hold plain pointers to them.
void tst_VscaProperties::cleanup()
{
    window.reset();
    clearUndoStack();
    CVscaProject::destroyCurrent();
    propertiesTestMeshes().clear();
}

void tst_VscaProperties::dockedInMainWindow()
{
    QVERIFY(editor());
    // The panel sits in the third dock. Tests that need it in front raise the dock by this same
    // index, so a change in dock order affects them too.
    QCOMPARE(window->docks().at(2)->contentWidget(), editor());
    QCOMPARE(editor()->rowLabel(0)->text(), QStringLiteral("Position (cm)"));
    QCOMPARE(editor()->valueBox(0, 0)->suffix(), QStringLiteral(" cm"));
}

void tst_VscaProperties::emptySelectionDisabled()
{
    CPropertiesEditor *e = editor();
    QVERIFY(!e->nameBox()->isEnabled());
    // Throughout these tests the rows are 0 position, 1 rotation, 2 scale and 3 size, and the axes
    // are 0 to 2 for X, Y and Z.
    for (int row = 0; row < 4; ++row) {
        for (int axis = 0; axis < 3; ++axis) {
            QVERIFY(!e->valueBox(row, axis)->isEnabled());
            // Zero, or the least value of a box that cannot hold zero.
            QCOMPARE(e->valueBox(row, axis)->value(), qMax(0.0, e->valueBox(row, axis)->minimum()));
        }
        QVERIFY(!e->resetButton(row)->isEnabled());
    }
    QVERIFY(!e->visibleCheck()->isEnabled());
    QVERIFY(!e->colorButton()->isEnabled());
    QVERIFY(!e->textureMappingButton()->isEnabled());
    QVERIFY(e->colorButton()->styleSheet().contains(QStringLiteral("#3F3B4C")));
}

void tst_VscaProperties::mixedNameTypedInOneStep()
{
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    CVscaObject3D *b = propertiesTestModel(QStringLiteral("b"), QVector3D());
    a->setSelected(true);
    b->setSelected(true);
    CTextBox *name = editor()->nameBox();
    // With differing names the text itself stays empty and only the placeholder shows the first
    // name followed by a star-like "...". Typing therefore starts a new name instead of adding to
    // "a".
    QVERIFY(name->mixed);
    QVERIFY(name->text().isEmpty());
    QCOMPARE(name->placeholderText(), QStringLiteral("a, ..."));
    const int steps = undoStack()->count();
    // Each of the three keys already changes both names, yet they must merge into one undo step,
    // which the count below checks.
    QTest::keyClicks(name, QStringLiteral("par"));
    QCOMPARE(propertiesTestNames({a, b}), QStringLiteral("par par"));
    QCOMPARE(undoStack()->count(), steps + 1);
    undoLast();
    QCOMPARE(propertiesTestNames({a, b}), QStringLiteral("a b"));
    // Undo gives each object its own name back, so the box has to return to the mixed state; redo
    // makes the names equal and ends it.
    QVERIFY(editor()->nameBox()->mixed);
    redoLast();
    QCOMPARE(propertiesTestNames({a, b}), QStringLiteral("par par"));
    QVERIFY(!editor()->nameBox()->mixed);
    QCOMPARE(editor()->nameBox()->text(), QStringLiteral("par"));
}

// The expected values show that a step adds the same amount to each object: 10 for a position, 1
// for a rotation or a scale. The distance between the two objects is kept, as in 100 and 250
// becoming 110 and 260.
void tst_VscaProperties::mixedValueStepsRelative_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QVector3D>("first");
    QTest::addColumn<QVector3D>("second");
    QTest::addColumn<float>("firstAfter");
    QTest::addColumn<float>("secondAfter");
    // Position X of 100 and 250, one step up of 10.
    QTest::newRow("position") << 0 << QVector3D(100, 0, 0) << QVector3D(250, 0, 0) << 110.0f << 260.0f;
    QTest::newRow("rotation") << 1 << QVector3D(10, 0, 0) << QVector3D(20, 0, 0) << 11.0f << 21.0f;
    QTest::newRow("scale") << 2 << QVector3D(1, 1, 1) << QVector3D(2, 1, 1) << 2.0f << 3.0f;
}

void tst_VscaProperties::mixedValueStepsRelative()
{
    QFETCH(int, row);
    QFETCH(QVector3D, first);
    QFETCH(QVector3D, second);
    QFETCH(float, firstAfter);
    QFETCH(float, secondAfter);
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    CVscaObject3D *b = propertiesTestModel(QStringLiteral("b"), QVector3D());
    // Pointers to the fields let one body serve all three rows, with the first index for the
    // object and the second for the row. The size row has no field of its own and cannot be used
    // here.
    QVector3D *fields[2][3] = {{&a->position, &a->rotation, &a->scale}, {&b->position, &b->rotation, &b->scale}};
    *fields[0][row] = first;
    *fields[1][row] = second;
    a->setSelected(true);
    b->setSelected(true);
    CFloatSpinBox *box = editor()->valueBox(row, 0);
    // A mixed box still holds a number, that of the first object selected. Mixing is judged per
    // axis: Y is equal in both objects, so its box is not mixed.
    QVERIFY(box->isMixed());
    QCOMPARE(float(box->value()), first.x());
    QVERIFY(!editor()->valueBox(row, 1)->isMixed());
    const int steps = undoStack()->count();
    // Stepping a mixed box must pass on the difference. Writing the box's new value instead would
    // put both objects at 110 in the position row.
    box->stepBy(1);
    QCOMPARE(fields[0][row]->x(), firstAfter);
    QCOMPARE(fields[1][row]->x(), secondAfter);
    QCOMPARE(undoStack()->count(), steps + 1);
    // A second step is an undo step of its own.
    box->stepBy(1);
    QCOMPARE(undoStack()->count(), steps + 2);
    undoLast();
    undoLast();
    QCOMPARE(*fields[0][row], first);
    QCOMPARE(*fields[1][row], second);
    QVERIFY(editor()->valueBox(row, 0)->isMixed());
    // Only one of the two undone steps is redone, so the second object stands at 260 in the
    // position row, not at 270.
    redoLast();
    QCOMPARE(fields[1][row]->x(), secondAfter);
}

// The expected vector holds for both objects, whatever they had before. Only X is typed, so the
// other axes keep their values, which is why the scale rows end in 1, 1.
void tst_VscaProperties::typedValueAbsolute_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVector3D>("expected");
    QTest::newRow("position") << 0 << QStringLiteral("50") << QVector3D(50, 0, 0);
    QTest::newRow("rotation") << 1 << QStringLiteral("90") << QVector3D(90, 0, 0);
    QTest::newRow("negative position") << 0 << QStringLiteral("-250") << QVector3D(-250, 0, 0);
    QTest::newRow("negative rotation") << 1 << QStringLiteral("-45") << QVector3D(-45, 0, 0);
    QTest::newRow("scale") << 2 << QStringLiteral("3") << QVector3D(3, 1, 1);
    // Size X of the 100 cm wide model: 300 cm is scale 3.
    QTest::newRow("size") << 3 << QStringLiteral("300") << QVector3D(3, 1, 1);
}

void tst_VscaProperties::typedValueAbsolute()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QVector3D, expected);
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D(100, 0, 0));
    CVscaObject3D *b = propertiesTestModel(QStringLiteral("b"), QVector3D(250, 0, 0));
    a->setSelected(true);
    b->setSelected(true);
    CFloatSpinBox *box = editor()->valueBox(row, 0);
    // The user types into the box that has the focus.
    window->show();
    // Qt gives keyboard focus only to a widget in an active, visible window, so the window is
    // shown and activated and its dock raised before the box is asked to take the focus.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    window->docks().at(2)->raise();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    const int steps = undoStack()->count();
    // Selecting the old text makes the typed keys replace it. Without this, "50" would be mixed
    // into the digits already shown.
    box->label()->selectAll();
    QTest::keyClicks(box->label(), typed);
    QTest::keyClick(box->label(), Qt::Key_Return);
    // Row 3 falls through to the scale, because a size is stored as a scale: 300 cm typed for a
    // model 100 cm wide gives 300 / 100 = 3.
    const QVector3D after[2] = {row == 0 ? a->position : row == 1 ? a->rotation : a->scale,
                                row == 0 ? b->position : row == 1 ? b->rotation : b->scale};
    QCOMPARE(after[0], expected);
    QCOMPARE(after[1], expected);
    // All the keys and the Return together count as one step, even for "-250" with its four
    // characters and for two objects.
    QCOMPARE(undoStack()->count(), steps + 1);
    // The fields that the row did not edit are compared as well, so an undo that touched a
    // neighbouring field would be noticed.
    undoLast();
    QCOMPARE(a->position, QVector3D(100, 0, 0));
    QCOMPARE(b->position, QVector3D(250, 0, 0));
    QCOMPARE(a->scale, QVector3D(1, 1, 1));
    QCOMPARE(a->rotation, QVector3D());
}

void tst_VscaProperties::undoShownInFocusedBox_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("objects");
    QTest::addColumn<float>("step");
    QTest::newRow("position") << 0 << 1 << 10.0f;
    QTest::newRow("rotation of two objects") << 1 << 2 << 1.0f;
    QTest::newRow("scale") << 2 << 1 << 1.0f;
}

// The user steps a value with the arrow keys and undoes with Ctrl+Z, the
// focus still in the box: the box shows the value given back, and the next
// step starts from there.
void tst_VscaProperties::undoShownInFocusedBox()
{
    QFETCH(int, row);
    QFETCH(int, objects);
    QFETCH(float, step);
    QList<CVscaObject3D *> models;
    // All models get the same values, so the box is not mixed and the first model can stand for
    // the rest until the last check.
    for (int i = 0; i < objects; ++i) {
        CVscaObject3D *o = propertiesTestModel(QStringLiteral("m%1").arg(i), QVector3D(100, 0, 0));
        o->rotation = QVector3D(30, 0, 0);
        o->scale = QVector3D(2, 1, 1);
        o->setSelected(true);
        models << o;
    }
    auto field = [row](CVscaObject3D *o) {
        return row == 0 ? o->position.x() : row == 1 ? o->rotation.x() : o->scale.x();
    };
    const float start = field(models.first());
    QVERIFY(showBuildView(*window));
    QApplication::setActiveWindow(window.get());
    window->docks().at(2)->raise();
    CFloatSpinBox *box = editor()->valueBox(row, 0);
    // The click lands on the label inside the box, and the focus is then expected on the box
    // itself. The keys below go to whichever widget Qt reports as focused, the way real key
    // presses travel.
    QTest::mouseClick(box->label(), Qt::LeftButton, Qt::NoModifier, box->label()->rect().center());
    QTRY_VERIFY(box->hasFocus());
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_Up);
    QTest::keyClick(focused, Qt::Key_Up);
    // In the position row two steps lead from 100 to 120. Each arrow key is an undo step of its
    // own, so a single Ctrl+Z must give 110 and not 100.
    QCOMPARE(field(models.first()), start + 2 * step);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field(models.first()), start + step);
    QVERIFY(box->hasFocus());
    QCOMPARE(float(box->value()), start + step);
    // This tells a refreshed box from a stale one: from 110 the step gives 120, while a box still
    // holding 120 would send the objects to 130.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    for (CVscaObject3D *o : models)
        QCOMPARE(field(o), start + 2 * step);
}

void tst_VscaProperties::imperialPositionsInFeet()
{
    // The window already exists, so the panel has to take over new units after it was built. The
    // object is selected after the change.
    CAppSettings::instance()->setUnitSystem(false);
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D(1000, 0, 0));
    a->setSelected(true);
    CPropertiesEditor *e = editor();
    QCOMPARE(e->rowLabel(0)->text(), QStringLiteral("Position (ft)"));
    QCOMPARE(e->valueBox(0, 0)->suffix(), QStringLiteral(" ft"));
    // Objects keep centimetres; only the display converts. 1000 / 30.48 is 32.808, shown with two
    // decimals as 32.81.
    QCOMPARE(e->valueBox(0, 0)->value(), 32.81);
    // Sizes stay centimetres.
    QCOMPARE(e->valueBox(3, 0)->suffix(), QStringLiteral(" cm"));
    QCOMPARE(e->valueBox(3, 0)->value(), 100.0);
    // The handler is called directly with a value in feet, so the conversion back is tested
    // without the rounding of the box: 6 ft becomes 182.88 cm.
    e->onPropertiesPositionXChanged(6.0f, false);
    QCOMPARE(a->position.x(), float(6 * 30.48));
}

// The expected values fit adding 45 and rounding to the nearest multiple of 45. For 30 that is 75,
// rounded to 90; for -100 it is -55, rounded to -45. A full turn is taken off: 350 gives 395,
// rounded to 405, which becomes 45.
void tst_VscaProperties::rotateBy45_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("expected");
    QTest::newRow("0") << 0.0f << 45.0f;
    QTest::newRow("30") << 30.0f << 90.0f;
    QTest::newRow("350") << 350.0f << 45.0f;
    QTest::newRow("-30") << -30.0f << 0.0f;
    QTest::newRow("-100") << -100.0f << -45.0f;
}

void tst_VscaProperties::rotateBy45()
{
    QFETCH(float, angle);
    QFETCH(float, expected);
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    a->rotation = QVector3D(0, 0, angle);
    a->setSelected(true);
    QTest::mouseClick(editor()->rotate45Button(2), Qt::LeftButton);
    // The whole vector is compared, so the Z button must also leave X and Y at zero.
    QCOMPARE(a->rotation, QVector3D(0, 0, expected));
    QCOMPARE(float(editor()->valueBox(1, 2)->value()), expected);
}

void tst_VscaProperties::repeatedRotateMerges()
{
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    a->setSelected(true);
    const int steps = undoStack()->count();
    // Repeated clicks on the same button merge, unlike repeated steps in a value box. The rotation
    // goes from 0 over 45 to 90, and one undo leads back to 0 rather than to 45.
    QTest::mouseClick(editor()->rotate45Button(0), Qt::LeftButton);
    QTest::mouseClick(editor()->rotate45Button(0), Qt::LeftButton);
    QCOMPARE(a->rotation.x(), 90.0f);
    QCOMPARE(undoStack()->count(), steps + 1);
    undoLast();
    QCOMPARE(a->rotation.x(), 0.0f);
}

// The rows vary the axis as well as the field, so a label wired to the wrong box or axis shows up.
void tst_VscaProperties::dragLabelOneStepPerDrag_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("axis");
    QTest::newRow("position x") << 0 << 0;
    QTest::newRow("rotation y") << 1 << 1;
    QTest::newRow("scale x") << 2 << 0;
    QTest::newRow("size z") << 3 << 2;
}

void tst_VscaProperties::dragLabelOneStepPerDrag()
{
    QFETCH(int, row);
    QFETCH(int, axis);
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    a->setSelected(true);
    CFloatSpinBox *box = editor()->valueBox(row, axis);
    DoubleSpinBoxLabel *label = box->label();
    const double start = box->value();
    const int steps = undoStack()->count();
    // Drags upwards from a fixed point in the label. The moves are built by hand to state that the
    // left button is held, and are sent straight to the label, so they arrive even when the
    // position lies outside it. A drag of 100 pixels makes 21 moves, from 0 to 100 in fives.
    auto drag = [label](int pixels) {
        const QPoint at(5, 5);
        QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, at);
        for (int i = 0; i <= pixels; i += 5) {
            QMouseEvent move(QEvent::MouseMove, at - QPoint(0, i), label->mapToGlobal(at - QPoint(0, i)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(label, &move);
        }
        QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, at - QPoint(0, pixels));
    };
    drag(100);
    // Dragging up raises the value. How far depends on the box, so only the direction is checked.
    QVERIFY(box->value() > start);
    QCOMPARE(undoStack()->count(), steps + 1);
    // The second drag follows at once on the same box and must still not merge with the first: the
    // release ends the step.
    drag(50);
    QCOMPARE(undoStack()->count(), steps + 2);
    undoLast();
    undoLast();
    // All three fields are compared in every row. A size drag, for instance, changes the scale and
    // has to give that back.
    QCOMPARE(a->position, QVector3D());
    QCOMPARE(a->rotation, QVector3D());
    QCOMPARE(a->scale, QVector3D(1, 1, 1));
    QCOMPARE(box->value(), start);
}

void tst_VscaProperties::resets_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("position") << 0 << QStringLiteral("Object position changed");
    QTest::newRow("rotation") << 1 << QStringLiteral("Object rotation changed");
    QTest::newRow("scale") << 2 << QStringLiteral("Object scale changed");
    // Resetting the size writes the scale, so its undo step carries the same text as a scale
    // reset.
    QTest::newRow("size resets the scale") << 3 << QStringLiteral("Object scale changed");
}

void tst_VscaProperties::resets()
{
    QFETCH(int, row);
    QFETCH(QString, undoText);
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D(10, 20, 30));
    a->rotation = QVector3D(5, 6, 7);
    a->scale = QVector3D(2, 3, 4);
    a->setSelected(true);
    QTest::mouseClick(editor()->resetButton(row), Qt::LeftButton);
    // The index of an undo stack points at the next step to redo, so the step just done is one
    // before it.
    QCOMPARE(undoStack()->text(undoStack()->index() - 1), undoText);
    // Both arrays are indexed by row, with the scale entered twice because rows 2 and 3 act on the
    // same field. A reset means zero for position and rotation but 1 for scale.
    const QVector3D expected[] = {QVector3D(), QVector3D(), QVector3D(1, 1, 1), QVector3D(1, 1, 1)};
    const QVector3D now[] = {a->position, a->rotation, a->scale, a->scale};
    QCOMPARE(now[row], expected[row]);
    undoLast();
    QCOMPARE(a->position, QVector3D(10, 20, 30));
    QCOMPARE(a->rotation, QVector3D(5, 6, 7));
    QCOMPARE(a->scale, QVector3D(2, 3, 4));
}

void tst_VscaProperties::flagsRestoreOwnValues_data()
{
    QTest::addColumn<int>("flag");
    QTest::newRow("visible") << 0;
    QTest::newRow("selectable") << 1;
    QTest::newRow("locked") << 2;
    QTest::newRow("texture") << 3;
}

void tst_VscaProperties::flagsRestoreOwnValues()
{
    QFETCH(int, flag);
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    CVscaObject3D *b = propertiesTestModel(QStringLiteral("b"), QVector3D());
    // Returns a reference so that the test can both set and read the chosen flag. The array of
    // pointers is local, but the flag itself lives in the object, so the reference outlasts the
    // call.
    auto field = [flag](CVscaObject *o) -> bool & {
        bool *fields[] = {&o->visible, &o->selectable, &o->locked, &o->drawTexture};
        return *fields[flag];
    };
    // The first object's flag is shown; the second differs.
    field(a) = false;
    field(b) = true;
    a->setSelected(true);
    b->setSelected(true);
    QCheckBox *checks[] = {editor()->visibleCheck(), editor()->selectableCheck(), editor()->lockedCheck(),
                           editor()->textureCheck()};
    QCheckBox *check = checks[flag];
    QVERIFY(check->isEnabled());
    QVERIFY(!check->isChecked());
    const int steps = undoStack()->count();
    // A check box reacts only to clicks within its hit area, so the point is chosen explicitly: 8
    // pixels in from the right edge, at half height.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(check->width() - 8, check->height() / 2));
    // The click turns the shown false into true and writes that to both objects. Flipping each
    // flag by itself would have made the second one false.
    QVERIFY(field(a));
    QVERIFY(field(b));
    QCOMPARE(undoStack()->count(), steps + 1);
    undoLast();
    // Undo must restore the flags one by one, false and true, instead of writing a common value to
    // both.
    QVERIFY(!field(a));
    QVERIFY(field(b));
    QVERIFY(!check->isChecked());
    redoLast();
    QVERIFY(field(a));
    QVERIFY(check->isChecked());
}

void tst_VscaProperties::lockedFirstObject()
{
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    a->locked = true;
    a->setSelected(true);
    CPropertiesEditor *e = editor();
    for (int axis = 0; axis < 3; ++axis) {
        for (int row = 0; row < 4; ++row)
            QVERIFY(!e->valueBox(row, axis)->isEnabled());
        QVERIFY(!e->rotate45Button(axis)->isEnabled());
    }
    // Locking blocks the value boxes, the 45 degree buttons and the position reset, whereas the
    // resets of rotation and scale stay usable.
    QVERIFY(!e->resetButton(0)->isEnabled());
    QVERIFY(e->resetButton(1)->isEnabled());
    QVERIFY(e->resetButton(2)->isEnabled());
}

void tst_VscaProperties::flatModelSizeAxis()
{
    // A size is turned into a scale by dividing by the model's extent. The Y extent is 0 here, so
    // no scale could produce a typed height, and that one box is disabled while its neighbours
    // work.
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D(), QVector3D(200, 0, 80));
    a->setSelected(true);
    CPropertiesEditor *e = editor();
    QVERIFY(e->valueBox(3, 0)->isEnabled());
    QVERIFY(!e->valueBox(3, 1)->isEnabled());
    QVERIFY(e->valueBox(3, 2)->isEnabled());
    QCOMPARE(e->valueBox(3, 0)->value(), 200.0);
    QCOMPARE(e->valueBox(3, 2)->value(), 80.0);
}

void tst_VscaProperties::materialListKeepsSlots()
{
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    auto material = [](const QString &name, const QColor &colour, const QString &texture) {
        auto m = QSharedPointer<SMaterial>::create();
        m->name = name;
        m->color = colour;
        m->textureFile = texture;
        return m;
    };
    // Slot 2 is empty: the list's third entry stands for slot 3.
    a->materials = {material(QStringLiteral("User"), Qt::red, QStringLiteral("/t/own.png")),
                    material(QStringLiteral("wood"), Qt::green, QStringLiteral("/t/wood.png")),
                    QSharedPointer<SMaterial>(),
                    material(QStringLiteral("steel"), Qt::blue, QStringLiteral("/t/steel.png"))};
    a->setSelected(true);
    QComboBox *list = editor()->materialList();
    QVERIFY(list->isEnabled());
    // Four slots give three entries. Slot 0, the object's own material, is listed as "All" instead
    // of by its name "User", and the empty slot is left out, so entries 0, 1 and 2 stand for slots
    // 0, 1 and 3.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(0), QStringLiteral("All"));
    QCOMPARE(list->itemText(1), QStringLiteral("wood"));
    QCOMPARE(list->itemText(2), QStringLiteral("steel"));
    QCOMPARE(editor()->textureBox()->text(), QStringLiteral("/t/own.png"));
    QCOMPARE(editor()->colorButton()->text(), QColor(Qt::red).name());
    // Setting the index from code also emits the change signal of the combo box, so the texture
    // and colour rows follow as they would after a choice by the user.
    list->setCurrentIndex(2);
    QCOMPARE(editor()->textureBox()->text(), QStringLiteral("/t/steel.png"));
    QCOMPARE(editor()->colorButton()->text(), QColor(Qt::blue).name());
    // The reset acts on the slot shown, not on the third slot.
    QTest::mouseClick(editor()->textureDeleteButton(), Qt::LeftButton);
    // Taking the list index 2 for a slot number would have hit the empty slot. The checks below
    // make sure that it is still empty and that its neighbour kept its texture.
    QVERIFY(a->materials.at(3)->textureFile.isEmpty());
    QCOMPARE(a->materials.at(1)->textureFile, QStringLiteral("/t/wood.png"));
    QVERIFY(!a->materials.at(2));
    undoLast();
    QCOMPARE(a->materials.at(3)->textureFile, QStringLiteral("/t/steel.png"));
}

void tst_VscaProperties::colourChosenAndReset()
{
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    a->setSelected(true);
    // Without an own material there is no colour to name, so the button shows dots and there is
    // nothing to reset.
    QCOMPARE(editor()->colorButton()->text(), QStringLiteral("..."));
    QVERIFY(!editor()->colorReset()->isEnabled());
    // The answer is set up before the click because the click does not return until the modal
    // dialog is closed. The same order holds for every dialog in these tests.
    testsupport::NextModal::answer<QColorDialog>([](QColorDialog *d) {
        d->setCurrentColor(QColor(0x12, 0x34, 0x56));
        d->accept();
    });
    QTest::mouseClick(editor()->colorButton(), Qt::LeftButton);
    // The slot was empty before, so choosing a colour has to create the material.
    QVERIFY(a->materials.at(0));
    QCOMPARE(a->materials.at(0)->color, QColor(0x12, 0x34, 0x56));
    QCOMPARE(editor()->colorButton()->text(), QStringLiteral("#123456"));
    QVERIFY(editor()->colorReset()->isEnabled());
    // A cancelled dialog changes nothing.
    const int steps = undoStack()->count();
    testsupport::NextModal::answer<QColorDialog>([](QColorDialog *d) { d->reject(); });
    QTest::mouseClick(editor()->colorButton(), Qt::LeftButton);
    QCOMPARE(undoStack()->count(), steps);
    QTest::mouseClick(editor()->colorReset(), Qt::LeftButton);
    // The colour was all that this material held, so the reset empties the slot again instead of
    // leaving a default material in it.
    QVERIFY(!a->materials.at(0));
    // The first undo takes back the reset and the second the choice of colour. The cancelled
    // dialog in between left no step that would shift this count.
    undoLast();
    QCOMPARE(a->materials.at(0)->color, QColor(0x12, 0x34, 0x56));
    undoLast();
    QVERIFY(!a->materials.at(0));
}

void tst_VscaProperties::textureChosenKeepsMapping()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("brick.png"));
    // A real picture is written to disk so that the dialog has an existing file to select.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QVERIFY(image.save(picture));
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    auto own = QSharedPointer<SMaterial>::create();
    own->textureFile = QStringLiteral("/old/wood.png");
    own->textureOffsetU = 0.5f;
    own->textureScaleU = 2.0f;
    own->textureScaleV = 2.0f;
    // Assigning by index requires the slot to exist, so this relies on a new 3D object having at
    // least one, even if it is empty.
    a->materials[0] = own;
    a->setSelected(true);
    testsupport::NextModal::answer<QFileDialog>([picture](QFileDialog *d) {
        // The filters must offer videos as well as pictures as textures.
        QVERIFY(d->nameFilters().join(QLatin1Char(';')).contains(QStringLiteral("*.mp4")));
        d->selectFile(picture);
        // QFileDialog makes accept() protected, while it is public in QDialog. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog *>(d)->accept();
    });
    QTest::mouseClick(editor()->textureSetButton(), Qt::LeftButton);
    // Read after the edit, since an edit may put another material in the slot. For the same reason
    // the checks after the undo go through the object again instead of using this pointer.
    const SMaterial *m = a->materials.at(0).data();
    QCOMPARE(m->textureFile, picture);
    QCOMPARE(m->textureOffsetU, 0.5f);
    QCOMPARE(m->textureScaleU, 2.0f);
    QCOMPARE(m->textureScaleV, 2.0f);
    QCOMPARE(editor()->textureBox()->text(), picture);
    // Choosing a texture also has to queue the file with the engine for loading.
    QVERIFY(CEngine::instance()->pendingTextures().contains(picture));
    undoLast();
    QCOMPARE(a->materials.at(0)->textureFile, QStringLiteral("/old/wood.png"));
    QCOMPARE(editor()->textureBox()->text(), QStringLiteral("/old/wood.png"));
    // A cancelled dialog changes nothing.
    const int steps = undoStack()->count();
    testsupport::NextModal::answer<QFileDialog>([](QFileDialog *d) { d->reject(); });
    QTest::mouseClick(editor()->textureSetButton(), Qt::LeftButton);
    QCOMPARE(undoStack()->count(), steps);
}

void tst_VscaProperties::textureMappingApplied()
{
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    CVscaObject3D *b = propertiesTestModel(QStringLiteral("b"), QVector3D());
    auto own = QSharedPointer<SMaterial>::create();
    own->textureFile = QStringLiteral("/textures/brick.png");
    own->textureScaleU = 2.0f;
    own->textureScaleV = 2.0f;
    own->textureOffsetU = 0.5f;
    a->materials[0] = own;
    a->setSelected(true);
    b->setSelected(true);
    QVERIFY(editor()->textureMappingButton()->isEnabled());
    // The dialog shows the values of the first object, whose texture path is cut down to the file
    // name.
    testsupport::NextModal::answer<AdvancedTexturePropertieDialog>([](AdvancedTexturePropertieDialog *d) {
        QCOMPARE(d->modelLabel()->text(), QStringLiteral("missing.dae"));
        QCOMPARE(d->textureLabel()->text(), QStringLiteral("brick.png"));
        QCOMPARE(d->scaleXBox()->value(), 2.0);
        // The call goes through the base class because setValue() is not virtual: the static type
        // decides that the version of QDoubleSpinBox runs. Only scale X and offset Y are set;
        // scale Y follows through its link and offset X keeps 0.5.
        static_cast<QDoubleSpinBox *>(d->scaleXBox())->setValue(4.0);
        static_cast<QDoubleSpinBox *>(d->offsetYBox())->setValue(0.5);
        d->accept();
    });
    QTest::mouseClick(editor()->textureMappingButton(), Qt::LeftButton);
    // The second object had no material, yet it receives the complete mapping including the
    // texture file, not just the two values that were edited.
    for (CVscaObject3D *o : {a, b}) {
        const SMaterial *m = o->materials.at(0).data();
        QVERIFY(m);
        QCOMPARE(m->textureFile, QStringLiteral("/textures/brick.png"));
        QCOMPARE(m->textureScaleU, 4.0f);
        QCOMPARE(m->textureScaleV, 4.0f);
        QCOMPARE(m->textureOffsetU, 0.5f);
        QCOMPARE(m->textureOffsetV, 0.5f);
    }
    undoLast();
    QCOMPARE(a->materials.at(0)->textureScaleU, 2.0f);
    QCOMPARE(a->materials.at(0)->textureOffsetV, 0.0f);
    // Undo must leave the second object with an empty slot, as before, not with a material reset
    // to defaults.
    QVERIFY(!b->materials.at(0));
}

void tst_VscaProperties::textureMappingLinks()
{
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    auto own = QSharedPointer<SMaterial>::create();
    own->textureFile = QStringLiteral("plain.png");
    a->materials[0] = own;
    // The dialog is used without being run, so its values can be read while it is open. Being
    // local, it is destroyed before the window that is its parent.
    AdvancedTexturePropertieDialog dialog({a}, window.get());
    QCOMPARE(dialog.textureLabel()->text(), QStringLiteral("plain.png"));
    // Initially the scales are linked and the offsets are not, so scale X carries Y along while
    // offset Y leaves X at 0.
    QVERIFY(dialog.scaleLink()->isChecked());
    QVERIFY(!dialog.offsetLink()->isChecked());
    static_cast<QDoubleSpinBox *>(dialog.scaleXBox())->setValue(2.0);
    QCOMPARE(dialog.scaleU(), 2.0f);
    QCOMPARE(dialog.scaleV(), 2.0f);
    static_cast<QDoubleSpinBox *>(dialog.offsetYBox())->setValue(0.5);
    QCOMPARE(dialog.offsetU(), 0.0f);
    QCOMPARE(dialog.offsetV(), 0.5f);
    // The box limits 250 to its maximum of 100, and the link passes on the limited value, in this
    // direction from Y to X.
    static_cast<QDoubleSpinBox *>(dialog.scaleYBox())->setValue(250.0);
    QCOMPARE(dialog.scaleU(), 100.0f);
}

void tst_VscaProperties::textureMappingWithoutModel()
{
    // A plain object has neither a model nor materials. It is declared before the dialog, so it
    // outlives the dialog that was given its address.
    CVscaObject group;
    AdvancedTexturePropertieDialog dialog({&group}, window.get());
    QVERIFY(dialog.modelLabel()->text().isEmpty());
    QVERIFY(dialog.textureLabel()->text().isEmpty());
    QVERIFY(dialog.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    // With no model to read from, the scale shows 0 rather than the neutral 1 of a material.
    QCOMPARE(dialog.scaleXBox()->value(), 0.0);
    QCOMPARE(dialog.offsetYBox()->value(), 0.0);
}

// The floor's picture laid with an offset and a scale typed into the mapping
// dialog, the project saved and opened again through the File menu's
// dialogs: the file holds both and the dialog shows them again. A scale
// typed beyond the box's range is held at its limit.
void tst_VscaProperties::textureMappingKeptInTheProjectFile()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("boards.png"));
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QVERIFY(image.save(picture));
    // The project from init() is replaced while the window is open. createNew() supplies the floor
    // object that the test looks up by name below.
    CVscaProject::setCurrent(new CVscaProject());
    CVscaProject::current()->createNew();
    window->setCurrentFile(QString());
    window->realFileDialogs = true;
    window->resize(1280, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    CVscaObject *floor = CVscaProject::current()->findObjectByName(QStringLiteral("floor"));
    QVERIFY(floor);
    floor->setSelected(true);
    // The path is entered in the dialog as a user would do it. The retry below allows for a
    // texture that arrives only after further events.
    testsupport::NextModal::answer<QFileDialog>(
        [picture](QFileDialog *d) { QVERIFY(testsupport::enterInFileDialog(d, picture)); });
    QTest::mouseClick(editor()->textureSetButton(), Qt::LeftButton);
    QTRY_COMPARE(propertiesAs3DMaterial(floor).textureFile, picture);

    // Starts out false, so the check after the click also fails when the dialog did not open or an
    // entry was not accepted.
    bool typed = false;
    testsupport::NextModal::answer<AdvancedTexturePropertieDialog>([&typed](AdvancedTexturePropertieDialog *d) {
        typed = typeIntoBox(d, d->offsetYBox(), QStringLiteral("0.3"), true)
                && typeIntoBox(d, d->scaleXBox(), QStringLiteral("150"), true);
        QCOMPARE(d->offsetYBox()->text(), QStringLiteral("0.3x"));
        // The 150 typed is held at 100, and scale Y shows the same through the link. The boxes add
        // an "x" to their numbers.
        QCOMPARE(d->scaleXBox()->text(), QStringLiteral("100.0x"));
        QCOMPARE(d->scaleYBox()->text(), QStringLiteral("100.0x"));
        auto *buttons = d->findChild<QDialogButtonBox *>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(editor()->textureMappingButton(), Qt::LeftButton);
    QVERIFY(typed);
    QCOMPARE(propertiesAs3DMaterial(floor).textureOffsetV, 0.3f);
    QCOMPARE(propertiesAs3DMaterial(floor).textureScaleU, 100.0f);

    const QString path = dir.filePath(QStringLiteral("stage.vsca2"));
    testsupport::NextModal::answer<QFileDialog>(
        [path](QFileDialog *d) { QVERIFY(testsupport::enterInFileDialog(d, path)); });
    QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->saveAsAction()));
    QByteArray bytes = fileBytes(path);
    QVERIFY(!bytes.isEmpty());
    ARACrypt crypt;
    // The project file is encoded on disk. The call works on the bytes in place and turns them
    // back into text that can be searched.
    crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), bytes);
    // Each attribute holds the U value, a comma and the V value. The offset of 0 in U was not
    // typed and must be written all the same.
    QVERIFY(bytes.contains("TEXTUREOFFSET=\"0,0.3\""));
    QVERIFY(bytes.contains("TEXTURESCALE=\"100,100\""));

    // A new project, then the saved one opened from the menu.
    window->createNewProject();
    testsupport::NextModal::answer<QFileDialog>(
        [path](QFileDialog *d) { QVERIFY(testsupport::enterInFileDialog(d, path)); });
    QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->openAction()));
    QTRY_COMPARE(CVscaProject::current()->filePath, path);
    // Opening a file creates new objects, so the old floor pointer no longer applies and the
    // object is looked up again and selected anew.
    floor = CVscaProject::current()->findObjectByName(QStringLiteral("floor"));
    QVERIFY(floor);
    floor->setSelected(true);
    QString offsetShown, scaleShown;
    // The captured strings are filled while the click below is still running, so they are alive
    // then. The dialog is rejected because it is only read.
    testsupport::NextModal::answer<AdvancedTexturePropertieDialog>([&](AdvancedTexturePropertieDialog *d) {
        offsetShown = d->offsetXBox()->text() + QLatin1Char(' ') + d->offsetYBox()->text();
        scaleShown = d->scaleXBox()->text() + QLatin1Char(' ') + d->scaleYBox()->text();
        d->reject();
    });
    QTest::mouseClick(editor()->textureMappingButton(), Qt::LeftButton);
    QCOMPARE(offsetShown, QStringLiteral("0.0x 0.3x"));
    QCOMPARE(scaleShown, QStringLiteral("100.0x 100.0x"));
}

// A top-level object deleted outright raises no event: the panel drops it
// before it reads the selection again.
void tst_VscaProperties::objectsGoneWithoutEvents()
{
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("a"), QVector3D());
    CVscaObject3D *b = propertiesTestModel(QStringLiteral("b"), QVector3D(50, 0, 0));
    a->setSelected(true);
    b->setSelected(true);
    QCOMPARE(editor()->selection().size(), 2);
    // The object leaves the project's list before it is deleted, so the list does not keep a
    // pointer to freed memory.
    CVscaProject::current()->objects.removeAll(a);
    delete a;
    // The notice names no object and is what makes the panel refresh. At this point the panel's
    // earlier selection still included the deleted object, which must be dropped without being
    // read.
    INodeObserver::notifyAll(nullptr, INodeObserver::GeometryChanged);
    QCOMPARE(editor()->selection().size(), 1);
    // With one object left the fields are no longer mixed: its name and its X position of 50 are
    // shown as they are.
    QCOMPARE(editor()->nameBox()->text(), QStringLiteral("b"));
    QCOMPARE(editor()->valueBox(0, 0)->value(), 50.0);
}

void tst_VscaProperties::screenshot()
{
    CVscaObject3D *a = propertiesTestModel(QStringLiteral("Truss left"), QVector3D(100, 0, 0));
    CVscaObject3D *b = propertiesTestModel(QStringLiteral("Truss right"), QVector3D(250, 0, 0));
    auto own = QSharedPointer<SMaterial>::create();
    own->color = QColor(0x80, 0x40, 0x20);
    a->materials[0] = own;
    a->setSelected(true);
    b->setSelected(true);
    // The mode is a toggle, so it is checked first; switching blindly could leave the build view.
    if (!window->isBuildView())
        window->toggleViewMode();
    window->resize(1280, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->docks().at(2)->raise();
    QCoreApplication::processEvents();
    // Pictures are written only if this variable names a directory, which has to exist for the
    // save to succeed. The checks at the end run in either case.
    const QString dir = qEnvironmentVariable("VSCA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QVERIFY(window->grab().save(dir + QStringLiteral("/properties-window.png")));
        QVERIFY(editor()->grab().save(dir + QStringLiteral("/properties-panel.png")));
    }
    QVERIFY(editor()->isVisible());
    QVERIFY(editor()->valueBox(0, 0)->isMixed());
}

// The test class is declared in a source file and uses Q_OBJECT, so the generated moc code has to
// be included after it at the end.
VSCA_APP_TEST_MAIN(tst_VscaProperties)

#include "tst_vscaproperties.moc"
