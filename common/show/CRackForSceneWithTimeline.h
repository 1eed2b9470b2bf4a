#pragma once

#include "CRackForScene.h"

#include <QList>

class CTimeLine;
class CTimeLineCue;

// The scene rack that holds the scene's timelines (owned) and cues (listed,
// not owned). The scene lasts as long as its time limit or its last block,
// whichever is longer.
class CRackForSceneWithTimeline : public CRackForScene
{
public:
    explicit CRackForSceneWithTimeline(CSceneWithRack *scene);
    // Deletes the timelines; the cues are only released.
    ~CRackForSceneWithTimeline() override;

    // max(time limit, content end) compared in ticks.
    KVLTime durationTime() const override;
    int duration() const override;
    QString displayName() const override;
    // Stores the time limit.
    void setDuration(const KVLTime &time) override;
    // The scene writes the timelines and cues itself: nothing here.
    bool loadContent(QXmlStreamReader &reader) override;
    bool saveContent(QXmlStreamWriter &writer) override;
    int sceneRackKind() const override { return 1; }

    // Latest end of the last block of every non-empty timeline, at least
    // 40 ms, rounded up to whole ticks.
    virtual void updateContentEnd();

    int getNumberOfTimeLines() const { return m_timeLines.size(); }
    CTimeLine *getTimeLine(int index) const { return m_timeLines.at(index); }
    int indexOfTimeLine(CTimeLine *timeLine) const { return m_timeLines.indexOf(timeLine); }
    const QList<CTimeLine *> &timeLines() const { return m_timeLines; }
    // A negative position appends (and is set to the position used). Takes
    // ownership. Unless noRefresh, refreshes the content end and renumbers.
    void insertTimeLine(CTimeLine *timeLine, int &position, bool noRefresh = false);
    // Hands the timeline back to the caller (every occurrence removed).
    void removeTimeLine(CTimeLine *timeLine);
    void removeTimeLineAt(int index);
    bool allTimeLinesEmpty() const;

    // A negative index appends; the rack does not own its cues.
    void insertCue(CTimeLineCue *cue, int index = -1);
    int getNumberOfCues() const { return m_cues.size(); }
    CTimeLineCue *getCue(int index) const { return m_cues.value(index, nullptr); }
    int indexOfCue(CTimeLineCue *cue) const { return m_cues.indexOf(cue); }
    void removeCue(CTimeLineCue *cue);
    const QList<CTimeLineCue *> &cues() const { return m_cues; }

    KVLTime contentEnd() const { return m_contentEnd; }
    KVLTime timeLimit() const { return m_timeLimit; }
    bool resync() const { return m_resync; }
    void setResync(bool resync) { m_resync = resync; }

protected:
    void renumberTimeLines();

    QList<CTimeLine *> m_timeLines;
    KVLTime m_contentEnd;
    QList<CTimeLineCue *> m_cues;
    KVLTime m_timeLimit;
    bool m_resync;
    qint32 m_reserved1;
    double m_tempo;
    qint32 m_reserved2;
};
