/*
 * Drives the rule editing dialog with clicks, keys and direct slot calls, then compares its list,
 * its properties panel and the device's stored rules. Each test builds its own RuleFixture and
 * opens a dialog on that fixture's device. Edits live in the dialog's working list until accept
 * writes them to the device, so a test reads the dialog before accept and the device after it. The
 * slots ending in _data fill a table whose columns the test of the same name fetches, one run per
 * row.
 */
#include "QGlobalIni.h"
#include "QtKvlTSATriggerEditingDialog.h"
#include "QtKvlTSATriggerListTable.h"
#include "QtKvlTSATriggerListTableItem.h"
#include "QtKvlTSATriggerProperties.h"
#include "RuleDialogTestSupport.h"
#include "sStandAloneModelInfo.h"
#include "NextModal.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

using namespace ruledialogtest;

// Receives the addresses the desktop services are asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival; an empty list is how a test sees that nothing was opened.
    QList<QUrl> urls;
public slots:
    // Has to stay a slot with this name: setUrlHandler is given the method as the string "open"
    // and Qt looks it up at run time, so a rename would still compile but no address would arrive.
    void open(const QUrl &url) { urls << url; }
};

class tst_ruledialog : public QObject
{
    Q_OBJECT
private slots:
    void layoutOfTheDialog();
    // Qt Test pairs a slot with its table by name, so renaming one half without the other leaves
    // the test without its rows.
    void offeredEventsFollowTheModel_data();
    void offeredEventsFollowTheModel();
    void addGivesARuleOfTheChosenEvent();
    void derivedRulesComeFirstLocked();
    void dropsAroundDerivedRules();
    void duplicatedDerivedRuleIsStored();
    void renameThroughTheToolBar();
    void keysAndShiftClickChooseOnlyTheirRows_data();
    void keysAndShiftClickChooseOnlyTheirRows();
    void undoKeyDoesNothingInside();
    void variablesOpenTheVariableList();
    void manualOpensTheSetAddress_data();
    void manualOpensTheSetAddress();
};

// The dialog is built but not shown here. The checks therefore use isHidden, which tells of an
// explicit hide; isVisible would be false for every child of a dialog that is not on screen.
void tst_ruledialog::layoutOfTheDialog()
{
    RuleFixture f;
    QtKvlTSATriggerEditingDialog dialog(f.device);
    QCOMPARE(dialog.title(), QStringLiteral("Advanced trigger / TCA"));
    QCOMPARE(dialog.manualButton()->text(), QStringLiteral("TCA Manual"));
    QCOMPARE(dialog.variablesButton()->text(), QStringLiteral("Variables"));
    QStringList texts;
    for (QAction *action : dialog.toolBarActions())
        texts << action->text();
    // The order counts beyond the looks: other tests trigger these actions by position, 0 for
    // Duplicate and 2 for Rename.
    QCOMPARE(texts, (QStringList{"Duplicate", "Copy to...", "Rename", "Delete"}));
    // QToolBar counts separators among its actions too, so 4 also rules out a separator between
    // them.
    QCOMPARE(dialog.toolBar()->actions().size(), 4);
    QVERIFY(dialog.minimumWidth() >= 800);
    QVERIFY(dialog.minimumHeight() >= 500);
    // Both forms are accepted: a dialog without a close button and one whose button is hidden.
    QVERIFY(dialog.closeButton() == nullptr || dialog.closeButton()->isHidden());
    // No rule at all: an empty list and an empty panel.
    QCOMPARE(dialog.table()->model()->rowCount(), 0);
    QVERIFY(dialog.properties()->contentWidget()->isHidden());
}

// The numbers are event kinds in the order the combo has to offer them. A feature of the model
// adds its kinds at a fixed place: audio beat puts 12 between base and tail, so that row expects
// 11, 12, 18 at the joint. Variables add in two places, 17 before the tail and 22 after it.
void tst_ruledialog::offeredEventsFollowTheModel_data()
{
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<bool>("variables");
    QTest::addColumn<QList<int>>("kinds");
    const QList<int> base{0, 23, 3, 4, 5, 6, 7, 8, 9, 11};
    const QList<int> tail{18, 19, 20};
    QTest::newRow("plain model") << false << false << false << base + tail;
    QTest::newRow("audio beat") << true << false << false << base + QList<int>{12} + tail;
    QTest::newRow("buttons") << false << true << false << base + QList<int>{13, 14, 15} + tail;
    QTest::newRow("variables") << false << false << true << base + QList<int>{17} + tail + QList<int>{22};
}

