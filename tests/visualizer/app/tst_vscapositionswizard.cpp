// The "Positions wizard" panel in the main window: which layouts the
// selection allows, the matrix sizes, live layouts as one undo step each
// run, the line modes, the sliders and the size list.

#include "TestScreenshots.h"
#include "VscaAppTestSupport.h"

#include "CDockWidget.h"
#include "CFloatSpinBox.h"
#include "CPositionsWizard.h"
#include "CPositionsWizardControlPanel.h"
#include "CRadioButton.h"
#include "CVscaObject.h"
#include "CFXLFixture.h"
#include "CVscaFixture.h"
#include "CVscaObject3D.h"
#include "Com3D2Records.h"
#include "QCustomComboBox.h"
#include "QVsca2Slider.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using namespace VscaAppTest;

namespace {

// Drives the wizard through a real main window: a test fills the current project with models,
// groups or fixtures, selects them, picks a layout by its button, then works sliders and boxes of
// that layout's panel. Results are read back from object positions, panel values and the count on
// the shared undo stack. The current project, the settings and the undo stack are global state, so
// they are set up before the window and taken down after it for each test. The helpers below add
// to whichever project is current, so they need that setup first.
CVscaObject3D *wizardTestModel(int i)
{
    auto *o = new CVscaObject3D(QStringLiteral("m%1").arg(i), QStringLiteral("missing.dae"));
    // Object i starts at x = i, so start positions differ and a test can tell after an undo
    // whether each object is back at its own place.
    o->position = QVector3D(float(i), 0, 0);
    CVscaProject::current()->addObject(o);
    return o;
}

// The new group is empty and unselected. Callers parent objects to it and select it themselves,
// since that order is part of what the tests vary.
CVscaObject *wizardTestGroup(const QString &name)
{
    auto *g = new CVscaObject();
    g->name = name;
    CVscaProject::current()->addObject(g);
    return g;
}

// The list keeps creation order, which the position checks rely on: entry i is the model that
// started at x = i. With select set, the models are selected one at a time as they are made, so
// the selection grows step by step.
QList<CVscaObject3D *> wizardTestModels(int count, bool select)
{
    QList<CVscaObject3D *> models;
    for (int i = 0; i < count; ++i) {
        models << wizardTestModel(i);
        if (select)
            models.last()->setSelected(true);
    }
    return models;
}

// Joins the button texts in order of the kind number, so the expected strings depend on order as
// well as on content. It asks isHidden() and not isVisible(), because most tests never show the
// window and isVisible() would then be false for every button.
QString wizardTestVisibleButtons(CPositionsWizard *wizard)
{
    QStringList shown;
    for (int kind = 0; kind < PositionsKindCount; ++kind) {
        if (!wizard->button(kind)->isHidden())
            shown << wizard->button(kind)->titleLabel()->text();
    }
    return shown.join(QLatin1Char(' '));
}

void wizardTestTypeValue(CFloatSpinBox *box, double value)
{
    // The cast picks the setValue of QDoubleSpinBox, whatever CFloatSpinBox declares under that
    // name. That one signals a change only when the value differs, so a test has to set a value
    // other than the one shown to trigger a layout.
    static_cast<QDoubleSpinBox *>(box)->setValue(value);
}

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row, so no row sees objects,
// undo steps or a window left by another.
class tst_VscaPositionsWizard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dockedAndFreeAtStart();
    void availability_data();
    void availability();
    void matrixSizes_data();
    void matrixSizes();
    void matrixFollowsSelection();
    void circleInPlaneOfLastAxis();
    void draggedSliderOneUndoStep();
    void lineModes();
    void doubleClickRestoresDefault();
    void wheelOverUnfocusedSizeList();
    void importFromControllerPlan();
    void objectsGoneWithoutEvents();
    void screenshot();
    void valueBoxesShowTheirUnit_data();
    void valueBoxesShowTheirUnit();

private:
    // Borrowed from the window, so the pointer is good only between init() and cleanup().
    CPositionsWizard *wizard() const { return window->positionsWizard(); }
    // Selects that many models, shows the window in build view with the
    // wizard's dock on top and clicks the layout's button.
    bool showInBuildView(int models, int kind);
    std::unique_ptr<TestMainWindow> window;
};

