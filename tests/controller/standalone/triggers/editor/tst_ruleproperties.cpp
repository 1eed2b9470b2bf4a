/*
 * Tests the panel that edits a single rule, without the dialog around it. The panel works on a
 * CSATriggerData copy: plus, minus and the category combos change that copy and its rows, while
 * the rule itself keeps its elements. The tests therefore compare triggerData and the rows with
 * the rule after each click. The nested Panel struct builds the rule, shows it and frees what the
 * copy alone holds.
 */
#include "QtKvlTSATriggerProperties.h"
#include "QtKvlTSATriggerPropertiesElementAction.h"
#include "QtKvlTSATriggerPropertiesElementCondition.h"
#include "RuleDialogTestSupport.h"

#include <QSignalSpy>
#include <QTest>

using namespace ruledialogtest;

class tst_ruleproperties : public QObject
{
    Q_OBJECT
private slots:
    void placeholderAddsTheFirstElement_data();
    void placeholderAddsTheFirstElement();
    void plusInsertsBelowTheRow();
    void buttonsOfActionRows();
    void minusDropsHeldElementsAndDeletesNewOnes();
    void newActionValues_data();
    void newActionValues();
    void derivedRuleIsLocked();
    void noRuleHidesTheContent();
    void handingDataDoesNotAnnounceAnEdit();

private:
    struct Panel
    {
        // Declared before the panel on purpose: members are destroyed in reverse order, so the
        // panel goes while the device and its rule still exist.
        RuleFixture f;
        QtKvlTSATriggerProperties panel;
        // Inserted into the fixture's device, so the destructor below does not delete it.
        CSATrigger *rule = nullptr;
        explicit Panel(int conditions = 0, int actions = 0, int origin = CSATrigger::User)
        {
            rule = new CSATrigger(QStringLiteral("R"), origin);
            f.device->insertTrigger(rule, -1);
            rule->event()->setTrigger(rule);
            rule->event()->setType(CSATriggerCondition::ShowLoaded);
            for (int i = 0; i < conditions; ++i)
                rule->addCondition(new CSATriggerCondition(CSATriggerCondition::BlackoutOn), -1);
            for (int i = 0; i < actions; ++i)
                rule->addAction(new CSATriggerAction(CSATriggerAction::BlackoutToggle), -1);
            panel.resize(700, 500);
            panel.show();
            // Comes last, after the conditions and actions are in, so that the working copy starts
            // with all of them.
            panel.setTrigger(rule);
        }
        // What plus made belongs to the working copy; the dialog frees it,
        // here the test does.
        ~Panel()
        {
            // Taken before the panel is emptied, since this copy is the test's last list of the
            // elements. The panel lets go of the rule before the deletes, so it holds no pointer
            // to a freed element.
            const CSATriggerData data = panel.triggerData();
            panel.setTrigger(nullptr);
            for (CSATriggerAction *a : data.actions) {
                // An index below zero marks an element the rule does not hold, so nobody else
                // frees it. Deleting a held one here would leave the rule with a dangling pointer.
                if (rule->indexOfAction(a) < 0)
                    delete a;
            }
            for (CSATriggerCondition *c : data.conditions) {
                if (rule->indexOfCondition(c) < 0)
                    delete c;
            }
        }
    };
};

// The category is the data value picked in the combo; the kind is the element type that this
// choice has to create, blackout on in both rows.
void tst_ruleproperties::placeholderAddsTheFirstElement_data()
{
    QTest::addColumn<bool>("action");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("kind");
    QTest::newRow("condition: blackout") << false << int(QtKvlTSATriggerPropertiesElementCondition::BlackoutCategory)
                                         << int(CSATriggerCondition::BlackoutOn);
    QTest::newRow("action: blackout") << true << int(QtKvlTSATriggerPropertiesElementAction::BlackoutCategory)
                                      << int(CSATriggerAction::BlackoutOn);
}

