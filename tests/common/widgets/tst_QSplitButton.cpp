#include <QtTest>

#include <QMenu>

#include "KitTestSupport.h"
#include "QSplitButton.h"

class tst_QSplitButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void choices_data();
    void choices();
    void menuActionReportsItsId();
};

void tst_QSplitButton::initTestCase()
{
    kitTestStyle();
}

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
    QTest::newRow("fewer ids") << three << QVector<int>{5} << QVector<bool>{true, true, true} << "Write project"
                               << 5 << QStringList{"Write to computer", "Write for cloud"};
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
    button.updateMenu();
    QCOMPARE(button.currentText(), shown);
    QStringList listed;
    for (QAction *action : button.menu()->actions()) {
        listed << action->text();
        QCOMPARE(action->isEnabled(), enabled.at(action->data().toInt()));
    }
    QCOMPARE(listed, menuTexts);
    QSignalSpy spy(&button, qOverload<int>(&QSplitButton::clicked));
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
    button.menu()->actions().at(1)->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toInt(), 30);
}

QTEST_MAIN(tst_QSplitButton)
#include "tst_QSplitButton.moc"
