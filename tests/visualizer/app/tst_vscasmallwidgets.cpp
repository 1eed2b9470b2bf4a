/*
 * Drives a float spin box with a draggable label, a radio button and a titled group box through
 * synthetic mouse, key and wheel events, then reads back their text, properties and signals. Every
 * slot builds its own widgets, so the slots share no state and may run in any order. A slot with a
 * twin ending in _data runs once per row of that table, and its QFETCH names and types must match
 * the columns. Signal spies are attached after a box has its starting value, so they count just
 * what the tested action emits.
 */
#include "VscaAppTestSupport.h"

#include "CFloatSpinBox.h"
#include "CGroupBox.h"
#include "CRadioButton.h"
#include "DoubleSpinBoxLabel.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace VscaAppTest;

namespace {
// Drags the label of a box vertically by dy pixels (negative: up).
void smallWidgetsDrag(CFloatSpinBox &box, int dy, Qt::KeyboardModifiers modifiers)
{
    // The events go to the label, not the box, because the label is what the user drags.
    DoubleSpinBoxLabel *label = box.label();
    const QPoint start(5, 5);
    const QPoint globalStart = label->mapToGlobal(start);
    QMouseEvent press(QEvent::MouseButtonPress, start, globalStart, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(label, &press);
    // The first move anchors the drag, the second moves it; synthesized
    // events leave the cursor alone.
    QMouseEvent first(QEvent::MouseMove, start, globalStart, globalStart, Qt::NoButton, Qt::LeftButton, modifiers,
                      Qt::MouseEventSynthesizedByApplication);
    QApplication::sendEvent(label, &first);
    const QPoint to = start + QPoint(0, dy);
    QMouseEvent move(QEvent::MouseMove, to, label->mapToGlobal(to), label->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, modifiers, Qt::MouseEventSynthesizedByApplication);
    QApplication::sendEvent(label, &move);
    // A release names the left button as its cause but lists no button as still held, as Qt
    // reports a real one.
    QMouseEvent release(QEvent::MouseButtonRelease, to, label->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(label, &release);
}
} // namespace

// The bool given to setValue comes back as the second argument of both signals. With true the
// first argument is the difference made by a step, with false it is the value itself.
class tst_VscaSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void mixedStepsReportTheDifference()
    {
        CFloatSpinBox box(nullptr, 3.0f, -100.0f, 100.0f);
        box.setDecimals(1);
        box.setSingleStep(0.5);
        box.setValue(3.0f, true);
        QSignalSpy changing(&box, SIGNAL(valueChanging(float, bool)));
        QSignalSpy changed(&box, SIGNAL(valueChanged(float, bool)));
        // Two steps take the box from 3.0 to 3.5 and 4.0, yet each signal must carry 0.5. Two
        // steps are needed to show that the difference is counted from the previous value and
        // doesn't add up to 1.0.
        box.stepBy(1);
        box.stepBy(1);
        QCOMPARE(changing.size(), 2);
        QCOMPARE(changed.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(changing[i][0].toFloat(), 0.5f);
            QCOMPARE(changing[i][1].toBool(), true);
            QCOMPARE(changed[i][0].toFloat(), 0.5f);
            QCOMPARE(changed[i][1].toBool(), true);
        }
    }

    void loadingReportsOnlyChanging()
    {
        CFloatSpinBox box(nullptr, 0.0f, 0.0f, 100.0f);
        QSignalSpy changing(&box, SIGNAL(valueChanging(float, bool)));
        QSignalSpy changed(&box, SIGNAL(valueChanged(float, bool)));
        // A value set by code with false announces itself through valueChanging alone. A listener
        // on valueChanged therefore hears nothing when a value is loaded.
        box.setValue(7.0f, false);
        QCOMPARE(changing.size(), 1);
        QCOMPARE(changing[0][0].toFloat(), 7.0f);
        QCOMPARE(changed.size(), 0);
    }

    void dragChangesTheValue_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QString>("shown");
        // Five pixels up add 0.1 each, so 10 becomes 10.50. With Ctrl a pixel counts 0.01, which
        // gives 10.05. Without decimals the same 10.5 is rounded to 11.
        QTest::newRow("two decimals") << 2 << false << QStringLiteral("10.50");
        QTest::newRow("two decimals, Ctrl") << 2 << true << QStringLiteral("10.05");
        QTest::newRow("no decimals, rounded by the box") << 0 << false << QStringLiteral("11");
    }
    void dragChangesTheValue()
    {
        QFETCH(int, decimals);
        QFETCH(bool, control);
        QFETCH(QString, shown);
        CFloatSpinBox box(nullptr, 10.0f, 0.0f, 100.0f);
        box.setDecimals(decimals);
        box.setValue(10.0f, false);
        box.setFixedSize(80, 20);
        box.show();
        QSignalSpy changed(&box, SIGNAL(valueChanged(float, bool)));
        smallWidgetsDrag(box, -5, control ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(box.text(), shown);
        // The whole drag, from press to release, reports one change.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][1].toBool(), false);
        // Compared with the box and not with 10.5, so that the row without decimals proves the
        // signal carries the rounded value. The cast is needed because the signal holds a float
        // and value() is compared as a double.
        QCOMPARE(changed[0][0].toFloat(), float(box.value()));
    }

    void digitEntersEditMode()
    {
        CFloatSpinBox box(nullptr, 10.0f, 0.0f, 100.0f);
        box.show();
        DoubleSpinBoxLabel *label = box.label();
        // The minimum is 0, so a minus sign can't start a number here and the label stays
        // read-only. The digit then opens the edit and replaces the old 10 instead of being
        // appended to it.
        QTest::keyClick(label, Qt::Key_Minus);
        QVERIFY(label->isReadOnly());
        QTest::keyClick(label, Qt::Key_7);
        QVERIFY(!label->isReadOnly());
        QCOMPARE(label->text(), QStringLiteral("7"));
    }

    void typedSignAndDigitsReplaceTheValue_data()
    {
        // "shown" is the text before Return and "value" the number after it. They differ for
        // out-of-range input: 150 stays visible while typing and becomes 100 at the end.
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::newRow("negative allowed") << -100.0 << "-25" << "-25 cm" << -25.0;
        QTest::newRow("negative allowed, digits") << -100.0 << "75" << "75 cm" << 75.0;
        // A box that holds no negative value takes no sign: the digits that
        // follow start the value.
        QTest::newRow("no negative") << 0.0 << "-25" << "25 cm" << 25.0;
        // A number beyond the range is taken as typed and held at the
        // nearest limit when the edit ends.
        QTest::newRow("beyond the maximum") << -100.0 << "150" << "150 cm" << 100.0;
        QTest::newRow("beyond the minimum") << -100.0 << "-250" << "-250 cm" << -100.0;
    }
    // Clicked, then typed as the user does: keys go to the box that has the
    // focus, Return ends the edit.
    void typedSignAndDigitsReplaceTheValue()
    {
        QFETCH(double, minimum);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, value);
        CFloatSpinBox box(nullptr, 10.0f, float(minimum), 100.0f);
        box.setSuffix(QStringLiteral(" cm"));
        box.setFixedSize(80, 20);
        box.show();
        // Focus can be given only to a window that is on screen, so the click has to wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy changed(&box, SIGNAL(valueChanged(float, bool)));
        QTest::mouseClick(box.label(), Qt::LeftButton, Qt::NoModifier, box.label()->rect().center());
        QTRY_VERIFY(box.hasFocus());
        // The focus widget is looked up again for each key action, so the test doesn't depend on
        // which widget holds the focus during the edit.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(box.text(), shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(box.value(), value);
        QVERIFY(box.label()->isReadOnly());
        QVERIFY(!changed.isEmpty());
        // Only the last signal is checked, since the number of signals during typing is left open.
        // For a typed 150 it must report the limit, 100.
        QCOMPARE(changed.last().at(0).toFloat(), float(value));
    }

