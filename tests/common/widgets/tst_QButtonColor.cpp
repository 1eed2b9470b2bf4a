/*
 * Checks a colour button on three levels: the static swatch painter, read pixel by pixel; the
 * signals of setColor(); and the editing of a colour through a dialog or a picker. While editing,
 * displayColor() follows the preview and color() keeps the committed value until the edit is
 * accepted. The dialogs come from the factory of the shared host, which hands out a stub and
 * remembers it in m_lastDialog, so a test can edit and close it without a real colour dialog.
 */
#include <QButtonGroup>
#include <QPointer>
#include <QtTest>

#include "KitTestSupport.h"
#include "QButtonColor.h"
#include "QColorPicker.h"

namespace {
class ButtonColorStubDialog : public QDialogColorEditBase
{
public:
    explicit ButtonColorStubDialog(QWidget *parent)
        : QDialogColorEditBase(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    {
    }
    void applyColor(const QKvlColor &color) override
    {
        m_color = color;
        emit colorEdited(color);
    }
    QKvlColor color() const override { return m_color; }
    // Plays the user's part. The colour is stored before the signal goes out, so a slot that asks
    // the dialog for color() gets the new value.
    void edit(const QKvlColor &color)
    {
        m_color = color;
        emit colorEdited(color);
    }

private:
    QKvlColor m_color;
};

// Compares red, green and blue, each within the tolerance, and ignores alpha. Border pixels are
// compared with a wide tolerance, such as 40 or 60, flat ones exactly.
bool buttonColorNear(const QColor &a, const QColor &b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}
} // namespace

class tst_QButtonColor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void newSwatch();
    void invalidColor();
    void extraEmitterMark_data();
    void extraEmitterMark();
    void highlightBorder();
    void setColorSignals();
    void dialogProtocol();
    void cancelWithoutEdits();
    void exclusiveGroupMovesHighlight();
    void pickerPlacement_data();
    void pickerPlacement();
    void delayedPickerNeedsHold();
    void leaveDoesNotEndPress();

private:
    KitTestHost m_host;
    // Becomes null by itself when the dialog is deleted, which lets the tests see that deletion.
    QPointer<ButtonColorStubDialog> m_lastDialog;
};

void tst_QButtonColor::initTestCase()
{
    kitTestStyle();
    // Signal spies store arguments as QVariant, which needs the type to be known to the
    // meta-object system.
    qRegisterMetaType<QKvlColor>();
    // Ignores the buttons and options asked for: the stub always has Ok and Cancel. The dialog is
    // kept in m_lastDialog before the button gets it.
    m_host.colorDialogFactory = [this](QWidget *parent, QDialogButtonBox::StandardButtons, int, bool) {
        auto *dialog = new ButtonColorStubDialog(parent);
        m_lastDialog = dialog;
        return dialog;
    };
    QKvlWidgetHost::setInstance(&m_host);
}

void tst_QButtonColor::newSwatch()
{
    QButtonColor button;
    QCOMPARE(button.color(), QKvlColor(QColor(0, 0, 0, 255)));
    const QImage image =
        QButtonColor::paintSwatch(button.color(), 0, QSize(40, 20), QString(), false, false).toImage();
    QCOMPARE(image.pixelColor(20, 10).rgb(), QColor(Qt::black).rgb());
    // The border (colour 16) lies half a pen inside the margin: row 10, column 1.
    QVERIFY(buttonColorNear(image.pixelColor(1, 10), kitTestStyle()->color(16), 40));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void tst_QButtonColor::invalidColor()
{
    const QImage image = QButtonColor::paintSwatch(QKvlColor(), 0, QSize(40, 40), QString(), false, false).toImage();
    // An invalid colour is drawn with one red line from the top left to the bottom right, and (20,
    // 20) lies on it. The point (30, 10) lies on the opposite diagonal and must show plain colour
    // 0, so the swatch is not crossed twice.
    const QColor diagonal = image.pixelColor(20, 20);
    QVERIFY(diagonal.red() > 240 && diagonal.green() < 160 && diagonal.blue() < 160);
    QCOMPARE(image.pixelColor(30, 10).rgb(), kitTestStyle()->color(0).rgb());
}

void tst_QButtonColor::extraEmitterMark_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("white");
    QTest::newRow("mode 0") << 0 << true;
    QTest::newRow("mode 2") << 2 << true;
    QTest::newRow("mode 1") << 1 << false;
}

