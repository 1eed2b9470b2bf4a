#pragma once

class QDialogDaliDebug;
class QTrovaPro2MainWindow;

// The Tools entry "DALI Debug": opens the DALI debug window (the commands
// the DALI control manager sent) over the main window; a second request
// while it is open brings it forward.
class TrovaPro2DaliDebug
{
public:
    static void install(QTrovaPro2MainWindow *window);
    // The window opened, or the open one.
    static QDialogDaliDebug *open(QTrovaPro2MainWindow *window);
};
