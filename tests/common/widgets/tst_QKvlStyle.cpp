/*
 * Checks what QKvlStyle supplies to an application: scaled sizes, colours and palette, the style
 * sheet made from a template, standard icons, and glyph pictures drawn from SVG resources or an
 * icon font. Nearly all tests share the one style that kitTestStyle returns, so a setting made in
 * one test is still there in the next unless it is reset. Pictures are checked pixel by pixel,
 * often against an image the test renders itself.
 */
#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QStyleOptionRubberBand>
#include <QSvgRenderer>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "KitTestSupport.h"

class tst_QKvlStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    // Runs before each test function and each data row, so a scale factor set in one does not
    // reach the next. The style sheet template and its values are not reset here.
    void init() { kitTestStyle()->setScaleFactor(1.0f); }

    void scaled_data();
    void scaled();
    void colorOutsideTable();
    void styleSheetTemplate();
    void loadStyleSheet();
    void installAppliesStyleSheet();
    void svgPixmapSizes();
    void glyphPixmapShared();
    void iconFontLoads();
    void missingIconFontMessage();
    void standardPaletteEntries();
    void titleBarPixmapsTakeWindowText();
    void standardIconsAsTheBaseStyles_data();
    void standardIconsAsTheBaseStyles();
    void styleHints();
    void rubberBand();
    void colorArithmetic();
    void iconImageSizesAndTint_data();
    void iconImageSizesAndTint();
    void iconImageDrawnOnceTintedEach_data();
    void iconImageDrawnOnceTintedEach();
    void transparentIcons();
    void glyphWithoutPictureIsQuiet();
    void kitGlyphsDrawPictures_data();
    void kitGlyphsDrawPictures();
    void copyAndLockGlyphsShowTheirPictures_data();
    void copyAndLockGlyphsShowTheirPictures();
    // Last: the style it makes is the current one until it goes.
    void paletteFromColoursBeforeTheTable();
};

void tst_QKvlStyle::scaled_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("round");
    QTest::addColumn<float>("expected");
    // A rounded size does not vanish: a result that would round to 0 becomes 1, or -1 for a
    // negative value as two rows below. Zero itself counts as positive.
    QTest::newRow("0 at 1") << 1.0f << 0.0f << true << 1.0f;
    QTest::newRow("0.3 at 1") << 1.0f << 0.3f << true << 1.0f;
    QTest::newRow("-0.3 at 1") << 1.0f << -0.3f << true << -1.0f;
    // 3 * 1.5 = 4.5, and halves round upwards to 5. For -4.5 upwards means -4, not -5.
    QTest::newRow("3 at 1.5 rounded") << 1.5f << 3.0f << true << 5.0f;
    QTest::newRow("-3 at 1.5 rounded") << 1.5f << -3.0f << true << -4.0f;
    // Without rounding the plain product is returned.
    QTest::newRow("3 at 1.5 not rounded") << 1.5f << 3.0f << false << 4.5f;
    QTest::newRow("-4.5 rounds up") << 1.0f << -4.5f << true << -4.0f;
    QTest::newRow("12 at 2") << 2.0f << 12.0f << true << 24.0f;
}

void tst_QKvlStyle::scaled()
{
    QFETCH(float, factor);
    QFETCH(float, value);
    QFETCH(bool, round);
    QFETCH(float, expected);
    kitTestStyle()->setScaleFactor(factor);
    QCOMPARE(kitTestStyle()->scaled(value, round), expected);
}

void tst_QKvlStyle::colorOutsideTable()
{
    KitTestStyle *style = kitTestStyle();
    const QColor disabledText = style->standardPalette().color(QPalette::Disabled, QPalette::Text);
    // An index below the table or just past its end gives the palette's disabled text colour
    // instead of reading outside the table.
    QCOMPARE(style->color(-1), disabledText);
    QCOMPARE(style->color(style->colorCount()), disabledText);
    QCOMPARE(style->color(1), QColor(QStringLiteral("#CCCCCC")));
}

