/*
 * Checks how a show owns and looks up its scenes, sizes its universe buffers, saves and loads its
 * 2D frames, walks its mappings and loads a patch file. Each test builds its own show, and
 * cleanup() then destroys whatever show is still current, because the current show and the
 * universe limits are static state shared between tests. Two small helper classes record calls:
 * one collects the mappings a show updates, the other counts the posted events that get handled
 * while a file loads.
 */
#include <QtTest>

#include "C2DFrameItem.h"
#include "CMappingItem.h"
#include "CScene.h"
#include "CShowArchi.h"
#include "QtKvlCoreBuilder.h"
#include "ShowPatchTestSupport.h"

#include <memory>

using namespace ShowTest;

namespace {

// Replaces the real mapping update with a record of the pointers received, so a test can read both
// the calls and their order.
class MappingShow : public CShowArchi
{
public:
    void updateMapping(CMappingItem *item) override { updated << item; }
    QList<CMappingItem *> updated;
};

class Receiver : public QObject
{
public:
    int received = 0;
    // Posted events arrive through event(), so counting here shows exactly when the event queue
    // was processed. Other event types must still go to QObject.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++received;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

class TestCShowWithScene : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function, also after a failed one, so a current show left
    // behind cannot reach the next test.
    void cleanup() { CShow::destroyCurrent(); }

