// The properties dock in the main window on the demo project: each kind of
// selection shows its panel, editing tabs and tool bar; the dock's title
// follows; the engine is handed only the shown block; the periodic update
// shows the block's time; objects an undo takes out of the show empty the
// dock.

#include "PropertiesTestSupport.h"

#include "AddBlockCommand.h"
#include "AddCueCommand.h"
#include "AddTimeLineCommand.h"
#include "CTimeLineCue.h"
#include "CSceneRackWithTimelineArchi.h"
#include "AddAreaCommand.h"
#include "CArea.h"
#include "CFixture.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "AddStepCommand.h"
#include "CBlockRackWithPaint.h"
#include "CStep.h"
#include "CDmxFixtureData.h"
#include "QButtonColor.h"
#include "QPaintStepPanel.h"
#include "QView2DWidget.h"
#include "QDmxStepsWidget.h"
#include "QPaintStepTableView.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DWidgetTrovaPro2.h"
#include "CBlockRackWithFeature.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLPreset.h"
#include "CFeatureGroup.h"
#include "CTimeLineAutomationArchi.h"
#include "AddBeamSelectionCommand.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "QKvlTimeDisplay.h"
#include "QWidgetPropertiesArea.h"
#include "QWidgetPropertiesBlock.h"
#include "QtFeatureWidget.h"
#include "QDialogControlEffect.h"
#include "QControlPatchList.h"
#include "QTrovaPro2ProgramHost.h"

#include <functional>

using propertiestest::PropertiesWindow;

namespace {

// The window's host, which fills each project it makes before the window
// shows it.
class FillingHost : public QTrovaPro2ProgramHost
{
public:
    explicit FillingHost(std::function<void(CShowArchi *)> fill) : m_fill(std::move(fill)) {}
    void activateProject(CShowArchi *project) override { m_fill(project); }

private:
    std::function<void(CShowArchi *)> m_fill;
};

// A named selection "Front" of the first beam of `first` in the first zone,
// made as the plan makes it (no undo step left), the zone shown.
CFixtureBeamSelectionsShowArchi *propertiesDockFrontSelection(PropertiesWindow &w, CFixture *first)
{
    auto *named = new CFixtureBeamSelectionsShowArchi(QStringLiteral("Front"));
    named->setArea(w.project->getArea(0));
    named->addBeam(first->getBeam(0), 1);
    pushUndoCommand(new AddBeamSelectionCommand(named, -1));
    clearUndoStack();
    w.window->zoneBar()->setCurrentArea(w.project->getArea(0));
    return named;
}

// A timeline scene of that name at the end of the zone, in the show.
CTLScenario *propertiesDockAddScene(CShowArchi *show, CArea *zone, const QString &name)
{
    auto *scene = new CTLScenario(show, zone, false);
    scene->setName(name);
    zone->addScene(scene);
    show->InsertScene(scene, -1);
    return scene;
}

} // namespace

class TestPropertiesDock : public QObject
{
    Q_OBJECT

private slots:
    void nothingSelectedShowsNothing();
    void viewsAreMadeInTheirPlaces();
    void selectionShowsItsPanel_data();
    void selectionShowsItsPanel();
    void sameBlockKeepsTheTabTheUserChose();
    void tabFollowsTheRackOfTheNextBlock();
    void periodicUpdateShowsTheBlockTime();
    void undoneObjectsEmptyTheDock_data();
    void undoneObjectsEmptyTheDock();
    void recordReappliesExceptFrames();
    void toolBarControlsFollowTheRack_data();
    void toolBarControlsFollowTheRack();
    void beamListChoosesTheBlockBeams();
    void beamListAfterUndoneSelectionDelete();
    void lightsOnSetsTheDefaultPresets();
    void viewSwitchKeepsEachViewsSelection();
    void viewSwitchAfterANewProjectShowsNothingOfTheOld();
    void paintBlockPaintsTheBrushedBeams();
    void dmxLevelsButtonOpensTheLevelsWindow_data();
    void dmxLevelsButtonOpensTheLevelsWindow();
};

