/*
 * Drives a touch page canvas through Qt Test the way a user would, with palette drops, mouse
 * clicks, drags and menu actions, and checks the controls, undo steps and captions that result. A
 * fake designer supplies the device and its page tabs, and a fixture puts a canvas on the first
 * page of that device. Controls reach a page either through an undo command pushed by the fixture
 * or through a palette drop built from key and value pairs. The undo stack and the test theme are
 * shared by the whole program, so the fixture clears the stack around each use and the theme test
 * puts its value back. The designer must exist before the canvas and go after it.
 */
#include "AddTouchControlCommand.h"
#include "CSATouchDevice.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "ITouchDesigner.h"
#include "QKvlSlider.h"
#include "QTouchButtonControlWidget.h"
#include "QTrovaPro2TouchFaderControlWidget.h"
#include "QTrovaPro2TouchPageWidget.h"
#include "QTooltipLabel.h"
#include "QtKvlCustomTabWidget.h"

#include "TouchDesignerTestSupport.h"
#include "NextModal.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace
{
// The designer the controller canvas asks: a touch device of the small
// panel (10 × 10 cells) and its page tabs.
class FakeTouchDesigner : public ITouchDesigner
{
public:
    // Makes a device with the given number of pages and one tab per page, then registers itself as
    // the current designer. With pages = 3 the loop appends "Page 2" and "Page 3" behind the page
    // the device already has.
    explicit FakeTouchDesigner(int pages)
    {
        device = std::make_unique<CSATouchDevice>(0, QStringLiteral("Panel"));
        // Starts at 1 because the device brings its first page itself; starting at 0 would leave
        // one page more than there are tabs.
        for (int i = 1; i < pages; ++i) {
            auto *page = new CTrovaPro2TouchPage(QStringLiteral("Page %1").arg(i + 1));
            page->setGridSize(10, 10);
            device->appendPage(page);
        }
        tabs = std::make_unique<QtKvlCustomTabWidget>();
        // Tab i stands for page i, which is why the tests can read a tab index as a page index.
        for (int i = 0; i < pages; ++i)
            tabs->addTab(i, device->pageAt(i)->name(), QColor());
        tabs->setCurrentIndex(0);
        // Comes last, so whoever asks for the current designer finds its device and tabs complete.
        setCurrent(this);
    }
    CSATouchDevice *touchDevice() const override { return device.get(); }
    QtKvlCustomTabWidget *pageTabWidget() const override { return tabs.get(); }
    QObject *designerView() override { return nullptr; }

    // Owns the pages. The accessors above hand out plain pointers that are valid only as long as
    // this object lives.
    std::unique_ptr<CSATouchDevice> device;
    std::unique_ptr<QtKvlCustomTabWidget> tabs;
};

// Makes the canvas testable: it brings its own selection list and lifts clampGeometryChange() into
// the public part, so a size rule can be asked directly without dragging a border.
class ControllerCanvas : public QTrovaPro2TouchPageWidget
{
public:
    ControllerCanvas()
    {
        // The page widget gets a pointer to the list, so a test can set the selection by
        // assignment and also read what a drop or Select All has put there.
        setSelectionList(&selection);
        setEditable(true);
    }
    using QTrovaPro2TouchPageWidget::clampGeometryChange;
    // Holds widgets it does not own. Assigning to it does not tell the page widget anything; tests
    // that go on to use the menu or its actions call updateSelection() afterwards.
    QList<QTouchControlWidget *> selection;
};

// One designer and one visible canvas per test. Build it as a local variable, so that its
// destructor takes everything down even when a failed check returns early from the test.
struct ControllerFixture
{
    std::unique_ptr<FakeTouchDesigner> designer;
    std::unique_ptr<ControllerCanvas> canvas;

    explicit ControllerFixture(int pages = 1)
    {
        // The stack outlives the single test. Without this, the checks on undoStack()->count()
        // would also count steps of an earlier test.
        clearUndoStack();
        designer = std::make_unique<FakeTouchDesigner>(pages);
        canvas = std::make_unique<ControllerCanvas>();
        // Needs the designer made above, since page() reads from its device.
        canvas->setPage(page());
        canvas->OnUpdateView();
        canvas->show();
    }
    // The order matters: the canvas goes first because it shows a page the device owns, then the
    // commands, which refer to controls of those pages, and the device last. Plain member
    // destruction would also drop the canvas before the designer, but could not clear the stack
    // between the two.
    ~ControllerFixture()
    {
        canvas.reset();
        clearUndoStack();
        designer.reset();
    }
    CTrovaPro2TouchPage *page(int i = 0) const { return designer->device->pageAt(i); }
    // Adds a control the way the program does, through an undo command, so that undoLast() can
    // take it away again. The position is set before the push, because the command puts the
    // control on the page as it is. With another pageIndex the control lands on a page the canvas
    // does not show.
    CTouchControl *add(int type, const QPoint &pos, int pageIndex = 0)
    {
        CTouchControl *c = page(pageIndex)->createControl(type);
        c->setGridPos(pos);
        pushUndoCommand(new AddTouchControlCommand(c, false, canvas.get()));
        return c;
    }
    // Drops palette data on the middle of a cell and returns the result of the drop. The cell
    // becomes the top left corner of what is dropped: a batch dropped on (1, 1) starts at (1, 1).
    // The data stays owned here until the drop has returned.
    bool drop(const QList<QPair<QString, QByteArray>> &entries, const QPoint &cell)
    {
        auto data = touchPaletteData(entries);
        return touchTestDrop(canvas.get(), data.get(), touchCellCentre(*canvas, cell.x(), cell.y()));
    }
};

using Entries = QList<QPair<QString, QByteArray>>;

// A valid batch tile that other tests bend one entry at a time. ControlType -1 marks a batch
// rather than a single control, and the width of 6 is three faders of 2 cells. All values travel
// as text, numbers too.
Entries rgbFaders()
{
    return {{QStringLiteral("ControlType"), "-1"},   {QStringLiteral("CustomWidth"), "6"},
            {QStringLiteral("CustomHeight"), "8"},   {QStringLiteral("BatchControls"), "RGBFaders"},
            {QStringLiteral("NumFaders"), "3"},      {QStringLiteral("Target_0"), "17"},
            {QStringLiteral("Target_1"), "18"},      {QStringLiteral("Target_2"), "19"}};
}

// Builds a colour batch whose count and size can be chosen freely, also wrongly. It writes nine
// colours whatever the count says: with "3" the last six are surplus, with "10" the tenth is
// missing.
Entries colorGrid(const QByteArray &count, const QByteArray &width, const QByteArray &height)
{
    Entries e{{QStringLiteral("ControlType"), "-1"},
              {QStringLiteral("CustomWidth"), width},
              {QStringLiteral("CustomHeight"), height},
              {QStringLiteral("BatchControls"), "ColorGrid"},
              {QStringLiteral("NumColors"), count}};
    // The order is part of the tests: colorGridRows() expects index 2 to be blue and index 8 to be
    // white.
    const char *colors[] = {"#ff0000", "#00ff00", "#0000ff", "#00ffff", "#ff00ff", "#ffff00", "#7f7fff", "#ff7f7f",
                            "#ffffff"};
    for (int i = 0; i < 9; ++i)
        e.append({QStringLiteral("Color_%1").arg(i), colors[i]});
    return e;
}

// Works on its own copy, so the caller's list stays as it was. An existing entry is changed in
// place and no second one with the same key is added; a key that is not there yet goes to the end.
Entries replaced(Entries entries, const QString &format, const QByteArray &value)
{
    for (auto &e : entries) {
        if (e.first == format) {
            e.second = value;
            return entries;
        }
    }
    entries.append({format, value});
    return entries;
}

// Position and size in cells, not pixels, in the order of the page's control list. A comparison
// therefore checks the order of insertion as well.
QList<QRect> rectsOf(const CTouchPage *page)
{
    QList<QRect> r;
    for (CTouchControl *c : page->controls())
        r.append(QRect(c->gridPos(), c->gridSize()));
    return r;
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named with _data fills a
// table, and the slot of the same name without it runs once for each row. The class has no
// members; every test makes its own fixture.
class tst_trovapro2touchpagewidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { touchTestSetUp(); }

    void metricsAndDefaults();
    void sizeRules_data();
    void sizeRules();
    void rgbFaderBatch();
    void rgbwFaderTakesExtraColour();
    void colorGridRows_data();
    void colorGridRows();
    void badBatchesIgnored_data();
    void badBatchesIgnored();
    void batchThatDoesNotFitIsRefused();
    void singleDrops();
    void selectAllInLivePreview();
    void copyToAllPages();
    void pageButtonsSwitchPages_data();
    void pageButtonsSwitchPages();
    void contextMenuEntries();
    void programWidgets_data();
    void programWidgets();
    void deviceCaptions();
    void faderShowsLevelWhilePressed();
    void faderShowsNoValueTip();
    void faderColours_data();
    void faderColours();
    void goToPageButton();
    void pictureInThemes_data();
    void pictureInThemes();
};

// The numbers follow from cells of 30 pixels with a gap of 3 around them: 10 × 30 + 11 × 3 = 333
// for the page, and 3 + 30 + 3 = 36 for the left edge of the second column.
void tst_trovapro2touchpagewidget::metricsAndDefaults()
{
    ControllerFixture f;
    QCOMPARE(f.canvas->size(), QSize(333, 333));
    QCOMPARE(f.canvas->cellRect(1, 0), QRect(36, 3, 30, 30));
    QCOMPARE(f.canvas->defaultControlSize(CTouchControl::Button), QSize(2, 2));
    QCOMPARE(f.canvas->defaultControlSize(CTouchControl::Fader), QSize(2, 8));
    QCOMPARE(f.canvas->defaultControlSize(CTouchControl::XYGrid), QSize(8, 8));
}

// The change is added to the default size of the type. A button of 2 × 2 changed by (-1, 0) would
// be 1 × 2 and is refused; a fader of 2 × 8 changed by (0, -7) would be 2 × 1 and is refused too.
void tst_trovapro2touchpagewidget::sizeRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("change");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("button 1x2") << 2 << QSize(-1, 0) << false;
    QTest::newRow("button 3x2") << 2 << QSize(1, 0) << true;
    QTest::newRow("fader 2x1") << 3 << QSize(0, -7) << false;
    QTest::newRow("fader 4x8") << 3 << QSize(2, 0) << true;
    QTest::newRow("colour wheel square") << 7 << QSize(-2, -2) << true;
    QTest::newRow("colour wheel oblong") << 7 << QSize(-2, 0) << false;
    QTest::newRow("page button 3x2") << 8 << QSize(1, 0) << false;
    QTest::newRow("label free") << 0 << QSize(3, -1) << true;
}

