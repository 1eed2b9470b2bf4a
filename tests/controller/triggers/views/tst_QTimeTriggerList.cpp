/*
 * Checks the list of time triggers that fall on one day: which rules appear, in what order, and
 * what each line says. Rules are added through the fixture, and the dialog collects and sorts them
 * while it is being built, so the rules, the fixture's current controller and any text handler
 * have to be in place first. With a current controller the list covers that one; with none it
 * covers the controllers together. Single lines and the sunrise and sunset arithmetic are also
 * tested without the dialog.
 */
#include "QTimeTriggerList.h"
#include "QTimeTriggerListDialog.h"
#include "QTimeTriggerListItem.h"

#include "TriggerViewsTestSupport.h"

#include "../../../common/widgets/KitTestSupport.h"

#include <QTest>

using triggerviewstest::Fixture;

namespace
{
// A fixed date, so that the results don't depend on the day the tests run.
const QDate Day(2026, 6, 12);

// Joins tooltip, action and zone with '|'. The tooltip carries the rule's name, which order() cuts
// out again as section 0, so rule names here must not contain that character.
QStringList lineTexts(const QTimeTriggerList *list)
{
    QStringList texts;
    for (int i = 0; i < list->lineCount(); ++i) {
        const QTimeTriggerListItem *line = list->lineAt(i);
        texts << line->toolTip() + QLatin1Char('|') + line->actionText() + QLatin1Char('|') + line->zoneText();
    }
    return texts;
}
} // namespace

class tst_QTimeTriggerList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void order_data();
    void order();
    void actionTexts_data();
    void actionTexts();
    void sunTimes_data();
    void sunTimes();
    void withoutController();
    void titleAndText();
    void lineUsesCache();
};

void tst_QTimeTriggerList::initTestCase()
{
    QString error;
    QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error);
    QKvlStyle::install(kitTestStyle(), nullptr);
}

void tst_QTimeTriggerList::order_data()
{
    // Rules (name, time, number of actions) in the device's order.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QTime>>("times");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("sorted by time")
        << QStringList{"B", "A", "C"} << QList<QTime>{QTime(9, 0), QTime(7, 0), QTime(12, 0)}
        << QStringList{"A", "B", "C"};
    // X and Y are both at 8:00 and must stay in the device's order behind Z at 6:00, so the sort
    // has to be stable.
    QTest::newRow("same time keeps rule order")
        << QStringList{"X", "Y", "Z"} << QList<QTime>{QTime(8, 0), QTime(8, 0), QTime(6, 0)}
        << QStringList{"Z", "X", "Y"};
    // Midnight is the start of the day: 0:00 comes before 23:59 and is not taken for a missing
    // time.
    QTest::newRow("midnight first") << QStringList{"L", "M"} << QList<QTime>{QTime(23, 59), QTime(0, 0)}
                                    << QStringList{"M", "L"};
}

void tst_QTimeTriggerList::order()
{
    QFETCH(QStringList, names);
    QFETCH(QList<QTime>, times);
    QFETCH(QStringList, expected);
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *device = f.addController(QStringLiteral("C1"), 4);
    CSADevicePage *page = f.addPage(device, area, 2);
    // Each rule gets two actions, 4 for start and 7 for stop, so that lines of one rule being
    // split or swapped would show.
    for (int i = 0; i < names.size(); ++i)
        f.addRule(device, names[i], {4, 7}, page, times[i], {Day});
    // Set before the dialog is built, since the dialog picks its rules at that point.
    f.current = device;
    QTimeTriggerListDialog dialog(Day);
    QStringList shown;
    for (const QString &line : lineTexts(dialog.list()))
        shown << line.section(QLatin1Char('|'), 0, 0);
    // The expected names are doubled to match: A, B, C becomes A, A, B, B, C, C.
    QStringList wanted;
    for (const QString &name : expected)
        wanted << name << name; // two actions per rule stay together, in order
    QCOMPARE(shown, wanted);
    QCOMPARE(dialog.list()->lineAt(0)->actionText(), QStringLiteral("Start: Hall 1"));
    QCOMPARE(dialog.list()->lineAt(1)->actionText(), QStringLiteral("Stop: Hall 1"));
}

