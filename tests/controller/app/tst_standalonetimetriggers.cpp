// The calendar trigger editors as the controller installs them: the
// creation dialog's OK is one undo step on the program's stack, and undo
// gives back the saved stand-alone side byte for byte.
#include "CSAConfig.h"
#include "QButtonCheckBox.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CTimeTrigger.h"
#include "KVLTime.h"
#include "KvlUndoStack.h"
#include "QClearableButton.h"
#include "QImageButton.h"
#include "QTimeEditingWidget.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlTimeTriggerCreationDialog.h"
#include "QtKvlTimeTriggerCreationTable.h"
#include "QtKvlTimeTriggerCreationTableItem.h"
#include "QtKvlTimeTriggerDialog.h"
#include "StandAloneTestSupport.h"
#include "TrovaPro2TimeTriggerEditors.h"
#include "../triggers/views/TimeTriggerDialogTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using triggerviewstest::onCalendarDialog;

namespace
{
// Each test starts from one scene entry holding the three triggers below, built by init in a fresh
// stand-alone model and torn down by cleanup. The tests drive the real dialogs, then judge the
// result three ways: the trigger strings in order, the count on the shared undo stack, and the XML
// that savedBytes writes. The creation dialog works on its own lines until OK, while the calendar
// dialog opened directly on the entry pushes a step with each accept. The fifth number of a
// trigger string is its time in minutes, so 600 is 10:00.
const QStringList kBefore = {QStringLiteral("4,2,0,0,600,0,0,0,0,0"), QStringLiteral("4,4,0,0,720,0,0,0,0,1"),
                             QStringLiteral("2,2,1225,0,480,0,0,0,0,0")};

void clickEdit(QtKvlTimeTriggerCreationTableItem *line)
{
    // The edit button is a composite widget, and the click has to land on the push button inside
    // it.
    QPushButton *inner = line->editButton()->findChild<QPushButton *>();
    QVERIFY(inner);
    QTest::mouseClick(inner, Qt::LeftButton);
}

// Adds a line through the dialog's add button. The calendar dialog opens and is answered while the
// click is still being handled, so its answer must be registered before the click, and fired() can
// be checked straight after it.
void addAt(QtKvlTimeTriggerCreationDialog &dialog, int minutes)
{
    const auto calendar =
        onCalendarDialog([minutes](QtKvlTimeTriggerDialog *d) { d->timeField()->setTime(KVLTime(minutes, 0, 0)); });
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    QVERIFY(calendar.fired());
}

// Same order as addAt: the answer is registered first, then the line's edit button is clicked. The
// line index is the current position in the table, so it shifts after a deletion.
void editTo(QtKvlTimeTriggerCreationDialog &dialog, int line, int minutes)
{
    const auto calendar =
        onCalendarDialog([minutes](QtKvlTimeTriggerDialog *d) { d->timeField()->setTime(KVLTime(minutes, 0, 0)); });
    clickEdit(dialog.table()->lineAt(line));
    QVERIFY(calendar.fired());
}

void deleteLine(QtKvlTimeTriggerCreationDialog &dialog, int line)
{
    const int count = dialog.table()->lineCount();
    QTest::mouseClick(dialog.table()->lineAt(line)->deleteButton(), Qt::LeftButton);
    // Waits for the row to go rather than comparing at once, so that a following deleteLine or
    // lineAt counts from the shortened table.
    QTRY_COMPARE(dialog.table()->lineCount(), count - 1);
}

// Keeps the entry's order, so comparing two lists also catches a trigger put back at the wrong
// place.
QStringList triggerTexts(const CSAConfigScene *entry)
{
    QStringList texts;
    for (int i = 0; i < entry->triggerCount(); ++i)
        texts.append(entry->triggerAt(i)->toString());
    return texts;
}

using Batch = std::function<void(QtKvlTimeTriggerCreationDialog &)>;
} // namespace

// Lets QTest carry a callable in a data column. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Batch)

