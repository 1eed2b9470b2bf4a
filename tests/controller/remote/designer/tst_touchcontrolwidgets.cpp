/*
 * Checks the widgets that show touch controls: colours and fonts by theme, geometry, cursors,
 * icons, and the passing of values between a control and its widget. A fixture puts one recording
 * control on a page and lets a canvas build the widget; a test then acts on one end and reads the
 * other. User input runs from the widget to the control and raises the shared receiver's update
 * counter, while state set by the app runs from the control to the widget and must leave that
 * counter alone. Theme and counter are shared by all tests, so init() resets the theme and the
 * tests compare counter differences.
 */
#include "CTouchControl.h"
#include "CTouchPage.h"
#include "QInfiniteWheel.h"
#include "QKvlColorWheel.h"
#include "QKvlDial.h"
#include "QKvlSlider.h"
#include "QPanTiltGrid.h"
#include "QTouchButtonControlWidget.h"
#include "QTouchColorWheelControlWidget.h"
#include "QTouchDialControlWidget.h"
#include "QTouchFaderControlWidget.h"
#include "QTouchInfWheelControlWidget.h"
#include "QTouchPanTiltControlWidget.h"
#include "QTouchStyle.h"

#include "TouchDesignerTestSupport.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
// A control that records the steps its widget reports.
class StepRecordingControl : public CTouchControl
{
public:
    StepRecordingControl(int type, CTouchPage *page) : CTouchControl(type, page) {}
    // Records the step and does not call the base class, so a test sees exactly what the widget
    // reported, zero steps included.
    void stateEdited(float delta) override { steps.append(delta); }
    QList<float> steps;
};

// One control of a kind on a page shown by a canvas.
struct WidgetFixture
{
    // Declared before the canvas and therefore destroyed after it: the canvas refers to the page
    // for as long as it lives.
    std::unique_ptr<CTouchPage> page;
    std::unique_ptr<TouchTestCanvas> canvas;
    // A plain pointer to the control handed to the page in the constructor; the fixture does not
    // delete it.
    StepRecordingControl *control = nullptr;
    QTouchControlWidget *widget = nullptr;

    // The control is on the page before the canvas is made, so the canvas's first control widget
    // is the one for it. An invalid size, the default, keeps the size the control type starts
    // with.
    explicit WidgetFixture(int type, const QSize &size = QSize(), bool editing = false)
    {
        page = std::make_unique<CTouchPage>(QStringLiteral("P"));
        page->setGridSize(10, 10);
        control = new StepRecordingControl(type, page.get());
        if (size.isValid())
            control->setGridSize(size);
        page->appendControl(control);
        canvas = std::make_unique<TouchTestCanvas>(page.get());
        // Set before the canvas is shown, so that the widget is already in the wanted mode when a
        // test gets it.
        canvas->setEditable(editing);
        canvas->show();
        widget = canvas->controlWidgets().first();
    }
    // Searches the whole subtree for the kit widget of the given class and gives nullptr if the
    // control has none.
    template <class T> T *hosted() const { return widget->findChild<T *>(); }
};
} // namespace

class tst_touchcontrolwidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { touchTestSetUp(); }
    // Runs before each test function and also before each data row, so a theme set by one row does
    // not reach the next.
    void init() { touchTestTheme() = 0; }

    void styleColors_data();
    void styleColors();
    void styleFonts();
    void styleInstanceIsNewest();
    void factoryAndRules_data();
    void factoryAndRules();
    void captionFallsBackToDefaultName();
    void buttonModes_data();
    void buttonModes();
    void buttonInEditModeChangesNothing();
    void buttonIcons();
    void editCursors_data();
    void editCursors();
    void faderFollowsUserAndApp();
    void appStateIsNotEchoed_data();
    void appStateIsNotEchoed();
    void wheelStepsTakeShortWay_data();
    void wheelStepsTakeShortWay();
    void dialTakesEveryColourChange();
    void kitControlsDisabledInEditMode();
};

