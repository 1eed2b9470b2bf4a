#include <QtTest>

#include "CEffectColor.h"
#include "QEffectParameter.h"

#include <QAtomicInt>
#include <QPainter>
#include <QSemaphore>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <numeric>

namespace {

// Reports of cells outside the grid seen by tstCEffectColorCountReports.
int tstCEffectColorReports = 0;

void tstCEffectColorCountReports(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message == QLatin1String("CEffectColor::getKvlColorAt() Incorrect Index beam"))
        ++tstCEffectColorReports;
}

CEffectDescriptor tstCEffectColorDescriptor(int category)
{
    CEffectDescriptor d;
    d.name = QStringLiteral("Test colour");
    d.kindId = 9100 + category;
    d.category = category;
    return d;
}

// A guarded kind: frame k is painted in one palette value at one level, both
// chosen by the test; optionally a second layer, a half-lit frame, or a stop
// at the start of the second pass until an abort arrives.
class TstCEffectColorKind : public CEffectColor
{
public:
    explicit TstCEffectColorKind(int category)
        : CEffectColor(tstCEffectColorDescriptor(category))
    {
        m_extra = new QEffectParameter(3, 0, 10, QStringLiteral("Extra"), this, 5);
    }
    ~TstCEffectColorKind() override { abortComputation(); }

    void drawFrame(int frame) override
    {
        if ((holdSecondPass && frameCounter() == computedFrameCount()) || (holdAt >= 0 && frameCounter() == holdAt)) {
            reachedSecondPass.release();
            while (!isAbortRequested())
                QThread::yieldCurrentThread();
            return;
        }
        if (!takeGuardedFrame())
            return;
        drawn.append(frame);
        for (int l = 0; l < layers; ++l) {
            QImage *image = backImage(frame, l);
            const int v = value ? value(frame, l) : 0;
            const quint16 red = rawRed ? quint16(v) : paletteColour(v).rgba64().red();
            const QColor c = QColor::fromRgba64(red, quint16(level ? level(frame, l) : 65535), 0, 65535);
            if (cell) {
                // Each cell its own palette value and level.
                for (int x = 0; x < image->width(); ++x) {
                    const QPoint at = cell(frame, l, x);
                    const quint16 r = rawRed ? quint16(at.x()) : paletteColour(at.x()).rgba64().red();
                    for (int y = 0; y < image->height(); ++y)
                        image->setPixelColor(x, y, QColor::fromRgba64(r, quint16(at.y()), 0, 65535));
                }
            } else if (leftHalfOnly) {
                image->fill(zeroLevelColour());
                QPainter p(image);
                p.fillRect(QRect(0, 0, int(frameWidth()) / 2, int(frameHeight())), c);
            } else {
                image->fill(c);
            }
            applyTransform(*image);
        }
    }

    int layerCount() const override { return layers; }

    void finish() { computation().waitForFinished(); }

    std::function<int(int, int)> value;
    std::function<int(int, int)> level;
    // When set: the palette value (x) and level (y) of each cell of a line
    // (frame, layer, column), instead of value and level.
    std::function<QPoint(int, int, int)> cell;
    int layers = 1;
    bool leftHalfOnly = false;
    bool rawRed = false;
    bool holdSecondPass = false;
    // When set: a stop at this guarded frame until an abort arrives.
    int holdAt = -1;
    QSemaphore reachedSecondPass;
    QList<int> drawn;
    QEffectParameter *m_extra;
};

// The palette value (x) and level (y) of column x of a frame in the row
// tests' patterns: 0, the left half the same in every frame and the right
// half new; 1, frames alternating; 2, runs shifting by a cell a frame; 3,
// every cell new in every frame. In pairs, the still and alternating
// columns come two by two (cells that repeat their left neighbour) and the
// gradient values are shared by equal cells.
QPoint tstCEffectColorPatternCell(float blend, int pattern, int frame, int x, bool pairs)
{
    const int column = pairs ? x / 2 : x;
    int value = 0;
    int level = 0;
    switch (pattern) {
    case 0:
        value = x < 6 ? (pairs ? column : x % 4) : (x + frame) % 5;
        level = x < 6 ? 30000 + 1000 * column : 20000 + 97 * frame;
        break;
    case 1:
        value = (column + frame % 2) % 3;
        level = frame % 2 == 0 ? 60000 : 25000 + (pairs ? x / 3 : x);
        break;
    case 2:
        value = ((x + frame) / 3) % 4;
        level = ((x + frame) / 2) % 2 == 0 ? 65535 : 40000;
        break;
    default:
        value = (x * 3 + frame) % 7;
        level = (x * 4099 + frame * 877) % 65536;
        break;
    }
    if (blend < 0.0f)
        return QPoint(value, level);
    return QPoint(value * 9000 + (!pairs && pattern == 3 ? x + frame : 0), level);
}