void tst_QKvlStyle::styleSheetTemplate()
{
    KitTestStyle *style = kitTestStyle();
    // Removes values left by earlier tests, since the size check below counts on starting from
    // none.
    style->clearStyleSheetValues();
    style->setStyleSheetTemplate(QStringLiteral("QWidget{border:%X%; width:50%;} QLabel{color:%nokey%;}"));
    // The key is written in lower case and the template has %X%: keys are matched without regard
    // to case.
    style->setStyleSheetValue(QStringLiteral("%x%"), QStringLiteral("1px"));
    // An empty key is not stored, so one value remains.
    style->setStyleSheetValue(QString(), QStringLiteral("ignored"));
    QCOMPARE(style->styleSheetValues().size(), 1);
    // Percent signs left after the replacement are dropped, so an unknown key shrinks to its bare
    // name. This also hits real percentages: 50% comes out as 50.
    QCOMPARE(style->resolvedStyleSheet(), QStringLiteral("QWidget{border:1px; width:50;} QLabel{color:nokey;}"));
    style->removeStyleSheetValue(QStringLiteral("%x%"));
    QVERIFY(style->styleSheetValues().isEmpty());
}

void tst_QKvlStyle::loadStyleSheet()
{
    KitTestStyle *style = kitTestStyle();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("style.css"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The accented letter takes two bytes in UTF-8, so the comparison below fails if the file is
    // read in another encoding.
    file.write(QStringLiteral("QLabel{color:%TEXT%;} /* é */").toUtf8());
    // Closing writes out the buffered text before the style opens the same file.
    file.close();
    QVERIFY(style->loadStyleSheet(path));
    QCOMPARE(style->styleSheetTemplate(), QStringLiteral("QLabel{color:%TEXT%;} /* é */"));
    QVERIFY(!style->loadStyleSheet(dir.filePath(QStringLiteral("missing.css"))));
    // A failed load clears the template rather than keeping the one loaded before.
    QVERIFY(style->styleSheetTemplate().isEmpty());
}

void tst_QKvlStyle::installAppliesStyleSheet()
{
    KitTestStyle *style = kitTestStyle();
    style->clearStyleSheetValues();
    style->setStyleSheetTemplate(QStringLiteral("QLabel{color:%TEXT%;}"));
    style->setStyleSheetValue(QStringLiteral("%TEXT%"), QStringLiteral("#123456"));
    QWidget window;
    QVERIFY(QKvlStyle::install(style, &window));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel{color:#123456;}"));
    // An empty template leaves the application style sheet alone.
    style->setStyleSheetTemplate(QString());
    // A null window is accepted, and installing still succeeds with nothing to apply.
    QVERIFY(QKvlStyle::install(style, nullptr));
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel{color:#123456;}"));
    // The application style sheet is global, so it is cleared before the tests that follow.
    qApp->setStyleSheet(QString());
}

void tst_QKvlStyle::svgPixmapSizes()
{
    KitTestStyle *style = kitTestStyle();
    const QString path = QStringLiteral(":/Icons/12_add");
    QCOMPARE(style->svgSize(path), QSize(12, 12));
    style->setScaleFactor(2.0f);
    // No size is asked for, so the picture's own 12 pixels times the factor 2 give 24.
    QPixmap doubled = style->svgPixmap(path, QColor(), QSize(), 1.0f);
    QCOMPARE(doubled.size(), QSize(24, 24));
    // The device pixel ratio multiplies once more: 12 * 2 * 2 = 48 real pixels, marked with ratio
    // 2 so that they still cover 24.
    QPixmap retina = style->svgPixmap(path, QColor(), QSize(), 2.0f);
    QCOMPARE(retina.size(), QSize(48, 48));
    QCOMPARE(retina.devicePixelRatio(), 2.0);
    style->setScaleFactor(1.0f);
    // A requested size keeps the aspect ratio; the colour tints every painted pixel.
    QPixmap red = style->svgPixmap(path, Qt::red, QSize(30, 20), 1.0f);
    // The picture is square, so the smaller side of 30 x 20 decides.
    QCOMPARE(red.size(), QSize(20, 20));
    const QImage image = red.toImage();
    const QColor centre = image.pixelColor(10, 10);
    QCOMPARE(centre.red(), 255);
    QCOMPARE(centre.green(), 0);
    // Tinting must leave the empty corner transparent and not fill the whole rectangle.
    QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
    QVERIFY(style->svgPixmap(QStringLiteral(":/Icons/none"), Qt::red, QSize(), 1.0f).isNull());
}

void tst_QKvlStyle::glyphPixmapShared()
{
    KitTestStyle *style = kitTestStyle();
    const QPixmap &first = style->glyphPixmap(0xf00c, QSize(20, 20), Qt::black);
    // Copied before the next call, because that call draws over the pixmap first refers to.
    const QImage firstImage = first.toImage();
    const QPixmap &second = style->glyphPixmap(0xf00d, QSize(20, 20), Qt::black);
    // glyphPixmap returns a reference to one shared pixmap. A caller who needs the picture longer
    // must copy it before the next request.
    QCOMPARE(&first, &second);
    QVERIFY(second.toImage() != firstImage);
    // The static function uses the same pixmap, so first now has the new size of 16.
    QCOMPARE(&QKvlStyle::staticGlyphPixmap(0xf00c, QSize(16, 16), Qt::black), &first);
    QCOMPARE(first.size(), QSize(16, 16));
}

void tst_QKvlStyle::iconFontLoads()
{
    KitTestStyle *style = kitTestStyle();
    QFont *font = style->iconFont(14);
    QVERIFY(font);
    QCOMPARE(font->pixelSize(), 14);
    QVERIFY(font->family().contains(QStringLiteral("awesome"), Qt::CaseInsensitive));
    // Fonts are kept per pixel size: asking for 14 again returns the same pointer, while 15 gets a
    // font of its own.
    QCOMPARE(style->iconFont(14), font);
    QVERIFY(style->iconFont(15) != font);
}

void tst_QKvlStyle::missingIconFontMessage()
{
    QString error;
    // Failure shows as an empty family name, with the reason and the path written to the error
    // string.
    QVERIFY(QKvlStyle::registerIconFont(QStringLiteral(":/fonts/missing"), &error).isEmpty());
    QCOMPARE(error, QStringLiteral("Failed to load the icons font :/fonts/missing !"));
    QVERIFY(!QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error).isEmpty());
}

void tst_QKvlStyle::standardPaletteEntries()
{
    const QPalette p = kitTestStyle()->standardPalette();
    // Window is fully transparent while Base below is opaque black; the alpha is part of the
    // comparison.
    QCOMPARE(p.color(QPalette::Active, QPalette::Window), QColor(0, 0, 0, 0));
    QCOMPARE(p.color(QPalette::Active, QPalette::Base), QColor(0, 0, 0, 255));
    QCOMPARE(p.color(QPalette::Active, QPalette::Text), QColor(255, 255, 255));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), QColor(60, 60, 60));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Light), QColor(0, 0, 0, 0));
    // Inactive text takes the grey of disabled text, not the white of the active group.
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Text), QColor(60, 60, 60));
    QCOMPARE(p.color(QPalette::Active, QPalette::Highlight), QColor(75, 75, 75));
}