    void wheelOverUnfocusedBoxLeavesTheValue()
    {
        CFloatSpinBox box(nullptr, 10.0f, 0.0f, 100.0f);
        box.show();
        // An angle delta of 120 is one notch of a common wheel. The box gets neither a click nor a
        // focus call before it.
        QWheelEvent wheel(QPointF(5, 5), QPointF(box.mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&box, &wheel);
        QCOMPARE(box.value(), 10.0);
        // An event left unaccepted is passed on by Qt to the parent widget, so a scroll area
        // around the box can still scroll.
        QVERIFY(!wheel.isAccepted());
    }

    void radioButtonsFollowTheirGroup()
    {
        QWidget holder;
        QButtonGroup group;
        auto *a = new CRadioButton(59711, QStringLiteral("Line"), QStringLiteral("On a line"), &group, &holder);
        auto *b = new CRadioButton(59712, QStringLiteral("Circle"), QStringLiteral("On a circle"), &group, &holder);
        a->setChecked(true);
        QCOMPARE(a->property("checked").toString(), QStringLiteral("true"));
        // Only b is clicked; a has to lose its mark through the shared group, and its labels have
        // to follow.
        b->click();
        QVERIFY(b->isChecked());
        // The casts give the braced list a single element type, without which the loop wouldn't
        // compile. The property is read as text, so a bool and a string both compare equal.
        for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(a->radioLabel()),
                           static_cast<QWidget *>(a->iconLabel()), static_cast<QWidget *>(a->titleLabel())})
            QCOMPARE(w->property("checked").toString(), QStringLiteral("false"));
        QCOMPARE(b->titleLabel()->property("checked").toString(), QStringLiteral("true"));
        QCOMPARE(b->titleLabel()->text(), QStringLiteral("Circle"));
        QCOMPARE(b->iconLabel()->toolTip(), QStringLiteral("On a circle"));
    }

    void groupBoxHoldsItsContent()
    {
        CGroupBox box(-1, QStringLiteral("Position"), QStringLiteral("Where it is"), nullptr);
        QCOMPARE(box.objectName(), QStringLiteral("gpb"));
        QCOMPARE(box.titleLabel()->text(), QStringLiteral("Position"));
        QCOMPARE(box.titleLabel()->toolTip(), QStringLiteral("Where it is"));
        auto *child = new QLabel(QStringLiteral("x"));
        box.addWidget(child, 0, 0);
        // The content sits one level down, in an inner widget whose parent is the box. The child
        // is created without a parent and joins this chain through addWidget, so it is deleted
        // together with the box.
        QCOMPARE(child->parentWidget()->parentWidget(), &box);
        box.setTitle(QStringLiteral("Rotation"));
        QCOMPARE(box.titleLabel()->text(), QStringLiteral("Rotation"));
    }
};

VSCA_APP_TEST_MAIN(tst_VscaSmallWidgets)
#include "tst_vscasmallwidgets.moc"
