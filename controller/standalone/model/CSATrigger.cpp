/*
 * Carries a trigger element through load and save with little interpretation. The object itself
 * holds name, UUID and active flag, and save puts these over the matching attributes of the
 * recorded element, whose other content passes through as read.
 */
#include "CSATrigger.h"

#include "CSAXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CSATrigger::CSATrigger(const QString &name, const QString &uidText) : m_name(name)
{
    if (!uidText.isEmpty())
        setUuid(uidText);
}

CSATrigger::~CSATrigger() = default;

bool CSATrigger::load(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    // A trigger without the flag counts as active. The attributes are read first, as recording the
    // element moves the reader on.
    m_active = !CSAXml::has(a, "KVLTLACTIVE") || CSAXml::isTrue(a, "KVLTLACTIVE");
    return m_element.read(reader);
}

bool CSATrigger::save(QXmlStreamWriter &writer)
{
    // Nothing was recorded, as with a trigger made in the program, so a minimal element is built.
    if (m_element.isEmpty()) {
        writer.writeStartElement(QStringLiteral("KVLTLTRIGGER"));
        writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
        writer.writeAttribute(QStringLiteral("KVLTLNAME"), m_name);
        writer.writeAttribute(QStringLiteral("KVLTLACTIVE"), CSAXml::flag(m_active));
        writer.writeEndElement();
        return !writer.hasError();
    }
    // Name and flag as they are now, the rest as read.
    QXmlStreamAttributes a = m_element.attributes();
    QXmlStreamAttributes updated;
    // Rebuilding the list in its read order keeps the attribute order in the file.
    for (const QXmlStreamAttribute &attribute : qAsConst(a)) {
        const QString key = attribute.qualifiedName().toString();
        if (key == QLatin1String("KVLTLNAME"))
            updated.append(key, m_name);
        else if (key == QLatin1String("KVLTLACTIVE"))
            updated.append(key, CSAXml::flag(m_active));
        else if (key == QLatin1String("KVLUID"))
            updated.append(key, getUuid());
        else
            updated.append(attribute);
    }
    // The record keeps the updated values, so a later save starts from them.
    m_element.setAttributes(updated);
    return m_element.write(writer);
}
