// Documents from outside decoded as the XML reader would, with every
// unpaired surrogate replaced, so that what was read can be written again;
// an unknown encoding is refused with its name; a writer's failure is named.

#include "QKvlXmlDocument.h"

#include <QFile>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

namespace {

// Writes the code units byte by byte, because a codec could replace the unpaired surrogates that
// some rows need. For U+00E9 the bytes are E9 00 in little endian and 00 E9 in big endian.
QByteArray xmlDocumentUtf16(const QString &text, bool bigEndian, bool mark)
{
    QByteArray bytes;
    // The mark is U+FEFF in the chosen byte order; without it the reader has to work out the order
    // from the text.
    if (mark)
        bytes += bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray(1, hi) + QByteArray(1, lo) : QByteArray(1, lo) + QByteArray(1, hi);
    }
    return bytes;
}

// The "n" attribute of the document's root, and the reader's error.
QString xmlDocumentName(const QByteArray &bytes, QString *error)
{
    QXmlStreamReader reader;
    QKvlXmlDocument::open(reader, bytes);
    QString name;
    // If no root can be read, the name stays empty, which is what the rows with an error expect.
    if (reader.readNextStartElement())
        name = reader.attributes().value(QLatin1String("n")).toString();
    // Reads on to the end, since an error behind the root's start tag would otherwise go
    // unnoticed. An error also makes atEnd() true, so the loop stops.
    while (!reader.atEnd())
        reader.readNext();
    *error = reader.hasError() ? reader.errorString() : QString();
    return name;
}

} // namespace

