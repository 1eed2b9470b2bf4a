// The properties dock as a new user meets it on the demo project: a fixture
// chosen in the fixture list, a block, a timeline and a cue clicked in the
// timeline editor, the scene chosen in the scene list, a zone in the zone
// row; each shows its panel and one field edited with QTest is one undo
// step. A DALI block of the demo's DALI scene, clicked in the timeline
// editor, keeps its panel through the undo and the redo of an edit while it
// stays selected. With PROPERTIES_SCREENSHOT=<folder> the window is saved
// for each.

#include "PropertiesTestSupport.h"

#include "AddCueCommand.h"
#include "CArea.h"
#include "CFixture.h"
#include "CTimeLineCue.h"
#include "QControlPatchList.h"
#include "QDialogControlEffect.h"
#include "QImageButton.h"
#include "QKvlTimeEdit.h"
#include "QtFeatureWidget.h"
#include "QKvlComboBox.h"
#include "QSceneListTable.h"
#include "QWidgetPropertiesArea.h"
#include "QWidgetPropertiesBlock.h"
#include "QWidgetPropertiesCue.h"
#include "QWidgetPropertiesFixture.h"
#include "QWidgetPropertiesScene.h"
#include "QWidgetPropertiesTimeLine.h"
#include "QWidgetFixtureList.h"
#include "QtTimeLine.h"
#include "QtTimeLineBlock.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineTimeControl.h"
#include "QtTimeLineViewArchi.h"
#include "QtKvlGearwick.h"
#include "TrovaPro2DemoProject.h"
#include "MenuByMouse.h"
#include "ComboByMouse.h"
#include "CBlockRackWithDALI.h"
#include "QClearableButton.h"
#include "QDaliPresetWidget.h"
#include "QDaliPropertiesWidget.h"
#include "QtKvlVariableListDialog.h"
#include "NextModal.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QTreeView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolBar>

#include <cmath>

using propertiestest::PropertiesWindow;

