/*
 * Creates and copies cues and stores each as a single XML element whose data sits entirely in
 * attributes. The owner is not saved, so load leaves it as it was.
 */
#include "CTimeLineCue.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CTimeLineCue::CTimeLineCue(const KVLTime &time, const QString &name, CRackForSceneWithTimeline *owner)
    : m_name(name.isEmpty() ? QStringLiteral("New Cue") : name)
    , m_time(time)
    , m_color(65, 196, 26)
    , m_owner(owner)
{
}

CTimeLineCue::CTimeLineCue(const CTimeLineCue &source)
    : QKvlUuidManager()
    , m_name(source.m_name)
    , m_time(source.m_time)
    , m_color(source.m_color)
    , m_owner(source.m_owner)
{
}

CTimeLineCue::~CTimeLineCue() = default;

bool CTimeLineCue::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLCUE"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), m_name);
    // QColor::name() gives #RRGGBB, so an alpha value is not stored.
    writer.writeAttribute(QStringLiteral("KVLTLCOLOR"), m_color.name());
    writer.writeAttribute(QStringLiteral("KVLTLSTARTTIME"), QString::number(m_time.totalMsecs()));
    writer.writeEndElement();
    return true;
}

bool CTimeLineCue::load(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    // The cue takes over the stored identity in place of the one it was created with.
    setUuid(a.value(QLatin1String("KVLUID")).toString());
    m_name = a.value(QLatin1String("KVLTLNAME")).toString();
    m_color = QColor(a.value(QLatin1String("KVLTLCOLOR")).toString());
    // Missing or unreadable text gives 0, and a negative time is raised to 0.
    const int msecs = a.value(QLatin1String("KVLTLSTARTTIME")).toInt();
    m_time = KVLTime(0, 0, qMax(0, msecs));
    return true;
}
