/*
 * Checks picture buttons by reading back the pixels they show, for a two-state button, a
 * three-state one and the glyph buttons inside larger controls. Small helpers paint a test square,
 * sample the centre of the shown pixmap and count visible pixels. Tests change state through
 * clicks, hover events or setters and then compare colours with the style's palette or with fixed
 * values. The style and the registered enum type must be ready before the tests run, which
 * initTestCase() sees to.
 */
#include <QPainter>
#include <QtTest>

#include "KitTestSupport.h"
#include "QImageButton.h"
#include "QImageButtonTristate.h"
#include "QControlColorPaletteEditable.h"
#include "QControlParameterDirection.h"
#include "QDropDownSliderWidget.h"
#include "QSplitButton.h"
#include "QtKvlCustomTabItem.h"
#include "QtKvlCustomTabWidget.h"

#include <functional>
#include <memory>

namespace {
QImage imageButtonSquare()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first. The square then covers 4 to 11
    // in both directions, which includes the centre pixel (8, 8) of a 16 by 16 picture.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(4, 4, 8, 8, Qt::black);
    return image;
}

bool imageButtonNear(const QColor &a, const QColor &b)
{
    // Each channel may differ by up to 3, which leaves room for rounding when a picture is tinted
    // and scaled. Alpha is not compared.
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

// Pixels a user can see: at least half opaque.
int imageButtonVisiblePixels(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    int visible = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            visible += image.pixelColor(x, y).alpha() >= 128 ? 1 : 0;
    return visible;
}

using ImageButtonControlMaker = std::function<QWidget *()>;

QColor imageButtonCentre(const QImageButton &button)
{
    const QImage image = button.shownPixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

class tst_QImageButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kitTestStyle();
        // QSignalSpy stores signal arguments as QVariant and needs the enum known to the meta-type
        // system, so this has to run before tristateCycle() creates its spy.
        qRegisterMetaType<QImageButtonTristate::eState>();
    }
    void emptyButtonStillToggles();
    void spaceDoesNothing();
    void checkedPictureFollowsState();
    void hoverShowsActivePicture();
    void rotation();
    void tristateCycle_data();
    void tristateCycle();
    void tristateForbidden();
    void tristateDisabled();
    void kitControlsShowPictures_data();
    void kitControlsShowPictures();
};
// The macro must stand at global scope and before the first addColumn or QFETCH with this type,
// since both need the declaration to put the function into a QVariant.
Q_DECLARE_METATYPE(ImageButtonControlMaker)

void tst_QImageButton::emptyButtonStillToggles()
{
    // With -1 for both pictures the stored icon is null, but checking and clicking must still
    // work.
    QImageButton button(-1, -1, nullptr, false);
    QVERIFY(button.storedIcon().isNull());
    QVERIFY(button.isCheckable());
    QVERIFY(button.isFlat());
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    button.resize(20, 20);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(button.isChecked());
}

void tst_QImageButton::spaceDoesNothing()
{
    QImageButton button(2);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setFocus();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // A QAbstractButton normally clicks on the space bar; this button has to ignore it even when
    // it has the focus.
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!button.isChecked());
}

void tst_QImageButton::checkedPictureFollowsState()
{
    KitTestStyle *style = kitTestStyle();
    QImageButton button(33, 34, nullptr, false);
    button.setIconSize(QSize(12, 12));
    const QImage off = button.shownPixmap().toImage();
    button.setChecked(true);
    const QImage on = button.shownPixmap().toImage();
    QVERIFY(off != on);
    // Checked pictures take colour 46 (not selected).
    bool found = false;
    // The scan accepts fully opaque pixels only, because partly covered edge pixels may not hold
    // the exact palette colour. It stops at the first match.
    for (int y = 0; y < on.height() && !found; ++y)
        for (int x = 0; x < on.width() && !found; ++x)
            found = on.pixelColor(x, y).alpha() == 255 && on.pixelColor(x, y).rgb() == style->color(46).rgb();
    QVERIFY(found);
}

