/*
 * Checks the text effect from its parameters through the rendered text image to the colours on the
 * grid. The text image and the frames hold palette indices in the red channel of 64-bit pixels,
 * with 0 for the background, so the helpers read raw numbers and not colours. Tests of the text
 * image need no computation, while tests of scrolling and grid colours first let the computation
 * finish. Glyph shapes depend on the installed fonts, so positions are checked with tolerances or
 * relative to each other.
 */
#include <QtTest>

#include "CTextEffect.h"
#include "EffectCatalogue.h"
#include "QEffectParameter.h"

#include <QReadLocker>
#include <QRgba64>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace {

// Creates a text effect with the given number of steps, owned by the caller, or returns null when
// the cast fails; in that case the first pointer still deletes the object.
std::unique_ptr<CTextEffect> tstTextMake(int steps)
{
    std::unique_ptr<CEffect> effect(createEffect(effectCatalogue(), 45, true));
    auto *text = qobject_cast<CTextEffect *>(effect.get());
    if (!text)
        return nullptr;
    effect.release();
    // 40 units of duration per step: 100 steps make 4000.
    text->setDuration(uint(steps) * 40u);
    return std::unique_ptr<CTextEffect>(text);
}

// Starts the held computation and waits for its end, so the front table may be read once this
// returns.
void tstTextCompute(CEffect *effect)
{
    effect->setComputationSuspended(false);
    effect->computation().waitForFinished();
}

// Collects the distinct palette indices of an image. The image must have 64-bit pixels, as the
// rows are reinterpreted as QRgba64 without a check.
QSet<int> tstTextValues(const QImage &image)
{
    QSet<int> values;
    for (int y = 0; y < image.height(); ++y) {
        // Fetched row by row, and through the const call, which does not make a shared image copy
        // its data.
        const QRgba64 *line = reinterpret_cast<const QRgba64 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            values.insert(line[x].red());
    }
    return values;
}

// Mean column of the lit (palette value > 0) pixels of a front frame; -1
// when none is lit.
double tstTextLitColumn(CTextEffect *effect, int frame)
{
    // The image pointer below refers into the front table, so the lock is held until the whole
    // scan is over.
    QReadLocker locker(&effect->lock());
    const QImage *image = effect->frontTable().image(frame, 0);
    if (!image)
        return -1.0;
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < image->height(); ++y) {
        const QRgba64 *line = reinterpret_cast<const QRgba64 *>(image->constScanLine(y));
        for (int x = 0; x < image->width(); ++x) {
            // Each lit pixel weighs the same: two pixels in column 10 and one in column 13 give
            // 11.
            if (line[x].red() > 0) {
                sum += x;
                ++count;
            }
        }
    }
    // Avoids dividing by zero; -1 cannot be confused with a real column.
    return count ? sum / count : -1.0;
}

} // namespace