void tst_QTimeTriggerList::actionTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("zone");
    QTest::newRow("next") << 0 << true << "Start: Next scene" << "Hall";
    QTest::newRow("previous") << 1 << true << "Start: Previous scene" << "Hall";
    QTest::newRow("first") << 2 << true << "Start: First scene" << "Hall";
    QTest::newRow("last") << 3 << true << "Start: Last scene" << "Hall";
    QTest::newRow("start") << 4 << true << "Start: Hall 1" << "Hall";
    // With no page there is no scene name to append and no area, so the text ends after the colon
    // and the zone falls back to General.
    QTest::newRow("start without scene") << 4 << false << "Start: " << "General";
    QTest::newRow("resume") << 5 << true << "Resume: Hall 1" << "Hall";
    QTest::newRow("pause") << 6 << true << "Pause: Hall 1" << "Hall";
    QTest::newRow("stop") << 7 << true << "Stop: Hall 1" << "Hall";
    // The page is in Hall, but this action reaches past it, so the zone names all of them.
    QTest::newRow("stop all") << 8 << true << "Stop all scenes" << "All zones";
    QTest::newRow("random") << 9 << true << "Start random scene" << "Hall";
    QTest::newRow("restart") << 41 << true << "Restart: Hall 1" << "Hall";
    QTest::newRow("stop zone") << 42 << true << "Stop zone" << "Hall";
    // A type without a text of its own gives an empty action, while the zone still comes from the
    // page.
    QTest::newRow("other kind") << 20 << true << "" << "Hall";
}

void tst_QTimeTriggerList::actionTexts()
{
    QFETCH(int, type);
    QFETCH(bool, withPage);
    QFETCH(QString, action);
    QFETCH(QString, zone);
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *device = f.addController(QStringLiteral("C1"), 4);
    CSADevicePage *page = f.addPage(device, area, 1);
    CSATrigger *rule = f.addRule(device, QStringLiteral("R"), {type}, withPage ? page : nullptr, QTime(9, 0), {Day});
    // A line needs just the action and the day, so it can be tested without a list around it.
    QTimeTriggerListItem line(rule->actionAt(0), Day);
    QCOMPARE(line.actionText(), action);
    QCOMPARE(line.zoneText(), zone);
    QCOMPARE(line.toolTip(), QStringLiteral("R"));
}

void tst_QTimeTriggerList::sunTimes_data()
{
    QTest::addColumn<int>("sunFlag");
    QTest::addColumn<QTime>("offset"); // first time: 12:00 is no offset
    QTest::addColumn<QTime>("expected");
    // A time of 0:00 means sunrise itself, 6:30. Read as an offset from noon it would be twelve
    // hours back, 18:30.
    QTest::newRow("sunrise plain") << 0 << QTime(0, 0) << QTime(6, 30);
    QTest::newRow("sunrise +1h") << 0 << QTime(13, 0) << QTime(7, 30);
    // 11:30 is half an hour before noon, so sunset at 20:15 becomes 19:45.
    QTest::newRow("sunset -30min") << 1 << QTime(11, 30) << QTime(19, 45);
    // 16:00 is four hours after noon: 20:15 plus 4:00 is 24:15, which wraps to 0:15 and keeps no
    // trace of the next day.
    QTest::newRow("sunset wraps past midnight") << 1 << QTime(16, 0) << QTime(0, 15);
}

void tst_QTimeTriggerList::sunTimes()
{
    QFETCH(int, sunFlag);
    QFETCH(QTime, offset);
    QFETCH(QTime, expected);
    Fixture f;
    QTimeTriggerList list(Day);
    CTimeTrigger trigger;
    trigger.setModes(CTimeTrigger::TimeSun, CTimeTrigger::DateEveryDay);
    trigger.setSunFlag(sunFlag);
    trigger.setTime(offset.hour(), offset.minute());
    QCOMPARE(list.timeOnDate(&trigger), expected);
    CTimeTrigger allDay;
    allDay.setModes(0, CTimeTrigger::DateEveryDay);
    // A trigger without a time of day gives a null time. That is distinct from midnight, since
    // QTime(0, 0) is valid and not null.
    QVERIFY(list.timeOnDate(&allDay).isNull());
}