void tst_touchcontrolwidgets::styleColors_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("color");
    // An invalid colour is the answer both without a device (theme -1) and for a role the theme
    // does not define.
    QTest::newRow("no device") << -1 << 0 << QColor();
    QTest::newRow("dark back") << 0 << 0 << QColor(Qt::black);
    QTest::newRow("light back") << 2 << 0 << QColor(Qt::white);
    QTest::newRow("minimal frame") << 1 << 2 << QColor(Qt::transparent);
    QTest::newRow("light minimal text") << 3 << 7 << QColor(QStringLiteral("#1A1A1A"));
    QTest::newRow("shadow") << 2 << 13 << QColor(QStringLiteral("#5F000000"));
    QTest::newRow("role not given") << 0 << 8 << QColor();
    // Read from the installed kit style, not written out. This works because data functions run
    // after initTestCase().
    QTest::newRow("accent") << 1 << 12 << QKvlStyle::instance()->color(90);
}

void tst_touchcontrolwidgets::styleColors()
{
    QFETCH(int, theme);
    QFETCH(int, role);
    QFETCH(QColor, color);
    touchTestTheme() = theme;
    QCOMPARE(QTouchStyle::instance()->color(role), color);
}

// Themes 1 and 3 use the lighter family for a button that is off and change to semibold when it is
// on; themes 0 and 2 use semibold in both states.
void tst_touchcontrolwidgets::styleFonts()
{
    WidgetFixture f(CTouchControl::Button);
    WidgetFixture label(CTouchControl::Label);
    for (int theme : {0, 1, 2, 3}) {
        touchTestTheme() = theme;
        const bool minimal = theme == 1 || theme == 3;
        const QString regular = minimal ? QStringLiteral("Poppins") : QStringLiteral("Poppins Semibold");
        f.control->setStateBoolean(false);
        QCOMPARE(QTouchStyle::instance()->font(f.widget).family(), regular);
        f.control->setStateBoolean(true);
        QCOMPARE(QTouchStyle::instance()->font(f.widget).family(), QStringLiteral("Poppins Semibold"));
        // A label with a full value keeps its regular font, which shows that the change to
        // semibold belongs to the button and not to any control with a state.
        label.control->setStateFraction(1.0f);
        QCOMPARE(QTouchStyle::instance()->font(label.widget).family(), regular);
    }
    // family() returns the requested name even if that font is not installed, so the checks above
    // hold on any machine; the substitute is what Qt falls back on when drawing.
    QVERIFY(QFont::substitutes(QStringLiteral("Poppins")).contains(QStringLiteral("Open Sans"), Qt::CaseInsensitive));
}

void tst_touchcontrolwidgets::styleInstanceIsNewest()
{
    QVERIFY(dynamic_cast<QTrovaPro2TouchStyle *>(QTouchStyle::instance()));
    QTouchStyle *plainAddress = nullptr;
    {
        // Constructing a style makes it the current one, and the end of this block destroys it.
        // The base class gives no colours and the default font.
        QTouchStyle plain;
        plainAddress = &plain;
        QCOMPARE(QTouchStyle::instance(), &plain);
        QCOMPARE(plain.color(0), QColor());
        QCOMPARE(plain.font(nullptr).family(), QFont().family());
    }
    // A destroyed style is never handed out: a plain one takes its place
    // until the program's style is made again.
    QTouchStyle *fallback = QTouchStyle::instance();
    QVERIFY(fallback);
    QCOMPARE(fallback->color(4), QColor());
    QVERIFY(!dynamic_cast<QTrovaPro2TouchStyle *>(fallback));
    Q_UNUSED(plainAddress);
    // Puts the program's style back, since the tests that follow run in the same process.
    touchTestInstallStyle();
    QVERIFY(dynamic_cast<QTrovaPro2TouchStyle *>(QTouchStyle::instance()));
}

