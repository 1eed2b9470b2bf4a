// A DALI block of a playing scene reaches the DALI port of a simulated
// interface on the tick it starts, once, through the DALI control manager's
// queue: its action's commands go to the gear's short address, the group's
// address or the whole bus, on the bus the target names; what names another
// bus, an unpatched gear or nothing, and a block without commands, is not
// sent.

#include "DemoEngineTestSupport.h"

#include "CArea.h"
#include "CBlockRackKinds.h"
#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CFixtures.h"
#include "CSceneArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "QtKvlGearwick.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "sDaliCommand.h"

#include <QtTest>

using ferrolink::sim::SimRecord;

namespace {

// Target kinds of the cases.
enum DaliReaderTestTarget { DaliReaderGear, DaliReaderGroup, DaliReaderBroadcast, DaliReaderUnpatchedGear };

// The bus of the interface's DALI port in every case (show bus 1, the
// second bus; addresses count buses from 1).
constexpr int kDaliReaderBus = 1;
// Ticks count from 0, so the block starts on the sixth call of processTask. Both test loops take
// their length from this value, so they still reach the block if it is moved.
constexpr int kDaliReaderStart = 5;

} // namespace

class TestDaliBlockOutput : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Must stay declared before the three references below: members are initialised in declaration
    // order and the references bind to fields of this object. They refer to the pointers
    // themselves, so they follow what setUp and tearDown put there.
    demoenginetest::DemoEngine engine;
    // One instance serves the whole run, so its count carries over from test to test and can only
    // be compared with an earlier reading.
    std::unique_ptr<QtKvlGearwick> gearwick;
    outputtest::TestHost *&host = engine.host;
    CTrovaPro2Project *&project = engine.project;
    HardwareOutputManager *&manager = engine.manager;

    // A scene of the demo zone, 20 ticks long, whose DALI timeline holds one
    // DALI block starting at kDaliReaderStart.
    CBlockRackWithDALI *daliReaderBlock()
    {
        CArea *area = TrovaPro2DemoProject::demoScene(project)->area();
        TrovaPro2KvlCoreBuilder builder;
        auto *scene = static_cast<CSceneArchi *>(builder.createSceneArchi(project, area, 0, true));
        project->addSceneToArea(area, scene, -1);
        CTimeLineArchi *timeLine = scene->timeLine(0);
        auto *block = new CTimeLineBlockArchi(timeLine, 9);
        block->setStartTime(KVLTime(kDaliReaderStart));
        block->setDuration(KVLTime(2));
        scene->addBlock(timeLine, block);
        timeLine->updateType();
        scene->setDuration(KVLTime(20));
        project->startScene(scene);
        return dynamic_cast<CBlockRackWithDALI *>(block->rack());
    }

