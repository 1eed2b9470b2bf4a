/*
 * Checks the device classes: scene numbering over pages, universes and their targets, leaders and
 * followers, pages tied to zones, touch panels, node copies, address edits and variables. Tests
 * about pages start from SaDevicesPaged, which builds a configuration with one controller, one
 * zone and the wanted number of entries per page; the other tests build just the objects they
 * need. A data slot supplies the rows for the test of the same name, and no state passes from one
 * test to the next.
 */
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "CSAVariable.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "StandAloneTestSupport.h"

#include <QTest>

#include <memory>

using standalonetest::TestProjectScenes;

namespace {

// A controller of the type whose pages hold the given numbers of entries.
struct SaDevicesPaged
{
    TestProjectScenes scenes;
    CSAConfig config{QStringLiteral("C"), QColor(Qt::white), QString()};
    CSAControllerDevice *controller = nullptr;

    SaDevicesPaged(int type, const QList<int> &entries)
    {
        config.setManager(&scenes);
        controller = new CSAControllerDevice(&config, QStringLiteral("Ctl"), QString());
        controller->setDeviceType(type);
        config.insertDevice(controller, -1);
        CArea *zone = scenes.addZone(QStringLiteral("Z"));
        // A count of 0 leaves a page without entries, and so without a zone, which is how the
        // tests get gaps between used pages.
        for (int p = 0; p < entries.size(); ++p) {
            auto *page = new CSADevicePage(controller, QStringLiteral("P%1").arg(p), 8);
            controller->insertPage(page, -1);
            for (int e = 0; e < entries.at(p); ++e) {
                auto *entry = new CSAConfigScene(scenes.addScene(QStringLiteral("S"), zone));
                page->addScene(entry, -1);
                entry->setPage(page);
            }
        }
    }
};

} // namespace

class tst_sadevices : public QObject
{
    Q_OBJECT

private slots:
    void sceneNumbers_data();
    void sceneNumbers();
    void deviceAddressesOfAFixture();
    void followersAndLeaders();
    void numbersAndNames();
    void configurationAcceptsControllersOnly();
    void pagesKeepToOneZone();
    void touchPanelsAndTheirCopies();
    void nodeCopies();
    void nodeAddressEditsCarryItsPorts_data();
    void nodeAddressEditsCarryItsPorts();
    void pagesOfAZone();
    void ledPixelAddressesOfAFixture();
    void variablesOfEveryType_data();
    void variablesOfEveryType();
};

void tst_sadevices::sceneNumbers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("number");

    // One page before it * 8 + 1 = 9: the places left free on page 0 count too, not just its three
    // entries.
    QTest::newRow("type 0: eight a page") << 0 << QList<int>{3, 3} << 1 << 9;
    // The empty page 1 takes no numbers: one used page comes before, so 1 * 50 + 1 = 51.
    QTest::newRow("type 4: fifty a used page") << 4 << QList<int>{2, 0, 3} << 2 << 51;
    // Here entries are counted straight through from 0, so the two on page 0 take 0 and 1 and this
    // one gets 2.
    QTest::newRow("type 7: one run") << 7 << QList<int>{2, 0, 3} << 2 << 2;
}

void tst_sadevices::sceneNumbers()
{
    QFETCH(int, type);
    QFETCH(QList<int>, entries);
    QFETCH(int, page);
    QFETCH(int, number);
    SaDevicesPaged paged(type, entries);
    QCOMPARE(paged.controller->sceneNumber(paged.controller->pageAt(page)->sceneAt(0)), number);
    // value() gives 0 past the end of the list, which the row with only two pages relies on; at()
    // must not be used there.
    QCOMPARE(paged.controller->entryCount(), entries.at(0) + entries.value(1) + entries.value(2));
}

void tst_sadevices::deviceAddressesOfAFixture()
{
    CSAControllerDevice c(nullptr, QStringLiteral("C"), QString());
    // The first argument is the output's position, the last its target, counted from 0 while
    // CDmxAddr counts universes from 1. Address 10 in universe 1 thus matches target 0, which both
    // DMX outputs carry, and comes back as universe 1 and 2 (position + 1) with the address kept.
    // The relay has target 0 too but is no DMX output, so it adds nothing.
    c.insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dmx, 0), -1);
    c.insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Relay, 0), -1);
    c.insertUniverse(new CSADeviceUniverse(1, 1, CSADeviceUniverse::Dmx, 0), -1);
    const QList<CDmxAddr> found = c.deviceDmxAddresses(CDmxAddr(10, 1));
    QCOMPARE(found.size(), 2);
    QCOMPARE(int(found.at(0).getUniverse()), 1);
    QCOMPARE(int(found.at(1).getUniverse()), 2);
    QCOMPARE(int(found.at(1).getAddress()), 10);
}

