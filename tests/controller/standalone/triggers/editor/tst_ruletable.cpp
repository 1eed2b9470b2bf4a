/*
 * Checks the rule list widget from outside: what it puts into a drag, how it answers drops, mouse
 * clicks, keys and its context menu, and what its cells show. Nearly all the tests build a fresh
 * table of numbered rules, send it input or call its model directly, then compare the selection or
 * the arguments of the emitted signals. Signals are caught with spies that must exist before the
 * input is sent. The widget reports requests such as move, delete and rename through these
 * signals, and the tests expect its own rows to stay as they were.
 */
#include "QtKvlTSATriggerListTable.h"
#include "QtKvlTSATriggerListTableItem.h"
#include "RuleDialogTestSupport.h"
#include "NextModal.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace ruledialogtest;

class tst_ruletable : public QObject
{
    Q_OBJECT
private slots:
    void payloadOfDraggedRows();
    // Qt Test pairs this with the slot of the same name without the suffix and runs that slot once
    // per row added here.
    void dropReportsRowsAndPlace_data();
    void dropReportsRowsAndPlace();
    void dropsFromElsewhereAreRefused();
    void rightClickKeepsSelectionAndMenuActsOnIt();
    void keysMoveAndExtendSelection();
    void deleteKeyWithoutSelectionDoesNothing();
    void doubleClickAsksNameOnlyOnName();
    void clickOnCheckCellAsksActivation();
    void iconAndStateOfRows();

private:
    // The fixture is declared before the table, so it is destroyed after it and outlives the
    // widget that shows its rules.
    struct Table
    {
        RuleFixture f;
        QtKvlTSATriggerListTable table;
        QList<CSATrigger *> rules;
        explicit Table(int count)
        {
            for (int i = 0; i < count; ++i) {
                rules << f.addRule(QStringLiteral("Rule %1").arg(i));
                // An empty text with -1 for both numbers makes the row show the rule's own name
                // and active state; iconAndStateOfRows checks this.
                table.setTriggerRow(i, rules.last(), QString(), -1, -1);
            }
            table.resize(300, 200);
            table.show();
            QVERIFY(QTest::qWaitForWindowExposed(&table));
        }
        // Gives viewport coordinates, so mouse events must go to table.viewport() and not to the
        // table. The cell has to lie in the visible part for a click to reach it.
        QPoint cell(int row, int column) const
        {
            return table.visualRect(table.model()->index(row, column)).center();
        }
    };
};

void tst_ruletable::payloadOfDraggedRows()
{
    Table t(3);
    QtKvlTSATriggerListTableItem *model = t.table.itemModel();
    // Two cells of row 2 and one of row 0 must give two entries, not three. Each entry is a
    // big-endian 32-bit row number, with row 2 still ahead of row 0: 00000002 00000000.
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(2, 1), model->index(0, 0), model->index(2, 2)}));
    QCOMPARE(data->formats(), QStringList{QStringLiteral("TimeLineTCA")});
    QCOMPARE(data->data(QStringLiteral("TimeLineTCA")), QByteArray::fromHex("0000000200000000"));
    // With no cells the model still returns an object, but one without the format, so there is
    // nothing to drop.
    std::unique_ptr<QMimeData> none(model->mimeData({}));
    QVERIFY(none->formats().isEmpty());
}

void tst_ruletable::dropReportsRowsAndPlace_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("parentRow");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("place");
    // A drop onto an item arrives as row -1 with a valid parent, and the parent's row becomes the
    // place.
    QTest::newRow("onto row 3") << QByteArray::fromHex("00000001") << -1 << 3 << QList<int>{1} << 3;
    QTest::newRow("below the last") << QByteArray::fromHex("0000000000000004") << 5 << -1 << QList<int>{0, 4} << 5;
    // With neither a row nor a parent the place is the end of the list, 5 for five rules.
    QTest::newRow("empty area") << QByteArray::fromHex("00000002") << -1 << -1 << QList<int>{2} << 5;
    // Of the entries 9, -1, 1 and 1, the first two lie outside rows 0 to 4 and the repeat is
    // dropped, which leaves just row 1.
    QTest::newRow("rows outside dropped") << QByteArray::fromHex("00000009ffffffff0000000100000001") << 0 << -1
                                          << QList<int>{1} << 0;
    // Five bytes hold one full entry, 3; the odd byte left over is ignored.
    QTest::newRow("trailing bytes") << QByteArray::fromHex("0000000300") << 2 << -1 << QList<int>{3} << 2;
}

