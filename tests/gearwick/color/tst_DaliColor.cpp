/*
 * Checks the colour classes through their C++ setters, their Qt properties and their signals. Most
 * tests are tables: a _data slot fills the rows, and the slot of the same name runs once per row
 * on fresh objects. Rows describe colours as text that colorTestMake() turns into objects, and the
 * results are compared as text, as "r,g,b" or as signal counts. The tests share no state, so their
 * order does not matter.
 */
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

#include "ColorTestSupport.h"
#include "DaliColorCapabilities.h"

// Qt Test finds the slots by name through the meta-object, so a test and its table must keep
// matching names, X and X_data. A column fetched in X must have the name and the type given to
// addColumn() in X_data.
class TestDaliColor : public QObject
{
    Q_OBJECT

private slots:
    void newValues_data();
    void newValues();
    void kelvinToMirek_data();
    void kelvinToMirek();
    void mirekToKelvin_data();
    void mirekToKelvin();
    void cctWrites_data();
    void cctWrites();
    void cctSignals_data();
    void cctSignals();
    void renders_data();
    void renders();
    void texts_data();
    void texts();
    void xyBinary_data();
    void xyBinary();
    void xyBinaryThroughTheProperty();
    void rgbwafChannelCountWaitsForTheNextWrite();
    void rgbwafLevelsStayInRange();
    void rgbwafRgbWrites_data();
    void rgbwafRgbWrites();
    void primaryNChannels();
    void equality_data();
    void equality();
    void clonesAndCopiesEqualTheirSource_data();
    void clonesAndCopiesEqualTheirSource();
    void cctCopiesKeepBothValues_data();
    void cctCopiesKeepBothValues();
    void copyFromAnotherKindChangesNothing();
    void primaryNCopyKeepsTheChannelCount();
    void capabilities();
    void pointerTypesAreKnownByName_data();
    void pointerTypesAreKnownByName();
};

void TestDaliColor::newValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("renderAvailable");
    QTest::addColumn<QString>("render");

    QTest::newRow("mask") << "mask" << int(DaliColor::CM_MASK) << "MASK" << false << "invalid";
    QTest::newRow("no colour") << "nocolor" << int(DaliColor::CM_NO_COLOR) << "Ignored" << false << "invalid";
    QTest::newRow("colour temperature") << "cct" << int(DaliColor::CM_CCT) << "6000K" << true << "255,246,236";
    QTest::newRow("rgbwaf") << "rgbwaf" << int(DaliColor::CM_RGBWAF) << "#000000" << true << "0,0,0";
    QTest::newRow("xy") << "xy" << int(DaliColor::CM_XY) << "0.3, 0.3" << true << "255,251,255";
    // This kind has no render, so the invalid colour is the expected answer, unlike the valid
    // black of a new RGBWAF colour.
    QTest::newRow("primary n") << "primary" << int(DaliColor::CM_PRIMARY_N) << "0, 0, 0, 0, 0, 0" << false
                               << "invalid";
}

void TestDaliColor::newValues()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, renderAvailable);
    QFETCH(QString, render);

    // The objects are built directly, because colorTestMake("xy") would write 0 to both
    // coordinates and hide the default of 0.3.
    QScopedPointer<DaliColor> color;
    if (kind == QLatin1String("mask"))
        color.reset(new DaliColorMask());
    else if (kind == QLatin1String("nocolor"))
        color.reset(new DaliColorNoColor());
    else if (kind == QLatin1String("cct"))
        color.reset(new DaliColorCct());
    else if (kind == QLatin1String("rgbwaf"))
        color.reset(new DaliColorRgbwaf());
    else if (kind == QLatin1String("xy"))
        color.reset(new DaliColorXy());
    else
        color.reset(new DaliColorPrimaryN());
    QCOMPARE(int(color->getColorMode()), mode);
    QCOMPARE(color->getTextualValue(), text);
    QCOMPARE(color->isRenderAvailable(), renderAvailable);
    QCOMPARE(colorTestRgb(color->getRender()), render);
    // The same two values are read again by property name, the way QML reaches them.
    QCOMPARE(color->property("colorMode").toInt(), mode);
    QCOMPARE(color->property("textualValue").toString(), text);
}

void TestDaliColor::kelvinToMirek_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<int>("mirek");
    // The result is 1000000 / kelvin with the fraction cut off: 1000000 / 6000 = 166.67 gives 166,
    // and 1000000 / 2700 = 370.37 gives 370.
    QTest::newRow("6000 K") << 6000 << 166;
    QTest::newRow("2700 K") << 2700 << 370;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("1000000 K") << 1000000 << 1;
    // 1000000 / 15 = 66666 does not fit into 16 bits, so it is held at 65535. Zero and negative
    // input give 0 and cause no division by zero.
    QTest::newRow("15 K is beyond the scale") << 15 << 65535;
    QTest::newRow("negative") << -5 << 0;
}

