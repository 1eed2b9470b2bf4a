/*
 * Checks how a CSAConfigScene turns its running clock into a position inside a scene, loops, ends,
 * and carries its settings through XML and through CSAConfigSceneSettings. SaConfigSceneTimed
 * supplies a known length and fade-in, so the expected ticks can be worked out by hand. Each test
 * builds its own scene and entry on the stack, the scene first, so that it outlives the entry that
 * points to it.
 */
#include "CSAConfigScene.h"
#include "CScene.h"
#include "KVLTime.h"

#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A scene of a fixed length (ticks of 40 ms).
class SaConfigSceneTimed : public CScene
{
public:
    // The length leaves out the fade-in: with 10 and 4, one pass ends at tick 14.
    SaConfigSceneTimed(int ticks, int fadeInTicks) : m_ticks(ticks) { setFadeIn(KVLTime(fadeInTicks)); }
    KVLTime getDuration() override { return KVLTime(m_ticks); }

private:
    int m_ticks;
};

QString saConfigSceneXml(CSAConfigScene &entry)
{
    QString text;
    QXmlStreamWriter writer(&text);
    entry.save(writer);
    return text;
}

void saConfigSceneRead(CSAConfigScene &entry, const QString &element)
{
    // load() is handed a reader already standing on the start tag, so the reader has to be moved
    // off the beginning of the text first.
    QXmlStreamReader reader(element);
    reader.readNextStartElement();
    entry.load(reader);
}

} // namespace

class tst_saconfigscene : public QObject
{
    Q_OBJECT

private slots:
    void playbackTime_data();
    void playbackTime();
    void endlessPlaybackSkipsTheFadeInAfterTheFirstLoop();
    void countedPlaybackEnds_data();
    void countedPlaybackEnds();
    void entryElement();
    void settingsGoOutAndBackIn();
};

void tst_saconfigscene::playbackTime_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("inScene");

    // Ten ticks after a fade-in of four.
    for (int t = 0; t <= 4; ++t)
        QTest::addRow("timeline at %d", t) << 0 << t << 0;
    // 7 - 4 = 3 ticks into the scene; at 14 the ten ticks are used up (14 - 4 = 10) and the
    // position wraps to 0.
    QTest::newRow("timeline at 7") << 0 << 7 << 3;
    QTest::newRow("timeline at 14") << 0 << 14 << 0;
    // A DALI sequence stops at its end instead of wrapping.
    QTest::newRow("DALI sequence at 20") << 2 << 20 << 10;
}

void tst_saconfigscene::playbackTime()
{
    QFETCH(int, kind);
    QFETCH(int, at);
    QFETCH(int, inScene);
    SaConfigSceneTimed scene(10, 4);
    CSAConfigScene entry(&scene, kind);
    QCOMPARE(entry.timeInScene(KVLTime(at)).toTicks(), inScene);
}

void tst_saconfigscene::endlessPlaybackSkipsTheFadeInAfterTheFirstLoop()
{
    SaConfigSceneTimed scene(10, 4);
    CSAConfigScene entry(&scene, 0);
    entry.start(KVLTime(12));
    entry.advance();
    QCOMPARE(entry.currentTime().toTicks(), 13);
    // The pass ends at tick 14, so the clock goes from 13 back to 5, past the fade-in, and not to
    // 0; with no loop count set the entry is still running.
    entry.advance();
    QCOMPARE(entry.currentTime().toTicks(), 5);
    QVERIFY(!entry.isFinished());
}

void tst_saconfigscene::countedPlaybackEnds_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("release mode Stop") << true;
    QTest::newRow("release mode Pause") << false;
}

void tst_saconfigscene::countedPlaybackEnds()
{
    QFETCH(bool, stop);
    SaConfigSceneTimed scene(10, 4);
    CSAConfigScene entry(&scene, 0);
    entry.setLoop(2);
    entry.setReleaseMode(stop);
    entry.start(KVLTime(0));
    // Thirty steps overshoot the end at 4 + 2 * 10 = 24 on purpose: the clock has to hold at 24 in
    // both modes, and only Stop marks the entry as finished. The fade-in counts once, not per
    // loop.
    for (int i = 0; i < 30; ++i)
        entry.advance();
    QCOMPARE(entry.currentTime().toTicks(), 24);
    QCOMPARE(entry.isFinished(), stop);
    QCOMPARE(entry.totalDuration().toTicks(), 24);
}

void tst_saconfigscene::entryElement()
{
    SaConfigSceneTimed scene(10, 0);
    CSAConfigScene sequence(&scene, 1);
    QCOMPARE(sequence.compression(), 0.1f);
    QVERIFY(saConfigSceneXml(sequence).contains(QStringLiteral("KVLTLCOMPRESS=\"0.1\"")));
    QVERIFY(!saConfigSceneXml(sequence).contains(QStringLiteral("PORT=")));
    sequence.setCompression(-0.5f);
    // The copy is of the same kind, whose default is 0.1, so reading -0.5 shows that the value
    // came from the XML.
    CSAConfigScene copy(&scene, 1);
    saConfigSceneRead(copy, saConfigSceneXml(sequence));
    QCOMPARE(copy.compression(), -0.5f);

    CSAConfigScene next(&scene, 0);
    // Jump mode 2 drops the scene reference on reading, whereas mode 3 below keeps it.
    saConfigSceneRead(next, QStringLiteral("<KVLTLSCENE KVLTLJUMPMODE=\"2\" KVLTLJUMPSCENE=\"abc\" PORT=\"3\"/>"));
    QCOMPARE(next.jumpMode(), 2);
    QVERIFY(next.pendingJumpScene().isEmpty());
    QCOMPARE(next.port(), 3);
    QVERIFY(!saConfigSceneXml(next).contains(QStringLiteral("KVLTLJUMPSCENE")));
    // A jump target not found is written back as it was read.
    CSAConfigScene jump(&scene, 0);
    saConfigSceneRead(jump, QStringLiteral("<KVLTLSCENE KVLTLJUMPMODE=\"3\" KVLTLJUMPSCENE=\"abc\"/>"));
    QCOMPARE(jump.pendingJumpScene(), QStringLiteral("abc"));
    QVERIFY(saConfigSceneXml(jump).contains(QStringLiteral("KVLTLJUMPSCENE=\"abc\"")));
}

void tst_saconfigscene::settingsGoOutAndBackIn()
{
    SaConfigSceneTimed scene(10, 0);
    CSAConfigScene entry(&scene, 0);
    entry.setPort(6);
    entry.setLoop(2);
    entry.setMediaPath(QStringLiteral("a.png"));
    CSAConfigSceneSettings s;
    entry.getSettings(s);
    QCOMPARE(s.portCode, 6);
    QCOMPARE(s.portKind, int(CControlMessage::KindPort));
    CSAConfigScene other(&scene, 0);
    other.applySettings(s);
    QCOMPARE(other.port(), 6);
    QCOMPARE(other.loop(), 2);
    QCOMPARE(other.mediaPath(), QStringLiteral("a.png"));
    // An edit of another field keeps the port.
    s.loop = 4;
    entry.applySettings(s);
    QCOMPARE(entry.port(), 6);
    QCOMPARE(entry.loop(), 4);
    // Kind and code both at 0 clear the port.
    s.portKind = 0;
    s.portCode = 0;
    entry.applySettings(s);
    QCOMPARE(entry.port(), 0);
}

QTEST_GUILESS_MAIN(tst_saconfigscene)
#include "tst_saconfigscene.moc"
