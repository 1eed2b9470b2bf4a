// The controller's project: fixture classes made by its builder, the relay
// and DALI lists, the DMX bytes of a tick, readdressing, zones and the
// project file written and read back with the same output.

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "../../common/show/ShowPatchTestSupport.h"
#include "FixtureDataTestSupport.h"

#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CLedPixelAddr.h"
#include "CLedPixelFixture.h"
#include "CLedPixelProfileManager.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CRelayFixture.h"
#include "CRelayFixtureBeam.h"
#include "CScene.h"
#include "CSceneArchi.h"
#include "CSceneOutputFile.h"
#include "CTLScenario.h"
#include "CTrovaPro2Area.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QtKvlCore.h"
#include "TrovaPro2KvlCoreBuilder.h"

using namespace ShowTest;

namespace {

// RGB: red, green and blue channels with their colour presets.
CFXLFixture *projectTestRgbProfile(const QString &fileName)
{
    // Each channel has one preset over the full range 0 to 255, so the fixture takes three
    // addresses in a row: red, green, blue. Patched at 10 it writes bytes 9, 10 and 11 of the
    // universe buffer.
    return profile(fileName, {channel(25, {preset(65, 0, 255)}), channel(26, {preset(66, 0, 255)}),
                              channel(27, {preset(67, 0, 255)})});
}

// The relay profile: one channel, off then on.
CFXLFixture *projectTestRelayProfile()
{
    // Values 0 to 127 are off and 128 to 255 are on. Given the same second argument 0 as the RGB
    // profile, the builder turns this one into a CRelayFixture.
    return profile(QStringLiteral("RELAY.fxl2"), {channel(0, {preset(0, 0, 127, true), preset(1, 128, 255)})},
                   {QPointF(0, 0)}, CRelayFixture::RelayProfileType);
}

QByteArray projectTestUniverse(CTrovaPro2Project &project, int index)
{
    // The bytes are copied, so the result stays as it is when a later CalculateDmx rewrites the
    // buffer. The index counts from 0 while addresses count universes from 1: universe 2 is index
    // 1.
    return QByteArray(reinterpret_cast<const char *>(project.getUniverseBuffer(index)), 512);
}

// Every fixture's address and class, the relay list, DALI patch and groups,
// zones: what a reload must give back.
QStringList projectTestSignature(CTrovaPro2Project &project)
{
    // The lines follow the order of the project's own lists, so two signatures are equal only if
    // identifiers, contents and order all agree.
    QStringList lines;
    for (CFixture *f : *project.getFixtures()) {
        lines << QStringLiteral("%1 %2 %3 %4 relay=%5")
                     .arg(f->getUuid(), f->getAddress()->toString())
                     .arg(f->getKind())
                     .arg(f->getFXLFixture()->fileName)
                     .arg(project.getRelayFixtures().contains(f));
    }
    for (CDaliFixture *f : project.getDaliFixtures())
        lines << QStringLiteral("dali %1 %2").arg(f->getUuid(), f->getAddress()->toString());
    for (CDaliGroup *g : project.getDaliGroups()) {
        // Members are written by identifier, which ties the group to the very fixtures listed
        // above and not just to the same number of them.
        QStringList members;
        for (CDaliFixture *m : g->getMembers())
            members << m->getUuid();
        lines << QStringLiteral("group %1 %2 %3 %4").arg(g->getName(), g->getUuid(), g->getAddress().toString(),
                                                          members.join(QLatin1Char(',')));
    }
    for (int i = 0; i < project.getNumberOfAreas(); ++i) {
        CArea *a = project.getArea(i);
        lines << QStringLiteral("area %1 %2 fixtures=%3 scenes=%4")
                     .arg(a->getName(), a->getColor().name())
                     .arg(a->getFixtures().count())
                     .arg(a->getNumberOfScenes());
    }
    // The universe count is read from the class CShow and not from the project passed in; the two
    // bus counts belong to the project.
    lines << QStringLiteral("universes %1 ledbuses %2 dalibuses %3")
                 .arg(CShow::getNumberOfUniverses())
                 .arg(project.ledPixelBusCount())
                 .arg(project.getDaliBusCount());
    return lines;
}

// Records for every DMX fixture: full red, half green.
void projectTestFillRecords(CTrovaPro2Project &project)
{
    // Goes through getFixtures() only, so DALI gear gets no values here. The save test calls it on
    // both projects, to give their frames the same input.
    for (CFixture *f : *project.getFixtures()) {
        CDmxFixtureData *record = project.getLiveData(f);
        record->setColor(QKvlColor(1.0f, 0.0f, 0.0f, 1.0f), -1);
        record->setIntensity(1.0f, -1);
    }
}

// A device that takes a number of bytes, then fails every write.
class ProjectTestFailingDevice : public QIODevice
{
public:
    // room is the number of bytes the device will still take.
    explicit ProjectTestFailingDevice(qint64 room)
        : room(room)
    {
    }

protected:
    // There is nothing to read; the device exists to be written to.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        // A write that does not fit is refused whole, with no part of it taken, and room stays as
        // it was. With room 10, a write of 6 leaves 4, and another of 6 returns -1.
        if (length > room)
            return -1;
        room -= length;
        return length;
    }

private:
    qint64 room;
};

} // namespace

