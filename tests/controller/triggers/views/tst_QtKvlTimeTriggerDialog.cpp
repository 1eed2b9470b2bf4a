/*
 * Operates the time trigger dialog through its widgets and checks the values it reports, the text
 * of the trigger it leaves and its calls to the undo handler. The data-driven cases describe the
 * input as a Choice, which makeChoice() enters and asList() flattens for comparison. The accepted
 * trigger's text is then loaded into a second dialog, so writing and reading are checked against
 * each other. The undo handler is set on the class, not on a dialog, so the tests share it and it
 * has to be cleared after each one.
 */
#include "QtKvlTimeTriggerDialog.h"

#include "CTimeTrigger.h"
#include "KVLTime.h"
#include "QButtonCheckBox.h"
#include "QTimeEditingWidget.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

// One choice made in the dialog: day time, date and options.
struct Choice
{
    // Index of the day time button: 0 time, 1 sunrise, 2 sunset, 3 all day.
    int dayTime = 0;
    int time = 0; // minutes
    bool repeat = false;
    int every = 0;
    int stop = 0;
    bool offset = false;
    // Index in the sign list: 0 adds the offset to sunrise or sunset, 1 subtracts it.
    int sign = 0;
    int offsetMinutes = 0;
    // Index of the date button: 0 every day, 1 a specific date, 2 a weekday, 3 a span of weekdays,
    // 4 an occurrence such as the last Sunday of the month, 5 a span between two occurrences.
    int date = 0;
    QList<int> lists; // the option's lists in their order
    bool range = false;
    QList<int> rangeLists; // from month, from day, to month, to day
};
// Lets QtTest keep a Choice in a data column; the macro has to stand at global scope, outside the
// namespace below.
Q_DECLARE_METATYPE(Choice)

namespace
{
// A failed QVERIFY returns from this helper only, so the caller carries on in a test already
// marked as failed. A disabled button would ignore the click, hence the check before it.
void click(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void makeChoice(QtKvlTimeTriggerDialog &dialog, const Choice &c)
{
    // The date comes first because its button decides which lists are enabled, and the loop below
    // requires them to be.
    click(dialog.dateButton(c.date));
    QList<QComboBox *> lists;
    switch (c.date) {
    case 1: lists = {dialog.specificMonth(), dialog.specificDay()}; break;
    case 2: lists = {dialog.weekday()}; break;
    case 3: lists = {dialog.weekdayFrom(), dialog.weekdayTo()}; break;
    case 4: lists = {dialog.occurrence(), dialog.occurrenceWeekday()}; break;
    case 5:
        lists = {dialog.occurrenceFrom(), dialog.occurrenceWeekdayFrom(), dialog.occurrenceTo(),
                 dialog.occurrenceWeekdayTo()};
        break;
    default: break;
    }
    // c.lists may be shorter than the option's lists but not longer, since lists.at(i) must exist;
    // for date 0 it has to be empty.
    for (int i = 0; i < c.lists.size(); ++i) {
        QVERIFY(lists.at(i)->isEnabled());
        lists.at(i)->setCurrentIndex(c.lists.at(i));
    }
    if (c.range) {
        dialog.rangeBox()->setChecked(true);
        const QList<QComboBox *> r = {dialog.rangeFromMonth(), dialog.rangeFromDay(), dialog.rangeToMonth(),
                                      dialog.rangeToDay()};
        for (int i = 0; i < c.rangeLists.size(); ++i)
            r.at(i)->setCurrentIndex(c.rangeLists.at(i));
    }
    click(dialog.dayTimeButton(c.dayTime));
    // Other day times leave c.time and the repeat fields unread. KVLTime takes minutes first, so
    // 495 gives 8:15.
    if (c.dayTime == 0) {
        dialog.timeField()->setTime(KVLTime(c.time, 0, 0));
        if (c.repeat) {
            dialog.repeatBox()->setChecked(true);
            dialog.everyField()->setTime(KVLTime(c.every, 0, 0));
            dialog.stopField()->setTime(KVLTime(c.stop, 0, 0));
        }
    }
    // Has to follow the day time click, because the offset box is disabled while the plain time
    // option is chosen.
    if (c.offset) {
        dialog.offsetBox()->setChecked(true);
        QVERIFY(dialog.offsetField()->isEnabled());
        dialog.signList()->setCurrentIndex(c.sign);
        dialog.offsetField()->setTime(KVLTime(c.offsetMinutes, 0, 0));
    }
}

QList<int> asList(const TimeTriggerValues &v)
{
    // The expected lists in choices_data() depend on this order: two dates, three times, the two
    // modes and the sunset flag as 0 or 1.
    return {v.firstMonth, v.firstDay,     v.secondMonth, v.secondDay,   v.hour,     v.minute,  v.secondHour,
            v.secondMinute, v.thirdHour, v.thirdMinute, v.dayTimeMode, v.dateMode, v.sunset};
}
} // namespace

class tst_QtKvlTimeTriggerDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void acceptAtOnce();
    void choices_data();
    void choices();
    void wrongDates_data();
    void wrongDates();
    void enabling();
    void undoHandler();
    void cancelChangesNothing();
    void optionsVisible();
};

