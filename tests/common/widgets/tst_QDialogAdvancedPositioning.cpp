/*
 * Tests a dialog that arranges items on a grid of rows and columns, and two dialogs that ask for
 * one value from a list or a spin box. Since exec() blocks, a test first hands NextModal a
 * callback that operates the open dialog, then calls exec() and checks the result: 1 for OK, 0 for
 * Cancel or Escape. The widget host is set before the first test and serves them all.
 */
#include <QPushButton>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include "KitTestSupport.h"
#include "QDialogAdvancedPositioning.h"
#include "QDialogComboBox.h"
#include "QDialogSpinBox.h"
#include "QGraphicsPositionItem.h"
#include "QKvlComboBox.h"
#include "NextModal.h"

// The positioning dialog and the two one-field input dialogs.
class tst_QDialogAdvancedPositioning : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // The host is a member of this object, so the global pointer is cleared before the object goes
    // and cannot dangle.
    void cleanupTestCase() { QKvlWidgetHost::setInstance(nullptr); }
    void startSizeHoldsAllItems_data();
    void startSizeHoldsAllItems();
    void choosingOneSideSetsTheOther_data();
    void choosingOneSideSetsTheOther();
    void zeroItemsGiveNoCells();
    void cancelLeavesNoCells();
    void okListsCellsInChosenOrder_data();
    void okListsCellsInChosenOrder();
    void comboDialogAnswersChosenText();
    void spinDialogKeepsItsRange();

private:
    KitTestHost m_host;
};

namespace {
// The cast is unchecked: d must be a QDialogBorderless with the asked button in its row, because
// button() returns null for one that is not there.
void advancedPositioningPress(QDialog *d, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(static_cast<QDialogBorderless *>(d)->buttonBox()->button(which), Qt::LeftButton);
}
} // namespace

void tst_QDialogAdvancedPositioning::initTestCase()
{
    kitTestStyle();
    QKvlWidgetHost::setInstance(&m_host);
}

void tst_QDialogAdvancedPositioning::startSizeHoldsAllItems_data()
{
    QTest::addColumn<unsigned>("count");
    QTest::addColumn<int>("side");
    // The side is the square root rounded up: for 10 it is about 3.16, so 4 by 4, while 9 gives
    // exactly 3.
    QTest::newRow("10") << 10u << 4;
    QTest::newRow("5") << 5u << 3;
    QTest::newRow("2") << 2u << 2;
    QTest::newRow("9") << 9u << 3;
    QTest::newRow("1") << 1u << 1;
}

void tst_QDialogAdvancedPositioning::startSizeHoldsAllItems()
{
    QFETCH(unsigned, count);
    QFETCH(int, side);
    QDialogAdvancedPositioning dialog(count);
    QCOMPARE(dialog.rows(), side);
    QCOMPARE(dialog.columns(), side);
    // The list offers the sides 1 to count, so side n sits at index n - 1.
    QCOMPARE(dialog.rowsCombo()->count(), int(count));
    QCOMPARE(dialog.rowsCombo()->currentText(), QString::number(side));
    QCOMPARE(dialog.columnsCombo()->currentText(), QString::number(side));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Advanced positioning"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.arrangementView()->positionType(), 1);
}

void tst_QDialogAdvancedPositioning::choosingOneSideSetsTheOther_data()
{
    QTest::addColumn<bool>("rowsChosen");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("other");
    // The other side is the item count divided by the chosen one, rounded up: 10 / 3 gives 4, and
    // 12 cells hold the 10 items. An exact 10 / 1 stays 10.
    QTest::newRow("3 rows") << true << 3 << 4;
    QTest::newRow("4 rows, 2.5 rounds up") << true << 4 << 3;
    QTest::newRow("6 rows") << true << 6 << 2;
    QTest::newRow("1 row") << true << 1 << 10;
    QTest::newRow("3 columns") << false << 3 << 4;
    QTest::newRow("10 columns") << false << 10 << 1;
}

void tst_QDialogAdvancedPositioning::choosingOneSideSetsTheOther()
{
    QFETCH(bool, rowsChosen);
    QFETCH(int, chosen);
    QFETCH(int, other);
    QDialogAdvancedPositioning dialog(10u);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QKvlComboBox *combo = rowsChosen ? dialog.rowsCombo() : dialog.columnsCombo();
    QKvlComboBox *otherCombo = rowsChosen ? dialog.columnsCombo() : dialog.rowsCombo();
    // A user choice: the combo's activated signal as the list sends it.
    combo->setCurrentIndex(chosen - 1);
    // setCurrentIndex does not send this signal, so the test sends it after the index is in place.
    // Index and text then agree for whatever reacts to it.
    emit combo->activated(chosen - 1);
    QCOMPARE(rowsChosen ? dialog.rows() : dialog.columns(), chosen);
    QCOMPARE(rowsChosen ? dialog.columns() : dialog.rows(), other);
    QCOMPARE(otherCombo->currentText(), QString::number(other));
    QVERIFY(dialog.rows() * dialog.columns() >= 10);
    // A programmatic index change is not a user choice.
    const int columnsBefore = dialog.columns();
    const int rowsBefore = dialog.rows();
    // The combo now reads 1 while the grid keeps its sides. After "1 row" or "10 columns" the
    // index is 0 already and nothing changes at all.
    dialog.rowsCombo()->setCurrentIndex(0);
    QCOMPARE(dialog.columns(), columnsBefore);
    QCOMPARE(dialog.rows(), rowsBefore);
}

