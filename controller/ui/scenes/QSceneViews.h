#pragma once

class QFaderView;
class QSceneView;
class QTrovaPro2MainWindow;

// Places the scene list in the main window (the project dock) and the fader
// view among its scene editors. The list's selection becomes the window's
// edited scene; a DMX step sequence opens in the fader view.
class QSceneViews
{
public:
    // The window's docks and views must exist (createDocksAndViews).
    static QSceneView *install(QTrovaPro2MainWindow *window);
    // The window's fader view, once installed.
    static QFaderView *faderView(const QTrovaPro2MainWindow *window);
};
