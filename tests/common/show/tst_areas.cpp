/*
 * Checks how a show keeps its areas, patch, selections, mapping items, scenes and frames
 * consistent, both through direct calls and through the XML sections of a project. QtTest runs
 * init() before and cleanup() after each test function and each data row, so every case starts
 * with a fresh show and a fresh ten-channel profile. Loading tests place a reader on a section's
 * first element, hand it to the show and inspect the result. Round-trip tests call cleanup() and
 * init() themselves in between, after which any earlier fixture pointer is dangling and only saved
 * text may be used.
 */
#include "ShowPatchTestSupport.h"

#include "C2DFrameItem.h"
#include "CArea.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CLedPixelFixtures.h"
#include "CMappingItem.h"
#include "CScene.h"
#include "CShowArchi.h"
#include "QKvlUuidManager.h"
#include "QtKvlCore.h"

#include <QtTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <memory>

using namespace ShowTest;

namespace {

// No document start is written, so the result is the bare element without an XML declaration.
QByteArray areasWrite(CArea &area)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    area.write(writer);
    return xml;
}

// Takes a callback so that any save method of the show can be captured. The text begins directly
// with the section's own tag, which the startsWith checks rely on.
template <typename F>
QByteArray areasSection(F write)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    write(writer);
    return xml;
}

// The reader on the first element of the text.
struct AreasReader
{
    explicit AreasReader(const QByteArray &xml)
        : reader(xml)
    {
        // The read methods expect the reader to stand on their element already, with its
        // attributes available.
        reader.readNextStartElement();
    }
    QXmlStreamReader reader;
};

} // namespace

// Areas, the show's area relations and sections, mapping items and the
// show's scene, frame and mapping lists.
class TestAreas : public QObject
{
    Q_OBJECT

    CShowArchi *show = nullptr;
    // The profile behind the patched fixtures. It is owned here, not by them, and is replaced only
    // in init(), after cleanup() has deleted the fixtures that use it.
    std::unique_ptr<CFXLFixture> ten;

    // Patches a new fixture in universe 1. The area is set before the fixture is added because
    // adding depends on it: a fixture with none joins the global area if the show has one.
    CDmxFixture *fixtureIn(CArea *area, int address)
    {
        auto *f = new CDmxFixture(ten.get());
        const CDmxAddr at{quint16(address), 1};
        f->setAddress(&at);
        f->setArea(area);
        show->AddFixture(f);
        return f;
    }

private slots:
    void init()
    {
        // The universe limit is set before the show exists. The patchUniverses rows count on the
        // value 10.
        CShow::maxUniverse = 10;
        show = new CShowArchi;
        // Ten channels and two beams, so beam indices 0 and 1 are valid and fixtures ten addresses
        // apart do not overlap.
        ten.reset(dimmerProfile(QStringLiteral("Ten.fxl2"), 10, 2));
    }
    void cleanup()
    {
        // A copy of the list, since the next call empties the one in the show.
        const QList<CFixture *> rest = show->getFixtures()->toList();
        show->DeleteFixtures(rest);
        // The show only lets go of the fixtures; deleting them is left to the caller. They leave
        // the show first, so it never lists a deleted one.
        qDeleteAll(rest);
        CShow::destroyCurrent();
        show = nullptr;
    }

    // An area created without a name is called "Global" and writes its colour in lower case. An
    // index out of range gives null, and a scene that is not listed gives -1.
    void newAreaDefaults()
    {
        CArea area(show);
        QCOMPARE(area.getName(), QStringLiteral("Global"));
        QVERIFY(areasWrite(area).contains("KVLTLCOLOR=\"#00ffff\""));
        QVERIFY(area.getScene(-1) == nullptr);
        QCOMPARE(area.indexOfScene(nullptr), -1);
    }

    // Adding the same fixture twice lists it once, with its two beams, so a single removal empties
    // both lists.
    void fixturesAndBeams()
    {
        CArea area(show);
        CDmxFixture *f = fixtureIn(nullptr, 1);
        area.addFixture(f);
        area.addFixture(f);
        QCOMPARE(area.getFixtures().count(), 1);
        QCOMPARE(area.getBeams().size(), 2);
        area.removeFixture(f);
        QCOMPARE(area.getFixtures().count(), 0);
        QVERIFY(area.getBeams().isEmpty());
    }

    // Starts as [a], becomes [b, a] after the insert at 0, and stays so when a is inserted again
    // at 9, because a scene is listed once. Both scenes are taken out before the end, as they are
    // destroyed before the area declared ahead of them.
    void scenes()
    {
        CArea area(show);
        CScene a, b;
        area.addScene(&a);
        area.addScene(&a);
        area.insertScene(0, &b);
        area.insertScene(9, &a);
        QCOMPARE(area.getNumberOfScenes(), 2);
        QCOMPARE(area.getScene(0), &b);
        area.removeScene(&b);
        QCOMPARE(area.indexOfScene(&a), 0);
        area.removeScene(&a);
    }

