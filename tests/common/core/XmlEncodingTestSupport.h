#pragma once

// Documents of the program turned into ones that declare another encoding
// and carry an unpaired surrogate, for the readers' tests.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace XmlEncodingTest {

// What a test writes where the surrogate goes.
constexpr const char *Mark = "NAMEMARK";

// The program's UTF-8 document made to declare the encoding ("UTF7" or
// "UTF-16") with an unpaired surrogate where the mark stood: "v+2AA-x" in
// UTF-7, "v", U+D800, "x" in UTF-16 (little-endian, with its mark).
inline QByteArray document(QByteArray utf8, const QString &encoding)
{
    if (!utf8.startsWith("<?xml"))
        utf8.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    if (encoding == QLatin1String("UTF7")) {
        utf8.replace("encoding=\"UTF-8\"", "encoding=\"UTF7\"");
        // "+" opens a shifted run in UTF-7: written "+-" it is itself.
        utf8.replace("+", "+-");
        return utf8.replace(Mark, "v+2AA-x");
    }
    QString text = QString::fromUtf8(utf8);
    text.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
    text.replace(QLatin1String(Mark), QStringLiteral("v") + QChar(0xD800) + QStringLiteral("x"));
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : qAsConst(text))
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

// The name as the readers give it back.
inline QString readName()
{
    return QStringLiteral("v") + QChar(QChar::ReplacementCharacter) + QStringLiteral("x");
}

} // namespace XmlEncodingTest
