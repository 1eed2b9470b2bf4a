#pragma once

#include <QList>

class C2DFrameItem;
class CArea;
class CFixture;
class CFixtureBeamSelectionsShowArchi;
class CMappingItem;
class CSAConfigScene;
class CSADeviceInterface;
class CSADevicePage;
class CSceneArchi;
class CTimeLineArchi;
class CTimeLineBlockArchi;
class CTimeLineCue;
class CTouchControl;
class CTouchPage;

// What the properties dock shows: a kind and the object field of that kind
// (the others are null or empty). A plain value, copied by value; it refers
// to model objects it does not own.
struct sPropertiesSelection
{
    enum Kind {
        Nothing = 0,
        Area = 1,
        Fixtures = 2,
        Scenes = 3,
        Cue = 4,
        TimeLine = 5,
        Block = 6,
        Device = 7,
        TouchDevice = 8,
        TouchPage = 9,
        TouchControls = 10,
        ConfigPage = 11,
        ConfigScene = 12,
        Mapping = 13,
        Frames = 14,
        Group = 15
    };

    CTimeLineBlockArchi *block = nullptr;
    QList<CFixture *> fixtures;
    CFixtureBeamSelectionsShowArchi *group = nullptr;
    CMappingItem *mapping = nullptr;
    QList<C2DFrameItem *> frames;
    QList<CSceneArchi *> scenes;
    CSADeviceInterface *device = nullptr;
    CSADevicePage *page = nullptr;
    CSAConfigScene *configScene = nullptr;
    CTimeLineCue *cue = nullptr;
    CTimeLineArchi *timeLine = nullptr;
    CArea *area = nullptr;
    QList<CTouchControl *> touchControls;
    CTouchPage *touchPage = nullptr;
    // The selection kind (also called the selection type); 0 nothing shown.
    qint32 kind = Nothing;

    void clear() { *this = sPropertiesSelection(); }
};