void tst_QKvlStyle::titleBarPixmapsTakeWindowText()
{
    KitTestStyle *style = kitTestStyle();
    const QColor text = style->standardPalette().color(QPalette::Active, QPalette::WindowText);
    for (QStyle::StandardPixmap sp : {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
                                      QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton}) {
        // Not premultiplied, so that half-transparent edge pixels report their colour undimmed and
        // can be compared with the text colour.
        const QImage image = style->standardPixmap(sp).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(32, 32));
        int painted = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QColor c = image.pixelColor(x, y);
                // A fully transparent pixel has no meaningful colour and is left out.
                if (c.alpha() == 0)
                    continue;
                ++painted;
                QCOMPARE(c.rgb(), text.rgb());
            }
        // An empty pixmap would pass the loop without one comparison, so some pixels must have
        // been painted.
        QVERIFY(painted > 10);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }
}

void tst_QKvlStyle::standardIconsAsTheBaseStyles_data()
{
    QTest::addColumn<int>("pixmap");
    QTest::addColumn<int>("direction"); // -1: no option
    QTest::addColumn<bool>("shared");
    const struct
    {
        QStyle::StandardPixmap pixmap;
        const char *name;
        // True where two calls must return the very same icon, false where two calls give separate
        // icons with equal pictures.
        bool shared;
    } pixmaps[] = {
        {QStyle::SP_TitleBarNormalButton, "dock float", true},
        {QStyle::SP_TitleBarCloseButton, "dock close", true},
        {QStyle::SP_ToolBarHorizontalExtensionButton, "tool bar extension h", true},
        {QStyle::SP_ToolBarVerticalExtensionButton, "tool bar extension v", true},
        {QStyle::SP_MessageBoxWarning, "message box warning", false},
        {QStyle::SP_ArrowBack, "arrow back", false},
    };
    // Three rows for each pixmap: no option, left to right and right to left. An arrow, for one,
    // may depend on the direction.
    for (const auto &p : pixmaps) {
        QTest::addRow("%s, no option", p.name) << int(p.pixmap) << -1 << p.shared;
        QTest::addRow("%s, left to right", p.name) << int(p.pixmap) << int(Qt::LeftToRight) << p.shared;
        QTest::addRow("%s, right to left", p.name) << int(p.pixmap) << int(Qt::RightToLeft) << p.shared;
    }
}