// A rule without conditions (actions) shows one row that edits nothing and
// has no plus or minus; picking a category in it adds the first element.
void tst_ruleproperties::placeholderAddsTheFirstElement()
{
    QFETCH(bool, action);
    QFETCH(int, category);
    QFETCH(int, kind);
    Panel p;
    QSignalSpy edited(&p.panel, &QtKvlTSATriggerProperties::triggerEdited);
    // The cast gives both branches one pointer type, as the two row classes differ. Reading with
    // value(0) yields null for an empty list, which the next check reports instead of crashing.
    QtKvlTSATriggerPropertiesElement *placeholder = action
        ? static_cast<QtKvlTSATriggerPropertiesElement *>(p.panel.actionRows().value(0))
        : p.panel.conditionRows().value(0);
    QVERIFY(placeholder);
    QCOMPARE(action ? p.panel.actionRows().size() : p.panel.conditionRows().size(), 1);
    QVERIFY(placeholder->plusButton()->isHidden());
    QVERIFY(placeholder->minusButton()->isHidden());
    QKvlComboBox *combo = placeholder->categoryCombo();
    combo->setCurrentIndex(combo->findData(category));
    QVERIFY(edited.count() >= 1);
    const CSATriggerData data = p.panel.triggerData();
    if (action) {
        QCOMPARE(data.actions.size(), 1);
        QCOMPARE(data.actionData.at(0).type, kind);
        QCOMPARE(p.panel.actionRows().size(), 1);
        QCOMPARE(p.panel.actionRows().at(0)->action(), data.actions.at(0));
        // The new element exists in the working copy alone; the rule still has none.
        QCOMPARE(p.rule->actionCount(), 0);
    } else {
        QCOMPARE(data.conditions.size(), 1);
        QCOMPARE(data.conditionData.at(0).type, kind);
        QCOMPARE(p.panel.conditionRows().size(), 1);
        QCOMPARE(p.panel.conditionRows().at(0)->condition(), data.conditions.at(0));
        QCOMPARE(p.rule->conditionCount(), 0);
    }
    // The placeholder goes once the event loop runs.
    QPointer<QWidget> gone(placeholder);
    // The row is replaced while its own combo is still reporting the choice, so it may only be
    // hidden at this point. The delete waits for the event loop, which QTRY_VERIFY runs.
    QVERIFY(gone->isHidden());
    QTRY_VERIFY(gone.isNull());
}

void tst_ruleproperties::plusInsertsBelowTheRow()
{
    Panel p(3, 1);
    // Plus on the row at index 1 puts the new condition at index 2 and moves the former third one
    // to index 3.
    QtKvlTSATriggerPropertiesElementCondition *second = p.panel.conditionRows().at(1);
    QTest::mouseClick(second->plusButton(), Qt::LeftButton);
    const CSATriggerData data = p.panel.triggerData();
    QCOMPARE(data.conditions.size(), 4);
    QCOMPARE(data.conditions.at(0), p.rule->conditionAt(0));
    QCOMPARE(data.conditions.at(1), p.rule->conditionAt(1));
    QCOMPARE(data.conditions.at(3), p.rule->conditionAt(2));
    // The new condition already points to its rule, yet the rule does not list it.
    QCOMPARE(p.rule->indexOfCondition(data.conditions.at(2)), -1);
    QCOMPARE(data.conditions.at(2)->trigger(), p.rule);
    QCOMPARE(p.panel.conditionRows().at(2)->condition(), data.conditions.at(2));
    // The rows that stayed were kept, not made again.
    QCOMPARE(p.panel.conditionRows().at(1), second);
}

// An only action can be added to but not removed, so its minus is hidden. With a second action
// both rows get a minus, the first one included.
void tst_ruleproperties::buttonsOfActionRows()
{
    Panel p(0, 1);
    QtKvlTSATriggerPropertiesElementAction *only = p.panel.actionRows().at(0);
    QVERIFY(!only->plusButton()->isHidden());
    QVERIFY(only->minusButton()->isHidden());
    QTest::mouseClick(only->plusButton(), Qt::LeftButton);
    QCOMPARE(p.panel.actionRows().size(), 2);
    for (QtKvlTSATriggerPropertiesElementAction *row : p.panel.actionRows()) {
        QVERIFY(!row->plusButton()->isHidden());
        QVERIFY(!row->minusButton()->isHidden());
    }
    // The event row never shows them.
    QVERIFY(p.panel.eventRow()->plusButton()->isHidden());
    QVERIFY(p.panel.eventRow()->minusButton()->isHidden());
}