namespace {

void propertiesDemoSend(QWidget *view, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(view->mapToGlobal(pos)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

void propertiesDemoClick(QWidget *view, const QPoint &pos)
{
    propertiesDemoSend(view, QEvent::MouseMove, pos, Qt::NoButton);
    propertiesDemoSend(view, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    propertiesDemoSend(view, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

void propertiesDemoType(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestPropertiesDemo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fixtureFromTheList_data();
    void fixtureFromTheList();
    void blocksFromTheTimeline();
    void timeLineAndCueFromTheTimeline();
    void sceneFromTheSceneList();
    void zoneFromTheZoneRow_data();
    void zoneFromTheZoneRow();
    void daliBlockAfterUndoAndRedo_data();
    void daliBlockAfterUndoAndRedo();
    void daliVariablesInBothFaces_data();
    void daliVariablesInBothFaces();

private:
    // A point of the timeline editor's view on a timeline at a time.
    QPoint at(int line, int msecs, double dy) const;
    // The demo's DALI scene chosen in the scene list, shown in the timeline
    // editor (a DALI control manager made when the program has none).
    CSceneArchi *editDaliScene(std::unique_ptr<QtKvlGearwick> &gearwick);

    PropertiesWindow *w = nullptr;
};

void TestPropertiesDemo::init()
{
    w = new PropertiesWindow;
    QVERIFY(w->setUp());
    w->timeLines->setScene(w->scene);
    w->timeLines->updateView(true);
    QApplication::processEvents();
}

void TestPropertiesDemo::cleanup()
{
    delete w;
    w = nullptr;
}

QPoint TestPropertiesDemo::at(int line, int msecs, double dy) const
{
    QtTimeLine *row = w->timeLines->view()->list()->rowOf(w->timeLines->scene()->timeLine(line));
    QtTimeLineManagerArchi *manager = w->timeLines->manager();
    return QPoint(int(std::lround(manager->metric(1) + manager->timeToPosition(KVLTime(0, 0, msecs), true))),
                  int(row->rect().top() + dy));
}

CSceneArchi *TestPropertiesDemo::editDaliScene(std::unique_ptr<QtKvlGearwick> &gearwick)
{
    if (!daliCommandManager())
        gearwick.reset(new QtKvlGearwick);
    if (!TrovaPro2DemoProject::addDali(w->project))
        return nullptr;
    CSceneArchi *dali = TrovaPro2DemoProject::daliScene(w->project);
    if (!dali)
        return nullptr;
    // The scene list shows it (as on opening the project); a click on its
    // row edits it in the timeline editor.
    w->window->OnUpdateView();
    QSceneListTable *table = w->sceneView->table();
    if (!QTest::qWaitFor([table] { return table->model()->rowCount() == 2; }))
        return nullptr;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(1, 1)).center());
    if (!QTest::qWaitFor([this, dali] { return w->timeLines->scene() == dali; }))
        return nullptr;
    w->timeLines->updateView(true);
    return dali;
}

void TestPropertiesDemo::fixtureFromTheList_data()
{
    QTest::addColumn<QString>("row"); // the name the list shows, or empty for its first row
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("zoneEditable");
    QTest::addColumn<bool>("profileShown");
    QTest::newRow("DMX fixture") << QString() << "1:1" << true << true;
    // DALI gear are listed with the DMX fixtures; the panel shows the bus
    // and the short address, no zone choice and no profile path.
    QTest::newRow("DALI gear") << "#3.DALI Colour 1" << "1:2" << false << false;
}

void TestPropertiesDemo::fixtureFromTheList()
{
    QFETCH(QString, row);
    QFETCH(QString, address);
    QFETCH(bool, zoneEditable);
    QFETCH(bool, profileShown);
    if (!row.isEmpty()) {
        QVERIFY(TrovaPro2DemoProject::addDali(w->project));
        w->window->OnUpdateView();
        clearUndoStack();
    }
    // The Builder tab's list of the plan editor, the row of that name.
    QTest::mouseClick(w->plan->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      w->plan->tabBar()->tabRect(QFixtureView::BuilderTab).center());
    QTreeView *list = w->plan->fixtureList()->listView;
    QVERIFY(list && list->model() && list->model()->rowCount() > 0);
    QModelIndex chosen = list->model()->index(0, 1);
    if (!row.isEmpty()) {
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 1), Qt::DisplayRole, row, 1, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(row));
        chosen = found.first();
    }
    list->scrollTo(chosen);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(chosen).center());
    auto *panel = qobject_cast<QWidgetPropertiesFixture *>(w->dock->currentPanel());
    QVERIFY(panel);
    CFixture *fixture = panel->shownObject().value(0);
    QVERIFY(fixture);
    QCOMPARE(w->tabTexts(), (QStringList{"General", "Channels"}));
    QCOMPARE(w->dockTitle(), QStringLiteral("Properties - Fixture"));
    QCOMPARE(panel->addressButton()->labelButton()->text(), address);
    QCOMPARE(panel->zoneCombo()->isEnabled(), zoneEditable);
    QCOMPARE(panel->profileRow()->isVisibleTo(panel), profileShown);
    const int steps = undoStack()->count();
    propertiesDemoType(panel->nameEdit(), QStringLiteral("Stage left"));
    QCOMPARE(fixture->getName(), QStringLiteral("Stage left"));
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(qobject_cast<QWidgetPropertiesFixture *>(w->dock->currentPanel()), panel);
    QCOMPARE(panel->nameEdit()->text(), QStringLiteral("Stage left"));
    // The plan editor starts on its Builder tab: the fixture can be placed
    // from the panel without turning to another tab first.
    QVERIFY(panel->xEdit()->isEnabled());
    propertiesDemoType(panel->xEdit(), QStringLiteral("140"));
    QCOMPARE(fixture->getParams().position.x(), 140);
    QCOMPARE(undoStack()->count(), steps + 2);
    QCOMPARE(panel->xEdit()->text(), QStringLiteral("140"));
    undoLast();
    propertiestest::shot(w->window, QStringLiteral("demo-fixture.png"));
    QTest::mouseClick(w->dock->tabBar(), Qt::LeftButton, Qt::NoModifier, w->dock->tabBar()->tabRect(1).center());
    QVERIFY(w->dock->patchList()->isVisible());
    propertiestest::shot(w->window, QStringLiteral("demo-fixture-channels.png"));
    undoLast();
    QVERIFY(fixture->getName() != QStringLiteral("Stage left"));
}

void TestPropertiesDemo::blocksFromTheTimeline()
{
    QWidget *view = w->timeLines->view();
    // The colour effect block of the first timeline.
    propertiesDemoClick(view, at(0, 3000, 8));
    auto *panel = qobject_cast<QWidgetPropertiesBlock *>(w->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(panel->shownObject()->rackType(), 2);
    QCOMPARE(w->tabTexts(), (QStringList{"General", "Effect settings"}));
    QCOMPARE(static_cast<void *>(w->window->propertiesBlock()), static_cast<void *>(panel->shownObject()));
    const int steps = undoStack()->count();
    propertiesDemoType(panel->nameEdit(), QStringLiteral("Colours"));
    QCOMPARE(panel->shownObject()->name(), QStringLiteral("Colours"));
    QCOMPARE(undoStack()->count(), steps + 1);
    QTest::mouseClick(w->dock->tabBar(), Qt::LeftButton, Qt::NoModifier, w->dock->tabBar()->tabRect(1).center());
    QVERIFY(w->dock->effectEditor()->isVisible());
    // Play from the tool bar.
    QTest::mouseClick(w->dock->playButton(), Qt::LeftButton);
    {
        QTimerLocker lock(QStringLiteral("properties demo test"));
        QVERIFY(panel->shownObject()->rack()->isPlaying());
    }
    propertiestest::shot(w->window, QStringLiteral("demo-effect-block.png"));
    QTest::mouseClick(w->dock->playButton(), Qt::LeftButton);

    // The feature block ("Levels", third timeline) opens on its Features tab.
    propertiesDemoClick(view, at(2, 3000, 8));
    auto *levels = qobject_cast<QWidgetPropertiesBlock *>(w->dock->currentPanel());
    QVERIFY(levels);
    QCOMPARE(levels->shownObject()->rackType(), 1);
    QCOMPARE(w->tabTexts(), (QStringList{"General", "Features"}));
    QCOMPARE(w->dock->editingMode(), 1);
    QVERIFY(w->dock->featureEditor()->isVisible());
    propertiestest::shot(w->window, QStringLiteral("demo-feature-block.png"));
}

void TestPropertiesDemo::timeLineAndCueFromTheTimeline()
{
    QWidget *view = w->timeLines->view();
    // The header of the first timeline.
    QtTimeLine *row = w->timeLines->view()->list()->rowOf(w->scene->timeLine(0));
    propertiesDemoClick(view, QPoint(int(w->timeLines->manager()->metric(1) / 2), int(row->rect().top() + 8)));
    auto *panel = qobject_cast<QWidgetPropertiesTimeLine *>(w->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(panel->shownObject(), w->scene->timeLine(0));
    propertiesDemoType(panel->nameEdit(), QStringLiteral("Colour lane"));
    QCOMPARE(w->scene->timeLine(0)->getName(), QStringLiteral("Colour lane"));
    propertiestest::shot(w->window, QStringLiteral("demo-timeline.png"));

    // A cue, then its flag on the time bar.
    auto *cue = new CTimeLineCue(KVLTime(0, 4, 0), QStringLiteral("Drop"));
    pushUndoCommand(new AddCueCommand(w->scene, cue, nullptr, w->timeLines));
    w->timeLines->updateView(true);
    QtTimeLineTimeControl *bar = w->timeLines->view()->timeControl();
    QVERIFY(bar && bar->cueCount() == 1);
    propertiesDemoClick(view, bar->cueRect(0).center().toPoint());
    auto *cuePanel = qobject_cast<QWidgetPropertiesCue *>(w->dock->currentPanel());
    QVERIFY(cuePanel);
    QCOMPARE(cuePanel->shownObject(), cue);
    const int steps = undoStack()->count();
    propertiesDemoType(cuePanel->nameEdit(), QStringLiteral("Big drop"));
    QCOMPARE(cue->getName(), QStringLiteral("Big drop"));
    QCOMPARE(undoStack()->count(), steps + 1);
    propertiestest::shot(w->window, QStringLiteral("demo-cue.png"));
}

void TestPropertiesDemo::sceneFromTheSceneList()
{
    QSceneListTable *table = w->sceneView->table();
    w->window->clearSelection();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 1)).center());
    auto *panel = qobject_cast<QWidgetPropertiesScene *>(w->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(panel->firstScene(), static_cast<CSceneArchi *>(w->scene));
    emit panel->durationEdit()->userTimeChanged(QTime(0, 0, 20));
    QCOMPARE(w->scene->getDuration().totalMsecs(), 20000);
    propertiestest::shot(w->window, QStringLiteral("demo-scene.png"));
}

void TestPropertiesDemo::zoneFromTheZoneRow_data()
{
    // After the first name: a second name typed in the same panel, or the
    // name undone with Ctrl+Z.
    QTest::addColumn<bool>("undo");
    // Tab after Return: the name field loses the focus before Ctrl+Z.
    QTest::addColumn<bool>("leave");
    QTest::newRow("second name") << false << false;
    QTest::newRow("undone") << true << false;
    QTest::newRow("undone after Tab") << true << true;
}

void TestPropertiesDemo::zoneFromTheZoneRow()
{
    QFETCH(bool, undo);
    QFETCH(bool, leave);
    w->window->addArea();
    CArea *zone = w->project->getArea(1);
    const QString made = zone->getName();
    QPushButton *button = w->window->zoneBar()->buttonOf(zone);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<QWidgetPropertiesArea> panel = qobject_cast<QWidgetPropertiesArea *>(w->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(panel->shownObject(), zone);
    propertiesDemoType(panel->nameEdit(), QStringLiteral("Balcony"));
    if (leave) {
        QApplication::setActiveWindow(w->window);
        QTRY_VERIFY(panel->nameEdit()->hasFocus());
        QTest::keyClick(panel->nameEdit(), Qt::Key_Tab);
        QTRY_VERIFY(!panel->nameEdit()->hasFocus());
    }
    QCOMPARE(zone->getName(), QStringLiteral("Balcony"));
    QCOMPARE(w->window->zoneBar()->buttonOf(zone)->text(), QStringLiteral("Balcony"));
    // The new zone has no scene yet: its panel stays for the next edit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel);
    QCOMPARE(w->dock->currentPanel(), panel.data());
    if (undo) {
        QTest::keyClick(w->window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(zone->getName(), made);
    } else {
        propertiesDemoType(panel->nameEdit(), QStringLiteral("Balcony left"));
        QCOMPARE(zone->getName(), QStringLiteral("Balcony left"));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel);
    QCOMPARE(w->dock->currentPanel(), panel.data());
    QCOMPARE(panel->nameEdit()->text(), zone->getName());
    QCOMPARE(w->window->zoneBar()->buttonOf(zone)->text(), zone->getName());
    propertiestest::shot(w->window, QStringLiteral("demo-zone.png"));
}

void TestPropertiesDemo::daliBlockAfterUndoAndRedo_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("byMenu"); // Edit > Undo and Edit > Redo, else Ctrl+Z and Ctrl+Shift+Z
    QTest::newRow("name typed, keys") << "name" << false;
    QTest::newRow("name typed, menu") << "name" << true;
    QTest::newRow("moved, keys") << "move" << false;
    QTest::newRow("moved, menu") << "move" << true;
    QTest::newRow("target chosen, keys") << "target" << false;
    QTest::newRow("target chosen, menu") << "target" << true;
    QTest::newRow("converted to commands, keys") << "convert" << false;
    QTest::newRow("converted to commands, menu") << "convert" << true;
    QTest::newRow("deleted, keys") << "delete" << false;
}

// The demo's DALI scene in the timeline editor, its Dimmer block clicked:
// its panel shows. One edit (its name typed in the panel, its target
// chosen in the dock's list, its level converted to commands on the Dali
// commands tab, the block dragged along its timeline, or the block deleted
// with the Delete key), undone
// and redone: while the block is selected its panel shows, the dock is
// never left empty with a block selected.
void TestPropertiesDemo::daliBlockAfterUndoAndRedo()
{
    QFETCH(QString, edit);
    QFETCH(bool, byMenu);
    std::unique_ptr<QtKvlGearwick> gearwick;
    CSceneArchi *dali = editDaliScene(gearwick);
    QVERIFY(dali);
    clearUndoStack();
    QCOMPARE(dali->timeLine(0)->getNumberOfBlocks(), 3);
    auto *block = static_cast<CTimeLineBlockArchi *>(dali->timeLine(0)->getBlock(1));
    QCOMPARE(block->name(), QStringLiteral("Dimmer"));
    const int start = block->startTime().totalMsecs();
    QWidget *view = w->timeLines->view();
    // The middle of the block as drawn (a DALI command is as wide as its
    // name): where it is grabbed.
    QtTimeLine *row = w->timeLines->view()->list()->rowOf(block->timeLine());
    QVERIFY(row && row->widgetOf(block));
    const int grab = int(row->widgetOf(block)->zoneRect(QtTimeLineBlock::ZoneFull).center().x());
    const QPoint onBlock(grab, at(0, start, 8).y());
    propertiesDemoClick(view, onBlock);
    const auto shown = [this](CTimeLineBlockArchi *b) {
        auto *panel = qobject_cast<QWidgetPropertiesBlock *>(w->dock->currentPanel());
        return panel && panel->shownObject() == b && w->dock->tabBar()->isVisible()
               && w->tabTexts().contains(QStringLiteral("Dali commands"));
    };
    QVERIFY(shown(block));
    const QString shot = QStringLiteral("demo-dali-%1-%2").arg(edit).arg(byMenu ? "menu" : "keys");
    propertiestest::shot(w->window, shot + QStringLiteral("-shown.png"));

    const int steps = undoStack()->count();
    if (edit == QLatin1String("name")) {
        auto *panel = qobject_cast<QWidgetPropertiesBlock *>(w->dock->currentPanel());
        propertiesDemoType(panel->nameEdit(), QStringLiteral("Half"));
        QCOMPARE(block->name(), QStringLiteral("Half"));
    } else if (edit == QLatin1String("target")) {
        // Broadcast, from the group.
        QCOMPARE(w->dock->beamSelectionList()->itemText(1), QStringLiteral("Broadcast"));
        QVERIFY(w->dock->beamSelectionList()->currentIndex() > 1);
        QVERIFY(testsupport::chooseByMouse(w->dock->beamSelectionList(), 1));
        auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
        QVERIFY(rack && !rack->targets().isEmpty());
        QCOMPARE(rack->targets().first().kind, 4);
    } else if (edit == QLatin1String("convert")) {
        QTabBar *tabs = w->dock->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        QDaliPropertiesWidget *panel = w->dock->daliPanel();
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(panel->presetWidget());
        QClearableButton *convert = panel->presetWidget()->convertButton();
        QTRY_VERIFY(convert->isVisible());
        QTest::mouseClick(convert->labelButton(), Qt::LeftButton);
        QTRY_VERIFY(!panel->presetWidget());
    } else if (edit == QLatin1String("move")) {
        const QPoint from = onBlock;
        const QPoint to = onBlock + (at(0, start + 400, 8) - at(0, start, 8));
        propertiesDemoSend(view, QEvent::MouseMove, from, Qt::NoButton);
        propertiesDemoSend(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            propertiesDemoSend(view, QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
        propertiesDemoSend(view, QEvent::MouseButtonRelease, to, Qt::NoButton);
        QVERIFY(block->startTime().totalMsecs() > start);
    } else {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(dali->timeLine(0)->getNumberOfBlocks(), 2);
        // Its panel went with it.
        QVERIFY(!w->dock->currentPanel());
    }
    QCOMPARE(undoStack()->count(), steps + 1);
    if (edit != QLatin1String("delete"))
        QVERIFY(shown(block));
    propertiestest::shot(w->window, shot + QStringLiteral("-edited.png"));

    const auto undoOrRedo = [&](bool undo) {
        if (byMenu) {
            QVERIFY(testsupport::chooseInMenuBar(w->window->menuBar(),
                                                 undo ? w->window->undoAction() : w->window->redoAction()));
        } else {
            w->window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w->window));
            QTest::keyClick(w->window, Qt::Key_Z, undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        }
        QApplication::processEvents();
    };
    // The block selected on the DALI timeline in the editor, or null.
    const auto selected = [&]() -> CTimeLineBlockArchi * {
        QtTimeLine *row = w->timeLines->view()->list()->rowOf(dali->timeLine(0));
        for (QtTimeLineBlock *b : row ? row->blockWidgets() : QList<QtTimeLineBlock *>()) {
            if (b->isSelected())
                return b->block();
        }
        return nullptr;
    };

    undoOrRedo(true);
    QCOMPARE(undoStack()->index(), steps);
    QCOMPARE(dali->timeLine(0)->getNumberOfBlocks(), 3);
    CTimeLineBlockArchi *back = selected();
    propertiestest::shot(w->window, shot + QStringLiteral("-undone.png"));
    if (back)
        QVERIFY2(shown(back), qPrintable(QStringLiteral("dock: %1").arg(w->panelClass())));
    else
        QVERIFY(!w->dock->shownBlock());
    if (edit != QLatin1String("delete")) {
        QCOMPARE(back, block);
        QCOMPARE(block->startTime().totalMsecs(), start);
        QCOMPARE(block->name(), QStringLiteral("Dimmer"));
        QCOMPARE(dynamic_cast<CBlockRackWithDALI *>(block->rack())->targets().first().kind, 2);
        QVERIFY(w->dock->beamSelectionList()->currentIndex() > 1);
        if (edit == QLatin1String("convert")) {
            QVERIFY(w->dock->daliPanel()->isVisible());
            QVERIFY(w->dock->daliPanel()->presetWidget());
        }
    } else {
        // Back unselected: no panel of a block.
        QVERIFY2(!w->dock->shownBlock(), qPrintable(QStringLiteral("dock: %1").arg(w->panelClass())));
    }

    undoOrRedo(false);
    QCOMPARE(undoStack()->index(), steps + 1);
    propertiestest::shot(w->window, shot + QStringLiteral("-redone.png"));
    if (edit == QLatin1String("delete")) {
        QCOMPARE(dali->timeLine(0)->getNumberOfBlocks(), 2);
        QVERIFY(!w->dock->currentPanel());
    } else {
        QCOMPARE(selected(), block);
        QVERIFY2(shown(block), qPrintable(QStringLiteral("dock: %1").arg(w->panelClass())));
        if (edit == QLatin1String("target"))
            QCOMPARE(w->dock->beamSelectionList()->currentIndex(), 1);
        if (edit == QLatin1String("convert")) {
            QVERIFY(w->dock->daliPanel()->isVisible());
            QVERIFY(!w->dock->daliPanel()->presetWidget());
        }
    }
}

void TestPropertiesDemo::daliVariablesInBothFaces_data()
{
    QTest::addColumn<bool>("commandList"); // the preset converted to its commands first
    QTest::newRow("preset") << false;
    QTest::newRow("command list") << true;
}

// The demo's DALI Dimmer block clicked in the timeline editor, its Dali
// commands tab shown (its level preset, or that preset converted to a plain
// command list): the Variables button shows at the bottom of the panel,
// drawn, and a click on it opens the list of the project's stand-alone
// variables over the panel; closed, the panel is as before.
void TestPropertiesDemo::daliVariablesInBothFaces()
{
    QFETCH(bool, commandList);
    std::unique_ptr<QtKvlGearwick> gearwick;
    CSceneArchi *dali = editDaliScene(gearwick);
    QVERIFY(dali);
    auto *block = static_cast<CTimeLineBlockArchi *>(dali->timeLine(0)->getBlock(1));
    QCOMPARE(block->name(), QStringLiteral("Dimmer"));
    propertiesDemoClick(w->timeLines->view(), at(0, block->startTime().totalMsecs() + 40, 8));
    QTRY_VERIFY(w->tabTexts().contains(QStringLiteral("Dali commands")));
    QTabBar *tabs = w->dock->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    QDaliPropertiesWidget *panel = w->dock->daliPanel();
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(panel->presetWidget());
    if (commandList) {
        QClearableButton *convert = panel->presetWidget()->convertButton();
        QTRY_VERIFY(convert->isVisible());
        QTest::mouseClick(convert->labelButton(), Qt::LeftButton);
        QTRY_VERIFY(!panel->presetWidget());
        QVERIFY(panel->toolBar()->isVisible());
    } else {
        QVERIFY(!panel->toolBar()->isVisible());
    }
    QImageButton *variables = panel->variablesButton();
    QVERIFY(variables->isVisible());
    QCOMPARE(variables->toolTip(), QStringLiteral("Variables"));
    // Inside the panel as it shows, its glyph drawn (not one colour).
    QApplication::processEvents();
    const QRect inPanel(variables->mapTo(panel, QPoint(0, 0)), variables->size());
    QVERIFY(panel->rect().contains(inPanel));
    const QImage drawn = panel->grab(inPanel).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            colours.insert(drawn.pixel(x, y));
    QVERIFY2(colours.size() > 1, "the button draws nothing");
    propertiestest::shot(w->window, QStringLiteral("demo-dali-variables-%1.png").arg(commandList ? "list" : "preset"));

    const int steps = undoStack()->count();
    QWidget *openedOver = nullptr;
    const auto list = testsupport::NextModal::watch<QtKvlVariableListDialog>([&](QtKvlVariableListDialog *dialog) {
        openedOver = dialog->parentWidget();
        propertiestest::shot(dialog, QStringLiteral("demo-dali-variables-list-%1.png").arg(commandList ? "list" : "preset"));
        dialog->reject();
    });
    QTest::mouseClick(variables, Qt::LeftButton);
    QVERIFY(list.fired());
    QCOMPARE(openedOver, static_cast<QWidget *>(panel));
    QCOMPARE(undoStack()->count(), steps);
    QCOMPARE(bool(panel->presetWidget()), !commandList);
    QVERIFY(variables->isVisible());
}

QTEST_MAIN(TestPropertiesDemo)
#include "tst_propertiesdemo.moc"
