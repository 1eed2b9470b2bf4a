#pragma once

#include "CTimeLineAutomation.h"

#include <QList>

class CFXLPreset;

// The flags of a sub-line that the sub-line edit command changes together.
struct CTimeLineAutomationState
{
    bool locked = false;
    bool muted = false;
    bool folded = false;
    bool linkPoints = false;
};

// The controller's automation curve (sub-line): a block automation
// (Phasing, Opacity, Saturation, Volume) or a line of a feature group.
// Adds locked and muted flags that combine with the timeline's, the line
// number, link points (the last key point joins the first across the end
// of the block's content) and the interpolate flag, and replaces the value
// lookup with one that honours them.
class CTimeLineAutomationArchi : public CTimeLineAutomation
{
public:
    CTimeLineAutomationArchi(CTimeLineBlock *owner, int subLine);
    // Takes the source's effective locked and muted state as its own.
    CTimeLineAutomationArchi(const CTimeLineAutomationArchi &source, CTimeLineBlock *owner);
    // A copy of a generic curve.
    CTimeLineAutomationArchi(const CTimeLineAutomation &source, CTimeLineBlock *owner);
    ~CTimeLineAutomationArchi() override;

    float valueAt(double x) const override;

    // Own flag, or the owner timeline's.
    bool isLocked() const;
    bool isMuted() const;
    bool ownLocked() const { return m_locked; }
    bool ownMuted() const { return m_muted; }
    void setLocked(bool locked) { m_locked = locked; }
    void setMuted(bool muted) { m_muted = muted; }
    int lineNumber() const { return m_lineNumber; }
    void setLineNumber(int line) { m_lineNumber = line; }
    bool linkPoints() const { return m_linkPoints; }
    void setLinkPoints(bool link) { m_linkPoints = link; }
    bool interpolate() const { return m_interpolate; }
    void setInterpolate(bool on) { m_interpolate = on; }
    void readState(CTimeLineAutomationState &state) const;
    void applyState(const CTimeLineAutomationState &state);

    // The key points around x: from and to (to < from across the loop end),
    // atLast when x is exactly the last key point's position.
    bool findSegment(double x, int &from, int &to, bool &atLast) const;
    // An invalid colour without key points.
    QKvlColor colorAt(double x, double listPosition) const;
    QList<QKvlColor> colorsAt(double x) const;
    // (-1, -1) without key points.
    QPointF pointAt(double x) const;
    CFXLPreset *presetAt(double x) const;

    bool readXml(QXmlStreamReader &reader);
    // Older projects: positions are fractions of one loop of the given
    // length, repeated loopCount times.
    bool readOldXml(QXmlStreamReader &reader, int length, float loopCount);
    bool writeXml(QXmlStreamWriter &writer) const;

    // The most loop copies an older key point is repeated into.
    static constexpr int MaxOldLoops = 10000;

private:
    // The eased progress between key points from and to at x.
    double progress(double x, int from, int to) const;

    bool m_locked;
    bool m_muted;
    int m_lineNumber;
    bool m_linkPoints;
    bool m_interpolate;
};
