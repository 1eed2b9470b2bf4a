/*
 * Drives the plan editor on the demo project and checks what user actions do to the show, the
 * canvas, the list and the saved file. Qt Test runs init before a test function and again for each
 * of its data rows, so the shared plan member holds a new window and project every time. The edit
 * tests mostly follow one path: clear the undo stack, keep the bytes of the saved project, make
 * the edit, expect one step, then compare the bytes again after undo and after redo. Where a test
 * adds frames to the show or runs the engine by hand, it holds a QTimerLocker while doing so. An
 * edit can build the canvas items again, so tests that go on after one look items up by their
 * fixture or beam.
 */
#include "View2DTestSupport.h"

#include "AddFixtureCommand.h"
#include "C2DFrameItem.h"
#include "C2DFrameItemSettings.h"
#include "CArea.h"
#include "CMappingItem.h"
#include "CBlockRackWithDALI.h"
#include "QDaliGroupsItemModel.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CSceneArchi.h"
#include "CShowWithScene.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "EffectCatalogue.h"
#include "KvlUndoStack.h"
#include "QButtonCheckBox.h"
#include "QDialogGetTextWithPatchButton.h"
#include "QDialogPatch.h"
#include "QFixtureViewTabBar.h"
#include "QView2DItemFrame.h"
#include "QView2DItemMapping.h"
#include "NextModal.h"
#include "QDialogBorderless.h"
#include "TestScreenshots.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

// The plan editor in the main window on the demo project: tabs, the list
// and canvas selection, and every plan edit as one undo step that undo and
// redo replay exactly, in the file too.
class tst_FixtureView : public QObject
{
    Q_OBJECT

    view2dtest::EditorPlan plan;

    // The entry of that text in a menu of the plan's first tool bar.
    QAction *toolMenuEntry(const QString &text) const
    {
        // The search goes one level deep: tool bar actions that own a menu, then the entries of
        // that menu. The text must match exactly and the first match is returned, so an entry in a
        // nested submenu, or a plain button on the bar itself, is not found here.
        for (QAction *action : plan.editor->toolBar(0)->actions())
            if (action->menu())
                for (QAction *entry : action->menu()->actions())
                    if (entry->text() == text)
                        return entry;
        // Callers check the result with QVERIFY before they trigger it, so a tool whose text has
        // changed fails the test there instead of crashing on a null action.
        return nullptr;
    }

    // Four fixtures spread over the plan and selected, one of them moved off
    // the demo's rows and columns so that every align tool moves something.
    QList<CFixture *> pickSpreadFixtures()
    {
        // The numbers are places in the patch, and the list keeps their order. The tests that use
        // this list compare positions pairwise, so its order has to stay the same before and after
        // a tool runs.
        QList<CFixture *> chosen;
        for (int i : {0, 5, 8, 11})
            chosen << plan.project->getFixtures()->at(i);
        {
            // The fixture is moved directly, not through an editor command, so the change adds no
            // undo step of its own. It is patch place 5, the second of the four, that goes 37 to
            // the right and 23 down.
            QTimerLocker lock(QStringLiteral("align tools test"));
            chosen.at(1)->setPosition(chosen.at(1)->getPosition() + QPoint(37, 23));
        }
        // The editor had no part in the move above, so it is told here. This comes before the pick
        // so that the canvas items stand where the fixtures are when a test starts to compare the
        // two.
        plan.editor->OnUpdateViewFixtureMoved();
        plan.pick(chosen);
        return chosen;
    }

    // Returns copies of the points in the order of the given list. A list taken before an edit
    // therefore keeps the old values and can be compared as a whole with one taken afterwards.
    static QList<QPoint> positionsOf(const QList<CFixture *> &fixtures)
    {
        QList<QPoint> list;
        for (CFixture *fixture : fixtures)
            list << fixture->getPosition();
        return list;
    }

private slots:
    // A failed check in init makes Qt Test skip the test function, so the tests use plan.editor
    // and plan.project without checking them for null. The 12 fixtures are a fixed point of the
    // suite: item counts, row counts and patch sizes below are worked out from that number.
    void init()
    {
        // By the time setUp returns, the demo's playing scenes are stopped, the undo stack is
        // empty and the window is marked unmodified. A test may therefore count undo steps from
        // zero, and light on the output comes from what the test itself starts.
        QVERIFY(plan.setUp(12));
    }
    void cleanup()
    {
        // Qt Test also calls cleanup after a failed test function, so tearDown can meet a project
        // in the middle of an edit. It empties the undo stack first, while the window and project
        // that the commands worked on still exist.
        plan.tearDown();
    }

    // Checks the state that the other tests start from: the editor and its list panel are in their
    // places in the window, the Builder tab is current, and the 12 fixtures have one canvas item
    // and one list row apiece. With no DALI gears added yet, both counts are exactly the size of
    // the patch.
    void editorIsInItsPlaces()
    {
        // QCOMPARE is used with two values of the same type, so the editor pointer is cast to the
        // widget pointer that the window hands out.
        QCOMPARE(plan.window->fixtureView(), static_cast<QWidget *>(plan.editor));
        QCOMPARE(plan.window->view(QTrovaPro2MainWindow::FixtureListView), plan.editor->listPanel());
        QCOMPARE(plan.editor->tabBar()->count(), 5);
        // The order is checked as well as the names, because other tests address tabs by number:
        // in tabsSetTheirTool, 0 is the Canvas tab and 4 the Dali tab.
        const QStringList tabs = {QStringLiteral("Canvas"), QStringLiteral("Builder"), QStringLiteral("Selections"),
                                  QStringLiteral("Mappings"), QStringLiteral("Dali")};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(plan.editor->tabBar()->tabText(i), tabs.at(i));
        QCOMPARE(plan.editor->currentTab(), int(QFixtureView::BuilderTab));
        QCOMPARE(plan.editor->canvas()->fixtureItems().size(), 12);
        QCOMPARE(view2dtest::listRowCount(plan.editor), 12);
    }

    // In a column narrower than the tabs, every tab name stays whole: the
    // tabs narrow down to fit, or, when even that does not fit, the bar
    // scrolls to show the chosen tab whole.
    void tabNamesStayWholeInANarrowColumn_data()
    {
        // Pixels added to the summed width of the five names. With 400 there is plenty of room;
        // with 60 there are 12 pixels per tab beyond its text, so the tabs must narrow; with -60
        // the names alone do not fit, so narrowing cannot help and the bar has to scroll.
        QTest::addColumn<int>("spare");
        QTest::addColumn<bool>("narrowed");
        QTest::newRow("usual size") << 400 << false;
        QTest::newRow("narrowed") << 60 << true;
        QTest::newRow("scrolls") << -60 << false;
    }
    void tabNamesStayWholeInANarrowColumn()
    {
        QFETCH(int, spare);
        QFETCH(bool, narrowed);
        // The editor's own bar only supplies the tab names, and the cast proves that it is of the
        // class under test. The measurements are made on a separate bar without a layout around
        // it, whose width the test can set to the pixel.
        auto *editorBar = dynamic_cast<QFixtureViewTabBar *>(plan.editor->tabBar());
        QVERIFY(editorBar);
        QFixtureViewTabBar bar;
        bar.setDrawBase(false);
        bar.setExpanding(false);
        int names = 0;
        for (int i = 0; i < editorBar->count(); ++i) {
            bar.addTab(editorBar->tabText(i));
            // Measured with the font of the bar under test, so the width set below follows the
            // font of the machine the test runs on. A fixed width would mean a different amount of
            // spare room for every font.
            names += bar.fontMetrics().horizontalAdvance(editorBar->tabText(i));
        }
        bar.resize(names + spare, bar.sizeHint().height());
        bar.show();
        // The resize and show events have to be handled before the tabs have their final
        // rectangles, so the narrowed state is read after the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.isNarrowed(), narrowed);
        // The first tab added is the current one, so starting with the last makes a bar that is
        // too narrow scroll to its far end at once. Going down from there makes it come back to
        // the first tab step by step.
        for (int current = bar.count() - 1; current >= 0; --current) {
            bar.setCurrentIndex(current);
            const QRect shown = bar.tabRect(current);
            QVERIFY2(bar.rect().contains(shown), qPrintable(bar.tabText(current)));
            QVERIFY(shown.width() >= bar.fontMetrics().horizontalAdvance(bar.tabText(current)));
            // In the rows with 400 and 60 spare pixels the whole set of tabs has to be inside the
            // bar at the same time. With -60 that is impossible, so there the chosen tab is the
            // one that must be whole.
            if (spare >= 0)
                for (int i = 0; i < bar.count(); ++i)
                    QVERIFY(bar.rect().contains(bar.tabRect(i)));
        }
    }

    // The window's patch button runs the patch dialog on its DMX tab over the
    // window, and the plan editor's requests open it on the tab they name.
    void patchButtonOpensThePatchDialog_data()
    {
        // A negative number marks the row that goes through the window's own action, which names
        // no tab and is expected to end on the DMX tab. The other rows pass their number to
        // openPatchDialog.
        QTest::addColumn<int>("tab");
        QTest::newRow("window's patch button") << -1;
        QTest::newRow("DMX") << int(QDialogPatch::DmxTab);
        QTest::newRow("DALI") << int(QDialogPatch::DaliTab);
        QTest::newRow("LED pixel") << int(QDialogPatch::LedPixelTab);
    }
    void patchButtonOpensThePatchDialog()
    {
        QFETCH(int, tab);
        // A QTabBar reports -1 or more as its current index, so -2 can only mean that the callback
        // below did not run.
        int shownTab = -2;
        QWidget *shownParent = nullptr;
        // The watcher has to be in place before the dialog is asked for. Its callback reads the
        // tab and the parent while the dialog is up and then rejects it, so that the call that
        // opened it can come back; the values are compared after that.
        const auto patchDialog = testsupport::NextModal::watch<QDialogPatch>([&](QDialogPatch *dialog) {
            shownTab = dialog->tabBar()->currentIndex();
            shownParent = dialog->parentWidget();
            dialog->reject();
        });
        if (tab < 0) {
            // The action is found by its object name, not by its text, so the test does not depend
            // on how the button is labelled.
            auto *patch = plan.window->findChild<QAction *>(QStringLiteral("PatchAction"));
            QVERIFY(patch);
            patch->trigger();
        } else {
            plan.editor->openPatchDialog(tab);
        }
        QVERIFY(patchDialog.fired());
        QCOMPARE(shownTab, tab < 0 ? int(QDialogPatch::DmxTab) : tab);
        QCOMPARE(shownParent, static_cast<QWidget *>(plan.window));
    }

    // The window's view tick refreshes the plan: the beams show the colours
    // the engine computed for the edited scene.
    void beamsFollowTheEngine()
    {
        // The count is read before the ticks, so an update that comes in at any time after them is
        // seen as a rise.
        const quint64 before = plan.window->periodicUpdateCount();
        {
            QTimerLocker lock(QStringLiteral("fixture view test tick"));
            for (int i = 0; i < 5; ++i)
                TrovaPro2::processTask();
        }
        // The window's update can arrive after processTask has returned. QTRY_VERIFY keeps the
        // event loop running while it waits, which a plain check would not do. The wait for a
        // valid live colour follows for the same reason: before the first refresh there is nothing
        // to compare.
        QTRY_VERIFY(plan.window->periodicUpdateCount() > before);
        QView2DItemFixtureBeam *beam = plan.editor->canvas()->beamItems().first();
        QTRY_VERIFY(beam->liveColor().isValid());
        for (QView2DItemFixtureBeam *item : plan.editor->canvas()->beamItems())
            QCOMPARE(item->liveColor(), item->beam()->getColor());
    }

    // One refresh of the window refreshes the plan once: the beams are
    // rendered and compared once a tick.
    void oneRefreshRefreshesThePlanOnce()
    {
        // Both signals are counted over the same stretch. The window's count shows that the test
        // caused a single refresh; the editor's count shows that this refresh did not reach the
        // plan twice.
        QSignalSpy planTicks(plan.editor, &QFixtureView::periodicUpdate);
        QSignalSpy windowTicks(plan.window, &QTrovaPro2MainWindow::periodicUpdate);
        plan.window->timerUpdate();
        QVERIFY(windowTicks.wait(2000));
        // The wait ends as soon as the first signal arrives. Handling the events still pending
        // gives a second refresh of the plan the chance to show up before the counts are compared.
        QCoreApplication::processEvents();
        QCOMPARE(windowTicks.count(), 1);
        QCOMPARE(planTicks.count(), 1);
    }

