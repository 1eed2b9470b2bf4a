/*
 * Tests the fade and wait times of a step: their defaults, their limits, their XML form and what a
 * copy takes over. A tick is 40 ms. The same rules are checked through the setters and through
 * read(): a time lies between 0 and 89999 ticks, and a step whose two times come to no tick at all
 * waits for one. The data functions supply the rows for the test of the same name.
 */
#include "CStep.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

class TestStep : public QObject
{
    Q_OBJECT

private slots:
    void newStep();
    void limits_data();
    void limits();
    void readTimes_data();
    void readTimes();
    void writeAndReadBack();
    void copyKeepsTimes();
};

namespace {

// Writes no XML declaration, so the result begins with the STEP tag, as the startsWith() checks
// expect.
QByteArray stepTestWrite(const CStep &step)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    step.write(&writer);
    return xml;
}

} // namespace

void TestStep::newStep()
{
    CStep step;
    QCOMPARE(step.getFadeTime().toTicks(), 0);
    QCOMPARE(step.getWaitTime().toTicks(), 25);
    QCOMPARE(step.getDuration().toTicks(), 25);
    QCOMPARE(step.getStartTime(), qint64(0));
    const QByteArray xml = stepTestWrite(step);
    QVERIFY2(xml.startsWith("<STEP WAITTIME=\"25\" FADETIME=\"0\">"), xml.constData());
}

void TestStep::limits_data()
{
    QTest::addColumn<int>("fadeMs");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("expectFadeMs");
    QTest::addColumn<int>("expectWaitMs");
    QTest::addColumn<int>("expectTicks");

    QTest::newRow("both zero waits one tick") << 0 << 0 << 0 << 40 << 1;
    // The limit is one tick short of an hour: 90000 ticks would be 3600000 ms, and 89999 ticks are
    // 3599960 ms. It holds for each time by itself, so in the next row the duration goes past it.
    QTest::newRow("two hours wait") << 0 << 7200000 << 0 << 3599960 << 89999;
    QTest::newRow("two hours fade") << 7200000 << 1000 << 3599960 << 1000 << 89999 + 25;
    // The 30 ms are kept, but they count as 0 ticks, so the wait is still raised to 40 ms.
    // Together that is 70 ms, or one whole tick.
    QTest::newRow("30 ms fade is no tick") << 30 << 0 << 30 << 40 << 1;
    QTest::newRow("fade alone") << 2000 << 0 << 2000 << 0 << 50;
    QTest::newRow("negative fade becomes 0") << -400 << 1000 << 0 << 1000 << 25;
    QTest::newRow("negative both") << -400 << -80 << 0 << 40 << 1;
}

void TestStep::limits()
{
    QFETCH(int, fadeMs);
    QFETCH(int, waitMs);
    CStep step;
    // The fade is still 0 at this call, so a wait of 0 meets the one-tick rule here. In the row
    // "fade alone" it must nevertheless end at 0.
    step.setWaitTime(KVLTime(0, 0, waitMs));
    step.setFadeTime(KVLTime(0, 0, fadeMs));
    // Setting the wait again after the fade gives the same result.
    step.setWaitTime(KVLTime(0, 0, waitMs));
    QTEST(step.getFadeTime().totalMsecs(), "expectFadeMs");
    QTEST(step.getWaitTime().totalMsecs(), "expectWaitMs");
    QTEST(step.getDuration().toTicks(), "expectTicks");
    QCOMPARE(step.getTimes().first, step.getFadeTime());
    QCOMPARE(step.getTimes().second, step.getWaitTime());
}

void TestStep::readTimes_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<int>("expectFadeTicks");
    QTest::addColumn<int>("expectWaitTicks");

    QTest::newRow("fade only") << QByteArray("FADETIME=\"50\" WAITTIME=\"0\"") << 50 << 0;
    // Missing attributes count as 0 and not as the defaults of a new step, so the wait becomes 1
    // tick and not 25.
    QTest::newRow("none") << QByteArray() << 0 << 1;
    QTest::newRow("plain") << QByteArray("FADETIME=\"3\" WAITTIME=\"7\"") << 3 << 7;
    QTest::newRow("too long") << QByteArray("FADETIME=\"100000\" WAITTIME=\"90000\"") << 89999 << 89999;
    // Low 32 bits of 2^32 + 5.
    QTest::newRow("beyond 32 bits") << QByteArray("FADETIME=\"4294967301\" WAITTIME=\"1\"") << 5 << 1;
    // 2^32 - 1 is -1 as a signed count: no negative time is kept.
    QTest::newRow("negative count") << QByteArray("FADETIME=\"4294967295\" WAITTIME=\"0\"") << 0 << 1;
    QTest::newRow("not a number") << QByteArray("FADETIME=\"x\" WAITTIME=\"12\"") << 0 << 12;
}

void TestStep::readTimes()
{
    QFETCH(QByteArray, attributes);
    const QByteArray xml = "<ROOT><STEP " + attributes + "><FIXTUREDATAS NB=\"0\"/></STEP><AFTER/></ROOT>";
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());
    CStep step;
    QVERIFY(step.read(&reader));
    QTEST(step.getFadeTime().toTicks(), "expectFadeTicks");
    QTEST(step.getWaitTime().toTicks(), "expectWaitTicks");
    QVERIFY(step.fixtureDatas().isEmpty());
    // read() has to stop at the end tag of STEP. If it stopped earlier or went too far, this call
    // would meet an end tag and return false.
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QLatin1String("AFTER"));
}

void TestStep::writeAndReadBack()
{
    CStep step;
    // One argument is a count of ticks, three are minutes, seconds and milliseconds: 3 s become
    // the 75 ticks in the text below.
    step.setFadeTime(KVLTime(12));
    step.setWaitTime(KVLTime(0, 3, 0));
    const QByteArray xml = stepTestWrite(step);
    QVERIFY2(xml.startsWith("<STEP WAITTIME=\"75\" FADETIME=\"12\">"), xml.constData());
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    CStep back;
    QVERIFY(back.read(&reader));
    QCOMPARE(back.getFadeTime(), step.getFadeTime());
    QCOMPARE(back.getWaitTime(), step.getWaitTime());
    QCOMPARE(stepTestWrite(back), xml);
}

void TestStep::copyKeepsTimes()
{
    // Just an address to compare with; the owner is handled as an untyped pointer.
    int owner = 0;
    CStep step(&owner);
    step.setFadeTime(KVLTime(4));
    step.setWaitTime(KVLTime(9));
    step.setStartTime(1234);
    const CStep copy(step);
    QCOMPARE(copy.getOwner(), static_cast<void *>(&owner));
    QCOMPARE(copy.getFadeTime().toTicks(), 4);
    QCOMPARE(copy.getWaitTime().toTicks(), 9);
    // The start time is not copied: 1234 in the original is 0 in the copy.
    QCOMPARE(copy.getStartTime(), qint64(0));
}

// No application object exists in this test, so nothing in it may depend on an event loop.
QTEST_APPLESS_MAIN(TestStep)
#include "tst_step.moc"
