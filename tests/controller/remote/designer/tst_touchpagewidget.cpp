/*
 * Drives a touch page canvas through synthetic mouse, drag, menu and clipboard events and checks
 * the outcome on the page model, the widgets and the undo stack. Each test builds a fresh
 * CanvasFixture, fills it through undoable add steps, acts on the canvas and then compares grid
 * positions, selection and the number of undo steps. Drags run without a real drag loop: the
 * canvas calls a dragPlayer set beforehand, which delivers the drop itself. The undo stack, the
 * control clipboard and the theme are shared between tests, so the fixture or the test resets them
 * where they matter.
 */
#include "AddTouchControlCommand.h"
#include "CTouchControl.h"
#include "CTouchPage.h"
#include "DragWidget.h"
#include "QTouchButtonControlWidget.h"
#include "QTouchControlWidget.h"
#include "QTouchPageWidget.h"
#include "RemoveTouchControlCommand.h"

#include "TouchDesignerTestSupport.h"
#include "NextModal.h"

#include <QAction>
#include <QMenu>
#include <QRubberBand>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace
{
// Owns one page and the canvas showing it. The undo stack is global, so it is emptied on both
// ends; that lets tests compare undoCount with the number of add calls, for instance 2 after two
// adds.
struct CanvasFixture
{
    std::unique_ptr<CTouchPage> page;
    std::unique_ptr<TouchTestCanvas> canvas;

    explicit CanvasFixture(int w = 5, int h = 5)
    {
        // Clearing comes first so that no command from an earlier fixture is counted or undone in
        // this one.
        clearUndoStack();
        page = std::make_unique<CTouchPage>(QStringLiteral("P"));
        // The grid size is set before the canvas is built on the page, so the canvas sees the
        // final number of cells from the start.
        page->setGridSize(w, h);
        canvas = std::make_unique<TouchTestCanvas>(page.get());
        canvas->show();
    }
    ~CanvasFixture()
    {
        // The canvas goes first, then the commands, and the page last, as a member destroyed after
        // this body. Leaving the canvas to the automatic member cleanup would let it outlive the
        // undo clearing.
        canvas.reset();
        clearUndoStack();
    }

    // A control placed on the page through its own undo step.
    CTouchControl *add(int type, const QPoint &pos, const QSize &size = QSize())
    {
        // Position and size are set before the push, so they belong to the add step itself.
        // Undoing that one step removes the control, and no separate move or resize step appears
        // in the count.
        CTouchControl *c = page->createControl(type);
        c->setGridPos(pos);
        // A default-constructed QSize is -1 by -1 and therefore invalid, which leaves the control
        // with the size createControl gave it.
        if (size.isValid())
            c->setGridSize(size);
        pushUndoCommand(new AddTouchControlCommand(c, false, canvas.get()));
        return c;
    }
    QTouchControlWidget *widget(CTouchControl *c) const { return canvas->widgetOf(c); }
    // The point is in the control widget's own coordinates, as needed for events sent to that
    // widget. Events sent to the canvas need it mapped first, as contextMenuEntries does.
    QPoint centreOf(CTouchControl *c) const { return widget(c)->rect().center(); }
    // Geometry of the controls in page order. Comparing the whole list before and after an action
    // catches a moved, resized, added or removed control in one check.
    QList<QRect> rects() const
    {
        QList<QRect> r;
        for (CTouchControl *c : page->controls())
            r.append(QRect(c->gridPos(), c->gridSize()));
        return r;
    }
    int undoCount() const { return undoStack()->count(); }
};

// The result follows page order and not the order of clicking, so expected lists name the controls
// in the order they were added. It reads the flag on the controls, which is separate from the
// widget list in canvas->selection.
QList<CTouchControl *> selectedOf(const CTouchPage &page)
{
    QList<CTouchControl *> s;
    for (CTouchControl *c : page.controls()) {
        if (c->isSelected())
            s.append(c);
    }
    return s;
}
} // namespace

// Qt Test runs the private slots in declaration order and treats a slot ending in _data as the row
// source for the slot of the same name; the test then runs once per row.
class tst_touchpagewidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the shared setup is in place before a
    // canvas exists.
    void initTestCase() { touchTestSetUp(); }

    void cellMetrics_data();
    void cellMetrics();
    void cellOfPoint_data();
    void cellOfPoint();
    void refreshFollowsModel();
    void clickAndCtrlClick();
    void rubberBandSelects();
    void pressInSelectionKeepsItForDrag();
    void moveByDragIsOneUndoStep();
    void ctrlDragCopies();
    void dropOnPressCellChangesNothing();
    void dropOverlapIsRefused();
    void foreignMoveDataIgnored();
    void paletteDrop_data();
    void paletteDrop();
    void resizeRules_data();
    void resizeRules();
    void liveResizeByEdge();
    void ctrlReleaseAfterResizeDuplicates();
    void copyPasteAtCurrentCell();
    void pasteWithoutCellUsesOrigin();
    void destroyedControlLeavesClipboard();
    void deleteAsksFirst();
    void contextMenuEntries();
    void previewColours();
    void pictureInThemes_data();
    void pictureInThemes();
};

