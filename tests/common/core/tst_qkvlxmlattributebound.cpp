// Documents from outside are looked at before a reader gets them: a start
// tag with more attributes than the bound (or a type declaration that gives
// an element more) leaves the reader refusing the document by name, with
// the line of the tag, before it reads anything; a document at the bound
// reads whole. Markup that holds "=" without attributes (values, comments,
// CDATA, instructions) counts nothing, and a document counts the same
// however it comes in pieces and whatever its encoding.

#include "QKvlXmlAttributeBound.h"
#include "QKvlXmlDocument.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

constexpr int kBound = QKvlXmlAttributeBound::MaxAttributes;

// count attributes named a0, a1...
QByteArray boundAttributes(int count, const char *value = "1")
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"" + value + '"';
    return text;
}

QByteArray boundElement(int count)
{
    return "<E" + boundAttributes(count) + "/>";
}

// Attribute definitions of one list: names a0, a1... of element E.
QByteArray boundDefinitions(int count, int from = 0)
{
    QByteArray text;
    for (int i = from; i < from + count; ++i)
        text += " a" + QByteArray::number(i) + " CDATA \"1\"";
    return text;
}

// The most attributes one element of the document has, read to its end;
// the reader's error in error.
int boundReadMost(QXmlStreamReader &reader, QString *error)
{
    int most = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            most = qMax(most, reader.attributes().size());
    }
    *error = reader.hasError() ? reader.errorString() : QString();
    return most;
}

QByteArray boundUtf16(const QByteArray &latin1)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const char c : latin1)
        bytes += QByteArray(1, c) + QByteArray(1, '\0');
    return bytes;
}

} // namespace