    // Gives the tool mode that a tab sets and whether the window then counts the Builder tab as
    // shown. Selections and Dali share ModeSelection, so the mode alone does not tell which tab is
    // on, and the test checks the tab number too.
    void tabsSetTheirTool_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("builder");
        QTest::newRow("canvas") << 0 << int(QView2DWidget::ModeCanvas) << false;
        QTest::newRow("builder") << 1 << int(QView2DWidget::ModeBuilder) << true;
        QTest::newRow("selections") << 2 << int(QView2DWidget::ModeSelection) << false;
        QTest::newRow("mappings") << 3 << int(QView2DWidget::ModeMappings) << false;
        QTest::newRow("dali") << 4 << int(QView2DWidget::ModeSelection) << false;
    }
    void tabsSetTheirTool()
    {
        QFETCH(int, tab);
        QFETCH(int, mode);
        QFETCH(bool, builder);
        QSignalSpy modes(plan.editor, &QFixtureView::currentModeChanged);
        // A QTabBar says nothing when it is set to the tab it already shows, and the editor starts
        // on tab 1. The builder row therefore goes to 0 first and then back to 1, which makes a
        // real change. For the other rows the first call does the change and the second has no
        // effect.
        plan.editor->tabBar()->setCurrentIndex(tab == 1 ? 0 : tab);
        plan.editor->tabBar()->setCurrentIndex(tab);
        QCOMPARE(plan.editor->currentTab(), tab);
        // The last signal counts because the builder row causes two changes, to 0 and then to 1.
        QCOMPARE(modes.last().first().toInt(), tab);
        QCOMPARE(plan.editor->defaultToolsMode(), mode);
        QCOMPARE(int(plan.editor->canvas()->toolsMode()), mode);
        // The tick pauses playback on the Builder tab the user turned to.
        QCOMPARE(plan.window->isBuilderTabShown(), builder);
    }

    // The number is how many rows are selected from the top of the list. None and all 12 are the
    // ends of the range: an empty selection has to reach the canvas and the show just as a full
    // one does.
    void listSelectionReachesCanvasAndShow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("five") << 5;
        QTest::newRow("all") << 12;
    }
    // The selection is made in the list and read at two other places, the canvas items and the
    // show's selected beams. The beams are summed over the selected fixtures because a fixture can
    // have more than one, so five rows may stand for more than five beams.
    void listSelectionReachesCanvasAndShow()
    {
        QFETCH(int, rows);
        plan.selectRows(rows);
        int selectedItems = 0;
        int beams = 0;
        for (QView2DItemFixture *item : plan.editor->canvas()->fixtureItems()) {
            if (item->isSelected()) {
                ++selectedItems;
                beams += item->fixture()->getBeams().size();
            }
        }
        QCOMPARE(selectedItems, rows);
        QCOMPARE(plan.project->getSelectedBeams().count(), beams);
    }

    // Beams picked on the canvas: the show numbers them in picking order and
    // the list selects the rows of their fixtures (and no others).
    void canvasSelectionReachesListAndShow_data()
    {
        // Places in the canvas's item list, in the order they are picked. The rows that do not go
        // upwards tell numbering by picking order from numbering by place.
        QTest::addColumn<QList<int>>("picked");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("one") << QList<int>{4};
        QTest::newRow("reverse order") << QList<int>{7, 2, 0};
        QTest::newRow("last and first") << QList<int>{11, 0};
    }
    void canvasSelectionReachesListAndShow()
    {
        QFETCH(QList<int>, picked);
        QView2DWidgetTrovaPro2 *canvas = plan.editor->canvas();
        const QList<QView2DItemFixture *> items = canvas->fixtureItems();
        canvas->clearSelection();
        QList<CFixtureBeam *> order;
        for (int i : picked) {
            for (QView2DItemFixtureBeam *beam : items.at(i)->beamItems()) {
                beam->setSelected(true);
                order.append(beam->beam());
            }
        }
        // The beams are marked one by one, and the signal is sent by hand once after the last of
        // them, as the pick helper does. The editor then takes the finished selection over to the
        // show and the list.
        emit canvas->selectionChanged();
        const CFixtureBeamSelections chosen = plan.project->getSelectedBeams();
        QCOMPARE(chosen.count(), order.size());
        // An entry pairs a beam with its number, and the numbers start at 1. If the items had one
        // beam each, picking 7, 2, 0 would give item 7 number 1, item 2 number 2 and item 0 number
        // 3.
        for (int n = 0; n < order.size(); ++n) {
            QCOMPARE(chosen.at(n).first, order.at(n));
            QCOMPARE(int(chosen.at(n).second), n + 1);
        }
        // A set, because several beams can belong to one fixture while the list has a single row
        // for it. The rows are then matched through the object they hold, so the check does not
        // assume that list and canvas share an order.
        QSet<CFixture *> fixtures;
        for (int i : picked)
            fixtures.insert(items.at(i)->fixture());
        QCOMPARE(view2dtest::listRowCount(plan.editor), 12);
        for (int r = 0; r < view2dtest::listRowCount(plan.editor); ++r) {
            auto *fixture = static_cast<CFixture *>(view2dtest::listObject(plan.editor, r));
            QCOMPARE(view2dtest::isListRowSelected(plan.editor, r), fixtures.contains(fixture));
        }
    }

    // On the Selections tab a named selection's row selects its beams,
    // numbered with their group numbers; a beam row under it selects that
    // beam alone.
    void selectionRowsSelectTheirBeams_data()
    {
        QTest::addColumn<bool>("child");
        QTest::newRow("named selection") << false;
        QTest::newRow("one of its beams") << true;
    }
    void selectionRowsSelectTheirBeams()
    {
        QFETCH(bool, child);
        // Answers the name prompt with the name it suggests, so that "Add" runs through without a
        // dialog waiting for input.
        plan.editor->setNameAsker([](const QString &, const QString &initial) { return initial; });
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::SelectionsTab);
        const QList<QView2DItemFixture *> items = plan.editor->canvas()->fixtureItems();
        plan.editor->canvas()->clearSelection();
        // Item 2 comes before item 0 on purpose: the group numbers stored in the named selection
        // then differ from the order of the canvas items, and a selection numbered afresh by place
        // would be caught.
        QList<QView2DItemFixtureBeam *> beams = items.at(2)->beamItems() + items.at(0)->beamItems();
        QList<CFixtureBeam *> picked;
        for (QView2DItemFixtureBeam *beam : beams) {
            beam->setSelected(true);
            picked.append(beam->beam());
        }
        emit plan.editor->canvas()->selectionChanged();
        // The demo project may bring named selections of its own, so the new one is expected
        // behind them, at this index.
        const int existing = plan.project->getNumberOfBeamSelections();
        plan.editor->listAction(QFixtureView::SelectionsTab, 0)->trigger();
        QCOMPARE(plan.project->getNumberOfBeamSelections(), existing + 1);
        CFixtureBeamSelectionsShowArchi *made = plan.project->getBeamSelection(existing);
        QCOMPARE(view2dtest::listRowCount(plan.editor), existing + 1);
        QCOMPARE(view2dtest::listObject(plan.editor, existing), static_cast<void *>(made));

        QWidgetFixtureList *list = plan.editor->fixtureList();
        QAbstractItemModel *rows = view2dtest::listRows(plan.editor);
        // The beams of a named selection are child rows of its row. Child row 1 is the second
        // beam, which is why the result is compared with made->at(1) further down.
        QModelIndex row = rows->index(existing, 0);
        if (child)
            row = rows->index(1, 0, row);
        // The view shows the rows through a proxy, so an index of the source model has to be
        // mapped before the view's selection model can use it.
        list->listView->selectionModel()->select(list->listProxy->mapFromSource(row),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        const CFixtureBeamSelections chosen = plan.project->getSelectedBeams();
        int selectedBeams = 0;
        for (QView2DItemFixtureBeam *item : plan.editor->canvas()->beamItems())
            selectedBeams += item->isSelected() ? 1 : 0;
        if (child) {
            QCOMPARE(chosen.count(), 1);
            QCOMPARE(chosen.at(0).first, made->at(1).first);
            QCOMPARE(selectedBeams, 1);
            return;
        }
        QCOMPARE(chosen.count(), picked.size());
        QCOMPARE(selectedBeams, picked.size());
        // Edits build the plan's items again: they are found by their beams.
        for (QView2DItemFixtureBeam *item : plan.editor->canvas()->beamItems()) {
            // The picked list holds beams and not canvas items, so it stays usable after "Add" has
            // made the plan build its items again.
            if (!picked.contains(item->beam()))
                continue;
            QVERIFY(item->isSelected());
            // The number on the canvas has to be the one stored in the named selection. It is
            // looked up by beam, since the canvas goes through its items in another order than the
            // one they were picked in.
            QCOMPARE(item->getNumber(), int(made->at(made->indexOf(item->beam())).second));
        }
    }

    // The plan's name prompts (Selections "Add", Mappings "Rename") are the
    // borderless text dialog, sized to its title, which its own title bar
    // shows whole: a window manager titles a framed dialog after the
    // program and cuts it to the narrow dialog. The name typed there,
    // simplified, is the one given, in one undo step.
    void namePromptsShowTheirTitleWhole_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::newRow("named selection") << int(QFixtureView::SelectionsTab) << QStringLiteral("Selection");
        QTest::newRow("mapping") << int(QFixtureView::MappingsTab) << QStringLiteral("Mapping");
    }
    void namePromptsShowTheirTitleWhole()
    {
        QFETCH(int, tab);
        QFETCH(QString, title);
        auto *show = dynamic_cast<CShowWithScene *>(plan.project);
        plan.editor->tabBar()->setCurrentIndex(tab);
        QWidgetFixtureList *list = plan.editor->fixtureList();
        QToolBar *bar = nullptr;
        // Action 0 of the tab is the one that asks for a name, but it needs something to work on:
        // beams selected on the canvas for "Add", an existing mapping selected in the list for
        // "Rename".
        if (tab == QFixtureView::SelectionsTab) {
            bar = list->selectionsToolBar;
            plan.editor->canvas()->clearSelection();
            for (QView2DItemFixtureBeam *beam : plan.editor->canvas()->fixtureItems().at(0)->beamItems())
                beam->setSelected(true);
            emit plan.editor->canvas()->selectionChanged();
        } else {
            bar = list->mappingsToolBar;
            plan.editor->canvas()->setToolsMode(QView2DWidget::ModeMappingRect);
            QPainterPath drawn;
            drawn.addRect(100, 600, 120, 80);
            QPoint unused;
            emit plan.editor->canvas()->mappingAdded(drawn, unused);
            QCOMPARE(show->getMappingItems().size(), 1);
            view2dtest::clearListSelection(plan.editor);
            view2dtest::selectListRow(plan.editor, 0);
        }
        // Drawing the mapping is itself an undoable edit. Clearing the stack here leaves the later
        // count of 1 to the prompt's edit alone.
        clearUndoStack();
        // This test clicks the real button instead of triggering its action, so the window has to
        // be shown, and large enough for the tool bar button to be visible.
        plan.window->resize(1600, 1000);
        plan.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.window));
        QWidget *button = bar->widgetForAction(plan.editor->listAction(tab, 0));
        QVERIFY(button && button->isVisible());

        QString shownClass;
        bool frameless = false;
        QString shownTitle;
        bool whole = false;
        // The callback only gathers facts in local variables. A failing QVERIFY or QCOMPARE
        // returns from the function it stands in, which inside the callback would leave the dialog
        // open, so the checks are made after the dialog has gone.
        const auto prompt = testsupport::NextModal::watch<QDialog>([&](QDialog *dialog) {
            shownClass = QString::fromLatin1(dialog->metaObject()->className());
            frameless = dialog->windowFlags() & Qt::FramelessWindowHint;
            auto *borderless = qobject_cast<QDialogBorderless *>(dialog);
            auto *edit = dialog->findChild<QLineEdit *>();
            // A dialog of another kind is closed at once, so the test does not hang in it. The
            // recorded title then stays empty, and the comparison with the expected title fails.
            if (!borderless || !borderless->buttonBox() || !edit) {
                dialog->reject();
                return;
            }
            QLabel *label = borderless->titleLabel();
            shownTitle = label->text();
            // The title is whole when the label's inner width is at least the width of its text in
            // the label's own font. A visible label alone would not prove this, since it could be
            // cutting its text off.
            whole = label->isVisible()
                    && label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(shownTitle);
            testsupport::TestScreenshots::keep(dialog->grab(),
                                               QStringLiteral("plan-name-prompt-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
            // Selecting the text first makes the typed name replace the suggested one. The blanks
            // before, inside and after the words are there to be simplified: " Front   row " has
            // to arrive as "Front row".
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral(" Front   row "));
            QTest::mouseClick(borderless->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(prompt.fired());
        // On failure the message names the class of the dialog that came up, which tells a wrong
        // kind of dialog from a framed one of the right kind.
        QVERIFY2(frameless, qPrintable(shownClass));
        QCOMPARE(shownTitle, title);
        QVERIFY(whole);
        QCOMPARE(undoStack()->count(), 1);
        if (tab == QFixtureView::SelectionsTab) {
            // A new named selection is added at the end, so the last index is read, after making
            // sure that there is one.
            const int count = plan.project->getNumberOfBeamSelections();
            QVERIFY(count > 0);
            QCOMPARE(plan.project->getBeamSelection(count - 1)->getName(), QStringLiteral("Front row"));
        } else {
            QCOMPARE(show->getMappingItems().first()->getName(), QStringLiteral("Front row"));
        }
    }

    // A fixture renamed in the list is one undo step; the list is built
    // again around the edit and shows the new name, undo the old one.
    void renameInListIsOneStep()
    {
        clearUndoStack();
        auto *fixture = static_cast<CFixture *>(view2dtest::listObject(plan.editor, 3));
        const QString before = fixture->getName();
        const QByteArray saved = plan.saved();
        // Setting the text of a model item has the same effect on the model as finishing an edit
        // in the cell, so no editor widget has to be opened.
        auto *model = qobject_cast<QStandardItemModel *>(view2dtest::listRows(plan.editor));
        QVERIFY(model);
        // The cell shows number and name together, and the user may leave the number in place when
        // typing. The fixture must be given "Stage left", without the "#04." in front.
        model->item(3, 1)->setText(QStringLiteral("#04.Stage left"));
        QCOMPARE(fixture->getName(), QStringLiteral("Stage left"));
        QCOMPARE(undoStack()->count(), 1);
        // The row is read again through the helpers. The list has been built again by now, so a
        // model item kept from before the edit could not be relied on.
        QCOMPARE(view2dtest::listObject(plan.editor, 3), static_cast<void *>(fixture));
        QVERIFY(view2dtest::listText(plan.editor, 3).contains(QStringLiteral("Stage left")));
        undoStack()->undo();
        QCOMPARE(fixture->getName(), before);
        QCOMPARE(plan.saved(), saved);
        QVERIFY(!view2dtest::listText(plan.editor, 3).contains(QStringLiteral("Stage left")));
    }

    // Each plan edit is one undo step; undo gives back the file exactly,
    // redo the edited one, also through a save and a reload.
    void editsUndoAndRedoExactly_data()
    {
        // The last column is the size of the patch after the edit: 12 plus the selected rows for a
        // duplicate, 12 minus them for a delete, and unchanged when fixtures change zone. The
        // first column also picks the branch that runs in the test.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("fixturesAfter");
        QTest::newRow("duplicate one") << "duplicate" << 1 << 13;
        QTest::newRow("duplicate all") << "duplicate" << 12 << 24;
        QTest::newRow("delete one") << "delete" << 1 << 11;
        QTest::newRow("delete all") << "delete" << 12 << 0;
        QTest::newRow("zone") << "zone" << 4 << 12;
        QTest::newRow("first zone") << "firstzone" << 4 << 12;
    }
    void editsUndoAndRedoExactly()
    {
        QFETCH(QString, edit);
        QFETCH(int, rows);
        QFETCH(int, fixturesAfter);
        CArea *second = nullptr;
        // The zone rows need a second zone, and the demo project has one. Adding it belongs to the
        // preparation, so its undo steps are dropped before the edit under test.
        if (edit == QLatin1String("zone") || edit == QLatin1String("firstzone")) {
            plan.window->addArea();
            QCOMPARE(plan.project->getNumberOfAreas(), 2);
            second = plan.project->getArea(1);
            plan.window->zoneBar()->setCurrentArea(plan.project->getArea(0));
            plan.editor->updateView();
            clearUndoStack();
        }
        const QByteArray before = plan.saved();
        // saved() gives back an empty array when the project cannot be written or read. Without
        // this check two failed saves would compare as equal and the undo check would pass on
        // nothing.
        QVERIFY(!before.isEmpty());
        plan.selectRows(rows);
        const int steps = undoStack()->count();
        // The mark is taken off here so that the check after the edit shows that the edit itself
        // set it.
        plan.window->setWindowModified(false);
        if (edit == QLatin1String("duplicate"))
            plan.editor->duplicateFixtures();
        else if (edit == QLatin1String("delete"))
            plan.editor->deleteFixtures(false);
        else if (edit == QLatin1String("zone"))
            plan.editor->setZoneOfSelection(second);
        else
            plan.editor->setZoneOfSelection(plan.project->getArea(0));
        QCOMPARE(undoStack()->count(), steps + 1);
        QVERIFY(plan.window->isWindowModified());
        QCOMPARE(plan.project->getNumberOfFixtures(), fixturesAfter);
        if (edit == QLatin1String("zone")) {
            QCOMPARE(second->getFixtures().count(), rows);
            // The selection has to survive the change of zone: a row is selected exactly when its
            // fixture is now in the second zone, so the moved fixtures stay selected and no others
            // join them.
            for (int r = 0; r < view2dtest::listRowCount(plan.editor); ++r) {
                auto *fixture = static_cast<CFixture *>(view2dtest::listObject(plan.editor, r));
                QCOMPARE(fixture->getArea() == second, view2dtest::isListRowSelected(plan.editor, r));
            }
        }
        const QByteArray edited = plan.saved();
        QVERIFY(!edited.isEmpty());
        // The row that sends the fixtures to the first zone is not required to change the file. It
        // still has to add one step and mark the window as modified, like the others.
        if (edit != QLatin1String("firstzone"))
            QVERIFY(edited != before);

        undoStack()->undo();
        QCOMPARE(plan.project->getNumberOfFixtures(), 12);
        QCOMPARE(plan.saved(), before);
        QCOMPARE(plan.editor->canvas()->fixtureItems().size(), 12);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
        QCOMPARE(plan.editor->canvas()->fixtureItems().size(), fixturesAfter);

        // The file read back writes the same file.
        const QString path = plan.folder.filePath(QStringLiteral("reload.arc2"));
        // This happens after redo, so the file written here holds the edited state. reloaded()
        // reads it into a project of its own and writes that one out, which shows that nothing of
        // the edit is lost on the way through the file.
        QVERIFY(plan.project->saveProjectFile(path));
        QCOMPARE(plan.reloaded(path), edited);
    }

    // A duplicate of more fixtures than one add command takes is split over
    // several commands of one step: the plan is rebuilt once for it, keeps
    // the items of the fixtures it had, and after undo and redo shows
    // exactly the show's fixtures (no item of a fixture gone).
    void largeDuplicateKeepsThePlanTrue()
    {
        // init has already set up the usual 12 fixtures. That project has to be taken down first,
        // because setUp overwrites the pointers in the plan without deleting what they point to.
        plan.tearDown();
        QVERIFY(plan.setUp(AddFixtureCommand::MaxCount + 40, true));
        QView2DWidgetTrovaPro2 *canvas = plan.editor->canvas();
        const int count = plan.project->getNumberOfFixtures();
        QCOMPARE(count, AddFixtureCommand::MaxCount + 40);
        const auto itemsByFixture = [canvas] {
            // The map is built anew at each call, from a fixture to the canvas item that shows it.
            // Comparing two of these maps tells whether a fixture kept its very item or got a new
            // one.
            QHash<CFixture *, QView2DItemFixture *> items;
            for (QView2DItemFixture *item : canvas->fixtureItems())
                items.insert(item->fixture(), item);
            return items;
        };
        const auto showsThePatch = [this, canvas] {
            QSet<CFixture *> patched;
            for (CFixture *fixture : *plan.project->getFixtures())
                patched.insert(fixture);
            QSet<CFixture *> shown;
            for (QView2DItemFixture *item : canvas->fixtureItems())
                shown.insert(item->fixture());
            // Comparing the sets finds a fixture without an item and an item of a fixture that is
            // gone. The sizes are compared as well because two items of one fixture would fall
            // together in the set and go unnoticed.
            return shown == patched && canvas->fixtureItems().size() == patched.size();
        };
        const QHash<CFixture *, QView2DItemFixture *> before = itemsByFixture();
        QVERIFY(showsThePatch());
        QAction *selectAll = nullptr;
        // "Select all" is looked up by its text among the actions that belong to the editor.
        // Selecting this many fixtures with one action also spares the test from going through the
        // list row by row.
        for (QAction *action : plan.editor->findChildren<QAction *>()) {
            if (action->text() == QLatin1String("Select all"))
                selectAll = action;
        }
        QVERIFY(selectAll);
        selectAll->trigger();
        const int steps = undoStack()->count();
        plan.editor->duplicateFixtures();
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(plan.project->getNumberOfFixtures(), 2 * count);
        QVERIFY(showsThePatch());
        // The items of the fixtures the plan had stay.
        const QHash<CFixture *, QView2DItemFixture *> after = itemsByFixture();
        // Compares pointers: a fixture that was there before the edit must be shown by the same
        // item object, not by an equal one made afresh.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(after.value(it.key()), it.value());
        undoStack()->undo();
        QCOMPARE(plan.project->getNumberOfFixtures(), count);
        QVERIFY(showsThePatch());
        // After undo the whole maps must agree, which rules out items left over from the copies as
        // well as replaced items for the old fixtures.
        QVERIFY(itemsByFixture() == before);
        undoStack()->redo();
        QCOMPARE(plan.project->getNumberOfFixtures(), 2 * count);
        QVERIFY(showsThePatch());
    }

    // Fixtures leaving a zone leave the blocks of its scenes (the block's
    // own beams, or the named selection it follows); the zone's block keeps
    // lighting the others. Undo gives every beam back in its place, also
    // through a save and a reload, and lights them again.
    void zoneChangeMovesBlockBeams_data()
    {
        // Covers two ways in which a block can know its beams, a selection of its own or a named
        // one that it follows, and combines them with two destinations: the zone the fixtures
        // first came from, and one they have not been in.
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("to");
        QTest::newRow("block's beams, to first zone") << false << "first";
        QTest::newRow("block's beams, to third zone") << false << "third";
        QTest::newRow("named selection, to first zone") << true << "first";
        QTest::newRow("named selection, to third zone") << true << "third";
    }
    void zoneChangeMovesBlockBeams()
    {
        QFETCH(bool, named);
        QFETCH(QString, to);
        plan.window->addArea();
        plan.window->addArea();
        CArea *first = plan.project->getArea(0);
        CArea *second = plan.project->getArea(1);
        CArea *third = plan.project->getArea(2);
        plan.window->zoneBar()->setCurrentArea(first);
        plan.editor->updateView();
        // Fixtures 0 to 5 live in the second zone, whose scene lights them.
        QList<CFixture *> zoned;
        // The first six of the patch are remembered here, and the first six rows of the list are
        // moved below. The count in the second zone and the light checks that follow show whether
        // the two agree.
        for (int i = 0; i < 6; ++i)
            zoned.append(plan.project->getFixtures()->at(i));
        plan.selectRows(6);
        plan.editor->setZoneOfSelection(second);
        QCOMPARE(second->getFixtures().count(), 6);
        CTimeLineBlockArchi *block = plan.addLevelScene(second, named);
        // addLevelScene returns null when the new block's rack is not of the kind it fills, so
        // this has to hold before the block is used.
        QVERIFY(block);
        for (CFixture *fixture : qAsConst(zoned))
            QVERIFY(plan.lit(fixture));
        // Fixture 8 is outside the second zone and must stay dark. That shows that the light on
        // the other six comes from the zone's scene, which is needed for the later darkness of the
        // moved fixtures to mean anything.
        QVERIFY(!plan.lit(plan.project->getFixtures()->at(8)));
        clearUndoStack();
        const QByteArray before = plan.saved();
        // A copy of the block's beams and their numbers from before the move. Undo is compared
        // with it as a whole, so beams that come back in another order would fail.
        const CFixtureBeamSelections rackBefore = block->rack()->selection();

        // Fixtures 1 and 4 go.
        plan.window->zoneBar()->setCurrentArea(second);
        plan.editor->updateView();
        // Both fixtures are taken from inside the group of six, with others staying before and
        // after them. Undo therefore has to put the beams back between the others and cannot
        // simply add them at the end.
        const QList<CFixture *> moved = {zoned.at(1), zoned.at(4)};
        plan.editor->canvas()->clearSelection();
        for (QView2DItemFixture *item : plan.editor->canvas()->fixtureItems())
            if (moved.contains(item->fixture()))
                item->setSelected(true);
        plan.editor->setZoneOfSelection(to == QLatin1String("first") ? first : third);
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(second->getFixtures().count(), 4);
        // A fixture that has left must be gone from the block and dark on the output. Both are
        // checked because lit() looks at the DMX bytes after three engine ticks, and so shows what
        // the engine really does with the changed selection.
        for (CFixture *fixture : moved) {
            for (CFixtureBeam *beam : fixture->getBeams())
                QVERIFY(!block->rack()->selection().contains(beam));
            QVERIFY(!plan.lit(fixture));
        }
        int movedBeams = 0;
        for (CFixture *fixture : moved)
            movedBeams += fixture->getBeams().size();
        // The selection shrinks by exactly the beams of the fixtures that left. With one beam per
        // fixture this would be 6 - 2 = 4.
        QCOMPARE(block->rack()->selection().count(), rackBefore.count() - movedBeams);
        for (CFixture *fixture : qAsConst(zoned))
            if (!moved.contains(fixture))
                QVERIFY(plan.lit(fixture));
        const QByteArray edited = plan.saved();
        QVERIFY(edited != before);
        const QString path = plan.folder.filePath(QStringLiteral("zones.arc2"));
        QVERIFY(plan.project->saveProjectFile(path));
        QCOMPARE(plan.reloaded(path), edited);

        undoStack()->undo();
        // This compares the block's selection in memory; the next line compares the file. For the
        // rows with a named selection it also shows that the block follows that selection again.
        QCOMPARE(block->rack()->selection(), rackBefore);
        QCOMPARE(plan.saved(), before);
        for (CFixture *fixture : qAsConst(zoned))
            QVERIFY(plan.lit(fixture));
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
        for (CFixture *fixture : moved)
            QVERIFY(!plan.lit(fixture));
    }

    // DALI gears are on the plan and in the list after the patch's
    // fixtures; a DALI group's row on the Dali tab selects its gears.
    void daliGearsOnPlanAndInList()
    {
        const QList<CDaliFixture *> gears = plan.addGears(3, true);
        QCOMPARE(plan.editor->canvas()->fixtureItems().size(), 15);
        QCOMPARE(view2dtest::listRowCount(plan.editor), 15);
        QCOMPARE(view2dtest::listObject(plan.editor, 12), static_cast<void *>(gears.at(0)));
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::DaliTab);
        QWidgetFixtureList *list = plan.editor->fixtureList();
        // The Dali tab has its own group view, model and proxy in the fixture list. The row
        // helpers of view2dtest work on the other view, so they are not used here.
        QCOMPARE(list->daliGroupsModel->rowCount(), 1);
        list->daliGroupsView->selectionModel()->select(
            list->daliGroupsProxy->mapFromSource(list->daliGroupsModel->index(0, 0)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The group holds the first two of the three gears. The third is there to show that a
        // group's row does not select gears outside it, which the loop below checks beam by beam.
        QCOMPARE(plan.project->getDaliSelection().count(),
                 gears.at(0)->getBeams().size() + gears.at(1)->getBeams().size());
        for (QView2DItemFixture *item : plan.editor->canvas()->fixtureItems()) {
            const bool member = item->fixture() == gears.at(0) || item->fixture() == gears.at(1);
            for (QView2DItemFixtureBeam *beam : item->beamItems())
                QCOMPARE(beam->isSelected(), member);
        }
    }

    // Duplicating and deleting DMX fixtures and DALI gears together is one
    // undo step; DALI copies take the next free DALI index, without a bus
    // address. Deleting a gear takes it out of its group and of the DALI
    // blocks naming it; undo gives everything back, the file exactly.
    void daliCopyAndDelete_data()
    {
        // The mixed rows send DMX fixtures and DALI gears through the same call. They are what
        // shows that the two kinds share one undo step, although the project keeps them in
        // separate lists.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("withDmx");
        QTest::newRow("duplicate gears") << "duplicate" << false;
        QTest::newRow("duplicate mixed") << "duplicate" << true;
        QTest::newRow("delete gears") << "delete" << false;
        QTest::newRow("delete mixed") << "delete" << true;
    }
    void daliCopyAndDelete()
    {
        QFETCH(QString, edit);
        QFETCH(bool, withDmx);
        const QList<CDaliFixture *> gears = plan.addGears(4, true);
        // A DALI block sending to gear 1, the group, gear 3 and gear 2.
        CSceneArchi *scene = plan.editor->targetScene();
        QVERIFY(scene);
        // The order of picking becomes the order of the targets, so the block first sends to gears
        // 0, 2 and 1 of this list. This order is what later lets the test see which targets are
        // left.
        plan.pick({gears.at(0), gears.at(2), gears.at(1)});
        emit plan.editor->canvas()->dropEffect(nullptr, -10, 0);
        auto *rack = dynamic_cast<CBlockRackWithDALI *>(
            static_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0))->rack());
        QVERIFY(rack);
        QCOMPARE(rack->targets().size(), 3);
        QList<sDaliTarget> targets = rack->targets();
        // A target of kind 2 names a group. Put in at place 1, it makes the list read gear 0,
        // group, gear 2, gear 1, so the targets to be deleted stand at both ends with survivors
        // between them.
        sDaliTarget group(2, 0, 0);
        group.setGroup(plan.project->getDaliGroups().first());
        targets.insert(1, group);
        rack->setTargets(targets);
        // The drop and the group target are preparation. From here the stack is empty, and the
        // file saved next is the one that undo has to give back.
        clearUndoStack();
        const QByteArray before = plan.saved();

        QList<CFixture *> chosen = {gears.at(0), gears.at(1)};
        if (withDmx)
            chosen << plan.project->getFixtures()->at(0) << plan.project->getFixtures()->at(5);
        plan.pick(chosen);
        if (edit == QLatin1String("duplicate"))
            plan.editor->duplicateFixtures();
        else
            plan.editor->deleteFixtures(false);
        QCOMPARE(undoStack()->count(), 1);
        const QList<CDaliFixture *> now = plan.project->getDaliFixtures();
        if (edit == QLatin1String("duplicate")) {
            QCOMPARE(now.size(), 6);
            QCOMPARE(plan.project->getNumberOfFixtures(), withDmx ? 14 : 12);
            // From the number of patched fixtures + 1 on, among DALI gears
            // only.
            QCOMPARE(now.at(4)->getIndex(), quint32(13));
            // The numbers start at 12 + 1 = 13 in the mixed row as well, even though two DMX
            // copies made in the same step bring the patch to 14 fixtures.
            QCOMPARE(now.at(5)->getIndex(), quint32(14));
            QCOMPARE(int(now.at(4)->getAddress()->getAddress()), 0);
            QCOMPARE(plan.project->getDaliSelection().count(),
                     now.at(4)->getBeams().size() + now.at(5)->getBeams().size());
            // The canvas shows 12 fixtures and 4 gears before the edit. Two gear copies make 18
            // items, and two more DMX copies in the mixed row make 20.
            QCOMPARE(plan.editor->canvas()->fixtureItems().size(), withDmx ? 20 : 18);
        } else {
            // The gears left keep their order. Their group loses both its members but stays in the
            // project, and the block's four targets shrink to the group and gear 2, in that order.
            QCOMPARE(now, (QList<CDaliFixture *>{gears.at(2), gears.at(3)}));
            QCOMPARE(plan.project->getNumberOfFixtures(), withDmx ? 10 : 12);
            QVERIFY(plan.project->getDaliGroups().first()->getMembers().isEmpty());
            QCOMPARE(rack->targets().size(), 2);
            QCOMPARE(rack->targets().at(0).kind, 2);
            QCOMPARE(rack->targets().at(1).fixtureObject(), static_cast<CFixture *>(gears.at(2)));
        }
        const QByteArray edited = plan.saved();
        QVERIFY(edited != before);
        undoStack()->undo();
        // The lists hold pointers, so undo must bring back the same gear objects in their old
        // places, not new gears with equal values.
        QCOMPARE(plan.project->getDaliFixtures(), gears);
        QCOMPARE(plan.saved(), before);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
        const QString path = plan.folder.filePath(QStringLiteral("dali.arc2"));
        QVERIFY(plan.project->saveProjectFile(path));
        QCOMPARE(plan.reloaded(path), edited);
    }

    // Dali tab: "Add" makes a group of the selected gears, or adds them to
    // the selected group; "Delete" removes selected groups, or takes the
    // selected gears out of theirs. Each one undo step.
    void daliGroupsAddAndDelete_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("new group") << "new";
        QTest::newRow("add to group") << "add";
        QTest::newRow("delete group") << "delete";
        QTest::newRow("gear out of group") << "out";
    }
    void daliGroupsAddAndDelete()
    {
        QFETCH(QString, edit);
        // The suggested name is accepted as it is, which lets the test check the suggestion
        // itself: with "Pair" already there, the new group is to be called "Group 2".
        plan.editor->setNameAsker([](const QString &, const QString &initial) { return initial; });
        const QList<CDaliFixture *> gears = plan.addGears(4, true);
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::DaliTab);
        clearUndoStack();
        const QByteArray before = plan.saved();
        QWidgetFixtureList *list = plan.editor->fixtureList();
        CDaliGroup *pair = plan.project->getDaliGroups().first();
        // Row 0 is the group "Pair", and its members are child rows. For "out" the index is moved
        // on to child 1, the second gear, so the first one is what remains in the group.
        QModelIndex row = list->daliGroupsModel->index(0, 0);
        if (edit == QLatin1String("out"))
            row = list->daliGroupsModel->index(1, 0, row);
        // For "new" nothing is selected in the group list. That is the difference between the two
        // uses of "Add": with a group's row selected the gears join that group, without one they
        // form a new group.
        if (edit != QLatin1String("new"))
            list->daliGroupsView->selectionModel()->select(list->daliGroupsProxy->mapFromSource(row),
                                                           QItemSelectionModel::ClearAndSelect
                                                               | QItemSelectionModel::Rows);
        // The beams are marked without the clearing and the signal of plan.pick. In the "add" row,
        // gears already selected through the group's row may thus stay selected, and the expected
        // members are still the four gears in order, once each.
        if (edit == QLatin1String("new") || edit == QLatin1String("add")) {
            // The gears picked on the canvas (the list keeps its row).
            for (QView2DItemFixture *item : plan.editor->canvas()->fixtureItems())
                if (item->fixture() == gears.at(2) || item->fixture() == gears.at(3))
                    for (QView2DItemFixtureBeam *beam : item->beamItems())
                        beam->setSelected(true);
            plan.editor->listAction(QFixtureView::DaliTab, 0)->trigger();
        } else {
            plan.editor->listAction(QFixtureView::DaliTab, 1)->trigger();
        }
        QCOMPARE(undoStack()->count(), 1);
        const QList<CDaliGroup *> groups = plan.project->getDaliGroups();
        if (edit == QLatin1String("new")) {
            QCOMPARE(groups.size(), 2);
            QCOMPARE(groups.at(1)->getName(), QStringLiteral("Group 2"));
            QCOMPARE(groups.at(1)->getMembers(), (QList<CDaliFixture *>{gears.at(2), gears.at(3)}));
        } else if (edit == QLatin1String("add")) {
            QCOMPARE(pair->getMembers(), gears);
        } else if (edit == QLatin1String("delete")) {
            QVERIFY(groups.isEmpty());
        } else {
            QCOMPARE(pair->getMembers(), (QList<CDaliFixture *>{gears.at(0)}));
        }
        // The list has to follow the project: the model's top rows are its groups, whichever of
        // the four edits was made.
        QCOMPARE(list->daliGroupsModel->rowCount(), groups.size());
        const QByteArray edited = plan.saved();
        undoStack()->undo();
        QCOMPARE(plan.saved(), before);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
    }

    // A DALI tile on the plan: one gear target per selected DALI gear, a
    // one-tick block; without DALI gears nothing is added.
    void daliBlockTargetsSelectedGears_data()
    {
        // The row without gears still selects a DMX fixture. It shows that a selection alone is
        // not enough for a DALI block: there have to be gears in it.
        QTest::addColumn<int>("gearsPicked");
        QTest::addColumn<bool>("withDmx");
        QTest::newRow("two gears and a DMX fixture") << 2 << true;
        QTest::newRow("one gear") << 1 << false;
        QTest::newRow("DMX only") << 0 << true;
    }
    void daliBlockTargetsSelectedGears()
    {
        QFETCH(int, gearsPicked);
        QFETCH(bool, withDmx);
        const QList<CDaliFixture *> gears = plan.addGears(3);
        CSceneArchi *scene = plan.editor->targetScene();
        // Kept so that the row without gears can show that not even an empty time line was added.
        const int lines = scene->timeLineCount();
        QList<CFixture *> chosen;
        for (int i = 0; i < gearsPicked; ++i)
            chosen << gears.at(i);
        if (withDmx)
            chosen << plan.project->getFixtures()->at(2);
        plan.pick(chosen);
        clearUndoStack();
        const QByteArray before = plan.saved();
        emit plan.editor->canvas()->dropEffect(nullptr, -10, 0);
        // With no gear to send to, the drop must leave no trace: no undo step, no time line and
        // the same file. There is nothing to undo, so the test ends here.
        if (gearsPicked == 0) {
            QCOMPARE(undoStack()->count(), 0);
            QCOMPARE(scene->timeLineCount(), lines);
            QCOMPARE(plan.saved(), before);
            return;
        }
        QCOMPARE(undoStack()->count(), 1);
        auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0));
        auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
        QVERIFY(rack);
        QCOMPARE(rack->targets().size(), gearsPicked);
        // Kind 1 names a single gear. The targets follow the order of picking, and the DMX fixture
        // picked along with the gears does not get one.
        for (int i = 0; i < gearsPicked; ++i) {
            QCOMPARE(rack->targets().at(i).kind, 1);
            QCOMPARE(rack->targets().at(i).fixtureObject(), static_cast<CFixture *>(gears.at(i)));
        }
        // One tick of the engine is 40 milliseconds here.
        QCOMPARE(block->duration().totalMsecs(), 40);
        const QByteArray edited = plan.saved();
        undoStack()->undo();
        QCOMPARE(plan.saved(), before);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
    }

    // Mappings tab: outlines drawn become mapping items of the current
    // zone; "Rename", "Lock/unlock" and "Delete" act on the selected ones,
    // each one step. Deleting puts nothing of the mapping-effect block drawn
    // on it away: undo gives the item back at its place and to the block.
    void mappingActionsAreOneStepEach_data()
    {
        // The numbers are rows of the mapping list, which are also the places of the three items
        // made below. The effect block is drawn on item 1, so the two delete rows cover both
        // cases: the block's item goes, or it stays while its neighbours go.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("rename") << "rename" << QList<int>{1};
        QTest::newRow("lock two") << "lock" << QList<int>{0, 2};
        QTest::newRow("delete middle") << "delete" << QList<int>{1};
        QTest::newRow("delete first and last") << "delete" << QList<int>{0, 2};
    }
    void mappingActionsAreOneStepEach()
    {
        QFETCH(QString, edit);
        QFETCH(QList<int>, chosen);
        auto *show = dynamic_cast<CShowWithScene *>(plan.project);
        // The answer has blanks around and between the words, so the rename also checks that the
        // name is simplified, to "Back wall".
        plan.editor->setNameAsker([](const QString &, const QString &) { return QStringLiteral("  Back   wall "); });
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::MappingsTab);
        clearUndoStack();
        // The same rectangular path is sent in all three rounds. What makes the items differ in
        // name and kind is the tool mode that is set before the signal.
        const QList<QView2DWidget::ToolsMode> tools = {QView2DWidget::ModeMappingRect, QView2DWidget::ModeMappingCircle,
                                                       QView2DWidget::ModeMappingPolygon};
        for (int i = 0; i < 3; ++i) {
            plan.editor->canvas()->setToolsMode(tools.at(i));
            QPainterPath drawn;
            // The outlines stand 150 apart, so the middle one starts at 100 + 150 = 250. That is
            // the position checked for item 1 below.
            drawn.addRect(100 + 150 * i, 600, 120, 80);
            QPoint unused;
            emit plan.editor->canvas()->mappingAdded(drawn, unused);
        }
        QCOMPARE(undoStack()->count(), 3);
        const QList<CMappingItem *> items = show->getMappingItems();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0)->getName(), QStringLiteral("Rectangle#1"));
        QCOMPARE(items.at(1)->getName(), QStringLiteral("Circle#2"));
        QCOMPARE(items.at(2)->getKind(), 2);
        QCOMPARE(items.at(1)->getPosition(), QPoint(250, 600));
        QCOMPARE(items.at(1)->getArea(), plan.window->currentArea());
        QCOMPARE(plan.editor->canvas()->mappingItems().size(), 3);
        QCOMPARE(view2dtest::listRowCount(plan.editor), 3);
        // A mapping effect drawn on the middle item.
        const CEffectCatalogue mappingEffects = effectsOfCategory(effectCatalogue(), 3);
        // The first effect of the list is used right after this, which an empty catalogue could
        // not give.
        QVERIFY(!mappingEffects.isEmpty());
        CSceneArchi *scene = plan.editor->targetScene();
        plan.editor->addEffect(scene, plan.editor->canvas()->mappingItems().at(1), mappingEffects.first().kindId, 3);
        auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0));
        QCOMPARE(block->rack()->mappingItem(), items.at(1));
        // The three outlines and the effect added steps of their own. They are dropped so that the
        // one step counted later is the action under test.
        clearUndoStack();
        const QByteArray before = plan.saved();

        view2dtest::clearListSelection(plan.editor);
        for (int i : chosen)
            view2dtest::selectListRow(plan.editor, i);
        QCOMPARE(plan.editor->canvas()->selectedMappings().size(), chosen.size());
        // Places of the list's actions on the Mappings tab: 0 is "Rename", 1 is "Lock/unlock" and
        // 2 is "Delete".
        const int action = edit == QLatin1String("rename") ? 0 : edit == QLatin1String("lock") ? 1 : 2;
        plan.editor->listAction(QFixtureView::MappingsTab, action)->trigger();
        QCOMPARE(undoStack()->count(), 1);
        if (edit == QLatin1String("rename")) {
            QCOMPARE(items.at(1)->getName(), QStringLiteral("Back wall"));
        } else if (edit == QLatin1String("lock")) {
            for (int i = 0; i < 3; ++i)
                QCOMPARE(items.at(i)->isLocked(), chosen.contains(i));
        } else {
            QCOMPARE(show->getMappingItems().size(), 3 - chosen.size());
            QCOMPARE(plan.editor->canvas()->mappingItems().size(), 3 - chosen.size());
            // A block must not go on pointing to an item that has left the show. Deleting item 1
            // clears the block's link, while deleting items 0 and 2 leaves it as it was.
            QCOMPARE(block->rack()->mappingItem(), chosen.contains(1) ? nullptr : items.at(1));
        }
        const QByteArray edited = plan.saved();
        QVERIFY(edited != before);
        undoStack()->undo();
        // The same item objects have to come back in the same order, which matters because the
        // block links to its item by pointer.
        QCOMPARE(show->getMappingItems(), items);
        QCOMPARE(block->rack()->mappingItem(), items.at(1));
        QCOMPARE(plan.saved(), before);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
        const QString path = plan.folder.filePath(QStringLiteral("mappings.arc2"));
        QVERIFY(plan.project->saveProjectFile(path));
        QCOMPARE(plan.reloaded(path), edited);
    }

    // Canvas "Duplicate": copies beside their sources named "name (n)",
    // selected, one step; a duplicate past the frame limit adds nothing.
    void frameDuplicate_data()
    {
        // The limit is 50 frames. Starting from 48, two copies just fit and three would make 51,
        // so the last two rows lie on either side of it.
        QTest::addColumn<int>("held");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<bool>("added");
        QTest::newRow("one") << 3 << QList<int>{1} << true;
        QTest::newRow("two") << 3 << QList<int>{0, 2} << true;
        QTest::newRow("up to the limit") << 48 << QList<int>{0, 1} << true;
        QTest::newRow("past the limit") << 48 << QList<int>{0, 1, 2} << false;
    }
    void frameDuplicate()
    {
        QFETCH(int, held);
        QFETCH(QList<int>, chosen);
        QFETCH(bool, added);
        auto *show = dynamic_cast<CShowWithScene *>(plan.project);
        {
            QTimerLocker lock(QStringLiteral("fixture view test"));
            QList<C2DFrameItem *> frames;
            for (int i = 0; i < held; ++i) {
                C2DFrameItemSettings settings;
                settings.name = QStringLiteral("Wall");
                QPainterPath box;
                box.addRect(0, 0, 40, 20);
                frames.append(new C2DFrameItem(box, 0, settings));
                // Leaves a gap in the numbering: frame 0 is "Wall", frame 1 is "Wall (3)", frame 2
                // is "Wall (4)", and so on. The number 2 is free, so the first copy can show that
                // the lowest free number is taken and not the one after the highest.
                frames.last()->setDisplayedName(i == 0 ? QStringLiteral("Wall") : QStringLiteral("Wall (%1)").arg(i + 2));
                frames.last()->setPosition(QPointF(10 * i, 5));
            }
            show->addFrames(frames);
        }
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::CanvasTab);
        clearUndoStack();
        const QByteArray before = plan.saved();
        view2dtest::clearListSelection(plan.editor);
        for (int i : chosen)
            view2dtest::selectListRow(plan.editor, i);
        plan.editor->listAction(QFixtureView::CanvasTab, 0)->trigger();
        // Past the limit it is all or nothing: there is room for two more frames, but a request
        // for three adds none, and no undo step either.
        if (!added) {
            QCOMPARE(undoStack()->count(), 0);
            QCOMPARE(show->getFrames().size(), held);
            QCOMPARE(plan.saved(), before);
            return;
        }
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(show->getFrames().size(), held + chosen.size());
        QCOMPARE(plan.editor->canvas()->frameItems().size(), held + chosen.size());
        // "Wall" and "Wall (3)", "Wall (4)" ... are shown: the first copy
        // is "Wall (2)", the next one the first number no frame shows.
        QCOMPARE(show->getFrames().at(held)->displayedName(), QStringLiteral("Wall (2)"));
        // With 3 frames held, the numbers 3 and 4 are taken and 2 has gone to the first copy, so
        // the second becomes "Wall (5)", which is 3 + 2. With 48 held, the last is "Wall (49)" and
        // the second copy is "Wall (50)".
        if (chosen.size() > 1)
            QCOMPARE(show->getFrames().at(held + 1)->displayedName(), QStringLiteral("Wall (%1)").arg(held + 2));
        for (int i = 0; i < chosen.size(); ++i) {
            // Copies are added behind the frames already there, in the order of their sources, so
            // copy i is found at held + i.
            C2DFrameItem *copy = show->getFrames().at(held + i);
            QCOMPARE(copy->position(), show->getFrames().at(chosen.at(i))->position() + QPointF(20, 20));
        }
        QCOMPARE(plan.editor->canvas()->selectedFrames().size(), chosen.size());
        const QByteArray edited = plan.saved();
        undoStack()->undo();
        QCOMPARE(plan.saved(), before);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
    }

    // Each arrange, distribute and align tool is one undo step: the first
    // undo puts the fixtures back where they were, on the plan and in the
    // file, and redo moves them again.
    void alignToolsAreOneUndoStep_data()
    {
        // The row name is the text of the menu entry, and the test uses that same text to find the
        // tool. A new tool can be covered by adding its text here.
        QTest::addColumn<QString>("tool");
        for (const char *tool : {"Auto H line", "Auto V line", "Auto circle", "Auto matrix", "Distribute vertically",
                                 "Distribute horizontally", "Align top", "Align bottom", "Align left", "Align right",
                                 "Align center vertically", "Align center horizontally"})
            QTest::newRow(tool) << QString::fromLatin1(tool);
    }
    void alignToolsAreOneUndoStep()
    {
        QFETCH(QString, tool);
        const QList<CFixture *> chosen = pickSpreadFixtures();
        QAction *action = toolMenuEntry(tool);
        QVERIFY(action);
        const auto positions = [&chosen] { return positionsOf(chosen); };
        auto shown = [this, &chosen] {
            // Lists the positions of the canvas items in the order of the chosen fixtures, so that
            // it can be compared directly with the positions in the show.
            QList<QPoint> list;
            for (CFixture *fixture : chosen)
                for (QView2DItemFixture *item : plan.editor->canvas()->fixtureItems())
                    if (item->fixture() == fixture)
                        list << item->position();
            return list;
        };
        const QList<QPoint> before = positions();
        const QByteArray file = plan.saved();
        // Cleared after the preparation, so the single step counted next is the tool's, and so
        // that an empty stack after undo proves that there was no second one.
        clearUndoStack();
        action->trigger();
        QCOMPARE(undoStack()->count(), 1);
        const QList<QPoint> after = positions();
        // A tool that left the fixtures alone would make the undo check below succeed without
        // proving anything, so the test insists on a move first.
        QVERIFY2(after != before, "the tool moved nothing");
        QCOMPARE(shown(), after);
        const QByteArray moved = plan.saved();
        // Undo and redo go through the window's own actions here, the way a user reaches them, and
        // not straight to the stack.
        plan.window->undoAction()->trigger();
        QCOMPARE(positions(), before);
        QCOMPARE(shown(), before);
        QCOMPARE(plan.saved(), file);
        QVERIFY(!undoStack()->canUndo());
        plan.window->redoAction()->trigger();
        QCOMPARE(positions(), after);
        QCOMPARE(shown(), after);
        QCOMPARE(plan.saved(), moved);
    }

    // A tool that finds the fixtures where it would put them (the same
    // tool again) moves nothing and adds no undo step: the one Undo still
    // puts them back where they were before the first.
    void alignToolThatMovesNothingAddsNoStep_data()
    {
        QTest::addColumn<QString>("tool");
        for (const char *tool : {"Auto H line", "Distribute horizontally", "Align top", "Align left"})
            QTest::newRow(tool) << QString::fromLatin1(tool);
    }
    void alignToolThatMovesNothingAddsNoStep()
    {
        QFETCH(QString, tool);
        const QList<CFixture *> chosen = pickSpreadFixtures();
        QAction *action = toolMenuEntry(tool);
        QVERIFY(action);
        const auto positions = [&chosen] { return positionsOf(chosen); };
        const QList<QPoint> before = positions();
        const QByteArray file = plan.saved();
        clearUndoStack();
        action->trigger();
        QCOMPARE(undoStack()->count(), 1);
        const QList<QPoint> after = positions();
        QVERIFY2(after != before, "the tool moved nothing");
        // The second run finds the fixtures already where the tool puts them. If it added an empty
        // step, one undo would seem to do nothing, and the checks after the undo below would fail.
        action->trigger();
        QCOMPARE(positions(), after);
        QCOMPARE(undoStack()->count(), 1);
        plan.window->undoAction()->trigger();
        QCOMPARE(positions(), before);
        QCOMPARE(plan.saved(), file);
        QVERIFY(!undoStack()->canUndo());
    }

    // "Custom matrix": the selected fixtures go to the grid cells the user
    // chose, from the selection's top-left corner, one undo step; a
    // cancelled dialog or too few cells move nothing.
    void customMatrixPlacesSelectedFixtures_data()
    {
        // A cell is given as column and row, both counted from 0. An empty list is the answer of a
        // cancelled dialog, and two cells for four fixtures is the case of too little room.
        QTest::addColumn<QList<QPoint>>("cells");
        QTest::addColumn<bool>("moves");
        QTest::newRow("two by two") << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}} << true;
        QTest::newRow("one column") << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}} << true;
        QTest::newRow("cancelled") << QList<QPoint>{} << false;
        QTest::newRow("too few cells") << QList<QPoint>{{0, 0}, {1, 0}} << false;
    }
    void customMatrixPlacesSelectedFixtures()
    {
        QFETCH(QList<QPoint>, cells);
        QFETCH(bool, moves);
        // Stands in for the dialog. The cells are captured by value, so the answer stays valid for
        // as long as the editor keeps the function.
        plan.editor->setMatrixAsker([cells](int) { return cells; });
        QList<CFixture *> chosen;
        // The order is mixed on purpose: the first fixture picked takes the first cell and so on,
        // so fixture 5 goes to cell 0 and fixture 1 to cell 1, whatever their places in the patch.
        for (int i : {5, 1, 8, 3})
            chosen << plan.project->getFixtures()->at(i);
        plan.pick(chosen);
        QList<QView2DItemFixture *> items;
        for (CFixture *fixture : chosen)
            for (QView2DItemFixture *item : plan.editor->canvas()->fixtureItems())
                if (item->fixture() == fixture)
                    items << item;
        // A missing item would go unnoticed otherwise, and the first item sets the size of the
        // grid.
        QCOMPARE(items.size(), 4);
        // The corner of the selection and the size of the first item are read before the tool
        // runs. Afterwards the fixtures have moved, and the selection's rectangle with them.
        const QPoint origin = plan.editor->canvas()->selectionRect().topLeft();
        const QRect first = items.first()->shape().boundingRect().toAlignedRect();
        QList<QPoint> before;
        for (CFixture *fixture : chosen)
            before << fixture->getPosition();
        clearUndoStack();
        QAction *matrix = toolMenuEntry(QStringLiteral("Custom matrix"));
        QVERIFY(matrix);
        matrix->trigger();
        if (!moves) {
            QCOMPARE(undoStack()->count(), 0);
            for (int i = 0; i < chosen.size(); ++i)
                QCOMPARE(chosen.at(i)->getPosition(), before.at(i));
            return;
        }
        QCOMPARE(undoStack()->count(), 1);
        for (int i = 0; i < chosen.size(); ++i) {
            // All columns and rows are as wide and high as the first item, plus a gap of 10. For
            // an item of 50 by 30, cell (1, 1) would lie 60 to the right of the origin and 40
            // below it.
            const QPoint expected = origin + QPoint(cells.at(i).x() * (first.width() + 10),
                                                   cells.at(i).y() * (first.height() + 10));
            QCOMPARE(chosen.at(i)->getPosition(), expected);
        }
        undoStack()->undo();
        for (int i = 0; i < chosen.size(); ++i)
            QCOMPARE(chosen.at(i)->getPosition(), before.at(i));
    }

    // Right click on the plan: the menu of the tab, for the item under the
    // point (selected first) or for empty space; none on the Dali tab.
    void contextMenuOfTab_data()
    {
        // An empty list of entries means that no menu at all is expected, which the test checks as
        // a null pointer.
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("onItem");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("builder, fixture")
            << int(QFixtureView::BuilderTab) << true
            << QStringList{"Duplicate", "Delete", "Remove from current Zone", "Set Zone"};
        QTest::newRow("builder, empty space")
            << int(QFixtureView::BuilderTab) << false
            << QStringList{"Grid", "Show fixture address", "Snap to grid", "", "Edit background"};
        QTest::newRow("selections, fixture")
            << int(QFixtureView::SelectionsTab) << true
            << QStringList{"Create selection", "Add to...", "Remove from...", "Update..."};
        QTest::newRow("selections, empty space") << int(QFixtureView::SelectionsTab) << false << QStringList{};
        QTest::newRow("dali, fixture") << int(QFixtureView::DaliTab) << true << QStringList{};
    }
    void contextMenuOfTab()
    {
        QFETCH(int, tab);
        QFETCH(bool, onItem);
        QFETCH(QStringList, entries);
        plan.editor->tabBar()->setCurrentIndex(tab);
        QView2DWidgetTrovaPro2 *canvas = plan.editor->canvas();
        // The canvas gets a fixed size and fits the plan into it before any point is worked out,
        // because the mapping from plan to widget depends on both.
        canvas->resize(900, 600);
        canvas->fitToView();
        QView2DItemFixture *target = canvas->fixtureItems().at(4);
        const QPoint at = onItem ? canvas->viewTransform().map(target->shape().boundingRect().center()).toPoint()
                                 : QPoint(2, 2);
        QMenu *menu = plan.editor->contextMenuAt(at);
        // The test ends here for these rows, since there is no menu whose texts could be read.
        if (entries.isEmpty()) {
            QVERIFY(!menu);
            return;
        }
        QVERIFY(menu);
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, entries);
        // A right click on an item that was not selected selects it first, so that the entries of
        // the menu act on the item under the pointer.
        if (onItem)
            QVERIFY(target->isSelected());
    }

    // The builder menu's zone entries follow the selected fixtures: a
    // fixture of the first zone can go to the second, not be removed from
    // its zone; one of the second zone can be removed from it.
    void builderMenuZoneEntries_data()
    {
        QTest::addColumn<bool>("inSecond");
        QTest::newRow("first zone") << false;
        QTest::newRow("second zone") << true;
    }
    void builderMenuZoneEntries()
    {
        QFETCH(bool, inSecond);
        plan.window->addArea();
        CArea *second = plan.project->getArea(1);
        plan.window->zoneBar()->setCurrentArea(plan.project->getArea(0));
        plan.editor->updateView();
        CFixture *fixture = plan.project->getFixtures()->at(4);
        // The fixture is moved through the editor, so the canvas may build its items again. This
        // is why its item is searched for only after this step.
        if (inSecond) {
            plan.pick({fixture});
            plan.editor->setZoneOfSelection(second);
        }
        QView2DWidgetTrovaPro2 *canvas = plan.editor->canvas();
        canvas->resize(900, 600);
        canvas->fitToView();
        // With the selection cleared, it is the call for the menu that has to select the fixture
        // under the point, and the state of the zone entries then follows from that fixture.
        canvas->clearSelection();
        QView2DItemFixture *target = nullptr;
        for (QView2DItemFixture *item : canvas->fixtureItems())
            if (item->fixture() == fixture)
                target = item;
        QVERIFY(target);
        QMenu *menu = plan.editor->contextMenuAt(
            canvas->viewTransform().map(target->shape().boundingRect().center()).toPoint());
        QVERIFY(menu);
        // Entry 2 of the Builder menu is "Remove from current Zone". It is enabled only for a
        // fixture of the second zone; one in the first zone has nowhere to be removed to.
        QCOMPARE(menu->actions().at(2)->isEnabled(), inSecond);
        // The project has two zones but the menu has a single entry, the second zone. It is
        // disabled when the fixture is already there.
        QCOMPARE(plan.editor->zoneMenu()->actions().size(), 1);
        QCOMPARE(plan.editor->zoneMenu()->actions().first()->isEnabled(), !inSecond);
        // "Remove from current Zone" or the zone entry: one step each.
        clearUndoStack();
        if (inSecond)
            menu->actions().at(2)->trigger();
        else
            plan.editor->zoneMenu()->actions().first()->trigger();
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(fixture->getArea(), inSecond ? plan.project->getArea(0) : second);
    }

    // The Selections menu: "Create selection" names the selected beams;
    // "Add to...", "Remove from..." and "Update..." edit the chosen named
    // selection, each one step.
    void selectionMenuEdits_data()
    {
        // The named selection starts with 2 beams, and one fixture with one beam is picked for the
        // edit. Adding gives 3, removing a member gives 1, and updating replaces the content with
        // the single picked beam, which gives 1 as well.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("countAfter");
        QTest::newRow("add to") << "add" << 3;
        QTest::newRow("remove from") << "remove" << 1;
        QTest::newRow("update") << "update" << 1;
    }
    void selectionMenuEdits()
    {
        QFETCH(QString, entry);
        QFETCH(int, countAfter);
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::SelectionsTab);
        QView2DWidgetTrovaPro2 *canvas = plan.editor->canvas();
        canvas->resize(900, 600);
        canvas->fitToView();
        // Fixtures 1 and 3 (wash lights: one beam each) make "Selection 1".
        QList<CFixture *> first = {plan.project->getFixtures()->at(1), plan.project->getFixtures()->at(3)};
        plan.pick(first);
        QMenu *menu = nullptr;
        auto menuOn = [&](CFixture *fixture) {
            for (QView2DItemFixture *item : canvas->fixtureItems())
                if (item->fixture() == fixture)
                    return plan.editor->contextMenuAt(
                        canvas->viewTransform().map(item->shape().boundingRect().center()).toPoint());
            // The return type of the lambda is deduced, so both of its returns have to be a QMenu
            // pointer. A bare nullptr would have a type of its own and not compile.
            return static_cast<QMenu *>(nullptr);
        };
        menu = menuOn(first.first());
        QVERIFY(menu);
        menu->actions().first()->trigger();
        QCOMPARE(plan.project->getNumberOfBeamSelections(), 1);
        CFixtureBeamSelectionsShowArchi *named = plan.project->getBeamSelection(0);
        QCOMPARE(named->getName(), QStringLiteral("Selection 1"));
        QCOMPARE(named->count(), 2);
        clearUndoStack();
        const QByteArray before = plan.saved();
        CFixture *other = plan.project->getFixtures()->at(5);
        // For "remove" the fixture has to be one that the named selection holds; for the other two
        // it is one from outside, so that the edit really changes something.
        if (entry == QLatin1String("remove"))
            plan.pick({first.last()});
        else
            plan.pick({other});
        menu = menuOn(entry == QLatin1String("remove") ? first.last() : other);
        QVERIFY(menu);
        // The entries are taken by their place in the Selections menu: 0 creates a selection, 1
        // adds, 2 removes and 3 updates. The last three open a submenu that lists the named
        // selections, here the one made above.
        QMenu *sub = menu->actions().at(entry == QLatin1String("add") ? 1 : entry == QLatin1String("remove") ? 2 : 3)->menu();
        QCOMPARE(sub->actions().size(), 1);
        QCOMPARE(sub->actions().first()->text(), QStringLiteral("Selection 1"));
        sub->actions().first()->trigger();
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(named->count(), countAfter);
        // For "update" the count of 1 alone would also fit a selection that had merely lost a
        // beam, so the test also asks whether the new beam is in it.
        if (entry == QLatin1String("update"))
            QVERIFY(named->contains(other->getBeams().first()));
        undoStack()->undo();
        QCOMPARE(plan.saved(), before);
    }

    // The Canvas tab's menu on a single polygon frame offers "Add point" on
    // an edge and "Remove point" on a corner; the edit is one undo step
    // that undo takes back exactly. Other frames offer neither.
    void polygonFramePointEdits_data()
    {
        // Kind 2 is a polygon and kind 0 a rectangle. Both get the same outline below, so the
        // point entries can be seen to depend on the frame's kind and not on its shape.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("onCorner");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("polygon, edge") << 2 << false << QStringList{"Duplicate", "Delete", "", "Add point"};
        QTest::newRow("polygon, corner") << 2 << true
                                         << QStringList{"Duplicate", "Delete", "", "Remove point", "Add point"};
        QTest::newRow("rectangle") << 0 << false << QStringList{"Duplicate", "Delete"};
    }
    void polygonFramePointEdits()
    {
        QFETCH(int, kind);
        QFETCH(bool, onCorner);
        QFETCH(QStringList, entries);
        auto *show = dynamic_cast<CShowWithScene *>(plan.project);
        C2DFrameItem *frame = nullptr;
        {
            QTimerLocker lock(QStringLiteral("fixture view test"));
            QPainterPath outline;
            outline.moveTo(0, 0);
            outline.lineTo(2000, 0);
            outline.lineTo(2000, 1000);
            outline.lineTo(0, 1000);
            outline.closeSubpath();
            C2DFrameItemSettings settings;
            settings.kind = kind;
            settings.size = QSize(2000, 1000);
            frame = new C2DFrameItem(outline, kind, settings);
            frame->setPosition(QPointF(0, 800));
            show->addFrame(frame);
        }
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::CanvasTab);
        QView2DWidgetTrovaPro2 *canvas = plan.editor->canvas();
        canvas->resize(900, 600);
        canvas->fitToView();
        clearUndoStack();
        const QByteArray before = plan.saved();
        // value(0) gives null when the canvas shows no frame, so a missing item ends in a failed
        // check and not in an access past the end of the list.
        QView2DItemFrame *item = canvas->frameItems().value(0);
        QVERIFY(item && item->frame() == frame);
        // The outline's bottom right corner, or the middle of its bottom edge.
        const QPoint planPoint = item->position() + (onCorner ? QPoint(2000, 1000) : QPoint(1000, 999));
        // The point on the edge is at (1000, 999) in a frame that is 1000 high, so it lies just
        // inside the outline. The plan point is mapped to the widget because the menu is asked for
        // in widget coordinates.
        QMenu *menu = plan.editor->contextMenuAt(canvas->viewTransform().map(QPointF(planPoint)).toPoint());
        QVERIFY(menu);
        QStringList texts;
        // Entries that are hidden are left out, since what counts is what the user would see in
        // the menu.
        for (QAction *action : menu->actions())
            if (action->isVisible())
                texts << action->text();
        QCOMPARE(texts, entries);
        // A rectangle has no point entries to trigger, so its row ends once the menu has been
        // compared.
        if (kind != 2)
            return;
        const int elements = frame->outline().elementCount();
        for (QAction *action : menu->actions())
            if (action->text() == (onCorner ? QLatin1String("Remove point") : QLatin1String("Add point")))
                action->trigger();
        QCOMPARE(undoStack()->count(), 1);
        // A new point on the edge adds exactly one element to the outline's path. Removing a
        // corner is checked through the saved file instead, as the next lines do for both cases.
        if (!onCorner)
            QCOMPARE(frame->outline().elementCount(), elements + 1);
        const QByteArray edited = plan.saved();
        QVERIFY(edited != before);
        undoStack()->undo();
        QCOMPARE(plan.saved(), before);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
    }

    // A mapping renamed or locked in the Mappings list: one undo step.
    void mappingRowEditsAreOneStep_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("rename") << true;
        QTest::newRow("lock") << false;
    }
    void mappingRowEditsAreOneStep()
    {
        QFETCH(bool, rename);
        auto *show = dynamic_cast<CShowWithScene *>(plan.project);
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::MappingsTab);
        plan.editor->canvas()->setToolsMode(QView2DWidget::ModeMappingRect);
        QPainterPath drawn;
        drawn.addRect(100, 600, 120, 80);
        QPoint unused;
        emit plan.editor->canvas()->mappingAdded(drawn, unused);
        CMappingItem *mapping = show->getMappingItems().value(0);
        QVERIFY(mapping);
        clearUndoStack();
        const QByteArray before = plan.saved();
        auto *model = qobject_cast<QStandardItemModel *>(view2dtest::listRows(plan.editor));
        QVERIFY(model);
        // Column 1 of the row is the name and column 0 has the check box for the lock. Changing
        // either model item stands for the user's edit in the list, and the blanks in the new name
        // are there to be simplified.
        if (rename)
            model->item(0, 1)->setText(QStringLiteral(" Stage  floor "));
        else
            model->item(0, 0)->setCheckState(Qt::Checked);
        QCOMPARE(undoStack()->count(), 1);
        // Each edit must leave the other property alone: the lock row still has the name given
        // when the outline was drawn, and the renamed mapping stays unlocked.
        QCOMPARE(mapping->getName(), rename ? QStringLiteral("Stage floor") : QStringLiteral("Rectangle#1"));
        QCOMPARE(mapping->isLocked(), !rename);
        undoStack()->undo();
        QCOMPARE(plan.saved(), before);
    }

    // The selection tools: the beams they select and the numbers the show
    // gets (selection order).
    void selectionTools_data()
    {
        // With a divisor, the beams whose place does not divide by it are selected. Pressing
        // "Select 1/2" once takes places 1, 3, 5 and so on; pressing it twice takes 1, 2, 4, 5, 7,
        // 8 and so on. A divisor of 0 marks the tools that do not skip beams.
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<int>("divisor");
        QTest::newRow("select all") << QStringList{"Select all"} << 0;
        QTest::newRow("select 1/2") << QStringList{"Select 1/2"} << 2;
        QTest::newRow("select 1/2 twice") << QStringList{"Select 1/2", "Select 1/2"} << 3;
        QTest::newRow("invert selection") << QStringList{"Invert Selection"} << 0;
        QTest::newRow("invert order") << QStringList{"Select all", "Invert Selection Order"} << 0;
    }
    void selectionTools()
    {
        QFETCH(QStringList, pressed);
        QFETCH(int, divisor);
        QView2DWidgetTrovaPro2 *canvas = plan.editor->canvas();
        // Fixture 0 picked first: "Invert Selection" leaves it out.
        plan.pick({plan.project->getFixtures()->at(0)});
        // Both lists are taken before a tool is pressed: the ordered beams for working out which
        // places are chosen, and the picked ones because the tools replace that selection.
        const QList<QView2DItemFixtureBeam *> all = canvas->orderedBeamItems(0);
        const QList<QView2DItemFixtureBeam *> picked = canvas->selectedBeams();
        for (const QString &text : pressed) {
            QAction *tool = toolMenuEntry(text);
            QVERIFY(tool);
            tool->trigger();
        }
        const CFixtureBeamSelections chosen = plan.project->getSelectedBeams();
        QList<QView2DItemFixtureBeam *> expected;
        for (int i = 0; i < all.size(); ++i) {
            // Three cases add a beam: everything after "Select all", the places left by the
            // divisor, and for "Invert Selection" what was not picked before. Inverting the order
            // starts with "Select all", so it falls under the first case.
            if (pressed.first() == QLatin1String("Select all") || (divisor && i % divisor != 0)
                || (pressed.first() == QLatin1String("Invert Selection") && !picked.contains(all.at(i))))
                expected.append(all.at(i));
        }
        QCOMPARE(chosen.count(), expected.size());
        if (pressed.last() == QLatin1String("Invert Selection Order")) {
            // The beam selected last comes first, numbered 1.
            const QList<QView2DItemFixtureBeam *> ordered = canvas->selectableBeamItems(6);
            // The order is turned round as a whole: the last of the selectable beams now leads the
            // show's selection, and the first one ends it.
            QCOMPARE(chosen.at(0).first, ordered.last()->beam());
            QCOMPARE(chosen.at(chosen.count() - 1).first, ordered.first()->beam());
            QCOMPARE(int(chosen.at(0).second), 1);
        } else if (divisor == 0) {
            // Without a divisor the numbers have to run from 1 upwards without a gap, as they do
            // for beams picked by hand.
            for (int n = 0; n < chosen.count(); ++n)
                QCOMPARE(int(chosen.at(n).second), n + 1);
        }
    }

    // On the Mappings tab a mapping-effect block shown in the properties
    // panel previews its frame on its outline while the scene's time lies
    // on the block, in any pass of a looping scene; any other outline shows
    // none.
    void mappingPreviewFollowsShownBlock_data()
    {
        // The two times stand for a moment on the block and one after it. The column with the
        // passes repeats them later in a looping scene, where the result has to be the same as in
        // the first pass.
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("sceneMsecs");
        QTest::addColumn<int>("passes"); // whole passes played before
        QTest::addColumn<bool>("preview");
        QTest::newRow("shown, on the block") << true << 1000 << 0 << true;
        QTest::newRow("shown, past the block") << true << 8000 << 0 << false;
        QTest::newRow("shown, on the block two passes on") << true << 1000 << 2 << true;
        QTest::newRow("shown, past the block a pass on") << true << 8000 << 1 << false;
        QTest::newRow("not shown") << false << 1000 << 0 << false;
    }
    void mappingPreviewFollowsShownBlock()
    {
        QFETCH(bool, shown);
        QFETCH(int, sceneMsecs);
        QFETCH(int, passes);
        QFETCH(bool, preview);
        auto *show = dynamic_cast<CShowWithScene *>(plan.project);
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::MappingsTab);
        plan.editor->canvas()->setToolsMode(QView2DWidget::ModeMappingRect);
        QPainterPath drawn;
        drawn.addRect(100, 600, 400, 300);
        QPoint unused;
        emit plan.editor->canvas()->mappingAdded(drawn, unused);
        QCOMPARE(show->getMappingItems().size(), 1);
        const CEffectCatalogue mappingEffects = effectsOfCategory(effectCatalogue(), 3);
        CSceneArchi *scene = plan.editor->targetScene();
        plan.editor->addEffect(scene, plan.editor->canvas()->mappingItems().first(), mappingEffects.first().kindId, 3);
        auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0));
        // Takes the place of the properties panel: it names the block as shown, or names none. The
        // block pointer and the flag are captured by value, since the editor calls the function
        // later, on its own updates.
        plan.editor->setPreviewBlocks([block, shown]() {
            return shown ? QList<CTimeLineBlockArchi *>{block} : QList<CTimeLineBlockArchi *>{};
        });
        {
            QTimerLocker lock(QStringLiteral("fixture view test"));
            // A looping scene's time counts on past its end.
            const int msecs = passes * scene->getDuration().totalMsecs() + sceneMsecs;
            // The time is split into seconds and milliseconds. In a scene of 10 seconds, two
            // passes plus 1000 milliseconds would be 21000, so 21 seconds and 0 milliseconds,
            // which is the same place in the scene as 1000 in the first pass.
            scene->setCurrentTime(KVLTime(0, msecs / 1000, msecs % 1000));
        }
        // What an outline without a preview shows.
        QView2DItemMapping *outline = plan.editor->canvas()->mappingItems().first();
        // A null image makes the outline show what it has without a preview. That picture is kept,
        // and a preview counts as painted when the outline's picture differs from it.
        outline->setPreviewImage(QImage());
        const QImage empty = outline->previewPixmap().toImage();
        auto painted = [this, empty]() {
            emit plan.editor->periodicUpdate();
            return plan.editor->canvas()->mappingItems().first()->previewPixmap().toImage() != empty;
        };
        // painted() sends an update each time it is called, and QTRY_VERIFY calls it again and
        // again until it holds, so a preview may need more than one update to appear. Where none
        // is expected, one update is sent and the picture has to be unchanged.
        if (preview)
            QTRY_VERIFY(painted());
        else
            QVERIFY(!painted());
    }

    // The new DALI group's name prompt offers the patch window: ticked, the
    // patch dialog opens on its DALI side after the group is made.
    void daliGroupPromptOpensThePatch_data()
    {
        QTest::addColumn<bool>("openPatch");
        QTest::newRow("patch ticked") << true;
        QTest::newRow("patch not ticked") << false;
    }
    void daliGroupPromptOpensThePatch()
    {
        QFETCH(bool, openPatch);
        // With no function set, the editor has to open its real prompt, which is what this test is
        // about. The other tests set one to avoid the dialog.
        plan.editor->setNameAsker(nullptr);
        const QList<CDaliFixture *> gears = plan.addGears(2);
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::DaliTab);
        plan.pick({gears.at(0), gears.at(1)});
        clearUndoStack();
        QSignalSpy requests(plan.editor, &QFixtureView::patchDialogRequested);
        using Prompt = QDialogGetTextWithPatchButton;
        QString title;
        const auto prompt = testsupport::NextModal::watch<Prompt>([openPatch, &title](Prompt *dialog) {
            // The borderless frame's own title says what is asked.
            title = dialog->title();
            testsupport::TestScreenshots::keep(dialog->grab(), QStringLiteral("dali-group-name.png"));
            // The name is put in directly and the box is set to the row's value before the dialog
            // is accepted. The editor can then be seen to use both answers: the name for the
            // group, the box for the patch dialog.
            dialog->setText(QStringLiteral("Corridor"), false);
            dialog->openPatchBox()->setChecked(openPatch);
            dialog->accept();
        });
        // The patch dialog, when it opens, is closed at once.
        const auto patchDialog =
            testsupport::NextModal::watch<QDialogPatch>([](QDialogPatch *dialog) { dialog->reject(); });
        plan.editor->listAction(QFixtureView::DaliTab, 0)->trigger();
        QVERIFY(prompt.fired());
        QCOMPARE(title, QStringLiteral("Dali group"));
        // The group is one step in both rows; opening the patch dialog and rejecting it adds
        // nothing to the stack.
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(plan.project->getDaliGroups().last()->getName(), QStringLiteral("Corridor"));
        QCOMPARE(requests.count(), openPatch ? 1 : 0);
        if (openPatch)
            QCOMPARE(requests.first().first().toInt(), 1);
    }

    // Copies of patched fixtures must not take over the addresses, or two fixtures would answer to
    // the same channels. A fixture counts as unpatched when it has no address object or when its
    // address is 0, and after duplicating three fixtures the project must hold exactly three of
    // these.
    void duplicatesAreUnpatched()
    {
        plan.selectRows(3);
        plan.editor->duplicateFixtures();
        QList<CFixture *> fixtures;
        for (CFixture *fixture : *plan.project->getFixtures())
            fixtures.append(fixture);
        int unpatched = 0;
        for (CFixture *fixture : fixtures) {
            // The pointer is tested before the number, as a fixture without any address object
            // counts as unpatched too.
            if (!fixture->getAddress() || fixture->getAddress()->getAddress() == 0)
                ++unpatched;
        }
        QCOMPARE(unpatched, 3);
        // The copies are the new selection.
        int copiesSelected = 0;
        // Looks at the first beam of each unpatched fixture. The selection has moved on from the
        // three sources to their copies, so a following edit acts on the new fixtures.
        for (CFixture *fixture : fixtures) {
            if ((!fixture->getAddress() || fixture->getAddress()->getAddress() == 0)
                && plan.project->isBeamSelected(fixture->getBeams().first()))
                ++copiesSelected;
        }
        QCOMPARE(copiesSelected, 3);
    }

    // Takes the first three fixtures out of line and checks that the tool brings their middles to
    // one height. The middles are compared and not the tops, because items of different height
    // have different tops when they are centred on one line.
    void alignCentreVertically()
    {
        plan.selectRows(3);
        QList<QView2DItemFixture *> chosen;
        for (QView2DItemFixture *item : plan.editor->canvas()->fixtureItems())
            if (item->isSelected())
                chosen.append(item);
        QCOMPARE(chosen.size(), 3);
        // One item is moved 140 down so that the tool has something to correct.
        chosen.at(1)->setPosition(chosen.at(1)->position() + QPoint(0, 140));
        QAction *align = nullptr;
        for (QAction *action : plan.editor->findChildren<QAction *>())
            if (action->text() == QLatin1String("Align center vertically"))
                align = action;
        QVERIFY(align);
        align->trigger();
        // Dividing by 2.0 keeps the half: an item 25 high has its middle at 12.5 and not at 12.
        const double centre = chosen.first()->position().y() + chosen.first()->size().height() / 2.0;
        for (QView2DItemFixture *item : chosen)
            QCOMPARE(item->position().y() + item->size().height() / 2.0, centre);
    }

    // The lock action is a switch: the first press sets the MoveLocked flag in the frame's
    // settings and takes Movable from its canvas item, the second clears the flag again. The test
    // also checks that the frame is in the list, as the action works on the row selected there.
    void frameLockMarksModifiedAndIsListed()
    {
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::CanvasTab);
        auto *show = dynamic_cast<CShowWithScene *>(plan.project);
        QVERIFY(show);
        C2DFrameItemSettings settings;
        settings.name = QStringLiteral("Stage");
        auto *frame = new C2DFrameItem(QPainterPath(), 0, settings);
        {
            QTimerLocker lock(QStringLiteral("fixture view test"));
            QPainterPath box;
            box.addRect(0, 0, 200, 100);
            frame = new C2DFrameItem(box, 0, settings);
            show->addFrame(frame);
        }
        // The frame was added to the show itself and not by an edit in the editor, so the editor
        // has to be asked to show it before its row can be selected.
        plan.editor->updateView();
        QCOMPARE(view2dtest::listRowCount(plan.editor), 1);
        view2dtest::selectListRow(plan.editor, 0);
        QCOMPARE(plan.editor->canvas()->selectedFrames().size(), 1);
        // Adding the frame was preparation; the mark is cleared so that it has to come from the
        // lock.
        plan.window->setWindowModified(false);
        plan.editor->listAction(QFixtureView::CanvasTab, 1)->trigger();
        QVERIFY(plan.window->isWindowModified());
        QVERIFY(frame->settings().transformFlags & C2DFrameItemSettings::MoveLocked);
        QVERIFY(!(plan.editor->canvas()->frameItems().first()->flags() & QView2DItem::Movable));
        plan.editor->listAction(QFixtureView::CanvasTab, 1)->trigger();
        QVERIFY(!(frame->settings().transformFlags & C2DFrameItemSettings::MoveLocked));
    }

    // Deleting frames is one step; undo puts each back at its index, in
    // the file too (the order is the drawing order).
    void frameDeleteUndoKeepsOrder_data()
    {
        // The places of the frames to delete, covering the ends, the middle and several at once.
        // With 1, 2 and 3 gone, frames 0 and 4 become neighbours, and undo has to put three frames
        // back between them.
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("first") << QList<int>{0};
        QTest::newRow("middle") << QList<int>{2};
        QTest::newRow("last") << QList<int>{4};
        QTest::newRow("first and last") << QList<int>{0, 4};
        QTest::newRow("three") << QList<int>{1, 2, 3};
    }
    void frameDeleteUndoKeepsOrder()
    {
        QFETCH(QList<int>, chosen);
        auto *show = dynamic_cast<CShowWithScene *>(plan.project);
        QVERIFY(show);
        QList<C2DFrameItem *> frames;
        {
            QTimerLocker lock(QStringLiteral("fixture view test"));
            for (int i = 0; i < 5; ++i) {
                // Every frame has a name of its own, so frames that come back in the wrong order
                // change the bytes of the saved file.
                C2DFrameItemSettings settings;
                settings.name = QStringLiteral("Frame %1").arg(i);
                QPainterPath box;
                box.addRect(0, 0, 50, 30);
                frames.append(new C2DFrameItem(box, 0, settings));
            }
            show->addFrames(frames);
        }
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::CanvasTab);
        clearUndoStack();
        const QByteArray before = plan.saved();
        view2dtest::clearListSelection(plan.editor);
        for (int i : chosen)
            view2dtest::selectListRow(plan.editor, i);
        QCOMPARE(plan.editor->canvas()->selectedFrames().size(), chosen.size());
        plan.editor->listAction(QFixtureView::CanvasTab, 2)->trigger();
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(show->getFrames().size(), 5 - chosen.size());
        QCOMPARE(view2dtest::listRowCount(plan.editor), 5 - chosen.size());
        const QByteArray edited = plan.saved();
        undoStack()->undo();
        // Compares the frame objects and their order at once: undo gives back the same five
        // frames, each at its old place.
        QCOMPARE(show->getFrames(), frames);
        QCOMPARE(plan.saved(), before);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
    }

    // The limit refuses new frames only: a project holding more shows
    // them all.
    void frameLimitRefusesNewFramesOnly_data()
    {
        // The limit is 50: with 49 held one more fits, with 50 the new frame is refused, and a
        // project that already holds 60 keeps them without getting a 61st.
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("after");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("below") << 49 << 50;
        QTest::newRow("at the limit") << 50 << 50;
        QTest::newRow("more held") << 60 << 60;
    }
    void frameLimitRefusesNewFramesOnly()
    {
        QFETCH(int, held);
        QFETCH(int, after);
        auto *show = dynamic_cast<CShowWithScene *>(plan.project);
        {
            QTimerLocker lock(QStringLiteral("fixture view test"));
            QList<C2DFrameItem *> frames;
            for (int i = 0; i < held; ++i) {
                QPainterPath box;
                box.addRect(0, 0, 20, 20);
                frames.append(new C2DFrameItem(box, 0, C2DFrameItemSettings()));
            }
            show->addFrames(frames);
        }
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::CanvasTab);
        // Checked before anything is drawn: the frames that a project already holds are on the
        // canvas and in the list, even when there are more of them than the limit allows to be
        // made.
        QCOMPARE(plan.editor->canvas()->frameItems().size(), held);
        QCOMPARE(view2dtest::listRowCount(plan.editor), held);
        plan.editor->canvas()->setToolsMode(QView2DWidget::ModeFrameRect);
        QPainterPath drawn;
        drawn.addRect(500, 500, 80, 40);
        emit plan.editor->canvas()->frameAdded(drawn, C2DFrameItemSettings());
        QCOMPARE(show->getFrames().size(), after);
        QCOMPARE(plan.editor->canvas()->frameItems().size(), after);
        // A refused frame leaves no undo step, or the user would have an undo that does nothing.
        QCOMPARE(undoStack()->count(), after > held ? 1 : 0);
        if (after > held) {
            undoStack()->undo();
            QCOMPARE(show->getFrames().size(), held);
        }
    }

    // Finds the button on the bar itself, which toolMenuEntry does not look at. It stands among
    // the slots, but Qt Test runs only slots that return nothing, so it is not taken for a test.
    QAction *lightUpAction() const
    {
        for (QAction *action : plan.editor->toolBar(0)->actions())
            if (action->text() == QLatin1String("Light up selected fixtures"))
                return action;
        return nullptr;
    }

    // "Light up selected fixtures" forces the selection on on the Builder
    // tab and lets go on the other tabs.
    void lightUpFollowsSelectionAndTabs()
    {
        QAction *light = lightUpAction();
        QVERIFY(light);
        plan.selectRows(2);
        // The tool may already be on, so it is first switched off. The empty list checked next is
        // then a known start, and the following trigger is sure to switch it on.
        if (light->isChecked())
            light->trigger();
        QVERIFY(plan.project->getFixturesForcedOn().isEmpty());
        light->trigger();
        // What is forced on is counted in beams, so it is compared with the show's selected beams
        // and not with the two rows selected.
        QCOMPARE(plan.project->getFixturesForcedOn().size(), plan.project->getSelectedBeams().count());
        QVERIFY(!plan.project->getFixturesForcedOn().isEmpty());
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::SelectionsTab);
        QVERIFY(plan.project->getFixturesForcedOn().isEmpty());
        light->trigger();
    }

    // With "Light up selected fixtures" on, the fixture the user clicks in
    // the Lights list is the one lit, as when it is clicked on the plan.
    void lightUpFollowsListClicks()
    {
        QAction *light = lightUpAction();
        QVERIFY(light);
        // A real mouse click follows further down, and for that the list has to be shown and its
        // rows laid out.
        plan.window->resize(1280, 900);
        plan.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.window));
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::BuilderTab);
        auto *first = static_cast<CFixture *>(view2dtest::listObject(plan.editor, 0));
        auto *second = static_cast<CFixture *>(view2dtest::listObject(plan.editor, 1));
        QVERIFY(first && second && first != second);
        // The second fixture's channels as the output carries them.
        auto output = [this](CFixture *fixture) {
            {
                // Three ticks let a change of the forced fixtures reach the output before its
                // bytes are read. The lock is released before the reading starts.
                QTimerLocker lock(QStringLiteral("light up list test tick"));
                for (int i = 0; i < 3; ++i)
                    TrovaPro2::processTask();
            }
            // The absolute channel counts on through the universes, 512 channels to each and both
            // from 0. Channel 515 is therefore channel 3 of universe 1, and a fixture may run over
            // the end of one universe into the next.
            const int at = int(fixture->getAddress()->getAbsoluteChannel());
            QByteArray bytes;
            for (int c = 0; c < fixture->getNumberOfChannels(); ++c)
                bytes.append(char(plan.project->getUniverseBuffer((at + c) / 512)[(at + c) % 512]));
            return bytes.toHex();
        };
        if (light->isChecked())
            light->trigger();
        // The second fixture's bytes with the tool off are the measure for dark. They need not be
        // zero, so the test compares with them and does not look for empty channels.
        const QByteArray unlit = output(second);
        light->trigger();
        plan.pick({second});
        const QByteArray litFromPlan = output(second);
        QVERIFY(litFromPlan != unlit);
        // Picking the other fixture has to let go of the second, whose output returns to its unlit
        // bytes. Otherwise the click below could find it still lit from before.
        plan.pick({first});
        QCOMPARE(plan.project->getFixturesForcedOn(), first->getBeams());
        QCOMPARE(output(second), unlit);

        QTreeView *list = plan.editor->fixtureList()->listView;
        const QModelIndex index = view2dtest::listIndex(plan.editor, 1, 1);
        // The row's rectangle is needed for the click, and it becomes valid once the view has laid
        // out its rows, so the test waits for it.
        QTRY_VERIFY(list->visualRect(index).isValid());
        const QRect row = list->visualRect(index);
        // The click goes to the viewport, because that is the widget an item view takes mouse
        // events on and the one its row rectangles refer to.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QVERIFY(view2dtest::isListRowSelected(plan.editor, 1));
        QVERIFY(!view2dtest::isListRowSelected(plan.editor, 0));
        QCOMPARE(plan.project->getFixturesForcedOn(), second->getBeams());
        // The same bytes as after picking on the plan: a click in the list lights the fixture in
        // just the same way.
        QCOMPARE(output(second), litFromPlan);
        light->trigger();
    }

    // Named selections on the Selections tab: created from the canvas
    // beams, deleted, each one step that undo and redo replay exactly.
    void namedSelectionsAddAndDelete_data()
    {
        // The first number is how many fixtures go into each selection, the second which of the
        // three selections made is deleted afterwards: the first, the middle or the last.
        QTest::addColumn<int>("fixtures");
        QTest::addColumn<int>("deleted");
        QTest::newRow("one fixture, delete first") << 1 << 0;
        QTest::newRow("three fixtures, delete middle") << 3 << 1;
        QTest::newRow("all, delete last") << 12 << 2;
    }
    void namedSelectionsAddAndDelete()
    {
        QFETCH(int, fixtures);
        QFETCH(int, deleted);
        plan.editor->setNameAsker([](const QString &, const QString &initial) { return initial; });
        plan.editor->tabBar()->setCurrentIndex(QFixtureView::SelectionsTab);
        clearUndoStack();
        const int existing = plan.project->getNumberOfBeamSelections();
        QList<QView2DItemFixture *> items;
        for (int n = 0; n < 3; ++n) {
            // Every edit builds the plan's items again.
            items = plan.editor->canvas()->fixtureItems();
            // Each round starts with nothing selected in the list or on the canvas, so the new
            // selection holds the fixtures chosen next and nothing left from the round before.
            view2dtest::clearListSelection(plan.editor);
            plan.editor->canvas()->clearSelection();
            for (int i = 0; i < fixtures; ++i)
                items.at(i)->setSelected(true);
            plan.editor->listAction(QFixtureView::SelectionsTab, 0)->trigger();
        }
        QCOMPARE(plan.project->getNumberOfBeamSelections(), existing + 3);
        QCOMPARE(undoStack()->count(), 3);
        CFixtureBeamSelectionsShowArchi *made = plan.project->getBeamSelection(existing);
        // The suggested name counts on from the selections already in the project: the first one
        // made in a project without any is "Selection 1".
        QCOMPARE(made->getName(), QStringLiteral("Selection %1").arg(existing + 1));
        int beams = 0;
        items = plan.editor->canvas()->fixtureItems();
        for (int i = 0; i < fixtures; ++i)
            beams += items.at(i)->fixture()->getBeams().size();
        QCOMPARE(made->count(), beams);
        QCOMPARE(view2dtest::listRowCount(plan.editor), existing + 3);

        const QByteArray before = plan.saved();
        // The pointer is kept to show that undo puts the very same selection back at its old
        // index, and not a new one with equal content.
        CFixtureBeamSelectionsShowArchi *gone = plan.project->getBeamSelection(existing + deleted);
        view2dtest::clearListSelection(plan.editor);
        view2dtest::selectListRow(plan.editor, existing + deleted);
        plan.editor->listAction(QFixtureView::SelectionsTab, 1)->trigger();
        QCOMPARE(plan.project->getNumberOfBeamSelections(), existing + 2);
        const QByteArray edited = plan.saved();
        undoStack()->undo();
        QCOMPARE(plan.project->getBeamSelection(existing + deleted), gone);
        QCOMPARE(plan.saved(), before);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
    }

    // Two kinds of effect of one category and one kind in another category. The result expected is
    // the same for all of them: one new time line holding one block.
    void effectOnBeamsAddsTimelineAndBlock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("category");
        QTest::newRow("colour effect") << int(TrovaPro2DemoProject::ColourEffectKind) << 2;
        QTest::newRow("position effect") << int(TrovaPro2DemoProject::PositionEffectKind) << 2;
        QTest::newRow("basic block") << int(TrovaPro2DemoProject::ColourEffectKind) << 1;
    }
    void effectOnBeamsAddsTimelineAndBlock()
    {
        QFETCH(int, kind);
        QFETCH(int, category);
        CSceneArchi *scene = plan.editor->targetScene();
        QVERIFY(scene);
        const int lines = scene->timeLineCount();
        plan.selectRows(2);
        const QByteArray before = plan.saved();
        // The signal is counted as well as the result, since it is how others learn of the new
        // block: one drop must announce one block.
        QSignalSpy created(plan.editor, &QFixtureView::blockCreated);
        const int steps = undoStack()->count();
        emit plan.editor->canvas()->dropEffect(nullptr, kind, category);
        QCOMPARE(created.count(), 1);
        QCOMPARE(undoStack()->count(), steps + 1);
        // The new time line is put in at the top, so it and its block are found at index 0, and
        // the lines that were there before move down by one.
        QCOMPARE(scene->timeLineCount(), lines + 1);
        QCOMPARE(scene->timeLine(0)->getName(), QStringLiteral("Timeline"));
        QCOMPARE(scene->timeLine(0)->getNumberOfBlocks(), 1);
        // The block's content lasts as long as the block.
        auto *block = static_cast<CTimeLineBlockArchi *>(scene->timeLine(0)->getBlock(0));
        // Content and block are both 5 seconds long. If the two differed, the length of the effect
        // would not match the block that the user sees.
        QCOMPARE(block->contentDurationTime().totalMsecs(), 5000);
        QCOMPARE(block->duration().totalMsecs(), 5000);
        const QByteArray edited = plan.saved();
        undoStack()->undo();
        QCOMPARE(scene->timeLineCount(), lines);
        QCOMPARE(plan.saved(), before);
        undoStack()->redo();
        QCOMPARE(plan.saved(), edited);
    }
};

// Makes the main function with a QApplication, which the widgets need. The class is declared in a
// source file and uses Q_OBJECT, so the code that moc makes for it has to be included at the end.
QTEST_MAIN(tst_FixtureView)
#include "tst_fixtureview.moc"