void TestDaliColor::kelvinToMirek()
{
    QFETCH(int, kelvin);
    QFETCH(int, mirek);
    QCOMPARE(DaliColorCct::kelvinToMirek(kelvin), mirek);
}

void TestDaliColor::mirekToKelvin_data()
{
    QTest::addColumn<int>("mirek");
    QTest::addColumn<int>("kelvin");
    // The way back does not restore the number it came from: 6000 K is 166 mirek, but 1000000 /
    // 166 = 6024. That is why the colour temperature class holds both values.
    QTest::newRow("166 mirek") << 166 << 6024;
    QTest::newRow("370 mirek") << 370 << 2702;
    // Zero has no reciprocal and is answered like 1 mirek, with the top of the scale.
    QTest::newRow("zero") << 0 << 1000000;
    QTest::newRow("one") << 1 << 1000000;
    // 65534 and 65535 both give 15 K, so kelvin alone cannot tell them apart.
    QTest::newRow("65535 mirek") << 65535 << 15;
    QTest::newRow("65534 mirek") << 65534 << 15;
}

void TestDaliColor::mirekToKelvin()
{
    QFETCH(int, mirek);
    QFETCH(int, kelvin);
    QCOMPARE(DaliColorCct::mirekToKelvin(mirek), kelvin);
}

void TestDaliColor::cctWrites_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("mirek");
    QTest::addColumn<int>("kelvin");

    // Kelvin is accepted from 15 to 1000000 and mirek from 0 to 65535. A refused write leaves the
    // new object's 166 mirek and 6000 K as they were.
    QTest::newRow("kelvin 14 refused") << "kelvinValue" << 14 << 166 << 6000;
    QTest::newRow("kelvin 1000001 refused") << "kelvinValue" << 1000001 << 166 << 6000;
    // The value written is kept exactly and the other is derived from it: 2700 K stays 2700 with
    // 370 mirek, while writing 370 mirek below gives 2702 K.
    QTest::newRow("kelvin 2700") << "kelvinValue" << 2700 << 370 << 2700;
    QTest::newRow("kelvin 15") << "kelvinValue" << 15 << 65535 << 15;
    QTest::newRow("mirek 0") << "mirekValue" << 0 << 0 << 1000000;
    QTest::newRow("mirek 370") << "mirekValue" << 370 << 370 << 2702;
    QTest::newRow("mirek 65536 refused") << "mirekValue" << 65536 << 166 << 6000;
    QTest::newRow("mirek -1 refused") << "mirekValue" << -1 << 166 << 6000;
}

void TestDaliColor::cctWrites()
{
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(int, mirek);
    QFETCH(int, kelvin);
    DaliColorCct color;
    QSignalSpy changed(&color, &DaliColor::colorChanged);
    color.setProperty(qPrintable(property), value);
    QCOMPARE(color.getMirekValue(), mirek);
    QCOMPARE(color.getKelvinValue(), kelvin);
    QCOMPARE(color.getTextualValue(), QStringLiteral("%1K").arg(kelvin));
    // The refused rows are the ones that end on the default pair, and a refused write must not
    // announce a change.
    if (mirek == 166 && kelvin == 6000)
        QCOMPARE(changed.count(), 0);
}

// Each value has its own signal, sent when that value really changes, and colorChanged comes once
// for each of them. The last column is therefore the sum of the two before it.
void TestDaliColor::cctSignals_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("mirekSignals");
    QTest::addColumn<int>("kelvinSignals");
    QTest::addColumn<int>("colorSignals");

    // Kelvin stays 15 for mirek 65534 and 65535.
    QTest::newRow("mirek 65535 to 65534") << "mirek 65535" << "mirekValue" << 65534 << 1 << 0 << 1;
    // 6024 K is 166 mirek, and so is 6000 K.
    QTest::newRow("kelvin 6024 to 6000") << "mirek 166" << "kelvinValue" << 6000 << 0 << 1 << 1;
    // 6000 K to 2700 K also moves mirek from 166 to 370, so a single write sends colorChanged
    // twice.
    QTest::newRow("both change") << "cct 6000" << "kelvinValue" << 2700 << 1 << 1 << 2;
    QTest::newRow("same kelvin") << "cct 6000" << "kelvinValue" << 6000 << 0 << 0 << 0;
}

