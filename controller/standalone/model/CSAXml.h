#pragma once

#include "CXmlElementRecord.h"

#include <QDebug>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Small helpers shared by the readers and writers of the stand-alone model.
// Flags are written "TRUE" or "FALSE" and read as true only for exactly
// "TRUE"; numbers are decimal text.
namespace CSAXml {

inline QString flag(bool on)
{
    return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

inline bool isTrue(const QXmlStreamAttributes &a, const char *name)
{
    return a.value(QLatin1String(name)) == QLatin1String("TRUE");
}

inline bool has(const QXmlStreamAttributes &a, const char *name)
{
    return a.hasAttribute(QLatin1String(name));
}

inline QString text(const QXmlStreamAttributes &a, const char *name)
{
    return a.value(QLatin1String(name)).toString();
}

// The attribute as a decimal int; fallback when it is absent (a present
// text that is no number reads as 0).
inline int number(const QXmlStreamAttributes &a, const char *name, int fallback = 0)
{
    if (!a.hasAttribute(QLatin1String(name)))
        return fallback;
    return a.value(QLatin1String(name)).toInt();
}

inline bool isStart(const QXmlStreamReader &reader, const char *name)
{
    return reader.isStartElement() && reader.name() == QLatin1String(name);
}

inline bool isEnd(const QXmlStreamReader &reader, const char *name)
{
    return reader.isEndElement() && reader.name() == QLatin1String(name);
}

// Moves to the next token; false at the end of the input or on an error.
inline bool next(QXmlStreamReader &reader)
{
    if (reader.atEnd())
        return false;
    reader.readNext();
    return !reader.hasError() && reader.tokenType() != QXmlStreamReader::Invalid;
}

// Child elements one element may keep without knowing them.
constexpr int MaxKeptChildren = 256;

// An element a reader does not know, kept as read so that saving writes it
// back; the reader moves to its end tag.
inline void keepUnknown(QXmlStreamReader &reader, QList<CXmlElementRecord> &kept)
{
    CXmlElementRecord record;
    record.read(reader);
    if (kept.size() < MaxKeptChildren)
        kept.append(record);
    else
        qWarning().noquote() << "CSAXml::keepUnknown: too many unknown elements, left out:" << record.name();
}

inline bool writeKept(QXmlStreamWriter &writer, const QList<CXmlElementRecord> &kept)
{
    for (const CXmlElementRecord &record : kept) {
        if (!record.write(writer))
            return false;
    }
    return true;
}

} // namespace CSAXml
