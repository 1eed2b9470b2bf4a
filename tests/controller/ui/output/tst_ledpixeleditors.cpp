// The LED-pixel tab's editors: the driver profile editor (driver list,
// timings or baud rate, one undo step per change, the project marked
// modified) and the pixel patch grid (drops from the dialog's own unpatched
// list only, the cell's own fixture, unpatching), each one undo step whose
// undo gives the patch back.

#include "OutputUiTestSupport.h"

#include "QControlUnpatchFixtureList.h"
#include "QDialogPatch.h"
#include "QKvlApplication.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QLedPixelProfileWidget.h"
#include "QSPIFixturePatchTableControl.h"
#include "QUnpatchListItemModel.h"

#include <QMimeData>
#include <QtTest>

namespace {

// A grid whose drops come from where the test says.
class SourcedGrid : public QSPIFixturePatchTableControl
{
public:
    explicit SourcedGrid(QWidget *parent)
        : QSPIFixturePatchTableControl(parent)
    {
    }
    // Handed out by dropSource() as the sender of the drop; not owned, and null stands for a drop
    // without a known sender.
    QObject *source = nullptr;
    bool accepted = false;
    // Plays a drag onto the middle of the first row. The handlers are called directly, so the
    // result can be read as soon as they return; the data stays the caller's.
    void dropOnCell(QMimeData *data)
    {
        // The header lies above the cells, so its height is added to half a row; a point inside
        // the header would miss the cell.
        const QPoint pos(width() / 2, int(headerHeight() + 0.5 * rowHeight()));
        QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        dragEnterEvent(&enter);
        QDropEvent drop(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        dropEvent(&drop);
        accepted = drop.isAccepted();
    }

protected:
    // Events built by hand have no running drag behind them and so no source of their own; this
    // override supplies the one the test has set.
    QObject *dropSource(const QDropEvent *) const override { return source; }
};

QString profileText(int bus)
{
    return CLedPixelProfileManager::instance()->profileFor(bus).toString();
}

// The user profiles as they would be written out. Comparing these bytes also shows a leftover
// assignment that profileText() of a single bus would not reveal.
QByteArray savedProfiles()
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    CLedPixelProfileManager::instance()->saveUserProfiles(&writer);
    return bytes;
}

// The caller owns the result; the tests keep it in a unique_ptr because dropOnCell() does not take
// it over.
QMimeData *unpatchedPayload()
{
    auto *data = new QMimeData;
    // Whatever the bytes say, the grid reads the list's selection.
    data->setData(QStringLiteral("UnPatchedFixture"), QByteArray(8, '\x7f'));
    return data;
}

} // namespace

class TestLedPixelEditors : public QObject
{
    Q_OBJECT
private slots:
    void driverListOrder();
    void openingAssignsNothing();
    void driverChoice_data();
    void driverChoice();
    void timingEdits_data();
    void timingEdits();
    void editedProfileKeepsTheEntry();
    void editMarksTheProjectModified();
    void gridShape();
    void dropOfThreeUnpatched();
    void unpatchedDropOnlyFromTheOwnList_data();
    void unpatchedDropOnlyFromTheOwnList();
    void cellFixtureDrag();
    void unpatchAndUnpatchAll();
};

void TestLedPixelEditors::driverListOrder()
{
    outputtest::Rig rig;
    QLedPixelProfileWidget widget;
    CLedPixelProfileManager *m = CLedPixelProfileManager::instance();
    QList<int> expected;
    // The list groups the drivers: first those of protocol 0, then those of protocol 1, each group
    // in built-in order. Profiles with another protocol are not expected in it.
    for (int protocol : {0, 1}) {
        for (int i = 0; i < m->builtinProfileCount(); ++i) {
            if (m->builtinProfile(i).protocol == protocol)
                expected << i;
        }
    }
    QList<int> listed;
    for (int i = 0; i < widget.driverList()->count(); ++i) {
        // The data of an entry is the index of the built-in profile, which can differ from the
        // entry's position because of the grouping.
        listed << widget.driverList()->itemData(i).toInt();
        QCOMPARE(widget.driverList()->itemText(i), m->builtinProfile(listed.last()).name);
    }
    QCOMPARE(listed, expected);
    // Both groups must have members, as two empty lists would have compared equal above.
    QVERIFY(m->countProfilesWithProtocol(0) > 0);
    QVERIFY(m->countProfilesWithProtocol(1) > 0);
}