    // The identity "nobody" matches no fixture and is passed over, as is the unknown OTHER
    // element, and reading still succeeds. The fixture that was found had index 1 in the text and
    // is written back with index 0, so indices are renumbered on saving.
    void areaElement()
    {
        CDmxFixture *f = fixtureIn(nullptr, 1);
        const QByteArray xml = QStringLiteral("<KVLTLAREA KVLTLNAME=\"Front\" KVLUID=\"area-1\" KVLTLCOLOR=\"#FF8000\">"
                                              "<FIXTURES KVLTLNB=\"2\"><FIXTURE KVLTLINDEX=\"0\" KVLUID=\"nobody\"/>"
                                              "<FIXTURE KVLTLINDEX=\"1\" KVLUID=\"%1\"/></FIXTURES><OTHER/></KVLTLAREA>")
                                   .arg(f->getUuid())
                                   .toUtf8();
        AreasReader on(xml);
        CArea area(show);
        QVERIFY(area.read(on.reader));
        QCOMPARE(area.getName(), QStringLiteral("Front"));
        QCOMPARE(area.getUuid(), QStringLiteral("area-1"));
        QCOMPARE(area.getFixtures().count(), 1);
        // Reading links both ways: the area lists the fixture and the fixture points back to the
        // area.
        QCOMPARE(f->getArea(), &area);
        const QByteArray back = areasWrite(area);
        QVERIFY(back.contains("KVLTLCOLOR=\"#ff8000\""));
        QVERIFY(back.contains(QStringLiteral("<FIXTURE KVLTLINDEX=\"0\" KVLUID=\"%1\"/>").arg(f->getUuid()).toUtf8()));
        // The area is a local and the fixture lives on until cleanup(), so the back pointer is
        // cleared before the area goes.
        f->setArea(nullptr);

        // An area element without a fixture list is valid and gives an empty area.
        AreasReader empty("<KVLTLAREA KVLTLNAME=\"Empty\"/>");
        CArea bare(show);
        QVERIFY(bare.read(empty.reader));
        QCOMPARE(bare.getFixtures().count(), 0);
    }

    // A fixture added without a zone (from the library, a copy of one) is
    // given the global one, as reading a project gives it; one of another
    // zone keeps it. Taken out and put back (an undone deletion), the
    // same, one at a time or in a list.
    void globalAreaListsEveryFixture_data()
    {
        // The numbers for own and zone are indices into the show's area list, which the test fills
        // with the global area first and the stage second.
        QTest::addColumn<int>("own"); // -1 none, 0 global, 1 stage
        QTest::addColumn<bool>("asList");
        QTest::addColumn<int>("inGlobal");
        QTest::addColumn<int>("inStage");
        QTest::addColumn<int>("zone"); // the fixture's zone once added
        QTest::newRow("no area") << -1 << false << 1 << 0 << 0;
        QTest::newRow("no area, in a list") << -1 << true << 1 << 0 << 0;
        QTest::newRow("global area") << 0 << false << 1 << 0 << 0;
        // The global area lists a fixture of another area too, so both counts are 1 while the
        // fixture's own zone stays the stage.
        QTest::newRow("other area") << 1 << false << 1 << 1 << 1;
        QTest::newRow("other area, in a list") << 1 << true << 1 << 1 << 1;
    }
    void globalAreaListsEveryFixture()
    {
        QFETCH(int, own);
        QFETCH(bool, asList);
        QFETCH(int, inGlobal);
        QFETCH(int, inStage);
        QFETCH(int, zone);
        auto *global = new CArea(show);
        auto *stage = new CArea(show, QStringLiteral("Stage"));
        show->addArea(global);
        show->addArea(stage);
        auto *f = new CDmxFixture(ten.get());
        const CDmxAddr at{1, 1};
        f->setAddress(&at);
        f->setArea(own < 0 ? nullptr : show->getArea(own));
        // The second pass adds the same object again without setting its area, so the zone it had
        // in the first pass must still lead to the same counts.
        for (int pass = 0; pass < 2; ++pass) {
            if (asList)
                QVERIFY(show->AddFixtures({f}));
            else
                QVERIFY(show->AddFixture(f));
            QCOMPARE(f->getArea(), show->getArea(zone));
            QCOMPARE(global->getFixtures().count(), inGlobal);
            QCOMPARE(stage->getFixtures().count(), inStage);
            QVERIFY(show->DeleteFixture(f));
            QCOMPARE(global->getFixtures().count(), 0);
            QCOMPARE(stage->getFixtures().count(), 0);
        }
        // Both passes end with the fixture out of the show, so the test has to delete it.
        delete f;
    }

