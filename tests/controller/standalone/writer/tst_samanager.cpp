/*
 * Checks the manager's bounded lists, its questions about what a device model can do, and the
 * DMX-in universes it collects from rules. The capability tests share one body: a row supplies a
 * question (Test) and a change to a model record (Flag), and the body asks that question of
 * devices with and without the changed record. PagedController supplies a controller with filled
 * pages for the limit on scene synchronisation. The list tests also fix who owns an object after
 * it is removed.
 */
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSASubDevice.h"
#include "CSATrigger.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "QtKvlStandAloneManager.h"
#include "StandAloneTestSupport.h"

#include <QTest>

#include <functional>
#include <memory>

using standalonetest::TestProjectScenes;

namespace {

using Test = std::function<bool(const QtKvlStandAloneManager &, const CSADeviceInterface *)>;
using Flag = std::function<void(sStandAloneModelInfo &)>;

// A controller of a type whose pages all play in one zone, with the given
// numbers of entries.
struct PagedController
{
    // The order of the members matters: config points at scenes and is therefore declared after
    // it, so that it is destroyed first.
    TestProjectScenes scenes;
    CSAConfig config{QStringLiteral("C"), QColor(Qt::white), QString()};
    CSAControllerDevice *controller = nullptr;

    PagedController(int type, const QList<int> &entries)
    {
        config.setManager(&scenes);
        // The config is given as parent in the constructor and the device is then inserted into
        // its list.
        controller = new CSAControllerDevice(&config, QStringLiteral("Ctl"), QString());
        controller->setDeviceType(type);
        config.insertDevice(controller, -1);
        CArea *zone = scenes.addZone(QStringLiteral("Z"));
        for (int p = 0; p < entries.size(); ++p) {
            // One zone serves the scenes of all pages, so the entry counts of the pages add up for
            // that zone: {30, 21} puts 51 in it.
            auto *page = new CSADevicePage(controller, QStringLiteral("P%1").arg(p), 0);
            controller->insertPage(page, -1);
            for (int e = 0; e < entries.at(p); ++e) {
                auto *entry = new CSAConfigScene(scenes.addScene(QStringLiteral("S"), zone));
                // The entry is added to the page directly and not through the manager, so its link
                // back to the page is set by hand.
                page->addScene(entry, -1);
                entry->setPage(page);
            }
        }
    }
};

} // namespace

// QTest columns and QFETCH need these function types known to the meta-type system. The macro has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Test)
Q_DECLARE_METATYPE(Flag)

class tst_samanager : public QObject
{
    Q_OBJECT
private slots:
    void configAtIsBounded_data();
    void configAtIsBounded();
    void capabilityTests_data();
    void capabilityTests();
    void vectorTestsStayInTheirVectors();
    void sceneSyncRestriction_data();
    void sceneSyncRestriction();
    void listOperations();
    void scenesInPageArea();
    void dmxInUniversesOfActiveRules();
};

// An index below zero is raised to the first config, one past the end gives null, and an empty
// list gives null for both. -1 in the expected column stands for null.
void tst_samanager::configAtIsBounded_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("negative gives the first") << 2 << -5 << 0;
    QTest::newRow("first") << 2 << 0 << 0;
    QTest::newRow("last") << 2 << 1 << 1;
    QTest::newRow("past the end") << 2 << 2 << -1;
    QTest::newRow("none") << 0 << -1 << -1;
    QTest::newRow("none, index 0") << 0 << 0 << -1;
}

void tst_samanager::configAtIsBounded()
{
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(int, expected);
    QtKvlStandAloneManager manager;
    // Emptied first, so that the indexes count just the configs made here.
    manager.clearConfigurations();
    QList<CSAConfig *> made;
    for (int i = 0; i < count; ++i)
        made << manager.newConfig(QStringLiteral("C%1").arg(i), -1);
    QCOMPARE(manager.configAt(index), expected < 0 ? nullptr : made.at(expected));
}