private slots:
    void initTestCase()
    {
        // Comes before any block is built, since daliReaderBlock casts a new block's rack to the
        // DALI kind and returns null if it is another one.
        CBlockRackKinds::registerAll();
        gearwick = std::make_unique<QtKvlGearwick>();
    }
    void cleanupTestCase() { gearwick.reset(); }
    // Runs before each data row as well as each plain test, so every row starts on a freshly set
    // up engine. A failed check here keeps the row from running.
    void init()
    {
        QVERIFY(dir.isValid());
        QVERIFY(engine.setUp(dir, true));
    }
    void cleanup()
    {
        engine.tearDown();
    }

    void aBlockSendsItsCommandsToItsTargetOnItsStartTick_data()
    {
        QTest::addColumn<int>("targetKind");
        QTest::addColumn<int>("targetBus");
        QTest::addColumn<int>("destinationType");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("sent");
        // Address and bus are counted from 0 in these columns. This row patches the gear at
        // CDaliAddr(5, 2) and expects destination type 1 with address 4 in the record.
        QTest::newRow("gear at short address 4") << int(DaliReaderGear) << kDaliReaderBus << 1 << 4 << true;
        QTest::newRow("group 2") << int(DaliReaderGroup) << kDaliReaderBus << 2 << 2 << true;
        QTest::newRow("broadcast") << int(DaliReaderBroadcast) << kDaliReaderBus << 4 << 0 << true;
        // This row and the next use buses 0 and 2, on either side of the carried bus 1, so a bus
        // number shifted by one in either direction would show.
        QTest::newRow("gear on another bus") << int(DaliReaderGear) << 0 << 1 << 4 << false;
        QTest::newRow("broadcast on another bus") << int(DaliReaderBroadcast) << 2 << 4 << 0 << false;
        QTest::newRow("unpatched gear") << int(DaliReaderUnpatchedGear) << kDaliReaderBus << 1 << 0 << false;
    }
    void aBlockSendsItsCommandsToItsTargetOnItsStartTick()
    {
        QFETCH(int, targetKind);
        QFETCH(int, targetBus);
        QFETCH(int, destinationType);
        QFETCH(int, address);
        QFETCH(bool, sent);

        // An interface with one DALI port carrying show bus 1.
        ferrolink::sim::SimDeviceConfig deviceConfig = frlktest::usbConfig(411, 1);
        deviceConfig.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_Dali};
        deviceConfig.daliUniverseCount = 1;
        auto sim = ferrolink::sim::plug(deviceConfig);
        OutputConfigDevice *device = host->addController(QStringLiteral("411"));
        // Port 0 of the interface carries show bus 1. The two numbers differ on purpose, so mixing
        // up port and bus is noticed.
        device->addUniverse(outputtest::port(OutputConfigPort::Dali, 0, kDaliReaderBus));
        QVERIFY(frlktest::enumerate());
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);
        // Without an opened device nothing could arrive, and the rows that expect no output would
        // pass for the wrong reason.
        QVERIFY(manager->openedDeviceList().contains(sim->libraryDevice()));

        // The patch: a gear and a group on the bus of the case (+1: addresses
        // count buses from 1).
        CFixture *demoFixture = project->getFixtures()->at(0);
        QVERIFY(demoFixture);
        TrovaPro2KvlCoreBuilder builder;
        CDaliFixture *gear = builder.createDaliFixture(demoFixture->getFXLFixture());
        QVERIFY(gear);
        if (targetKind != DaliReaderUnpatchedGear) {
            const CDaliAddr at(quint16(address + 1), quint8(targetBus + 1));
            gear->setAddress(&at);
        }
        project->addDaliFixture(gear);
        auto *group = new CDaliGroup(QStringLiteral("Hall"));
        group->setAddress(CDaliGroupAddr(quint16(address + 1), quint8(targetBus + 1)));
        project->addDaliGroup(group);

        CBlockRackWithDALI *rack = daliReaderBlock();
        QVERIFY(rack);
        {
            // The scene has already been started, so targets and action are changed under the same
            // kind of lock the ticks take. The scope releases it before the first tick.
            QTimerLocker lock(QStringLiteral("test DALI reader patch"));
            // Kind 2 is the group, 4 the broadcast and 1 a gear, patched or not. A broadcast gets
            // no object below; its bus alone says where it goes.
            sDaliTarget target(targetKind == DaliReaderGroup ? 2 : targetKind == DaliReaderBroadcast ? 4 : 1, 0,
                               targetBus);
            if (target.kind == 1)
                target.setFixture(gear);
            if (target.kind == 2)
                target.setGroup(group);
            rack->setTargets({target});
            // setAction hands back the action it replaces, and the caller deletes it; deleting
            // null does nothing.
            delete rack->setAction(rack->createAction(-1));
            QVERIFY(rack->action());
            // The first number and the last come back in the record as command id and value: 5
            // with 200, then 11 with 3.
            rack->action()->insertCommand(new sDaliCommand({}, 5, 0, 200));
            rack->action()->insertCommand(new sDaliCommand({}, 11, 8, 3));
        }

        QList<int> ticksWithAction;
        // Runs ticks 0 to 8. The block covers ticks 5 and 6, so a repeat during the block or just
        // after its end would be caught.
        for (int tick = 0; tick < kDaliReaderStart + 4; ++tick) {
            const size_t before = sim->recordCount(SimRecord::DaliAction);
            {
                QTimerLocker lock(QStringLiteral("test DALI reader tick"));
                TrovaPro2::processTask();
            }
            // Commands leave through a queue, so it has to drain before counting; otherwise a
            // record could be credited to a later tick.
            QVERIFY(manager->waitForDaliQueue(frlktest::kWaitMs));
            if (sim->recordCount(SimRecord::DaliAction) > before)
                ticksWithAction.append(tick);
        }
        QCOMPARE(ticksWithAction, sent ? QList<int>{kDaliReaderStart} : QList<int>{});
        if (!sent)
            return;
        const std::vector<SimRecord> records = sim->records(SimRecord::DaliAction);
        // The tick list would not reveal two records within one tick; this count does. Both
        // commands are expected together in a single record.
        QCOMPARE(records.size(), size_t(1));
        const SimRecord &r = records.at(0);
        // This is the port's index on the interface, not show bus 1.
        QCOMPARE(r.universe, 0);
        QCOMPARE(r.daliCommandCount(), size_t(2));
        QCOMPARE(r.daliCommandId(0), 5);
        QCOMPARE(r.daliValue(0), 200);
        QCOMPARE(r.daliCommandId(1), 11);
        QCOMPARE(r.daliValue(1), 3);
        for (size_t i = 0; i < 2; ++i) {
            QCOMPARE(r.daliDestinationType(i), destinationType);
            QCOMPARE(r.daliDestinationAddress(i), address);
        }
    }

    void blocksWithoutCommandsSendNothing()
    {
        const quint64 sentBefore = gearwick->sentCount();
        ferrolink::sim::SimDeviceConfig deviceConfig = frlktest::usbConfig(412, 1);
        deviceConfig.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut, Frlk_IT_Dali};
        deviceConfig.daliUniverseCount = 1;
        auto sim = ferrolink::sim::plug(deviceConfig);
        OutputConfigDevice *device = host->addController(QStringLiteral("412"));
        device->addUniverse(outputtest::port(OutputConfigPort::Dali, 0, 0));
        QVERIFY(frlktest::enumerate());
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);

        // One block without action, one with an empty command list, both
        // to the whole of bus 0.
        CBlockRackWithDALI *withoutAction = daliReaderBlock();
        CBlockRackWithDALI *withoutCommands = daliReaderBlock();
        QVERIFY(withoutAction && withoutCommands);
        {
            QTimerLocker lock(QStringLiteral("test DALI block output patch"));
            delete withoutAction->setAction(nullptr);
            // The new action gets no insertCommand, so its command list stays empty.
            delete withoutCommands->setAction(withoutCommands->createAction(-1));
        }
        // Ticks 0 to 6, which takes in both ticks of the blocks.
        for (int tick = 0; tick < kDaliReaderStart + 2; ++tick) {
            QTimerLocker lock(QStringLiteral("test DALI block output tick"));
            TrovaPro2::processTask();
        }
        // One wait after the loop is enough here: the expected count is zero, so it does not
        // matter which tick a record would belong to.
        QVERIFY(manager->waitForDaliQueue(frlktest::kWaitMs));
        QCOMPARE(sim->recordCount(SimRecord::DaliAction), size_t(0));
        QCOMPARE(gearwick->sentCount(), sentBefore);
    }
};

// Supplies main with the application object and runs the private slots. The moc include after it
// is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDaliBlockOutput)
#include "tst_daliblockoutput.moc"
