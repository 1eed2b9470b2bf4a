// The rows of the rule editor driven as a user drives them: the mode tag,
// the event and condition row, the action row, their sub-dialogs.

#include "QButtonColor.h"
#include "QClearableButton.h"
#include "QColorSlider.h"
#include "QDmxInTriggerControl.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QKvlTextEditor.h"
#include "QPortTriggerGrid.h"
#include "QTSAModeButton.h"
#include "QtKvlIPControl.h"
#include "QtKvlTSATriggerPropertiesElementAction.h"
#include "QtKvlTSATriggerPropertiesElementCondition.h"
#include "QDialogDaliSettings.h"
#include "QtKvlTimeTriggerDialog.h"
#include "CSATriggerLimits.h"
#include <QVBoxLayout>
#include "TriggerRowTestSupport.h"
#include "NextModal.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

using namespace triggerrowtest;
using Action = CSATriggerAction;
using Condition = CSATriggerCondition;
using ConditionRow = QtKvlTSATriggerPropertiesElementCondition;
using ActionRow = QtKvlTSATriggerPropertiesElementAction;

namespace {

// A condition of the rule (owned by it) shown in a condition row.
Condition *addCondition(RowFixture &fx, int type)
{
    // The rule owns the condition, so callers only borrow the returned pointer and it is valid as
    // long as the fixture. The condition joins the rule before it is filled with values from the
    // fixture.
    auto *c = new Condition(type);
    fx.rule->addCondition(c, -1);
    triggertest::fillCondition(fx.f, *c, type);
    return c;
}

// Unlike addCondition this fills in nothing. Tests that need certain values change a copy of
// data() and pass that copy to the row.
Action *addAction(RowFixture &fx, int type)
{
    auto *a = new Action(type);
    fx.rule->addAction(a, -1);
    return a;
}

// Picks the combo item whose text is given, as a user choosing it.
bool choose(QComboBox *combo, const QString &text)
{
    // A missing item gives -1, and setting that would clear the combo, so the function reports
    // false and leaves the selection alone. Choosing the item that is already current returns true
    // but changes no index, so it triggers no edit. Tests that count edits therefore pick a
    // different item.
    const int index = combo->findText(text);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

// The value editors shown now (after the deferred deletions).
QList<QWidget *> liveEditors(QtKvlTSATriggerPropertiesElement *row)
{
    // Editors of an earlier kind stay children of the row until their deferred deletion has run.
    // Without this call they would be counted with the current ones.
    flushDeletes();
    QList<QWidget *> list;
    // Only direct children of the row and of its value area are looked at, so editors nested
    // deeper in a box of their own are not listed.
    for (QWidget *w : row->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)
                           + row->valueArea()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (dynamic_cast<QKvlComboBox *>(w) || dynamic_cast<QPortTriggerGrid *>(w) || dynamic_cast<QLineEdit *>(w)
            || dynamic_cast<QColorSlider *>(w) || dynamic_cast<QDmxInTriggerControl *>(w)
            || dynamic_cast<QButtonColor *>(w))
            list << w;
    return list;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// table row. Each test builds its own buttons or RowFixture, so the tests share no state and may
// run in any order or alone.
class tst_triggerrows : public QObject
{
    Q_OBJECT

private slots:
    void modeTags_data();
    void modeTags();
    void modeButtonClicksAndKeys();
    void modeButtonKeepsCheckStateAcrossModes();

    void eventCategories_data();
    void eventCategories();
    void portSubKinds();
    void eventCategoryChangeToScene();
    void eventOnlySceneStateInCondition();
    void conditionTagNegates();
    void buttonCombo();
    void newVariableCancelled();
    void timeClearedShowsEmptyState();
    void timeDialogHidesSunForEvent();
    void portGridFollowsDevice();
    void placeholderAsksForElement();

    void actionCategoryDefaults_data();
    void actionCategoryDefaults();
    void plainDeviceOffersLess();
    void customPriority();
    void priorityFromFileShowsCustom();
    void variationsValueClamped();
    void stopSceneAllZones();
    void udpWizardCancelled();
    void daliDimmerTargetOnly();
    void kindSwitchLeavesOnlyLastEditors();
    void priorityEditSwallowsWheelAndUndo();
    void buttonsFollowVisibility();
    void requestBoundsAndText();
    void categoriesByMouse();
    void actionEditors_data();
    void actionEditors();
    void conditionEditors_data();
    void conditionEditors();
};

void tst_triggerrows::modeTags_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("checked");
    // The number is also the index into the arrays of modeTags, so a new tag needs the same
    // position in the table and in both arrays.
    QTest::addColumn<int>("tag"); // 0 on, 1 if, 2 if not, 3 do
    QTest::addColumn<bool>("checkable");
    // The checked column makes a difference to the tag in mode 1 only: true gives IF and false IF
    // NOT.
    QTest::newRow("event") << 0 << false << 0 << false;
    QTest::newRow("condition IF") << 1 << true << 1 << true;
    QTest::newRow("condition IF NOT") << 1 << false << 2 << true;
    QTest::newRow("action") << 2 << false << 3 << false;
}

void tst_triggerrows::modeTags()
{
    QFETCH(int, mode);
    QFETCH(bool, checked);
    QFETCH(int, tag);
    QFETCH(bool, checkable);
    QTSAModeButton button;
    QCOMPARE(button.objectName(), QStringLiteral("QTSAModeButton"));
    QVERIFY(!button.isChecked());
    // A button that is not checkable ignores setChecked, and only mode 1 is checkable. The state
    // is therefore set in mode 1 before the mode under test is chosen.
    button.setMode(1);
    button.setChecked(checked);
    button.setMode(mode);
    const QPixmap tags[] = {button.onPixmap(), button.ifPixmap(), button.ifNotPixmap(), button.doPixmap()};
    // QPixmap has no comparison of its own, so the cache key is used. Equal keys mean that both
    // are copies of one pixmap, not merely pictures that look alike.
    QCOMPARE(button.currentPixmap().cacheKey(), tags[tag].cacheKey());
    QCOMPARE(button.isCheckable(), checkable);
    // Pixmap sizes are in device pixels and icon sizes in logical ones: a tag 60 pixels wide at a
    // ratio of 2 must give an icon width of 30.
    QCOMPARE(button.iconSize(), tags[tag].size() / tags[tag].devicePixelRatio());
    // The pointed tags are never narrower than the minimum.
    const int minimum = int(QKvlStyle::scaledValue(30));
    // Starts at 1 because the tag at index 0, the one for events, is not held to the minimum.
    for (int i = 1; i < 4; ++i)
        QVERIFY(tags[i].width() / tags[i].devicePixelRatio() >= minimum);
    // Fill colours sampled in the middle of the left half.
    const QColor fills[] = {QColor("#2D8CEB"), QColor("#75B71A"), QColor("#DA1E48"), QColor("#2D8CEB")};
    const QImage image = tags[tag].toImage();
    // The sample is the centre column of the third pixel row, counted in device pixels. The
    // comparison goes through rgb(), which leaves the alpha value out.
    const QColor sample = image.pixelColor(image.width() / 2, 2);
    QCOMPARE(sample.rgb(), fills[tag].rgb());
}

void tst_triggerrows::modeButtonClicksAndKeys()
{
    QTSAModeButton button;
    button.resize(60, 20);
    // The spy watches clicked, which a button also emits when it is not checkable, so the count
    // alone does not show a toggle.
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // Event and action tags do not toggle.
    for (int mode : {0, 2}) {
        button.setMode(mode);
        const qint64 before = button.currentPixmap().cacheKey();
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(!button.isChecked());
        QCOMPARE(button.currentPixmap().cacheKey(), before);
    }
    button.setMode(1);
    button.setChecked(true);
    QCOMPARE(button.currentPixmap().cacheKey(), button.ifPixmap().cacheKey());
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(!button.isChecked());
    QCOMPARE(button.currentPixmap().cacheKey(), button.ifNotPixmap().cacheKey());
    // The mouse clicks above have already been counted, so the key press is measured against the
    // count at this point and not against zero.
    const int clicked = clicks.count();
    // The space bar normally clicks a QAbstractButton. On this button it must neither toggle the
    // tag nor emit clicked.
    QTest::keyClick(&button, Qt::Key_Space);
    QVERIFY(!button.isChecked());
    QCOMPARE(clicks.count(), clicked);
}

void tst_triggerrows::modeButtonKeepsCheckStateAcrossModes()
{
    QTSAModeButton button;
    button.setMode(1);
    button.setChecked(true);
    // Mode 2 shows its own tag whatever the check state, but must not forget it: on the return to
    // mode 1 the button is still checked and shows IF, not IF NOT.
    button.setMode(2);
    QCOMPARE(button.currentPixmap().cacheKey(), button.doPixmap().cacheKey());
    button.setMode(1);
    QVERIFY(button.isChecked());
    QCOMPARE(button.currentPixmap().cacheKey(), button.ifPixmap().cacheKey());
}

void tst_triggerrows::eventCategories_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("eventMode");
    QTest::addColumn<QStringList>("categories");
    const QStringList all{"Time", "Port", "DMX In", "Button", "Scene", "Playing in zone", "Zone Stopped",
                          "Blackout", "Show", "Variable"};
    QStringList event = all;
    event.removeOne(QStringLiteral("Playing in zone"));
    // Without "Playing in zone" the list runs Time, Port, DMX In, Button, Scene, Zone Stopped,
    // Blackout, Show, Variable. Position 7 is then Show, so "Audio beat" lands between Blackout
    // and Show.
    event.insert(7, QStringLiteral("Audio beat"));
    QTest::newRow("full condition") << FullType << false << all;
    QTest::newRow("full event") << FullType << true << event;
    // The plain device has no Port, DMX In, Button or Variable category, and its event list has no
    // "Audio beat" either.
    QTest::newRow("plain condition") << PlainType << false
                                     << QStringList{"Time", "Scene", "Playing in zone", "Zone Stopped", "Blackout",
                                                    "Show"};
    QTest::newRow("plain event") << PlainType << true
                                 << QStringList{"Time", "Scene", "Zone Stopped", "Blackout", "Show"};
}

void tst_triggerrows::eventCategories()
{
    QFETCH(int, type);
    QFETCH(bool, eventMode);
    QFETCH(QStringList, categories);
    RowFixture fx(type);
    ConditionRow row(&fx.panel);
    // The mode is set before the condition, the order kept for all event rows in these tests.
    row.setEventMode(eventMode);
    Condition *c = addCondition(fx, Condition::Time);
    row.setCondition(c, c->data());
    // Comparing whole lists checks the order of the categories as well as their names.
    QCOMPARE(itemTexts(row.categoryCombo()), categories);
    QCOMPARE(row.modeButton()->mode(), eventMode ? 0 : 1);
    // isVisibleTo tells whether the button would be visible if the row were shown. The row is
    // never shown here, so isVisible would be false in both modes.
    QCOMPARE(row.plusButton()->isVisibleTo(&row), !eventMode);
}

void tst_triggerrows::portSubKinds()
{
    RowFixture fx;
    Condition *c = addCondition(fx, Condition::PortPressed);
    ConditionRow event(&fx.panel);
    event.setEventMode(true);
    event.setCondition(c, c->data());
    QCOMPARE(itemTexts(event.subCombo()), (QStringList{"Changed", "Released", "Pressed", "Held"}));
    QVERIFY(event.subCombo()->isVisibleTo(&event));
    QCOMPARE(event.subCombo()->currentText(), QStringLiteral("Pressed"));
    QSignalSpy edited(&event, &ConditionRow::edited);
    // "Pressed" is current, so this is a real change of index and must give exactly one edit.
    QVERIFY(choose(event.subCombo(), QStringLiteral("Changed")));
    QCOMPARE(event.conditionData().type, int(Condition::PortChanged));
    QCOMPARE(edited.count(), 1);

    // The same condition goes into a second row. The choice made in the first row changed only
    // that row's copy, so this one still starts from PortPressed.
    ConditionRow condition(&fx.panel);
    condition.setCondition(c, c->data());
    // Outside event mode the port kinds are not offered as a choice, yet the kind the condition
    // came with must be kept.
    QVERIFY(!condition.subCombo()->isVisibleTo(&condition));
    QCOMPARE(condition.conditionData().type, int(Condition::PortPressed));
    // A new port condition gets the first port kind.
    QCOMPARE(condition.kindForCategory(ConditionRow::PortCategory, -1), 1);
}

void tst_triggerrows::eventCategoryChangeToScene()
{
    RowFixture fx;
    Condition *c = addCondition(fx, Condition::Time);
    ConditionRow row(&fx.panel);
    row.setEventMode(true);
    row.setCondition(c, c->data());
    QVERIFY(choose(row.categoryCombo(), QStringLiteral("Scene")));
    // Choosing a category also settles the kind inside it. For a scene event that is ScenePaused,
    // and the second combo has to agree.
    QCOMPARE(row.conditionData().type, int(Condition::ScenePaused));
    QCOMPARE(row.subCombo()->currentText(), QStringLiteral("Paused"));
    // The scene choice lists the zones and their scenes, first selected.
    QCOMPARE(row.valueCombos().size(), 4);
    QCOMPARE(itemTexts(row.valueCombo(2)), (QStringList{"Stage", "Bar"}));
    QCOMPARE(itemTexts(row.valueCombo(3)), (QStringList{"Intro", "Chase"}));
    // The first scene is stored in the data at once, without the user touching the scene combo, so
    // that what is shown and what is stored agree.
    QCOMPARE(row.conditionData().scene, fx.f.introEntry);
    // Another zone refills the scene combo: "Bar" has only "Warm", so the scenes of "Stage" must
    // be gone.
    row.valueCombo(2)->setCurrentIndex(1);
    QCOMPARE(row.conditionData().zone, fx.f.bar);
    QCOMPARE(itemTexts(row.valueCombo(3)), (QStringList{"Warm"}));
    // The condition itself is untouched until the panel stores the copy.
    QCOMPARE(c->type(), int(Condition::Time));
}

void tst_triggerrows::eventOnlySceneStateInCondition()
{
    RowFixture fx;
    // These kinds have no item of their own in a condition row, which shows them as "Playing".
    // Displaying one must not rewrite its type, or merely opening a rule would change it.
    for (int type : {Condition::SceneResumed, Condition::SceneRestarted, Condition::SceneEnding}) {
        Condition *c = addCondition(fx, type);
        ConditionRow row(&fx.panel);
        row.setCondition(c, c->data());
        QCOMPARE(row.categoryCombo()->currentText(), QStringLiteral("Scene"));
        QCOMPARE(row.subCombo()->currentText(), QStringLiteral("Playing"));
        QCOMPARE(row.conditionData().type, type);
    }
}

void tst_triggerrows::conditionTagNegates()
{
    RowFixture fx;
    Condition *c = addCondition(fx, Condition::BlackoutOn);
    ConditionRow row(&fx.panel);
    row.setCondition(c, c->data());
    row.resize(800, 60);
    // The check state is the reverse of the negation: checked means IF and negated false,
    // unchecked means IF NOT and negated true.
    QVERIFY(row.modeButton()->isChecked());
    QSignalSpy edited(&row, &ConditionRow::edited);
    QTest::mouseClick(row.modeButton(), Qt::LeftButton);
    QVERIFY(row.conditionData().negated);
    QCOMPARE(row.modeButton()->currentPixmap().cacheKey(), row.modeButton()->ifNotPixmap().cacheKey());
    QCOMPARE(edited.count(), 1);
    // A second click must restore the first state and count as an edit of its own.
    QTest::mouseClick(row.modeButton(), Qt::LeftButton);
    QVERIFY(!row.conditionData().negated);
    QCOMPARE(edited.count(), 2);
}

void tst_triggerrows::buttonCombo()
{
    RowFixture fx;
    Condition *c = addCondition(fx, Condition::ButtonPressed);
    ConditionRow row(&fx.panel);
    row.setCondition(c, c->data());
    QCOMPARE(itemTexts(row.valueCombo(0)), (QStringList{"None", "Up", "Down", "Enter"}));
    QCOMPARE(row.valueCombo(0)->currentText(), QStringLiteral("Enter"));
    // The combo index is one ahead of the button index because "None" takes the first place: item
    // 0 stores -1, and item 2, "Down", stores 1.
    row.valueCombo(0)->setCurrentIndex(0);
    QCOMPARE(row.conditionData().buttonIndex, -1);
    row.valueCombo(0)->setCurrentIndex(2);
    QCOMPARE(row.conditionData().buttonIndex, 1);
}

void tst_triggerrows::newVariableCancelled()
{
    RowFixture fx;
    Condition *c = addCondition(fx, Condition::VariableValue);
    sTriggerConditionData data = c->data();
    // The row starts with "level" chosen, so there is an earlier choice at index 1 to go back to
    // when the dialog is refused.
    data.variableUuid = fx.level->getUuid();
    ConditionRow row(&fx.panel);
    row.setCondition(c, data);
    QCOMPARE(itemTexts(row.valueCombo(0)), (QStringList{"Counter", "level", "New variable..."}));
    QCOMPARE(row.valueCombo(0)->currentIndex(), 1);
    // The handler has to be in place before the index changes, because the dialog opens and closes
    // inside that call.
    testsupport::NextModal refused([](QDialog *dialog) { dialog->reject(); });
    row.valueCombo(0)->setCurrentIndex(2);
    QVERIFY(refused.fired());
    QCOMPARE(row.conditionData().variableUuid, fx.level->getUuid());
    QCOMPARE(fx.manager.variableCount(), 2);
    // The last item is a command, not a value. After a refusal the combo must return to the old
    // variable instead of resting on "New variable...".
    QCOMPARE(row.valueCombo(0)->currentIndex(), 1);
    // Accepted: the variable is added through an undo step and chosen.
    testsupport::NextModal accepted([](QDialog *dialog) { dialog->accept(); });
    // The same item can be picked again only because the refusal put the index back to 1.
    // Otherwise no change would be signalled and no dialog would open.
    row.valueCombo(0)->setCurrentIndex(2);
    QVERIFY(accepted.fired());
    QCOMPARE(fx.manager.variableCount(), 3);
    // The fixture starts with two variables, so the new one is at position 2.
    QCOMPARE(row.conditionData().variableUuid, fx.manager.variableAt(2)->getUuid());
    QCOMPARE(fx.manager.variableAt(2)->name(), QStringLiteral("New_variable"));
    // One undo has to remove the variable again, which shows that it was not added behind the back
    // of the undo history.
    undoLast();
    QCOMPARE(fx.manager.variableCount(), 2);
}

void tst_triggerrows::timeClearedShowsEmptyState()
{
    RowFixture fx;
    Condition *c = addCondition(fx, Condition::Time);
    ConditionRow row(&fx.panel);
    row.setEventMode(true);
    row.setCondition(c, c->data());
    row.show();
    QVERIFY(row.timeButton());
    QVERIFY(row.timeText()->isVisibleTo(&row));
    QSignalSpy edited(&row, &ConditionRow::edited);
    // Clearing is a single edit that empties the stored text. The label then invites the user to
    // create a time, and both lines describing the old one disappear.
    QTest::mouseClick(row.timeButton()->clearButton(), Qt::LeftButton);
    QCOMPARE(edited.count(), 1);
    QVERIFY(row.conditionData().timeText.isEmpty());
    QCOMPARE(row.timeButton()->labelButton()->text(), QStringLiteral("Create time trigger"));
    QVERIFY(!row.timeText()->isVisibleTo(&row));
    QVERIFY(!row.timeSubtext()->isVisibleTo(&row));
}

void tst_triggerrows::timeDialogHidesSunForEvent()
{
    RowFixture fx;
    Condition *c = addCondition(fx, Condition::Time);
    // The row changes only its own copy, so the condition keeps this text and both passes of the
    // loop start from the same time.
    const QString before = c->timeText();
    // The event row accepts a weekly time; the condition row cancels.
    for (bool eventMode : {true, false}) {
        ConditionRow row(&fx.panel);
        row.setEventMode(eventMode);
        row.setCondition(c, c->data());
        row.show();
        // Starts as true so that the false expected in the event pass can only come from the
        // dialog.
        bool sunVisible = true;
        TimeTriggerValues chosen;
        using Calendar = QtKvlTimeTriggerDialog;
        // The watcher is set up before the click that opens the dialog. It writes to locals by
        // reference, which works because the dialog is finished before the click returns.
        const auto calendar = testsupport::NextModal::watch<Calendar>([&](Calendar *dialog) {
            sunVisible = dialog->dayTimeButton(Calendar::SunriseOption)->isVisibleTo(dialog);
            dialog->dayTimeButton(Calendar::TimeOption)->click();
            dialog->dateButton(Calendar::EveryWeekOption)->click();
            // The values are read while the dialog is still open and in both passes, so the
            // cancelled pass also knows what it must not have stored.
            chosen = dialog->trigger();
            if (eventMode)
                dialog->accept();
            else
                dialog->reject();
        });
        QSignalSpy edited(&row, &ConditionRow::edited);
        QTest::mouseClick(row.timeButton()->labelButton(), Qt::LeftButton);
        QVERIFY(calendar.fired());
        QCOMPARE(sunVisible, !eventMode);
        // The row reports an edit after a cancelled dialog too, so the signal does not prove that
        // the data changed.
        QCOMPARE(edited.count(), 1);
        // The expected text is the old time with the chosen values applied to it, the way an
        // accepted dialog should alter it.
        CTimeTrigger expected;
        expected.fromString(before);
        chosen.applyTo(expected);
        QCOMPARE(row.conditionData().timeText, eventMode ? expected.toString() : before);
        // Without this the check above could pass for nothing: if the chosen time equalled the old
        // one, accepting and cancelling would look the same.
        QVERIFY(expected.toString() != before);
    }
}

void tst_triggerrows::portGridFollowsDevice()
{
    RowFixture fx;
    Condition *c = addCondition(fx, Condition::PortPressed);
    ConditionRow row(&fx.panel);
    row.setCondition(c, c->data());
    QCOMPARE(row.portGrid()->portCount(), 4);
    // The filled condition has value 0x1 and mask 0x5. These are the starting numbers for the
    // change below.
    QCOMPARE(row.portGrid()->value(), uint16_t(0x1));
    QCOMPARE(row.portGrid()->mask(), uint16_t(0x5));
    // A bit beyond the device's ports is not written.
    row.onPortValueChanged(0x13);
    QCOMPARE(row.conditionData().port.value(), uint16_t(0x3));
    QCOMPARE(row.conditionData().port.mask(), uint16_t(0x5));

    // This condition belongs to no rule, so the unique_ptr has to own it. It is declared before
    // the row that uses it and therefore outlives the row.
    auto loose = std::make_unique<Condition>(Condition::PortPressed);
    TestPanel empty;
    ConditionRow without(&empty);
    without.setCondition(loose.get(), loose->data());
    // With no device to ask, the grid offers eight ports.
    QCOMPARE(without.portGrid()->portCount(), 8);
}

void tst_triggerrows::placeholderAsksForElement()
{
    RowFixture fx;
    ConditionRow conditionRow(&fx.panel);
    // A null condition makes the row a placeholder: no category is selected and the second combo
    // is hidden.
    conditionRow.setCondition(nullptr, sTriggerConditionData());
    QCOMPARE(conditionRow.categoryCombo()->currentIndex(), -1);
    QVERIFY(!conditionRow.subCombo()->isVisibleTo(&conditionRow));
    QSignalSpy plus(&conditionRow, &ConditionRow::plusButtonClicked);
    QSignalSpy edited(&conditionRow, &ConditionRow::edited);
    QVERIFY(choose(conditionRow.categoryCombo(), QStringLiteral("Blackout")));
    // There is no element yet to hold the choice, so the row asks for one through the plus signal
    // and reports the edit as well.
    QCOMPARE(plus.count(), 1);
    QCOMPARE(edited.count(), 1);
    // With -1 for both arguments the answer follows the category just chosen, which gives the kind
    // for the element to be created.
    QCOMPARE(conditionRow.kindForCategory(-1, -1), int(Condition::BlackoutOn));

    // This placeholder never gets a setAction call at all, so the freshly built row must already
    // behave as one.
    ActionRow actionRow(&fx.panel);
    QSignalSpy actionPlus(&actionRow, &ActionRow::plusButtonClicked);
    QVERIFY(choose(actionRow.categoryCombo(), QStringLiteral("Hue")));
    QCOMPARE(actionPlus.count(), 1);
    // The placeholder arrives at HueSet, whereas a row that already holds a scene action goes to
    // HueIncrease, as the table of actionCategoryDefaults says.
    QCOMPARE(actionRow.kindForCategory(-1, -1), int(Action::HueSet));
}

void tst_triggerrows::actionCategoryDefaults_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("wizard");
    QTest::addColumn<bool>("priority");
    // The value starts at 0 and the network kind replaces it with 2430, which this row edits as
    // the port of the request.
    QTest::newRow("network") << int(Action::Syslog) << "Network" << int(Action::SendUdpHex) << 2430 << true << false;
    QTest::newRow("hue") << int(Action::StartScene) << "Hue" << int(Action::HueIncrease) << 0 << false << false;
    QTest::newRow("scene") << int(Action::Syslog) << "Scene" << int(Action::StartScene) << 0 << false << true;
    // The only row that starts from a value other than 0: the 5000 left by the UDP action is cut
    // to 100, the top of the dimmer range.
    QTest::newRow("dimmer clamps") << int(Action::SendUdp) << "Dimmer" << int(Action::DimmerSet) << 100 << false
                                   << false;
    QTest::newRow("blackout") << int(Action::StartScene) << "Blackout" << int(Action::BlackoutOn) << 0 << false
                              << false;
    QTest::newRow("dali") << int(Action::StartScene) << "Dali" << int(Action::DaliCommand) << 0 << false << false;
    QTest::newRow("variable") << int(Action::StartScene) << "Variable" << int(Action::EvaluateExpression) << 0
                              << false << false;
    QTest::newRow("reset") << int(Action::StartScene) << "Reset" << int(Action::ResetModifiers) << 0 << false
                           << true;
}

