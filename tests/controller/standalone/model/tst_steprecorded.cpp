/*
 * Tests how a recorded step keeps DMX channel values per universe, clamps its fade and wait times,
 * and carries both through its XML form. Three helpers turn a step into text, text into a new
 * step, and text into bare attributes, so a test can check the stored form and the restored step
 * separately. The config lists universes from 0 while channel access counts universes and channels
 * from 1, so config entry 2 is reached as universe 3. Each test builds its own steps and shares no
 * state with the others.
 */
#include "CStepRecorded.h"

#include "CShow.h"
#include "DmxFrameList.h"

#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

QString stepRecordedXml(const CStepRecorded &step)
{
    QString text;
    QXmlStreamWriter writer(&text);
    step.write(&writer);
    return text;
}

// Reads the first STEP element of the text into a new step.
CStepRecorded *stepRecordedFromXml(const QString &text)
{
    // The caller owns the returned step. With no STEP in the text the loop runs to the end, and
    // read() then gets a reader that stands on no element.
    QXmlStreamReader reader(text);
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("STEP")))
        reader.readNext();
    auto *step = new CStepRecorded(QList<int>());
    step->read(&reader);
    return step;
}

// Stops at the first start element whatever its name, so the stored attributes can be checked
// without going through CStepRecorded's own read().
QXmlStreamAttributes stepRecordedAttributes(const QString &text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    return reader.attributes();
}

} // namespace

// Qt Test runs the private slots as tests; readTimes_data() is not a test itself but supplies the
// rows for readTimes(), matched by the name suffix.
class TestStepRecorded : public QObject
{
    Q_OBJECT

private slots:
    void newStepDefaults();
    void writeAndReadBack();
    void emptyConfigRoundTrip();
    void readTimes_data();
    void readTimes();
    void limits();
    void channelValueAndFrame();
    void setFrameTakesRecordedUniverses();
    void damagedPayload();
    void moreBuffersThanTheCountHolds();
    void copyKeepsEverything();
};

void TestStepRecorded::newStepDefaults()
{
    CStepRecorded step;
    QCOMPARE(step.getFadeTime().totalMsecs(), 0);
    QCOMPARE(step.getWaitTime().totalMsecs(), 1000);
    // An empty config does not mean an empty step: it stands for all universes, with one buffer
    // for each.
    QCOMPARE(step.bufferCount(), int(CShow::maxUniverse));
    QVERIFY(step.config().isEmpty());
    QVERIFY(step.getOwner() == nullptr);
}

void TestStepRecorded::writeAndReadBack()
{
    // Buffer order follows the config: universe 3 uses buffer 0 and universe 8 uses buffer 1.
    CStepRecorded step(QList<int>{2, 7});
    step.setChannelValue(3, 1, 11);
    step.setChannelValue(3, 512, 0xA5);
    step.setChannelValue(8, 100, 200);
    step.setFadeTime(KVLTime(0, 0, 120));
    step.setWaitTime(KVLTime(0, 2, 0));

    const QString xml = stepRecordedXml(step);
    const QXmlStreamAttributes attributes = stepRecordedAttributes(xml);
    QCOMPARE(attributes.value(QLatin1String("KVLTLCONFIG")).toString(), QStringLiteral("2.7"));
    QCOMPARE(attributes.value(QLatin1String("VERSION")).toString(), QStringLiteral("2"));
    QCOMPARE(attributes.value(QLatin1String("WAITTIME")).toString(), QStringLiteral("2000"));
    QCOMPARE(attributes.value(QLatin1String("FADETIME")).toString(), QStringLiteral("120"));
    // The payload is one count byte followed by 512 bytes for each buffer, here 1 + 2 * 512 =
    // 1025. Channel 1 of the first buffer is therefore at offset 1, and the unset channel 2 at
    // offset 2.
    const QByteArray payload = QByteArray::fromBase64(attributes.value(QLatin1String("DATA")).toLatin1());
    QCOMPARE(payload.size(), 1 + 1024);
    QCOMPARE(quint8(payload.at(0)), quint8(2));
    // Stored bytes are masked: a zero channel is not stored as zero.
    QVERIFY(quint8(payload.at(2)) != 0);
    QCOMPARE(quint8(payload.at(1) ^ DmxFrameList::StreamMask), quint8(11));

    // A failing QCOMPARE returns from the test at once, so the scoped pointer is what frees the
    // step on that path.
    QScopedPointer<CStepRecorded> back(stepRecordedFromXml(xml));
    QCOMPARE(back->config(), (QList<int>{2, 7}));
    QCOMPARE(back->channelValue(3, 1), quint8(11));
    QCOMPARE(back->channelValue(3, 512), quint8(0xA5));
    QCOMPARE(back->channelValue(8, 100), quint8(200));
    QCOMPARE(back->channelValue(8, 101), quint8(0));
    QCOMPARE(back->getFadeTime().totalMsecs(), 120);
    QCOMPARE(back->getWaitTime().totalMsecs(), 2000);
    // Writing the restored step must give identical text, which also covers values not compared
    // one by one above.
    QCOMPARE(stepRecordedXml(*back), xml);
}

