#pragma once

#include "CDmxFixtureData.h"
#include "DmxFrameList.h"
#include "KVLTime.h"

#include <QPair>

class QXmlStreamReader;
class QXmlStreamWriter;

// One look of a step sequence: the channel data of every fixture for that
// look, the time to fade into it and the time to hold it. Read and written as
// a "STEP" element ("WAITTIME" and "FADETIME" in 40 ms ticks) whose
// "FIXTUREDATAS" child holds the data.
//
// Limits: neither time is above 59:59.960 (89,999 ticks); fade plus wait is
// at least one tick (a step that would last 0 ticks waits one tick); a
// negative time becomes 0. A new
// step fades in 0 and waits 25 ticks (1 s).
class CStep
{
public:
    // owner: the scene or rack that keeps the step (not owned).
    explicit CStep(void *owner = nullptr);
    // Deep copy of the fixture data.
    CStep(const CStep &other);
    CStep &operator=(const CStep &) = delete;
    virtual ~CStep();

    // Reads the current "STEP" element up to its end element; unknown
    // children are skipped.
    virtual bool read(QXmlStreamReader *reader);
    bool write(QXmlStreamWriter *writer) const;

    virtual KVLTime getFadeTime() const { return fadeTime; }
    virtual KVLTime getWaitTime() const { return waitTime; }
    // Whole ticks of the fade plus whole ticks of the wait.
    virtual KVLTime getDuration() const;
    // Applies the limits of the class comment.
    virtual void normalise();
    void setFadeTime(const KVLTime &time);
    void setWaitTime(const KVLTime &time);
    QPair<KVLTime, KVLTime> getTimes() const { return qMakePair(fadeTime, waitTime); }

    // Start from the beginning of the sequence in milliseconds; set by the
    // step rack's step lookup, 0 in a new and in a copied step.
    qint64 getStartTime() const { return startTime; }
    void setStartTime(qint64 msecs) { startTime = msecs; }

    // 59:59.960, the longest fade or wait.
    static constexpr int MaxTicks = 89999;

    // The data for changing: marks the step modified, and takes a new data
    // stamp.
    CFixtureDataMap &getFixtureDatas();
    const CFixtureDataMap &fixtureDatas() const { return datas; }
    // Which entries the data holds: a stamp no other step of the process
    // had, taken anew whenever the entries may change (made, read,
    // getFixtureDatas). While it stands, the data objects found in
    // fixtureDatas() stay where they are (their values may change).
    quint64 dataStamp() const { return stamp; }
    bool isModified() const { return modified; }
    void setModified(bool on) { modified = on; }

    // Raw DMX of the step; empty in a new and in a copied step.
    DmxFrameList &getDmxFrames() { return dmxFrames; }
    const DmxFrameList &getDmxFrames() const { return dmxFrames; }

    void *getOwner() const { return owner; }
    void setOwner(void *value) { owner = value; }

protected:
    KVLTime fadeTime;
    KVLTime waitTime;

private:
    // ownDuration: judge the duration by this class's rule, not an override's.
    void applyLimits(bool ownDuration);

    void *owner;
    CFixtureDataMap datas;
    DmxFrameList dmxFrames;
    bool modified = true;
    qint64 startTime = 0;
    quint64 stamp;
};
