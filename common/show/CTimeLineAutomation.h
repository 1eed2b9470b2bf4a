#pragma once

#include <QVector>
#include <QXmlStreamAttributes>

class CTimeLineBlock;
class QXmlStreamReader;
class QXmlStreamWriter;

// An automation sub-line of a timeline block: a curve of key points along
// the block's time, identified in its block by its sub-line kind.
//
// This is the part the block relies on: identity (owner and kind), copying
// for a new owner, and the "KVLTLSUBLINE" element. Key points are kept as
// the attributes they were read with, so that a block reads and writes its
// sub-lines without loss; their values and interpolation belong to the full
// curve model.
class CTimeLineAutomation
{
public:
    CTimeLineAutomation(CTimeLineBlock *owner, int subLine);
    // A copy for another block (the source's owner when owner is null).
    CTimeLineAutomation(const CTimeLineAutomation &source, CTimeLineBlock *owner);
    CTimeLineAutomation &operator=(const CTimeLineAutomation &) = delete;
    virtual ~CTimeLineAutomation();

    // Reads the "KVLTLSUBLINE" element the reader stands on, up to its end
    // element; false when the key point count does not match.
    virtual bool load(QXmlStreamReader &reader);
    virtual bool save(QXmlStreamWriter &writer) const;

    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    CTimeLineBlock *owner() const { return m_owner; }
    void setOwner(CTimeLineBlock *owner) { m_owner = owner; }
    bool isFolded() const { return m_folded; }
    void setFolded(bool folded) { m_folded = folded; }

    int getNumberOfKeyPoints() const { return m_keyPoints.size(); }
    QXmlStreamAttributes keyPointAttributes(int index) const { return m_keyPoints.value(index); }
    void appendKeyPoint(const QXmlStreamAttributes &attributes) { m_keyPoints.append(attributes); }

private:
    bool m_folded;
    CTimeLineBlock *m_owner;
    QVector<QXmlStreamAttributes> m_keyPoints;
    int m_kind;
};