// Sizes follow from 60 pixel cells with 6 pixels of spacing around them: n cells take n * 66 + 6.
// Five give 336, ten give 666, three give 204 and one gives 72.
void tst_touchpagewidget::cellMetrics_data()
{
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("5x5") << QSize(5, 5) << QSize(336, 336);
    QTest::newRow("10x3") << QSize(10, 3) << QSize(666, 204);
    QTest::newRow("1x1") << QSize(1, 1) << QSize(72, 72);
}

void tst_touchpagewidget::cellMetrics()
{
    QFETCH(QSize, grid);
    QFETCH(QSize, canvas);
    CanvasFixture f(grid.width(), grid.height());
    QCOMPARE(f.canvas->size(), canvas);
    QCOMPARE(f.canvas->cellRect(0, 0), QRect(6, 6, 60, 60));
    QCOMPARE(f.canvas->emptyCells().size(), grid.width() * grid.height());
    // The single-cell grid has no column 1, so the checks with a second column and a two-cell
    // control are skipped for it.
    if (grid.width() > 1) {
        QCOMPARE(f.canvas->cellRect(1, 0), QRect(72, 6, 60, 60));
        // A control spanning cells also covers the spacing between them: two cells are 60 + 6 + 60
        // = 126 pixels wide. It takes (1,0) and (2,0) from the free cells, so a 5x5 grid goes from
        // 25 to 23.
        CTouchControl *c = f.add(CTouchControl::Label, QPoint(1, 0), QSize(2, 1));
        QCOMPARE(f.widget(c)->geometry(), QRect(72, 6, 126, 60));
        QCOMPARE(f.canvas->emptyCells().size(), grid.width() * grid.height() - 2);
        QVERIFY(!f.canvas->emptyCells().contains(f.canvas->cellRect(2, 0)));
    }
}

// Spacing counts toward the cell that follows it. With a pitch of 66, x = 65 is still column 0,
// while 66 to 71 already give column 1 although that cell is drawn from 72. For rows, 140 / 66
// gives 2.
void tst_touchpagewidget::cellOfPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("cell");
    QTest::newRow("spacing before column 1") << QPoint(66, 10) << QPoint(1, 0);
    QTest::newRow("last pixel of spacing") << QPoint(71, 10) << QPoint(1, 0);
    QTest::newRow("end of cell 0") << QPoint(65, 65) << QPoint(0, 0);
    QTest::newRow("row 2") << QPoint(10, 140) << QPoint(0, 2);
}

void tst_touchpagewidget::cellOfPoint()
{
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    CanvasFixture f;
    QCOMPARE(f.canvas->cellAt(point), cell);
}

void tst_touchpagewidget::refreshFollowsModel()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    CTouchControl *b = f.add(CTouchControl::Label, QPoint(1, 1));
    QCOMPARE(f.canvas->controlWidgets().size(), 2);
    QCOMPARE(f.canvas->controlWidgets().at(0)->control(), a);
    QVERIFY(qobject_cast<QTouchButtonControlWidget *>(f.widget(a)));
    QCOMPARE(f.widget(b)->objectName(), QStringLiteral("QTouchLabelControlWidget"));
    // The selection holds widget pointers. Undoing the add of b removes its widget, so the entry
    // has to leave the selection as well or it would point at a widget no longer on the canvas.
    f.canvas->selection = {f.widget(b)};
    f.canvas->updateSelection();
    undoLast();
    QCOMPARE(f.canvas->controlWidgets().size(), 1);
    QVERIFY(f.canvas->selection.isEmpty());
    // A canvas without a page must survive a refresh and end up with no control widgets, even
    // though a was still shown a moment before.
    f.canvas->setPage(nullptr);
    f.canvas->OnUpdateView();
    QVERIFY(f.canvas->controlWidgets().isEmpty());
}

void tst_touchpagewidget::clickAndCtrlClick()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    CTouchControl *b = f.add(CTouchControl::Button, QPoint(2, 0));
    QList<QList<CTouchControl *>> seen;
    // The slot receives the list by reference, so the lambda stores a copy of each emission for
    // the comparison below.
    connect(f.canvas.get(), &QTouchPageWidget::selectionChanged, this,
            [&seen](QList<CTouchControl *> &s) { seen.append(s); });
    QTest::mouseClick(f.widget(a), Qt::LeftButton, Qt::NoModifier, f.centreOf(a));
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({a}));
    // Ctrl toggles one control and leaves the others: {a} becomes {a, b} here, and the next Ctrl
    // click on a leaves {b}.
    QTest::mouseClick(f.widget(b), Qt::LeftButton, Qt::ControlModifier, f.centreOf(b));
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({a, b}));
    QTest::mouseClick(f.widget(a), Qt::LeftButton, Qt::ControlModifier, f.centreOf(a));
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({b}));
    QCOMPARE(seen.last(), QList<CTouchControl *>({b}));
    // A press on the free canvas clears the selection and picks the cell.
    QTest::mouseClick(f.canvas.get(), Qt::LeftButton, Qt::NoModifier, touchCellCentre(*f.canvas, 4, 4));
    QVERIFY(selectedOf(*f.page).isEmpty());
    QCOMPARE(f.canvas->currentCell(), f.canvas->cellRect(4, 4));
    // The two steps are the two adds. Selecting controls and picking a cell must not create undo
    // steps.
    QCOMPARE(f.undoCount(), 2);
}