void tst_triggerrows::actionCategoryDefaults()
{
    QFETCH(int, from);
    QFETCH(QString, category);
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(bool, wizard);
    QFETCH(bool, priority);
    RowFixture fx;
    Action *a = addAction(fx, from);
    sTriggerActionData data = a->data();
    // Only the copy is changed. The large number is meant for the clamping row of the table, and
    // the others start from 0.
    data.value = from == Action::SendUdp ? 5000 : 0;
    ActionRow row(&fx.panel);
    row.setAction(a, data);
    QCOMPARE(row.modeButton()->mode(), 2);
    QSignalSpy edited(&row, &ActionRow::edited);
    QVERIFY(choose(row.categoryCombo(), category));
    QCOMPARE(row.actionData().type, kind);
    QCOMPARE(row.actionData().value, value);
    QCOMPARE(row.wizardButton()->isVisibleTo(&row), wizard);
    QCOMPARE(row.priorityBox()->isVisibleTo(&row), priority);
    // Changing the category sets kind, value and visibility together, but must be reported as one
    // edit.
    QCOMPARE(edited.count(), 1);
    if (wizard) {
        // Only the hex form of UDP has the wizard, so moving to plain UDP inside the same category
        // has to hide the button.
        QVERIFY(choose(row.subCombo(), QStringLiteral("UDP")));
        QCOMPARE(row.actionData().type, int(Action::SendUdp));
        QVERIFY(!row.wizardButton()->isVisibleTo(&row));
    }
}

