#pragma once

#include "QtKvlCoreBuilder.h"

class CArea;
class CDaliFixture;
class CSceneArchi;
class CShowArchi;
class CTimeLineArchi;
class CTimeLineBlockArchi;
class QColor;
class QString;

// The controller's builder of shared model objects: its DMX, relay, DALI and
// LED-pixel fixtures with their beams, and its zones.
class TrovaPro2KvlCoreBuilder : public QtKvlCoreBuilder
{
public:
    TrovaPro2KvlCoreBuilder();
    ~TrovaPro2KvlCoreBuilder() override;

    // The controller's project.
    CShow *createShow() override;

    // kind 0: a relay fixture for the relay profile, else a controller DMX
    // fixture; kind 2: an LED-pixel fixture; other kinds: none (DALI
    // fixtures come from createDaliFixture).
    CFixture *createFixture(CFXLFixture *profile, int kind) override;
    // By the fixture's kind: DMX (relay beams for the relay profile), DALI
    // or LED-pixel beams.
    CFixtureBeam *createFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index) override;

    // A new fixture of the source's class and profile with its address,
    // channel flags, colour index, number, area, settings and plan place.
    virtual CFixture *cloneFixture(CFixture *source);
    // Unpatched.
    virtual CDaliFixture *createDaliFixture(CFXLFixture *profile);
    virtual CFixtureBeam *createDaliFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index);
    virtual CArea *createArea(CShowArchi *show, const QString &name, const QColor &color);
    // type 0 a timeline scene, 1 a sequence, 2 a DALI sequence, 3 a DMX step
    // sequence; other types: none. withTimeLine appends a timeline named
    // "Timeline" (for type 3 holding one new DMX-input recorder block).
    virtual CSceneArchi *createSceneArchi(CShowArchi *show, CArea *area, int type, bool withTimeLine);
    // A scene that plays one block's content on its own: a DALI sequence
    // for a DALI block (type 9), a DMX step sequence for a DMX-input or
    // recorded-DMX block (types 10 and 11); none for other blocks. The
    // scene holds a copy of the content, starting at 0, on a timeline
    // "Timeline"; it is not yet in the show or the area's list.
    virtual CSceneArchi *createSceneFromBlock(CShowArchi *show, CArea *area, CTimeLineBlockArchi *block);
    virtual CTimeLineArchi *createTimeLine(CSceneArchi *owner, const QString &name);
    virtual CTimeLineArchi *createAudioTimeLine(CSceneArchi *owner);
};