namespace {
// Counts the moves of the scene list, fader and properties views.
class PropertiesDockMoves : public QObject
{
public:
    int moves = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange
            && (watched->inherits("QSceneView") || watched->inherits("QFaderView")
                || watched->inherits("QWidgetPropertiesView")))
            ++moves;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// The scene list, the fader view and the properties view are made in their
// places, never moved there: a move polishes a whole styled view again.
void TestPropertiesDock::viewsAreMadeInTheirPlaces()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    PropertiesDockMoves moves;
    qApp->installEventFilter(&moves);
    QSceneView *list = QSceneViews::install(w.window);
    QWidgetPropertiesView *properties = QWidgetPropertiesDock::install(w.window);
    qApp->removeEventFilter(&moves);
    QVERIFY(list && properties);
    w.sceneView = list;
    w.dock = properties;
    QCOMPARE(moves.moves, 0);
    for (QTrovaPro2MainWindow::View which : {QTrovaPro2MainWindow::SceneView, QTrovaPro2MainWindow::FaderView,
                                             QTrovaPro2MainWindow::PropertiesView}) {
        QWidget *view = w.window->view(which);
        QVERIFY(view);
        QCOMPARE(view->parentWidget(), w.window->placeOf(which));
    }
    QCOMPARE(w.window->view(QTrovaPro2MainWindow::SceneView), static_cast<QWidget *>(list));
    QCOMPARE(w.window->view(QTrovaPro2MainWindow::PropertiesView), static_cast<QWidget *>(properties));
}

void TestPropertiesDock::nothingSelectedShowsNothing()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    w.window->clearSelection();
    QCOMPARE(w.dock->selectionKind(), 0);
    QCOMPARE(w.dock->editingMode(), -1);
    QVERIFY(!w.dock->currentPanel());
    QVERIFY(w.dock->title().isEmpty());
    QVERIFY(!w.dock->tabBarHolder()->isVisible());
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties"));
    QVERIFY(!w.window->propertiesBlock());
}

// What each selection shows: kind, panel, tabs, tool bar, dock title.
void TestPropertiesDock::selectionShowsItsPanel_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<bool>("toolBar");
    QTest::addColumn<QString>("title");

    QTest::newRow("zone") << "zone" << 1 << "QWidgetPropertiesArea" << QStringList{"General"} << false << "Area";
    QTest::newRow("one fixture") << "fixture" << 2 << "QWidgetPropertiesFixture"
                                 << QStringList{"General", "Channels"} << false << "Fixture";
    QTest::newRow("two fixtures") << "fixtures" << 2 << "QWidgetPropertiesFixture"
                                  << QStringList{"General", "Channels"} << false << "Fixture";
    QTest::newRow("scene") << "scene" << 3 << "QWidgetPropertiesScene" << QStringList{"General"} << false << "Scene";
    QTest::newRow("timeline") << "timeline" << 5 << "QWidgetPropertiesTimeLine" << QStringList{"General"} << false
                              << "Timeline";
    QTest::newRow("cue") << "cue" << 4 << "QWidgetPropertiesCue" << QStringList{"General"} << false << "Cue";
    QTest::newRow("feature block") << "block1" << 6 << "QWidgetPropertiesBlock"
                                   << QStringList{"General", "Features"} << true << "Block";
    QTest::newRow("colour effect block") << "block2" << 6 << "QWidgetPropertiesBlock"
                                         << QStringList{"General", "Effect settings"} << true << "Block";
    QTest::newRow("position effect block") << "block4" << 6 << "QWidgetPropertiesBlock"
                                           << QStringList{"General", "Effect settings"} << true << "Block";
}