// Minus acts differently by owner: an element the rule holds merely leaves the working copy,
// whereas one made by plus leaves it for good.
void tst_ruleproperties::minusDropsHeldElementsAndDeletesNewOnes()
{
    Panel p(2, 2);
    QSignalSpy edited(&p.panel, &QtKvlTSATriggerProperties::triggerEdited);
    CSATriggerCondition *held = p.rule->conditionAt(0);
    QTest::mouseClick(p.panel.conditionRows().at(0)->minusButton(), Qt::LeftButton);
    QCOMPARE(edited.count(), 1);
    CSATriggerData data = p.panel.triggerData();
    QCOMPARE(data.conditions, QList<CSATriggerCondition *>{p.rule->conditionAt(1)});
    // The rule still holds it until the dialog stores the working copy.
    QCOMPARE(p.rule->conditionAt(0), held);
    QCOMPARE(held->trigger(), p.rule);

    // Plus on the second row makes the element at index 2, and minus on that row takes it out
    // again. It is then missing from triggerData, so Panel's destructor cannot free it and the
    // panel has to.
    QTest::mouseClick(p.panel.actionRows().at(1)->plusButton(), Qt::LeftButton);
    QCOMPARE(p.panel.triggerData().actions.size(), 3);
    QTest::mouseClick(p.panel.actionRows().at(2)->minusButton(), Qt::LeftButton);
    data = p.panel.triggerData();
    QCOMPARE(data.actions, (QList<CSATriggerAction *>{p.rule->actionAt(0), p.rule->actionAt(1)}));
    QCOMPARE(p.rule->actionCount(), 2);
}

// The value is the one a new action starts with, before anything is typed: 2430 for network, 0 for
// blackout.
void tst_ruleproperties::newActionValues_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("value");
    QTest::newRow("network") << int(QtKvlTSATriggerPropertiesElementAction::NetworkCategory) << 2430;
    QTest::newRow("blackout") << int(QtKvlTSATriggerPropertiesElementAction::BlackoutCategory) << 0;
}

void tst_ruleproperties::newActionValues()
{
    QFETCH(int, category);
    QFETCH(int, value);
    Panel p;
    QKvlComboBox *combo = p.panel.actionRows().at(0)->categoryCombo();
    combo->setCurrentIndex(combo->findData(category));
    const CSATriggerData data = p.panel.triggerData();
    QCOMPARE(data.actionData.size(), 1);
    QCOMPARE(data.actionData.at(0).value, value);
    // The value must be in the copied data and on the new action object alike, or the two would
    // disagree before the first edit.
    QCOMPARE(data.actions.at(0)->value(), value);
}

// The origin alone locks the panel: the rule is built like the others but as a TimeTrigger.
void tst_ruleproperties::derivedRuleIsLocked()
{
    Panel p(2, 2, CSATrigger::TimeTrigger);
    QCOMPARE(p.panel.eventCaption()->text(), QStringLiteral("Triggering event (locked)"));
    QCOMPARE(p.panel.actionsCaption()->text(), QStringLiteral("Action (locked)"));
    QVERIFY(!p.panel.eventRow()->isEnabled());
    // The rule has two conditions, yet a locked rule shows neither rows nor a caption for them.
    // Its two actions are shown, disabled.
    QVERIFY(p.panel.conditionRows().isEmpty());
    QVERIFY(p.panel.conditionsCaption()->isHidden());
    QCOMPARE(p.panel.actionRows().size(), 2);
    for (QtKvlTSATriggerPropertiesElementAction *row : p.panel.actionRows()) {
        QVERIFY(!row->isEnabled());
        QVERIFY(row->plusButton()->isHidden());
    }
}

void tst_ruleproperties::noRuleHidesTheContent()
{
    Panel p(1, 1);
    QVERIFY(!p.panel.contentWidget()->isHidden());
    p.panel.setTrigger(nullptr);
    QVERIFY(p.panel.contentWidget()->isHidden());
}

// The signal stands for edits by the user, so loading data must stay silent even though it changes
// what the widgets show.
void tst_ruleproperties::handingDataDoesNotAnnounceAnEdit()
{
    Panel p(1, 1);
    QSignalSpy edited(&p.panel, &QtKvlTSATriggerProperties::triggerEdited);
    CSATriggerData data = CSATriggerData::fromTrigger(p.rule);
    // Differs from the ShowLoaded event the rule was built with, so the event row really has to
    // change.
    data.eventData.type = CSATriggerCondition::BlackoutOn;
    p.panel.setTriggerData(p.rule, data);
    p.panel.updateView();
    p.panel.setTrigger(p.rule);
    QCOMPARE(edited.count(), 0);
}

QTEST_MAIN(tst_ruleproperties)
#include "tst_ruleproperties.moc"
