/*
 * Tests how a stand-alone device's show channels are collected, patched, numbered and described by
 * CSAShowChannels. A test gives a device its ports and patches fixtures into a small show, which
 * yields a plain list of channels. That list goes through the patch table first, then the channel
 * map, then the channel settings or a zone; the order matters because building the table sorts and
 * trims the list that the later steps number. Direct mode skips the table and starts from the
 * collected list. Most results are read back from a JSON dump of the written show, the rest from
 * output parameters.
 */
#include "../../scene/StageTestSupport.h"
#include "ShowWriterTestSupport.h"

#include "CChannel.h"
#include "CLedPixelAddr.h"
#include "CLedPixelFixture.h"
#include "CLedPixelProfileManager.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSAShowChannels.h"
#include "StandAloneTestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// Ports as "type:output:index:target[:address]".
void addPorts(CSAControllerDevice *device, const QStringList &ports)
{
    // In the strings used here the first number is 1 for an output and 0 for an input, and the
    // second picks the kind: 0 DMX, 1 Art-Net, 2 sACN, 5 LED pixel. The target is a zero-based
    // universe, so "1:0:0:1" is DMX output 0 carrying show universe 2. The constructor takes the
    // index first, hence the changed order.
    for (const QString &text : ports) {
        const QStringList p = text.split(':');
        auto *u = new CSADeviceUniverse(p[2].toInt(), p[0].toInt(), p[1].toInt(), p[3].toInt());
        if (p.size() > 4)
            u->setAddress(p[4]);
        device->insertUniverse(u, -1);
    }
}

// "kind/showStart/deviceStart/count/target/mode", then the host and the
// sACN universe when there are.
QStringList patchLines(const QJsonObject &dump)
{
    QStringList lines;
    // Lines keep the order of the dumped table, so comparing the lists checks the order of the
    // entries as well as their content.
    for (const QJsonValue &v : dump.value("patch").toArray()) {
        const QJsonObject e = v.toObject();
        QString line = QStringLiteral("%1/%2/%3/%4/%5/%6")
                           .arg(e.value("kind").toInt())
                           .arg(e.value("showStart").toInt())
                           .arg(e.value("deviceStart").toInt())
                           .arg(e.value("count").toInt())
                           .arg(e.value("target").toInt())
                           .arg(e.value("mode").toInt());
        if (e.contains("host"))
            line += '/' + e.value("host").toString();
        // Just the first universe of the sACN array is shown.
        if (e.contains("sacn"))
            line += QStringLiteral("/u%1").arg(e.value("sacn").toArray().at(0).toInt());
        lines << line;
    }
    return lines;
}

// A model with room for 2048 channels, the same as the 4 * 512 most shows here are created with.
// Tests that need LED-pixel outputs add them to the returned values.
Frlk_TsaModelData::Values networkModel()
{
    Frlk_TsaModelData::Values v;
    v.mode = 2;
    v.patchIo = {0, 1, 2, 3, 4};
    v.channelCapacity = 2048;
    return v;
}

// The common setup: a show with 4 DMX universes, a three-channel RGB profile, a two-channel dimmer
// profile, and one device without ports. The config is handed the device, which is kept here as a
// plain pointer and not deleted by this struct.
struct ChannelStage
{
    ScenarioStage stage{4};
    std::unique_ptr<CFXLFixture> rgb;
    std::unique_ptr<CFXLFixture> pair;
    std::unique_ptr<CSAConfig> config;
    CSAControllerDevice *device = nullptr;

    ChannelStage()
    {
        using namespace ShowTest;
        rgb.reset(profile(QStringLiteral("Rgb.fxl2"), {channel(25), channel(26), channel(27)}));
        pair.reset(dimmerProfile(QStringLiteral("Pair.fxl2"), 2));
        config = std::make_unique<CSAConfig>(QStringLiteral("Club"), QColor(Qt::white), QStringLiteral("cfg"));
        device = new CSAControllerDevice(config.get(), QStringLiteral("Main"), QStringLiteral("dev"));
        // Network ports without an address of their own fall back to this one; the patch table
        // shows it without the "/24".
        device->setAddress(QStringLiteral("10.0.0.9/24"));
        config->insertDevice(device, -1);
    }
    // The destructor body runs before the members are destroyed, so the patched fixtures go while
    // the rgb and pair profiles they were made from still exist.
    ~ChannelStage() { stage.deleteFixtures(); }

