#pragma once

// The main window's three views and the three numbers each goes by: the view
// mode the engine tick reads, the id of its button in the view switch, and
// the index stored as "windowState/viewIndex". One table, so that the three
// numberings cannot drift apart.
class QTrovaPro2ViewTable
{
public:
    enum View { Editor = 0, StandAlone = 1, Simulator = 2 };
    static constexpr int ViewCount = 3;

    struct Row
    {
        View view;
        int viewMode;    // QTrovaPro2MainWindow::viewMode
        int switchId;    // QWidgetSwitchView button id
        int viewIndex;   // "windowState/viewIndex"; -1: not stored
    };

    static const Row &row(View view);
    // The view of a number; Editor for a number no view has.
    static View fromViewMode(int mode);
    static View fromSwitchId(int id);
    static View fromViewIndex(int index);
};
