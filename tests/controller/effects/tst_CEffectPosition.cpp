/*
 * Builds position effects of kinds 221 to 225 from the catalogue and compares the points they give
 * with hand-worked ones. A figure is defined by its points parameter and traced over the step
 * count. valueAtStep() gives the single point of a step, and valuesAtStep() spreads points over
 * several elements using lag and symmetry. Later tests read the scaled outline, change settings
 * after values have been read, and pass effects through their XML element.
 */
#include <QtTest>

#include "CCirclePosEffect.h"
#include "CCurvePosEffect.h"
#include "CEffectPosition.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace {

// Creates a catalogue effect and hands it over as a position effect, or gives null when the kind
// is of another type. One step is 40 units of duration, so 8 steps need 320.
std::unique_ptr<CEffectPosition> tstPositionMake(int kindId, int steps)
{
    std::unique_ptr<CEffect> effect(createEffect(effectCatalogue(), kindId, false));
    auto *position = qobject_cast<CEffectPosition *>(effect.get());
    if (!position)
        return nullptr;
    // Ownership is given up only after the cast has worked; on the early return the first pointer
    // still deletes the effect.
    effect.release();
    position->setDuration(uint(steps) * 40u);
    return std::unique_ptr<CEffectPosition>(position);
}

// Compares with an absolute tolerance because the figures are computed in floating point and
// coordinates may be close to 0, where a relative comparison is too strict.
bool tstPositionNear(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 1e-4 && qAbs(a.y() - b.y()) < 1e-4;
}

QByteArray tstPositionText(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()).toUtf8();
}

} // namespace

