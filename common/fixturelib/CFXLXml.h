#pragma once

#include <QColor>
#include <QString>
#include <QXmlStreamReader>

// Attribute reading of the profile XML: a missing or unreadable number reads
// as 0 and a missing text as empty, as every profile reader expects.
class CFXLXml
{
public:
    static bool has(const QXmlStreamReader &xml, const QString &name)
    {
        return xml.attributes().hasAttribute(name);
    }

    static QString text(const QXmlStreamReader &xml, const QString &name)
    {
        return xml.attributes().value(name).toString();
    }

    static int integer(const QXmlStreamReader &xml, const QString &name)
    {
        // Wider parse first, so that out-of-range values keep their low bits
        // where the caller truncates them, instead of reading as 0.
        bool ok = false;
        const qlonglong v = xml.attributes().value(name).toLongLong(&ok);
        return ok ? int(quint32(quint64(v))) : 0;
    }

    static quint8 byte(const QXmlStreamReader &xml, const QString &name)
    {
        return quint8(integer(xml, name) & 0xFF);
    }

    static bool flag(const QXmlStreamReader &xml, const QString &name)
    {
        return integer(xml, name) != 0;
    }

    static float real(const QXmlStreamReader &xml, const QString &name);

    // Colour integer red + 256 * green + 65536 * blue, opaque.
    static QColor bgr(const QXmlStreamReader &xml, const QString &name);

    // True when the reader stands on a start element of that name.
    static bool isStart(const QXmlStreamReader &xml, const QString &name)
    {
        return xml.isStartElement() && xml.name() == name;
    }

    static bool isEnd(const QXmlStreamReader &xml, const QString &name)
    {
        return xml.isEndElement() && xml.name() == name;
    }

private:
    CFXLXml() = delete;
};