void TestDaliColor::cctSignals()
{
    QFETCH(QString, start);
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(int, mirekSignals);
    QFETCH(int, kelvinSignals);
    QFETCH(int, colorSignals);
    ColorTestPtr color = colorTestMake(start);
    // Writing 166 mirek to a new object changes nothing, as it already has that value, and kelvin
    // stays 6000. Setting 6024 here gives the row its real start; without it the write of 6000
    // would be no change and send no signal. It comes before the spies so that it is not counted.
    if (start == QLatin1String("mirek 166"))
        static_cast<DaliColorCct *>(color.data())->setKelvinValue(6024);
    // The pointer has the base type, which does not declare these two signals, so they are named
    // as text and looked up at run time.
    QSignalSpy mirek(color.data(), SIGNAL(mirekValueChanged()));
    QSignalSpy kelvin(color.data(), SIGNAL(kelvinValueChanged()));
    QSignalSpy changed(color.data(), &DaliColor::colorChanged);
    color->setProperty(qPrintable(property), value);
    QCOMPARE(mirek.count(), mirekSignals);
    QCOMPARE(kelvin.count(), kelvinSignals);
    QCOMPARE(changed.count(), colorSignals);
}

void TestDaliColor::renders_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("render");

    QTest::newRow("2700 K") << "cct 2700" << "255,166,87";
    QTest::newRow("6000 K") << "cct 6000" << "255,246,236";
    QTest::newRow("10000 K") << "cct 10000" << "201,218,255";
    QTest::newRow("1500 K has no blue") << "cct 1500" << "255,108,0";
    // The sRGB white point lies near 0.3127, 0.3290, so 0.3, 0.3 comes out slightly short of
    // green. The next two rows are the red and blue primaries of sRGB.
    QTest::newRow("xy 0.3 0.3") << "xy 0.3 0.3" << "255,251,255";
    QTest::newRow("xy red") << "xy 0.64 0.33" << "255,0,0";
    QTest::newRow("xy blue") << "xy 0.15 0.06" << "0,0,255";
    QTest::newRow("xy warm") << "xy 0.5 0.4" << "255,214,101";
    // Going from xy to XYZ divides by y, so y = 0 needs an answer of its own, which is black.
    QTest::newRow("xy y = 0") << "xy 0.5 0" << "0,0,0";
    QTest::newRow("red 254") << "rgbwaf 254 0 0 0 0 0" << "255,0,0";
    // White adds a third of its level to each of red, green and blue: 255 / 3 = 85. Amber adds two
    // thirds to red and one third to green: 170 and 85.
    QTest::newRow("white 254") << "rgbwaf 0 0 0 254 0 0" << "85,85,85";
    QTest::newRow("amber 254") << "rgbwaf 0 0 0 0 254 0" << "170,85,0";
    // The single channels add up to red 255 + 85 + 170 = 510, green 255 + 85 + 85 = 425 and blue
    // 255 + 85 = 340. Scaled so that the largest is 255, that is 255, 212 and 170.
    QTest::newRow("all five 254") << "rgbwaf 254 254 254 254 254 0" << "255,212,170";
    QTest::newRow("red 128 green 64") << "rgbwaf 128 64 0 0 0 0" << "128,64,0";
    QTest::newRow("free colour never counts") << "rgbwaf 0 0 0 0 0 254" << "0,0,0";
    // The ignored white adds nothing, but amber 10 still does: it lifts red above 255, and scaling
    // back leaves green at 128.
    QTest::newRow("ignored white") << "rgbwaf 254 128 0 - 10 0" << "255,128,0";
    QTest::newRow("level 255 counts as 254") << "rgbwaf 255 0 0 0 0 0" << "255,0,0";
    // White and amber lie beyond a count of three, so their levels of 254 leave the render black.
    QTest::newRow("three channels") << "rgbwaf 0 0 0 254 254 0 3" << "0,0,0";
    QTest::newRow("primary n has none") << "primary 1 2 3 4 5 6" << "invalid";
}

void TestDaliColor::renders()
{
    QFETCH(QString, color);
    QFETCH(QString, render);
    // The temporary pointer keeps the colour alive until the whole comparison has been evaluated.
    QCOMPARE(colorTestRgb(colorTestMake(color)->getRender()), render);
}