    void builderDefaults()
    {
        QtKvlCoreBuilder builder;
        std::unique_ptr<CShow> show(builder.createShow());
        QVERIFY(show);
        QCOMPARE(CShow::currentShow(), show.get());
        std::unique_ptr<CScene> scene(builder.createScene());
        QVERIFY(scene);
        // Declared before the fixture so that it is destroyed after it: the fixture is built from
        // this profile.
        std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("Par.fxl2"), 2));
        std::unique_ptr<CFixture> fixture(builder.createFixture(p.get(), 2));
        QVERIFY(fixture);
        QCOMPARE(fixture->getKind(), 0); // the shared default is a DMX fixture whatever the kind
        QCOMPARE(fixture->getNumberOfBeams(), 1);
    }

    void sceneList()
    {
        CShowWithScene show;
        // Index -1 appends, 0 puts in front and 99, past the end, appends too, so the list becomes
        // b, a, c. The null insert below returns null and leaves the count at 3.
        CScene *a = show.InsertScene(new CScene(), -1);
        CScene *b = show.InsertScene(new CScene(), 0);
        CScene *c = show.InsertScene(new CScene(), 99);
        QCOMPARE(show.InsertScene(nullptr, 0), nullptr);
        a->setName(QStringLiteral("Intro"));
        b->setName(QStringLiteral("Intro"));
        b->setEnabled(false);
        c->setName(QStringLiteral("Finale"));
        QCOMPARE(show.GetNumberofScene(), 3);
        QCOMPARE(show.GetScene(0), b);
        QCOMPARE(show.GetScene(3), nullptr);
        QCOMPARE(show.GetScene(-1), nullptr);
        QCOMPARE(a->getShow(), &show);
        // Both b and a are named "Intro". With false the disabled b at index 0 matches; with true
        // it is skipped and a at index 1 is found. The comparison is case-sensitive, and -1 means
        // not found.
        QCOMPARE(show.findScene(QStringLiteral("Intro"), false), 0);
        QCOMPARE(show.findScene(QStringLiteral("Intro"), true), 1);
        QCOMPARE(show.findScene(QStringLiteral("intro"), false), -1);
        QVERIFY(show.DeleteScene(b));
        QCOMPARE(b->getShow(), nullptr);
        QVERIFY(!show.containsScene(b));
        QVERIFY(show.containsScene(c));
        delete b; // a taken-out scene is the caller's; the others go with the show
    }

    void universeBuffersFollowTheCount()
    {
        // The limit is static and is set before the show is built; it is what the huge count
        // further down gets clamped to.
        CShow::maxUniverse = 10;
        CShowWithScene show;
        QVERIFY(show.getUniverseBuffer(0));
        show.setNumberOfUniverses(4);
        QVERIFY(show.getDmxOutputs().count() >= 4);
        QVERIFY(show.getLedPixelOutputs().count() >= 4);
        QCOMPARE(show.getLedPixelOutputs().getChannels(), 1536);
        // An index outside the buffers, too high or negative, gives null, so callers have to test
        // the pointer.
        QCOMPARE(show.getUniverseBuffer(100000), nullptr);
        QCOMPARE(show.getUniverseBuffer(-1), nullptr);
        show.setNumberOfUniverses(1 << 30); // a damaged count never allocates beyond the highest universe
        QCOMPARE(CShow::getNumberOfUniverses(), 10);
        QVERIFY(show.getDmxOutputs().count() <= 10);
    }

    void framesRoundTrip()
    {
        QByteArray xml;
        {
            // The saving show lives in its own scope and is gone before loading starts, so what is
            // loaded can come only from the XML.
            CShowWithScene show;
            auto *frame = new C2DFrameItem();
            frame->setName(QStringLiteral("Truss"));
            frame->setPosition(QPointF(10, 20));
            show.getFrames() << frame << new C2DFrameItem();
            // By default a failing QVERIFY returns only from the lambda, not from the test; the
            // check on the XML that follows still runs.
            xml = written([&](QXmlStreamWriter &w) { QVERIFY(show.saveFrames(&w)); });
            QVERIFY(xml.contains("KVLTLNB=\"2\""));
        }
        CShowWithScene loaded;
        ReaderOn on(xml, QStringLiteral("KVLTLFRAMES"));
        QVERIFY(loaded.loadFrames(&on.reader));
        QCOMPARE(loaded.getFrames().size(), 2);
        QCOMPARE(loaded.getFrames().first()->name(), QStringLiteral("Truss"));
        QCOMPARE(loaded.getFrames().first()->position(), QPointF(10, 20));
    }

    void framesWithWrongCount()
    {
        CShowWithScene show;
        // The declared count does not fit in 32 bits, and only one KVLTLFRAME is a direct child of
        // KVLTLFRAMES. One more sits inside OTHER and another follows the closing tag; neither may
        // be loaded.
        const QByteArray xml = "<SHWFILE><KVLTLFRAMES KVLTLNB=\"99999999999\"><KVLTLFRAME/><OTHER><KVLTLFRAME/></OTHER>"
                               "</KVLTLFRAMES><KVLTLFRAME/></SHWFILE>";
        ReaderOn on(xml, QStringLiteral("KVLTLFRAMES"));
        // The warning is required, not just tolerated: Qt Test fails the test if an ignored
        // message never appears. Loading still succeeds with the frames really found.
        QTest::ignoreMessage(QtWarningMsg, "Wrong amount of frames");
        QVERIFY(show.loadFrames(&on.reader));
        QCOMPARE(show.getFrames().size(), 1); // frames nested in other elements are not frames of the plan
    }

    void mappingsUpdateInOrder()
    {
        MappingShow show;
        auto *a = new CMappingItem;
        auto *b = new CMappingItem;
        show.addMapping(a);
        show.addMapping(b);
        show.updateMappings();
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // comma inside the braces.
        QCOMPARE(show.updated, (QList<CMappingItem *>{a, b}));
    }

    void loadingLetsTheGuiBreatheOnlyWithoutTheLock()
    {
        std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("Embedded.fxl2"), 1));
        const QByteArray xml = written([&](QXmlStreamWriter &w) {
            w.writeStartElement(QStringLiteral("PATCH"));
            w.writeStartElement(QStringLiteral("FIXTURES"));
            p->writeLibrary(w, true);
            w.writeEmptyElement(QStringLiteral("FIXTURE"));
            w.writeEndElement();
            w.writeEndElement();
        });
        Receiver receiver;
        {
            CShow show;
            // While this locker lives, LoadFile must not process events, so the one posted next
            // stays queued until the scope has ended.
            QTimerLocker locker(QStringLiteral("test"));
            QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
            QXmlStreamReader reader(xml);
            QVERIFY(show.LoadFile(&reader));
            QCOMPARE(show.getNumberOfFixtures(), 1);
            QCOMPARE(receiver.received, 0); // no event handled under the lock
        }
        // Delivers the event held back above, bringing the counter to 1. The second load, without
        // a locker, must then deliver its own event and reach 2.
        QCoreApplication::sendPostedEvents(&receiver);
        QCOMPARE(receiver.received, 1);
        CShow show;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QXmlStreamReader reader(xml);
        QVERIFY(show.LoadFile(&reader));
        QCOMPARE(receiver.received, 2);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
SHOW_TEST_MAIN(TestCShowWithScene)
#include "tst_cshowwithscene.moc"