// The project is made current before the window is built, so the window never starts without one.
void tst_VscaPositionsWizard::init()
{
    resetSettings();
    clearUndoStack();
    auto *project = new CVscaProject();
    project->modelReplacements.insert(QStringLiteral("missing.dae"), QString());
    CVscaProject::setCurrent(project);
    window = std::make_unique<TestMainWindow>();
}

// Goes the other way round from init(): the window first, then the undo steps, and the project
// last, so that neither the window nor a step outlives the objects of the project.
void tst_VscaPositionsWizard::cleanup()
{
    window.reset();
    clearUndoStack();
    CVscaProject::destroyCurrent();
}

void tst_VscaPositionsWizard::dockedAndFreeAtStart()
{
    QVERIFY(wizard());
    // Fixes the wizard's dock at index 3, which showInBuildView() relies on when it raises that
    // dock.
    QCOMPARE(window->docks().at(3)->contentWidget(), wizard());
    QCOMPARE(wizard()->currentLayout(), int(PositionsFree));
    QCOMPARE(wizardTestVisibleButtons(wizard()), QStringLiteral("Free"));
    QVERIFY(wizard()->button(PositionsFree)->isChecked());
}

// Where wanted and current differ, the layout asked for is not available to that scene and the
// wizard has to stay on Free. With three objects Matrix and Rectangle are missing; with five they
// are there.
void tst_VscaPositionsWizard::availability_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("three objects: no matrix") << "3" << int(PositionsMatrix) << int(PositionsFree)
                                              << "Circle Star Free Line";
    QTest::newRow("three objects: circle") << "3" << int(PositionsCircle) << int(PositionsCircle)
                                           << "Circle Star Free Line";
    QTest::newRow("a group of five alone") << "group5" << int(PositionsMatrix) << int(PositionsMatrix)
                                           << "Circle Star Free Line Matrix Rectangle";
    QTest::newRow("five and an empty group") << "5+empty" << int(PositionsRectangle) << int(PositionsRectangle)
                                             << "Circle Star Free Line Matrix Rectangle";
    QTest::newRow("group of five and one more") << "group5+1" << int(PositionsLine) << int(PositionsFree)
                                                << "Free";
    QTest::newRow("3D objects are not imported") << "5" << int(PositionsImport) << int(PositionsFree)
                                                 << "Circle Star Free Line Matrix Rectangle";
}

void tst_VscaPositionsWizard::availability()
{
    QFETCH(QString, scene);
    QFETCH(int, wanted);
    QFETCH(int, current);
    QFETCH(QString, buttons);
    // The five models are left unselected and reach the wizard only through their selected group.
    // A group alone counts by its contents, but one more selected object beside it leaves just
    // Free.
    if (scene == QLatin1String("group5") || scene == QLatin1String("group5+1")) {
        CVscaObject *group = wizardTestGroup(QStringLiteral("rig"));
        for (CVscaObject3D *m : wizardTestModels(5, false))
            m->setParent(group);
        group->setSelected(true, true);
        if (scene == QLatin1String("group5+1"))
            wizardTestModel(9)->setSelected(true);
    } else if (scene == QLatin1String("5+empty")) {
        // The empty group is selected along with the models and must not take any layout away,
        // unlike the filled group with a model beside it.
        wizardTestModels(5, true);
        wizardTestGroup(QStringLiteral("empty"))->setSelected(true);
    } else {
        wizardTestModels(scene.toInt(), true);
    }
    // Asks for the layout directly and not by a click, since the button of an unavailable layout
    // is hidden.
    wizard()->setCurrentLayout(wanted);
    QCOMPARE(wizard()->currentLayout(), current);
    QCOMPARE(wizardTestVisibleButtons(wizard()), buttons);
    QVERIFY(wizard()->button(current)->isChecked());
    // isVisibleTo() tells whether the panel would show if the wizard did, which is what can be
    // checked while the window is not on screen.
    QVERIFY(wizard()->panel(current)->isVisibleTo(wizard()));
}