// Each test builds its own CTrovaPro2Project, fills it through the shared builder and the patch
// helper, then reads back addresses, buffers or XML. Fixtures use their profile by pointer, so
// where a test holds profiles in unique_ptrs these are mostly declared ahead of the project and
// outlive it. Fixtures added to a project are left to it, except those taken out again with
// DeleteFixture, which the test deletes itself.
class TestTrovaPro2Project : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fixturedatatest::builder(); }

    void builderMakesControllerClasses()
    {
        CTrovaPro2Project project;
        std::unique_ptr<CFXLFixture> relay(projectTestRelayProfile());
        std::unique_ptr<CFXLFixture> rgb(projectTestRgbProfile(QStringLiteral("Maker/Par.fxl2")));
        // These fixtures are never added to the project, so the test owns them. Declared after the
        // profiles, they are destroyed before them.
        std::unique_ptr<CFixture> r(fixturedatatest::builder()->createFixture(relay.get(), 0));
        std::unique_ptr<CFixture> d(fixturedatatest::builder()->createFixture(rgb.get(), 0));
        std::unique_ptr<CFixture> l(fixturedatatest::builder()->createFixture(rgb.get(), 2));
        QVERIFY(dynamic_cast<CRelayFixture *>(r.get()));
        // The static_cast is sound because the check above has already returned from the test if
        // the object were of another class.
        QVERIFY(static_cast<CTrovaPro2DmxFixture *>(r.get())->isRelay());
        QCOMPARE(r->getKind(), 0);
        QVERIFY(dynamic_cast<CRelayFixtureBeam *>(r->getBeam(0)));
        QVERIFY(dynamic_cast<CTrovaPro2DmxFixture *>(d.get()));
        QVERIFY(!static_cast<CTrovaPro2DmxFixture *>(d.get())->isRelay());
        QVERIFY(!dynamic_cast<CRelayFixtureBeam *>(d->getBeam(0)));
        QVERIFY(dynamic_cast<CLedPixelFixture *>(l.get()));
        // createFixture gives nothing for kind 1. DALI gear, whose getKind() is 1, comes from
        // createDaliFixture instead, and starts without an address.
        QCOMPARE(fixturedatatest::builder()->createFixture(rgb.get(), 1), nullptr);
        std::unique_ptr<CDaliFixture> dali(fixturedatatest::builder()->createDaliFixture(rgb.get()));
        QCOMPARE(dali->getKind(), 1);
        QVERIFY(!dali->isPatched());

        // A relay's description: its name and its address, nothing more.
        const CDmxAddr at{7, 2};
        r->setAddress(&at);
        r->setIndex(3);
        QCOMPARE(r->getDescription(), QStringLiteral("Name: %1\nAddress:2.7\n").arg(r->buildDisplayName()));
    }

    void relayListAndForcedOn()
    {
        std::unique_ptr<CFXLFixture> relay(projectTestRelayProfile());
        std::unique_ptr<CFXLFixture> rgb(projectTestRgbProfile(QStringLiteral("Maker/Par.fxl2")));
        CTrovaPro2Project project;
        // The helper's last three numbers are the kind, the address and the universe, so the relay
        // sits at address 1 and the RGB fixture at 10, both in universe 1.
        CFixture *r = fixturedatatest::patch(project, relay.get(), 0, 1, 1);
        CFixture *d = fixturedatatest::patch(project, rgb.get(), 0, 10, 1);
        QCOMPARE(project.getRelayFixtures(), QList<CFixture *>{r});
        // Forcing takes three steps: the beams are named, applyFixturesForcedOn puts the state
        // into the live data, and CalculateDmx turns that into bytes. The buffer is right only
        // after the last one.
        project.SetFixturesForcedOn({r->getBeam(0), d->getBeam(0)});
        project.applyFixturesForcedOn();
        project.CalculateDmx();
        // The relay's channel in its on range (128 to 255).
        QCOMPARE(int(project.getUniverseBuffer(0)[0]), 255);
        QVERIFY(CRelayFixtureBeam::isOnState(r, project.getLiveData(r)));

        // DeleteFixture takes the fixture out of the project and its lists but does not free it,
        // hence the delete below. The forced list ends up empty although the RGB beam was passed
        // in as well and that fixture is still patched.
        QVERIFY(project.DeleteFixture(r));
        QVERIFY(project.getRelayFixtures().isEmpty());
        QVERIFY(project.getFixturesForcedOn().isEmpty());
        delete r;
    }

    void calculateDmxWritesTheFrame()
    {
        std::unique_ptr<CFXLFixture> rgbOwner(projectTestRgbProfile(QStringLiteral("Maker/Par.fxl2")));
        std::unique_ptr<CFXLFixture> dimmerOwner(dimmerProfile(QStringLiteral("Maker/Dim.fxl2"), 1));
        CFXLFixture *rgb = rgbOwner.get();
        CFXLFixture *dimmer = dimmerOwner.get();
        CTrovaPro2Project project;
        // Set before patching, as fixture c goes to universe 3.
        project.setNumberOfUniverses(3);
        CFixture *a = fixturedatatest::patch(project, rgb, 0, 10, 1);
        // The highest address at which three channels still fit: 510, 511 and 512.
        CFixture *b = fixturedatatest::patch(project, rgb, 0, 510, 2);
        CFixture *c = fixturedatatest::patch(project, dimmer, 0, 1, 3);
        // Added without an address. It gets full intensity below, and the comparison of whole
        // universes shows that it writes nothing anywhere.
        CFixture *unpatched = fixturedatatest::builder()->createFixture(rgb, 0);
        project.AddFixture(unpatched);
        // Kind 2 counts its address on an LED-pixel bus. Bus 1, address 1 therefore leaves byte 0
        // of DMX universe 1 untouched.
        CFixture *pixel = fixturedatatest::patch(project, rgb, 2, 1, 1);

        project.getLiveData(a)->setColor(QKvlColor(1.0f, 0.0f, 1.0f, 1.0f), -1);
        project.getLiveData(a)->setIntensity(1.0f, -1);
        project.getLiveData(b)->setColor(QKvlColor(0.0f, 1.0f, 0.0f, 1.0f), -1);
        project.getLiveData(b)->setIntensity(1.0f, -1);
        project.getLiveData(c)->setIntensity(1.0f, -1);
        project.getLiveData(unpatched)->setIntensity(1.0f, -1);
        project.getLiveData(pixel)->setColor(QKvlColor(0.0f, 0.0f, 1.0f, 1.0f), -1);
        project.getLiveData(pixel)->setIntensity(1.0f, -1);
        project.CalculateDmx();

        // Expected bytes sit at address minus one. Fixture a at 10 is red and blue, so 9 and 11
        // are full and 10 stays 0; fixture b at 510 is green, its second channel, so byte 510 is
        // full.
        QByteArray u1(512, '\0');
        u1[9] = char(255);
        u1[11] = char(255);
        QByteArray u2(512, '\0');
        u2[510] = char(255);
        QByteArray u3(512, '\0');
        u3[0] = char(255);
        QCOMPARE(projectTestUniverse(project, 0), u1);
        QCOMPARE(projectTestUniverse(project, 1), u2);
        QCOMPARE(projectTestUniverse(project, 2), u3);
        // The LED-pixel fixture writes its bus, not the universe.
        QCOMPARE(int(project.getLedPixelBuffer(0)[2]), 255);
        QCOMPARE(int(project.getLedPixelBuffer(0)[0]), 0);

        // A fixture removed since the last tick leaves a universe of zeros.
        QVERIFY(project.DeleteFixture(b));
        project.CalculateDmx();
        QCOMPARE(projectTestUniverse(project, 1), QByteArray(512, '\0'));
        QCOMPARE(projectTestUniverse(project, 0), u1);
        delete b;
    }

    void changeAddress_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("universe");
        QTest::addColumn<bool>("keep");
        // The address expected from ChangeAddress on one fixture; the next column holds the one
        // expected from ChangeAddresses with a list of one. The text "-" stands for a fixture
        // without an address.
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("list");
        // Channels 400 to 496 of universe 1 are taken by a 97-channel block.
        QTest::newRow("free") << 16 << 100 << 1 << false << "1:100" << "1:100";
        // The block ends at 400 + 97 - 1 = 496, so the next free start is 497. Sixteen channels
        // from there end at 512, exactly the last address of the universe.
        QTest::newRow("search up") << 16 << 400 << 1 << false << "1:497" << "1:497";
        // The fixture starts at 1:1, so 1:1 as a result means that the request did not move it.
        // Address 513 is one past the end.
        QTest::newRow("past the universe") << 16 << 513 << 1 << false << "1:1" << "1:1";
        QTest::newRow("universe past the maximum") << 16 << 1 << 101 << false << "1:1" << "1:1";
        // The one row where the two calls differ: with keep set, the single call puts the fixture
        // onto the taken channels, while the list call leaves it where it was.
        QTest::newRow("keep on taken channels") << 16 << 400 << 1 << true << "1:400" << "1:1";
        // 600 channels cannot fit into 512, so the fixture stays unpatched whatever address is
        // asked for.
        QTest::newRow("wider than a universe") << 600 << 1 << 2 << false << "-" << "-";
    }

    void changeAddress()
    {
        QFETCH(int, channels);
        QFETCH(int, start);
        QFETCH(int, universe);
        QFETCH(bool, keep);
        QFETCH(QString, single);
        QFETCH(QString, list);
        std::unique_ptr<CFXLFixture> block(dimmerProfile(QStringLiteral("Maker/Block.fxl2"), 97));
        std::unique_ptr<CFXLFixture> moving(dimmerProfile(QStringLiteral("Maker/Moving.fxl2"), channels));
        // Both forms get a fresh project, as a move made by the first would change the starting
        // point of the second. The profiles are shared by the two rounds.
        for (int form = 0; form < 2; ++form) {
            CTrovaPro2Project project;
            project.setNumberOfUniverses(4);
            fixturedatatest::patch(project, block.get(), 0, 400, 1);
            // A fixture too wide for a universe is added without an address, since there is none
            // it could be patched at.
            CFixture *fixture = channels > 512 ? fixturedatatest::builder()->createFixture(moving.get(), 0)
                                               : fixturedatatest::patch(project, moving.get(), 0, 1, 1);
            if (channels > 512)
                project.AddFixture(fixture);
            // The casts are needed because braces do not allow an int variable to narrow to the
            // smaller address types.
            const CDmxAddr to{quint16(start), quint8(universe)};
            if (form == 0) {
                project.ChangeAddress(fixture, &to, keep);
                QCOMPARE(fixture->getAddress()->toString().replace(QLatin1Char(':'), QLatin1Char(':')),
                         single);
            } else {
                // The list call takes pointers to addresses that are not const, so it is given a
                // copy of its own.
                CDmxAddr copy(to);
                project.ChangeAddresses({fixture}, {&copy}, keep);
                QCOMPARE(fixture->getAddress()->toString(), list);
            }
        }
    }

    void addressChecks()
    {
        CTrovaPro2Project project;
        std::unique_ptr<CFXLFixture> four(dimmerProfile(QStringLiteral("Maker/Four.fxl2"), 4));
        CFixture *f = fixturedatatest::patch(project, four.get(), 0, 100, 1);
        const CDmxAddr at510{510, 1};
        const CDmxAddr at100{100, 1};
        // Four channels from 510 would end at 513, one past the universe, so the answer is no
        // although nothing is patched there.
        QVERIFY(!project.IsAddressFree(&at510, 4, QList<CFixture *>{}));
        QVERIFY(!project.IsAddressFree(&at100, 4, QList<CFixture *>{}));
        // The fixture holds 100 to 103 itself. Listed as one to leave out, it no longer blocks its
        // own place, which lets a fixture be moved onto addresses it already uses.
        QVERIFY(project.IsAddressFree(&at100, 4, QList<CFixture *>{f}));

        // A list stops at the first address out of range.
        CFixture *g = fixturedatatest::patch(project, four.get(), 0, 200, 1);
        CDmxAddr first{300, 1};
        CDmxAddr bad{513, 1};
        CDmxAddr third{400, 1};
        CFixture *h = fixturedatatest::patch(project, four.get(), 0, 250, 1);
        // The return value counts the fixtures moved. The first move is kept when the second
        // address, 513, is refused, and the third is not tried although 400 is valid. DALI lists
        // behave differently: they are taken or refused whole.
        QCOMPARE(project.ChangeAddresses({f, g, h}, {&first, &bad, &third}, false), 1);
        QCOMPARE(f->getAddress()->getAddress(), quint16(300));
        QCOMPARE(g->getAddress()->getAddress(), quint16(200));
        QCOMPARE(h->getAddress()->getAddress(), quint16(250));
    }

    void daliPatching()
    {
        std::unique_ptr<CFXLFixture> rgbOwner(projectTestRgbProfile(QStringLiteral("Maker/Gear.fxl2")));
        CFXLFixture *rgb = rgbOwner.get();
        CTrovaPro2Project project;
        QList<CDaliFixture *> gear;
        // Fills all 64 short addresses of bus 1, so the next free address after 1 on bus 1 is
        // found on bus 2. Asked from bus 100, the search gives address 0 in place of a short
        // address from 1 to 64.
        for (int i = 0; i < 64; ++i) {
            gear << fixturedatatest::builder()->createDaliFixture(rgb);
            const CDaliAddr at{quint16(i + 1), 1};
            gear.last()->setAddress(&at);
        }
        project.addDaliFixtures(gear);
        QCOMPARE(project.nextFreeDaliAddress(CDaliAddr(1, 1)).toString(), CDaliAddr(1, 2).toString());
        QCOMPARE(project.nextFreeDaliAddress(CDaliAddr(1, 100)).getAddress(), quint16(0));
        // The list counts from 0 and addresses from 1, so address 5 belongs to entry 4.
        QCOMPARE(project.daliFixtureAt(CDaliAddr(5, 1)), gear.at(4));

        // Short address 65 refuses the whole list; a valid list is taken.
        project.changeDaliAddresses({gear.at(0), gear.at(1)}, {CDaliAddr(64, 2), CDaliAddr(65, 2)});
        QCOMPARE(gear.at(0)->getAddress()->toString(), CDaliAddr(1, 1).toString());
        QCOMPARE(gear.at(1)->getAddress()->toString(), CDaliAddr(2, 1).toString());
        project.changeDaliAddresses({gear.at(0), gear.at(1)}, {CDaliAddr(64, 2), CDaliAddr(63, 2)});
        QCOMPARE(gear.at(0)->getAddress()->toString(), CDaliAddr(64, 2).toString());
        QCOMPARE(gear.at(1)->getAddress()->toString(), CDaliAddr(63, 2).toString());
        project.changeDaliAddresses({gear.at(0), gear.at(1)}, {CDaliAddr(1, 1), CDaliAddr(2, 1)});

        auto *group = new CDaliGroup(QStringLiteral("Hall"));
        project.addDaliGroup(group);
        // A group address is 1 to 16 on a bus. The refused 17 below leaves the group at 3, so the
        // search for a free one starting at 3 moves on to 4.
        project.changeDaliGroupAddresses({group}, {CDaliGroupAddr(3, 1)});
        QCOMPARE(project.daliGroupAt(CDaliGroupAddr(3, 1)), group);
        // A group address above 16 refuses the list.
        project.changeDaliGroupAddresses({group}, {CDaliGroupAddr(17, 1)});
        QCOMPARE(project.daliGroupAt(CDaliGroupAddr(3, 1)), group);
        QCOMPARE(project.nextFreeDaliGroupAddress(CDaliGroupAddr(3, 1)).toString(), CDaliGroupAddr(4, 1).toString());

        // DALI fixtures write no buffer.
        project.getLiveData(gear.at(2))->setIntensity(1.0f, -1);
        project.CalculateDmx();
        QCOMPARE(projectTestUniverse(project, 0), QByteArray(512, '\0'));
    }

    void featureCategory_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("category");
        QTest::newRow("1000") << 1000 << 1;
        QTest::newRow("1001") << 1001 << 3;
        QTest::newRow("65") << 65 << 4;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("5") << 5 << 0;
    }

    void featureCategory()
    {
        QFETCH(int, kind);
        QFETCH(int, category);
        // Called on the class with no project at hand; these kinds need nothing from the second
        // argument, so it may be null.
        QCOMPARE(CTrovaPro2Project::featureCategory(kind, nullptr), category);
    }

    void zoneScenes()
    {
        CTrovaPro2Project project;
        auto *zone = new CTrovaPro2Area(&project, QStringLiteral("Hall"), Qt::red);
        project.addArea(zone);
        // A zone without scenes still writes its section, with a count of 0, and does not leave it
        // out.
        QByteArray empty = written([&](QXmlStreamWriter &w) { zone->writeScenes(w); });
        QVERIFY(empty.contains("<KVLTLSCENES KVLTLNB=\"0\"/>"));

        auto *first = zone->createScene(0);
        first->setName(QStringLiteral("One"));
        // The number passed to createScene decides the class: 0 gives a CTLScenario and 7 a
        // CSceneArchi of kind 7. Both must come back as the same class after reading.
        auto *second = zone->createScene(7);
        second->setName(QStringLiteral("Two"));
        // Only controller scenes are written.
        auto *plain = new CScene;
        plain->setName(QStringLiteral("Plain"));
        project.addSceneToArea(zone, first, -1);
        // Placed between the two controller scenes, so that leaving it out must not disturb their
        // order: One and Two come back as scenes 0 and 1.
        project.addSceneToArea(zone, plain, -1);
        project.addSceneToArea(zone, second, -1);
        const QByteArray xml = written([&](QXmlStreamWriter &w) { QVERIFY(zone->writeScenes(w)); });
        QVERIFY(!xml.contains("Plain"));

        CTrovaPro2Project other;
        auto *back = new CTrovaPro2Area(&other);
        other.addArea(back);
        QXmlStreamReader r(xml);
        // Brings the reader to the start of the section, where readScenes takes over. atEnd() is
        // also true after a parse error, so broken XML ends the loop.
        while (!r.atEnd() && !(r.isStartElement() && r.name() == QLatin1String("KVLTLSCENES")))
            r.readNext();
        QVERIFY(back->readScenes(r));
        QCOMPARE(back->getNumberOfScenes(), 2);
        QCOMPARE(back->getScene(0)->getName(), QStringLiteral("One"));
        QCOMPARE(back->getScene(1)->getName(), QStringLiteral("Two"));
        QVERIFY(dynamic_cast<CTLScenario *>(back->getScene(0)));
        auto *seven = dynamic_cast<CSceneArchi *>(back->getScene(1));
        QVERIFY(seven);
        QCOMPARE(seven->kind(), 7u);
        QCOMPARE(seven->area(), back);
        for (CScene *scene : back->getScenes())
            other.InsertScene(scene, -1);
    }

    // A scene's stored step output is dropped when a list of addresses
    // changes under it and when the project goes.
    void stepFilesGoWithThePatch()
    {
        // Sends Qt's standard locations to test folders, so that step files do not land among the
        // user's own data.
        QStandardPaths::setTestModeEnabled(true);
        std::unique_ptr<CFXLFixture> rgb(projectTestRgbProfile(QStringLiteral("Maker/StepPar.fxl2")));
        QString path;
        {
            CTrovaPro2Project project;
            CFixture *par = fixturedatatest::patch(project, rgb.get(), 0, 1, 1);
            auto *zone = new CTrovaPro2Area(&project, QStringLiteral("Hall"), Qt::red);
            project.addArea(zone);
            CSceneArchi *scene = fixturedatatest::builder()->createSceneArchi(&project, zone, 0, true);
            QVERIFY(scene);
            project.addSceneToArea(zone, scene, -1);
            // Kept as text outside the block, because the last check needs the path after the
            // scene and the project are gone.
            path = CSceneOutputFile(scene).filePath();
            QVERIFY(!path.isEmpty());

            QString error;
            QVERIFY2(scene->computeSteps(1, 0, &error), qPrintable(error));
            QVERIFY(QFile::exists(path));
            CDmxAddr to{quint16(100), quint8(1)};
            // The stored steps were computed for address 1. Kept after the move to 100, they would
            // describe output for the old patch, so the file has to go.
            QCOMPARE(project.ChangeAddresses({par}, {&to}, false), 1);
            QVERIFY(!QFile::exists(path));

            // Computed a second time so that there is a file for the project's destructor to
            // remove. Without it, the check after the block would pass on the deletion already
            // done above.
            QVERIFY2(scene->computeSteps(1, 0, &error), qPrintable(error));
            QVERIFY(QFile::exists(path));
        }
        QVERIFY(!QFile::exists(path));
    }

    void saveAndLoadGiveTheSameProject()
    {
        TempLibrary library;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("show.arc2"));
        QStringList before;
        QByteArray frame;
        {
            std::unique_ptr<CFXLFixture> rgbOwner(projectTestRgbProfile(QStringLiteral("Maker/Par.fxl2")));
            std::unique_ptr<CFXLFixture> relayOwner(projectTestRelayProfile());
            CFXLFixture *rgb = rgbOwner.get();
            CFXLFixture *relay = relayOwner.get();
            CTrovaPro2Project project;
            project.setNumberOfUniverses(2);
            project.setLedPixelBusCount(3);
            project.setDaliBusCount(2);
            // Added first and without a name, because loading treats the first zone as the global
            // one, whatever the file calls it.
            auto *global = new CTrovaPro2Area(&project);
            auto *stage = new CTrovaPro2Area(&project, QStringLiteral("Stage"), Qt::green);
            project.addArea(global);
            project.addArea(stage);
            // No fixture uses this profile, so its name must not appear in the saved file.
            CFXLFixture *unused = dimmerProfile(QStringLiteral("Maker/Unused.fxl2"), 2);
            // Built step by step and not with the patch helper, so that the fixture has its zone
            // before it joins the project.
            CFixture *par = fixturedatatest::builder()->createFixture(rgb, 0);
            par->setArea(stage);
            const CDmxAddr at{20, 2};
            par->setAddress(&at);
            project.AddFixture(par);
            fixturedatatest::patch(project, relay, 0, 1, 1);
            // The number 3 is a bus here, which is why three LED-pixel buses were set above;
            // likewise the gear on DALI bus 2 needs a count of two.
            fixturedatatest::patch(project, rgb, 2, 1, 3);
            CDaliFixture *gear = fixturedatatest::builder()->createDaliFixture(rgb);
            const CDaliAddr da{5, 2};
            gear->setAddress(&da);
            project.addDaliFixture(gear);
            auto *group = new CDaliGroup(QStringLiteral("Hall"));
            group->setAddress(CDaliGroupAddr(2, 2));
            group->addMember(gear);
            project.addDaliGroup(group);
            CSceneArchi *scene = fixturedatatest::builder()->createSceneArchi(&project, stage, 0, true);
            scene->setName(QStringLiteral("Opening"));
            project.addSceneToArea(stage, scene, -1);
            projectTestFillRecords(project);
            project.CalculateDmx();
            // Frame and signature are taken before saving and kept outside the block, so the
            // loaded project is compared with text and bytes and not with a project still in
            // memory.
            frame = projectTestUniverse(project, 0) + projectTestUniverse(project, 1);
            before = projectTestSignature(project);
            QVERIFY(project.saveProjectFile(path));
            delete unused;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            QVERIFY(!text.contains("Maker/Unused.fxl2"));
            QVERIFY(text.indexOf("<PATCH") < text.indexOf("<CUSTOM"));
            QVERIFY(text.indexOf("<KVLTLSELECTIONS") < text.indexOf("<KVLDALIPATCH"));
            QVERIFY(text.indexOf("<KVLDALIGROUPS") < text.indexOf("<KVLTLFRAMES"));
            QVERIFY(text.indexOf("<KVLTLFRAMES") < text.indexOf("<KVLTLAREAS"));
        }
        CTrovaPro2Project project;
        QVERIFY(project.loadProjectFile(path));
        QCOMPARE(projectTestSignature(project), before);
        // The live values are set again, so the frame comparison tests the patch and profiles that
        // were loaded and does not depend on levels being stored in the file.
        projectTestFillRecords(project);
        project.CalculateDmx();
        QCOMPARE(projectTestUniverse(project, 0) + projectTestUniverse(project, 1), frame);
    }

    // A scene that cannot be written (its device fails half way through)
    // fails the save.
    void aSceneThatCannotBeWrittenFailsTheSave()
    {
        std::unique_ptr<CFXLFixture> rgb(projectTestRgbProfile(QStringLiteral("Maker/KeptPar.fxl2")));
        CTrovaPro2Project project;
        fixturedatatest::patch(project, rgb.get(), 0, 1, 1);
        auto *zone = new CTrovaPro2Area(&project);
        project.addArea(zone);
        CSceneArchi *scene = fixturedatatest::builder()->createSceneArchi(&project, zone, 0, true);
        project.addSceneToArea(zone, scene, -1);
        // Gives the scene something to write, so that there is a block element for the failure to
        // hit.
        scene->addBlock(scene->timeLine(0), new CTimeLineBlockArchi(scene->timeLine(0), 1));
        QByteArray good;
        {
            QXmlStreamWriter writer(&good);
            QVERIFY(project.saveProject(writer));
        }
        // A complete save shows how many bytes come before the scene's block. A device with
        // exactly that much room accepts everything up to the tag and refuses the write that
        // begins it; the check for > 0 also rules out -1, a missing tag.
        const int inScene = good.indexOf("<KVLTLBLOCK ");
        QVERIFY(inScene > 0);
        ProjectTestFailingDevice device(inScene);
        QVERIFY(device.open(QIODevice::WriteOnly));
        QXmlStreamWriter writer(&device);
        // Has to be announced before the save. Qt Test fails the test if the warning does not
        // come, so the message is checked as well as the result.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be written")));
        QVERIFY(!project.saveProject(writer));
    }

    // The LED-pixel buses' driver profiles are written at the end of the
    // project and read back; a project saved again keeps them.
    void ledPixelDriverProfilesAreSavedAndRead()
    {
        CLedPixelProfileManager manager;
        const int last = manager.builtinProfileCount() - 1;
        // The manager is never handed to a project, yet saving writes its assignments and loading
        // changes them: they are shared and not part of one project.
        manager.setProfile(0, manager.builtinProfile(last));
        manager.setProfile(2, manager.builtinProfile(1));
        const QStringList before = [&] {
            QStringList texts;
            for (const CLedPixelProfileAssignment &a : manager.assignments())
                texts << a.toString();
            return texts;
        }();
        QByteArray xml;
        {
            CTrovaPro2Project project;
            project.setLedPixelBusCount(3);
            QXmlStreamWriter writer(&xml);
            QVERIFY(project.saveProject(writer));
        }
        QVERIFY(xml.contains("<KVLSPIPROFILES KVLTLNB=\"2\">"));
        QVERIFY(xml.indexOf("<KVLTLAREAS") < xml.indexOf("<KVLSPIPROFILES"));

        // Changed after the save, so that loading has something to correct: bus 0 must get its old
        // profile back, and the new assignment on bus 5, absent from the file, must disappear.
        manager.setProfile(0, manager.builtinProfile(0));
        manager.setProfile(5, manager.builtinProfile(0));
        CTrovaPro2Project project;
        QXmlStreamReader reader(xml);
        QVERIFY(project.loadProject(reader));
        QStringList after;
        for (const CLedPixelProfileAssignment &a : manager.assignments())
            after << a.toString();
        QCOMPARE(after, before);
        QByteArray again;
        {
            QXmlStreamWriter writer(&again);
            QVERIFY(project.saveProject(writer));
        }
        // The section stands at the end of the project, so comparing from its tag to the end
        // covers all of it and leaves out the parts before.
        QCOMPARE(again.mid(again.indexOf("<KVLSPIPROFILES")), xml.mid(xml.indexOf("<KVLSPIPROFILES")));

        // A count of 0 reads no entry, and the sections after it still are.
        CTrovaPro2Project other;
        QXmlStreamReader empty("<SHWFILE><KVLSPIPROFILES KVLTLNB=\"0\"><KVLSPIPROFILE KVLTLVALUE=\"1.0.0.0.0.0.0.A.1\"/>"
                               "</KVLSPIPROFILES><PATCH LEDPIXELBUS=\"4\"/></SHWFILE>");
        QVERIFY(other.LoadFile(&empty));
        // The assignments from the load above are cleared, not kept, although the file contains an
        // entry. The bus count of 4 shows that the reader got past that entry to PATCH.
        QVERIFY(manager.assignments().isEmpty());
        QCOMPARE(other.ledPixelBusCount(), 4);
    }

    void countsFromAFileAreBounded_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("ledBuses");
        QTest::addColumn<int>("daliBuses");
        QTest::newRow("absent") << QByteArray("<SHWFILE><PATCH/><KVLDALIPATCH/></SHWFILE>") << 1 << 1;
        QTest::newRow("zero") << QByteArray("<SHWFILE><PATCH LEDPIXELBUS=\"0\"/><KVLDALIPATCH KVLTLUNIVERSE=\"0\"/>"
                                            "</SHWFILE>")
                              << 1 << 1;
        // 99999999999 does not fit into 32 bits at all, and 4000000000 fits only unsigned. Both
        // must end at the upper bound of 100 and not wrap round to a small or negative count.
        QTest::newRow("huge") << QByteArray("<SHWFILE><PATCH LEDPIXELBUS=\"99999999999\"/>"
                                            "<KVLDALIPATCH KVLTLUNIVERSE=\"4000000000\"/></SHWFILE>")
                              << 100 << 100;
        QTest::newRow("set") << QByteArray("<SHWFILE><PATCH LEDPIXELBUS=\"4\"/><KVLDALIPATCH KVLTLUNIVERSE=\"3\"/>"
                                           "</SHWFILE>")
                             << 4 << 3;
    }

    void countsFromAFileAreBounded()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, ledBuses);
        QFETCH(int, daliBuses);
        CTrovaPro2Project project;
        QXmlStreamReader r(xml);
        QVERIFY(project.LoadFile(&r));
        QCOMPARE(project.ledPixelBusCount(), ledBuses);
        QCOMPARE(project.getDaliBusCount(), daliBuses);
        // The buffers have to follow the count: with 100 buses the last index, 99, must have one.
        QVERIFY(project.getLedPixelBuffer(ledBuses - 1));
    }

    void libraryNamesStayInTheLibrary()
    {
        TempLibrary library;
        // Set on the shared QtKvlCore instance, not on the project, so it is taken off again at
        // the end or it would answer for later tests too.
        QtKvlCore::instance()->setMissingProfileResolver([](const QString &) { return QString(); });
        CTrovaPro2Project project;
        const QByteArray xml("<SHWFILE><KVLDALIPATCH KVLTLNB=\"1\"><FIXTURES>"
                             "<LIBRARY NAME=\"../../etc/passwd.fxl\"/><FIXTURE/></FIXTURES></KVLDALIPATCH></SHWFILE>");
        QXmlStreamReader r(xml);
        QVERIFY(project.LoadFile(&r));
        // A library name that climbs out of its folder yields no fixture, although the section
        // announces one. The load itself still succeeds, so one unusable entry does not cost the
        // user the whole project.
        QVERIFY(project.getDaliFixtures().isEmpty());
        QtKvlCore::instance()->setMissingProfileResolver(nullptr);
    }

    void firstAreaIsGlobalAndHoldsStrayFixtures()
    {
        const QByteArray xml("<SHWFILE><KVLTLAREAS KVLTLNB=\"3\"><KVLTLAREA KVLTLNAME=\"Front\"/>"
                             "<KVLTLAREA KVLTLNAME=\"Back\"/></KVLTLAREAS></SHWFILE>");
        CTrovaPro2Project project;
        QXmlStreamReader r(xml);
        QVERIFY(project.LoadFile(&r));
        // The section announces 3 zones but holds 2, and only those present are made. The first
        // becomes "Global" and its stored name "Front" is dropped; the second keeps "Back".
        QCOMPARE(project.getNumberOfAreas(), 2);
        QCOMPARE(project.getArea(0)->getName(), QStringLiteral("Global"));
        QCOMPARE(project.getArea(1)->getName(), QStringLiteral("Back"));
        QVERIFY(dynamic_cast<CTrovaPro2Area *>(project.getArea(1)));
    }
};

QTEST_MAIN(TestTrovaPro2Project)
#include "tst_trovapro2project.moc"
