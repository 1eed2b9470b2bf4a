#pragma once

class QFixtureView;
class QTrovaPro2MainWindow;

// Puts the plan editor into the main window: the plan in its 2D plan place,
// its list panel in the "Fixture list" dock, refreshed on the window's view
// tick and in the window's update order, telling relay fixtures apart.
class TrovaPro2PlanEditor
{
public:
    // After createDocksAndViews(); the window owns the editor.
    static QFixtureView *install(QTrovaPro2MainWindow *window);
};