void tst_triggerrows::plainDeviceOffersLess()
{
    RowFixture fx(PlainType);
    Action *a = addAction(fx, Action::StopAllScenes);
    ActionRow row(&fx.panel);
    row.setAction(a, a->data());
    // findText gives -1 for a missing item, so a negative result means that the plain device does
    // not offer the choice.
    QVERIFY(row.categoryCombo()->findText(QStringLiteral("Variable")) < 0);
    QVERIFY(row.categoryCombo()->findText(QStringLiteral("Dali")) < 0);
    QVERIFY(row.subCombo()->findText(QStringLiteral("Stop zone")) < 0);
    QCOMPARE(row.subCombo()->currentText(), QStringLiteral("Stop all scenes"));
    QCOMPARE(row.subCombo()->currentData().toInt(), 11);
    // Goes away and comes back, because choosing the current item again would signal no change.
    // The round trip shows that the item leads to the right kind.
    QVERIFY(choose(row.subCombo(), QStringLiteral("Start scene")));
    QVERIFY(choose(row.subCombo(), QStringLiteral("Stop all scenes")));
    QCOMPARE(row.actionData().type, int(Action::StopAllScenes));
    // Scene and value-source choices are hidden without variables.
    QVERIFY(choose(row.categoryCombo(), QStringLiteral("Dimmer")));
    // The combos still exist and keep their positions 0 and 4. They are only hidden, so the other
    // value combos have the same numbers on both devices.
    QVERIFY(!row.valueCombo(0)->isVisibleTo(&row));
    QVERIFY(!row.valueCombo(4)->isVisibleTo(&row));
    QVERIFY(row.colorSlider()->isVisibleTo(&row));
}

