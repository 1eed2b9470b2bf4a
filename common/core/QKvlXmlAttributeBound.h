#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QtGlobal>

// Counts, ahead of the XML reader, the attributes that each start tag of a
// document gives its element, so that a document with more than
// MaxAttributes in one tag is refused before any reader sees it. The reader
// takes a start tag whole in one step and checks every attribute against
// each one before it: time that grows with the square of the tag's
// attributes, during which no size bound, quit check or signal runs (12,000
// attributes take a second, a million hours). The program's writers give an
// element a few dozen at most; a legacy show's frame element two per
// universe.
//
// What the document's own type declaration adds counts too: its attribute
// lists give elements default attributes, and an entity's text may hold
// tags, or (a parameter entity) attribute lists. Every name in an attribute
// list or a general entity's text, and every name a parameter entity's text
// brings each time it is used, counts as one such attribute (an attribute
// list's definition counts three or so): more than MaxAttributes in all
// refuse the document.
//
// Fed piece by piece: the bytes of an ASCII-compatible encoding (UTF-8,
// Latin-1) or decoded text. Markup that a piece ends inside carries on into
// the next. Malformed markup is counted as far as the reader would read it
// (it stops there).
class QKvlXmlAttributeBound
{
    Q_DECLARE_TR_FUNCTIONS(QKvlXmlAttributeBound)

public:
    static constexpr int MaxAttributes = 256;

    // false once the bound is passed; nothing after that is looked at.
    bool add(const char *data, qint64 size);
    bool add(const QChar *data, qint64 size);
    bool passed() const { return m_passed; }
    // The line (from 1) where the bound was passed.
    qint64 line() const { return m_passedLine; }
    // The refusal, for a message: refusalText() with the line and the bound.
    QString errorString() const;

    // The words that every refusal begins with.
    static QString refusalText();

private:
    enum State : quint8 {
        Text,
        Open,         // after "<"
        Bang,         // after "<!"
        BangDash,     // after "<!-"
        Comment,      // up to "-->"
        CData,        // up to "]]>"
        Instruction,  // up to "?>"
        EndTag,       // up to ">"
        StartTag,     // up to ">", counting "="
        Quoted,       // up to the quote that opened it
        Declaration,  // "<!DOCTYPE": up to ">" or its internal subset
        Subset,       // between the declarations of the internal subset
        SubsetOpen,   // after "<" in the subset
        SubsetBang,   // after "<!" in the subset
        SubsetDash,   // after "<!-" in the subset
        Keyword,      // the declaration's keyword (ATTLIST, ENTITY...)
        MarkupDeclaration,
        Literal,      // a quoted literal of a markup declaration
        Reference,    // a parameter entity's name, up to ";"
        AfterSubset,  // after "]", up to ">"
    };
    enum Kind : quint8 { OtherDeclaration, AttributeList, EntityDeclaration };

    template <typename Unit>
    bool scan(const Unit *data, qint64 size);
    bool step(uint c);
    // n more declared attributes; false (and the bound passed) past it.
    bool declare(qint64 n);
    bool pass();
    qint64 weightOf(const QString &name) const;

    State m_state = Text;
    // Where a comment, instruction, quote or reference goes back to.
    State m_resume = Text;
    uint m_quote = 0;
    int m_marks = 0; // "-" before ">" in a comment, "]" in CDATA, "?" in an instruction
    qint64 m_line = 1;
    qint64 m_tagLine = 1;
    int m_attributes = 0;
    // The type declaration's count.
    qint64 m_declared = 0;
    Kind m_kind = OtherDeclaration;
    QString m_word;
    bool m_inName = false;
    // An entity declaration: "%" seen, its name, the names of its text.
    bool m_parameterEntity = false;
    bool m_namingEntity = false;
    bool m_named = false;
    QString m_entityName;
    qint64 m_literalNames = 0;
    bool m_literalInName = false;
    // A reference: in a literal (its names count there) or between
    // declarations (they count at once).
    bool m_referenceInLiteral = false;
    QString m_reference;
    // Names each parameter entity's text holds (at most the bound and one).
    QHash<QString, qint64> m_weights;
    bool m_passed = false;
    qint64 m_passedLine = 0;
};