// Position kinds: the figure's point at a step, the spread over elements with
// lag and symmetry, the outline and the effect element.
class tst_CEffectPosition : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a kind, a step count, the points to set, the steps to read and the points
    // expected there. An empty points list keeps the kind's default figure.
    void pointsAtSteps_data()
    {
        QTest::addColumn<int>("kindId");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<QList<QPointF>>("expected");
        const QPointF a(0.5, 0.25);
        const QPointF b(0.5, 0.75);
        QTest::newRow("points, one point") << 225 << 10 << QList<QPointF>{{0.3, 0.6}} << QList<int>{0, 5, 9}
                                           << QList<QPointF>{{0.3, 0.6}, {0.3, 0.6}, {0.3, 0.6}};
        // The steps are shared out evenly without blending: with two points and 10 steps, steps 0
        // to 4 hold the first point and 5 to 9 the second.
        QTest::newRow("points, two points") << 225 << 10 << QList<QPointF>{a, b} << QList<int>{0, 4, 5, 9}
                                            << QList<QPointF>{a, a, b, b};
        // Four edges over 8 steps give two steps an edge, so odd steps are edge midpoints. Step 7
        // lies halfway between (0.5, 0.25) and the start, which shows that the polygon is closed.
        QTest::newRow("polygon diamond") << 224 << 8 << QList<QPointF>() << QList<int>{0, 1, 2, 7}
                                         << QList<QPointF>{{0.25, 0.5}, {0.375, 0.625}, {0.5, 0.75}, {0.375, 0.375}};
        // The line runs to its end in half the steps and then back. From step 5 to step 8 the
        // second coordinate falls by 0.1 a step, 0.75 to 0.45, and the last step is expected on
        // the first point itself.
        QTest::newRow("line") << 223 << 10 << QList<QPointF>{a, b} << QList<int>{0, 5, 8, 9}
                              << QList<QPointF>{a, b, {0.5, 0.45}, a};
        // Two points are the ends of a diameter: the centre is (0.5, 0.5) and the radius 0.25, so
        // a quarter of the 8 steps leads to (0.75, 0.5).
        QTest::newRow("circle of two points") << 221 << 8 << QList<QPointF>{a, b} << QList<int>{0, 2, 4, 6}
                                              << QList<QPointF>{a, {0.75, 0.5}, b, {0.25, 0.5}};
        // Step 1 of 8 is 45 degrees round from the start, about (0.323, 0.677). An edge of the
        // polygon would give (0.375, 0.625) instead, so this row tells an arc from a straight
        // line.
        QTest::newRow("circle diamond") << 221 << 8 << QList<QPointF>() << QList<int>{0, 1, 2}
                                        << QList<QPointF>{{0.25, 0.5},
                                                          {0.5 - 0.25 * M_SQRT1_2, 0.5 + 0.25 * M_SQRT1_2},
                                                          {0.5, 0.75}};
        // No circle passes through points on one line, so the path between them is straight. Three
        // points over 6 steps get two steps each, which puts step 1 at (0.3, 0.3).
        QTest::newRow("circle, collinear points") << 221 << 6
                                                  << QList<QPointF>{{0.1, 0.1}, {0.5, 0.5}, {0.9, 0.9}}
                                                  << QList<int>{0, 1, 2, 3}
                                                  << QList<QPointF>{{0.1, 0.1}, {0.3, 0.3}, {0.5, 0.5}, {0.7, 0.7}};
        // The curve reaches its last point at half the steps, since the other half leads back.
        QTest::newRow("curve ends") << 222 << 10 << QList<QPointF>{{0.1, 0.2}, {0.9, 0.8}} << QList<int>{0, 5}
                                    << QList<QPointF>{{0.1, 0.2}, {0.9, 0.8}};
    }

    void pointsAtSteps()
    {
        QFETCH(int, kindId);
        QFETCH(int, steps);
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<int>, at);
        QFETCH(QList<QPointF>, expected);
        auto effect = tstPositionMake(kindId, steps);
        QVERIFY(effect);
        if (!points.isEmpty())
            effect->pointsParameter()->setPointsValue(points);
        for (int i = 0; i < at.size(); ++i) {
            const QPointF got = effect->valueAtStep(at.at(i)).point;
            QVERIFY2(tstPositionNear(got, expected.at(i)),
                     tstPositionText(got) + " at step " + QByteArray::number(at.at(i)));
        }
    }

    // The curve is followed out and back in equal halves, so with 100 steps step 1 meets step 99
    // and step 49 meets step 51.
    void curveStaysOnItsPathBothWays()
    {
        auto effect = tstPositionMake(222, 100);
        // Traced forward then backward: step s and step N - s meet.
        for (int s = 1; s < 50; ++s)
            QVERIFY(tstPositionNear(effect->valueAtStep(s).point, effect->valueAtStep(100 - s).point));
        const QPainterPath path = CCurvePosEffect::buildCurvePath({{0, 0}, {1, 1}, {2, 0}}, 0.5, 16);
        // Two spans of 17 points each sharing their joining point.
        QCOMPARE(path.elementCount(), 33);
        // With 16 segments a span the given points sit at elements 0, 16 and 32, so the curve
        // passes through them.
        QCOMPARE(QPointF(path.elementAt(0)), QPointF(0, 0));
        QCOMPARE(QPointF(path.elementAt(16)), QPointF(1, 1));
        QCOMPARE(QPointF(path.elementAt(32)), QPointF(2, 0));
    }

    // Repeated points and points on one line have no circle and give 0. Otherwise the size is the
    // radius and the sign tells the turning direction: the same three points of the unit circle
    // give 1 in one order and -1 in the other.
    void signedCircumradius()
    {
        QCOMPARE(CCirclePosEffect::signedCircumradius({0, 0}, {0, 0}, {1, 1}), 0.0);
        QCOMPARE(CCirclePosEffect::signedCircumradius({0, 0}, {1, 1}, {2, 2}), 0.0);
        QVERIFY(qAbs(CCirclePosEffect::signedCircumradius({1, 0}, {0, 1}, {-1, 0}) - 1.0) < 1e-9);
        QVERIFY(qAbs(CCirclePosEffect::signedCircumradius({-1, 0}, {0, 1}, {1, 0}) + 1.0) < 1e-9);
    }

    void everyKindStaysInsideWithWildPoints_data()
    {
        QTest::addColumn<int>("kindId");
        for (int id = 221; id <= 225; ++id)
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }

    void everyKindStaysInsideWithWildPoints()
    {
        QFETCH(int, kindId);
        // Fewer steps than points, repeated points, an inflection.
        auto effect = tstPositionMake(kindId, 3);
        effect->pointsParameter()->setPointsValue(
            {{0.1, 0.1}, {0.1, 0.1}, {0.9, 0.2}, {0.2, 0.8}, {0.9, 0.9}, {0.5, 0.0}});
        // One and three steps are fewer than the six points, so some points get no step of their
        // own. The duration changes on the same effect, so values read at one length must not be
        // used for the next.
        for (int steps : {1, 3, 7, 250}) {
            effect->setDuration(uint(steps) * 40u);
            for (int s = 0; s < steps; ++s) {
                const QPointF p = effect->valueAtStep(s).point;
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
                // Kind 222 is left out of the range check because a smooth curve through points
                // near the edge can swing beyond them; its values must still be finite.
                if (kindId != 222)
                    QVERIFY(p.x() >= 0.0 && p.x() <= 1.0 && p.y() >= 0.0 && p.y() <= 1.0);
            }
        }
    }

    // A position between two steps is blended from both, so 2.5 gives the mean of steps 2 and 3.
    // Kind 225 does not blend when it gives values for several elements: 2.5 is read as step 2,
    // with the same lag.
    void fractionalPositions()
    {
        auto effect = tstPositionMake(224, 8);
        const QPointF mean = (effect->valueAtStep(2).point + effect->valueAtStep(3).point) / 2.0;
        QVERIFY(tstPositionNear(effect->valueAtPosition(2.5f).point, mean));
        auto points = tstPositionMake(225, 10);
        points->setResolution(3);
        QCOMPARE(points->valuesAtPosition(2.5f, 0.1).points, points->valuesAtStep(2, 0.1f).points);
        QVERIFY(!points->interpolatesFrames());
        // The single value still blends, whatever the kind.
        QVERIFY(tstPositionNear(points->valueAtPosition(4.5f).point, QPointF(0.5, 0.5)));
    }

    // A lag of 0.25 puts each element 25 of 100 steps behind the one before, wrapping at the
    // start: 0, then -25 read as 75, then 50 and 25.
    void lagBetweenElements()
    {
        auto effect = tstPositionMake(224, 100);
        effect->setResolution(4);
        const CEffectValue v = effect->valuesAtStep(0, 0.25f);
        QCOMPARE(v.points.size(), 4);
        const QList<int> from{0, 75, 50, 25};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(v.points.at(i), effect->valueAtStep(from.at(i)).point);
        QCOMPARE(effect->phasingParameter(), effect->param(1));
    }

    // For the polygon the mirrored step is half the steps minus the step, wrapped: 50 - 10 = 40,
    // and 50 - 70 = -20 becomes 80. On the default diamond steps 10 and 40 are (0.35, 0.6) and
    // (0.65, 0.6), a left-right mirror image. Kind 225 counts from the end instead, 100 - 10 = 90.
    void symmetry_data()
    {
        QTest::addColumn<int>("kindId");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("mirrored");
        QTest::newRow("polygon") << 224 << 10 << 40;
        QTest::newRow("polygon past half") << 224 << 70 << 80;
        QTest::newRow("points") << 225 << 10 << 90;
    }

    void symmetry()
    {
        QFETCH(int, kindId);
        QFETCH(int, step);
        QFETCH(int, mirrored);
        auto effect = tstPositionMake(kindId, 100);
        effect->setResolution(4);
        effect->symmetryParameter()->setBoolValue(true);
        // With no lag the elements of one half share a point, so the first two of four show the
        // step itself and the last two its mirrored step.
        const CEffectValue v = effect->valuesAtStep(uint(step), 0.0f);
        QCOMPARE(v.points.at(0), effect->valueAtStep(step).point);
        QCOMPARE(v.points.at(1), effect->valueAtStep(step).point);
        QCOMPARE(v.points.at(2), effect->valueAtStep(mirrored).point);
        QCOMPARE(v.points.at(3), effect->valueAtStep(mirrored).point);
    }

    void outlineIsTheFigureFlipped()
    {
        auto effect = tstPositionMake(224, 8);
        const QPainterPath outline = effect->scaledOutlinePath(200, 100);
        // The outline has one element for each of the 8 steps.
        QCOMPARE(outline.elementCount(), 8);
        // (0.25, 0.5) drawn at x 50, y 100 - 50.
        QCOMPARE(QPointF(outline.elementAt(0)), QPointF(50, 50));
        // (0.5, 0.75): tilt grows upwards.
        QCOMPARE(QPointF(outline.elementAt(2)), QPointF(100, 25));
        effect->pointsParameter()->setPointsValue({{0, 0}, {1, 1}});
        QCOMPARE(QPointF(effect->scaledOutlinePath(200, 100).elementAt(0)), QPointF(0, 100));
    }

    // Steps read once are kept: after every kind of change the effect must
    // give what a new effect with the same settings gives.
    void stepsFollowEveryChange_data()
    {
        QTest::addColumn<int>("kindId");
        for (int id = 221; id <= 225; ++id)
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }

    void stepsFollowEveryChange()
    {
        QFETCH(int, kindId);
        auto effect = tstPositionMake(kindId, 24);
        // Reads three steps before the first and three past the last as well, so that indexes
        // outside the range are also compared with those of a new effect.
        auto readAll = [](CEffectPosition *e) {
            QList<QPointF> all;
            for (int s = -3; s < e->stepCount() + 3; ++s)
                all.append(e->valueAtStep(s).point);
            return all;
        };
        // Reading before each change fills the kept steps; without it a value left over from the
        // old settings could not show up.
        const QList<QPointF> first = readAll(effect.get());
        QCOMPARE(readAll(effect.get()), first);

        const QList<QPointF> moved{{0.1, 0.2}, {0.8, 0.3}, {0.6, 0.9}, {0.2, 0.7}};
        effect->pointsParameter()->setPointsValue(moved);
        auto fresh = tstPositionMake(kindId, 24);
        fresh->pointsParameter()->setPointsValue(moved);
        QCOMPARE(readAll(effect.get()), readAll(fresh.get()));
        // The new points must give other values than the first ones, or the comparison above would
        // pass even if nothing had been recomputed.
        QVERIFY(readAll(effect.get()) != first);

        effect->setDuration(37 * 40);
        fresh = tstPositionMake(kindId, 37);
        fresh->pointsParameter()->setPointsValue(moved);
        QCOMPARE(readAll(effect.get()), readAll(fresh.get()));

        // Back to the first points, read from the effect's saved element.
        auto reloaded = tstPositionMake(kindId, 24);
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            QVERIFY(reloaded->save(writer));
        }
        QXmlStreamReader reader(xml);
        // load() is called with the reader standing on the effect's own element, so the reader is
        // moved there first.
        reader.readNextStartElement();
        QVERIFY(effect->load(reader));
        effect->setComputationSuspended(false);
        // (Points read back from text may differ in their last digits.)
        fresh = tstPositionMake(kindId, 5);
        QXmlStreamReader again(xml);
        again.readNextStartElement();
        QVERIFY(fresh->load(again));
        fresh->setComputationSuspended(false);
        QCOMPARE(readAll(effect.get()), readAll(fresh.get()));
    }

    void effectElementRoundTrip_data()
    {
        QTest::addColumn<int>("kindId");
        for (int id = 221; id <= 225; ++id)
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }

    void effectElementRoundTrip()
    {
        QFETCH(int, kindId);
        auto effect = tstPositionMake(kindId, 60);
        QCOMPARE(effect->category(), 4);
        effect->pointsParameter()->setPointsValue({{0.1, 0.2}, {0.8, 0.3}, {0.6, 0.9}});
        effect->phasingParameter()->setFloatValue(0.3f);
        effect->symmetryParameter()->setBoolValue(true);
        effect->setResolution(5);
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            QVERIFY(effect->save(writer));
        }
        // The copy starts with 5 steps, so the 60 checked below must come from the saved element.
        // The resolution is set by hand on both effects, since their value lists need the same
        // number of elements.
        auto copy = tstPositionMake(kindId, 5);
        copy->setResolution(5);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        QVERIFY(copy->load(reader));
        copy->setComputationSuspended(false);
        QCOMPARE(copy->stepCount(), 60);
        QCOMPARE(copy->pointsParameter()->pointsValue(), effect->pointsParameter()->pointsValue());
        // Each effect passes its own phasing, so a lag or symmetry lost in saving shows up as
        // different points.
        for (int s = 0; s < 60; s += 7)
            QCOMPARE(copy->valuesAtStep(uint(s), copy->phasing()).points,
                     effect->valuesAtStep(uint(s), effect->phasing()).points);
    }
};

QTEST_GUILESS_MAIN(tst_CEffectPosition)
#include "tst_CEffectPosition.moc"
