#pragma once

class QDialogText;
class QTrovaPro2MainWindow;

// The Export menu's patch entries: the project's DMX patch by address and
// by zone, and its DALI patch, each a framed text table shown in a text
// dialog titled "Patch" (to read, save or print). A project without a
// fixture to list says so instead.
class TrovaPro2PatchExport
{
public:
    enum Table { DmxByAddress, DmxByZone, Dali };

    static void install(QTrovaPro2MainWindow *window);
    // The table of the window's project, shown; null when there was
    // nothing to list (the user is told).
    static QDialogText *show(QTrovaPro2MainWindow *window, Table table);
};
