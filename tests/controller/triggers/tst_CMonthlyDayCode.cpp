// The n-th weekday codes of calendar triggers: the day a code names in a
// month, and the codes the span reader refuses.
#include "CMonthlyDayCode.h"

#include <QDate>
#include <QTest>

class tst_CMonthlyDayCode : public QObject
{
    Q_OBJECT

private slots:
    void dayIn_data();
    void dayIn();
    void spanEdges_data();
    void spanEdges();
};

void tst_CMonthlyDayCode::dayIn_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    // February 2027 begins on a Monday and ends on a Sunday.
    QTest::newRow("First Monday") << 41 << 2027 << 2 << 1;
    QTest::newRow("First Sunday") << 40 << 2027 << 2 << 7;
    QTest::newRow("Fourth Tuesday") << 72 << 2027 << 2 << 23;
    QTest::newRow("Last Sunday, the month's last day") << 80 << 2027 << 2 << 28;
    QTest::newRow("Last Monday") << 81 << 2027 << 2 << 22;
    // May 2027 has five Saturdays: the last is not the fourth.
    QTest::newRow("Fourth Saturday of May") << 76 << 2027 << 5 << 22;
    QTest::newRow("Last Saturday of May") << 86 << 2027 << 5 << 29;
    QTest::newRow("no weekday 7") << 47 << 2027 << 2 << 0;
    QTest::newRow("below the codes") << 39 << 2027 << 2 << 0;
    QTest::newRow("beyond the codes") << 87 << 2027 << 2 << 0;
    QTest::newRow("no month 13") << 41 << 2027 << 13 << 0;
}

void tst_CMonthlyDayCode::dayIn()
{
    QFETCH(int, code);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QCOMPARE(CMonthlyDayCode::dayIn(code, year, month), day);
    QCOMPARE(CMonthlyDayCode::isValid(code), day != 0 || month == 13);
}

void tst_CMonthlyDayCode::spanEdges_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("expected");
    QTest::newRow("second not monthly: the first's day") << 72 << 0 << QDate(2027, 2, 23) << true;
    QTest::newRow("second not monthly: the day after") << 72 << 0 << QDate(2027, 2, 24) << false;
    QTest::newRow("first not monthly") << 47 << 81 << QDate(2027, 2, 22) << false;
    QTest::newRow("no date") << 72 << 81 << QDate() << false;
    // Last Monday to Fourth Tuesday: 29 March 2027 to 27 April, so a span
    // of almost a month.
    QTest::newRow("into the next month: its start") << 81 << 72 << QDate(2027, 3, 29) << true;
    QTest::newRow("into the next month: its end") << 81 << 72 << QDate(2027, 4, 27) << true;
    QTest::newRow("into the next month: after its end") << 81 << 72 << QDate(2027, 4, 28) << false;
}

void tst_CMonthlyDayCode::spanEdges()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QDate, date);
    QFETCH(bool, expected);
    QCOMPARE(CMonthlyDayCode::spanContains(first, second, date), expected);
}

QTEST_MAIN(tst_CMonthlyDayCode)
#include "tst_CMonthlyDayCode.moc"