class tst_standalonetimetriggers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void creationDialogStep_data();
    void creationDialogStep();
    void calendarDialogPushesOne();
    void rangeReopensAsStored_data();
    void rangeReopensAsStored();

private:
    QByteArray savedBytes();

    std::unique_ptr<QtKvlStandAloneManager> m_manager;
    std::unique_ptr<standalonetest::TestProjectScenes> m_scenes;
    // Handed to the page in init and not deleted here; it is valid only while m_manager's model
    // lives.
    CSAConfigScene *m_entry = nullptr;
};

void tst_standalonetimetriggers::init()
{
    // The undo stack outlives a single test, and the tests compare absolute counts, so it has to
    // start empty.
    clearUndoStack();
    m_scenes = std::make_unique<standalonetest::TestProjectScenes>();
    m_manager = std::make_unique<QtKvlStandAloneManager>();
    m_manager->clearConfigurations();
    m_manager->clearVariables();
    CArea *zone = m_scenes->addZone(QStringLiteral("Z"));
    CSAConfig *config = m_manager->newConfig(QStringLiteral("Main"), -1);
    // The configuration keeps working with m_scenes from here on, which is why cleanup releases
    // m_scenes last.
    config->setManager(m_scenes.get());
    m_manager->setCurrentConfig(config);
    auto *controller = new CSAControllerDevice(nullptr, QStringLiteral("First"), QString());
    controller->setDeviceType(12);
    m_manager->insertDeviceIntoConfig(config, controller, -1);
    auto *page = new CSADevicePage(nullptr, QStringLiteral("Page 1"), 16);
    m_manager->insertPageIntoDevice(controller, page, -1);
    m_entry = new CSAConfigScene(m_scenes->addScene(QStringLiteral("S"), zone));
    m_manager->addSceneToPage(m_entry, page, -1);
    // Inserted directly into the entry, not by an undo command, so the stack still counts 0 when a
    // test begins. The index -1 appends, which keeps kBefore's order.
    for (const QString &text : kBefore)
        m_entry->insertTrigger(new CTimeTrigger(text), -1);
    TrovaPro2TimeTriggerEditors::install(nullptr);
}

void tst_standalonetimetriggers::cleanup()
{
    TrovaPro2TimeTriggerEditors::uninstall();
    // The commands point into the model: they go first.
    clearUndoStack();
    // Explicit resets fix the order: the model goes before the scenes its entry refers to. Left to
    // the destructor, the members would go in reverse order of declaration, the scenes first.
    m_manager.reset();
    m_scenes.reset();
    m_entry = nullptr;
}

// Serialises variables and configurations under one root element into memory, so two states can be
// compared byte for byte without a file.
QByteArray tst_standalonetimetriggers::savedBytes()
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartElement(QStringLiteral("SHWFILE"));
    m_manager->saveVariables(writer);
    m_manager->saveConfigs(writer);
    writer.writeEndElement();
    return out;
}

void tst_standalonetimetriggers::creationDialogStep_data()
{
    QTest::addColumn<Batch>("batch");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("unchanged") << Batch([](QtKvlTimeTriggerCreationDialog &) {}) << kBefore;
    QTest::newRow("add, edit and delete")
        << Batch([](QtKvlTimeTriggerCreationDialog &d) {
               addAt(d, 7 * 60 + 30);
               editTo(d, 0, 11 * 60);
               deleteLine(d, 2);
           })
        << QStringList{QStringLiteral("4,2,0,0,660,0,0,0,0,0"), kBefore.at(1), QStringLiteral("4,2,0,0,450,0,0,0,0,0")};
    QTest::newRow("delete the first two")
        << Batch([](QtKvlTimeTriggerCreationDialog &d) {
               deleteLine(d, 0);
               // Index 0 again: after the first deletion the former second line has moved up to 0.
               deleteLine(d, 0);
           })
        << QStringList{kBefore.at(2)};
    QTest::newRow("two adds, one deleted again")
        << Batch([](QtKvlTimeTriggerCreationDialog &d) {
               addAt(d, 60);
               addAt(d, 120);
               deleteLine(d, 3);
           })
        << (kBefore + QStringList{QStringLiteral("4,2,0,0,120,0,0,0,0,0")});
}