void tst_QtKvlTimeTriggerDialog::cleanup()
{
    // The tests' handlers capture local variables by reference. QtTest calls this after each test
    // function, also a failed one, so no later dialog can reach a handler whose variables are
    // gone.
    QtKvlTimeTriggerDialog::setUndoHandler({});
}

void tst_QtKvlTimeTriggerDialog::acceptAtOnce()
{
    QtKvlTimeTriggerDialog dialog(nullptr);
    dialog.accept();
    QVERIFY(dialog.currentTrigger());
    QCOMPARE(dialog.currentTrigger()->getFirstMode(), 2);
    QCOMPARE(dialog.currentTrigger()->getSecondMode(), 4);
    // Starting at -1 makes an untouched pair give -61, which cannot pass for midnight.
    int h = -1, m = -1;
    dialog.currentTrigger()->getTime(h, m);
    QCOMPARE(h * 60 + m, 0);
    QCOMPARE(dialog.currentTrigger()->toString(), QStringLiteral("4,2,0,0,0,0,0,0,0,0"));
}

void tst_QtKvlTimeTriggerDialog::choices_data()
{
    // The text holds date mode, day time mode, two dates as month * 100 + day, three times in
    // minutes and, at the end, the sunset flag. Day time mode 2 is a single time, 1 a repeated
    // one, 4 sunrise or sunset. Date mode 4 is every day, 2 a specific date, 1 the weekday,
    // monthly and range forms.
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("readDayTime");
    QTest::addColumn<int>("readOffset"); // signed minutes, 0 = offset off

    // Each row stores a copy of c, so c can be altered for the next one; what is not reset with
    // Choice() carries over.
    Choice c;
    c.time = 8 * 60 + 15;
    QTest::newRow("time once, every day") << c << QList<int>{0, 0, 0, 0, 8, 15, 0, 0, 0, 0, 2, 4, 0}
                                          << "4,2,0,0,495,0,0,0,0,0" << 0 << 0;
    c.repeat = true;
    c.every = 30;
    c.stop = 22 * 60;
    QTest::newRow("time repeat") << c << QList<int>{0, 0, 0, 0, 8, 15, 22, 0, 0, 30, 1, 4, 0}
                                 << "4,1,0,0,495,1320,30,0,0,0" << 0 << 0;
    c = Choice();
    // The offset is stored as a time around noon: 12:00, or 720, means none, and 90 minutes before
    // sunset becomes 720 - 90 = 630, or 10:30.
    c.dayTime = 1;
    QTest::newRow("sunrise no offset") << c << QList<int>{0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 4, 4, 0}
                                       << "4,4,0,0,720,0,0,0,0,0" << 1 << 0;
    c.dayTime = 2;
    c.offset = true;
    c.sign = 1;
    c.offsetMinutes = 90;
    QTest::newRow("sunset minus 1:30") << c << QList<int>{0, 0, 0, 0, 10, 30, 0, 0, 0, 0, 4, 4, 1}
                                       << "4,4,0,0,630,0,0,0,0,1" << 2 << -90;
    c.dayTime = 1;
    c.sign = 0;
    c.offsetMinutes = 45;
    QTest::newRow("sunrise plus 0:45") << c << QList<int>{0, 0, 0, 0, 12, 45, 0, 0, 0, 0, 4, 4, 0}
                                       << "4,4,0,0,765,0,0,0,0,0" << 1 << 45;
    // 720 + 720 = 1440 would pass the end of the day, so the value is held at 1439 and reads back
    // as 719 minutes. The minus side reaches its full 12 hours at 0.
    c.offsetMinutes = 720;
    QTest::newRow("sunrise plus 12:00 stops at 11:59")
        << c << QList<int>{0, 0, 0, 0, 23, 59, 0, 0, 0, 0, 4, 4, 0} << "4,4,0,0,1439,0,0,0,0,0" << 1 << 719;
    c.sign = 1;
    QTest::newRow("sunrise minus 12:00") << c << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0}
                                         << "4,4,0,0,0,0,0,0,0,0" << 1 << -720;
    c = Choice();
    // All day has no mode of its own: it is the repeating mode 1 from 0:00 to 23:59 with a step of
    // one minute.
    c.dayTime = 3;
    QTest::newRow("all day") << c << QList<int>{0, 0, 0, 0, 0, 0, 23, 59, 0, 1, 1, 4, 0}
                             << "4,1,0,0,0,1439,1,0,0,0" << 3 << 0;
    c = Choice();
    // A weekday is stored in the day part as 32 plus its list index, Sunday being 0: Tuesday gives
    // 34. A single weekday fills both dates.
    c.date = 2;
    c.lists = {2};
    QTest::newRow("every week Tuesday") << c << QList<int>{0, 34, 0, 34, 0, 0, 0, 0, 0, 0, 2, 1, 0}
                                        << "1,2,34,34,0,0,0,0,0,0" << 0 << 0;
    // The range puts its months in front of the weekdays: 3 * 100 + 33 = 333 and 10 * 100 + 37 =
    // 1037. Its day lists have no part in the result.
    c.date = 3;
    c.lists = {1, 5};
    c.range = true;
    c.rangeLists = {2, 0, 9, 0};
    QTest::newRow("week between Monday Friday, March to October")
        << c << QList<int>{3, 33, 10, 37, 0, 0, 0, 0, 0, 0, 2, 1, 0} << "1,2,333,1037,0,0,0,0,0,0" << 0 << 0;
    c = Choice();
    // The day part is 40 + 10 * occurrence index + weekday index: last Sunday 40 + 40 + 0 = 80,
    // third Friday 40 + 20 + 5 = 65.
    c.date = 4;
    c.lists = {4, 0};
    QTest::newRow("every month last Sunday") << c << QList<int>{0, 80, 0, 80, 0, 0, 0, 0, 0, 0, 2, 1, 0}
                                             << "1,2,80,80,0,0,0,0,0,0" << 0 << 0;
    c.date = 5;
    c.lists = {0, 1, 2, 5};
    QTest::newRow("month between first Monday, third Friday")
        << c << QList<int>{0, 41, 0, 65, 0, 0, 0, 0, 0, 0, 2, 1, 0} << "1,2,41,65,0,0,0,0,0,0" << 0 << 0;
    c = Choice();
    c.date = 1;
    c.lists = {11, 24};
    QTest::newRow("specific 25 December") << c << QList<int>{12, 25, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0}
                                          << "2,2,1225,0,0,0,0,0,0,0" << 0 << 0;
    c = Choice();
    // With a range, every day is written as date mode 1 instead of 4.
    c.range = true;
    c.rangeLists = {5, 0, 7, 30};
    QTest::newRow("every day 1 June to 31 August")
        << c << QList<int>{6, 1, 8, 31, 0, 0, 0, 0, 0, 0, 2, 1, 0} << "1,2,601,831,0,0,0,0,0,0" << 0 << 0;
}