// The text kind: its parameters, the rendered text's palette values, the
// scrolling and the effect element.
class tst_CTextEffect : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        auto text = tstTextMake(100);
        QVERIFY(text);
        QCOMPARE(text->category(), 3);
        QStringList names;
        QList<int> ids;
        for (QEffectParameter *p : text->params()) {
            names << p->name();
            ids << p->id();
        }
        QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16}));
        // The first four parameters are skipped. Names are compared letter by letter, including
        // the two spaces in the last one.
        QCOMPARE(names.mid(4), (QStringList{"Text", "Text Size", "Activate Anti Alias", "Direction",
                                             "Write Vertically", "Vertical Offset", "Horizontal  Offset"}));
        QCOMPARE(text->textParameter()->stringValue(), QStringLiteral("Text"));
        QCOMPARE(text->textSizeParameter()->intValue(), 8);
        QCOMPARE(text->textSizeParameter()->intMinimum(), 5);
        QCOMPARE(text->textSizeParameter()->intMaximum(), 80);
        // Direction 1 means left, as the motion rows below show.
        QCOMPARE(text->directionParameter()->direction(), 1);
        QCOMPARE(text->verticalOffsetParameter()->intMinimum(), -100);
        QCOMPARE(text->horizontalOffsetParameter()->intMaximum(), 100);
        QCOMPARE(text->paletteParameter()->colorsValue(),
                 (QList<QKvlColor>{QKvlColor(Qt::black), QKvlColor(Qt::white)}));
        QCOMPARE(text->paletteParameter()->colorMinCount(), 2);
    }

    void characterColours_data()
    {
        QTest::addColumn<int>("colours");
        QTest::addColumn<QList<int>>("expected");
        // Index 0 is the background and characters take the others in turn: with two colours A and
        // B share 1, with three A gets 1 and B gets 2.
        QTest::newRow("2 colours") << 2 << QList<int>{0, 1};
        QTest::newRow("3 colours") << 3 << QList<int>{0, 1, 2};
    }

    void characterColours()
    {
        QFETCH(int, colours);
        QFETCH(QList<int>, expected);
        auto text = tstTextMake(20);
        QList<QKvlColor> palette;
        // The colours differ from each other, but the image is expected to hold only their
        // indices.
        for (int i = 0; i < colours; ++i)
            palette << QKvlColor(QColor(40 * i, 255, 0));
        text->paletteParameter()->setColorsValue(palette);
        text->textSizeParameter()->setIntValue(20);
        text->textParameter()->setStringValue(QStringLiteral("AB"));
        const QImage image = text->textImage();
        QSet<int> values = tstTextValues(image);
        QList<int> sorted = values.values();
        // A QSet has no defined order, so the values are sorted before being compared with a list.
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, expected);
        // Characters are laid left to right: B's colour never left of A's.
        if (colours == 3) {
            // Both start outside the possible result, so the first matching pixel replaces them.
            // That index 2 occurs at all is already settled by the comparison above.
            int lastA = -1;
            int firstB = image.width();
            for (int y = 0; y < image.height(); ++y) {
                const QRgba64 *line = reinterpret_cast<const QRgba64 *>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if (line[x].red() == 1)
                        lastA = qMax(lastA, x);
                    else if (line[x].red() == 2)
                        firstB = qMin(firstB, x);
                }
            }
            QVERIFY(lastA >= 0 && lastA < firstB);
        }
    }

    void verticalTextIsAColumn()
    {
        auto text = tstTextMake(20);
        text->textParameter()->setStringValue(QStringLiteral("ABC"));
        const QSize row = text->textImage().size();
        text->verticalParameter()->setBoolValue(true);
        const QSize column = text->textImage().size();
        // Three stacked letters have to be taller than two rows, with 5 pixels allowed per row for
        // margins: a row 15 high asks for a column of more than 20.
        QVERIFY(column.height() > 2 * (row.height() - 5));
        QCOMPARE(column.width(), row.width());
    }

    void longTextIsBounded()
    {
        auto text = tstTextMake(20);
        text->textSizeParameter()->setIntValue(80);
        // Wide letters at the largest size, far more than an image could hold, so the limits have
        // to take effect.
        text->textParameter()->setStringValue(QString(5000, QLatin1Char('W')));
        QVERIFY(text->textImage().width() <= CTextEffect::MaxTextImageSide);
        text->verticalParameter()->setBoolValue(true);
        QVERIFY(text->textImage().height() <= CTextEffect::MaxTextImageSide);
        // The cast comes before the multiplication, so the product is computed in 64 bits and
        // cannot overflow an int.
        QVERIFY(qint64(text->textImage().width()) * text->textImage().height() <= CTextEffect::MaxTextImagePixels);
    }

    void motion_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPointF>("expected");
        // Text 40 x 20 on a 100 x 100 grid over 100 frames.
        QTest::newRow("still") << 0 << QPointF(0, 0);
        // The path is the grid plus the text, so that the text leaves completely: (40 + 100) / 100
        // = 1.4 columns and (20 + 100) / 100 = 1.2 rows per frame. Negative y is up.
        QTest::newRow("left") << 1 << QPointF(-1.4, 0);
        QTest::newRow("right") << 2 << QPointF(1.4, 0);
        QTest::newRow("up-left") << 3 << QPointF(-1.4, -1.2);
        QTest::newRow("up") << 4 << QPointF(0, -1.2);
        QTest::newRow("down") << 5 << QPointF(0, 1.2);
        QTest::newRow("up-right") << 6 << QPointF(1.4, -1.2);
        QTest::newRow("down-left") << 7 << QPointF(-1.4, 1.2);
        // A number without a row of its own moves down and to the right.
        QTest::newRow("other") << 9 << QPointF(1.4, 1.2);
    }

    void motion()
    {
        QFETCH(int, direction);
        QFETCH(QPointF, expected);
        // Needs no effect object, as the speed depends only on the arguments. The tolerance covers
        // float rounding.
        const QPointF got = CTextEffect::motionPerFrame(direction, QSize(40, 20), QSize(100, 100), 100);
        QVERIFY(qAbs(got.x() - expected.x()) < 1e-5 && qAbs(got.y() - expected.y()) < 1e-5);
    }

    void scrollsAndReenters()
    {
        auto text = tstTextMake(100);
        text->textSizeParameter()->setIntValue(12);
        text->textParameter()->setStringValue(QStringLiteral("IO"));
        tstTextCompute(text.get());
        QCOMPARE(text->frontTable().frameCount(), 100);
        const double start = tstTextLitColumn(text.get(), 0);
        // Centred at the first frame.
        QVERIFY(qAbs(start - 50.0) < 6.0);
        const double tw = text->textImage().width();
        // The same formula as in the motion rows: a text 20 wide moves 1.2 columns per frame, 12
        // after ten frames.
        const double speed = (tw + 100.0) / 100.0;
        const double later = tstTextLitColumn(text.get(), 10);
        // Start minus later is positive because the text moves left; 1.5 columns of slack allow
        // for placement on whole pixels.
        QVERIFY2(qAbs((start - later) - 10 * speed) < 1.5, qPrintable(QString::number(start - later)));
        // Past the left edge it comes back from the right.
        bool reentered = false;
        for (int k = 1; k < 100; ++k) {
            const double c = tstTextLitColumn(text.get(), k);
            // Moving left can only lower the mean, so a value clearly right of the start means the
            // text has wrapped round. Frames without lit pixels give -1 and do not count.
            if (c > start + 5.0)
                reentered = true;
        }
        QVERIFY(reentered);
    }

    void stillTextStaysPut()
    {
        auto text = tstTextMake(30);
        text->directionParameter()->setDirection(0);
        // Moves the text 20 columns left of the centre, to about 30, which is why the mean has to
        // stay below 45.
        text->horizontalOffsetParameter()->setIntValue(-20);
        tstTextCompute(text.get());
        const double first = tstTextLitColumn(text.get(), 0);
        QVERIFY(first > 0.0 && first < 45.0);
        // Exact equality is right here: unmoved pixels give the same sum and the same count in
        // each frame.
        for (int k = 1; k < 30; ++k)
            QCOMPARE(tstTextLitColumn(text.get(), k), first);
        // The lit cells read as the palette's white, the rest as black.
        bool white = false;
        // Where a glyph has a fully lit cell depends on the font, so the grid is searched until
        // one is found.
        for (int x = 0; x < 100 && !white; ++x) {
            for (int y = 0; y < 100 && !white; ++y)
                white = text->getKvlColorAt(0, x, y).toQColor() == QColor(Qt::white);
        }
        QVERIFY(white);
        // The upper right corner lies well away from the shifted text and shows the background.
        QCOMPARE(text->getKvlColorAt(0, 99, 0).toQColor().rgb(), QColor(Qt::black).rgb());
    }

    void tinyGrids_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("1") << 1;
        QTest::newRow("100") << 100;
    }

    void tinyGrids()
    {
        QFETCH(int, side);
        auto text = tstTextMake(50);
        // One number sets the side of the grid; with side 1 the cell read below is (0, 0), the
        // only one.
        text->setFrameSize(side);
        tstTextCompute(text.get());
        QCOMPARE(text->frameWidth(), uint(side));
        QCOMPARE(text->frontTable().frameCount(), 50);
        // Steps of 7 run from 0 to 49, so both the first and the last step are covered.
        for (int s = 0; s < 50; s += 7)
            QVERIFY(text->getKvlColorAt(s, side - 1, side - 1).isValid());
    }

    void effectElementRoundTrip()
    {
        auto text = tstTextMake(60);
        // The values set here differ from the defaults seen in construction(), such as size 8 and
        // direction 1, so a value that was not loaded would be noticed.
        text->textParameter()->setStringValue(QStringLiteral("Hello"));
        text->textParameter()->setFontValue(QStringLiteral("DejaVu Sans"));
        text->textSizeParameter()->setIntValue(14);
        text->antiAliasParameter()->setBoolValue(true);
        text->directionParameter()->setDirection(4);
        text->verticalParameter()->setBoolValue(true);
        text->verticalOffsetParameter()->setIntValue(-7);
        text->horizontalOffsetParameter()->setIntValue(9);
        QByteArray xml;
        {
            QXmlStreamWriter writer(&xml);
            QVERIFY(text->save(writer));
        }
        // Starts with 5 steps, so that 60 has to come from the element.
        auto copy = tstTextMake(5);
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        QVERIFY(copy->load(reader));
        QCOMPARE(copy->stepCount(), 60);
        QCOMPARE(copy->textParameter()->stringValue(), QStringLiteral("Hello"));
        QCOMPARE(copy->textParameter()->fontValue(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(copy->textSizeParameter()->intValue(), 14);
        QVERIFY(copy->antiAliasParameter()->boolValue());
        QCOMPARE(copy->directionParameter()->direction(), 4);
        QVERIFY(copy->verticalParameter()->boolValue());
        QCOMPARE(copy->verticalOffsetParameter()->intValue(), -7);
        QCOMPARE(copy->horizontalOffsetParameter()->intValue(), 9);
        // Equal images show that the loaded text, font, size, smoothing and vertical layout also
        // work together as in the original.
        QCOMPARE(copy->textImage(), text->textImage());
    }
};

// Supplies main(); the .moc included next holds the meta-object code for the class declared in
// this .cpp.
QTEST_MAIN(tst_CTextEffect)
#include "tst_CTextEffect.moc"
