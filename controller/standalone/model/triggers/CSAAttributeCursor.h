#pragma once

#include <QLatin1String>
#include <QStringRef>
#include <QXmlStreamAttributes>

// Looks the attributes of one element up by name, trying first the
// attribute found last and then the place after it: the rule readers ask in the order the
// program writes, so a file it wrote costs one comparison a lookup, any
// other order at most one pass. Missing attributes give an empty text.
class CSAAttributeCursor
{
public:
    explicit CSAAttributeCursor(const QXmlStreamAttributes &attributes) : m_attributes(attributes) {}

    // The index of the attribute, or -1.
    int find(const char *name)
    {
        const QLatin1String key(name);
        const int count = m_attributes.size();
        // The one found last again (a presence test, then its value).
        if (m_next > 0 && m_attributes.at(m_next - 1).qualifiedName() == key)
            return m_next - 1;
        for (int step = 0; step < count; ++step) {
            const int i = (m_next + step) % count;
            if (m_attributes.at(i).qualifiedName() == key) {
                m_next = i + 1;
                return i;
            }
        }
        return -1;
    }
    bool has(const char *name) { return find(name) >= 0; }
    QStringRef value(const char *name)
    {
        const int i = find(name);
        return i < 0 ? QStringRef() : m_attributes.at(i).value();
    }
    // A decimal int; fallback when absent, 0 for a text that is no number.
    int number(const char *name, int fallback = 0)
    {
        const int i = find(name);
        return i < 0 ? fallback : m_attributes.at(i).value().toInt();
    }
    bool isTrue(const char *name) { return value(name) == QLatin1String("TRUE"); }
    const QXmlStreamAttributes &attributes() const { return m_attributes; }

private:
    const QXmlStreamAttributes &m_attributes;
    int m_next = 0;
};
