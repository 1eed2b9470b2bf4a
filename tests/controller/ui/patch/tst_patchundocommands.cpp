// The patch commands: automatic placement from a start address, moves,
// unpatching, universes and buses; every undo gives back exactly the state
// before, and the DMX bytes follow the patch through a save and a reload.

#include <QTemporaryDir>
#include <QtTest>

#include "KvlUndoStack.h"
#include "QTimerLocker.h"
#include "PatchTestSupport.h"

#include "AddDaliBusCommand.h"
#include "AddLedPixelBusCommand.h"
#include "DeleteDaliBusCommand.h"
#include "DeleteLedPixelBusCommand.h"
#include "PatchFixtureCommand.h"
#include "RePatchFixtureCommand.h"
#include "RemoveUniverseCommand.h"
#include "UnpatchFixtureCommand.h"

using PatchTest::Rig;

// Drives each patch command through the shared undo stack and reads the result off the fixtures.
// Most tests follow one path: a Rig supplies a project and its fixtures, rig.state() is taken as a
// snapshot, the command is pushed, and undo has to bring the same snapshot back. The snapshot must
// be taken after the setup is complete, or undo would be compared with a state that never stood
// before the command. The _data slots supply the rows for the test of the same name.
class TestPatchUndoCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each data row. The stack is not part of the
    // Rig, so a command left on it would be what undoLast() reaches in the next row.
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    // Unpatched fixtures of the given widths placed from a start address;
    // "taken" fixtures stay patched where they are; "-" marks a fixture left
    // unpatched.
    void patchFromStart_data()
    {
        QTest::addColumn<QList<int>>("taken");       // channels, address, universe triples
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("universe");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("universes");
        QTest::newRow("fits from 1:1") << QList<int>{} << QList<int>{3, 3, 3} << 1 << 1
                                       << QStringList{"1:1", "1:4", "1:7"} << 1;
        // A fixture is not split over two universes: 24 channels from 500 would end at 523, so the
        // first moves whole to 2:1 and the next follow at 25 and 49.
        QTest::newRow("24 channels from 1:500 go to universe 2")
            << QList<int>{} << QList<int>{24, 24, 24} << 500 << 1 << QStringList{"2:1", "2:25", "2:49"} << 2;
        QTest::newRow("512 then 8: the second starts universe 2")
            << QList<int>{} << QList<int>{512, 8} << 1 << 1 << QStringList{"1:1", "2:1"} << 2;
        // The taken triple is 4 channels at 1:3, so channels 3 to 6 are occupied. Two channels fit
        // in 1 to 2, four go to 7 to 10, and the last two start at 11.
        QTest::newRow("taken ranges are skipped")
            << QList<int>{4, 3, 1} << QList<int>{2, 4, 2} << 1 << 1 << QStringList{"1:1", "1:7", "1:11"} << 1;
        // 513 channels fit in no universe. The refusal uses up no address either: the third
        // fixture starts at 9, right after the first one's 1 to 8.
        QTest::newRow("a fixture over 512 channels is refused, the rest placed")
            << QList<int>{} << QList<int>{8, 513, 8} << 1 << 1 << QStringList{"1:1", "-", "1:9"} << 1;
        // Two fixtures of 300 channels cannot share 512, so each needs its own universe and the
        // third would need number 101. The universe count rises from 1 to 100 on the way.
        QTest::newRow("nothing past universe 100")
            << QList<int>{} << QList<int>{300, 300, 300} << 1 << 99 << QStringList{"99:1", "100:1", "-"} << 100;
        // The expected count stays 1: a start that places nothing must not add universes.
        QTest::newRow("a start in universe 101 places nothing")
            << QList<int>{} << QList<int>{4} << 1 << 101 << QStringList{"-"} << 1;
    }

    void patchFromStart()
    {
        QFETCH(QList<int>, taken);
        QFETCH(QList<int>, widths);
        QFETCH(int, address);
        QFETCH(int, universe);
        QFETCH(QStringList, expected);
        QFETCH(int, universes);
        Rig rig;
        // Starting from one universe makes the last column show exactly how many the command had
        // to add.
        rig.project->setNumberOfUniverses(1);
        for (int i = 0; i + 2 < taken.size(); i += 3)
            rig.dmx(taken.at(i), taken.at(i + 1), taken.at(i + 2));
        QList<CFixture *> fixtures;
        for (int width : widths)
            fixtures << rig.dmx(width);
        const QStringList before = rig.state();
        // The pointer is kept because unplaced() is read after the push, while the command is
        // still on the stack.
        auto *command = new PatchFixtureCommand(fixtures, address, universe);
        pushUndoCommand(command);
        QStringList got;
        QList<CFixture *> left;
        for (CFixture *f : fixtures) {
            got << PatchTest::addressOf(f);
            // Collected in the order the fixtures were passed in; the list comparison below
            // therefore also checks the order of unplaced().
            if (!f->isPatched())
                left << f;
        }
        QCOMPARE(got, expected);
        QCOMPARE(command->unplaced(), left);
        QCOMPARE(CShow::getNumberOfUniverses(), universes);
        const QStringList done = rig.state();
        undoLast();
        QCOMPARE(rig.state(), before);
        redoLast();
        QCOMPARE(rig.state(), done);
        // The second undo shows that the redo left the command able to go back once more, not just
        // the first execution.
        undoLast();
        QCOMPARE(rig.state(), before);
    }

    void patchRefreshesItsView()
    {
        Rig rig;
        CFixture *f = rig.dmx(4);
        auto *command = new PatchFixtureCommand({f}, 1, 1);
        int updates = 0;
        int unlocked = 0;
        // Connected before the push, because the push already runs the command and sends the first
        // signal. The slot is called directly within the emission, so it sees whether the timer
        // lock is held at that very moment. One signal for the push and one for the undo make two.
        connect(command, &QKvlUndoCommand::updateView, this, [&] {
            ++updates;
            unlocked += QTimerLocker::isHeldByCurrentThread() ? 0 : 1;
        });
        pushUndoCommand(command);
        undoLast();
        QCOMPARE(updates, 2);
        QCOMPARE(unlocked, 0);
    }

    void repatch_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("deltaUniverse");
        QTest::addColumn<QStringList>("expected");
        // The first fixture lands on 17 to 32, which the second is just leaving for 33 to 48.
        // Channels of fixtures that move together must not count as occupied.
        QTest::newRow("into each other's channels") << 16 << 0 << QStringList{"1:17", "1:33"};
        // -0 is the plain integer 0, so this row asks for no move and the addresses stay.
        QTest::newRow("back to the start") << -0 << 0 << QStringList{"1:1", "1:17"};
        QTest::newRow("to the next universe") << 0 << 1 << QStringList{"2:1", "2:17"};
        QTest::newRow("before channel 1: refused") << -1 << 0 << QStringList{"1:1", "1:17"};
        // The first fixture alone would fit at 491 to 506, but the second would cover 507 to 522.
        // One fixture that does not fit keeps both where they are.
        QTest::newRow("past channel 512: refused") << 490 << 0 << QStringList{"1:1", "1:17"};
        // The second fixture would cover 37 to 52 and run into the third one, which repatch() puts
        // on 50 to 57.
        QTest::newRow("onto the third fixture: refused") << 20 << 0 << QStringList{"1:1", "1:17"};
        QTest::newRow("universe 101: refused") << 0 << 100 << QStringList{"1:1", "1:17"};
    }

    void repatch()
    {
        QFETCH(int, delta);
        QFETCH(int, deltaUniverse);
        QFETCH(QStringList, expected);
        Rig rig;
        rig.project->setNumberOfUniverses(2);
        CFixture *a = rig.dmx(16, 1, 1);
        CFixture *b = rig.dmx(16, 17, 1);
        rig.dmx(8, 50, 1);
        const QStringList before = rig.state();
        pushUndoCommand(new RePatchFixtureCommand({a, b}, delta, deltaUniverse, true));
        QCOMPARE((QStringList{PatchTest::addressOf(a), PatchTest::addressOf(b)}), expected);
        // In the refused rows the fixtures have not moved, so undo and redo of such a command must
        // change nothing either.
        const QStringList done = rig.state();
        undoLast();
        QCOMPARE(rig.state(), before);
        redoLast();
        QCOMPARE(rig.state(), done);
        undoLast();
        QCOMPARE(rig.state(), before);
    }

    void unpatchAndUndo()
    {
        Rig rig;
        CFixture *a = rig.dmx(4, 10, 1);
        CFixture *b = rig.dmx(4, 1, 2);
        rig.project->setNumberOfUniverses(2);
        const QStringList before = rig.state();
        // The two fixtures sit in different universes, so undo has to give each its own address
        // and universe back.
        pushUndoCommand(new UnpatchFixtureCommand({a, b}));
        QVERIFY(!a->isPatched() && !b->isPatched());
        undoLast();
        QCOMPARE(rig.state(), before);
        redoLast();
        QVERIFY(!a->isPatched() && !b->isPatched());
        undoLast();
        QCOMPARE(rig.state(), before);
    }

    void removeLastUniverse()
    {
        Rig rig;
        rig.project->setNumberOfUniverses(3);
        CFixture *a = rig.dmx(4, 1, 3);
        CFixture *b = rig.dmx(4, 1, 1);
        // The argument counts from 0: 2 is universe 3, where the first fixture sits. It loses its
        // patch while the one in universe 1 keeps its address.
        pushUndoCommand(new RemoveUniverseCommand(2));
        QCOMPARE(CShow::getNumberOfUniverses(), 2);
        QVERIFY(!a->isPatched());
        QCOMPARE(PatchTest::addressOf(b), QStringLiteral("1:1"));
        undoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        QCOMPARE(PatchTest::addressOf(a), QStringLiteral("3:1"));
    }

    void theLastUniverseStays()
    {
        Rig rig;
        rig.project->setNumberOfUniverses(1);
        CFixture *a = rig.dmx(4, 1, 1);
        // Index 0 is the project's sole universe here, so the command must leave both the count
        // and the patch alone.
        pushUndoCommand(new RemoveUniverseCommand(0));
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        QVERIFY(a->isPatched());
    }

    void deleteDaliBus()
    {
        Rig rig;
        rig.project->setDaliBusCount(3);
        CDaliFixture *g1 = rig.dali(5, 1);
        CDaliFixture *g2 = rig.dali(7, 2);
        CDaliFixture *g3 = rig.dali(9, 3);
        const QStringList before = rig.state();
        // Counted from 0, so this deletes bus 2. Its fixture is unpatched, the one on bus 1 stays,
        // and the one on bus 3 moves down to bus 2 with its address 9 unchanged.
        pushUndoCommand(new DeleteDaliBusCommand(1));
        QCOMPARE(rig.project->getDaliBusCount(), 2);
        // QCOMPARE needs the same type on both sides, hence the cast to quint16.
        QCOMPARE(g1->getAddress()->getUniverse(), quint16(1));
        QVERIFY(!g2->isPatched());
        QCOMPARE(g3->getAddress()->getUniverse(), quint16(2));
        QCOMPARE(g3->getAddress()->getAddress(), quint16(9));
        undoLast();
        QCOMPARE(rig.state(), before);
    }

    void deleteLedPixelBus()
    {
        Rig rig;
        rig.project->setLedPixelBusCount(3);
        CFixture *p1 = rig.ledPixel(1);
        CFixture *p2 = rig.ledPixel(2);
        CFixture *p3 = rig.ledPixel(3);
        const QStringList before = rig.state();
        // Same renumbering as for DALI: index 1 is bus 2, and the fixture of bus 3 closes the gap.
        pushUndoCommand(new DeleteLedPixelBusCommand(1));
        QCOMPARE(rig.project->ledPixelBusCount(), 2);
        QCOMPARE(p1->getAddress()->getUniverse(), quint16(1));
        QVERIFY(!p2->isPatched());
        QCOMPARE(p3->getAddress()->getUniverse(), quint16(2));
        undoLast();
        QCOMPARE(rig.state(), before);
    }

    void busesStopAtTheLimit_data()
    {
        QTest::addColumn<bool>("dali");
        QTest::newRow("DALI") << true;
        QTest::newRow("LED pixel") << false;
    }

    void busesStopAtTheLimit()
    {
        QFETCH(bool, dali);
        Rig rig;
        auto count = [&] { return dali ? rig.project->getDaliBusCount() : rig.project->ledPixelBusCount(); };
        // Makes a new command for each push. The return type is spelled out because the two
        // branches return different pointer types.
        auto add = [&]() -> QKvlUndoCommand * {
            if (dali)
                return new AddDaliBusCommand;
            return new AddLedPixelBusCommand;
        };
        pushUndoCommand(add());
        QCOMPARE(count(), 2);
        undoLast();
        QCOMPARE(count(), 1);
        if (dali)
            rig.project->setDaliBusCount(100);
        else
            rig.project->setLedPixelBusCount(100);
        pushUndoCommand(add());
        QCOMPARE(count(), 100);
        // The refused command added no bus, so its undo must not take one away: the count stays
        // 100 and does not drop to 99.
        undoLast();
        QCOMPARE(count(), 100);
    }

    // What the user gets: the bytes of the new addresses, the same after the
    // project was saved and read back.
    void dmxBytesFollowThePatchThroughAReload()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("patch.arc2"));
        QByteArray expected;
        {
            Rig rig;
            rig.project->setNumberOfUniverses(1);
            CFixture *a = rig.dmx(3);
            CFixture *b = rig.dmx(3);
            // Three channels from 511 would end at 513, so the fixtures go to 2:1 and 2:4, and a
            // second universe is added.
            pushUndoCommand(new PatchFixtureCommand({a, b}, 511, 1));
            QCOMPARE(PatchTest::addressOf(a), QStringLiteral("2:1"));
            // The second fixture moves from 2:4 by 10 channels to 2:14.
            pushUndoCommand(new RePatchFixtureCommand({b}, 10, 0, true));
            QCOMPARE(PatchTest::addressOf(b), QStringLiteral("2:14"));
            expected = rig.dmxBytes(2);
            // Each fixture's dimmer is its third channel.
            QCOMPARE(int(quint8(expected.at(512 + 2))), 255);
            // Universe 2 starts at byte 512. The third channel of a fixture at address 14 is
            // address 16, which is offset 15 when counted from 0.
            QCOMPARE(int(quint8(expected.at(512 + 15))), 255);
            // All bytes but the two dimmers are 0, so nothing is left at 2:6, where the second
            // dimmer was before the move.
            QCOMPARE(expected.count(char(0)), 2 * 512 - 2);
            QVERIFY(rig.project->saveProjectFile(path));
            // Emptied while the Rig is still alive, since the commands were given pointers to its
            // fixtures.
            clearUndoStack();
        }
        // This Rig patches nothing itself; the addresses behind its bytes come from the loaded
        // file.
        Rig reloaded;
        QVERIFY(reloaded.project->loadProjectFile(path));
        QCOMPARE(CShow::getNumberOfUniverses(), 2);
        QCOMPARE(reloaded.dmxBytes(2), expected);
    }
};

// The Q_OBJECT class lives in this .cpp, so its moc output has to be included after it; the test
// slots are found through that meta-object.
QTEST_MAIN(TestPatchUndoCommands)
#include "tst_patchundocommands.moc"
