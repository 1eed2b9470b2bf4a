/*
 * Runs the undo commands that add, copy, delete and re-address fixtures, and those that add or
 * delete universes, against a show that records area updates. Most tests prepare a patch, pass a
 * command to a common helper that pushes, undoes and redoes it while comparing textual snapshots
 * of the show, and then check addresses, ownership and messages. Fixtures change hands between
 * command and show, so the order in which stack, fixtures, areas and show are torn down matters.
 * The universe limit, the undo stack and the recorded messages are shared by the tests and are
 * reset before each one.
 */
#include <QtTest>

#include "AddDmxFixtureCommand.h"
#include "AddLedPixelFixtureCommand.h"
#include "AddUniversCommand.h"
#include "CArea.h"
#include "CDmxAddr.h"
#include "CDmxFixture.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CLedPixelAddr.h"
#include "CLedPixelFixture.h"
#include "CShowArchi.h"
#include "ChangeDmxFixtureAddressCommand.h"
#include "DeleteDmxFixtureCommand.h"
#include "DeleteUniversCommand.h"
#include "QtKvlCore.h"
#include "QtKvlCoreBuilder.h"
#include "ShowPatchTestSupport.h"
#include "UndoTestSupport.h"

#include <QUndoStack>
#include <functional>
#include <memory>

using namespace ShowTest;

namespace {

// The controller's choice of fixture class by kind, for the LED-pixel commands.
class KindBuilder : public QtKvlCoreBuilder
{
public:
    // Kind 2 gives an LED-pixel fixture; other kinds fall through to the default builder.
    CFixture *createFixture(CFXLFixture *profile, int kind) override
    {
        if (kind == 2)
            return new CLedPixelFixture(profile);
        return QtKvlCoreBuilder::createFixture(profile, kind);
    }
};

// Replaces the area update with a record of the call, so tests can see which areas a command
// refreshes, how often and in which order. Null areas are recorded too.
class RecordingShow : public CShowArchi
{
public:
    void updateArea(CArea *area) override { updatedAreas << area; }
    QList<CArea *> updatedAreas;
};

// Holds the messages and the lock flag that the tests read. It outlives the single test, so init()
// resets both.
RecordingApp *app()
{
    return RecordingApp::get();
}

// Gives the addresses in list order as "universe:channel", the reverse of the constructor order:
// CDmxAddr(510, 1) is channel 510 of universe 1. An unpatched fixture shows as "-".
QStringList addresses(const QList<CFixture *> &fixtures)
{
    QStringList out;
    for (CFixture *f : fixtures)
        out << f->getAddress()->toString();
    return out;
}

} // namespace

class TestPatchCommands : public QObject
{
    Q_OBJECT

    RecordingShow *show = nullptr;
    // Areas that fixtures still refer to when a test ends. They are freed in cleanup(), after
    // those fixtures.
    QList<CArea *> stageAreas;
    // Fixtures of this profile take up 10 channels and those of the next one 16; the expected
    // addresses are built on these two sizes.
    std::unique_ptr<CFXLFixture> ten;
    std::unique_ptr<CFXLFixture> sixteen;

    // Pushes the command and checks that undo and redo give back exactly
    // the states before and after it.
    void checkUndoRedo(QKvlUndoCommand *command)
    {
        // The push counts as the first redo, so the helper makes three redos and two undos and
        // leaves the command applied. Tests that count updates or messages rely on this. The
        // second round finds commands that use up their saved state in the first.
        const QString before = signature(*show);
        pushUndoCommand(command);
        const QString after = signature(*show);
        undoLast();
        QCOMPARE(signature(*show), before);
        redoLast();
        QCOMPARE(signature(*show), after);
        undoLast();
        QCOMPARE(signature(*show), before);
        redoLast();
        QCOMPARE(signature(*show), after);
        // Covers all five steps: a message shown while the lock was held in any of them fails
        // here.
        QVERIFY(!app()->lockHeldWhileAsked);
    }

private slots:
    // Installed once for the whole run. The LED-pixel commands depend on it to get fixtures of
    // kind 2.
    void initTestCase() { QtKvlCore::instance()->setBuilder(new KindBuilder); }

