#pragma once

class QTrovaPro2MainWindow;

// Connects the touch designer view to the window around it: the device
// view's selection gives the designer its touch device and clears the page
// editor's control selection, and every touch designer panel of the
// properties dock asks the designer for its live preview, its shown page
// and the placing of the automatic navigation buttons. Installed once after
// the device view, the designer and the properties dock exist.
class TrovaPro2TouchDesigner
{
public:
    static void install(QTrovaPro2MainWindow *window);
};