void tst_sadevices::followersAndLeaders()
{
    CSAControllerDevice leader(nullptr, QStringLiteral("L"), QString());
    auto *node = new CSASubDevice(&leader, QStringLiteral("N"), QString());
    node->insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::ArtNet, 2), -1);
    leader.addFollower(node, -1);
    leader.addFollower(node, -1);
    QCOMPARE(leader.followerCount(), 1);
    // The leader has no universe of its own: the one counted, and found at index 0, belongs to its
    // follower. With false the count takes in the followers.
    QCOMPARE(leader.universeCount(false), 1);
    QCOMPARE(leader.indexOfUniverse(node->universeAt(0)), 0);
    // A device that gets a leader leads nothing.
    CSAControllerDevice other(nullptr, QStringLiteral("O"), QString());
    // Taking a leader dissolves the group from both ends: the node is dropped from the list and
    // loses its own leader pointer, so its universe no longer counts here.
    leader.setLeaderDevice(&other);
    QCOMPARE(leader.followerCount(), 0);
    QVERIFY(!node->leaderDevice());
    QCOMPARE(leader.universeCount(false), 0);
    // other is destroyed before leader, so the link is cut first; node has no leader by now and is
    // deleted by the test.
    leader.setLeaderDevice(nullptr);
    delete node;
}

void tst_sadevices::numbersAndNames()
{
    CSAControllerDevice c(nullptr, QStringLiteral("Stage"), QString());
    for (int target : {3, 3, 1, 5})
        c.insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dmx, target), -1);
    // The argument is the most numbers wanted: 3, 3, 1, 5 gives 3 and 1, with the repeat skipped,
    // the order of insertion kept and 5 cut off.
    QCOMPARE(c.dmxUniverseNumbers(2), (QList<int>{3, 1}));
    c.setCurrentIdType(1);
    QCOMPARE(c.displayName(), QStringLiteral("Stage (NET)"));
    c.setDeviceType(11);
    QCOMPARE(c.modelName(), QStringLiteral("Unknown"));
    QCOMPARE(c.deviceFamily(), 0);
    QCOMPARE(deviceModelName(21), QStringLiteral("Art-Net Node"));
    QCOMPARE(deviceModelNameAlt(22), QStringLiteral("SACN Node"));
    QCOMPARE(deviceFamilyOfType(26), 5);
    // The refresh is clamped to 40..3000: a value outside lands on the nearer bound and is not
    // refused.
    c.setPortRefresh(10);
    QCOMPARE(c.portRefresh(), 40);
    c.setPortRefresh(5000);
    QCOMPARE(c.portRefresh(), 3000);
    QVERIFY(CSAControllerDevice::defaultHardwareUid(2).isEmpty());
    const QString uid = CSAControllerDevice::defaultHardwareUid(4);
    QCOMPARE(uid.split(QLatin1Char(' ')).size(), 8);
    QCOMPARE(CSAControllerDevice::hardwareUidText(4).size(), 8);
    QCOMPARE(c.infoText().count(QLatin1Char('\n')), 3);
    c.setAddress(QStringLiteral("10.1.2.3/255.0.0.0"));
    QCOMPARE(c.hostAddress().toString(), QStringLiteral("10.1.2.3"));
}

void tst_sadevices::configurationAcceptsControllersOnly()
{
    CSAConfig config(QStringLiteral("C"), QColor(Qt::white), QString());
    auto *a = new CSAControllerDevice(&config, QStringLiteral("A"), QString());
    // Both serials are 1234 as numbers. b is put in front of a, so finding a shows that the lookup
    // does not settle for the first equal number: the leading zero tells them apart.
    a->setSerial(QStringLiteral("1234"));
    auto *b = new CSAControllerDevice(&config, QStringLiteral("B"), QString());
    b->setSerial(QStringLiteral("01234"));
    config.insertDevice(a, -1);
    config.insertDevice(a, -1);
    config.insertDevice(b, 0);
    CSATouchDevice touch(0, QStringLiteral("T"));
    // Only controllers are taken, so touch stays with the test, which is why it can live on the
    // stack.
    config.insertDevice(&touch, -1);
    QCOMPARE(config.deviceCount(), 2);
    QCOMPARE(config.deviceAt(0), b);
    QCOMPARE(config.deviceBySerial(1234), a);
    QVERIFY(!config.deviceAt(2));
    QCOMPARE(config.leaderDevices().size(), 2);
}