void tst_touchpagewidget::rubberBandSelects()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(1, 1));
    CTouchControl *b = f.add(CTouchControl::Button, QPoint(3, 1));
    CTouchControl *c = f.add(CTouchControl::Button, QPoint(1, 4));
    Q_UNUSED(c);
    QWidget *w = f.canvas.get();
    // The point (2, 2) lies in the outer spacing, so the press starts a band on the canvas and
    // does not hit a control.
    touchMouse(w, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    // Touching a control is enough, it need not be enclosed: b spans x 204 to 263, while the band
    // ends near 233. The control at (1,4) starts at y 270, below the band's end near 167, and
    // stays unselected.
    touchMouse(w, QEvent::MouseMove, touchCellCentre(*f.canvas, 3, 2), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({a, b}));
    // Shrinking the band gives controls back.
    touchMouse(w, QEvent::MouseMove, touchCellCentre(*f.canvas, 2, 2), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({a}));
    touchMouse(w, QEvent::MouseButtonRelease, touchCellCentre(*f.canvas, 2, 2), Qt::LeftButton, Qt::NoButton);
    QVERIFY(f.canvas->findChild<QRubberBand *>()->isHidden());
    QCOMPARE(f.undoCount(), 3);
}

// Pressing a control of a group cannot reduce the selection at once, because the press may begin a
// drag of the whole group. Only a release without a drag leaves the pressed control selected
// alone.
void tst_touchpagewidget::pressInSelectionKeepsItForDrag()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    CTouchControl *b = f.add(CTouchControl::Button, QPoint(2, 0));
    f.canvas->selection = {f.widget(a), f.widget(b)};
    f.canvas->updateSelection();
    // A click without movement leaves that control selected alone.
    QTest::mouseClick(f.widget(a), Qt::LeftButton, Qt::NoModifier, f.centreOf(a));
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({a}));
    // Moving less than the start distance is still a click.
    f.canvas->selection = {f.widget(a), f.widget(b)};
    f.canvas->updateSelection();
    const QPoint p = f.centreOf(b);
    touchMouse(f.widget(b), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    // One pixel is too short to start a drag, so the drag counter stays at 0 and the release is
    // handled as a plain click on b.
    touchMouse(f.widget(b), QEvent::MouseMove, p + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    touchMouse(f.widget(b), QEvent::MouseButtonRelease, p + QPoint(1, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(f.canvas->drags, 0);
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({b}));
}

void tst_touchpagewidget::moveByDragIsOneUndoStep()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    CTouchControl *b = f.add(CTouchControl::Label, QPoint(0, 2));
    f.canvas->selection = {f.widget(a), f.widget(b)};
    f.canvas->updateSelection();
    QByteArray pageUid;
    // The player must be set before the mouse drag, since the canvas calls it from within that
    // drag. It stands in for the user's drop, and its captures by reference let the test read the
    // mime data afterwards.
    f.canvas->dragPlayer = [&](QDrag *drag) {
        pageUid = drag->mimeData()->data(QStringLiteral("DragPageUID"));
        touchTestDrop(f.canvas.get(), drag->mimeData(), touchCellCentre(*f.canvas, 2, 1));
        return Qt::MoveAction;
    };
    const int before = f.undoCount();
    // The 20 pixel move is long enough to start a drag. Pressed in cell (0,0) and dropped in
    // (2,1), the offset is (2,1) and applies to the whole selection: a goes to (2,1) and b from
    // (0,2) to (2,3).
    touchMouseDrag(f.widget(a), f.centreOf(a), f.centreOf(a) + QPoint(20, 0));
    QCOMPARE(f.canvas->drags, 1);
    QCOMPARE(pageUid, f.page->identity().toUtf8());
    QCOMPARE(a->gridPos(), QPoint(2, 1));
    QCOMPARE(b->gridPos(), QPoint(2, 3));
    QCOMPARE(f.undoCount(), before + 1);
    QCOMPARE(f.widget(a)->geometry().topLeft(), f.canvas->cellRect(2, 1).topLeft());
    // A single undo has to bring both controls back, which shows that the group move was recorded
    // as one command and not as one per control.
    undoLast();
    QCOMPARE(a->gridPos(), QPoint(0, 0));
    QCOMPARE(b->gridPos(), QPoint(0, 2));
}

void tst_touchpagewidget::ctrlDragCopies()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    f.canvas->selection = {f.widget(a)};
    f.canvas->updateSelection();
    f.canvas->dragPlayer = [&](QDrag *drag) {
        // Ctrl is given with the drop and not with the mouse drag that starts it, so the modifier
        // held at the drop is enough to get a copy.
        touchTestDrop(f.canvas.get(), drag->mimeData(), touchCellCentre(*f.canvas, 3, 3), Qt::ControlModifier);
        return Qt::CopyAction;
    };
    touchMouseDrag(f.widget(a), f.centreOf(a), f.centreOf(a) + QPoint(20, 0));
    QCOMPARE(f.page->controls().size(), 2);
    // The copy is listed after the original. It needs its own uuid, and the selection passes to it
    // while the original stays where it was.
    CTouchControl *copy = f.page->controls().at(1);
    QVERIFY(copy->getUuid() != a->getUuid());
    QCOMPARE(a->gridPos(), QPoint(0, 0));
    QCOMPARE(copy->gridPos(), QPoint(3, 3));
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({copy}));
    // The index points just past the last command done, so index - 1 is the one the drop pushed.
    QCOMPARE(undoStack()->text(undoStack()->index() - 1), QStringLiteral("Duplicate Touch Control(s)"));
    undoLast();
    QCOMPARE(f.page->controls().size(), 1);
}