void tst_ruledialog::offeredEventsFollowTheModel()
{
    QFETCH(bool, audio);
    QFETCH(bool, buttons);
    QFETCH(bool, variables);
    QFETCH(QList<int>, kinds);
    RuleFixture f;
    // Five entries make index 4 the last valid one. The test changes that entry alone, so it has
    // to be the one the fixture's device looks up; the others keep their defaults.
    QVector<sStandAloneModelInfo> table(5);
    table[4].audioBeat = audio;
    table[4].variables = variables;
    // Buttons have no flag of their own: a list of labels that is not empty is what brings in
    // kinds 13 to 15.
    if (buttons)
        table[4].buttonLabels = QStringList{"1", "2"};
    // Set before the dialog is constructed, because the combo is read straight after construction
    // with no later refresh.
    f.manager.setModelTable(table);
    QtKvlTSATriggerEditingDialog dialog(f.device);
    QList<int> offered;
    QStringList names;
    for (int i = 0; i < dialog.eventCombo()->count(); ++i) {
        offered << dialog.eventCombo()->itemData(i).toInt();
        names << dialog.eventCombo()->itemText(i);
    }
    QCOMPARE(offered, kinds);
    QCOMPARE(names.first(), CSATriggerCondition::kindText(0));
}

// Goes through every event on offer in one dialog, so the rules pile up and each new one must
// become the last, the selected and the shown one.
void tst_ruledialog::addGivesARuleOfTheChosenEvent()
{
    RuleFixture f;
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    for (int i = 0; i < dialog.eventCombo()->count(); ++i) {
        dialog.eventCombo()->setCurrentIndex(i);
        const int kind = dialog.eventCombo()->currentData().toInt();
        QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        CSATrigger *rule = dialog.newTriggers().last();
        // The rule takes its name from the text of its event kind, the same text that labels kinds
        // in the combo.
        QCOMPARE(rule->name(), CSATriggerCondition::kindText(kind));
        QCOMPARE(rule->event()->type(), kind);
        QCOMPARE(rule->device(), f.device);
        // While it lives in the dialog the rule already knows its device but carries no uid.
        QCOMPARE(rule->uid(), QString());
        QCOMPARE(dialog.table()->selectedTriggers(), QList<CSATrigger *>{rule});
        QCOMPARE(dialog.properties()->trigger(), rule);
        // The device starts without rules and each add appends, so the row equals the loop index:
        // the third add, i = 2, lands in row 2.
        QCOMPARE(dialog.table()->rowOfTrigger(rule), i);
    }
    // The dialog was not accepted, so the added rules exist in its working list and the device
    // still counts none.
    QCOMPARE(f.device->triggerCount(false), 0);
}

// A time trigger on a scene entry appears in the list as a derived rule. With no other rule
// present it takes row 0, is selected on opening and is shown locked.
void tst_ruledialog::derivedRulesComeFirstLocked()
{
    RuleFixture f;
    f.addTimeTrigger(f.introEntry);
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    QCOMPARE(dialog.derivedTriggers().size(), 1);
    CSATrigger *derived = dialog.derivedTriggers().first();
    QCOMPARE(dialog.table()->triggerAtRow(0), derived);
    // Column 2 holds the active check, read through the item's RuleRole; column 1 is the name.
    QCOMPARE(dialog.table()->model()->index(0, 2).data(QtKvlTSATriggerListTableItem::RuleRole).toBool(), true);
    QCOMPARE(dialog.table()->selectedTriggers(), QList<CSATrigger *>{derived});
    QCOMPARE(dialog.properties()->trigger(), derived);
    QVERIFY(dialog.properties()->isLocked());
    // Clicking its check changes nothing shown.
    dialog.onActiveButtonClicked(derived);
    QCOMPARE(dialog.table()->model()->index(0, 2).data(QtKvlTSATriggerListTableItem::RuleRole).toBool(), true);
    dialog.accept();
    // Accepting stores no derived rule: the device counts none although the list showed one.
    QCOMPARE(f.device->triggerCount(false), 0);
}

