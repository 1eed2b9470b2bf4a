#pragma once

class CArea;
class CDaliFixture;
class CFXLFixture;
class CSceneArchi;
class CShowArchi;
class CTimeLineBlockArchi;

// What the editors make through the controller's core builder beyond the
// shared model objects: DALI gear and scenes of the controller's kinds. The
// controller's builder implements it; installed() finds it.
class IProjectBuilder
{
public:
    virtual ~IProjectBuilder();

    // The installed core builder when it builds controller projects, else
    // null (a tool or test with the shared builder only).
    static IProjectBuilder *installed();

    // Unpatched.
    virtual CDaliFixture *createDaliFixture(CFXLFixture *profile) = 0;
    // type 0 a timeline scene, 1 a sequence, 2 a DALI sequence, 3 a DMX step
    // sequence; other types: none. withTimeLine appends a timeline named
    // "Timeline" (for type 3 holding one new DMX-input recorder block).
    virtual CSceneArchi *createSceneArchi(CShowArchi *show, CArea *area, int type, bool withTimeLine) = 0;
    // A scene that plays one block's content on its own: a DALI sequence
    // for a DALI block (type 9), a DMX step sequence for a DMX-input or
    // recorded-DMX block (types 10 and 11); none for other blocks. The
    // scene holds a copy of the content, starting at 0, on a timeline
    // "Timeline"; it is not yet in the show or the area's list.
    virtual CSceneArchi *createSceneFromBlock(CShowArchi *show, CArea *area, CTimeLineBlockArchi *block) = 0;
};
