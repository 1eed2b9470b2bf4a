/*
 * Checks a colour made of nine components, red, green, blue, five extra emitters and an intensity,
 * each a value with a flag telling whether it is set. Beside them it carries a hue, a saturation,
 * a temperature and a representation, which tells whether components or hue and saturation were
 * written last. Writing, copying, reading and mixing treat the value behind an unset flag
 * differently, and much of the file fixes those differences. The display colour is the common end:
 * emitters are summed in their own display colours, and the faster mixes for the output must give
 * the same fractions. Text and stream forms are checked for their exact layout and for hostile or
 * damaged values.
 */
#include <QtTest>

#include <QDataStream>
#include <QImage>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "QKvlColor.h"

// Colours are stored in project files (text form), in step data (half-float
// stream) and drive every fixture's output: the conversions below are
// promises to those files and to the engine.
class tst_QKvlColor : public QObject
{
    Q_OBJECT

private:
    using Components = QList<float>; // nine values, negative = leave unset

    // Builds a colour from up to nine values in component order: red, green, blue, warm white,
    // cold white, white, amber, ultraviolet, intensity. A negative value is skipped, and a shorter
    // list leaves the rest unset. -0 passes the test against 0, so it is stored as a set component
    // with its sign.
    static QKvlColor make(const Components &values)
    {
        QKvlColor c;
        for (int i = 0; i < values.size(); ++i) {
            if (values.at(i) >= 0.0f)
                c.setComponent(i, values.at(i));
        }
        return c;
    }

    // For results that went through float arithmetic. A NaN on either side makes the comparison
    // false, so it fails the check instead of slipping through.
    static bool near(double a, double b, double eps = 1e-4) { return std::fabs(a - b) <= eps; }

    // Equal bits, or both not a number.
    static bool sameFloat(float a, float b)
    {
        if (std::isnan(a) || std::isnan(b))
            return std::isnan(a) && std::isnan(b);
        return std::memcmp(&a, &b, sizeof(float)) == 0;
    }

    // Colours for the component rules: values behind unset flags, set
    // places in either half, and (stored as given) negative values, -0 and
    // not-a-number behind set flags.
    static const std::vector<QKvlColor> &ruleColours()
    {
        static const std::vector<QKvlColor> colours = [] {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            std::vector<QKvlColor> list;
            for (const char *text : {"0.125/0.25/0.375/0.5/0.625/0.75/0.875/1/0/0/0/0/0/0/0/0/0/0",
                                     "-0.5/0.25/-0.25/0.5/-0.75/0.75/-1/0.875/0.5/1/1/1/1/1/1/1/1/1",
                                     "-0/0/-0/0/-0/0/-0/0/-0/1/1/1/1/1/1/1/1/1",
                                     "0.5/0.125/0/0.75/0.25/0.5/0.375/0.625/0.75/1/0/1/1/0/1/0/1/1",
                                     "0/0/0/0/0.25/0.5/0.75/1/0/0/0/0/0/1/1/1/1/0",
                                     "0.25/-0.5/0.75/-0.125/0.5/-0.25/1/-0.75/0.25/1/1/1/1/1/1/1/1/1"})
                list.emplace_back(QString::fromLatin1(text));
            list.emplace_back(nan, -0.5f, 0.25f, nan);
            list.emplace_back(0.5f, nan, -0.0f, 0.5f);
            list.emplace_back(-0.0f, 0.75f, -1.0f, -0.0f);
            list.emplace_back(1.5f, -0.25f, 0.125f, 2.0f);
            return list;
        }();
        return colours;
    }

private slots:
    void defaultColour()
    {
        const QKvlColor c;
        QVERIFY(!c.isValid());
        // Representation 1 stands for colours given by components, 2 for those given by hue and
        // saturation; the tests below check which calls switch between them.
        QCOMPARE(c.getRepresentation(), 1);
        QCOMPARE(c.getTemperature(), 0);
        QCOMPARE(c.getHue(), 0.0);
        QCOMPARE(c.getSaturation(), 0.0);
        for (int i = 0; i < QKvlColor::ComponentCount; ++i)
            QVERIFY(!c.isComponentSet(i));
        // The stored intensity is 0, so an empty colour counts as black.
        QVERIFY(c.isBlack());
    }

    void writeRule()
    {
        QKvlColor c;
        c.setHueSaturation(0.5, 0.5);
        QCOMPARE(c.getRepresentation(), 2);
        // A negative value means "unset": the flag is cleared, the stored value becomes 0 and the
        // call returns false. It still counts as a write of a component, so the representation
        // goes back from 2 to 1.
        QVERIFY(!c.setComponent(QKvlColor::Red, -0.5f));
        QVERIFY(!c.isComponentSet(QKvlColor::Red));
        QCOMPARE(c.getComponent(QKvlColor::Red), 0.0f);
        QCOMPARE(c.getRepresentation(), 1);
        // Zero is a value like others: an emitter written as 0 is set and counts as present, which
        // is not the same as one that was not given.
        QVERIFY(c.setComponent(QKvlColor::Amber, 0.0f));
        QVERIFY(c.isComponentSet(QKvlColor::Amber));
        QVERIFY(c.hasExtraEmitters());
        // Indices outside 0-8 are ignored.
        QVERIFY(!c.setComponent(9, 1.0f));
        QVERIFY(!c.isComponentSet(-1));
    }