void tst_QButtonColor::extraEmitterMark()
{
    QFETCH(int, mode);
    QFETCH(bool, white);
    QKvlColor color(0.0f, 0.0f, 1.0f, 1.0f);
    // Amber on top of plain blue is what makes hasExtraEmitters() true here; the mark is looked
    // for at (34, 34), near the lower right corner.
    color.setComponent(QKvlColor::Amber, 0.5f);
    QVERIFY(color.hasExtraEmitters());
    const QImage image = QButtonColor::paintSwatch(color, mode, QSize(40, 40), QString(), false, false).toImage();
    const QColor corner = image.pixelColor(34, 34);
    QCOMPARE(corner.rgb() == QColor(Qt::white).rgb(), white);
}

void tst_QButtonColor::highlightBorder()
{
    const QKvlColor black(QColor(Qt::black));
    // The two pictures differ in one flag only. Without hover, colour 18 is expected in the
    // outermost column, 0; with hover, colour 17 is expected in column 1.
    const QImage normal = QButtonColor::paintSwatch(black, 0, QSize(40, 20), QString(), false, true).toImage();
    QVERIFY(buttonColorNear(normal.pixelColor(0, 10), kitTestStyle()->color(18), 60));
    const QImage hovered = QButtonColor::paintSwatch(black, 0, QSize(40, 20), QString(), true, true).toImage();
    QVERIFY(buttonColorNear(hovered.pixelColor(1, 10), kitTestStyle()->color(17), 60));
}

void tst_QButtonColor::setColorSignals()
{
    QButtonColor button;
    QStringList order;
    connect(&button, QOverload<QKvlColor>::of(&QButtonColor::colorChanged), this,
            [&order](QKvlColor) { order << QStringLiteral("single"); });
    connect(&button, QOverload<QKvlColor, QKvlColor>::of(&QButtonColor::colorChanged), this,
            [&order](QKvlColor, QKvlColor) { order << QStringLiteral("pair"); });
    // This is the colour a new button already has, so neither form of the signal may be sent.
    button.setColor(QKvlColor(QColor(0, 0, 0, 255)));
    QVERIFY(order.isEmpty());
    button.setColor(QKvlColor(QColor(Qt::red)));
    // From setColor() the single form comes first. A commit through the dialog sends them the
    // other way round, as dialogProtocol() checks.
    QCOMPARE(order, QStringList({QStringLiteral("single"), QStringLiteral("pair")}));
    order.clear();
    // With false the colour still changes, but silently.
    button.setColor(QKvlColor(QColor(Qt::blue)), false);
    QVERIFY(order.isEmpty());
    QCOMPARE(button.color(), QKvlColor(QColor(Qt::blue)));
}

void tst_QButtonColor::dialogProtocol()
{
    QButtonColor button;
    button.resize(40, 20);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QStringList order;
    connect(&button, QOverload<QKvlColor>::of(&QButtonColor::colorChanged), this,
            [&order](QKvlColor) { order << QStringLiteral("single"); });
    connect(&button, QOverload<QKvlColor, QKvlColor>::of(&QButtonColor::colorChanged), this,
            [&order](QKvlColor, QKvlColor) { order << QStringLiteral("pair"); });
    QSignalSpy changing(&button, &QButtonColor::colorChanging);
    QSignalSpy canceled(&button, &QButtonColor::colorChangeCanceled);
    QSignalSpy toggledSpy(&button, &QButtonColor::buttonToggled);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(toggledSpy.count(), 1);
    QVERIFY(m_lastDialog);
    QVERIFY(!m_lastDialog->isModal());
    QCOMPARE(m_lastDialog->color(), button.color());
    m_lastDialog->edit(QKvlColor(QColor(Qt::green)));
    QCOMPARE(changing.count(), 1);
    QCOMPARE(button.displayColor(), QKvlColor(QColor(Qt::green)));
    // An edit is only a preview: the committed colour is still the black the button started with.
    QCOMPARE(button.color(), QKvlColor(QColor(0, 0, 0, 255)));
    // Cancel restores the committed colour once.
    m_lastDialog->reject();
    QCOMPARE(canceled.count(), 1);
    QCOMPARE(button.displayColor(), button.color());
    // The dialog is deleted some time after it is rejected, so the event loop has to run before
    // the pointer turns null.
    QTRY_VERIFY(!m_lastDialog);
    // Ok commits: the pair first, then the single form.
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(m_lastDialog);
    m_lastDialog->edit(QKvlColor(QColor(Qt::yellow)));
    // Accepts the open dialog from the button's side, without a click on Ok.
    emit button.closeDialog();
    // The list is not cleared anywhere in this test, so it also proves that the preview and the
    // cancelled edit sent no colorChanged.
    QCOMPARE(order, QStringList({QStringLiteral("pair"), QStringLiteral("single")}));
    QCOMPARE(button.color(), QKvlColor(QColor(Qt::yellow)));
}

