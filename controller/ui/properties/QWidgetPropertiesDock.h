#pragma once

class QTrovaPro2MainWindow;
class QWidgetPropertiesView;

// Puts the properties view into the main window's "Properties" dock and
// wires the selections of the window's views to the window's show
// operations: the plan (fixtures, frames), the scene list (scenes), the
// timeline editor (a block or a timeline) and the zone row (a zone).
class QWidgetPropertiesDock
{
public:
    // After the plan editor, the timeline editor and the scene list are
    // installed; the window owns the view.
    static QWidgetPropertiesView *install(QTrovaPro2MainWindow *window);
    // Once the device view and the stand-alone page view exist: the device
    // picked in the device tree, the page and the entry picked in the page
    // view get their panels.
    static void connectStandAloneViews(QTrovaPro2MainWindow *window);
};