void tst_ruletable::dropReportsRowsAndPlace()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, row);
    QFETCH(int, parentRow);
    QFETCH(QList<int>, rows);
    QFETCH(int, place);
    Table t(5);
    QSignalSpy moved(&t.table, &QtKvlTSATriggerListTable::itemsMoved);
    QMimeData data;
    data.setData(QStringLiteral("TimeLineTCA"), payload);
    QtKvlTSATriggerListTableItem *model = t.table.itemModel();
    const QModelIndex parent = parentRow >= 0 ? model->index(parentRow, 1) : QModelIndex();
    // Calling the model directly skips the widget's drag events, so only the decoding and the
    // reported place are tested here.
    QVERIFY(model->dropMimeData(&data, Qt::CopyAction, row, 0, parent));
    QCOMPARE(moved.count(), 1);
    QList<CSATrigger *> expected;
    for (int r : rows)
        expected << t.rules.at(r);
    QCOMPARE(moved.first().at(0).value<QList<CSATrigger *>>(), expected);
    QCOMPARE(moved.first().at(1).toInt(), place);
    // Nothing moved in the list itself.
    for (int r = 0; r < 5; ++r)
        QCOMPARE(t.table.triggerAtRow(r), t.rules.at(r));
}

void tst_ruletable::dropsFromElsewhereAreRefused()
{
    Table t(3);
    QSignalSpy moved(&t.table, &QtKvlTSATriggerListTable::itemsMoved);
    QMimeData data;
    // Row 0 exists, so the payload itself gives no ground for refusal. What differs is the origin:
    // the events are built by hand with no drag running, so they have no source widget.
    data.setData(QStringLiteral("TimeLineTCA"), QByteArray::fromHex("00000000"));
    const QPoint at = t.cell(2, 1);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.table.viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.table.viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(moved.count(), 0);
}

void tst_ruletable::rightClickKeepsSelectionAndMenuActsOnIt()
{
    Table t(3);
    QTest::mouseClick(t.table.viewport(), Qt::LeftButton, {}, t.cell(0, 1));
    QCOMPARE(t.table.selectedTriggers(), QList<CSATrigger *>{t.rules.at(0)});
    QTest::mousePress(t.table.viewport(), Qt::RightButton, {}, t.cell(2, 1));
    QTest::mouseRelease(t.table.viewport(), Qt::RightButton, {}, t.cell(2, 1));
    QCOMPARE(t.table.selectedTriggers(), QList<CSATrigger *>{t.rules.at(0)});

    // The menu's Rename names the rule under the mouse; Delete the selection.
    QSignalSpy renamed(&t.table, &QtKvlTSATriggerListTable::renameSelectedTrigger);
    QSignalSpy deleted(&t.table, &QtKvlTSATriggerListTable::deleteSelectedTrigger);
    // Armed before the event is sent, because the menu is handled while sendEvent is still
    // running: the delete count is compared directly after that call.
    QTimer::singleShot(50, [] {
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        // The separator counts as an action, so Delete is at index 3.
        QCOMPARE(menu->actions().size(), 4);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Rename"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Duplicate"));
        QVERIFY(menu->actions().at(2)->isSeparator());
        menu->actions().at(3)->trigger();
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, t.cell(2, 1), t.table.viewport()->mapToGlobal(t.cell(2, 1)));
    QApplication::sendEvent(t.table.viewport(), &menuEvent);
    QCOMPARE(deleted.count(), 1);
    // The selection is still row 0 although the menu was opened over row 2, and the rule is still
    // listed because the table only asks for the deletion.
    QCOMPARE(t.table.selectedTriggers(), QList<CSATrigger *>{t.rules.at(0)});
    QCOMPARE(renamed.count(), 0);
}