void tst_standalonetimetriggers::creationDialogStep()
{
    QFETCH(Batch, batch);
    QFETCH(QStringList, after);
    const QByteArray before = savedBytes();
    QCOMPARE(triggerTexts(m_entry), kBefore);
    {
        // The inner scope destroys the dialog before the checks, so undo and redo run without it.
        QtKvlTimeTriggerCreationDialog dialog(m_entry);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        batch(dialog);
        QCOMPARE(triggerTexts(m_entry), kBefore); // nothing reaches the entry before OK
        QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    const bool changes = after != kBefore;
    // OK on an untouched table must push nothing, and several edits together must push exactly one
    // step.
    QCOMPARE(undoStack()->count(), changes ? 1 : 0);
    QCOMPARE(triggerTexts(m_entry), after);
    if (!changes) {
        QCOMPARE(savedBytes(), before);
        return;
    }
    // Shows that the saved bytes do depend on the triggers; otherwise the equality checks after
    // undo would prove nothing.
    QVERIFY(savedBytes() != before);
    undoLast();
    QCOMPARE(triggerTexts(m_entry), kBefore);
    QCOMPARE(savedBytes(), before);
    redoLast();
    QCOMPARE(triggerTexts(m_entry), after);
    // A second undo after the redo checks that the step can be repeated. An undone command stays
    // on the stack, so the count below is still 1.
    undoLast();
    QCOMPARE(savedBytes(), before);
    QCOMPARE(undoStack()->count(), 1);
}

void tst_standalonetimetriggers::calendarDialogPushesOne()
{
    // The edit changes this same object in place, so the pointer can be read again after accept.
    CTimeTrigger *first = m_entry->triggerAt(0);
    {
        QtKvlTimeTriggerDialog dialog(m_entry);
        dialog.setTrigger(first);
        dialog.timeField()->setTime(KVLTime(9 * 60, 0, 0));
        dialog.accept();
    }
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(first->toString(), QStringLiteral("4,2,0,0,540,0,0,0,0,0"));
    {
        QtKvlTimeTriggerDialog dialog(m_entry);
        // With no trigger set, accept appends a new one: three become four, as a second step of
        // its own.
        dialog.setTrigger(nullptr);
        dialog.accept();
    }
    QCOMPARE(undoStack()->count(), 2);
    QCOMPARE(m_entry->triggerCount(), 4);
    undoLast();
    undoLast();
    QCOMPARE(triggerTexts(m_entry), kBefore);
}

using DateChoice = std::function<void(QtKvlTimeTriggerDialog *)>;
Q_DECLARE_METATYPE(DateChoice)

void tst_standalonetimetriggers::rangeReopensAsStored_data()
{
    QTest::addColumn<DateChoice>("choose");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("shown"); // from month, from day, to month, to day
    QTest::addColumn<QStringList>("period"); // words the rule's line shows for its range
    // Builds the choice for both weekly options. Combo indexes start at 0, so 2 is March and 9 is
    // October; the day boxes are left alone and are expected to show 01.
    const auto weekly = [](int option) {
        return DateChoice([option](QtKvlTimeTriggerDialog *d) {
            QTest::mouseClick(d->dateButton(option), Qt::LeftButton);
            if (option == QtKvlTimeTriggerDialog::EveryWeekOption) {
                d->weekday()->setCurrentIndex(2);
            } else {
                d->weekdayFrom()->setCurrentIndex(1);
                d->weekdayTo()->setCurrentIndex(5);
            }
            QTest::mouseClick(d->rangeBox()->checkButton(), Qt::LeftButton);
            d->rangeFromMonth()->setCurrentIndex(2);
            d->rangeToMonth()->setCurrentIndex(9);
        });
    };
    // A range end is stored as month times 100 plus a day part. For weekly rules that part is 32
    // plus the weekday index: index 2 in March gives 300 + 34 = 334, and in October 1034.
    QTest::newRow("every week, March to October")
        << weekly(QtKvlTimeTriggerDialog::EveryWeekOption) << QStringLiteral("1,2,334,1034,720,0,0,0,0,0")
        << QStringList{"March", "01", "October", "01"} << QStringList{"March", "October"};
    // Here the two ends carry different weekdays: index 1 gives 333 and index 5 gives 1037. On
    // reopening, these must not show up as days of the month.
    QTest::newRow("Monday to Friday, March to October")
        << weekly(QtKvlTimeTriggerDialog::EveryWeekBetweenOption) << QStringLiteral("1,2,333,1037,720,0,0,0,0,0")
        << QStringList{"March", "01", "October", "01"} << QStringList{"March", "October"};
    // Plain dates use the real day: month index 5 and day index 0 give 601, month index 7 and day
    // index 30 give 831.
    QTest::newRow("every day, 1 June to 31 August")
        << DateChoice([](QtKvlTimeTriggerDialog *d) {
               QTest::mouseClick(d->rangeBox()->checkButton(), Qt::LeftButton);
               d->rangeFromMonth()->setCurrentIndex(5);
               d->rangeFromDay()->setCurrentIndex(0);
               d->rangeToMonth()->setCurrentIndex(7);
               d->rangeToDay()->setCurrentIndex(30);
           })
        << QStringLiteral("1,2,601,831,720,0,0,0,0,0") << QStringList{"June", "01", "August", "31"}
        << QStringList{"June", "August"};
}

// A rule with a date range made in the calendar dialog, stored by the
// creation dialog's OK; its line names the range; the creation dialog
// opened again and the rule's line edited: the range boxes show what was
// made, and OK without a change writes the same rule back.
void tst_standalonetimetriggers::rangeReopensAsStored()
{
    QFETCH(DateChoice, choose);
    QFETCH(QString, stored);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, period);
    {
        QtKvlTimeTriggerCreationDialog dialog(m_entry);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto calendar = onCalendarDialog([choose](QtKvlTimeTriggerDialog *d) { choose(d); });
        QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        QVERIFY(calendar.fired());
        QtKvlTimeTriggerCreationTableItem *line = dialog.table()->lineAt(3);
        QVERIFY(line);
        QVERIFY(line->subLabel()->isVisibleTo(&dialog));
        for (const QString &word : period)
            QVERIFY2(line->subLabel()->text().contains(word), qPrintable(line->subLabel()->text()));
        QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // value() yields an empty string when there is no fourth trigger, so a missing rule fails the
    // comparison instead of reading out of range.
    QCOMPARE(triggerTexts(m_entry).value(3), stored);
    const QByteArray before = savedBytes();
    // Taken after the first OK, which has already pushed its step; the second OK must leave both
    // baselines as they are.
    const int steps = undoStack()->count();
    QStringList reopened;
    {
        QtKvlTimeTriggerCreationDialog dialog(m_entry);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Only reads the boxes while the calendar dialog is open; the texts are kept outside the
        // scope because the dialog is gone when they are compared.
        const auto calendar = onCalendarDialog([&reopened](QtKvlTimeTriggerDialog *d) {
            reopened << d->rangeFromMonth()->currentText() << d->rangeFromDay()->currentText()
                     << d->rangeToMonth()->currentText() << d->rangeToDay()->currentText();
        });
        clickEdit(dialog.table()->lineAt(3));
        QVERIFY(calendar.fired());
        QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    QCOMPARE(reopened, shown);
    QCOMPARE(triggerTexts(m_entry).value(3), stored);
    QCOMPARE(savedBytes(), before);
    // Nothing changed: no step either.
    QCOMPARE(undoStack()->count(), steps);
}

QTEST_MAIN(tst_standalonetimetriggers)
#include "tst_standalonetimetriggers.moc"