// The resize modes correspond to what editCursors() sees: with 4 a control can be sized at edges
// and corners, with 1 only at corners, with 0 not at all. Button, navigation and colour button
// share one widget class but differ in mode or line count, so these depend on the control type and
// not on the class.
void tst_touchcontrolwidgets::factoryAndRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("resizeMode");
    QTest::addColumn<int>("lines");
    QTest::newRow("label") << 0 << "QTouchLabelControlWidget" << 4 << 3;
    QTest::newRow("image") << 1 << "QTouchImageControlWidget" << 4 << 1;
    QTest::newRow("button") << 2 << "QTouchButtonControlWidget" << 4 << 3;
    QTest::newRow("fader") << 3 << "QTouchFaderControlWidget" << 0 << 2;
    QTest::newRow("dial") << 4 << "QTouchDialControlWidget" << 1 << 1;
    QTest::newRow("wheel") << 5 << "QTouchInfWheelControlWidget" << 1 << 1;
    QTest::newRow("xy grid") << 6 << "QTouchPanTiltControlWidget" << 0 << 1;
    QTest::newRow("colour wheel") << 7 << "QTouchColorWheelControlWidget" << 0 << 1;
    QTest::newRow("navigation") << 8 << "QTouchButtonControlWidget" << 0 << 3;
    QTest::newRow("colour button") << 9 << "QTouchButtonControlWidget" << 0 << 1;
    // A type without a widget class of its own gets the base widget.
    QTest::newRow("other") << 12 << "QTouchControlWidget" << 0 << 1;
}

void tst_touchcontrolwidgets::factoryAndRules()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, resizeMode);
    QFETCH(int, lines);
    WidgetFixture f(type);
    QCOMPARE(f.widget->objectName(), name);
    QCOMPARE(f.widget->resizeMode(), resizeMode);
    QCOMPARE(f.widget->maxTextLines(), lines);
    const QSize size = f.control->gridSize();
    // A grid cell is 60 pixels with a gap of 6, which makes a pitch of 66 and a margin of 6. A
    // control two cells wide and one high in column 1, row 0 starts at x 72, y 6 and measures 126
    // by 60, because the gap it spans belongs to it.
    QCOMPARE(f.widget->geometry(),
             QRect(int(f.control->gridPos().x() * 66 + 6), int(f.control->gridPos().y() * 66 + 6),
                   size.width() * 60 + (size.width() - 1) * 6, size.height() * 60 + (size.height() - 1) * 6));
}

void tst_touchcontrolwidgets::captionFallsBackToDefaultName()
{
    WidgetFixture f(CTouchControl::Fader);
    QCOMPARE(f.widget->caption(), QStringLiteral("Fader"));
    // getParams() is edited as a record and written back whole, so the fields that are not touched
    // keep their values; the widget is then told to read the control again.
    CTouchControl::params record = f.control->getParams();
    record.name = QStringLiteral("Stage");
    f.control->setParams(record);
    f.widget->updateFromControl();
    QCOMPARE(f.widget->caption(), QStringLiteral("Stage"));
    QVERIFY(f.widget->isTextVisible());
    // The tooltip is empty while the caption can be read; buttonIcons() covers the opposite case.
    QVERIFY(f.widget->toolTip().isEmpty());
}

// A momentary button is on only while held, so it reports twice, at press and at release, and
// emits clicked. The other modes change at release only, which gives one update and no clicked
// signal.
void tst_touchcontrolwidgets::buttonModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("onWhilePressed");
    QTest::addColumn<bool>("onAfterRelease");
    QTest::addColumn<int>("updates");
    QTest::addColumn<int>("clicks");
    QTest::newRow("momentary") << 0 << true << false << 2 << 1;
    QTest::newRow("toggle") << 1 << false << true << 1 << 0;
    QTest::newRow("latch") << 2 << false << true << 1 << 0;
    QTest::newRow("manual") << 3 << false << true << 1 << 0;
}