// The sizes are the pairs of whole numbers whose product is the count, by rising first number: 6
// gives four pairs, while the prime 7 gives only 1 × 7 and 7 × 1.
void tst_VscaPositionsWizard::matrixSizes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sizes");
    QTest::newRow("6") << 6 << QString::fromUtf8("1 × 6|2 × 3|3 × 2|6 × 1");
    QTest::newRow("4") << 4 << QString::fromUtf8("1 × 4|2 × 2|4 × 1");
    QTest::newRow("7") << 7 << QString::fromUtf8("1 × 7|7 × 1");
}

void tst_VscaPositionsWizard::matrixSizes()
{
    QFETCH(int, count);
    QFETCH(QString, sizes);
    wizardTestModels(count, true);
    QTest::mouseClick(wizard()->button(PositionsMatrix), Qt::LeftButton);
    QCOMPARE(wizard()->currentLayout(), int(PositionsMatrix));
    QComboBox *list = wizard()->panel(PositionsMatrix)->sizeList();
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    QCOMPARE(items.join(QLatin1Char('|')), sizes);
    // The list starts on its first entry, one column with all objects below each other.
    QCOMPARE(list->currentIndex(), 0);
}

void tst_VscaPositionsWizard::matrixFollowsSelection()
{
    QList<CVscaObject3D *> models = wizardTestModels(6, true);
    QTest::mouseClick(wizard()->button(PositionsMatrix), Qt::LeftButton);
    CPositionsWizardControlPanel *panel = wizard()->panel(PositionsMatrix);
    panel->sizeList()->setCurrentIndex(1); // 2 x 3
    wizardTestTypeValue(panel->valueBox(0), 100);
    // Two columns 100 apart, three rows.
    QCOMPARE(models.at(1)->position.x() - models.at(0)->position.x(), 100.0f);
    QCOMPARE(models.at(2)->position.x(), models.at(0)->position.x());
    // Taken while the model is still selected and laid out, to show later that a new layout leaves
    // deselected objects where they are.
    const QVector3D leftOut = models.at(4)->position;
    // Two fewer objects: the sizes are those of four, and nothing is laid
    // out with a size of six.
    models.at(4)->setSelected(false);
    models.at(5)->setSelected(false);
    QCOMPARE(wizard()->currentLayout(), int(PositionsMatrix));
    QCOMPARE(panel->sizeList()->count(), 3);
    // The earlier choice of 2 × 3 does not fit four objects, so the panel falls back to the first
    // size, 1 × 4.
    QCOMPARE(panel->matrixSize(), qMakePair(1.0f, 4.0f));
    // Counted only after the selection has changed, so that the one new step can come from nothing
    // but the value typed next.
    const int steps = undoStack()->count();
    wizardTestTypeValue(panel->valueBox(0), 300);
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(models.at(4)->position, leftOut);
    // One column of four rows over a linked height of 300.
    QCOMPARE(models.at(3)->position.x(), models.at(0)->position.x());
    // Four rows have three gaps, so 300 is the distance from the first row to the last and not
    // between neighbours.
    QCOMPARE(models.at(3)->position.y() - models.at(0)->position.y(), 300.0f);
}

