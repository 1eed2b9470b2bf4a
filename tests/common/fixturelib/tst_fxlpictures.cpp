/*
 * Checks the pictures built for presets and for wheel channels, and the motion state of a wheel.
 * One temporary library is set up before the first test, and the tests write icon files into it
 * that the presets then name by a path starting with "Merovande". Preset pictures are returned by
 * reference, and some tests compare addresses to prove that a picture is shared.
 * CFXLChannelPicture joins the slot icons into a strip and cuts a window out of it by angle; the
 * wheel state tests need neither files nor pictures.
 */
#include "FxlTestSupport.h"

#include "CFXLChannelPicture.h"
#include "CFXLPictureCache.h"
#include "CFXLPictureSlot.h"
#include "CFXLWheelState.h"

#include <QBuffer>
#include <QtTest>

using namespace FxlTest;

// QtTest calls initTestCase before the first test and cleanupTestCase after the last, so the
// library exists during every test in between.
class TestFxlPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void swatchKeyedOnWhatItShows();
    void halfColourSwatch();
    void triColourSwatch();
    void quadColourSwatch();
    void builtInIcon();
    void iconSizeOfFirstRequest();
    void iconFileBesideLibrary();
    void missingIconIsWhite();
    void slotIconFromFile();
    void missingSlotIconIsWhite();
    void goboWheel();
    void colourWheelWindow();
    void prismSlots();
    void otherChannelHasNoSlots();
    void wheelState_data();
    void wheelState();
    void wheelStateMotion();

private:
    // One library serves the whole run, and files from one test stay there for the next. Each test
    // therefore uses file names of its own.
    std::unique_ptr<TempLibrary> m_library;
};

