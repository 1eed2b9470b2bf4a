/*
 * Checks that the colours looked up in a gradient effect match its gradient table exactly. A small
 * effect writes known palette positions and levels into its frames as 16-bit red and green, so the
 * test can work out which table entry each cell must give and how far its intensity is scaled. The
 * comparison runs after a finished computation and is repeated with shifted positions and a
 * changed palette. The offset and dimmed fields feed both the drawing and the expected values, so
 * they may change only between computations.
 */
#include <QtTest>

#include "CEffectColor.h"
#include "QEffectParameter.h"

#include <QRgba64>

#include <cmath>

namespace {

CEffectDescriptor tstCEffectColorGradientDescriptor()
{
    CEffectDescriptor d;
    d.name = QStringLiteral("Gradient test");
    d.kindId = 9190;
    d.category = 2;
    return d;
}

// A strip whose every frame holds, cell by cell, the palette positions the
// test chooses (raw 16-bit red) at full level.
class TstCEffectColorGradientKind : public CEffectColor
{
public:
    TstCEffectColorGradientKind()
        : CEffectColor(tstCEffectColorGradientDescriptor())
    {
    }
    // Stops the computation while drawFrame and the fields of this class still exist; the base
    // destructor would run too late for that.
    ~TstCEffectColorGradientKind() override { abortComputation(); }

    void drawFrame(int frame) override
    {
        QImage *image = backImage(frame, 0);
        if (!image)
            return;
        // Only the first scan line is filled, and the cast relies on an image with 64 bits per
        // pixel.
        auto *line = reinterpret_cast<QRgba64 *>(image->scanLine(0));
        for (int x = 0; x < image->width(); ++x)
            line[x] = QRgba64::fromRgba64(quint16(position(x)), quint16(level(x)), 0, 65535);
    }

    // Full, or when dimmed a level of its own in every cell (the first
    // cells dark, the last at full).
    int level(int cell) const
    {
        if (!dimmed || cell >= int(frameWidth()) - 1)
            return 65535;
        // Cells 0, 1 and 2 get levels 0, 1 and 2, the very bottom of the range. The product needs
        // 64 bits: from cell 53021 on it exceeds a 32-bit int.
        return cell < 3 ? cell : int((qint64(cell) * 40503 + offset * 101) % 65536);
    }

    // Spreads the cells over 0 to 65535, then shifts and wraps: the last cell gives 65535 at
    // offset 0 and 0 at offset 1. The frame must be wider than one cell.
    int position(int cell) const { return int((qint64(cell) * 65535 / (frameWidth() - 1) + offset) % 65536); }
    void finish() { computation().waitForFinished(); }

    int offset = 0;
    bool dimmed = false;
};

} // namespace

// The colour lookups of a gradient palette read what the gradient table
// holds, bit for bit, for every palette position, its intensity scaled by
// the cell's level.
class TstCEffectColorGradient : public QObject
{
    Q_OBJECT

private slots:
    void lookupsReadTheTable_data()
    {
        QTest::addColumn<float>("blend");
        QTest::addColumn<bool>("cyclic");
        QTest::addColumn<int>("colours");
        QTest::addColumn<bool>("dimmed");
        QTest::newRow("hard steps, cyclic, 3 colours") << 0.0f << true << 3 << false;
        QTest::newRow("half blend, cyclic, 7 colours") << 0.5f << true << 7 << false;
        QTest::newRow("full ramp, open, 2 colours") << 1.0f << false << 2 << false;
        QTest::newRow("third blend, open, 10 colours") << 0.33f << false << 10 << false;
        QTest::newRow("hard steps, cyclic, 3 colours, dimmed") << 0.0f << true << 3 << true;
        QTest::newRow("half blend, cyclic, 7 colours, dimmed") << 0.5f << true << 7 << true;
        QTest::newRow("full ramp, open, 2 colours, dimmed") << 1.0f << false << 2 << true;
        QTest::newRow("third blend, open, 10 colours, dimmed") << 0.33f << false << 10 << true;
    }

