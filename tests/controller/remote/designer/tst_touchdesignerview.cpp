/*
 * Tests the touch page designer: adding, copying and deleting pages, the automatic navigation
 * buttons that go with them, palette drags, live preview and device selection. A fixture connects
 * one device to a shown view; tests call the view's commands and read the outcome from the
 * device's pages, the tabs and the undo stack. That stack is shared by the whole program, so the
 * fixture empties it at both ends. Commands that open a dialog wait for it to close, so the answer
 * has to be registered before the command is called.
 */
#include "CSAControllerDevice.h"
#include "CSATouchDevice.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "QTrovaPro2TouchPageWidget.h"
#include "QWidgetFixtureType.h"
#include "QtKvlCustomTabWidget.h"
#include "QtTouchDesignerView.h"

#include "TouchDesignerTestSupport.h"
#include "NextModal.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace
{
// Starts with a device that has one page and no navigation buttons. The device is declared first
// and the view works on a plain pointer to it, so the device has to live longer.
struct DesignerFixture
{
    std::unique_ptr<CSATouchDevice> device;
    std::unique_ptr<QtTouchDesignerView> view;

    DesignerFixture()
    {
        clearUndoStack();
        device = std::make_unique<CSATouchDevice>(0, QStringLiteral("Panel"));
        view = std::make_unique<QtTouchDesignerView>();
        view->resize(900, 600);
        view->setTouchDevice(device.get());
        view->show();
    }
    ~DesignerFixture()
    {
        // The order matters: the view goes first because it points to the device, then the undo
        // steps because they act on the device's pages, and the device last.
        view.reset();
        clearUndoStack();
        device.reset();
    }
    // (target, position) of each automatic navigation button of a page.
    QList<QPair<int, QPoint>> navButtons(int page) const
    {
        QList<QPair<int, QPoint>> r;
        for (CTouchControl *c : device->pageAt(page)->autoNavControls())
            r.append({c->target(), c->gridPos()});
        return r;
    }
    // Finds a tile by its place in the palette, so the list below must keep the palette's order:
    // adding or moving a tile there means changing it here. An unknown name gives index -1, for
    // which value() returns nullptr.
    QWidgetFixtureType *tile(const QString &name) const
    {
        const QList<QWidgetFixtureType *> tiles = view->paletteTiles();
        static const QStringList order{QStringLiteral("Label"),        QStringLiteral("Trigger Button"),
                                       QStringLiteral("Stop Button"),  QStringLiteral("Pause Button"),
                                       QStringLiteral("Reset Button"), QStringLiteral("Vertical Fader"),
                                       QStringLiteral("Horizontal Fader"), QStringLiteral("Color Wheel"),
                                       QStringLiteral("Color Button"), QStringLiteral("RGB Faders"),
                                       QStringLiteral("RGBW Faders"),  QStringLiteral("Color Grid"),
                                       QStringLiteral("Previous Page"), QStringLiteral("Next Page"),
                                       QStringLiteral("Select Page"),  QStringLiteral("Show Nav Bar")};
        return tiles.value(order.indexOf(name));
    }
};

// Joins the text of all labels in the dialog; callers search it for a phrase, so the order of the
// labels does not matter.
QString warningText(QDialog *d)
{
    QString text;
    for (QLabel *l : d->findChildren<QLabel *>())
        text += l->text();
    return text;
}
} // namespace

class tst_touchdesignerview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { touchTestSetUp(); }

    void addPagePlacesNavigationInOneStep();
    void menuButtonAtTopOnEveryPage();
    void blockedCornerRefusesWithItsName();
    void duplicateNamesAndPlace();
    void deletingSecondPageRemovesNavigation();
    void paletteDragData();
    void navigationTilesFollowPage();
    void livePreviewSwitchesModes();
    void viewPicture();
    void followsDeviceSelection();
};