void TestLedPixelEditors::openingAssignsNothing()
{
    outputtest::Rig rig;
    CLedPixelProfileManager *m = CLedPixelProfileManager::instance();
    QVERIFY(m->assignments().isEmpty());
    QLedPixelProfileWidget widget;
    widget.setUniverse(1);
    // It shows the first built-in profile, and the project holds no
    // profile it did not hold: looking at a bus is no edit.
    QVERIFY(m->assignments().isEmpty());
    QCOMPARE(m->profileOf(1).toString(), m->builtinProfile(0).toString());
    QCOMPARE(widget.driverList()->currentData().toInt(), 0);
    QCOMPARE(undoStack()->count(), 0);
    // A driver chosen assigns it, one undo step; undone, the bus has no
    // profile of its own again.
    const int other = widget.driverList()->count() - 1;
    // The last entry must not be built-in profile 0, which is already shown: choosing that one
    // would change nothing and leave no undo step to test.
    QVERIFY(widget.driverList()->itemData(other).toInt() != 0);
    widget.driverList()->setCurrentIndex(other);
    QCOMPARE(m->assignments().size(), 1);
    QCOMPARE(undoStack()->count(), 1);
    undoLast();
    QVERIFY(m->assignments().isEmpty());
}

void TestLedPixelEditors::driverChoice_data()
{
    QTest::addColumn<int>("builtin");
    // The rows are built before the test function sets up its Rig, so a short-lived manager
    // supplies the built-in profiles.
    CLedPixelProfileManager probe;
    for (int i = 0; i < probe.builtinProfileCount(); ++i) {
        // Profiles with a negative protocol get no row, since the test requires each tested
        // profile to have an entry in the list.
        if (probe.builtinProfile(i).protocol >= 0)
            QTest::newRow(qPrintable(probe.builtinProfile(i).name)) << i;
    }
}

void TestLedPixelEditors::driverChoice()
{
    QFETCH(int, builtin);
    outputtest::Rig rig;
    CLedPixelProfileManager *m = CLedPixelProfileManager::instance();
    QLedPixelProfileWidget widget;
    widget.resize(600, 200);
    // isVisible() is false for every child of a window that is not shown, so the field checks
    // below need the widget on screen.
    widget.show();
    widget.setUniverse(1);
    const QString before = profileText(1);
    const QByteArray saved = savedProfiles();
    QKvlComboBox *list = widget.driverList();
    // The entry is looked up by its data, because the built-in index is not the position in the
    // list.
    const int entry = list->findData(builtin);
    QVERIFY(entry >= 0);
    list->setCurrentIndex(entry);
    const CSpiDriverProfile &chosen = m->builtinProfile(builtin);
    QCOMPARE(profileText(1), chosen.toString());
    QCOMPARE(list->currentIndex(), entry);
    // Protocol 0 is described by its four times, another protocol by its baud rate; only the
    // matching fields may be visible.
    const bool clocked = chosen.protocol != 0;
    QCOMPARE(widget.baudrateField()->isVisible(), clocked);
    for (QKvlIntEdit *field : {widget.bit0HighField(), widget.bit1HighField(), widget.bitTimeField(),
                               widget.resetTimeField()})
        QCOMPARE(field->isVisible(), !clocked);
    if (clocked) {
        QCOMPARE(quint32(widget.baudrateField()->value()), chosen.baudRate);
    } else {
        QCOMPARE(quint32(widget.bit0HighField()->value()), chosen.bit0HighTime);
        QCOMPARE(quint32(widget.bitTimeField()->value()), chosen.bitTime);
        QCOMPARE(quint32(widget.resetTimeField()->value()), chosen.resetTime);
    }
    // A bus without an assignment already shows profile 0, so choosing it is no change and there
    // is no step to undo.
    if (builtin == 0) {
        QCOMPARE(undoStack()->count(), 0);
        return;
    }
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Edit Universe"));
    undoLast();
    QCOMPARE(profileText(1), before);
    // The text alone would also match if undo had assigned the first built-in profile to the bus;
    // the saved bytes prove that the assignment itself is gone.
    QCOMPARE(savedProfiles(), saved);
    QCOMPARE(list->currentData().toInt(), 0);
}

void TestLedPixelEditors::timingEdits_data()
{
    QTest::addColumn<int>("field"); // 0 0L high, 1 1L high, 2 bit time, 3 reset, 4 baud rate
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::newRow("0L high time") << 0 << 351 << 500000;
    QTest::newRow("1L high time") << 1 << 901 << 500000;
    QTest::newRow("bit time") << 2 << 1201 << 100000;
    QTest::newRow("reset time") << 3 << 300001 << 1000000;
    QTest::newRow("baud rate") << 4 << 4000001 << 50000000;
}

