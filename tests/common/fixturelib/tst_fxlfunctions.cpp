/*
 * Checks free helper functions that write numbers as XML attributes, interpolate and map values,
 * derive strobe periods, convert and combine colours, and mask or rotate images. Qt Test runs the
 * private slots one after another. A slot whose name ends in _data fills a table, and the slot
 * with the same name minus that suffix then runs once per row, reading its columns with QFETCH, so
 * the two names must stay in step. The slots share no state and do not depend on their order. The
 * image tests paint a small picture, transform it in place and probe pixels.
 */
#include "QtFXLFunctions.h"

#include <QPainter>

#include <cmath>
#include <QtTest>

// Several slots have the same name as the function they test. Inside a member function the slot
// hides the global function, so those calls need the leading ::, otherwise the name resolves to
// the slot, which takes no arguments.
class TestFxlFunctions : public QObject
{
    Q_OBJECT

private slots:
    void floatAttribute_data();
    void floatAttribute();
    void integerAttributes();
    void interpolateRangeIgnoresOrder_data();
    void interpolateRangeIgnoresOrder();
    void interpolateFloat();
    void mapIntValue_data();
    void mapIntValue();
    void mapValueFractionAndRatio();
    void mapValue_data();
    void mapValue();
    void strobePeriodTicks_data();
    void strobePeriodTicks();
    void strobePeriodFromValue();
    void bgrColors();
    void combine();
    void irisMask();
    void rotateAroundCenter();
    void rotateAroundOrigin();
};

// The callback runs right after the start of element E, because QXmlStreamWriter takes attributes
// only while the start tag is open. Parsing the output back lets tests compare the attribute value
// instead of raw XML. If nothing was written under the name A, the result is an empty string. The
// parameter is a plain function pointer, so only lambdas without captures fit.
static QString attributeText(void (*write)(QXmlStreamWriter &))
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(QStringLiteral("E"));
    write(xml);
    xml.writeEndElement();
    QXmlStreamReader reader(out);
    reader.readNextStartElement();
    return reader.attributes().value(QStringLiteral("A")).toString();
}

void TestFxlFunctions::floatAttribute_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 125.0f << "125";
    // The limit is six significant digits, not six decimals. 1234567 has seven digits before the
    // point, so the next row expects an exponent.
    QTest::newRow("six digits") << 0.1234567f << "0.123457";
    QTest::newRow("exponent") << 1234567.0f << "1.23457e+06";
    QTest::newRow("half") << 50.0f << "50";
    QTest::newRow("negative") << -2.5f << "-2.5";
}

void TestFxlFunctions::floatAttribute()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(QStringLiteral("E"));
    writeFloatAttribute(xml, QStringLiteral("A"), value);
    writeDoubleAttribute(xml, QStringLiteral("B"), double(value));
    xml.writeEndElement();
    QXmlStreamReader reader(out);
    reader.readNextStartElement();
    QCOMPARE(reader.attributes().value(QStringLiteral("A")).toString(), text);
}

void TestFxlFunctions::integerAttributes()
{
    QCOMPARE(attributeText([](QXmlStreamWriter &x) { writeIntAttribute(x, QStringLiteral("A"), -42); }), QString("-42"));
    // 4000000000 lies above the signed 32-bit maximum of 2147483647, so a conversion through int
    // would not keep it.
    QCOMPARE(attributeText([](QXmlStreamWriter &x) { writeUIntAttribute(x, QStringLiteral("A"), 4000000000u); }),
             QString("4000000000"));
    // The minimum is spelled as a subtraction because 2147483648 does not fit a 32-bit int, so
    // negating that literal would not be an int expression.
    QCOMPARE(attributeText([](QXmlStreamWriter &x) { writeLongAttribute(x, QStringLiteral("A"), -2147483647 - 1); }),
             QString("-2147483648"));
    // This is 2^53 + 1, which a double cannot hold. A detour through double would print
    // 9007199254740992.
    QCOMPARE(attributeText([](QXmlStreamWriter &x) {
                 writeLongLongAttribute(x, QStringLiteral("A"), Q_INT64_C(9007199254740993));
             }),
             QString("9007199254740993"));
}

