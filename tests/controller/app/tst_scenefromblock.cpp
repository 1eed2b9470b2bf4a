/*
 * Checks what createSceneFromBlock makes of a single time line block: which kind of scene comes
 * out for each rack type, or none at all, and what the copied block and its rack hold. Each test
 * builds a stage first, then a block outside any time line, gives it a rack and owns the scene it
 * gets back. The rack kinds are registered once before the first test, since the blocks take their
 * racks from the registry by type number.
 */
#include "../../common/show/ShowPatchTestSupport.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CDmxFixture.h"
#include "CSceneArchiDali.h"
#include "CSceneArchiSteps.h"
#include "CShowArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "TrovaPro2KvlCoreBuilder.h"

#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

namespace {

// A show with an area of two four-beam fixtures, one patched and one not.
struct SceneFromBlockStage
{
    CShowArchi *show = nullptr;
    CArea *area = nullptr;
    // The fixtures hold a bare pointer to this profile, so it must outlive them: the destructor's
    // body deletes them before the members go.
    std::unique_ptr<CFXLFixture> profile;

    SceneFromBlockStage()
    {
        CShow::destroyCurrent();
        show = new CShowArchi;
        show->setNumberOfUniverses(1);
        area = new CArea(show, QStringLiteral("Stage"), QColor(255, 128, 0));
        show->addArea(area);
        profile.reset(ShowTest::dimmerProfile(QStringLiteral("Bar.fxl2"), 4, 4));
        for (int i = 0; i < 2; ++i) {
            auto *f = new CDmxFixture(profile.get());
            // The first fixture gets {1, 1} and the second {0, 1}; the zero leaves the second one
            // unpatched.
            const CDmxAddr at{quint16(i == 0 ? 1 : 0), 1};
            f->setAddress(&at);
            f->setArea(area);
            show->AddFixture(f);
            area->addFixture(f);
        }
    }
    ~SceneFromBlockStage()
    {
        // The list is taken before the removal, because DeleteFixtures only takes the fixtures out
        // of the show and they still have to be deleted here.
        const QList<CFixture *> rest = show->getFixtures()->toList();
        show->DeleteFixtures(rest);
        qDeleteAll(rest);
        CShow::destroyCurrent();
    }
};

// Wraps the rack's content in a root element, so that two racks can be compared as text and the
// closing tag marks where the content ends.
QByteArray sceneFromBlockRackXml(CBlockRack *rack)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    rack->saveContent(writer);
    writer.writeEndElement();
    return xml;
}

} // namespace

class TestSceneFromBlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CBlockRackKinds::registerAll(); }

    void sceneKindByBlock_data()
    {
        QTest::addColumn<int>("rackType");
        // -1 stands for a block that gives no scene.
        QTest::addColumn<int>("sceneKind");

        QTest::newRow("DALI") << 9 << 2;
        QTest::newRow("DMX input") << 10 << 3;
        QTest::newRow("recorded DMX") << 11 << 3;
        QTest::newRow("feature") << 1 << -1;
        QTest::newRow("paint") << 7 << -1;
        QTest::newRow("relay") << 8 << -1;
        QTest::newRow("media") << 6 << -1;
    }

    void sceneKindByBlock()
    {
        QFETCH(int, rackType);
        QFETCH(int, sceneKind);
        SceneFromBlockStage stage;
        TrovaPro2KvlCoreBuilder builder;
        CTimeLineBlockArchi block(nullptr, rackType);
        block.setRack(CBlockRackRegistry::create(rackType, &block));
        QCOMPARE(block.rackType(), rackType);
        block.setName(QStringLiteral("Recorded intro"));
        // A start other than zero, so that the copy's move to zero and the source's unchanged time
        // can be told apart.
        block.setStartTime(KVLTime(0, 5, 0));
        // Declared after the stage and the block, the scene is destroyed before both.
        std::unique_ptr<CSceneArchi> scene(builder.createSceneFromBlock(stage.show, stage.area, &block));
        if (sceneKind < 0) {
            QVERIFY(!scene);
            return;
        }
        QVERIFY(scene);
        QCOMPARE(int(scene->kind()), sceneKind);
        QCOMPARE(scene->area(), stage.area);
        QCOMPARE(scene->timeLineCount(), 1);
        QCOMPARE(scene->timeLine(0)->getName(), QStringLiteral("Timeline"));
        QCOMPARE(scene->timeLine(0)->getNumberOfBlocks(), 1);
        auto *copy = dynamic_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0));
        QVERIFY(copy);
        QVERIFY(copy != &block);
        QCOMPARE(copy->rackType(), rackType);
        QVERIFY(copy->rack() != block.rack());
        // The scene plays its content from its start.
        QCOMPARE(copy->startTime(), KVLTime(0));
        // The source block is left as it was.
        QCOMPARE(block.startTime(), KVLTime(0, 5, 0));
        QCOMPARE(block.timeLine(), nullptr);
        // A DALI scene gets fixed names whatever the block is called; the other kinds take over
        // the block's name.
        if (rackType == 9) {
            QCOMPARE(scene->getName(), QStringLiteral("New Dali sequence"));
            QCOMPARE(copy->name(), QStringLiteral("DALI command"));
            QCOMPARE(scene->daliBlocks(), QList<CTimeLineBlockArchi *>{copy});
            // The new content sends to the source's targets.
            const QByteArray source = sceneFromBlockRackXml(block.rack());
            const int targets = source.indexOf("<TARGETS");
            QVERIFY(targets >= 0);
            // Compares the text from the targets up to the closing tag: with the targets at 40 and
            // the tag at 90, the 50 bytes from 40 on.
            QVERIFY(sceneFromBlockRackXml(copy->rack()).contains(source.mid(targets, source.indexOf("</KVLRACK>") - targets)));
        } else {
            QCOMPARE(scene->getName(), QStringLiteral("Recorded intro"));
            QCOMPARE(scene->recordedDmxRack(), copy->rack());
        }
    }

    void recordedBlockDrivesTheWholeArea()
    {
        SceneFromBlockStage stage;
        TrovaPro2KvlCoreBuilder builder;
        for (int type : {10, 11}) {
            CTimeLineBlockArchi block(nullptr, type);
            block.setRack(CBlockRackRegistry::create(type, &block));
            // The source drives one beam only.
            block.rack()->setSelection(CFixtureBeamSelections(stage.area->getBeams().mid(0, 1)));
            std::unique_ptr<CSceneArchi> scene(builder.createSceneFromBlock(stage.show, stage.area, &block));
            QVERIFY(scene);
            auto *copy = dynamic_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0));
            QVERIFY(copy && copy->rack());
            // Type 11 is spread over the whole area, two fixtures of four beams making 8, while
            // type 10 keeps the one beam selected above.
            const int expected = type == 11 ? stage.area->getBeams().size() : 1;
            QCOMPARE(copy->rack()->selection().getBeams().size(), expected);
        }
    }

    void noBlockNoScene()
    {
        SceneFromBlockStage stage;
        TrovaPro2KvlCoreBuilder builder;
        QCOMPARE(builder.createSceneFromBlock(stage.show, stage.area, nullptr), nullptr);
        // A block whose stored content type is unknown has no rack.
        CTimeLineBlockArchi block(nullptr, 1);
        block.setRack(nullptr);
        QCOMPARE(builder.createSceneFromBlock(stage.show, stage.area, &block), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestSceneFromBlock)
#include "tst_scenefromblock.moc"