void tst_touchpagewidget::dropOnPressCellChangesNothing()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(1, 1));
    f.canvas->selection = {f.widget(a)};
    f.canvas->updateSelection();
    f.canvas->dragPlayer = [&](QDrag *drag) {
        touchTestDrop(f.canvas.get(), drag->mimeData(), touchCellCentre(*f.canvas, 1, 1));
        return Qt::MoveAction;
    };
    const int before = f.undoCount();
    touchMouseDrag(f.widget(a), f.centreOf(a), f.centreOf(a) + QPoint(20, 0));
    // Without this check the test would also pass if no drag had started. A drag did run, its
    // offset was (0,0), and so no command may be pushed.
    QCOMPARE(f.canvas->drags, 1);
    QCOMPARE(f.undoCount(), before);
    QCOMPARE(a->gridPos(), QPoint(1, 1));
}

void tst_touchpagewidget::dropOverlapIsRefused()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    // The label covers (2,2) and (3,2). Dropping on (3,2) hits its second cell, so the room test
    // has to look at the whole area of a control and not just its top-left cell.
    f.add(CTouchControl::Label, QPoint(2, 2), QSize(2, 1));
    f.canvas->selection = {f.widget(a)};
    f.canvas->updateSelection();
    bool refused = false;
    // The answer is registered before the drag because the refusal opens a modal dialog inside the
    // drop, where the test has no other chance to close it.
    testsupport::NextModal::answer([&refused](QDialog *d) {
        refused = true;
        d->accept();
    });
    f.canvas->dragPlayer = [&](QDrag *drag) {
        touchTestDrop(f.canvas.get(), drag->mimeData(), touchCellCentre(*f.canvas, 3, 2));
        return Qt::MoveAction;
    };
    const QList<QRect> before = f.rects();
    const int steps = f.undoCount();
    touchMouseDrag(f.widget(a), f.centreOf(a), f.centreOf(a) + QPoint(20, 0));
    QVERIFY(refused);
    QCOMPARE(f.rects(), before);
    QCOMPARE(f.undoCount(), steps);
    // The drop preview must be taken down on a refusal too, not just after a drop that succeeds.
    QVERIFY(f.canvas->overlay()->isHidden());
}

void tst_touchpagewidget::foreignMoveDataIgnored()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    f.canvas->selection = {f.widget(a)};
    f.canvas->updateSelection();
    // Move data that no drag of this process started: another program's
    // drop naming our page.
    auto data = touchPaletteData({{QStringLiteral("MoveWidget"), QByteArray()},
                                  {QStringLiteral("DragPageUID"), f.page->identity().toUtf8()},
                                  {QStringLiteral("DragPressX"), "0"},
                                  {QStringLiteral("DragPressY"), "0"},
                                  {QStringLiteral("ControlType"), "2"}});
    const int steps = f.undoCount();
    QVERIFY(!touchTestDrop(f.canvas.get(), data.get(), touchCellCentre(*f.canvas, 3, 3)));
    QCOMPARE(f.undoCount(), steps);
    QCOMPARE(a->gridPos(), QPoint(0, 0));
    QCOMPARE(f.page->controls().size(), 1);
}

// Empty width or height means that the entry is left out of the mime data. The size column matters
// only for accepted rows; refused rows leave it invalid.
void tst_touchpagewidget::paletteDrop_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<QByteArray>("height");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QSize>("size");
    QTest::newRow("button, default size") << QByteArray("2") << QByteArray() << QByteArray() << true << QSize(1, 1);
    QTest::newRow("fader") << QByteArray("3") << QByteArray() << QByteArray() << true << QSize(1, 4);
    // The base canvas makes the kind's size even when the palette asks for
    // another; the asked size is what is tested for room.
    QTest::newRow("custom size") << QByteArray("0") << QByteArray("3") << QByteArray("1") << true << QSize(2, 1);
    QTest::newRow("not a number") << QByteArray("two") << QByteArray() << QByteArray() << false << QSize();
    QTest::newRow("unknown kind") << QByteArray("42") << QByteArray() << QByteArray() << false << QSize();
    QTest::newRow("negative kind") << QByteArray("-1") << QByteArray() << QByteArray() << false << QSize();
    QTest::newRow("width past grid") << QByteArray("2") << QByteArray("100000") << QByteArray("1") << false
                                     << QSize();
    QTest::newRow("zero height") << QByteArray("2") << QByteArray("1") << QByteArray("0") << false << QSize();
    // A thousand digits do not fit an integer type, so the text has to be refused as unreadable
    // and not wrapped or cut to some smaller width.
    QTest::newRow("huge text") << QByteArray("2") << QByteArray(1000, '9') << QByteArray("1") << false << QSize();
}

