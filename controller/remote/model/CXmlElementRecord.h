#pragma once

#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>

class QXmlStreamReader;
class QXmlStreamWriter;

// One XML element kept as it was read, to be written back unchanged: parts
// of the stand-alone model that this program does not interpret yet (trigger
// rules, the parts of touch pages it does not use, devices of a kind it does
// not know). Whitespace between elements is not kept: the project writer
// formats the output itself, so a kept element is written as it was.
class CXmlElementRecord
{
public:
    struct Token
    {
        enum Kind { Start, End, Text, CData, Comment };
        Kind kind = Start;
        QString name;
        QXmlStreamAttributes attributes;
        QString text;
    };

    // Elements nested deeper than this, or more tokens than this, are cut
    // off (a damaged or hostile file); the reader still moves to the end of
    // the element.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxTokens = 200000;

    bool isEmpty() const { return m_tokens.isEmpty(); }
    QString name() const;
    // The attributes of the kept element's start tag.
    QXmlStreamAttributes attributes() const;
    void setAttributes(const QXmlStreamAttributes &attributes);

    // Reads the element on whose start tag the reader stands, to its end
    // tag. False when the input ended early or the element was cut off.
    bool read(QXmlStreamReader &reader);
    bool write(QXmlStreamWriter &writer) const;

    const QVector<Token> &tokens() const { return m_tokens; }

private:
    QVector<Token> m_tokens;
};