void TestPropertiesDock::selectionShowsItsPanel()
{
    QFETCH(QString, what);
    QFETCH(int, kind);
    QFETCH(QString, panel);
    QFETCH(QStringList, tabs);
    QFETCH(bool, toolBar);
    QFETCH(QString, title);

    PropertiesWindow w;
    QVERIFY(w.setUp());
    CTimeLineBlockArchi *shownBlock = nullptr;
    if (what == QLatin1String("zone")) {
        w.window->showArea(w.project->getArea(0));
    } else if (what == QLatin1String("fixture")) {
        w.window->showFixtures({w.project->getFixtures()->at(0)});
    } else if (what == QLatin1String("fixtures")) {
        w.window->showFixtures({w.project->getFixtures()->at(0), w.project->getFixtures()->at(1)});
    } else if (what == QLatin1String("scene")) {
        w.window->showScenes({w.scene});
    } else if (what == QLatin1String("timeline")) {
        w.window->showTimeLine(w.scene->timeLine(0));
    } else if (what == QLatin1String("cue")) {
        auto *cue = new CTimeLineCue(KVLTime(0, 2, 0), QStringLiteral("Drop"));
        pushUndoCommand(new AddCueCommand(w.scene, cue));
        w.window->showCue(cue);
    } else if (what.startsWith(QLatin1String("block"))) {
        shownBlock = w.block(what.mid(5).toInt());
        QVERIFY(shownBlock);
        w.window->showBlock(shownBlock);
    }
    QCOMPARE(w.dock->selectionKind(), kind);
    QCOMPARE(w.dock->selectionType(), kind);
    QCOMPARE(w.panelClass(), panel);
    QCOMPARE(w.tabTexts(), tabs);
    QCOMPARE(w.dock->tabBarHolder()->isVisible(), tabs.size() > 1);
    QCOMPARE(w.dock->toolBar()->isVisible(), toolBar);
    QCOMPARE(w.dock->title(), title);
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties - ") + title);
    // The engine previews only a shown block.
    QCOMPARE(static_cast<void *>(w.window->propertiesBlock()), static_cast<void *>(shownBlock));
    QCOMPARE(w.dock->editingMode(), 0);
    QVERIFY(w.dock->currentPanel()->isVisible());

    // The second tab shows its editor in place of the panel.
    if (tabs.size() > 1) {
        w.dock->tabBar()->setCurrentIndex(1);
        QVERIFY(!w.dock->currentPanel()->isVisible());
        QWidget *editor = nullptr;
        if (tabs.at(1) == QLatin1String("Features"))
            editor = w.dock->featureEditor();
        else if (tabs.at(1) == QLatin1String("Effect settings"))
            editor = w.dock->effectEditor();
        else if (tabs.at(1) == QLatin1String("Channels"))
            editor = w.dock->patchList();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        propertiestest::shot(w.window, QStringLiteral("dock-%1-tab.png").arg(what));
        w.dock->tabBar()->setCurrentIndex(0);
    }
    propertiestest::shot(w.window, QStringLiteral("dock-%1.png").arg(what));
}

void TestPropertiesDock::sameBlockKeepsTheTabTheUserChose()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CTimeLineBlockArchi *block = w.block(2);
    w.window->showBlock(block);
    QWidgetProperties *panel = w.dock->currentPanel();
    w.dock->tabBar()->setCurrentIndex(1);
    QCOMPARE(w.dock->editingMode(), 2);
    w.window->showBlock(block);
    QCOMPARE(w.dock->currentPanel(), panel);
    QCOMPARE(w.dock->editingMode(), 2);
    QVERIFY(w.dock->effectEditor()->isVisible());
}

void TestPropertiesDock::tabFollowsTheRackOfTheNextBlock()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    // Effect settings chosen on an effect block: a feature block shows its
    // Features tab.
    w.window->showBlock(w.block(2));
    w.dock->tabBar()->setCurrentIndex(1);
    w.window->showBlock(w.block(1));
    QCOMPARE(w.dock->editingMode(), 1);
    QCOMPARE(w.tabTexts(), (QStringList{"General", "Features"}));
    QVERIFY(w.dock->featureEditor()->isVisible());
    QCOMPARE(w.dock->featureEditor()->block(), w.block(1));
    // A zone has no second tab.
    w.window->showArea(w.project->getArea(0));
    QCOMPARE(w.dock->editingMode(), 0);
    QVERIFY(!w.dock->featureEditor()->isVisible());
    QVERIFY(!w.dock->featureEditor()->block());
}

