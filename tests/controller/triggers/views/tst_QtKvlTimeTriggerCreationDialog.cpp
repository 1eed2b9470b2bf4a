/*
 * Checks the dialog that adds, edits and deletes the time triggers of one entry. Until OK the
 * changes live in the dialog, as pending texts on the lines and as new triggers it holds itself,
 * and the entry stays untouched. OK passes them to the commit handler as a single step, and Cancel
 * or an OK without changes passes nothing. The handler that init() installs records each step and
 * applies it to the entry, so the tests can check both.
 */
#include "QtKvlTimeTriggerCreationDialog.h"

#include "CSAConfigScene.h"
#include "CTimeTrigger.h"
#include "KVLTime.h"
#include "QClearableButton.h"
#include "QImageButton.h"
#include "QTimeEditingWidget.h"
#include "QtKvlTimeTriggerCreationTable.h"
#include "QtKvlTimeTriggerCreationTableItem.h"
#include "QtKvlTimeTriggerDialog.h"

#include "../../../common/widgets/KitTestSupport.h"
#include "TimeTriggerDialogTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>


using triggerviewstest::onCalendarDialog;

namespace
{
void clickEdit(QtKvlTimeTriggerCreationTableItem *line)
{
    // The clearable button forwards its inner button's click.
    QPushButton *inner = line->editButton()->findChild<QPushButton *>();
    // A failing QVERIFY leaves just this helper and not the test. The caller's fired() check then
    // fails too, as no calendar opened.
    QVERIFY(inner);
    QTest::mouseClick(inner, Qt::LeftButton);
}

// Applies a step as the stand-alone command's redo does.
void applyStep(CSAConfigScene *entry, const TimeTriggerEdits &edits)
{
    // Removals come first, so an index in added counts positions in the shortened list. Edits
    // rewrite the trigger in place, which keeps pointers to it valid.
    for (CTimeTrigger *t : edits.removed)
        entry->removeTrigger(t);
    for (const auto &a : edits.added)
        entry->insertTrigger(a.trigger, a.index);
    for (const auto &e : edits.edited)
        e.trigger->fromString(e.newText);
}
} // namespace

class tst_QtKvlTimeTriggerCreationDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyEntry();
    void batchOfChanges();
    void cancelAfterEdits();
    void cancelInCalendar();
    void deletedNewLineNotAdded();

private:
    // Built anew for each test; it owns the triggers it currently contains.
    CSAConfigScene *m_entry = nullptr;
    // One element for each time a dialog handed over changes.
    QList<TimeTriggerEdits> m_steps;
    // Triggers taken out of the entry, which no longer deletes them, so cleanup() does.
    QList<CTimeTrigger *> m_owned;
};

void tst_QtKvlTimeTriggerCreationDialog::initTestCase()
{
    // The kit's style with its icon font, so that the glyph buttons draw.
    QString error;
    QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error);
    QKvlStyle::install(kitTestStyle(), nullptr);
}

void tst_QtKvlTimeTriggerCreationDialog::init()
{
    m_entry = new CSAConfigScene(nullptr);
    // The fifth number is the time in minutes after midnight: 600 is 10:00.
    m_entry->insertTrigger(new CTimeTrigger(QStringLiteral("4,2,0,0,600,0,0,0,0,0")), -1);
    // This one follows the sun, and its line reads Sunset.
    m_entry->insertTrigger(new CTimeTrigger(QStringLiteral("4,4,0,0,720,0,0,0,0,1")), -1);
    m_entry->insertTrigger(new CTimeTrigger(QStringLiteral("2,2,1225,0,480,0,0,0,0,0")), -1);
    m_steps.clear();
    // The handler belongs to the class and not to one dialog, so it has to be installed before a
    // dialog is accepted and taken back in cleanup().
    QtKvlTimeTriggerCreationDialog::setCommitHandler([this](CSAConfigScene *entry, const TimeTriggerEdits &edits) {
        // On a mismatch this returns from the handler before anything is recorded or applied.
        QCOMPARE(entry, m_entry);
        m_steps.append(edits);
        applyStep(entry, edits);
        for (CTimeTrigger *t : edits.removed)
            m_owned.append(t);
    });
}

void tst_QtKvlTimeTriggerCreationDialog::cleanup()
{
    // Cleared first, because the handler captures this test object and works on the entry deleted
    // next.
    QtKvlTimeTriggerCreationDialog::setCommitHandler({});
    delete m_entry;
    // Removed triggers are not in the entry any more, so nothing is deleted twice. m_steps may
    // still point at them until init() clears it.
    qDeleteAll(m_owned);
    m_owned.clear();
}