void tst_QtKvlTimeTriggerDialog::choices()
{
    QFETCH(Choice, choice);
    QFETCH(QList<int>, values);
    QFETCH(QString, text);
    QFETCH(int, readDayTime);
    QFETCH(int, readOffset);

    QtKvlTimeTriggerDialog dialog(nullptr);
    dialog.setMonthOptionsVisible(true);
    dialog.setAllDayOptionVisible(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    makeChoice(dialog, choice);
    QCOMPARE(asList(dialog.trigger()), values);
    if (!qEnvironmentVariableIsEmpty("TROVA_SCREENSHOT_DIR"))
        dialog.grab().save(qEnvironmentVariable("TROVA_SCREENSHOT_DIR") + "/calendar-" +
                           QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').replace(':', '-') + ".png");
    dialog.accept();
    QVERIFY(dialog.currentTrigger());
    QCOMPARE(dialog.currentTrigger()->toString(), text);

    // The text form read back into a second dialog shows the same choice.
    CTimeTrigger reread(text);
    // reread is declared before this dialog and so outlives it; setTrigger() is given its address.
    QtKvlTimeTriggerDialog again(nullptr);
    again.setMonthOptionsVisible(true);
    again.setAllDayOptionVisible(true);
    again.setTrigger(&reread);
    QCOMPARE(again.dayTimeOption(), readDayTime);
    QCOMPARE(again.dateOption(), choice.date);
    QCOMPARE(again.offsetBox()->isChecked(), readOffset != 0);
    if (readOffset != 0) {
        QCOMPARE(again.signList()->currentIndex(), readOffset < 0 ? 1 : 0);
        const KVLTime t = again.offsetField()->time();
        QCOMPARE(t.hour() * 60 + t.minute(), qAbs(readOffset));
    }
    QCOMPARE(again.repeatBox()->isChecked(), choice.repeat);
    QCOMPARE(again.rangeBox()->isChecked(), choice.range);
    // Leaves out just the sunrise plus 12:00 row, whose offset comes back as 11:59 and not as
    // entered.
    if (choice.dayTime != 1 || choice.offsetMinutes < 720 || choice.sign == 1)
        QCOMPARE(asList(again.trigger()), values);
}

void tst_QtKvlTimeTriggerDialog::wrongDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // 20 splits into month 0 and day 20. In the rows after it, 440 is month 4 with day 40, 0 gives
    // no month to go with 1 March, and 5 is no weekday code to match 34.
    QTest::newRow("Month1") << "1,2,20,0,600,0,0,0,0,0" << "Month1 : wrong value.";
    QTest::newRow("Day2") << "1,2,301,440,600,0,0,0,0,0" << "Day2 : wrong value.";
    QTest::newRow("Month2") << "1,2,301,0,600,0,0,0,0,0" << "Month2 : wrong value.";
    QTest::newRow("Day2 weekly") << "1,2,334,5,600,0,0,0,0,0" << "Day2 : wrong value.";
}

void tst_QtKvlTimeTriggerDialog::wrongDates()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QtKvlTimeTriggerDialog dialog(nullptr);
    Choice c;
    c.date = 1;
    c.lists = {4, 9};
    dialog.show();
    makeChoice(dialog, c);
    CTimeTrigger trigger(text);
    // Has to be announced before setTrigger() prints it; QtTest fails the test if the message
    // never comes.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    dialog.setTrigger(&trigger);
    // The time was loaded, the date choice kept.
    QCOMPARE(dialog.timeField()->time().hour(), 10);
    QCOMPARE(dialog.dateOption(), 1);
    QCOMPARE(dialog.specificMonth()->currentIndex(), 4);
}