void TestPropertiesDock::periodicUpdateShowsTheBlockTime()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CTimeLineBlockArchi *block = w.block(2);
    w.window->showBlock(block);
    {
        QTimerLocker lock(QStringLiteral("properties test"));
        block->rack()->setCurrentTime(KVLTime(0, 1, 200));
    }
    // The tick refresh of the window reaches the dock on the GUI thread.
    QSignalSpy refreshes(w.window, &QTrovaPro2MainWindow::periodicUpdate);
    w.window->timerUpdate();
    QVERIFY(refreshes.wait(2000));
    QTRY_COMPARE(w.dock->timeDisplay()->timeValue().totalMsecs(), 1200);

    // Play from the tool bar runs the block's own playback.
    QVERIFY(w.dock->playButton()->isVisible());
    QTest::mouseClick(w.dock->playButton(), Qt::LeftButton);
    {
        QTimerLocker lock(QStringLiteral("properties test"));
        QVERIFY(block->rack()->isPlaying());
    }
    QVERIFY(w.dock->playButton()->isChecked());
    QTest::mouseClick(w.dock->playButton(), Qt::LeftButton);
    QTimerLocker lock(QStringLiteral("properties test"));
    QVERIFY(!block->rack()->isPlaying());
}

// An object shown, then taken out by undoing the step that made it: the
// dock empties (no panel reads it).
void TestPropertiesDock::undoneObjectsEmptyTheDock_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("block") << "block";
    QTest::newRow("zone") << "zone";
    QTest::newRow("cue") << "cue";
    QTest::newRow("timeline") << "timeline";
}

void TestPropertiesDock::undoneObjectsEmptyTheDock()
{
    QFETCH(QString, what);
    PropertiesWindow w;
    QVERIFY(w.setUp());
    void *removed = nullptr;
    if (what == QLatin1String("block")) {
        CTimeLineArchi *line = w.scene->timeLine(0);
        auto *block = new CTimeLineBlockArchi(line, 1);
        block->setStartTime(KVLTime(300));
        block->setDuration(KVLTime(25));
        pushUndoCommand(new AddBlockCommand(line, block));
        w.window->showBlock(block);
        QCOMPARE(w.panelClass(), QStringLiteral("QWidgetPropertiesBlock"));
        removed = block;
    } else if (what == QLatin1String("cue")) {
        auto *cue = new CTimeLineCue(KVLTime(0, 3, 0), QStringLiteral("Drop"));
        pushUndoCommand(new AddCueCommand(w.scene, cue));
        w.window->showCue(cue);
        QCOMPARE(w.panelClass(), QStringLiteral("QWidgetPropertiesCue"));
        removed = cue;
    } else if (what == QLatin1String("timeline")) {
        auto *line = new CTimeLineArchi(w.scene, QStringLiteral("Extra"));
        pushUndoCommand(new AddTimeLineCommand({line}, w.scene->timeLineRack(), -1));
        w.window->showTimeLine(line);
        QCOMPARE(w.panelClass(), QStringLiteral("QWidgetPropertiesTimeLine"));
        removed = line;
    } else {
        w.window->addArea();
        CArea *area = w.project->getArea(w.project->getNumberOfAreas() - 1);
        w.window->showArea(area);
        QCOMPARE(w.panelClass(), QStringLiteral("QWidgetPropertiesArea"));
        removed = area;
    }
    undoLast();
    w.dock->OnUpdateView();
    // Nothing shows the object any more: the block's panel is gone; the zone
    // row went back to a zone of the show, which the dock shows instead.
    if (what != QLatin1String("zone")) {
        QCOMPARE(w.dock->selectionKind(), 0);
        QVERIFY(!w.dock->currentPanel());
        QCOMPARE(w.dockTitle(), QStringLiteral("Properties"));
        QVERIFY(!w.window->propertiesBlock());
    } else {
        auto *panel = qobject_cast<QWidgetPropertiesArea *>(w.dock->currentPanel());
        QVERIFY(!panel || static_cast<void *>(panel->shownObject()) != removed);
        QVERIFY(w.dock->selection().area != removed);
    }
}

void TestPropertiesDock::recordReappliesExceptFrames()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    w.window->showBlock(w.block(1));
    const sPropertiesSelection stored = w.dock->selection();
    w.window->showArea(w.project->getArea(0));
    w.dock->setSelection(stored);
    QCOMPARE(w.dock->selectionKind(), 6);
    QCOMPARE(w.panelClass(), QStringLiteral("QWidgetPropertiesBlock"));
    sPropertiesSelection frames;
    frames.kind = sPropertiesSelection::Frames;
    w.dock->setSelection(frames);
    QCOMPARE(w.dock->selectionKind(), 0);
    QVERIFY(!w.dock->currentPanel());
}

