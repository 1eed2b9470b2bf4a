#pragma once

#include <QColor>
#include <QHash>
#include <QMutex>
#include <QString>

#include "CDmxFixtureData.h"
#include "KVLTime.h"
#include "QKvlUuidManager.h"

#include <vector>

class CFixture;
class CShowWithScene;
class QXmlStreamReader;
class QXmlStreamWriter;

// Base of every scene kind: one playable unit of a show with a name, a
// colour, an enable flag, fade times, a play state and the channel data it
// gives to fixtures. The derived scenes (racks, timelines) do the playing;
// this class holds what all of them share and the plain "SCENE" element.
// Scenes are created through QtKvlCoreBuilder::createScene or the derived
// classes, never copied by assignment.
class CScene : public QKvlUuidManager
{
public:
    // The editable settings of a scene as one value (scene-change command).
    struct Params
    {
        bool enabled = true;
        QString name;
        QColor color;
        KVLTime fadeIn;
        KVLTime fadeOut;

        bool operator==(const Params &other) const;
        bool operator!=(const Params &other) const { return !(*this == other); }
    };

    // Fixture to channel data; the scene owns the data objects.
    using FixtureDataMap = CFixtureDataMap;

    CScene();
    // A fresh UUID; times, name, colour, enable flag, attribute value, show
    // and a deep copy of the fixture data are taken over; the play position
    // and play state start from zero. The media path is left to the derived
    // scenes, which register media files with the project resources.
    CScene(const CScene &other);
    CScene &operator=(const CScene &) = delete;
    ~CScene() override;

    virtual void compute();
    // Makes ready, between engine ticks, what the next compute() would set
    // up for itself (its buffers sized, the tables it reads decoded), so
    // that it runs as the ones after it do. Callers hold the process lock
    // and are never inside a tick; the play position does not move. When
    // entered is given and the scene knows them, it receives exactly the
    // fixtures whose data the next compute() enters into getFixtureDatas()
    // (a fixture may come more than once) and true is returned; false
    // leaves entered empty.
    virtual bool prepareCompute(std::vector<CFixture *> *entered);
    // As the scene starts, under the process lock: notes which lookups its
    // first compute() makes in tables their owners guard themselves (the
    // decoded rows of effects), for readFirstLookupsAhead.
    virtual void noteFirstLookups();
    // Without the process lock, on the thread that edits the show (the
    // engine may tick meanwhile): makes the noted lookups ready in those
    // tables, then forgets them. Reads and writes nothing of the scene the
    // engine reads; the values looked up stay the same.
    virtual void readFirstLookupsAhead();
    virtual void setCurrentTime(const KVLTime &time);
    // Reads the attributes of the current "SCENE" element; does not move the
    // reader.
    virtual bool read(QXmlStreamReader *reader);
    virtual bool write(QXmlStreamWriter *writer);
    virtual void setName(const QString &name);
    virtual KVLTime getDuration();
    virtual void activate();
    virtual void deactivate();
    virtual void setSilent(bool silent);
    virtual void computeSteps();

    const QString &getName() const { return name; }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }
    QColor getColor() const { return color; }
    void setColor(const QColor &value) { color = value; }

    KVLTime getFadeIn() const { return fadeIn; }
    void setFadeIn(const KVLTime &time) { fadeIn = time; }
    KVLTime getFadeOut() const { return fadeOut; }
    void setFadeOut(const KVLTime &time) { fadeOut = time; }
    KVLTime getFadeInProgress() const { return fadeInProgress; }
    void setFadeInProgress(const KVLTime &time) { fadeInProgress = time; }
    KVLTime getFadeOutProgress() const { return fadeOutProgress; }
    void setFadeOutProgress(const KVLTime &time) { fadeOutProgress = time; }
    KVLTime getCurrentTime() const { return currentTime; }

    Params getParams() const;
    void setParams(const Params &params);

    // 1 while the scene is active.
    int getState() const { return state; }
    int getFadeState() const { return fadeState; }
    void setFadeState(int value) { fadeState = value; }
    bool isSilent() const { return silent; }

    const QString &getMediaPath() const { return mediaPath; }
    void setMediaPath(const QString &path) { mediaPath = path; }

    // The show that lists the scene; set and cleared by the show when it
    // inserts or removes the scene.
    CShowWithScene *getShow() const { return show; }
    void setShow(CShowWithScene *value) { show = value; }

    // A free 32-bit value of the scene (0 for a new scene), set by the
    // scene attribute command.
    qint32 getAttributeValue() const { return attributeValue; }
    void setAttributeValue(qint32 value) { attributeValue = value; }

    FixtureDataMap &getFixtureDatas() { return fixtureData; }
    const FixtureDataMap &getFixtureDatas() const { return fixtureData; }

    // Guards the content of the derived scenes.
    QMutex *getLock() { return &lock; }

protected:
    QMutex lock;
    QString mediaPath;
    CShowWithScene *show = nullptr;
    int state = 0;
    int fadeState = 0;
    bool silent = false;
    KVLTime fadeInProgress;
    KVLTime fadeOutProgress;
    KVLTime fadeIn;
    KVLTime fadeOut;
    QString name;
    QColor color;
    bool enabled = true;
    KVLTime currentTime;
    FixtureDataMap fixtureData;
    qint32 attributeValue = 0;
};
