#include <QtTest>

#include "CDmxFixture.h"
#include "CDmxFixtureData.h"
#include "CFixtureBeam.h"
#include "CLedPixelFixture.h"
#include "CShow.h"
#include "ShowPatchTestSupport.h"

#include <memory>

using namespace ShowTest;

// The pictures of fixture beams are made when a beam is first drawn: a
// patch of many fixtures with many beams costs no pictures until shown.
class TestBeamPictures : public QObject
{
    Q_OBJECT

private slots:
    void init() { CFixtureBeam::setImageSize(128); }
    void cleanup() { CShow::destroyCurrent(); }

    void buildingBeamsMakesNoPictures_data()
    {
        QTest::addColumn<bool>("ledPixel");
        QTest::newRow("DMX fixtures") << false;
        QTest::newRow("LED-pixel fixtures") << true;
    }
    void buildingBeamsMakesNoPictures()
    {
        QFETCH(bool, ledPixel);
        // One profile of 325 beams patched 58 times: 18,850 beams, which
        // took two 128 x 128 pictures each when they were built.
        std::unique_ptr<CFXLFixture> many(dimmerProfile(QStringLiteral("Many.fxl2"), 1, 325));
        auto *show = new CShow();
        QList<CFixture *> fixtures;
        for (int i = 0; i < 58; ++i) {
            CFixture *fixture = ledPixel ? static_cast<CFixture *>(new CLedPixelFixture(many.get()))
                                         : static_cast<CFixture *>(new CDmxFixture(many.get()));
            fixtures << fixture;
            show->AddFixture(fixture);
        }
        int beams = 0;
        int drawn = 0;
        for (CFixture *fixture : qAsConst(fixtures)) {
            for (CFixtureBeam *beam : fixture->getBeams()) {
                ++beams;
                drawn += beam->hasDrawing() ? 1 : 0;
            }
        }
        QCOMPARE(beams, 58 * 325);
        QCOMPARE(drawn, 0);

        // Asked for, a picture is there: black, at the current size.
        CFixtureBeam *first = fixtures.first()->getBeams().first();
        QCOMPARE(first->getImage().size(), QSize(128, 128));
        QCOMPARE(first->getImage().pixel(5, 5), QColor(Qt::black).rgb());
        QVERIFY(first->hasDrawing());
        QVERIFY(!fixtures.first()->getBeams().at(1)->hasDrawing());

        // Drawn, a beam shows its light; the size follows the setting.
        CFixtureBeam::setImageSize(36);
        CFixtureBeam *second = fixtures.last()->getBeams().at(7);
        CDmxFixtureData data(fixtures.last());
        data.setColor(QKvlColor(1.0f, 1.0f, 1.0f, 1.0f), 7);
        data.setIntensity(1.0f, 7);
        second->update(&data);
        QVERIFY(second->hasDrawing());
        QCOMPARE(second->getImage().size(), QSize(36, 36));
        QVERIFY(second->getImage().pixel(18, 18) != QColor(Qt::black).rgb());

        show->DeleteFixtures(fixtures);
        qDeleteAll(fixtures);
        delete show;
    }
};

SHOW_TEST_MAIN(TestBeamPictures)
#include "tst_beampictures.moc"