void tst_trovapro2touchpagewidget::sizeRules()
{
    QFETCH(int, type);
    QFETCH(QSize, change);
    QFETCH(bool, allowed);
    ControllerFixture f;
    CTouchControl *c = f.add(type, QPoint(0, 0));
    // The selection is what the clamp works on, so it must hold the widget before the call.
    f.canvas->selection = {f.canvas->widgetOf(c)};
    // Stays at zero: the control keeps its corner at (0, 0) on an otherwise empty page, so the
    // answer depends on the size alone.
    QPoint offset;
    QCOMPARE(f.canvas->clampGeometryChange(offset, change), allowed);
}

// Traces one batch from drop to undo. Dropped on column 1, the faders of width 2 start at columns
// 1, 3 and 5. They come out selected, in the order of their targets, and as a single undo step.
void tst_trovapro2touchpagewidget::rgbFaderBatch()
{
    ControllerFixture f;
    QVERIFY(f.drop(rgbFaders(), QPoint(1, 1)));
    const QList<CTouchControl *> faders = f.page()->controls();
    QCOMPARE(faders.size(), 3);
    QCOMPARE(rectsOf(f.page()), QList<QRect>({QRect(1, 1, 2, 8), QRect(3, 1, 2, 8), QRect(5, 1, 2, 8)}));
    QList<int> targets;
    for (CTouchControl *c : faders) {
        targets << c->target();
        QVERIFY(c->isSelected());
        QCOMPARE(c->textAlign(), int(Qt::AlignCenter));
    }
    QCOMPARE(targets, QList<int>({17, 18, 19}));
    QCOMPARE(faders.at(0)->defaultName(), QStringLiteral("Red"));
    QCOMPARE(f.canvas->selection.size(), 3);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Add New Touch Control(s)"));
    // A later add does not merge into the batch.
    f.add(CTouchControl::Label, QPoint(0, 0));
    QCOMPARE(undoStack()->count(), 2);
    // The first undo takes the label, the second all three faders at once.
    undoLast();
    undoLast();
    QVERIFY(f.page()->controls().isEmpty());
}