    // Fixtures as "rgb@u.a", "pair@u.a" or "led@u.a" (a pair on an
    // LED-pixel bus); their channels in order.
    QList<CChannel *> patch(const QStringList &fixtures, CFXLFixture *other = nullptr)
    {
        // Channels are returned in the order of the strings, not by address. Tests use this to
        // hand over an unsorted list.
        QList<CChannel *> channels;
        for (const QString &text : fixtures) {
            const QString kind = text.section('@', 0, 0);
            const QString at = text.section('@', 1);
            const int address = at.section('.', 1).toInt();
            const int universe = at.section('.', 0, 0).toInt();
            CFixture *f = nullptr;
            if (kind == "led") {
                auto *led = new CLedPixelFixture(pair.get());
                const CLedPixelAddr to{quint16(address), quint8(universe)};
                led->setAddress(&to);
                led->setArea(stage.area);
                stage.show->AddFixture(led);
                stage.area->addFixture(led);
                f = led;
            } else {
                // "other" takes the profile passed by the caller, so that argument must be given
                // with it. A kind not named here gets the dimmer pair.
                f = stage.patch(address, universe,
                                kind == "rgb" ? rgb.get() : kind == "other" ? other : pair.get());
            }
            for (CChannel *c : f->getChannels())
                channels << c;
        }
        return channels;
    }
};

} // namespace

// Qt Test calls initTestCase once before the tests and pairs a slot with its "_data" slot by name,
// running it once per row. Tests build their own ChannelStage, so a change to a port or fixture
// does not reach the next row.
class TestShowChannels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A manager that already exists is left as it is; the built-in profiles are loaded just
        // for one created here.
        if (!CLedPixelProfileManager::instance())
            (new CLedPixelProfileManager)->loadBuiltinProfiles();
    }
    void usedChannels_data();
    void usedChannels();
    void ledPixelAndRelayEntries();
    void extraColoursAndPairs();
    void directModeNumbersByDeviceAddress();
    void patchTable_data();
    void patchTable();
    void channelMapAndSettings();
    void zoneChannels();
};

void TestShowChannels::usedChannels_data()
{
    QTest::addColumn<bool>("patchTable");
    QTest::addColumn<QStringList>("fixtures");
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("count");
    // The device: DMX out for show universe 2 (its first DMX universe), an
    // LED-pixel output for LED universe 1; the show has 4 DMX universes.
    QTest::newRow("patch table, DMX") << true << QStringList{"rgb@2.10"} << 3 << 512 + 12;
    QTest::newRow("direct, DMX") << false << QStringList{"rgb@2.10"} << 3 << 12;
    QTest::newRow("universe the device has not") << true << QStringList{"rgb@1.10", "pair@3.1"} << 0 << 0;
    // LED-pixel channels are indexed from dmxBase() in both modes: address 5 with two channels
    // ends at 2048 + 6.
    QTest::newRow("patch table, LED pixel") << true << QStringList{"led@1.5"} << 2 << 2048 + 6;
    QTest::newRow("direct, LED pixel") << false << QStringList{"led@1.5"} << 2 << 2048 + 6;
    // Two fixtures at the same address are still different channels, so 4 are kept, while the
    // highest index stays at 512 + 2.
    QTest::newRow("each channel once") << true << QStringList{"pair@2.1", "pair@2.1"} << 4 << 514;
}