namespace {

// Samples the middle, for example (18, 18) in a 36 pixel icon, away from edges that scaling or a
// shape may change.
QRgb centre(const QImage &image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

// Encodes a square of one colour in memory. PNG is lossless, so tests can compare exact colour
// values after loading.
QByteArray png(const QColor &color, int side = 64)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Makes a slot icon file: a PNG with a fixed offset added to each byte. The sum wraps at 256, so
// an offset of 10 would turn 250 into 4, and the loader has to subtract it the same way. The
// quint8 casts keep the result the same whether char is signed or not.
QByteArray vscag(const QColor &color)
{
    QByteArray bytes = png(color);
    for (char &b : bytes)
        b = char(quint8(quint8(b) + CFXLPictureCache::vscagOffset()));
    return bytes;
}

} // namespace

void TestFxlPictures::initTestCase()
{
    m_library = std::make_unique<TempLibrary>();
    // Slot icons and strips are checked against 36 pixels in the tests below, so the size is set
    // before any of them is made.
    CFXLPictureCache::setIconSize(36);
}

void TestFxlPictures::cleanupTestCase()
{
    m_library.reset();
}

void TestFxlPictures::swatchKeyedOnWhatItShows()
{
    auto a = std::unique_ptr<CFXLPreset>(preset(1, 0, 10, "Red"));
    a->color = QColor(255, 0, 0);
    // Same type, range and name as the first preset; only the colour differs, and that must be
    // enough for a separate picture.
    auto b = std::unique_ptr<CFXLPreset>(preset(1, 0, 10, "Red"));
    b->color = QColor(200, 0, 0);
    // Both references are read after the second picture is made, so adding a picture must not move
    // or free an earlier one.
    const QImage &ia = a->getIcon(128);
    const QImage &ib = b->getIcon(128);
    QCOMPARE(ia.size(), QSize(128, 128));
    QCOMPARE(ia.pixel(10, 10), qRgb(255, 0, 0));
    QCOMPARE(ib.pixel(10, 10), qRgb(200, 0, 0));

    // Same colours on another channel under another name: one picture.
    auto c = std::unique_ptr<CFXLPreset>(preset(1, 50, 60, "Rouge"));
    c->color = QColor(255, 0, 0);
    c->index = 4;
    // Comparing addresses shows that the picture is shared. The requested size of 16 has no
    // effect: the swatch stays 128 pixels wide.
    QCOMPARE(&c->getIcon(16), &ia);
    QCOMPARE(c->getIcon(16).size(), QSize(128, 128));
}

void TestFxlPictures::halfColourSwatch()
{
    auto p = std::unique_ptr<CFXLPreset>(preset(2, 0, 10, "Half"));
    p->color = QColor(0, 0, 255);
    p->color2 = QColor(0, 255, 0);
    const QImage &image = p->getIcon(128);
    // The border lies at half the width: column 63 is the last of the first colour, column 64 the
    // first of the second.
    QCOMPARE(image.pixel(63, 10), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(64, 10), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(127, 127), qRgb(0, 255, 0));
}

void TestFxlPictures::triColourSwatch()
{
    auto p = std::unique_ptr<CFXLPreset>(preset(43, 0, 10, "Tri"));
    p->color = QColor(255, 0, 0);
    p->color2 = QColor(0, 255, 0);
    p->color3 = QColor(0, 0, 255);
    const QImage &image = p->getIcon(128);
    // The first colour lies on the left, the second at the top right and the third at the bottom
    // centre.
    QCOMPARE(image.pixel(5, 100), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(120, 10), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(64, 120), qRgb(0, 0, 255));
    // Samples a grid of 19 by 19 points, 0 to 126 in steps of 7, to show that the three areas
    // leave no transparent gap between them.
    for (int y = 0; y < 128; y += 7)
        for (int x = 0; x < 128; x += 7)
            QCOMPARE(qAlpha(image.pixel(x, y)), 255);
}

void TestFxlPictures::quadColourSwatch()
{
    auto p = std::unique_ptr<CFXLPreset>(preset(44, 0, 10, "Quad"));
    // The four colours differ by a single step of red, so a swapped or blended quadrant changes
    // the exact value. They fill the quadrants row by row, starting at the top left.
    p->color = QColor(1, 0, 0);
    p->color2 = QColor(2, 0, 0);
    p->color3 = QColor(3, 0, 0);
    p->color4 = QColor(4, 0, 0);
    const QImage &image = p->getIcon(128);
    QCOMPARE(image.pixel(10, 10), qRgb(1, 0, 0));
    QCOMPARE(image.pixel(100, 10), qRgb(2, 0, 0));
    QCOMPARE(image.pixel(10, 100), qRgb(3, 0, 0));
    QCOMPARE(image.pixel(100, 100), qRgb(4, 0, 0));
}

void TestFxlPictures::builtInIcon()
{
    auto red = std::unique_ptr<CFXLChannel>(channel(25, "Red"));
    red->makeGeneratedPresets();
    const QImage &image = red->getPreset(0)->getIcon(48);
    QCOMPARE(image.width(), 48);
    QCOMPARE(qRed(centre(image)), 255);
    QCOMPARE(qGreen(centre(image)), 0);

    auto windows = std::unique_ptr<CFXLPreset>(preset(7, 0, 1));
    // Stored paths may use backslashes on any platform and must lead to the same picture as the
    // generated preset's icon.
    windows->icon = "Merovande\\icon\\Presets\\Color\\Red";
    QCOMPARE(centre(windows->getIcon(48)), centre(image));
}

void TestFxlPictures::iconSizeOfFirstRequest()
{
    auto p = std::unique_ptr<CFXLPreset>(preset(4, 0, 255));
    p->icon = "Merovande/icon/Presets/Dimmer/Dimmer";
    QCOMPARE(p->getIcon(32).width(), 32);
    // The first request fixes the size: asking for 64 afterwards still gives the picture made at
    // 32.
    QCOMPARE(p->getIcon(64).width(), 32);
}

void TestFxlPictures::iconFileBesideLibrary()
{
    // The file is "Lamp.png" while the preset says "lamp", so the lookup must ignore case and add
    // the extension itself.
    m_library->writeFile("icon/Custom/Lamp.png", png(QColor(10, 200, 30), 20));
    auto p = std::unique_ptr<CFXLPreset>(preset(17, 0, 255));
    p->icon = "Merovande/icon/Custom/lamp";
    const QImage &image = p->getIcon(48);
    // A picture from a file keeps its own 20 pixels and is not scaled to the requested 48.
    QCOMPARE(image.size(), QSize(20, 20));
    QCOMPARE(image.pixel(3, 3), qRgb(10, 200, 30));
}

void TestFxlPictures::missingIconIsWhite()
{
    auto p = std::unique_ptr<CFXLPreset>(preset(17, 0, 255));
    p->icon = "Merovande/icon/Custom/Missing";
    const QImage &image = p->getIcon(24);
    QCOMPARE(image.size(), QSize(24, 24));
    QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));

    // A path out of the library is never followed.
    QFile outside(m_library->parent() + "/Secret.png");
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write(png(Qt::black));
    outside.close();
    auto escape = std::unique_ptr<CFXLPreset>(preset(17, 0, 255));
    escape->icon = "Merovande/../Secret";
    QCOMPARE(escape->getIcon(24).pixel(5, 5), qRgb(255, 255, 255));
}