void tst_touchdesignerview::addPagePlacesNavigationInOneStep()
{
    DesignerFixture f;
    QCOMPARE(f.view->pageTabWidget()->count(), 1);
    QVERIFY(f.navButtons(0).isEmpty());
    f.view->addPage();
    QCOMPARE(f.device->pageCount(), 2);
    QCOMPARE(f.device->pageAt(1)->name(), QStringLiteral("New page 2"));
    // The left button has target 10 and the right one target 9, both starting in row 8. The first
    // page gets the pair too, because navigation is needed as soon as there are two pages.
    const QList<QPair<int, QPoint>> expected{{10, QPoint(0, 8)}, {9, QPoint(8, 8)}};
    QCOMPARE(f.navButtons(0), expected);
    QCOMPARE(f.navButtons(1), expected);
    QCOMPARE(f.view->pageTabWidget()->count(), 2);
    QCOMPARE(f.view->pageTabWidget()->currentIndex(), 1);
    // The new page and the buttons on both pages form one undo step, so a single undo must leave
    // one page without buttons.
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Add New Touch Page"));
    undoLast();
    QCOMPARE(f.device->pageCount(), 1);
    QVERIFY(f.navButtons(0).isEmpty());
    QCOMPARE(f.view->pageTabWidget()->count(), 1);
    redoLast();
    QCOMPARE(f.navButtons(1), expected);
}

void tst_touchdesignerview::menuButtonAtTopOnEveryPage()
{
    DesignerFixture f;
    f.view->addPage();
    f.view->addPage();
    // Type 1 puts a single button with target 11 in the top left corner, in place of the pair on
    // all three pages.
    QVERIFY(f.view->placeAutoNavigationButtons(f.view.get(), 1, Qt::AlignTop, {}, nullptr));
    for (int p = 0; p < 3; ++p)
        QCOMPARE(f.navButtons(p), (QList<QPair<int, QPoint>>{{11, QPoint(0, 0)}}));
    QCOMPARE(f.device->autoNavType(), 1);
    QCOMPARE(f.device->autoNavAlign(), int(Qt::AlignTop));
    // One step: undo gives back the old buttons and the old setting, so the
    // device and its pages agree.
    undoLast();
    QCOMPARE(f.device->autoNavType(), 0);
    QCOMPARE(f.device->autoNavAlign(), int(Qt::AlignBottom));
    QCOMPARE(f.navButtons(2), (QList<QPair<int, QPoint>>{{10, QPoint(0, 8)}, {9, QPoint(8, 8)}}));
    // Only the position changes: the buttons move.
    QVERIFY(f.view->placeAutoNavigationButtons(f.view.get(), 0, Qt::AlignTop, {}, nullptr));
    // Same type, new alignment: the pair goes from row 8 to row 0 and keeps its columns.
    QCOMPARE(f.navButtons(0), (QList<QPair<int, QPoint>>{{10, QPoint(0, 0)}, {9, QPoint(8, 0)}}));
    // Two controls in total, so no button is left at the old position.
    QCOMPARE(f.device->pageAt(0)->controls().size(), 2);
}

void tst_touchdesignerview::blockedCornerRefusesWithItsName()
{
    DesignerFixture f;
    CTouchControl *c = f.device->pageAt(0)->createControl(CTouchControl::Label);
    // One cell in the second row of the area that the right button, placed at (8, 8), needs; a
    // partial overlap is enough to refuse.
    c->setGridPos(QPoint(8, 9));
    c->setGridSize(QSize(1, 1));
    f.device->pageAt(0)->appendControl(c);
    QString text;
    // Registered before addPage(), which opens the warning and would otherwise wait. The text is
    // copied out here because the dialog closes with accept().
    testsupport::NextModal::answer([&text](QDialog *d) {
        text = warningText(d);
        d->accept();
    });
    f.view->addPage();
    QVERIFY(text.contains(QStringLiteral("require the bottom-right position")));
    // A refusal leaves everything as it was: no page, no undo step, and only the label on the
    // first page.
    QCOMPARE(f.device->pageCount(), 1);
    QCOMPARE(undoStack()->count(), 0);
    QCOMPARE(f.device->pageAt(0)->controls().size(), 1);
    // A user's own next button there does not block; that page gets no
    // automatic one.
    c->setTarget(9);
    f.view->addPage();
    QCOMPARE(f.device->pageCount(), 2);
    // The corner already leads to the next page, so this page receives only the left button. No
    // dialog answer is prepared, as none is expected.
    QCOMPARE(f.navButtons(0), (QList<QPair<int, QPoint>>{{10, QPoint(0, 8)}}));
}

