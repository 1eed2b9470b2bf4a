// The plan editor and the properties dock together on the demo project: a
// mapping-effect block shown in the dock previews on the plan's Mappings
// tab; selections made on the plan show their panel in the dock, and a tab
// switch keeps only the panel of what that tab selects.

#include "PropertiesTestSupport.h"

#include "EffectCatalogue.h"
#include "CFixture.h"
#include "CMappingItem.h"
#include "CShowWithScene.h"
#include "C2DFrameItem.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "QView2DItemFixture.h"
#include "QView2DItemFrame.h"
#include "QView2DItemMapping.h"
#include "QView2DWidgetTrovaPro2.h"
#include "QWidgetFixtureList.h"
#include "QWidgetPropertiesFixture.h"
#include "QWidgetPropertiesFrame.h"
#include "QWidgetPropertiesGroup.h"
#include "QWidgetPropertiesMapping.h"

#include <QAction>
#include <QPainterPath>
#include <QToolButton>
#include <QTreeView>

using propertiestest::PropertiesWindow;

namespace {

// The first mapping outline of the plan, drawn on the Mappings tab, and a
// mapping-effect block made on it in the window's scene (from 0 s).
CTimeLineBlockArchi *propertiesPlanMappingBlock(PropertiesWindow &w)
{
    w.plan->switchTab(QFixtureView::MappingsTab);
    w.plan->canvas()->setToolsMode(QView2DWidget::ModeMappingRect);
    QPainterPath drawn;
    drawn.addRect(100, 600, 400, 300);
    QPoint unused;
    emit w.plan->canvas()->mappingAdded(drawn, unused);
    if (w.plan->canvas()->mappingItems().isEmpty())
        return nullptr;
    const CEffectCatalogue mappingEffects = effectsOfCategory(effectCatalogue(), 3);
    if (mappingEffects.isEmpty())
        return nullptr;
    CTimeLineBlockArchi *made = nullptr;
    QObject::connect(w.plan, &QFixtureView::blockCreated, w.plan,
                     [&made](CTimeLineBlockArchi *block) { made = block; });
    w.plan->OnAddEffect(w.plan->canvas()->mappingItems().first(), mappingEffects.first().kindId, 3);
    QObject::disconnect(w.plan, &QFixtureView::blockCreated, w.plan, nullptr);
    if (!made)
        return nullptr;
    QTimerLocker lock(QStringLiteral("properties plan test"));
    if (auto *scene = dynamic_cast<CSceneArchi *>(w.window->currentScene()))
        scene->setCurrentTime(KVLTime(0, 1, 0));
    return made;
}

// Whether the plan's first outline shows a preview after one view tick
// (an outline without one is filled plainly).
bool propertiesPlanPreviewShown(PropertiesWindow &w)
{
    QView2DItemMapping *outline = w.plan->canvas()->mappingItems().value(0);
    if (!outline)
        return false;
    outline->setPreviewImage(QImage());
    const QImage empty = outline->previewPixmap().toImage();
    emit w.plan->periodicUpdate();
    return outline->previewPixmap().toImage() != empty;
}

// Sends a mouse event straight to the canvas.
void propertiesPlanMouse(QWidget *canvas, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                         Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// A left-button drag on the canvas in a few steps.
void propertiesPlanDrag(QWidget *canvas, const QPoint &from, const QPoint &to)
{
    propertiesPlanMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        propertiesPlanMouse(canvas, QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
    propertiesPlanMouse(canvas, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Clicks the plan's tool button of that text; false when none is shown.
bool propertiesPlanClickTool(QFixtureView *plan, const QString &text)
{
    for (QToolButton *button : plan->findChildren<QToolButton *>()) {
        if (button->isVisible() && button->defaultAction() && button->defaultAction()->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// Clicks the plan list's row of the object.
bool propertiesPlanClickRow(QFixtureView *plan, void *object)
{
    QTreeView *list = plan->fixtureList()->listView;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        if (list->model()->index(r, 0).data(Qt::UserRole).value<void *>() != object)
            continue;
        const QModelIndex row = list->model()->index(r, list->model()->columnCount() > 1 ? 1 : 0);
        list->scrollTo(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(row).center());
        return true;
    }
    return false;
}

} // namespace

class TestPropertiesPlan : public QObject
{
    Q_OBJECT

private slots:
    void shownMappingBlockPreviewsOnThePlan_data();
    void shownMappingBlockPreviewsOnThePlan();
    void planSelectionShowsItsPanel_data();
    void planSelectionShowsItsPanel();
    void tabSwitchKeepsOnlyItsOwnPanel_data();
    void tabSwitchKeepsOnlyItsOwnPanel();
    void undoneObjectsPanelCloses_data();
    void undoneObjectsPanelCloses();
};

void TestPropertiesPlan::shownMappingBlockPreviewsOnThePlan_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("preview");
    QTest::newRow("the mapping block") << "mapping block" << true;
    QTest::newRow("another block") << "colour block" << false;
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("the mapping block, undone") << "undone" << false;
}

void TestPropertiesPlan::shownMappingBlockPreviewsOnThePlan()
{
    QFETCH(QString, shown);
    QFETCH(bool, preview);
    PropertiesWindow w;
    QVERIFY(w.setUp());
    CTimeLineBlockArchi *block = propertiesPlanMappingBlock(w);
    QVERIFY(block);
    QCOMPARE(block->rackType(), 3);
    if (shown == QLatin1String("mapping block") || shown == QLatin1String("undone"))
        w.window->showBlock(block);
    else if (shown == QLatin1String("colour block"))
        w.window->showBlock(w.block(2));
    else
        w.window->clearSelection();
    if (shown == QLatin1String("undone")) {
        // The undo takes the block (and its step) out of the show.
        undoLast();
        QVERIFY(!w.plan->canvas()->mappingItems().isEmpty() || !preview);
    }
    if (preview) {
        QTRY_VERIFY(propertiesPlanPreviewShown(w));
        propertiestest::shot(w.window, QStringLiteral("plan-mapping-preview.png"));
        // Emptied, the dock previews nothing any more.
        w.window->clearSelection();
        QVERIFY(!propertiesPlanPreviewShown(w));
    } else {
        QVERIFY(!propertiesPlanPreviewShown(w));
    }
}

// What the plan selects shows in the dock: fixtures picked on the Builder
// tab's list or canvas give the fixture panel with its Channels tab; a
// canvas pick elsewhere takes a fixture panel away.
void TestPropertiesPlan::planSelectionShowsItsPanel_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("fromList");
    QTest::addColumn<QString>("panel");
    QTest::newRow("Builder list") << int(QFixtureView::BuilderTab) << true << "QWidgetPropertiesFixture";
    QTest::newRow("Builder canvas") << int(QFixtureView::BuilderTab) << false << "QWidgetPropertiesFixture";
    QTest::newRow("Selections canvas") << int(QFixtureView::SelectionsTab) << false << "";
}

void TestPropertiesPlan::planSelectionShowsItsPanel()
{
    QFETCH(int, tab);
    QFETCH(bool, fromList);
    QFETCH(QString, panel);
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QTest::mouseClick(w.plan->tabBar(), Qt::LeftButton, Qt::NoModifier, w.plan->tabBar()->tabRect(tab).center());
    QCOMPARE(w.plan->currentTab(), tab);
    CFixture *fixture = w.project->getFixtures()->at(0);
    // A fixture panel shown before: the plan decides whether it stays.
    w.window->showFixtures({w.project->getFixtures()->at(1)});
    if (fromList) {
        QTreeView *list = w.plan->fixtureList()->listView;
        QModelIndex row;
        for (int r = 0; r < list->model()->rowCount() && !row.isValid(); ++r) {
            const QModelIndex index = list->model()->index(r, 1);
            if (list->model()->index(r, 0).data(Qt::UserRole).value<void *>() == fixture)
                row = index;
        }
        QVERIFY(row.isValid());
        list->scrollTo(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(row).center());
    } else {
        QView2DItemFixture *item = nullptr;
        for (QView2DItemFixture *candidate : w.plan->canvas()->fixtureItems()) {
            if (candidate->fixture() == fixture)
                item = candidate;
        }
        QVERIFY(item);
        w.plan->canvas()->clearSelection();
        item->setSelected(true);
        w.plan->OnSelection2DItemChanged();
    }
    QCOMPARE(w.panelClass(), panel);
    if (!panel.isEmpty()) {
        auto *shown = qobject_cast<QWidgetPropertiesFixture *>(w.dock->currentPanel());
        QVERIFY(shown);
        QCOMPARE(shown->shownObject(), QList<CFixture *>{fixture});
        QCOMPARE(w.tabTexts(), (QStringList{"General", "Channels"}));
        QCOMPARE(w.dockTitle(), QStringLiteral("Properties - Fixture"));
        propertiestest::shot(w.window, QStringLiteral("plan-fixture.png"));
    }
}

// A tab switch keeps the panel of what the new tab selects and empties any
// other; the Dali tab leaves the dock alone.
void TestPropertiesPlan::tabSwitchKeepsOnlyItsOwnPanel_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("panel");
    QTest::newRow("Builder keeps fixtures") << int(QFixtureView::BuilderTab) << "fixtures"
                                            << "QWidgetPropertiesFixture";
    QTest::newRow("Canvas drops fixtures") << int(QFixtureView::CanvasTab) << "fixtures" << "";
    QTest::newRow("Mappings drops a block") << int(QFixtureView::MappingsTab) << "block" << "";
    QTest::newRow("Dali keeps a block") << int(QFixtureView::DaliTab) << "block" << "QWidgetPropertiesBlock";
}

void TestPropertiesPlan::tabSwitchKeepsOnlyItsOwnPanel()
{
    QFETCH(int, tab);
    QFETCH(QString, shown);
    QFETCH(QString, panel);
    PropertiesWindow w;
    QVERIFY(w.setUp());
    w.plan->switchTab(tab == QFixtureView::CanvasTab ? QFixtureView::SelectionsTab : QFixtureView::CanvasTab);
    if (shown == QLatin1String("fixtures"))
        w.window->showFixtures({w.project->getFixtures()->at(0)});
    else
        w.window->showBlock(w.block(2));
    QTest::mouseClick(w.plan->tabBar(), Qt::LeftButton, Qt::NoModifier, w.plan->tabBar()->tabRect(tab).center());
    QCOMPARE(w.plan->currentTab(), tab);
    QCOMPARE(w.panelClass(), panel);
}

// What the plan makes shows in the dock (a frame as soon as it is drawn);
// once an undo takes it out of the project its panel closes, so no edit
// typed there is lost without a word. Redone, the object is back, and one
// that comes back selected on the plan shows its panel again.
void TestPropertiesPlan::undoneObjectsPanelCloses_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("reselected");
    QTest::newRow("named selection") << "group" << "QWidgetPropertiesGroup" << false;
    QTest::newRow("frame") << "frame" << "QWidgetPropertiesFrame" << true;
    QTest::newRow("mapping") << "mapping" << "QWidgetPropertiesMapping" << true;
}

void TestPropertiesPlan::undoneObjectsPanelCloses()
{
    QFETCH(QString, object);
    QFETCH(QString, panel);
    QFETCH(bool, reselected);
    PropertiesWindow w;
    QVERIFY(w.setUp());
    QView2DWidget *canvas = w.plan->canvas();
    // An empty corner of the plan to draw in.
    const QPoint from(20, 20);
    const QPoint to(140, 100);
    int before = 0;
    int after = 0;
    if (object == QLatin1String("group")) {
        QTest::mouseClick(w.plan->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          w.plan->tabBar()->tabRect(QFixtureView::SelectionsTab).center());
        QView2DItemFixture *item = canvas->fixtureItems().value(0);
        QVERIFY(item);
        const QPoint at = canvas->viewTransform().map(item->shape().boundingRect().center()).toPoint();
        propertiesPlanMouse(canvas, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        propertiesPlanMouse(canvas, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!canvas->selectedBeams().isEmpty());
        w.plan->setNameAsker([](const QString &, const QString &) { return QStringLiteral("Downstage"); });
        before = w.project->getNumberOfBeamSelections();
        QAction *add = w.plan->listAction(QFixtureView::SelectionsTab, 0);
        QVERIFY(add && !add->associatedWidgets().isEmpty());
        QWidget *button = nullptr;
        for (QWidget *widget : add->associatedWidgets()) {
            if (qobject_cast<QToolButton *>(widget) && widget->isVisible())
                button = widget;
        }
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w.project->getNumberOfBeamSelections(), before + 1);
        CFixtureBeamSelectionsShowArchi *made = w.project->getBeamSelection(before);
        QVERIFY(made && made->getName() == QLatin1String("Downstage"));
        QVERIFY(propertiesPlanClickRow(w.plan, made));
    } else if (object == QLatin1String("frame")) {
        QTest::mouseClick(w.plan->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          w.plan->tabBar()->tabRect(QFixtureView::CanvasTab).center());
        before = w.project->getFrames().size();
        QVERIFY(propertiesPlanClickTool(w.plan, QStringLiteral("Add Rectangle frame")));
        propertiesPlanDrag(canvas, from, to);
        QCOMPARE(w.project->getFrames().size(), before + 1);
        // Drawn, the frame shows its panel at once.
    } else {
        QTest::mouseClick(w.plan->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          w.plan->tabBar()->tabRect(QFixtureView::MappingsTab).center());
        before = w.project->getMappingItems().size();
        QVERIFY(propertiesPlanClickTool(w.plan, QStringLiteral("Add Rectangle mapping")));
        propertiesPlanDrag(canvas, from, to);
        QCOMPARE(w.project->getMappingItems().size(), before + 1);
        QVERIFY(propertiesPlanClickRow(w.plan, w.project->getMappingItems().last()));
    }
    QCOMPARE(w.panelClass(), panel);
    QVERIFY(w.dockTitle() != QLatin1String("Properties"));
    propertiestest::shot(w.window, QStringLiteral("plan-undone-%1-shown.png").arg(object));

    // Undone with the keyboard: the object leaves the project, its panel
    // closes.
    QTest::keyClick(w.window, Qt::Key_Z, Qt::ControlModifier);
    if (object == QLatin1String("group"))
        after = w.project->getNumberOfBeamSelections();
    else if (object == QLatin1String("frame"))
        after = w.project->getFrames().size();
    else
        after = w.project->getMappingItems().size();
    QCOMPARE(after, before);
    QVERIFY(!w.dock->currentPanel());
    QCOMPARE(w.dock->selectionKind(), 0);
    QCOMPARE(w.dockTitle(), QStringLiteral("Properties"));
    propertiestest::shot(w.window, QStringLiteral("plan-undone-%1-closed.png").arg(object));

    // Redone with the keyboard: the object is back; selected again on the
    // plan and in the list, it shows its panel as a click on it would.
    QTest::keyClick(w.window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    void *made = nullptr;
    if (object == QLatin1String("group")) {
        QCOMPARE(w.project->getNumberOfBeamSelections(), before + 1);
        made = w.project->getBeamSelection(before);
    } else if (object == QLatin1String("frame")) {
        QCOMPARE(w.project->getFrames().size(), before + 1);
        made = w.project->getFrames().last();
        QCOMPARE(canvas->selectedFrames().size(), 1);
    } else {
        QCOMPARE(w.project->getMappingItems().size(), before + 1);
        made = w.project->getMappingItems().last();
        QCOMPARE(canvas->selectedMappings().size(), 1);
    }
    QTreeView *list = w.plan->fixtureList()->listView;
    const QModelIndexList rows = list->selectionModel()->selectedRows(0);
    QCOMPARE(rows.size(), reselected ? 1 : 0);
    if (reselected)
        QCOMPARE(rows.first().data(Qt::UserRole).value<void *>(), made);
    QCOMPARE(w.panelClass(), reselected ? panel : QString());
    if (reselected) {
        if (auto *frames = qobject_cast<QWidgetPropertiesFrame *>(w.dock->currentPanel()))
            QCOMPARE(frames->shownObject(), QList<C2DFrameItem *>{static_cast<C2DFrameItem *>(made)});
        if (auto *mapping = qobject_cast<QWidgetPropertiesMapping *>(w.dock->currentPanel()))
            QCOMPARE(mapping->shownObject(), static_cast<CMappingItem *>(made));
        QVERIFY(w.dockTitle() != QLatin1String("Properties"));
        propertiestest::shot(w.window, QStringLiteral("plan-redone-%1-shown.png").arg(object));
    }
}

QTEST_MAIN(TestPropertiesPlan)
#include "tst_propertiesplan.moc"