void tst_triggerrows::customPriority()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::StartScene);
    sTriggerActionData data = a->data();
    data.priority = 200;
    ActionRow row(&fx.panel);
    row.setAction(a, data);
    row.show();
    QVERIFY(row.isLocked());
    QVERIFY(!row.priorityCombo()->isEnabled());
    // A priority of 200 matches the preset at index 2. Further down, index 1 stands for 100 and
    // index 3 for "Custom".
    QCOMPARE(row.priorityCombo()->currentIndex(), 2);
    // A row starts locked, and the priority combo can be used only after the lock has been
    // clicked.
    QTest::mouseClick(row.lockButton(), Qt::LeftButton);
    QVERIFY(!row.isLocked());
    QVERIFY(row.priorityCombo()->isEnabled());
    QSignalSpy edited(&row, &ActionRow::edited);
    row.priorityCombo()->setCurrentIndex(3);
    // Choosing "Custom" only opens the number field, which takes over the 200 in force. No edit is
    // reported before a number has been entered.
    QCOMPARE(edited.count(), 0);
    QVERIFY(row.priorityEdit()->isVisibleTo(&row));
    QCOMPARE(row.priorityEdit()->value(), 200);
    row.priorityEdit()->setValue(42);
    // The signal is emitted by hand to stand for the end of typing, which is the moment the row
    // stores the number.
    emit row.priorityEdit()->editingFinished();
    QCOMPARE(int(row.actionData().priority), 42);
    QCOMPARE(edited.count(), 1);
    // Going back to a preset hides the number field and overwrites the typed 42 with the preset's
    // 100.
    row.priorityCombo()->setCurrentIndex(1);
    QVERIFY(!row.priorityEdit()->isVisibleTo(&row));
    QCOMPARE(int(row.actionData().priority), 100);
}

