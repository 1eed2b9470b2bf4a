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
// Every document is looked at whole before a reader gets it: one with a
// start tag past QKvlXmlAttributeBound (a tag's attributes cost the reader
// time with their square, in one step) leaves the reader in error, with the
// refusal ("too many attributes in one element (line N; ...)") as its
// errorString() and isRefused() true, before it has read anything.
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
    // The same from a device open for reading: a UTF-8 document on a device
    // that can seek is looked at, then read from it as the reader goes; any
    // other is read whole first.
    static void open(QXmlStreamReader &reader, QIODevice *device);
    // The same for text already decoded (the reader takes it as it is).
    static void open(QXmlStreamReader &reader, const QString &text);
    // Whether the reader's error is a refusal of open() (the reader read
    // nothing: its line number is not the document's).
    static bool isRefused(const QXmlStreamReader &reader);
    // Whether the document, decoded as open() decodes it, keeps within the
    // bounds open() checks; false with the reason in error.
    static bool isWithinBounds(const QByteArray &bytes, QString *error = nullptr);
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
