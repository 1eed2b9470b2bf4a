/*
 * Steps particle records and checks where they are, what trail they leave, when they count as gone
 * and what they paint. A single particle is driven through advance(), while CEffectParticleList
 * steps its particles together and drops those that have faded or left the bounds with their whole
 * trail. Most tests start from the same small particle well inside a 100 by 100 area and change
 * only the fields they need.
 */
#include <QtTest>

#include "CEffectColor.h"
#include "CEffectParticle.h"
#include "CEffectParticleList.h"

#include <QPainter>
#include <QRgba64>

namespace {

// Gives a 2 by 2 particle at (10, 10) with velocity, decay and trail left at their defaults. Green
// is full so that coverage is easy to read, and red is 3 of 65535, a value that survives only if
// colours keep 16 bits a channel.
CEffectParticle tstCEffectParticleInside()
{
    CEffectParticle p;
    p.colour = QColor::fromRgba64(3, 65535, 0, 65535);
    p.x = 10;
    p.y = 10;
    p.width = 2;
    p.height = 2;
    p.boundWidth = 100;
    p.boundHeight = 100;
    return p;
}

} // namespace

// Particle records (motion, trail, fading, bounds, drawing) and the list that
// steps and drops them.
class tst_CEffectParticle : public QObject
{
    Q_OBJECT

private slots:
    // A trail length of 1 means the particle alone, so no copies are kept. Longer trails gain one
    // copy per step up to the length: 10 with 4 steps gives 4 copies, 10 with 15 steps stays at
    // 10.
    void trailHoldsAtMostItsLength_data()
    {
        QTest::addColumn<int>("trailLength");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("copies");
        QTest::newRow("no trail") << 1 << 5 << 0;
        QTest::newRow("filling") << 10 << 4 << 4;
        QTest::newRow("full") << 10 << 10 << 10;
        QTest::newRow("past full") << 10 << 15 << 10;
    }
    void trailHoldsAtMostItsLength()
    {
        QFETCH(int, trailLength);
        QFETCH(int, steps);
        QFETCH(int, copies);
        CEffectParticle p = tstCEffectParticleInside();
        p.live = true;
        p.trailLength = trailLength;
        p.speed = 1.0f;
        p.vx = 1.0;
        for (int i = 0; i < steps; ++i)
            p.advance();
        QCOMPARE(p.trail.size(), copies);
        if (copies > 0) {
            // Newest first: the front copy is where the particle was last.
            QCOMPARE(p.trail.first().x, p.x - 1.0);
            // Copies are not live and have a trail length of 1, so a copy carries no trail of its
            // own.
            QVERIFY(!p.trail.first().live);
            QCOMPARE(p.trail.first().trailLength, 1);
            QCOMPARE(p.trail.first().colour.rgba64().green(), quint16(65535));
        }
    }

    // The position moves by velocity times speed, 1.0 x 2 = 2 in x. Gravity reaches vy in the same
    // step but y is still 0, so the move uses the velocity from before gravity was added.
    void motionAndGravity()
    {
        CEffectParticle p = tstCEffectParticleInside();
        p.x = 0;
        p.y = 0;
        p.gravity = 5.0;
        p.vx = 1.0;
        p.vy = 0.0;
        p.speed = 2.0f;
        p.advance();
        QCOMPARE(p.x, 2.0);
        QCOMPARE(p.y, 0.0);
        QVERIFY(qAbs(p.vy - 0.1) < 1e-9);
    }

    void levelDecay()
    {
        // A sparkle with no life span: 1, 0.6, 0.2, then gone.
        CEffectParticleList list;
        CEffectParticle p = tstCEffectParticleInside();
        p.levelDecay = 0.4f;
        list.add(p);
        QCOMPARE(list.at(0).level, 1.0f);
        list.step();
        QVERIFY(qAbs(list.at(0).level - 0.6f) < 1e-6f);
        list.step();
        QVERIFY(qAbs(list.at(0).level - 0.2f) < 1e-6f);
        // A third step would take the level from 0.2 to -0.2, and the list drops the particle
        // instead of keeping a negative level.
        list.step();
        QCOMPARE(list.size(), 0);
    }

