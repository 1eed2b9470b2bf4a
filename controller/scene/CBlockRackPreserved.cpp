/*
 * Carries a rack's XML through a load and a save without interpreting it. loadContent() splits the
 * element into filtered attributes and a text copy of its children, and saveContent() parses that
 * text again and replays it token by token into the writer. Only the type code and the duration
 * are held as values of their own.
 */
#include "CBlockRackPreserved.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CBlockRackPreserved::CBlockRackPreserved(int rackType, CTimeLineBlockArchi *block)
    : CBlockRack(block)
    , m_rackType(rackType)
    , m_duration(40)
{
}

CBlockRackPreserved::CBlockRackPreserved(const CBlockRackPreserved &other, CTimeLineBlockArchi *block)
    : CBlockRack(other, block)
    , m_rackType(other.m_rackType)
    , m_duration(other.m_duration)
    , m_attributes(other.m_attributes)
    , m_content(other.m_content)
{
}

CBlockRackPreserved::~CBlockRackPreserved() = default;

QString CBlockRackPreserved::displayName() const
{
    return QStringLiteral("RACK %1").arg(m_rackType);
}

KVLTime CBlockRackPreserved::durationTime() const
{
    return KVLTime(0, 0, m_duration);
}

int CBlockRackPreserved::duration() const
{
    return m_duration;
}

void CBlockRackPreserved::setDuration(const KVLTime &time)
{
    // Durations under 40 ms are raised to 40, the value a new rack starts with: 25 becomes 40,
    // 1500 stays 1500.
    m_duration = qMax(40, time.totalMsecs());
}

bool CBlockRackPreserved::loadContent(QXmlStreamReader &reader)
{
    // The attributes must be taken before the first readNext(), while the reader still stands on
    // the start element.
    m_attributes.clear();
    for (const QXmlStreamAttribute &attribute : reader.attributes()) {
        const QStringRef name = attribute.qualifiedName();
        // These two are kept out of m_attributes, so saveContent() does not write them.
        if (name != QLatin1String("RACKTYPE") && name != QLatin1String("KVLTLDURATION"))
            m_attributes.append(attribute);
    }
    m_content.clear();
    QXmlStreamWriter copy(&m_content);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return false;
        // Depth counts the open child elements, so an end element at depth 0 closes the rack
        // itself and is not copied. For a child A holding B, depth runs 1, 2, 1, 0 before that.
        if (reader.isEndElement() && depth == 0)
            return true;
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
        if (m_content.size() < MaxContent)
            copy.writeCurrentToken(reader);
    }
    return !reader.hasError();
}

bool CBlockRackPreserved::saveContent(QXmlStreamWriter &writer)
{
    // QXmlStreamWriter takes attributes only straight after a start element, so the caller must
    // have opened the rack's element and written no content yet.
    writer.writeAttributes(m_attributes);
    if (m_content.isEmpty())
        return true;
    // The stored children may be several siblings, which is no well-formed document without a
    // single root. The R element supplies one, and the loop below starts inside it and stops at
    // its end, so it is never written.
    QXmlStreamReader stored(QStringLiteral("<R>") + m_content + QStringLiteral("</R>"));
    stored.readNextStartElement();
    int depth = 0;
    while (!stored.atEnd()) {
        stored.readNext();
        if (stored.hasError())
            break;
        if (stored.isEndElement() && depth == 0)
            break;
        if (stored.isStartElement())
            ++depth;
        else if (stored.isEndElement())
            --depth;
        writer.writeCurrentToken(stored);
    }
    return true;
}
