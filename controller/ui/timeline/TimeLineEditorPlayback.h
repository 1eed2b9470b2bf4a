#pragma once

class KVLTime;
class QTrovaPro2MainWindow;
class QtTimeLineArchiWidget;

// Playback started from the timeline editor of the main window.
class TimeLineEditorPlayback
{
public:
    // Plays the shown scene from the time (the other scenes stop; a scene
    // that plays already jumps there). False when there is no scene.
    static bool playFrom(QTrovaPro2MainWindow *window, QtTimeLineArchiWidget *editor, const KVLTime &time);
};
