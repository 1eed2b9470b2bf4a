#pragma once

class QTrovaPro2MainWindow;
class QSceneView;

// Places the scene list in the main window (the project dock) and makes
// its selection the window's edited scene.
class QSceneViews
{
public:
    // The window's docks and views must exist (createDocksAndViews).
    static QSceneView *install(QTrovaPro2MainWindow *window);
};