QByteArray tstCEffectColorSave(const CEffect &e)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    e.save(w);
    return xml;
}

} // namespace

// Colour effects: grid per category, background frames, lookups with blending,
// palette and gradient, layers, transforms, abort, and the effect element.
class tst_CEffectColor : public QObject
{
    Q_OBJECT

private slots:
    void gridAndParametersByCategory_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<uint>("height");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("colours");
        QTest::addColumn<bool>("grayscale");
        QTest::addColumn<int>("transforms");
        QTest::addColumn<bool>("rotation");
        QTest::newRow("pixel") << 2 << 1u << "Color Palette" << 8 << true << 2 << false;
        QTest::newRow("mapping") << 3 << 100u << "Color Palette" << 8 << true << 3 << true;
        QTest::newRow("pixel values") << 7 << 1u << "Values" << 3 << false << 2 << false;
        QTest::newRow("mapping values") << 8 << 100u << "Values" << 3 << false << 3 << true;
    }

    void gridAndParametersByCategory()
    {
        QFETCH(int, category);
        QFETCH(uint, height);
        QFETCH(QString, palette);
        QFETCH(int, colours);
        QFETCH(bool, grayscale);
        QFETCH(int, transforms);
        QFETCH(bool, rotation);
        TstCEffectColorKind e(category);
        QCOMPARE(e.frameWidth(), 100u);
        QCOMPARE(e.frameHeight(), height);
        QCOMPARE(e.param(0)->name(), palette);
        QCOMPARE(e.param(0)->id(), 1);
        QCOMPARE(e.paletteParameter()->colorsValue().size(), colours);
        QCOMPARE(e.paletteParameter()->colorMinCount(), 2);
        QCOMPARE(e.paletteParameter()->colorMaxCount(), 10);
        QCOMPARE(e.grayscaleParameter() != nullptr, grayscale);
        QCOMPARE(e.transformParameter()->textOptions().size(), transforms);
        QCOMPARE(e.rotationParameter() != nullptr, rotation);
        QCOMPARE(e.paramCount(), 3 + int(grayscale) + int(rotation));
        for (int i = 0; i < CEffectColor::RandomTableSize; i += 7) {
            QVERIFY(e.randomA(i, 0, 1) >= 0.0f && e.randomA(i, 0, 1) <= 1.0f);
            QVERIFY(e.randomB(i, 0, 1) >= 0.0f && e.randomB(i, 0, 1) <= 1.0f);
        }
        QCOMPARE(e.randomA(-1, 0, 1), e.randomA(4999, 0, 1));
    }

    void resolutionResizesStripsOnly()
    {
        TstCEffectColorKind strip(2);
        strip.setResolution(24);
        QCOMPARE(strip.frameWidth(), 24u);
        QCOMPARE(strip.frameHeight(), 1u);
        QCOMPARE(strip.resolution(), 24);
        TstCEffectColorKind square(3);
        square.setResolution(24);
        QCOMPARE(square.frameWidth(), 100u);
        square.setFrameSize(50);
        QCOMPARE(square.frameWidth(), 50u);
        QCOMPARE(square.frameHeight(), 50u);
        // Grids are capped, so one table stays within 750 x 100 x 100 pixels.
        square.setFrameSize(5000);
        QCOMPARE(square.frameWidth(), 100u);
        strip.setResolution(1000000);
        QCOMPARE(strip.frameWidth(), uint(CEffectColor::MaxFramePixels));
        strip.setResolution(-5);
        QCOMPARE(strip.frameWidth(), 0u);
        strip.finish();
        QVERIFY(strip.isComputed()); // an empty grid is computed at once
        square.finish();
    }

    void guardedKindRedrawsFrameZeroOnce()
    {
        TstCEffectColorKind e(2);
        e.setDuration(400); // 10 steps, 10 frames
        e.finish();
        QCOMPARE(e.drawn, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
        QVERIFY(e.isComputed());
        QCOMPARE(e.frontTable().frameCount(), 10);
    }

    void framesAreCappedAndSpreadOverTheSteps()
    {
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(3);
        e.setDuration(40 * 2000);
        e.level = [](int frame, int) { return frame * 80; };
        e.setComputationSuspended(false);
        e.finish();
        QCOMPARE(e.frontTable().frameCount(), 750);
        QVERIFY(e.frameBytes() <= qint64(2) * 750 * 3 * 8);
        // The last step reads close to the last frame.
        const float last = e.getKvlColorAt(1999, 0, 0).getComponent(QKvlColor::Intensity);
        QVERIFY(qAbs(last - 749 * 80 / 65535.0f) < 0.01f);
    }

    void lookupBlendsNeighbouringFrames()
    {
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(5);
        e.setDuration(4000); // 100 steps, 100 frames
        e.level = [](int frame, int) { return frame * 600; };
        e.setComputationSuspended(false);
        e.finish();
        // Step 50 reads frame position 49.5.
        const QKvlColor c = e.getKvlColorAt(50, 2, 0);
        QVERIFY(qAbs(c.getComponent(QKvlColor::Intensity) - 49.5f * 600 / 65535.0f) < 1e-4f);
        QCOMPARE(c.getComponent(QKvlColor::Red), 1.0f);
        // Steps wrap, also below zero.
        QCOMPARE(e.getKvlColorAt(103, 4, 0), e.getKvlColorAt(3, 4, 0));
        QCOMPARE(e.getKvlColorAt(-97, 4, 0), e.getKvlColorAt(3, 4, 0));
        QCOMPARE(e.levelAtPosition(3.0f, 0, 0), e.levelAt(3, 0, 0));
        const float mid = e.getKvlColorAt(3, 0, 0).getComponent(QKvlColor::Intensity) * 0.5f +
            e.getKvlColorAt(4, 0, 0).getComponent(QKvlColor::Intensity) * 0.5f;
        QVERIFY(qAbs(e.colorAtPosition(3.5f, 0, 0).getComponent(QKvlColor::Intensity) - mid) < 1e-4f);
    }

    // A row of cells read at once is exactly what each cell read on its own
    // gives, at every step; columns below 0 are left out.
    void rowLookupMatchesCellLookups_data()
    {
        QTest::addColumn<int>("layers");
        QTest::addColumn<bool>("grayscale");
        QTest::addColumn<float>("blend");
        QTest::addColumn<bool>("cells");
        QTest::newRow("one layer") << 1 << false << -1.0f << false;
        QTest::newRow("two layers") << 2 << false << -1.0f << false;
        QTest::newRow("grayscale") << 1 << true << -1.0f << false;
        QTest::newRow("gradient positions") << 2 << false << 0.5f << false;
        // Neighbouring cells sharing their palette value, their level, both
        // or neither, differently in every frame (a decoded cell may take
        // its neighbour's colour, and a looked-up one its neighbour's answer).
        QTest::newRow("neighbours alike") << 1 << false << -1.0f << true;
        QTest::newRow("neighbours alike, grayscale") << 1 << true << -1.0f << true;
        QTest::newRow("neighbours alike, two layers") << 2 << false << -1.0f << true;
        // Gradient positions close enough to pick the same table entry.
        QTest::newRow("neighbours alike, gradient positions") << 1 << false << 0.5f << true;
    }

    void rowLookupMatchesCellLookups()
    {
        QFETCH(int, layers);
        QFETCH(bool, grayscale);
        QFETCH(float, blend);
        QFETCH(bool, cells);
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(6);
        e.setDuration(3000); // 75 steps, 75 frames
        e.setBlend(blend);
        e.layers = layers;
        e.leftHalfOnly = true;
        e.value = [blend](int frame, int layer) { return blend < 0.0f ? (frame + layer) % 8 : frame * 800 + layer * 9000; };
        e.level = [](int frame, int layer) { return (frame * 877 + layer * 20000) % 65536; };
        if (cells) {
            // Runs of palette values and of levels of different lengths
            // that shift from frame to frame.
            // With gradient positions the red is the position itself, a
            // little different in every cell.
            e.rawRed = blend >= 0.0f;
            e.cell = [blend](int frame, int layer, int x) {
                const int run = ((x + frame + layer) / 2) % 3;
                return QPoint(blend < 0.0f ? run : run * 20000 + x * 7 + frame,
                              (x + 2 * frame) % 3 == 0 ? 20000 + 311 * frame : 60000);
            };
        }
        e.grayscaleParameter()->setBoolValue(grayscale, false);
        e.setComputationSuspended(false);
        e.finish();
        const qint32 columns[] = {0, 1, 2, -1, 3, 4, 5, 2, 0, 1, 2, 3, 4, 5};
        const int count = int(sizeof(columns) / sizeof(columns[0]));
        const QKvlColor marker(QColor(1, 2, 3));
        auto rowsMatch = [&](int from, int to, int by) {
            for (int step = from; by > 0 ? step < to : step > to; step += by) {
                QKvlColor row[count];
                for (QKvlColor &c : row)
                    c = marker;
                e.getKvlColorsAt(step, columns, count, row);
                for (int k = 0; k < count; ++k) {
                    if (row[k] != (columns[k] < 0 ? marker : e.getKvlColorAt(step, columns[k], 0)))
                        return false;
                }
            }
            return true;
        };
        QVERIFY(rowsMatch(-80, 160, 1));
        QVERIFY(rowsMatch(160, -80, -7));
        // Rows decoded ahead, of the step looked up or of others, change no
        // colour.
        for (const int ahead : {0, 1, 37, -5}) {
            for (int step = -80; step < 160; step += 11) {
                e.decodeRowsAt(step + ahead);
                QVERIFY2(rowsMatch(step, step + 1, 1),
                         qPrintable(QStringLiteral("step %1, ahead %2").arg(step).arg(ahead)));
            }
        }
        // New frames and a new palette are read as soon as they are published.
        e.level = [](int frame, int layer) { return (frame * 3001 + layer * 7) % 65536; };
        e.paletteParameter()->setColorsValue({QKvlColor(QColor(10, 200, 30)), QKvlColor(QColor(0, 0, 255))});
        e.finish();
        QVERIFY(rowsMatch(-80, 160, 3));
        e.grayscaleParameter()->setBoolValue(!grayscale);
        e.finish();
        QVERIFY(rowsMatch(0, 80, 1));
        // A cell beyond the strip reads as alone: an empty colour and the
        // message (once for the effect's grid).
        const qint32 outside[] = {6, 7};
        QKvlColor two[2];
        QTest::ignoreMessage(QtDebugMsg, "CEffectColor::getKvlColorAt() Incorrect Index beam");
        e.getKvlColorsAt(3, outside, 2, two);
        QVERIFY(!two[0].isValid());
        QVERIFY(!two[1].isValid());
    }

    // Row lookups whose frames share cells with the frame before, with the
    // one two before, or with none: every answer is, bit for bit, the
    // cell's own lookup, at every step walked forward, backward and by
    // jumps, after a new palette and after a new width.
    void rowLookupIsCellLookupBitForBit_data()
    {
        QTest::addColumn<float>("blend");
        QTest::addColumn<int>("pattern");
        // 0: the left half the same in every frame, the right half new;
        // 1: frames alternate (a frame is the one two before it);
        // 2: runs shifting by a cell a frame (the frame before, moved);
        // 3: every cell new in every frame.
        for (float blend : {-1.0f, 0.5f}) {
            const QString kind = blend < 0.0f ? QStringLiteral("palette") : QStringLiteral("gradient");
            QTest::newRow(qPrintable(kind + QStringLiteral(", half still"))) << blend << 0;
            QTest::newRow(qPrintable(kind + QStringLiteral(", alternating"))) << blend << 1;
            QTest::newRow(qPrintable(kind + QStringLiteral(", shifting runs"))) << blend << 2;
            QTest::newRow(qPrintable(kind + QStringLiteral(", all new"))) << blend << 3;
        }
    }

    void rowLookupIsCellLookupBitForBit()
    {
        QFETCH(float, blend);
        QFETCH(int, pattern);
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(12);
        e.setDuration(3000); // 75 steps, 75 frames
        e.setBlend(blend);
        e.rawRed = blend >= 0.0f;
        e.cell = [blend, pattern](int frame, int, int x) {
            return tstCEffectColorPatternCell(blend, pattern, frame, x, false);
        };
        e.setComputationSuspended(false);
        e.finish();
        // The row's first and last columns, a gap, repeats and columns out
        // of order.
        const qint32 columns[] = {0, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9, 10, 11, 11, 5, 0, -1, 11};
        const int count = int(sizeof(columns) / sizeof(columns[0]));
        auto rowsMatch = [&](const QList<int> &steps) {
            for (int step : steps) {
                QKvlColor row[count];
                e.getKvlColorsAt(step, columns, count, row);
                for (int k = 0; k < count; ++k) {
                    if (columns[k] >= 0 && !row[k].isIdenticalTo(e.getKvlColorAt(step, columns[k], 0))) {
                        qWarning("step %d, column %d", step, columns[k]);
                        return false;
                    }
                }
            }
            return true;
        };
        QList<int> forward;
        for (int step = 0; step < 160; ++step)
            forward << step;
        QList<int> jumps;
        for (int step = 150; step > -80; step -= 7)
            jumps << step << step + 1 << step - 2;
        QVERIFY(rowsMatch(forward));
        QVERIFY(rowsMatch(jumps));
        e.paletteParameter()->setColorsValue({QKvlColor(QColor(10, 200, 30)), QKvlColor(QColor(0, 0, 255)),
                                              QKvlColor(QColor(255, 255, 255)), QKvlColor(QColor(90, 0, 40))});
        e.finish();
        QVERIFY(rowsMatch(forward));
        // A wider strip: every cell moves in the line.
        e.setResolution(13);
        e.finish();
        QVERIFY(rowsMatch(jumps));
    }

    // The flags a row lookup hands back mark only answers that are, bit for
    // bit, the answer before them: the same cell looked up twice in a row,
    // or a cell the decode found to repeat its left neighbour, in the frame
    // read and in the one blended in. Every flag is written, the same cell
    // is always marked, and in grey nothing is.
    void rowLookupMarksAnswersLikeTheOneBefore_data()
    {
        QTest::addColumn<float>("blend");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<bool>("grayscale");
        QTest::addColumn<QVector<qint32>>("columns");
        const QVector<qint32> inOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        const QVector<qint32> mixed{0, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9, 10, 11, 11, 5, 0, -1, 1, 1, 2, 10, 9, 0, 0};
        // 0: the left half the same in every frame; 1: frames alternate;
        // 2: runs shifting by a cell a frame; 3: every cell new.
        for (float blend : {-1.0f, 0.5f}) {
            for (int pattern = 0; pattern < 4; ++pattern) {
                for (bool grayscale : {false, true}) {
                    const QString name = QStringLiteral("%1, pattern %2%3")
                                             .arg(blend < 0.0f ? QStringLiteral("palette") : QStringLiteral("gradient"))
                                             .arg(pattern)
                                             .arg(grayscale ? QStringLiteral(", grey") : QString());
                    QTest::newRow(qPrintable(name + QStringLiteral(", in order")))
                        << blend << pattern << grayscale << inOrder;
                    QTest::newRow(qPrintable(name + QStringLiteral(", gaps, repeats, out of order")))
                        << blend << pattern << grayscale << mixed;
                }
            }
        }
    }

    void rowLookupMarksAnswersLikeTheOneBefore()
    {
        QFETCH(float, blend);
        QFETCH(int, pattern);
        QFETCH(bool, grayscale);
        QFETCH(QVector<qint32>, columns);
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(12);
        e.setDuration(3000); // 75 steps, 75 frames: steps 0, 75, 150 read one frame
        e.setBlend(blend);
        e.rawRed = blend >= 0.0f;
        e.cell = [blend, pattern](int frame, int, int x) {
            return tstCEffectColorPatternCell(blend, pattern, frame, x, true);
        };
        e.grayscaleParameter()->setBoolValue(grayscale, false);
        e.setComputationSuspended(false);
        e.finish();
        const int count = columns.size();
        int neighboursMarked = 0;
        for (int step = 0; step < 160; ++step) {
            QVector<QKvlColor> row(count);
            QVector<quint8> same(count, quint8(7));
            e.getKvlColorsAt(step, columns.constData(), count, row.data(), same.data());
            for (int k = 0; k < count; ++k) {
                const QString at = QStringLiteral("step %1, entry %2").arg(step).arg(k);
                QVERIFY2(same[k] == 0 || same[k] == 1, qPrintable(at));
                const bool bothLooked = k > 0 && columns[k] >= 0 && columns[k - 1] >= 0;
                if (same[k]) {
                    QVERIFY2(bothLooked && !grayscale, qPrintable(at));
                    QVERIFY2(row[k].isIdenticalTo(row[k - 1]), qPrintable(at));
                    if (columns[k] == columns[k - 1] + 1)
                        ++neighboursMarked;
                }
                if (bothLooked && !grayscale && columns[k] == columns[k - 1])
                    QVERIFY2(same[k] == 1, qPrintable(at));
            }
        }
        // Patterns 0 to 2 hold runs of cells alike, which the decode finds.
        if (!grayscale && pattern < 3)
            QVERIFY(neighboursMarked > 0);
    }

    // A gradient position picks the table entry at or above it: cells whose
    // position lands exactly on an entry, just below or just above one,
    // read in a row and one by one, give that entry at their level, for
    // tables of several sizes, ramped throughout or held in part.
    void gradientPositionsRoundUpToTheirEntry_data()
    {
        QTest::addColumn<int>("colours");
        QTest::addColumn<float>("blend");
        for (int colours : {3, 5, 6, 7, 11}) {
            for (float blend : {1.0f, 0.5f}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 colours, blend %2").arg(colours).arg(double(blend))))
                    << colours << blend;
            }
        }
    }

    void gradientPositionsRoundUpToTheirEntry()
    {
        QFETCH(int, colours);
        QFETCH(float, blend);
        QList<QKvlColor> palette;
        for (int k = 0; k < colours; ++k)
            palette << QKvlColor(QColor::fromHsv(k * 359 / colours, 255 - 20 * k, 255 - 9 * k));
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.paletteParameter()->setColorsValue(palette);
        e.setDuration(3000); // step 0 reads frame 0 alone
        e.setBlend(blend);
        e.rawRed = true;
        e.setComputationSuspended(false);
        e.finish();
        const int entries = e.gradient().size();
        QVERIFY(entries > 1);
        auto position = [entries](int p) { return float(p) / 65535.0f * float(entries - 1); };
        // Raw values whose position is a whole number or within a hundredth
        // of one (below or above), sampled, with the values beside them.
        QVector<int> near;
        for (int p = 0; p <= 65535; ++p) {
            const float x = position(p);
            if (std::fabs(x - std::round(x)) <= 0.01f)
                near << p;
        }
        const int every = near.size() / 2000 + 1;
        QVector<int> values;
        for (int k = 0; k < near.size(); ++k) {
            const int p = near.at(k);
            if (k % every != 0 && p != 65535)
                continue;
            for (int q = std::max(0, p - 1); q <= std::min(65535, p + 1); ++q) {
                if (values.isEmpty() || values.last() < q)
                    values << q;
            }
        }
        QVERIFY(values.size() <= CEffectColor::MaxFramePixels);
        int whole = 0;
        int below = 0;
        int above = 0;
        for (int p : values) {
            const float x = position(p);
            const float r = std::round(x);
            whole += x == r ? 1 : 0;
            below += x < r && r - x <= 0.01f ? 1 : 0;
            above += x > r && x - r <= 0.01f ? 1 : 0;
        }
        QVERIFY(whole >= 2);
        QVERIFY(below > 100);
        QVERIFY(above > 100);
        e.setComputationSuspended(true);
        e.setResolution(values.size());
        e.cell = [values](int, int, int x) { return QPoint(values.at(x), 65535); };
        e.setComputationSuspended(false);
        e.finish();
        QVector<qint32> columns(values.size());
        std::iota(columns.begin(), columns.end(), 0);
        QVector<QKvlColor> row(values.size());
        e.getKvlColorsAt(0, columns.constData(), columns.size(), row.data());
        const QVector<QKvlColor> table = e.gradient();
        for (int x = 0; x < values.size(); ++x) {
            QKvlColor expected = table.at(int(std::ceil(position(values.at(x)))));
            expected.setComponent(QKvlColor::Intensity, 1.0f * expected.getComponent(QKvlColor::Intensity));
            const QString at = QStringLiteral("raw value %1").arg(values.at(x));
            QVERIFY2(row.at(x).isIdenticalTo(expected), qPrintable(at));
            QVERIFY2(e.getKvlColorAt(0, x, 0).isIdenticalTo(expected), qPrintable(at));
        }
    }

    void cellsOutsideTheGrid_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("valid");
        QTest::newRow("last column") << 4 << 0 << true;
        QTest::newRow("column = W") << 5 << 0 << false;
        QTest::newRow("row 1 of a strip") << 0 << 1 << false;
        QTest::newRow("negative") << -1 << 0 << false;
    }

    void cellsOutsideTheGrid()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(bool, valid);
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(5);
        e.setDuration(400);
        e.setComputationSuspended(false);
        e.finish();
        if (!valid)
            QTest::ignoreMessage(QtDebugMsg, "CEffectColor::getKvlColorAt() Incorrect Index beam");
        QCOMPARE(e.getKvlColorAt(0, column, row).isValid(), valid);
    }

    // Beams past the strip are reported once, not on every tick: a second
    // tick reading them writes nothing; a new grid size reports again.
    void cellsOutsideTheGridAreReportedOncePerGrid()
    {
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(5);
        e.setDuration(400);
        e.setComputationSuspended(false);
        e.finish();
        const qint32 cells[] = {0, 4, 5, 6, 9};
        QKvlColor out[5];
        const auto tick = [&](int step) {
            tstCEffectColorReports = 0;
            const QtMessageHandler previous = qInstallMessageHandler(tstCEffectColorCountReports);
            e.getKvlColorsAt(step, cells, 5, out);
            e.getKvlColorAt(step, 7, 0);
            qInstallMessageHandler(previous);
            return tstCEffectColorReports;
        };
        QCOMPARE(tick(0), 1);
        QVERIFY(out[1].isValid());
        QVERIFY(!out[2].isValid());
        QCOMPARE(tick(1), 0);
        QCOMPARE(tick(2), 0);
        e.setResolution(4);
        e.finish();
        QCOMPARE(tick(3), 1);
        QVERIFY(!out[1].isValid());
        QCOMPARE(tick(4), 0);
    }

    void noStepsOrFramesGiveAnEmptyColour()
    {
        TstCEffectColorKind e(2);
        QVERIFY(!e.getKvlColorAt(0, 0, 0).isValid());
        QVERIFY(e.valueAtStep(0).frame.isNull());
        e.setComputationSuspended(true);
        e.setDuration(400);
        QVERIFY(!e.getKvlColorAt(0, 0, 0).isValid());
        QCOMPARE(e.valueAtStep(0).frame.size(), QSize(100, 1));
    }

    void gradientHoldsAndRamps()
    {
        TstCEffectColorKind e(2);
        e.paletteParameter()->setColorsValue({QKvlColor(QColor(255, 0, 0)), QKvlColor(QColor(0, 0, 255))}, false);
        e.buildGradient(0.0f, true);
        QCOMPARE(e.gradient().size(), 65536);
        QCOMPARE(e.gradient().at(32767).getComponent(QKvlColor::Red), 1.0f);
        QCOMPARE(e.gradient().at(32768).getComponent(QKvlColor::Blue), 1.0f);
        QCOMPARE(e.gradient().at(65535).getComponent(QKvlColor::Blue), 1.0f);
        QCOMPARE(e.gradient().at(0).getComponent(QKvlColor::Intensity), 1.0f);
        e.buildGradient(1.0f, false); // one segment, one continuous ramp
        QCOMPARE(e.gradient().size(), 65536);
        QVERIFY(qAbs(e.gradient().at(32768).getComponent(QKvlColor::Red) - 0.5f) < 1e-3f);
    }

    void positionModeLookup_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("component");
        QTest::newRow("first half") << 32767 << int(QKvlColor::Red);
        QTest::newRow("start") << 0 << int(QKvlColor::Red);
        QTest::newRow("second half") << 32768 << int(QKvlColor::Blue);
        QTest::newRow("end") << 65535 << int(QKvlColor::Blue);
    }

    void positionModeLookup()
    {
        QFETCH(int, position);
        QFETCH(int, component);
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setBlend(0.0f);
        e.paletteParameter()->setColorsValue({QKvlColor(QColor(255, 0, 0)), QKvlColor(QColor(0, 0, 255))});
        e.setResolution(2);
        e.setDuration(80);
        e.rawRed = true;
        e.value = [position](int, int) { return position; };
        e.setComputationSuspended(false);
        e.finish();
        QCOMPARE(e.gradient().size(), 65536);
        QCOMPARE(e.getKvlColorAt(0, 0, 0).getComponent(component), 1.0f);
    }

    void levelScalesIntensity()
    {
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setDuration(80);
        e.level = [](int, int) { return 32768; };
        e.setComputationSuspended(false);
        e.finish();
        QVERIFY(qAbs(e.getKvlColorAt(0, 0, 0).getComponent(QKvlColor::Intensity) - 0.5f) < 1e-3f);
    }

    void layersAddIntensities_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<float>("intensity");
        QTest::newRow("sum") << 26214 << 19661 << 0.7f;
        QTest::newRow("clamped") << 52428 << 52428 << 1.0f;
    }

    void layersAddIntensities()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(float, intensity);
        TstCEffectColorKind e(3);
        e.setComputationSuspended(true);
        e.setFrameSize(4);
        e.setDuration(80);
        e.layers = 2;
        e.level = [first, second](int, int layer) { return layer == 0 ? first : second; };
        e.setComputationSuspended(false);
        e.finish();
        QCOMPARE(e.frontTable().layerCount(), 2);
        QVERIFY(qAbs(e.getKvlColorAt(0, 1, 1).getComponent(QKvlColor::Intensity) - intensity) < 1e-3f);
    }

    void verticalSymmetryOnOddWidthLeavesLastColumnDark()
    {
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(5);
        e.setDuration(80);
        e.transformParameter()->setIndex(1);
        e.setComputationSuspended(false);
        e.finish();
        for (int x = 0; x < 4; ++x)
            QCOMPARE(e.getKvlColorAt(0, x, 0).getComponent(QKvlColor::Intensity), 1.0f);
        QCOMPARE(e.getKvlColorAt(0, 4, 0).getComponent(QKvlColor::Intensity), 0.0f);
    }

    void storedChoiceBeyondOptionsLeavesFrame()
    {
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(5);
        e.setDuration(80);
        e.transformParameter()->setIndex(7);
        e.setComputationSuspended(false);
        e.finish();
        QCOMPARE(e.getKvlColorAt(0, 4, 0).getComponent(QKvlColor::Intensity), 1.0f);
    }

    void rotationTurnsTheFrame()
    {
        TstCEffectColorKind e(3);
        e.setComputationSuspended(true);
        e.setFrameSize(10);
        e.setDuration(80);
        e.leftHalfOnly = true;
        e.rotationParameter()->setIntValue(180);
        e.setComputationSuspended(false);
        e.finish();
        QVERIFY(e.getKvlColorAt(0, 1, 5).getComponent(QKvlColor::Intensity) < 0.01f);
        QVERIFY(e.getKvlColorAt(0, 8, 5).getComponent(QKvlColor::Intensity) > 0.99f);
    }

    void grayscaleConvertsTheLookup()
    {
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setDuration(80);
        e.grayscaleParameter()->setBoolValue(true);
        e.setComputationSuspended(false);
        e.finish();
        const QKvlColor c = e.getKvlColorAt(0, 0, 0);
        QCOMPARE(c.getComponent(QKvlColor::Red), c.getComponent(QKvlColor::Blue));
        QVERIFY(c.getComponent(QKvlColor::Red) > 0.0f);
    }

    void abortDuringSecondPassKeepsPreviousAnimation()
    {
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(2);
        e.setDuration(400);
        e.value = [](int, int) { return 2; }; // yellow
        e.setComputationSuspended(false);
        e.finish();
        const QKvlColor before = e.getKvlColorAt(5, 1, 0);
        QCOMPARE(before.getComponent(QKvlColor::Green), 1.0f);

        QSignalSpy ready(&e, &CEffect::ondataReady);
        e.value = [](int, int) { return 5; }; // blue
        e.holdSecondPass = true;
        e.m_extra->setIntValue(4); // restarts
        QVERIFY(e.reachedSecondPass.tryAcquire(1, 30000));
        e.abortComputation();
        QCOMPARE(ready.count(), 0);
        QVERIFY(!e.isComputed());
        QCOMPARE(e.getKvlColorAt(5, 1, 0), before);
    }

    // The effect started again with nothing changed (as an edit's end
    // resumes it once more), after a run that finished or one aborted part
    // way: every step shows the table of the parameters as they stand, none
    // an older one.
    void restartWithoutAChangeShowsTheCurrentTable_data()
    {
        QTest::addColumn<int>("heldAt"); // the guarded frame the run stops at, or -1
        QTest::newRow("after a finished run") << -1;
        QTest::newRow("after an abort") << 3;
    }
    void restartWithoutAChangeShowsTheCurrentTable()
    {
        QFETCH(int, heldAt);
        TstCEffectColorKind e(2);
        e.setComputationSuspended(true);
        e.setResolution(2);
        e.setDuration(400);
        e.value = [](int, int) { return 2; }; // yellow
        e.setComputationSuspended(false);
        e.finish();
        const QKvlColor yellow = e.getKvlColorAt(0, 1, 0);

        e.value = [](int, int) { return 5; }; // blue
        e.holdAt = heldAt;
        e.m_extra->setIntValue(4); // restarts
        if (heldAt >= 0)
            QVERIFY(e.reachedSecondPass.tryAcquire(1, 30000));
        else
            e.finish();
        e.holdAt = -1;
        e.setComputationSuspended(false); // aborts a held run, starts again
        e.finish();
        QVERIFY(e.isComputed());
        const QKvlColor blue = e.getKvlColorAt(0, 1, 0);
        QVERIFY(!(blue == yellow));
        for (int step = 0; step < e.stepCount(); ++step)
            QVERIFY2(e.getKvlColorAt(step, 1, 0) == blue, qPrintable(QString::number(step)));
    }

    void backgroundComputationPublishesAndSignals()
    {
        TstCEffectColorKind e(3);
        QSignalSpy ready(&e, &CEffect::ondataReady);
        e.setDuration(5000);
        e.finish();
        QCOMPARE(ready.count(), 1);
        QVERIFY(e.isComputed());
        QCOMPARE(e.frontTable().frameCount(), 125);
        QCOMPARE(e.previewImage().size(), QSize(100, 100));
        // Suspended changes start nothing; resuming starts exactly one.
        e.setComputationSuspended(true);
        e.m_extra->setIntValue(8);
        e.paletteParameter()->setColorsValue({QKvlColor(QColor(1, 2, 3)), QKvlColor(QColor(4, 5, 6))});
        QCOMPARE(ready.count(), 1);
        e.setComputationSuspended(false);
        e.finish();
        QCOMPARE(ready.count(), 2);
    }

    void effectElementRoundTrip()
    {
        TstCEffectColorKind a(3);
        a.setComputationSuspended(true);
        a.setDuration(3000);
        a.paletteParameter()->setColorsValue({QKvlColor(QColor(12, 34, 56)), QKvlColor(QColor(0, 0, 0)),
                                              QKvlColor(QColor(255, 255, 255))});
        a.grayscaleParameter()->setBoolValue(true);
        a.transformParameter()->setIndex(2);
        a.rotationParameter()->setIntValue(45);
        a.m_extra->setIntValue(9);
        const QByteArray xml = tstCEffectColorSave(a);
        QVERIFY(xml.startsWith("<EFFECT TYPE=\"3\" ID=\"9103\" DURATION=\"3000\"><PARAMS NB=\"5\">"));

        TstCEffectColorKind b(3);
        QXmlStreamReader r(xml);
        r.readNextStartElement();
        QVERIFY(b.load(r));
        QCOMPARE(tstCEffectColorSave(b), xml);
        QCOMPARE(b.rotationParameter()->intValue(), 45);
        // The reader leaves the effect suspended; resuming computes it.
        QVERIFY(b.isComputationSuspended());
        b.setComputationSuspended(false);
        b.finish();
        QVERIFY(b.isComputed());
        QCOMPARE(b.frontTable().frameCount(), 75);
    }
};

QTEST_MAIN(tst_CEffectColor)
#include "tst_CEffectColor.moc"
