/*
 * Tests the show: its patch of fixtures, the address rules, the profile cache, beam selections,
 * saving and loading, and the rendering of beams. Constructing a CShow makes it the current one,
 * and the number of universes is read through static calls, so init() and cleanup() put the shared
 * state back around each test. Taking a fixture out of the patch does not destroy it, and fixtures
 * point to their profiles, so tests that own both first empty the patch, then delete the fixtures
 * and let the profiles go last. Load tests feed hand-made or freshly saved XML to LoadFile and
 * then count what has arrived.
 */
#include <QtTest>

#include "CChannel.h"
#include "CDaliAddr.h"
#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CLedPixelAddr.h"
#include "CLedPixelFixture.h"
#include "CShow.h"
#include "QTimerLocker.h"
#include "QtKvlCore.h"
#include "ShowPatchTestSupport.h"

#include <QRandomGenerator>

#include <memory>

using namespace ShowTest;

namespace {

// A DALI fixture as the controller has one: only what the patch order needs.
class DaliTestFixture : public CFixture
{
public:
    // Base classes are initialised before members, so the base receives the address of dali before
    // dali is constructed. It may keep that pointer but must not read through it in its
    // constructor.
    explicit DaliTestFixture(quint16 address)
        : CFixture(&dali)
        , dali(address, 1)
    {
    }
    void setAddress(const CFixtureAddr *a) override
    {
        // An address of another kind, or null, leaves the current one untouched.
        if (a && a->getKind() == CFixtureAddr::DaliGear)
            dali = CDaliAddr(*a);
    }
    bool containsAddress(const CFixtureAddr *a) const override
    {
        return a && a->getKind() == CFixtureAddr::DaliGear && *a == dali;
    }
    // Address 0 means that the fixture is not patched.
    bool isPatched() const override { return dali.getAddress() != 0; }
    int getKind() const override { return 1; }
    // Reading and writing just report success, as the tests that use this fixture check the patch
    // order and do not save it.
    bool read(QXmlStreamReader *) override { return true; }
    bool write(QXmlStreamWriter *) override { return true; }

private:
    CDaliAddr dali;
};

// The resolver is installed as a plain function that carries no state, so its question and answer
// pass through these globals. They keep the last question alone, and init() clears them before
// each test.
QString g_asked;
bool g_lockHeldWhenAsked = false;
QString g_answer;
// Plays the user who is asked for a missing profile. An empty answer means that there is no
// replacement.
QString resolve(const QString &fileName)
{
    g_asked = fileName;
    g_lockHeldWhenAsked = QTimerLocker::isHeldByCurrentThread();
    return g_answer;
}

// The patch goes first, because selections name their beams through fixtures, which have to exist
// by the time a reader in file order reaches them.
QByteArray saveShow(CShow &show)
{
    return written([&](QXmlStreamWriter &w) {
        show.SavePatch(&w);
        show.SaveBeamSelections(&w);
    });
}

} // namespace

class TestCShow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempLibrary> library;