void tst_triggerrows::priorityFromFileShowsCustom()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::StartScene);
    sTriggerActionData data = a->data();
    // 150 is no preset, so the row must fall back to "Custom" and show the number. Choosing the
    // nearest preset would change the rule unseen.
    data.priority = 150;
    ActionRow row(&fx.panel);
    row.setAction(a, data);
    QCOMPARE(row.priorityCombo()->currentText(), QStringLiteral("Custom"));
    QVERIFY(row.priorityEdit()->isVisibleTo(&row));
    QCOMPARE(row.priorityEdit()->value(), 150);
}

void tst_triggerrows::variationsValueClamped()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::DmxDimmerVariations);
    sTriggerActionData data = a->data();
    data.value = 0;
    data.valueSource = Action::Value;
    ActionRow row(&fx.panel);
    // The spy exists before setAction, so it would also catch an edit reported while the row is
    // being filled.
    QSignalSpy edited(&row, &ActionRow::edited);
    row.setAction(a, data);
    QCOMPARE(row.colorSlider()->minimum(), 1);
    QCOMPARE(row.colorSlider()->maximum(), 25);
    QCOMPARE(int(row.colorSlider()->value()), 1);
    // The range is 1 to 25, so the 0 is raised to 1 in the row's data as well as on the slider. As
    // the user did nothing, this is not reported as an edit.
    QCOMPARE(row.actionData().value, 1);
    QCOMPARE(edited.count(), 0);
    // The slider works with fractions but the action stores whole numbers. The fraction is cut
    // off, not rounded: 7.8 becomes 7.
    row.colorSlider()->setValue(7.8f);
    QCOMPARE(row.actionData().value, 7);
    QCOMPARE(edited.count(), 1);
}