void tst_sadevices::pagesKeepToOneZone()
{
    SaDevicesPaged paged(4, {1});
    CSADevicePage *page = paged.controller->pageAt(0);
    CArea *other = paged.scenes.addZone(QStringLiteral("B"));
    auto *foreign = new CSAConfigScene(paged.scenes.addScene(QStringLiteral("X"), other));
    QVERIFY(!page->addScene(foreign, -1));
    CSAConfigScene *only = page->sceneAt(0);
    // removeScene() only unlinks the entry, so the caller deletes it. The page's zone comes from
    // its entries: with the last one gone it has none, and the next entry may bring in another.
    page->removeScene(only);
    delete only;
    QVERIFY(!page->zone());
    QVERIFY(page->addScene(foreign, -1));
    QCOMPARE(page->zone(), other);
    // name() shows the zone's name while the page has one; the name given at creation stays in
    // ownName().
    QCOMPARE(page->name(), QStringLiteral("B"));
    QCOMPARE(page->ownName(), QStringLiteral("P0"));
}

void tst_sadevices::touchPanelsAndTheirCopies()
{
    CSATouchDevice large(CSATouchDevice::LargePanel, QStringLiteral("L"));
    QCOMPARE(large.pageCount(), 1);
    QCOMPARE(large.pageAt(0)->name(), QStringLiteral("Main page"));
    QCOMPARE(large.pageAt(0)->gridSize(), QSize(20, 12));
    CSATouchDevice generic(CSATouchDevice::GenericController, QStringLiteral("G"));
    QCOMPARE(generic.pageAt(0)->gridSize(), QSize(10, 10));
    QVERIFY(CSATouchDevice::touchDeviceKindName(3).isEmpty());

    CSATouchDevice small(CSATouchDevice::SmallPanel, QStringLiteral("S"));
    auto *second = new CTrovaPro2TouchPage(QStringLiteral("Second"));
    small.appendPage(second);
    auto *nav = new CTouchControl(8, small.pageAt(0));
    CTouchControl::params s = nav->getParams();
    s.target = 8;
    // The control refers to its page by identity, not by index, so a copied device has to swap in
    // the identity of its own second page; otherwise the copied control would still point into the
    // original.
    s.pageId = second->identity();
    nav->setParams(s);
    small.pageAt(0)->appendControl(nav);
    CSATouchDevice copy(small);
    QVERIFY(copy.getUuid() != small.getUuid());
    QCOMPARE(copy.pageCount(), 2);
    QCOMPARE(copy.pageAt(0)->controls().first()->pageId(), copy.pageAt(1)->identity());
    QCOMPARE(copy.controlText(copy.pageAt(0)->controls().first()), QStringLiteral("Second"));
    // Another size regrids every page.
    CSATouchDeviceSettings ts;
    copy.getSettings(ts);
    ts.deviceSize = CSATouchDevice::LargePanel;
    copy.applySettings(ts);
    QCOMPARE(copy.pageAt(1)->gridSize(), QSize(20, 12));
}

void tst_sadevices::nodeCopies()
{
    CSAControllerDevice leader(nullptr, QStringLiteral("L"), QString());
    auto *node = new CSASubDevice(&leader, QStringLiteral("Node"), QString());
    node->setDeviceType(22);
    node->setPortSetting(2, 4);
    node->setCurrentIdType(1);
    node->setAddress(QStringLiteral("10.0.0.9"));
    auto *relay = new CSADeviceUniverse(5, 1, CSADeviceUniverse::Relay, -1);
    relay->setTargetText(QStringLiteral("relay-uuid"));
    node->insertUniverse(relay, -1);
    auto *sacn = new CSADeviceUniverse(7, 1, CSADeviceUniverse::Sacn, 3);
    sacn->setAddress(QStringLiteral("10.0.0.10"));
    node->insertUniverse(sacn, -1);
    leader.addFollower(node, -1);
    CSASubDevice copy(*node);
    QVERIFY(copy.getUuid() != node->getUuid());
    QCOMPARE(copy.name(), QStringLiteral("Node"));
    QCOMPARE(copy.deviceType(), 22);
    QCOMPARE(copy.portSetting(2), 4);
    QCOMPARE(copy.address(), QStringLiteral("10.0.0.9"));
    // The copy points to the same leader but is not entered in its follower list, so the follower
    // count below stays 1.
    QCOMPARE(copy.leaderDevice(), &leader);
    QCOMPARE(copy.universeCount(true), 2);
    // Numbered by position; the numeric target only, no relay or address.
    QCOMPARE(copy.universeAt(0)->index(), 0);
    QCOMPARE(copy.universeAt(0)->targetText(), QStringLiteral("0"));
    QCOMPARE(copy.universeAt(1)->index(), 1);
    QCOMPARE(copy.universeAt(1)->target(), 3);
    QVERIFY(copy.universeAt(1)->address().isEmpty());
    QCOMPARE(leader.followerCount(), 1);
    copy.setLeaderDevice(nullptr);
}

