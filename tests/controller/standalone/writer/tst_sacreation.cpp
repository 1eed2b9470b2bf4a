/*
 * Checks how the manager creates controllers and sub-devices from the model table, derives rules
 * from scene entries and duplicates a device for another type. The model table is a vector indexed
 * by device type, so a test fills the record of the type it uses and passes the table to the
 * manager before asking for a device. The tests on rules and copies also need a config whose
 * manager is the TestProjectScenes object, which provides zones and scenes.
 */
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CTimeTrigger.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "StandAloneTestSupport.h"

#include <QTest>

#include <memory>

using standalonetest::TestProjectScenes;

namespace {

// Reads ownName() of the pages in order, so the result can be compared with a list from
// prefixed().
QStringList namesOfPages(const CSAControllerDevice *c)
{
    QStringList names;
    for (int i = 0; i < c->pageCount(); ++i)
        names << c->pageAt(i)->ownName();
    return names;
}

// The word goes through the same translation call that the expected names rely on, so the
// comparison does not assume English. "Page" with "A2" gives "Page A2" when there is no
// translation.
QStringList prefixed(const QString &word, const QStringList &suffixes)
{
    QStringList names;
    for (const QString &s : suffixes)
        names << QtKvlWord::tr(word) + QLatin1Char(' ') + s;
    return names;
}

} // namespace

class tst_sacreation : public QObject
{
    Q_OBJECT
private slots:
    void pageNames_data();
    void pageNames();
    void noModelRecord();
    void subDevices();
    void automaticRules();
    void duplicateKeepsWhatTheCopyCanHold();
};

// With letters and a limit of 4, the fifth page starts again at A with a 2 behind it: A, B, C, D,
// A2, B2. A limit of 0 lets the letters run on. A model with no pages still gets one, so pageAt(0)
// is valid in each row of the test.
void tst_sacreation::pageNames_data()
{
    QTest::addColumn<bool>("letters");
    QTest::addColumn<int>("zoneLimit");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("letters of 4") << true << 4 << 6
                                  << prefixed(QStringLiteral("Page"), {"A", "B", "C", "D", "A2", "B2"});
    QTest::newRow("zones") << false << 4 << 6 << prefixed(QStringLiteral("Zone"), {"1", "2", "3", "4", "5", "6"});
    QTest::newRow("letters, no limit") << true << 0 << 3 << prefixed(QStringLiteral("Page"), {"A", "B", "C"});
    QTest::newRow("model with no pages") << false << 4 << 0 << prefixed(QStringLiteral("Zone"), {"1"});
}

void tst_sacreation::pageNames()
{
    QFETCH(bool, letters);
    QFETCH(int, zoneLimit);
    QFETCH(int, pages);
    QFETCH(QStringList, expected);
    QtKvlStandAloneManager manager;
    // 27 records, so that index 12 exists; the untouched ones keep their defaults.
    QVector<sStandAloneModelInfo> table(27);
    table[12].letterPages = letters;
    table[12].zoneLimit = zoneLimit;
    table[12].pageCount = pages;
    table[12].sceneSlots = 64;
    table[12].startSceneModes = {false, true};
    table[12].relayPorts = 2;
    table[12].dmxUniverses = 1;
    table[12].artNetUniverses = 4;
    manager.setModelTable(table);
    // The new device belongs to the caller, here the unique_ptr.
    std::unique_ptr<CSAControllerDevice> c(manager.newControllerDevice(12, -1, 1));
    QCOMPARE(namesOfPages(c.get()), expected);
    QCOMPARE(c->pageAt(0)->maxScenes(), 64);
    // Mode 1 is the one start mode that the record allows, and the page takes it. Without a record
    // the value is -1, as noModelRecord shows.
    QCOMPARE(c->pageAt(0)->startScene(), 1);
    QCOMPARE(c->pageAt(0)->device(), c.get());
    QCOMPARE(c->universeCount(true), 3);
    QCOMPARE(c->universeAt(1)->output(), 3);
    QCOMPARE(c->portSetting(1), 4);
    QVERIFY(!c->isActive());
}

