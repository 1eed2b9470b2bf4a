/*
 * Checks the plain-text scene and trigger tables that the stand-alone manager writes for a
 * controller, and the cell centring used in them. ControllerSetUp builds a controller of a given
 * type from a list of entry counts, one per page; the tests then ask its manager for the text and
 * compare whole lines or, through listCells, trimmed cells. The trigger tests take their expected
 * rows from the rule objects themselves, so they do not depend on the wording of the descriptions.
 */
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CTimeTrigger.h"
#include "QtKvlStandAloneExports.h"
#include "StandAloneTextTestSupport.h"

#include <QTest>

using satexttest::ControllerSetUp;

namespace {

// The trimmed cells of the table's data rows (lines between "|").
QList<QStringList> listCells(const QString &text)
{
    // A title row has no inner bar and comes back as a list of one cell; ruled and blank lines
    // give nothing. "| 1 | 00 |" becomes {"1", "00"}.
    QList<QStringList> rows;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        // The two outer bars are cut off before the split; left in, they would add an empty cell
        // at both ends and shift the column indexes by one.
        QStringList cells = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
        for (QString &c : cells)
            c = c.trimmed();
        rows << cells;
    }
    return rows;
}

} // namespace

class tst_listexport : public QObject
{
    Q_OBJECT
private slots:
    void centred_data();
    void centred();
    void sceneTableLines();
    void sceneNumbers_data();
    void sceneNumbers();
    void emptyLists();
    void triggerTable();
    void nativeRulesListed();
};

// "ab" in 6 leaves four spaces, two a side; in 5 it leaves three, one left and two right. A text
// wider than the cell loses its end, so the result still has the asked width.
void tst_listexport::centred_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("even") << "ab" << 6 << "  ab  ";
    QTest::newRow("odd to the right") << "ab" << 5 << " ab  ";
    QTest::newRow("exact") << "abc" << 3 << "abc";
    QTest::newRow("cut") << "abcdef" << 4 << "abcd";
    QTest::newRow("empty") << "" << 3 << "   ";
}

void tst_listexport::centred()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(QtKvlStandAloneExports::centredCell(text, width), expected);
}

// A column is as wide as its longest text plus one space on each side: 7 + 13 + 9 + 12, and five
// bars, make the 46 characters of the ruled lines. The last empty string comes from the newline
// that ends the table.
void tst_listexport::sceneTableLines()
{
    ControllerSetUp s(12, {2});
    // The Zone cells below are spelt out with this name, so a change of the set-up's naming fails
    // here first and not as a table mismatch.
    QCOMPARE(s.controller->pageAt(0)->name(), QStringLiteral("Zone A"));
    const QStringList expected{
        "----------------------------------------------",
        "|                Ctl : Scenes                |",
        "----------------------------------------------",
        "",
        "",
        "----------------------------------------------",
        "| Index | Hexadecimal |  Scene  |    Zone    |",
        "----------------------------------------------",
        "|   1   |     00      | Scene 1 | Zone A (1) |",
        "|   2   |     01      | Scene 2 | Zone A (1) |",
        "----------------------------------------------",
        ""};
    QCOMPARE(s.manager.sceneListText(s.controller).split(QLatin1Char('\n')), expected);
}

// The pages column holds the number of scenes on each page. Type 7 starts its index at 2 while its
// hexadecimal count starts at 00, so the two columns are checked apart.
void tst_listexport::sceneNumbers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QStringList>("indexes");
    QTest::addColumn<QStringList>("hex");
    QTest::addColumn<QStringList>("zones");
    // The hexadecimal column is the number the device knows the scene by.
    QTest::newRow("pocket") << 7 << QList<int>{2} << QStringList{"2", "3"} << QStringList{"00", "01"}
                            << QStringList{"Zone A (1)", "Zone A (1)"};
    // The second page starts at 50 + 1 = 51, hexadecimal 33, although a single scene comes before
    // it. The index runs on without that gap.
    QTest::newRow("box counts from one, 50 a page")
        << 4 << QList<int>{1, 2} << QStringList{"1", "2", "3"} << QStringList{"01", "33", "34"}
        << QStringList{"Zone A (1)", "Zone A (2)", "Zone A (2)"};
    // Same scheme with a smaller step: the second page starts at 8 + 1 = 09.
    QTest::newRow("pad, 8 a page") << 0 << QList<int>{1, 1} << QStringList{"1", "2"} << QStringList{"01", "09"}
                                   << QStringList{"Zone A (1)", "Zone A (2)"};
    // Here the count starts at zero and runs straight through the pages, so the scene of the
    // second page gets 01.
    QTest::newRow("core") << 12 << QList<int>{1, 1} << QStringList{"1", "2"} << QStringList{"00", "01"}
                          << QStringList{"Zone A (1)", "Zone A (2)"};
}

void tst_listexport::sceneNumbers()
{
    QFETCH(int, type);
    QFETCH(QList<int>, pages);
    QFETCH(QStringList, indexes);
    QFETCH(QStringList, hex);
    QFETCH(QStringList, zones);
    ControllerSetUp s(type, pages);
    // The first two rows are the title and the column headings.
    const QList<QStringList> rows = listCells(s.manager.sceneListText(s.controller)).mid(2);
    QCOMPARE(rows.size(), indexes.size());
    // value() gives an empty string for a missing cell, so a row that is too short fails its
    // comparison instead of stopping on a bad index. Scene names count on across pages, hence i +
    // 1.
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].value(0), indexes[i]);
        QCOMPARE(rows[i].value(1), hex[i]);
        QCOMPARE(rows[i].value(2), QStringLiteral("Scene %1").arg(i + 1));
        QCOMPARE(rows[i].value(3), zones[i]);
    }
}