// A colour entry belongs to the target with the same number: Color_3 goes to the fader of
// Target_3, and faders without such an entry keep 0. The width is raised to 8 to match four faders
// of 2 cells.
void tst_trovapro2touchpagewidget::rgbwFaderTakesExtraColour()
{
    ControllerFixture f;
    Entries e = replaced(rgbFaders(), QStringLiteral("NumFaders"), "4");
    e = replaced(e, QStringLiteral("CustomWidth"), "8");
    e.append({QStringLiteral("Target_3"), "20"});
    e.append({QStringLiteral("Color_3"), "31"});
    QVERIFY(f.drop(e, QPoint(0, 0)));
    QCOMPARE(f.page()->controls().size(), 4);
    QCOMPARE(f.page()->controls().at(3)->target(), 20);
    QCOMPARE(f.page()->controls().at(3)->extraColorId(), 31);
    QCOMPARE(f.page()->controls().at(0)->extraColorId(), 0);
}

// Cells are listed in the order the buttons are placed, along a row and then down. A width of 6
// holds 6 / 2 = 3 buttons, so nine of them fill three rows; the height of 6 fits those rows
// exactly.
void tst_trovapro2touchpagewidget::colorGridRows_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<QByteArray>("height");
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::newRow("three a row") << QByteArray("9") << QByteArray("6") << QByteArray("6")
                                 << QList<QPoint>({{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 2}, {0, 4}, {2, 4},
                                                   {4, 4}});
    // A row narrower than one button: one button a row, no division by 0.
    QTest::newRow("narrow row") << QByteArray("3") << QByteArray("1") << QByteArray("6")
                                << QList<QPoint>({{0, 0}, {0, 2}, {0, 4}});
}

void tst_trovapro2touchpagewidget::colorGridRows()
{
    QFETCH(QByteArray, count);
    QFETCH(QByteArray, width);
    QFETCH(QByteArray, height);
    QFETCH(QList<QPoint>, cells);
    ControllerFixture f;
    QVERIFY(f.drop(colorGrid(count, width, height), QPoint(0, 0)));
    QList<QPoint> placed;
    for (CTouchControl *c : f.page()->controls()) {
        placed << c->gridPos();
        QCOMPARE(c->type(), int(CTouchControl::ColorButton));
        QCOMPARE(c->gridSize(), QSize(2, 2));
    }
    QCOMPARE(placed, cells);
    // The last button shows that the colours are taken by index from the start: nine buttons end
    // at index 8, white, and three at index 2, blue.
    QCOMPARE(f.page()->controls().at(cells.size() - 1)->color(),
             QColor(cells.size() == 9 ? QStringLiteral("#ffffff") : QStringLiteral("#0000ff")));
    QCOMPARE(undoStack()->count(), 1);
    undoLast();
    QVERIFY(f.page()->controls().isEmpty());
}