void tst_touchpagewidget::paletteDrop()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, width);
    QFETCH(QByteArray, height);
    QFETCH(bool, added);
    QFETCH(QSize, size);
    CanvasFixture f;
    QList<QPair<QString, QByteArray>> entries{{QStringLiteral("ControlType"), type}};
    // Absent and empty entries are different cases for the canvas; leaving the entry out is what
    // makes the default size apply.
    if (!width.isEmpty())
        entries.append({QStringLiteral("CustomWidth"), width});
    if (!height.isEmpty())
        entries.append({QStringLiteral("CustomHeight"), height});
    auto data = touchPaletteData(entries);
    bool warned = false;
    // Only refused drops open a warning, so the answer is registered just for them and cannot
    // linger for a later dialog.
    if (!added)
        testsupport::NextModal::answer([&warned](QDialog *d) {
            warned = true;
            d->accept();
        });
    // Dropping in column 1 leaves four of the five columns to the right edge, so the custom width
    // of 3 has room and the refused widths fail by their own values.
    touchTestDrop(f.canvas.get(), data.get(), touchCellCentre(*f.canvas, 1, 0));
    QCOMPARE(f.page->controls().size(), added ? 1 : 0);
    QCOMPARE(f.undoCount(), added ? 1 : 0);
    if (added) {
        CTouchControl *c = f.page->controls().first();
        QCOMPARE(c->gridPos(), QPoint(1, 0));
        QCOMPARE(c->gridSize(), size);
        QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({c}));
        QCOMPARE(f.canvas->selection.size(), 1);
    } else {
        QVERIFY(warned);
        QApplication::processEvents();
    }
    QVERIFY(f.canvas->overlay()->isHidden());
}

// The size tested is from plus change. For the dial, 2x2 plus 1x1 gives 3x3 and passes, while 2x2
// plus 1x0 gives 3x2 and fails because it is no longer square. The label takes 3x3 but not a
// height of 1 - 1 = 0.
void tst_touchpagewidget::resizeRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("change");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("button 2x2") << 2 << QSize(1, 1) << QSize(1, 1) << true;
    QTest::newRow("button 2x1") << 2 << QSize(1, 1) << QSize(1, 0) << true;
    QTest::newRow("button 3x1") << 2 << QSize(2, 1) << QSize(1, 0) << false;
    QTest::newRow("button 1x2") << 2 << QSize(1, 1) << QSize(0, 1) << false;
    QTest::newRow("dial square 3") << 4 << QSize(2, 2) << QSize(1, 1) << true;
    QTest::newRow("dial 3x2") << 4 << QSize(2, 2) << QSize(1, 0) << false;
    QTest::newRow("wheel 5x5") << 5 << QSize(4, 4) << QSize(1, 1) << false;
    QTest::newRow("label free") << 0 << QSize(2, 1) << QSize(1, 2) << true;
    QTest::newRow("label to zero") << 0 << QSize(2, 1) << QSize(0, -1) << false;
}

void tst_touchpagewidget::resizeRules()
{
    QFETCH(int, type);
    QFETCH(QSize, from);
    QFETCH(QSize, change);
    QFETCH(bool, allowed);
    // On an 8x8 grid with the control at (1,1), even the 5x5 wheel would fit, ending in column and
    // row 5. A refusal therefore comes from the size rules of the kind and not from the grid
    // border.
    CanvasFixture f(8, 8);
    CTouchControl *c = f.add(type, QPoint(1, 1), from);
    f.canvas->selection = {f.widget(c)};
    // A zero offset keeps the top-left corner in place, so only the size change is judged.
    QPoint offset;
    QSize sizeChange = change;
    QCOMPARE(f.canvas->clampGeometryChange(offset, sizeChange), allowed);
}

