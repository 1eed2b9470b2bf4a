/*
 * Checks the levels that curve effects give over time, with effects created from the catalogue by
 * kind id. The tests set parameters on an effect and read its level at a step, at a fractional
 * position or spread over several elements, then compare it with values worked out by hand or read
 * from the effect itself. Kinds 3 to 12 are treated as formula curves with rate, size, phase and
 * offset, and kind 13 as a curve through key points. A last test saves each kind to XML, loads it
 * into a second effect and compares parameters and levels.
 */
#include <QtTest>

#include "CCustomCurveEffect.h"
#include "CEffectCurve.h"
#include "CRandomEffect.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace {

// Gives an effect lasting the wanted number of steps, at 40 duration units each: 100 steps make a
// duration of 4000. The result is null when no effect could be created, so callers have to check
// it before use. The caller owns the effect.
std::unique_ptr<CEffect> tstCurveMake(int kindId, int steps)
{
    std::unique_ptr<CEffect> effect(createEffect(effectCatalogue(), kindId, false));
    if (effect)
        effect->setDuration(uint(steps) * 40u);
    return effect;
}

float tstCurveLevel(CEffect *effect, int step)
{
    return effect->valueAtStep(step).level;
}

} // namespace

// Curve kinds: levels of the formulas and of the key-point curve, the spread
// over elements and the effect element of every kind.
class tst_CEffectCurve : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs the steps in "at" with the levels in "expected" by index, so both lists need
    // the same length. At rate 2 one full cycle fills the duration: with 100 steps the sinus peaks
    // at step 25 and is lowest at step 75.
    void formulaLevels_data()
    {
        QTest::addColumn<int>("kindId");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("rate");
        QTest::addColumn<float>("size");
        QTest::addColumn<float>("offset");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<QList<float>>("expected");
        QTest::newRow("sinus default") << 7 << 100 << 2 << 1.0f << 0.0f << QList<int>{0, 25, 50, 75}
                                       << QList<float>{0.5f, 1.0f, 0.5f, 0.0f};
        QTest::newRow("sinus3 default") << 8 << 100 << 2 << 1.0f << 0.0f << QList<int>{0, 25, 50, 75}
                                        << QList<float>{0.5f, 1.0f, 0.5f, 0.0f};
        QTest::newRow("triangle default") << 12 << 100 << 2 << 1.0f << 0.0f << QList<int>{0, 25, 50, 75}
                                          << QList<float>{0.5f, 0.0f, 0.5f, 1.0f};
        QTest::newRow("ramp starts half way") << 5 << 100 << 2 << 1.0f << 0.0f << QList<int>{0, 25}
                                              << QList<float>{0.5f, 0.75f};
        QTest::newRow("inverse ramp") << 3 << 100 << 2 << 1.0f << 0.0f << QList<int>{0, 25}
                                      << QList<float>{0.5f, 0.25f};
        // Rate 1 covers only half a cycle, so the square never reaches its low half. Its high
        // level 1 times size 0.5 plus offset 0.25 gives 0.75 throughout.
        QTest::newRow("square rate 1 stays high") << 9 << 100 << 1 << 0.5f << 0.25f << QList<int>{0, 30, 60, 99}
                                                  << QList<float>{0.75f, 0.75f, 0.75f, 0.75f};
        QTest::newRow("square rate 2") << 9 << 100 << 2 << 1.0f << 0.0f << QList<int>{0, 49, 50, 99}
                                       << QList<float>{1.0f, 1.0f, 0.0f, 0.0f};
        QTest::newRow("strobe rate 10 every 2 steps") << 10 << 100 << 10 << 1.0f << 0.0f
                                                      << QList<int>{0, 1, 2, 3, 98, 99}
                                                      << QList<float>{0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f};
        // The offset is added before clamping: 0.5 - 1 is below 0 and becomes 0, while the peak at
        // step 25 gives 1 - 1 = 0.
        QTest::newRow("negative offset clamps to 0") << 7 << 100 << 2 << 1.0f << -1.0f << QList<int>{0, 25, 50}
                                                     << QList<float>{0.0f, 0.0f, 0.0f};
        QTest::newRow("size 2 clamps peaks") << 7 << 100 << 2 << 2.0f << 0.0f << QList<int>{25, 75}
                                             << QList<float>{1.0f, 0.0f};
        // Steps past the end start over: with 100 steps, 125 reads as 25 and 175 as 75.
        QTest::newRow("steps wrap") << 7 << 100 << 2 << 1.0f << 0.0f << QList<int>{125, 175}
                                    << QList<float>{1.0f, 0.0f};
    }

    void formulaLevels()
    {
        QFETCH(int, kindId);
        QFETCH(int, steps);
        QFETCH(int, rate);
        QFETCH(float, size);
        QFETCH(float, offset);
        QFETCH(QList<int>, at);
        QFETCH(QList<float>, expected);
        auto effect = tstCurveMake(kindId, steps);
        QVERIFY(effect);
        auto *curve = qobject_cast<CEffectCurve *>(effect.get());
        QVERIFY(curve);
        curve->rateParameter()->setIntValue(rate);
        curve->sizeParameter()->setFloatValue(size);
        curve->offsetParameter()->setFloatValue(offset);
        // The tolerance absorbs float rounding in the formulas. On failure the message shows the
        // step and the level actually read.
        for (int i = 0; i < at.size(); ++i)
            QVERIFY2(qAbs(tstCurveLevel(curve, at.at(i)) - expected.at(i)) < 1e-4f,
                     qPrintable(QStringLiteral("step %1: %2").arg(at.at(i)).arg(tstCurveLevel(curve, at.at(i)))));
    }

    void everyFormulaStaysInRange_data()
    {
        QTest::addColumn<int>("kindId");
        for (int id : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }

    void everyFormulaStaysInRange()
    {
        QFETCH(int, kindId);
        // 37 is prime, so no rate from 2 to 10 divides the steps evenly and the samples fall at
        // uneven places in the cycles.
        auto effect = tstCurveMake(kindId, 37);
        auto *curve = qobject_cast<CEffectCurve *>(effect.get());
        // Also catches an effect that could not be created, because qobject_cast of a null pointer
        // gives null.
        QVERIFY(curve);
        for (int rate = 1; rate <= 10; ++rate) {
            curve->rateParameter()->setIntValue(rate);
            curve->phaseParameter()->setFloatValue(1.0f);
            // Doubling the size drives raw levels out of range, so the test depends on the
            // clamping and not just on the formula. A NaN level would fail as well, since both
            // comparisons below would be false.
            curve->sizeParameter()->setFloatValue(2.0f);
            for (int s = 0; s < 37; ++s) {
                const float level = tstCurveLevel(curve, s);
                QVERIFY(level >= 0.0f && level <= 1.0f);
            }
        }
    }

    void pulseEnvelopeFollowsTheDuration()
    {
        auto effect = tstCurveMake(4, 125);
        QVERIFY(effect);
        // Collects the largest distance from the middle level 0.5 over all 125 steps, a duration
        // of 5000. The upper bound limits the swing, and the lower one makes sure that the curve
        // moves at all.
        float deviation = 0.0f;
        for (int s = 0; s < 125; ++s)
            deviation = qMax(deviation, qAbs(tstCurveLevel(effect.get(), s) - 0.5f));
        QVERIFY(deviation <= 0.31f + 1e-4f);
        QVERIFY(deviation > 0.25f);
        // The last step has to come back close to the middle, where step 0 starts, so that the
        // repeat shows no jump.
        QVERIFY(qAbs(tstCurveLevel(effect.get(), 124) - 0.5f) < 0.01f);
        QVERIFY(qAbs(tstCurveLevel(effect.get(), 0) - 0.5f) < 1e-6f);
    }

    void strobePeriodIsNeverZero()
    {
        // With a single step, an integer division of steps by rate gives 0 for every rate above 1,
        // and a remainder by such a period would be undefined. Step 0 has to be lit at each rate.
        auto effect = tstCurveMake(10, 1);
        auto *curve = qobject_cast<CEffectCurve *>(effect.get());
        for (int rate = 1; rate <= 10; ++rate) {
            curve->rateParameter()->setIntValue(rate);
            QCOMPARE(tstCurveLevel(curve, 0), 0.5f);
        }
    }

    void randomUsesItsTable()
    {
        auto effect = tstCurveMake(6, 100);
        auto *random = qobject_cast<CRandomEffect *>(effect.get());
        QVERIFY(random);
        // Entries are whole hundredths below 1: an entry of 42 gives level 0.42. The table differs
        // from effect to effect, so the levels expected below are read from it and not written
        // out.
        for (int i = 0; i < CRandomEffect::TableSize; ++i)
            QVERIFY(random->tableEntry(i) >= 0 && random->tableEntry(i) < 100);
        // Step 0: angle 0, entry 0 scaled by the size (1) plus offset 0.
        QCOMPARE(tstCurveLevel(random, 0), float(random->tableEntry(0)) / 100.0f);
        // Half the duration at rate 2: angle pi, entry 3.
        QCOMPARE(tstCurveLevel(random, 50), float(random->tableEntry(3)) / 100.0f);
    }

    void positionInterpolatesTowardsTheStart()
    {
        auto effect = tstCurveMake(7, 100);
        const float last = tstCurveLevel(effect.get(), 99);
        const float first = tstCurveLevel(effect.get(), 0);
        // Position 99.5 lies between the last step and the first one of the next round. For the
        // sinus this is the mean of about 0.469 and 0.5, not a value held at step 99.
        QVERIFY(qAbs(effect->valueAtPosition(99.5f).level - (last + first) / 2.0f) < 1e-5f);
        QVERIFY(qAbs(effect->valueAtPosition(24.0f).level - tstCurveLevel(effect.get(), 24)) < 1e-6f);
    }

    void spreadOverElements()
    {
        auto effect = tstCurveMake(7, 100);
        // Without a resolution there are no elements to spread over, so the list of levels stays
        // empty.
        QVERIFY(effect->valuesAtStep(10, 0.5f).levels.isEmpty());
        effect->setResolution(4);
        const CEffectValue zero = effect->valuesAtStep(10, 0.0f);
        const CEffectValue one = effect->valuesAtStep(10, 1.0f);
        QCOMPARE(zero.levels.size(), 4);
        // A phasing of 1 shifts each element by a whole duration, which wraps back to the same
        // step as no phasing.
        QCOMPARE(zero.levels, one.levels);
        for (float level : zero.levels)
            QCOMPARE(level, tstCurveLevel(effect.get(), 10));
        // A quarter of the duration between elements: steps 0, 75, 50, 25.
        const CEffectValue quarter = effect->valuesAtStep(0, 0.25f);
        QCOMPARE(quarter.levels.at(0), tstCurveLevel(effect.get(), 0));
        // Later elements lag behind, so element 1 reads 0 - 25, wrapped to 75. Elements 1 and 3
        // show the direction, with levels 0 and 1; elements 0 and 2 both give 0.5 and would not.
        QCOMPARE(quarter.levels.at(1), tstCurveLevel(effect.get(), 75));
        QCOMPARE(quarter.levels.at(2), tstCurveLevel(effect.get(), 50));
        QCOMPARE(quarter.levels.at(3), tstCurveLevel(effect.get(), 25));
        QCOMPARE(effect->phasingParameter()->name(), QStringLiteral("Phasing"));
        QVERIFY(effect->interpolatesFrames());
    }

    // A key point's y packs two values: the tens are the transition code and the rest is the
    // level. So 30.5 is code 3 at level 0.5, and 1.0 is still code 0 at full level while 10.0 is
    // code 1 at level 0.
    void customDecoding_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<float>("level");
        QTest::addColumn<int>("code");
        QTest::newRow("0") << 0.0 << 0.0f << 0;
        QTest::newRow("1") << 1.0 << 1.0f << 0;
        QTest::newRow("0.25") << 0.25 << 0.25f << 0;
        QTest::newRow("10") << 10.0 << 0.0f << 1;
        QTest::newRow("11") << 11.0 << 1.0f << 1;
        QTest::newRow("21") << 21.0 << 1.0f << 2;
        QTest::newRow("30.5") << 30.5 << 0.5f << 3;
    }

    void customDecoding()
    {
        QFETCH(double, y);
        QFETCH(float, level);
        QFETCH(int, code);
        QCOMPARE(CCustomCurveEffect::decodedLevel(y), level);
        QCOMPARE(CCustomCurveEffect::transitionCode(y), code);
    }

    void customCurve_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<QList<float>>("expected");
        // Rises from 0 to 1 with a cubic ease-in: t cubed.
        QTest::newRow("ease in") << QList<QPointF>{{0.0, 0.0}, {1.0, 11.0}} << QList<int>{0, 50, 75}
                                 << QList<float>{0.0f, 0.125f, 0.421875f};
        QTest::newRow("linear") << QList<QPointF>{{0.0, 0.0}, {1.0, 1.0}} << QList<int>{0, 50, 75}
                                << QList<float>{0.0f, 0.5f, 0.75f};
        // Before the first key point the first level holds; after the last, the last.
        QTest::newRow("held at both ends") << QList<QPointF>{{0.2, 0.4}, {0.6, 0.8}} << QList<int>{0, 10, 40, 70, 99}
                                           << QList<float>{0.4f, 0.4f, 0.6f, 0.8f, 0.8f};
        // The segment that runs backwards never matches: past the first
        // forward segment the last level holds.
        QTest::newRow("unsorted") << QList<QPointF>{{0.8, 0.2}, {0.2, 0.9}} << QList<int>{0, 50, 90}
                                  << QList<float>{0.2f, 0.2f, 0.9f};
    }

    void customCurve()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<int>, at);
        QFETCH(QList<float>, expected);
        auto effect = tstCurveMake(13, 100);
        auto *custom = qobject_cast<CCustomCurveEffect *>(effect.get());
        QVERIFY(custom);
        QCOMPARE(custom->paramCount(), 2);
        custom->pointsParameter()->setPointsValue(points);
        for (int i = 0; i < at.size(); ++i)
            QVERIFY2(qAbs(tstCurveLevel(custom, at.at(i)) - expected.at(i)) < 1e-5f,
                     qPrintable(QStringLiteral("step %1: %2").arg(at.at(i)).arg(tstCurveLevel(custom, at.at(i)))));
    }

    void effectElementRoundTrip_data()
    {
        QTest::addColumn<int>("kindId");
        for (int id = 3; id <= 13; ++id)
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }

    void effectElementRoundTrip()
    {
        QFETCH(int, kindId);
        auto effect = tstCurveMake(kindId, 80);
        QVERIFY(effect);
        QCOMPARE(effect->category(), 5);
        if (auto *curve = qobject_cast<CCustomCurveEffect *>(effect.get())) {
            // The points use codes 0 and 2, so both a plain y and a packed one have to survive
            // saving.
            curve->pointsParameter()->setPointsValue({{0.0, 0.0}, {0.5, 21.0}, {1.0, 0.3}});
            curve->phasingParameter()->setFloatValue(0.25f);
        } else {
            auto *formula = qobject_cast<CEffectCurve *>(effect.get());
            // These values are exact in binary, so a difference after loading does not come from
            // the fractions themselves.
            formula->rateParameter()->setIntValue(5);
            formula->sizeParameter()->setFloatValue(0.75f);
            formula->phaseParameter()->setFloatValue(0.125f);
            formula->offsetParameter()->setFloatValue(-0.25f);
            formula->phasingParameter()->setFloatValue(0.5f);
        }
        QByteArray xml;
        {
            // The inner scope ends the writer before the bytes are read back.
            QXmlStreamWriter writer(&xml);
            QVERIFY(effect->save(writer));
        }
        // Starts with 10 steps, so the 80 found after loading can only come from the saved
        // element.
        auto copy = tstCurveMake(kindId, 10);
        QXmlStreamReader reader(xml);
        // Moves the reader onto the effect's own element, where load is called.
        reader.readNextStartElement();
        QVERIFY(copy->load(reader));
        copy->setComputationSuspended(false);
        QCOMPARE(copy->stepCount(), 80);
        QCOMPARE(copy->paramCount(), effect->paramCount());
        for (int i = 0; i < copy->paramCount(); ++i) {
            QCOMPARE(copy->param(i)->id(), effect->param(i)->id());
            // All three value forms are compared for every parameter, whatever its type, so the
            // loop needs no case for each kind.
            QCOMPARE(copy->param(i)->intValue(), effect->param(i)->intValue());
            QCOMPARE(copy->param(i)->floatValue(), effect->param(i)->floatValue());
            QCOMPARE(copy->param(i)->pointsValue(), effect->param(i)->pointsValue());
        }
        // The random kind draws a new table for every effect.
        if (kindId != 6) {
            for (int s = 0; s < 80; ++s)
                QCOMPARE(tstCurveLevel(copy.get(), s), tstCurveLevel(effect.get(), s));
        }
    }
};

// Runs on QCoreApplication, without a display. The test class is declared in a .cpp file, so its
// moc output has to be included after it.
QTEST_GUILESS_MAIN(tst_CEffectCurve)
#include "tst_CEffectCurve.moc"
