#include <QtTest>

#include "ColourKindTestTools.h"

namespace CTT = ColourKindTestTools;

// The drawn pattern kinds: sweep, random fill, lines, grid, graph, burst,
// butterfly, rainbow and spiral, checked on the frames they compute.
class tst_PatternColourEffects : public QObject
{
    Q_OBJECT

private slots:
    void sweepChangesColourEveryRoundedShare()
    {
        auto e = CTT::make(44, 100, 100);
        QVERIFY(e);
        QCOMPARE(e->paletteParameter()->colorsValue().size(), 8);
        QVERIFY(CTT::compute(*e));
        // 100 frames / 8 colours = 12.5, rounded to 13 frames per colour.
        QCOMPARE(CTT::pixel(*e, 0, 0, 0, 50).red(), quint16(0));
        QCOMPARE(CTT::pixel(*e, 12, 0, 0, 50).red(), quint16(1));
        QCOMPARE(CTT::pixel(*e, 12, 0, 99, 50).red(), quint16(0));
        for (int x = 0; x < 100; x += 11)
            QCOMPARE(CTT::pixel(*e, 13, 0, x, 50).red(), quint16(1));
        QCOMPARE(CTT::pixel(*e, 26, 0, 5, 5).red(), quint16(2));
        QCOMPARE(e->naturalStepCount(), 8 * 100);
    }

    void sweepDirectionChangeTurnsTheWipe()
    {
        auto e = CTT::make(134, 100, 100);
        QVERIFY(e);
        CTT::param(*e, 10)->setBoolValue(true);
        QVERIFY(CTT::compute(*e));
        // Second colour period (direction 1 on a strip): the wipe comes from
        // the right.
        QCOMPARE(CTT::pixel(*e, 13 + 6, 0, 99, 0).red(), quint16(2));
        QCOMPARE(CTT::pixel(*e, 13 + 6, 0, 0, 0).red(), quint16(1));
        QCOMPARE(CTT::pixel(*e, 6, 0, 0, 0).red(), quint16(1));
        QCOMPARE(CTT::pixel(*e, 6, 0, 99, 0).red(), quint16(0));
    }

    void randomFillPeriods()
    {
        auto e = CTT::make(131, 40, 100);
        QVERIFY(e);
        CTT::param(*e, 10)->setIntValue(10);
        QList<QKvlColor> four = e->paletteParameter()->colorsValue().mid(0, 4);
        e->paletteParameter()->setColorsValue(four);
        QVERIFY(CTT::compute(*e));
        auto count = [&](int frame, int red) {
            int n = 0;
            for (int x = 0; x < 100; ++x)
                n += CTT::pixel(*e, frame, 0, x, 0).red() == red ? 1 : 0;
            return n;
        };
        QCOMPARE(count(0, 0), 100);
        QCOMPARE(count(1, 1), 10);
        QCOMPARE(count(9, 1), 100);
        QCOMPARE(count(10, 1), 100);
        QCOMPARE(count(11, 2), 10);
        QCOMPARE(count(19, 2), 100);
        // Cells are whole: every run of 10 pixels has one colour.
        for (int x = 0; x < 100; x += 10) {
            for (int i = 1; i < 10; ++i)
                QCOMPARE(CTT::pixel(*e, 5, 0, x + i, 0).red(), CTT::pixel(*e, 5, 0, x, 0).red());
        }
    }

    void randomFillCategories()
    {
        auto pixel = CTT::make(131, 40, 100);
        auto values = CTT::make(627, 40, 100);
        auto mapping = CTT::make(37, 40, 100);
        QVERIFY(pixel && values && mapping);
        QVERIFY(!CTT::param(*pixel, 11));
        QVERIFY(CTT::param(*values, 11));
        QVERIFY(CTT::param(*mapping, 11));
    }

    void linesBandsAndBars()
    {
        auto e = CTT::make(31, 100, 100);
        QVERIFY(e);
        QCOMPARE(e->paletteParameter()->colorsValue().size(), 9);
        QVERIFY(CTT::compute(*e));
        // Band width (100 - 2) / 8 = 12: at frame 0 the bars of band i lie at
        // 12 i and 12 (i + 1), 2 wide.
        QCOMPARE(CTT::pixel(*e, 0, 0, 0, 0).red(), quint16(1));
        QCOMPARE(CTT::pixel(*e, 0, 0, 1, 40).red(), quint16(1));
        QCOMPARE(CTT::pixel(*e, 0, 0, 2, 0).red(), quint16(0));
        QCOMPARE(CTT::pixel(*e, 0, 0, 13, 99).red(), quint16(2));
        QCOMPARE(CTT::pixel(*e, 0, 0, 96, 0).red(), quint16(8));
        QCOMPARE(CTT::pixel(*e, 0, 0, 98, 0).red(), quint16(0));
    }