// Which tool bar controls each rack shows.
void TestPropertiesDock::toolBarControlsFollowTheRack_data()
{
    QTest::addColumn<int>("rackType");
    QTest::addColumn<bool>("beamOn");
    QTest::addColumn<bool>("stepping");
    QTest::addColumn<QString>("firstEntry");
    QTest::newRow("feature") << 1 << true << true << "Selected beams";
    QTest::newRow("colour effect") << 2 << false << false << "Selected beams";
    QTest::newRow("position effect") << 4 << false << false << "Selected beams";
}

void TestPropertiesDock::toolBarControlsFollowTheRack()
{
    QFETCH(int, rackType);
    QFETCH(bool, beamOn);
    QFETCH(bool, stepping);
    QFETCH(QString, firstEntry);
    PropertiesWindow w;
    QVERIFY(w.setUp());
    w.window->showBlock(w.block(rackType));
    QVERIFY(w.dock->toolBar()->isVisible());
    QVERIFY(w.dock->playButton()->isVisible());
    QVERIFY(!w.dock->recordButton()->isVisible());
    QCOMPARE(w.dock->beamOnButton()->isVisible(), beamOn);
    QCOMPARE(w.dock->previousButton()->isEnabled(), stepping);
    QCOMPARE(w.dock->nextButton()->isEnabled(), stepping);
    QVERIFY(w.dock->beamSelectionList()->isVisible());
    QCOMPARE(w.dock->beamSelectionList()->itemText(0), firstEntry);
    QCOMPARE(w.dock->beamSelectionList()->currentIndex(), 0);
    QVERIFY(w.dock->updateBeamsButton()->isVisible());
    QVERIFY(w.dock->updateBeamsButton()->isEnabled());
    QVERIFY(w.dock->showBeamsButton()->isVisible());
}

// A named selection chosen in the list drives the block (one step); the
// plan's beams taken with "Update beams" replace it (one step).
void TestPropertiesDock::beamListChoosesTheBlockBeams()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CFixture *first = w.project->getFixtures()->at(0);
    CFixtureBeamSelectionsShowArchi *named = propertiesDockFrontSelection(w, first);
    CTimeLineBlockArchi *block = w.block(2);
    w.window->showBlock(block);
    QKvlComboBox *list = w.dock->beamSelectionList();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(1), QStringLiteral("Front"));
    list->setCurrentIndex(1);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(block->rack()->source(), named);
    QCOMPARE(w.dock->beamSelectionList()->currentIndex(), 1);
    QVERIFY(!w.dock->updateBeamsButton()->isEnabled());

    // The plan's selection: two beams, taken by "Update beams".
    CFixture *second = w.project->getFixtures()->at(1);
    {
        QTimerLocker lock(QStringLiteral("properties test"));
        CFixtureBeamSelections chosen;
        chosen.addBeam(first->getBeam(0), 1);
        chosen.addBeam(second->getBeam(0), 2);
        w.project->clearSelection();
        w.project->selectBeams(&chosen);
    }
    w.dock->onUpdateBeamsClicked();
    QCOMPARE(undoStack()->count(), 2);
    QVERIFY(!block->rack()->source());
    QCOMPARE(block->rack()->selection().getEntries().size(), 2);
    undoLast();
    QCOMPARE(block->rack()->source(), named);
    undoLast();
    QVERIFY(!block->rack()->source());
    QVERIFY(block->rack()->selection().getEntries().size() > 2);
}