void TestFxlPictures::slotIconFromFile()
{
    m_library->writeFile("icon/Gobo/Star.vscag", vscag(QColor(0, 0, 250)));
    auto p = std::unique_ptr<CFXLPreset>(preset(7, 0, 255));
    p->icon = "Merovande\\icon\\Gobo\\Star";
    const QImage &image = p->getVscagIcon();
    QCOMPARE(image.size(), QSize(36, 36));
    QCOMPARE(qBlue(centre(image)), 250);
    // A second call must return the same object rather than load the file again.
    QCOMPARE(&p->getVscagIcon(), &image);
}

void TestFxlPictures::missingSlotIconIsWhite()
{
    auto p = std::unique_ptr<CFXLPreset>(preset(7, 0, 255));
    p->icon = "Merovande/icon/Gobo/None";
    // QtTest has to be told of an expected message before the call that prints it, and it fails
    // the test if the message never comes.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("CFXLPreset::getVscagIcon\\(\\) .*None.vscag.*failed !"));
    const QImage &image = p->getVscagIcon();
    QCOMPARE(image.size(), QSize(36, 36));
    QCOMPARE(centre(image), qRgb(255, 255, 255));

    // This file is found, but its bytes do not decode to an image. It ends in the same white icon
    // as a missing file.
    m_library->writeFile("icon/Gobo/Broken.vscag", "not a picture at all");
    auto broken = std::unique_ptr<CFXLPreset>(preset(7, 0, 255));
    broken->icon = "Merovande/icon/Gobo/Broken";
    QCOMPARE(centre(broken->getVscagIcon()), qRgb(255, 255, 255));
}

void TestFxlPictures::goboWheel()
{
    m_library->writeFile("icon/Wheel/g1.vscag", vscag(QColor(250, 0, 0)));
    // The type 3 preset gets no slot. The other four share the circle, 360 / 4 = 90 degrees apart.
    auto wheel = std::unique_ptr<CFXLChannel>(channel(8, "Gobo", {{preset(19, 0, 9), preset(7, 10, 19), preset(7, 20, 29),
                                                                  preset(7, 30, 39), preset(3, 40, 255)}}));
    wheel->getPreset(1)->icon = "Merovande/icon/Wheel/g1";
    CFXLChannelPicture picture(wheel.get());
    QCOMPARE(picture.kind, 1);
    QCOMPARE(picture.name, QString("Gobo"));
    // 36 characters is the length of a UUID in text form without braces.
    QCOMPARE(picture.uuid.size(), 36);
    QCOMPARE(picture.wheelSlots.size(), 4);
    QCOMPARE(picture.wheelSlots.at(1)->angle, 90.0f);
    QCOMPARE(picture.wheelSlots.at(3)->angle, 270.0f);
    // Value 25 lies in 20 to 29, the third slot, hence 2 * 90 = 180. Value 100 belongs to the
    // preset without a slot and falls back to 0.
    QCOMPARE(picture.angleForValue(25), 180.0f);
    QCOMPARE(picture.angleForValue(100), 0.0f);
    QCOMPARE(picture.strip.size(), QSize(4 * 36, 36));
    // The strip is stored twice side by side, so a window that runs past the last slot continues
    // into the first without special handling.
    QCOMPARE(picture.doubledStrip->size(), QSize(8 * 36, 36));
    // Slot 1 starts at x = 36, so this is its middle.
    QCOMPARE(qRed(picture.strip.pixel(36 + 18, 18)), 250);
}

void TestFxlPictures::colourWheelWindow()
{
    const QList<QColor> colors = {QColor(10, 0, 0), QColor(20, 0, 0), QColor(30, 0, 0), QColor(40, 0, 0)};
    QList<CFXLPreset *> presets;
    for (int i = 0; i < 4; ++i) {
        CFXLPreset *p = preset(1, i * 10, i * 10 + 9);
        p->color = colors.at(i);
        presets << p;
    }
    // Covers the remaining values but adds no slot, so the strip stays four slots wide.
    presets << preset(3, 40, 255);
    auto wheel = std::unique_ptr<CFXLChannel>(channel(5, "Colors", {presets}));
    CFXLChannelPicture picture(wheel.get());
    QCOMPARE(picture.kind, 0);
    // 4 slots of 36 pixels: 350 degrees cuts at x = 140, the last 4 columns
    // of slot 3 followed by slot 0 of the second copy.
    const QImage window = picture.imageAt(350.0f);
    QCOMPARE(window.size(), QSize(36, 36));
    QCOMPARE(window.pixel(0, 5), qRgb(40, 0, 0));
    QCOMPARE(window.pixel(3, 5), qRgb(40, 0, 0));
    QCOMPARE(window.pixel(4, 5), qRgb(10, 0, 0));
    // 90 degrees is 90 / 360 * 144 = 36 pixels, exactly where slot 1 begins.
    QCOMPARE(picture.imageAt(90.0f).pixel(0, 5), qRgb(20, 0, 0));
}