void tst_QKvlStyle::standardIconsAsTheBaseStyles()
{
    QFETCH(int, pixmap);
    QFETCH(int, direction);
    QFETCH(bool, shared);
    KitTestStyle *style = kitTestStyle();
    // A plain Windows style made for the comparison; the caller owns it.
    const std::unique_ptr<QStyle> base(QKvlStyle::createWindowsStyle());
    QVERIFY(base);
    QStyleOption option;
    option.direction = Qt::LayoutDirection(direction < 0 ? Qt::LeftToRight : direction);
    // A direction of -1 passes a null option, as a caller without one would.
    const QStyleOption *given = direction < 0 ? nullptr : &option;
    const auto sp = QStyle::StandardPixmap(pixmap);

    const QIcon first = style->standardIcon(sp, given);
    const QIcon second = style->standardIcon(sp, given);
    const QIcon expected = base->standardIcon(sp, given);
    QVERIFY(!first.isNull());
    QCOMPARE(first.availableSizes(), expected.availableSizes());
    // Sizes between and beyond the usual ones are included, so that scaling is compared as well as
    // the stored pictures.
    for (int side : {10, 16, 24, 32, 48}) {
        const QImage got = first.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(got, expected.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(second.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32), got);
    }
    // The shared ones are read once: the same icon every call.
    QCOMPARE(first.cacheKey() == second.cacheKey(), shared);
}