void tst_ruletable::keysMoveAndExtendSelection()
{
    Table t(4);
    QTest::mouseClick(t.table.viewport(), Qt::LeftButton, {}, t.cell(0, 1));
    // Up on the first row has nowhere to go and must keep the selection.
    QTest::keyClick(&t.table, Qt::Key_Up);
    QCOMPARE(t.table.selectedTriggers(), QList<CSATrigger *>{t.rules.at(0)});
    QTest::keyClick(&t.table, Qt::Key_Down);
    QCOMPARE(t.table.selectedTriggers(), QList<CSATrigger *>{t.rules.at(1)});
    QTest::keyClick(&t.table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&t.table, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(t.table.selectedTriggers(), (QList<CSATrigger *>{t.rules.at(1), t.rules.at(2), t.rules.at(3)}));
    // Plain Down on the last row doesn't collapse the three selected rows to one.
    QTest::keyClick(&t.table, Qt::Key_Down);
    QCOMPARE(t.table.selectedTriggers(), (QList<CSATrigger *>{t.rules.at(1), t.rules.at(2), t.rules.at(3)}));
    // Shift and a click select from the anchor.
    QTest::mouseClick(t.table.viewport(), Qt::LeftButton, {}, t.cell(3, 1));
    // The anchor is row 3 and the click is on row 1, yet the rules come back in row order, 1 to 3.
    QTest::mouseClick(t.table.viewport(), Qt::LeftButton, Qt::ShiftModifier, t.cell(1, 1));
    QCOMPARE(t.table.selectedTriggers(), (QList<CSATrigger *>{t.rules.at(1), t.rules.at(2), t.rules.at(3)}));
}

void tst_ruletable::deleteKeyWithoutSelectionDoesNothing()
{
    Table t(2);
    QSignalSpy deleted(&t.table, &QtKvlTSATriggerListTable::deleteSelectedTrigger);
    QTest::keyClick(&t.table, Qt::Key_Delete);
    QCOMPARE(deleted.count(), 0);
    QTest::mouseClick(t.table.viewport(), Qt::LeftButton, {}, t.cell(1, 1));
    // Backspace counts as Delete. The total of 1 also confirms that the earlier key press, with
    // nothing selected, sent no signal.
    QTest::keyClick(&t.table, Qt::Key_Backspace);
    QCOMPARE(deleted.count(), 1);
}

void tst_ruletable::doubleClickAsksNameOnlyOnName()
{
    Table t(2);
    QSignalSpy renamed(&t.table, &QtKvlTSATriggerListTable::renameSelectedTrigger);
    int asked = 0;
    // The name column comes last, so a dialog opened by column 0 or 2 would already fail the check
    // in its own pass.
    for (int column : {0, 2, 1}) {
        testsupport::NextModal answer([&asked](QDialog *dialog) {
            ++asked;
            auto *edit = dialog->findChild<QLineEdit *>();
            QVERIFY(edit);
            // Outer spaces are trimmed and inner runs shrink to one, so the signal must carry "New
            // name".
            edit->setText(QStringLiteral("  New   name "));
            clickStandardButton(dialog, QDialogButtonBox::Ok);
        });
        QTest::mouseDClick(t.table.viewport(), Qt::LeftButton, {}, t.cell(1, column));
        QCOMPARE(answer.fired(), column == 1);
    }
    QCOMPARE(asked, 1);
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().at(0).value<CSATrigger *>(), t.rules.at(1));
    QCOMPARE(renamed.first().at(1).toString(), QStringLiteral("New name"));
}

void tst_ruletable::clickOnCheckCellAsksActivation()
{
    Table t(2);
    QSignalSpy activated(&t.table, &QtKvlTSATriggerListTable::activeButtonClicked);
    QTest::mouseClick(t.table.viewport(), Qt::LeftButton, {}, t.cell(1, 1));
    QCOMPARE(activated.count(), 0);
    QTest::mouseClick(t.table.viewport(), Qt::LeftButton, {}, t.cell(1, 2));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().at(0).value<CSATrigger *>(), t.rules.at(1));
}

void tst_ruletable::iconAndStateOfRows()
{
    Table t(1);
    QtKvlTSATriggerListTableItem *model = t.table.itemModel();
    t.rules.at(0)->setActive(false);
    // The row is written again because the rule was switched off after the table had been filled.
    t.table.setTriggerRow(0, t.rules.at(0), QString(), -1, -1);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Rule 0"));
    QCOMPARE(model->index(0, 2).data(Qt::UserRole).toBool(), false);
    // The rule is still inactive, so the true state below comes from the values passed here, which
    // take precedence over the rule, as the text does.
    t.table.setTriggerRow(0, t.rules.at(0), QStringLiteral("Shown"), 2, 40);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Shown"));
    QCOMPARE(model->index(0, 2).data(Qt::UserRole).toBool(), true);
    QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());
    // Names can't be edited in place; renaming goes through the dialog.
    QCOMPARE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable, Qt::ItemFlags());
}

// The class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(tst_ruletable)
#include "tst_ruletable.moc"