void TestShowChannels::usedChannels()
{
    QFETCH(bool, patchTable);
    QFETCH(QStringList, fixtures);
    ChannelStage s;
    addPorts(s.device, {"1:0:0:1", "1:5:0:0"});
    QList<CChannel *> channels = s.patch(fixtures);
    // A channel the scenes name twice is listed once.
    channels += channels;
    QList<CChannel *> used;
    int count = 0;
    // The two lists hold zero-based universes, DMX then LED pixel: {1} is show universe 2 and {0}
    // is LED universe 1.
    CSAShowChannels::collectUsedChannels(s.device, channels, {1}, {0}, patchTable, used, count);
    QTEST(int(used.size()), "used");
    QTEST(count, "count");
    QCOMPARE(CSAShowChannels::dmxBase(), 2048);
}

void TestShowChannels::ledPixelAndRelayEntries()
{
    ChannelStage s;
    addPorts(s.device, {"1:0:0:0", "1:5:3:0"});
    QList<CChannel *> used = s.patch({"pair@1.20", "led@1.5"});
    auto *relay = new CSADeviceUniverse(2, 1, CSADeviceUniverse::Relay, 0);
    // The relay port finds its fixture by uuid, held in the target text; the numeric target stays
    // 0.
    relay->setTargetText(used.first()->getFixture()->getUuid());
    s.device->insertUniverse(relay, -1);
    // Taken before the table is built, because that call may reorder the list and change what
    // first() returns.
    const CFixture *relayFixture = used.first()->getFixture();

    Frlk_TsaModelData::Values model = networkModel();
    // Four outputs means indexes 0 to 3: the LED port above uses the last one, and index 4 is
    // refused further down.
    model.ledPixelOutputs = 4;
    model.ledPixelUniverses = 1;
    Frlk_TsaCapabilities capabilities(model);
    Frlk_TsaShow show(4 * 512 + 1536);
    CSAShowChannels::buildPatchTable(&show, s.device, used, &capabilities, 1,
                                     [relayFixture](const CFixture *f) { return f == relayFixture; });
    // DMX run, a relay entry per channel of the relay fixture, then the
    // LED-pixel run on output 3 with its output configuration.
    QCOMPARE(patchLines(showWriterTestDump(show)),
             QStringList({"4/0/0/1/2/1", "4/1/0/1/2/1", "0/0/19/2/0/1", "3/2/4/2/3/1"}));
    QCOMPARE(int(show.getLedPixelConfigs().size()), 1);
    QCOMPARE(int(show.getLedPixelConfigs().begin()->first), 3);
    QCOMPARE(used.size(), 4);

    // An output the model does not have gets no configuration.
    QVERIFY(!CSAShowChannels::addLedPixelOutputConfig(&capabilities, &show, 4, 0, 10));
    QVERIFY(CSAShowChannels::addLedPixelOutputConfig(&capabilities, &show, 1, 0, 10));
    QVERIFY(!CSAShowChannels::addLedPixelOutputConfig(nullptr, &show, 1, 0, 10));
}