void tst_QKvlStyle::styleHints()
{
    KitTestStyle *style = kitTestStyle();
    // The value 1 is Qt::LeftButton: a left click on the groove moves a slider straight to that
    // place.
    QCOMPARE(style->styleHint(QStyle::SH_Slider_AbsoluteSetButtons), 1);
    QCOMPARE(style->styleHint(QStyle::SH_DialogButtonLayout), 1);
    QCOMPARE(style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
    // Without an option and a place for the mask the hint is 0; with both, below, it is 1 and the
    // region is the band's whole rectangle.
    QCOMPARE(style->styleHint(QStyle::SH_RubberBand_Mask), 0);
    QStyleOptionRubberBand band;
    band.rect = QRect(2, 3, 40, 30);
    QStyleHintReturnMask mask;
    QCOMPARE(style->styleHint(QStyle::SH_RubberBand_Mask, &band, nullptr, &mask), 1);
    QCOMPARE(mask.region, QRegion(QRect(2, 3, 40, 30)));
}

void tst_QKvlStyle::rubberBand()
{
    KitTestStyle *style = kitTestStyle();
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QStyleOptionRubberBand band;
    band.rect = QRect(0, 0, 10, 10);
    band.palette.setColor(QPalette::Active, QPalette::Highlight, QColor(100, 200, 40));
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        style->drawControl(QStyle::CE_RubberBand, &band, &painter, nullptr);
    }
    // Fill: component / 2 + 110, alpha 100 for a band that is not a window.
    const QColor fill = image.pixelColor(5, 5);
    QCOMPARE(fill.alpha(), 100);
    // 100 / 2 + 110 = 160, 200 / 2 + 110 = 210 and 40 / 2 + 110 = 130. One unit either way is
    // allowed, as blending at alpha 100 rounds.
    QVERIFY(qAbs(fill.red() - 160) <= 1);
    QVERIFY(qAbs(fill.green() - 210) <= 1);
    QVERIFY(qAbs(fill.blue() - 130) <= 1);
    // Outline: the highlight made darker, drawn one pixel in from the right and bottom.
    QCOMPARE(image.pixelColor(0, 0).rgb(), QColor(100, 200, 40).darker(120).rgb());
    // The band is 10 wide, so its last pixel is 9 and the outline must not reach 10.
    QCOMPARE(image.pixelColor(9, 9).rgb(), QColor(100, 200, 40).darker(120).rgb());
    QCOMPARE(image.pixelColor(10, 10).alpha(), 0);
    // Without a rubber-band option nothing is drawn.
    QImage empty(20, 20, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    QStyleOption plain;
    plain.rect = QRect(0, 0, 10, 10);
    {
        QPainter painter(&empty);
        style->drawControl(QStyle::CE_RubberBand, &plain, &painter, nullptr);
    }
    QCOMPARE(empty.pixelColor(5, 5).alpha(), 0);
}

void tst_QKvlStyle::colorArithmetic()
{
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor mix = red * 0.5 + blue * 0.5;
    // Half of 255 is cut to 127, not rounded to 128. The alpha stays 255, so it is not the sum of
    // two cut halves, which would be 254.
    QCOMPARE(mix, QColor(127, 0, 127, 255));
}

void tst_QKvlStyle::iconImageSizesAndTint_data()
{
    QTest::addColumn<int>("glyph");
    QTest::addColumn<int>("side");
    // The image is four times the glyph's size: 12 gives 48, 16 gives 64, 20 gives 80 and 30 gives
    // 120.
    QTest::newRow("12 px glyph") << 2 << 48;
    QTest::newRow("16 px range") << 150 << 64;
    QTest::newRow("20 px glyph") << 233 << 80;
    QTest::newRow("30 px range") << 240 << 120;
    // Ids without a picture, a negative one included, still give an image of a definite size, here
    // 64 and 48.
    QTest::newRow("no entry") << 217 << 64;
    QTest::newRow("negative") << -5 << 48;
}

void tst_QKvlStyle::iconImageSizesAndTint()
{
    QFETCH(int, glyph);
    QFETCH(int, side);
    KitTestStyle *style = kitTestStyle();
    const QImage image = style->iconImage(glyph, Qt::green);
    QCOMPARE(image.size(), QSize(side, side));
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only fully opaque pixels are compared, as premultiplied storage rounds the colour of
            // the half-transparent edges.
            if (c.alpha() == 255) {
                ++painted;
                QCOMPARE(c.rgb(), QColor(Qt::green).rgb());
            }
        }
    // Something is painted exactly when the glyph has a resource, so the rows without a picture
    // must come out blank.
    QCOMPARE(painted > 0, !style->glyphResource(glyph).isEmpty());
}

void tst_QKvlStyle::iconImageDrawnOnceTintedEach_data()
{
    QTest::addColumn<int>("glyph");
    QTest::newRow("12 px glyph") << 2;
    QTest::newRow("16 px glyph") << 148;
    QTest::newRow("20 px glyph") << 233;
}