void TestDaliColor::texts_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("text");

    QTest::newRow("2700 K") << "cct 2700" << "2700K";
    QTest::newRow("mirek 370") << "mirek 370" << "2702K";
    QTest::newRow("xy") << "xy 0.64 0.33" << "0.64, 0.33";
    // At most three digits are shown and zeros are not filled in: 0.123456 reads 0.123, and 0.5
    // stays 0.5.
    QTest::newRow("xy three digits") << "xy 0.123456 0.5" << "0.123, 0.5";
    // The short HTML form appears when red, green and blue are all in use and the other channels
    // are present with level 0 or lie beyond the count. A level above 0 or an ignored channel
    // switches to the list of hexadecimal numbers without leading zeros, where "-" stands for
    // ignored.
    QTest::newRow("rgb only") << "rgbwaf 255 16 0 0 0 0" << "#FF1000";
    QTest::newRow("channel list") << "rgbwaf 254 128 0 - 10 0" << "FE, 80, 0, -, A, 0";
    QTest::newRow("white level") << "rgbwaf 1 2 3 4 0 0" << "1, 2, 3, 4, 0, 0";
    QTest::newRow("ignored red") << "rgbwaf - 2 3 0 0 0" << "-, 2, 3, 0, 0, 0";
    // The list writes level 255 as FE, while the HTML form above keeps it as FF.
    QTest::newRow("level 255 listed as FE") << "rgbwaf 255 0 0 - 0 0" << "FE, 0, 0, -, 0, 0";
    QTest::newRow("three channels rgb only") << "rgbwaf 1 2 3 0 0 0 3" << "#010203";
    QTest::newRow("three channels, red ignored") << "rgbwaf - 2 3 0 0 0 3" << "-, 2, 3";
    // The eighth word sets the count to 0, which leaves no channel to list and so an empty text.
    QTest::newRow("no channels") << "rgbwaf 1 2 3 0 0 0 0" << "";
    QTest::newRow("primary") << "primary 10 255 0 0 0 0" << "A, FF, 0, 0, 0, 0";
    QTest::newRow("primary 16-bit") << "primary 65535 1 0 0 0 0" << "FFFF, 1, 0, 0, 0, 0";
    QTest::newRow("primary two channels") << "primary 10 11 0 0 0 0 2" << "A, B";
    QTest::newRow("primary no channels") << "primary 0 0 0 0 0 0 0" << "";
}

void TestDaliColor::texts()
{
    QFETCH(QString, color);
    QFETCH(QString, text);
    QCOMPARE(colorTestMake(color)->getTextualValue(), text);
}

void TestDaliColor::xyBinary_data()
{
    QTest::addColumn<int>("binary");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("readBack");

    // The stored value is binary / 65536, and 65535 / 65536 = 0.999985 is above the limit of
    // 0.99997, so the write is refused. What reads back is the default: 0.3 * 65536 = 19660.8, cut
    // to 19660.
    QTest::newRow("65535 is beyond 0.99997") << 65535 << 0.3 << 19660;
    // 65534 / 65536 = 0.99996948 is just within the limit, which makes 65534 the largest binary
    // value accepted.
    QTest::newRow("65534") << 65534 << 0.999969482421875 << 65534;
    QTest::newRow("zero") << 0 << 0.0 << 0;
    QTest::newRow("half") << 32768 << 0.5 << 32768;
    QTest::newRow("negative") << -1 << 0.3 << 19660;
    QTest::newRow("beyond 16 bits") << 70000 << 0.3 << 19660;
}

void TestDaliColor::xyBinary()
{
    QFETCH(int, binary);
    QFETCH(double, x);
    QFETCH(int, readBack);
    DaliColorXy color;
    // This pins the default, which the refused rows rely on as their expected result.
    QCOMPARE(color.getXBinary(), 19660);
    color.setXBinary(binary);
    color.setYBinary(binary);
    QCOMPARE(color.getXDouble(), x);
    QCOMPARE(color.getYDouble(), x);
    QCOMPARE(color.getXBinary(), readBack);
    QCOMPARE(color.getYBinary(), readBack);
}