void tst_samanager::capabilityTests_data()
{
    QTest::addColumn<Test>("test");
    QTest::addColumn<Flag>("flag");
    // Converts the lambdas to the two function types, since a column accepts exactly the type it
    // was declared with.
    auto row = [](const char *name, Test t, Flag f) { QTest::newRow(name) << t << f; };
    using M = QtKvlStandAloneManager;
    using D = const CSADeviceInterface *;
    row("audio beat", [](const M &m, D d) { return m.hasAudioBeatInput(d); }, [](sStandAloneModelInfo &i) { i.audioBeat = true; });
    row("USB", [](const M &m, D d) { return m.supportsConnectionKind(d, 0); }, [](sStandAloneModelInfo &i) { i.connectionKinds = {0}; });
    // Kind 0 is listed too, so the question must search the list and not look at its first item
    // alone.
    row("IP", [](const M &m, D d) { return m.supportsConnectionKind(d, 1); }, [](sStandAloneModelInfo &i) { i.connectionKinds = {0, 1}; });
    row("buttons", [](const M &m, D d) { return m.hasButtons(d); }, [](sStandAloneModelInfo &i) { i.buttonLabels = QStringList{QStringLiteral("Button: 1")}; });
    // This row and the next ask the same question with a different field set: either kind of
    // sub-universe is enough by itself.
    row("sub-devices by Art-Net", [](const M &m, D d) { return m.canHaveSubDevices(d); }, [](sStandAloneModelInfo &i) { i.artNetSubUniverses = 1; });
    row("sub-devices by sACN", [](const M &m, D d) { return m.canHaveSubDevices(d); }, [](sStandAloneModelInfo &i) { i.sacnSubUniverses = 4; });
    row("input ports", [](const M &m, D d) { return m.hasInputPorts(d); }, [](sStandAloneModelInfo &i) { i.inputPorts = true; });
    row("scene priority", [](const M &m, D d) { return m.hasScenePriority(d); }, [](sStandAloneModelInfo &i) { i.scenePriority = true; });
    row("RDM", [](const M &m, D d) { return m.supportsRdm(d); }, [](sStandAloneModelInfo &i) { i.rdm = true; });
    row("RGBW", [](const M &m, D d) { return m.hasRgbwMode(d); }, [](sStandAloneModelInfo &i) { i.rgbwMode = true; });
    row("large memory", [](const M &m, D d) { return m.hasLargeMemory(d); }, [](sStandAloneModelInfo &i) { i.largeMemory = true; });
    row("show memory", [](const M &m, D d) { return m.hasShowMemory(d); }, [](sStandAloneModelInfo &i) { i.showMemory = true; });
    // The position in the vector is the mode number; mode 0 is off here, so a test of the wrong
    // position would fail.
    row("start mode blackout", [](const M &m, D d) { return m.supportsStartSceneMode(d, 1); }, [](sStandAloneModelInfo &i) { i.startSceneModes = {false, true}; });
    row("sync flag 3", [](const M &m, D d) { return m.syncFlag(d, 3); }, [](sStandAloneModelInfo &i) { i.syncFlags[3] = true; });
    row("clock", [](const M &m, D d) { return m.hasClock(d); }, [](sStandAloneModelInfo &i) { i.clock = true; });
    row("variables", [](const M &m, D d) { return m.supportsVariables(d); }, [](sStandAloneModelInfo &i) { i.variables = true; });
    row("cloud", [](const M &m, D d) { return m.supportsCloud(d); }, [](sStandAloneModelInfo &i) { i.cloud = true; });
    // The question returns a number, so it is compared with 12 to fit the common form. The rows
    // for null and unknown devices then show just that the answer is not 12.
    row("extra colours", [](const M &m, D d) { return m.maxRemoteExtraColors(d) == 12; }, [](sStandAloneModelInfo &i) { i.maxRemoteExtraColors = 12; });
}

// Each test reads its own field of the device type's record: true with the
// field set, false with a default record, for a null device and for a
// type outside the table; a sub-device is asked as a controller is.
void tst_samanager::capabilityTests()
{
    QFETCH(Test, test);
    QFETCH(Flag, flag);
    QtKvlStandAloneManager manager;
    // Type 5 gets the changed record and type 6 keeps the default one. Type 40 lies beyond the 27
    // records and must be refused by a bounds check.
    QVector<sStandAloneModelInfo> table(27);
    flag(table[5]);
    manager.setModelTable(table);

    CSAControllerDevice five(nullptr, QStringLiteral("five"), QString());
    five.setDeviceType(5);
    CSAControllerDevice six(nullptr, QStringLiteral("six"), QString());
    six.setDeviceType(6);
    CSASubDevice node(nullptr, QStringLiteral("node"), QString());
    node.setDeviceType(5);
    CSAControllerDevice outside(nullptr, QStringLiteral("outside"), QString());
    outside.setDeviceType(40);

    QVERIFY(test(manager, &five));
    QVERIFY(test(manager, &node));
    QVERIFY(!test(manager, &six));
    QVERIFY(!test(manager, nullptr));
    QVERIFY(!test(manager, &outside));
    // The devices are unchanged but the table is now empty, so the answer must come from the
    // manager's current table and not from something kept in the device.
    manager.setModelTable({});
    QVERIFY(!test(manager, &five));
}