void tst_touchcontrolwidgets::buttonModes()
{
    QFETCH(int, mode);
    QFETCH(bool, onWhilePressed);
    QFETCH(bool, onAfterRelease);
    QFETCH(int, updates);
    QFETCH(int, clicks);
    WidgetFixture f(CTouchControl::Button);
    CTouchControl::params record = f.control->getParams();
    record.buttonMode = mode;
    f.control->setParams(record);
    f.widget->updateFromControl();
    auto *button = qobject_cast<QTouchButtonControlWidget *>(f.widget);
    QSignalSpy clicked(button, &QTouchButtonControlWidget::clicked);
    // The receiver lives through the whole program, so only the difference from here counts.
    const int before = touchTestReceiver()->updates;
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    // Press and release are sent separately so that the state in between can be checked, on the
    // widget and on the control.
    QCOMPARE(button->isOn(), onWhilePressed);
    QCOMPARE(f.control->value() > 0.0f, onWhilePressed);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCOMPARE(button->isOn(), onAfterRelease);
    QCOMPARE(f.control->value() > 0.0f, onAfterRelease);
    QCOMPARE(touchTestReceiver()->updates - before, updates);
    QCOMPARE(clicked.count(), clicks);
    // A button has no movement to report: each update comes with a step of zero, two for momentary
    // and one for the others.
    QCOMPARE(f.control->steps, mode == 0 ? QList<float>({0.0f, 0.0f}) : QList<float>({0.0f}));
}

// While editing, a click selects the control and must neither change its value nor reach the
// receiver. Momentary and toggle are both tried, since one acts at press and the other at release.
void tst_touchcontrolwidgets::buttonInEditModeChangesNothing()
{
    for (int mode : {0, 1}) {
        WidgetFixture f(CTouchControl::Button, QSize(), true);
        CTouchControl::params record = f.control->getParams();
        record.buttonMode = mode;
        f.control->setParams(record);
        f.widget->updateFromControl();
        const int before = touchTestReceiver()->updates;
        QTest::mouseClick(f.widget, Qt::LeftButton, Qt::NoModifier, f.widget->rect().center());
        QCOMPARE(f.control->value(), 0.0f);
        QCOMPARE(touchTestReceiver()->updates, before);
        QVERIFY(f.control->isSelected());
    }
}

void tst_touchcontrolwidgets::buttonIcons()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("icon.png"));
    // Twice as wide as tall, so fitting it into a square leaves room above and below but none at
    // the sides.
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    WidgetFixture f(CTouchControl::Button, QSize(2, 2));
    auto *button = qobject_cast<QTouchButtonControlWidget *>(f.widget);
    QVERIFY(button->isTextVisible());
    f.control->setIcon(dir.filePath(QStringLiteral("missing.png")), false);
    button->updateFromControl();
    // A path that cannot be loaded leaves no icon, and the caption stays so that the button can
    // still be recognised.
    QVERIFY(button->isImageMissing());
    QVERIFY(button->isTextVisible());
    QVERIFY(button->icon().isNull());
    f.control->setIcon(picture, false);
    button->updateFromControl();
    QVERIFY(!button->isImageMissing());
    QVERIFY(!button->isTextVisible());
    // Wider than tall in a square: placed at the left, centred vertically.
    QCOMPARE(button->icon().width(), button->iconRect().width());
    QCOMPARE(button->iconPos().x(), button->iconRect().left());
    // The picture has replaced the caption, so the name moves to the tooltip.
    QCOMPARE(button->toolTip(), QStringLiteral("Button"));
}