// Each row starts from a batch that is accepted elsewhere in these tests and spoils it, so a
// refusal can be traced to the entry named by the row.
void tst_trovapro2touchpagewidget::badBatchesIgnored_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::newRow("no faders") << replaced(rgbFaders(), QStringLiteral("NumFaders"), "0");
    QTest::newRow("five faders") << replaced(rgbFaders(), QStringLiteral("NumFaders"), "5");
    QTest::newRow("fader count text") << replaced(rgbFaders(), QStringLiteral("NumFaders"), "three");
    // Four is a good count, as the test with the extra colour shows; here Target_3 is absent, and
    // the batch must not shrink to the three faders it could make.
    QTest::newRow("target missing") << replaced(rgbFaders(), QStringLiteral("NumFaders"), "4");
    QTest::newRow("not a fader target") << replaced(rgbFaders(), QStringLiteral("Target_1"), "3");
    QTest::newRow("target past table") << replaced(rgbFaders(), QStringLiteral("Target_2"), "99");
    // Target 20 is one that takes an extra colour, and 31 is accepted with it above. Only the
    // colour id 7 is wrong here.
    Entries unknownKind = replaced(rgbFaders(), QStringLiteral("Target_2"), "20");
    unknownKind.append({QStringLiteral("Color_2"), "7"});
    QTest::newRow("unknown colour kind") << unknownKind;
    QTest::newRow("ten colours") << colorGrid("10", "6", "6");
    QTest::newRow("colour not a colour") << replaced(colorGrid("9", "6", "6"), QStringLiteral("Color_4"), "nope");
    QTest::newRow("colour missing") << replaced(colorGrid("9", "6", "6"), QStringLiteral("Color_8"), "");
    QTest::newRow("unknown batch") << replaced(rgbFaders(), QStringLiteral("BatchControls"), "Spirals");
    QTest::newRow("batch wider than page") << replaced(rgbFaders(), QStringLiteral("CustomWidth"), "600");
    // The batch entries are all in order, but the control type names a single kind instead of -1.
    QTest::newRow("batch of a kind") << replaced(rgbFaders(), QStringLiteral("ControlType"), "3");
}

// A refused batch must warn the user, leave the page empty and add no undo step, since an empty
// step would make the next undo seem to do nothing.
void tst_trovapro2touchpagewidget::badBatchesIgnored()
{
    QFETCH(Entries, entries);
    ControllerFixture f;
    bool warned = false;
    // Has to be set up before the drop: the warning is modal and would otherwise wait for a user.
    // The handler writes to a local variable, which is still in scope when the dialog opens inside
    // the drop.
    testsupport::NextModal::answer([&warned](QDialog *d) {
        warned = true;
        d->accept();
    });
    f.drop(entries, QPoint(0, 0));
    QVERIFY(warned);
    QVERIFY(f.page()->controls().isEmpty());
    QCOMPARE(undoStack()->count(), 0);
    // Lets events still waiting in the queue run while the canvas exists.
    QApplication::processEvents();
}

// Here the tile's own size would fit, 3 + 6 = 9 of 10 columns, but the controls do not: they start
// at columns 3, 5, 7 and 9, and the last would need column 10. The whole batch is refused, not
// just the fourth fader.
void tst_trovapro2touchpagewidget::batchThatDoesNotFitIsRefused()
{
    ControllerFixture f;
    // Four faders of 2 cells, but the tile says the batch is 6 wide: the
    // fourth would leave the page at the right.
    Entries e = replaced(rgbFaders(), QStringLiteral("NumFaders"), "4");
    // Repeats a target that is valid, so the fourth fader is not refused for want of one.
    e.append({QStringLiteral("Target_3"), "19"});
    bool warned = false;
    testsupport::NextModal::answer([&warned](QDialog *d) {
        warned = true;
        d->accept();
    });
    f.drop(e, QPoint(3, 0));
    QVERIFY(warned);
    QVERIFY(f.page()->controls().isEmpty());
    QCOMPARE(undoStack()->count(), 0);
}