    void gridNarrowerThanItsSizeShowsBackground()
    {
        auto e = CTT::make(50, 100, 9);
        QVERIFY(e);
        CTT::param(*e, 10)->setIntValue(5);
        QVERIFY(CTT::compute(*e));
        for (int k = 0; k < 100; k += 9) {
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 9; ++x) {
                    QCOMPARE(CTT::pixel(*e, k, 0, x, y).red(), quint16(0));
                    QCOMPARE(CTT::pixel(*e, k, 0, x, y).green(), quint16(65535));
                }
            }
        }
    }

    void gridDrawsSquares()
    {
        auto e = CTT::make(50, 100, 100);
        QVERIFY(e);
        QCOMPARE(e->paletteParameter()->colorsValue().size(), 5);
        QVERIFY(CTT::compute(*e));
        // Frame 0: the first square's bars run along the border.
        QCOMPARE(CTT::pixel(*e, 0, 0, 0, 50).red(), quint16(1));
        QCOMPARE(CTT::pixel(*e, 0, 0, 50, 0).red(), quint16(1));
        QCOMPARE(CTT::pixel(*e, 0, 0, 40, 40).red(), quint16(0));
    }

    void graphHeightOneIsInvisible()
    {
        auto e = CTT::make(49, 100, 100);
        QVERIFY(e);
        CTT::param(*e, 10)->setIntValue(1);
        QVERIFY(CTT::compute(*e));
        QCOMPARE(e->frontTable().layerCount(), 2);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x)
                QCOMPARE(CTT::pixel(*e, 7, 1, x, y).green(), quint16(0));
        }
    }

    void graphColumnsAreLitInTheMiddle()
    {
        auto e = CTT::make(49, 100, 100);
        QVERIFY(e);
        QVERIFY(CTT::compute(*e));
        // Each column of the wave: dark at its top, full in its middle.
        int full = 0;
        for (int y = 0; y < 100; ++y) {
            const QRgba64 p = CTT::pixel(*e, 0, 1, 0, y);
            if (p.green() == 65535) {
                QCOMPARE(p.red(), quint16(1));
                ++full;
            }
        }
        QCOMPARE(full, 1);
    }

    void burstRingBoundaryAtHalfWidth()
    {
        auto e = CTT::make(22, 100, 100);
        QVERIFY(e);
        QVERIFY(CTT::compute(*e));
        // Frame N / 2: from the centre the colour rises to the end of the
        // palette at half the ring width, then starts again from colour 0.
        const quint16 before = CTT::pixel(*e, 50, 0, 50 + 24, 50).red();
        const quint16 after = CTT::pixel(*e, 50, 0, 50 + 26, 50).red();
        QVERIFY2(before > 60000, qPrintable(QString::number(before)));
        QVERIFY2(after < 6000, qPrintable(QString::number(after)));
        QCOMPARE(CTT::pixel(*e, 50, 0, 76, 50).green(), quint16(65535));
    }

    void butterflyTurnsHalfWayInHalfTheCycle()
    {
        auto e = CTT::make(23, 400, 100);
        QVERIFY(e);
        QVERIFY(CTT::compute(*e));
        const QImage *start = e->frontTable().image(0, 0);
        const QImage *half = e->frontTable().image(200, 0);
        const QImage *quarter = e->frontTable().image(100, 0);
        QVERIFY(start && half && quarter);
        // Two opposite wings: turned by 180 degrees they look the same (up to
        // the rasterisation of the wing edges).
        auto differing = [](const QImage &a, const QImage &b) {
            int n = 0;
            for (int y = 0; y < a.height(); ++y) {
                const auto *la = reinterpret_cast<const QRgba64 *>(a.constScanLine(y));
                const auto *lb = reinterpret_cast<const QRgba64 *>(b.constScanLine(y));
                for (int x = 0; x < a.width(); ++x)
                    n += qAbs(int(la[x].red()) - int(lb[x].red())) > 2000 ? 1 : 0;
            }
            return n;
        };
        QVERIFY(differing(*start, *half) < 300);
        QVERIFY(differing(*start, *quarter) > 2000);
    }

    void rainbowScrollsAlongTheAngle()
    {
        auto e = CTT::make(130, 100, 100);
        QVERIFY(e);
        QVERIFY(CTT::compute(*e));
        // Frame 0: one palette length over the strip, rising from the start.
        quint16 last = 0;
        for (int x = 0; x < 100; ++x) {
            const quint16 red = CTT::pixel(*e, 0, 0, x, 0).red();
            QVERIFY(red >= last);
            last = red;
        }
        QVERIFY(last > 60000);
        // Frame N / 2: the start has moved to the middle.
        QVERIFY(CTT::pixel(*e, 50, 0, 49, 0).red() > 60000);
        QVERIFY(CTT::pixel(*e, 50, 0, 51, 0).red() < 3000);
    }

    void spiralTwist_data()
    {
        QTest::addColumn<int>("radius");
        QTest::addColumn<bool>("straight");
        QTest::newRow("radius 5 straight") << 5 << true;
        QTest::newRow("radius 30 twisted") << 30 << false;
    }
    void spiralTwist()
    {
        QFETCH(int, radius);
        QFETCH(bool, straight);
        auto e = CTT::make(42, 100, 100);
        QVERIFY(e);
        CTT::param(*e, 10)->setIntValue(radius);
        QVERIFY(CTT::compute(*e));
        // Two pixels on one ray from the centre, 14 and 56 rings out: their
        // palette positions differ by the twist of the rings between them.
        const int inner = CTT::pixel(*e, 0, 0, 50 + 10, 40).red();
        const int outer = CTT::pixel(*e, 0, 0, 50 + 40, 10).red();
        const int d = qAbs(inner - outer);
        const int turn = qMin(d, 65536 - d);
        if (straight)
            QVERIFY2(turn < 1000, qPrintable(QString::number(turn)));
        else
            QVERIFY2(turn > 5000, qPrintable(QString::number(turn)));
    }
};

QTEST_MAIN(tst_PatternColourEffects)
#include "tst_PatternColourEffects.moc"