void TestShowChannels::extraColoursAndPairs()
{
    using namespace ShowTest;
    ChannelStage s;
    addPorts(s.device, {"1:0:0:0"});
    // Amber (type 43) and a 16-bit dimmer pair.
    CFXLChannel *amber = channel(43);
    amber->name = "Amber";
    amber->minColor = QColor(0, 0, 0);
    amber->maxColor = QColor(255, 191, 0);
    CFXLChannel *coarse = channel(7);
    coarse->msb = true;
    // Partner indexes are zero-based positions in the profile: amber is 0, coarse 1 and fine 2, so
    // the two dimmer channels point at each other.
    coarse->partnerIndex = 2;
    CFXLChannel *fine = channel(7);
    fine->lsb = true;
    fine->partnerIndex = 1;
    std::unique_ptr<CFXLFixture> profile(ShowTest::profile(QStringLiteral("Amber.fxl2"), {amber, coarse, fine}));
    CFXLChannel *white = channel(31);
    white->name = "White";
    std::unique_ptr<CFXLFixture> whiteProfile(ShowTest::profile(QStringLiteral("White.fxl2"), {white}));

    // One call takes a single "other" profile, so the white and amber fixtures need separate
    // calls.
    QList<CChannel *> used = s.patch({"other@1.1"}, whiteProfile.get());
    used += s.patch({"other@1.2", "other@1.5"}, profile.get());
    Frlk_TsaCapabilities capabilities(networkModel());
    Frlk_TsaShow show(4 * 512);
    CSAShowChannels::buildPatchTable(&show, s.device, used, &capabilities, 0);
    int showChannels = 0;
    // White takes show channel 0, the first amber fixture 1 to 3 and the second 4 to 6. The 8 is
    // the number of indexes the map covers, one more than the seven used.
    const QVector<int> map = CSAShowChannels::channelMap(s.device, used, 8, true, showChannels);
    QCOMPARE(showChannels, 7);
    QMap<int, int> extra;
    CSAShowChannels::applyChannelSettings(&show, &capabilities, s.device, used, map, true, extra);
    // White came first: the map held one colour when amber came.
    QCOMPARE(extra.value(31), 0);
    QCOMPARE(extra.value(43), 1);
    // QMap::value gives 0 for a missing key, so -1 shows that an entry was written for a colour
    // this show does not have.
    QCOMPARE(extra.value(44), -1);
    const QJsonObject dump = showWriterTestDump(show);
    const QJsonObject amberSetting = dump.value("channelSettings").toArray().at(1).toObject();
    // Amber is stored with type 31 although its profile channel has type 43; its own name and
    // colour tell it from white. 0xFFBF00 is the profile's maximum colour 255, 191, 0.
    QCOMPARE(amberSetting.value("type").toInt(), 31);
    QCOMPARE(amberSetting.value("name").toString(), QStringLiteral("Amber"));
    QCOMPARE(amberSetting.value("colorMax").toInt(), 0xFFBF00);
    QStringList pairs;
    for (const QJsonValue &p : dump.value("highPrecision").toArray())
        pairs << QStringLiteral("%1-%2").arg(p.toArray().at(0).toInt()).arg(p.toArray().at(1).toInt());
    // Pairs are given in show channels and recorded from both sides: coarse 2 and fine 3 for the
    // first fixture, 5 and 6 for the second.
    QCOMPARE(pairs, QStringList({"2-3", "3-2", "5-6", "6-5"}));
    // The second amber fixture shares the first one's entry, leaving one entry for white and one
    // for amber.
    QCOMPARE(int(show.getExtraColorMap(&capabilities).size()), 2);
}

void TestShowChannels::directModeNumbersByDeviceAddress()
{
    ChannelStage s;
    // The device's first DMX universe carries show universe 2.
    addPorts(s.device, {"1:0:0:1"});
    QList<CChannel *> used = s.patch({"pair@2.3"});
    int count = 0;
    QList<CChannel *> listed;
    CSAShowChannels::collectUsedChannels(s.device, used, {1}, {}, false, listed, count);
    // Addresses 3 and 4 are indexes 2 and 3, so the count is 4 even though two channels are
    // listed.
    QCOMPARE(count, 4);
    int showChannels = 0;
    QVector<int> indexes;
    const QVector<int> map = CSAShowChannels::channelMap(s.device, listed, count, false, showChannels, &indexes);
    QCOMPARE(showChannels, 4);
    // Without a patch table a channel keeps its device index as its number and the gap before it
    // still counts. The separate index list gives the position in the channel list: 0 and 1 here,
    // -1 for the unused addresses.
    QCOMPARE(map, QVector<int>({-1, -1, 2, 3}));
    QCOMPARE(indexes, QVector<int>({-1, -1, 0, 1}));
    Frlk_TsaShow show(4 * 512);
    QMap<int, int> extra;
    CSAShowChannels::applyChannelSettings(&show, nullptr, s.device, listed, map, false, extra);
    QStringList numbered;
    for (const QJsonValue &v : showWriterTestDump(show).value("channelSettings").toArray())
        numbered << QString::number(v.toObject().value("channel").toInt());
    QCOMPARE(numbered, QStringList({"2", "3"}));
}