void TestDaliColor::xyBinaryThroughTheProperty()
{
    DaliColorXy color;
    QSignalSpy changed(&color, &DaliColor::colorChanged);
    // The property takes a double, and its fraction is cut before the conversion: 32768.7 becomes
    // 32768, which is exactly 0.5.
    QVERIFY(color.setProperty("xBinary", 32768.7));
    QCOMPARE(color.getXDouble(), 0.5);
    // These include values that an int cannot hold, as well as NaN and infinity, so the range has
    // to be checked before the number is converted. None of them may change the 0.5 set above.
    for (double refused : {1e12, -3.0, 65535.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        color.setProperty("xBinary", refused);
    QCOMPARE(color.getXDouble(), 0.5);
    color.setProperty("xDouble", 1.0);
    color.setProperty("yDouble", std::numeric_limits<double>::quiet_NaN());
    color.setProperty("yDouble", -0.1);
    QCOMPARE(color.getXDouble(), 0.5);
    QCOMPARE(color.getYDouble(), 0.3);
    // Of all the writes in this test the first alone took effect, so there is one signal.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(color.property("xMax").toDouble(), 0.99997);
    QCOMPARE(color.property("yMin").toDouble(), 0.0);
}

// A new channel count is announced at once and isPresent() follows it, but the text and the render
// keep their old state until the next level is written.
void TestDaliColor::rgbwafChannelCountWaitsForTheNextWrite()
{
    ColorTestPtr made = colorTestMake(QStringLiteral("rgbwaf 10 20 30 40 0 0"));
    auto *color = static_cast<DaliColorRgbwaf *>(made.data());
    const QString text = color->getTextualValue();
    const QColor render = color->getRender();
    QSignalSpy count(color, &DaliColorRgbwaf::channelCountChanged);
    QSignalSpy changed(color, &DaliColor::colorChanged);
    color->setChannelCount(3);
    QCOMPARE(count.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(color->getTextualValue(), text);
    QCOMPARE(color->getRender(), render);
    QVERIFY(!color->isPresent(3));
    // This write brings both up to date: 11, 20 and 30 are 0B, 14 and 1E in hexadecimal, and white
    // 40 no longer counts, so the short HTML form returns.
    color->setRed(11);
    QCOMPARE(color->getTextualValue(), QStringLiteral("#0B141E"));
    QCOMPARE(colorTestRgb(color->getRender()), QStringLiteral("11,20,30"));
    // The count must lie between 0 and 6; anything else is refused and leaves it at 3.
    color->setChannelCount(7);
    color->setChannelCount(-1);
    QCOMPARE(color->getChannelCount(), 3);
}

void TestDaliColor::rgbwafLevelsStayInRange()
{
    DaliColorRgbwaf color;
    QSignalSpy changed(&color, &DaliColor::colorChanged);
    // Levels run from 0 to 255 and channel numbers from 0 to 5. A write outside either range is
    // dropped without a signal.
    color.setRed(256);
    color.setGreen(-1);
    color.setLevel(6, 10);
    color.setIgnored(7, true);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(color.getRed(), 0);
    QVERIFY(color.getRgbQColor().isValid());
    color.setRed(255);
    QCOMPARE(color.getRgbQColor(), QColor(255, 0, 0));
}

void TestDaliColor::rgbwafRgbWrites_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("levels");

    // Start: red 100, green 50, blue 0, white ignored, amber 20.
    QTest::newRow("rgb colour") << "rgbQColor" << QVariant(QColor(10, 20, 30)) << "10 20 30 0 0 0";
    QTest::newRow("html code") << "rgbHtmlCode" << QVariant(QStringLiteral("#102030")) << "16 32 48 0 0 0";
    QTest::newRow("html code that is no colour") << "rgbHtmlCode" << QVariant(QStringLiteral("nonsense"))
                                                 << "100 50 0 - 20 0";
    QTest::newRow("invalid colour") << "rgbQColor" << QVariant(QColor()) << "100 50 0 - 20 0";
    // The start colour 100, 50, 0 has hue 30, full saturation and brightness 100. Hue 120 keeps
    // the other two and gives pure green of 100.
    QTest::newRow("hue") << "rgbHue" << QVariant(120) << "0 100 0 0 0 0";
    QTest::newRow("hue out of range") << "rgbHue" << QVariant(400) << "100 50 0 - 20 0";
    // Doubling the brightness from 100 to 200 doubles red and green. Saturation 0 in the next row
    // makes all three equal to the brightness of 100.
    QTest::newRow("hsv brightness") << "rgbHsvBrightness" << QVariant(200) << "200 100 0 0 0 0";
    QTest::newRow("hsv saturation") << "rgbHsvSaturation" << QVariant(0) << "100 100 100 0 0 0";
    QTest::newRow("hsl lightness") << "rgbHslLightness" << QVariant(0) << "0 0 0 0 0 0";
    QTest::newRow("hsl saturation out of range") << "rgbHslSaturation" << QVariant(300) << "100 50 0 - 20 0";
}

void TestDaliColor::rgbwafRgbWrites()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, levels);
    ColorTestPtr made = colorTestMake(QStringLiteral("rgbwaf 100 50 0 - 20 0"));
    made->setProperty(qPrintable(property), value);
    // Equality also looks at the ignored marks, so this fails if white is still ignored after a
    // successful write.
    QVERIFY(*made == *colorTestMake(QStringLiteral("rgbwaf ") + levels));
    // The HTML code has to agree with the three levels whichever property was written.
    // QColor::name() gives small letters, hence toUpper().
    QCOMPARE(made->property("rgbHtmlCode").toString(),
             QColor(made->property("red").toInt(), made->property("green").toInt(), made->property("blue").toInt())
                 .name()
                 .toUpper());
}