// Drops three single controls side by side and checks what each takes from its entries and what is
// filled in. Reading last() works because a new control goes to the end of the page's list.
void tst_trovapro2touchpagewidget::singleDrops()
{
    ControllerFixture f(2);
    QVERIFY(f.drop({{QStringLiteral("ControlType"), "2"},
                    {QStringLiteral("TargetType"), "1"},
                    {QStringLiteral("CustomWidth"), "2"},
                    {QStringLiteral("CustomHeight"), "2"}},
                   QPoint(0, 0)));
    CTouchControl *stop = f.page()->controls().last();
    QCOMPARE(stop->target(), 1);
    QCOMPARE(stop->defaultName(), QStringLiteral("Stop"));
    QCOMPARE(stop->buttonMode(), 2);
    QCOMPARE(stop->textAlign(), int(Qt::AlignCenter));
    QVERIFY(f.drop({{QStringLiteral("ControlType"), "8"},
                    {QStringLiteral("TargetType"), "8"},
                    {QStringLiteral("CustomWidth"), "2"},
                    {QStringLiteral("CustomHeight"), "2"}},
                   QPoint(2, 0)));
    // The drop names no page, so the button is given one: the identity of the first page.
    QCOMPARE(f.page()->controls().last()->pageId(), f.page(0)->identity());
    QVERIFY(f.drop({{QStringLiteral("ControlType"), "2"},
                    {QStringLiteral("SceneIndex"), "3"},
                    {QStringLiteral("ZoneIndex"), "1"}},
                   QPoint(4, 0)));
    CTouchControl *scene = f.page()->controls().last();
    QCOMPARE(scene->sceneIndex(), 3);
    QCOMPARE(scene->zoneIndex(), 1);
    // No size came with this drop, so the default of a button applies.
    QCOMPARE(scene->gridSize(), QSize(2, 2));
    QCOMPARE(undoStack()->count(), 3);
    // One, not three: a new drop replaces the selection instead of adding to it.
    QCOMPARE(f.canvas->selection.size(), 1);
}

// Select All also works with editing off. Both sides of the selection are checked, the canvas's
// list of widgets and the flag on the control itself.
void tst_trovapro2touchpagewidget::selectAllInLivePreview()
{
    ControllerFixture f;
    f.add(CTouchControl::Button, QPoint(0, 0));
    f.add(CTouchControl::Label, QPoint(0, 4));
    f.canvas->setEditable(false);
    f.canvas->selectAllAction()->trigger();
    QCOMPARE(f.canvas->selection.size(), 2);
    QVERIFY(f.page()->controls().at(1)->isSelected());
}

// The button covers cells (4, 4) to (5, 5). The second page is free there and gets a copy at the
// same place; on the third the label is in the way, so that page is skipped and counted in the
// message. The skipped page does not stop the others.
void tst_trovapro2touchpagewidget::copyToAllPages()
{
    ControllerFixture f(3);
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(4, 4));
    f.add(CTouchControl::Label, QPoint(3, 3), 2); // an obstacle on the third page
    const int steps = undoStack()->count();
    f.canvas->selection = {f.canvas->widgetOf(a)};
    // Brings the page widget in line with the list assigned above before the action is triggered.
    f.canvas->updateSelection();
    QString message;
    testsupport::NextModal::answer([&message](QDialog *d) {
        // Joins the text of every label in the dialog, so the check does not depend on which of
        // them carries the message.
        for (QLabel *l : d->findChildren<QLabel *>())
            message += l->text();
        d->accept();
    });
    f.canvas->copyAllAction()->trigger();
    QVERIFY(message.contains(QStringLiteral("Unable to paste to 1 of the pages because grid position is occupied.")));
    QCOMPARE(rectsOf(f.page(1)), QList<QRect>({QRect(4, 4, 2, 2)}));
    QCOMPARE(f.page(2)->controls().size(), 1);
    QCOMPARE(undoStack()->count(), steps + 1);
    // Steps are numbered from 0, so the old count is the index of the new step.
    QCOMPARE(undoStack()->text(steps), QStringLiteral("Copy all pages"));
    undoLast();
    QVERIFY(f.page(1)->controls().isEmpty());
    QCOMPARE(f.page(0)->controls(), QList<CTouchControl *>({a}));
}

// With three pages, next from index 2 would be 3 and wraps to 0, and previous from 0 wraps to 2.
// The menu button has the same start and end, as it must not switch pages.
void tst_trovapro2touchpagewidget::pageButtonsSwitchPages_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("next") << 9 << 0 << 1;
    QTest::newRow("next on last wraps") << 9 << 2 << 0;
    QTest::newRow("previous on first wraps") << 10 << 0 << 2;
    QTest::newRow("menu button") << 11 << 1 << 1;
}