void tst_QTimeTriggerList::withoutController()
{
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *one = f.addController(QStringLiteral("C1"), 4);
    CSAControllerDevice *two = f.addController(QStringLiteral("C2"), 4);
    f.addRule(one, QStringLiteral("Late"), {8}, f.addPage(one, area, 1), QTime(22, 0), {Day});
    f.addRule(two, QStringLiteral("Early"), {8}, f.addPage(two, area, 1), QTime(5, 0), {Day});
    // Lies one day later and must not appear. It reuses the page that the line above added.
    f.addRule(two, QStringLiteral("Other day"), {8}, two->pageAt(0), QTime(6, 0), {Day.addDays(1)});
    QTimeTriggerListDialog dialog(Day);
    // No current controller is set, so rules of both are merged and sorted together: 5:00 from C2
    // comes before 22:00 from C1.
    QCOMPARE(lineTexts(dialog.list()),
             (QStringList{"Early|Stop all scenes|All zones", "Late|Stop all scenes|All zones"}));
    f.current = one;
    // The dialog above keeps its lines; the change shows in one built afterwards.
    QTimeTriggerListDialog onlyOne(Day);
    QCOMPARE(onlyOne.list()->lineCount(), 1);
}

void tst_QTimeTriggerList::titleAndText()
{
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *device = f.addController(QStringLiteral("C1"), 4);
    CSATrigger *rule = f.addRule(device, QStringLiteral("R"), {4}, f.addPage(device, area, 1), QTime(9, 0), {Day});
    // Starts as a null date, so comparing it with Day also shows that the handler ran.
    QDate asked;
    // The handler must be set before the dialog is built, because the lines fetch their texts
    // then. It refers to locals of this function and so may be called only while they exist.
    triggerViewServices().timeTriggerText = [&](const CTimeTrigger *t, QString &main, QString &sub,
                                                const QDate &date) {
        QCOMPARE(t, rule->event()->timeTrigger());
        asked = date;
        // The handler appends to the texts it is given, and the line shows the result unchanged,
        // trailing space included.
        main += QStringLiteral("09:00 Every Day ");
        sub += QStringLiteral("sub");
    };
    QTimeTriggerListDialog dialog(Day);
    // The date is formatted here as the dialog does it, so the check holds in any locale.
    QCOMPARE(dialog.title(), QStringLiteral("Calendar triggers for %1").arg(Day.toString(Qt::DefaultLocaleLongDate)));
    QCOMPARE(dialog.objectName(), QStringLiteral("QFeatureWidget"));
    // The list is for looking at, with nothing to take back, so it offers OK and no Cancel.
    QVERIFY(!dialog.buttonBox()->button(QDialogButtonBox::Cancel));
    QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Ok));
    QCOMPARE(asked, Day);
    QCOMPARE(dialog.list()->lineAt(0)->mainText(), QStringLiteral("09:00 Every Day "));
    QCOMPARE(dialog.list()->lineAt(0)->subText(), QStringLiteral("sub"));
}

void tst_QTimeTriggerList::lineUsesCache()
{
    Fixture f;
    CArea *area = f.addArea(QStringLiteral("Hall"));
    CSAControllerDevice *device = f.addController(QStringLiteral("C1"), 4);
    CSATrigger *rule = f.addRule(device, QStringLiteral("R"), {4}, f.addPage(device, area, 1), QTime(9, 0), {Day});
    QTimeTriggerListItem line(rule->actionAt(0), Day);
    line.resize(400, 40);
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(&line));
    line.grab();
    // The first grab built the cached picture. A second at the same size must reuse it, and a new
    // width must cost exactly one rebuild.
    const int built = line.rebuildCount();
    line.grab();
    QCOMPARE(line.rebuildCount(), built);
    line.resize(500, 40);
    line.grab();
    QCOMPARE(line.rebuildCount(), built + 1);
}

QTEST_MAIN(tst_QTimeTriggerList)
#include "tst_QTimeTriggerList.moc"