void tst_triggerrows::stopSceneAllZones()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::StopScene);
    sTriggerActionData data = a->data();
    // A null zone stands for "All", the first item, and the scene combo is hidden because there is
    // no single zone to take scenes from.
    data.zone = nullptr;
    data.scene = nullptr;
    ActionRow row(&fx.panel);
    row.setAction(a, data);
    QCOMPARE(itemTexts(row.valueCombo(2)), (QStringList{"All", "Stage", "Bar"}));
    QCOMPARE(row.valueCombo(2)->currentIndex(), 0);
    QVERIFY(!row.valueCombo(3)->isVisibleTo(&row));
    // Index 2 is "Bar", as "All" comes first. The scene combo appears and its first scene is
    // stored without a further choice.
    row.valueCombo(2)->setCurrentIndex(2);
    QCOMPARE(row.actionData().zone, fx.f.bar);
    QVERIFY(row.valueCombo(3)->isVisibleTo(&row));
    QCOMPARE(row.valueCombo(3)->currentText(), QStringLiteral("Warm"));
    QCOMPARE(row.actionData().scene, fx.f.warmEntry);
    row.valueCombo(2)->setCurrentIndex(0);
    // A bare nullptr has another type than the zone pointer, and QCOMPARE wants both sides alike,
    // hence the cast.
    QCOMPARE(row.actionData().zone, static_cast<CSADevicePage *>(nullptr));
}

void tst_triggerrows::udpWizardCancelled()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::SendUdpHex);
    sTriggerActionData data = a->data();
    data.text = QStringLiteral("01 02");
    data.address = QStringLiteral("10.0.0.9");
    data.value = 2430;
    ActionRow row(&fx.panel);
    row.setAction(a, data);
    row.show();
    QVERIFY(row.wizardButton()->isVisibleTo(&row));
    // Must exist before the click, since the wizard runs and is dismissed inside the click.
    testsupport::NextModal wizard([](QDialog *dialog) { dialog->reject(); });
    QSignalSpy edited(&row, &ActionRow::edited);
    QTest::mouseClick(row.wizardButton(), Qt::LeftButton);
    QVERIFY(wizard.fired());
    // As with the time dialog, the edit is reported even though the wizard was cancelled. The
    // checks below show that text, address and port kept their values, in the data and in the
    // fields.
    QCOMPARE(edited.count(), 1);
    QCOMPARE(row.actionData().text, QStringLiteral("01 02"));
    QCOMPARE(row.actionData().address, QStringLiteral("10.0.0.9"));
    QCOMPARE(row.requestAddress()->address().toString(), QStringLiteral("10.0.0.9"));
    QCOMPARE(row.requestPort()->value(), 2430);
}

void tst_triggerrows::daliDimmerTargetOnly()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::DaliDimmerVariations);
    sTriggerActionData data = a->data();
    // An id of 0 means that nothing has been defined yet, which is why the button carries an
    // invitation instead of a description.
    data.daliCommand.id = 0;
    data.value = 40;
    ActionRow row(&fx.panel);
    row.setAction(a, data);
    row.show();
    QCOMPARE(row.daliButton()->labelButton()->text(), QStringLiteral("Define Dali target"));
    // The value of 40 is cut to 25, the upper end of the variations range, as soon as the row is
    // filled.
    QCOMPARE(row.actionData().value, 25);
    // Starts as true, so only the dialog itself can turn it into the false checked below.
    bool commandShown = true;
    const auto settings = testsupport::NextModal::watch<QDialogDaliSettings>([&](QDialogDaliSettings *dialog) {
        commandShown = dialog->commandRow()->isVisibleTo(dialog);
        dialog->reject();
    });
    QTest::mouseClick(row.daliButton()->labelButton(), Qt::LeftButton);
    QVERIFY(settings.fired());
    // The level comes from the action's own value, so for a dimmer kind the dialog asks for the
    // target and hides the command.
    QVERIFY(!commandShown);

    Action *command = addAction(fx, Action::DaliCommand);
    ActionRow commandRow(&fx.panel);
    sTriggerActionData commandData = command->data();
    commandData.daliCommand = triggertest::daliCommand(5, 0);
    commandRow.setAction(command, commandData);
    // A defined command can be cleared. Clearing sets the id back to 0, and the label is then the
    // one for commands, not the one for targets.
    QVERIFY(commandRow.daliButton()->clearButton()->isVisibleTo(&commandRow));
    QTest::mouseClick(commandRow.daliButton()->clearButton(), Qt::LeftButton);
    QCOMPARE(commandRow.actionData().daliCommand.id, 0);
    QCOMPARE(commandRow.daliButton()->labelButton()->text(), QStringLiteral("Create Dali command"));
}

