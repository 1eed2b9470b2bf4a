/*
 * Records one XML element as a flat list of tokens and plays it back to a writer. The first token
 * is the start tag of the element itself, which is why the name and attributes are taken from
 * there. Reading stops on the matching end tag, so a caller's own loop can go on with the next
 * sibling.
 */
#include "CXmlElementRecord.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString CXmlElementRecord::name() const
{
    return m_tokens.isEmpty() ? QString() : m_tokens.first().name;
}

QXmlStreamAttributes CXmlElementRecord::attributes() const
{
    return m_tokens.isEmpty() ? QXmlStreamAttributes() : m_tokens.first().attributes;
}

void CXmlElementRecord::setAttributes(const QXmlStreamAttributes &attributes)
{
    if (!m_tokens.isEmpty())
        m_tokens.first().attributes = attributes;
}

// The loop handles the current token before it advances, so the start tag the reader stands on
// brings depth to 1. An element a holding an empty b and the text x gives five tokens: start a,
// start b, end, text x, end.
bool CXmlElementRecord::read(QXmlStreamReader &reader)
{
    m_tokens.clear();
    if (!reader.isStartElement())
        return false;
    int depth = 0;
    bool cut = false;
    auto keep = [this, &cut](const Token &token) {
        if (m_tokens.size() < MaxTokens)
            m_tokens.append(token);
        else
            cut = true;
    };
    do {
        if (reader.isStartElement()) {
            ++depth;
            if (depth <= MaxDepth) {
                Token t;
                t.kind = Token::Start;
                t.name = reader.qualifiedName().toString();
                t.attributes = reader.attributes();
                keep(t);
            } else {
                cut = true;
            }
        } else if (reader.isEndElement()) {
            // Tested before depth is lowered, so an end tag is dropped exactly when its start tag
            // was too deep. Depth is counted for dropped elements too, or the matching end tag
            // would be missed.
            if (depth <= MaxDepth) {
                Token t;
                t.kind = Token::End;
                keep(t);
            }
            if (--depth == 0)
                break;
        } else if (depth <= MaxDepth && (reader.isCharacters() && !reader.isWhitespace())) {
            Token t;
            t.kind = reader.isCDATA() ? Token::CData : Token::Text;
            t.text = reader.text().toString();
            keep(t);
        } else if (depth <= MaxDepth && reader.isComment()) {
            Token t;
            t.kind = Token::Comment;
            t.text = reader.text().toString();
            keep(t);
        }
    } while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid);
    // Close what a cut left open, so that the record stays well-formed.
    int open = 0;
    // Starts minus ends gives the elements still open. The end tags are appended without keep(),
    // because a full list would refuse them; the list may therefore exceed MaxTokens by up to
    // MaxDepth.
    for (const Token &t : qAsConst(m_tokens))
        open += t.kind == Token::Start ? 1 : t.kind == Token::End ? -1 : 0;
    for (; open > 0; --open) {
        Token t;
        t.kind = Token::End;
        m_tokens.append(t);
    }
    if (cut)
        qWarning().noquote() << "CXmlElementRecord::read: element" << name() << "is too large; the rest is left out";
    return depth == 0 && !cut && !reader.hasError();
}

bool CXmlElementRecord::write(QXmlStreamWriter &writer) const
{
    for (const Token &t : m_tokens) {
        switch (t.kind) {
        case Token::Start:
            writer.writeStartElement(t.name);
            writer.writeAttributes(t.attributes);
            break;
        case Token::End:
            writer.writeEndElement();
            break;
        case Token::Text:
            writer.writeCharacters(t.text);
            break;
        case Token::CData:
            writer.writeCDATA(t.text);
            break;
        case Token::Comment:
            writer.writeComment(t.text);
            break;
        }
    }
    return !writer.hasError();
}