void tst_trovapro2touchpagewidget::pageButtonsSwitchPages()
{
    QFETCH(int, target);
    QFETCH(int, from);
    QFETCH(int, to);
    ControllerFixture f(3);
    CTouchControl *button = f.add(CTouchControl::NavigationButton, QPoint(0, 0));
    button->setTarget(target);
    // The target was set on the control directly, not through the canvas, so the widgets are
    // refreshed before the click.
    f.canvas->OnUpdateView();
    f.canvas->setEditable(false);
    f.designer->tabs->setCurrentIndex(from);
    QWidget *w = f.canvas->widgetOf(button);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QCOMPARE(f.designer->tabs->currentIndex(), to);
    // In edit mode a click switches nothing.
    f.canvas->setEditable(true);
    // The first click may have moved the tab, so the start is set again; otherwise the check below
    // would compare with the wrong page.
    f.designer->tabs->setCurrentIndex(from);
    QTest::mouseClick(f.canvas->widgetOf(button), Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QCOMPARE(f.designer->tabs->currentIndex(), from);
}

// Sends the event straight to the canvas and reads the menu afterwards, which works only because
// opening the menu does not block. The entries are compared as a whole, so their order counts too.
void tst_trovapro2touchpagewidget::contextMenuEntries()
{
    ControllerFixture f;
    CTouchControl *a = f.add(CTouchControl::Button, QPoint(0, 0));
    f.canvas->selection = {f.canvas->widgetOf(a)};
    f.canvas->updateSelection();
    const QPoint at = touchCellCentre(*f.canvas, 0, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.canvas->mapToGlobal(at));
    QApplication::sendEvent(f.canvas.get(), &event);
    QStringList texts;
    for (QAction *action : f.canvas->contextMenu()->actions())
        texts << action->text();
    QCOMPARE(texts, QStringList({QStringLiteral("Select All"), QStringLiteral("Delete"), QStringLiteral("Copy"),
                                 QStringLiteral("Copy to all pages"), QStringLiteral("Paste")}));
    // With a single page there is nowhere to copy to, even though a control is selected.
    QVERIFY(!f.canvas->copyAllAction()->isEnabled());
    f.canvas->contextMenu()->hide();
}

// The resize modes go with the size rules above: the colour wheel has 1 and stays square, the page
// button has 0 and refuses a change of size, while label, button and fader share 4.
void tst_trovapro2touchpagewidget::programWidgets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("resizeMode");
    QTest::newRow("label") << 0 << "QTrovaPro2TouchLabelControlWidget" << 4;
    QTest::newRow("button") << 2 << "QTrovaPro2TouchButtonControlWidget" << 4;
    QTest::newRow("fader") << 3 << "QTrovaPro2TouchFaderControlWidget" << 4;
    QTest::newRow("colour wheel") << 7 << "QTrovaPro2TouchColorWheelControlWidget" << 1;
    QTest::newRow("page button") << 8 << "QTrovaPro2TouchButtonControlWidget" << 0;
    QTest::newRow("dial") << 4 << "QTouchDialControlWidget" << 1;
}

void tst_trovapro2touchpagewidget::programWidgets()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    QFETCH(int, resizeMode);
    ControllerFixture f;
    CTouchControl *c = f.add(type, QPoint(0, 0));
    QTouchControlWidget *w = f.canvas->widgetOf(c);
    // The meta object names the actual class of the widget although the pointer is of the base
    // type. A widget class without Q_OBJECT would report its base class here.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    QCOMPARE(w->resizeMode(), resizeMode);
}

// An unnamed control shows a text that depends on its kind and target, as the device words it; a
// name given by the user takes its place.
void tst_trovapro2touchpagewidget::deviceCaptions()
{
    ControllerFixture f;
    CTouchControl *zone = f.add(CTouchControl::Button, QPoint(0, 0));
    zone->setTarget(7);
    CTouchControl *fader = f.add(CTouchControl::Fader, QPoint(2, 0));
    CTouchControl *label = f.add(CTouchControl::Label, QPoint(4, 0));
    f.canvas->OnUpdateView();
    QCOMPARE(f.canvas->widgetOf(zone)->caption(), QStringLiteral("Start Zone"));
    QCOMPARE(f.canvas->widgetOf(fader)->caption(), f.designer->device->controlText(fader));
    QCOMPARE(f.canvas->widgetOf(label)->caption(), QStringLiteral("Label"));
    // Reads the whole record, changes the name and writes it back, so the target set above is
    // kept.
    CTouchControl::params record = zone->getParams();
    record.name = QStringLiteral("Go");
    zone->setParams(record);
    f.canvas->OnUpdateView();
    QCOMPARE(f.canvas->widgetOf(zone)->caption(), QStringLiteral("Go"));
}

// While the fader is held, its caption shows the level as a whole percentage: 0.374 gives 37.4 and
// so "37 %". After the release the former caption returns.
void tst_trovapro2touchpagewidget::faderShowsLevelWhilePressed()
{
    ControllerFixture f;
    CTouchControl *fader = f.add(CTouchControl::Fader, QPoint(0, 0));
    fader->setStateFraction(0.374f);
    f.canvas->setEditable(false);
    QTouchControlWidget *w = f.canvas->widgetOf(fader);
    auto *slider = w->findChild<QKvlSlider *>();
    const QString name = w->caption();
    const QPoint handle = slider->handleRect().center().toPoint();
    touchMouse(slider, QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->caption(), QStringLiteral("37 %"));
    // Moves up in steps of 10 pixels, measured from the point of the press; y grows downwards,
    // hence the minus. As Qt has it for moves, no button caused the event, but the left one is
    // held.
    for (int dy = 10; dy <= 40; dy += 10)
        touchMouse(slider, QEvent::MouseMove, handle - QPoint(0, dy), Qt::NoButton, Qt::LeftButton);
    QVERIFY(fader->value() > 0.374f);
    // The expected text comes from the fader's own value, because the level reached depends on the
    // height of the slider in pixels.
    QCOMPARE(w->caption(), QStringLiteral("%1 %").arg(qRound(fader->value() * 100.0f)));
    touchMouse(slider, QEvent::MouseButtonRelease, handle - QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w->caption(), name);
}

