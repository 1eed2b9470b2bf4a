/*
 * Checks how log markup is turned into plain text, and how a message reaches the loggers alive at
 * that moment in the order of their construction. A recorder appends tag, level and text to a list
 * the test owns, so one comparison of strings covers order, level and formatting. The list must
 * outlive the recorders, as they hold a bare pointer to it.
 */
#include "VscaAppTestSupport.h"

#include "ILogger.h"

using namespace VscaAppTest;

namespace {
class LoggingTestRecorder : public ILogger
{
public:
    explicit LoggingTestRecorder(QStringList *sink, const QString &name)
        : lines(sink)
        , tag(name)
    {
    }
    // The text goes in last: with chained arg() calls, a later one would fill a %1 inside the
    // message itself.
    void log(const QString &text, int level, int) override { lines->append(QStringLiteral("%1 %2 %3").arg(tag).arg(level).arg(text)); }
    QStringList *lines;
    QString tag;
};
} // namespace

class tst_VscaLogging : public QObject
{
    Q_OBJECT

private slots:
    void markupIsStripped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spacer") << QStringLiteral("a{spacer}b") << QStringLiteral("a\tb");
        QTest::newRow("TAB") << QStringLiteral("a{TAB}b") << QStringLiteral("a\tb");
        QTest::newRow("pad7") << QStringLiteral("a{pad7}b") << QStringLiteral("a\tb");
        QTest::newRow("spc") << QStringLiteral("{spc}x") << QStringLiteral("\tx");
        QTest::newRow("colour") << QStringLiteral("{yellow}warm{}") << QStringLiteral("warm");
        QTest::newRow("plain") << QStringLiteral("no tags here") << QStringLiteral("no tags here");
        QTest::newRow("empty") << QString() << QString();
        // {pad20} becomes one tab whatever its number, while {white} and {} vanish.
        QTest::newRow("banner") << QStringLiteral("Assimp version{pad20}{white}5.2.0{}")
                                << QStringLiteral("Assimp version\t5.2.0");
    }
    void markupIsStripped()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(stripLogMarkup(text), expected);
    }

    void everyLoggerOnceInOrder()
    {
        QStringList lines;
        auto *first = new LoggingTestRecorder(&lines, QStringLiteral("A"));
        {
            LoggingTestRecorder second(&lines, QStringLiteral("B"));
            logMessage(2, 0, "line %d", 1);
            // An empty text reaches neither recorder: the expected list has no entry for it.
            dispatchLog(2, 0, QString());
        }
        // The second recorder is gone by now, so A alone receives this line.
        logMessage(1, 0, "line %d", 2);
        delete first;
        // The application's own logger is registered first; only ours are counted.
        QStringList ours;
        for (const QString &l : lines)
            ours << l;
        QCOMPARE(ours, QStringList({QStringLiteral("A 2 line 1"), QStringLiteral("B 2 line 1"), QStringLiteral("A 1 line 2")}));
    }

    void outsideTextIsOnlyAnArgument()
    {
        QStringList lines;
        LoggingTestRecorder recorder(&lines, QStringLiteral("R"));
        // Conversions and tags inside an argument must arrive as they are, unformatted and
        // unstripped.
        const QString outside = QStringLiteral("name %s %n %x {white}.vsca2");
        logMessage(2, 0, "Cannot open %s", qUtf8Printable(outside));
        QCOMPARE(lines, QStringList({QStringLiteral("R 2 Cannot open ") + outside}));
    }
};

VSCA_APP_TEST_MAIN(tst_VscaLogging)
#include "tst_vscalogging.moc"