// A glyph's picture is drawn once per size and tinted for each request:
// every colour, in any order, untinted, and at another interface ratio,
// gives the picture drawing the glyph anew and tinting it gives.
void tst_QKvlStyle::iconImageDrawnOnceTintedEach()
{
    QFETCH(int, glyph);
    KitTestStyle *style = kitTestStyle();
    // Returning to 1 after 2 shows whether a picture kept from the other ratio is handed out by
    // mistake.
    for (const float ratio : {1.0f, 2.0f, 1.0f}) {
        style->setScaleFactor(ratio);
        const int side = style->glyphIconSize(glyph) * 4;
        QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QSvgRenderer renderer(style->glyphResource(glyph));
        QVERIFY(renderer.isValid());
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        QPainter painter(&drawn);
        renderer.render(&painter, QRectF(drawn.rect()));
        // The painter must be finished before drawn is copied, tinted and compared.
        painter.end();
        // An invalid colour asks for the untinted picture. Red comes again at the end, to show
        // that the tints in between left the kept picture unchanged.
        for (const QColor &colour : {QColor(Qt::red), QColor(), QColor(Qt::green), QColor(Qt::red)}) {
            const QImage expected = colour.isValid() ? QKvlStyle::tintImage(drawn, colour) : drawn;
            QCOMPARE(style->iconImage(glyph, colour), expected);
        }
    }
}

void tst_QKvlStyle::transparentIcons()
{
    KitTestStyle *style = kitTestStyle();
    // Glyph -1 means no picture; the icon is transparent but not null and still gives a pixmap of
    // the asked size.
    const QIcon none = style->icon(-1, false);
    const QImage image = none.pixmap(QSize(12, 12)).toImage();
    QCOMPARE(image.size(), QSize(12, 12));
    QCOMPARE(image.pixelColor(6, 6).alpha(), 0);
    // The first glyph is for the off state and the second for on, so this toggle is blank until it
    // is checked.
    const QIcon toggle = style->toggleIcon(-1, 89, false);
    QCOMPARE(toggle.pixmap(QSize(12, 12), QIcon::Normal, QIcon::Off).toImage().pixelColor(6, 6).alpha(), 0);
    const QImage checked = toggle.pixmap(QSize(48, 48), QIcon::Normal, QIcon::On).toImage();
    // One opaque pixel in the expected colour is enough, and both loops stop as soon as it is
    // found.
    bool anyPainted = false;
    for (int y = 0; y < checked.height() && !anyPainted; ++y)
        for (int x = 0; x < checked.width() && !anyPainted; ++x)
            anyPainted = checked.pixelColor(x, y).alpha() == 255 && checked.pixelColor(x, y).rgb() == style->color(46).rgb();
    QVERIFY(anyPainted);
    // Tinting a null image gives a null image back.
    QVERIFY(QKvlStyle::tintImage(QImage(), Qt::red).isNull());
}

namespace {
// Global because a Qt message handler is a plain function that cannot carry data of its own.
QStringList kvlStyleTestLog;
void kvlStyleTestMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Warnings and worse are kept; debug and info messages do not count as noise.
    if (type != QtDebugMsg && type != QtInfoMsg)
        kvlStyleTestLog << text;
}
} // namespace

// A glyph without a picture gives a transparent pixmap of the asked size,
// and an empty path no picture, without a file being opened (nothing is
// logged).
void tst_QKvlStyle::glyphWithoutPictureIsQuiet()
{
    KitTestStyle *style = kitTestStyle();
    QVERIFY(style->glyphResource(217).isEmpty());
    kvlStyleTestLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&kvlStyleTestMessages);
    const QPixmap none = style->iconPixmap(217, Qt::red, QSize(16, 16), 2.0f);
    const QPixmap empty = style->svgPixmap(QString(), Qt::red, QSize(16, 16), 1.0f);
    // Put back before the first check that follows: a failing check leaves the function at once
    // and would otherwise leave the test's handler installed.
    qInstallMessageHandler(previous);
    QVERIFY2(kvlStyleTestLog.isEmpty(), qPrintable(kvlStyleTestLog.join(QLatin1Char('\n'))));
    // 16 pixels at a device ratio of 2 give 32 real ones.
    QCOMPARE(none.size(), QSize(32, 32));
    QCOMPARE(none.devicePixelRatio(), 2.0);
    const QImage image = none.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y).alpha(), 0);
    // An empty path gives a null pixmap, unlike a glyph without a picture, which gives a
    // transparent one.
    QVERIFY(empty.isNull());
}