void TestLedPixelEditors::timingEdits()
{
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(int, maximum);
    outputtest::Rig rig;
    CLedPixelProfileManager *m = CLedPixelProfileManager::instance();
    QLedPixelProfileWidget widget;
    if (field == 4) {
        // A clocked driver shows the baud rate.
        for (int i = 0; i < m->builtinProfileCount(); ++i) {
            if (m->builtinProfile(i).protocol == 1) {
                // Set directly in the manager and before setUniverse(), so the widget opens with a
                // clocked driver and the undo stack stays empty for the count below.
                m->setProfile(0, m->builtinProfile(i));
                break;
            }
        }
    }
    widget.setUniverse(0);
    const CSpiDriverProfile before = m->profileFor(0);
    const QByteArray saved = savedProfiles();
    // The order follows the field numbers of the data rows and must stay the same as in the list
    // of values read back below.
    QKvlIntEdit *edit = QList<QKvlIntEdit *>{widget.bit0HighField(), widget.bit1HighField(), widget.bitTimeField(),
                                             widget.resetTimeField(), widget.baudrateField()}
                            .at(field);
    QCOMPARE(edit->maximum(), maximum);
    QCOMPARE(edit->minimum(), 0);
    edit->setValue(value);
    CSpiDriverProfile after = m->profileFor(0);
    const QList<quint32> fields{after.bit0HighTime, after.bit1HighTime, after.bitTime, after.resetTime,
                                after.baudRate};
    QCOMPARE(fields.at(field), quint32(value));
    // Name, driver, protocol and origin stay.
    QCOMPARE(after.name, before.name);
    QCOMPARE(after.driver, before.driver);
    QCOMPARE(after.protocol, before.protocol);
    QCOMPARE(after.origin, before.origin);
    QCOMPARE(undoStack()->count(), 1);
    QVERIFY(savedProfiles() != saved);
    // Out of range values do not get in.
    edit->setValue(maximum + 1);
    // The value is cut to the maximum and not refused: for the bit time, 100001 becomes 100000.
    QCOMPARE(edit->value(), maximum);
    // The cut value can be an edit of its own, so the number of steps is not assumed; everything
    // is undone until the stack is at its start.
    while (undoStack()->canUndo())
        undoLast();
    QCOMPARE(m->profileFor(0).toString(), before.toString());
    QCOMPARE(savedProfiles(), saved);
}

void TestLedPixelEditors::editedProfileKeepsTheEntry()
{
    outputtest::Rig rig;
    CLedPixelProfileManager *m = CLedPixelProfileManager::instance();
    const int ws = m->findBuiltinProfileByName(QStringLiteral("WS2805"));
    QVERIFY(ws >= 0);
    m->setProfile(2, m->builtinProfile(ws));
    QLedPixelProfileWidget widget;
    widget.setUniverse(2);
    QCOMPARE(widget.driverList()->currentText(), QStringLiteral("WS2805"));
    QCOMPARE(widget.bitTimeField()->value(), 1250);
    widget.bitTimeField()->setValue(1200);
    QCOMPARE(m->profileFor(2).bitTime, 1200u);
    QCOMPARE(m->profileFor(2).name, QStringLiteral("WS2805"));
    // With 1200 in place of 1250 the profile no longer equals the built-in one, yet its entry
    // stays chosen. The kept name is what still ties the two together.
    QCOMPARE(widget.driverList()->currentText(), QStringLiteral("WS2805"));
    undoLast();
    QCOMPARE(m->profileFor(2).bitTime, 1250u);
    QCOMPARE(widget.bitTimeField()->value(), 1250);
    QCOMPARE(widget.driverList()->currentText(), QStringLiteral("WS2805"));
}

void TestLedPixelEditors::editMarksTheProjectModified()
{
    outputtest::Rig rig;
    QWidget window;
    QKvlApplication::setMainWindow(&window);
    QLedPixelProfileWidget widget;
    widget.setUniverse(0);
    QVERIFY(!window.isWindowModified());
    widget.resetTimeField()->setValue(123456);
    QVERIFY(window.isWindowModified());
    // The mark is cleared so that the next check sees the one set by undo and not the one left by
    // the edit.
    window.setWindowModified(false);
    undoLast();
    // Undoing after the mark was cleared changes the project again, so it has to count as a
    // modification too.
    QVERIFY(window.isWindowModified());
    // The window is local to this function, so it is taken back before it is destroyed.
    QKvlApplication::setMainWindow(nullptr);
}