// Without a model table the arguments decide: 2 universes and 3 pages, named as zones. The limits
// that would come from the record are then neutral: no start mode (-1) and 0 for the scene
// maximum.
void tst_sacreation::noModelRecord()
{
    QtKvlStandAloneManager manager;
    std::unique_ptr<CSAControllerDevice> c(manager.newControllerDevice(12, 2, 3));
    QCOMPARE(namesOfPages(c.get()), prefixed(QStringLiteral("Zone"), {"1", "2", "3"}));
    QCOMPARE(c->pagesAreZones(), 1);
    QCOMPARE(c->universeCount(true), 2);
    QCOMPARE(c->universeAt(1)->target(), 1);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(c->pageAt(i)->startScene(), -1);
        QCOMPARE(c->pageAt(i)->maxScenes(), 0);
    }
}

// Without a table the call returns null. With a record for type 21 the two sACN universes come
// from it, although the count passed in is 0.
void tst_sacreation::subDevices()
{
    QtKvlStandAloneManager manager;
    QVERIFY(!manager.newSubDevice(5, 2));
    QVector<sStandAloneModelInfo> table(27);
    table[21].sacnUniverses = 2;
    manager.setModelTable(table);
    std::unique_ptr<CSASubDevice> node(manager.newSubDevice(21, 0));
    QVERIFY(node);
    QCOMPARE(node->universeCount(true), 2);
    QCOMPARE(node->universeAt(0)->output(), 2);
    QCOMPARE(node->currentIdType(), 1);
}

void tst_sacreation::automaticRules()
{
    // Declared before the config that points at it, so it is destroyed after it.
    TestProjectScenes scenes;
    CArea *zone = scenes.addZone(QStringLiteral("Z"));
    QtKvlStandAloneManager manager;
    CSAConfig config(QStringLiteral("C"), QColor(Qt::white), QString());
    config.setManager(&scenes);
    auto *c = new CSAControllerDevice(&config, QStringLiteral("Ctl"), QString());
    config.insertDevice(c, -1);
    auto *page = new CSADevicePage(nullptr, QStringLiteral("P"), 0);
    // Going through the manager also binds the page to its device, since the page was made with a
    // null one.
    manager.insertPageIntoDevice(c, page, -1);
    QList<CSAConfigScene *> entries;
    for (int i = 0; i < 3; ++i) {
        entries << new CSAConfigScene(scenes.addScene(QStringLiteral("S%1").arg(i), zone));
        QVERIFY(manager.addSceneToPage(entries.last(), page, -1));
    }
    for (int i = 0; i < 3; ++i)
        entries[0]->insertTrigger(new CTimeTrigger(), -1);
    // The allowances are passed by reference and used up by the call. Three time triggers against
    // an allowance of 2 give two rules and leave 0.
    int timeAllowance = 2;
    int portAllowance = -1;
    QList<CSATrigger *> rules;
    manager.buildSceneTriggers(rules, entries[0], true, timeAllowance, portAllowance);
    QCOMPARE(rules.size(), 2);
    QCOMPARE(timeAllowance, 0);
    QCOMPARE(rules[0]->origin(), int(CSATrigger::TimeTrigger));
    QCOMPARE(rules[0]->actionAt(0)->type(), 4);
    qDeleteAll(rules);
    // The list still holds the two pointers deleted above. It comes back empty, so the call clears
    // it first and, with no allowance left, adds nothing.
    manager.buildSceneTriggers(rules, entries[0], true, timeAllowance, portAllowance);
    QVERIFY(rules.isEmpty());

    // Jump to the previous entry from the first: the last one starts.
    entries[0]->setLoop(1);
    entries[0]->setReleaseMode(true);
    entries[0]->setJumpMode(CSAConfigScene::JumpPrevious);
    entries[2]->setLoop(1);
    entries[2]->setReleaseMode(true);
    entries[2]->setJumpMode(CSAConfigScene::JumpNext);
    entries[1]->setPort(3);
    // A loop count of 0 yields no jump rule, even with release and jump modes set; this entry
    // contributes its port rule alone.
    entries[1]->setLoop(0);
    entries[1]->setReleaseMode(true);
    entries[1]->setJumpMode(CSAConfigScene::JumpNext);
    // Rules follow the order of the entries: indexes 0 to 2 are the time rules, 3 the first jump,
    // 4 the port rule and 5 the last jump. The allowance of 2 used above plays no part here.
    const QList<CSATrigger *> all = manager.deviceSceneTriggers(c, false);
    // 3 time rules and a jump on the first, a port rule on the second, a
    // jump on the third.
    QCOMPARE(all.size(), 6);
    QCOMPARE(all[3]->origin(), int(CSATrigger::Jump));
    QCOMPARE(all[3]->actionAt(0)->sceneUuid(), entries[2]->scene()->getUuid());
    QCOMPARE(all[4]->origin(), int(CSATrigger::PortTrigger));
    // The next entry after the last one is the first, so jumps wrap round in both directions.
    QCOMPARE(all[5]->actionAt(0)->sceneUuid(), entries[0]->scene()->getUuid());
    qDeleteAll(all);

    // A rule added by hand survives the rebuild and stays in front of the automatic ones.
    c->insertTrigger(new CSATrigger(QStringLiteral("Mine"), 0), -1);
    manager.rebuildDeviceTriggers(c);
    QCOMPARE(c->triggerCount(false), 4);
    QCOMPARE(c->triggerAt(0)->name(), QStringLiteral("Mine"));
}