// The box changed last decides the plane. A value in box 0 lifts the first object to y = 200; a
// value in box 1 then lays the circle flat, with y at the centre's height and a radius of 300 in x
// and z, and sets the other two boxes to 0.
void tst_VscaPositionsWizard::circleInPlaneOfLastAxis()
{
    QList<CVscaObject3D *> models = wizardTestModels(4, true);
    QTest::mouseClick(wizard()->button(PositionsCircle), Qt::LeftButton);
    CPositionsWizardControlPanel *panel = wizard()->panel(PositionsCircle);
    wizardTestTypeValue(panel->valueBox(0), 200);
    QCOMPARE(qRound(models.at(0)->position.y()), 200);
    wizardTestTypeValue(panel->valueBox(1), 300);
    const QVector3D c = CVscaProject::current()->frameLocalCentre;
    for (CVscaObject3D *m : models) {
        const QVector3D d = m->position - c;
        QCOMPARE(qRound(d.y()), 0);
        // Distances are rounded before comparing, because points on a circle rarely come out as
        // whole floats.
        QCOMPARE(qRound(std::hypot(double(d.x()), double(d.z()))), 300);
    }
    QCOMPARE(panel->valueBox(0)->value(), 0.0);
    QCOMPARE(panel->valueBox(2)->value(), 0.0);
    QCOMPARE(panel->valueBox(1)->value(), 300.0);
}

// Each setValue() stands for one move of a drag and lays the objects out at once, yet the four
// moves must merge into a single undo step.
void tst_VscaPositionsWizard::draggedSliderOneUndoStep()
{
    QList<CVscaObject3D *> models = wizardTestModels(4, true);
    QTest::mouseClick(wizard()->button(PositionsRectangle), Qt::LeftButton);
    CPositionsWizardControlPanel *panel = wizard()->panel(PositionsRectangle);
    QVERIFY(panel->linkButton()->isChecked());
    const int steps = undoStack()->count();
    for (int position = 10; position <= 40; position += 10)
        panel->slider(0)->setValue(position);
    QCOMPARE(undoStack()->count(), steps + 1);
    // Linked: a square 400 wide and deep.
    QCOMPARE(panel->value(0), 400.0f);
    QCOMPARE(panel->value(1), 400.0f);
    // The linked slider follows as well as the value: position 40 stands for 400 on both axes.
    QCOMPARE(panel->slider(1)->value(), 40);
    QCOMPARE(models.at(1)->position.x() - models.at(0)->position.x(), 400.0f);
    // The objects go round the corners in order: 0 to 1 runs along x and 1 to 2 along z.
    QCOMPARE(models.at(2)->position.z() - models.at(1)->position.z(), 400.0f);
    // One undo must lead back to the start positions, not to the layout of the drag's previous
    // move at slider position 30.
    undoLast();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(models.at(i)->position, QVector3D(float(i), 0, 0));
}

// The mode sets the unit and range of the boxes. Mode 2 turns box 1 into an angle of at most 360
// degrees; mode 1 turns it back to centimetres and limits box 0 to 1000 either way, where the
// panel opened with 10000.
void tst_VscaPositionsWizard::lineModes()
{
    wizardTestModels(3, true);
    QTest::mouseClick(wizard()->button(PositionsLine), Qt::LeftButton);
    CPositionsWizardControlPanel *panel = wizard()->panel(PositionsLine);
    QCOMPARE(panel->valueBox(0)->maximum(), 10000.0);
    panel->modeButton(2)->click();
    QCOMPARE(panel->lineMode(), 2);
    QCOMPARE(panel->valueBox(1)->suffix(), QStringLiteral(" ") + QChar(0x00B0));
    QCOMPARE(panel->valueBox(1)->maximum(), 360.0);
    panel->modeButton(1)->click();
    QCOMPARE(panel->lineMode(), 1);
    QCOMPARE(panel->valueBox(1)->suffix(), QStringLiteral(" cm"));
    QCOMPARE(panel->valueBox(0)->minimum(), -1000.0);
    QCOMPARE(panel->valueBox(0)->maximum(), 1000.0);
}

void tst_VscaPositionsWizard::doubleClickRestoresDefault()
{
    QList<CVscaObject3D *> models = wizardTestModels(3, true);
    QTest::mouseClick(wizard()->button(PositionsLine), Qt::LeftButton);
    CPositionsWizardControlPanel *panel = wizard()->panel(PositionsLine);
    // Slider positions are not values: position 500 stands for 0 and position 600 for 2000.
    QCOMPARE(panel->slider(0)->value(), 500);
    panel->slider(0)->setValue(600);
    QCOMPARE(panel->value(0), 2000.0f);
    QTest::mouseDClick(panel->slider(0), Qt::LeftButton);
    QCOMPARE(panel->slider(0)->value(), 500);
    QCOMPARE(panel->value(0), 0.0f);
    QCOMPARE(panel->valueBox(0)->value(), 0.0);
}

