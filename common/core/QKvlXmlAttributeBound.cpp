/*
 * Walks XML one character at a time through a state machine and refuses a document with too many
 * attributes. Both add() overloads feed scan(), which handles text and quoted values itself and
 * gives the other characters to step(). A start tag counts its own "=" signs from zero, while
 * names from the type declaration add up over the whole document in declare(). Either count ends
 * in pass(), after which scan() refuses further input. The state lives in members, so a piece may
 * end at any character.
 */
#include "QKvlXmlAttributeBound.h"

namespace {

// Longer than both keywords it is compared with, so a cut word cannot be taken for one: ATTLIST
// has 7 characters.
constexpr int kAttributeBoundWordSize = 16;
// A name held for a parameter entity (its own, or one referred to): longer
// ones are cut, which at worst takes two entities for one.
constexpr int kAttributeBoundNameSize = 256;

// Goes through uchar because plain char may be signed: byte 0xC3 must give 195 and not a huge,
// sign-extended value.
inline uint attributeBoundUnit(char c)
{
    return uchar(c);
}

inline uint attributeBoundUnit(QChar c)
{
    return c.unicode();
}

// A character of an XML name (every one beyond ASCII taken as one).
inline bool attributeBoundIsName(uint c)
{
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
        || c == ':' || c == '.' || c == '-';
}

inline bool attributeBoundIsQuote(uint c)
{
    return c == '"' || c == '\'';
}

void attributeBoundAppend(QString &name, uint c)
{
    if (name.size() < kAttributeBoundNameSize)
        name.append(QChar(ushort(c)));
}

} // namespace

QString QKvlXmlAttributeBound::refusalText()
{
    return tr("too many attributes in one element");
}

QString QKvlXmlAttributeBound::errorString() const
{
    if (!m_passed)
        return QString();
    return tr("%1 (line %2; at most %3)").arg(refusalText()).arg(m_passedLine).arg(MaxAttributes);
}

template <typename Unit>
bool QKvlXmlAttributeBound::scan(const Unit *data, qint64 size)
{
    if (m_passed)
        return false;
    for (qint64 i = 0; i < size; ++i) {
        const uint c = attributeBoundUnit(data[i]);
        // Counted before the state is looked at, so line breaks inside comments and quoted values
        // move the line too.
        if (c == '\n')
            ++m_line;
        // Text and quoted values are most of a document: no state changes
        // there but at their one character.
        if (m_state == Text) {
            if (c == '<') {
                m_state = Open;
                m_tagLine = m_line;
            }
            continue;
        }
        if (m_state == Quoted) {
            if (c == m_quote)
                m_state = m_resume;
            continue;
        }
        if (!step(c))
            return false;
    }
    return true;
}

bool QKvlXmlAttributeBound::add(const char *data, qint64 size)
{
    return scan(data, size);
}

bool QKvlXmlAttributeBound::add(const QChar *data, qint64 size)
{
    return scan(data, size);
}

// Returns false so that callers can hand the refusal straight on. A start tag is reported by the
// line of its "<", since it may run over many lines; a declaration by the line reached.
bool QKvlXmlAttributeBound::pass()
{
    m_passed = true;
    m_passedLine = m_state == StartTag ? m_tagLine : m_line;
    return false;
}

// The sum is held at one past the bound: 250 names and 10 more give 257, which is enough to
// refuse.
bool QKvlXmlAttributeBound::declare(qint64 n)
{
    m_declared = qMin<qint64>(m_declared + n, qint64(MaxAttributes) + 1);
    return m_declared <= MaxAttributes || pass();
}

// An entity that has not been declared so far counts as nothing.
qint64 QKvlXmlAttributeBound::weightOf(const QString &name) const
{
    return m_weights.value(name, 0);
}