void tst_QKvlStyle::copyAndLockGlyphsShowTheirPictures_data()
{
    QTest::addColumn<int>("glyph");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<QString>("notShown");
    // The Duplicate and "Copy to" buttons (38) and the lock toggles (65).
    QTest::newRow("copy") << 38 << ":/Icons/12_copy" << ":/Icons/12_lock";
    QTest::newRow("lock") << 65 << ":/Icons/12_lock" << ":/Icons/12_copy";
}

void tst_QKvlStyle::copyAndLockGlyphsShowTheirPictures()
{
    QFETCH(int, glyph);
    QFETCH(QString, shows);
    QFETCH(QString, notShown);
    KitTestStyle *style = kitTestStyle();
    const int side = style->glyphIconSize(glyph) * 4;
    // Draws a resource on its own at four times the glyph's size, so that the result can be
    // compared with iconImage pixel for pixel.
    const auto drawn = [side](const QString &path) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QSvgRenderer renderer(path);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(image.rect()));
        return image;
    };
    const QImage picture = style->iconImage(glyph, QColor());
    QCOMPARE(picture, drawn(shows));
    // Makes sure the two pictures really differ; otherwise the comparison above would also pass
    // with the glyphs swapped.
    QVERIFY(picture != drawn(notShown));
}

void tst_QKvlStyle::kitGlyphsDrawPictures_data()
{
    QTest::addColumn<int>("glyph");
    // Every glyph id the kit has a picture for: its own controls' and the
    // ones the programs' panels and tool bars show.
    const int used[] = {0, 1, 2, 3, 10, 12, 17, 32, 33, 34, 38, 48, 55, 62, 65, 66, 69, 72, 88, 89, 92, 95, 96, 102, 104, 105, 106, 107, 108, 109, 123, 124, 125, 126, 127, 128, 130, 142, 146, 148, 149, 151, 156, 177, 212, 213, 233, 234, 235,
                        // the stand-alone views' marks
                        5, 18, 23, 30, 37, 58, 68, 70, 75, 76, 85, 86, 98, 150, 216};
    for (int glyph : used)
        QTest::addRow("glyph %d", glyph) << glyph;
}

void tst_QKvlStyle::kitGlyphsDrawPictures()
{
    QFETCH(int, glyph);
    KitTestStyle *style = kitTestStyle();
    QVERIFY(!style->glyphResource(glyph).isEmpty());
    // Both ways of asking are covered: the picture in its own colours and tinted white.
    for (const QColor &tint : {QColor(), QColor(Qt::white)}) {
        const QImage image = style->iconImage(glyph, tint);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += image.pixelColor(x, y).alpha() == 255 ? 1 : 0;
        // Asks for at least as many opaque pixels as the image is wide, for example 48 for a 12
        // pixel glyph, so a stray dot is not enough. The count is printed on failure.
        QVERIFY2(opaque >= image.width(), qPrintable(QString::number(opaque)));
    }
}

void tst_QKvlStyle::paletteFromColoursBeforeTheTable()
{
    // A style whose palette is made of its own colours, asked for it before
    // its colour table is filled, gets the fallback colour (no endless loop).
    class PaletteFromColours : public QKvlStyle
    {
    public:
        // Leaves the colour table empty, so color(0) below falls outside it and needs the
        // fallback.
        void initColors() override {}
        QPalette standardPalette() const override
        {
            QPalette palette = QKvlStyle::standardPalette();
            // The fallback for a missing colour is taken from a palette. If that were this
            // overridden one, color and standardPalette would call each other without end.
            palette.setColor(QPalette::Window, color(0));
            return palette;
        }
    };
    PaletteFromColours empty;
    // The expected colour is read through the qualified base call, which bypasses the override.
    QCOMPARE(empty.standardPalette().color(QPalette::Window),
             empty.QKvlStyle::standardPalette().color(QPalette::Disabled, QPalette::Text));
}

QTEST_MAIN(tst_QKvlStyle)
#include "tst_QKvlStyle.moc"
