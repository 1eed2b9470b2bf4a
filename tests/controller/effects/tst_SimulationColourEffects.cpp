/*
 * Runs the effect kinds at small sizes and checks both their inner steps and their finished
 * frames. Each test builds a kind from its id, a frame count and a side length, sets parameters by
 * id, then either calls the kind's own step functions or runs a full compute and reads pixels back
 * by frame, layer, x and y. On the particle and item layers, green above zero marks a lit pixel
 * and red carries a small colour number, so the tests count by green and identify by red. Where
 * results depend on chance, the checks are ranges or "at least one lit pixel" instead of exact
 * pictures.
 */
#include <QtTest>

#include "CBounceEffect.h"
#include "CBounceEffectItemLinkedPoints.h"
#include "CExplosionEffect.h"
#include "CEffectParticle.h"
#include "CFireEffect.h"
#include "CPerlinEffect.h"
#include "CPlasmaEffect.h"
#include "CRainEffect.h"
#include "CSparklesEffect.h"
#include "CStarfieldEffect.h"
#include "ColourKindTestTools.h"

#include <cmath>

namespace CTT = ColourKindTestTools;

namespace {

// Returns null when the id yields another class, so callers check the pointer before using it. In
// that case the base pointer still owns the object and frees it.
template <class Kind>
std::unique_ptr<Kind> tstSimulationMake(int kindId, int steps, int side)
{
    std::unique_ptr<CEffectColor> e = CTT::make(kindId, steps, side);
    auto *kind = qobject_cast<Kind *>(e.get());
    if (!kind)
        return nullptr;
    // Ownership has to leave the base pointer before the typed one takes it, or both would delete
    // the same object.
    e.release();
    return std::unique_ptr<Kind>(kind);
}

} // namespace

// The kinds that compute per pixel or simulate from frame to frame: noise,
// plasma, fire, rain, sparkles, tubes, explosions, stars and bouncing items.
class tst_SimulationColourEffects : public QObject
{
    Q_OBJECT

private slots:
    void perlinLatticeValue()
    {
        auto e = tstSimulationMake<CPerlinEffect>(32, 100, 10);
        QVERIFY(e);
        // The lattice call takes no frame argument; the frame is state of the effect and has to be
        // set first.
        e->setDrawnFrame(0);
        // t = 1376312589 gives -50 degrees, wrapped to 310.
        const double expected = 70 * std::sin(310.0 * M_PI / 180.0) / 100.0;
        // The expected value works out as 0.7 * sin(310 degrees), about -0.536. It is compared
        // with a tolerance because both sides are floating point.
        QVERIFY(qAbs(e->perlinLattice(0, 0) - expected) < 1e-12);
        // Halfway between 2 and 4 the cosine weight is one half, which gives 3. At 0 the first end
        // point must come back unchanged.
        QCOMPARE(CPerlinEffect::cosineInterpolate(2.0, 4.0, 0.5), 3.0);
        QCOMPARE(CPerlinEffect::cosineInterpolate(2.0, 4.0, 0.0), 2.0);
    }

