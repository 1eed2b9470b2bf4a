// The properties dock as a new user meets it on the demo project: a fixture
// chosen in the fixture list, a block, a timeline and a cue clicked in the
// timeline editor, the scene chosen in the scene list, a zone in the zone
// row; each shows its panel and one field edited with QTest is one undo
// step. With PROPERTIES_SCREENSHOT=<folder> the window is saved for each.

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
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineTimeControl.h"
#include "QtTimeLineViewArchi.h"

#include <QLineEdit>
#include <QTreeView>
#include <QMouseEvent>
#include <QPushButton>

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
    void fixtureFromTheList();
    void blocksFromTheTimeline();
    void timeLineAndCueFromTheTimeline();
    void sceneFromTheSceneList();
    void zoneFromTheZoneRow();

private:
    // A point of the timeline editor's view on a timeline at a time.
    QPoint at(int line, int msecs, double dy) const;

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
    QtTimeLine *row = w->timeLines->view()->list()->rowOf(w->scene->timeLine(line));
    QtTimeLineManagerArchi *manager = w->timeLines->manager();
    return QPoint(int(std::lround(manager->metric(1) + manager->timeToPosition(KVLTime(0, 0, msecs), true))),
                  int(row->rect().top() + dy));
}

void TestPropertiesDemo::fixtureFromTheList()
{
    // The Builder tab's list of the plan editor, first row.
    QTest::mouseClick(w->plan->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      w->plan->tabBar()->tabRect(QFixtureView::BuilderTab).center());
    QTreeView *list = w->plan->fixtureList()->listView;
    QVERIFY(list && list->model() && list->model()->rowCount() > 0);
    const QModelIndex first = list->model()->index(0, 1);
    list->scrollTo(first);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(first).center());
    auto *panel = qobject_cast<QWidgetPropertiesFixture *>(w->dock->currentPanel());
    QVERIFY(panel);
    CFixture *fixture = panel->shownObject().value(0);
    QVERIFY(fixture);
    QCOMPARE(w->tabTexts(), (QStringList{"General", "Channels"}));
    QCOMPARE(w->dockTitle(), QStringLiteral("Properties - Fixture"));
    const int steps = undoStack()->count();
    propertiesDemoType(panel->nameEdit(), QStringLiteral("Stage left"));
    QCOMPARE(fixture->getName(), QStringLiteral("Stage left"));
    QCOMPARE(undoStack()->count(), steps + 1);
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

void TestPropertiesDemo::zoneFromTheZoneRow()
{
    w->window->addArea();
    CArea *zone = w->project->getArea(1);
    QPushButton *button = w->window->zoneBar()->buttonOf(zone);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    auto *panel = qobject_cast<QWidgetPropertiesArea *>(w->dock->currentPanel());
    QVERIFY(panel);
    QCOMPARE(panel->shownObject(), zone);
    propertiesDemoType(panel->nameEdit(), QStringLiteral("Balcony"));
    QCOMPARE(zone->getName(), QStringLiteral("Balcony"));
    QCOMPARE(w->window->zoneBar()->buttonOf(zone)->text(), QStringLiteral("Balcony"));
    propertiestest::shot(w->window, QStringLiteral("demo-zone.png"));
}

QTEST_MAIN(TestPropertiesDemo)
#include "tst_propertiesdemo.moc"