class tst_QKvlXmlAttributeBound : public QObject
{
    Q_OBJECT

private slots:
    void documents_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("line"); // of the refusal; 0: the document reads whole
        const QByteArray root = "<?xml version=\"1.0\"?>\n<R>\n";
        const QByteArray end = "\n</R>\n";
        const QByteArray many = QByteArray(kBound + 1, '=');
        QTest::newRow("a tag at the bound") << root + boundElement(kBound) + end << 0;
        QTest::newRow("a tag one past the bound") << root + boundElement(kBound + 1) + end << 3;
        QTest::newRow("the root past the bound") << "<R" + boundAttributes(kBound + 1) + "/>" << 1;
        QTest::newRow("a tag past the bound on a later line")
            << root + boundElement(3) + "\n\n" + boundElement(12000) + end << 5;
        QTest::newRow("a tag past the bound on lines of its own")
            << root + "\n<E" + boundAttributes(kBound + 1).replace(' ', '\n') + "/>" + end << 4;
        QTest::newRow("tags at the bound, one after another")
            << root + boundElement(kBound) + boundElement(kBound) + boundElement(kBound) + end << 0;
        QTest::newRow("values full of = and >")
            << root + "<E a=\"" + many + ">\" b='" + many + "\"'" + boundAttributes(kBound - 2) + "/>" + end << 0;
        QTest::newRow("a value with > before more attributes")
            << root + "<E x=\">\"" + boundAttributes(kBound) + "/>" + end << 3;
        QTest::newRow("a comment, CDATA and an instruction full of =")
            << root + "<!-- <E " + many + " - -> -->" + "<![CDATA[<E " + many + " ]>]]>" + "<?pi " + many
                   + " ?>" + boundElement(kBound) + end
            << 0;
        QTest::newRow("text with > and =") << root + "a > b = c " + many + end << 0;
        // A definition counts its three names.
        const int definitions = kBound / 3;
        QTest::newRow("an attribute list within the bound")
            << "<!DOCTYPE R [<!ATTLIST E" + boundDefinitions(definitions) + ">]>\n<R><E/></R>" << 0;
        QTest::newRow("an attribute list past the bound")
            << "<!DOCTYPE R [\n<!ATTLIST E" + boundDefinitions(definitions + 1) + ">]>\n<R><E/></R>" << 2;
        QTest::newRow("attribute lists that add up past the bound")
            << "<!DOCTYPE R [<!ATTLIST E" + boundDefinitions(definitions / 2) + "><!ATTLIST E"
                   + boundDefinitions(definitions / 2 + 2, definitions / 2) + ">]><R><E/></R>"
            << 1;
        QTest::newRow("an entity holding a tag past the bound")
            << "<!DOCTYPE R [<!ENTITY e \"<E" + boundAttributes(kBound + 1, "") .replace('"', '\'')
                   + "/>\">]><R>&e;</R>"
            << 1;
        QByteArray entities = "<!DOCTYPE R [";
        for (int k = 0; k < 40; ++k)
            entities += "<!ENTITY % p" + QByteArray::number(k) + " '<!ATTLIST E" + boundDefinitions(5, 5 * k)
                        + ">'>";
        QByteArray used = entities;
        for (int k = 0; k < 40; ++k)
            used += " %p" + QByteArray::number(k) + ";";
        QTest::newRow("parameter entities declaring lists, not used") << entities + "]><R><E/></R>" << 0;
        QTest::newRow("parameter entities declaring lists past the bound")
            << used.replace("[<", "[\n<") + "]><R><E/></R>" << 2;
        QByteArray again = "<!DOCTYPE R [<!ENTITY % p '<!ATTLIST E" + boundDefinitions(2) + ">'>";
        for (int k = 0; k < 100; ++k)
            again += "%p;";
        QTest::newRow("one parameter entity used past the bound") << again + "]><R><E/></R>" << 1;
        QTest::newRow("a small type declaration")
            << "<!DOCTYPE R [<!-- \" ' --><!ELEMENT R ANY><!ATTLIST E" + boundDefinitions(3)
                   + "><!ENTITY e 'x = y'><?pi \" ?>]><R a='&e;'><E/></R>"
            << 0;
    }
    // Through the reader: refused before it reads, with the tag's line, or
    // read whole; fed in one piece, byte by byte, and as UTF-16 text.
    void documents()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, line);
        const QString refusal =
            QStringLiteral("too many attributes in one element (line %1; at most %2)").arg(line).arg(kBound);
        QXmlStreamReader reader;
        QKvlXmlDocument::open(reader, document);
        QElapsedTimer timer;
        timer.start();
        QString error;
        const int most = boundReadMost(reader, &error);
        qInfo("read in %lld ms", timer.elapsed());
        if (line == 0) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(!QKvlXmlDocument::isRefused(reader));
            QVERIFY(most <= kBound);
            QVERIFY(QKvlXmlDocument::isWithinBounds(document));
        } else {
            QCOMPARE(error, refusal);
            QVERIFY(QKvlXmlDocument::isRefused(reader));
            QCOMPARE(most, 0);
            QString why;
            QVERIFY(!QKvlXmlDocument::isWithinBounds(document, &why));
            QCOMPARE(why, refusal);
        }
        QKvlXmlAttributeBound bytes;
        for (const char c : document)
            bytes.add(&c, 1);
        QCOMPARE(bytes.passed(), line != 0);
        QCOMPARE(bytes.errorString(), line ? refusal : QString());
        QXmlStreamReader wide;
        QKvlXmlDocument::open(wide, boundUtf16(document.replace("<?xml version=\"1.0\"?>", "")));
        boundReadMost(wide, &error);
        QCOMPARE(error, line ? refusal : QString());
    }

    // A document from a file: looked at whole before it is read, then read
    // from the file.
    void documentsFromAFile_data()
    {
        QTest::addColumn<int>("attributes");
        QTest::newRow("at the bound") << kBound;
        QTest::newRow("past the bound") << kBound + 1;
    }
    void documentsFromAFile()
    {
        QFETCH(int, attributes);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("doc.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Past the pieces the file is looked at in.
        const QByteArray padding = QByteArray("<P/>\n").repeated(40000);
        QVERIFY(file.write("<R>\n" + padding + boundElement(attributes) + "</R>") > 0);
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader reader;
        QKvlXmlDocument::open(reader, &file);
        QString error;
        const int most = boundReadMost(reader, &error);
        if (attributes <= kBound) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(most, attributes);
        } else {
            QCOMPARE(error, QStringLiteral("too many attributes in one element (line 40002; at most %1)").arg(kBound));
        }
    }
};

QTEST_GUILESS_MAIN(tst_QKvlXmlAttributeBound)
#include "tst_qkvlxmlattributebound.moc"
