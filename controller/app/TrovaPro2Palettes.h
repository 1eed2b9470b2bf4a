#pragma once

class QFixtureView;
class QTrovaPro2MainWindow;
class QWidget;

// Puts the two palettes into the main window's palette place (the
// "Shortcuts" dock): above, the effect groups (basic blocks with the
// program's own block kinds, pixel, mapping and position effects) and the
// DALI actions,
// the fixture-type tiles with the "Patch" and "RDM" buttons below. A
// fixture-type tile runs the add dialog of its type and adds the fixtures
// to the plan editor's show as one undo step, then opens the patch dialog
// when the user asked for it; "RDM" opens the RDM window.
class TrovaPro2Palettes
{
public:
    // After TrovaPro2PlanEditor::install; the window owns the palettes.
    static QWidget *install(QTrovaPro2MainWindow *window, QFixtureView *editor);
    // What a fixture-type tile of the type does.
    static void addLights(QTrovaPro2MainWindow *window, QFixtureView *editor, int type);
    // What the "RDM" button does: the RDM window, modal, over the main window.
    static void openRdm(QTrovaPro2MainWindow *window);
};