// A node's new address, applied as an edit applies it: its ports at the
// former address follow (one of another address stays), and so does a name
// made from that address, in its own form, unless the edit names the node;
// the former settings applied again give back all of it.
void tst_sadevices::nodeAddressEditsCarryItsPorts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newAddress");
    QTest::addColumn<QString>("editName"); // empty: the edit keeps the name
    QTest::addColumn<QString>("nameAfter");
    // The made names hold the address without the mask after the slash, while the address columns
    // hold both.
    QTest::newRow("Art-Net, made name") << 21 << "Art-Net Node - 10.0.0.5" << "10.0.0.9/255.0.0.0" << QString()
                                        << "Art-Net Node - 10.0.0.9";
    QTest::newRow("Art-Net, the routing's name") << 21 << "ArtNet-10.0.0.5" << "10.0.0.9/255.0.0.0" << QString()
                                                 << "ArtNet-10.0.0.9";
    QTest::newRow("sACN, made name") << 22 << "sACN Node - 10.0.0.5" << "10.0.0.9/255.0.0.0" << QString()
                                     << "sACN Node - 10.0.0.9";
    QTest::newRow("sACN, the routing's name") << 22 << "sACN-10.0.0.5" << "10.0.0.9/255.0.0.0" << QString()
                                              << "sACN-10.0.0.9";
    QTest::newRow("a name of the user's") << 21 << "Stage left" << "10.0.0.9/255.0.0.0" << QString() << "Stage left";
    QTest::newRow("named by the edit") << 21 << "Art-Net Node - 10.0.0.5" << "10.0.0.9/255.0.0.0"
                                       << "Truss" << "Truss";
    QTest::newRow("cleared") << 21 << "Art-Net Node - 10.0.0.5" << QString() << "New Art-Net Node"
                             << "New Art-Net Node";
}

void tst_sadevices::nodeAddressEditsCarryItsPorts()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, newAddress);
    QFETCH(QString, editName);
    QFETCH(QString, nameAfter);
    const QString address = QStringLiteral("10.0.0.5/255.0.0.0");
    CSASubDevice node(nullptr, name, QString());
    node.setDeviceType(type);
    node.setCurrentIdType(1);
    node.setAddress(address);
    for (int i = 0; i < 3; ++i) {
        auto *u = new CSADeviceUniverse(i, 1, type == 21 ? 1 : 2, i);
        // Ports 0 and 1 share the node's address and port 2 has another, so one edit shows both
        // cases.
        u->setAddress(i < 2 ? address : QStringLiteral("10.0.0.77/255.0.0.0"));
        node.insertUniverse(u, -1);
    }
    CSADeviceSettings before;
    node.getSettings(before);
    // The edit starts as a full copy of the present settings, so a field it leaves alone reads as
    // unchanged; an unchanged name is what lets a made name follow the address.
    CSADeviceSettings edit = before;
    edit.address = newAddress;
    if (!editName.isEmpty())
        edit.name = editName;
    node.applySettings(edit, false);
    QCOMPARE(node.address(), newAddress);
    QCOMPARE(node.name(), nameAfter);
    QCOMPARE(node.universeAt(0)->address(), newAddress);
    QCOMPARE(node.universeAt(1)->address(), newAddress);
    QCOMPARE(node.universeAt(2)->address(), QStringLiteral("10.0.0.77/255.0.0.0"));
    // On the way back the node's address is the new one, or empty in the cleared row, and the
    // ports are matched by that value; the third still differs and stays.
    node.applySettings(before, false);
    QCOMPARE(node.address(), address);
    QCOMPARE(node.name(), name);
    QCOMPARE(node.universeAt(0)->address(), address);
    QCOMPARE(node.universeAt(1)->address(), address);
    QCOMPARE(node.universeAt(2)->address(), QStringLiteral("10.0.0.77/255.0.0.0"));
}