    void componentScales_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("v255");
        QTest::addColumn<int>("v16");
        QTest::newRow("0") << 0.0f << 0 << 0;
        // Both integer scales cut the fraction off: 127.5 gives 127 and 32767.5 gives 32767.
        QTest::newRow("0.5") << 0.5f << 127 << 32767;
        QTest::newRow("1") << 1.0f << 255 << 65535;
    }
    void componentScales()
    {
        QFETCH(float, value);
        QFETCH(int, v255);
        QFETCH(int, v16);
        QKvlColor c;
        c.setComponent(QKvlColor::Blue, value);
        QCOMPARE(c.getComponent255(QKvlColor::Blue), v255);
        QCOMPARE(c.getComponent16(QKvlColor::Blue), v16);
        QKvlColor d;
        d.setComponent16(QKvlColor::Blue, v16);
        // 32767 / 65535 is 0.4999924, so the way back is exact only to within one 16-bit step,
        // well inside the tolerance.
        QVERIFY(near(d.getComponent(QKvlColor::Blue), value, 1e-4));
    }

    void unsetIntensity()
    {
        QKvlColor c;
        c.setRgb(1.0f, 1.0f, 1.0f);
        // The getters report full intensity for an unset one, so a colour given by red, green and
        // blue alone is output at full. The stored value behind the flag is 0, which is what
        // isBlack sees in defaultColour.
        QCOMPARE(c.getComponent(QKvlColor::Intensity), 1.0f);
        QCOMPARE(c.getComponent255(QKvlColor::Intensity), 255);
        QCOMPARE(c.getComponent16(QKvlColor::Intensity), 65535);
        QCOMPARE(c.mixToQColor(false), QColor(255, 255, 255, 255));
        // Premultiplied, an unset intensity counts as 0.
        QCOMPARE(c.mixToQColor(true), QColor(0, 0, 0, 255));
        c.setComponent(QKvlColor::Intensity, 0.5f);
        const QColor half = c.mixToQColor(true);
        // The display colour rounds where the integer getter cuts: 0.5 becomes 128 here, but 127
        // from getComponent255. Premultiplied, the intensity goes into red, green and blue and the
        // alpha stays at 255; otherwise it becomes the alpha.
        QCOMPARE(half.red(), 128);
        QCOMPARE(half.alpha(), 255);
        QCOMPARE(c.mixToQColor(false).alpha(), 128);
    }

    void setRgbReportsBlue()
    {
        QKvlColor c;
        QVERIFY(c.setRgb(0.1f, 0.2f, 0.3f));
        // The return value is that of the last component written, blue. Red and green are set here
        // although the call returns false, so false does not mean that nothing changed.
        QVERIFY(!c.setRgb(1.0f, 1.0f, -1.0f));
        QVERIFY(c.isComponentSet(QKvlColor::Red));
        QVERIFY(!c.isComponentSet(QKvlColor::Blue));
    }

    // Each extra emitter adds its own display colour, weighted by its value, to red, green and
    // blue, and each sum is held to 1. Amber alone is (255, 190, 0); adding full red leaves it
    // unchanged because its red is already full.
    void displayColour_data()
    {
        QTest::addColumn<Components>("values");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("white alone") << Components{-1, -1, -1, -1, -1, 1, -1, -1, -1} << qRgb(255, 255, 255);
        QTest::newRow("amber with red") << Components{1, -1, -1, -1, -1, -1, 1, -1, -1} << qRgb(255, 190, 0);
        QTest::newRow("amber alone") << Components{-1, -1, -1, -1, -1, -1, 1, -1, -1} << qRgb(255, 190, 0);
        QTest::newRow("warm white") << Components{-1, -1, -1, 1, -1, -1, -1, -1, -1} << qRgb(254, 255, 178);
        QTest::newRow("cold white") << Components{-1, -1, -1, -1, 1, -1, -1, -1, -1} << qRgb(223, 251, 253);
        QTest::newRow("ultraviolet") << Components{-1, -1, -1, -1, -1, -1, -1, 1, -1} << qRgb(85, 12, 170);
        QTest::newRow("never above 255") << Components{1, 1, 1, 1, 1, 1, 1, 1, -1} << qRgb(255, 255, 255);
        QTest::newRow("rgb") << Components{0, 1, 0, -1, -1, -1, -1, -1, -1} << qRgb(0, 255, 0);
        // No component and no intensity set still gives an opaque black, since an unset intensity
        // counts as full for the alpha.
        QTest::newRow("nothing set") << Components{} << qRgb(0, 0, 0);
    }
    void displayColour()
    {
        QFETCH(Components, values);
        QFETCH(QRgb, expected);
        QCOMPARE(QColor(make(values).mixToQColor(false)), QColor(expected));
        QCOMPARE(make(values).rgba(false), expected);
    }

    void outOfRangeComponentsStayDisplayable()
    {
        // Offsets and the float constructor may leave 0-1; the display clamps.
        const QKvlColor c(2.0f, -1.0f, 0.5f, 3.0f);
        const QColor q = c.mixToQColor(false);
        QVERIFY(q.isValid());
        QCOMPARE(q.red(), 255);
        QCOMPARE(q.green(), 0);
        QCOMPARE(q.alpha(), 255);
    }

    void temperature_data()
    {
        QTest::addColumn<int>("kelvin");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("6500") << 6500 << qRgb(255, 254, 250);
        QTest::newRow("1000") << 1000 << qRgb(255, 67, 0);
        QTest::newRow("40000") << 40000 << qRgb(151, 185, 255);
        // At low temperatures the blue part is gone altogether: it must come out as exactly 0, not
        // as a negative value that wraps.
        QTest::newRow("1900 no blue") << 1900 << qRgb(255, 131, 0);
        // Temperatures too low for the formula, zero and negative ones included, end in pure red
        // instead of an undefined number.
        QTest::newRow("below 100 K") << 50 << qRgb(255, 0, 0);
        QTest::newRow("zero") << 0 << qRgb(255, 0, 0);
        QTest::newRow("negative") << -500 << qRgb(255, 0, 0);
    }
    void temperature()
    {
        QFETCH(int, kelvin);
        QFETCH(QRgb, expected);
        QCOMPARE(QKvlColor::colorFromTemperature(kelvin), expected);
    }

    void temperatureConstructor()
    {
        // A single int is taken as a temperature. It is turned into red, green and blue at once,
        // with the values of the 6500 row above, and the temperature is kept beside them. The
        // representation is therefore 1, and the intensity stays unset.
        const QKvlColor c(6500);
        QCOMPARE(c.getTemperature(), 6500);
        QCOMPARE(c.getRepresentation(), 1);
        QCOMPARE(c.getComponent255(QKvlColor::Red), 255);
        QVERIFY(near(c.getComponent(QKvlColor::Green), 254.0 / 255.0));
        QVERIFY(near(c.getComponent(QKvlColor::Blue), 250.0 / 255.0));
        QVERIFY(!c.isComponentSet(QKvlColor::Intensity));
        QVERIFY(c.getHue() >= 0.0);
    }

    void chromaticity_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("Y");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("D65 white") << 0.3127f << 0.3290f << 1.0f << qRgb(254, 254, 255);
        QTest::newRow("red primary") << 0.64f << 0.33f << 0.2126f << qRgb(254, 0, 0);
        // The result is linear, without a gamma curve: green has a share of 0.7152 in the
        // luminance, 0.5 / 0.7152 is 0.699, and 0.699 * 255 is 178.
        QTest::newRow("green, below 1") << 0.3f << 0.6f << 0.5f << qRgb(0, 178, 0);
        // The conversion divides by y, so y = 0 needs a case of its own and gives black.
        QTest::newRow("y zero") << 0.3f << 0.0f << 1.0f << qRgb(0, 0, 0);
    }
    void chromaticity()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, Y);
        QFETCH(QRgb, expected);
        QCOMPARE(QColor(QKvlColor::colorFromChromaticity(x, y, Y)), QColor(expected));
    }

    void fromQColor()
    {
        // The alpha of a QColor becomes the intensity, and all three primaries are set even when
        // they are 0, so green is present here with the value 0.
        const QKvlColor c(QColor(255, 0, 0, 128));
        QCOMPARE(c.getComponent(QKvlColor::Red), 1.0f);
        QCOMPARE(c.getComponent(QKvlColor::Green), 0.0f);
        QVERIFY(c.isComponentSet(QKvlColor::Green));
        QVERIFY(near(c.getComponent(QKvlColor::Intensity), 128.0 / 255.0));
        QCOMPARE(c.getHue(), 0.0);
        QCOMPARE(c.getSaturation(), 1.0);

        const QKvlColor grey{QColor(100, 100, 100)};
        // QColor reports -1 as the hue of a grey, and this constructor passes it on. The one for
        // Qt::GlobalColor turns it into 0 instead.
        QCOMPARE(grey.getHue(), -1.0);

        // The braces matter: with round brackets this line would declare a function. An invalid
        // QColor leaves a colour equal to a default one, with no component set.
        const QKvlColor invalid{QColor()};
        QVERIFY(!invalid.isValid());
        QVERIFY(invalid == QKvlColor());
    }

    void fromGlobalColor()
    {
        const QKvlColor grey(Qt::white);
        QCOMPARE(grey.getHue(), 0.0); // an undefined hue becomes 0
        QCOMPARE(grey.getComponent(QKvlColor::Intensity), 1.0f);
        // Qt::transparent has an alpha of 0, but this constructor does not take the alpha over:
        // the intensity is set to full for each colour tried here.
        const QKvlColor transparent(Qt::transparent);
        QVERIFY(transparent.isComponentSet(QKvlColor::Intensity));
        QCOMPARE(transparent.getComponent(QKvlColor::Intensity), 1.0f);
        const QKvlColor green(Qt::green);
        QVERIFY(near(green.getHue(), 1.0 / 3.0));
    }

    void fromFourFloats()
    {
        const QKvlColor c(0.0f, 0.0f, 1.0f, 0.25f);
        QCOMPARE(c.getComponent(QKvlColor::Intensity), 0.25f);
        // The four-float constructor also works out the hue: blue lies at 240 of 360 degrees,
        // which is 2/3 on the 0-1 scale. The representation remains that of components.
        QVERIFY(near(c.getHue(), 2.0 / 3.0));
        QCOMPARE(c.getRepresentation(), 1);
    }

    void textForm_data()
    {
        QTest::addColumn<QKvlColor>("color");
        QTest::addColumn<QString>("text");
        // The text has 18 fields: the nine values in component order, then their nine flags as 0
        // or 1. Red, green, blue and intensity are set here, so their flags are 1.
        QTest::newRow("red from QColor") << QKvlColor(QColor(255, 0, 0)) << "1/0/0/0/0/0/0/0/1/1/1/1/0/0/0/0/0/1";
        QTest::newRow("empty") << QKvlColor() << "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0";
        QKvlColor amber;
        amber.setComponent(QKvlColor::Amber, 0.1f);
        amber.setComponent(QKvlColor::Red, 1.0f / 3.0f);
        QTest::newRow("six significant digits") << amber << "0.333333/0/0/0/0/0/0.1/0/0/1/0/0/0/0/0/1/0/0";
    }
    void textForm()
    {
        QFETCH(QKvlColor, color);
        QFETCH(QString, text);
        QCOMPARE(color.toString(), text);
        // Reading the text and writing it again must not change it, although six digits do not
        // hold the float exactly: 0.333333 reads as a slightly different number but prints the
        // same.
        QCOMPARE(QKvlColor(text).toString(), text);
    }

    void parseText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Components>("values"); // -1: unset
        // A value above 1 is taken to be on the 0-255 scale and divided by 255, so 255 becomes 1.
        // Values up to 1 are fractions already.
        QTest::newRow("0-255 values")
            << "255/0/0/0/0/0/0/0/255/1/1/1/0/0/0/0/0/1" << true << Components{1, 0, 0, -1, -1, -1, -1, -1, 1};
        QTest::newRow("fractions") << "0.5/0.25/0/0/0/0/0/0/1/1/1/0/0/0/0/0/0/0" << true
                                   << Components{0.5f, 0.25f, -1, -1, -1, -1, -1, -1, -1};
        // With fewer than 18 fields the whole text is refused, and the colour is left empty rather
        // than partly filled.
        QTest::newRow("17 fields") << "1/0/0/0/0/0/0/0/1/1/1/1/0/0/0/0/0" << false << Components{};
        QTest::newRow("empty text") << "" << false << Components{};
        // A field that is no number reads as 0. Its flag is read separately, so red is set with
        // the value 0 here.
        QTest::newRow("garbage fields") << "x/y/z/0/0/0/0/0/0/1/0/0/0/0/0/0/0/0" << true
                                        << Components{0, -1, -1, -1, -1, -1, -1, -1, -1};
        QTest::newRow("extra fields ignored") << "1/0/0/0/0/0/0/0/1/1/0/0/0/0/0/0/0/0/7/7" << true
                                              << Components{1, -1, -1, -1, -1, -1, -1, -1, -1};
        // "nan" and "inf" could be parsed as floats, but are taken as 0, so no such value enters
        // through a file.
        QTest::newRow("not a number") << "nan/inf/0/0/0/0/0/0/0/1/1/0/0/0/0/0/0/0" << true
                                      << Components{0, 0, -1, -1, -1, -1, -1, -1, -1};
    }
    void parseText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(Components, values);
        const QKvlColor c(text);
        QCOMPARE(c.isValid(), valid);
        QCOMPARE(c.getRepresentation(), 1);
        QCOMPARE(c.getTemperature(), 0);
        QVERIFY(c.getHue() >= 0.0);
        // The rows for refused texts have no values, so for them the loop does nothing and the
        // check of isValid decides.
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(c.isComponentSet(i), values.at(i) >= 0.0f);
            if (values.at(i) >= 0.0f)
                QVERIFY2(near(c.getComponent(i), values.at(i)), qPrintable(QString::number(i)));
        }
    }

    void parsedValueBehindUnsetFlag()
    {
        // The parser keeps a value behind an unset flag; copying drops it.
        const QKvlColor parsed(QStringLiteral("0.5/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"));
        QCOMPARE(parsed.toString(), QStringLiteral("0.5/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"));
        const QKvlColor copy(parsed);
        QCOMPARE(copy.toString(), QStringLiteral("0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"));
        QKvlColor assigned;
        // Assignment follows the same rule as the copy constructor. The parsed object itself keeps
        // its 0.5, which is why its own text still shows it.
        assigned = parsed;
        QCOMPARE(assigned, copy);
    }

    // A copy keeps a set component (read text holds its values to 0..1)
    // and drops the value behind an unset one, in each place of the colour.
    void copyNormalisesComponents_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("copied");
        QTest::newRow("values behind unset flags")
            << QStringLiteral("0.125/0.25/0.375/0.5/0.625/0.75/0.875/1/0.5/0/0/0/0/0/0/0/0/0")
            << QStringLiteral("0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0");
        QTest::newRow("every other place set")
            << QStringLiteral("0.125/0.25/0.375/0.5/0.625/0.75/0.875/1/0.5/1/0/1/0/1/0/1/0/1")
            << QStringLiteral("0.125/0/0.375/0/0.625/0/0.875/0/0.5/1/0/1/0/1/0/1/0/1");
        // Component 5 holds -0.5 with its flag on. Reading holds it to 0 and the flag stays, so
        // the copy has a set 0 there, not an unset component.
        QTest::newRow("second four alone")
            << QStringLiteral("0.5/0.5/0.5/0.5/0.25/-0.5/0.75/0.125/0/0/0/0/0/1/1/1/1/0")
            << QStringLiteral("0/0/0/0/0.25/0/0.75/0.125/0/0/0/0/0/1/1/1/1/0");
        // Intensity is the ninth value, outside the two groups of four that the other rows cover,
        // so it gets a row where it alone is set.
        QTest::newRow("intensity alone")
            << QStringLiteral("0.5/0.5/0.5/0.5/0.5/0.5/0.5/0.5/0.625/0/0/0/0/0/0/0/0/1")
            << QStringLiteral("0/0/0/0/0/0/0/0/0.625/0/0/0/0/0/0/0/0/1");
    }

    void copyNormalisesComponents()
    {
        QFETCH(QString, source);
        QFETCH(QString, copied);
        const QKvlColor parsed(source);
        const QKvlColor copy(parsed);
        QCOMPARE(copy.toString(), copied);
        // White has red, green, blue and intensity set. What remains of them after the assignment
        // would show up in the text.
        QKvlColor assigned(Qt::white);
        assigned = parsed;
        QCOMPARE(assigned.toString(), copied);
        for (int i = 0; i < QKvlColor::ComponentCount; ++i)
            QCOMPARE(assigned.isComponentSet(i), copy.isComponentSet(i));
    }

    // Values stored as given: a copy drops negative ones and not-a-number
    // and keeps -0.
    void copyDropsNegativeValues()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // This constructor sets all four flags whatever the values are. The colour thus holds
        // negative and NaN values behind set flags, which setComponent would not store.
        const QKvlColor stored(nan, -0.5f, 0.25f, nan);
        const QKvlColor copy(stored);
        QCOMPARE(copy.toString(), QStringLiteral("0/0/0.25/0/0/0/0/0/0/0/0/1/0/0/0/0/0/0"));
        QVERIFY(!copy.isComponentSet(QKvlColor::Red));
        QVERIFY(!copy.isComponentSet(QKvlColor::Green));
        QVERIFY(copy.isComponentSet(QKvlColor::Blue));
        QVERIFY(!copy.isComponentSet(QKvlColor::Intensity));
        const QKvlColor zeros(-0.0f, 0.75f, -1.0f, -0.0f);
        const QKvlColor zerosCopy(zeros);
        QVERIFY(zerosCopy.isComponentSet(QKvlColor::Red));
        // -0 is not below 0, so it is kept with its sign. The sign has to be tested on its own,
        // because -0 and 0 compare equal and a plain comparison would not notice its loss.
        QVERIFY(std::signbit(zerosCopy.getComponent(QKvlColor::Red)));
        QVERIFY(!zerosCopy.isComponentSet(QKvlColor::Blue));
        QVERIFY(zerosCopy.isComponentSet(QKvlColor::Intensity));
        QVERIFY(std::signbit(zerosCopy.getComponent(QKvlColor::Intensity)));
    }

    void copyKeepsEverything()
    {
        QKvlColor c(5600);
        c.setHueSaturation(0.25, 0.75);
        c.setComponent(QKvlColor::UltraViolet, 0.3f);
        // The second call leaves a negative saturation and a representation of 2, after writing
        // ultraviolet had set the representation to 1. A copy that worked these fields out again
        // from the components would differ here.
        c.setHueSaturation(0.25, -1.0);
        const QKvlColor copy(c);
        QCOMPARE(copy, c);
        QCOMPARE(copy.getHue(), 0.25);
        QCOMPARE(copy.getSaturation(), -1.0);
        QCOMPARE(copy.getTemperature(), 5600);
        QCOMPARE(copy.getRepresentation(), 2);
        QKvlColor self = c;
        // Self-assignment must leave the colour whole: an assignment that clears the target before
        // reading the source would lose it.
        self = *&self;
        QCOMPARE(self, c);
    }

    // A colour taken from a copy holds what the assignment of that copy
    // holds, bit for bit, whatever the colour held before.
    void assignFromCopyMatchesAssignment_data()
    {
        QTest::addColumn<QKvlColor>("source");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("values behind unset flags")
            << QKvlColor(QStringLiteral("0.125/0.25/0.375/0.5/0.625/0.75/0.875/1/0.5/1/0/1/0/1/0/1/0/0"));
        QTest::newRow("negative and not-a-number") << QKvlColor(nan, -0.5f, 0.25f, nan);
        QTest::newRow("minus zero") << QKvlColor(-0.0f, 0.75f, -1.0f, -0.0f);
        QKvlColor warm(3200);
        warm.setHueSaturation(0.25, -1.0);
        QTest::newRow("by temperature, hue kept") << warm;
        QKvlColor extra(0.1f, 0.2f, 0.3f, 0.4f);
        extra.setComponent(QKvlColor::Amber, 0.6f);
        extra.setComponent(QKvlColor::UltraViolet, 0.0f);
        QTest::newRow("extra emitters") << extra;
        QTest::newRow("default") << QKvlColor();
    }

    void assignFromCopyMatchesAssignment()
    {
        QFETCH(QKvlColor, source);
        // assignFromCopy takes a colour that is already a copy, where nothing is left behind unset
        // flags and no negative value is set. The source row itself may hold both, so it is copied
        // first.
        const QKvlColor copy(source);
        for (const QKvlColor &before :
             {QKvlColor(), QKvlColor(Qt::red), QKvlColor(QStringLiteral("1/1/1/1/1/1/1/1/1/0/0/0/0/0/0/0/0/0"))}) {
            QKvlColor assigned = before;
            assigned = copy;
            QKvlColor taken = before;
            taken.assignFromCopy(copy);
            // Stricter than the equality operator, which passes over hue and saturation: this
            // check also covers the row whose hue was kept beside a negative saturation.
            QVERIFY(taken.isIdenticalTo(assigned));
            QCOMPARE(taken.toString(), assigned.toString());
            QCOMPARE(taken.getTemperature(), assigned.getTemperature());
        }
    }

    void equality()
    {
        QKvlColor viaHue;
        // Hue 0 at full saturation is red, and the components are filled in at once. Giving a
        // second colour the same three values leaves it unequal, because its representation is 1
        // and this one has 2.
        viaHue.setHueSaturation(0.0, 1.0);
        QKvlColor viaComponents;
        viaComponents.setRgb(float(viaHue.getComponent(0)), float(viaHue.getComponent(1)),
                             float(viaHue.getComponent(2)));
        QVERIFY(viaHue != viaComponents);

        QKvlColor a(QColor(10, 20, 30));
        QKvlColor b(a);
        // Negative hue and saturation leave the components alone, but the representation becomes
        // 2, and that alone makes the colours unequal.
        b.setHueSaturation(-1.0, -1.0); // changes hue, saturation and representation only
        QVERIFY(a != b);
        QKvlColor c(a);
        // Clearing first makes sure the assignment brings back the flags and the hue too, not just
        // the values that clear leaves in place.
        c.clear();
        c = a;
        QCOMPARE(c, a);
        // Hue and saturation are not compared.
        QKvlColor d(QStringLiteral("1/0/0/0/0/0/0/0/1/1/1/1/0/0/0/0/0/1"));
        QKvlColor e(QColor(255, 0, 0));
        QCOMPARE(d, e);
    }

    void clearAndAllOff()
    {
        QKvlColor c(QColor(255, 128, 0));
        // Clearing drops the flags and makes hue and saturation -1, but keeps the stored numbers.
        // That differs from writing a negative component, which also sets the number to 0.
        c.clear();
        QVERIFY(!c.isValid());
        QCOMPARE(c.getHue(), -1.0);
        QCOMPARE(c.getSaturation(), -1.0);
        QCOMPARE(c.getComponent(QKvlColor::Red), 1.0f); // value stays behind the flag

        QKvlColor off(4000);
        off.setHueSaturation(0.5, 0.5);
        // All off is an explicit state, not an empty one: the eight emitters are set to 0 and the
        // intensity to full, so such a colour drives the emitters dark. The hue and the
        // representation are reset, the temperature stays.
        off.setAllOff();
        QCOMPARE(off.getRepresentation(), 1);
        QCOMPARE(off.getTemperature(), 4000);
        QCOMPARE(off.getHue(), 0.0);
        for (int i = 0; i < 8; ++i) {
            QVERIFY(off.isComponentSet(i));
            QCOMPARE(off.getComponent(i), 0.0f);
        }
        QCOMPARE(off.getComponent(QKvlColor::Intensity), 1.0f);
        QVERIFY(off.isComponentSet(QKvlColor::Intensity));
        QVERIFY(off.isBlack());
    }

    // Which components a colour sets (any, an emitter), and whether it sets
    // exactly another colour's components to the same bits.
    void componentFlags_data()
    {
        QTest::addColumn<Components>("values");
        QTest::addColumn<Components>("other");
        QTest::addColumn<bool>("exact");
        const Components none{-1, -1, -1, -1, -1, -1, -1, -1, -1};
        QTest::newRow("none") << none << none << true;
        QTest::newRow("intensity only") << Components{-1, -1, -1, -1, -1, -1, -1, -1, 0.5f}
                                        << Components{-1, -1, -1, -1, -1, -1, -1, -1, 0.5f} << true;
        QTest::newRow("red") << Components{0.25f, -1, -1, -1, -1, -1, -1, -1, 1} << Components{0.25f, -1, -1, -1, -1, -1, -1, -1, 1}
                             << true;
        // The same value in another place: the comparison must look at which component is set, not
        // only at the numbers.
        QTest::newRow("red, green") << Components{0.25f, -1, -1, -1, -1, -1, -1, -1, 1}
                                    << Components{-1, 0.25f, -1, -1, -1, -1, -1, -1, 1} << false;
        QTest::newRow("another value") << Components{0, 0, 0, 0, 0, 0, 0, 0.5f, 1} << Components{0, 0, 0, 0, 0, 0, 0, 0.5001f, 1}
                                       << false;
        QTest::newRow("another intensity") << Components{0, 0, 0, 0, 0, 0, 0, 0, 1} << Components{0, 0, 0, 0, 0, 0, 0, 0, 0.75f}
                                           << false;
        // An unset intensity reads as 1 through the getters, yet it is not the same as one set to
        // 1, because the flags differ.
        QTest::newRow("intensity unset") << Components{0, 0, 0, 0, 0, 0, 0, 0, -1} << Components{0, 0, 0, 0, 0, 0, 0, 0, 1}
                                         << false;
        // The two zeros compare equal as numbers but have different bits, and the comparison is by
        // bits.
        QTest::newRow("zero and negative zero") << Components{0, 0, 0, -1, -1, -1, -1, -1, 1}
                                                << Components{0, -0.0f, 0, -1, -1, -1, -1, -1, 1} << false;
        QTest::newRow("ultraviolet only") << Components{-1, -1, -1, -1, -1, -1, -1, 0.2f, -1}
                                          << Components{-1, -1, -1, -1, -1, -1, -1, 0.2f, -1} << true;
    }
    void componentFlags()
    {
        QFETCH(Components, values);
        QFETCH(Components, other);
        QFETCH(bool, exact);
        const QKvlColor c = make(values);
        bool anySet = false;
        bool emitterSet = false;
        for (int i = 0; i < values.size(); ++i) {
            anySet = anySet || values.at(i) >= 0.0f;
            // Works out the expected answer from the row itself. Intensity counts for isValid but
            // not for setsEmitter, so a colour with an intensity alone is valid without setting an
            // emitter.
            emitterSet = emitterSet || (i < QKvlColor::Intensity && values.at(i) >= 0.0f);
        }
        QCOMPARE(c.isValid(), anySet);
        QCOMPARE(c.setsEmitter(), emitterSet);
        float components[QKvlColor::ComponentCount];
        bool set[QKvlColor::ComponentCount];
        c.copyComponentsTo(components, set);
        // Components copied out of a colour must match it again; this is the base for the
        // comparison with the other colour below.
        QVERIFY(c.setsExactly(components, set));
        make(other).copyComponentsTo(components, set);
        QCOMPARE(c.setsExactly(components, set), exact);
        // A component set below zero (kept as given by this constructor)
        // reads as unset when copied: not the same.
        const QKvlColor negative(-0.5f, 0.5f, 0.5f, 1.0f);
        // The copied form reports negative red as unset, while the colour itself still has the
        // flag on. The round trip therefore fails on purpose, and isValid and setsEmitter go by
        // the flag.
        negative.copyComponentsTo(components, set);
        QVERIFY(!negative.setsExactly(components, set));
        QVERIFY(negative.isValid() && negative.setsEmitter());
    }

    // setsExactly against the components and flags given as they are:
    // the flags the same, and each set component the same bit for bit,
    // whatever lies behind an unset flag, in every place of the colour.
    void setsExactlyAnyPlace_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("exact");
        // Five kinds of change for each of the nine places, so that a comparison working on groups
        // of components cannot miss one position.
        for (int place = 0; place < QKvlColor::ComponentCount; ++place) {
            const QByteArray at = QByteArray::number(place);
            QTest::newRow(("same, place " + at).constData()) << place << QStringLiteral("none") << true;
            QTest::newRow(("value, place " + at).constData()) << place << QStringLiteral("value") << false;
            QTest::newRow(("sign of zero, place " + at).constData()) << place << QStringLiteral("sign") << false;
            QTest::newRow(("flag, place " + at).constData()) << place << QStringLiteral("flag") << false;
            QTest::newRow(("behind an unset flag, place " + at).constData())
                << place << QStringLiteral("behind unset") << true;
        }
    }

    void setsExactlyAnyPlace()
    {
        QFETCH(int, place);
        QFETCH(QString, change);
        QFETCH(bool, exact);
        // Every place set to a value of its own but the one after the
        // changed place, which keeps a value behind its unset flag.
        const int unsetPlace = (place + 1) % QKvlColor::ComponentCount;
        float components[QKvlColor::ComponentCount];
        bool set[QKvlColor::ComponentCount];
        QStringList values;
        QStringList flags;
        for (int i = 0; i < QKvlColor::ComponentCount; ++i) {
            // The values are sixteenths, from 0.0625 to 0.5625, which a float holds exactly and
            // which fit in six digits, so they survive the way through the text below. For the
            // sign change the place starts at 0, since only a zero can change its sign and still
            // compare equal.
            components[i] = change == QLatin1String("sign") && i == place ? 0.0f : 0.0625f * float(i + 1);
            set[i] = i != unsetPlace;
            values << QString::number(double(components[i]));
            flags << (set[i] ? QStringLiteral("1") : QStringLiteral("0"));
        }
        // Built from text because the parser keeps the number behind an unset flag; setComponent
        // could not produce such a colour.
        const QKvlColor c(values.join(QLatin1Char('/')) + QLatin1Char('/') + flags.join(QLatin1Char('/')));
        // The unchanged components must match first. Otherwise the rows that expect a mismatch
        // would pass for the wrong reason.
        QVERIFY(c.setsExactly(components, set));
        // The next float towards 1 is the smallest change possible, so a comparison with a
        // tolerance would fail this row.
        if (change == QLatin1String("value"))
            components[place] = std::nextafter(components[place], 1.0f);
        else if (change == QLatin1String("sign"))
            components[place] = -0.0f;
        else if (change == QLatin1String("flag"))
            set[place] = false;
        else if (change == QLatin1String("behind unset"))
            components[unsetPlace] = 0.75f;
        QCOMPARE(c.setsExactly(components, set), exact);
    }

    void isBlack_data()
    {
        QTest::addColumn<Components>("values");
        QTest::addColumn<bool>("black");
        // Zero intensity makes a colour black even with red, green and blue at full.
        QTest::newRow("intensity zero") << Components{1, 1, 1, -1, -1, -1, -1, -1, 0} << true;
        QTest::newRow("all zero") << Components{0, 0, 0, 0, 0, 0, 0, 0, 1} << true;
        QTest::newRow("red") << Components{1, -1, -1, -1, -1, -1, -1, -1, 1} << false;
        // Ultraviolet counts as light here: a colour with no other emitter is not black.
        QTest::newRow("uv only") << Components{-1, -1, -1, -1, -1, -1, -1, 0.2f, 1} << false;
    }
    void isBlack()
    {
        QFETCH(Components, values);
        QFETCH(bool, black);
        QCOMPARE(make(values).isBlack(), black);
    }

    // Red weighs 0.3 and green 0.59, and the sum is multiplied by the intensity: red at half gives
    // 0.15. An unset intensity counts as 1, so the first row is not 0, and the white emitter alone
    // reaches the full 1.
    void luminance_data()
    {
        QTest::addColumn<Components>("values");
        QTest::addColumn<float>("expected");
        QTest::newRow("red") << Components{1, -1, -1, -1, -1, -1, -1, -1, -1} << 0.3f;
        QTest::newRow("red half intensity") << Components{1, -1, -1, -1, -1, -1, -1, -1, 0.5f} << 0.15f;
        QTest::newRow("white emitter") << Components{-1, -1, -1, -1, -1, 1, -1, -1, -1} << 1.0f;
        QTest::newRow("green") << Components{0, 1, 0, -1, -1, -1, -1, -1, 1} << 0.59f;
    }
    void luminance()
    {
        QFETCH(Components, values);
        QFETCH(float, expected);
        QVERIFY(near(make(values).luminance(), expected));
    }

    void colorName_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("name");
        QTest::newRow("white") << QColor(255, 255, 255) << "white";
        QTest::newRow("red") << QColor(255, 0, 0) << "red";
        QTest::newRow("orange") << QColor(255, 127, 0) << "orange";
        QTest::newRow("yellow") << QColor(255, 255, 0) << "yellow";
        QTest::newRow("green") << QColor(0, 255, 0) << "green";
        QTest::newRow("cyan") << QColor(0, 255, 255) << "cyan";
        QTest::newRow("blue") << QColor(0, 0, 255) << "blue";
        QTest::newRow("purple") << QColor(139, 0, 255) << "purple";
        QTest::newRow("pink") << QColor(255, 0, 255) << "pink";
        // Names belong to exact colours; others get an empty name, not the nearest one. The row
        // below shows that the alpha has to match as well.
        QTest::newRow("other") << QColor(10, 20, 30) << "";
        QTest::newRow("red, half alpha") << QColor(255, 0, 0, 128) << "";
    }
    void colorName()
    {
        QFETCH(QColor, color);
        QFETCH(QString, name);
        QCOMPARE(QKvlColor(color).colorName(), name);
    }

    void toGrey()
    {
        QKvlColor red(QColor(255, 0, 0));
        // Amber is present in the source, though at 0, so the check below that component 6 is
        // unset shows that grey drops the extra emitters except white.
        red.setComponent(QKvlColor::Amber, 0.0f);
        const QKvlColor grey = red.toGrey();
        // Red weighs 11 of 32 in Qt's integer grey formula: 2805 / 32 is 87 after the fraction is
        // cut.
        const float g = 87.0f / 255.0f; // (255 * 11) / 32
        for (int i : {0, 1, 2, 5})
            QVERIFY(grey.isComponentSet(i) && near(grey.getComponent(i), g));
        for (int i : {3, 4, 6, 7})
            QVERIFY(!grey.isComponentSet(i));
        QCOMPARE(grey.getComponent(QKvlColor::Intensity), 1.0f);
        QVERIFY(grey.isComponentSet(QKvlColor::Intensity));
        // A grey has no hue, which is marked by -1, while its saturation is a real 0.
        QCOMPARE(grey.getHue(), -1.0);
        QCOMPARE(grey.getSaturation(), 0.0);
    }

    void scale()
    {
        QKvlColor c;
        c.setComponent(QKvlColor::Red, 0.8f);
        const QKvlColor half = c * 0.5;
        QVERIFY(near(half.getComponent(QKvlColor::Red), 0.4));
        // Every emitter of the result is set, whatever the source's flags.
        for (int i = 0; i < 8; ++i)
            QVERIFY(half.isComponentSet(i));
        // The source has no intensity set. It is read as 1 and scaled like the emitters, so the
        // result has a set intensity of 0.5.
        QVERIFY(near(half.getComponent(QKvlColor::Intensity), 0.5));
        QCOMPARE(half.getRepresentation(), 1);
        QCOMPARE(half.getHue(), 0.0);
        // A negative factor clears.
        const QKvlColor negative = c * -1.0;
        QVERIFY(!negative.isComponentSet(QKvlColor::Red));
        QVERIFY(!negative.isComponentSet(QKvlColor::Intensity));
    }

    void addSubtract()
    {
        const QKvlColor a(0.5f, 0.25f, 0.0f, 0.5f);
        QKvlColor b;
        b.setComponent(QKvlColor::Red, 0.25f);
        const QKvlColor sum = a + b;
        QVERIFY(near(sum.getComponent(QKvlColor::Red), 0.75));
        QVERIFY(near(sum.getComponent(QKvlColor::Intensity), 1.5)); // 0.5 + an unset 1.0
        // Blue is 0 - 0 = 0 and remains set, while red and green fall below zero and become unset.
        // The unset intensity of b counts as 1, so 1 - 0.5 leaves 0.5.
        const QKvlColor diff = b - a;
        QVERIFY(!diff.isComponentSet(QKvlColor::Red)); // -0.25 clears
        QVERIFY(!diff.isComponentSet(QKvlColor::Green));
        QVERIFY(diff.isComponentSet(QKvlColor::Blue));
        QVERIFY(near(diff.getComponent(QKvlColor::Intensity), 0.5));
    }

    void mixWith_data()
    {
        QTest::addColumn<Components>("target");
        QTest::addColumn<Components>("other");
        QTest::addColumn<Components>("expected"); // -1: unset
        // Blue comes in weighted by the other colour's intensity, 1 * 0.5. Red is not set in the
        // other colour and keeps its value. The intensities add up, with an unset one counting as
        // 1, and are held to 1.
        QTest::newRow("blue half into red") << Components{1, -1, -1, -1, -1, -1, -1, -1, -1}
                                            << Components{-1, -1, 1, -1, -1, -1, -1, -1, 0.5f}
                                            << Components{1, -1, 0.5f, -1, -1, -1, -1, -1, 1};
        // Red is first weighted by its own intensity, 0.4 * 0.5 = 0.2, and then moves a quarter of
        // the way to 0.6, which gives 0.3. The intensities add up to 0.75.
        QTest::newRow("weighted red") << Components{0.4f, -1, -1, -1, -1, -1, -1, -1, 0.5f}
                                      << Components{0.6f, -1, -1, -1, -1, -1, -1, -1, 0.25f}
                                      << Components{0.3f, -1, -1, -1, -1, -1, -1, -1, 0.75f};
        QTest::newRow("capped at 1") << Components{1, -1, -1, -1, -1, -1, -1, -1, 1}
                                     << Components{1, -1, -1, -1, -1, -1, -1, -1, 1}
                                     << Components{1, -1, -1, -1, -1, -1, -1, -1, 1};
    }
    void mixWith()
    {
        QFETCH(Components, target);
        QFETCH(Components, other);
        QFETCH(Components, expected);
        QKvlColor t = make(target);
        // Puts the target into representation 2, so the check after the mix shows that mixing
        // brings it back to 1.
        t.setHueSaturation(-1, -1);
        t.mixWith(make(other));
        QCOMPARE(t.getRepresentation(), 1);
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(t.isComponentSet(i), expected.at(i) >= 0.0f);
            if (expected.at(i) >= 0.0f)
                QVERIFY2(near(t.getComponent(i), expected.at(i)), qPrintable(QString::number(i)));
        }
    }

    void blend_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("expected");
        // Top red 0.8 (luminance 0.24); background red 0.4 and green 0.9
        // (luminance 0.651, the green counts although the top has none).
        QTest::newRow("1 dissolve") << 1 << 0.6f;
        QTest::newRow("2 darken") << 2 << 0.4f;
        QTest::newRow("3 multiply") << 3 << 0.32f;
        // The two color modes compare the luminance of the whole layers and take the component
        // from one of them. The top is darker, 0.24 against 0.651, so darker color keeps its 0.8
        // and lighter color takes 0.4 from the background.
        QTest::newRow("4 darker color") << 4 << 0.8f;
        QTest::newRow("5 lighten") << 5 << 0.8f;
        // (1 - 0.8) * (1 - 0.4) = 0.12, used as it is and not taken from 1.
        QTest::newRow("6 screen, the product itself") << 6 << 0.12f;
        QTest::newRow("7 lighter color") << 7 << 0.4f;
        QTest::newRow("8 soft light") << 8 << float(0.4 - 0.4 * 0.76 / 3.0);
        QTest::newRow("9 hard light") << 9 << 0.096f;
        QTest::newRow("10 vivid light") << 10 << 0.704f;
        QTest::newRow("11 linear light") << 11 << 0.096f;
        QTest::newRow("12 pin light") << 12 << 0.8f;
        QTest::newRow("13 hard mix") << 13 << 1.0f;
        QTest::newRow("14 difference") << 14 << 0.4f;
        // The background minus the top is -0.4, held at 0. A negative result would otherwise make
        // the component unset.
        QTest::newRow("15 subtract") << 15 << 0.0f;
        // The background divided by the top, 0.4 / 0.8.
        QTest::newRow("16 divide") << 16 << 0.5f;
        QTest::newRow("21 dimmer") << 21 << 0.096f;
        // A mode number that is not known gives 0 for the component and does not leave the top as
        // it was.
        QTest::newRow("unknown") << 42 << 0.0f;
    }
    void blend()
    {
        QFETCH(int, mode);
        QFETCH(float, expected);
        // The top has no intensity set, so the blend result counts in full.
        // blendWeightedByIntensity covers a set one.
        QKvlColor top;
        top.setComponent(QKvlColor::Red, 0.8f);
        QKvlColor background;
        background.setComponent(QKvlColor::Red, 0.4f);
        background.setComponent(QKvlColor::Green, 0.9f);
        top.blend(background, mode);
        QVERIFY2(near(top.getComponent(QKvlColor::Red), expected), qPrintable(QString::number(top.getComponent(0))));
        // Components the top does not set are left alone.
        QVERIFY(!top.isComponentSet(QKvlColor::Green));
        QVERIFY(!top.isComponentSet(QKvlColor::Intensity));
    }

    void blendExamples()
    {
        QKvlColor top;
        top.setComponent(QKvlColor::Red, 1.0f);
        QKvlColor background;
        background.setComponent(QKvlColor::Red, 0.5f);
        QKvlColor multiplied = top;
        multiplied.blend(background, QKvlColor::BlendMultiply);
        QVERIFY(near(multiplied.getComponent(QKvlColor::Red), 0.5));
        QKvlColor screened = top;
        screened.blend(background, QKvlColor::BlendScreen);
        // A full top leaves (1 - 1) * (1 - 0.5) = 0.
        QCOMPARE(screened.getComponent(QKvlColor::Red), 0.0f);
    }

    void blendWeightedByIntensity()
    {
        QKvlColor top(0.8f, 0.0f, 0.0f, 0.5f);
        QKvlColor background;
        background.setComponent(QKvlColor::Red, 0.4f);
        top.blend(background, QKvlColor::BlendMultiply);
        // The intensity of the top sets how far it moves from its own value to the blend result:
        // 0.8 towards 0.32, half of the way, is 0.56.
        QVERIFY(near(top.getComponent(QKvlColor::Red), 0.8 + (0.32 - 0.8) * 0.5));
        QCOMPARE(top.getComponent(QKvlColor::Intensity), 0.5f); // not blended
    }

    void blendHsl_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("background");
        QTest::addColumn<float>("red");
        QTest::addColumn<float>("green");
        // Top: pure red (hue 0, saturation 1) with amber set.
        QTest::newRow("17 hue on green") << 17 << -1.0f << float(127 / 255.0) << 0.0f;
        // Grey has no saturation and the mode keeps that, so the new hue has no effect and the
        // grey stays.
        QTest::newRow("17 hue on grey") << 17 << 0.5f << float(127 / 255.0) << float(127 / 255.0);
        // The grey takes over a saturation but has no hue to apply it to, so it must stay grey
        // rather than turn into the red of hue 0.
        QTest::newRow("18 saturation on grey, hue undefined") << 18 << 0.5f << float(127 / 255.0)
                                                              << float(127 / 255.0);
        QTest::newRow("19 color on grey") << 19 << 0.5f << float(254 / 255.0) << 0.0f;
        QTest::newRow("20 luminosity on grey") << 20 << 0.5f << float(254 / 255.0) << 0.0f;
    }
    void blendHsl()
    {
        QFETCH(int, mode);
        QFETCH(float, background);
        QFETCH(float, red);
        QFETCH(float, green);
        QKvlColor top;
        top.setRgb(1.0f, 0.0f, 0.0f);
        top.setComponent(QKvlColor::Amber, 0.0f);
        QKvlColor bg;
        // A negative value in the background column selects the green layer; others are the level
        // of a grey one.
        if (background < 0.0f)
            bg.setRgb(0.0f, 0.5f, 0.0f); // (0, 127, 0)
        else
            bg.setRgb(background, background, background);
        // Amber 0 keeps the top's display red; its blend result is 0.
        top.blend(bg, mode);
        QVERIFY2(near(top.getComponent(QKvlColor::Red), red, 0.006), qPrintable(QString::number(top.getComponent(0))));
        QVERIFY2(near(top.getComponent(QKvlColor::Green), green, 0.006),
                 qPrintable(QString::number(top.getComponent(1))));
        QCOMPARE(top.getComponent(QKvlColor::Amber), 0.0f);
    }

    // Hue, saturation, colour and luminosity work on both layers as 8-bit
    // colours, and the result is an 8-bit colour as well.
    void blendHslEightBit_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("expected");
        // Background (0.3, 0.6, 0.2) is (76, 153, 51) in 8 bits.
        QTest::newRow("17 hue") << 17 << QColor(153, 51, 87);
        // The hue stays green and the saturation is that of the top: (177 - 27) / 204 is about
        // 0.74, as in (200 - 30) / 230.
        QTest::newRow("18 saturation") << 18 << QColor(64, 177, 27);
        QTest::newRow("19 color") << 19 << QColor(177, 27, 80);
        // The same colour as in mode 19: hue and saturation of the top at the lightness of the
        // background, as the grey rows of blendHsl also have it.
        QTest::newRow("20 luminosity") << 20 << QColor(177, 27, 80);
    }
    void blendHslEightBit()
    {
        QFETCH(int, mode);
        QFETCH(QColor, expected);
        QKvlColor top;
        top.setRgb(200 / 255.0f, 30 / 255.0f, 90 / 255.0f);
        QKvlColor background;
        background.setRgb(0.3f, 0.6f, 0.2f);
        top.blend(background, mode);
        const int channels[3] = {expected.red(), expected.green(), expected.blue()};
        for (int i = 0; i < 3; ++i) {
            const float got = top.getComponent(i);
            // The limit is far below one 8-bit step of 1/255, so the component must be exactly an
            // 8-bit fraction and not a float result that lies near it.
            QVERIFY2(std::fabs(got - channels[i] / 255.0f) < 1e-6f,
                     qPrintable(QStringLiteral("component %1: %2 * 255 = %3").arg(i).arg(got).arg(double(got) * 255.0)));
        }
    }

    void interpolate()
    {
        QKvlColor t;
        t.setComponent(QKvlColor::Red, 0.2f);
        t.setHueSaturation(-1, -1);
        QKvlColor o;
        o.setComponent(QKvlColor::Red, 0.6f);
        o.setComponent(QKvlColor::Green, 0.4f);
        t.interpolate(o, 0.5);
        QVERIFY(near(t.getComponent(QKvlColor::Red), 0.4));
        QVERIFY(t.isComponentSet(QKvlColor::Green));
        // Green is set in the other colour only. It takes that value at once instead of fading up
        // from 0, whatever the factor is.
        QVERIFY(near(t.getComponent(QKvlColor::Green), 0.4)); // starts from the other's value
        QVERIFY(!t.isComponentSet(QKvlColor::Blue));
        QCOMPARE(t.getRepresentation(), 1);
        // At factor 1 the target is reached, also when the fade starts from a colour that was
        // faded already.
        t.interpolate(o, 1.0);
        QVERIFY(near(t.getComponent(QKvlColor::Red), 0.6));
    }

    // The output's mix from components gives exactly the fractions of the
    // display colour whichever extra emitters are set, also when the sums
    // pass 1 after one emitter or another.
    void mixFromComponentsMatchesDisplayColour_data()
    {
        QTest::addColumn<int>("emitters");
        QTest::addColumn<int>("primaries");
        QTest::addColumn<float>("scale");
        // The numbers are bit masks: the 32 emitter masks cover each combination of the five extra
        // emitters, and primaries 0, 5 and 7 stand for none, red with blue, and all three. A scale
        // of 2.5 pushes the sums past 1 at different emitters.
        for (int emitters = 0; emitters < 32; ++emitters) {
            for (int primaries : {0, 5, 7}) {
                for (float scale : {0.0f, 0.37f, 1.0f, 2.5f}) {
                    QTest::newRow(qPrintable(QStringLiteral("emitters %1, primaries %2, scale %3")
                                                 .arg(emitters)
                                                 .arg(primaries)
                                                 .arg(double(scale))))
                        << emitters << primaries << scale;
                }
            }
        }
    }

    void mixFromComponentsMatchesDisplayColour()
    {
        QFETCH(int, emitters);
        QFETCH(int, primaries);
        QFETCH(float, scale);
        QKvlColor c;
        const float primary[3] = {0.2f, 0.9f, 0.55f};
        for (int k = 0; k < 3; ++k) {
            if (primaries & (1 << k))
                c.setComponent(k, primary[k] * scale);
        }
        for (int k = QKvlColor::WarmWhite; k <= QKvlColor::UltraViolet; ++k) {
            // Each emitter gets a value of its own, 0.44 for warm white up to 0.96 for
            // ultraviolet, so two emitters swapped in the mix would show.
            if (emitters & (1 << (k - QKvlColor::WarmWhite)))
                c.setComponent(k, (0.13f * float(k) + 0.05f) * scale);
        }
        c.setComponent(QKvlColor::Intensity, 1.0f);
        float components[QKvlColor::ComponentCount];
        bool set[QKvlColor::ComponentCount];
        c.copyComponentsTo(components, set);
        // -1 cannot be a result, so a channel that the mix left unwritten would fail the
        // comparison.
        double r = -1.0, g = -1.0, b = -1.0;
        QKvlColor::mixComponentsToRgbF(components, set, r, g, b);
        const QColor display = c.mixToQColor();
        QCOMPARE(r, display.redF());
        QCOMPARE(g, display.greenF());
        QCOMPARE(b, display.blueF());
    }

    // The output's mix gives exactly the fractions of the display colour, for
    // every 16-bit step of a component, with and without extra emitters.
    void mixFractionsMatchDisplayColour()
    {
        for (int n = 0; n <= 65535; ++n) {
            const float v = float(n) / 65535.0f;
            QKvlColor plain(v, 1.0f - v, v * 0.5f, 1.0f);
            // Warm white rises while ultraviolet falls, so the run passes through many different
            // sums, and at both ends one of the two emitters is set but 0.
            QKvlColor warm(v * 0.25f, 0.0f, 0.0f, 1.0f);
            warm.setComponent(QKvlColor::WarmWhite, v);
            warm.setComponent(QKvlColor::UltraViolet, 1.0f - v);
            for (const QKvlColor &c : {plain, warm}) {
                double r = -1.0, g = -1.0, b = -1.0;
                c.mixToRgbF(r, g, b);
                const QColor display = c.mixToQColor();
                // Compared with the plain operator because QCOMPARE accepts doubles that differ by
                // a tiny relative amount. The failure text prints 17 digits, enough to tell two
                // doubles apart.
                if (r != display.redF() || g != display.greenF() || b != display.blueF())
                    QFAIL(qPrintable(QStringLiteral("step %1: %2 %3 %4").arg(n).arg(r, 0, 'g', 17).arg(g, 0, 'g', 17)
                                         .arg(b, 0, 'g', 17)));
                float components[QKvlColor::ComponentCount];
                bool set[QKvlColor::ComponentCount];
                c.copyComponentsTo(components, set);
                double r2 = -1.0, g2 = -1.0, b2 = -1.0;
                QKvlColor::mixComponentsToRgbF(components, set, r2, g2, b2);
                // The two ways to mix, from the colour itself and from its copied components, must
                // agree to the last bit as well.
                if (r2 != r || g2 != g || b2 != b)
                    QFAIL(qPrintable(QStringLiteral("step %1 from components").arg(n)));
            }
        }
    }

    // Assigning nine values at once leaves exactly what a new colour given
    // each with setComponent holds (a negative or NaN value unset and 0),
    // whatever the colour held before: a temperature, a hue and
    // saturation, components.
    void assignComponentsMatchesSetComponent_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("shift");
        for (int before = 0; before < 4; ++before) {
            // Over the nine shifts each value of the pool visits each of the nine components once,
            // and this is repeated for each earlier state of the target.
            for (int shift = 0; shift < 9; ++shift)
                QTest::newRow(qPrintable(QStringLiteral("before %1, values shifted by %2").arg(before).arg(shift)))
                    << before << shift;
        }
    }

    void assignComponentsMatchesSetComponent()
    {
        QFETCH(int, before);
        QFETCH(int, shift);
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // Covers both sides of the rule for unset: -0.5, NaN and negative infinity are dropped,
        // while -0, infinity, values above 1 and the smallest float above 0 are kept as they are.
        const float pool[9] = {0.3f, 0.0f, -0.0f, -0.5f, nan, inf, 1.5f, std::numeric_limits<float>::denorm_min(),
                               -inf};
        float values[QKvlColor::ComponentCount];
        for (int i = 0; i < QKvlColor::ComponentCount; ++i)
            values[i] = pool[(i + shift) % 9];
        QKvlColor assigned;
        // State 0 leaves the target as a default colour. The others give it a temperature, a hue
        // with saturation, or components, each of which must be gone after the assignment.
        switch (before) {
        case 1:
            assigned = QKvlColor(3200);
            break;
        case 2:
            assigned.setHueSaturation(0.4, 0.7);
            break;
        case 3:
            assigned = QKvlColor(0.1f, 0.2f, 0.3f, 0.4f);
            assigned.setComponent(QKvlColor::Amber, 0.9f);
            break;
        default:
            break;
        }
        assigned.assignComponents(values);
        QKvlColor expected;
        for (int i = 0; i < QKvlColor::ComponentCount; ++i)
            expected.setComponent(i, values[i]);
        // The expected colour is built from a default one, so the check also requires the old
        // temperature, hue and saturation to be back at their default values.
        QVERIFY(assigned.isIdenticalTo(expected));
        QCOMPARE(assigned.getRepresentation(), int(QKvlColor::RepresentationComponents));
    }

    // The mix from raw components (as the output passes them, and as they
    // may come in: -0, NaN, infinite and out-of-range values, values behind
    // unset flags) gives the fractions of the emitters added one after
    // another in their display colours, each sum held to 1, then held to
    // 0..1 and stored as a QColor stores it; in particular when the set
    // extra emitters all hold 0, of either sign, and when one of them
    // holds a value that is not quite 0.
    void mixFromRawComponentsMatchesEmitterSums_data()
    {
        QTest::addColumn<int>("primaries");
        QTest::addColumn<int>("primariesSet");
        QTest::addColumn<int>("emitters");
        QTest::addColumn<float>("emitterValue");
        QTest::addColumn<int>("odd");
        QTest::addColumn<float>("oddValue");
        QTest::addColumn<bool>("stale");
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float denormal = std::numeric_limits<float>::denorm_min();
        for (int primaries = 0; primaries < 4; ++primaries) {
            for (int primariesSet : {7, 5, 0}) {
                for (int emitters = 0; emitters < 32; ++emitters) {
                    for (float emitterValue : {0.0f, -0.0f}) {
                        // odd: an extra emitter (3-7) holding oddValue, or none.
                        for (int odd : {-1, 3, 7}) {
                            for (float oddValue : {denormal, -denormal, 0.25f, nan, inf}) {
                                // Without an odd emitter its value is not used, so one row is
                                // enough. The comparison skips the other values, NaN included,
                                // because NaN differs from everything.
                                if (odd < 0 && oddValue != denormal)
                                    continue;
                                for (bool stale : {false, true}) {
                                    QTest::newRow(qPrintable(QStringLiteral("p%1 set %2 e%3 %4 odd %5 %6%7")
                                                                 .arg(primaries)
                                                                 .arg(primariesSet)
                                                                 .arg(emitters)
                                                                 .arg(std::signbit(emitterValue) ? "-0" : "+0")
                                                                 .arg(odd)
                                                                 .arg(double(oddValue))
                                                                 .arg(stale ? " stale" : "")))
                                        << primaries << primariesSet << emitters << emitterValue << odd << oddValue
                                        << stale;
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    void mixFromRawComponentsMatchesEmitterSums()
    {
        QFETCH(int, primaries);
        QFETCH(int, primariesSet);
        QFETCH(int, emitters);
        QFETCH(float, emitterValue);
        QFETCH(int, odd);
        QFETCH(float, oddValue);
        QFETCH(bool, stale);
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // The sets are ordinary values, zeros of both signs, values at and above 1 with the
        // largest float below 1, and values that are not finite or negative.
        const float rgb[4][3] = {{0.2f, 0.9f, 0.55f}, {-0.0f, 0.0f, 1.0f}, {2.5f, 1.0f, 0.99999994f}, {nan, inf, -0.3f}};
        float components[QKvlColor::ComponentCount];
        bool set[QKvlColor::ComponentCount];
        for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
            // A stale 0.7 lies behind each flag that stays unset. It would change the sums if the
            // mix read a value without looking at its flag.
            components[k] = stale ? 0.7f : 0.0f;
            set[k] = false;
        }
        for (int k = 0; k < 3; ++k) {
            set[k] = (primariesSet & (1 << k)) != 0;
            if (set[k])
                components[k] = rgb[primaries][k];
        }
        for (int k = QKvlColor::WarmWhite; k <= QKvlColor::UltraViolet; ++k) {
            set[k] = (emitters & (1 << (k - QKvlColor::WarmWhite))) != 0;
            if (set[k])
                components[k] = emitterValue;
        }
        // Written after the emitter mask, so it replaces the zero of that place or sets an emitter
        // that the mask had left out.
        if (odd >= 0) {
            set[odd] = true;
            components[odd] = oddValue;
        }
        set[QKvlColor::Intensity] = true;
        components[QKvlColor::Intensity] = 1.0f;

        // The reference is the plain way to do the sum, one emitter after another in the order of
        // the components. Holding to 1 after each step is part of the rule, as a later negative
        // value is then taken from 1.
        float sums[3];
        for (int c = 0; c < 3; ++c)
            sums[c] = set[c] ? components[c] : 0.0f;
        for (int k = QKvlColor::WarmWhite; k <= QKvlColor::UltraViolet; ++k) {
            if (!set[k])
                continue;
            const QColor d = QKvlColor::emitterDisplayColor(k);
            const float parts[3] = {float(d.red()) / 255.0f, float(d.green()) / 255.0f, float(d.blue()) / 255.0f};
            // std::min gives back its first argument when the comparison fails, so a NaN sum
            // becomes 1 here. With the arguments swapped it would stay NaN and end as 0.
            for (int c = 0; c < 3; ++c)
                sums[c] = std::min(1.0f, sums[c] + components[k] * parts[c]);
        }
        double expected[3];
        for (int c = 0; c < 3; ++c) {
            // Written as "not above 0" so that NaN lands at 0 too. This happens when a primary is
            // NaN and no extra emitter follows it.
            const double held = !(sums[c] > 0.0f) ? 0.0 : (sums[c] > 1.0f ? 1.0 : double(sums[c]));
            // QColor stores 16 bits for each channel, so the fraction passes through that rounding
            // before it is compared. The red place serves for all three channels, as they are
            // stored alike.
            expected[c] = QColor::fromRgbF(held, 0.0, 0.0).redF();
        }
        double mixed[3] = {-1.0, -1.0, -1.0};
        QKvlColor::mixComponentsToRgbF(components, set, mixed[0], mixed[1], mixed[2]);
        for (int c = 0; c < 3; ++c) {
            // A comparison of the bytes also tells -0 from 0, which the operator would take as
            // equal.
            if (std::memcmp(&mixed[c], &expected[c], sizeof(double)) != 0)
                QFAIL(qPrintable(QStringLiteral("channel %1: %2, expected %3")
                                     .arg(c)
                                     .arg(mixed[c], 0, 'g', 17)
                                     .arg(expected[c], 0, 'g', 17)));
        }
    }

    // Fading in place leaves what a copy of the faded colour would hold.
    void interpolateInPlaceMatchesCopy_data()
    {
        QTest::addColumn<Components>("from");
        QTest::addColumn<Components>("to");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("reset");
        QTest::newRow("partly set") << Components{0.2f, -1, 0.9f, -1, -1, 0.3f, -1, -1, 0.8f}
                                    << Components{0.6f, 0.4f, -1, -1, -1, 0.5f, -1, -1, 1.0f} << 0.37 << false;
        // With reset on, the fade starts from an empty colour and not from the old content.
        // Components that the other colour sets therefore begin at its values.
        QTest::newRow("from nothing") << Components{-1, -1, -1, -1, -1, -1, -1, -1, -1}
                                      << Components{1.0f, 0.0f, 0.25f, -1, -1, 0.5f, -1, -1, 1.0f} << 0.5 << true;
        QTest::newRow("to end") << Components{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}
                                << Components{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f} << 1.0 << false;
        QTest::newRow("no move") << Components{0.1f, -1, 0.3f, -1, -1, -1, -1, -1, -1}
                                 << Components{-1, 0.8f, 0.7f, -1, -1, -1, -1, -1, 0.5f} << 0.0 << false;
    }

    void interpolateInPlaceMatchesCopy()
    {
        QFETCH(Components, from);
        QFETCH(Components, to);
        QFETCH(double, factor);
        QFETCH(bool, reset);
        QKvlColor start = make(from);
        // Gives the start a hue and a saturation, so that what the fade does with them is compared
        // as well.
        start.setHueSaturation(0.3, 0.7);
        const QKvlColor other = make(to);
        QKvlColor expected = reset ? QKvlColor() : QKvlColor(start);
        expected.interpolate(other, factor);
        // The extra copy applies the rules for copies, such as dropping values behind unset flags.
        // The in-place fade has to end in that state without a copy.
        const QKvlColor copied(expected);
        QKvlColor inPlace(start);
        inPlace.interpolateInPlace(other, factor, reset);
        QVERIFY(inPlace == copied);
        // Hue and saturation are checked on their own because the equality operator passes over
        // them.
        QCOMPARE(inPlace.getHue(), copied.getHue());
        QCOMPARE(inPlace.getSaturation(), copied.getSaturation());
        for (int i = 0; i < QKvlColor::ComponentCount; ++i)
            QCOMPARE(inPlace.isComponentSet(i), copied.isComponentSet(i));
    }

    void applyColor()
    {
        // An empty colour becomes a copy.
        QKvlColor empty;
        const QKvlColor blue(QColor(0, 0, 255));
        empty.applyColor(blue);
        QCOMPARE(empty, blue);

        // A set colour mixes the other in.
        QKvlColor red;
        red.setComponent(QKvlColor::Red, 1.0f);
        QKvlColor halfBlue;
        halfBlue.setComponent(QKvlColor::Blue, 1.0f);
        halfBlue.setComponent(QKvlColor::Intensity, 0.5f);
        red.applyColor(halfBlue);
        // The same rule as in mixWith: blue arrives weighted by the intensity of 0.5, and red
        // stays because the other colour does not set it.
        QVERIFY(near(red.getComponent(QKvlColor::Blue), 0.5));
        QVERIFY(near(red.getComponent(QKvlColor::Red), 1.0));

        // A hue/saturation edit replaces red, green and blue.
        QKvlColor target;
        target.setRgb(1.0f, 0.0f, 0.0f);
        target.setComponent(QKvlColor::White, 0.3f);
        QKvlColor edit;
        edit.setHueSaturation(1.0 / 3.0, -1.0); // hue only: keep the target's saturation
        target.applyColor(edit);
        QCOMPARE(target.getRepresentation(), 2);
        QVERIFY(near(target.getHue(), 1.0 / 3.0));
        // Saturation refreshed from the display colour (255, 77, 77) first.
        QVERIFY(near(target.getSaturation(), 178.0 / 255.0, 0.003));
        // The largest channel stays at full, now in green, and the other two end at 77 / 255
        // because the saturation was kept.
        QVERIFY(near(target.getComponent(QKvlColor::Green), 1.0));
        QVERIFY(near(target.getComponent(QKvlColor::Red), 77.0 / 255.0, 0.003));
        QVERIFY(near(target.getComponent(QKvlColor::Blue), 77.0 / 255.0, 0.003));
        QVERIFY(near(target.getComponent(QKvlColor::White), 0.3));

        // A colour without components changes nothing but the representation.
        QKvlColor keep(QColor(10, 20, 30));
        QKvlColor none;
        none.setHueSaturation(-1.0, -1.0);
        // Writing a negative red sets no component but puts the representation back to 1, which is
        // what the target takes over.
        none.setComponent(QKvlColor::Red, -1.0f);
        const QString before = keep.toString();
        keep.applyColor(none);
        QCOMPARE(keep.toString(), before);
        QCOMPARE(keep.getRepresentation(), 1);
    }

    void copySharedComponents()
    {
        QKvlColor t;
        t.setComponent(QKvlColor::Red, 0.1f);
        t.setComponent(QKvlColor::Amber, 0.2f);
        QKvlColor o(QColor(0, 255, 0));
        o.setHueSaturation(0.3, -1.0); // no saturation: red, green, blue stay
        // Takes over only components that are set on both sides: red becomes 0, green is not added
        // to the target, and amber stays because the other colour has none. Hue and representation
        // come along once something was shared.
        t.copySharedComponents(o);
        QCOMPARE(t.getComponent(QKvlColor::Red), 0.0f);
        QVERIFY(t.isComponentSet(QKvlColor::Red));
        QVERIFY(!t.isComponentSet(QKvlColor::Green));
        QCOMPARE(t.getComponent(QKvlColor::Amber), 0.2f);
        QCOMPARE(t.getHue(), 0.3);
        QCOMPARE(t.getSaturation(), -1.0);
        QCOMPARE(t.getRepresentation(), 2);

        QKvlColor untouched;
        untouched.setComponent(QKvlColor::UltraViolet, 0.5f);
        untouched.copySharedComponents(o);
        QCOMPARE(untouched.getHue(), 0.0); // nothing shared: hue kept
        // The representation is taken over even when no component is shared, while the hue is not.
        QCOMPARE(untouched.getRepresentation(), 2);
    }

    void applyOffset_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("offset");
        QTest::addColumn<float>("expected");
        // An offset of 0.5 is neutral and the distance from it is added: 0.5 + (0.7 - 0.5) = 0.7.
        QTest::newRow("up") << 0.5f << 0.7f << 0.7f;
        QTest::newRow("down") << 0.5f << 0.2f << 0.2f;
        QTest::newRow("centre keeps") << 0.3f << 0.5f << 0.3f;
        // 0.1 + (0.1 - 0.5) = -0.3. The component stays set, although setComponent would take a
        // negative value as unset, so a later offset can bring it back.
        QTest::newRow("below 0 is kept") << 0.1f << 0.1f << -0.3f;
        QTest::newRow("above 1 is kept") << 0.9f << 1.0f << 1.4f;
    }
    void applyOffset()
    {
        QFETCH(float, value);
        QFETCH(float, offset);
        QFETCH(float, expected);
        QKvlColor t;
        t.setComponent(QKvlColor::Red, value);
        QKvlColor o;
        o.setComponent(QKvlColor::Red, offset);
        o.setComponent(QKvlColor::Blue, 0.75f); // unset in t: stored 0, so applied
        t.applyOffset(o);
        QVERIFY(t.isComponentSet(QKvlColor::Red));
        QVERIFY(near(t.getComponent(QKvlColor::Red), expected));
        QVERIFY(t.isComponentSet(QKvlColor::Blue));
        QVERIFY(near(t.getComponent(QKvlColor::Blue), 0.25));
        QCOMPARE(t.getRepresentation(), 1);
    }

    void saturate_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QRgb>("expected");
        // (255, 127, 127): saturation 128.
        QTest::newRow("full") << 1.0 << qRgb(255, 0, 0);
        // The brightness stays at its largest channel, 255, so taking the saturation out gives
        // white and not a middle grey.
        QTest::newRow("grey") << -1.0 << qRgb(255, 255, 255);
        QTest::newRow("unchanged") << 0.0 << qRgb(255, 127, 127);
        // A factor beyond the range of -1 to 1 acts like the nearest end of it.
        QTest::newRow("beyond range") << 3.0 << qRgb(255, 0, 0);
    }
    void saturate()
    {
        QFETCH(double, x);
        QFETCH(QRgb, expected);
        QKvlColor c;
        c.setRgb(1.0f, 0.5f, 0.5f);
        c.saturate(x);
        QCOMPARE(c.getComponent255(QKvlColor::Red), qRed(expected));
        // The hue and saturation steps work on rounded values, so the channels may be off by one
        // 8-bit step.
        QVERIFY(std::abs(int(qRound(c.getComponent(QKvlColor::Green) * 255)) - qGreen(expected)) <= 1);
        QVERIFY(std::abs(int(qRound(c.getComponent(QKvlColor::Blue) * 255)) - qBlue(expected)) <= 1);
    }

    void subtractiveMix()
    {
        // Works like filters laid over each other: yellow lets red and green through, cyan green
        // and blue, and what passes both is green. The alpha is combined in the same way, as the
        // second mix shows.
        const QColor mix = QKvlColor::subtractiveMix(QColor(255, 255, 0), QColor(0, 255, 255));
        QCOMPARE(mix, QColor(0, 255, 0));
        const QColor dark = QKvlColor::subtractiveMix(QColor(128, 0, 0, 128), QColor(255, 0, 0, 255));
        QCOMPARE(dark.red(), 128);
        QCOMPARE(dark.alpha(), 128);
    }

    void palettePixmap()
    {
        const QList<QKvlColor> colors{QKvlColor(QColor(255, 0, 0)), QKvlColor(QColor(0, 255, 0)),
                                      QKvlColor(QColor(0, 0, 255))};
        const QImage image = QKvlColor::palettePixmap(colors).toImage();
        QCOMPARE(image.size(), QSize(100, 10));
        QCOMPARE(image.pixelColor(0, 5), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(32, 9), QColor(255, 0, 0));
        // 100 columns over 3 colours are 33 each in whole numbers, so the strips start at 0, 33
        // and 66.
        QCOMPARE(image.pixelColor(33, 0), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(66, 5), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(99, 5).alpha(), 0); // 3 x 33 leaves the last column empty

        // An empty list must not divide the width by zero; it gives a transparent image of the
        // same size.
        const QImage empty = QKvlColor::palettePixmap({}).toImage();
        QCOMPARE(empty.size(), QSize(100, 10));
        QCOMPARE(empty.pixelColor(50, 5).alpha(), 0);
    }

    void streamForm()
    {
        QKvlColor c;
        c.setComponent(QKvlColor::Red, 1.0f);
        c.setComponent(QKvlColor::White, 0.5f);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << c;
        }
        // Big-endian half floats: 1.0 = 3C00, 0.5 = 3800, unset = -1.0 = BC00.
        QCOMPARE(bytes.toHex(), QByteArray("3c00bc00bc00bc00bc003800bc00bc00bc00"));

        QKvlColor read;
        // Sets a hue before reading, to show that the stream replaces the components and leaves
        // the hue as it was.
        read.setHueSaturation(0.7, 0.7);
        QDataStream in(bytes);
        in >> read;
        QCOMPARE(read, c);
        QCOMPARE(read.getHue(), 0.7); // not part of the stream form
    }

    void streamLittleEndian()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << QKvlColor(QColor(255, 0, 0));
        // The half floats follow the byte order of the stream: 3C00 for red is written as 00 3c.
        // Green is set to 0, hence 0000 and not the mark for unset.
        QCOMPARE(bytes.left(4).toHex(), QByteArray("003c0000"));
    }

    // Components read from a file lie in 0..1 whatever the file says: huge
    // values overflowed the integer conversions, and a value above 1 shrank
    // (divided by 255 as an old 0-255 value) on every save and load.
    void textComponentsClampedOnReading_data()
    {
        QTest::addColumn<QString>("red"); // first field of the text form
        QTest::addColumn<float>("expected");
        QTest::newRow("0-255 value") << "255" << 1.0f;
        // 300 / 255 is above 1 and is held there.
        QTest::newRow("above 255") << "300" << 1.0f;
        QTest::newRow("huge") << "3e38" << 1.0f;
        QTest::newRow("beyond float") << "1e300" << 0.0f; // not a float: 0
        QTest::newRow("negative") << "-5" << 0.0f;
        QTest::newRow("half of 255") << "127.5" << 0.5f;
        QTest::newRow("fraction") << "0.25" << 0.25f;
    }
    void textComponentsClampedOnReading()
    {
        QFETCH(QString, red);
        QFETCH(float, expected);
        // The other fields are fixed: green and blue set to 0 and intensity to 1, so red is what
        // varies.
        const QKvlColor read(red + QStringLiteral("/0/0/0/0/0/0/0/1/1/1/1/0/0/0/0/0/1"));
        QVERIFY2(near(read.getComponent(QKvlColor::Red), expected), qPrintable(QString::number(read.getComponent(0))));
        QVERIFY(read.getComponent255(QKvlColor::Red) >= 0 && read.getComponent255(QKvlColor::Red) <= 255);
        QVERIFY(read.getComponent16(QKvlColor::Red) >= 0 && read.getComponent16(QKvlColor::Red) <= 65535);
        // Saving and loading again changes nothing.
        const QKvlColor once(read.toString());
        const QKvlColor twice(once.toString());
        QCOMPARE(once.getComponent(QKvlColor::Red), read.getComponent(QKvlColor::Red));
        QCOMPARE(twice, once);
    }

    void componentAboveOneKeepsItsValueThroughSaves()
    {
        // Sums and offsets may leave 0..1 in memory; the saved text holds the
        // value at full, which stays full on every later load.
        const QKvlColor sum = QKvlColor(1.0f, 0.5f, 0.0f, 1.0f) + QKvlColor(0.5f, 0.0f, 0.0f, 0.0f);
        QCOMPARE(sum.getComponent(QKvlColor::Red), 1.5f);
        QCOMPARE(sum.getComponent255(QKvlColor::Red), 255);
        // 1.5 written as it is would come back as 1.5 / 255, almost dark. The text holds 1
        // instead.
        QKvlColor loaded(sum.toString());
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(loaded.getComponent(QKvlColor::Red), 1.0f);
            QCOMPARE(loaded.getComponent(QKvlColor::Green), 0.5f);
            loaded = QKvlColor(loaded.toString());
        }
    }

    void integerConversionsStayInRange_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("steps255");
        QTest::addColumn<int>("steps16");
        // Converting a float beyond the range of int is undefined in C++, so the value has to be
        // held to 0-1 before the conversion and not after it.
        QTest::newRow("huge") << 3e38f << 255 << 65535;
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 255 << 65535;
        QTest::newRow("negative") << -1e30f << 0 << 0;
        QTest::newRow("one") << 1.0f << 255 << 65535;
        QTest::newRow("half") << 0.5f << 127 << 32767;
    }
    void integerConversionsStayInRange()
    {
        QFETCH(float, value);
        QFETCH(int, steps255);
        QFETCH(int, steps16);
        // The four-value constructor stores what it is given.
        const QKvlColor c(value, 0.0f, 0.0f, value);
        QCOMPARE(c.getComponent255(QKvlColor::Red), steps255);
        QCOMPARE(c.getComponent16(QKvlColor::Red), steps16);
        // The intensity has a path of its own in the getters, because an unset one counts as full,
        // so it is checked too.
        QCOMPARE(c.getComponent255(QKvlColor::Intensity), steps255);
    }

    void streamComponentsClampedOnReading_data()
    {
        QTest::addColumn<QByteArray>("half"); // red as a big-endian half float
        QTest::addColumn<bool>("set");
        QTest::addColumn<float>("expected");
        QTest::newRow("largest half") << QByteArray("7bff") << true << 1.0f;
        QTest::newRow("infinity") << QByteArray("7c00") << true << 1.0f;
        // The stream knows no 0-255 scale: 2.0 is held to 1, while the text form would divide it
        // by 255.
        QTest::newRow("two") << QByteArray("4000") << true << 1.0f;
        QTest::newRow("half") << QByteArray("3800") << true << 0.5f;
        // NaN and negative infinity read as unset, like the -1 that marks a missing component.
        QTest::newRow("NaN") << QByteArray("7e00") << false << 0.0f;
        QTest::newRow("minus infinity") << QByteArray("fc00") << false << 0.0f;
    }
    void streamComponentsClampedOnReading()
    {
        QFETCH(QByteArray, half);
        QFETCH(bool, set);
        QFETCH(float, expected);
        // One half float for red and eight times -1, the mark for unset, make up the 18 bytes of a
        // colour.
        const QByteArray bytes = QByteArray::fromHex(half + QByteArray("bc00").repeated(8));
        QKvlColor read;
        QDataStream in(bytes);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read.isComponentSet(QKvlColor::Red), set);
        QCOMPARE(read.getComponent(QKvlColor::Red), expected);
        QVERIFY(read.getComponent255(QKvlColor::Red) <= 255);
        // Written and read again, the step data holds the same colour.
        QByteArray again;
        {
            QDataStream out(&again, QIODevice::WriteOnly);
            out << read;
        }
        QKvlColor reread;
        QDataStream in2(again);
        in2 >> reread;
        QCOMPARE(reread, read);
    }

    void streamShortInputLosesNothing()
    {
        QKvlColor c(QColor(0, 0, 255));
        const QString before = c.toString();
        // Four bytes are two of the nine half floats. The colour may be changed only after all
        // nine were read, or it would be left with a mixture of old and new components.
        QDataStream in(QByteArray::fromHex("3c00bc00"));
        in >> c;
        QCOMPARE(in.status(), QDataStream::ReadPastEnd);
        QCOMPARE(c.toString(), before);
    }

    void metaType()
    {
        const QVariant v = QVariant::fromValue(QKvlColor(QColor(1, 2, 3)));
        QCOMPARE(v.value<QKvlColor>(), QKvlColor(QColor(1, 2, 3)));
    }
};

// palettePixmap makes a QPixmap, which needs a GUI application object, so this test cannot run
// without one.
QTEST_MAIN(tst_QKvlColor)
#include "tst_QKvlColor.moc"
