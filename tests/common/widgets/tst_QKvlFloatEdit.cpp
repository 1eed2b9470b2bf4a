/*
 * Checks a line edit for floats: how it formats a value, how vertical dragging and typing change
 * it, and which signals tell about that. Dragging reports each step through valueChanging and the
 * end result once through valueChanged. The second constructor argument sets the number of
 * decimals, and every test creates its own field with 1 or 2.
 */
#include <QtTest>

#include "QKvlFloatEdit.h"

class tst_QKvlFloatEdit : public QObject
{
    Q_OBJECT
private slots:
    void display_data();
    void display();
    void dragSteps_data();
    void dragSteps();
    void commaTypedIsDecimalPoint();
    void suffixShownAndIgnored();
    void rangeClampsAtNextRefresh();
    void setValueAlwaysEmits();
};

namespace {
// The local position stays at (2, 2) for every event and just the global one varies, so a drag has
// to be read from global coordinates.
void floatEditSendMouse(QWidget *w, QEvent::Type type, const QPoint &global, Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButton button = (type == QEvent::MouseMove) ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = (type == QEvent::MouseButtonRelease) ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(2, 2), QPointF(global), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}
} // namespace

// With 2 decimals, trailing zeros are dropped but one decimal remains, so 1 reads 1.0. Showing all
// decimals pads it to 1.00.
void tst_QKvlFloatEdit::display_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("allDecimals");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0.5") << 0.5f << false << "0.5";
    QTest::newRow("0.55") << 0.55f << false << "0.55";
    QTest::newRow("1") << 1.0f << false << "1.0";
    QTest::newRow("0.5 all") << 0.5f << true << "0.50";
    QTest::newRow("1 all") << 1.0f << true << "1.00";
}

void tst_QKvlFloatEdit::display()
{
    QFETCH(float, value);
    QFETCH(bool, allDecimals);
    QFETCH(QString, shown);
    QKvlFloatEdit edit(nullptr, 2);
    edit.setShowAllDecimals(allDecimals);
    edit.setValue(value);
    QCOMPARE(edit.text(), shown);
}

void tst_QKvlFloatEdit::dragSteps_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QList<float>>("values");
    // A pixel is worth 0.1 and lands on tenths: 0.25 goes to 0.2 and then up to 0.3. Repeating the
    // same offset steps again, since each move counts from the press point.
    QTest::newRow("up snaps") << false << QList<int>{-1, -1, -1} << QList<float>{0.3f, 0.4f, 0.5f};
    QTest::newRow("down snaps up") << false << QList<int>{1} << QList<float>{0.2f};
    // With Shift a pixel is worth 0.01 without snapping, so two pixels down take 0.27 back to
    // 0.25.
    QTest::newRow("fine") << true << QList<int>{-1, -1, 2} << QList<float>{0.26f, 0.27f, 0.25f};
}

void tst_QKvlFloatEdit::dragSteps()
{
    QFETCH(bool, shift);
    QFETCH(QList<int>, moves);
    QFETCH(QList<float>, values);
    QKvlFloatEdit edit(nullptr, 2);
    // Set before the spies exist, because setValue itself emits valueChanged.
    edit.setValue(0.25f);
    QSignalSpy changing(&edit, &QKvlFloatEdit::valueChanging);
    QSignalSpy changed(&edit, &QKvlFloatEdit::valueChanged);
    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
    const QPoint anchor(50, 50);
    floatEditSendMouse(&edit, QEvent::MouseButtonPress, anchor, mods);
    for (int i = 0; i < moves.size(); ++i) {
        floatEditSendMouse(&edit, QEvent::MouseMove, anchor + QPoint(0, moves.at(i)), mods);
        // Repeated float steps gather rounding error, hence a tolerance instead of an exact
        // comparison.
        QVERIFY2(qAbs(edit.value() - values.at(i)) < 1e-5f, qPrintable(QString::number(edit.value())));
    }
    QCOMPARE(changing.count(), moves.size());
    QCOMPARE(changed.count(), 0);
    floatEditSendMouse(&edit, QEvent::MouseButtonRelease, anchor, mods);
    QCOMPARE(changed.count(), 1);
}

void tst_QKvlFloatEdit::commaTypedIsDecimalPoint()
{
    QKvlFloatEdit edit(nullptr, 1);
    QSignalSpy changed(&edit, &QKvlFloatEdit::valueChanged);
    QTest::keyClicks(&edit, QStringLiteral("2,5"));
    QCOMPARE(edit.text(), QStringLiteral("2.5"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.value(), 2.5f);
    QCOMPARE(changed.count(), 1);
    // Return ends the entry, and the field goes back to read-only.
    QVERIFY(edit.isReadOnly());
}

void tst_QKvlFloatEdit::suffixShownAndIgnored()
{
    QKvlFloatEdit edit(nullptr, 1);
    edit.setSuffix(QStringLiteral("%"));
    edit.setValue(12.5f);
    QCOMPARE(edit.text(), QStringLiteral("12.5%"));
    int pos = 0;
    QString input = QStringLiteral("12.5%");
    QCOMPARE(edit.validator()->validate(input, pos), QValidator::Acceptable);
    // The first key replaces the old text, suffix included. The suffix returns when the entry is
    // taken.
    QTest::keyClicks(&edit, QStringLiteral("7"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.value(), 7.0f);
    QCOMPARE(edit.text(), QStringLiteral("7%"));
}

void tst_QKvlFloatEdit::rangeClampsAtNextRefresh()
{
    QKvlFloatEdit edit(nullptr, 1);
    edit.setValue(50.0f);
    edit.setRange(0.0f, 10.0f);
    // Setting the range leaves a value outside it on show until the next setValue, which clamps 50
    // to 10.
    QCOMPARE(edit.text(), QStringLiteral("50"));
    edit.setValue(50.0f);
    QCOMPARE(edit.value(), 10.0f);
    QCOMPARE(edit.text(), QStringLiteral("10"));
}

void tst_QKvlFloatEdit::setValueAlwaysEmits()
{
    QKvlFloatEdit edit(nullptr, 1);
    QSignalSpy changed(&edit, &QKvlFloatEdit::valueChanged);
    edit.setValue(1.0f);
    edit.setValue(1.0f);
    // Equal values emit as well, so a receiver cannot take the signal as proof of a change.
    QCOMPARE(changed.count(), 2);
}

QTEST_MAIN(tst_QKvlFloatEdit)
#include "tst_QKvlFloatEdit.moc"