void TestDaliColor::primaryNChannels()
{
    DaliColorPrimaryN color;
    color.setChannelCount(3);
    QSignalSpy changed(&color, &DaliColor::colorChanged);
    // Channel 4 exists but lies beyond the count of 3: writing it does nothing, and reading it
    // gives 0. Numbers outside 0 to 5 read as -1, which tells the two cases apart.
    color.setChannel(4, 10);
    QCOMPARE(color.getChannel(4), 0);
    color.setChannel(4, 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(color.getChannel(6), -1);
    QCOMPARE(color.getChannel(-1), -1);
    color.setChannel(2, 7);
    // Primary levels are 16 bits wide, so 65536 and -2 are both refused and channel 1 stays 0.
    color.setChannel(1, 65536);
    color.setChannel(1, -2);
    QCOMPARE(color.getChannel(1), 0);
    QCOMPARE(color.getTextualValue(), QStringLiteral("0, 0, 7"));
    QSignalSpy count(&color, &DaliColorPrimaryN::channelCountChanged);
    color.setChannelCount(2);
    QCOMPARE(count.count(), 1);
    // Channel 2 was set to 7 above, but after the count drops to 2 it reads as 0, through the
    // getter and through the property.
    QCOMPARE(color.getChannel(2), 0);
    QCOMPARE(color.getTextualValue(), QStringLiteral("0, 0"));
    QCOMPARE(color.property("channel2").toInt(), 0);
    color.setProperty("channel0", 9);
    QCOMPARE(color.getChannel(0), 9);
    color.setChannelCount(7);
    QCOMPARE(color.getChannelCount(), 2);
}

void TestDaliColor::equality_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("equal");

    QTest::newRow("no colour and no colour") << "nocolor" << "nocolor" << true;
    QTest::newRow("mask and mask") << "mask" << "mask" << true;
    QTest::newRow("no colour and mask") << "nocolor" << "mask" << false;
    QTest::newRow("same temperature") << "cct 2700" << "cct 2700" << true;
    // The right side is raised to 6024 K in the test. Both sides then have 166 mirek, and kelvin
    // alone makes them unequal.
    QTest::newRow("same mirek, other kelvin") << "cct 6000" << "mirek 166" << false;
    // Both temperatures round down to 370 mirek, so this too is decided by kelvin.
    QTest::newRow("other temperature") << "cct 2700" << "cct 2701" << false;
    QTest::newRow("same xy") << "xy 0.3 0.4" << "xy 0.3 0.4" << true;
    QTest::newRow("other y") << "xy 0.3 0.4" << "xy 0.3 0.41" << false;
    QTest::newRow("same levels") << "rgbwaf 1 2 3 4 5 6" << "rgbwaf 1 2 3 4 5 6" << true;
    // The test gives the right side another level behind the ignored channel, and that must not
    // count.
    QTest::newRow("level of a channel ignored in both") << "rgbwaf 1 - 3 4 5 6" << "rgbwaf 1 - 3 4 5 6" << true;
    QTest::newRow("channel ignored in one only") << "rgbwaf 1 - 3 4 5 6" << "rgbwaf 1 2 3 4 5 6" << false;
    QTest::newRow("other level") << "rgbwaf 1 2 3 4 5 6" << "rgbwaf 1 2 3 4 5 7" << false;
    // The channels beyond the count of three hold 0 on the other side as well, so the count is the
    // one difference, and it is not compared.
    QTest::newRow("channel count not compared") << "rgbwaf 1 2 3 0 0 0 3" << "rgbwaf 1 2 3 0 0 0" << true;
    QTest::newRow("same primaries") << "primary 1 2 3 4 5 6" << "primary 1 2 3 4 5 6" << true;
    QTest::newRow("other primary") << "primary 1 2 3 4 5 6" << "primary 1 2 3 4 5 0" << false;
    QTest::newRow("primary count not compared") << "primary 1 2 0 0 0 0 2" << "primary 1 2 0 0 0 0" << true;
    QTest::newRow("kinds differ") << "cct 2700" << "xy 0.3 0.3" << false;
}

