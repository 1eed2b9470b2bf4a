#pragma once

#include "CControlMessage.h"
#include "CDmxFixtureData.h"
#include "CXmlElementRecord.h"
#include "KVLTime.h"
#include "QKvlUuidManager.h"

#include <QList>
#include <QString>

class CArea;
class CSADevicePage;
class CScene;
class CTimeTrigger;
class QXmlStreamReader;
class QXmlStreamWriter;
class CSAConfigScene;

struct CSAConfigSceneSettings
{
    int jumpMode = 0;
    CSAConfigScene *jumpScene = nullptr;
    CSADevicePage *page = nullptr;
    QList<CTimeTrigger *> triggers;
    // Code, value, kind and extra number of the port message.
    int portCode = 0;
    int portValue = 0;
    int portKind = 0;
    int portExtra = 0;
    int loop = 0;
    bool releaseMode = false;
    QString mediaPath;
    float compression = 0.0f;
};

// One scene of the project placed in a slot of a controller page: how the
// device plays it on its own (loops, what follows the last loop, the entry
// jumped to, clock and port triggers, picture, step compression), and the
// playback time of the simulation (ticks of 40 ms). Owned by its page; owns
// its time triggers. Read and changed under QTimerLocker.
class CSAConfigScene : public QKvlUuidManager
{
public:
    enum JumpMode { JumpNone = 0, JumpPrevious = 1, JumpNext = 2, JumpToScene = 3 };

    // The compression starts at 0.1 for a sequence (scene kind 1), else 0;
    // the kind is asked of the page's configuration once the page is set,
    // or given here.
    explicit CSAConfigScene(CScene *scene, int sceneKind = 0);
    ~CSAConfigScene() override;

    CScene *scene() const { return m_scene; }
    // The scene's kind (0 timeline, 1 sequence, 2 DALI sequence, 3 DMX step
    // sequence) as the project told it.
    int sceneKind() const { return m_sceneKind; }
    void setSceneKind(int kind) { m_sceneKind = kind; }
    CSADevicePage *page() const { return m_page; }
    void setPage(CSADevicePage *page) { m_page = page; }
    int jumpMode() const { return m_jumpMode; }
    void setJumpMode(int mode) { m_jumpMode = mode; }
    CSAConfigScene *jumpScene() const { return m_jumpScene; }
    void setJumpScene(CSAConfigScene *entry) { m_jumpScene = entry; }
    // The jump target read from the file and not found yet.
    const QString &pendingJumpScene() const { return m_pendingJumpScene; }
    void clearPendingJumpScene() { m_pendingJumpScene.clear(); }
    float compression() const { return m_compression; }
    void setCompression(float value) { m_compression = value; }
    int port() const;
    void setPort(int port);
    const QString &mediaPath() const { return m_mediaPath; }
    void setMediaPath(const QString &path) { m_mediaPath = path; }
    int loop() const { return m_loop; }
    void setLoop(int loop) { m_loop = loop; }
    // 1 for a DALI sequence, else the loop setting (0: endless).
    int loopCount() const;
    bool releaseMode() const { return m_releaseMode; }
    void setReleaseMode(bool stop) { m_releaseMode = stop; }

    int triggerCount() const { return m_triggers.size(); }
    CTimeTrigger *triggerAt(int index) const;
    // -1 when absent.
    int indexOfTrigger(const CTimeTrigger *trigger) const;
    // The entry owns the trigger; a negative index appends.
    void insertTrigger(CTimeTrigger *trigger, int index);
    // Not deleted; false when absent.
    bool removeTrigger(CTimeTrigger *trigger);

    void getSettings(CSAConfigSceneSettings &settings) const;
    void applySettings(const CSAConfigSceneSettings &settings);

    // Position among the entries of the device's pages of the entry's zone.
    int indexInZone() const;

    // Playback of the simulation, in ticks.
    KVLTime sceneDuration() const;
    KVLTime loopSpan() const;
    KVLTime totalDuration() const;
    // A negative time means the current one.
    KVLTime timeInScene(const KVLTime &time) const;
    bool inFadeIn() const;
    bool isFinished() const;
    bool isPlaying() const { return m_playing; }
    KVLTime currentTime() const { return KVLTime(m_currentTicks); }
    void start(const KVLTime &time);
    // Not playing; the start values are dropped.
    void stop();
    void advance();
    // The scene's output at the current playback time, in the scene's own
    // output records: the scene computed at its time in the scene (a DALI
    // sequence computes no DMX), and during the fade-in the start values
    // blended out linearly.
    void apply();
    // The time in the scene the last apply computed.
    KVLTime appliedTime() const { return KVLTime(m_appliedTicks); }
    // The zone's last output when the entry started; the entry keeps a
    // copy of its own.
    const CFixtureDataMap &startValues() const { return m_startValues; }
    void setStartValues(const CFixtureDataMap &values);
    // The start values of fixtures leaving the project go (under the
    // process lock, before the fixtures can be freed).
    void releaseFixtures(const QList<CFixture *> &fixtures);

    // Called at the start of every entry's destruction (the simulation lets
    // go of it there); null for none.
    using DestroyHook = void (*)(CSAConfigScene *entry);
    static void setDestroyHook(DestroyHook hook);

    // "KVLTLSCENE" (the page has made the entry and set its UUID and page).
    bool load(QXmlStreamReader &reader);
    bool loadTimeTriggers(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer);
    bool saveTimeTriggers(QXmlStreamWriter &writer);

private:
    int fadeInTicks() const;
    int durationTicks() const;
    int timeInSceneTicks(int ticks) const;
    int timeInSceneTicks(int ticks, int fadeIn, int duration) const;
    int totalTicks() const;

    CScene *m_scene;
    int m_sceneKind;
    CSADevicePage *m_page = nullptr;
    int m_jumpMode = JumpNone;
    CSAConfigScene *m_jumpScene = nullptr;
    QList<CTimeTrigger *> m_triggers;
    CControlMessage m_portTrigger;
    QString m_mediaPath;
    int m_loop = 0;
    bool m_releaseMode = false;
    bool m_playing = false;
    float m_compression;
    int m_currentTicks = 0;
    int m_appliedTicks = 0;
    QString m_pendingJumpScene;
    CFixtureDataMap m_startValues;
    // Child elements this program does not know, written back as read.
    QList<CXmlElementRecord> m_kept;
};
