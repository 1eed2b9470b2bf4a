/*
 * Exercises a selector made of icon buttons, first alone and then inside a menu, where an action
 * supplies it. In the menu case a click on a button travels from the selector's index signal to
 * the action's two triggered signals, and ends with the menu closing.
 */
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "KitTestSupport.h"
#include "QIconListAction.h"
#include "QIconListSelector.h"

class tst_QIconListAction : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void emptyTitle();
    void emptyList();
    void clickThirdButton();
};

void tst_QIconListAction::emptyTitle()
{
    QIconListSelector selector({}, QString());
    // An empty title leaves out the label and the layout spacing together, so titleLabel() can be
    // null and callers have to check it.
    QVERIFY(!selector.titleLabel());
    QCOMPARE(selector.layout()->spacing(), 0);
    QIconListSelector titled({}, QStringLiteral("Transition:"));
    QCOMPARE(titled.titleLabel()->objectName(), QStringLiteral("menuTitle"));
    QCOMPARE(titled.layout()->spacing(), 1);
}

void tst_QIconListAction::emptyList()
{
    QIconListSelector selector({}, QStringLiteral("T"));
    QVERIFY(selector.buttonGroup()->buttons().isEmpty());
}

void tst_QIconListAction::clickThirdButton()
{
    QMenu menu;
    QIconListAction list(&menu);
    list.setText(QStringLiteral("Transition:"));
    QList<QAction *> curves;
    for (int i = 0; i < 4; ++i) {
        auto *a = new QAction(kitTestStyle()->icon(2, false), QStringLiteral("curve %1").arg(i), &menu);
        curves << a;
        list.addIconAction(a);
    }
    menu.addAction(&list);
    menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    auto *selector = menu.findChild<QIconListSelector *>();
    QVERIFY(selector);
    QCOMPARE(selector->contentsMargins(), QMargins(5, 5, 5, 5));
    QCOMPARE(selector->buttonGroup()->buttons().size(), 4);
    QStringList order;
    QSignalSpy selected(selector, &QIconListSelector::iconSelected);
    // Two signals share the name triggered: one carries the chosen QAction, the other the bool
    // inherited from QAction. Both lambdas append to the same list, so the final comparison checks
    // their order as well as their arrival.
    connect(&list, &QIconListAction::triggered, this,
            [&order](QAction *a) { order << QStringLiteral("action ") + a->text(); });
    connect(&list, &QAction::triggered, this, [&order](bool) { order << QStringLiteral("triggered"); });
    // Button ids count from 0 in the order of addIconAction(), so id 2 is the third button and
    // belongs to "curve 2".
    QPushButton *third = qobject_cast<QPushButton *>(selector->buttonGroup()->button(2));
    QCOMPARE(third->objectName(), QStringLiteral("ColorListSelector"));
    QCOMPARE(third->size(), QSize(18, 18));
    QTest::mouseClick(third, Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 2);
    QCOMPARE(order, QStringList({QStringLiteral("action curve 2"), QStringLiteral("triggered")}));
    // The menu may close after mouseClick() has returned, so its visibility is polled.
    QTRY_VERIFY(!menu.isVisible());
}

QTEST_MAIN(tst_QIconListAction)
#include "tst_QIconListAction.moc"
