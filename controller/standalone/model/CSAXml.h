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

// A counted list as the readers find it: an element ("KVLTLPAGES") whose
// "KVLTLNB" announces how many child elements ("KVLTLPAGE") it holds. The
// reader stands on the list's start tag when it is made.
//
//     CSAXml::CountedList list(reader, "KVLTLPAGES", "KVLTLPAGE", "pages");
//     if (list.skipIfNoneAnnounced())
//         return true;
//     int read = 0;
//     while (list.nextElement()) { ... read or skip the element ...; ++read; }
//     return list.agrees(read);
class CountedList
{
public:
    // what names the elements in the mismatch message ("Wrong number of
    // pages"). The list also ends at the end tag of alsoEndsAt when given
    // (a list cut short inside its owner's element).
    CountedList(QXmlStreamReader &reader, const char *list, const char *element, const char *what,
                const char *alsoEndsAt = nullptr)
        : m_reader(reader), m_list(list), m_element(element), m_what(what), m_alsoEndsAt(alsoEndsAt),
          m_expected(number(reader.attributes(), "KVLTLNB"))
    {
    }

    // The count the list announces (0 when it announces none).
    int expected() const { return m_expected; }

    // A count of 0 reads nothing of what the element holds: the reader
    // moves past the list's end tag, and true says so.
    bool skipIfNoneAnnounced()
    {
        if (m_expected != 0)
            return false;
        m_reader.skipCurrentElement();
        return true;
    }

    // Moves to the next child element of the element's name, skipping any
    // other child element; false at the end of the list or of the input.
    // The caller reads or skips the element up to its end tag.
    bool nextElement()
    {
        while (next(m_reader) && !isEnd(m_reader, m_list) && !(m_alsoEndsAt && isEnd(m_reader, m_alsoEndsAt))) {
            if (!m_reader.isStartElement())
                continue;
            if (m_reader.name() == QLatin1String(m_element))
                return true;
            m_reader.skipCurrentElement();
        }
        return false;
    }

    // Whether the elements the caller counted agree with the announced
    // count and nothing was left out (complete); "Wrong number of <what>"
    // at debug level when not.
    bool agrees(int read, bool complete = true) const
    {
        if (m_expected == read && complete)
            return true;
        qDebug().noquote() << QStringLiteral("Wrong number of %1").arg(QLatin1String(m_what));
        return false;
    }

private:
    QXmlStreamReader &m_reader;
    const char *m_list;
    const char *m_element;
    const char *m_what;
    const char *m_alsoEndsAt;
    int m_expected;
};

// Writes a counted list: the list element with its "KVLTLNB" count, then
// writeOne(item) for every item (false stops the write: false), then the
// elements kept as read, then the end tag. count is what a reader will
// find: the items writeOne writes out.
template <typename Items, typename WriteOne>
bool writeCountedList(QXmlStreamWriter &writer, const char *list, int count, const Items &items, WriteOne writeOne,
                      const QList<CXmlElementRecord> &kept = {})
{
    writer.writeStartElement(QLatin1String(list));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(count));
    for (const auto &item : items) {
        if (!writeOne(item))
            return false;
    }
    if (!writeKept(writer, kept))
        return false;
    writer.writeEndElement();
    return true;
}

} // namespace CSAXml
