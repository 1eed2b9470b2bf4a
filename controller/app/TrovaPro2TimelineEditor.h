#pragma once

class CSceneArchi;
class QTrovaPro2MainWindow;
class QtTimeLineArchiWidget;

// Puts the timeline editor into the main window's scene editor place: it
// shows the timeline scene or sequence of the current zone that the window
// edits (the zone's playing one, else its first, when the window edits
// none), follows playback on the window's view tick and refreshes in the
// window's update order. The editor's loop switch is published as the window's loop flag,
// which the engine tick reads. The window's play key (Space) starts or
// stops the scene shown.
class TrovaPro2TimelineEditor
{
public:
    // After createDocksAndViews(); the window owns the editor.
    static QtTimeLineArchiWidget *install(QTrovaPro2MainWindow *window);
    // The scene the editor shows in the window as it stands, or null.
    static CSceneArchi *sceneFor(QTrovaPro2MainWindow *window);
    // Starts the shown scene (the other scenes stop) or stops it when it
    // plays. False when there is no scene to play.
    static bool togglePlay(QTrovaPro2MainWindow *window, QtTimeLineArchiWidget *editor);
};