    // A list deleted at once leaves the show as deleting its fixtures one by
    // one would: the others keep their order in the patch and in both
    // zones, their beams stay listed and selected; null, absent and
    // repeated entries make the answer false and change nothing more.
    void deletingAListTakesOnlyItsFixtures()
    {
        auto *global = new CArea(show);
        auto *stage = new CArea(show, QStringLiteral("Stage"));
        show->addArea(global);
        show->addArea(stage);
        QList<CDmxFixture *> f;
        // Fixtures 1 and 3 go to the stage, while 0, 2 and 4 have no area and so join the global
        // one. Their addresses are 1, 11, 21, 31 and 41, which leaves room for ten channels each.
        for (int i = 0; i < 5; ++i)
            f << fixtureIn(i % 2 ? stage : nullptr, 1 + 10 * i);
        auto *named = new CFixtureBeamSelectionsShowArchi(QStringLiteral("all"));
        for (CDmxFixture *fixture : qAsConst(f))
            named->addBeams(fixture->getBeams());
        show->insertBeamSelection(named, -1);
        for (CDmxFixture *fixture : qAsConst(f))
            show->selectBeam(fixture->getBeam(1));
        // Never added to the show, so it serves as the absent entry in the list below.
        CDmxFixture outside(ten.get());

        // The answer is false because of the null, the repeated f[3] and the unpatched fixture,
        // yet f[0] and f[3] are still taken out.
        QVERIFY(!show->DeleteFixtures({f[3], nullptr, f[0], f[3], &outside}));

        QCOMPARE(show->getFixtures()->toList(), (QList<CFixture *>{f[1], f[2], f[4]}));
        // The global area held all five and keeps 1, 2 and 4. The stage held 1 and 3 and keeps
        // only 1.
        QCOMPARE(global->getFixtures().toList(), (QList<CFixture *>{f[1], f[2], f[4]}));
        QCOMPARE(stage->getFixtures().toList(), (QList<CFixture *>{f[1]}));
        QCOMPARE(stage->getBeams(), f[1]->getBeams());
        QCOMPARE(global->getBeams(), f[1]->getBeams() + f[2]->getBeams() + f[4]->getBeams());
        QCOMPARE(named->getBeams(), f[1]->getBeams() + f[2]->getBeams() + f[4]->getBeams());
        QCOMPARE(show->getSelectedFixtures(), (QList<CFixture *>{f[1], f[2], f[4]}));
        QCOMPARE(show->getSelectedBeams().getBeams(),
                 (QList<CFixtureBeam *>{f[1]->getBeam(1), f[2]->getBeam(1), f[4]->getBeam(1)}));
        // The beams taken out remember their selection, for an undo.
        QVERIFY(f[0]->getBeam(0)->getSelections().contains(named) && f[3]->getBeam(1)->getSelections().contains(named));
        // With only patched, distinct fixtures in the list, the answer is true and every list ends
        // up empty.
        QVERIFY(show->DeleteFixtures({f[1], f[2], f[4]}));
        QVERIFY(global->getBeams().isEmpty() && stage->getFixtures().isEmpty() && named->getBeams().isEmpty());
        // All five are out of the show by now, so cleanup() will not find them and they are
        // deleted here.
        qDeleteAll(f);
    }

    // Adding an area twice lists it once. A removed area stays alive and keeps its scenes, so the
    // show stops finding the scene while the area is out and finds it again once the area is back.
    void areaListKeepsScenes()
    {
        auto *stage = new CArea(show, QStringLiteral("Stage"));
        auto *scene = new CScene;
        stage->addScene(scene);
        show->addArea(stage);
        show->addArea(stage);
        QCOMPARE(show->getNumberOfAreas(), 1);
        QVERIFY(show->containsScene(scene));
        show->removeArea(stage);
        QVERIFY(!show->containsScene(scene));
        QCOMPARE(stage->getNumberOfScenes(), 1);
        show->addArea(stage);
        // Null stands for no particular area here, and the scene of the stage is still returned.
        QCOMPARE(show->getScenesOfArea(nullptr), QList<CScene *>{scene});
        auto *other = new CArea(show, QStringLiteral("Other"));
        show->addArea(other);
        show->moveArea(other, 0);
        QCOMPARE(show->indexOfArea(other), 0);
    }

