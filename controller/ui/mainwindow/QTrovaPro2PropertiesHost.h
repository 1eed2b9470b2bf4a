#pragma once

#include "ScenePropertiesDock.h"

#include <QList>
#include <QString>

class C2DFrameItem;
class CArea;
class CFixture;
class CFixtureBeamSelectionsShowArchi;
class CMappingItem;
class CSceneArchi;
class CTimeLineArchi;
class CTimeLineBlockArchi;
class CTimeLineCue;
class CSADeviceInterface;
class CTouchControl;
class CTouchPage;

// What the main window asks of its properties dock: the show operations its
// views' selections call, the title the dock's title bar takes, and the
// block whose own playback the engine previews. The dock is also the one
// the scene commands ask about (ScenePropertiesDock); the window installs it.
class QTrovaPro2PropertiesHost : public ScenePropertiesDock
{
public:
    // A mode of -1 keeps the current editing tab.
    virtual void setArea(CArea *area) = 0;
    virtual void setFixtures(const QList<CFixture *> &fixtures, int mode) = 0;
    virtual void setScenes(const QList<CSceneArchi *> &scenes) = 0;
    virtual void setCue(CTimeLineCue *cue) = 0;
    virtual void setTimeLine(CTimeLineArchi *timeLine) = 0;
    virtual void setBlock(CTimeLineBlockArchi *block, int mode) = 0;
    virtual void setFrames(const QList<C2DFrameItem *> &frames, bool focus) = 0;
    virtual void setMapping(CMappingItem *mapping) = 0;
    virtual void setGroup(CFixtureBeamSelectionsShowArchi *group) = 0;
    // Re-applies the shown object after a model change.
    virtual void refreshProperties() = 0;
    // The shown panel's title, empty with none.
    virtual QString title() const = 0;
    // The block shown (selection kind 6), else null.
    virtual CTimeLineBlockArchi *shownBlock() const = 0;
    // The window keeps what each of its views showed (slot 0 the editor
    // view, 1 the stand-alone view): the dock stores the record of the
    // view being left and shows the stored record of the view coming back.
    virtual void storeSelection(int slot) = 0;
    virtual void restoreSelection(int slot) = 0;
    // The touch designer's page or controls of its touch device; a dock
    // without the touch designer panel shows nothing for them.
    virtual void setTouchPage(CTouchPage *page, CSADeviceInterface *device)
    {
        (void)page;
        (void)device;
    }
    virtual void setTouchControls(const QList<CTouchControl *> &controls, CSADeviceInterface *device)
    {
        (void)controls;
        (void)device;
    }
};