// A named selection the shown block follows, deleted on the plan's
// Selections tab and brought back by undo: the dock's beam list offers it
// again and shows it chosen, as the block follows it again.
void TestPropertiesDock::beamListAfterUndoneSelectionDelete()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CFixture *first = w.project->getFixtures()->at(0);
    CFixtureBeamSelectionsShowArchi *named = propertiesDockFrontSelection(w, first);
    CTimeLineBlockArchi *block = w.block(2);
    w.window->showBlock(block);
    QKvlComboBox *list = w.dock->beamSelectionList();
    list->setCurrentIndex(1);
    QCOMPARE(block->rack()->source(), named);

    // Deleted on the plan's Selections tab, its row chosen there.
    w.plan->tabBar()->setCurrentIndex(QFixtureView::SelectionsTab);
    QAbstractItemView *rows = w.plan->fixtureList()->listView;
    QModelIndex row;
    for (int i = 0; i < rows->model()->rowCount() && !row.isValid(); ++i) {
        if (rows->model()->index(i, 0).data().toString() == QLatin1String("Front"))
            row = rows->model()->index(i, 0);
    }
    QVERIFY(row.isValid());
    rows->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w.plan->listAction(QFixtureView::SelectionsTab, 1)->trigger();
    QVERIFY(!block->rack()->source());
    // The block shown again: only the plan's beams are offered.
    w.window->showBlock(block);
    QCOMPARE(list->count(), 1);

    undoStack()->undo();
    QCOMPARE(block->rack()->source(), named);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(1), QStringLiteral("Front"));
    QCOMPARE(list->currentIndex(), 1);
    undoStack()->redo();
    QVERIFY(!block->rack()->source());
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentIndex(), 0);
}

// "Lights On" on the feature block: the lit channels' lines start at their
// default preset, all in one step; a preset without a range gives level 0.
void TestPropertiesDock::lightsOnSetsTheDefaultPresets()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CTimeLineBlockArchi *block = w.block(1);
    auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
    QVERIFY(rack);
    // A group for the moving head's profile (its lines are shown).
    {
        QTimerLocker lock(QStringLiteral("properties test"));
        rack->insertFeatureGroup(new CFeatureGroup(w.project->getFixtures()->at(0)->getFXLFixture(), rack));
    }
    static const QList<int> lit{5, 7, 13, 15, 25, 26, 27, 31, 43, 44, 45};
    CTimeLineAutomationArchi *line = nullptr;
    CFXLChannel *channel = nullptr;
    for (CFeatureGroup *group : rack->profileGroups()) {
        const QList<CFXLChannel *> &channels = group->profile()->getChannels();
        for (int i = 0; i < channels.size() && !line; ++i) {
            if (lit.contains(channels.at(i)->type) && group->shownLines().contains(group->line(i))) {
                line = group->line(i);
                channel = channels.at(i);
            }
        }
    }
    QVERIFY2(line, "the demo's feature block drives a lit channel");
    // A default preset whose range is one value, given to the channel for
    // this test (the profiles are shared: taken back at the end).
    auto *preset = new CFXLPreset;
    preset->isDefault = true;
    preset->dmxStart = 100;
    preset->dmxEnd = 100;
    preset->dmxDefault = 100;
    channel->presets.append(QList<CFXLPreset *>{preset});
    w.window->showBlock(block);
    QTest::mouseClick(w.dock->beamOnButton(), Qt::LeftButton);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->text(0), QStringLiteral("Lights On"));
    QVERIFY(line->getNumberOfKeyPoints() >= 1);
    QCOMPARE(line->getKeyPoint(0)->position(), 0.0f);
    QCOMPARE(line->getKeyPoint(0)->value().firstValue(), 0.0f);
    undoLast();
    clearUndoStack();
    channel->presets.removeLast();
    delete preset;
}

// Each view of the window shows again what the dock showed in it.
void TestPropertiesDock::viewSwitchKeepsEachViewsSelection()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    w.window->showView(QTrovaPro2ViewTable::Editor);
    w.window->showBlock(w.block(2));
    w.window->showView(QTrovaPro2ViewTable::StandAlone);
    // Nothing was shown in the stand-alone view yet.
    QCOMPARE(w.dock->selectionKind(), 0);
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties"));
    w.window->showView(QTrovaPro2ViewTable::Editor);
    QCOMPARE(w.dock->selectionKind(), 6);
    QCOMPARE(w.dock->selection().block, w.block(2));
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties - Block"));
}

