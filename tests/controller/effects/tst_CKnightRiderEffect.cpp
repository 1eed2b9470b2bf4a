/*
 * Checks a scanner effect in which heads with a tail run along a strip of pixels. The layout is
 * worked out from strip width, step count and parameters, and is compared number by number. Other
 * tests follow the palette into heads and layers, check the brightness profile of the tail, and
 * finally compute all frames and look at their pixels. There layer 0 is the background and layer 1
 * holds the single head.
 */
#include <QtTest>

#include "CKnightRiderEffect.h"
#include "ColourKindTestTools.h"

namespace CTT = ColourKindTestTools;

namespace {

// Makes the effect through the shared colour tools and narrows its type, giving null for a kind
// that is no scanner. Ownership moves only once the cast has worked, so callers check the result
// first.
std::unique_ptr<CKnightRiderEffect> tstCKnightRiderMake(int kindId, int steps, int width)
{
    std::unique_ptr<CEffectColor> e = CTT::make(kindId, steps, width);
    auto *kr = qobject_cast<CKnightRiderEffect *>(e.get());
    if (!kr)
        return nullptr;
    e.release();
    return std::unique_ptr<CKnightRiderEffect>(kr);
}

} // namespace

// The scanner: its layout (track cells, spacing, speed, period), tail
// profile, heads and the frames it paints.
class tst_CKnightRiderEffect : public QObject
{
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("oneWay");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("span");
        QTest::addColumn<int>("track");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("speed");
        QTest::addColumn<float>("offset");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("frames");
        // The columns hang together: the track is width x spacing, 10 x 4 = 40, and the frame
        // count is period x spacing, 18 x 4 = 72, at speed 1. Running both ways, the period is 2 x
        // 9 because the end pixels are not repeated at the turns; the span is 9 x 4 = 36.
        QTest::newRow("10 px both ways") << 10 << 100 << 1 << false << false << 36 << 40 << 4 << 1 << 2.0f << 18 << 72;
        // One way: cycle 10 x max(100 / 20, 1) = 50, lcm(50, 10) = 50, speed 1.
        QTest::newRow("10 px one way") << 10 << 100 << 1 << true << false << 50 << 50 << 5 << 1 << 2.5f << 10 << 50;
        // Outside, both ways: b = 11, q = 100 / 22 = 4, cycle 88, g = lcm(44, 11) = 44.
        QTest::newRow("10 px outside") << 10 << 100 << 1 << false << true << 44 << 40 << 4 << 1 << 4.0f << 22 << 88;
    }
    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, steps);
        QFETCH(int, size);
        QFETCH(bool, oneWay);
        QFETCH(bool, outside);
        auto e = tstCKnightRiderMake(30, steps, width);
        // Kinds are made by number, so a null here would otherwise crash in the parameter calls
        // below.
        QVERIFY(e);
        CTT::param(*e, 10)->setIntValue(size);
        CTT::param(*e, 11)->setBoolValue(oneWay);
        CTT::param(*e, 13)->setBoolValue(outside);
        const CKnightRiderEffect::ScannerLayout &l = e->layout();
        QTEST(l.span, "span");
        QTEST(l.track, "track");
        QTEST(l.spacing, "spacing");
        QTEST(l.speed, "speed");
        QTEST(l.offset, "offset");
        QTEST(l.period, "period");
        QTEST(e->frameCount(), "frames");
        QTEST(e->naturalStepCount(), "period");
    }

    // There is one layer for each palette colour but one head fewer, because the first colour is
    // the background: 2 colours give 1 head, 4 give 3.
    void headsFollowThePalette()
    {
        auto e = tstCKnightRiderMake(30, 100, 10);
        QVERIFY(e);
        QCOMPARE(e->paletteParameter()->colorsValue().size(), 2);
        QCOMPARE(e->layerCount(), 2);
        QCOMPARE(e->layout().heads.size(), 1);
        QCOMPARE(e->layout().heads.first().phase, 0.0f);
        QCOMPARE(e->layout().heads.first().colour.rgba64().red(), quint16(1));

        QList<QKvlColor> four = e->paletteParameter()->colorsValue();
        // Both added colours have no red, so the red values 2 and 1 checked below are the numbers
        // of the painted colours and not their tints.
        four << QKvlColor(QColor(0, 255, 0)) << QKvlColor(QColor(0, 0, 255));
        e->paletteParameter()->setColorsValue(four);
        QCOMPARE(e->layerCount(), 4);
        QCOMPARE(e->layout().heads.size(), 3);
        // Head colours cycle 2, 3, 1 (the last takes the first painted colour).
        QCOMPARE(e->layout().heads.at(0).colour.rgba64().red(), quint16(2));
        QCOMPARE(e->layout().heads.at(2).colour.rgba64().red(), quint16(1));
    }

    void tailProfile_data()
    {
        QTest::addColumn<int>("gradient");
        QTest::addColumn<bool>("rising");
        QTest::newRow("gradient 0 rises") << 0 << true;
        QTest::newRow("gradient 100 falls") << 100 << false;
    }
    void tailProfile()
    {
        QFETCH(int, gradient);
        QFETCH(bool, rising);
        auto e = tstCKnightRiderMake(30, 100, 10);
        QVERIFY(e);
        CTT::param(*e, 10)->setIntValue(3);
        CTT::param(*e, 14)->setIntValue(gradient);
        const CKnightRiderEffect::ScannerLayout &l = e->layout();
        // The tail is counted in track cells, so a head of size 3 covers 3 x spacing of them; a
        // spacing of 4 would make 12.
        const int s = 3 * l.spacing;
        QVERIFY(l.tail.size() > s);
        QCOMPARE(l.tail.at(0), rising ? 0.0f : 1.0f);
        // The far end may miss its limit by up to one ramp step. With 12 cells, a ramp of i / 12
        // ends at 11/12, which is 1/12 short and within the allowed 1/11.
        QVERIFY(qAbs(l.tail.at(s - 1) - (rising ? 1.0f : 0.0f)) < 1.0f / float(s - 1) + 1e-6f);
        for (int i = 1; i < s; ++i)
            QVERIFY(rising ? l.tail.at(i) >= l.tail.at(i - 1) : l.tail.at(i) <= l.tail.at(i - 1));
        // Cells past the head's own length stay dark.
        for (int i = s; i < l.tail.size(); ++i)
            QCOMPARE(l.tail.at(i), 0.0f);
    }

    // Transform 1 raises the head from its default size of 1 to 3 although the size parameter is
    // not touched.
    void symmetryWidensSmallHeads()
    {
        auto e = tstCKnightRiderMake(30, 100, 10);
        QVERIFY(e);
        e->transformParameter()->setIndex(1);
        QCOMPARE(e->layout().heads.first().size, 3);
    }

    // The rows mix kinds 127, 30 and 624 with the one-way and outside switches, so the same sweep
    // is checked for each kind of output.
    void runnerSweepsTheWholeStrip_data()
    {
        QTest::addColumn<int>("kindId");
        QTest::addColumn<bool>("oneWay");
        QTest::addColumn<bool>("outside");
        QTest::newRow("pixel both ways") << 127 << false << false;
        QTest::newRow("pixel one way") << 127 << true << false;
        QTest::newRow("mapping outside") << 30 << false << true;
        QTest::newRow("values one way outside") << 624 << true << true;
    }
    void runnerSweepsTheWholeStrip()
    {
        QFETCH(int, kindId);
        QFETCH(bool, oneWay);
        QFETCH(bool, outside);
        auto e = tstCKnightRiderMake(kindId, 200, 10);
        QVERIFY(e);
        CTT::param(*e, 11)->setBoolValue(oneWay);
        CTT::param(*e, 13)->setBoolValue(outside);
        // The frames have to be computed before the front table is read, since the frame count and
        // pixels below come from it.
        QVERIFY(CTT::compute(*e));
        const int frames = e->frontTable().frameCount();
        QCOMPARE(frames, e->frameCount());
        QVector<bool> seen(10, false);
        for (int k = 0; k < frames; ++k) {
            int lit = 0;
            for (int x = 0; x < 10; ++x) {
                // The background covers each column in each frame, also where the head is.
                QCOMPARE(CTT::pixel(*e, k, 0, x, 0).green(), quint16(65535));
                const QRgba64 p = CTT::pixel(*e, k, 1, x, 0);
                if (p.green() > 0) {
                    QCOMPARE(p.red(), quint16(1));
                    seen[x] = true;
                    ++lit;
                }
            }
            // A size-1 head lights at most one column.
            QVERIFY(lit <= 1);
        }
        // Over the whole run the head must have been on each of the 10 columns, the two end ones
        // included; the message names the column that was missed.
        for (int x = 0; x < 10; ++x)
            QVERIFY2(seen.at(x), qPrintable(QString::number(x)));
    }
};

QTEST_MAIN(tst_CKnightRiderEffect)
#include "tst_CKnightRiderEffect.moc"