// With four modes and six flags, all true, the last valid positions are 3 and 5. Positions beyond
// them and negative ones must give false instead of reading outside the vector.
void tst_samanager::vectorTestsStayInTheirVectors()
{
    QtKvlStandAloneManager manager;
    QVector<sStandAloneModelInfo> table(1);
    table[0].startSceneModes = {true, true, true, true};
    table[0].syncFlags = QVector<bool>(6, true);
    manager.setModelTable(table);
    CSAControllerDevice device(nullptr, QStringLiteral("d"), QString());
    device.setDeviceType(0);
    QVERIFY(manager.supportsStartSceneMode(&device, 3));
    QVERIFY(!manager.supportsStartSceneMode(&device, 4));
    QVERIFY(!manager.supportsStartSceneMode(&device, 7));
    QVERIFY(!manager.supportsStartSceneMode(&device, -1));
    QVERIFY(manager.syncFlag(&device, 5));
    QVERIFY(!manager.syncFlag(&device, 6));
    QVERIFY(!manager.syncFlag(&device, -1));
}

// Expected 0 means no restriction, 1 that the model cannot sync, 2 that a zone holds too many
// scenes. For type 4 the limit is 50 in one zone, summed over its pages: 30 + 20 passes and 30 +
// 21 does not. Type 4 ignores the model flag, and type 12 goes by the flag and ignores the 60
// entries.
void tst_samanager::sceneSyncRestriction_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("cannotSync");
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<int>("expected");
    QTest::newRow("type 4, 50 in one zone") << 4 << false << QList<int>{30, 20} << 0;
    QTest::newRow("type 4, 51 in one zone") << 4 << false << QList<int>{30, 21} << 2;
    QTest::newRow("type 4, model flag ignored") << 4 << true << QList<int>{1} << 0;
    QTest::newRow("other type, model cannot sync") << 12 << true << QList<int>{60} << 1;
    QTest::newRow("other type, model can sync") << 12 << false << QList<int>{60} << 0;
}

void tst_samanager::sceneSyncRestriction()
{
    QFETCH(int, type);
    QFETCH(bool, cannotSync);
    QFETCH(QList<int>, entries);
    QFETCH(int, expected);
    QtKvlStandAloneManager manager;
    QVector<sStandAloneModelInfo> table(27);
    // The first sync flag is a negative one: true means that the model cannot sync.
    table[type].syncFlags[0] = cannotSync;
    manager.setModelTable(table);
    PagedController paged(type, entries);
    QCOMPARE(manager.sceneSyncRestriction(paged.controller), expected);
    QCOMPARE(manager.sceneSyncRestriction(nullptr), 0);
    // A sub-device of the same type gets 0 in each row, also where the controller is restricted.
    CSASubDevice node(nullptr, QStringLiteral("n"), QString());
    node.setDeviceType(type);
    QCOMPARE(manager.sceneSyncRestriction(&node), 0);
}