private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so rows
    // cannot influence one another through the statics set here.
    void init()
    {
        library = std::make_unique<TempLibrary>();
        // Static, so it would keep a value from an earlier test. The clamping test and the rows
        // with universe 11 count on the limit being 10.
        CShow::maxUniverse = 10;
        g_asked.clear();
        g_answer.clear();
        g_lockHeldWhenAsked = false;
        QtKvlCore::instance()->setMissingProfileResolver(&resolve);
    }
    void cleanup()
    {
        // Catches a show on the heap when a failed check has left the test early. Tests with a
        // show on the stack have already destroyed it, and there is then no current show left.
        CShow::destroyCurrent();
        library.reset();
    }

    void currentShowAndUniverses()
    {
        CShow::destroyCurrent();
        QCOMPARE(CShow::currentShow(), nullptr);
        auto *show = new CShow();
        QCOMPARE(currentShow(), show);
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        show->addUniverse();
        show->addUniverse();
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        // Values are clamped to the range from 1 to maxUniverse: 2000000000 becomes 10 and -5
        // becomes 1. Removing a universe stops at 1 as well.
        show->setNumberOfUniverses(2000000000);
        QCOMPARE(CShow::getNumberOfUniverses(), 10);
        show->setNumberOfUniverses(-5);
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        show->removeUniverse();
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        auto *temporary = new CShow();
        QCOMPARE(CShow::currentShow(), temporary);
        delete temporary; // a destroyed current show leaves no dangling pointer
        // The earlier show does not become current again although it still exists, so
        // destroyCurrent() would no longer reach it and it has to be deleted by hand below.
        QCOMPARE(CShow::currentShow(), nullptr);
        delete show;
        QCOMPARE(CShow::currentShow(), nullptr);
    }

    void beamsReturnIntoTheirSelections()
    {
        CShow show;
        CFXLFixture *quad = dimmerProfile(QStringLiteral("Quad.fxl2"), 2, 2);
        // The owner is declared after the show and is thus destroyed before it. The fixtures must
        // be out of the show and deleted before the function ends, as they still point to this
        // profile.
        std::unique_ptr<CFXLFixture> owner(quad);
        CDmxFixture *other = patched(show, quad, 100);
        CDmxFixture *fixture = patched(show, quad, 1);
        auto *first = new CFixtureBeamSelectionsShowArchi(QStringLiteral("first"));
        auto *second = new CFixtureBeamSelectionsShowArchi(QStringLiteral("second"));
        first->addBeam(other->getBeam(0));
        first->addBeam(fixture->getBeam(0));
        first->addBeam(fixture->getBeam(1));
        second->addBeam(fixture->getBeam(1), 5);
        // Index -1 appends, while 0 puts the second selection in front of the first, so position 0
        // holds second.
        show.insertBeamSelection(first, -1);
        show.insertBeamSelection(second, 0);
        QCOMPARE(show.getBeamSelection(0), second);
        QCOMPARE(fixture->getBeam(1)->getSelections().size(), 2);

        QVERIFY(show.DeleteFixture(fixture));
        // Both beams of the fixture have left, 3 - 2 = 1; the one of the other fixture stays.
        QCOMPARE(first->count(), 1);
        QVERIFY(second->isEmpty());
        // The selections have dropped the beam, but the beam keeps its list of them. AddFixture
        // works from that list to put it back, so it must not be cleared when a fixture leaves the
        // patch.
        QCOMPARE(fixture->getBeam(1)->getSelections().size(), 2); // the beam remembers
        QVERIFY(!show.getLiveDataMap().contains(fixture));
        QVERIFY(!show.DeleteFixture(fixture)); // not in the patch any more

        QVERIFY(show.AddFixture(fixture));
        QCOMPARE(first->count(), 3);
        QCOMPARE(first->at(1).second, quint16(4)); // next free numbers
        QCOMPARE(first->at(2).second, quint16(5));
        // The former number does not come back either: the beam was 5 in this selection and
        // returns as 6.
        QCOMPARE(second->at(0).second, quint16(6));
        QVERIFY(show.getLiveDataMap().contains(fixture));

        // A second round trip must give the same counts; if the remembered lists grew each time,
        // the beams would show up twice.
        QVERIFY(show.DeleteFixture(fixture));
        QVERIFY(show.AddFixture(fixture));
        QCOMPARE(first->count(), 3);
        QCOMPARE(second->count(), 1);
        // Profiles handed in from outside are not added to the cache, which fills through
        // getFXLFixture and through loading.
        QCOMPARE(show.getProfileCache().size(), 0);
        // Fixtures whose profile is not in the cache are the caller's
        // profile: release them before the profile goes.
        show.DeleteFixtures({fixture, other});
        delete fixture;
        delete other;
    }

    void removeSelections()
    {
        CShow show;
        std::unique_ptr<CFXLFixture> par(dimmerProfile(QStringLiteral("Par.fxl2"), 1));
        CDmxFixture *fixture = patched(show, par.get(), 1);
        auto *s = new CFixtureBeamSelectionsShowArchi(QStringLiteral("s"));
        s->addBeam(fixture->getBeam(0));
        show.insertBeamSelection(s, -1);
        // One selection is present, so 1 and -1 are both out of range and change nothing.
        show.removeBeamSelectionAt(1);
        show.removeBeamSelectionAt(-1);
        QCOMPARE(show.getNumberOfBeamSelections(), 1);
        QCOMPARE(show.getBeamSelection(1), nullptr);
        // Removing a selection does not destroy it: the same object is put back below, and at the
        // end the test deletes it itself.
        show.removeBeamSelectionAt(0);
        QCOMPARE(show.getNumberOfBeamSelections(), 0);
        // When the selection itself goes, its beams forget it. This is the reverse of removing a
        // fixture, where the beams keep their memory.
        QVERIFY(fixture->getBeam(0)->getSelections().isEmpty());
        show.insertBeamSelection(s, 3);
        QVERIFY(show.containsBeamSelection(s));
        show.removeBeamSelection(s);
        QVERIFY(!show.containsBeamSelection(s));
        delete s;
        show.DeleteFixture(fixture);
        delete fixture;
    }

    void fixtureByAddress()
    {
        CShow show;
        std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("Eight.fxl2"), 8));
        CDmxFixture *f = patched(show, p.get(), 10, 2);
        // Eight channels from 10 on cover 10 to 17, so 17 is the last one inside and 18 the first
        // one after.
        const CDmxAddr inside(17, 2), after(18, 2), otherUniverse(12, 1);
        const CDaliAddr dali(12, 2);
        QCOMPARE(show.GetFixtureByAddress(&inside), f);
        QCOMPARE(show.GetFixtureByAddress(&after), nullptr);
        QCOMPARE(show.GetFixtureByAddress(&otherUniverse), nullptr);
        // The numbers 12 and 2 would fall inside the fixture, but the address is of another kind,
        // and kinds do not match across.
        QCOMPARE(show.GetFixtureByAddress(&dali), nullptr);
        QCOMPARE(show.GetFixtureByIndex(0), f);
        QCOMPARE(show.GetFixtureByIndex(1), nullptr);
        // The address need not be the start: channel 17 is enough to find the fixture that covers
        // it. The object survives and is deleted below.
        QVERIFY(show.DeleteFixture(&inside));
        QCOMPARE(show.getNumberOfFixtures(), 0);
        QVERIFY(!show.DeleteFixture(&inside));
        delete f;
    }

    void addressFree_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("free");
        // Channels 1-20 of universe 1 and 100-109 of universe 2 are taken.
        QTest::newRow("range passes 512") << 0 << 505 << 1 << 10 << false;
        // The last channel is start + count - 1: 503 + 9 = 512 still fits, whereas 505 + 9 = 514
        // in the row above does not.
        QTest::newRow("range ends on 512") << 0 << 503 << 1 << 10 << true;
        // The question is about ranges of DMX channels, so a start address of another kind is
        // refused even where nothing is patched.
        QTest::newRow("led pixel start") << 3 << 30 << 1 << 1 << false;
        QTest::newRow("dali start") << 1 << 30 << 1 << 1 << false;
        QTest::newRow("overlaps start") << 0 << 15 << 1 << 10 << false;
        QTest::newRow("right after") << 0 << 21 << 1 << 16 << true;
        QTest::newRow("other universe") << 0 << 1 << 3 << 16 << true;
        QTest::newRow("inside other") << 0 << 105 << 2 << 1 << false;
        // 95 + 6 - 1 = 100 touches the first taken channel; with a count of 5 the range ends on 99
        // and is free.
        QTest::newRow("ends on other") << 0 << 95 << 2 << 6 << false;
        QTest::newRow("ends before other") << 0 << 95 << 2 << 5 << true;
        QTest::newRow("address 0 is no channel") << 0 << 0 << 1 << 1 << false;
        QTest::newRow("universe 0") << 0 << 30 << 0 << 1 << false;
        QTest::newRow("negative count") << 0 << 30 << 1 << -1 << false;
    }
    void addressFree()
    {
        QFETCH(int, kind);
        QFETCH(int, address);
        QFETCH(int, universe);
        QFETCH(int, count);
        QFETCH(bool, free);
        CShow show;
        std::unique_ptr<CFXLFixture> twenty(dimmerProfile(QStringLiteral("Twenty.fxl2"), 20));
        std::unique_ptr<CFXLFixture> ten(dimmerProfile(QStringLiteral("Ten.fxl2"), 10));
        QList<CFixture *> owned{patched(show, twenty.get(), 1, 1), patched(show, ten.get(), 100, 2)};
        // The size of the address space goes with the kind, so each start is a well-formed address
        // of its kind and the kind itself is what gets it refused.
        const CFixtureAddr start(quint16(address), quint16(universe), kind == 3 ? 1536 : kind == 1 ? 64 : 512, kind);
        QCOMPARE(show.IsAddressFree(&start, count), free);
        show.DeleteFixtures(owned);
        qDeleteAll(owned);
    }

    void changeAddress_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("universe");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("result");
        // A 16-channel fixture at 300 of universe 1; channels 1-20 and
        // 490-512 of universe 1 are taken.
        QTest::newRow("taken, searched upward") << 1 << 1 << false << true << "1:21";
        // Without force the search goes up from the wanted address to the first range that fits,
        // here 21 to 36. With force the fixture goes where it is told and may overlap others.
        QTest::newRow("taken, forced") << 1 << 1 << true << true << "1:1";
        QTest::newRow("free") << 40 << 1 << false << true << "1:40";
        // 305 to 320 overlaps the fixture's present 300 to 315. Its own channels do not count as
        // taken, or short moves would be impossible.
        QTest::newRow("over its own channels") << 305 << 1 << false << true << "1:305";
        // 16 channels must start at 497 or lower to end by 512, and from 480 on each such range
        // runs into 490 to 512. The fixture then stays where it was.
        QTest::newRow("no free range up to the end") << 480 << 1 << false << false << "1:300";
        QTest::newRow("no free range, forced") << 480 << 1 << true << true << "1:480";
        QTest::newRow("universe above the highest") << 1 << 11 << false << false << "1:300";
        // Force overrides taken channels, not limits: a universe above maxUniverse, universe 0 or
        // an address above 512 is still refused.
        QTest::newRow("universe above the highest, forced") << 1 << 11 << true << false << "1:300";
        QTest::newRow("highest universe") << 1 << 10 << false << true << "10:1";
        QTest::newRow("address above 512") << 513 << 1 << true << false << "1:300";
        QTest::newRow("universe 0") << 1 << 0 << true << false << "1:300";
        // Address 0 counts as a successful change and leaves the fixture unpatched, which
        // toString() shows as "-".
        QTest::newRow("address 0 unpatches") << 0 << 1 << false << true << "-";
    }
    void changeAddress()
    {
        QFETCH(int, address);
        QFETCH(int, universe);
        QFETCH(bool, force);
        QFETCH(bool, moved);
        QFETCH(QString, result);
        CShow show;
        std::unique_ptr<CFXLFixture> sixteen(dimmerProfile(QStringLiteral("Sixteen.fxl2"), 16));
        std::unique_ptr<CFXLFixture> twenty(dimmerProfile(QStringLiteral("Twenty.fxl2"), 20));
        std::unique_ptr<CFXLFixture> tail(dimmerProfile(QStringLiteral("Tail.fxl2"), 23));
        CDmxFixture *fixture = patched(show, sixteen.get(), 300);
        QList<CFixture *> owned{fixture, patched(show, twenty.get(), 1), patched(show, tail.get(), 490)};
        const CFixtureAddr target(quint16(address), quint16(universe), 512, 0);
        QCOMPARE(show.ChangeAddress(fixture, &target, force), moved);
        QCOMPARE(fixture->getAddress()->toString(), result);
        // The patch must be sorted again after a move. No fixture may compare less than the one
        // before it; equal neighbours are allowed.
        for (int i = 1; i < show.getNumberOfFixtures(); ++i)
            QVERIFY(!CShow::compareFixtures(show.GetFixtureByIndex(i), show.GetFixtureByIndex(i - 1)));
        show.DeleteFixtures(owned);
        qDeleteAll(owned);
    }

    void changeAddressesCountsAndSkips()
    {
        CShow show;
        std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("Four.fxl2"), 4));
        CDmxFixture *a = patched(show, p.get(), 1);
        auto *led = new CLedPixelFixture(p.get());
        show.AddFixture(led);
        CDmxAddr to1(50, 1), to2(60, 1), bad(1, 99);
        // The result is the number of fixtures moved. The LED-pixel fixture does not take a DMX
        // address, so just the first of the two pairs counts.
        QCOMPARE(show.ChangeDmxAddresses({a, led}, {&to1, &to2}, false), 1);
        QCOMPARE(a->getAddress()->toString(), QStringLiteral("1:50"));
        // The second fixture has no partner and is left out; the first is offered universe 99,
        // which is above the limit of 10, so the count is 0.
        QCOMPARE(show.ChangeAddresses({a, led}, {&bad}, false), 0); // lists of unequal length: pairs only
        // An LED-pixel bus holds 1536 channels; a DMX address does not reach it.
        CLedPixelAddr onBus(1000, 1), pastBus(1537, 1);
        QVERIFY(show.ChangeAddress(led, &onBus, false));
        QCOMPARE(*led->getAddress(), CFixtureAddr(onBus));
        QVERIFY(!show.ChangeAddress(led, &pastBus, true));
        // Force does not help against a wrong kind or an address past the end of the bus, and a
        // refused change leaves the old address in place.
        QVERIFY(!show.ChangeAddress(led, &to1, true));
        QCOMPARE(*led->getAddress(), CFixtureAddr(onBus));
        show.DeleteFixtures({a, led});
        delete a;
        delete led;
    }

    void patchOrder()
    {
        CShow show;
        std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("One.fxl2"), 1));
        auto *led = new CLedPixelFixture(p.get());
        auto *dali = new DaliTestFixture(3);
        auto *late = new CDmxFixture(p.get());
        auto *early = new CDmxFixture(p.get());
        auto *sameAddressHigh = new CDmxFixture(p.get());
        auto *sameAddressLow = new CDmxFixture(p.get());
        const CDmxAddr a(1, 2), b(7, 1), c(9, 1);
        late->setAddress(&a);
        early->setAddress(&b);
        sameAddressHigh->setAddress(&c);
        sameAddressHigh->setIndex(9);
        sameAddressLow->setAddress(&c);
        sameAddressLow->setIndex(2);
        show.AddFixtures({led, dali, late, sameAddressHigh});
        show.AddFixture(early);
        show.AddFixture(sameAddressLow);
        // DMX fixtures come first, ordered by universe, then address, then index, followed by DALI
        // and LED-pixel. Thus 1:7 precedes both at 1:9 (index 2 before 9), then 2:1. The DALI
        // fixture is in universe 1 but still comes after universe 2, so the kind weighs more than
        // the universe.
        const QList<CFixture *> expected{early, sameAddressLow, sameAddressHigh, late, dali, led};
        QCOMPARE(show.getFixtures()->toList(), expected);
        // Taken as a list of its own, because DeleteFixtures empties the one inside the show while
        // the pointers are still needed for qDeleteAll.
        const QList<CFixture *> all = show.getFixtures()->toList();
        QVERIFY(show.DeleteFixtures(all));
        QVERIFY(show.DeleteFixtures({}));
        qDeleteAll(all);
    }

    void addedOneByOneInBatchOrder_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("batchFirst");
        // Fixed seeds make the random mix the same on each run, so a failing row can be repeated.
        QTest::newRow("every one alone") << 7u << 80 << 0;
        QTest::newRow("after a batch") << 11u << 80 << 40;
        QTest::newRow("many equal") << 23u << 200 << 0;
    }
    void addedOneByOneInBatchOrder()
    {
        // The same fixtures twice, of three kinds, on a few addresses and
        // indexes so that many compare equal: one show gets them one by one
        // (after a first batch), the other in one batch.
        QFETCH(quint32, seed);
        QFETCH(int, count);
        QFETCH(int, batchFirst);
        // Declared before the shows and so destroyed after them. The fixtures stay in the shows to
        // the end here, and they must not outlive their profile.
        std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("One.fxl2"), 1));
        CShow single;
        CShow batch;
        QRandomGenerator random(seed);
        QList<CFixture *> first;
        QList<CFixture *> second;
        for (int i = 0; i < count; ++i) {
            // 0 gives an LED-pixel fixture, 1 a DALI one and 2 to 5 a DMX one. The random values
            // are drawn before the inner loop, so both lists get matching fixtures at the same
            // position.
            const int kind = random.bounded(6);
            // Four addresses in two universes with three indexes make 24 combinations, so with 200
            // fixtures many must share one.
            const CDmxAddr at(quint16(1 + random.bounded(4)), quint8(1 + random.bounded(2)));
            const quint32 index = random.bounded(3);
            for (QList<CFixture *> *list : {&first, &second}) {
                CFixture *fixture = nullptr;
                if (kind == 0) {
                    fixture = new CLedPixelFixture(p.get());
                } else if (kind == 1) {
                    fixture = new DaliTestFixture(quint16(1 + index));
                } else {
                    fixture = new CDmxFixture(p.get());
                    fixture->setAddress(&at);
                    fixture->setIndex(index);
                }
                list->append(fixture);
            }
        }
        // With batchFirst 0 this passes an empty list, and the loop below adds all of them singly.
        single.AddFixtures(first.mid(0, batchFirst));
        for (int i = batchFirst; i < count; ++i)
            QVERIFY(single.AddFixture(first.at(i)));
        QVERIFY(batch.AddFixtures(second));
        QList<int> singleOrder;
        // The two shows hold different objects, so their order is compared by the position at
        // which each fixture was created. As equal fixtures have different positions, a single
        // insert must also settle ties the way the batch does.
        for (CFixture *fixture : *single.getFixtures())
            singleOrder.append(first.indexOf(fixture));
        QList<int> batchOrder;
        for (CFixture *fixture : *batch.getFixtures())
            batchOrder.append(second.indexOf(fixture));
        QCOMPARE(singleOrder.size(), count);
        QCOMPARE(singleOrder, batchOrder);
        // Added again, a fixture stays where it is.
        QVERIFY(single.AddFixture(first.at(count / 2)));
        // Adding a fixture that is already there reports success but must not enter it a second
        // time.
        QCOMPARE(single.getFixtures()->count(), count);
    }

    void profileCache()
    {
        // A profile file with two modes of 2 and 3 channels.
        {
            // The block frees this profile before the show asks for it, so what getFXLFixture
            // returns has to come from the saved file.
            std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("Maker/Two.fxl2"), 2));
            CFXLMode *second = QtFXL::builder()->createMode();
            second->index = 1;
            for (int i = 0; i < 3; ++i)
                second->appendChannel(channel(7, {preset(4, 0, 255, true)}));
            second->setFixture(p.get());
            p->modes.append(second);
            QVERIFY(p->saveFile(QStringLiteral("Maker/Two.fxl2")));
        }
        CShow show;
        CFXLFixture *first = show.getFXLFixture(QStringLiteral("Maker/Two.fxl2"), 0);
        QVERIFY(first);
        QCOMPARE(first->getNumberOfChannels(), 2);
        QCOMPARE(show.getFXLFixture(QStringLiteral("Maker/Two.fxl2"), 0), first);
        CFXLFixture *other = show.getFXLFixture(QStringLiteral("Maker/Two.fxl2"), 1);
        // File and mode together identify an entry, so the second mode of the same file is an
        // object of its own, with 3 channels.
        QVERIFY(other && other != first);
        QCOMPARE(other->getNumberOfChannels(), 3);
        // A mode the file does not have, a missing file and a path that climbs out of the library
        // all give null. None of them leaves an entry behind, so the cache size below is still 2.
        QCOMPARE(show.getFXLFixture(QStringLiteral("Maker/Two.fxl2"), 7), nullptr);
        QCOMPARE(show.getFXLFixture(QStringLiteral("Maker/Missing.fxl2"), 0), nullptr);
        QCOMPARE(show.getFXLFixture(QStringLiteral("../../escape.fxl2"), 0), nullptr);
        QCOMPARE(show.getProfileCache().size(), 2);
    }

    void savedPatchLoadsBackEqual()
    {
        QVERIFY(writeProfileFile(QStringLiteral("Maker/Par.fxl2"), 3));
        QVERIFY(writeProfileFile(QStringLiteral("Maker/Bar.fxl2"), 4, 4));
        // Created on the heap so that it can be destroyed between saving and loading. From then on
        // the pointers to its profiles and fixtures must not be used.
        auto *show = new CShow();
        CFXLFixture *par = show->getFXLFixture(QStringLiteral("Maker/Par.fxl2"), 0);
        CFXLFixture *bar = show->getFXLFixture(QStringLiteral("Maker/Bar.fxl2"), 0);
        QVERIFY(par && bar);
        CDmxFixture *p1 = patched(*show, par, 1, 1, 1);
        CDmxFixture *p2 = patched(*show, par, 4, 1, 2);
        CDmxFixture *b1 = patched(*show, bar, 10, 3, 3);
        auto *unpatched = new CDmxFixture(bar);
        unpatched->setIndex(4);
        show->AddFixture(unpatched);
        p1->setName(QStringLiteral("Front \"left\""));
        CFixtureParams params = b1->getParams();
        params.shape = 2;
        params.size = 44;
        params.angle = 12.5f;
        params.position = QPoint(-10, 300);
        b1->setParams(params);
        b1->setDimmerRange(0.25f, 0.75f);
        p2->getChannel(1)->setFade(false);
        auto *sel = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Bar pixels"));
        // The numbers run against the beam index, so they would differ after loading if they were
        // given out afresh in beam order instead of being read.
        for (CFixtureBeam *beam : b1->getBeams())
            sel->addBeam(beam, quint16(4 - beam->getIndex()));
        sel->addBeam(p2->getBeam(0));
        show->insertBeamSelection(sel, -1);
        auto *empty = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Empty"));
        show->insertBeamSelection(empty, -1);

        // Taken as text while the show still exists, because the comparison is made after it has
        // been destroyed.
        const QString before = signature(*show);
        const QByteArray xml = saveShow(*show);
        QVERIFY(xml.contains("<BEAMSELECTION>"));
        CShow::destroyCurrent();

        // The profile files may be gone: the patch carries its profiles.
        QVERIFY(QFile::remove(library->path() + QStringLiteral("Maker/Par.fxl2")));
        CShow loaded;
        QXmlStreamReader reader(xml);
        QVERIFY(loaded.LoadFile(&reader));
        QCOMPARE(signature(loaded), before);
        QCOMPARE(loaded.getProfileCache().size(), 2);
        // Index 0 is the unpatched fixture (address 0 sorts first).
        QCOMPARE(loaded.GetFixtureByIndex(1)->getFXLFixture(), loaded.GetFixtureByIndex(2)->getFXLFixture());
        // The order after loading is unpatched, both Par fixtures, then the Bar at universe 3. The
        // two Pars share one profile, and the Bar has the other.
        QVERIFY(loaded.GetFixtureByIndex(1)->getFXLFixture() != loaded.GetFixtureByIndex(3)->getFXLFixture());
        QCOMPARE(loaded.getLiveDataMap().size(), 4);
        // The selections found their beams again.
        QCOMPARE(loaded.getBeamSelection(0)->count(), 5);
        QCOMPARE(loaded.getBeamSelection(0)->at(0).first->getSelections().size(), 1);
        QCOMPARE(g_asked, QString());
    }

    void embeddedProfileEqualToCachedIsShared()
    {
        QVERIFY(writeProfileFile(QStringLiteral("Maker/Par.fxl2"), 3));
        CShow show;
        CFXLFixture *cached = show.getFXLFixture(QStringLiteral("Maker/Par.fxl2"), 0);
        QVERIFY(cached);
        const QByteArray group = written([&](QXmlStreamWriter &w) {
            w.writeStartElement(QStringLiteral("PATCH"));
            w.writeStartElement(QStringLiteral("FIXTURES"));
            // Embeds the very profile that is already cached, so the loader meets a second copy
            // with equal content. It must use the cached object, or fixtures of one type would end
            // up with different profile pointers.
            cached->writeLibrary(w, true);
            w.writeStartElement(QStringLiteral("FIXTURE"));
            w.writeAttribute(QStringLiteral("ADDRESS"), QStringLiteral("7"));
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        });
        QXmlStreamReader reader(group);
        QVERIFY(show.LoadFile(&reader));
        QCOMPARE(show.getProfileCache().size(), 1);
        QCOMPARE(show.getNumberOfFixtures(), 1);
        QCOMPARE(show.GetFixtureByIndex(0)->getFXLFixture(), cached);
    }

    void emptyShowWritesEmptyPatch()
    {
        CShow show;
        const QByteArray xml = saveShow(show);
        QVERIFY(xml.contains("<PATCH NBFIXTURE=\"0\"/>"));
        QVERIFY(!xml.contains("FIXTURES"));
        QVERIFY(!xml.contains("CUSTOM"));
        QVERIFY(!xml.contains("BEAMSELECTION"));
    }

    void customListNamesProfileOnce()
    {
        QVERIFY(writeProfileFile(QStringLiteral("_custom/MYPAR.fxl2"), 2));
        CShow show;
        // The count is far beyond what an int holds and must not steer the reading. The first two
        // names differ in case alone and mean one file; the absent file and the entry without a
        // name are passed over.
        const QByteArray xml = "<SHWFILE><CUSTOM NBFIXTURE=\"88888888888888\">"
                               "<FIXTURE NAME=\"_custom\\MYPAR.fxl2\"/><FIXTURE NAME=\"_custom\\mypar.FXL2\"/>"
                               "<FIXTURE NAME=\"_custom\\absent.fxl2\"/><FIXTURE/></CUSTOM></SHWFILE>";
        QXmlStreamReader reader(xml);
        QVERIFY(show.LoadFile(&reader));
        QCOMPARE(show.getCustomProfiles().size(), 1);
        QCOMPARE(show.getProfileCache().size(), 1);
    }

    void missingLibraryProfileIsAskedFor()
    {
        QVERIFY(writeProfileFile(QStringLiteral("Other/Replacement.fxl2"), 2));
        const QByteArray xml = "<SHWFILE><PATCH>"
                               "<FIXTURES><LIBRARY NAME=\"Maker\\Gone.fxl\"/><FIXTURE ADDRESS=\"1\" NAME=\"kept\"/></FIXTURES>"
                               "<FIXTURES><LIBRARY NAME=\"..\\..\\..\\etc\\passwd.fxl\"/><FIXTURE ADDRESS=\"9\" NAME=\"skipped\"/></FIXTURES>"
                               "</PATCH></SHWFILE>";
        CShow show;
        g_answer = library->path() + QStringLiteral("Other/Replacement.fxl2");
        QXmlStreamReader first(xml);
        QVERIFY(show.LoadFile(&first));
        // Both asked for (the climbing name counts as missing); the answer
        // replaces both here.
        QVERIFY(!g_lockHeldWhenAsked);
        // Each group lost its profile and was given the same replacement, so both fixtures are
        // loaded.
        QCOMPARE(show.getNumberOfFixtures(), 2);
        QCOMPARE(show.GetFixtureByIndex(0)->getName(), QStringLiteral("kept"));

        CShow none;
        g_answer.clear();
        QXmlStreamReader second(xml);
        QVERIFY(none.LoadFile(&second));
        // Without an answer a group is left out together with its fixtures, yet LoadFile still
        // reports success.
        QCOMPARE(none.getNumberOfFixtures(), 0);
        // The last question is the one remembered, hence the name from the second group. It is
        // asked with the .fxl2 ending although the project says .fxl.
        QCOMPARE(g_asked, QStringLiteral("..\\..\\..\\etc\\passwd.fxl2"));
    }

    void noQuestionWhileTheLockIsHeld()
    {
        const QByteArray xml = "<SHWFILE><PATCH><FIXTURES><LIBRARY NAME=\"Gone.fxl\"/><FIXTURE/></FIXTURES></PATCH></SHWFILE>";
        CShow show;
        QXmlStreamReader reader(xml);
        // Held until the end of the test and so during the whole load. The loader then has to do
        // without the question and drop the group.
        QTimerLocker locker(QStringLiteral("test"));
        // Must be set up before the load. Qt Test fails the test if the announced warning does not
        // appear, so this checks the message as well as hiding it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not asked while the process lock is held")));
        QVERIFY(show.LoadFile(&reader));
        QCOMPARE(g_asked, QString());
        QCOMPARE(show.getNumberOfFixtures(), 0);
    }

    void hostileProjects_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("fixtures");
        QTest::addColumn<int>("selections");
        // PROFILE stands for an embedded profile of 3 channels.
        QTest::newRow("huge counts") << QByteArray("<PATCH NBFIXTURE=\"999999999999999999999\"><FIXTURES>PROFILE"
                                                   "<FIXTURE ADDRESS=\"1\" UNIVERS=\"2\" INDEX=\"-7\"/></FIXTURES></PATCH>"
                                                   "<BEAMSELECTION><BEAMS NB=\"4294967296\" NAME=\"x\"/></BEAMSELECTION>")
                                     << true << 1 << 1;
        QTest::newRow("bad universes and addresses")
            << QByteArray("<PATCH><FIXTURES>PROFILE<FIXTURE ADDRESS=\"600\" UNIVERS=\"3\"/>"
                          "<FIXTURE ADDRESS=\"2\" UNIVERS=\"-1\"/><FIXTURE ADDRESS=\"70000\" UNIVERS=\"99999\"/></FIXTURES></PATCH>")
            << true << 3 << 0;
        // A fixture takes its profile from the library element before it in the group; with none
        // there, it is dropped and the load goes on.
        QTest::newRow("fixtures before any profile") << QByteArray("<PATCH><FIXTURES><FIXTURE ADDRESS=\"1\"/></FIXTURES></PATCH>")
                                                     << true << 0 << 0;
        QTest::newRow("damaged embedded profile")
            << QByteArray("<PATCH><FIXTURES><FXLLIBRARY NAME=\"x\"><FXLMODES FXLNBMODE=\"2\"/></FXLLIBRARY>"
                          "<FIXTURE ADDRESS=\"1\"/></FIXTURES></PATCH>")
            << true << 0 << 0;
        // Reported as failed; what was read before the damage stays.
        QTest::newRow("truncated document") << QByteArray("<PATCH><FIXTURES>PROFILE<FIXTURE ADDRESS=\"1\"/><FIXTURE ADDR")
                                            << false << 1 << 0;
        QTest::newRow("old fixture group does not swallow the rest")
            << QByteArray("<FIXTUREGROUP><GROUP NAME=\"old\"/></FIXTUREGROUP>"
                          "<PATCH><FIXTURES>PROFILE<FIXTURE ADDRESS=\"1\"/></FIXTURES></PATCH>")
            << true << 1 << 0;
        // The selection itself is kept, though none of its beams can be found.
        QTest::newRow("selection of unknown fixtures")
            << QByteArray("<BEAMSELECTION><BEAMS NAME=\"a\"><BEAM FIXTURE=\"nope\" BEAMID=\"0\"/></BEAMS></BEAMSELECTION>")
            << true << 0 << 1;
    }
    void hostileProjects()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(int, fixtures);
        QFETCH(int, selections);
        std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("Embedded.fxl2"), 3));
        const QByteArray profileXml = written([&](QXmlStreamWriter &w) { p->writeLibrary(w, true); });
        const int from = profileXml.indexOf("<FXLLIBRARY");
        const int to = profileXml.lastIndexOf("</SHWFILE>");
        // Cuts the library element out of the written document, from its start tag up to the
        // closing root tag, and puts it in place of the marker word.
        body.replace("PROFILE", profileXml.mid(from, to - from));
        CShow show;
        // The rows that should succeed get the closing root tag; the truncated one must stay open,
        // so ok decides both the input and the expected result.
        QXmlStreamReader reader("<SHWFILE>" + body + (ok ? "</SHWFILE>" : ""));
        QCOMPARE(show.LoadFile(&reader), ok);
        QCOMPARE(show.getNumberOfFixtures(), fixtures);
        QCOMPARE(show.getNumberOfBeamSelections(), selections);
        for (CFixture *f : *show.getFixtures()) {
            // Whatever the project claimed, a loaded fixture has an address of at most 512 and a
            // universe from 1 to 255.
            QVERIFY(f->getAddress()->getAddress() <= 512);
            QVERIFY(f->getAddress()->getUniverse() >= 1 && f->getAddress()->getUniverse() <= 255);
        }
    }

    void selection()
    {
        CShow show;
        std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("Duo.fxl2"), 1, 2));
        CDmxFixture *a = patched(show, p.get(), 1);
        CDmxFixture *b = patched(show, p.get(), 2);
        show.selectBeam(a->getBeam(1));
        show.selectBeam(a->getBeam(1));
        CFixtureBeamSelections more(QList<CFixtureBeam *>{b->getBeam(0), b->getBeam(1)});
        show.selectBeams(&more);
        // The beam selected twice counts once, and the two beams of b make 3.
        QCOMPARE(show.getSelectedBeams().count(), 3);
        QVERIFY(show.isBeamSelected(b->getBeam(1)));
        QVERIFY(!show.isBeamSelected(a->getBeam(0)));
        QCOMPARE(show.getSelectedFixtures(), (QList<CFixture *>{a, b}));
        // Both fixtures share one profile, which is listed once.
        QCOMPARE(show.getSelectedProfiles(), (QList<CFXLFixture *>{p.get()}));
        // A fixture leaving the patch leaves the working selection too.
        show.DeleteFixture(b);
        QCOMPARE(show.getSelectedBeams().count(), 1);
        QCOMPARE(show.getSelectedFixtures(), (QList<CFixture *>{a}));
        show.clearSelection();
        QVERIFY(show.getSelectedBeams().isEmpty());
        QVERIFY(show.getSelectedFixtures().isEmpty());
        QVERIFY(show.getSelectedProfiles().isEmpty());
        show.DeleteFixture(a);
        delete a;
        delete b;
    }

    void renderFixtureBeams_data()
    {
        QTest::addColumn<int>("lamps");
        QTest::newRow("on this thread") << 20;
        // The threshold itself is the smallest number that goes to the pool, so the two rows cover
        // both ways of rendering, and their results must agree.
        QTest::newRow("on the pool") << CShow::kRenderInParallelFrom;
    }
    void renderFixtureBeams()
    {
        QFETCH(int, lamps);
        CShow show;
        std::unique_ptr<CFXLFixture> p(dimmerProfile(QStringLiteral("Lamp.fxl2"), 1, 3));
        std::unique_ptr<CFXLFixture> hidden(dimmerProfile(QStringLiteral("Truss.fxl2"), 1));
        hidden->fixtureType = 8;
        QList<CFixture *> owned;
        // 500 lamps per universe: lamp 499 gets address 500 in universe 1 and lamp 500 gets
        // address 1 in universe 2. Address 505 is thus left free for the truss.
        for (int i = 0; i < lamps; ++i)
            owned << patched(show, p.get(), 1 + i % 500, 1 + i / 500);
        CDmxFixture *truss = patched(show, hidden.get(), 505);
        owned << truss;
        for (int i = 0; i < lamps; ++i)
            show.getLiveData(owned.at(i))->setIntensity(i % 2 ? 1.0f : 0.0f);
        // The truss is at full intensity, so its missing colour can come from its fixture type
        // alone and not from being dark.
        show.getLiveData(truss)->setIntensity(1.0f);
        show.RenderFixtureBeams();
        // Rendering must have released the process lock again by the time it returns.
        QVERIFY(!QTimerLocker::isHeldByCurrentThread());
        for (int i = 0; i < lamps; ++i) {
            for (CFixtureBeam *beam : owned.at(i)->getBeams())
                QCOMPARE(beam->getColor(), i % 2 ? QColor(Qt::white) : QColor(Qt::black));
        }
        // The beam still has the invalid colour it started with, which differs from the black of a
        // lamp that was rendered dark.
        QCOMPARE(truss->getBeam(0)->getColor(), QColor()); // never rendered
        show.DeleteFixtures(owned);
        qDeleteAll(owned);
    }
};

SHOW_TEST_MAIN(TestCShow)
#include "tst_cshow.moc"