void tst_QtKvlTimeTriggerDialog::enabling()
{
    QtKvlTimeTriggerDialog dialog(nullptr);
    dialog.setMonthOptionsVisible(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Every day with a range, then Every month: the range box and its lists go.
    dialog.rangeBox()->setChecked(true);
    QVERIFY(dialog.rangeFromDay()->isEnabled());
    click(dialog.dateButton(4));
    QVERIFY(!dialog.rangeBox()->isEnabled());
    QVERIFY(!dialog.rangeFromMonth()->isEnabled());
    QVERIFY(!dialog.rangeToDay()->isEnabled());
    // Rows without a range carry month 0, so 0 shows that the range no longer counts although its
    // box was checked.
    QCOMPARE(dialog.trigger().firstMonth, 0);
    // Weekly ranges take months only.
    click(dialog.dateButton(2));
    QVERIFY(dialog.rangeFromMonth()->isEnabled());
    QVERIFY(!dialog.rangeFromDay()->isEnabled());
    // Repeat stays off with Sunrise.
    click(dialog.dayTimeButton(1));
    QVERIFY(!dialog.timeField()->isEnabled());
    // setChecked() works on a disabled box too, so either state is accepted; mode 4 below shows
    // that repeat has no effect.
    dialog.repeatBox()->setChecked(true);
    QVERIFY(!dialog.repeatBox()->isChecked() || !dialog.repeatBox()->isEnabled());
    QCOMPARE(dialog.trigger().dayTimeMode, 4);
    // Turning Offset off resets the field.
    dialog.offsetBox()->setChecked(true);
    dialog.offsetField()->setTime(KVLTime(75, 0, 0));
    dialog.offsetBox()->setChecked(false);
    QCOMPARE(dialog.offsetField()->time().totalMsecs(), 0);
    QVERIFY(!dialog.signList()->isEnabled());
    // Time: offset off and disabled.
    click(dialog.dayTimeButton(0));
    QVERIFY(!dialog.offsetBox()->isEnabled());
    QVERIFY(dialog.repeatBox()->isEnabled());
}

void tst_QtKvlTimeTriggerDialog::undoHandler()
{
    struct Call
    {
        CSAConfigScene *entry;
        CTimeTrigger *trigger;
        bool isNew;
        TimeTriggerValues values;
    };
    QList<Call> calls;
    bool take = true;
    // Returning true tells the dialog that the change has been taken over.
    QtKvlTimeTriggerDialog::setUndoHandler(
        [&](CSAConfigScene *entry, CTimeTrigger *trigger, bool isNew, const TimeTriggerValues &values) {
            calls.append({entry, trigger, isNew, values});
            return take;
        });
    auto *entry = reinterpret_cast<CSAConfigScene *>(quintptr(0x1000)); // never dereferenced
    // Declared outside the block so that the new trigger is freed after the dialog that made it.
    std::unique_ptr<CTimeTrigger> taken;
    {
        QtKvlTimeTriggerDialog dialog(entry);
        dialog.accept();
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls.at(0).isNew);
        QCOMPARE(calls.at(0).trigger, dialog.currentTrigger());
        taken.reset(dialog.currentTrigger()); // the handler's command owns it
    }
    // Existing trigger: unchanged OK pushes nothing; a change pushes once
    // and leaves the trigger to the command.
    CTimeTrigger existing(QStringLiteral("4,2,0,0,600,0,0,0,0,0"));
    {
        QtKvlTimeTriggerDialog dialog(entry);
        dialog.setTrigger(&existing);
        dialog.accept();
        QCOMPARE(calls.size(), 1);
    }
    {
        QtKvlTimeTriggerDialog dialog(entry);
        dialog.setTrigger(&existing);
        dialog.timeField()->setTime(KVLTime(11 * 60, 0, 0));
        dialog.accept();
        QCOMPARE(calls.size(), 2);
        QVERIFY(!calls.at(1).isNew);
        QCOMPARE(calls.at(1).trigger, &existing);
        // The new time travels in the values only: the handler sees 11:00 while the trigger still
        // says 600, or 10:00.
        QCOMPARE(calls.at(1).values.hour, 11);
        QCOMPARE(existing.toString(), QStringLiteral("4,2,0,0,600,0,0,0,0,0"));
    }
    // Undo off: the caller reads the values; nothing is pushed.
    {
        QtKvlTimeTriggerDialog dialog(entry);
        dialog.setUndoEnabled(false);
        dialog.accept();
        QCOMPARE(calls.size(), 2);
        QVERIFY(dialog.currentTrigger());
    }
}