// Runs through insertion and removal of variables, configs, devices and pages. Removing an object
// cuts its link to the owner but does not delete it, so the test deletes what it has removed.
void tst_samanager::listOperations()
{
    QtKvlStandAloneManager manager;
    manager.clearVariables();
    for (int i = 0; i < 3; ++i)
        manager.insertVariable(new CSAVariable(QStringLiteral("v%1").arg(i), 0), -1);
    auto *late = new CSAVariable(QStringLiteral("late"), 0);
    // An index past the end appends: with three variables present, 99 puts this one at position 3.
    manager.insertVariable(late, 99);
    QCOMPARE(manager.variableCount(), 4);
    QCOMPARE(manager.variableAt(3), late);
    manager.removeVariable(late);
    QCOMPARE(manager.variableCount(), 3);
    delete late;

    manager.clearConfigurations();
    CSAConfig *a = manager.newConfig(QStringLiteral("A"), -1);
    // Index 0 inserts in front, so the order is now B, A. This is why index 1 is A below and index
    // 2 is already past the end.
    CSAConfig *b = manager.newConfig(QStringLiteral("B"), 0);
    QCOMPARE(manager.configAt(0), b);
    // The cast gives both sides of the comparison the same pointer type.
    QCOMPARE(a->manager(), static_cast<ISAProjectScenes *>(&manager));
    QCOMPARE(a->color(), QColor(Qt::white));
    manager.setCurrentConfigIndex(1);
    QCOMPARE(manager.currentConfig(), a);
    manager.setCurrentConfigIndex(2);
    QCOMPARE(manager.currentConfig(), nullptr);

    auto *controller = new CSAControllerDevice(nullptr, QStringLiteral("c"), QString());
    manager.insertDeviceIntoConfig(a, controller, -1);
    QCOMPARE(controller->owner(), a);
    QList<CSAControllerDevice *> devices;
    manager.controllerDevices(devices, a);
    QCOMPARE(devices, QList<CSAControllerDevice *>{controller});
    // The list still holds the controller from the call before; with a null config it must come
    // back empty, not unchanged.
    manager.controllerDevices(devices, nullptr);
    QVERIFY(devices.isEmpty());

    auto *page = new CSADevicePage(nullptr, QStringLiteral("p"), 0);
    // The manager does both halves at once: the page enters the device's list and gets the device
    // as its own. Removal undoes both.
    manager.insertPageIntoDevice(controller, page, -1);
    QCOMPARE(page->device(), controller);
    QCOMPARE(controller->pageCount(), 1);
    manager.removePageFromDevice(controller, page);
    QCOMPARE(page->device(), nullptr);
    QCOMPARE(controller->pageCount(), 0);
    delete page;

    // The page was taken out and deleted before, so the controller is empty when it goes.
    manager.removeDeviceFromConfig(a, controller);
    QCOMPARE(controller->owner(), nullptr);
    QCOMPARE(a->deviceCount(), 0);
    delete controller;

    manager.removeConfig(b);
    QCOMPARE(manager.configCount(), 1);
    delete b;
}

// An empty list of scenes is accepted for a page without a device, since there is no scene that
// could lie outside its area.
void tst_samanager::scenesInPageArea()
{
    QtKvlStandAloneManager manager;
    CSADevicePage page(nullptr, QStringLiteral("p"), 0);
    QVERIFY(manager.scenesInPageArea({}, &page));
}

void tst_samanager::dmxInUniversesOfActiveRules()
{
    QtKvlStandAloneManager manager;
    CSAControllerDevice device(nullptr, QStringLiteral("d"), QString());
    // Builds one rule and inserts it into the device. Event type and universe are set apart from
    // each other, so a rule can carry a universe in an event whose type does not use it.
    auto rule = [&device](bool active, int eventType, int universe, QList<int> conditions) {
        auto *t = new CSATrigger(QStringLiteral("r"), 0);
        t->setActive(active);
        t->event()->setType(eventType);
        t->event()->dmxIn().setUniverse(universe);
        for (int u : conditions) {
            auto *c = new CSATriggerCondition(22);
            c->dmxIn().setUniverse(u);
            t->addCondition(c, -1);
        }
        device.insertTrigger(t, -1);
    };
    // This rule gives 3 from its event and 2 from a condition; the second 3 is a duplicate and is
    // dropped. The inactive rule adds no 9. The event of type 16 does not count, so 7 is missing,
    // but the condition of that rule still adds 4. The result keeps the order of first appearance:
    // 3, 2, 4.
    rule(true, 21, 3, {2, 3});
    rule(false, 21, 9, {9});
    rule(true, 16, 7, {4});
    QCOMPARE(manager.dmxInUniversesOfTriggers(&device), (QList<int>{3, 2, 4}));
    QVERIFY(manager.dmxInUniversesOfTriggers(nullptr).isEmpty());
}

QTEST_GUILESS_MAIN(tst_samanager)
#include "tst_samanager.moc"
