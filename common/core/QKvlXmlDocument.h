#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class QIODevice;
class QXmlStreamReader;
class QXmlStreamWriter;

// XML documents from outside (projects, profiles, palettes, older shows,
// replies) are read through here. The bytes are decoded as the XML reader
// would (a byte-order mark, the UTF-16 and UTF-32 patterns of "<", else the
// encoding the declaration names, UTF-8 without one) and every unpaired
// surrogate becomes U+FFFD: a name read from a document declaring UTF-7, or
// from broken UTF-16, can be written out again, where the writer would
// otherwise fail on it and lose what follows.
//
// A writer's failure is named by writeError.
class QKvlXmlDocument
{
    Q_DECLARE_TR_FUNCTIONS(QKvlXmlDocument)

public:
    // The document's text; false with the reason in error when its
    // declared encoding is not known.
    static bool decode(const QByteArray &bytes, QString &text, QString *error = nullptr);
    // Clears the reader and gives it the document: a UTF-8 one as it is
    // (the reader's own decoding leaves no unpaired surrogate), any other
    // decoded here. A document that cannot be decoded leaves the reader in
    // error, with the reason as its errorString().
    static void open(QXmlStreamReader &reader, const QByteArray &bytes);
    // The same from a device open for reading: a UTF-8 document is read
    // from it as the reader goes, any other is read whole first.
    static void open(QXmlStreamReader &reader, QIODevice *device);
    // Whether a document that starts so is UTF-8.
    static bool isUtf8(const QByteArray &start);
    // Bytes of a device looked at for the encoding.
    static constexpr int kDeclarationBytes = 1024;
    // The encoding the declaration names ("" when none), read from bytes
    // whose "<?xml" is in ASCII.
    static QByteArray declaredEncoding(const QByteArray &bytes);
    // Every surrogate without its partner replaced by U+FFFD.
    static QString withoutLoneSurrogates(QString text);
    // Why the writer failed, for a message ("" when it did not): the
    // device's error, or a text it could not encode.
    static QString writeError(const QXmlStreamWriter &writer);
};