// A project replaced while the stand-alone view shows (read back from a
// controller, File > New): back in the editor view the dock shows nothing
// of the project before. The next project's scenes may be made where
// scenes of the one before lay: here its second scene is the very object
// the dock showed, which the project before no longer held when it went.
void TestPropertiesDock::viewSwitchAfterANewProjectShowsNothingOfTheOld()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CArea *zone = w.window->currentArea();
    QVERIFY(zone);
    CTLScenario *kept = propertiesDockAddScene(w.project, zone, QStringLiteral("Kept"));
    w.window->OnUpdateView();
    w.window->showView(QTrovaPro2ViewTable::Editor);
    w.window->showScenes({kept});
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties - Scene"));
    w.window->showView(QTrovaPro2ViewTable::StandAlone);
    zone->removeScene(kept);
    w.project->DeleteScene(kept);

    w.window->setProgramHost(new FillingHost([kept](CShowArchi *project) {
        CArea *area = project->getArea(0);
        propertiesDockAddScene(project, area, QStringLiteral("First"));
        kept->setName(QStringLiteral("Second"));
        kept->setArea(area);
        area->addScene(kept);
        project->InsertScene(kept, -1);
    }));
    w.window->createNewProject();
    w.project = nullptr;
    w.scene = nullptr;
    w.window->showView(QTrovaPro2ViewTable::Editor);
    propertiestest::shot(w.window, QStringLiteral("view-switch-after-new-project.png"));
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties"));
    QVERIFY(!w.dock->selection().scenes.contains(kept));
}

// A paint block: its Steps list tab shows the paint tools; beams brushed on
// the plan take the paint colour in the selected step (one step); without
// a selected step the user is told.
void TestPropertiesDock::paintBlockPaintsTheBrushedBeams()
{
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CTimeLineArchi *line = w.scene->timeLine(w.scene->timeLineCount() - 1);
    auto *block = new CTimeLineBlockArchi(line, 7);
    block->setStartTime(KVLTime(0));
    block->setDuration(KVLTime(50));
    pushUndoCommand(new AddBlockCommand(line, block));
    auto *rack = dynamic_cast<CBlockRackWithPaint *>(block->rack());
    QVERIFY(rack);
    if (rack->stepCount() == 0) {
        QTimerLocker lock(QStringLiteral("properties test"));
        rack->addStep(false);
    }
    clearUndoStack();
    w.window->showBlock(block);
    QCOMPARE(w.tabTexts(), (QStringList{"General", "Steps list"}));
    // The tools show on the Steps list tab only.
    QVERIFY(!w.dock->paintColorButton()->isVisible());
    w.dock->tabBar()->setCurrentIndex(1);
    QVERIFY(w.dock->stepsPanel()->isVisible());
    QVERIFY(w.dock->paintColorButton()->isVisible());
    QVERIFY(w.dock->rectangleTool()->isVisible());

    QStringList messages;
    w.dock->setMessageHandler([&messages](const QString &title, const QString &) { messages << title; });
    QList<QView2DItem *> items;
    for (QView2DItemFixtureBeam *item : w.plan->canvas()->beamItems()) {
        if (items.size() < 2)
            items << item;
    }
    QCOMPARE(items.size(), 2);
    w.dock->stepsPanel()->table()->clearSelection();
    w.dock->onPresetChangedWithPenTools(items, 0);
    QCOMPARE(messages, QStringList{"Paint"});
    QCOMPARE(undoStack()->count(), 0);

    {
        // The step holds data for the brushed fixtures, as a step made on
        // the zone's fixtures does.
        QTimerLocker lock(QStringLiteral("properties test"));
        for (QView2DItem *item : items)
            CDmxFixtureData::getMapEntry(rack->steps().first()->getFixtureDatas(),
                                         static_cast<QView2DItemFixtureBeam *>(item)->beam()->getFixture());
    }
    w.dock->stepsPanel()->OnUpdateView();
    w.dock->stepsPanel()->table()->selectRows({0});
    QCOMPARE(w.dock->stepsPanel()->table()->selectedSteps().size(), 1);
    w.dock->paintColorButton()->setColor(QKvlColor(QColor(Qt::blue)), false);
    w.dock->onPresetChangedWithPenTools(items, 0);
    QCOMPARE(undoStack()->count(), 1);
    CStep *step = rack->steps().first();
    CFixture *painted = static_cast<QView2DItemFixtureBeam *>(items.first())->beam()->getFixture();
    QVERIFY(step->fixtureDatas().contains(painted));
    // The block's stored colour follows the picker.
    emit w.dock->paintColorButton()->colorChanging(QKvlColor(QColor(Qt::green)));
    QCOMPARE(rack->pickerColor().toQColor(), QColor(Qt::green));
    undoLast();

    // The rectangle and brush buttons choose the plan's paint tool and show
    // which one is on.
    QView2DWidget *plan = w.plan->canvas();
    const QList<std::pair<QImageButton *, int>> clicks = {
        {w.dock->brushTool(), 4}, {w.dock->rectangleTool(), 3}, {w.dock->brushTool(), 4}, {w.dock->brushTool(), 3}};
    for (const auto &click : clicks) {
        QTest::mouseClick(click.first, Qt::LeftButton);
        QCOMPARE(plan->toolsMode(), click.second);
        QCOMPARE(w.dock->brushTool()->isChecked(), click.second == 4);
        QCOMPARE(w.dock->rectangleTool()->isChecked(), click.second != 4);
    }
}


