#pragma once

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

// The file wrapper of profiles: scrambled XML under the profile key, with the
// fallback key and plain XML accepted on reading. Files come from outside, so
// reading checks what is opened and how much is read; writing never leaves a
// half-written file in place of a good one.
class CFXLProfileFile
{
public:
    // Larger files are refused (the largest generated matrix stays far below).
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;
    static constexpr const char *Extension = ".fxl2";

    // Reads the raw bytes of a profile file: a regular ".fxl2" file of at
    // most MaxFileSize bytes. False with a message otherwise.
    static bool readFile(const QString &path, QByteArray &bytes, QString *error);

    // Sets the reader on the root element of the first form that yields XML:
    // unscrambled with the profile key, with the fallback key, or as it
    // stands. A form that declares itself is decoded as its declaration
    // says; a form without declaration is read as ISO-8859-1. False when no
    // form has a start element; why (when given) then says what refused a
    // form that was XML (too many attributes in one element), else stays
    // empty.
    static bool openDocument(QXmlStreamReader &xml, const QByteArray &raw, QString *why = nullptr);

    // Scrambles (or unscrambles) with a key, in place.
    static void transform(QByteArray &bytes, const QString &key);

    // Scrambles the document with the profile key and writes it through a
    // temporary file that replaces the target only once complete. Creates
    // the folder when needed. An empty or not well-formed document is
    // refused. False with a message when anything fails.
    static bool writeFile(const QString &path, const QByteArray &document, QString *error);

private:
    CFXLProfileFile() = delete;
    static bool openForm(QXmlStreamReader &xml, const QByteArray &bytes, QString *why);
};