    void perlinPositionsStayInRange()
    {
        // Positions must fit 16 bits, 0 to 65535, over the whole 30 by 30 grid. The loop visits
        // frames 0, 7 and 14 of the 20.
        auto e = tstSimulationMake<CPerlinEffect>(32, 20, 30);
        QVERIFY(e);
        CTT::param(*e, 14)->setIntValue(100);
        CTT::param(*e, 10)->setIntValue(10);
        for (int frame = 0; frame < 20; frame += 7) {
            e->setDrawnFrame(frame);
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 30; ++x) {
                    const int p = e->pixelPosition(x, y);
                    QVERIFY(p >= 0 && p <= 65535);
                }
            }
        }
        QCOMPARE(e->paletteParameter()->colorsValue().size(), 2);
        QVERIFY(CTT::compute(*e));
        QVERIFY(e->blend() == 1.0f);
        // The frames hold exactly the per-pixel noise.
        for (int frame : {0, 9, 19}) {
            // pixelPosition depends on the frame set here, so it must match the frame read back
            // from the table. Otherwise the pixel would be compared with the noise of a different
            // frame.
            e->setDrawnFrame(frame);
            for (int y = 0; y < 30; y += 3) {
                for (int x = 0; x < 30; x += 2)
                    QCOMPARE(CTT::pixel(*e, frame, 0, x, y).red(), e->paletteColour(e->pixelPosition(x, y)).rgba64().red());
            }
        }
    }

    void perlinFineOctavesOnTheLargestGrid()
    {
        // Samples rows 0, 33, 66 and 99 and every seventh column, 60 pixels of the 10000, against
        // the value computed pixel by pixel.
        auto e = tstSimulationMake<CPerlinEffect>(32, 4, 100);
        QVERIFY(e);
        CTT::param(*e, 10)->setIntValue(10);
        CTT::param(*e, 11)->setIntValue(1);
        QVERIFY(CTT::compute(*e));
        e->setDrawnFrame(2);
        for (int y = 0; y < 100; y += 33) {
            for (int x = 0; x < 100; x += 7)
                QCOMPARE(CTT::pixel(*e, 2, 0, x, y).red(), e->paletteColour(e->pixelPosition(x, y)).rgba64().red());
        }
    }

    void plasmaFlatWhenAllStepsAreZero()
    {
        // With parameters 10 to 17 at zero nothing varies across the picture, so all 400 cells of
        // the 20 by 20 buffer hold 120, which is four times the table's entry 0.
        auto e = tstSimulationMake<CPlasmaEffect>(34, 100, 20);
        QVERIFY(e);
        for (int id = 10; id <= 17; ++id)
            CTT::param(*e, id)->setIntValue(0);
        e->plasmaFill(37);
        QCOMPARE(e->buffer().size(), 400);
        // The cast gives both sides of QCOMPARE the same type, which its template requires.
        for (quint8 v : e->buffer())
            QCOMPARE(int(v), 120);
        QCOMPARE(CPlasmaEffect::cosineEntry(0), 30);
        QCOMPARE(CPlasmaEffect::cosineEntry(32), 0);
        // The entry is -29, not the mirror image of the 30 at entry 0, so the table has to be
        // matched exactly and not by symmetry.
        QCOMPARE(CPlasmaEffect::cosineEntry(64), -29);
        QVERIFY(CTT::compute(*e));
        // Two different places in two different frames must agree, which shows that the flat
        // buffer is flat in time as well.
        QCOMPARE(CTT::pixel(*e, 3, 0, 5, 5).red(), CTT::pixel(*e, 60, 0, 17, 2).red());
    }

    void plasmaParamsToldApartById()
    {
        // Four of the eight parameters share the name "Param", so a lookup by name could not tell
        // them apart. Only the id selects one.
        auto e = tstSimulationMake<CPlasmaEffect>(129, 100, 20);
        QVERIFY(e);
        int params = 0;
        for (int id = 10; id <= 17; ++id) {
            QVERIFY(CTT::param(*e, id));
            params += CTT::param(*e, id)->name() == QLatin1String("Param") ? 1 : 0;
        }
        QCOMPARE(params, 4);
    }

    void fireSeeding_data()
    {
        QTest::addColumn<int>("flames");
        QTest::addColumn<int>("minLit");
        QTest::addColumn<int>("maxLit");
        // At 100 each of the 100 columns must be lit, so both bounds are 100. At 1 the outcome
        // depends on chance: no lit column is accepted, but a fully lit row is not.
        QTest::newRow("every column") << 100 << 100 << 100;
        QTest::newRow("rare") << 1 << 0 << 99;
    }
    void fireSeeding()
    {
        QFETCH(int, flames);
        QFETCH(int, minLit);
        QFETCH(int, maxLit);
        auto e = tstSimulationMake<CFireEffect>(29, 100, 100);
        QVERIFY(e);
        // The heat field is as wide as the picture but has two rows more than its side: 102 rows
        // of 100 cells for a side of 100.
        QCOMPARE(e->heat().size(), 102 * 100);
        CTT::param(*e, 10)->setIntValue(flames);
        e->fireSeed(3);
        int lit = 0;
        for (int x = 0; x < 100; ++x) {
            // Seeding is read back from row 1 of the heat field. A cell there is either cold (0)
            // or fully seeded (250), with nothing in between.
            const int h = e->heatAt(1, x);
            QVERIFY(h == 0 || h == 250);
            lit += h > 0 ? 1 : 0;
        }
        QVERIFY2(lit >= minLit && lit <= maxLit, qPrintable(QString::number(lit)));
    }

    void firePaletteAndFrames()
    {
        auto e = tstSimulationMake<CFireEffect>(29, 100, 50);
        QVERIFY(e);
        QCOMPARE(e->paletteParameter()->colorsValue().size(), 4);
        QCOMPARE(e->paletteParameter()->colorMaxCount(), 4);
        // Seeding every column takes chance out of whether the fire burns at all, so the row sums
        // below can be compared.
        CTT::param(*e, 10)->setIntValue(100);
        QVERIFY(CTT::compute(*e));
        // Warmed up: frame 0 burns; the bottom rows are hotter than the top.
        qint64 bottom = 0;
        qint64 top = 0;
        // Whole rows are summed, because a single column may flicker either way. Row 49 is the
        // bottom of the 50 rows and row 0 the top.
        for (int x = 0; x < 50; ++x) {
            bottom += CTT::pixel(*e, 0, 0, x, 49).red();
            top += CTT::pixel(*e, 0, 0, x, 0).red();
        }
        QVERIFY(bottom > top);
        QVERIFY(bottom > 0);
    }

    void rainDefaults()
    {
        auto e = tstSimulationMake<CRainEffect>(35, 100, 100);
        QVERIFY(e);
        QCOMPARE(e->drops().size(), 50);
        QCOMPARE(e->drops().first().width, 5);
        QCOMPARE(e->drops().first().height, 10);
        QCOMPARE(CTT::param(*e, 11)->intDefault(), 1);
        // The current value differs from the parameter's declared default: 5 against 1. A reset to
        // the default would therefore change the effect, and the drop width of 5 checked above
        // matches the value, not the default.
        QCOMPARE(CTT::param(*e, 11)->intValue(), 5);
        // Pins the place of id 13 in the list, fifth from the end, because the order is part of
        // what is tested.
        QCOMPARE(e->params().at(e->paramCount() - 5)->id(), 13);
        // Drop Speed 1 over 100 frames on 100 rows: one row a frame, times the
        // drop's speed factor.
        QVERIFY(qAbs(e->drops().first().vy - 1.0) < 1e-6);
        QVERIFY(e->drops().first().speed >= 1.0f && e->drops().first().speed <= 2.0f);
        // The list of drops follows the parameter at once; no compute is needed in between.
        CTT::param(*e, 13)->setIntValue(7);
        QCOMPARE(e->drops().size(), 7);
    }

    void rainWithoutSpeedStandsStill()
    {
        auto e = tstSimulationMake<CRainEffect>(35, 100, 100);
        QVERIFY(e);
        CTT::param(*e, 10)->setIntValue(0);
        QVERIFY(CTT::compute(*e));
        // The pointers are dereferenced so that the contents of frames 0 and 57 are compared, not
        // their addresses.
        QCOMPARE(*e->frontTable().image(0, 1), *e->frontTable().image(57, 1));
        int lit = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x)
                lit += CTT::pixel(*e, 0, 1, x, y).green() > 0 ? 1 : 0;
        }
        // Two empty pictures would also be equal, so at least one lit pixel is needed for the
        // comparison above to mean anything.
        QVERIFY(lit > 0);
    }

    void sparkleParameters_data()
    {
        // One class serves all four kind ids. The rows differ in how many parameters with an id of
        // 10 or more each kind has.
        QTest::addColumn<int>("kindId");
        QTest::addColumn<int>("own");
        QTest::newRow("mapping sparkle") << 40 << 4;
        QTest::newRow("pixel sparkle") << 133 << 3;
        QTest::newRow("mapping values sparkle") << 529 << 4;
        QTest::newRow("tube") << 41 << 3;
    }
    void sparkleParameters()
    {
        QFETCH(int, kindId);
        QFETCH(int, own);
        auto e = tstSimulationMake<CSparklesEffect>(kindId, 100, 20);
        QVERIFY(e);
        int count = 0;
        for (QEffectParameter *p : e->params())
            count += p->id() >= 10 ? 1 : 0;
        QCOMPARE(count, own);
        QCOMPARE(e->layerCount(), 2);
    }

    void sparklesAreDrawnFromTheFirstFrame()
    {
        auto e = tstSimulationMake<CSparklesEffect>(40, 50, 30);
        QVERIFY(e);
        QVERIFY(CTT::compute(*e));
        // Frame 0 must already show sparkles, with no empty lead-in, and so must frame 49, the
        // last of the 50.
        for (int k : {0, 10, 49}) {
            int lit = 0;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 30; ++x) {
                    const QRgba64 p = CTT::pixel(*e, k, 1, x, y);
                    if (p.green() > 0) {
                        // Red is checked only on lit pixels, since it says nothing where green is
                        // zero.
                        QCOMPARE(p.red(), quint16(1));
                        ++lit;
                    }
                }
            }
            QVERIFY(lit > 0);
        }
    }

    void tubesAreFullHeight()
    {
        auto e = tstSimulationMake<CSparklesEffect>(41, 50, 30);
        QVERIFY(e);
        // One call for frame 3 emits five tubes. Each starts at y 0 and is 30 high, the full side,
        // so only its horizontal place is left open here.
        QCOMPARE(e->emitParticles(3), 5);
        for (int i = 0; i < e->particles().size(); ++i) {
            QCOMPARE(e->particles().at(i).y, 0.0);
            QCOMPARE(e->particles().at(i).height, 30);
        }
    }

    void explosionTiming()
    {
        auto e = tstSimulationMake<CExplosionEffect>(47, 100, 60);
        QVERIFY(e);
        QCOMPARE(e->paletteParameter()->colorsValue().size(), 9);
        QList<int> starts;
        QList<int> colours;
        for (int k = 0; k < 100; ++k) {
            // New particles are appended, so the size before the call is the index of the first
            // one emitted by it. Each explosion adds ten.
            const int before = e->particles().size();
            if (e->emitExplosion(k) > 0) {
                starts << k;
                colours << e->particles().at(before).colour.rgba64().red();
                QCOMPARE(e->particles().size(), before + 10);
            }
        }
        // Over 100 frames the explosions start 20 frames apart, and each takes the next colour
        // number, so the fifth one, at frame 80, has colour 5.
        QCOMPARE(starts, (QList<int>{0, 20, 40, 60, 80}));
        QCOMPARE(colours, (QList<int>{1, 2, 3, 4, 5}));

        auto busy = tstSimulationMake<CExplosionEffect>(47, 10, 60);
        QVERIFY(busy);
        // Asking for 50 explosions in only 10 frames must still give at least one in each frame,
        // so the interval may not drop to zero or skip a frame.
        CTT::param(*busy, 11)->setIntValue(50);
        for (int k = 0; k < 10; ++k)
            QVERIFY(busy->emitExplosion(k) > 0);
    }

    void starfieldTiming_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("every");
        // Both rows fit an interval of 12 minus the number: 10 gives every 2nd frame, 1 gives
        // every 11th, that is frames 0, 11, 22 and 33 of the 40 tried.
        QTest::newRow("ten") << 10 << 2;
        QTest::newRow("one") << 1 << 11;
    }
    void starfieldTiming()
    {
        QFETCH(int, number);
        QFETCH(int, every);
        auto e = tstSimulationMake<CStarfieldEffect>(48, 100, 60);
        QVERIFY(e);
        CTT::param(*e, 11)->setIntValue(number);
        for (int k = 0; k < 40; ++k)
            QCOMPARE(e->emitStars(k), k % every == 0 ? 1 : 0);
    }

    void particleKindsDrawOnTheirLayer_data()
    {
        QTest::addColumn<int>("kindId");
        QTest::newRow("explosion") << 47;
        QTest::newRow("starfield") << 48;
    }
    void particleKindsDrawOnTheirLayer()
    {
        QFETCH(int, kindId);
        // The base type is enough here, as only the computed pixels are read.
        auto e = CTT::make(kindId, 100, 60);
        QVERIFY(e);
        QVERIFY(CTT::compute(*e));
        int lit = 0;
        for (int k = 0; k < 100; k += 10) {
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 60; ++x) {
                    const QRgba64 p = CTT::pixel(*e, k, 1, x, y);
                    // Layer 0 must stay at full green everywhere, so particles may neither cover
                    // it nor leave holes in it.
                    QCOMPARE(CTT::pixel(*e, k, 0, x, y).green(), quint16(65535));
                    if (p.green() > 0) {
                        // Colour numbers run from 1 to 9, the size of the explosion's palette; 0
                        // on a lit pixel would be an error.
                        QVERIFY(p.red() >= 1 && p.red() <= 9);
                        ++lit;
                    }
                }
            }
        }
        QVERIFY(lit > 0);
    }

    void bounceItemsAndLayers()
    {
        auto e = tstSimulationMake<CBounceEffect>(21, 100, 100);
        QVERIFY(e);
        // Six items take a layer each on top of layer 0, hence seven.
        QCOMPARE(e->layerCount(), 7);
        QCOMPARE(e->items().size(), 6);
        QVERIFY(CTT::param(*e, 11)->isVisible());
        QVERIFY(!CTT::param(*e, 18)->isVisible());
        // Id 15 does not exist for this kind, and the lookup answers null for it.
        QVERIFY(!CTT::param(*e, 15));
        QCOMPARE(CTT::param(*e, 11)->pictureOptions().size(), 30);
        for (CBounceEffectItem *item : e->items())
            QVERIFY(!dynamic_cast<CBounceEffectItemLinkedPoints *>(item));

        // Switching the mode swaps which parameter is visible, 11 or 18, and replaces the items
        // with linked-point ones of three corners each, while their number stays at six.
        CTT::param(*e, 10)->setIndex(1);
        QCOMPARE(e->itemMode(), 1);
        QVERIFY(!CTT::param(*e, 11)->isVisible());
        QVERIFY(CTT::param(*e, 18)->isVisible());
        QCOMPARE(e->items().size(), 6);
        for (CBounceEffectItem *item : e->items()) {
            auto *points = dynamic_cast<CBounceEffectItemLinkedPoints *>(item);
            QVERIFY(points);
            QCOMPARE(points->corners.size(), 3);
        }
        // The item count drives the layer count: 2 items plus layer 0 make 3, and the computed
        // table must agree with the effect.
        CTT::param(*e, 12)->setIntValue(2);
        QCOMPARE(e->layerCount(), 3);
        QVERIFY(CTT::compute(*e));
        QCOMPARE(e->frontTable().layerCount(), 3);
    }

    // Each item paints its own layer in its own colour. The items start at
    // places of the effect's random table, where a start at the frame's right
    // or bottom edge with a slow speed keeps an item out of sight: they are
    // set to start inside the frame, each at a place of its own.
    void bounceItemsPaintTheirColour()
    {
        auto e = tstSimulationMake<CBounceEffect>(21, 50, 100);
        QVERIFY(e);
        QCOMPARE(e->items().size(), 6);
        // The starts run from (5, 50) down to (50, 5) in steps of 9. They must be set before
        // compute, which draws the frames from them.
        for (int i = 0; i < e->items().size(); ++i) {
            e->items().at(i)->x = 5 + 9 * i;
            e->items().at(i)->y = 50 - 9 * i;
        }
        QVERIFY(CTT::compute(*e));
        for (int layer = 1; layer <= 6; ++layer) {
            int lit = 0;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    const QRgba64 p = CTT::pixel(*e, 10, layer, x, y);
                    if (p.green() > 0) {
                        // Item layers start at 1, and the colour number equals the layer, so a lit
                        // pixel of another item on this layer would fail here.
                        QCOMPARE(int(p.red()), layer);
                        ++lit;
                    }
                }
            }
            QVERIFY(lit > 0);
        }
    }
};

QTEST_MAIN(tst_SimulationColourEffects)
#include "tst_SimulationColourEffects.moc"
