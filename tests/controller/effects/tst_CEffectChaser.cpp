/*
 * Tests the chaser kinds 321 to 325 by setting element count, duration and parameters, then
 * comparing the levels given for single steps with expected patterns. Effects come from the
 * catalogue through tstChaserMake(), and two helpers turn a step's levels into text, so a whole
 * chase reads as a list of strings. Kinds 321 to 324 are looked up directly after their setters,
 * while the tests of the random kind's sequence first wait for its background computation. The
 * last test saves a changed effect, loads it into another and compares parameters and levels.
 */
#include <QtTest>

#include "CChaserType5EffectRandom.h"
#include "CEffectChaser.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace {

// Returns an owned chaser lasting the given number of 40 ms steps, or null if the catalogue gives
// no chaser for the id.
std::unique_ptr<CEffectChaser> tstChaserMake(int kindId, int beams, int steps)
{
    std::unique_ptr<CEffect> effect(createEffect(effectCatalogue(), kindId, false));
    auto *chaser = qobject_cast<CEffectChaser *>(effect.get());
    if (!chaser)
        return nullptr;
    // Ownership is given up only after the cast has succeeded; on the early return above, the
    // first pointer still deletes the effect.
    effect.release();
    chaser->setDuration(uint(steps) * 40u);
    chaser->setResolution(beams);
    return std::unique_ptr<CEffectChaser>(chaser);
}

// The lit elements of a step, as a text such as "0,1" (levels of 1), or
// with fractions "0.5,1,0.5,0,0".
QString tstChaserLevels(CEffectChaser *chaser, int step)
{
    QStringList parts;
    for (float level : chaser->valueAtStep(step).levels)
        parts << QString::number(double(level));
    return parts.join(QLatin1Char(','));
}

