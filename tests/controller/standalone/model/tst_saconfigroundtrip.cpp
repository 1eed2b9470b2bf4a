/*
 * Builds one large configuration in memory, saves it, loads it and checks that nothing was lost or
 * changed on the way. RoundTripFixture supplies the configuration together with a separate list of
 * variables, and each test makes its own instance. Two tests compare the bytes of successive
 * saves, which catches any drift in the written form, and the others look into the loaded model,
 * which catches values that are lost on both sides. A new setting that is saved should get an
 * unusual value in the fixture and a check in the loaded model.
 */
#include "CLedPixelUniverse.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "CTimeTrigger.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "StandAloneTestSupport.h"

#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

using standalonetest::TestProjectScenes;

namespace {

// Trigger rules as the rule editor writes them (the device has 12 ports).
const char *const roundTripTriggers =
    "<KVLTLTRIGGERS KVLTLNB=\"2\">"
    "<KVLTLTRIGGER KVLUID=\"7d4f0b0e-0000-4000-8000-000000000001\" KVLTLNAME=\"Door\" KVLTLACTIVE=\"TRUE\" "
    "KVLUNFOLD=\"TRUE\" KVLTLCOLOR=\"#ff0000\">"
    "<KVLTLEVENTS KVLTLNB=\"1\"><KVLTLCONDITION KVLTLTYPE=\"2\" KVLTLNEGATED=\"FALSE\" VERSION=\"2\" "
    "KVLTLBASE=\"12\" KVLTLVALUE=\"010000000000\" KVLTLMASK=\"110000000000\"/></KVLTLEVENTS>"
    "<KVLTLCONDITIONS KVLTLNB=\"1\"><KVLTLCONDITION KVLTLTYPE=\"16\" KVLTLNEGATED=\"TRUE\" VERSION=\"2\" "
    "KVLVARIABLE=\"\" KVLTLVALUE=\"3\"/></KVLTLCONDITIONS>"
    "<KVLTLACTIONS KVLTLNB=\"1\"><KVLTLACTION KVLTLTYPE=\"31\" KVLPRIORITY=\"100\" KVLTLSCENEVALTYPE=\"0\" "
    "KVLTLVARIABLESCENE=\"\" KVLTLEXTRACOLOR=\"31\" KVLTLDATAVALTYPE=\"0\" KVLTLVALUE=\"0\" "
    "KVLTLVARIABLEVAL=\"\" KVLTLADDR=\"\" KVLSTRING=\"a &amp; b\" COMMANDS=\"0\"/></KVLTLACTIONS>"
    "</KVLTLTRIGGER>"
    "<KVLTLTRIGGER KVLUID=\"7d4f0b0e-0000-4000-8000-000000000002\" KVLTLNAME=\"Off\" KVLTLACTIVE=\"FALSE\"/>"
    "</KVLTLTRIGGERS>";

// Every device kind, port kind, entry setting and variable type.
struct RoundTripFixture
{
    // Members are destroyed in reverse order, so scenes must stay in front of config: the
    // configuration holds a pointer to it as its manager and has to go first.
    TestProjectScenes scenes;
    // These pointers are borrowed from scenes and are kept so that the tests can compare against
    // the same zones and scenes.
    CArea *zoneA = nullptr;
    CArea *zoneB = nullptr;
    CScene *timeline = nullptr;
    CScene *sequence = nullptr;
    CScene *dali = nullptr;
    CScene *other = nullptr;
    std::unique_ptr<CSAConfig> config;
    // The variables are not part of the configuration. The list owns them, and the destructor
    // deletes them.
    QList<CSAVariable *> variables;

