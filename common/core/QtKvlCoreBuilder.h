#pragma once

class CShow;
class CFixture;
class CFixtureBeam;
class CScene;
class CFXLFixture;
class CFXLBeam;

// Factory of the shared model objects. The shared code never creates shows,
// fixtures, beams or scenes with a fixed class: it asks the builder that the
// running program installed in QtKvlCore, so each program gets its own
// subclasses. Every object returned is new and owned by the caller.
//
// The default factory operations are defined with the show model
// (common/show/QtKvlCoreBuilder.cpp), which defines the classes they create.
class QtKvlCoreBuilder
{
public:
    virtual ~QtKvlCoreBuilder() {}
    virtual CShow *createShow();
    // kind: 0 DMX fixture, 2 LED-pixel fixture. The base makes a DMX fixture
    // whatever the kind.
    virtual CFixture *createFixture(CFXLFixture *profile, int kind);
    virtual CFixtureBeam *createFixtureBeam(CFixture *fixture, CFXLBeam *profileBeam, int index);
    virtual CScene *createScene();
};