void tst_QtKvlTimeTriggerDialog::cancelChangesNothing()
{
    int calls = 0;
    QtKvlTimeTriggerDialog::setUndoHandler([&](CSAConfigScene *, CTimeTrigger *, bool, const TimeTriggerValues &) {
        ++calls;
        return true;
    });
    CTimeTrigger existing(QStringLiteral("4,2,0,0,600,0,0,0,0,0"));
    QtKvlTimeTriggerDialog dialog(reinterpret_cast<CSAConfigScene *>(quintptr(0x1000)));
    dialog.setTrigger(&existing);
    dialog.show();
    click(dialog.dayTimeButton(2));
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(calls, 0);
    QCOMPARE(existing.toString(), QStringLiteral("4,2,0,0,600,0,0,0,0,0"));
}

void tst_QtKvlTimeTriggerDialog::optionsVisible()
{
    QtKvlTimeTriggerDialog dialog(nullptr);
    // isVisible() is false for a child of a hidden window, so without this the first two checks
    // would prove nothing and the next two would fail.
    dialog.show();
    QVERIFY(!dialog.dateButton(4)->isVisible());
    QVERIFY(!dialog.dayTimeButton(3)->isVisible());
    dialog.setMonthOptionsVisible(true);
    dialog.setAllDayOptionVisible(true);
    QVERIFY(dialog.dateButton(5)->isVisible());
    QVERIFY(dialog.dayTimeButton(3)->isVisible());
    // A new trigger: All day comes back as All day.
    CTimeTrigger allDay(QStringLiteral("4,1,0,0,0,1439,5,0,0,0"));
    // Mode 1 from 0 to 1439 shows as All day with Repeat off, even with a step of 5 where choosing
    // All day writes 1.
    dialog.setTrigger(&allDay);
    QCOMPARE(dialog.dayTimeOption(), 3);
    QVERIFY(!dialog.repeatBox()->isChecked());
    if (!qEnvironmentVariableIsEmpty("TROVA_SCREENSHOT_DIR")) {
        dialog.resize(820, 560);
        dialog.grab().save(qEnvironmentVariable("TROVA_SCREENSHOT_DIR") + "/calendar-allday.png");
    }
}

QTEST_MAIN(tst_QtKvlTimeTriggerDialog)
#include "tst_QtKvlTimeTriggerDialog.moc"
