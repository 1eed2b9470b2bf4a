#pragma once

#include "IProjectBuilder.h"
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
// LED-pixel fixtures with their beams, and its zones; the DALI gear and
// scenes the editors make (IProjectBuilder).
class TrovaPro2KvlCoreBuilder : public QtKvlCoreBuilder, public IProjectBuilder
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
    CDaliFixture *createDaliFixture(CFXLFixture *profile) override;
    virtual CFixtureBeam *createDaliFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index);
    virtual CArea *createArea(CShowArchi *show, const QString &name, const QColor &color);
    CSceneArchi *createSceneArchi(CShowArchi *show, CArea *area, int type, bool withTimeLine) override;
    CSceneArchi *createSceneFromBlock(CShowArchi *show, CArea *area, CTimeLineBlockArchi *block) override;
    virtual CTimeLineArchi *createTimeLine(CSceneArchi *owner, const QString &name);
    virtual CTimeLineArchi *createAudioTimeLine(CSceneArchi *owner);
};