void TestStepRecorded::emptyConfigRoundTrip()
{
    CStepRecorded step{QList<int>()};
    QVERIFY(step.config().isEmpty());
    const QString xml = stepRecordedXml(step);
    QCOMPARE(stepRecordedAttributes(xml).value(QLatin1String("KVLTLCONFIG")).toString(), QString());
    QScopedPointer<CStepRecorded> back(stepRecordedFromXml(xml));
    QVERIFY(back->config().isEmpty());
}

void TestStepRecorded::readTimes_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("fade");
    QTest::addColumn<QString>("wait");
    QTest::addColumn<int>("fadeMsecs");
    QTest::addColumn<int>("waitMsecs");
    // Version 1, or no version, counts in ticks of 40 ms: 25 * 40 = 1000 and 50 * 40 = 2000.
    // Version 2 takes the numbers as milliseconds.
    QTest::newRow("version 1 in ticks") << "1" << "25" << "50" << 1000 << 2000;
    QTest::newRow("no version in ticks") << "" << "25" << "50" << 1000 << 2000;
    QTest::newRow("version 2 in ms") << "2" << "25" << "50" << 25 << 50;
    // Fade and wait may not both be zero, so the wait becomes one tick. In the next two rows the
    // fade is above zero and the wait may stay 0.
    QTest::newRow("zero times wait a tick") << "2" << "0" << "0" << 0 << 40;
    QTest::newRow("fade over the limit") << "2" << "4000000" << "0" << 3599960 << 0;
    QTest::newRow("negative wait") << "2" << "100" << "-5" << 100 << 0;
    // The number does not fit in 32 bits, so it has to be limited rather than wrapped. The cap of
    // 3599960 ms is 89999 whole ticks.
    QTest::newRow("huge tick count") << "1" << "99999999999" << "1" << 3599960 << 40;
    QTest::newRow("later version keeps defaults") << "3" << "25" << "50" << 0 << 1000;
}

void TestStepRecorded::readTimes()
{
    QFETCH(QString, version);
    QFETCH(QString, fade);
    QFETCH(QString, wait);
    QFETCH(int, fadeMsecs);
    QFETCH(int, waitMsecs);
    QString xml = QStringLiteral("<STEP FADETIME=\"%1\" WAITTIME=\"%2\"").arg(fade, wait);
    // An empty version cell leaves the attribute out altogether instead of writing it empty.
    if (!version.isEmpty())
        xml += QStringLiteral(" VERSION=\"%1\"").arg(version);
    xml += QStringLiteral("/>");
    QScopedPointer<CStepRecorded> step(stepRecordedFromXml(xml));
    QCOMPARE(step->getFadeTime().totalMsecs(), fadeMsecs);
    QCOMPARE(step->getWaitTime().totalMsecs(), waitMsecs);
}