void tst_QImageButton::hoverShowsActivePicture()
{
    QImageButton button(2);
    button.setIconSize(QSize(12, 12));
    const QColor normal = imageButtonCentre(button);
    QEvent enter(QEvent::HoverEnter);
    QHoverEvent hoverEnter(QEvent::HoverEnter, QPointF(5, 5), QPointF(-1, -1));
    // The hover event is sent straight to the button, so the result does not depend on where the
    // real pointer is.
    QApplication::sendEvent(&button, &hoverEnter);
    QVERIFY(button.isHovered());
    const QColor active = imageButtonCentre(button);
    QVERIFY(imageButtonNear(active, kitTestStyle()->color(44)));
    QHoverEvent hoverLeave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(5, 5));
    QApplication::sendEvent(&button, &hoverLeave);
    QVERIFY(!button.isHovered());
    QCOMPARE(imageButtonCentre(button).rgb(), normal.rgb());
    // Colour 43 is the resting tint and 44 the hovered one. Leaving must bring back exactly the
    // pixel seen before entering.
    QVERIFY(imageButtonNear(normal, kitTestStyle()->color(43)));
}

void tst_QImageButton::rotation()
{
    QImageButtonTristate button(imageButtonSquare(), imageButtonSquare(), imageButtonSquare());
    QImage marker(16, 16, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    {
        // The inner block destroys the painter before the image is handed to the button, so
        // painting has ended by then.
        QPainter painter(&marker);
        painter.fillRect(6, 0, 4, 4, Qt::black); // a mark at the top centre
    }
    QImageButtonTristate turned(marker, marker, marker);
    turned.setRotation(90);
    const QImage image = turned.shownPixmap().toImage();
    // The mark covers x 6 to 9 and y 0 to 3. A clockwise quarter turn sends (x, y) to (15 - y, x),
    // so it lands on x 12 to 15 and y 6 to 9: (14, 8) is inside it and (8, 1) is empty.
    QCOMPARE(image.size(), QSize(16, 16));
    // A quarter turn clockwise moves the top mark to the right edge.
    QVERIFY(image.pixelColor(14, 8).alpha() > 200);
    QCOMPARE(image.pixelColor(8, 1).alpha(), 0);
    turned.setRotation(0);
    QVERIFY(turned.shownPixmap().toImage().pixelColor(8, 1).alpha() > 200);
}

void tst_QImageButton::tristateCycle_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("next");
    // Clicks run downwards through the states and wrap: 0, 2, 1, 0.
    QTest::newRow("0 to 2") << 0 << 2;
    QTest::newRow("2 to 1") << 2 << 1;
    QTest::newRow("1 to 0") << 1 << 0;
}

void tst_QImageButton::tristateCycle()
{
    QFETCH(int, start);
    QFETCH(int, next);
    QImageButtonTristate button(imageButtonSquare(), imageButtonSquare(), imageButtonSquare());
    // The button keeps its own three-valued state, so it must not be checkable as well; checked
    // has just two values.
    QVERIFY(!button.isCheckable());
    button.setState(start);
    QSignalSpy spy(&button, &QImageButtonTristate::stateTristateClicked);
    button.click();
    QCOMPARE(button.state(), next);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(spy.at(0).at(0).value<QImageButtonTristate::eState>()), next);
}

void tst_QImageButton::tristateForbidden()
{
    QImageButtonTristate button(imageButtonSquare(), imageButtonSquare(), imageButtonSquare());
    button.setTristate(false);
    button.setState(2);
    // With the third state forbidden, a request for 2 is stored as 1, and clicks then alternate
    // between 0 and 1.
    QCOMPARE(button.state(), 1);
    button.click();
    QCOMPARE(button.state(), 0);
    button.click();
    QCOMPARE(button.state(), 1);
    button.setState(0);
    // The source squares are black, so the colour read here comes from the tint chosen for the
    // state, not from the picture.
    QCOMPARE(imageButtonCentre(button).rgb(), QColor(QStringLiteral("#DA1E48")).rgb());
    button.setState(1);
    QCOMPARE(imageButtonCentre(button).rgb(), QColor(QStringLiteral("#75B71A")).rgb());
}