void TestFxlFunctions::interpolateRangeIgnoresOrder_data()
{
    QTest::addColumn<float>("t");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<float>("expected");
    // The position counts from the smaller end, whichever argument holds it: 100 + 0.25 * (200 -
    // 100) = 125 for both this row and the next.
    QTest::newRow("descending") << 0.25f << 200.0f << 100.0f << 125.0f;
    QTest::newRow("ascending") << 0.25f << 100.0f << 200.0f << 125.0f;
    QTest::newRow("start") << 0.0f << 10.0f << 20.0f << 10.0f;
    QTest::newRow("end") << 1.0f << 20.0f << 10.0f << 20.0f;
}

void TestFxlFunctions::interpolateRangeIgnoresOrder()
{
    QFETCH(float, t);
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(float, expected);
    QCOMPARE(interpolateRange(t, a, b), expected);
}

void TestFxlFunctions::interpolateFloat()
{
    // Equal ends give 0, not the shared value 7. Different ends keep their order, unlike in
    // interpolateRange: from 20 to 10 at 0.25 gives 20 - 2.5 = 17.5.
    QCOMPARE(::interpolateFloat(0.5f, 7, 7), 0.0f);
    QCOMPARE(::interpolateFloat(0.5f, 10, 20), 15.0f);
    QCOMPARE(::interpolateFloat(0.25f, 20, 10), 17.5f);
}

void TestFxlFunctions::mapIntValue_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("inMin");
    QTest::addColumn<int>("inMax");
    QTest::addColumn<int>("outA");
    QTest::addColumn<int>("outB");
    QTest::addColumn<int>("expected");
    QTest::newRow("half") << 128 << 0 << 255 << 0 << 100 << 50;
    // With no input range to divide by, the result is the middle of the outputs, (0 + 100) / 2.
    QTest::newRow("empty input range") << 10 << 10 << 10 << 0 << 100 << 50;
    QTest::newRow("same outputs") << 77 << 0 << 255 << 9 << 9 << 9;
    // The scaled offset is truncated, not the final sum. 128 * 100 / 255 is 50.196, cut to 50, and
    // 100 - 50 = 50. Truncating 100 - 50.196 = 49.8 instead would give 49.
    QTest::newRow("reversed output") << 128 << 0 << 255 << 100 << 0 << 50;
    QTest::newRow("reversed output start") << 0 << 0 << 255 << 100 << 0 << 100;
    QTest::newRow("truncates toward zero") << 1 << 0 << 3 << 0 << 2 << 0;
}

void TestFxlFunctions::mapIntValue()
{
    QFETCH(int, v);
    QFETCH(int, inMin);
    QFETCH(int, inMax);
    QFETCH(int, outA);
    QFETCH(int, outB);
    QFETCH(int, expected);
    QCOMPARE(::mapIntValue(v, inMin, inMax, outA, outB), expected);
}

void TestFxlFunctions::mapValueFractionAndRatio()
{
    QCOMPARE(mapValueFraction(255, 0, 255, 0, 255), 1.0f);
    // Equal outputs give 0 and an empty input range gives 0.5, for the fraction here and for the
    // ratio below.
    QCOMPARE(mapValueFraction(10, 0, 255, 4, 4), 0.0f);
    QCOMPARE(mapValueFraction(10, 5, 5, 0, 255), 0.5f);
    // The ratio is taken from the truncated integer result: 128 maps to 50, and 50 / 100 is 0.5.
    // The exact quotient 128 / 255 = 0.50196 would fail the comparison.
    QCOMPARE(mapValueRatio(128, 0, 255, 0, 100), 0.5f);
    QCOMPARE(mapValueRatio(128, 0, 255, 100, 0), 0.5f);
    QCOMPARE(mapValueRatio(1, 0, 255, 3, 3), 0.0f);
    QCOMPARE(mapValueRatio(1, 2, 2, 0, 10), 0.5f);
}