void tst_QtKvlTimeTriggerCreationDialog::emptyEntry()
{
    CSAConfigScene empty(nullptr);
    QtKvlTimeTriggerCreationDialog dialog(&empty);
    QCOMPARE(dialog.table()->lineCount(), 0);
    dialog.accept();
    QCOMPARE(m_steps.size(), 0); // an OK that changes nothing records nothing
    // The same holds for an entry with triggers: merely loading three lines must not count as a
    // change.
    QtKvlTimeTriggerCreationDialog unchanged(m_entry);
    QCOMPARE(unchanged.table()->lineCount(), 3);
    unchanged.accept();
    QCOMPARE(m_steps.size(), 0);
}

void tst_QtKvlTimeTriggerCreationDialog::batchOfChanges()
{
    // Taken before the dialog opens, so that the checks after OK can tell the same objects from
    // equal copies.
    CTimeTrigger *first = m_entry->triggerAt(0);
    CTimeTrigger *second = m_entry->triggerAt(1);
    CTimeTrigger *third = m_entry->triggerAt(2);
    QtKvlTimeTriggerCreationDialog dialog(m_entry);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The sun trigger shows no clock time.
    QCOMPARE(dialog.table()->lineAt(1)->mainLabel()->text().trimmed().section(' ', 0, 0), QStringLiteral("Sunset"));

    // Add: 12:00 every day by default, changed to 07:30.
    const auto calendar = onCalendarDialog([](QtKvlTimeTriggerDialog *d) {
        QCOMPARE(d->timeField()->time().hour(), 12);
        // isVisibleTo asks whether the button would show along with the dialog, so the answer
        // doesn't depend on the dialog being on screen yet.
        QVERIFY(d->dayTimeButton(3)->isVisibleTo(d));
        QVERIFY(!d->dateButton(4)->isVisibleTo(d));
        // KVLTime takes minutes first: 7 * 60 + 30 is 450, the fifth number of the trigger text
        // checked after OK.
        d->timeField()->setTime(KVLTime(7 * 60 + 30, 0, 0));
    });
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    // The click returned after the calendar had closed, so fired() is already final here.
    QVERIFY(calendar.fired());
    QCOMPARE(dialog.table()->lineCount(), 4);
    QVERIFY(dialog.table()->lineAt(3)->mainLabel()->text().startsWith("07:30"));

    // Edit the first line twice: the second edit starts from the first one.
    const auto edited =
        onCalendarDialog([](QtKvlTimeTriggerDialog *d) { d->timeField()->setTime(KVLTime(11 * 60, 0, 0)); });
    clickEdit(dialog.table()->lineAt(0));
    QVERIFY(edited.fired());
    QCOMPARE(dialog.table()->lineAt(0)->pendingText(), QStringLiteral("4,2,0,0,660,0,0,0,0,0"));
    const auto editedAgain = onCalendarDialog([](QtKvlTimeTriggerDialog *d) {
        // Hour 11 and not 10 shows that the calendar was filled from the pending text and not from
        // the trigger.
        QCOMPARE(d->timeField()->time().hour(), 11);
        QTest::mouseClick(d->dayTimeButton(1), Qt::LeftButton);
    });
    clickEdit(dialog.table()->lineAt(0));
    QVERIFY(editedAgain.fired());
    // Switching to sun time changes the second number from 2 to 4 and replaces 660 by 720, which
    // is 12:00 and stands for no offset.
    QCOMPARE(dialog.table()->lineAt(0)->pendingText(), QStringLiteral("4,4,0,0,720,0,0,0,0,0"));
    QCOMPARE(first->toString(), QStringLiteral("4,2,0,0,600,0,0,0,0,0")); // untouched until OK

    // Delete the third line: it goes on the next pass of the event loop.
    QTest::mouseClick(dialog.table()->lineAt(2)->deleteButton(), Qt::LeftButton);
    // The line still exists right after the click, because it contains the button that is
    // delivering it. The wait below lets the event loop remove it.
    QCOMPARE(dialog.table()->lineCount(), 4);
    QTRY_COMPARE(dialog.table()->lineCount(), 3);
    QVERIFY(!dialog.table()->lineForTrigger(third));

    if (!qEnvironmentVariableIsEmpty("TROVA_SCREENSHOT_DIR"))
        dialog.grab().save(qEnvironmentVariable("TROVA_SCREENSHOT_DIR") + "/creation.png");

    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // One add, two edits and one delete reach the handler together as a single step.
    QCOMPARE(m_steps.size(), 1);
    const TimeTriggerEdits &step = m_steps.at(0);
    QCOMPARE(step.removed, QList<CTimeTrigger *>{third});
    QCOMPARE(step.added.size(), 1);
    // An index of -1 appends, as in init().
    QCOMPARE(step.added.at(0).index, -1);
    QCOMPARE(step.added.at(0).trigger->toString(), QStringLiteral("4,2,0,0,450,0,0,0,0,0"));
    // Once something has changed, the step lists a kept line that no click touched as well: second
    // is in it beside first.
    QCOMPARE(step.edited.size(), 2);
    QCOMPARE(step.edited.at(0).trigger, first);
    // The old text is the one from before the dialog, so undo skips the intermediate 660.
    QCOMPARE(step.edited.at(0).oldText, QStringLiteral("4,2,0,0,600,0,0,0,0,0"));
    QCOMPARE(step.edited.at(0).newText, QStringLiteral("4,4,0,0,720,0,0,0,0,0"));
    QCOMPARE(step.edited.at(1).trigger, second);
    // The entry after the step.
    QCOMPARE(m_entry->triggerCount(), 3);
    // Still the same objects as before, now with new contents.
    QCOMPARE(m_entry->triggerAt(0), first);
    QCOMPARE(m_entry->triggerAt(1), second);
    QCOMPARE(m_entry->triggerAt(2)->toString(), QStringLiteral("4,2,0,0,450,0,0,0,0,0"));
    // The new trigger went over to the entry with the step, so the dialog must let go of it and
    // not delete it.
    QCOMPARE(dialog.newTriggerCount(), 0);
}