// Takes one character in the current state. Where a character already belongs to the next state,
// m_state is changed first and the character is stepped again, or it would be lost: the ">" that
// ends a keyword must still close its declaration.
bool QKvlXmlAttributeBound::step(uint c)
{
    switch (m_state) {
    case Text:
    case Quoted:
        break; // taken in scan()
    case Open:
        if (c == '!') {
            m_state = Bang;
        } else if (c == '?') {
            m_state = Instruction;
            m_resume = Text;
            m_marks = 0;
        } else if (c == '/') {
            m_state = EndTag;
        } else {
            m_state = StartTag;
            m_attributes = 0;
            return step(c);
        }
        break;
    case Bang:
        if (c == '-') {
            m_state = BangDash;
        } else if (c == '[') {
            m_state = CData;
            m_marks = 0;
        } else {
            m_state = Declaration;
            return step(c);
        }
        break;
    case BangDash:
        if (c == '-') {
            m_state = Comment;
            m_resume = Text;
            m_marks = 0;
        } else {
            m_state = Declaration;
            return step(c);
        }
        break;
    case Comment:
        // The dashes that open a comment are not counted, so "<!-->" does not end one. More than
        // two before ">" do end it.
        if (c == '>' && m_marks >= 2)
            m_state = m_resume;
        m_marks = c == '-' ? m_marks + 1 : 0;
        break;
    case CData:
        if (c == '>' && m_marks >= 2)
            m_state = Text;
        m_marks = c == ']' ? m_marks + 1 : 0;
        break;
    case Instruction:
        if (c == '>' && m_marks > 0)
            m_state = m_resume;
        m_marks = c == '?' ? 1 : 0;
        break;
    case EndTag:
        if (c == '>')
            m_state = Text;
        break;
    case StartTag:
        if (attributeBoundIsQuote(c)) {
            m_state = Quoted;
            m_resume = StartTag;
            m_quote = c;
        } else if (c == '=') {
            // One "=" stands for one attribute. Values are skipped as Quoted, so b="x=y" c="1"
            // counts 2; the 257th sign refuses the document.
            if (++m_attributes > MaxAttributes)
                return pass();
        } else if (c == '>') {
            m_state = Text;
        } else if (c == '<') {
            // No tag holds one: the reader stops here.
            m_state = Open;
            m_tagLine = m_line;
        }
        break;
    case Declaration:
        // A quoted identifier may hold "[" or ">", which must not open the subset or end the
        // declaration.
        if (attributeBoundIsQuote(c)) {
            m_state = Quoted;
            m_resume = Declaration;
            m_quote = c;
        } else if (c == '[') {
            m_state = Subset;
        } else if (c == '>') {
            m_state = Text;
        }
        break;
    case Subset:
        if (c == '<') {
            m_state = SubsetOpen;
        } else if (c == '%') {
            m_state = Reference;
            m_resume = Subset;
            m_referenceInLiteral = false;
            m_reference.clear();
        } else if (c == ']') {
            m_state = AfterSubset;
        }
        break;
    case SubsetOpen:
        if (c == '!') {
            m_state = SubsetBang;
        } else if (c == '?') {
            m_state = Instruction;
            m_resume = Subset;
            m_marks = 0;
        } else {
            m_state = Subset;
            return step(c);
        }
        break;
    case SubsetBang:
        if (c == '-') {
            m_state = SubsetDash;
        } else {
            m_state = Keyword;
            m_word.clear();
            return step(c);
        }
        break;
    case SubsetDash:
        if (c == '-') {
            m_state = Comment;
            m_resume = Subset;
            m_marks = 0;
        } else {
            m_state = Keyword;
            // The dash already read goes into the word, so that "<!-ENTITY" is not taken for an
            // entity declaration.
            m_word = QStringLiteral("-");
            return step(c);
        }
        break;
    case Keyword:
        if (attributeBoundIsName(c)) {
            if (m_word.size() < kAttributeBoundWordSize)
                m_word.append(QChar(ushort(c)));
            break;
        }
        m_kind = m_word == QLatin1String("ATTLIST") ? AttributeList
            : m_word == QLatin1String("ENTITY")     ? EntityDeclaration
                                                    : OtherDeclaration;
        m_state = MarkupDeclaration;
        m_inName = false;
        m_parameterEntity = false;
        m_namingEntity = false;
        m_named = false;
        m_entityName.clear();
        return step(c);
    case MarkupDeclaration:
        if (attributeBoundIsName(c)) {
            if (!m_inName) {
                m_inName = true;
                // Counted at a name's first character. In <!ATTLIST a b CDATA "x"> the names a, b
                // and CDATA count here and x when its literal closes, 4 in all.
                if (m_kind == AttributeList && !declare(1))
                    return false;
                // The first name after the keyword is the entity's own; later ones, such as
                // SYSTEM, must not be added to it.
                if (m_kind == EntityDeclaration && !m_named) {
                    m_namingEntity = true;
                    m_named = true;
                }
            }
            if (m_namingEntity)
                attributeBoundAppend(m_entityName, c);
            break;
        }
        m_inName = false;
        m_namingEntity = false;
        if (attributeBoundIsQuote(c)) {
            m_state = Literal;
            m_quote = c;
            m_literalNames = 0;
            m_literalInName = false;
        } else if (c == '%') {
            // Ahead of the entity's name "%" marks a parameter entity; after it, or in another
            // kind of declaration, it starts a reference.
            if (m_kind == EntityDeclaration && !m_named) {
                m_parameterEntity = true;
            } else {
                m_state = Reference;
                m_resume = MarkupDeclaration;
                m_referenceInLiteral = false;
                m_reference.clear();
            }
        } else if (c == '>') {
            m_state = Subset;
        }
        break;
    case Literal:
        // Only the kind of quote that opened the literal closes it; the other kind is part of the
        // text and merely separates names.
        if (c == m_quote) {
            m_state = MarkupDeclaration;
            // A parameter entity's names count where it is used; the first
            // declaration of a name is the one that holds.
            if (m_kind == EntityDeclaration && m_parameterEntity) {
                if (m_named && !m_weights.contains(m_entityName))
                    m_weights.insert(m_entityName, qMin<qint64>(m_literalNames, qint64(MaxAttributes) + 1));
                break;
            }
            return declare(m_literalNames);
        }
        if (attributeBoundIsName(c)) {
            if (!m_literalInName)
                m_literalNames = qMin<qint64>(m_literalNames + 1, qint64(MaxAttributes) + 1);
            m_literalInName = true;
            break;
        }
        m_literalInName = false;
        if (c == '%') {
            m_state = Reference;
            m_resume = Literal;
            m_referenceInLiteral = true;
            m_reference.clear();
        }
        break;
    case Reference:
        if (attributeBoundIsName(c)) {
            attributeBoundAppend(m_reference, c);
            break;
        }
        m_state = m_resume;
        if (c == ';') {
            const qint64 weight = weightOf(m_reference);
            if (m_referenceInLiteral) {
                // If p is worth 3, the text "%p; d" is worth 4. The cap keeps entities built from
                // one another from growing the number without end.
                m_literalNames = qMin<qint64>(m_literalNames + weight, qint64(MaxAttributes) + 1);
                // A name directly after the ";" counts as a new one.
                m_literalInName = false;
                break;
            }
            return declare(weight);
        }
        // Without a ";" nothing is counted, and the character goes back to the state where "%"
        // stood, as it may be the closing quote there.
        return step(c);
    case AfterSubset:
        if (c == '>')
            m_state = Text;
        break;
    }
    return true;
}