// The program's fader tells its level in its caption; the kit slider's
// value tip would cover it and stay beside the handle after the release.
// A plain kit slider dragged the same way shows the tip.
void tst_trovapro2touchpagewidget::faderShowsNoValueTip()
{
    // Declared before the fixture and so destroyed after it; the tip label created on it stays
    // available for the whole drag.
    QWidget tipParent;
    QTooltipLabel::createInstance(&tipParent);
    ControllerFixture f;
    CTouchControl *fader = f.add(CTouchControl::Fader, QPoint(0, 0));
    f.canvas->setEditable(false);
    QTouchControlWidget *w = f.canvas->widgetOf(fader);
    auto *slider = w->findChild<QKvlSlider *>();
    QVERIFY(QTest::qWaitForWindowExposed(f.canvas.get()));
    // Returns true if a tip was visible or about to be, at the end of the drag or after the
    // release. The pending state counts because a tip can appear with a delay and would be missed
    // by asking for a visible one alone.
    const auto dragUp = [](QKvlSlider *s) {
        const QPoint handle = s->handleRect().center().toPoint();
        touchMouse(s, QEvent::MouseMove, handle, Qt::NoButton, Qt::NoButton);
        touchMouse(s, QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
        for (int dy = 10; dy <= 40; dy += 10)
            touchMouse(s, QEvent::MouseMove, handle - QPoint(0, dy), Qt::NoButton, Qt::LeftButton);
        const bool tipWhileDragged = QTooltipLabel::isShown() || QTooltipLabel::instance()->pendingShow();
        touchMouse(s, QEvent::MouseButtonRelease, handle - QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
        return tipWhileDragged || QTooltipLabel::isShown() || QTooltipLabel::instance()->pendingShow();
    };
    QVERIFY(!dragUp(slider));
    // Proves that the drag moved the fader; without this a drag that missed the handle would also
    // show no tip.
    QVERIFY(fader->value() > 0.0f);
    QVERIFY(!QTooltipLabel::isShown());

    // The counterpart: the same drag must raise a tip on a plain slider. If it did not, the check
    // on the fader would say nothing.
    QKvlSlider plain;
    plain.setFloatRange(0.0f, 1.0f, -1);
    plain.resize(40, 210);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(dragUp(&plain));
    QTooltipLabel::destroyInstance();
}

// An invalid colour means that the track colour is not checked, and 0 stops that no gradient may
// be set. Mode 4 is the solid track, used by dimmer, red and blue; hue, temperature and saturation
// have a gradient and a mode each.
void tst_trovapro2touchpagewidget::faderColours_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("track");
    QTest::addColumn<int>("stops");
    QTest::newRow("dimmer") << 12 << 4 << QColor(Qt::white) << 0;
    QTest::newRow("hue") << 14 << 1 << QColor() << 7;
    QTest::newRow("saturation") << 15 << 3 << QColor() << 2;
    QTest::newRow("temperature") << 16 << 2 << QColor() << 4;
    QTest::newRow("red") << 17 << 4 << QColor(Qt::red) << 0;
    QTest::newRow("blue") << 19 << 4 << QColor(Qt::blue) << 0;
}

void tst_trovapro2touchpagewidget::faderColours()
{
    QFETCH(int, target);
    QFETCH(int, mode);
    QFETCH(QColor, track);
    QFETCH(int, stops);
    ControllerFixture f;
    CTouchControl *fader = f.add(CTouchControl::Fader, QPoint(0, 0));
    fader->setTarget(target);
    f.canvas->setEditable(false);
    auto *w = qobject_cast<QTrovaPro2TouchFaderControlWidget *>(f.canvas->widgetOf(fader));
    // The cast gives null for a widget of another class; the test ends here before the pointer is
    // used.
    QVERIFY(w);
    QCOMPARE(w->colorMode(), mode);
    auto *slider = w->findChild<QKvlSlider *>();
    // Compared with a default gradient instead of counting stops, because Qt reports a black and a
    // white stop for a gradient that has none set.
    if (stops == 0)
        QVERIFY(slider->grooveGradient() == QLinearGradient());
    else
        QCOMPARE(slider->grooveGradient().stops().size(), stops);
    if (track.isValid())
        QCOMPARE(slider->currentFillColor(), track);
    // A solid track has no handle; a gradient a thin one.
    QCOMPARE(slider->handleRect().height() > 0.0, mode != 4);
}

// The button finds its page by identity, not by index. Only a click may switch: a state that
// arrives from the app must not, and neither must an identity that no page has.
void tst_trovapro2touchpagewidget::goToPageButton()
{
    ControllerFixture f(3);
    CTouchControl *go = f.add(CTouchControl::NavigationButton, QPoint(0, 0));
    CTouchControl::params record = go->getParams();
    record.pageId = f.page(2)->identity();
    go->setParams(record);
    f.canvas->setEditable(false);
    QWidget *w = f.canvas->widgetOf(go);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QCOMPARE(f.designer->tabs->currentIndex(), 2);
    // The same state from the app switches nothing.
    f.designer->tabs->setCurrentIndex(1);
    {
        // Keeps the change of state silent, so the signal sent by hand below is the only one. The
        // block ends before that, since a blocked object would not deliver it.
        const QSignalBlocker blocker(go);
        go->setStateBoolean(false);
    }
    emit go->updateApp();
    QCOMPARE(f.designer->tabs->currentIndex(), 1);
    // A page id no page has switches nothing.
    record.pageId = QStringLiteral("gone");
    go->setParams(record);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QCOMPARE(f.designer->tabs->currentIndex(), 1);
}

void tst_trovapro2touchpagewidget::pictureInThemes_data()
{
    QTest::addColumn<int>("theme");
    for (int theme : {0, 1, 2, 3})
        QTest::newRow(qPrintable(QStringLiteral("theme %1").arg(theme))) << theme;
}

// The controller's page as the user designs it, in each theme, edited and
// live; the page is filled through the palette drops.
void tst_trovapro2touchpagewidget::pictureInThemes()
{
    // The theme is set in two places, in the device's settings and in the test's shared theme,
    // before the canvas is refreshed.
    QFETCH(int, theme);
    ControllerFixture f(2);
    // Filled from the device first, so that only theme and size differ when the settings are
    // applied.
    CSATouchDeviceSettings settings;
    f.designer->device->getSettings(settings);
    settings.theme = theme;
    settings.deviceSize = 1; // 20 × 12 cells
    f.designer->device->applySettings(settings);
    touchTestTheme() = theme;
    f.canvas->OnUpdateView();
    QVERIFY(f.drop({{QStringLiteral("ControlType"), "0"}}, QPoint(0, 0)));
    QVERIFY(f.drop({{QStringLiteral("ControlType"), "2"}, {QStringLiteral("CustomWidth"), "2"},
                    {QStringLiteral("CustomHeight"), "2"}},
                   QPoint(0, 3)));
    QVERIFY(f.drop({{QStringLiteral("ControlType"), "2"}, {QStringLiteral("TargetType"), "1"},
                    {QStringLiteral("CustomWidth"), "2"}, {QStringLiteral("CustomHeight"), "2"}},
                   QPoint(2, 3)));
    QVERIFY(f.drop(rgbFaders(), QPoint(5, 0)));
    QVERIFY(f.drop({{QStringLiteral("ControlType"), "3"}, {QStringLiteral("TargetType"), "14"},
                    {QStringLiteral("CustomWidth"), "8"}, {QStringLiteral("CustomHeight"), "2"}},
                   QPoint(0, 10)));
    QVERIFY(f.drop(colorGrid("9", "6", "6"), QPoint(12, 0)));
    QVERIFY(f.drop({{QStringLiteral("ControlType"), "8"}, {QStringLiteral("TargetType"), "9"},
                    {QStringLiteral("CustomWidth"), "2"}, {QStringLiteral("CustomHeight"), "2"}},
                   QPoint(18, 10)));
    // One label, two buttons, three colour faders, one hue fader, nine colour buttons and one page
    // button: 1 + 2 + 3 + 1 + 9 + 1 = 17. A drop that was refused or placed in part would show
    // here.
    QCOMPARE(f.page()->controls().size(), 17);
    f.canvas->OnUpdateView();
    QApplication::processEvents();
    // The faders' sliders stand above their captions.
    for (QTouchControlWidget *cw : f.canvas->controlWidgets()) {
        // Controls without a slider are passed over; the lookup gives null for them.
        if (auto *slider = cw->findChild<QKvlSlider *>())
            QVERIFY(slider->geometry().bottom() < cw->textRect().top());
    }
    const QImage edited = f.canvas->grab().toImage();
    QVERIFY(edited.save(QStringLiteral(TEST_BINARY_DIR "/controllercanvas-edit-%1.png").arg(theme)));
    f.canvas->setEditable(false);
    QApplication::processEvents();
    const QImage live = f.canvas->grab().toImage();
    QVERIFY(live.save(QStringLiteral(TEST_BINARY_DIR "/controllercanvas-live-%1.png").arg(theme)));
    // Themes 0 and 1 have a black page, 2 and 3 a white one.
    const QColor back = theme < 2 ? QColor(Qt::black) : QColor(Qt::white);
    // Cell (11, 8) is free: the faders end at column 10 and row 7, the colour buttons begin at
    // column 12. In the live view it shows the bare page, while in edit mode something is drawn
    // there.
    QCOMPARE(live.pixelColor(f.canvas->cellRect(11, 8).center()), back);
    QVERIFY(edited.pixelColor(f.canvas->cellRect(11, 8).center()) != back);
    // The theme is shared with the other tests and goes back to 0.
    touchTestTheme() = 0;
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class stands in a source file, not in a header.
QTEST_MAIN(tst_trovapro2touchpagewidget)
#include "tst_trovapro2touchpagewidget.moc"