void TestDaliColor::equality()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, equal);
    ColorTestPtr a = colorTestMake(left);
    ColorTestPtr b = colorTestMake(right);
    // Green on the right becomes 99 and is then hidden again, while on the left the hidden level
    // was not written. The second condition leaves out the row where the channel is ignored on one
    // side only.
    if (left == QLatin1String("rgbwaf 1 - 3 4 5 6") && right == left) {
        // Different levels behind the ignored channel.
        static_cast<DaliColorRgbwaf *>(b.data())->setIgnored(1, false);
        static_cast<DaliColorRgbwaf *>(b.data())->setGreen(99);
        static_cast<DaliColorRgbwaf *>(b.data())->setIgnored(1, true);
    }
    if (right == QLatin1String("mirek 166"))
        static_cast<DaliColorCct *>(b.data())->setKelvinValue(6024);
    QCOMPARE(*a == *b, equal);
    // Both operators are checked, since each could go wrong without the other.
    QCOMPARE(*a != *b, !equal);
}

void TestDaliColor::clonesAndCopiesEqualTheirSource_data()
{
    QTest::addColumn<QString>("color");
    QTest::newRow("mask") << "mask";
    QTest::newRow("no colour") << "nocolor";
    QTest::newRow("colour temperature") << "cct 2700";
    QTest::newRow("mirek 370") << "mirek 370";
    QTest::newRow("mirek 0") << "mirek 0";
    QTest::newRow("mirek 65534") << "mirek 65534";
    QTest::newRow("xy") << "xy 0.123 0.456";
    QTest::newRow("rgbwaf") << "rgbwaf 254 - 3 4 255 6";
    QTest::newRow("rgbwaf three channels") << "rgbwaf 1 2 3 0 0 0 3";
    QTest::newRow("primary") << "primary 1 2 3 4 5 65535";
    QTest::newRow("primary three channels") << "primary 1 2 3 0 0 0 3";
}

// Two ways of copying are checked: clone(), which makes a new object, and copyFrom(), which fills
// an existing one of the same kind.
void TestDaliColor::clonesAndCopiesEqualTheirSource()
{
    QFETCH(QString, color);
    ColorTestPtr source = colorTestMake(color);
    // The clone has no parent and belongs to the caller, hence the scoped pointer. The equal
    // meta-objects show that it has the source's real class and not just the base.
    QScopedPointer<DaliColor> clone(source->clone());
    QVERIFY(clone.data() != source.data());
    QCOMPARE(clone->parent(), nullptr);
    QCOMPARE(clone->metaObject(), source->metaObject());
    QVERIFY(*clone == *source);
    QCOMPARE(clone->getTextualValue(), source->getTextualValue());
    QCOMPARE(clone->getRender(), source->getRender());

    // The first word alone makes a target of the same kind with other values: "cct 2700" gives
    // "cct", whose 0 K is refused, so the target starts at 6000 K.
    ColorTestPtr target = colorTestMake(color.section(QLatin1Char(' '), 0, 0));
    // copyFrom() leaves the target's channel count for primaries alone. Without this step the row
    // with three channels would compare "1, 2, 3" with a list of six.
    if (auto *primary = qobject_cast<DaliColorPrimaryN *>(target.data()))
        primary->setChannelCount(static_cast<DaliColorPrimaryN *>(source.data())->getChannelCount());
    target->copyFrom(source.data());
    QVERIFY(*target == *source);
    QCOMPARE(target->getTextualValue(), source->getTextualValue());
}

void TestDaliColor::cctCopiesKeepBothValues_data()
{
    QTest::addColumn<int>("mirek");
    QTest::addColumn<int>("kelvin");
    // These rows catch a copy that carries one value and derives the other. 0 mirek is 1000000 K,
    // which would come back as 1 mirek, and 65534 mirek is 15 K, which would come back as 65535.
    QTest::newRow("mirek 0") << 0 << 1000000;
    QTest::newRow("mirek 65534") << 65534 << 15;
    QTest::newRow("mirek 65535") << 65535 << 15;
    // A new object already has 166 mirek, so this write leaves 6000 K standing. Deriving kelvin
    // from mirek in the copy would give 6024.
    QTest::newRow("mirek 166, the default 6000 K") << 166 << 6000;
}

