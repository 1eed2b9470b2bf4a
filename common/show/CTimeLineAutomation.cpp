#include "CTimeLineAutomation.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CTimeLineAutomation::CTimeLineAutomation(CTimeLineBlock *owner, int subLine)
    : m_folded(false)
    , m_owner(owner)
    , m_kind(subLine)
{
}

CTimeLineAutomation::CTimeLineAutomation(const CTimeLineAutomation &source, CTimeLineBlock *owner)
    : m_folded(source.m_folded)
    , m_owner(owner ? owner : source.m_owner)
    , m_keyPoints(source.m_keyPoints)
    , m_kind(source.m_kind)
{
}

CTimeLineAutomation::~CTimeLineAutomation() = default;

bool CTimeLineAutomation::load(QXmlStreamReader &reader)
{
    m_kind = reader.attributes().value(QLatin1String("KVLTLTYPE")).toInt();
    m_keyPoints.clear();
    int expected = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSUBLINE"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("KVLTLKEYPOINTS")) {
            expected = reader.attributes().value(QLatin1String("KVLTLNB")).toInt();
        } else if (reader.name() == QLatin1String("KVLTLKEYPOINT")) {
            m_keyPoints.append(reader.attributes());
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError())
        return false;
    if (expected >= 0 && expected != m_keyPoints.size()) {
        qDebug() << "Wrong number of key points";
        return false;
    }
    return true;
}

bool CTimeLineAutomation::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLSUBLINE"));
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(uint(m_kind)));
    writer.writeStartElement(QStringLiteral("KVLTLKEYPOINTS"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_keyPoints.size()));
    for (const QXmlStreamAttributes &keyPoint : m_keyPoints) {
        writer.writeStartElement(QStringLiteral("KVLTLKEYPOINT"));
        writer.writeAttributes(keyPoint);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    return true;
}