    RoundTripFixture()
    {
        // Zones and scenes come first because the entries further down point to them. Zone Stage
        // gets three scenes and zone Bar one.
        zoneA = scenes.addZone(QStringLiteral("Stage"));
        zoneB = scenes.addZone(QStringLiteral("Bar"));
        timeline = scenes.addScene(QStringLiteral("Intro"), zoneA, 0);
        sequence = scenes.addScene(QStringLiteral("Chase"), zoneA, 1);
        dali = scenes.addScene(QStringLiteral("Dali"), zoneA, 2);
        other = scenes.addScene(QStringLiteral("Warm"), zoneB, 3);
        config = std::make_unique<CSAConfig>(QStringLiteral("Club"), QColor(10, 20, 30), QStringLiteral("cfg-1"));
        config->setManager(&scenes);

        auto *leader = new CSAControllerDevice(config.get(), QStringLiteral("Main"), QString());
        leader->setDeviceType(4);
        leader->setActive(true);
        leader->setCurrentIdType(1);
        leader->setAddress(QStringLiteral("192.168.1.20/255.255.255.0"));
        leader->setSerial(QStringLiteral("1234"));
        // The settings are read before they are changed, so fields not named here keep the values
        // the device gave them.
        CSAControllerDeviceSettings s;
        leader->getSettings(s);
        s.folded = true;
        s.broadcast = true;
        s.zoneMergeType = 2;
        s.keypadMode = 1;
        s.portRefresh = 250;
        s.simulateTimeTrigger = false;
        // Quotation marks and angle brackets have a meaning in XML, so this name survives only if
        // it is escaped on saving and unescaped on loading.
        s.project = QStringLiteral("Club \"night\" <1>");
        s.eDmxRefresh = 25;
        s.priority = 2;
        s.rgbwMode = 1;
        leader->applySettings(s, false);
        // The port pattern of the Door rule has 12 digits and a KVLTLBASE of 12, so this number
        // has to match it and is set before the rules are loaded at the end.
        leader->setPortCount(12);
        leader->setMaxZones(4);
        leader->setMaxScenes(99);
        leader->setNativeTsa(true);
        // The order of the five insertions fixes the indexes used later: the LED pixel universe
        // comes last and is read back as universe 4.
        leader->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dmx, 0), -1);
        leader->insertUniverse(new CSADeviceUniverse(1, 0, CSADeviceUniverse::Dmx, 3), -1);
        auto *relay = new CSADeviceUniverse(0, 1, CSADeviceUniverse::Relay, -1);
        // This port is addressed by a text instead of a number, so its numeric target is -1.
        relay->setTargetText(QStringLiteral("5b0f6a2c-1111-4111-8111-000000000042"));
        leader->insertUniverse(relay, -1);
        leader->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dali, 1), -1);
        auto *pixels = new CLedPixelUniverse(0, 2);
        CLedPixelUniverse::DriverSettings driver;
        driver.type = 1;
        driver.driver = 3;
        // A negative number and, below, 4294967295, the largest unsigned 32-bit value, sit at the
        // edges of the number conversion. Reading timingReset as a signed int would lose it.
        driver.colorOrder = -2;
        driver.baudRate = 4000000u;
        driver.timing0 = 300;
        driver.timing1 = 900;
        driver.timingOverall = 1250;
        driver.timingReset = 4294967295u;
        pixels->setDriverSettings(driver);
        leader->insertUniverse(pixels, -1);
        config->insertDevice(leader, -1);

        // The node's two universes follow the leader's own five in the combined list, so they get
        // the indexes 5 and 6 and bring the total to 7.
        auto *node = new CSASubDevice(leader, QStringLiteral("Node"), QString());
        node->setDeviceType(21);
        node->setCurrentIdType(1);
        node->setAddress(QStringLiteral("10.0.0.5/255.0.0.0"));
        node->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::ArtNet, 4), -1);
        auto *sacn = new CSADeviceUniverse(1, 1, CSADeviceUniverse::Sacn, 5);
        // A universe can carry its own address, different from that of its node. It is read back
        // through the leader as universe 6.
        sacn->setAddress(QStringLiteral("10.0.0.6"));
        node->insertUniverse(sacn, -1);
        leader->addFollower(node, -1);

        auto *panel = new CSATouchDevice(CSATouchDevice::GenericController, QStringLiteral("Panel"));
        CSATouchDeviceSettings ts;
        panel->getSettings(ts);
        ts.genericWidth = 16;
        ts.genericHeight = 9;
        ts.theme = 1;
        ts.autoNavType = 2;
        ts.autoNavAlign = 0x41;
        panel->applySettings(ts);
        // Just one page is appended, yet two are expected after loading: the panel comes with a
        // first page, which pageAt(0) uses below.
        auto *second = new CTrovaPro2TouchPage(QStringLiteral("Second"));
        panel->appendPage(second);
        auto *button = new CTouchControl(2, panel->pageAt(0));
        CTouchControl::params cs = button->getParams();
        cs.target = 0;
        // The button names its scene by position, zone index 0 and scene index 1. The pages are
        // filled later in this constructor, and the position then leads to the second entry of the
        // first page, which is why the loaded control shows "Chase" and not its default name "Go".
        cs.zoneIndex = 0;
        cs.sceneIndex = 1;
        cs.defaultName = QStringLiteral("Go");
        button->setParams(cs);
        button->setGridPos(QPoint(3, 2));
        button->setGridSize(QSize(2, 1));
        panel->pageAt(0)->appendControl(button);
        auto *nav = new CTouchControl(8, panel->pageAt(0));
        // Starts over from the parameters of the new control, so zone index, scene index and name
        // of the button do not carry over.
        cs = nav->getParams();
        cs.target = 8;
        // The link uses the identity of the page, not its index, so the page has to exist before
        // the control can point to it.
        cs.pageId = second->identity();
        cs.extraColorId = 3;
        nav->setParams(cs);
        panel->pageAt(0)->appendControl(nav);
        leader->addFollower(panel, -1);

        // A controller that follows another is entered twice: into the configuration, where it
        // becomes device 1, and into the leader's followers, where it is the third after node and
        // panel.
        auto *follower = new CSAControllerDevice(config.get(), QStringLiteral("Second controller"), QString());
        follower->setDeviceType(12);
        follower->setSerial(QStringLiteral("777"));
        follower->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dmx, 1), -1);
        config->insertDevice(follower, -1);
        leader->addFollower(follower, -1);

        // Pages: the first of zone A, with every entry setting; the second
        // of zone A too, jumped to from the first; the third of zone B.
        auto *first = new CSADevicePage(leader, QStringLiteral("Zone 1"), 50);
        leader->insertPage(first, -1);
        auto *second1 = new CSADevicePage(leader, QStringLiteral("Zone 2"), 50);
        leader->insertPage(second1, -1);
        auto *third = new CSADevicePage(leader, QStringLiteral("Zone 3"), 8);
        leader->insertPage(third, -1);
        CSAConfigScene *intro = addEntry(first, timeline);
        intro->setLoop(3);
        intro->setReleaseMode(true);
        intro->setJumpMode(CSAConfigScene::JumpNext);
        intro->setMediaPath(QStringLiteral("/pictures/intro & more.png"));
        intro->setPort(7);
        // One trigger with mode, time and date set and one left at its defaults, so both the
        // written values and the defaults have to come back.
        auto *clock = new CTimeTrigger();
        clock->setModes(CTimeTrigger::TimeOnce, CTimeTrigger::DateOnce);
        clock->setTime(20, 15);
        clock->setFirstDate(12, 24);
        intro->insertTrigger(clock, -1);
        intro->insertTrigger(new CTimeTrigger(), -1);
        CSAConfigScene *chase = addEntry(first, sequence);
        chase->setCompression(-1.0f);
        chase->setJumpMode(CSAConfigScene::JumpPrevious);
        CSAConfigScene *daliEntry = addEntry(second1, dali);
        // The loop number is set on an entry whose scene is the Dali one. Its loopCount is
        // expected to be 1 after loading, so the stored number and the effective one differ here.
        daliEntry->setLoop(5);
        // Jumps within the page and to another page.
        CSAConfigScene *back = addEntry(second1, timeline);
        back->setJumpMode(CSAConfigScene::JumpToScene);
        back->setJumpScene(intro);
        // Replaces the JumpNext set above. It has to wait until the target entry exists. Together
        // with the jump from back to intro the two pages now refer to each other, so no page order
        // lets both jumps be resolved while reading page by page.
        intro->setJumpMode(CSAConfigScene::JumpToScene);
        intro->setJumpScene(daliEntry);
        // The two start scene calls cover both shapes: a mode with an entry and a mode with null.
        first->setStartScene(2, chase);
        first->setLocked(true);
        second1->setSync(true);
        second1->setStartScene(1, nullptr);
        CSAConfigScene *warm = addEntry(third, other);
        // 0.35 has no exact binary form, so its written text must read back to a float that is
        // written the same way again.
        warm->setCompression(0.35f);

        // The rules, as read from the rule editor's elements.
        QXmlStreamReader reader{QByteArray(roundTripTriggers)};
        // Moves on to the first start element, KVLTLTRIGGERS, where loadTriggers takes over. The
        // check for the end keeps the loop from running forever on text without an element.
        while (!reader.atEnd() && !reader.isStartElement())
            reader.readNext();
        leader->loadTriggers(reader);

        // Covers the types 0 to 9. Storage is set for even numbers and caching for multiples of 3,
        // which gives all four combinations: type 0 has both, 2 storage alone, 3 caching alone and
        // 1 neither.
        for (int type = 0; type <= 9; ++type) {
            auto *v = new CSAVariable(QStringLiteral("var%1").arg(type), type);
            v->setValue(QStringLiteral("a+b*%1").arg(type));
            v->setStorage(type % 2 == 0);
            v->setCached(type % 3 == 0);
            variables << v;
        }
        // Type 12 lies outside the range of the loop, so it checks that a variable with such a
        // number keeps it.
        variables << new CSAVariable(QStringLiteral("unknown"), 12);
    }
    ~RoundTripFixture() { qDeleteAll(variables); }

    // Adds the entry to the page and then gives it the page as its owner, the two steps every
    // entry here needs. The kind of the scene is looked up in the project and handed to the entry.
    CSAConfigScene *addEntry(CSADevicePage *page, CScene *scene)
    {
        auto *entry = new CSAConfigScene(scene, scenes.kindOfScene(scene));
        page->addScene(entry, -1);
        entry->setPage(page);
        return entry;
    }
};