void TestShowChannels::patchTable_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QStringList>("fixtures");
    QTest::addColumn<QStringList>("patch");
    QTest::addColumn<int>("channels");

    QTest::newRow("one RGB on one DMX output")
        << QStringList{"1:0:0:0"} << QStringList{"rgb@1.10"} << QStringList{"0/0/9/3/0/1"} << 3;
    // Both outputs send the same show channels 0 to 2, so the second adds an entry but no
    // channels.
    QTest::newRow("two DMX outputs of the same universe")
        << QStringList{"1:0:0:0", "1:0:1:0"} << QStringList{"rgb@1.10"}
        << QStringList{"0/0/9/3/0/1", "0/0/9/3/1/1"} << 3;
    // Address 4 is free, which breaks the run: the pair starts at device channel 4 but takes the
    // next show number, 3.
    QTest::newRow("two runs") << QStringList{"1:0:0:0"} << QStringList{"rgb@1.1", "pair@1.5"}
                              << QStringList{"0/0/0/3/0/1", "0/3/4/2/0/1"} << 5;
    // The four channels follow each other across the universe boundary, yet need two entries, as
    // the universes leave on different outputs and device channels restart at 0.
    QTest::newRow("a universe's end ends a run")
        << QStringList{"1:0:0:0", "1:0:1:1"} << QStringList{"pair@1.511", "pair@2.1"}
        << QStringList{"0/0/510/2/0/1", "0/2/0/2/1/1"} << 4;
    QTest::newRow("sACN index 0 is universe 1")
        << QStringList{"1:2:0:0"} << QStringList{"pair@1.1"} << QStringList{"2/0/0/2/1/1/10.0.0.9/u1"} << 2;
    QTest::newRow("Art-Net index 0 is net universe 0")
        << QStringList{"1:1:0:0:192.168.1.20/24"} << QStringList{"pair@1.1"}
        << QStringList{"1/0/0/2/0/1/192.168.1.20"} << 2;
    // An input entry covers the whole universe of 512 channels, has mode 0 where outputs have 1,
    // and needs no fixture.
    QTest::newRow("DMX input") << QStringList{"0:0:0:2"} << QStringList{} << QStringList{"0/0/0/512/0/0"} << 0;
    QTest::newRow("fixture on no output") << QStringList{"1:0:0:1"} << QStringList{"pair@1.1"} << QStringList{}
                                          << 0;
}

void TestShowChannels::patchTable()
{
    QFETCH(QStringList, ports);
    QFETCH(QStringList, fixtures);
    ChannelStage s;
    addPorts(s.device, ports);
    QList<CChannel *> used = s.patch(fixtures);
    Frlk_TsaCapabilities capabilities(networkModel());
    Frlk_TsaShow show(4 * 512);
    CSAShowChannels::buildPatchTable(&show, s.device, used, &capabilities, 0);
    QTEST(patchLines(showWriterTestDump(show)), "patch");
    // Building the table drops channels that no output carries from the list itself, so the size
    // is checked after the call; the last row expects 0.
    QTEST(int(used.size()), "channels");
}

