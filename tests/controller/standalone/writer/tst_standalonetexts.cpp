/*
 * Checks the texts that the standalone manager produces for trigger rules, time triggers and
 * variable sources. Small helpers build rules with known errors and compose the expected report
 * block, so a test states which messages it expects and the layout is kept in one place. Expected
 * strings go through the same tr lookup as the product texts. The tests are data driven except for
 * the one on warnings, which needs a rule tied to a real scene.
 */
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CTimeTrigger.h"
#include "QtKvlStandAloneTexts.h"
#include "QtKvlWord.h"
#include "StandAloneTextTestSupport.h"

#include <QTest>

#include <memory>
#include <vector>

using satexttest::ControllerSetUp;

namespace {

QString tw(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

// A rule whose event has no time (an error) and whose one action is a
// syslog without message (an error), or one that checks clean.
CSATrigger *reportRule(const QString &name, bool withErrors, bool withAction = true)
{
    // The rule is returned as a raw pointer and the caller must take ownership; the tests wrap it
    // in a unique_ptr at once.
    auto *rule = new CSATrigger(name, 0);
    rule->setEvent(new CSATriggerCondition(withErrors ? CSATriggerCondition::Time : CSATriggerCondition::ShowLoaded));
    if (withAction) {
        auto *action = new CSATriggerAction(31);
        // The message text is all that separates the clean action from the faulty one.
        if (!withErrors)
            action->setText(QStringLiteral("hello"));
        rule->addAction(action);
    }
    return rule;
}

// Gives the block without a final line break; callers add one after the last block and two between
// blocks. Untranslated, errorBlock("C0", {"No action to trigger"}) is - Trigger "C0": then a
// tabbed ERRORS: line and a tabbed "- No action to trigger" line.
QString errorBlock(const QString &name, const QStringList &lines, const char *heading = "Errors")
{
    QString block = "- " + tw("Trigger") + " \"" + name + "\":\n\t" + tw(heading).toUpper() + ":";
    for (const QString &line : lines)
        block += "\n\t- " + line;
    return block;
}

// Only the part before the colon is in upper case. Both constants are built during static
// initialisation, before main runs.
const QString kMissingTime = tw("Trigger event").toUpper() + ": " + tw("Missing time data");
// Actions are numbered from 1 in the report, so the first one reads "ACTION 1" when untranslated.
const QString kMissingSyslog = QStringLiteral("%1 %2").arg(tw("Action")).arg(1).toUpper() + ": " + tw("Missing syslog message");

} // namespace

class tst_standalonetexts : public QObject
{
    Q_OBJECT
private slots:
    void reports_data();
    void reports();
    void warningsAfterErrors();
    void sunTimes_data();
    void sunTimes();
    void sourceNames_data();
    void sourceNames();
};

void tst_standalonetexts::reports_data()
{
    QTest::addColumn<int>("withErrors");  // rules with both errors
    QTest::addColumn<int>("clean");       // rules without anything to say
    QTest::addColumn<bool>("inactive");   // the erroneous rules are switched off
    QTest::addColumn<bool>("noAction");   // one clean rule lacks its action
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("expected");
    // The order matters: the event's message comes before those of the actions.
    const QStringList both{kMissingTime, kMissingSyslog};
    QTest::newRow("nothing to say") << 0 << 2 << false << false << true << QString();
    QTest::newRow("one") << 1 << 1 << false << false << false << errorBlock("R0", both) + "\n";
    // The remainder counts rules, not messages: five rules with two errors each, three shown,
    // gives "and 2 more errors".
    QTest::newRow("five, three shown")
        << 5 << 0 << false << false << false
        << errorBlock("R0", both) + "\n\n" + errorBlock("R1", both) + "\n\n" + errorBlock("R2", both) + "\n "
               + tw("and %1 more errors").arg(2) + ".\n";
    // Errors in a switched-off rule are neither listed nor held against validity.
    QTest::newRow("inactive with errors") << 3 << 0 << true << false << true << QString();
    // A missing action is listed under the errors heading, yet the rules still count as valid.
    QTest::newRow("missing action keeps validity")
        << 0 << 1 << false << true << true << errorBlock("C0", {tw("No action to trigger")}) + "\n";
}

void tst_standalonetexts::reports()
{
    QFETCH(int, withErrors);
    QFETCH(int, clean);
    QFETCH(bool, inactive);
    QFETCH(bool, noAction);
    QFETCH(bool, valid);
    QFETCH(QString, expected);
    ControllerSetUp s(12);
    // Owns the rules while the list passes plain pointers to the report, so it has to outlive the
    // call.
    std::vector<std::unique_ptr<CSATrigger>> rules;
    QList<CSATrigger *> list;
    for (int i = 0; i < withErrors; ++i) {
        rules.emplace_back(reportRule(QStringLiteral("R%1").arg(i), true));
        rules.back()->setActive(!inactive);
        list << rules.back().get();
    }
    for (int i = 0; i < clean; ++i) {
        // Only the first clean rule, C0, can lose its action.
        rules.emplace_back(reportRule(QStringLiteral("C%1").arg(i), false, !(noAction && i == 0)));
        list << rules.back().get();
    }
    // Starts as the opposite of the expected value, so the check fails if triggerReport leaves the
    // flag untouched.
    bool allValid = !valid;
    QCOMPARE(s.manager.triggerReport(list, allValid), expected);
    QCOMPARE(allValid, valid);
}

void tst_standalonetexts::warningsAfterErrors()
{
    ControllerSetUp s(12, {1});
    CSAConfigScene *entry = s.entries.first();
    // A loop value of 0 means endless, which is what makes waiting for this scene's end worth a
    // warning.
    entry->setLoop(0);
    auto *ending = new CSATrigger(QStringLiteral("Ending"), 0);
    auto *event = new CSATriggerCondition(CSATriggerCondition::SceneEnding);
    event->setZone(entry->page());
    event->setScene(entry);
    ending->setEvent(event);
    auto *start = new CSATriggerAction(31);
    start->setText(QStringLiteral("x"));
    ending->addAction(start);
    // The controller takes this rule, so it is not wrapped in a unique_ptr like the broken one
    // below.
    s.controller->insertTrigger(ending, -1);
    std::unique_ptr<CSATrigger> broken(reportRule(QStringLiteral("Broken"), true));
    bool allValid = true;
    const QString warning = tw("Trigger event").toUpper() + ": "
                            + tw("Scene %1 is looping endlessly, it won't stop by itself").arg(QStringLiteral("Scene 1"));
    // Ending is passed first but must be reported last, because blocks with errors come before
    // blocks with warnings.
    QCOMPARE(s.manager.triggerReport({ending, broken.get()}, allValid),
             errorBlock("Broken", {kMissingTime, kMissingSyslog}) + "\n\n"
                 + errorBlock("Ending", {warning}, "Warnings") + "\n");
    QVERIFY(!allValid);
    // The flag is still false from the call before; a report with warnings only has to set it back
    // to true.
    QCOMPARE(s.manager.triggerReport({ending}, allValid), errorBlock("Ending", {warning}, "Warnings") + "\n");
    QVERIFY(allValid);
}

// In mode 4 the time is an offset around 12:00, not a clock time. With sunrise at 06:00, 11:30
// means 30 minutes early and gives 05:30:00; with sunset at 21:10, 13:00 means an hour late and
// gives 22:10:00. Sun flag 0 selects sunrise and 1 sunset.
void tst_standalonetexts::sunTimes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sunFlag");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("withSite");
    QTest::addColumn<QString>("main");
    const QDate day(2026, 6, 21);
    const QString every = tw("Every Day") + " ";
    QTest::newRow("sunrise 30 minutes early") << 4 << 0 << 11 << 30 << day << true
                                              << tw("Sunrise") + " (05:30:00) " + every;
    QTest::newRow("sunset on time") << 4 << 1 << 12 << 0 << day << true << tw("Sunset") + " (21:10:00) " + every;
    QTest::newRow("sunset an hour late") << 4 << 1 << 13 << 0 << day << true << tw("Sunset") + " (22:10:00) " + every;
    // Without a valid date, or without a sun time source as in the next row, the name stands alone
    // and no time is shown in brackets.
    QTest::newRow("no date") << 4 << 0 << 11 << 30 << QDate() << true << tw("Sunrise") + " " + every;
    QTest::newRow("no site") << 4 << 0 << 11 << 30 << day << false << tw("Sunrise") + " " + every;
    QTest::newRow("clock time ignores the sun") << 2 << 0 << 8 << 15 << day << true << "08:15 " + every;
}