void tst_QtKvlTimeTriggerCreationDialog::cancelAfterEdits()
{
    // Compared as text, since an edit would change a trigger without changing its pointer.
    const QStringList before = {m_entry->triggerAt(0)->toString(), m_entry->triggerAt(1)->toString(),
                                m_entry->triggerAt(2)->toString()};
    QtKvlTimeTriggerCreationDialog dialog(m_entry);
    dialog.show();
    const auto calendar = onCalendarDialog({});
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    QVERIFY(calendar.fired());
    // Until OK the dialog itself holds the new trigger.
    QCOMPARE(dialog.newTriggerCount(), 1);
    const auto edited =
        onCalendarDialog([](QtKvlTimeTriggerDialog *d) { d->timeField()->setTime(KVLTime(60, 0, 0)); });
    clickEdit(dialog.table()->lineAt(0));
    QVERIFY(edited.fired());
    QTest::mouseClick(dialog.table()->lineAt(1)->deleteButton(), Qt::LeftButton);
    // Three lines plus the new one, less the deleted one.
    QTRY_COMPARE(dialog.table()->lineCount(), 3);
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_steps.size(), 0);
    // Cancel drops the new trigger along with the pending edits and the deletion.
    QCOMPARE(dialog.newTriggerCount(), 0);
    QCOMPARE(m_entry->triggerCount(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_entry->triggerAt(i)->toString(), before.at(i));
}

void tst_QtKvlTimeTriggerCreationDialog::cancelInCalendar()
{
    QtKvlTimeTriggerCreationDialog dialog(m_entry);
    dialog.show();
    // The second argument makes the helper cancel the calendar; elsewhere it is left out and the
    // calendar is accepted.
    const auto calendar = onCalendarDialog({}, false);
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    QVERIFY(calendar.fired());
    QCOMPARE(dialog.table()->lineCount(), 3);
    // A cancelled calendar must leave behind neither a line nor a held trigger.
    QCOMPARE(dialog.newTriggerCount(), 0);
}

void tst_QtKvlTimeTriggerCreationDialog::deletedNewLineNotAdded()
{
    QtKvlTimeTriggerCreationDialog dialog(m_entry);
    dialog.show();
    const auto calendar = onCalendarDialog({});
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    QVERIFY(calendar.fired());
    QCOMPARE(dialog.table()->lineCount(), 4);
    // Index 3 is the line just added, behind the three loaded ones.
    QTest::mouseClick(dialog.table()->lineAt(3)->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(dialog.table()->lineCount(), 3);
    dialog.accept();
    // Adding and deleting the same line cancel out, so OK finds nothing to hand over.
    QCOMPARE(m_steps.size(), 0);
    QCOMPARE(m_entry->triggerCount(), 3);
    QCOMPARE(dialog.newTriggerCount(), 0);
}

QTEST_MAIN(tst_QtKvlTimeTriggerCreationDialog)
#include "tst_QtKvlTimeTriggerCreationDialog.moc"