// Lists the indices with any level above 0, so an element halfway through a fade counts as lit and
// a dark step gives an empty text.
QString tstChaserLit(CEffectChaser *chaser, int step)
{
    QStringList parts;
    const QVector<float> levels = chaser->valueAtStep(step).levels;
    for (int i = 0; i < levels.size(); ++i) {
        if (levels.at(i) > 0.0f)
            parts << QString::number(i);
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

// Chaser kinds: which elements light at which step, the step counts of one
// chase, the limits of "Nb pixels on" and the random sequence.
class tst_CEffectChaser : public QObject
{
    Q_OBJECT

private slots:
    void litElements_data()
    {
        QTest::addColumn<int>("kindId");
        QTest::addColumn<int>("beams");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("oneWay");
        QTest::addColumn<bool>("fading");
        QTest::addColumn<int>("nb");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("1 one way") << 321 << 5 << 10 << true << false << 1
                                   << QStringList{"0", "0", "1", "1", "2", "2", "3", "3", "4", "4"};
        // 17 steps do not divide evenly over the 8 moves there and back: element 4 at the turn is
        // held for three steps, 0 for two, and 1 to 3 for two in each direction.
        QTest::newRow("1 back and forth") << 321 << 5 << 17 << false << false << 1
                                          << QStringList{"0", "0", "1", "1", "2", "2", "3", "3", "4",
                                                         "4", "4", "3", "3", "2", "2", "1", "1"};
        // The block wraps round the end: the last step lights 4 and 0, listed in index order as
        // "0,4".
        QTest::newRow("1 one way, 2 lit") << 321 << 5 << 5 << true << false << 2
                                          << QStringList{"0,1", "1,2", "2,3", "3,4", "0,4"};
        QTest::newRow("3 one way") << 323 << 6 << 6 << true << false << 1
                                   << QStringList{"0,5", "0,5", "1,4", "1,4", "2,3", "2,3"};
        // Seven elements make four positions, the last being the middle element 3 on its own; 8
        // steps give each position two.
        QTest::newRow("3 odd count") << 323 << 7 << 8 << true << false << 1
                                     << QStringList{"0,6", "0,6", "1,5", "1,5", "2,4", "2,4", "3", "3"};
        QTest::newRow("4 one way") << 324 << 6 << 6 << true << false << 1
                                   << QStringList{"2,3", "2,3", "1,4", "1,4", "0,5", "0,5"};
        QTest::newRow("2 without fading") << 322 << 4 << 8 << true << false << 1
                                          << QStringList{"0", "0,1", "0,1,2", "0,1,2,3", "1,2,3", "2,3", "3", ""};
        // The same fill and clear as without fading, but one step later: the dark step moves from
        // the end to the start.
        QTest::newRow("2 with fading") << 322 << 4 << 8 << true << true << 1
                                       << QStringList{"", "0", "0,1", "0,1,2", "0,1,2,3", "1,2,3", "2,3", "3"};
    }

    void litElements()
    {
        QFETCH(int, kindId);
        QFETCH(int, beams);
        QFETCH(int, steps);
        QFETCH(bool, oneWay);
        QFETCH(bool, fading);
        QFETCH(int, nb);
        QFETCH(QStringList, expected);
        auto chaser = tstChaserMake(kindId, beams, steps);
        QVERIFY(chaser);
        // A null accessor means there is no such parameter to set, and the row's value is then
        // ignored.
        if (chaser->oneWayParameter())
            chaser->oneWayParameter()->setBoolValue(oneWay);
        chaser->fadingParameter()->setBoolValue(fading);
        if (chaser->litCountParameter())
            chaser->litCountParameter()->setIntValue(nb);
        QStringList got;
        for (int s = 0; s < steps; ++s)
            got << tstChaserLit(chaser.get(), s);
        QCOMPARE(got, expected);
    }

    void fadingLevels()
    {
        auto chaser = tstChaserMake(321, 5, 10);
        chaser->fadingParameter()->setBoolValue(true);
        chaser->litCountParameter()->setIntValue(2);
        // Each position lasts 10 / 5 = 2 steps, so step 1 is halfway from block 0,1 to block 1,2:
        // element 0 is half out, 2 is half in, and 1 belongs to both. Step 7 is halfway from 3,4
        // to 4,0 in the same way.
        QCOMPARE(tstChaserLevels(chaser.get(), 1), QStringLiteral("0.5,1,0.5,0,0"));
        QCOMPARE(tstChaserLevels(chaser.get(), 7), QStringLiteral("0.5,0,0,0.5,1"));
        QVERIFY(chaser->interpolatesFrames());
        // Position 0.5 lies between step 0, where element 0 is at 1, and step 1, where it is at
        // 0.5; the mean is 0.75.
        const CEffectValue half = chaser->valueAtPosition(0.5f);
        QCOMPARE(half.levels.at(0), 0.75f);
    }

    void mirroredKindsAgreeBackAndForth()
    {
        // One way, these kinds run in opposite directions, outside in and inside out. Back and
        // forth they must give equal levels at each step.
        auto three = tstChaserMake(323, 9, 23);
        auto four = tstChaserMake(324, 9, 23);
        for (CEffectChaser *c : {three.get(), four.get()}) {
            c->oneWayParameter()->setBoolValue(false);
            c->fadingParameter()->setBoolValue(true);
            c->litCountParameter()->setIntValue(2);
        }
        for (int s = 0; s < 23; ++s) {
            const CEffectValue a = three->valueAtStep(s);
            // Nine elements are handled as five mirrored pairs, so ten levels come back, one more
            // than there are elements.
            QCOMPARE(a.levels.size(), 10);
            QCOMPARE(a.levels, four->valueAtStep(s).levels);
        }
    }

    void naturalStepCounts_data()
    {
        QTest::addColumn<int>("kindId");
        QTest::addColumn<int>("beams");
        QTest::addColumn<bool>("oneWay");
        QTest::addColumn<int>("nb");
        QTest::addColumn<int>("expected");
        QTest::newRow("1 one way") << 321 << 10 << true << 1 << 10;
        // The block of 3 can start at 10 - 3 = 7 places beyond the first, and going there and back
        // makes 2 * 7 = 14. The mirrored row below has four positions for 7 elements, hence 2 * 3
        // = 6.
        QTest::newRow("1 back and forth") << 321 << 10 << false << 3 << 14;
        QTest::newRow("2") << 322 << 10 << true << 1 << 20;
        QTest::newRow("3 one way") << 323 << 7 << true << 1 << 4;
        QTest::newRow("4 back and forth") << 324 << 7 << false << 1 << 6;
        QTest::newRow("random") << 325 << 6 << true << 1 << 6;
    }

    void naturalStepCounts()
    {
        QFETCH(int, kindId);
        QFETCH(int, beams);
        QFETCH(bool, oneWay);
        QFETCH(int, nb);
        QFETCH(int, expected);
        // None of the rows expects 50, so a count taken from the duration instead of the chase
        // would fail.
        auto chaser = tstChaserMake(kindId, beams, 50);
        if (chaser->oneWayParameter())
            chaser->oneWayParameter()->setBoolValue(oneWay);
        if (chaser->litCountParameter())
            chaser->litCountParameter()->setIntValue(nb);
        QCOMPARE(chaser->naturalStepCount(), expected);
    }

    void elementCountLimitsLitCount()
    {
        auto chaser = tstChaserMake(321, 10, 20);
        QCOMPARE(chaser->litCountParameter()->intDefault(), 0);
        QCOMPARE(chaser->litCountParameter()->intValue(), 1);
        chaser->litCountParameter()->setIntValue(6);
        // With 4 elements at most 3 may be lit, so the stored 6 has to come down with the limit.
        chaser->setResolution(4);
        QCOMPARE(chaser->litCountParameter()->intMaximum(), 3);
        QCOMPARE(chaser->litCountParameter()->intValue(), 3);
        auto mirrored = tstChaserMake(323, 9, 20);
        // The limit counts positions, not elements: 9 elements make 5 pairs, and one fewer is 4.
        QCOMPARE(mirrored->litCountParameter()->intMaximum(), 4);
    }

    void noElementsNoLevels_data()
    {
        QTest::addColumn<int>("kindId");
        for (int id = 321; id <= 325; ++id)
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }

    void noElementsNoLevels()
    {
        QFETCH(int, kindId);
        auto chaser = tstChaserMake(kindId, 0, 20);
        QVERIFY(chaser->valueAtStep(3).levels.isEmpty());
        QCOMPARE(chaser->currentImage().width(), 0);
        // One element, a wide block and both directions stay inside the list.
        chaser->setResolution(1);
        if (chaser->oneWayParameter())
            chaser->oneWayParameter()->setBoolValue(false);
        chaser->fadingParameter()->setBoolValue(true);
        for (int s = 0; s < 20; ++s) {
            for (float level : chaser->valueAtStep(s).levels)
                QVERIFY(level >= 0.0f && level <= 1.0f);
        }
    }

    void chaseImageShowsLevels()
    {
        auto chaser = tstChaserMake(321, 5, 10);
        // Called for its side effect, as the image shows the step looked up last. Step 4 of 10
        // over 5 elements lights element 2, hence the white pixel there.
        chaser->valueAtStep(4);
        const QImage image = chaser->currentImage();
        QCOMPARE(image.size(), QSize(5, 1));
        QCOMPARE(QColor(image.pixel(2, 0)), QColor(255, 255, 255));
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(0, 0, 0));
    }

    void randomSequence()
    {
        auto chaser = tstChaserMake(325, 6, 60);
        auto *random = qobject_cast<CChaserType5EffectRandom *>(chaser.get());
        QVERIFY(random);
        random->litCountParameter()->setIntValue(2);
        random->cyclesParameter()->setIntValue(2);
        // The sequence is computed in the background, so slots may be read only after the last
        // setter's run has ended.
        random->computation().waitForFinished();
        QVERIFY(random->isComputed());
        // 6 elements times 2 cycles make 12 sequence steps, and 60 / 12 leaves 5 effect steps for
        // each.
        QCOMPARE(random->sequenceLength(), 12);
        QCOMPARE(random->slotsPerStep(), 2);
        // Never twice in one step, never in two steps running (2 < 6 / 2);
        // every slot of a series is drawn.
        for (int series = 0; series < 2; ++series) {
            QVector<int> uses(6, 0);
            for (int g = series * 6; g < series * 6 + 6; ++g) {
                const int a = random->slot(g, 0);
                const int b = random->slot(g, 1);
                // Also guards the counting below: a failed check leaves the test before a or b is
                // used as an index.
                QVERIFY(a >= 0 && a < 6 && b >= 0 && b < 6 && a != b);
                ++uses[a];
                ++uses[b];
                // Compares with the step before across the series border too: step 6 is checked
                // against step 5.
                if (g > 0) {
                    for (int k = 0; k < 2; ++k)
                        QVERIFY(random->slot(g - 1, k) != a && random->slot(g - 1, k) != b);
                }
            }
            int total = 0;
            for (int u : uses)
                total += u;
            QCOMPARE(total, 12);
        }
        // Each sequence step lasts 5 effect steps and lights its two elements.
        QCOMPARE(random->valueAtStep(7).levels.size(), 12);
        QCOMPARE(tstChaserLit(random, 7), tstChaserLit(random, 5));
        QCOMPARE(tstChaserLit(random, 7).split(QLatin1Char(',')).size(), 2);
    }

    void randomFlash_data()
    {
        QTest::addColumn<float>("flash");
        QTest::addColumn<bool>("fading");
        QTest::addColumn<QList<float>>("expected");
        // 20 steps over 4 sequence steps give 5 each. Half of that is 2.5, so offsets 0, 1 and 2
        // are lit.
        QTest::newRow("flash 50") << 50.0f << false << QList<float>{1, 1, 1, 0, 0};
        // The level rises by offset / 4 and reaches 1 on the last of the five steps.
        QTest::newRow("fading") << 100.0f << true << QList<float>{0, 0.25f, 0.5f, 0.75f, 1};
        // Even with no flash length the first step is fully lit, and fading does not dim it.
        QTest::newRow("no flash length") << 0.0f << true << QList<float>{1, 0, 0, 0, 0};
    }

    void randomFlash()
    {
        QFETCH(float, flash);
        QFETCH(bool, fading);
        QFETCH(QList<float>, expected);
        auto chaser = tstChaserMake(325, 4, 20);
        auto *random = qobject_cast<CChaserType5EffectRandom *>(chaser.get());
        random->flashParameter()->setFloatValue(flash);
        random->fadingParameter()->setBoolValue(fading);
        random->computation().waitForFinished();
        for (int h = 0; h < 4; ++h) {
            const int lit = random->slot(h, 0);
            QVERIFY(lit >= 0);
            for (int t = 0; t < 5; ++t)
                QCOMPARE(random->valueAtStep(h * 5 + t).levels.at(lit), expected.at(t));
        }
    }

    void randomWithOneElementStaysDark()
    {
        // A lone element could only follow itself, which the sequence does not allow, so each step
        // is expected to be dark.
        auto chaser = tstChaserMake(325, 1, 20);
        chaser->computation().waitForFinished();
        for (int s = 0; s < 20; ++s)
            QCOMPARE(tstChaserLit(chaser.get(), s), QString());
    }

    void effectElementRoundTrip_data()
    {
        QTest::addColumn<int>("kindId");
        for (int id = 321; id <= 325; ++id)
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }

    void effectElementRoundTrip()
    {
        QFETCH(int, kindId);
        auto chaser = tstChaserMake(kindId, 12, 30);
        QCOMPARE(chaser->category(), 6);
        for (QEffectParameter *p : chaser->params()) {
            // Moves the values away from where they stood, so that a parameter missing from the
            // saved element shows up as a difference.
            if (p->type() == QEffectParameter::TypeBoolean)
                p->setBoolValue(!p->boolValue());
            else if (p->type() == QEffectParameter::TypeInteger)
                p->setIntValue(3);
            else if (p->type() == QEffectParameter::TypeReal)
                p->setFloatValue(40.0f);
        }
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            QVERIFY(chaser->save(writer));
        }
        // Starts with 5 steps, so the 30 checked below can only come from load(). The 12 elements
        // are set to match, as the levels are compared one by one.
        auto copy = tstChaserMake(kindId, 12, 5);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        QVERIFY(copy->load(reader));
        copy->setComputationSuspended(false);
        QCOMPARE(copy->stepCount(), 30);
        QCOMPARE(copy->paramCount(), chaser->paramCount());
        for (int i = 0; i < copy->paramCount(); ++i)
            QVERIFY(copy->param(i)->values().intValue == chaser->param(i)->values().intValue
                    && copy->param(i)->boolValue() == chaser->param(i)->boolValue()
                    && copy->param(i)->floatValue() == chaser->param(i)->floatValue());
        // Kind 325 draws its sequence at random, so two effects with equal parameters need not
        // light the same elements.
        if (kindId != 325) {
            for (int s = 0; s < 30; ++s)
                QCOMPARE(copy->valueAtStep(s).levels, chaser->valueAtStep(s).levels);
        }
    }
};

// A QCoreApplication is enough, as the tests open no window. The .moc include that follows is
// needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_CEffectChaser)
#include "tst_CEffectChaser.moc"