class tst_QKvlXmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void documents_data()
    {
        // Each row gives raw bytes, the name expected from them and a part of the expected error;
        // rows with an error expect an empty name.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");  // the root's "n" as read
        QTest::addColumn<QString>("error"); // part of the reader's error, empty for none
        const QString e = QString::fromUtf8("\xC3\xA9");
        const QString fffd(QChar(QChar::ReplacementCharacter));
        QTest::newRow("UTF-8 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a n=\"\xC3\xA9\"/>") << e
                                        << QString();
        QTest::newRow("UTF-8, no declaration") << QByteArray("<a n=\"\xC3\xA9\"/>") << e << QString();
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF<a n=\"\xC3\xA9\"/>") << e << QString();
        // The reader's own UTF-8 decoding refuses an encoded surrogate.
        QTest::newRow("UTF-8 encoded surrogate") << QByteArray("<a n=\"v\xED\xA0\x80x\"/>") << QString()
                                                 << QStringLiteral("incorrectly encoded");
        // A lone E9 byte is not valid UTF-8, so this reads correctly only if the declaration is
        // followed, here with single quotes and spaces around the equals sign.
        QTest::newRow("Latin-1 declared") << QByteArray("<?xml version='1.0' encoding = 'ISO-8859-1' ?><a n=\"\xE9\"/>")
                                          << e << QString();
        const QString utf16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a n=\"") + e
                              + QStringLiteral("\"/>");
        QTest::newRow("UTF-16LE with mark") << xmlDocumentUtf16(utf16, false, true) << e << QString();
        QTest::newRow("UTF-16BE with mark") << xmlDocumentUtf16(utf16, true, true) << e << QString();
        // Neither mark nor declaration: the zero byte after "<" is all that gives the encoding
        // away.
        QTest::newRow("UTF-16LE without mark") << xmlDocumentUtf16(QStringLiteral("<a n=\"x\"/>"), false, false)
                                               << QStringLiteral("x") << QString();
        // 0xD800 needs a low surrogate after it; "x" follows instead, so it alone is replaced and
        // its neighbours stay.
        QTest::newRow("UTF-16, unpaired surrogate")
            << xmlDocumentUtf16(QStringLiteral("<a n=\"v") + QChar(0xD800) + QStringLiteral("x\"/>"), false, true)
            << QStringLiteral("v") + fffd + QStringLiteral("x") << QString();
        // 0xDC00 has no high surrogate before it and is replaced, while the 0xD83D 0xDE00 behind
        // it form a pair and must come through unchanged.
        QTest::newRow("UTF-16, low surrogate first")
            << xmlDocumentUtf16(QStringLiteral("<a n=\"") + QChar(0xDC00) + QChar(0xD83D) + QChar(0xDE00)
                                    + QStringLiteral("\"/>"),
                                true, true)
            << fffd + QChar(0xD83D) + QChar(0xDE00) << QString();
        // Whether this codec exists depends on how Qt was built, so the rows are added only where
        // it does.
        if (QTextCodec::codecForName("UTF7")) {
            // "+2AA-" is UTF-7 for 0xD800. The bytes are plain ASCII, so the surrogate appears
            // only after decoding and a check of the raw bytes would miss it.
            QTest::newRow("UTF-7, unpaired surrogate")
                << QByteArray("<?xml version=\"1.0\" encoding=\"UTF7\"?><a n=\"v+2AA-x\"/>")
                << QStringLiteral("v") + fffd + QStringLiteral("x") << QString();
            QTest::newRow("UTF-7, a pair") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?><a n=\"+2D3eAA-\"/>")
                                           << QString(QChar(0xD83D)) + QChar(0xDE00) << QString();
        }
        QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"X-NOTHING\"?><a n=\"v\"/>")
                                          << QString() << QStringLiteral("encoding \"X-NOTHING\" is not known");
    }
    void documents()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, error);
        QString why;
        QCOMPARE(xmlDocumentName(bytes, &why), name);
        if (error.isEmpty())
            QVERIFY2(why.isEmpty(), qPrintable(why));
        else
            QVERIFY2(why.contains(error), qPrintable(why));
        // A refused document yields no name to write back.
        if (!error.isEmpty())
            return;
        // What was read is written again whole, and reads back the same.
        QByteArray written;
        QXmlStreamWriter writer(&written);
        writer.writeStartElement(QStringLiteral("a"));
        writer.writeAttribute(QStringLiteral("n"), name);
        // An element opened and closed with nothing in between, which the writer shortens to the
        // "<b/>" looked for at the end.
        writer.writeStartElement(QStringLiteral("b"));
        writer.writeEndElement();
        writer.writeEndElement();
        QVERIFY2(!writer.hasError(), written.constData());
        QCOMPARE(xmlDocumentName(written, &why), name);
        QVERIFY(written.contains("<b/>"));
    }

    void writeErrorsAreNamed()
    {
        QByteArray bytes;
        QXmlStreamWriter clean(&bytes);
        clean.writeEmptyElement(QStringLiteral("a"));
        QCOMPARE(QKvlXmlDocument::writeError(clean), QString());

        QByteArray broken;
        QXmlStreamWriter text(&broken);
        text.writeStartElement(QStringLiteral("a"));
        // The unpaired surrogate has no valid encoding, so the writer records an error; the call
        // after it shows that the error is still reported later.
        text.writeAttribute(QStringLiteral("n"), QStringLiteral("v") + QChar(0xD800) + QStringLiteral("x"));
        text.writeEmptyElement(QStringLiteral("b"));
        QVERIFY(QKvlXmlDocument::writeError(text).contains(QStringLiteral("cannot be written")));

        // A file that cannot take the bytes names its own error.
        QFile full(QStringLiteral("/dev/full"));
        // Linux offers this device, where every write fails as if the disk were full. Unbuffered,
        // the failure shows at the write itself and not at a later flush; elsewhere the rest is
        // skipped.
        if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("no /dev/full here");
        QXmlStreamWriter device(&full);
        device.writeStartElement(QStringLiteral("a"));
        device.writeCharacters(QStringLiteral("x"));
        device.writeEndElement();
        // Asked while the file is still open, so its error text is the one the failed write left.
        const QString why = QKvlXmlDocument::writeError(device);
        QCOMPARE(why, full.errorString());
        // Two empty texts would also have passed the comparison before.
        QVERIFY(!why.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_QKvlXmlDocument)
#include "tst_qkvlxmldocument.moc"
