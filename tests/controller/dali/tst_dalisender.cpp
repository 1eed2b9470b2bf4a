// The DALI control manager builds library actions from DALI racks and its
// sender thread sends the queued ones on a simulated DALI bus in order, one
// every 40 ms and as fast as the line lets it; what cannot be sent (no command, no interface, a closed
// interface, a queue cleared or a manager destroyed) is deleted, a failed
// send is logged as such.

#include "DaliTestSupport.h"

#include "../../ferrolink/FrlkDaliTestSupport.h"

#include "Frlk_DaliAction.h"
#include "Frlk_DaliCommand.h"
#include "Frlk_DaliInterface.h"
#include "QtKvlGearwick.h"

#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

// Library actions that count how many of them are alive.
class DaliSenderAction : public Frlk_DaliAction
{
public:
    DaliSenderAction() { ++alive; }
    ~DaliSenderAction() override { --alive; }
    static std::atomic<int> alive;
};
std::atomic<int> DaliSenderAction::alive{0};

QStringList daliSenderBacklogWarnings;

// DAPC with the value to a short address, on DALI universe 0.
DaliSenderAction *daliSenderAction(int shortAddress, int value, int universe = 0)
{
    auto *action = new DaliSenderAction;
    action->setUniverseIndex(uint8_t(universe));
    action->addCommand(Frlk_DaliCommand(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, uint8_t(shortAddress)),
                                        1, value));
    return action;
}

QString daliSenderCommand(const Frlk_DaliCommand &c)
{
    const QString value = c.getValue().isVariable()
                              ? QString::fromStdWString(c.getValue().getVariableName().toStdWString())
                              : QString::number(c.getValue().toInt32());
    return QStringLiteral("%1/%2 %3:%4=%5")
        .arg(c.getDestination().type)
        .arg(c.getDestination().address)
        .arg(c.getCommandId())
        .arg(c.getTargetType())
        .arg(value);
}

} // namespace

class TestDaliSender : public QObject
{
    Q_OBJECT

    frlkdalitest::DaliRig rig;
    std::unique_ptr<QtKvlGearwick> gearwick;

    QList<sDaliQueuedAction> entries(int count, int firstValue = 1, int universe = 0)
    {
        QList<sDaliQueuedAction> list;
        for (int i = 0; i < count; ++i) {
            sDaliQueuedAction e;
            e.dali = rig.dali;
            e.action = daliSenderAction(0, firstValue + i, universe);
            e.log << QStringLiteral("%1 : action %1").arg(firstValue + i);
            list << e;
        }
        return list;
    }

private slots:
    void init()
    {
        QVERIFY(rig.open({frlkdalitest::bus({frlkdalitest::gear(1, {6}, 0)})}));
        rig.simBus->clearFrames();
        gearwick = std::make_unique<QtKvlGearwick>();
    }
    void cleanup()
    {
        gearwick.reset();
        QCOMPARE(DaliSenderAction::alive.load(), 0);
        ferrolink::sim::unplugAll();
    }

    void sendsInOrderOneEvery40Ms()
    {
        gearwick->enqueue(entries(5, 10));
        QVERIFY(gearwick->waitIdle(frlktest::kWaitMs));
        const std::vector<ferrolink::sim::SimDaliFrame> frames = rig.simBus->frames();
        QCOMPARE(frames.size(), size_t(5));
        for (size_t i = 0; i < frames.size(); ++i) {
            // DAPC to short address 0: address byte 0, then the level.
            QCOMPARE(int(frames[i].data >> 8), 0);
            QCOMPARE(int(frames[i].data & 0xFF), 10 + int(i));
            if (i > 0) {
                const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(frames[i].time -
                                                                                       frames[i - 1].time);
                QVERIFY2(gap.count() >= 39, qPrintable(QString::number(gap.count())));
            }
        }
        QCOMPARE(int(rig.simBus->gear(0).actualLevel), 14);
        QCOMPARE(gearwick->sentCount(), quint64(5));
        QCOMPARE(gearwick->logLines(),
                 QStringList({"10 : action 10", "11 : action 11", "12 : action 12", "13 : action 13", "14 : action 14"}));
    }

    void emptyActionsAreNotQueued()
    {
        sDaliQueuedAction noCommand;
        noCommand.dali = rig.dali;
        noCommand.action = new DaliSenderAction;
        sDaliQueuedAction noInterface;
        noInterface.action = daliSenderAction(0, 3);
        gearwick->enqueue({noCommand, noInterface});
        QCOMPARE(gearwick->queuedCount(), 0);
        QCOMPARE(DaliSenderAction::alive.load(), 0);
    }