void TestDaliColor::cctCopiesKeepBothValues()
{
    QFETCH(int, mirek);
    QFETCH(int, kelvin);
    DaliColorCct source;
    source.setMirekValue(mirek);
    QCOMPARE(source.getKelvinValue(), kelvin);

    QScopedPointer<DaliColorCct> clone(source.clone());
    QCOMPARE(clone->getMirekValue(), mirek);
    QCOMPARE(clone->getKelvinValue(), kelvin);

    DaliColorCct copy;
    copy.copyFrom(&source);
    QCOMPARE(copy.getMirekValue(), mirek);
    QCOMPARE(copy.getKelvinValue(), kelvin);
    QCOMPARE(copy.getTextualValue(), QStringLiteral("%1K").arg(kelvin));
}

void TestDaliColor::copyFromAnotherKindChangesNothing()
{
    ColorTestPtr cct = colorTestMake(QStringLiteral("cct 2700"));
    ColorTestPtr xy = colorTestMake(QStringLiteral("xy 0.5 0.4"));
    QSignalSpy changed(cct.data(), &DaliColor::colorChanged);
    // A source of another kind and a null source are both ignored, without a signal and without
    // touching the value.
    cct->copyFrom(xy.data());
    cct->copyFrom(nullptr);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(cct->getTextualValue(), QStringLiteral("2700K"));
}

void TestDaliColor::primaryNCopyKeepsTheChannelCount()
{
    ColorTestPtr source = colorTestMake(QStringLiteral("primary 1 2 3 4 5 6"));
    ColorTestPtr target = colorTestMake(QStringLiteral("primary 0 0 0 0 0 0 3"));
    // The target keeps its count of 3 and takes the first three levels; channel 4 still reads 0
    // although the source has 5 there.
    target->copyFrom(source.data());
    QCOMPARE(static_cast<DaliColorPrimaryN *>(target.data())->getChannelCount(), 3);
    QCOMPARE(target->getTextualValue(), QStringLiteral("1, 2, 3"));
    QCOMPARE(static_cast<DaliColorPrimaryN *>(target.data())->getChannel(4), 0);
}

void TestDaliColor::capabilities()
{
    DaliColorCapabilities capabilities;
    QVERIFY(capabilities.isXyCapable());
    QVERIFY(capabilities.isTcCapable());
    QCOMPARE(capabilities.getTcColdest(), 0);
    QCOMPARE(capabilities.getTcWarmest(), 65535);
    QCOMPARE(capabilities.getNumberOfprimaries(), 6);
    QCOMPARE(capabilities.getNumberOfRgbwafChannels(), 6);

    QSignalSpy spy(&capabilities, &DaliColorCapabilities::capabilitiesChange);
    capabilities.setNumberOfRgbwafChannels(3);
    capabilities.setNumberOfRgbwafChannels(3);
    capabilities.setNumberOfRgbwafChannels(7);
    capabilities.setNumberOfprimaries(-1);
    capabilities.setTcColdest(70000);
    // One signal for five calls: the first sets 3, the second repeats it, and 7, -1 and 70000 are
    // out of range.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(capabilities.getNumberOfRgbwafChannels(), 3);

    DaliColorCapabilities other;
    other.setNumberOfRgbwafChannels(3);
    other.setTcColdest(153);
    // The two differ in the coldest limit, 153 against 0. Once neither is Tc capable the limits no
    // longer take part, and the objects compare equal.
    QVERIFY(!(other == capabilities));
    other.setTcCapable(false);
    capabilities.setTcCapable(false);
    QVERIFY(other == capabilities);

    spy.clear();
    // The copy still carries the limit over and announces it, although the objects were equal
    // before. A copyFrom() that tested equality first would lose the 153.
    capabilities.copyFrom(&other);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(capabilities.getTcColdest(), 153);
    capabilities.copyFrom(&other);
    capabilities.copyFrom(nullptr);
    QCOMPARE(spy.count(), 1);
}

void TestDaliColor::pointerTypesAreKnownByName_data()
{
    QTest::addColumn<QByteArray>("name");
    for (const char *name : {"DaliColor*", "const DaliColor*", "DaliColorMask*", "DaliColorNoColor*", "DaliColorCct*",
                             "DaliColorRgbwaf*", "DaliColorXy*", "DaliColorPrimaryN*", "ColorModesListModel*"})
        QTest::newRow(name) << QByteArray(name);
}

// A type given by name is found only if it has been registered under exactly that text, so the
// const pointer needs an entry of its own.
void TestDaliColor::pointerTypesAreKnownByName()
{
    QFETCH(QByteArray, name);
    QVERIFY(QMetaType::fromName(name).isValid());
}

// A core application is enough here, because QColor works without a window system.
QTEST_GUILESS_MAIN(TestDaliColor)
#include "tst_DaliColor.moc"
