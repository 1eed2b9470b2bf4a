/*
 * Picks the encoding of an XML document and hands the content to a QXmlStreamReader. The first
 * bytes decide the encoding, or failing them the declaration; UTF-8 goes to the reader as it is,
 * anything else is decoded to a string first. The open() overloads run the content through a
 * QKvlXmlAttributeBound before the reader gets it, and a refusal is left in the reader as a raised
 * error. The functions share no state between calls, so the reader passed in carries the whole
 * result.
 */
#include "QKvlXmlDocument.h"

#include "QKvlXmlAttributeBound.h"

#include <QFileDevice>
#include <QIODevice>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// How the first bytes give the encoding away, as the XML reader looks at
// them; the declaration is read only for the ASCII-compatible rest.
struct XmlDocumentStart
{
    // Null when no mark or pattern matched; the callers then turn to the declaration.
    const char *codec = nullptr;
    // Bytes of the byte-order mark to drop before decoding. It is 0 when the match was on "<"
    // itself, which belongs to the document.
    int skip = 0;
};

XmlDocumentStart xmlDocumentStart(const QByteArray &bytes)
{
    // Past the end this gives 0x100, which no byte equals, so short or empty input simply fails
    // the tests.
    const auto at = [&bytes](int i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0x100u; };
    // The four-byte tests must come before the two-byte ones: FF FE 00 00 also starts with FF FE,
    // and 3C 00 00 00 with 3C 00, so UTF-32LE would be taken for UTF-16LE.
    if (at(0) == 0x00 && at(1) == 0x00 && at(2) == 0xFE && at(3) == 0xFF)
        return {"UTF-32BE", 4};
    if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0x00 && at(3) == 0x00)
        return {"UTF-32LE", 4};
    if (at(0) == 0x3C && at(1) == 0x00 && at(2) == 0x00 && at(3) == 0x00)
        return {"UTF-32LE", 0};
    if (at(0) == 0x00 && at(1) == 0x00 && at(2) == 0x00 && at(3) == 0x3C)
        return {"UTF-32BE", 0};
    if (at(0) == 0xFE && at(1) == 0xFF)
        return {"UTF-16BE", 2};
    if (at(0) == 0xFF && at(1) == 0xFE)
        return {"UTF-16LE", 2};
    if (at(0) == 0x3C && at(1) == 0x00)
        return {"UTF-16LE", 0};
    if (at(0) == 0x00 && at(1) == 0x3C)
        return {"UTF-16BE", 0};
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return {"UTF-8", 3};
    return {};
}

// Pieces a device is looked at in.
constexpr qint64 kXmlDocumentPiece = 1 << 16;

// The reader left in error before it reads: an empty document and the
// refusal.
void xmlDocumentRefuse(QXmlStreamReader &reader, const QString &why)
{
    reader.addData(QString());
    reader.raiseError(why);
}

} // namespace

QByteArray QKvlXmlDocument::declaredEncoding(const QByteArray &bytes)
{
    // The declaration counts only at byte 0; after leading blanks it is treated as absent.
    if (!bytes.startsWith("<?xml"))
        return QByteArray();
    const int end = bytes.indexOf("?>");
    if (end < 0)
        return QByteArray();
    const QByteArray declaration = bytes.left(end);
    int at = declaration.indexOf("encoding");
    if (at < 0)
        return QByteArray();
    at += 8;
    while (at < declaration.size() && (declaration.at(at) == ' ' || declaration.at(at) == '\t'
                                       || declaration.at(at) == '\r' || declaration.at(at) == '\n'))
        ++at;
    if (at >= declaration.size() || declaration.at(at) != '=')
        return QByteArray();
    ++at;
    while (at < declaration.size() && (declaration.at(at) == ' ' || declaration.at(at) == '\t'
                                       || declaration.at(at) == '\r' || declaration.at(at) == '\n'))
        ++at;
    if (at >= declaration.size() || (declaration.at(at) != '"' && declaration.at(at) != '\''))
        return QByteArray();
    // The name ends at the same kind of quote that opened it, so the other kind does not close it.
    const char quote = declaration.at(at);
    const int close = declaration.indexOf(quote, at + 1);
    if (close < 0)
        return QByteArray();
    // "at" stands on the opening quote: with at = 30 and close = 37, mid(31, 6) yields the six
    // letters of UTF-16. A name of blanks only is trimmed to empty, which the callers take as
    // UTF-8.
    return declaration.mid(at + 1, close - at - 1).trimmed();
}

