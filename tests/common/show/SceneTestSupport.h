#pragma once

// Small model stand-ins shared by the scene and placement tests.

#include "CDmxAddr.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CRackForScene.h"
#include "CSceneWithRack.h"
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

// A scene rack that reports its length and counts the ticks it heard.
class RecordingRack : public CRackForScene
{
public:
    explicit RecordingRack(int ticks = 1, CSceneWithRack *scene = nullptr)
        : CRackForScene(scene)
        , length(ticks)
    {
    }
    KVLTime durationTime() const override { return KVLTime(length); }
    int duration() const override { return length * 40; }
    QString displayName() const override { return QStringLiteral("RECORDING"); }
    void onTick() override { ++ticks; }
    void setDuration(const KVLTime &time) override { length = time.toTicks(); }
    int sceneRackKind() const override { return kind; }
    CRackForScene *cloneForScene(CSceneWithRack *scene) const override
    {
        auto *copy = new RecordingRack(length, scene);
        copy->kind = kind;
        return copy;
    }

    int length;
    int kind = 2;
    int ticks = 0;
};