void TestLedPixelEditors::gridShape()
{
    outputtest::Rig rig;
    // The argument is the universe counted from 1, with 0 for an unpatched strip, while the grid
    // counts buses from 0: this strip is found on bus 1.
    CFixture *strip = rig.patch.ledPixel(2);
    QDialogPatch dialog(QDialogPatch::LedPixelTab);
    dialog.OnUpdateView();
    QSPIFixturePatchTableControl *grid = dialog.pixelGrid();
    QVERIFY(grid);
    QCOMPARE(grid->cellCount(), 1);
    QVERIFY(!grid->hasHardwareColumn());
    QCOMPARE(grid->itemMimeFormat(), QStringLiteral("Fixture"));
    QCOMPARE(grid->unpatchedMimeFormat(), QStringLiteral("UnPatchedFixture"));
    // One header and one row fill the height exactly, in line with the single cell per bus.
    QCOMPARE(grid->height(), int(grid->rowHeight() + grid->headerHeight()));
    QCOMPARE(grid->busIndex(), 0);
    QVERIFY(grid->itemText(0).isEmpty());
    // Choosing a universe in the dialog's list moves the pixel grid and the profile editor
    // together, so both must report bus 1 afterwards.
    dialog.universeList()->setCurrentRow(1);
    QCOMPARE(grid->busIndex(), 1);
    QCOMPARE(dialog.profileWidget()->universe(), 1);
    QCOMPARE(grid->cell(0), strip);
    QCOMPARE(grid->itemText(0), strip->buildDisplayName());
    dialog.show();
    outputtest::shot(&dialog, QStringLiteral("led-pixel-tab.png"));
}

void TestLedPixelEditors::dropOfThreeUnpatched()
{
    outputtest::Rig rig;
    QList<CFixture *> strips{rig.patch.ledPixel(0), rig.patch.ledPixel(0), rig.patch.ledPixel(0)};
    QDialogPatch dialog(QDialogPatch::LedPixelTab);
    dialog.OnUpdateView();
    QControlUnpatchFixtureList *list = dialog.pixelList();
    QCOMPARE(list->model()->rowCount(), 3);
    // The dialog is the parent, but the grid is a local object declared after it. It is destroyed
    // first and leaves its parent then, so the dialog does not delete it a second time.
    SourcedGrid grid(&dialog);
    grid.setUnpatchedList(list);
    grid.source = list;
    grid.resize(300, 100);
    grid.setBus(1);
    // The selection decides what is dropped, as the payload names no fixture; without it there
    // would be nothing to patch.
    list->selectAll();
    const QStringList before = rig.patch.state();
    std::unique_ptr<QMimeData> data(unpatchedPayload());
    grid.dropOnCell(data.get());
    QVERIFY(grid.accepted);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Change Fixtures Address"));
    // All three strips get the same address: bus 1 is universe 2, and a pixel bus has a single
    // cell that starts at address 1.
    for (CFixture *strip : strips) {
        QCOMPARE(strip->getAddress()->getAddress(), 1);
        QCOMPARE(strip->getAddress()->getUniverse(), 2);
    }
    // This grid was made by the test and is not the dialog's own, so it is refreshed by hand
    // before its cell is read.
    grid.OnUpdateView();
    QVERIFY(grid.cell(0));
    // The dialog refreshed: nothing is left unpatched.
    QCOMPARE(list->model()->rowCount(), 0);
    undoLast();
    // The list fills again without a call from the test: the undo step itself has to bring the
    // dialog up to date.
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(rig.patch.state(), before);
}

void TestLedPixelEditors::unpatchedDropOnlyFromTheOwnList_data()
{
    QTest::addColumn<int>("source"); // 0 none, 1 another list, 2 the grid itself
    QTest::newRow("no source") << 0;
    QTest::newRow("another list") << 1;
    QTest::newRow("the grid") << 2;
}