// Two derived rules fill rows 0 and 1, so A starts in row 2 and B in row 3. Drop targets are table
// rows, while workingTriggers leaves the derived rules out.
void tst_ruledialog::dropsAroundDerivedRules()
{
    RuleFixture f;
    f.addTimeTrigger(f.introEntry);
    f.addTimeTrigger(f.warmEntry);
    CSATrigger *a = f.addRule(QStringLiteral("A"));
    CSATrigger *b = f.addRule(QStringLiteral("B"));
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    CSATrigger *derived = dialog.derivedTriggers().first();
    // Dragging a derived rule has no effect, even onto a row that belongs to the device's own
    // rules.
    dialog.onItemsMoved({derived}, 3);
    QCOMPARE(dialog.workingTriggers(), (QList<CSATrigger *>{a, b}));
    // Row 1 lies among the derived rules, so the drop ends at the nearest place allowed, the first
    // one after them: B moves from row 3 to row 2 and A follows it.
    dialog.onItemsMoved({b}, 1);
    QCOMPARE(dialog.workingTriggers(), (QList<CSATrigger *>{b, a}));
    QCOMPARE(dialog.table()->triggerAtRow(2), b);
    QCOMPARE(dialog.table()->selectedTriggers(), QList<CSATrigger *>{b});
    QCOMPARE(dialog.properties()->trigger(), b);
}

// Duplicating is the way from a derived rule to an editable one: the copy has the User origin, is
// unlocked and is stored by accept, while the rule it came from is not.
void tst_ruledialog::duplicatedDerivedRuleIsStored()
{
    RuleFixture f;
    f.addTimeTrigger(f.introEntry);
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    CSATrigger *derived = dialog.derivedTriggers().first();
    QCOMPARE(dialog.table()->selectedTriggers(), QList<CSATrigger *>{derived});
    dialog.onToolbarTriggered(dialog.toolBarActions().at(0));
    QCOMPARE(dialog.newTriggers().size(), 1);
    CSATrigger *copy = dialog.newTriggers().first();
    QCOMPARE(copy->origin(), int(CSATrigger::User));
    QCOMPARE(copy->name(), derived->name() + QStringLiteral(" (Copy)"));
    QCOMPARE(dialog.properties()->trigger(), copy);
    QVERIFY(!dialog.properties()->isLocked());
    dialog.accept();
    // The derived rule is read again after accept, so the dialog has to keep it alive at least
    // that long.
    QCOMPARE(f.ruleNames(), QStringList{derived->name() + QStringLiteral(" (Copy)")});
    // The copy takes the actions along: it still starts the scene entry whose time trigger gave
    // the derived rule.
    QCOMPARE(f.device->triggerAt(0)->actionAt(0)->type(), int(CSATriggerAction::StartScene));
    QCOMPARE(f.device->triggerAt(0)->actionAt(0)->targetScene(), f.introEntry);
}

// Renames two selected rules at once through the modal name dialog, first with a text that is
// refused and then with one that is tidied.
void tst_ruledialog::renameThroughTheToolBar()
{
    RuleFixture f;
    f.addRule(QStringLiteral("A"));
    f.addRule(QStringLiteral("B"));
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    QtKvlTSATriggerListTable *table = dialog.table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 1)).center());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      table->visualRect(table->model()->index(1, 1)).center());
    QString initial;
    // The answer is set up before the rename is triggered, since the modal dialog holds the call
    // until it is closed. The field's text is saved first because the lambda overwrites it.
    testsupport::NextModal::answer([&initial](QDialog *ask) {
        auto *edit = ask->findChild<QLineEdit *>();
        initial = edit->text();
        edit->setText(QStringLiteral("   "));
        clickStandardButton(ask, QDialogButtonBox::Ok);
    });
    dialog.onToolbarTriggered(dialog.toolBarActions().at(2));
    // The name offered is that of the rule clicked last, B, and not of the first row in the
    // selection.
    QCOMPARE(initial, QStringLiteral("B"));
    // A name of blanks alone counts as no name, so even after Ok the rules keep theirs.
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("A"));
    testsupport::NextModal::answer([](QDialog *ask) {
        ask->findChild<QLineEdit *>()->setText(QStringLiteral(" Both  rules "));
        clickStandardButton(ask, QDialogButtonBox::Ok);
    });
    dialog.onToolbarTriggered(dialog.toolBarActions().at(2));
    // Outer blanks are cut and inner runs shrink to one, so " Both  rules " becomes "Both rules".
    // Two rules may share a name.
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Both rules"));
    QCOMPARE(table->model()->index(1, 1).data().toString(), QStringLiteral("Both rules"));
    QCOMPARE(f.ruleNames(), (QStringList{"A", "B"}));
    dialog.accept();
    QCOMPARE(f.ruleNames(), (QStringList{"Both rules", "Both rules"}));
}