void TestFxlFunctions::mapValue_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("inMin");
    QTest::addColumn<double>("inMax");
    QTest::addColumn<double>("outMin");
    QTest::addColumn<double>("outMax");
    QTest::addColumn<double>("expected");
    QTest::newRow("middle") << 5.0 << 0.0 << 10.0 << 100.0 << 200.0 << 150.0;
    // The output ends are not sorted: the start of the input maps to outMin even when that is the
    // larger end.
    QTest::newRow("falling output") << 0.0 << 0.0 << 10.0 << 1.0 << -1.0 << 1.0;
    // An empty input range gives the middle of the output, never inf or NaN.
    QTest::newRow("empty range, x on it") << 3.0 << 3.0 << 3.0 << 0.0 << 255.0 << 127.5;
    QTest::newRow("empty range, x beside it") << 7.0 << 3.0 << 3.0 << 0.0 << 1.0 << 0.5;
    QTest::newRow("empty range, empty output") << 0.0 << 0.0 << 0.0 << 4.0 << 4.0 << 4.0;
}

void TestFxlFunctions::mapValue()
{
    QFETCH(double, x);
    QFETCH(double, inMin);
    QFETCH(double, inMax);
    QFETCH(double, outMin);
    QFETCH(double, outMax);
    QFETCH(double, expected);
    const double mapped = ::mapValue(x, inMin, inMax, outMin, outMax);
    QVERIFY2(std::isfinite(mapped), qPrintable(QString::number(mapped)));
    QCOMPARE(mapped, expected);
}

void TestFxlFunctions::strobePeriodTicks_data()
{
    QTest::addColumn<float>("t");
    QTest::addColumn<int>("speedA");
    QTest::addColumn<int>("speedB");
    QTest::addColumn<int>("expected");
    // With 25 as the last argument, the expected period is 250 divided by the interpolated speed,
    // rounded: 250 / 1 = 250. For 200 it is 1.25, which rounds to 1 and is raised to 2, the
    // smallest positive period. Halfway between 10 and 30 the speed is 20, and 12.5 rounds up to
    // 13.
    QTest::newRow("slowest") << 0.0f << 1 << 10 << 250;
    QTest::newRow("rounds to 1, becomes 2") << 0.0f << 200 << 200 << 2;
    QTest::newRow("half rounds up") << 0.0f << 100 << 100 << 3;
    QTest::newRow("no speed") << 0.0f << 0 << 0 << 0;
    QTest::newRow("negative speed") << 0.5f << -10 << -20 << 0;
    QTest::newRow("middle of range") << 0.5f << 10 << 30 << 13;
}

void TestFxlFunctions::strobePeriodTicks()
{
    QFETCH(float, t);
    QFETCH(int, speedA);
    QFETCH(int, speedB);
    QFETCH(int, expected);
    QCOMPARE(::strobePeriodTicks(t, speedA, speedB, 25), expected);
}

void TestFxlFunctions::strobePeriodFromValue()
{
    QCOMPARE(::strobePeriodFromValue(0, 0, 255, 10, 100, 25.0f), 25);
    QCOMPARE(::strobePeriodFromValue(255, 0, 255, 10, 100, 25.0f), 3);
    // A speed of 0 is reported as -1 here, while strobePeriodTicks returns 0 for it. The other
    // rows map the value to a speed first and then follow the same rule: 255 maps to 100, and 250
    // / 100 = 2.5 rounds to 3.
    QCOMPARE(::strobePeriodFromValue(0, 0, 255, 0, 100, 25.0f), -1);
    QCOMPARE(::strobePeriodFromValue(255, 0, 255, 10, 250, 25.0f), 2);
}

void TestFxlFunctions::bgrColors()
{
    // Red sits in the lowest byte and blue in the third, the reverse of QRgb. Alpha is not
    // carried: -1 still yields an opaque colour, and the alpha of 7 below leaves no trace in the
    // number.
    QCOMPARE(colorFromBgr(255), QColor(255, 0, 0));
    QCOMPARE(colorFromBgr(0xABCDEF), QColor(0xEF, 0xCD, 0xAB));
    QCOMPARE(colorFromBgr(-1).alpha(), 255);
    QCOMPARE(colorToBgr(QColor(0, 0, 255)), 16711680);
    QCOMPARE(colorToBgr(QColor(1, 2, 3, 7)), 1 + 2 * 256 + 3 * 65536);
    QCOMPARE(colorFromBgr(colorToBgr(QColor(12, 34, 56))), QColor(12, 34, 56));
}