void tst_standalonetexts::sunTimes()
{
    QFETCH(int, mode);
    QFETCH(int, sunFlag);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QDate, date);
    QFETCH(bool, withSite);
    QFETCH(QString, main);
    QtKvlStandAloneManager manager;
    QDate asked;
    if (withSite) {
        // Fixed sun times keep the expected texts independent of any place or calendar, and the
        // captured date shows what the manager asked for.
        manager.setSunTimeSource([&asked](const QDate &d, bool sunset) {
            asked = d;
            return sunset ? QTime(21, 10) : QTime(6, 0);
        });
    }
    CTimeTrigger trigger;
    trigger.setModes(mode, CTimeTrigger::DateEveryDay);
    trigger.setTime(hour, minute);
    trigger.setSunFlag(sunFlag);
    // The prefix proves that timeTriggerText appends to the string instead of replacing it.
    QString mainText = QStringLiteral("> ");
    QString range;
    manager.timeTriggerText(trigger, mainText, range, date);
    QCOMPARE(mainText, "> " + main);
    QVERIFY(range.isEmpty());
    // Only sun modes with a usable date must consult the source, and then with exactly the date
    // passed in.
    if (withSite && mode == 4 && date.isValid())
        QCOMPARE(asked, date);
}

void tst_standalonetexts::sourceNames_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    // The position in the array is the source number, so the order is part of the test. The
    // strings must match the product's texts letter for letter, "Circardian" included.
    const char *names[] = {"Variable",        "Hour",       "Minute", "Day of the month", "Day of the year",
                           "Day of the week", "Circardian", "DMX In", "Port",             "Active scene"};
    for (int i = 0; i < 10; ++i)
        QTest::newRow(names[i]) << i << tw(names[i]);
    // -1 and 10 lie just outside the valid range 0 to 9 and must give an empty name.
    QTest::newRow("below") << -1 << QString();
    QTest::newRow("above") << 10 << QString();
}

void tst_standalonetexts::sourceNames()
{
    QFETCH(int, source);
    QFETCH(QString, name);
    QCOMPARE(QtKvlStandAloneTexts::variableSourceName(source), name);
}

QTEST_MAIN(tst_standalonetexts)
#include "tst_standalonetexts.moc"