void TestShowChannels::channelMapAndSettings()
{
    ChannelStage s;
    addPorts(s.device, {"1:1:0:0"});
    // Without any address the Art-Net port gets no entry, but its channels
    // still take show numbers.
    s.device->setAddress(QString());
    QList<CChannel *> used = s.patch({"pair@1.5", "rgb@1.1"});
    for (CChannel *c : used) {
        c->setFade(false);
        c->setDimmer(false);
    }
    used.first()->setFade(true);
    used.last()->setDimmer(true);
    // The ids are looked up while first() is still the pair and last() still the RGB fixture;
    // sorting swaps them.
    const int pairId = s.stage.show->getFixtures()->indexOf(used.first()->getFixture());
    const int rgbId = s.stage.show->getFixtures()->indexOf(used.last()->getFixture());
    QVERIFY(pairId >= 0 && rgbId >= 0 && pairId != rgbId);
    Frlk_TsaCapabilities capabilities(networkModel());
    Frlk_TsaShow show(4 * 512);
    CSAShowChannels::buildPatchTable(&show, s.device, used, &capabilities, 0);
    QVERIFY(patchLines(showWriterTestDump(show)).isEmpty());
    // Show order: the RGB fixture at 1.1 first.
    QCOMPARE(used.size(), 5);
    QCOMPARE(used.first()->getFixture()->getAddress()->getAddress(), quint16(1));

    int showChannels = 0;
    const QVector<int> map = CSAShowChannels::channelMap(s.device, used, 6, true, showChannels);
    QCOMPARE(showChannels, 5);
    // The map goes from device index to show channel. Index 3 is the free address 4 and stays -1,
    // so the pair at address 5 gets show channels 3 and 4.
    QCOMPARE(map, QVector<int>({0, 1, 2, -1, 3, 4}));

    QMap<int, int> extra;
    CSAShowChannels::applyChannelSettings(&show, &capabilities, s.device, used, map, true, extra);
    QStringList settings;
    for (const QJsonValue &v : showWriterTestDump(show).value("channelSettings").toArray()) {
        const QJsonObject c = v.toObject();
        settings << QStringLiteral("%1:%2%3 f%4 t%5")
                        .arg(c.value("channel").toInt())
                        .arg(c.value("fade").toBool() ? "F" : "-")
                        .arg(c.value("dimmer").toBool() ? "D" : "-")
                        .arg(c.value("fixture").toInt())
                        .arg(c.value("type").toInt());
    }
    // Fixture ids are the positions in the show's fixture list.
    const QString r = QString::number(rgbId);
    const QString p = QString::number(pairId);
    // The flags set before sorting moved with their channels: dimmer is on the last RGB channel,
    // now number 2, and fade on the first of the pair, now number 3.
    QCOMPARE(settings, QStringList({"0:-- f" + r + " t25", "1:-- f" + r + " t26", "2:-D f" + r + " t27",
                                    "3:F- f" + p + " t7", "4:-- f" + p + " t7"}));
    QCOMPARE(extra.value(31), -1);
    QCOMPARE(extra.value(43), -1);
}

void TestShowChannels::zoneChannels()
{
    ChannelStage s;
    addPorts(s.device, {"1:0:0:0"});
    QList<CChannel *> used = s.patch({"rgb@1.3"});
    auto *page = new CSADevicePage(s.device, QStringLiteral("Page 1"), 8);
    s.device->insertPage(page, -1);
    CTLScenario *scene = s.stage.addScene();
    standalonetest::TestProjectScenes scenes;
    // Ties the scene to the stage's area. The zone call further down gets no channel list, just
    // the page and the map, so the affected fixtures have to be found through the page's scene.
    scenes.zones.insert(scene, s.stage.area);
    s.config->setManager(&scenes);
    auto *entry = new CSAConfigScene(scene, 0);
    QVERIFY(page->addScene(entry, -1));
    entry->setPage(page);
    Frlk_TsaCapabilities capabilities(networkModel());
    Frlk_TsaShow show(4 * 512);
    CSAShowChannels::buildPatchTable(&show, s.device, used, &capabilities, 0);
    int showChannels = 0;
    const QVector<int> map = CSAShowChannels::channelMap(s.device, used, 5, true, showChannels);
    auto *zone = new Frlk_TsaZone(&show, false);
    show.addZone(zone);
    CSAShowChannels::setZoneAffectedChannels(zone, page, s.device, map, true);
    const QJsonArray channels =
        showWriterTestDump(show).value("zones").toArray().at(0).toObject().value("channels").toArray();
    QStringList marked;
    for (const QJsonValue &v : channels)
        marked << QString::number(v.toInt());
    QCOMPARE(marked, QStringList({"0", "1", "2"}));
    // The scenes object is declared after the stage and so destroyed before it; detaching it keeps
    // the config from holding a dangling pointer.
    s.config->setManager(nullptr);
}

// The test class is declared in a .cpp file, so its generated .moc has to be included after it for
// the Q_OBJECT code to be compiled in.
QTEST_MAIN(TestShowChannels)
#include "tst_showchannels.moc"