    void init()
    {
        // A static limit that some tests lower or raise, so each test has to start from the same
        // value.
        CShow::maxUniverse = 10;
        clearUndoStack();
        show = new RecordingShow();
        // Frees the previous test's profile. That is possible because cleanup() has already
        // deleted the fixtures built on it.
        ten.reset(dimmerProfile(QStringLiteral("Ten.fxl2"), 10, 2));
        sixteen.reset(dimmerProfile(QStringLiteral("Sixteen.fxl2"), 16));
        app()->messages.clear();
        app()->lockHeldWhileAsked = false;
    }
    void cleanup()
    {
        clearUndoStack(); // commands owning fixtures delete them now
        // A copy of the list, because the show's own list is emptied by the next call.
        // DeleteFixtures() only takes the fixtures out of the show; deleting them is a separate
        // step.
        const QList<CFixture *> rest = show->getFixtures()->toList();
        show->DeleteFixtures(rest);
        qDeleteAll(rest);
        // Areas outlive the fixtures that name them.
        qDeleteAll(stageAreas);
        // Without this the next cleanup would delete the same areas again.
        stageAreas.clear();
        // The show is released through the class that tracks the current one, so the member is
        // merely set to null afterwards.
        CShow::destroyCurrent();
        show = nullptr;
    }

    // className() gives the nearest class that declares Q_OBJECT. The LED-pixel command and the
    // plain delete command therefore report their base class, while the DMX variants report their
    // own name.
    void classNamesForMerging()
    {
        const CDmxAddr none;
        // These commands are local objects and are not pushed, as the undo stack would take
        // ownership and delete them. Empty fixture lists have to be accepted by the constructors.
        AddDmxFixtureCommand addDmx(ten.get(), none, 1, 1);
        AddLedPixelFixtureCommand addLed(ten.get(), CLedPixelAddr::noAddress(), 1, 1);
        DeleteFixtureCommand del({});
        DeleteDmxFixtureCommand delDmx({});
        AddUniversCommand addU(1);
        DeleteUniversCommand delU(0);
        ChangeDmxFixtureAddressCommand change({}, 1, 0, false);
        QCOMPARE(addDmx.metaObject()->className(), "AddDmxFixtureCommand");
        QCOMPARE(addLed.metaObject()->className(), "QKvlUndoCommand");
        QCOMPARE(del.metaObject()->className(), "QKvlUndoCommand");
        QCOMPARE(delDmx.metaObject()->className(), "DeleteDmxFixtureCommand");
        QCOMPARE(addU.metaObject()->className(), "AddUniversCommand");
        QCOMPARE(delU.metaObject()->className(), "DeleteUniversCommand");
        QCOMPARE(change.metaObject()->className(), "ChangeDmxFixtureAddressCommand");
        QCOMPARE(addDmx.text(), QStringLiteral("Add ten"));
        QCOMPARE(delDmx.text(), QStringLiteral("Delete Fixture(s)"));
        QCOMPARE(delU.text(), QStringLiteral("Delete universe"));
        QCOMPARE(change.text(), QStringLiteral("Change Fixture(s) Address"));
    }