// Writes the variables in list order under one root element with their number. The bytes are
// returned after the root is closed, so the result can be parsed on its own.
QByteArray roundTripVariablesBytes(const QList<CSAVariable *> &variables)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartElement(QStringLiteral("KVLVARIABLES"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(variables.size()));
    for (CSAVariable *v : variables)
        v->save(writer);
    writer.writeEndElement();
    return bytes;
}

// Scans for variable elements by full name, so the surrounding KVLVARIABLES is passed over and its
// count is not used. The caller owns the objects in the returned list.
QList<CSAVariable *> roundTripVariablesFrom(const QByteArray &bytes)
{
    QList<CSAVariable *> result;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("KVLVARIABLE")) {
            // Name and type are provisional; load replaces them with what the element says, as the
            // test on the types confirms.
            auto *v = new CSAVariable(QString(), 0);
            v->load(reader);
            result << v;
        }
    }
    return result;
}

} // namespace

class tst_saconfigroundtrip : public QObject
{
    Q_OBJECT

private slots:
    void saveLoadSaveGivesTheSameBytes();
    void loadedConfigurationHoldsWhatWasSaved();
    void variablesSaveLoadSaveGiveTheSameBytes();
    void rulesComeBackWithTheirElements();
};

// Compares three generations of the same file. The second save must equal the first, and the third
// as well, so a value that changes with each pass shows up even if a single pass hides it.
void tst_saconfigroundtrip::saveLoadSaveGivesTheSameBytes()
{
    RoundTripFixture fixture;
    const QByteArray first = standalonetest::configBytes(*fixture.config);
    // As after a restart: a touch control takes its file's UUID only while
    // no live control holds it.
    fixture.config.reset();
    bool ok = false;
    std::unique_ptr<CSAConfig> loaded = standalonetest::configFromBytes(first, &fixture.scenes, &ok);
    QVERIFY(ok);
    const QByteArray second = standalonetest::configBytes(*loaded);
    // Compared as QString, so a failure prints readable XML text.
    QCOMPARE(QString::fromUtf8(second), QString::fromUtf8(first));
    // Frees the touch controls of this generation for the same reason as above, before the next
    // load wants their UUIDs.
    loaded.reset();
    std::unique_ptr<CSAConfig> again = standalonetest::configFromBytes(second, &fixture.scenes, &ok);
    QVERIFY(ok);
    QCOMPARE(standalonetest::configBytes(*again), first);
}

