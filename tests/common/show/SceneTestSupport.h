#pragma once

// Small model stand-ins shared by the scene and placement tests.

#include "CDmxAddr.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CRack.h"
#include "CScene.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// A beam without profile beam: selections only need its identity.
class PlainTestBeam : public CFixtureBeam
{
public:
    PlainTestBeam(CFixture *fixture, int index)
        : CFixtureBeam(fixture, nullptr, index)
    {
    }
    void render() override {}
    void update(CDmxFixtureData *) override {}
};

// A patched fixture without profile or channels, with as many plain beams as
// asked for: enough for placement, selection and data-map tests, which never
// look at the profile.
class PlainTestFixture : public CFixture
{
public:
    explicit PlainTestFixture(int beamCount = 0)
        : CFixture(&dmxAddress)
    {
        for (int i = 0; i < beamCount; ++i)
            beams.append(new PlainTestBeam(this, i));
    }
    ~PlainTestFixture() override = default;

    void setAddress(const CFixtureAddr *) override {}
    bool containsAddress(const CFixtureAddr *) const override { return false; }
    bool isPatched() const override { return false; }
    int getKind() const override { return 0; }
    bool read(QXmlStreamReader *) override { return true; }
    bool write(QXmlStreamWriter *) override { return true; }

private:
    CDmxAddr dmxAddress;
};

// A scene that counts its destructions, to check who deletes it and that
// nobody deletes it twice.
class CountedScene : public CScene
{
public:
    explicit CountedScene(const QString &sceneName = QString())
    {
        if (!sceneName.isNull())
            setName(sceneName);
        ++alive;
    }
    ~CountedScene() override
    {
        --alive;
        ++destroyed;
    }

    static void resetCounters()
    {
        alive = 0;
        destroyed = 0;
    }
    static inline int alive = 0;
    static inline int destroyed = 0;
};

// A rack that reports its length and what it heard.
class RecordingRack : public CRack
{
public:
    explicit RecordingRack(int ticks = 1)
        : length(ticks)
    {
    }
    KVLTime durationTime() const override { return KVLTime(length); }
    void activate() override { ++activations; }
    void deactivate() override { ++deactivations; }

    int length;
    int activations = 0;
    int deactivations = 0;
};