// A page without entries gives an empty text, with no title or headings, and so does a null
// controller.
void tst_listexport::emptyLists()
{
    ControllerSetUp s(12, {0});
    QVERIFY(s.manager.sceneListText(s.controller).isEmpty());
    QVERIFY(s.manager.sceneListText(nullptr).isEmpty());
    QVERIFY(s.manager.triggerListText(s.controller).isEmpty());
    QVERIFY(s.manager.triggerListText(nullptr).isEmpty());
}

void tst_listexport::triggerTable()
{
    ControllerSetUp s(4, {2});
    s.entries[0]->insertTrigger(new CTimeTrigger(), -1);
    // A rule of the user is not listed without the native engine.
    auto *mine = new CSATrigger(QStringLiteral("Mine"), 0);
    mine->addAction(new CSATriggerAction(8));
    s.controller->insertTrigger(mine, -1);
    // The rules returned here belong to the caller, which is why they are deleted below.
    const QList<CSATrigger *> automatic = s.manager.deviceSceneTriggers(s.controller, false);
    QCOMPARE(automatic.size(), 1);
    const CSATrigger *rule = automatic.first();
    QCOMPARE(rule->conditionCount(), 0);
    // The texts are copied out because the rule objects are gone before the table is built. Event
    // first, then the actions, is also the row order expected of the table.
    QStringList lines{rule->event()->description()};
    for (int i = 0; i < rule->actionCount(); ++i)
        lines << rule->actionAt(i)->description();
    const QString ruleName = rule->name();
    qDeleteAll(automatic);

    const QString text = s.manager.triggerListText(s.controller);
    const QStringList textLines = text.split(QLatin1Char('\n'));
    int longest = 0;
    for (const QString &l : lines)
        longest = std::max(longest, int(l.size()));
    // One bar opens the line, and each column adds its text, two spaces and a bar. The first
    // column is 9 wide for "Condition", even though this rule has none. A longest description of
    // 20 gives 1 + 12 + 23 = 36.
    const int total = 1 + (9 + 3) + (longest + 3);
    for (const QString &line : textLines)
        QVERIFY2(line.isEmpty() || line.size() == total, qPrintable(line));
    QCOMPARE(textLines.value(1), "|" + QtKvlStandAloneExports::centredCell("Ctl : Triggers", total - 2) + "|");
    QCOMPARE(textLines.value(6), "|" + QtKvlStandAloneExports::centredCell(ruleName, total - 2) + "|");
    const QList<QStringList> rows = listCells(text).mid(2);
    QCOMPARE(rows.size(), lines.size());
    // The extra brackets keep the macro from reading the comma inside the braces as one between
    // its own arguments.
    QCOMPARE(rows[0], (QStringList{"Event", lines[0]}));
    for (int i = 1; i < rows.size(); ++i)
        QCOMPARE(rows[i], (QStringList{"Action", lines[i]}));
    QVERIFY(!text.contains("Mine"));
    // A blank line follows the ruled line that closes the rule's block.
    QVERIFY(text.endsWith(QString(total, QLatin1Char('-')) + "\n\n"));
}

// With the native engine on, the controller's own rules are listed, in the order event,
// conditions, actions. This is the counterpart of the "Mine" rule in triggerTable.
void tst_listexport::nativeRulesListed()
{
    ControllerSetUp s(12, {1});
    s.controller->setNativeTsa(true);
    // The name is made longer than the descriptions, so that the table's width cannot hold it.
    auto *rule = new CSATrigger(QString(120, QLatin1Char('n')), 0);
    rule->setEvent(new CSATriggerCondition(CSATriggerCondition::ShowLoaded));
    rule->addCondition(new CSATriggerCondition(CSATriggerCondition::BlackoutOn));
    rule->addAction(new CSATriggerAction(28));
    rule->addAction(new CSATriggerAction(29));
    s.controller->insertTrigger(rule, -1);
    auto *off = new CSATrigger(QStringLiteral("Dormant"), 0);
    off->setActive(false);
    s.controller->insertTrigger(off, -1);
    const QString text = s.manager.triggerListText(s.controller);
    const QList<QStringList> rows = listCells(text);
    // Title, rule name, event, condition and two actions make six; the inactive rule adds no row.
    QCOMPARE(rows.size(), 6);
    // The title row is cut to the table's width.
    QVERIFY(rows[1].value(0).size() < rule->name().size());
    QVERIFY(rule->name().startsWith(rows[1].value(0)));
    QCOMPARE(rows[2].value(0), QStringLiteral("Event"));
    QCOMPARE(rows[3].value(0), QStringLiteral("Condition"));
    QCOMPARE(rows[4].value(0), QStringLiteral("Action"));
    QCOMPARE(rows[5].value(0), QStringLiteral("Action"));
    QCOMPARE(rows[3].value(1), rule->conditionAt(0)->description());
    QVERIFY(!text.contains("Dormant"));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here.
QTEST_MAIN(tst_listexport)
#include "tst_listexport.moc"