void tst_touchpagewidget::liveResizeByEdge()
{
    CanvasFixture f;
    CTouchControl *c = f.add(CTouchControl::Label, QPoint(1, 1), QSize(2, 1));
    QTouchControlWidget *w = f.widget(c);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    // Two pixels inside the border and halfway down, so that only the right edge is hit and no
    // corner.
    const QPoint rightEdge(w->width() - 2, w->height() / 2);
    QCOMPARE(w->resizeEdgesAt(rightEdge), int(QTouchControlWidget::RightEdge));
    // Dragged two cells and more past the right border: stops at the grid.
    touchMouse(w, QEvent::MouseButtonPress, rightEdge, Qt::LeftButton, Qt::LeftButton);
    // The label is 126 pixels wide; 70 more make 196, close to the 192 that three cells take. The
    // shown size therefore snaps to 3.
    touchMouse(w, QEvent::MouseMove, rightEdge + QPoint(70, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->shownGridSize(), QSize(3, 1));
    // The label starts in column 1 of 5, so four columns are the most it can span, however far the
    // mouse goes.
    touchMouse(w, QEvent::MouseMove, rightEdge + QPoint(400, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->shownGridSize(), QSize(4, 1));
    // During the drag only the widget changes. The model keeps 2x1 until the release, yet the free
    // cells already follow the shown size, so (4,1) counts as taken.
    QCOMPARE(c->gridSize(), QSize(2, 1));
    QVERIFY(!f.canvas->emptyCells().contains(f.canvas->cellRect(4, 1)));
    touchMouse(w, QEvent::MouseButtonRelease, rightEdge + QPoint(400, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(c->gridSize(), QSize(4, 1));
    QCOMPARE(f.canvas->drags, 0);
    QCOMPARE(undoStack()->text(undoStack()->index() - 1), QStringLiteral("Modify Touch Control(s)"));
    // Undo has to reset the size shown by the widget together with the model, otherwise the widget
    // would keep the size of the live resize.
    undoLast();
    QCOMPARE(c->gridSize(), QSize(2, 1));
    QCOMPARE(f.widget(c)->shownGridSize(), QSize(2, 1));
}

void tst_touchpagewidget::ctrlReleaseAfterResizeDuplicates()
{
    CanvasFixture f(8, 8);
    CTouchControl *c = f.add(CTouchControl::Label, QPoint(0, 0), QSize(2, 1));
    QTouchControlWidget *w = f.widget(c);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    const QPoint bottomEdge(w->width() / 2, w->height() - 2);
    // Resized two rows down; Ctrl held only at the release.
    touchMouse(w, QEvent::MouseButtonPress, bottomEdge, Qt::LeftButton, Qt::LeftButton);
    // The label is 60 pixels high; 130 more make 190, nearest to the 192 of three rows, so the
    // shown size becomes 2x3.
    touchMouse(w, QEvent::MouseMove, bottomEdge + QPoint(0, 130), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->shownGridSize(), QSize(2, 3));
    bool refused = false;
    testsupport::NextModal::answer([&refused](QDialog *d) {
        refused = true;
        d->accept();
    });
    touchMouse(w, QEvent::MouseButtonRelease, bottomEdge + QPoint(0, 130), Qt::LeftButton, Qt::NoButton,
               Qt::ControlModifier);
    // The copy takes the new geometry and is tested against the control it
    // comes from, which it covers: refused, nothing listed twice.
    QVERIFY(refused);
    QCOMPARE(f.page->controls(), QList<CTouchControl *>({c}));
    QCOMPARE(c->gridSize(), QSize(2, 1));
    // After the refusal the live size is dropped too, so the widget returns to the model's 2x1.
    // The one undo step left is the add.
    QCOMPARE(f.widget(c)->shownGridSize(), QSize(2, 1));
    QCOMPARE(f.undoCount(), 1);
}

void tst_touchpagewidget::copyPasteAtCurrentCell()
{
    CanvasFixture f(6, 6);
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(1, 0));
    CTouchControl *b = f.add(CTouchControl::Label, QPoint(2, 1), QSize(2, 1));
    f.canvas->selection = {f.widget(a), f.widget(b)};
    f.canvas->updateSelection();
    f.canvas->copyAction()->trigger();
    // The clipboard is static and so shared by all canvases. It holds the copied controls
    // themselves, not duplicates; new controls are made at paste time.
    QCOMPARE(QTouchPageWidget::clipboard(), QList<CTouchControl *>({a, b}));
    QTest::mouseClick(f.canvas.get(), Qt::LeftButton, Qt::NoModifier, touchCellCentre(*f.canvas, 2, 4));
    f.canvas->pasteAction()->trigger();
    QCOMPARE(f.page->controls().size(), 4);
    // Pasted controls are appended in clipboard order, so the copies of a and b are found at 2 and
    // 3. The group's corner moves from (1,0) to (2,4), an offset of (1,4), which takes b from
    // (2,1) to (3,5).
    CTouchControl *ca = f.page->controls().at(2);
    CTouchControl *cb = f.page->controls().at(3);
    // The group keeps its layout with its top-left corner on the cell.
    QCOMPARE(ca->gridPos(), QPoint(2, 4));
    QCOMPARE(cb->gridPos(), QPoint(3, 5));
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({ca, cb}));
    // A paste uses up the current cell. The next one falls back to the origin, as in
    // pasteWithoutCellUsesOrigin, where b's copy would need (1,1) and (2,1), and b itself holds
    // (2,1).
    QVERIFY(f.canvas->currentCell().isNull());
    // A second paste at the same place would overlap: refused.
    bool refused = false;
    testsupport::NextModal::answer([&refused](QDialog *d) {
        refused = true;
        d->accept();
    });
    f.canvas->pasteAction()->trigger();
    QVERIFY(refused);
    QCOMPARE(f.page->controls().size(), 4);
    // Copying nothing empties the clipboard; paste then does nothing.
    f.canvas->clearSelection();
    f.canvas->copyAction()->trigger();
    QVERIFY(QTouchPageWidget::clipboard().isEmpty());
    f.canvas->pasteAction()->trigger();
    QCOMPARE(f.page->controls().size(), 4);
}

// With no cell picked, the group's top-left corner goes to (0,0), so the control from (4,4) does
// not land on its original.
void tst_touchpagewidget::pasteWithoutCellUsesOrigin()
{
    CanvasFixture f(6, 6);
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(4, 4));
    QTouchPageWidget::setClipboard({a});
    f.canvas->pasteAction()->trigger();
    QCOMPARE(f.page->controls().size(), 2);
    QCOMPARE(f.page->controls().at(1)->gridPos(), QPoint(0, 0));
}

// The clipboard keeps plain pointers, so a control must leave it when it is destroyed, but not
// merely because it was taken off the page. Both stages are checked here.
void tst_touchpagewidget::destroyedControlLeavesClipboard()
{
    CanvasFixture f(6, 6);
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(4, 4));
    CTouchControl *b = f.add(CTouchControl::Button, QPoint(5, 5));
    QTouchPageWidget::setClipboard({a, b});
    pushUndoCommand(new RemoveTouchControlCommand(a, f.canvas.get()));
    // Held by the undo entry: still pasted.
    QCOMPARE(QTouchPageWidget::clipboard().size(), 2);
    // The three undos take back the removal of a, the add of b and the add of a. The page is then
    // empty and only the undone commands still hold the two controls.
    undoLast();
    undoLast();
    undoLast();
    // Pushing a new command drops the undone entries and the controls.
    f.add(CTouchControl::Label, QPoint(0, 0));
    QVERIFY(QTouchPageWidget::clipboard().isEmpty());
}

