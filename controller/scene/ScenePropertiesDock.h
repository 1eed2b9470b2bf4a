#pragma once

#include <QList>

class CTimeLine;
class QKvlUuidManager;

// What the scene and timeline commands ask of the properties dock: which
// kind of object it shows, that object, and clearing it when the object
// leaves the model. The main window installs its dock at start-up; without
// a dock (tests, batch runs) the checks do nothing.
class ScenePropertiesDock
{
public:
    // Selection types the commands look for.
    enum SelectionType { CueSelection = 4, TimeLineSelection = 5, BlockSelection = 6 };

    virtual ~ScenePropertiesDock();

    virtual int selectionType() const = 0;
    // The cue, timeline or block the dock shows (by the selection type).
    virtual QKvlUuidManager *shownObject() const = 0;
    // Drops the shown panel; with rebuild the editing tabs are built again.
    virtual void clearProperties(bool rebuild) = 0;

    // The dock is not owned; null removes it.
    static void install(ScenePropertiesDock *dock);
    static ScenePropertiesDock *installed();

    // Clears the dock (rebuilding) when it shows one of the objects as the
    // given selection type.
    static void clearIfShown(int selectionType, const QList<QKvlUuidManager *> &objects);
    // Clears the dock when it shows one of the timelines, or a block that
    // lies on one of them.
    static void clearIfShownOnTimeLines(const QList<CTimeLine *> &timeLines);
};