    void neverFadingParticleStays()
    {
        CEffectParticleList list;
        list.add(tstCEffectParticleInside());
        for (int i = 0; i < 100; ++i)
            list.step();
        QCOMPARE(list.size(), 1);
    }

    // The first step moves x from 99 to 102, past the bound of 100, but the trail copy at 99 still
    // shows, so the particle must stay.
    void outsideOnlyWhenTrailIsOutsideToo()
    {
        CEffectParticle p = tstCEffectParticleInside();
        p.x = 99;
        p.live = true;
        p.trailLength = 5;
        p.speed = 1.0f;
        p.vx = 3.0;
        p.advance();
        QVERIFY(p.x > 100.0);
        QVERIFY(!p.isOutside());
        for (int i = 0; i < 10; ++i)
            p.advance();
        QVERIFY(p.isOutside());

        CEffectParticleList list;
        CEffectParticle q = tstCEffectParticleInside();
        q.x = 99;
        q.live = true;
        q.trailLength = 3;
        q.speed = 1.0f;
        q.vx = 3.0;
        list.add(q);
        list.step();
        QCOMPARE(list.size(), 1);
        // With a trail of 3 the copy at 99 is pushed out on the fourth step, when the copies are
        // at 108, 105 and 102. The steps after that also show that the list can be stepped when
        // empty.
        for (int i = 0; i < 5; ++i)
            list.step();
        QCOMPARE(list.size(), 0);
    }

    void addTakesTheEffectsGrid()
    {
        CEffectDescriptor d;
        d.name = QStringLiteral("Grid");
        d.kindId = 9300;
        d.category = 3;
        CEffectColor effect(d);
        effect.setComputationSuspended(true);
        effect.setFrameSize(40);
        CEffectParticleList list;
        // The effect is declared before the list, so it outlives the list that refers to it.
        list.setEffect(&effect);
        CEffectParticle p = tstCEffectParticleInside();
        // A zero width alone makes add() take both bounds from the effect: the height was 100 and
        // becomes 40 too.
        p.boundWidth = 0;
        list.add(p);
        QCOMPARE(list.at(0).boundWidth, 40);
        QCOMPARE(list.at(0).boundHeight, 40);
    }

    void rotatingParticleMovesOutwards()
    {
        CEffectParticle p = tstCEffectParticleInside();
        p.centreWidth = 100;
        p.centreHeight = 100;
        p.x = 60;
        p.y = 50;
        p.rotationAngle = 90.0f;
        p.speed = 1.0f;
        p.advance();
        // Distance 10 from the pivot (50, 50), one further along 90 degrees.
        QVERIFY(qAbs(p.x - 50.0) < 1e-4);
        QVERIFY(qAbs(p.y - 61.0) < 1e-4);
    }

    void drawClampsLevelAndSkipsFaded()
    {
        QImage image(4, 4, QImage::Format_RGBA64);
        image.fill(Qt::transparent);
        CEffectParticle p = tstCEffectParticleInside();
        // Fractions are cut off, not rounded: 1.7 and 1.2 both land on pixel 1. The level of 1.5
        // has to act as 1.0 for green to come out at exactly 65535.
        p.x = 1.7;
        p.y = 1.2;
        p.width = 1;
        p.height = 1;
        p.level = 1.5f;
        {
            // The painter has its own scope so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&image);
            p.draw(painter);
        }
        const QRgba64 px = reinterpret_cast<const QRgba64 *>(image.constScanLine(1))[1];
        QCOMPARE(px.green(), quint16(65535));
        QCOMPARE(px.red(), quint16(3));

        image.fill(Qt::transparent);
        p.level = 0.0f;
        {
            QPainter painter(&image);
            p.draw(painter);
        }
        QCOMPARE(reinterpret_cast<const QRgba64 *>(image.constScanLine(1))[1].alpha(), quint16(0));
    }
};

QTEST_MAIN(tst_CEffectParticle)
#include "tst_CEffectParticle.moc"