bool QKvlXmlDocument::decode(const QByteArray &bytes, QString &text, QString *error)
{
    // Cleared first, so a failed call leaves the text empty and not with its earlier content.
    text.clear();
    const XmlDocumentStart start = xmlDocumentStart(bytes);
    QTextCodec *codec = nullptr;
    if (start.codec) {
        codec = QTextCodec::codecForName(start.codec);
    } else {
        const QByteArray declared = declaredEncoding(bytes);
        codec = QTextCodec::codecForName(declared.isEmpty() ? QByteArray("UTF-8") : declared);
        if (!codec) {
            if (error)
                *error = tr("The document's text encoding \"%1\" is not known.").arg(QString::fromLatin1(declared));
            return false;
        }
    }
    // Null here means that Qt has no codec for an encoding found from the first bytes; an unknown
    // declared name has already returned above.
    if (!codec) {
        if (error)
            *error = tr("The document's text encoding is not known.");
        return false;
    }
    // Only the bytes after the mark are decoded: 10 bytes of UTF-16 starting FF FE leave 8, which
    // make 4 code units.
    text = withoutLoneSurrogates(codec->toUnicode(bytes.constData() + start.skip, bytes.size() - start.skip));
    // A mark left by a codec that keeps it is no character of the document.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

bool QKvlXmlDocument::isUtf8(const QByteArray &start)
{
    const XmlDocumentStart marked = xmlDocumentStart(start);
    // A mark or pattern settles the matter alone; a declaration that says otherwise is not
    // consulted.
    if (marked.codec)
        return qstrcmp(marked.codec, "UTF-8") == 0;
    const QByteArray declared = declaredEncoding(start);
    if (declared.isEmpty())
        return true;
    const QTextCodec *codec = QTextCodec::codecForName(declared);
    // 106 is the IANA MIBenum of UTF-8, so the codec is compared and not the spelling of its name.
    // An unknown name gives false, which sends open() to decode(), where the error text is made.
    return codec && codec->mibEnum() == 106;
}

void QKvlXmlDocument::open(QXmlStreamReader &reader, const QByteArray &bytes)
{
    reader.clear();
    // UTF-8 decodes without unpaired surrogates (encoded ones are invalid
    // sequences, read as U+FFFD): the reader takes the bytes themselves.
    if (isUtf8(bytes)) {
        QKvlXmlAttributeBound bound;
        if (!bound.add(bytes.constData(), bytes.size())) {
            xmlDocumentRefuse(reader, bound.errorString());
            return;
        }
        reader.addData(bytes);
        return;
    }
    // The bound is not checked on this path: the string overload called at the end does it on the
    // decoded text.
    QString text;
    QString why;
    if (!decode(bytes, text, &why)) {
        xmlDocumentRefuse(reader, why);
        return;
    }
    // Text given as a string: the reader does not decode it again.
    open(reader, text);
}

void QKvlXmlDocument::open(QXmlStreamReader &reader, const QString &text)
{
    reader.clear();
    QKvlXmlAttributeBound bound;
    if (!bound.add(text.constData(), text.size())) {
        xmlDocumentRefuse(reader, bound.errorString());
        return;
    }
    reader.addData(text);
}

void QKvlXmlDocument::open(QXmlStreamReader &reader, QIODevice *device)
{
    reader.clear();
    // A null device leaves the reader cleared, with no data and no error raised here.
    if (!device)
        return;
    // A UTF-8 document is read from the device as it comes (a declaration
    // longer than the bytes looked at is read whole), once it was looked
    // at whole.
    const QByteArray start = device->peek(kDeclarationBytes);
    // A declaration cut off by the peek would look like one without an encoding and pass for
    // UTF-8, so it must not take the direct path.
    const bool declarationSeen = !start.startsWith("<?xml") || start.contains("?>");
    // The check below consumes the device, so this path needs one that can be rewound.
    if (declarationSeen && isUtf8(start) && !device->isSequential()) {
        // The document starts at the device's current position, which need not be 0.
        const qint64 at = device->pos();
        QKvlXmlAttributeBound bound;
        bool within = true;
        while (within) {
            const QByteArray piece = device->read(kXmlDocumentPiece);
            if (piece.isEmpty())
                break;
            within = bound.add(piece.constData(), piece.size());
        }
        if (!within) {
            xmlDocumentRefuse(reader, bound.errorString());
            return;
        }
        // The reader starts at the device's current position, so the seek must come before
        // setDevice(). The reader pulls data while it parses: the device has to stay open and
        // alive until reading is done.
        if (device->seek(at)) {
            reader.setDevice(device);
            return;
        }
        xmlDocumentRefuse(reader, device->errorString());
        return;
    }
    open(reader, device->readAll());
}

bool QKvlXmlDocument::isRefused(const QXmlStreamReader &reader)
{
    // A failed decode is raised as a CustomError too, so only the start of the message tells a
    // refusal by the bound from it.
    return reader.error() == QXmlStreamReader::CustomError
        && reader.errorString().startsWith(QKvlXmlAttributeBound::refusalText());
}

bool QKvlXmlDocument::isWithinBounds(const QByteArray &bytes, QString *error)
{
    QKvlXmlAttributeBound bound;
    QString text;
    // The results of add() are not needed here: passed() gives the verdict for both branches, and
    // true means that the bound was exceeded.
    if (isUtf8(bytes))
        bound.add(bytes.constData(), bytes.size());
    else if (decode(bytes, text))
        bound.add(text.constData(), text.size());
    // (What cannot be decoded, the reader refuses by itself.)
    if (!bound.passed())
        return true;
    if (error)
        *error = bound.errorString();
    return false;
}

QString QKvlXmlDocument::withoutLoneSurrogates(QString text)
{
    const int n = text.size();
    // Set at the first replacement only, as data() detaches the string; text without lone
    // surrogates is returned unmodified.
    QChar *units = nullptr;
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        // A proper pair is stepped over as one. In D83D DE00 0041 DC00 the first two units are
        // kept as a pair, 0041 is no surrogate, and only DC00 at index 3 is replaced. The test of
        // i + 1 covers a high surrogate at the very end.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!units)
            units = text.data();
        // One unit replaces one unit, so n and the later indices stay valid.
        units[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

QString QKvlXmlDocument::writeError(const QXmlStreamWriter &writer)
{
    if (!writer.hasError())
        return QString();
    // The cast gives null for a writer on a string or a buffer, which then gets the general
    // message below.
    if (const auto *file = qobject_cast<const QFileDevice *>(writer.device())) {
        if (file->error() != QFileDevice::NoError)
            return file->errorString();
    }
    return tr("a text of the document holds a character that cannot be written");
}