void TestFxlPictures::prismSlots()
{
    m_library->writeFile("icon/Prism/p3.vscag", vscag(QColor(0, 240, 0)));
    m_library->writeFile("icon/Prism/p5.vscag", vscag(QColor(0, 0, 240)));
    auto prism = std::unique_ptr<CFXLChannel>(channel(19, "Prism", {{preset(31, 0, 127), preset(31, 128, 255)}}));
    prism->getPreset(0)->icon = "Merovande/icon/Prism/p3";
    prism->getPreset(0)->prismType = 2;
    prism->getPreset(1)->icon = "Merovande/icon/Prism/p5";
    prism->getPreset(1)->prismType = 20;
    CFXLChannelPicture picture(prism.get());
    QCOMPARE(picture.kind, 2);
    QCOMPARE(picture.wheelSlots.size(), 2);
    QVERIFY(picture.wheelSlots.at(0)->isPrism);
    // The code is derived from the preset's prism type: type 2 gives 3, while type 20 gives 0. The
    // slot with code 0 still shows its picture in the strip.
    QCOMPARE(picture.wheelSlots.at(0)->prismCode, 3);
    QCOMPARE(picture.wheelSlots.at(1)->prismCode, 0);
    QCOMPARE(qGreen(picture.strip.pixel(18, 18)), 240);
    QCOMPARE(qBlue(picture.strip.pixel(36 + 18, 18)), 240);
}

void TestFxlPictures::otherChannelHasNoSlots()
{
    auto dimmer = std::unique_ptr<CFXLChannel>(channel(7, "D", {{preset(4, 0, 255)}}));
    // A channel that is not a wheel must give empty results everywhere: no slots, null images and
    // angle 0, even though there is no slot count to divide by.
    CFXLChannelPicture picture(dimmer.get());
    QVERIFY(picture.wheelSlots.isEmpty());
    QVERIFY(picture.strip.isNull());
    QVERIFY(picture.imageAt(10.0f).isNull());
    QCOMPARE(picture.angleForValue(10), 0.0f);
}

void TestFxlPictures::wheelState_data()
{
    // Angles are brought into the range from 0 up to but not including 360: -90 + 360 = 270, 725 -
    // 720 = 5, and a full turn becomes 0.
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("expected");
    QTest::newRow("negative") << -90.0f << 270.0f;
    QTest::newRow("over two turns") << 725.0f << 5.0f;
    QTest::newRow("full turn") << 360.0f << 0.0f;
    QTest::newRow("inside") << 12.5f << 12.5f;
}

void TestFxlPictures::wheelState()
{
    QFETCH(float, angle);
    QFETCH(float, expected);
    CFXLWheelState state(nullptr);
    state.setRotationAngle(angle);
    QCOMPARE(state.getRotationAngle(), expected);
}

void TestFxlPictures::wheelStateMotion()
{
    CFXLWheelState state(nullptr);
    QVERIFY(state.changed);
    QCOMPARE(state.maxScrollSpeed, 360.0f);
    QCOMPARE(state.shakeSpeed, 1.0f);
    // The flag starts out true, so it is cleared by hand here and again below; otherwise the
    // checks would not show what each call does.
    state.changed = false;
    // The angle is already 0, so setting it again must not report a change.
    state.setRotationAngle(0.0f);
    QVERIFY(!state.changed);
    // NaN compares unequal to every number, so it always counts as a change.
    state.setRotationAngle(std::numeric_limits<float>::quiet_NaN());
    QVERIFY(state.changed);
    state.changed = false;
    state.setPosition(10.0f);
    QVERIFY(state.changed);
    state.shakeOffset = 2.5f;
    // The shown position is the position plus the shake offset, 10 + 2.5, and the position itself
    // is left alone.
    QCOMPARE(state.getShownPosition(), 12.5f);
    state.target = 90.0f;
    state.rotationSpeed = 3.0f;
    state.scrollStep = 4.0f;
    state.shaking = true;
    state.shakePhase = 7.0f;
    // Stops all movement but keeps the shake phase and offset, so code that needs the wheel back
    // at rest has to reset those two itself.
    state.clearMotion();
    QCOMPARE(state.target, 0.0f);
    QCOMPARE(state.rotationSpeed, 0.0f);
    QCOMPARE(state.scrollStep, 0.0f);
    QVERIFY(!state.shaking);
    QCOMPARE(state.shakePhase, 7.0f);
    QCOMPARE(state.shakeOffset, 2.5f);
}

QTEST_MAIN(TestFxlPictures)
#include "tst_fxlpictures.moc"