void tst_triggerrows::kindSwitchLeavesOnlyLastEditors()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::StartScene);
    ActionRow row(&fx.panel);
    row.setAction(a, a->data());
    // Each step replaces the editors of the one before, with no deletion run in between, and the
    // way ends where it began. Editors left over from the first "Dimmer" or from a kind in between
    // would show up in the counts below.
    for (const char *category : {"Dimmer", "Color", "Extra Color", "System", "Scene", "Network", "Dimmer"})
        QVERIFY(choose(row.categoryCombo(), QString::fromLatin1(category)));
    const QList<QWidget *> editors = liveEditors(&row);
    // Dimmer: six combos, the slider and the DMX-input control.
    int combos = 0;
    for (QWidget *w : editors)
        combos += dynamic_cast<QKvlComboBox *>(w) ? 1 : 0;
    // Two combos choose category and kind, and six belong to the value. A higher number means that
    // old combos survived the switch.
    QCOMPARE(combos, 2 + 6);
    QCOMPARE(row.valueCombos().size(), 6);
    // The accessors must forget deleted editors too: the request box and the colour button existed
    // on the way here and would otherwise be dangling pointers.
    QVERIFY(!row.requestBox());
    QVERIFY(!row.colorButton());
    QVERIFY(row.dmxInControl());
    QCOMPARE(row.valueWidgetKind(), int(QtKvlTSATriggerPropertiesElement::DmxInWidget));
}

void tst_triggerrows::priorityEditSwallowsWheelAndUndo()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::StartScene);
    sTriggerActionData data = a->data();
    data.priority = 150;
    ActionRow row(&fx.panel);
    row.setAction(a, data);
    row.show();
    // Unlocked first, so that an unchanged value below cannot be put down to the lock.
    QTest::mouseClick(row.lockButton(), Qt::LeftButton);
    QKvlIntEdit *edit = row.priorityEdit();
    // A delta of 120 is one notch of an ordinary mouse wheel. It must not turn 150 into another
    // number, as users scroll past such fields.
    QWheelEvent wheel(QPointF(5, 5), QPointF(edit->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit, &wheel);
    QCOMPARE(edit->value(), 150);
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    // An accepted key press stops at the field and does not travel on to its parent widgets.
    QVERIFY(!QApplication::sendEvent(edit, &undo) || undo.isAccepted());
    QCOMPARE(int(row.actionData().priority), 150);
}

void tst_triggerrows::buttonsFollowVisibility()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::StartScene);
    ActionRow row(&fx.panel);
    row.setAction(a, a->data());
    // The first argument is for the plus button and the second for the minus button.
    row.setButtonsVisible(true, false);
    // Changing the category rebuilds the editors of the row, and that must not bring the hidden
    // minus button back.
    QVERIFY(choose(row.categoryCombo(), QStringLiteral("Hue")));
    QVERIFY(row.plusButton()->isVisibleTo(&row));
    QVERIFY(!row.minusButton()->isVisibleTo(&row));
    QSignalSpy plus(&row, &ActionRow::plusButtonClicked);
    row.show();
    QTest::mouseClick(row.plusButton(), Qt::LeftButton);
    QCOMPARE(plus.count(), 1);
    row.setButtonsVisible(false);
    QVERIFY(!row.plusButton()->isVisibleTo(&row));
}

void tst_triggerrows::requestBoundsAndText()
{
    RowFixture fx;
    Action *a = addAction(fx, Action::SendRs232);
    sTriggerActionData data = a->data();
    data.text = QStringLiteral("hello");
    ActionRow row(&fx.panel);
    row.setAction(a, data);
    // A serial request has no address field but keeps the number field, with the same limits of 1
    // to 65535.
    QVERIFY(!row.requestAddress());
    QCOMPARE(row.requestPort()->minimum(), 1);
    QCOMPARE(row.requestPort()->maximum(), 65535);
    // One character more than allowed. The row keeps "hello" in its data, gives a reason in
    // refusal() and sets the "refused" property.
    row.requestText()->setPlainText(QString(CSATriggerLimits::MaxTextLength + 1, QLatin1Char('x')));
    emit row.requestText()->editingFinished();
    QCOMPARE(row.actionData().text, QStringLiteral("hello"));
    QVERIFY(!row.refusal().isEmpty());
    QVERIFY(row.property("refused").toBool());
    // A text within the limit is stored and also clears the earlier refusal, so the mark does not
    // stay after the mistake has been put right.
    row.requestText()->setPlainText(QStringLiteral("world"));
    emit row.requestText()->editingFinished();
    QCOMPARE(row.actionData().text, QStringLiteral("world"));
    QVERIFY(row.refusal().isEmpty());
}

// A user picks category and operation with the mouse alone.
void tst_triggerrows::categoriesByMouse()
{
    RowFixture fx;
    fx.panel.show();
    // The mouse needs a window that is really on screen, so the test waits for the panel before it
    // clicks anything.
    QVERIFY(QTest::qWaitForWindowExposed(&fx.panel));
    Action *a = addAction(fx, Action::StartScene);
    ActionRow row(&fx.panel);
    row.setAction(a, a->data());
    row.resize(900, 120);
    // A child created after its parent was shown stays hidden until it is shown itself. The panel
    // has no layout, which is why the size is set by hand.
    row.show();
    QSignalSpy edited(&row, &ActionRow::edited);
    QVERIFY(chooseByMouse(row.categoryCombo(), QStringLiteral("Saturation")));
    QCOMPARE(row.actionData().type, int(Action::SaturationSet));
    QVERIFY(chooseByMouse(row.subCombo(), QStringLiteral("Increase")));
    QCOMPARE(row.actionData().type, int(Action::SaturationIncrease));
    QVERIFY(chooseByMouse(row.valueCombo(2), QStringLiteral("Bar")));
    QCOMPARE(row.actionData().zone, fx.f.bar);
    // Three picks, three edits: category, operation and zone each report exactly one.
    QCOMPARE(edited.count(), 3);

    Condition *c = addCondition(fx, Condition::Time);
    ConditionRow conditionRow(&fx.panel);
    conditionRow.setEventMode(true);
    conditionRow.setCondition(c, c->data());
    // The first row covers the heights 0 to 120. The second starts at 150, so it does not overlap
    // the first and take its clicks.
    conditionRow.move(0, 150);
    conditionRow.resize(900, 120);
    conditionRow.show();
    QVERIFY(chooseByMouse(conditionRow.categoryCombo(), QStringLiteral("Show")));
    QVERIFY(chooseByMouse(conditionRow.subCombo(), QStringLiteral("Unloaded")));
    QCOMPARE(conditionRow.conditionData().type, int(Condition::ShowUnloaded));
}