void tst_QButtonColor::cancelWithoutEdits()
{
    QButtonColor button;
    button.resize(40, 20);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy canceled(&button, &QButtonColor::colorChangeCanceled);
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(m_lastDialog);
    m_lastDialog->reject();
    // Nothing was previewed, so there is nothing to take back and no signal.
    QCOMPARE(canceled.count(), 0);
    // Without a dialog of the program nothing opens.
    button.setDialogEnabled(false);
    // Forgets the rejected dialog, so that the check below can only see one opened by the next
    // click.
    m_lastDialog = nullptr;
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(!m_lastDialog);
}

void tst_QButtonColor::exclusiveGroupMovesHighlight()
{
    QWidget window;
    auto *first = new QButtonColor(&window);
    auto *second = new QButtonColor(&window);
    first->setGeometry(0, 0, 40, 20);
    second->setGeometry(50, 0, 40, 20);
    for (QButtonColor *b : {first, second}) {
        b->setCheckable(true);
        // Keeps the click below to checking the button, with no dialog opened by it.
        b->setDialogEnabled(false);
    }
    QButtonGroup group;
    group.addButton(first);
    group.addButton(second);
    first->setChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(buttonColorNear(first->grab().toImage().pixelColor(0, 10), kitTestStyle()->color(18), 60));
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(second->isChecked());
    QVERIFY(!first->isChecked());
    // Column 0 is transparent without the highlight, so alpha 0 shows that it has left the first
    // button.
    QCOMPARE(first->grab().toImage().pixelColor(0, 10).alpha(), 0);
}

void tst_QButtonColor::pickerPlacement_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("side");
    QTest::newRow("near the top: below") << 10 << 0;
    QTest::newRow("lower: above") << 400 << 1;
}

void tst_QButtonColor::pickerPlacement()
{
    QFETCH(int, y);
    QFETCH(int, side);
    // Without a frame the window's content starts at the given y, so the room above the button is
    // known. The picker is 290 high: at y 400 it fits above, from 110 to 400, while at y 10 it has
    // to go below.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, y, 100, 40);
    auto *button = new QButtonColor(&window);
    button->setGeometry(0, 0, 40, 20);
    button->setPickerMode(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A press without a release: in this mode the picker opens while the button is still held
    // down.
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QPointer<QColorPicker> picker = button->picker();
    QVERIFY(picker);
    QCOMPARE(picker->arrowSide(), side);
    QCOMPARE(picker->size(), QSize(170, 290));
    const QPoint g = button->mapToGlobal(QPoint(0, 0));
    // The picker is centred on the button: half the button's width, 20, to the right, then half
    // the picker's width, 85, back.
    QCOMPARE(picker->x(), g.x() + 20 - 85);
    QCOMPARE(picker->y(), side == 0 ? g.y() + 20 : g.y() - 290);
    // The picker previews and commits.
    QSignalSpy changing(button, &QButtonColor::colorChanging);
    picker->dragBy(QPoint(0, 40), Qt::NoModifier);
    QCOMPARE(changing.count(), 1);
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(5, 5), picker->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &release);
    // The release may have destroyed the picker, so its colour is read only if it still exists.
    QCOMPARE(button->color(), QKvlColor(picker ? picker->color() : button->displayColor().toQColor()));
    QCOMPARE(button->color(), button->displayColor());
}

void tst_QButtonColor::delayedPickerNeedsHold()
{
    QButtonColor button;
    button.resize(40, 20);
    button.setPickerMode(true, true);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Press and release follow each other at once, which is too short for the delayed picker.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!button.picker());
    QTest::mousePress(&button, Qt::LeftButton);
    // The button stays pressed while the event loop runs, until the delay has passed.
    QTRY_VERIFY(button.picker());
    button.picker()->close();
}

void tst_QButtonColor::leaveDoesNotEndPress()
{
    QButtonColor button;
    button.resize(40, 20);
    button.setDialogEnabled(false);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mousePress(&button, Qt::LeftButton);
    QVERIFY(button.isDown());
    QEvent leave(QEvent::Leave);
    // Leaving ends only the hover state. The press lasts until the release, so isDown() must still
    // be true.
    QApplication::sendEvent(&button, &leave);
    QVERIFY(!button.isHovered());
    QVERIFY(button.isDown());
    QTest::mouseRelease(&button, Qt::LeftButton);
}

QTEST_MAIN(tst_QButtonColor)
#include "tst_QButtonColor.moc"