void tst_touchpagewidget::deleteAsksFirst()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    CTouchControl *b = f.add(CTouchControl::Button, QPoint(2, 0));
    f.canvas->selection = {f.widget(a), f.widget(b)};
    f.canvas->updateSelection();
    QString title;
    testsupport::NextModal::answer([&title](QDialog *d) {
        title = d->windowTitle();
        // Answering No must leave page and selection untouched, since the second trigger below
        // deletes the same selection without setting it again.
        touchAnswer(d, QDialogButtonBox::No);
    });
    f.canvas->deleteAction()->trigger();
    QCOMPARE(title, QStringLiteral("Delete Controls"));
    QCOMPARE(f.page->controls().size(), 2);
    testsupport::NextModal::answer([](QDialog *d) { touchAnswer(d, QDialogButtonBox::Yes); });
    f.canvas->deleteAction()->trigger();
    QVERIFY(f.page->controls().isEmpty());
    QVERIFY(f.canvas->selection.isEmpty());
    // One undo restores both controls, so deleting a group is a single step.
    undoLast();
    QCOMPARE(f.page->controls().size(), 2);
    // Out of edit mode nothing is deleted.
    f.canvas->setEditable(false);
    // The widget is fetched from the canvas again because the delete and undo may have replaced
    // the earlier ones. No dialog answer is registered for the trigger that follows: the action is
    // expected to return without asking.
    f.canvas->selection = {f.canvas->controlWidgets().first()};
    f.canvas->deleteAction()->trigger();
    QCOMPARE(f.page->controls().size(), 2);
}

void tst_touchpagewidget::contextMenuEntries()
{
    CanvasFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    // The clipboard outlives the fixture, so entries from an earlier test could enable Paste. It
    // is emptied here for the isEnabled check below.
    QTouchPageWidget::setClipboard({});
    // In the spacing with nothing selected and no cell: no menu.
    QContextMenuEvent gap(QContextMenuEvent::Mouse, QPoint(2, 2), f.canvas->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(f.canvas.get(), &gap);
    QVERIFY(!f.canvas->contextMenu()->isVisible());
    // A right press on an unselected control selects it alone.
    QTest::mousePress(f.widget(a), Qt::RightButton, Qt::NoModifier, f.centreOf(a));
    QCOMPARE(selectedOf(*f.page), QList<CTouchControl *>({a}));
    // The menu event goes to the canvas, so the point is mapped from the control widget to canvas
    // coordinates.
    const QPoint at = f.widget(a)->mapTo(f.canvas.get(), f.centreOf(a));
    QContextMenuEvent onControl(QContextMenuEvent::Mouse, at, f.canvas->mapToGlobal(at));
    QApplication::sendEvent(f.canvas.get(), &onControl);
    QStringList texts;
    for (QAction *action : f.canvas->contextMenu()->actions())
        texts << action->text();
    QCOMPARE(texts, QStringList({QStringLiteral("Delete"), QStringLiteral("Copy"), QStringLiteral("Paste")}));
    QVERIFY(!f.canvas->pasteAction()->isEnabled());
    // A popup left open could take the mouse input of the tests that follow.
    f.canvas->contextMenu()->hide();
}

void tst_touchpagewidget::previewColours()
{
    CanvasFixture f;
    f.add(CTouchControl::Label, QPoint(2, 2), QSize(2, 1));
    auto data = touchPaletteData({{QStringLiteral("ControlType"), "2"}});
    const QPoint at = touchCellCentre(*f.canvas, 2, 2);
    // Drag events are sent in the order Qt delivers them, enter before move, and without a drop,
    // so the preview can be examined while the drag hovers.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas.get(), &enter);
    QDragMoveEvent onControl(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas.get(), &onControl);
    QVERIFY(!f.canvas->isDropValid());
    // fromRgba keeps the alpha part of the value; the plain QColor constructor for such a value
    // ignores it and would give an opaque colour.
    QCOMPARE(f.canvas->overlay()->fillColor(), QColor::fromRgba(0x64C40000));
    // The preview is shown for a refused place as well, in its own colour, so the user sees which
    // cell is meant.
    QCOMPARE(f.canvas->dropPreview(), QList<QRect>({f.canvas->cellRect(2, 2)}));
    const QPoint free = touchCellCentre(*f.canvas, 0, 0);
    QDragMoveEvent onFree(free, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas.get(), &onFree);
    QVERIFY(f.canvas->isDropValid());
    QCOMPARE(f.canvas->overlay()->fillColor(), QColor(QStringLiteral("#5F000000")));
    QVERIFY(f.canvas->overlay()->isVisible());
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.canvas.get(), &leave);
    // Leaving the canvas ends the preview without a drop, so both the overlay and the stored
    // rectangles have to be cleared.
    QVERIFY(f.canvas->overlay()->isHidden());
    QVERIFY(f.canvas->dropPreview().isEmpty());
}