void tst_touchdesignerview::duplicateNamesAndPlace()
{
    DesignerFixture f;
    f.view->addPage();
    f.view->duplicatePage(0, f.view->duplicateAction());
    f.view->duplicatePage(0, f.view->duplicateAction());
    QStringList names;
    for (CTrovaPro2TouchPage *p : f.device->pages())
        names << p->name();
    // A copy is placed directly behind its source, so the later copy (3) stands before the earlier
    // copy (2).
    QCOMPARE(names, QStringList({QStringLiteral("Main page"), QStringLiteral("Main page (3)"),
                                 QStringLiteral("Main page (2)"), QStringLiteral("New page 2")}));
    // The copy keeps its copies of the automatic buttons, no second set.
    QCOMPARE(f.navButtons(1).size(), 2);
    QCOMPARE(f.view->pageTabWidget()->count(), 4);
    f.view->addPage();
    // The number comes from the page count: four pages exist, so the new one is number 5.
    QCOMPARE(f.device->pageAt(4)->name(), QStringLiteral("New page 5"));
}

void tst_touchdesignerview::deletingSecondPageRemovesNavigation()
{
    DesignerFixture f;
    f.view->addPage();
    // The deletion asks first; the answer is prepared for that one dialog and has to be registered
    // again for the second attempt below.
    testsupport::NextModal::answer([](QDialog *d) { touchAnswer(d, QDialogButtonBox::Yes); });
    f.view->deletePage(1);
    QCOMPARE(f.device->pageCount(), 1);
    // A single page needs no navigation, so the remaining page loses its pair; undo brings back
    // the page and the buttons together.
    QVERIFY(f.navButtons(0).isEmpty());
    undoLast();
    QCOMPARE(f.device->pageCount(), 2);
    QCOMPARE(f.navButtons(0).size(), 2);
    testsupport::NextModal::answer([](QDialog *d) { touchAnswer(d, QDialogButtonBox::No); });
    f.view->deletePage(1);
    // Answering No keeps both pages.
    QCOMPARE(f.device->pageCount(), 2);
}

void tst_touchdesignerview::paletteDragData()
{
    DesignerFixture f;
    // tileDragData() returns a plain pointer that the test takes over and deletes.
    std::unique_ptr<QMimeData> grid(QtTouchDesignerView::tileDragData(f.tile(QStringLiteral("Color Grid"))));
    QCOMPARE(grid->data(QStringLiteral("NumColors")), QByteArray("9"));
    QCOMPARE(grid->data(QStringLiteral("Color_6")), QByteArray("#7f7fff"));
    QCOMPARE(grid->data(QStringLiteral("ControlType")), QByteArray("-1"));
    std::unique_ptr<QMimeData> rgbw(QtTouchDesignerView::tileDragData(f.tile(QStringLiteral("RGBW Faders"))));
    QCOMPARE(rgbw->data(QStringLiteral("Color_3")), QByteArray("31"));
    QCOMPARE(rgbw->data(QStringLiteral("BatchControls")), QByteArray("RGBFaders"));
    std::unique_ptr<QMimeData> stop(QtTouchDesignerView::tileDragData(f.tile(QStringLiteral("Stop Button"))));
    // Compares the complete list of formats, so this also shows that a stop tile carries no colour
    // or batch entries.
    QCOMPARE(stop->formats(), QStringList({QStringLiteral("ControlType"), QStringLiteral("TargetType"),
                                           QStringLiteral("CustomWidth"), QStringLiteral("CustomHeight")}));
    // The data a tile carries is what the canvas makes the control from.
    QVERIFY(touchTestDrop(f.view->pageWidget(), grid.get(), touchCellCentre(*f.view->pageWidget(), 0, 0)));
    // One drop of the grid tile makes nine controls, matching its NumColors entry.
    QCOMPARE(f.device->pageAt(0)->controls().size(), 9);
}

