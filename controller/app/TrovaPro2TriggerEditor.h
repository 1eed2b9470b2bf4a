#pragma once

class QTrovaPro2MainWindow;

// Tells the trigger rule editor which of the main window's views its edit
// commands refresh: the properties view, the trigger tab view and the
// latter's outputs view. Installed once after the main window's views exist.
class TrovaPro2TriggerEditor
{
public:
    static void install(QTrovaPro2MainWindow *window);
    static void uninstall();
};