void tst_QDialogAdvancedPositioning::zeroItemsGiveNoCells()
{
    QDialogAdvancedPositioning dialog(0u);
    QCOMPARE(dialog.rowsCombo()->count(), 0);
    QCOMPARE(dialog.columnsCombo()->count(), 0);
    testsupport::NextModal::answer([](QDialog *d) { advancedPositioningPress(d, QDialogButtonBox::Ok); });
    // OK is still accepted without items, so a caller cannot take a result of 1 to mean that there
    // are cells.
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(dialog.positions().isEmpty());
}

void tst_QDialogAdvancedPositioning::cancelLeavesNoCells()
{
    QDialogAdvancedPositioning dialog(6u);
    testsupport::NextModal::answer([](QDialog *d) { advancedPositioningPress(d, QDialogButtonBox::Cancel); });
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(dialog.positions().isEmpty());
}

void tst_QDialogAdvancedPositioning::okListsCellsInChosenOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<QPoint>>("cells");
    // A cell is (column, row): two rows of three columns give x from 0 to 2 and y from 0 to 1.
    QTest::newRow("rows from top left")
        << 1 << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    // The bottom row runs right to left down to (0, 1). The top row then starts in that same
    // column, at (0, 0), and runs back to the right.
    QTest::newRow("row snake from bottom right")
        << 8 << QList<QPoint>{{2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}};
    QTest::newRow("columns from top left")
        << 9 << QList<QPoint>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
}

void tst_QDialogAdvancedPositioning::okListsCellsInChosenOrder()
{
    QFETCH(int, order);
    QFETCH(QList<QPoint>, cells);
    // Two ints are rows and columns and fix the count at 2 * 3 = 6. The single unsigned in the
    // other tests is an item count.
    QDialogAdvancedPositioning dialog(2, 3);
    QCOMPARE(dialog.count(), 6u);
    testsupport::NextModal::answer([order](QDialog *d) {
        auto *dialog = static_cast<QDialogAdvancedPositioning *>(d);
        QGraphicsViewPosition *view = dialog->arrangementView();
        // The item's centre is turned from scene into viewport coordinates, because the viewport
        // is the widget that takes the mouse events of a graphics view.
        const QPoint at = view->mapFromScene(view->itemOfType(order)->sceneBoundingRect().center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Comes last, as it ends exec(): the order must have been picked by then.
        advancedPositioningPress(d, QDialogButtonBox::Ok);
    });
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(dialog.positions(), cells);
}

void tst_QDialogAdvancedPositioning::comboDialogAnswersChosenText()
{
    const QStringList items{QStringLiteral("Panel A"), QStringLiteral("Panel B")};
    QDialogComboBox dialog(nullptr, items, QStringLiteral("Touch device"));
    QCOMPARE(dialog.label()->text(), QStringLiteral("Touch device"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.currentText(), QStringLiteral("Panel A"));
    testsupport::NextModal::answer([](QDialog *d) {
        static_cast<QDialogComboBox *>(d)->comboBox()->setCurrentIndex(1);
        advancedPositioningPress(d, QDialogButtonBox::Ok);
    });
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(dialog.currentText(), QStringLiteral("Panel B"));
    // The same dialog is run again, and Escape must give 0 in spite of the 1 from the run before.
    testsupport::NextModal::answer([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    QCOMPARE(dialog.exec(), 0);
}

void tst_QDialogAdvancedPositioning::spinDialogKeepsItsRange()
{
    QDialogSpinBox dialog(nullptr, 1, 64, QStringLiteral("Universes"));
    QCOMPARE(dialog.spinBox()->minimum(), 1);
    QCOMPARE(dialog.spinBox()->maximum(), 64);
    // Values outside 1..64 are pulled to the nearer end, not refused: 100 becomes 64 and 0 becomes
    // 1.
    dialog.setValue(100);
    QCOMPARE(dialog.value(), 64);
    dialog.setValue(0);
    QCOMPARE(dialog.value(), 1);
    dialog.setValue(12);
    QCOMPARE(dialog.value(), 12);
    testsupport::NextModal::answer([](QDialog *d) {
        QSpinBox *box = static_cast<QDialogSpinBox *>(d)->spinBox();
        // Selecting the old 12 makes the typed digits replace it instead of joining it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("99"));
        // Makes the box turn its text into a value now, before OK is pressed.
        box->interpretText();
        advancedPositioningPress(d, QDialogButtonBox::Ok);
    });
    QCOMPARE(dialog.exec(), 1);
    // How the typed 99 is cut down is left open; it just has to end within the range.
    QVERIFY(dialog.value() >= 1 && dialog.value() <= 64);
    QVERIFY(dialog.value() != 99);
}

QTEST_MAIN(tst_QDialogAdvancedPositioning)
#include "tst_QDialogAdvancedPositioning.moc"
