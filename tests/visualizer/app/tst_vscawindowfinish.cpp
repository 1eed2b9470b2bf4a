// The finish of the visualizer's windows in its own style, looked at in
// pixels: selected text stands out of its highlight, check boxes and radio
// buttons show whether they are checked, slider handles show their values.
// With VSCA_SCREENSHOT_DIR set the pictures are kept there.

#include "VscaAppTestSupport.h"

#include "CLightBeamsEditor.h"
#include "CRadioButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <cmath>

using namespace VscaAppTest;

namespace {

// Saves a picture of the widget as <dir>/<name>.png, but only when the environment variable names
// a folder. The result of save() is not looked at, so these pictures have no say in whether a test
// passes.
void finishTestKeep(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("VSCA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Brightness in whole numbers from 0 to 255: the weights add up to 1000, so white gives 255, pure
// red 76 and pure blue 29. The thresholds in the tests below are on this scale.
int finishTestLuma(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// Pixels of the area whose brightness differs from the given colour's by
// more than the threshold.
int finishTestContrasting(const QImage &image, const QRect &area, QRgb against, int threshold)
{
    int n = 0;
    // Clipping keeps image.pixel() within valid coordinates. An area wholly outside the picture
    // becomes an empty rectangle, the loops do not run and the count is 0.
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            // Lighter and darker pixels both count, but a difference of exactly the threshold does
            // not.
            if (std::abs(finishTestLuma(image.pixel(x, y)) - finishTestLuma(against)) > threshold)
                ++n;
        }
    }
    return n;
}

// The colour most pixels of the area have.
QRgb finishTestCommonest(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    // Starting below zero lets the first colour win at once. Only an empty area leaves the result
    // at 0; between equal counts the winner depends on the hash's order.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

} // namespace

// Each test shows a real window, waits until it is exposed, sets a state, lets pending events run
// and only then grabs the widget into an image. The helpers above turn that image into counts,
// which are compared with loose limits rather than with stored pictures.
class tst_VscaWindowFinish : public QObject
{
    Q_OBJECT

private slots:
    void selectedTextIsReadable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line edit") << QStringLiteral("line");
        QTest::newRow("spin box") << QStringLiteral("spin");
        QTest::newRow("double spin box") << QStringLiteral("double");
    }
    void selectedTextIsReadable()
    {
        QFETCH(QString, kind);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        QLineEdit *edit = nullptr;
        QWidget *shown = nullptr;
        if (kind == QLatin1String("line")) {
            edit = new QLineEdit(QStringLiteral("WWWWWWWW"), &dialog);
            shown = edit;
        } else if (kind == QLatin1String("spin")) {
            auto *box = new QSpinBox(&dialog);
            // The range has to come first: a spin box goes up to 99 by default, and setValue()
            // would cut 88888888 down to that.
            box->setRange(0, 99999999);
            box->setValue(88888888);
            edit = box->findChild<QLineEdit *>();
            shown = box;
        } else {
            auto *box = new QDoubleSpinBox(&dialog);
            // Same order as above, since the default maximum of 99.99 would cut 8888.88.
            box->setRange(0, 99999);
            box->setValue(8888.88);
            // A spin box keeps its text in a child line edit, so all three kinds can be tested
            // through the same pointer. It is null if no such child is found, which is checked
            // before its first use.
            edit = box->findChild<QLineEdit *>();
            shown = box;
        }
        shown->setMinimumWidth(200);
        layout->addWidget(shown);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        QCoreApplication::processEvents();
        finishTestKeep(&dialog, QStringLiteral("selection-") + kind);
        // Only the line edit is grabbed, not the whole box, so the picture shares its origin with
        // edit->rect() and a spin box's buttons stay out of the count.
        const QImage image = edit->grab().toImage();
        // The selection fills the text's rectangle; the text in it must
        // stand out of the highlight.
        const QRect text = edit->rect().adjusted(4, 4, -4, -4);
        const QRgb highlight = edit->palette().color(QPalette::Highlight).rgb();
        const QColor selected = edit->palette().color(QPalette::HighlightedText);
        // First the palette alone: the two colours must be more than 100 apart. White text (255)
        // on a highlight of brightness 76 passes with 179; on one of 160 it fails with 95.
        QVERIFY2(std::abs(finishTestLuma(selected.rgb()) - finishTestLuma(highlight)) > 100,
                 qPrintable(selected.name() + QLatin1Char('/') + QColor(highlight).name()));
        // Then the painted result, because a good palette does not prove that the style uses it.
        // The four pixels cut from each side keep the frame from being counted as text.
        QVERIFY(finishTestContrasting(image, text, highlight, 100) > 20);
    }

    void checkBoxesAndRadioButtonsShowTheirState_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("check box") << QStringLiteral("check");
        QTest::newRow("radio button") << QStringLiteral("radio");
        QTest::newRow("layout button") << QStringLiteral("layout");
    }
    void checkBoxesAndRadioButtonsShowTheirState()
    {
        QFETCH(QString, kind);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        QButtonGroup group;
        QAbstractButton *button = nullptr;
        // Stays null for the check box, which needs no neighbour to be switched.
        QAbstractButton *other = nullptr;
        if (kind == QLatin1String("check")) {
            button = new QCheckBox(QStringLiteral("Always import the patch"), &dialog);
        } else if (kind == QLatin1String("radio")) {
            button = new QRadioButton(QStringLiteral("Lengths"), &dialog);
            other = new QRadioButton(QStringLiteral("Spacing"), &dialog);
        } else {
            button = new CRadioButton(59741, QStringLiteral("Line"), QString(), &group, &dialog);
            other = new CRadioButton(59742, QStringLiteral("Matrix"), QString(), &group, &dialog);
        }
        layout->addWidget(button);
        if (other)
            layout->addWidget(other);
        // With the neighbour checked first, the tested button is off in the first picture and the
        // click has to move the mark to it.
        if (other)
            other->setChecked(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        const QImage off = button->grab().toImage();
        finishTestKeep(&dialog, QStringLiteral("state-off-") + kind);
        // Eight pixels from the left edge at half height hits the indicator; a click in the empty
        // space after a short label might not count.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        // Checked before the second picture, so a click that did nothing is not mistaken for a
        // painting problem.
        QVERIFY(button->isChecked());
        QCoreApplication::processEvents();
        const QImage on = button->grab().toImage();
        finishTestKeep(&dialog, QStringLiteral("state-on-") + kind);
        // The indicator (the left 24 pixels) looks different once checked.
        const QRect indicator(0, 0, qMin(24, on.width()), on.height());
        int differing = 0;
        for (int y = 0; y < indicator.height(); ++y) {
            for (int x = 0; x < indicator.width(); ++x) {
                // Both pictures are read at the same position, which works because the button is
                // not resized between the two grabs.
                if (std::abs(finishTestLuma(on.pixel(x, y)) - finishTestLuma(off.pixel(x, y))) > 40)
                    ++differing;
            }
        }
        QVERIFY2(differing >= 8, qPrintable(QString::number(differing)));
    }

    void sliderHandlesShowTheirValues()
    {
        CLightBeamsEditor editor;
        editor.resize(400, 90);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QList<QSlider *> sliders = editor.findChildren<QSlider *>();
        // The exact count also makes sure that sliders.first() below has something to return.
        QCOMPARE(sliders.size(), 3);
        // One slider gets three digits and the others two, so handles are tried with both lengths
        // of text.
        for (QSlider *slider : sliders)
            slider->setValue(slider == sliders.first() ? 100 : 37);
        QCoreApplication::processEvents();
        finishTestKeep(&editor, QStringLiteral("slider-values"));
        for (QSlider *slider : sliders) {
            // The option is filled by hand because the slider's own initStyleOption() is
            // protected. Range, position and orientation must match the slider, or the style would
            // report the handle in a different place from where it is painted.
            QStyleOptionSlider option;
            option.initFrom(slider);
            option.orientation = slider->orientation();
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = slider->sliderPosition();
            option.sliderValue = slider->value();
            option.subControls = QStyle::SC_SliderHandle;
            const QRect handle =
                slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
            // An empty rectangle would leave no pixels to judge, so it fails here with a clear
            // cause.
            QVERIFY(!handle.isEmpty());
            const QImage image = slider->grab().toImage();
            // The fill covers more of the handle than the digits do, so the commonest colour is
            // taken as the background and no colour of the style needs to be written into the
            // test.
            const QRgb fill = finishTestCommonest(image, handle);
            // Digits drawn inside the handle, in a colour far from its fill.
            QVERIFY2(finishTestContrasting(image, handle.adjusted(3, 3, -3, -3), fill, 80) > 10,
                     qPrintable(QString::number(slider->value())));
        }
    }
};

VSCA_APP_TEST_MAIN(tst_VscaWindowFinish)
#include "tst_vscawindowfinish.moc"