    void lookupsReadTheTable()
    {
        QFETCH(float, blend);
        QFETCH(bool, cyclic);
        QFETCH(int, colours);
        QFETCH(bool, dimmed);
        TstCEffectColorGradientKind e;
        e.dimmed = dimmed;
        e.setComputationSuspended(true);
        e.setBlend(blend);
        e.setCyclic(cyclic);
        QList<QKvlColor> palette;
        for (int i = 0; i < colours; ++i) {
            // With at most ten colours, saturation stays at 156 or above and value at 192 or
            // above. Only colours 1, 4 and 7 get a white component.
            QKvlColor c(QColor::fromHsv((i * 97) % 360, 255 - i * 11, 255 - i * 7));
            if (i % 3 == 1)
                c.setComponent(QKvlColor::White, 0.1f * float(i));
            palette << c;
        }
        e.paletteParameter()->setColorsValue(palette, false);
        e.setResolution(CEffectColor::MaxFramePixels);
        e.setDuration(80);
        e.setComputationSuspended(false);
        e.finish();

        auto readsTable = [&e]() {
            const int w = int(e.frameWidth());
            QVector<qint32> columns(w);
            for (int k = 0; k < w; ++k)
                columns[k] = k;
            QVector<QKvlColor> row(w);
            e.getKvlColorsAt(0, columns.constData(), w, row.data());
            const QVector<QKvlColor> &table = e.gradient();
            const int c = table.size();
            for (int k = 0; k < w; ++k) {
                const int p = e.position(k);
                // Rounds up: position 0 reads entry 0, and 65535 reads the last entry. The order
                // of the float operations matters, as another order could round to a neighbouring
                // entry.
                const int index = int(std::ceil(float(p) / 65535.0f * float(c - 1)));
                QKvlColor expected = table.at(index);
                const float level = float(e.level(k)) / 65535.0f;
                expected.setComponent(QKvlColor::Intensity, level * expected.getComponent(QKvlColor::Intensity));
                if (!row.at(k).isIdenticalTo(expected) || !e.getKvlColorAt(0, k, 0).isIdenticalTo(expected)) {
                    qWarning() << "position" << p << "level" << e.level(k) << "entry" << index << "of" << c;
                    return false;
                }
            }
            return true;
        };
        QVERIFY(readsTable());
        // An entry is a plain colour given its components one by one.
        const QVector<QKvlColor> &table = e.gradient();
        for (int index = 0; index < table.size(); index += 997) {
            const QKvlColor &entry = table.at(index);
            QKvlColor plain;
            for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
                if (entry.isComponentSet(k))
                    plain.setComponent(k, entry.getComponent(k));
            }
            QVERIFY(plain == entry);
            QCOMPARE(entry.getHue(), plain.getHue());
            QCOMPARE(entry.getSaturation(), plain.getSaturation());
        }
        // The cells of seven computations cover every palette position; then
        // another palette: the lookups follow the table rebuilt for it.
        for (int offset = 1; offset < 7; ++offset) {
            e.offset = offset;
            // The offset is a plain field, so setting it tells the effect nothing. Alternating 120
            // and 80 makes every pass a real change of duration after the initial 80.
            e.setDuration(offset % 2 ? 120 : 80);
            e.finish();
            QVERIFY(readsTable());
        }
        // One colour goes and one comes, so the palette keeps its length and the rebuilt table has
        // to follow from the colours themselves.
        palette.removeFirst();
        palette.append(QKvlColor(QColor(3, 250, 9)));
        e.paletteParameter()->setColorsValue(palette);
        e.finish();
        QVERIFY(readsTable());
    }
};

QTEST_GUILESS_MAIN(TstCEffectColorGradient)
#include "tst_CEffectColorGradient.moc"