void tst_sadevices::pagesOfAZone()
{
    // Page 1 is empty and so belongs to no zone, which leaves two pages and 2 + 1 = 3 entries for
    // Z.
    SaDevicesPaged paged(4, {2, 0, 1});
    CSAControllerDevice *c = paged.controller;
    CArea *zone = c->pageAt(0)->zone();
    QVERIFY(zone);
    QCOMPARE(c->pagesOfObject(zone).size(), 2);
    // Null must not match the empty page, whose zone is null as well.
    QVERIFY(c->pagesOfObject(nullptr).isEmpty());
    QCOMPARE(c->entriesOfZone(zone).size(), 3);
    QCOMPARE(c->zonePageCount(3), 2);
    QCOMPARE(c->zoneCount(), 1);
    QCOMPARE(c->pageOfScene(c->pageAt(2)->sceneAt(0)->scene()), c->pageAt(2));
    QVERIFY(!c->isZoneSynchronised(zone));
    // A zone is synchronised only when all its pages are: one of two is not enough, and the empty
    // page 1, left unset, does not stand in the way.
    c->pageAt(0)->setSync(true);
    QVERIFY(!c->isZoneSynchronised(zone));
    c->pageAt(2)->setSync(true);
    QVERIFY(c->isZoneSynchronised(zone));
    // The index runs on over the pages of the zone: the two entries of page 0 have 0 and 1.
    QCOMPARE(c->pageAt(2)->sceneAt(0)->indexInZone(), 2);
    QCOMPARE(c->firstSceneNumber(), 1);
}

void tst_sadevices::ledPixelAddressesOfAFixture()
{
    CSAControllerDevice c(nullptr, QStringLiteral("C"), QString());
    // Universe 1 of the fixture is target 0. The DMX output has that target but is of the wrong
    // kind, and the first pixel output has target 1, so only the last one matches: position 1,
    // reported as universe 2.
    c.insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::Dmx, 0), -1);
    c.insertUniverse(new CSADeviceUniverse(0, 1, CSADeviceUniverse::LedPixel, 1), -1);
    c.insertUniverse(new CSADeviceUniverse(1, 1, CSADeviceUniverse::LedPixel, 0), -1);
    const QList<CLedPixelAddr> found = c.deviceLedPixelAddresses(CLedPixelAddr(5, 1));
    QCOMPARE(found.size(), 1);
    QCOMPARE(int(found.first().getUniverse()), 2);
    QCOMPARE(int(found.first().getAddress()), 5);
    QCOMPARE(c.ledPixelUniverseNumbers(5), (QList<int>{1, 0}));
    QVERIFY(c.ledPixelUniverseNumbers(-1).isEmpty());
}

void tst_sadevices::variablesOfEveryType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("parameters");

    QTest::newRow("expression") << 0 << QString() << 0;
    QTest::newRow("hour") << 1 << QStringLiteral("clock_Hour()") << 0;
    QTest::newRow("minute") << 2 << QStringLiteral("clock_Minute()") << 0;
    QTest::newRow("day of month") << 3 << QStringLiteral("clock_DayOfMonth()") << 0;
    QTest::newRow("day of year") << 4 << QStringLiteral("clock_YearDay()") << 0;
    QTest::newRow("day of week") << 5 << QStringLiteral("clock_WeekDay()") << 0;
    // Four empty parameters leave three commas in the text. A single one leaves none, so the
    // active scene row looks like a call without parameters and only the count tells them apart.
    QTest::newRow("circadian") << 6 << QStringLiteral("sun_Circardian(, , , )") << 4;
    QTest::newRow("DMX in") << 7 << QStringLiteral("hard_DmxIn(, )") << 2;
    QTest::newRow("port") << 8 << QStringLiteral("hard_IoPort()") << 0;
    QTest::newRow("active scene") << 9 << QStringLiteral("show_GetActiveSceneInZone()") << 1;
    // An unknown type acts as a fixed one: its value is empty, and the text set in the test is
    // ignored too.
    QTest::newRow("unknown") << 12 << QString() << 0;
}

void tst_sadevices::variablesOfEveryType()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(int, parameters);
    CSAVariable v(QStringLiteral("v"), type);
    QCOMPARE(v.value(), value);
    QCOMPARE(v.parameters().size(), parameters);
    // Only a free expression takes a text.
    v.setValue(QStringLiteral("x+1"));
    QCOMPARE(v.value(), type == 0 ? QStringLiteral("x+1") : value);
    CSAVariable copy(v);
    QCOMPARE(copy.value(), v.value());
    QVERIFY(copy.getUuid() != v.getUuid());
}

QTEST_GUILESS_MAIN(tst_sadevices)
#include "tst_sadevices.moc"
