/*
 * Drives the split button from outside: item texts, ids and enabled flags go in, and the shown
 * text, the menu actions and the ids carried by clicked come out. The table rows settle which
 * choice lands on the main part and which stay in the menu. A separate layout check shows the
 * button in a real window and measures whether the text and the arrow part both fit in the width
 * the layout gave it.
 */
#include <QtTest>

#include <QHBoxLayout>
#include <QMenu>

#include "KitTestSupport.h"
#include "QImageButton.h"
#include "QSplitButton.h"

class tst_QSplitButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void choices_data();
    void choices();
    void menuActionReportsItsId();
    void layoutShowsTextAndArrow_data();
    void layoutShowsTextAndArrow();
};

void tst_QSplitButton::initTestCase()
{
    kitTestStyle();
}

// The main part shows the first enabled choice, and the menu lists the others in their order. With
// the flags false, true, false the second text is shown and a click reports its id 8. If no choice
// is enabled the first text is shown, and -1 stands for a click that must emit nothing.
void tst_QSplitButton::choices_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVector<int>>("ids");
    QTest::addColumn<QVector<bool>>("enabled");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("clickedId");
    QTest::addColumn<QStringList>("menuTexts");
    const QStringList three{"Write project", "Write to computer", "Write for cloud"};
    QTest::newRow("only second enabled") << three << QVector<int>{7, 8, 9} << QVector<bool>{false, true, false}
                                         << "Write to computer" << 8
                                         << QStringList{"Write project", "Write for cloud"};
    QTest::newRow("none enabled") << three << QVector<int>{7, 8, 9} << QVector<bool>{false, false, false}
                                  << "Write project" << -1 << QStringList{"Write to computer", "Write for cloud"};
    // A list of ids shorter than the texts is accepted: the one id, 5, belongs to the first
    // choice, and the other two still appear in the menu.
    QTest::newRow("fewer ids") << three << QVector<int>{5} << QVector<bool>{true, true, true} << "Write project"
                               << 5 << QStringList{"Write to computer", "Write for cloud"};
    // The arrow part lists the one choice rather than open an empty menu.
    QTest::newRow("one choice") << QStringList{"Detach from Rig"} << QVector<int>{4} << QVector<bool>{true}
                                << "Detach from Rig" << 4 << QStringList{"Detach from Rig"};
}

void tst_QSplitButton::choices()
{
    QFETCH(QStringList, texts);
    QFETCH(QVector<int>, ids);
    QFETCH(QVector<bool>, enabled);
    QFETCH(QString, shown);
    QFETCH(int, clickedId);
    QFETCH(QStringList, menuTexts);
    QSplitButton button;
    button.resize(200, 30);
    button.setItems(texts, ids);
    for (int i = 0; i < enabled.size(); ++i)
        button.setItemEnabled(i, enabled.at(i));
    // The flags change after setItems, so the shown text and the menu are brought up to date here
    // before they are read.
    button.updateMenu();
    QCOMPARE(button.currentText(), shown);
    QStringList listed;
    for (QAction *action : button.menu()->actions()) {
        listed << action->text();
        // An action's data is the index of its choice, not its id. That is why it can index
        // enabled; an id such as 7 would run past the three flags.
        QCOMPARE(action->isEnabled(), enabled.at(action->data().toInt()));
    }
    QCOMPARE(listed, menuTexts);
    QSignalSpy spy(&button, qOverload<int>(&QSplitButton::clicked));
    // The point lies in the text part: the button is 200 wide and 30 high, and the arrow part is
    // the square at the right end, from x = 170.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 15));
    if (clickedId < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toInt(), clickedId);
    }
}

void tst_QSplitButton::menuActionReportsItsId()
{
    QSplitButton button;
    button.setItems({"A", "B", "C"}, {10, 20, 30});
    QSignalSpy spy(&button, qOverload<int>(&QSplitButton::clicked));
    // "A" is on the main part, so the menu holds "B" and "C", and position 1 is "C" with id 30.
    // setItems alone has to fill the menu, as updateMenu is not called here.
    button.menu()->actions().at(1)->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toInt(), 30);
}

void tst_QSplitButton::layoutShowsTextAndArrow_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("device actions") << QStringList{"Write project", "Write to computer", "Write for cloud"};
    QTest::newRow("one short choice") << QStringList{"Go"};
    QTest::newRow("long default") << QStringList{"Write the whole project to the device", "Stop"};
}

void tst_QSplitButton::layoutShowsTextAndArrow()
{
    // Without adjustWidth, a layout gives the button its size hint: the
    // shown text stays whole and the arrow part stays on the button.
    QFETCH(QStringList, texts);
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *button = new QSplitButton;
    layout->addWidget(button);
    layout->addStretch();
    // The texts arrive after the button joined the layout but before the window is shown, so the
    // size hint has to follow the items and not the empty button.
    button->setItems(texts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // What is left for the text once the arrow square, as wide as the button is high, and 8 scaled
    // units of spacing are taken off.
    const int textArea = button->width() - int(QKvlStyle::scaledValue(8)) - button->height();
    QVERIFY2(textArea >= button->fontMetrics().horizontalAdvance(button->currentText()),
             qPrintable(QStringLiteral("%1 wide").arg(button->width())));
    QImageButton *arrow = button->unfoldButton();
    QVERIFY(arrow->isVisible());
    QVERIFY(arrow->width() > 0 && arrow->height() > 0);
    QVERIFY(button->rect().contains(arrow->geometry()));
    QVERIFY(arrow->geometry().left() >= button->width() - button->height());
    QVERIFY(button->minimumSizeHint().width() <= button->sizeHint().width());
}

QTEST_MAIN(tst_QSplitButton)
#include "tst_QSplitButton.moc"