// Editors of each action kind: priority box, value combos and the single
// editors (s slider, c colour button, l line edit, d DALI box, r request with
// address, q request without, m DMX-input control).
void tst_triggerrows::actionEditors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("priority");
    QTest::addColumn<int>("combos");
    QTest::addColumn<QString>("editors");
    QTest::newRow("next scene") << int(Action::StartNextScene) << true << 1 << "";
    QTest::newRow("stop zone") << int(Action::StopZone) << true << 1 << "";
    QTest::newRow("start scene") << int(Action::StartScene) << true << 4 << "";
    QTest::newRow("next step") << int(Action::NextStep) << true << 4 << "";
    QTest::newRow("restart") << int(Action::RestartScene) << true << 4 << "";
    QTest::newRow("reset") << int(Action::ResetModifiers) << true << 4 << "";
    // The order of the letters in this table is free, because the test sorts both strings before
    // comparing them.
    QTest::newRow("dimmer") << int(Action::DimmerSet) << false << 6 << "sm";
    QTest::newRow("variations") << int(Action::DmxDimmerVariations) << false << 6 << "sm";
    QTest::newRow("extra colour") << int(Action::ExtraColorSet) << false << 5 << "s";
    QTest::newRow("colour") << int(Action::ColorSet) << false << 4 << "c";
    QTest::newRow("syslog") << int(Action::Syslog) << false << 0 << "l";
    QTest::newRow("dali") << int(Action::DaliCommand) << false << 0 << "d";
    QTest::newRow("dali dimmer") << int(Action::DaliDimmerVariations) << false << 0 << "ds";
    QTest::newRow("expression") << int(Action::EvaluateExpression) << false << 1 << "";
    QTest::newRow("udp") << int(Action::SendUdp) << false << 0 << "r";
    QTest::newRow("rs232") << int(Action::SendRs232Hex) << false << 0 << "q";
    QTest::newRow("blackout") << int(Action::BlackoutToggle) << false << 0 << "";
    QTest::newRow("restart system") << int(Action::SystemRestart) << false << 0 << "";
}

void tst_triggerrows::actionEditors()
{
    QFETCH(int, kind);
    QFETCH(bool, priority);
    QFETCH(int, combos);
    QFETCH(QString, editors);
    RowFixture fx;
    Action *a = addAction(fx, kind);
    ActionRow row(&fx.panel);
    row.setAction(a, a->data());
    QCOMPARE(row.priorityBox()->isVisibleTo(&row), priority);
    QCOMPARE(row.valueCombos().size(), combos);
    // One letter is added for each editor that exists, whether it is shown or not, so an editor
    // too many fails as well as a missing one.
    QString shown;
    if (row.colorSlider())
        shown += QLatin1Char('s');
    if (row.colorButton())
        shown += QLatin1Char('c');
    if (row.lineEdit())
        shown += QLatin1Char('l');
    if (row.daliBox())
        shown += QLatin1Char('d');
    // The address field tells the two request forms apart: UDP has one and gives r, RS-232 has
    // none and gives q.
    if (row.requestBox())
        shown += row.requestAddress() ? QLatin1Char('r') : QLatin1Char('q');
    if (row.dmxInControl())
        shown += QLatin1Char('m');
    // For the DALI dimmer the checks above produce "sd" while the table says "ds". After sorting
    // both read "ds".
    std::sort(shown.begin(), shown.end());
    std::sort(editors.begin(), editors.end());
    QCOMPARE(shown, editors);
}

// Editors of each condition kind (t time box, p port grid, l line edit, m
// DMX-input control) and the value combos' first item.
void tst_triggerrows::conditionEditors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("combos");
    QTest::addColumn<QString>("editors");
    QTest::addColumn<QString>("firstItem");
    QTest::newRow("time") << int(Condition::Time) << 0 << "t" << "";
    QTest::newRow("port") << int(Condition::PortHeld) << 0 << "p" << "";
    // The first of the four combos does not list zones here: its first item is "Scene", while the
    // zone kinds below start with "Stage".
    QTest::newRow("scene") << int(Condition::SceneStopped) << 4 << "" << "Scene";
    QTest::newRow("playing") << int(Condition::ZonePlaying) << 1 << "" << "Stage";
    QTest::newRow("zone stopped") << int(Condition::ZoneStopped) << 1 << "" << "Stage";
    QTest::newRow("button") << int(Condition::ButtonHeld) << 1 << "" << "None";
    QTest::newRow("variable value") << int(Condition::VariableValue) << 1 << "l" << "Counter";
    QTest::newRow("variable changed") << int(Condition::VariableChanged) << 1 << "" << "Counter";
    // The letters must stand in the order in which the test looks for them, t, p, l, m, because
    // this table is compared without sorting.
    QTest::newRow("dmx value") << int(Condition::DmxInValue) << 0 << "lm" << "";
    QTest::newRow("dmx changed") << int(Condition::DmxInChanged) << 0 << "m" << "";
    QTest::newRow("blackout") << int(Condition::BlackoutOn) << 0 << "" << "";
    QTest::newRow("show") << int(Condition::ShowLoaded) << 0 << "" << "";
}

void tst_triggerrows::conditionEditors()
{
    QFETCH(int, kind);
    QFETCH(int, combos);
    QFETCH(QString, editors);
    QFETCH(QString, firstItem);
    RowFixture fx;
    Condition *c = addCondition(fx, kind);
    ConditionRow row(&fx.panel);
    // All kinds are shown in event mode, even ZonePlaying, whose category an event row does not
    // offer. The editors depend on the kind of the condition and not on the category list.
    row.setEventMode(true);
    row.setCondition(c, c->data());
    QCOMPARE(row.valueCombos().size(), combos);
    // Kinds without value combos have no first item, so the column is left empty for them and
    // valueCombo(0) is not asked for.
    if (combos > 0)
        QCOMPARE(row.valueCombo(0)->itemText(0), firstItem);
    QString shown;
    if (row.timeBox())
        shown += QLatin1Char('t');
    if (row.portGrid())
        shown += QLatin1Char('p');
    if (row.lineEdit())
        shown += QLatin1Char('l');
    if (row.dmxInControl())
        shown += QLatin1Char('m');
    QCOMPARE(shown, editors);
    // Priority and wizard are for actions. The condition row has these widgets too but must keep
    // them hidden for every kind in the table.
    QVERIFY(!row.priorityBox()->isVisibleTo(&row));
    QVERIFY(!row.wizardButton()->isVisibleTo(&row));
    // Holds for the variable value and the DMX value, the two kinds with a line edit. It must show
    // the text the condition was filled with.
    if (row.lineEdit())
        QCOMPARE(row.lineEdit()->text(), c->valueText());
}

QTEST_MAIN(tst_triggerrows)
#include "tst_triggerrows.moc"
