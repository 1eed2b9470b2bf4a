#pragma once

class QTrovaPro2MainWindow;

// Where the calendar trigger dialogs put their results: the calendar
// trigger dialog's OK (undo on) pushes "Add time trigger" or "Edit time
// trigger", the creation dialog's OK pushes one EditTimeTriggersCommand
// with every addition, removal and edit of the step. Each OK that pushes a
// command then queues one refresh of the main window's views. Installed
// once, with the main window whose views follow.
class TrovaPro2TimeTriggerEditors
{
public:
    static void install(QTrovaPro2MainWindow *window);
    // Takes both handlers away again.
    static void uninstall();
};
