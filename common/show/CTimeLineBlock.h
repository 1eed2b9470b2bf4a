#pragma once

#include "KVLTime.h"
#include "QKvlUuidManager.h"

#include <QColor>
#include <QList>
#include <QString>

class CTimeLine;
class CTimeLineAutomation;
class QXmlStreamReader;
class QXmlStreamWriter;

// One block on a timeline: a span of time with a start, a duration, fades in
// and out, and a content that may loop inside the span, plus the automation
// sub-lines that shape the content over time.
//
// The base holds the times, the loop settings, the link to the next block
// and the automations, answers the time questions and reads and writes the
// sub-line list. The content, its duration, the block's own XML element and
// the sub-line kinds belong to the subclass, which also deletes the
// automations (the base only releases its lists).
class CTimeLineBlock : public QKvlUuidManager
{
public:
    // The record exchanged with the editors.
    struct params
    {
        QString name;
        CTimeLine *timeLine = nullptr;
        KVLTime duration;
        KVLTime startTime;
        KVLTime rackPosition;
        KVLTime fadeIn;
        KVLTime fadeOut;
        float loopCount = 1.0f;
        bool customLoop = false;
        bool wrapRackPosition = true;
        bool link = false;
    };

    explicit CTimeLineBlock(CTimeLine *timeLine);
    // A fresh UUID; fades are taken as they take effect (clipped to the
    // duration) and the loop count as the source answers it.
    CTimeLineBlock(const CTimeLineBlock &source);
    CTimeLineBlock &operator=(const CTimeLineBlock &) = delete;
    ~CTimeLineBlock() override;

    virtual double rackOffset() const { return 0.0; }
    virtual bool isEnabled() const { return true; }
    // Content length of one pass, in ms.
    virtual int contentDuration() const = 0;
    // When true, applyParams stores a changed rack position without wrapping.
    virtual bool keepsRackPosition() const { return false; }
    virtual QColor color() const { return QColor(); }
    virtual KVLTime duration() const { return m_duration; }
    virtual KVLTime endTime() const;
    virtual KVLTime effectiveFadeIn() const;
    virtual KVLTime effectiveFadeOut() const;
    virtual float loopCount() const { return m_customLoop ? m_loopCount : 1.0f; }
    virtual QString name() const { return m_name; }
    virtual KVLTime startTime() const { return m_startTime; }
    virtual int rackType() const = 0;
    virtual void setWrapRackPosition(bool wrap) { m_wrapRackPosition = wrap; }
    virtual void setDuration(const KVLTime &duration) { m_duration = duration; }
    virtual void setFadeIn(const KVLTime &fadeIn) { m_fadeIn = fadeIn; }
    virtual void setFadeOut(const KVLTime &fadeOut) { m_fadeOut = fadeOut; }
    virtual void setLoopCount(float loopCount) { m_loopCount = loopCount; }
    virtual void setTimeLine(CTimeLine *timeLine) { m_timeLine = timeLine; }
    virtual void setRackPosition(const KVLTime &position) { m_rackPosition = position; }
    virtual void setStartTime(const KVLTime &startTime) { m_startTime = startTime; }
    // Name, start, duration, content duration and fades, one per line.
    virtual QString propertyList() const;
    virtual bool loadAttributes(QXmlStreamReader &reader) = 0;
    virtual bool save(QXmlStreamWriter &writer) const = 0;
    // Reads the "KVLTLSUBLINES" element the reader stands on; false when the
    // stored count differs from the automations the block then holds.
    virtual bool loadSubLines(QXmlStreamReader &reader);
    virtual bool saveSubLines(QXmlStreamWriter &writer) const;
    virtual void updateSubLines() {}
    virtual void applyParams(const params &p);

    void setName(const QString &name) { m_name = name; }
    void setCustomLoop(bool customLoop) { m_customLoop = customLoop; }
    void setLink(bool link) { m_link = link; }
    void setIndex(int index) { m_index = index; }
    void setLinkedNext(CTimeLineBlock *next) { m_linkedNext = next; }

    CTimeLine *timeLine() const { return m_timeLine; }
    KVLTime rackPosition() const { return m_rackPosition; }
    // Fades as set (effectiveFadeIn/Out give them clipped to the duration).
    KVLTime fadeIn() const { return m_fadeIn; }
    KVLTime fadeOut() const { return m_fadeOut; }
    bool customLoop() const { return m_customLoop; }
    bool wrapRackPosition() const { return m_wrapRackPosition; }
    bool link() const { return m_link; }
    int index() const { return m_index; }
    CTimeLineBlock *linkedNext() const { return m_linkedNext; }

    // t counted from the block start: 0 <= t <= duration.
    bool containsTime(const KVLTime &t) const;
    // Level factor from 0 to 1 of the fades at t (from the block start).
    float getFadeLevel(const KVLTime &t) const;
    void getParams(params &p) const;

    CTimeLineAutomation *getAutomation(int subLine) const;
    CTimeLineAutomation *getAutomationAt(int index) const { return m_automations.at(index); }
    int getNumberOfAutomations() const { return m_automations.size(); }
    // Inserts at index (negative: at the end) unless already held.
    void addAutomation(CTimeLineAutomation *automation, int index = -1);
    void removeAutomation(CTimeLineAutomation *automation);

    QList<int> subLineKinds() const { return m_subLineKinds; }

protected:
    QString m_name;
    CTimeLine *m_timeLine;
    KVLTime m_rackPosition;
    KVLTime m_startTime;
    KVLTime m_duration;
    KVLTime m_fadeIn;
    KVLTime m_fadeOut;
    float m_loopCount;
    bool m_customLoop;
    bool m_wrapRackPosition;
    bool m_link;
    int m_index;
    CTimeLineBlock *m_linkedNext;
    QList<CTimeLineAutomation *> m_automations;
    QList<int> m_subLineKinds;
};