void tst_touchcontrolwidgets::editCursors_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("cursor");
    // Positions are fractions of the widget, so the same points fit control types of different
    // default sizes.
    const QPointF tl(0.01, 0.01), br(0.99, 0.99), tr(0.99, 0.01), right(0.99, 0.5), bottom(0.5, 0.99),
        mid(0.5, 0.5);
    QTest::newRow("label top-left") << 0 << tl << int(Qt::SizeFDiagCursor);
    QTest::newRow("label bottom-right") << 0 << br << int(Qt::SizeFDiagCursor);
    QTest::newRow("label top-right") << 0 << tr << int(Qt::SizeBDiagCursor);
    QTest::newRow("label right edge") << 0 << right << int(Qt::SizeHorCursor);
    QTest::newRow("label bottom edge") << 0 << bottom << int(Qt::SizeVerCursor);
    QTest::newRow("label inside") << 0 << mid << int(Qt::SizeAllCursor);
    QTest::newRow("dial corner") << 4 << br << int(Qt::SizeFDiagCursor);
    // A dial resizes only from its corners, so its edge gives the move cursor; a fader gives it
    // even in the corner.
    QTest::newRow("dial edge") << 4 << right << int(Qt::SizeAllCursor);
    QTest::newRow("fader corner") << 3 << br << int(Qt::SizeAllCursor);
}

void tst_touchcontrolwidgets::editCursors()
{
    QFETCH(int, type);
    QFETCH(QPointF, at);
    QFETCH(int, cursor);
    WidgetFixture f(type, QSize(), true);
    // Scaled by width minus one to stay inside the widget. For a width of 126, 0.99 gives pixel
    // 123, two short of the last one.
    const QPoint p(int(at.x() * (f.widget->width() - 1)), int(at.y() * (f.widget->height() - 1)));
    // No button is held: hovering alone has to change the cursor.
    touchMouse(f.widget, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    QCOMPARE(int(f.widget->cursor().shape()), cursor);
    // After editing ends, the next move over the same point must bring back the plain arrow.
    f.canvas->setEditable(false);
    touchMouse(f.widget, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    QCOMPARE(int(f.widget->cursor().shape()), int(Qt::ArrowCursor));
}

void tst_touchcontrolwidgets::faderFollowsUserAndApp()
{
    WidgetFixture f(CTouchControl::Fader);
    auto *slider = f.widget->findChild<QKvlSlider *>(QStringLiteral("TouchControlSlider"));
    QVERIFY(slider);
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QVERIFY(slider->isEnabled());
    const int before = touchTestReceiver()->updates;
    // The slider counts to 10000 for a control value of 1.0, so 2500 becomes 0.25, reported as a
    // single update.
    slider->setValue(2500);
    QCOMPARE(f.control->value(), 0.25f);
    QCOMPARE(touchTestReceiver()->updates, before + 1);
    // The orientation follows the shape: four cells wide and one high makes the fader horizontal.
    WidgetFixture wide(CTouchControl::Fader, QSize(4, 1));
    QCOMPARE(wide.widget->findChild<QKvlSlider *>()->orientation(), Qt::Horizontal);
}

void tst_touchcontrolwidgets::appStateIsNotEchoed_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("fader") << 3;
    QTest::newRow("dial") << 4;
    QTest::newRow("wheel") << 5;
    QTest::newRow("xy grid") << 6;
    QTest::newRow("colour wheel") << 7;
    QTest::newRow("button") << 2;
}

void tst_touchcontrolwidgets::appStateIsNotEchoed()
{
    QFETCH(int, type);
    WidgetFixture f(type);
    // The app's state is set with the control's signals blocked, then the
    // control tells its widget.
    {
        // The blocker must end before updateApp() is emitted below, otherwise that signal would be
        // blocked as well and the widget would never hear of the new state.
        const QSignalBlocker blocker(f.control);
        // All three kinds of state are set whatever the type; the switch below reads the one that
        // the widget shows.
        f.control->setStateFraction(0.5f);
        f.control->setStateXY(QPointF(0.25, 0.75));
        f.control->setStateColor(QColor(Qt::red));
    }
    // Taken after the setters, so the check covers just what the widget does in answer to
    // updateApp(). A kit widget that reported its new value back would raise the counter or add a
    // step.
    const int before = touchTestReceiver()->updates;
    emit f.control->updateApp();
    QCOMPARE(touchTestReceiver()->updates, before);
    QVERIFY(f.control->steps.isEmpty());
    switch (type) {
    case 3:
        QCOMPARE(f.hosted<QKvlSlider>()->value(), 5000);
        break;
    case 4:
        QCOMPARE(f.hosted<QKvlDial>()->floatValue(), 0.5f);
        break;
    case 5:
        // Half a turn: 0.5 of 360 degrees.
        QCOMPARE(f.hosted<QInfiniteWheel>()->value(), 180);
        break;
    case 6:
        QCOMPARE(f.hosted<QPanTiltGrid>()->value(), QPointF(0.25, 0.75));
        break;
    case 7:
        QCOMPARE(f.hosted<QKvlColorWheel>()->currentColor(), QColor(Qt::red));
        break;
    default:
        // A button has only on and off, and any value above zero, here 0.5, means on.
        QVERIFY(qobject_cast<QTouchButtonControlWidget *>(f.widget)->isOn());
        break;
    }
}

// The wheel closes at 360, so a step is the shorter way round. From 350 to 10 the plain difference
// is -340, which becomes +20; from 10 to 350 it is +340, which becomes -20. Steps are fractions of
// a turn, so 20 degrees is about 0.056.
void tst_touchcontrolwidgets::wheelStepsTakeShortWay_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<float>("step");
    QTest::newRow("across zero upward") << 350 << 10 << 20.0f / 360.0f;
    QTest::newRow("across zero downward") << 10 << 350 << -20.0f / 360.0f;
    QTest::newRow("plain") << 90 << 100 << 10.0f / 360.0f;
}

