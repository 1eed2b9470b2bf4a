#pragma once

class QTrovaPro2MainWindow;

// Puts the trigger tab view (outputs, calendar, synchro) into the main
// window's place for it and answers the trigger views' questions from the
// running program: sun times from the hardware output manager, the sync
// restriction from the stand-alone manager, the refreshed properties view.
// Adds the Tools entry "UDP Wizard". Installed once after the main window's
// views exist.
class TrovaPro2TriggerViews
{
public:
    static void install(QTrovaPro2MainWindow *window);
    // The UDP wizard for the current controller, with Close alone, run
    // modally over the window.
    static void openUdpWizard(QTrovaPro2MainWindow *window);
    // Takes the answers away again.
    static void uninstall();
};