// Checks the loaded model itself, since equal bytes alone would not show a value that is missing
// from both saves. The fixture's configuration stays alive here, so no UUID of a touch control is
// compared.
void tst_saconfigroundtrip::loadedConfigurationHoldsWhatWasSaved()
{
    RoundTripFixture fixture;
    bool ok = false;
    std::unique_ptr<CSAConfig> loaded =
        standalonetest::configFromBytes(standalonetest::configBytes(*fixture.config), &fixture.scenes, &ok);
    QVERIFY(ok);
    QCOMPARE(loaded->name(), QStringLiteral("Club"));
    QCOMPARE(loaded->uid(), QStringLiteral("cfg-1"));
    QCOMPARE(loaded->color(), QColor(10, 20, 30));
    // The leader, then the controller it leads.
    QCOMPARE(loaded->deviceCount(), 2);
    auto *leader = dynamic_cast<CSAControllerDevice *>(loaded->deviceAt(0));
    auto *follower = dynamic_cast<CSAControllerDevice *>(loaded->deviceAt(1));
    QVERIFY(leader && follower);
    QCOMPARE(follower->leaderDevice(), leader);
    QCOMPARE(follower->name(), QStringLiteral("Second controller"));
    QCOMPARE(leader->project(), QStringLiteral("Club \"night\" <1>"));
    QCOMPARE(leader->portRefresh(), 250);
    QCOMPARE(leader->portCount(), 12);
    QVERIFY(leader->nativeTsa());
    QCOMPARE(leader->triggerCount(false), 2);
    // With true, just the active rules count: Door is active and Off is not.
    QCOMPARE(leader->triggerCount(true), 1);
    // Node, touch panel and second controller.
    QCOMPARE(leader->followerCount(), 3);
    QCOMPARE(leader->touchDevices().size(), 1);
    // Own ports, then the node's.
    QCOMPARE(leader->universeCount(true), 5);
    QCOMPARE(leader->universeCount(false), 7);
    auto *pixels = dynamic_cast<CLedPixelUniverse *>(leader->universeAt(4));
    QVERIFY(pixels);
    // Reads back the two driver values at the edges of their ranges.
    QCOMPARE(pixels->driverSettings().timingReset, 4294967295u);
    QCOMPARE(pixels->driverSettings().colorOrder, -2);
    QCOMPARE(leader->universeAt(6)->address(), QStringLiteral("10.0.0.6"));
    QVERIFY(!leader->universeAt(7));
    QVERIFY(!leader->universeAt(-1));

    QCOMPARE(leader->pageCount(), 3);
    CSADevicePage *first = leader->pageAt(0);
    CSADevicePage *second = leader->pageAt(1);
    QCOMPARE(first->sceneCount(), 2);
    QCOMPARE(first->zone(), fixture.zoneA);
    QCOMPARE(leader->pageAt(2)->zone(), fixture.zoneB);
    // Three pages but two zones, because the first two pages both play scenes of zone Stage.
    QCOMPARE(leader->zoneCount(), 2);
    QCOMPARE(first->startEntry(), first->sceneAt(1));
    CSAConfigScene *intro = first->sceneAt(0);
    QCOMPARE(intro->loop(), 3);
    QCOMPARE(intro->port(), 7);
    QCOMPARE(intro->triggerCount(), 2);
    QCOMPARE(intro->mediaPath(), QStringLiteral("/pictures/intro & more.png"));
    // The jump to the other page is found once the whole controller is read.
    QCOMPARE(intro->jumpScene(), second->sceneAt(0));
    QCOMPARE(second->sceneAt(1)->jumpScene(), intro);
    QCOMPARE(first->sceneAt(1)->compression(), -1.0f);
    // The entry was given a loop of 5 in the fixture, but a Dali entry runs once.
    QCOMPARE(second->sceneAt(0)->loopCount(), 1);
    // Two entries on each of the first two pages. The index in the zone goes on across pages: the
    // first page takes 0 and 1, so the first entry of the second page has 2.
    QCOMPARE(leader->entriesOfZone(fixture.zoneA).size(), 4);
    QCOMPARE(second->sceneAt(0)->indexInZone(), 2);

    CSATouchDevice *panel = leader->touchDevices().first();
    QCOMPARE(panel->pageCount(), 2);
    QCOMPARE(panel->genericWidth(), 16);
    // The page grid is derived from the panel's width and height and not from a setting of the
    // page.
    QCOMPARE(panel->pageAt(0)->gridSize(), QSize(16, 9));
    const CTouchControl *button = panel->pageAt(0)->controls().at(0);
    QCOMPARE(button->gridPos(), QPoint(3, 2));
    QCOMPARE(button->gridSize(), QSize(2, 1));
    QCOMPARE(panel->controlText(button), QStringLiteral("Chase"));
    const CTouchControl *nav = panel->pageAt(0)->controls().at(1);
    // Both sides come from the loaded panel, so this proves that the link and the page identity
    // were restored to match each other.
    QCOMPARE(nav->pageId(), panel->pageAt(1)->identity());
    QCOMPARE(panel->controlText(nav), QStringLiteral("Second"));
}