    void clearingTheQueueDeletesWhatItDrops()
    {
        gearwick->enqueue(entries(10));
        gearwick->clearQueue(false);
        QCOMPARE(gearwick->queuedCount(), 0);
        QVERIFY(gearwick->waitIdle(frlktest::kWaitMs));
        QCOMPARE(DaliSenderAction::alive.load(), 0);
        QVERIFY(rig.simBus->frameCount() <= 1);
    }

    void destructionWithAFullQueue()
    {
        gearwick->enqueue(entries(20));
        gearwick.reset();
        QCOMPARE(daliCommandManager(), nullptr);
        QCOMPARE(DaliSenderAction::alive.load(), 0);
        QVERIFY(rig.simBus->frameCount() <= 1);
    }

    void closingInterfaceWithAFullQueue()
    {
        gearwick->enqueue(entries(20));
        gearwick->purgeInterface(rig.dali);
        QCOMPARE(gearwick->queuedCount(), 0);
        // Nothing is being sent on it either once the purge returned.
        QCOMPARE(DaliSenderAction::alive.load(), 0);
        const size_t frames = rig.simBus->frameCount();
        QVERIFY(frames <= 1);
        rig.device->close(Frlk_DS_Closed, Frlk_Error_NoError);
        QVERIFY(gearwick->waitIdle(frlktest::kWaitMs));
        QCOMPARE(rig.simBus->frameCount(), frames);
    }

    void failedSendIsLoggedAsSuch()
    {
        // The interface has no DALI universe 7.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to send")));
        gearwick->enqueue(entries(1, 42, 7));
        QVERIFY(gearwick->waitIdle(frlktest::kWaitMs));
        QCOMPARE(gearwick->logLines(), QStringList{"42 : Failed to send: action 42"});
        QCOMPARE(rig.simBus->frameCount(), size_t(0));
    }