// Copies a device of type 4 with two pages to type 5 with one. What lies on the second page is
// lost, and references inside the copy must lead to the copy's own objects, not to the source's.
void tst_sacreation::duplicateKeepsWhatTheCopyCanHold()
{
    TestProjectScenes scenes;
    CArea *a = scenes.addZone(QStringLiteral("A"));
    CArea *b = scenes.addZone(QStringLiteral("B"));
    QtKvlStandAloneManager manager;
    QVector<sStandAloneModelInfo> table(27);
    table[4].pageCount = 2;
    table[5].pageCount = 1;
    manager.setModelTable(table);
    CSAConfig config(QStringLiteral("C"), QColor(Qt::white), QString());
    config.setManager(&scenes);
    CSAControllerDevice *source = manager.newControllerDevice(4, -1, 1);
    manager.insertDeviceIntoConfig(&config, source, -1);
    source->setActive(true);
    source->setSerial(QStringLiteral("1234"));
    auto *first = new CSAConfigScene(scenes.addScene(QStringLiteral("S0"), a));
    auto *other = new CSAConfigScene(scenes.addScene(QStringLiteral("S1"), b));
    QVERIFY(manager.addSceneToPage(first, source->pageAt(0), -1));
    QVERIFY(manager.addSceneToPage(other, source->pageAt(1), -1));
    first->setJumpMode(CSAConfigScene::JumpToScene);
    // The target is on the second page, which the copy has no room for; that is why the copied
    // entry ends with a null jump scene.
    first->setJumpScene(other);
    first->insertTrigger(new CTimeTrigger(), -1);
    source->pageAt(0)->setStartScene(2, first);
    auto *rule = new CSATrigger(QStringLiteral("R"), 0);
    auto *action = new CSATriggerAction(4);
    // The action points at a page of the source. The copy's action has to point at the matching
    // page of the copy, or it would refer to another device.
    action->setZone(source->pageAt(0));
    rule->addAction(action, -1);
    source->insertTrigger(rule, -1);

    std::unique_ptr<CSAControllerDevice> copy(manager.duplicateDevice(source, 5, true));
    QCOMPARE(copy->pageCount(), 1);
    CSAConfigScene *dup = copy->pageAt(0)->sceneAt(0);
    QVERIFY(dup && dup != first);
    // The entry is new but the project scene behind it is shared.
    QCOMPARE(dup->scene(), first->scene());
    QCOMPARE(dup->triggerCount(), 1);
    QCOMPARE(dup->jumpScene(), nullptr);
    // The start entry is carried over to the new entry, in the way the action's zone is.
    QCOMPARE(copy->pageAt(0)->startEntry(), dup);
    // Active state and serial number stay with the source, while the name is kept.
    QVERIFY(!copy->isActive());
    QVERIFY(copy->serial().isEmpty());
    QCOMPARE(copy->name(), source->name());
    QCOMPARE(copy->triggerCount(false), 1);
    QCOMPARE(copy->triggerAt(0)->device(), copy.get());
    QCOMPARE(copy->triggerAt(0)->actionAt(0)->zone(), copy->pageAt(0));
}

// A QCoreApplication is enough for these tests, so they run without a window system.
QTEST_GUILESS_MAIN(tst_sacreation)
#include "tst_sacreation.moc"