// The "DMX levels" button of a DMX-input or recorded-DMX block shows on its
// Steps list tab and opens the block's levels window once; a paint block
// has none.
void TestPropertiesDock::dmxLevelsButtonOpensTheLevelsWindow_data()
{
    QTest::addColumn<int>("rackType");
    QTest::addColumn<bool>("levels");
    QTest::newRow("DMX input") << 10 << true;
    QTest::newRow("recorded DMX") << 11 << true;
    QTest::newRow("paint") << 7 << false;
}

void TestPropertiesDock::dmxLevelsButtonOpensTheLevelsWindow()
{
    QFETCH(int, rackType);
    QFETCH(bool, levels);
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CTimeLineArchi *line = w.scene->timeLine(w.scene->timeLineCount() - 1);
    // A recorded-DMX block without a recording yet.
    auto *block = rackType == 11 ? new CTimeLineBlockArchi(line, 11, QString()) : new CTimeLineBlockArchi(line, rackType);
    block->setStartTime(KVLTime(0));
    block->setDuration(KVLTime(50));
    pushUndoCommand(new AddBlockCommand(line, block));
    QCOMPARE(block->rackType(), rackType);
    clearUndoStack();
    w.window->showBlock(block);
    QCOMPARE(w.tabTexts(), (QStringList{"General", "Steps list"}));
    QVERIFY(!w.dock->dmxLevelsButton()->isVisible());
    w.dock->tabBar()->setCurrentIndex(1);
    QVERIFY(w.dock->stepsPanel()->isVisible());
    QCOMPARE(w.dock->dmxLevelsButton()->isVisible(), levels);
    QCOMPARE(w.dock->dmxLevelsButton()->toolTip(), QStringLiteral("DMX levels"));
    // The dock makes room for every control of the tool bar.
    QTRY_VERIFY(w.dock->toolBar()->width() >= w.dock->toolBar()->sizeHint().width());
    QVERIFY(w.dock->timeDisplay()->width() >= w.dock->timeDisplay()->sizeHint().width());
    QVERIFY(w.dock->beamSelectionList()->width() >= w.dock->beamSelectionList()->sizeHint().width());
    // A direct call on a paint block opens nothing either.
    if (levels)
        QTest::mouseClick(w.dock->dmxLevelsButton(), Qt::LeftButton);
    else
        w.dock->onDMXLevelClicked();
    QDmxStepsWidget *window = w.dock->stepsPanel()->dmxStepsWidget();
    QCOMPARE(window != nullptr, levels);
    if (!levels)
        return;
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), static_cast<QWidget *>(w.window));
    QCOMPARE(static_cast<void *>(window->rack()), static_cast<void *>(block->rack()));
    propertiestest::shot(w.window, QStringLiteral("dmxlevels.png"));
    QTest::mouseClick(w.dock->dmxLevelsButton(), Qt::LeftButton);
    QCOMPARE(w.dock->stepsPanel()->dmxStepsWidget(), window);
    int windows = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        windows += qobject_cast<QDmxStepsWidget *>(top) && top->isVisible() ? 1 : 0;
    QCOMPARE(windows, 1);
    QCOMPARE(undoStack()->count(), 0);
}

QTEST_MAIN(TestPropertiesDock)
#include "tst_propertiesdock.moc"