void TestLedPixelEditors::unpatchedDropOnlyFromTheOwnList()
{
    QFETCH(int, source);
    outputtest::Rig rig;
    rig.patch.ledPixel(0);
    QDialogPatch dialog(QDialogPatch::LedPixelTab);
    dialog.OnUpdateView();
    // This list is of the same kind as the dialog's own, so the row shows that the grid compares
    // the very object and not its type.
    QControlUnpatchFixtureList other(QControlUnpatchFixtureList::LedPixelFixtures);
    SourcedGrid grid(&dialog);
    grid.setUnpatchedList(dialog.pixelList());
    // The casts give the branches a common type. Source 2 is the grid itself, which may move
    // fixtures between cells but may not deliver unpatched ones.
    grid.source = source == 1 ? static_cast<QObject *>(&other) : source == 2 ? &grid : nullptr;
    grid.resize(300, 100);
    grid.setBus(0);
    // The own list has a selection, so a drop that changes nothing was refused for its source and
    // not for want of fixtures.
    dialog.pixelList()->selectAll();
    const QStringList before = rig.patch.state();
    std::unique_ptr<QMimeData> data(unpatchedPayload());
    grid.dropOnCell(data.get());
    QCOMPARE(undoStack()->count(), 0);
    QCOMPARE(rig.patch.state(), before);
}

void TestLedPixelEditors::cellFixtureDrag()
{
    outputtest::Rig rig;
    CFixture *strip = rig.patch.ledPixel(1);
    CFixture *other = rig.patch.ledPixel(2);
    SourcedGrid grid(nullptr);
    grid.resize(300, 100);
    grid.setBus(0);
    // The data holds the UUID of the fixture and not the cell, so it still names the strip after
    // the grid has moved on to another bus.
    std::unique_ptr<QMimeData> carried(grid.cellMimeData(0));
    QCOMPARE(QString::fromUtf8(carried->data(QStringLiteral("Fixture"))), strip->getUuid());
    QCOMPARE(carried->text(), strip->getName());
    grid.setBus(2);
    std::unique_ptr<QMimeData> empty(grid.cellMimeData(0));
    // An empty cell still offers the format, but with no bytes in it and the placeholder text
    // "FIX".
    QVERIFY(empty->hasFormat(QStringLiteral("Fixture")));
    QVERIFY(empty->data(QStringLiteral("Fixture")).isEmpty());
    QCOMPARE(empty->text(), QStringLiteral("FIX"));
    // Dropping the fixture of bus 1 on bus 3 moves it there, one step.
    const QStringList before = rig.patch.state();
    // For a patched fixture the grid is a valid source, unlike for the unpatched payload.
    grid.source = &grid;
    grid.dropOnCell(carried.get());
    QVERIFY(grid.accepted);
    // The grid shows bus 2, which is universe 3 in the address; the strip on universe 2 must not
    // move.
    QCOMPARE(strip->getAddress()->getUniverse(), 3);
    QCOMPARE(other->getAddress()->getUniverse(), 2);
    QCOMPARE(undoStack()->count(), 1);
    // A UUID that names no fixture is accepted and changes nothing.
    QMimeData unknown;
    unknown.setData(QStringLiteral("Fixture"), QByteArray("{no-such-fixture}"));
    grid.dropOnCell(&unknown);
    QVERIFY(grid.accepted);
    QCOMPARE(undoStack()->count(), 1);
    undoLast();
    // One undo is enough to restore the patch, because the unknown UUID left no step on top of the
    // move.
    QCOMPARE(rig.patch.state(), before);
}

void TestLedPixelEditors::unpatchAndUnpatchAll()
{
    outputtest::Rig rig;
    CFixture *strip = rig.patch.ledPixel(1);
    SourcedGrid grid(nullptr);
    grid.resize(300, 100);
    grid.setBus(1);
    // An empty cell: "Unpatch" does nothing, "Unpatch All" is an empty step.
    grid.unpatchRow(0);
    QCOMPARE(undoStack()->count(), 0);
    grid.unpatchAll();
    // "Unpatch All" leaves a step even when it finds no fixture, and the counts below include it.
    QCOMPARE(undoStack()->count(), 1);
    grid.setBus(0);
    const QStringList before = rig.patch.state();
    grid.unpatchRow(0);
    QVERIFY(!strip->isPatched());
    QCOMPARE(undoStack()->count(), 2);
    undoLast();
    QCOMPARE(rig.patch.state(), before);
    // Undo has put the strip back on the bus; this grid has no dialog around it, so it is
    // refreshed before it is asked to unpatch again.
    grid.OnUpdateView();
    grid.unpatchAll();
    QVERIFY(!strip->isPatched());
    // Still 2 and not 3: the undone "Unpatch" is dropped from the stack when the new step is
    // pushed, which leaves the empty step and this one.
    QCOMPARE(undoStack()->count(), 2);
    undoLast();
    QCOMPARE(rig.patch.state(), before);
}

QTEST_MAIN(TestLedPixelEditors)
#include "tst_ledpixeleditors.moc"