void tst_touchpagewidget::pictureInThemes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("back");
    QTest::newRow("dark") << 0 << QColor(Qt::black);
    QTest::newRow("dark minimal") << 1 << QColor(Qt::black);
    QTest::newRow("light") << 2 << QColor(Qt::white);
    QTest::newRow("light minimal") << 3 << QColor(Qt::white);
}

// Every kind on one page, edited and live, as the user sees it.
void tst_touchpagewidget::pictureInThemes()
{
    QFETCH(int, theme);
    QFETCH(QColor, back);
    // touchTestTheme returns a reference to shared state. It is set before the fixture so that
    // canvas and widgets are created under the theme, and set back to 0 at the end for later
    // tests.
    touchTestTheme() = theme;
    CanvasFixture f(12, 8);
    CTouchControl *label = f.add(CTouchControl::Label, QPoint(0, 0), QSize(3, 1));
    // getParams gives a record to edit and setParams writes it back. This happens outside the undo
    // stack, so the view is refreshed by hand with OnUpdateView before the picture is taken.
    CTouchControl::params record = label->getParams();
    record.name = QStringLiteral("Living room lights");
    label->setParams(record);
    f.add(CTouchControl::Button, QPoint(0, 1), QSize(2, 2));
    f.add(CTouchControl::Fader, QPoint(3, 0), QSize(1, 4));
    f.add(CTouchControl::Dial, QPoint(4, 0), QSize(2, 2));
    f.add(CTouchControl::IncrementalWheel, QPoint(6, 0), QSize(2, 2));
    f.add(CTouchControl::XYGrid, QPoint(8, 0), QSize(4, 4));
    f.add(CTouchControl::ColorWheel, QPoint(4, 4), QSize(4, 4));
    CTouchControl *swatch = f.add(CTouchControl::ColorButton, QPoint(0, 4), QSize(2, 2));
    record = swatch->getParams();
    record.color = QColor(Qt::magenta);
    swatch->setParams(record);
    f.add(CTouchControl::Image, QPoint(8, 4), QSize(2, 2));
    f.canvas->selection = {f.canvas->controlWidgets().at(1)};
    f.canvas->updateSelection();
    f.canvas->OnUpdateView();
    // The layout leaves (11,7) free, so the click makes it the current cell and, as in
    // clickAndCtrlClick, clears the selection.
    QTest::mouseClick(f.canvas.get(), Qt::LeftButton, Qt::NoModifier, touchCellCentre(*f.canvas, 11, 7));
    const QImage edited = f.canvas->grab().toImage();
    // One picture per theme and mode goes to the build directory for viewing; the test itself
    // checks only a few pixels.
    QVERIFY(edited.save(QStringLiteral(TEST_BINARY_DIR "/touchcanvas-edit-%1.png").arg(theme)));
    // The page colour behind the free cells and the tiles themselves.
    QCOMPARE(edited.pixelColor(2, 2), back);
    // Cell (2,7) is free in this layout. While editing, free cells are drawn as tiles that differ
    // from the page colour; in live mode the same pixel must show the plain page colour.
    QVERIFY(edited.pixelColor(f.canvas->cellRect(2, 7).center()) != back);
    f.canvas->setEditable(false);
    const QImage live = f.canvas->grab().toImage();
    QVERIFY(live.save(QStringLiteral(TEST_BINARY_DIR "/touchcanvas-live-%1.png").arg(theme)));
    QCOMPARE(live.pixelColor(f.canvas->cellRect(2, 7).center()), back);
    touchTestTheme() = 0;
}

// The generated moc code is included below because a class with Q_OBJECT defined in a source file
// needs its meta-object code compiled after the definition, in the same unit.
QTEST_MAIN(tst_touchpagewidget)
#include "tst_touchpagewidget.moc"
#include "moc_DesignerTestReceiver.cpp"
