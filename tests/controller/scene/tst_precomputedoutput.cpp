// The scene's precomputed step file: its bytes for a small scene, refused
// file names, and a failed computation that leaves the previous file alone.

#include "StageTestSupport.h"

#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CFXLChannel.h"
#include "CSceneOutputFile.h"
#include "CTLSceneKeyTimeComputer.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineKeyPoint.h"
#include "UniverseBufferList.h"

#include <QDataStream>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace ShowTest;

namespace {

// Colour that follows the content tick, and a level; throws when told to.
class PrecomputedColourRack : public CBlockRack
{
public:
    // The block is passed on to the base class. The flag is off by default, so a rack fails just
    // where a test asks for it.
    explicit PrecomputedColourRack(CTimeLineBlockArchi *block, bool failing = false)
        : CBlockRack(block)
        , failing(failing)
    {
    }
    int rackType() const override { return 2; }
    QString displayName() const override { return QStringLiteral("PIXEL FX"); }
    bool isEffect() const override { return true; }
    // 100 ticks of 40 ms, the same length that duration() states in milliseconds.
    KVLTime durationTime() const override { return KVLTime(100); }
    int duration() const override { return 4000; }
    // Red climbs by 0.01 a tick and starts again after 100, so neighbouring ticks give different
    // colours. Green depends on whether the slot is odd, and blue is constant.
    QKvlColor colorAt(int tick, CFixtureBeam *, int slot) const override
    {
        // Throwing here makes the failure happen in the middle of the computation, when the
        // content is asked for a colour, and not while the scene is being set up.
        if (failing)
            throw std::runtime_error("content lost");
        QKvlColor c;
        c.clear();
        c.setComponent(QKvlColor::Red, float(tick % 100) / 100.0f);
        c.setComponent(QKvlColor::Green, slot % 2 ? 1.0f : 0.0f);
        c.setComponent(QKvlColor::Blue, 0.5f);
        return c;
    }
    // Answers 0.8 for one pair of group and feature, and -1 for the others.
    float valueAt(int group, int feature, int) const override
    {
        return group == -1 && feature == 2 ? 0.8f : -1.0f;
    }
    bool failing;
};

// Fixtures of pan, tilt, dimmer, red, green, blue; the first one unpatched.
struct PrecomputedStage : ScenarioStage
{
    // The scene is 500 ticks long, which the step at tick 500 in the tests below depends on.
    PrecomputedStage()
        : ScenarioStage(2, QColor(255, 128, 0), 100)
    {
        profile.reset(scenarioSpotProfile());
        patch(0);
        patch(7, 1);
        patch(13, 2);
        addScene(500);
    }

    // Adds a block over all beams of the area, with start and length in ticks. The rack must be in
    // place before its selection is set through the block, and the block joins the scene when it
    // is fully set up.
    CTimeLineBlockArchi *block(int startTicks, int lengthTicks, bool failing = false)
    {
        CTimeLineArchi *line = scene->timeLine(0);
        auto *b = new CTimeLineBlockArchi(line, 1);
        b->setRack(new PrecomputedColourRack(b, failing));
        b->setStartTime(KVLTime(startTicks));
        b->setDuration(KVLTime(lengthTicks));
        b->rack()->setSelection(CFixtureBeamSelections(area->getBeams()));
        b->rebuildAutomations();
        scene->addBlock(line, b);
        return b;
    }