void TestStepRecorded::limits()
{
    CStepRecorded step(QList<int>{0});
    step.setFadeTime(KVLTime(0, 0, 4000000));
    QCOMPARE(step.getFadeTime().totalMsecs(), CStepRecorded::LongestMsecs);
    // The fade goes back to zero first; the 40 ms minimum for the wait below depends on that.
    step.setFadeTime(KVLTime());
    step.setWaitTime(KVLTime(0, 0, -10));
    QCOMPARE(step.getWaitTime().totalMsecs(), 40);
    // One millisecond is long enough for a recorded step (a plain step needs a tick).
    step.setWaitTime(KVLTime(0, 0, 1));
    QCOMPARE(step.getWaitTime().totalMsecs(), 1);
    QCOMPARE(step.getDuration().totalMsecs(), 1);
}

void TestStepRecorded::channelValueAndFrame()
{
    CStepRecorded step(QList<int>{2, 7});
    step.setChannelValue(8, 1, 42);
    QCOMPARE(step.channelValue(8, 1), quint8(42));
    QCOMPARE(step.buffer(1).at(0), char(42));
    // Universe 1 is not in the config, and channels 0 and 513 lie outside 1 to 512; each reads as
    // 0.
    QCOMPARE(step.channelValue(1, 1), quint8(0));
    QCOMPARE(step.channelValue(8, 0), quint8(0));
    QCOMPARE(step.channelValue(8, 513), quint8(0));

    CStepRecorded single(QList<int>{7});
    single.setChannelValue(8, 5, 9);
    const DmxFrameList frame = single.frame();
    // The frame spans all universes even though one is recorded; the count below proves that
    // nothing else was filled.
    QCOMPARE(frame.count(), int(CShow::maxUniverse));
    QCOMPARE(frame.getValue(8, 5), quint8(9));
    int nonZero = 0;
    for (int u = 0; u < frame.count(); ++u)
        for (int c = 0; c < 512; ++c)
            nonZero += frame.frameData(u)[c] != 0;
    QCOMPARE(nonZero, 1);

    // A config past the buffers read from a short payload gives 0.
    QScopedPointer<CStepRecorded> shortStep(stepRecordedFromXml(
        QStringLiteral("<STEP VERSION=\"2\" KVLTLCONFIG=\"0.1\" DATA=\"%1\"/>")
            .arg(QString::fromLatin1(QByteArray(1, '\1').append(QByteArray(512, char(DmxFrameList::StreamMask ^ 3))).toBase64()))));
    // The config names two universes but the count byte says 1, so universe 2 has no buffer behind
    // it.
    QCOMPARE(shortStep->bufferCount(), 1);
    QCOMPARE(shortStep->channelValue(1, 512), quint8(3));
    QCOMPARE(shortStep->channelValue(2, 1), quint8(0));
}

void TestStepRecorded::setFrameTakesRecordedUniverses()
{
    DmxFrameList frames(10);
    frames.setValue(3, 4, 33);
    frames.setValue(10, 512, 99);
    frames.setValue(1, 1, 1);

    // Entries 2, 9 and 50 mean universes 3, 10 and 51. Universe 1 has a value in the list but is
    // not recorded, so it must still read 0.
    CStepRecorded step(QList<int>{2, 9, 50});
    step.setChannelValue(51, 7, 77);
    step.setFrame(frames);
    QCOMPARE(step.channelValue(3, 4), quint8(33));
    QCOMPARE(step.channelValue(10, 512), quint8(99));
    QCOMPARE(step.channelValue(1, 1), quint8(0));
    // Universe 51 is beyond the list: its buffer is left as it was.
    QCOMPARE(step.channelValue(51, 7), quint8(77));

    // With an empty config the step takes over the whole list, and its buffer count follows the
    // list's 10 universes.
    CStepRecorded whole{QList<int>()};
    whole.setFrame(frames);
    QCOMPARE(whole.bufferCount(), 10);
    QCOMPARE(whole.channelValue(1, 1), quint8(1));
    QCOMPARE(whole.channelValue(10, 512), quint8(99));
}