    // The count is held between 1 and CShow::maxUniverse, which init() sets to 10. So 0, a missing
    // attribute and text that is no number all give 1, while 300 gives 10. A number too large for
    // 32 bits must also end at 10 and not fall back to 1 as unreadable text does.
    void patchUniverses_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("universes");
        QTest::newRow("absent") << QString() << 1;
        QTest::newRow("0") << "KVLTLUNIVERSE=\"0\"" << 1;
        QTest::newRow("1") << "KVLTLUNIVERSE=\"1\"" << 1;
        QTest::newRow("8") << "KVLTLUNIVERSE=\"8\"" << 8;
        QTest::newRow("beyond the maximum") << "KVLTLUNIVERSE=\"300\"" << 10;
        QTest::newRow("beyond 32 bits") << "KVLTLUNIVERSE=\"99999999999\"" << 10;
        QTest::newRow("not a number") << "KVLTLUNIVERSE=\"many\"" << 1;
    }
    void patchUniverses()
    {
        QFETCH(QString, attribute);
        QFETCH(int, universes);
        AreasReader on(QStringLiteral("<PATCH KVLTLNB=\"0\" %1/>").arg(attribute).toUtf8());
        QVERIFY(show->loadFixtures(on.reader));
        QCOMPARE(CShow::getNumberOfUniverses(), universes);
    }

    // Saves two fixtures and reads them into a new show. The signature contains identities and
    // names, so they must come back unchanged, not just the addresses.
    void patchRoundTrip()
    {
        show->setNumberOfUniverses(3);
        fixtureIn(nullptr, 1);
        fixtureIn(nullptr, 40)->setName(QStringLiteral("Second"));
        const QByteArray xml = areasSection([&](QXmlStreamWriter &w) { show->saveFixtures(w); });
        QVERIFY(xml.contains("KVLTLUNIVERSE=\"3\""));
        const QString before = signature(*show);
        // The old fixtures must be gone before loading. While they exist their identities are
        // taken, and a fixture read with a taken identity is given another.
        cleanup();
        init();
        AreasReader on(xml);
        QVERIFY(show->loadFixtures(on.reader));
        QCOMPARE(CShow::getNumberOfUniverses(), 3);
        QCOMPARE(signature(*show), before);
    }

    void fixturesSharingAnIdentity()
    {
        // A damaged patch gives two fixtures one identity: both stay patched,
        // the first keeps the identity that references name, and the patch
        // then saves and reads back the same.
        CDmxFixture *first = fixtureIn(nullptr, 1);
        CDmxFixture *second = fixtureIn(nullptr, 40);
        const QString shared = first->getUuid();
        QByteArray xml = areasSection([&](QXmlStreamWriter &w) { show->saveFixtures(w); });
        // Makes the damaged text by writing the first fixture's identity over the second's. The
        // count of 2 confirms that each fixture names it once.
        xml.replace(second->getUuid().toUtf8(), shared.toUtf8());
        QCOMPARE(xml.count(shared.toUtf8().constData()), 2);
        cleanup();
        init();
        AreasReader damaged(xml);
        QVERIFY(show->loadFixtures(damaged.reader));
        QCOMPARE(show->getNumberOfFixtures(), 2);
        CFixture *atOne = show->getFixtures()->at(0);
        CFixture *atForty = show->getFixtures()->at(1);
        QCOMPARE(atOne->getAddress()->toString(), CDmxAddr(1, 1).toString());
        QCOMPARE(atOne->getUuid(), shared);
        QVERIFY(atForty->getUuid() != shared);
        // The lookup must lead to the first fixture for the shared identity, and to the second for
        // its new one. The casts give both sides of the comparison the same pointer type.
        QCOMPARE(QKvlUuidManager::findObject(shared), static_cast<QKvlUuidManager *>(atOne));
        QCOMPARE(QKvlUuidManager::findObject(atForty->getUuid()), static_cast<QKvlUuidManager *>(atForty));

        // Once repaired, the patch is stable: loading this text and saving it again must give the
        // same bytes.
        const QByteArray saved = areasSection([&](QXmlStreamWriter &w) { show->saveFixtures(w); });
        const QString before = signature(*show);
        cleanup();
        init();
        AreasReader again(saved);
        QVERIFY(show->loadFixtures(again.reader));
        QCOMPARE(signature(*show), before);
        QCOMPARE(areasSection([&](QXmlStreamWriter &w) { show->saveFixtures(w); }), saved);
    }

    void libraryNamesStayInTheLibrary()
    {
        // A name that leaves the library folder is a missing profile: with
        // no replacement chosen its fixtures are skipped.
        QtKvlCore::instance()->setMissingProfileResolver([](const QString &) { return QString(); });
        AreasReader on("<PATCH KVLTLUNIVERSE=\"1\"><LIBRARY NAME=\"../../etc/passwd\"/><FIXTURE TYPE=\"0\"/></PATCH>");
        // Loading succeeds even though its only fixture was skipped: a missing profile does not
        // make the whole patch fail.
        QVERIFY(show->loadFixtures(on.reader));
        QCOMPARE(show->getNumberOfFixtures(), 0);
        // The resolver belongs to the shared core object, which init() does not renew, so it is
        // removed here to keep it out of later tests.
        QtKvlCore::instance()->setMissingProfileResolver(nullptr);
    }

    // Mapping items and beam selections without an area are left out when saving, and the count
    // attribute leaves them out as well: two items of each kind are in the show, and each section
    // announces 1.
    void unsavedItemsWithoutArea()
    {
        auto *stage = new CArea(show, QStringLiteral("Stage"));
        show->addArea(stage);
        auto *kept = new CMappingItem;
        kept->setArea(stage);
        show->addMapping(kept);
        show->addMapping(new CMappingItem);
        const QByteArray mappings = areasSection([&](QXmlStreamWriter &w) { show->saveMappings(w); });
        QVERIFY(mappings.startsWith("<KVLTLMAPPINGS KVLTLNB=\"1\">"));
        QCOMPARE(mappings.count("<MAPPING "), 1);

        CDmxFixture *f = fixtureIn(stage, 1);
        auto *named = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Named"));
        // The value 5 does not appear in the saved beam element checked below, which holds only
        // the fixture identity and the beam index.
        named->addBeam(f->getBeam(1), 5);
        named->setArea(stage);
        show->insertBeamSelection(named, -1);
        show->insertBeamSelection(new CFixtureBeamSelectionsShowArchi(QStringLiteral("Loose")), -1);
        const QByteArray selections = areasSection([&](QXmlStreamWriter &w) { show->saveSelections(w); });
        QVERIFY(selections.startsWith("<KVLTLSELECTIONS KVLTLNB=\"1\">"));
        QVERIFY(selections.contains(QStringLiteral("<KVLTLBEAM KVLUID=\"%1\" KVLTLINDEX=\"1\"/>").arg(f->getUuid()).toUtf8()));
    }

    // The section announces three selections but holds one, so loading returns false and still
    // keeps the one it read. Its beam of the unknown fixture "none" is dropped, leaving one entry.
    void selectionsSection()
    {
        CDmxFixture *f = fixtureIn(nullptr, 1);
        const QByteArray xml = QStringLiteral("<KVLTLSELECTIONS KVLTLNB=\"3\">"
                                              "<KVLTLSELECTION KVLTLNAME=\"A\" KVLUID=\"sel-a\" KVLTLAREA=\"Stage\">"
                                              "<KVLTLBEAM KVLUID=\"%1\" KVLTLINDEX=\"1\"/><KVLTLBEAM KVLUID=\"none\" KVLTLINDEX=\"0\"/>"
                                              "</KVLTLSELECTION></KVLTLSELECTIONS>")
                                   .arg(f->getUuid())
                                   .toUtf8();
        AreasReader on(xml);
        // Must be set before the load. QtTest hides the expected message and also fails the test
        // if it never comes.
        QTest::ignoreMessage(QtDebugMsg, "Wrong number of beams");
        QVERIFY(!show->loadSelections(on.reader));
        QCOMPARE(show->getNumberOfBeamSelections(), 1);
        CFixtureBeamSelectionsShowArchi *read = show->getBeamSelection(0);
        QCOMPARE(read->getUuid(), QStringLiteral("sel-a"));
        QCOMPARE(read->count(), 1);
        QCOMPARE(read->at(0).first, f->getBeam(1));
    }

    // Mapping items are loaded before any area exists, so their area names have to wait until
    // loadAreas() can match them. Older KVLTLMAPPING elements are accepted next to MAPPING ones.
    void areasResolvePendingNames()
    {
        AreasReader mappings("<KVLTLMAPPINGS KVLTLNB=\"2\"><MAPPING NAME=\"M\" AREA=\"Twin\" TYPE=\"0\" SX=\"4\" SY=\"4\"/>"
                             "<KVLTLMAPPING KVLTLNAME=\"Old\" KVLTLAREA=\"Nowhere\" KVLTLTYPE=\"1\" KVLTLANGLE=\"-12.9\"/>"
                             "</KVLTLMAPPINGS>");
        QVERIFY(show->loadMappings(mappings.reader));
        QCOMPARE(show->getMappingItems().size(), 2);
        // The older element's angle is cut to a whole number towards zero, so -12.9 gives -12. The
        // newer ANGLE attribute keeps its fraction, as mappingElement shows with 22.5.
        QCOMPARE(show->getMappingItems().at(1)->getAngle(), -12.0f);
        // Patched while the show has no area at all, so it stays without one until the areas are
        // loaded.
        CDmxFixture *loose = fixtureIn(nullptr, 30);
        AreasReader areas("<KVLTLAREAS KVLTLNB=\"3\"><KVLTLAREA KVLTLNAME=\"Global\"/>"
                          "<KVLTLAREA KVLTLNAME=\"Twin\"/><KVLTLAREA KVLTLNAME=\"Twin\"/></KVLTLAREAS>");
        QVERIFY(show->loadAreas(areas.reader));
        QCOMPARE(show->getNumberOfAreas(), 3);
        // The later area of the same name takes the item over.
        QCOMPARE(show->getMappingItems().at(0)->getArea(), show->getArea(2));
        // No area is called "Nowhere", so that item stays without one and loading still succeeds.
        QCOMPARE(show->getMappingItems().at(1)->getArea(), nullptr);
        // A fixture without area joins the global area.
        QCOMPARE(loose->getArea(), show->getArea(0));
        QVERIFY(show->getArea(0)->containsFixture(loose));
        // Of the two items, only one is returned when null is given as the area.
        QCOMPARE(show->getMappingsOfArea(nullptr).size(), 1);
        show->clearPendingAreas();
    }

    // Two areas are announced and none follows. Unlike loadSelections(), loadAreas() still returns
    // true and only logs the mismatch. With no global area to join, the loose fixture keeps a null
    // area.
    void areasSectionWithoutAreas()
    {
        CDmxFixture *loose = fixtureIn(nullptr, 30);
        AreasReader none("<KVLTLAREAS KVLTLNB=\"2\"></KVLTLAREAS>");
        QTest::ignoreMessage(QtDebugMsg, "Wrong amount of areas");
        QVERIFY(show->loadAreas(none.reader));
        QCOMPARE(loose->getArea(), nullptr);
    }

    // An item built from a path and a kind takes its name from the kind. A kind outside 0 to 2
    // gives an empty name.
    void mappingNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("rectangle") << 0 << "Rectangle";
        QTest::newRow("circle") << 1 << "Circle";
        QTest::newRow("custom") << 2 << "Custom";
        QTest::newRow("unknown") << 7 << "";
    }
    void mappingNames()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        CMappingItem item(QPainterPath(), kind);
        QCOMPARE(item.getName(), name);
        // An item built on an empty path has the invalid size -1 by -1, not 0 by 0.
        QCOMPARE(item.getSize(), QSize(-1, -1));
    }

    // Points are joined by "-" and their coordinates by "x", so a minus sign looks the same as a
    // separator and the parser must tell them apart by position.
    void mappingPoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPolygonF>("points");
        QTest::newRow("as written before") << "10x20-30.5x20-30.5x40"
                                           << QPolygonF({QPointF(10, 20), QPointF(30.5, 20), QPointF(30.5, 40)});
        // "7" has no second coordinate and "1x2x3" has one too many, so only the first and last
        // points remain. Two points need the explicit QVector, because a braced pair of QPointF
        // could also build a QRectF.
        QTest::newRow("bad pieces are passed over") << "10x20-7-1x2x3-5x6" << QPolygonF(QVector<QPointF>{QPointF(10, 20), QPointF(5, 6)});
        // A minus at the start or right after "x" is a sign, and one after a complete point is a
        // separator. In "--5x40" the first separates and the second makes the point (-5, 40).
        QTest::newRow("negative coordinates") << "-10x-20.5-30x-4--5x40"
                                              << QPolygonF({QPointF(-10, -20.5), QPointF(30, -4), QPointF(-5, 40)});
        // The minus in "1e-05" belongs to the exponent and must not split the point.
        QTest::newRow("exponents") << "1e-05x2-3x1e+06" << QPolygonF(QVector<QPointF>{QPointF(1e-05, 2), QPointF(3, 1e+06)});
        QTest::newRow("empty") << "" << QPolygonF();
    }
    void mappingPoints()
    {
        QFETCH(QString, text);
        QFETCH(QPolygonF, points);
        QCOMPARE(CMappingItem::pointsFromText(text), points);
        // Writing the points and parsing them again must give the same polygon, whatever form the
        // original text had.
        QCOMPARE(CMappingItem::pointsFromText(CMappingItem::pointsToText(points)), points);
    }

    void mappingElement()
    {
        AreasReader on("<MAPPING NAME=\"Poly\" KVLUID=\"map-1\" TYPE=\"2\" X=\"5\" Y=\"6\" SX=\"20\" SY=\"10\" "
                       "ANGLE=\"22.5\" LOCKED=\"1\" POINTS=\"10x20-30.5x20-30.5x40\"/>");
        CMappingItem item;
        QVERIFY(item.read(on.reader));
        QCOMPARE(item.getAngle(), 22.5f);
        QVERIFY(item.isLocked());
        QCOMPARE(item.getKind(), 2);
        // The text must match byte for byte, so the order of the attributes and the number format
        // are part of what is checked.
        const QByteArray xml = areasSection([&](QXmlStreamWriter &w) { item.write(w); });
        QCOMPARE(xml, QByteArray("<MAPPING NAME=\"Poly\" KVLUID=\"map-1\" TYPE=\"2\" X=\"5\" Y=\"6\" SX=\"20\" SY=\"10\" "
                                 "ANGLE=\"22.5\" LOCKED=\"1\" POINTS=\"10x20-30.5x20-30.5x40\"/>"));
        // An unknown kind is read without failure. Its outline has no shape, just one starting
        // point at the item's position.
        AreasReader seven("<MAPPING TYPE=\"7\" X=\"3\" Y=\"4\"/>");
        CMappingItem odd;
        QVERIFY(odd.read(seven.reader));
        QCOMPARE(odd.getOutline().elementCount(), 1);
        QCOMPARE(odd.getOutline().currentPosition(), QPointF(3, 4));
        // A copy gets an identity of its own, so both items can be looked up apart, while the name
        // is taken over.
        CMappingItem copy(item);
        QVERIFY(copy.getUuid() != item.getUuid());
        QCOMPARE(copy.getName(), item.getName());
    }

    // A square of 10 by 10 is stretched to 40 by 20 and placed at (100, 50). After a quarter turn
    // the bounds are 20 by 40 with the same top-left corner, so the position means the corner of
    // the turned bounds and not a fixed corner of the item.
    void transformedOutline_data()
    {
        QTest::addColumn<float>("angle");
        QTest::addColumn<QRectF>("bounds");
        QTest::newRow("straight") << 0.0f << QRectF(100, 50, 40, 20);
        QTest::newRow("quarter turn") << 90.0f << QRectF(100, 50, 20, 40);
    }
    void transformedOutline()
    {
        QFETCH(float, angle);
        QFETCH(QRectF, bounds);
        CMappingItem item(CMappingItem::buildOutline(0, QPoint(0, 0), QSize(10, 10), {}), 0);
        item.setPosition(QPoint(100, 50));
        item.setSize(QSize(40, 20));
        item.setAngle(angle);
        const QRectF b = item.getTransformedPath().boundingRect();
        // The position may be off by up to half a unit, while the size below must be practically
        // exact.
        QVERIFY2(qAbs(b.x() - bounds.x()) <= 0.5 && qAbs(b.y() - bounds.y()) <= 0.5, qPrintable(QString::number(b.x())));
        QVERIFY(qAbs(b.width() - bounds.width()) < 1e-6 && qAbs(b.height() - bounds.height()) < 1e-6);
    }

    void unturnedFrameOfAPlanPoint_data()
    {
        QTest::addColumn<float>("angle");
        for (float angle : {0.0f, 30.0f, 90.0f, -90.0f, 180.0f})
            QTest::newRow(qPrintable(QStringLiteral("%1 degrees").arg(angle))) << angle;
    }
    // Every corner of a turned item's outline on the plan comes back to
    // the same corner of the item before its turn (a half turn puts the
    // item's own top-left at the bottom-right of its plan bounds).
    void unturnedFrameOfAPlanPoint()
    {
        QFETCH(float, angle);
        const QPainterPath outline = CMappingItem::buildOutline(0, QPoint(0, 0), QSize(10, 10), {});
        CMappingItem item(outline, 0);
        item.setPosition(QPoint(100, 50));
        item.setSize(QSize(40, 20));
        item.setAngle(angle);
        const QPainterPath onPlan = item.getTransformedPath();
        // Turning must keep the number and order of the outline's elements, since the loop pairs
        // them by index.
        QCOMPARE(onPlan.elementCount(), outline.elementCount());
        for (int i = 0; i < outline.elementCount(); ++i) {
            // Expected points are relative to the item's own origin, without its position: the 10
            // by 10 outline is stretched four times in x and twice in y, so the corner (10, 10)
            // becomes (40, 20). At 180 degrees the item's (0, 0) lies near (140, 70) on the plan
            // and must still come back as (0, 0).
            const QPointF expected(outline.elementAt(i).x * 4.0, outline.elementAt(i).y * 2.0);
            const QPointF back = item.mapToUnturned(QPointF(onPlan.elementAt(i).x, onPlan.elementAt(i).y));
            QVERIFY2(qAbs(back.x() - expected.x()) < 1e-6 && qAbs(back.y() - expected.y()) < 1e-6,
                     qPrintable(QStringLiteral("corner %1 came back at %2, %3").arg(i).arg(back.x()).arg(back.y())));
        }
    }

    // Both points have y 5, so the outline has no height, and a plain division by it would give
    // infinity or not-a-number. The width must still scale normally, from 30 to 60. An item with
    // no outline and no size must give a finite width too.
    void flatOutlineStaysUsable()
    {
        CMappingItem item(CMappingItem::buildOutline(2, QPoint(), QSize(), QPolygonF(QVector<QPointF>{QPointF(0, 5), QPointF(30, 5)})), 2);
        item.setSize(QSize(60, 0));
        item.setPosition(QPoint(10, 10));
        const QRectF b = item.getTransformedPath().boundingRect();
        QVERIFY(std::isfinite(b.width()) && std::isfinite(b.height()));
        QCOMPARE(b.width(), 60.0);
        CMappingItem empty;
        empty.setSize(QSize(0, 0));
        QVERIFY(std::isfinite(empty.getTransformedPath().boundingRect().width()));
    }

    // Index -1 appends and 0 puts a scene in front, so the list is [b, a]. Indices outside it give
    // null.
    void sceneList()
    {
        auto *a = new CScene;
        auto *b = new CScene;
        show->InsertScene(a, -1);
        show->InsertScene(b, 0);
        QCOMPARE(show->GetScene(0), b);
        QVERIFY(show->GetScene(-1) == nullptr);
        QVERIFY(show->GetScene(2) == nullptr);
        a->setEnabled(false);
        b->setEnabled(false);
        // With true only enabled scenes are counted, with false all of them.
        QCOMPARE(show->GetNumberofScene(true), 0);
        QCOMPARE(show->GetNumberofScene(false), 2);
        show->startScene(a);
        // Starting a scene twice lists it as playing once, so one stop is enough to remove it.
        // Being disabled does not keep it off the list.
        show->startScene(a);
        QCOMPARE(show->getPlayingScenes().size(), 1);
        show->stopScene(b); // not playing: only stopped
        show->stopScene(a);
        QVERIFY(show->getPlayingScenes().isEmpty());
        b->setName(QStringLiteral("B"));
        QCOMPARE(show->indexOfScene(QStringLiteral("B"), false), 0);
        // True limits the search to enabled scenes and b is disabled, so it is not found. The next
        // check shows that names are case sensitive.
        QCOMPARE(show->indexOfScene(QStringLiteral("B"), true), -1);
        QCOMPARE(show->indexOfScene(QStringLiteral("b"), false), -1);
    }

    void frames()
    {
        auto *a = new C2DFrameItem;
        auto *b = new C2DFrameItem;
        auto *c = new C2DFrameItem;
        show->addFrame(a);
        // The new frames go in front in the order given and become the selection, which is why a
        // is not selected afterwards.
        show->insertFrames(0, {b, c});
        QCOMPARE(show->getFrames(), (QList<C2DFrameItem *>{b, c, a}));
        QVERIFY(!a->isSelected());
        QVERIFY(b->isSelected() && c->isSelected());
        C2DFrameItem stray;
        // The result is the number of frames removed. A frame that was taken out is no longer the
        // show's, so the test deletes c itself.
        QCOMPARE(show->removeFrame(&stray), 0);
        QCOMPARE(show->removeFrame(c), 1);
        delete c;
    }

    // Unlike an area, this list accepts the same fixture twice. It grows to [b, a, b], as an
    // insert at 9 goes to the end. Removing b takes out only the first, leaving [a, b], and
    // removals of an unlisted fixture or of index 7 change nothing.
    void ledPixelList()
    {
        CLedPixelFixtures list;
        CLedPixelFixture a, b;
        list.append(&a);
        list.insert(0, &b);
        list.insert(9, &b);
        QCOMPARE(list.count(), 3);
        CLedPixelFixture stray;
        list.remove(&stray);
        QCOMPARE(list.count(), 3);
        list.remove(&b);
        QCOMPARE(list.get(0), &a);
        QCOMPARE(list.get(5), nullptr);
        list.removeAt(7);
        QCOMPARE(list.count(), 2);
    }

    // Only the low eight bits of the universe index count, so 256 wraps to 0 and gives the same
    // buffer.
    void universeBufferIndexUsesEightBits()
    {
        show->setNumberOfUniverses(2);
        QCOMPARE(show->getUniverseBuffer(256), show->getUniverseBuffer(0));
    }
};

// Runs under the standard QtTest application and not a RecordingApp, so RecordingApp::get() must
// not be called from these tests.
QTEST_MAIN(TestAreas)
#include "tst_areas.moc"