    // The fixtures are created in the constructor and belong to the command until it is applied;
    // then the show has them. Indices run up from 11, and the colour index is the index modulo 8,
    // so 11, 12 and 13 give 3, 4 and 5.
    void addUnpatchedFromProfile()
    {
        CountingView view;
        auto *command = new AddDmxFixtureCommand(ten.get(), CDmxAddr::noAddress(), 11, 3, nullptr, &view);
        QVERIFY(command->ownsFixtures());
        const QList<CFixture *> made = command->getFixtures();
        QCOMPARE(made.size(), 3);
        checkUndoRedo(command);
        // Three redos and two undos in the helper, with one update for each.
        QCOMPARE(view.updates, 5);
        QCOMPARE(show->getNumberOfFixtures(), 3);
        QVERIFY(!command->ownsFixtures());
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(made.at(i)->getName(), QStringLiteral("ten"));
            QCOMPARE(made.at(i)->getIndex(), quint32(11 + i));
            QCOMPARE(int(made.at(i)->getColorIndex()), (11 + i) % 8);
            QVERIFY(!made.at(i)->isPatched());
        }
        QVERIFY(app()->messages.isEmpty());
    }

    // Ten channels from 510 would end at 519, past the 512 of a universe. The first fixture
    // therefore starts at 2:1, and the second follows at 2:11.
    void addFromProfileCarriesIntoNextUniverse()
    {
        auto *command = new AddDmxFixtureCommand(ten.get(), CDmxAddr(510, 1), 1, 2);
        checkUndoRedo(command);
        QCOMPARE(addresses(command->getFixtures()), (QStringList{"2:1", "2:11"}));
    }

    // The two fixtures in place cover channels 1 to 16 and 25 to 40. The gap from 17 to 24 has 8
    // channels, too few for 10, so the new ones start at 41.
    void addFromProfileFindsFreeChannels()
    {
        patched(*show, sixteen.get(), 1);
        patched(*show, sixteen.get(), 25);
        auto *command = new AddDmxFixtureCommand(ten.get(), CDmxAddr(1, 1), 1, 3);
        checkUndoRedo(command);
        QCOMPARE(addresses(command->getFixtures()), (QStringList{"1:41", "1:51", "1:61"}));
        QVERIFY(app()->messages.isEmpty());
    }

    // Starts in the last allowed universe. 512 channels hold 51 fixtures of 10 with 2 channels
    // left over, so 51 of the 60 requested are made.
    void addFromProfileRunsOutOfUniverses()
    {
        CShow::maxUniverse = 2;
        CountingView view;
        auto *command = new AddDmxFixtureCommand(ten.get(), CDmxAddr(1, 2), 1, 60, nullptr, &view);
        QCOMPARE(command->getFixtures().size(), 51);
        pushUndoCommand(command);
        // Told once, after the lock was released.
        QCOMPARE(app()->messages, QStringList{"Error: Not enough free addresses to insert all fixtures"});
        QVERIFY(!app()->lockHeldWhileAsked);
        undoLast();
        redoLast();
        // Still the one message from the push: a repeated redo must not report the shortage again.
        QCOMPARE(app()->messages.size(), 1);
        QCOMPARE(show->getNumberOfFixtures(), 51);
    }

    // Copies come in two orders. Without an address, all copies of one source stand together (ten,
    // ten, sixteen, sixteen); with an address, whole sets follow each other (ten, sixteen, ten,
    // sixteen).
    void duplicates()
    {
        // Allocated rather than local, because the copies refer to the area until cleanup()
        // deletes them.
        stageAreas.append(new CArea(show, QStringLiteral("Stage")));
        CArea &area = *stageAreas.last();
        CDmxFixture *first = patched(*show, ten.get(), 1, 1, 1);
        CDmxFixture *second = patched(*show, sixteen.get(), 11, 1, 2);
        first->setName(QStringLiteral("Left"));
        first->setArea(&area);
        first->setPosition(QPoint(10, 10));
        first->getChannel(3)->setFade(false);
        first->getChannel(4)->setDimmer(false);
        // Starts from the current params, so the name and position set above are kept when the
        // record is written back.
        CFixtureParams p = first->getParams();
        p.shape = 2;
        p.invertTilt = true;
        first->setParams(p);
        first->setControlPoints({QPointF(1, 2)});

        auto *unplaced = new AddDmxFixtureCommand({first, second}, CDmxAddr::noAddress(), 20, 2);
        const QList<CFixture *> copies = unplaced->getFixtures();
        QCOMPARE(copies.size(), 4);
        QCOMPARE(copies.at(0)->getFXLFixture(), ten.get());
        QCOMPARE(copies.at(1)->getFXLFixture(), ten.get());
        QCOMPARE(copies.at(2)->getFXLFixture(), sixteen.get());
        CFixture *copy = copies.at(0);
        QCOMPARE(copy->getName(), QStringLiteral("Left"));
        // The copy is moved by 20 in both directions from the source at (10, 10).
        QCOMPARE(copy->getPosition(), QPoint(30, 30));
        QCOMPARE(copy->getArea(), &area);
        QCOMPARE(copy->getShape(), 2);
        QVERIFY(copy->isTiltInverted());
        QCOMPARE(copy->getControlPoints(), first->getControlPoints());
        QVERIFY(!copy->getChannel(3)->isFade());
        QVERIFY(!copy->getChannel(4)->isDimmer());
        QVERIFY(!copy->isPatched());
        // Indices continue through the whole list of copies, from 20 to 23, and do not restart for
        // the second source.
        QCOMPARE(copy->getIndex(), 20u);
        QCOMPARE(copies.at(3)->getIndex(), 23u);
        checkUndoRedo(unplaced);

        auto *placed = new AddDmxFixtureCommand({first, second}, CDmxAddr(100, 1), 30, 2);
        const QList<CFixture *> placedCopies = placed->getFixtures();
        QCOMPARE(placedCopies.size(), 4);
        QCOMPARE(placedCopies.at(0)->getFXLFixture(), ten.get());
        QCOMPARE(placedCopies.at(1)->getFXLFixture(), sixteen.get());
        QCOMPARE(placedCopies.at(2)->getFXLFixture(), ten.get());
        // Each copy starts where the one before it ends: 100 + 10 = 110, 110 + 16 = 126, 126 + 10
        // = 136.
        QCOMPARE(addresses(placedCopies), (QStringList{"1:100", "1:110", "1:126", "1:136"}));
        checkUndoRedo(placed);
    }

    // The fixtures are unpatched when created, although an address is passed in. Kind 2 has to
    // hold for new fixtures as well as for copies of an existing one.
    void ledPixelFixtures()
    {
        auto *command = new AddLedPixelFixtureCommand(ten.get(), CLedPixelAddr(5, 1), 1, 2);
        QCOMPARE(command->text(), QString());
        QCOMPARE(command->getFixtures().size(), 2);
        QCOMPARE(command->getFixtures().first()->getKind(), 2);
        QVERIFY(!command->getFixtures().first()->isPatched());
        checkUndoRedo(command);
        auto *copies = new AddLedPixelFixtureCommand({command->getFixtures().first()}, CLedPixelAddr(5, 1), 7, 3);
        QCOMPARE(copies->getFixtures().size(), 3);
        QCOMPARE(copies->getFixtures().last()->getKind(), 2);
        checkUndoRedo(copies);
    }

    // The beams of a and b lie around the one beam of c, with group numbers out of order. Undo has
    // to put each entry back at its old place with its old group, not append it at the end.
    void deleteRestoresSelectionsExactly()
    {
        CDmxFixture *a = patched(*show, ten.get(), 1);
        CDmxFixture *b = patched(*show, ten.get(), 11);
        CDmxFixture *c = patched(*show, ten.get(), 21);
        auto *named = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Line"));
        named->addBeam(a->getBeam(1), 3);
        named->addBeam(c->getBeam(0), 9);
        named->addBeam(b->getBeam(0), 4);
        named->addBeam(a->getBeam(0), 2);
        show->insertBeamSelection(named, -1);
        // Taken before the deletion, to be compared with the state after undo.
        const auto entries = named->getEntries();
        const quint16 highest = named->getHighestGroup();
        show->updatedAreas.clear(); // patching told the show about the (null) area

        auto *command = new DeleteDmxFixtureCommand({a, b});
        checkUndoRedo(command);
        // The helper ends with the deletion applied, so only the beam of c remains.
        QCOMPARE(named->getEntries().size(), 1);
        undoLast();
        QCOMPARE(named->getEntries(), entries);
        QCOMPARE(named->getHighestGroup(), highest);
        QVERIFY(show->updatedAreas.isEmpty()); // no area, nothing to update
    }

    // Giving a fixture twice counts it once, and an area shared by several fixtures is listed and
    // updated once. While the deletion is applied the command owns the fixtures, so clearing the
    // stack deletes them.
    void deleteUpdatesAreasAndOwnsFixtures()
    {
        // May be a local here, because both fixtures are gone before the function returns.
        CArea stage(show, QStringLiteral("Stage"));
        CDmxFixture *a = patched(*show, ten.get(), 1);
        CDmxFixture *b = patched(*show, ten.get(), 11);
        a->setArea(&stage);
        b->setArea(&stage);
        // Copied now, since a is deleted by the time the lookup is made.
        const QString uuid = a->getUuid();
        show->updatedAreas.clear(); // patching told the show about the (null) area
        auto *command = new DeleteFixtureCommand({a, b, a});
        QCOMPARE(command->getFixtures().size(), 2);
        QCOMPARE(command->getAreas(), QList<CArea *>{&stage});
        pushUndoCommand(command);
        QCOMPARE(show->updatedAreas, QList<CArea *>{&stage});
        QVERIFY(command->ownsFixtures());
        QCOMPARE(show->getNumberOfFixtures(), 0);
        clearUndoStack(); // the deletion is final now
        QCOMPARE(QKvlUuidManager::findObject(uuid), nullptr);
    }

    // A fixture the show does not contain is left out of the command. This one is a local object,
    // so a command that took ownership of it would delete stack memory when the stack is cleared.
    void deleteIgnoresFixturesOutsideThePatch()
    {
        CDmxFixture stray(ten.get());
        auto *command = new DeleteFixtureCommand({&stray});
        QVERIFY(command->getFixtures().isEmpty());
        pushUndoCommand(command);
        clearUndoStack(); // must not delete the stray fixture
        QCOMPARE(stray.getNumberOfChannels(), 10);
    }

    // Adding raises the count from 1 to 2 and undo takes it back. The outputs must cover the new
    // universe too, but there may be more of them than universes.
    void addUniverse()
    {
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        pushUndoCommand(new AddUniversCommand(1));
        QCOMPARE(CShow::getNumberOfUniverses(), 2);
        QCOMPARE(show->getDmxOutputs().count() >= 2, true);
        undoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        // Undoing with a single universe left keeps it.
        clearUndoStack();
        auto *command = new AddUniversCommand(1);
        pushUndoCommand(command);
        // Takes the added universe away without the command knowing, so the undo below finds only
        // one left.
        show->setNumberOfUniverses(1);
        undoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
    }

    // The argument counts from 0, so 0 deletes universe 1. Its fixture is removed, and fixtures in
    // higher universes move down by one with their channel unchanged: 2:5 becomes 1:5 and 3:500
    // becomes 2:500.
    void deleteUniverse()
    {
        show->setNumberOfUniverses(3);
        CDmxFixture *first = patched(*show, ten.get(), 1, 1);
        CDmxFixture *second = patched(*show, ten.get(), 5, 2);
        CDmxFixture *third = patched(*show, sixteen.get(), 500, 3);
        const QString uuid = first->getUuid();
        auto *command = new DeleteUniversCommand(0);
        QCOMPARE(command->getRemovedFixtures(), QList<CFixture *>{first});
        QCOMPARE(command->getMovedFixtures(), (QList<CFixture *>{second, third}));
        checkUndoRedo(command);
        QCOMPARE(CShow::getNumberOfUniverses(), 2);
        QCOMPARE(addresses({second, third}), (QStringList{"1:5", "2:500"}));
        QVERIFY(!show->containsFixture(first));
        QVERIFY(command->ownsRemovedFixtures());
        undoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        QCOMPARE(addresses({first, second, third}), (QStringList{"1:1", "2:5", "3:500"}));
        // Ownership depends on the state: only while the deletion is applied does clearing the
        // stack delete the removed fixture.
        redoLast();
        clearUndoStack(); // the removed fixture goes with the command
        QCOMPARE(QKvlUuidManager::findObject(uuid), nullptr);
    }

    // An index with no universe behind it changes nothing. Deleting the only universe removes its
    // fixtures but leaves the count at 1, and undo brings the fixtures back.
    void deleteLastUniverseAndMissingUniverse()
    {
        CDmxFixture *only = patched(*show, ten.get(), 1, 1);
        auto *missing = new DeleteUniversCommand(5);
        QVERIFY(missing->getRemovedFixtures().isEmpty());
        checkUndoRedo(missing);
        QVERIFY(show->containsFixture(only));
        auto *last = new DeleteUniversCommand(0);
        checkUndoRedo(last);
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        QVERIFY(!show->containsFixture(only));
        undoLast();
        QVERIFY(show->containsFixture(only));
    }

    // Channel 0 means unpatched, even though the address names universe 1. Such a fixture is
    // neither removed with that universe nor listed as moved.
    void deleteUniverseLeavesUnpatchedFixtures()
    {
        show->setNumberOfUniverses(2);
        CDmxFixture *inFirst = patched(*show, ten.get(), 1, 1);
        CDmxFixture *inSecond = patched(*show, ten.get(), 30, 2);
        CDmxFixture *unpatched = patched(*show, ten.get(), 0, 1);
        auto *command = new DeleteUniversCommand(0);
        QCOMPARE(command->getRemovedFixtures(), QList<CFixture *>{inFirst});
        QCOMPARE(command->getMovedFixtures(), QList<CFixture *>{inSecond});
        checkUndoRedo(command);
        QVERIFY(show->containsFixture(unpatched));
        QVERIFY(!unpatched->isPatched());
        QVERIFY(!show->containsFixture(inFirst));
    }

    // Fixtures a and c are in the deleted universe, b and d move down. Their beams alternate in
    // both selections, so an undo that merely appended the removed ones would change the order and
    // fail the helper's comparison.
    void undoingUniverseDeletionRestoresSelections()
    {
        show->setNumberOfUniverses(3);
        CDmxFixture *a = patched(*show, ten.get(), 1, 1);
        CDmxFixture *b = patched(*show, ten.get(), 1, 2);
        CDmxFixture *c = patched(*show, ten.get(), 20, 1);
        CDmxFixture *d = patched(*show, ten.get(), 5, 3);
        auto *front = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Front"));
        front->addBeam(b->getBeams().at(0), 1);
        front->addBeam(a->getBeams().at(1), 2);
        front->addBeam(d->getBeams().at(0), 2);
        front->addBeam(c->getBeams().at(0), 7);
        front->addBeam(a->getBeams().at(0), 3);
        auto *back = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Back"));
        back->addBeam(c->getBeams().at(1), 4);
        back->addBeam(b->getBeams().at(1), 1);
        show->insertBeamSelection(front, -1);
        show->insertBeamSelection(back, -1);
        // Order and groups of every selection come back, not the deleted
        // beams appended with new numbers.
        checkUndoRedo(new DeleteUniversCommand(0));
        // The deletion is applied at this point and the beam with group 7 is gone, yet the highest
        // group number does not drop.
        QCOMPARE(front->getHighestGroup(), quint16(7));
    }

    // At the limit the command adds nothing, so its undo must not take a universe away. The
    // fixture in universe 3 would show such a loss. A second redo and undo must not change that
    // either.
    void addUniverseAtTheMaximumUndoesNothing()
    {
        CShow::maxUniverse = 3;
        show->setNumberOfUniverses(3);
        CDmxFixture *last = patched(*show, ten.get(), 1, 3);
        pushUndoCommand(new AddUniversCommand(3));
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        undoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        QVERIFY(last->isPatched());
        redoLast();
        undoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        // Below the maximum it still adds and removes its own universe.
        show->setNumberOfUniverses(2);
        pushUndoCommand(new AddUniversCommand(2));
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        undoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 2);
    }

    // A patch saved under a high limit is loaded under a lower one. A fixture whose universe
    // equals the limit keeps its address; one above it is still loaded, but unpatched.
    void fixturesAboveTheMaximumLoadUnpatched_data()
    {
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("staysPatched");
        QTest::newRow("at the maximum") << 4 << 4 << true;
        QTest::newRow("above the maximum") << 5 << 4 << false;
        QTest::newRow("far above") << 200 << 4 << false;
    }
    void fixturesAboveTheMaximumLoadUnpatched()
    {
        QFETCH(int, universe);
        QFETCH(int, maximum);
        QFETCH(bool, staysPatched);
        // Raised so that the fixture can be placed and saved even in universe 200; the limit under
        // test is set just before loading.
        CShow::maxUniverse = 255;
        show->setNumberOfUniverses(universe);
        CDmxFixture *fixture = patched(*show, ten.get(), 7, universe);
        const QString uuid = fixture->getUuid();
        const QByteArray xml = written([&](QXmlStreamWriter &w) { show->SavePatch(&w); });
        // Removal and deletion are separate steps. Both are needed so that the fixture found after
        // loading can only come from the XML.
        show->DeleteFixture(fixture);
        delete fixture;

        CShow::maxUniverse = quint16(maximum);
        app()->messages.clear();
        QXmlStreamReader reader(xml);
        // The show's own reading of the patch (the scene show reads more).
        QVERIFY(show->CShow::LoadFile(&reader));
        QCOMPARE(show->getNumberOfFixtures(), 1);
        CFixture *loaded = show->GetFixtureByIndex(0);
        // Same identity as before saving, whether or not the address could be kept.
        QCOMPARE(loaded->getUuid(), uuid);
        QCOMPARE(loaded->isPatched(), staysPatched);
        if (staysPatched) {
            QCOMPARE(loaded->getAddress()->toString(), QStringLiteral("%1:7").arg(universe));
            QVERIFY(app()->messages.isEmpty());
        } else {
            QCOMPARE(loaded->getAddress()->getAddress(), quint16(0));
            QCOMPARE(app()->messages.size(), 1);
            // The text has to name the limit, for example "above 4".
            QVERIFY2(app()->messages.first().contains(QStringLiteral("above %1").arg(maximum)),
                     qPrintable(app()->messages.first()));
        }
    }

    void changeAddress_data()
    {
        QTest::addColumn<int>("channelOffset");
        QTest::addColumn<int>("universeOffset");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("warnings");
        // Fixtures: 16 channels at 1:497 and 1:1, 10 channels at 1:17; a
        // 10-channel blocker at 2:6 and an unpatched fixture.
        QTest::newRow("carry into next universe, blocked")
            << 20 << 0 << false << QStringList{"2:16", "1:21", "1:37", "-"} << 0;
        // 497 + 20 = 517 is 5 past the end of the universe, hence 2:5. Its 16 channels cover 5 to
        // 20 and hit the blocker at 6 to 15. Forced, the fixture stays there; unforced, as in the
        // row before, it moves on to 2:16.
        QTest::newRow("carry, forced onto the blocker")
            << 20 << 0 << true << QStringList{"2:5", "1:21", "1:37", "-"} << 0;
        QTest::newRow("universe offset") << 0 << 2 << false << QStringList{"3:497", "3:1", "3:17", "-"} << 0;
        // Universe 21 exceeds the limit of 10, so the fixtures stay where they are and no warning
        // is given.
        QTest::newRow("beyond the highest universe") << 0 << 20 << false << QStringList{"1:497", "1:1", "1:17", "-"} << 0;
        // Channel 1 - 5 does not exist, so the second fixture stays and still covers 1 to 16. The
        // third aims at 12, which is taken, and ends up at 17 again; only the first moves.
        QTest::newRow("before the first channel") << -5 << 0 << false << QStringList{"1:492", "1:1", "1:17", "-"} << 0;
        // The second fixture aims at 2:1 but meets the blocker at 6 to 15, and the third takes 17
        // to 26. The first free run of 16 channels starts at 27.
        QTest::newRow("searched in the target universe")
            << 0 << 1 << false << QStringList{"2:497", "2:27", "2:17", "-"} << 0;
        // 497 + 490 = 987 gives 2:475, and 1 + 490 gives 1:491. The third would start at 507 and
        // end at 516, beyond 512, so it keeps its address and a warning is shown.
        QTest::newRow("no room left") << 490 << 0 << false << QStringList{"2:475", "1:491", "1:17", "-"} << 1;
    }
    void changeAddress()
    {
        QFETCH(int, channelOffset);
        QFETCH(int, universeOffset);
        QFETCH(bool, force);
        QFETCH(QStringList, after);
        QFETCH(int, warnings);
        CDmxFixture *high = patched(*show, sixteen.get(), 497, 1);
        CDmxFixture *low = patched(*show, sixteen.get(), 1, 1);
        CDmxFixture *mid = patched(*show, ten.get(), 17, 1);
        // The blocker is not part of the moved list, so its channels stay occupied.
        patched(*show, ten.get(), 6, 2);
        auto *unpatched = new CDmxFixture(ten.get());
        show->AddFixture(unpatched);
        const QList<CFixture *> moving{high, low, mid, unpatched};
        const QStringList before = addresses(moving);
        auto *command = new ChangeDmxFixtureAddressCommand(moving, channelOffset, universeOffset, force);
        checkUndoRedo(command);
        QCOMPARE(addresses(moving), after);
        QCOMPARE(app()->messages.size(), 3 * warnings); // told at each of the three redos
        undoLast();
        QCOMPARE(addresses(moving), before); // back exactly, forced or not
        // The show must also be sorted again after undo: no fixture may compare as lower than the
        // one before it.
        for (int i = 1; i < show->getNumberOfFixtures(); ++i)
            QVERIFY(!CShow::compareFixtures(show->GetFixtureByIndex(i), show->GetFixtureByIndex(i - 1)));
    }

    // Pure arithmetic, with no show or free-channel search involved: a channel past 512 carries
    // into the next universe, and the universe offset is added on top. 508 + 10 = 518 gives
    // channel 6 of universe 2, or of universe 3 with an offset of 1.
    void shiftedAddresses_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("universeOffset");
        QTest::addColumn<QString>("result");
        QTest::newRow("508 + 10") << 508 << 1 << 10 << 0 << "2:6";
        QTest::newRow("508 + 10, one universe up") << 508 << 1 << 10 << 1 << "3:6";
        // 3 - 5 = -2 borrows 512 from the universe below: channel 510 of universe 1.
        QTest::newRow("back over the edge") << 3 << 2 << -5 << 0 << "1:510";
        // No universe lies below the first, so the result is 0:1 and not a carried channel number.
        QTest::newRow("before channel 1") << 3 << 1 << -5 << 0 << "0:1";
    }
    void shiftedAddresses()
    {
        QFETCH(int, channel);
        QFETCH(int, universe);
        QFETCH(int, offset);
        QFETCH(int, universeOffset);
        QFETCH(QString, result);
        // Brace initialisation does not allow narrowing from int, hence the explicit casts.
        const CDmxAddr from{quint16(channel), quint8(universe)};
        QCOMPARE(ChangeDmxFixtureAddressCommand::shiftedAddress(from, offset, universeOffset).toString(), result);
    }
};

// The moc output of the support header and of this test class is compiled in through the includes
// below.
SHOW_TEST_MAIN(TestPatchCommands)
#include "moc_UndoTestSupport.cpp"
#include "tst_patchcommands.moc"