// Variables are saved apart from the configuration, so they get their own round trip through the
// two helpers above.
void tst_saconfigroundtrip::variablesSaveLoadSaveGiveTheSameBytes()
{
    RoundTripFixture fixture;
    const QByteArray first = roundTripVariablesBytes(fixture.variables);
    QList<CSAVariable *> loaded = roundTripVariablesFrom(first);
    // Ten variables of the types 0 to 9 plus the one of type 12, so a variable with an unknown
    // type is not dropped.
    QCOMPARE(loaded.size(), 11);
    const QByteArray second = roundTripVariablesBytes(loaded);
    QCOMPARE(QString::fromUtf8(second), QString::fromUtf8(first));
    // The comparison goes by index, so the order of the variables has to be kept too.
    for (int i = 0; i < loaded.size(); ++i) {
        QCOMPARE(loaded.at(i)->type(), fixture.variables.at(i)->type());
        QCOMPARE(loaded.at(i)->value(), fixture.variables.at(i)->value());
        QCOMPARE(loaded.at(i)->getUuid(), fixture.variables.at(i)->getUuid());
    }
    qDeleteAll(loaded);
}

// Follows the rules from XML text into objects and back. The fixture has loaded them once already,
// so the first save shows what the model writes, and the second load shows what it understands.
void tst_saconfigroundtrip::rulesComeBackWithTheirElements()
{
    RoundTripFixture fixture;
    const QByteArray text = standalonetest::configBytes(*fixture.config);
    // The rule elements come back as the editor wrote them.
    QVERIFY(text.contains("KVLSTRING=\"a &amp; b\""));
    // The written text still has the list with its count and the full mask, so the parts of a rule
    // are not shortened or merged.
    QVERIFY(text.contains("<KVLTLCONDITIONS KVLTLNB=\"1\">"));
    QVERIFY(text.contains("KVLTLMASK=\"110000000000\""));
    bool ok = false;
    std::unique_ptr<CSAConfig> loaded = standalonetest::configFromBytes(text, &fixture.scenes, &ok);
    QVERIFY(ok);
    auto *leader = dynamic_cast<CSAControllerDevice *>(loaded->deviceAt(0));
    QVERIFY(leader);
    const CSATrigger *door = leader->triggerAt(0);
    QCOMPARE(door->name(), QStringLiteral("Door"));
    QCOMPARE(door->uid(), QStringLiteral("7d4f0b0e-0000-4000-8000-000000000001"));
    // A loaded rule must point to the new leader and not to the one in the fixture, which is still
    // alive at this point.
    QCOMPARE(door->device(), leader);
    QVERIFY(door->isUnfolded());
    QCOMPARE(door->event()->type(), int(CSATriggerCondition::PortPressed));
    QCOMPARE(door->event()->port().portCount(), 12);
    // A digit of the mask decides whether a port counts. The value 010000000000 with the mask
    // 110000000000 gives "0" for the first port, "1" for the second and "-" for the ten ports that
    // the mask leaves out.
    QCOMPARE(door->event()->port().patternText(), QStringLiteral("01----------"));
    QCOMPARE(door->conditionCount(), 1);
    QVERIFY(door->conditionAt(0)->isNegated());
    QCOMPARE(door->actionCount(), 1);
    // The text is stored as "a &amp; b" in the XML and must be unescaped exactly once.
    QCOMPARE(door->actionAt(0)->text(), QStringLiteral("a & b"));
    QVERIFY(!leader->triggerAt(1)->isActive());
}

// Needs no display, like the load tests, and the moc include below supplies the meta-object code
// of the class above.
QTEST_GUILESS_MAIN(tst_saconfigroundtrip)
#include "tst_saconfigroundtrip.moc"