void tst_QImageButton::tristateDisabled()
{
    QImageButtonTristate button(imageButtonSquare(), imageButtonSquare(), imageButtonSquare());
    button.setState(2);
    QCOMPARE(imageButtonCentre(button).rgb(), QColor(QStringLiteral("#2D8CEB")).rgb());
    button.setEnabled(false);
    button.setState(0);
    // State 0 would show #DA1E48 on an enabled button. Grey here means that being disabled wins
    // over the state, also when the state changes afterwards.
    QCOMPARE(imageButtonCentre(button).rgb(), QColor(QStringLiteral("#B9B9B9")).rgb());
}

void tst_QImageButton::kitControlsShowPictures_data()
{
    // Rows hold functions instead of widgets, so a control is created inside the test that uses it
    // and can be owned there.
    QTest::addColumn<ImageButtonControlMaker>("make");
    QTest::addColumn<int>("buttons");
    QTest::newRow("palette add and remove") << ImageButtonControlMaker([]() -> QWidget * {
        auto *palette = new QControlColorPaletteEditable;
        palette->setColors({QKvlColor(Qt::red), QKvlColor(Qt::blue)});
        palette->updateColors();
        return palette;
    }) << 2;
    QTest::newRow("nine directions")
        << ImageButtonControlMaker([]() -> QWidget * { return new QControlParameterDirection; }) << 9;
    QTest::newRow("tab delete") << ImageButtonControlMaker([]() -> QWidget * {
        return new QtKvlCustomTabItem(QStringLiteral("Tab"), Qt::red);
    }) << 1;
    QTest::newRow("tab row add")
        << ImageButtonControlMaker([]() -> QWidget * { return new QtKvlCustomTabWidget(QStringLiteral("Row")); })
        << 1;
    QTest::newRow("split button arrow") << ImageButtonControlMaker([]() -> QWidget * {
        auto *button = new QSplitButton;
        button->setItems({QStringLiteral("Write project"), QStringLiteral("Write to computer")});
        return button;
    }) << 1;
    QTest::newRow("drop-down slider expand")
        << ImageButtonControlMaker([]() -> QWidget * { return new QDropDownSliderWidget; }) << 1;
}

void tst_QImageButton::kitControlsShowPictures()
{
    // Every glyph button of the kit's controls shows a picture, in both of
    // its states.
    QFETCH(ImageButtonControlMaker, make);
    QFETCH(int, buttons);
    // The pointer deletes the control, and the buttons found in it, even when a failed check
    // returns early.
    std::unique_ptr<QWidget> control(make());
    const QList<QImageButton *> found = control->findChildren<QImageButton *>();
    QCOMPARE(found.size(), buttons);
    for (QImageButton *button : found) {
        const bool checked = button->isChecked();
        // A checkable button gets two passes, with a flip after each, so both pictures are seen.
        // One that is not checkable gets a single pass, and setChecked() leaves it unchanged.
        for (int pass = 0; pass < (button->isCheckable() ? 2 : 1); ++pass) {
            QVERIFY2(imageButtonVisiblePixels(button->shownPixmap()) > 0,
                     qPrintable(QStringLiteral("button %1 of %2, %3")
                                    .arg(found.indexOf(button))
                                    .arg(found.size())
                                    .arg(button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"))));
            button->setChecked(!button->isChecked());
        }
        button->setChecked(checked);
    }
}

QTEST_MAIN(tst_QImageButton)
#include "tst_QImageButton.moc"