void tst_touchcontrolwidgets::wheelStepsTakeShortWay()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(float, step);
    WidgetFixture f(CTouchControl::IncrementalWheel);
    auto *wheel = f.hosted<QInfiniteWheel>();
    QCOMPARE(wheel->objectName(), QStringLiteral("TouchControlDial"));
    wheel->setValue(from);
    // Moving the wheel to its start position may record a step too, so the list is emptied before
    // the move under test.
    f.control->steps.clear();
    wheel->setValue(to);
    QCOMPARE(f.control->steps.size(), 1);
    QVERIFY(qAbs(f.control->steps.first() - step) < 1e-5f);
    // The step is relative but the control's value is the absolute position: 10 degrees is stored
    // as about 0.028. Both are compared with a small tolerance because of float rounding.
    QVERIFY(qAbs(f.control->value() - float(to) / 360.0f) < 1e-6f);
}

void tst_touchcontrolwidgets::dialTakesEveryColourChange()
{
    WidgetFixture f(CTouchControl::Dial);
    auto *dial = f.hosted<QKvlDial>();
    CTouchControl::params record = f.control->getParams();
    record.color = QColor(Qt::red);
    f.control->setParams(record);
    f.widget->updateFromControl();
    QCOMPARE(dial->currentColors().pointer, QColor(Qt::red));
    // A second change on the same dial catches a widget that takes over the colour only once.
    record.color = QColor(Qt::blue);
    f.control->setParams(record);
    f.widget->updateFromControl();
    QCOMPARE(dial->currentColors().pointer, QColor(Qt::blue));
}

void tst_touchcontrolwidgets::kitControlsDisabledInEditMode()
{
    WidgetFixture fader(CTouchControl::Fader, QSize(), true);
    auto *slider = fader.hosted<QKvlSlider>();
    QVERIFY(!slider->isEnabled());
    // With this attribute mouse events pass through the slider to the widget beneath, so in edit
    // mode a press reaches the control's own widget.
    QVERIFY(slider->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The same slider is checked again: changing the mode updates the existing kit widget and does
    // not build a new one.
    fader.canvas->setEditable(false);
    QVERIFY(slider->isEnabled());
    QVERIFY(!slider->testAttribute(Qt::WA_TransparentForMouseEvents));
    WidgetFixture wheel(CTouchControl::ColorWheel, QSize(), true);
    QVERIFY(!wheel.hosted<QKvlColorWheel>()->isEnabled());
}

QTEST_MAIN(tst_touchcontrolwidgets)
#include "tst_touchcontrolwidgets.moc"
