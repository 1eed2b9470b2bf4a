#pragma once

#include "CTimeLineKeyPoint.h"

#include <QList>

class CTimeLineBlock;
class QXmlStreamReader;
class QXmlStreamWriter;

// An automation curve (sub-line) of a timeline block: key points along the
// block's time, kept in ascending position, identified in its block by its
// kind. Owns its key points. The controller's curve adds flags and its own
// lookups.
class CTimeLineAutomation
{
public:
    CTimeLineAutomation(CTimeLineBlock *owner, int subLine);
    // A copy for another block (the source's owner when owner is null).
    CTimeLineAutomation(const CTimeLineAutomation &source, CTimeLineBlock *owner);
    CTimeLineAutomation &operator=(const CTimeLineAutomation &) = delete;
    virtual ~CTimeLineAutomation();

    // -1 without key points; interpolated values are kept within 0..100.
    virtual float valueAt(double position) const;
    // Reads the "KVLTLSUBLINE" element the reader stands on, up to its end
    // element; false when the key point count does not match.
    virtual bool load(QXmlStreamReader &reader);
    virtual bool save(QXmlStreamWriter &writer) const;

    // Inserts a copy after every key point at or before its position;
    // returns where.
    int insertKeyPoint(const CTimeLineKeyPoint &keyPoint);
    int getNumberOfKeyPoints() const { return m_keyPoints.size(); }
    CTimeLineKeyPoint *getKeyPoint(int index) const { return m_keyPoints.value(index, nullptr); }
    const QList<CTimeLineKeyPoint *> &keyPoints() const { return m_keyPoints; }
    // Out-of-range indices are ignored.
    void removeKeyPoint(int index);
    void clearKeyPoints();

    // The key point the list implies at a position.
    static CTimeLineKeyPoint keyPointAt(double position, const QList<CTimeLineKeyPoint *> &list);
    CTimeLineKeyPoint keyPointAt(double position) const { return keyPointAt(position, m_keyPoints); }
    // The key points between two positions with the values at the edges.
    static QList<CTimeLineKeyPoint> keyPointsInRange(double from, double to, bool &clipped,
                                                     const QList<CTimeLineKeyPoint *> &list);
    QList<CTimeLineKeyPoint> keyPointsInRange(double from, double to, bool &clipped) const
    {
        return keyPointsInRange(from, to, clipped, m_keyPoints);
    }

    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    CTimeLineBlock *owner() const { return m_owner; }
    void setOwner(CTimeLineBlock *owner) { m_owner = owner; }
    bool isFolded() const { return m_folded; }
    void setFolded(bool folded) { m_folded = folded; }

    // Easing of a transition at a progress (0 for an unknown type).
    static double easedProgress(int transition, double progress);
    // The most key points a curve reads from a file.
    static constexpr int MaxKeyPoints = 100000;

protected:
    // Reads the key points of a "KVLTLKEYPOINTS" element; returns its count.
    int readKeyPoints(QXmlStreamReader &reader);

    bool m_folded;
    CTimeLineBlock *m_owner;
    QList<CTimeLineKeyPoint *> m_keyPoints;
    int m_kind;
};