// With one page there is no automatic navigation and the tile can be used. The second page brings
// the automatic pair, so the previous and next tiles are disabled, while the tiles for other
// targets stay enabled.
void tst_touchdesignerview::navigationTilesFollowPage()
{
    DesignerFixture f;
    QVERIFY(f.tile(QStringLiteral("Next Page"))->isEnabled());
    f.view->addPage();
    QVERIFY(!f.tile(QStringLiteral("Next Page"))->isEnabled());
    QVERIFY(!f.tile(QStringLiteral("Previous Page"))->isEnabled());
    QVERIFY(f.tile(QStringLiteral("Show Nav Bar"))->isEnabled());
    QVERIFY(f.tile(QStringLiteral("Select Page"))->isEnabled());
}

void tst_touchdesignerview::livePreviewSwitchesModes()
{
    DesignerFixture f;
    QVERIFY(f.view->pageWidget()->isEditable());
    // Clicks the real button, so its connection to the view is tested along with the mode change.
    QTest::mouseClick(f.view->livePreviewButton(), Qt::LeftButton);
    QVERIFY(f.view->isLivePreview());
    QVERIFY(!f.view->pageWidget()->isEditable());
    QVERIFY(f.view->sidePanel()->isHidden());
    QVERIFY(!f.view->duplicateAction()->isVisible());
    QTest::mouseClick(f.view->livePreviewButton(), Qt::LeftButton);
    QVERIFY(f.view->pageWidget()->isEditable());
    QVERIFY(f.view->sidePanel()->isVisible());
    // Without a device the switch changes nothing but the button.
    f.view->setTouchDevice(nullptr);
    // With no device set, the click must not enter preview.
    QTest::mouseClick(f.view->livePreviewButton(), Qt::LeftButton);
    QVERIFY(!f.view->isLivePreview());
}

void tst_touchdesignerview::viewPicture()
{
    DesignerFixture f;
    f.view->addPage();
    auto grid = touchPaletteData({{QStringLiteral("ControlType"), "0"}});
    QVERIFY(touchTestDrop(f.view->pageWidget(), grid.get(), touchCellCentre(*f.view->pageWidget(), 1, 1)));
    // Handles the layout and paint events queued by the drop before the view is grabbed.
    QApplication::processEvents();
    QApplication::processEvents();
    QApplication::processEvents();
    const QImage picture = f.view->grab().toImage();
    // The test checks that the picture could be written, not what it shows; it is there to be
    // looked at.
    QVERIFY(picture.save(QStringLiteral(TEST_BINARY_DIR "/touchdesignerview.png")));
    QVERIFY(f.view->pageWidget()->isVisible());
}

void tst_touchdesignerview::followsDeviceSelection()
{
    DesignerFixture f;
    // Selecting nothing hides the view and also clears its device.
    f.view->showSelectedDevice(nullptr);
    QVERIFY(f.view->isHidden());
    QCOMPARE(f.view->touchDevice(), nullptr);
    f.view->showSelectedDevice(f.device.get());
    QVERIFY(f.view->isVisible());
    QCOMPARE(f.view->touchDevice(), f.device.get());
    QCOMPARE(f.view->pageWidget()->page(), f.device->pageAt(0));
    CSAControllerDevice controller(nullptr, QStringLiteral("Controller"), QString());
    // Selecting a device of another kind hides the view too, but it keeps the touch device it had,
    // unlike the null case above.
    f.view->showSelectedDevice(&controller);
    QVERIFY(f.view->isHidden());
    QCOMPARE(f.view->touchDevice(), f.device.get());
}

QTEST_MAIN(tst_touchdesignerview)
#include "tst_touchdesignerview.moc"