void TestStepRecorded::damagedPayload()
{
    const QStringList damaged = {
        QStringLiteral("<STEP VERSION=\"2\" KVLTLCONFIG=\"1.2.3\"/>"),
        QStringLiteral("<STEP VERSION=\"2\" KVLTLCONFIG=\"x..300\" DATA=\"!!!notbase64\"/>"),
        QStringLiteral("<STEP VERSION=\"2\" DATA=\"%1\"/>").arg(QString::fromLatin1(QByteArray(1, char(0xff)).toBase64())),
    };
    for (const QString &xml : damaged) {
        QScopedPointer<CStepRecorded> step(stepRecordedFromXml(xml));
        QVERIFY(step->bufferCount() <= 255);
        QCOMPARE(step->frame().count(), int(CShow::maxUniverse));
        // The results are ignored on purpose: the calls only have to survive universe 0, universes
        // past the 255 a count byte can claim, and the last byte of a buffer.
        for (int u = 0; u <= 260; ++u)
            step->channelValue(u, 512);
    }
    // No payload: nothing recorded. A count without bytes: zero buffers.
    for (int i : {0, 2}) {
        QScopedPointer<CStepRecorded> step(stepRecordedFromXml(damaged.at(i)));
        for (int u = 0; u <= 260; ++u)
            QCOMPARE(step->channelValue(u, 1), quint8(0));
    }
    QScopedPointer<CStepRecorded> wrapped(stepRecordedFromXml(damaged.at(1)));
    // Unreadable and empty config parts become 0, and a number keeps its low 8 bits: 300 & 0xff =
    // 44.
    QCOMPARE(wrapped->config(), (QList<int>{0, 0, 300 & 0xff}));
}

void TestStepRecorded::moreBuffersThanTheCountHolds()
{
    QList<int> universes;
    for (int i = 0; i < 300; ++i)
        universes.append(i);
    // In memory the step may hold more buffers than one count byte can express; the limit applies
    // when it is written.
    CStepRecorded step{universes};
    QCOMPARE(step.bufferCount(), 300);
    // Universe 255 is config entry 254, the last buffer that still fits, so its value must survive
    // the round trip.
    step.setChannelValue(255, 7, 99);
    const QByteArray payload = QByteArray::fromBase64(
        stepRecordedAttributes(stepRecordedXml(step)).value(QLatin1String("DATA")).toLatin1());
    // The count byte and the stored buffers agree.
    QCOMPARE(quint8(payload.at(0)), quint8(255));
    QCOMPARE(payload.size(), 1 + 255 * 512);
    QScopedPointer<CStepRecorded> back(stepRecordedFromXml(stepRecordedXml(step)));
    QCOMPARE(back->bufferCount(), 255);
    QCOMPARE(back->channelValue(255, 7), quint8(99));
}

void TestStepRecorded::copyKeepsEverything()
{
    CStepRecorded step(QList<int>{4});
    step.setChannelValue(5, 10, 123);
    step.setFadeTime(KVLTime(0, 0, 300));
    step.setWaitTime(KVLTime(0, 0, 700));
    CStepRecorded copy(step);
    QCOMPARE(copy.config(), step.config());
    QCOMPARE(copy.channelValue(5, 10), quint8(123));
    // The duration is fade plus wait: 300 + 700 = 1000.
    QCOMPARE(copy.getDuration().totalMsecs(), 1000);
    QCOMPARE(stepRecordedXml(copy), stepRecordedXml(step));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestStepRecorded)
#include "tst_steprecorded.moc"