// A selection moved or extended by the keys or by Shift and a click holds
// the rows the user reached and no other: Delete and OK keep the rest. The
// keys start from the rule the list shows selected, also where no row was
// clicked yet (the dialog just opened) or the clicked one was deleted.
void tst_ruledialog::keysAndShiftClickChooseOnlyTheirRows_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("kept");
    // The test ends every row with Delete and OK, so the kept names are those outside the final
    // selection. Here Down goes from C to D and Shift+Down extends to E; D and E go, and A, B and
    // C stay.
    QTest::newRow("down, then shift and down") << QStringList{"click C", "Down", "Shift+Down"}
                                               << QStringList{"A", "B", "C"};
    QTest::newRow("up") << QStringList{"click C", "Up"} << QStringList{"A", "C", "D", "E"};
    QTest::newRow("shift and a click") << QStringList{"click C", "Shift+click E"} << QStringList{"A", "B"};
    // Up moves both the selection and its anchor to B, so Shift and a click on D covers B to D. An
    // anchor left behind on C would spare B.
    QTest::newRow("up, then shift and a click") << QStringList{"click C", "Up", "Shift+click D"}
                                                << QStringList{"A", "E"};
    // The dialog opens with A selected, so Down reaches B and B is the rule deleted.
    QTest::newRow("down as the dialog opens") << QStringList{"Down"} << QStringList{"A", "C", "D", "E"};
    QTest::newRow("shift and down as the dialog opens") << QStringList{"Shift+Down"}
                                                        << QStringList{"C", "D", "E"};
    // With C gone the list is A, B, D, E and the selection starts over at A; Down then reaches B.
    QTest::newRow("down after a delete") << QStringList{"click C", "Delete", "Down"}
                                         << QStringList{"A", "D", "E"};
    // A copy is added at the end and chosen: the keys go on from it.
    QTest::newRow("up after a duplicate") << QStringList{"click C", "Duplicate", "Up"}
                                          << QStringList{"A", "B", "C", "D", "C (Copy)"};
    // The copy of B stands in the sixth row, so two steps up pass E and stop at D.
    QTest::newRow("up, up after a duplicate") << QStringList{"click B", "Duplicate", "Up", "Up"}
                                              << QStringList{"A", "B", "C", "E", "B (Copy)"};
}

void tst_ruledialog::keysAndShiftClickChooseOnlyTheirRows()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, kept);
    RuleFixture f;
    const QStringList names{"A", "B", "C", "D", "E"};
    for (const QString &name : names)
        f.addRule(name);
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    // The clicks are aimed with visualRect, so the window has to be on screen before cells are
    // located.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QtKvlTSATriggerListTable *table = dialog.table();
    const auto nameCell = [table](int row) { return table->visualRect(table->model()->index(row, 1)).center(); };
    for (const QString &step : steps) {
        // Steps are matched by their exact text. The row comes from the last letter and the
        // starting order: "click C" gives index 2. So rule names must be one letter, and no click
        // may follow a Delete, which shifts the rows.
        if (step.startsWith(QLatin1String("click ")))
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, nameCell(names.indexOf(step.right(1))));
        else if (step == QLatin1String("Delete"))
            QTest::keyClick(table, Qt::Key_Delete);
        else if (step == QLatin1String("Duplicate"))
            dialog.toolBarActions().at(0)->trigger();
        else if (step == QLatin1String("Down"))
            QTest::keyClick(table, Qt::Key_Down);
        else if (step == QLatin1String("Up"))
            QTest::keyClick(table, Qt::Key_Up);
        else if (step == QLatin1String("Shift+Down"))
            QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
        else if (step.startsWith(QLatin1String("Shift+click ")))
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              nameCell(names.indexOf(step.right(1))));
    }
    QTest::keyClick(table, Qt::Key_Delete);
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(f.ruleNames(), kept);
}

