#pragma once

class QDialogLevelsGrid;
class QTrovaPro2MainWindow;

// The Tools entries "DMX Levels" and "Led Pixel Levels": each opens the
// live output levels of its kind over the main window, refreshed on the
// window's view tick and closed with the project. A second request while
// one of the kind is open brings that one forward.
class TrovaPro2LevelsMonitor
{
public:
    static void install(QTrovaPro2MainWindow *window);
    // The window of the kind (0 DMX, 3 LED pixel) opened, or the open one.
    static QDialogLevelsGrid *open(QTrovaPro2MainWindow *window, int kind);
};