    // The live engine's DMX bytes at a scene tick, from fresh records.
    QByteArray liveUniverses(int tick, int universes)
    {
        CFixtureDataMap &map = scene->getFixtureDatas();
        // The records are deleted before the map is cleared, as the map holds plain pointers.
        // Starting without records keeps values of an earlier tick out of the bytes.
        qDeleteAll(map);
        map.clear();
        scene->setCurrentTime(KVLTime(tick));
        scene->tick();
        UniverseBufferList list(512);
        for (CDmxFixture *f : fixtures) {
            if (f->isPatched())
                CDmxFixtureData::getMapEntry(map, f)->writeDmx(list);
        }
        QByteArray bytes;
        for (int u = 0; u < universes; ++u)
            bytes.append(reinterpret_cast<const char *>(list.buffer(u)), 512);
        return bytes;
    }
};

// A file that cannot be opened reads as empty, so callers check the size or that there is content.
QByteArray precomputedRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Compares the file written by CSceneOutputFile with what the scene computes live, and checks
// which files exist after success, refusal and failure.
class TstPrecomputedOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CBlockRackKinds::registerAll(); }

    void fileHoldsEveryStep()
    {
        QTemporaryDir dir;
        PrecomputedStage stage;
        // Opacity rising over the block: every tick of it is a step of its
        // own, computed side by side with the others.
        CTimeLineBlockArchi *rising = stage.block(100, 40);
        CTimeLineAutomationArchi *opacity = rising->automationOfKind(1);
        QVERIFY(opacity);
        opacity->insertKeyPoint(CTimeLineKeyPoint(0.0f, 0.0f, 0));
        // 1600 ms is 40 ticks, the full length of the block, so the opacity is still changing on
        // its last tick.
        opacity->insertKeyPoint(CTimeLineKeyPoint(100.0f, 1600.0f, 0));
        stage.scene->updateKeyTimes();
        // Ends with the scene: its last key is sampled one tick earlier.
        stage.block(450, 50);
        CSceneOutputFile output(stage.scene, dir.path());
        QString error;
        QVERIFY2(output.computeSteps(2, 1, &error), qPrintable(error));

        const CTLSceneKeyTimeComputer keys(stage.scene);
        const int n = keys.stepCount();
        QVERIFY(n >= 40);
        const QByteArray bytes = precomputedRead(output.filePath());
        // A record has three 32-bit numbers (12 bytes), two count bytes with 2 * 512 bytes of DMX,
        // and two count bytes with 1536 bytes of pixels: 12 + 1026 + 1538 = 2576. The file starts
        // with a 4-byte record count.
        const int recordSize = 12 + (2 + 2 * 512) + (2 + 1536);
        QCOMPARE(bytes.size(), 4 + n * recordSize);
        int done = -1;
        int total = -1;
        output.progress(done, total);
        QCOMPARE(done, n);
        QCOMPARE(total, n);

        QDataStream in(bytes);
        quint32 count = 0;
        in >> count;
        QCOMPARE(int(count), n);
        // Records may come in any order, since the steps are computed side by side. As n records
        // have n different indexes within range, no step is missing.
        QVector<bool> seen(n, false);
        bool lastSeen = false;
        QSet<QByteArray> distinct;
        for (int r = 0; r < n; ++r) {
            qint32 index = -1, fade = -1, wait = -1;
            quint8 listSize = 0, written = 0, pixelListSize = 0, pixelWritten = 0;
            in >> index >> fade >> wait >> listSize >> written;
            QVERIFY(index >= 0 && index < n);
            QVERIFY(!seen.at(index));
            seen[index] = true;
            int f = 0;
            const int t = keys.stepToTick(index, f);
            // The first step has nothing to fade from, so its length is stored as a wait. The
            // other steps store theirs as a fade, with no wait.
            QCOMPARE(fade, index == 0 ? 0 : f);
            QCOMPARE(wait, index == 0 ? f : 0);
            QCOMPARE(int(listSize), 100);
            // This counts the universes that follow and matches the number passed to computeSteps.
            // The list size before it stays at 100 however few are written.
            QCOMPARE(int(written), 2);
            QByteArray dmx(2 * 512, 0);
            QCOMPARE(in.readRawData(dmx.data(), dmx.size()), dmx.size());
            // A scene of 500 ticks plays ticks 0 to 499, so the key at its end takes the output of
            // tick 499.
            const int sampled = t == 500 ? 499 : t;
            QCOMPARE(dmx, stage.liveUniverses(sampled, 2));
            distinct.insert(dmx);
            if (t == 500) {
                lastSeen = true;
                // A last step sampled at tick 500 itself would lie past the block that ends there.
                // Output other than zero shows that the earlier tick was used.
                QVERIFY(dmx != QByteArray(dmx.size(), 0));
            }
            in >> pixelListSize >> pixelWritten;
            QCOMPARE(int(pixelListSize), 100);
            QCOMPARE(int(pixelWritten), 1);
            QByteArray pixels(1536, 0);
            QCOMPARE(in.readRawData(pixels.data(), pixels.size()), pixels.size());
            QCOMPARE(pixels, QByteArray(1536, 0));
        }
        QVERIFY(lastSeen);
        // Guards against a file that repeats one state: the changing colour and opacity must give
        // many different universes.
        QVERIFY(distinct.size() >= 20);
        QVERIFY(in.atEnd());
        // Output of the block reached the patched fixtures, past the unpatched one.
        bool lit = false;
        // Tick 101 is one tick into the rising block, as the opacity starts from 0 at tick 100.
        // Without this check, two outputs of nothing but zeros would also compare equal.
        for (const char c : stage.liveUniverses(101, 2))
            lit = lit || c != 0;
        QVERIFY(lit);
    }

    // Only a bare uuid may name the file. Several rows contain a well-formed one and are still
    // refused because of what surrounds it or replaces a dash.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("identity");
        QTest::newRow("not a uuid") << QStringLiteral("scene-one");
        QTest::newRow("parent folder") << QStringLiteral("../../0d5f2d8c-8f54-4a4e-9c1e-1b2a7d3e4f50");
        QTest::newRow("slash inside") << QStringLiteral("0d5f2d8c-8f54-4a4e/9c1e-1b2a7d3e4f50");
        QTest::newRow("braces") << QStringLiteral("{0d5f2d8c-8f54-4a4e-9c1e-1b2a7d3e4f50}");
        QTest::newRow("trailing path") << QStringLiteral("0d5f2d8c-8f54-4a4e-9c1e-1b2a7d3e4f50/..");
        QTest::newRow("absolute") << QStringLiteral("/tmp/x");
    }
    void refusedNames()
    {
        QFETCH(QString, identity);
        QString error;
        QVERIFY(CSceneOutputFile::fileNameFor(identity, &error).isEmpty());
        QVERIFY(!error.isEmpty());

        QTemporaryDir dir;
        PrecomputedStage stage;
        stage.scene->setUuid(identity);
        CSceneOutputFile output(stage.scene, dir.path());
        // Cleared so that the next check proves computeSteps reports the refusal itself.
        error.clear();
        QVERIFY(!output.computeSteps(2, 1, &error));
        QVERIFY(!error.isEmpty());
        // A refused name makes removal fail, whereas a good name with no file behind it counts as
        // success in removeOutputFile below.
        QVERIFY(!output.removeOutputFile());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void plainUuidNamesTheFile()
    {
        const QString id = QStringLiteral("0d5f2d8c-8f54-4a4e-9c1e-1b2a7d3e4f50");
        // The error pointer may be left out, and the name is the uuid unchanged plus the
        // extension.
        QCOMPARE(CSceneOutputFile::fileNameFor(id), id + QStringLiteral(".emp"));
    }

    void failureKeepsThePreviousFile_data()
    {
        QTest::addColumn<bool>("failingContent");
        QTest::addColumn<int>("universes");
        QTest::newRow("content throws") << true << 2;
        // The number of written universes is stored in one byte, which ends at 255, so 256 cannot
        // be recorded.
        QTest::newRow("too many universes") << false << 256;
    }
    void failureKeepsThePreviousFile()
    {
        QFETCH(bool, failingContent);
        QFETCH(int, universes);
        QTemporaryDir dir;
        PrecomputedStage stage;
        CSceneOutputFile output(stage.scene, dir.path());
        stage.block(100, 3);
        QString error;
        QVERIFY2(output.computeSteps(2, 1, &error), qPrintable(error));
        const QByteArray good = precomputedRead(output.filePath());
        QVERIFY(!good.isEmpty());

        // In the row with too many universes this block works normally, so the count alone causes
        // the failure. In the other row its content throws.
        stage.block(200, 3, failingContent);
        error.clear();
        // The exception must not leave computeSteps: it comes back as false with an error text.
        QVERIFY(!output.computeSteps(universes, 1, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(precomputedRead(output.filePath()), good);
        // One entry means the failed attempt left no partial file beside the good one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
    }

    void removeOutputFile()
    {
        QTemporaryDir dir;
        PrecomputedStage stage;
        CSceneOutputFile output(stage.scene, dir.path());
        // Nothing written yet: nothing to do.
        QVERIFY(output.removeOutputFile());
        QVERIFY(output.computeSteps(1, 1));
        QVERIFY(QFile::exists(output.filePath()));
        QVERIFY(output.removeOutputFile());
        QVERIFY(!QFile::exists(output.filePath()));
    }

    // The scene's own file lives in the application-data folder and goes
    // with the scene.
    void sceneKeepsItsFile()
    {
        // Qt's test mode moves the standard folders to separate test locations. It has to be on
        // before the scene works out its path, or the test would write into the user's real
        // application data.
        QStandardPaths::setTestModeEnabled(true);
        QString path;
        {
            // The inner scope ends the scene's life before the last check, and the path is kept
            // outside it for that reason.
            PrecomputedStage stage;
            stage.block(0, 10);
            QString error;
            QVERIFY2(stage.scene->computeSteps(2, 0, &error), qPrintable(error));
            // A second object for the same scene gives the same path, and its end does not remove
            // the file, as the check for existence shows.
            path = CSceneOutputFile(stage.scene).filePath();
            QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
            QVERIFY(QFile::exists(path));
            int done = 0;
            int total = 0;
            stage.scene->progress(done, total);
            QVERIFY(total > 0);
            QCOMPARE(done, total);
        }
        QVERIFY(!QFile::exists(path));
    }
};

// Runs the tests without a GUI application, as nothing here needs one. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstPrecomputedOutput)
#include "tst_precomputedoutput.moc"