void TestFxlFunctions::combine()
{
    const QRgb white = qRgba(255, 255, 255, 255);
    const QRgb some = qRgba(10, 120, 230, 255);
    // Each channel is a + b - 255, so white leaves the other colour as it is and two greys of 128
    // give 1. The sum stops at 0: in combineColors 100 + 100 - 255 = -55 becomes 0, while 100 +
    // 200 - 255 = 45.
    QCOMPARE(combineRgb(white, some), some);
    const QRgb grey = qRgba(128, 128, 128, 255);
    const QRgb combined = combineRgb(grey, grey);
    QCOMPARE(qRed(combined), 1);
    QCOMPARE(qGreen(combined), 1);
    QCOMPARE(qBlue(combined), 1);
    QCOMPARE(qAlpha(combined), 255);
    QCOMPARE(combineColors(QColor(100, 100, 100), QColor(100, 200, 255)), QColor(0, 45, 100));
}

void TestFxlFunctions::irisMask()
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    QImage unchanged = image;
    // Fully open must keep the corners too, so the whole image is compared.
    applyIrisMask(unchanged, 1.0);
    QCOMPARE(unchanged, image);

    QImage half = image;
    applyIrisMask(half, 0.5);
    QCOMPARE(half.pixel(32, 32), qRgb(255, 0, 0));
    QCOMPARE(half.pixel(2, 2), qRgb(0, 0, 0));
    // This pixel is on the middle row, 29 pixels from the centre, so it shows that the opening
    // shrinks sideways and not just in the corners. Masked pixels are opaque black, since qRgb
    // sets alpha to 255.
    QCOMPARE(half.pixel(61, 32), qRgb(0, 0, 0));

    QImage closed = image;
    applyIrisMask(closed, 0.0);
    int redPixels = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (qRed(closed.pixel(x, y)) > 0 && qGreen(closed.pixel(x, y)) == 0)
                ++redPixels;
    // At most the antialiased outline of a point remains.
    QVERIFY(redPixels <= 4);
    QCOMPARE(closed.pixel(10, 10), qRgb(0, 0, 0));
}

void TestFxlFunctions::rotateAroundCenter()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of this statement, so painting has ended
    // before the image is copied.
    QPainter(&image).fillRect(0, 0, 20, 40, Qt::green);
    QImage same = image;
    // Angles of zero or below leave the image untouched; a negative angle does not turn it the
    // other way.
    rotateImageAroundCenter(same, -30.0);
    QCOMPARE(same, image);
    rotateImageAroundCenter(same, 0.0);
    QCOMPARE(same, image);

    QImage turned = image;
    rotateImageAroundCenter(turned, 180.0);
    QCOMPARE(turned.size(), image.size());
    QCOMPARE(turned.format(), image.format());
    // The left half is now on the right.
    QCOMPARE(turned.pixel(30, 20), qRgb(0, 255, 0));
    // Transparent pixels turn along with the picture, and the size and format stay the same.
    QCOMPARE(qAlpha(turned.pixel(5, 20)), 0);
}

void TestFxlFunctions::rotateAroundOrigin()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    // With y pointing down, a positive quarter turn sends (x, y) to (-y, x), so every x lands at
    // or left of the edge. The uncovered area must end up transparent rather than keep the old
    // blue.
    rotateImageAroundOrigin(image, 90.0);
    // A quarter turn about the top-left corner moves everything out of frame.
    QCOMPARE(qAlpha(image.pixel(20, 20)), 0);

    QImage zero(10, 10, QImage::Format_ARGB32_Premultiplied);
    zero.fill(Qt::blue);
    rotateImageAroundOrigin(zero, 0.0);
    QCOMPARE(zero.pixel(5, 5), qRgb(0, 0, 255));
}

// The .moc include has to stay after this class, because a Q_OBJECT class defined in a .cpp file
// gets its meta-object code from there.
QTEST_MAIN(TestFxlFunctions)
#include "tst_fxlfunctions.moc"