// A wheel turn meant to scroll the panel must not change the matrix size by accident. One notch
// down would move a list that takes it from entry 0 to entry 1.
void tst_VscaPositionsWizard::wheelOverUnfocusedSizeList()
{
    wizardTestModels(6, true);
    QTest::mouseClick(wizard()->button(PositionsMatrix), Qt::LeftButton);
    QComboBox *list = wizard()->panel(PositionsMatrix)->sizeList();
    QVERIFY(!list->hasFocus());
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    // Events start out accepted, so this holds only if the wheel was expressly passed on.
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(list->currentIndex(), 0);
}

// Fixtures with positions on the controller's plan: Import lays them out
// from the plan centre, the link keeping one scale for both axes; a group
// holding them does not count (Import does not look into groups).
void tst_VscaPositionsWizard::importFromControllerPlan()
{
    // Outlives the fixtures, which the project deletes at clean-up.
    static CFXLFixture profile;
    QList<CVscaFixture *> fixtures;
    // The plan spans x from 100 to 300 and y from 40 to 140, which puts its centre at (200, 90).
    const QPoint plan[] = {QPoint(100, 40), QPoint(300, 40), QPoint(200, 140)};
    CVscaObject *group = wizardTestGroup(QStringLiteral("rig"));
    for (const QPoint &p : plan) {
        auto *f = new CVscaFixture(&profile);
        // The braces zero the whole record, so only the fields set below carry anything.
        com3d2::SFixtureRecord record{};
        record.positionSet = 1;
        record.x = p.x();
        record.y = p.y();
        QVERIFY(f->setPlanPosition(record));
        CVscaProject::current()->addObject(f);
        f->setParent(group);
        fixtures << f;
    }
    group->setSelected(true, true);
    group->setSelected(false, true);
    QVERIFY(wizard()->button(PositionsImport)->isHidden());
    // Selected one by one in their own right, the fixtures now offer Import.
    for (CVscaFixture *f : fixtures)
        f->setSelected(true, true);
    QVERIFY(!wizard()->button(PositionsImport)->isHidden());
    QTest::mouseClick(wizard()->button(PositionsImport), Qt::LeftButton);
    QCOMPARE(wizard()->currentLayout(), int(PositionsImport));
    CPositionsWizardControlPanel *panel = wizard()->panel(PositionsImport);
    const int steps = undoStack()->count();
    wizardTestTypeValue(panel->valueBox(0), 5);
    // Two values in a row in the same box, 5 and then 10, still make one undo step.
    wizardTestTypeValue(panel->valueBox(0), 10);
    QCOMPARE(undoStack()->count(), steps + 1);
    // Scale 10 (Y linked): plan units times 10 / 5 from the plan centre
    // (200, 90), the plan's y running against the scene's z.
    QCOMPARE(fixtures.at(0)->position.x(), -200.0f);
    QCOMPARE(fixtures.at(1)->position.x(), 200.0f);
    QCOMPARE(fixtures.at(0)->position.z(), 100.0f);
    QCOMPARE(fixtures.at(2)->position.z(), -100.0f);
    undoLast();
    QCOMPARE(fixtures.at(1)->position.y(), 400.0f);
}