// The first dialog leaves one step on the undo stack, so that Ctrl+Z in the second would have
// something to take back. The index staying at 1 and the kept name show that the dialog lets
// neither key through.
void tst_ruledialog::undoKeyDoesNothingInside()
{
    RuleFixture f;
    f.addRule(QStringLiteral("A"));
    QtKvlTSATriggerEditingDialog first(f.device);
    first.show();
    // A null rule means the selected ones, here A, which the list selects on opening.
    first.onRenameSelectedTrigger(nullptr, QStringLiteral("Renamed"));
    first.accept();
    QCOMPARE(undoStack()->index(), 1);
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&dialog, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(undoStack()->index(), 1);
    QCOMPARE(f.ruleNames(), QStringList{"Renamed"});
    QVERIFY(dialog.isVisible());
}

// The variable list is modal, so its answer is set up before the click; it notes the title and
// rejects.
void tst_ruledialog::variablesOpenTheVariableList()
{
    RuleFixture f;
    f.addRule(QStringLiteral("A"));
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    QString title;
    testsupport::NextModal::answer([&title](QDialog *list) {
        title = list->windowTitle();
        list->reject();
    });
    QTest::mouseClick(dialog.variablesButton(), Qt::LeftButton);
    QVERIFY(!title.isEmpty());
    // A title other than the dialog's own shows that a second dialog came up. The properties panel
    // must show the same rule afterwards.
    QVERIFY(title != dialog.windowTitle());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.properties()->trigger(), f.device->triggerAt(0));
}

// An empty setting means that none is written, so the default address is expected. An empty opened
// means that no address may reach the handler at all.
void tst_ruledialog::manualOpensTheSetAddress_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("opened");
    QTest::newRow("default") << QString() << QtKvlTSATriggerEditingDialog::defaultManualUrl();
    QTest::newRow("set") << QStringLiteral("https://docs.example.org/tca.pdf")
                         << QStringLiteral("https://docs.example.org/tca.pdf");
    QTest::newRow("local file refused") << QStringLiteral("file:///etc/hosts") << QString();
}

void tst_ruledialog::manualOpensTheSetAddress()
{
    QFETCH(QString, setting);
    QFETCH(QString, opened);
    QTemporaryDir dir;
    const QString before = QGlobalIni::filePath();
    // Points the settings at a file in a temporary folder, so that the user's own settings are
    // neither read nor changed. The old path is kept to be put back below.
    QGlobalIni::setFilePath(dir.filePath(QStringLiteral("_global.ini")));
    if (!setting.isEmpty()) {
        // The block ends the settings object's life before the dialog comes to read the value.
        QGlobalIni settings;
        settings.setValue(QtKvlTSATriggerEditingDialog::manualUrlKey(), setting);
    }
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    // The file scheme is caught as well: without it an address that should be refused would go to
    // the desktop unseen by the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    RuleFixture f;
    QtKvlTSATriggerEditingDialog dialog(f.device);
    dialog.show();
    QTest::mouseClick(dialog.manualButton(), Qt::LeftButton);
    // Handlers and path are put back before the first comparison, because a failing QCOMPARE
    // returns at once. The catcher is a local object, so a handler left in place would point at a
    // dead receiver.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QGlobalIni::setFilePath(before);
    QCOMPARE(catcher.urls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(catcher.urls.first(), QUrl(opened));
}

// The moc include below is needed because classes with Q_OBJECT are defined in this source file
// and not in a header.
QTEST_MAIN(tst_ruledialog)
#include "tst_ruledialog.moc"