    void backlogPastOneSecondWarnsOnce()
    {
        daliSenderBacklogWarnings = QStringList();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg && text.contains(QLatin1String("DALI actions waiting")))
                    daliSenderBacklogWarnings << text;
            });
        gearwick->enqueue(entries(26));
        // Still behind: no second warning.
        gearwick->enqueue(entries(3));
        qInstallMessageHandler(previous);
        gearwick->clearQueue(true);
        QCOMPARE(gearwick->queuedCount(), 0);
        QCOMPARE(daliSenderBacklogWarnings.size(), 1);
        // Before any send: the pause and the line's time of a command (a
        // forward frame and its settling, 29.33 ms) for each.
        QVERIFY2(daliSenderBacklogWarnings.first().contains(QLatin1String("26 DALI actions waiting, sending is "
                                                                           "1803 ms behind")),
                 qPrintable(daliSenderBacklogWarnings.first()));
    }

    // The estimate counts what goes on the line: a command the standard
    // wants twice is two frames of the line's time (before any send).
    void backlogCountsEveryFrame_data()
    {
        QTest::addColumn<QList<QList<int>>>("commands"); // {id, device type, value}
        QTest::addColumn<int>("behindMs");
        // 26 x (40 ms + frames x 29.333 ms).
        QTest::newRow("DAPC alone") << QList<QList<int>>{{1, 0, 100}} << 1803;
        QTest::newRow("dimmer with fade and start-up state")
            << QList<QList<int>>{{189, 0, 4}, {39, 0, 0}, {1, 0, 200}, {189, 0, 200}, {38, 0, 0}} << 6379;
        QTest::newRow("device-type command sent twice") << QList<QList<int>>{{175, 8, 0}} << 2565;
        QTest::newRow("device-type command sent once") << QList<QList<int>>{{158, 8, 0}} << 1803;
    }
    void backlogCountsEveryFrame()
    {
        QFETCH(QList<QList<int>>, commands);
        QFETCH(int, behindMs);
        QList<sDaliQueuedAction> list;
        for (int i = 0; i < 26; ++i) {
            auto *action = new DaliSenderAction;
            for (const QList<int> &c : commands) {
                Frlk_DaliCommand command(Frlk_DaliDestination(Frlk_DaliDestination::ShortAddress, 0), c.at(0),
                                         c.at(2));
                command.setTargetType(c.at(1));
                action->addCommand(command);
            }
            sDaliQueuedAction e;
            e.dali = rig.dali;
            e.action = action;
            list << e;
        }
        daliSenderBacklogWarnings = QStringList();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg && text.contains(QLatin1String("DALI actions waiting")))
                    daliSenderBacklogWarnings << text;
            });
        gearwick->enqueue(list);
        qInstallMessageHandler(previous);
        gearwick->clearQueue(true);
        QCOMPARE(daliSenderBacklogWarnings,
                 QStringList{QStringLiteral("QtKvlGearwick::enqueue: 26 DALI actions waiting, sending is %1 ms behind")
                                 .arg(behindMs)});
    }

    // A rack's action goes out with one ENABLE DEVICE TYPE before each
    // device-type command, and the DALI log shows one line a frame.
    void logFollowsTheFrames_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<QList<int>>>("commands"); // {id, device type, value}
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("colour preset") << 4 << QList<QList<int>>{}
                                       << QStringList{"DTR0(0)", "DTR1(0)", "DTR2(0)", "ENABLE_DEVICE_TYPE(8)",
                                                      "SET_TEMPORARY_RGB_DIMLEVEL (DT8)(0)", "ENABLE_DEVICE_TYPE(8)",
                                                      "ACTIVATE (DT8)(0)"}
                                       << QStringList{"A300", "C300", "C500", "C108", "FFEB", "C108", "FFE2"};
        QTest::newRow("device-type command alone")
            << -1 << QList<QList<int>>{{158, 8, 0}} << QStringList{"ENABLE_DEVICE_TYPE(8)", "ACTIVATE (DT8)(0)"}
            << QStringList{"C108", "FFE2"};
        QTest::newRow("another type enabled before")
            << -1 << QList<QList<int>>{{201, 0, 6}, {158, 8, 0}}
            << QStringList{"ENABLE_DEVICE_TYPE(6)", "ENABLE_DEVICE_TYPE(8)", "ACTIVATE (DT8)(0)"}
            << QStringList{"C106", "C108", "FFE2"};
    }
    void logFollowsTheFrames()
    {
        QFETCH(int, preset);
        QFETCH(QList<QList<int>>, commands);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, frames);
        dalitest::Rack rack({sDaliTarget(4, 0, 0)}, preset);
        for (const QList<int> &c : commands)
            rack.action->insertCommand(new sDaliCommand({}, c.at(0), c.at(1), c.at(2)));
        sDaliQueuedAction entry;
        entry.dali = rig.dali;
        entry.action = gearwick->buildAction(&rack, rack.targets.first(), true, 0);
        gearwick->logCommands(rack.action.get(), 0, &entry.log);
        gearwick->releaseBuilt(false);
        gearwick->enqueue({entry});
        QVERIFY(gearwick->waitIdle(frlktest::kWaitMs));
        QCOMPARE(rig.takeFrames(), frames);
        QStringList logged;
        for (const QString &line : gearwick->logLines())
            logged << line.section(QStringLiteral(" - "), 1);
        QCOMPARE(logged, lines);
    }

    // On a line that takes its time (a clock the test moves), a burst of
    // actions waits in the queue: the sender sends one as the line lets it,
    // the queue warns once past 25, queuing never waits for the line, and
    // the frames lie a command's line time apart.
    void aSlowLinePacesTheQueue()
    {
        const std::shared_ptr<ferrolink::sim::SimDaliLineClock> clock = ferrolink::sim::SimDaliLineClock::manual();
        rig.simBus->setClock(clock);
        // A failed check leaves no sender waiting on the clock.
        struct ReleaseOnExit
        {
            std::shared_ptr<ferrolink::sim::SimDaliLineClock> clock;
            ~ReleaseOnExit() { clock->release(); }
        } releaseOnExit{clock};
        daliSenderBacklogWarnings = QStringList();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg && text.contains(QLatin1String("DALI actions waiting")))
                    daliSenderBacklogWarnings << text;
            });
        gearwick->enqueue(entries(30, 1));
        // The first is on the line, the others wait.
        QTRY_COMPARE(clock->waiting(), 1);
        QCOMPARE(gearwick->queuedCount(), 29);
        // Queuing goes on while the sender waits for the line.
        gearwick->enqueue(entries(2, 31));
        QCOMPARE(gearwick->queuedCount(), 31);
        QCOMPARE(daliSenderBacklogWarnings,
                 QStringList{"QtKvlGearwick::enqueue: 30 DALI actions waiting, sending is 2080 ms behind"});
        // A DAPC without answer: 15.83 ms of frame and 13.5 ms of settling.
        const std::chrono::nanoseconds command = ferrolink::sim::SimDaliBus::forwardFrameTime(16) +
                                                 ferrolink::sim::SimDaliBus::afterForwardSettlingTime;
        for (int sent = 0; sent < 32; ++sent) {
            QTRY_COMPARE(clock->waiting(), 1);
            QCOMPARE(int(rig.simBus->frameCount()), sent);
            clock->advance(command);
            QTRY_COMPARE(int(gearwick->sentCount()), sent + 1);
        }
        QVERIFY(gearwick->waitIdle(frlktest::kWaitMs));
        const std::vector<ferrolink::sim::SimDaliFrame> frames = rig.simBus->frames();
        QCOMPARE(frames.size(), size_t(32));
        for (size_t i = 1; i < frames.size(); ++i) {
            QCOMPARE(int(frames[i].data & 0xFF), 1 + int(i));
            QCOMPARE(frames[i].lineStart - frames[i - 1].lineStart, command);
        }
        // On a line at its real pace each send takes at least its forward
        // frame (15.83 ms); the queue is short again: a new burst warns
        // again, counting the time the sends took as well as the pause.
        clock->release();
        rig.simBus->setClock(ferrolink::sim::SimDaliLineClock::realTime());
        gearwick->enqueue(entries(8, 33));
        QVERIFY(gearwick->waitIdle(frlktest::kWaitMs));
        gearwick->enqueue(entries(26, 41));
        qInstallMessageHandler(previous);
        gearwick->clearQueue(true);
        QCOMPARE(daliSenderBacklogWarnings.size(), 2);
        const QRegularExpression behind(QStringLiteral("26 DALI actions waiting, sending is (\\d+) ms behind"));
        const QRegularExpressionMatch match = behind.match(daliSenderBacklogWarnings.at(1));
        QVERIFY2(match.hasMatch(), qPrintable(daliSenderBacklogWarnings.at(1)));
        // After eight sends the mean holds nine tenths of their time.
        QVERIFY2(match.captured(1).toInt() >= 26 * (40 + 14), qPrintable(match.captured(1)));
        QVERIFY(gearwick->waitIdle(frlktest::kWaitMs));
    }

    void buildsCommandsForTheirTarget_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("universe");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("builtUniverse");
        // Targets: 0 gear at short address 5 of bus 1; 1 unpatched gear;
        // 2 group 2 of bus 2; 3 broadcast of bus 3; 4 special kind.
        // Commands: DAPC 200, DTR0 (library type 4) 7, ACTIVATE (DT8), the
        // variable-valued DTR1.
        QTest::newRow("gear, live") << 0 << true << 6
                                    << QStringList{"1/5 1:0=200", "5/5 189:0=7", "1/5 158:8=0", "5/5 202:0=0"} << 6;
        QTest::newRow("unpatched gear") << 1 << true << 0 << QStringList{} << 0;
        QTest::newRow("group, written") << 2 << false << -1
                                        << QStringList{"2/2 1:0=200", "5/2 189:0=7", "2/2 158:8=0",
                                                       "5/2 202:0={5f7d1c9e-0000-4000-8000-00000000bb01}"}
                                        << 1;
        QTest::newRow("broadcast") << 3 << true << -1
                                   << QStringList{"4/0 1:0=200", "5/0 189:0=7", "4/0 158:8=0", "5/0 202:0=0"} << 3;
        QTest::newRow("special") << 4 << true << 2
                                 << QStringList{"0/255 1:0=200", "5/255 189:0=7", "0/255 158:8=0", "5/255 202:0=0"}
                                 << 2;
    }
    void buildsCommandsForTheirTarget()
    {
        QFETCH(int, target);
        QFETCH(bool, live);
        QFETCH(int, universe);
        QFETCH(QStringList, expected);
        QFETCH(int, builtUniverse);
        dalitest::Patch patch;
        CDaliFixture *gear = patch.addGear(QStringLiteral("Lamp"), 1, 6, 2);
        CDaliFixture *unpatched = patch.addGear(QStringLiteral("Spare"), 2, 0, 1);
        CDaliGroup *group = patch.addGroup(QStringLiteral("Hall"), 3, 2);
        QKvlUuidManager variable;
        variable.setUuid(QStringLiteral("{5f7d1c9e-0000-4000-8000-00000000bb01}"));
        const QList<sDaliTarget> targets{dalitest::gearTarget(gear), dalitest::gearTarget(unpatched),
                                         dalitest::groupTarget(group), sDaliTarget(4, 0, 3), sDaliTarget(5, 0, 0)};
        dalitest::Rack rack(targets, -1);
        rack.action->insertCommand(new sDaliCommand({}, 1, 0, 200));
        rack.action->insertCommand(new sDaliCommand({}, 189, 0, 7));
        rack.action->insertCommand(new sDaliCommand({}, 158, 8, 0));
        auto *byVariable = new sDaliCommand({}, 202, 0, 9);
        byVariable->valueType = 1;
        byVariable->variable = variable.getUuid();
        rack.action->insertCommand(byVariable);

        Frlk_DaliAction *built = gearwick->buildAction(&rack, targets.at(target), live, universe);
        QVERIFY(built);
        QCOMPARE(gearwick->builtActionCount(), 1);
        QStringList got;
        for (const Frlk_DaliCommand &c : built->getCommands())
            got << daliSenderCommand(c);
        QCOMPARE(got, expected);
        QCOMPARE(int(built->getUniverseIndex()), builtUniverse);
        gearwick->releaseBuilt(true);
        QCOMPARE(gearwick->builtActionCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDaliSender)
#include "tst_dalisender.moc"