// Objects deleted outright (no event) no longer count nor get laid out.
void tst_VscaPositionsWizard::objectsGoneWithoutEvents()
{
    QList<CVscaObject3D *> models = wizardTestModels(4, true);
    QTest::mouseClick(wizard()->button(PositionsRectangle), Qt::LeftButton);
    QCOMPARE(wizard()->currentLayout(), int(PositionsRectangle));
    // Out of the project's own lists too, which a removal through the
    // project does before its event: only the wizard is told nothing.
    CVscaProject::current()->objects.removeAll(models.first());
    CVscaProject::current()->selection.removeAll(models.first());
    // takeFirst() also drops the dead pointer from the test's own list, so models.first() below is
    // a living object.
    delete models.takeFirst();
    QCOMPARE(wizard()->selection().size(), 3);
    // The panel gathers its objects separately from the wizard's selection(), so both are checked
    // for the deleted one.
    QCOMPARE(wizard()->panel(PositionsRectangle)->collectFixtures(nullptr, nullptr, false), 3);
    // Two objects left: no rectangle any more.
    models.first()->setSelected(false);
    QCOMPARE(wizard()->selection().size(), 2);
    QCOMPARE(wizard()->currentLayout(), int(PositionsFree));
}

// Returns a bool because QVERIFY can only leave a function that returns nothing; callers wrap the
// call in QVERIFY. The models are selected before the click, as the layout's button stays hidden
// without enough objects.
bool tst_VscaPositionsWizard::showInBuildView(int models, int kind)
{
    wizardTestModels(models, true);
    // The call toggles, so it is made only when the window is in the other view.
    if (!window->isBuildView())
        window->toggleViewMode();
    window->resize(1280, 900);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return false;
    window->docks().at(3)->raise();
    QTest::mouseClick(wizard()->button(kind), Qt::LeftButton);
    return true;
}

void tst_VscaPositionsWizard::screenshot()
{
    QVERIFY(showInBuildView(6, PositionsMatrix));
    // Lets pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    // Without the variable no picture is written and only the panel's visibility is checked. The
    // folder has to exist already, or save() fails and the test with it.
    const QString dir = qEnvironmentVariable("VSCA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QVERIFY(window->grab().save(dir + QStringLiteral("/wizard-window.png")));
        QVERIFY(wizard()->grab().save(dir + QStringLiteral("/wizard-panel.png")));
    }
    QVERIFY(wizard()->panel(PositionsMatrix)->isVisible());
}

// The axis column is the index of the value box. The line row adds a minus sign and a fourth
// digit, the longest text of the three.
void tst_VscaPositionsWizard::valueBoxesShowTheirUnit_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("circle radius") << int(PositionsCircle) << 1 << "300" << "300 cm";
    QTest::newRow("star radius") << int(PositionsStar) << 0 << "300" << "300 cm";
    QTest::newRow("line length") << int(PositionsLine) << 0 << "-2500" << "-2500 cm";
}

// A value typed into a layout's box shows whole, with its unit, in the
// panel as the dock lays it out.
void tst_VscaPositionsWizard::valueBoxesShowTheirUnit()
{
    QFETCH(int, kind);
    QFETCH(int, axis);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QVERIFY(showInBuildView(4, kind));
    CPositionsWizardControlPanel *panel = wizard()->panel(kind);
    QTRY_VERIFY(panel->isVisible());
    CFloatSpinBox *box = panel->valueBox(axis);
    QLineEdit *edit = box->findChild<QLineEdit *>();
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    QTRY_VERIFY(box->hasFocus());
    // Keys go to whichever widget holds the focus, as they would for a user, and Return then
    // commits the number so that the box shows it with its unit.
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(edit->text(), shown);
    // The picture is kept before the width is checked, so it is there to look at when that check
    // fails. Spaces in the row's name become underscores, as in d_wizard_circle_radius.png.
    QVERIFY(testsupport::TestScreenshots::keep(
        wizard()->grab(), QStringLiteral("d_wizard_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')))));
    // The whole text, the unit's last letter too, fits in the box's field.
    const QRect field = edit->contentsRect();
    // Adds two pixels of room on each side of the text: a text 50 pixels wide needs a field of at
    // least 54.
    const int needed = edit->fontMetrics().horizontalAdvance(shown) + 2 * 2;
    QVERIFY2(needed <= field.width(), qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(field.width())));
}

VSCA_APP_TEST_MAIN(tst_VscaPositionsWizard)

#include "tst_vscapositionswizard.moc"
