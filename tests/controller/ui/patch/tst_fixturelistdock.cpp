// The fixture list dock: the demo's lights listed, renames made into one
// command each (only a leading "#number." dropped), tabs showing their
// lists, expanded rows kept over a rebuild. With PATCH_SCREENSHOT=<folder>
// the dock is saved as a picture there.

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

#include "PatchTestSupport.h"

#include "C2DFrameItem.h"
#include "CDaliGroup.h"
#include "KvlUndoStack.h"
#include "QBuilderItemModel.h"
#include "QCanvasItemModel.h"
#include "QCustomSortFilterProxyModel.h"
#include "QSelectionsItemModel.h"
#include "QWidgetFixtureList.h"
#include "TrovaPro2DemoProject.h"

using PatchTest::Rig;

// The tests drive the dock through its models and views and read the result from the project
// objects and the undo stack. That stack is shared by all tests, so it is emptied before and after
// each one; the command counts below rely on it.
class TestFixtureListDock : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearUndoStack(); }
    void cleanup() { clearUndoStack(); }

    void listsTheDemosLights()
    {
        PatchTest::builder();
        CShow::maxUniverse = 100;
        // The project is declared before the dock and so outlives it. The dock's rows refer to the
        // project's fixtures, so this order must stay.
        std::unique_ptr<CTrovaPro2Project> project(TrovaPro2DemoProject::create());
        QVERIFY(project);
        QList<CFixture *> fixtures;
        for (CFixture *f : *project->getFixtures())
            fixtures << f;
        QWidgetFixtureList dock;
        dock.setTab(QWidgetFixtureList::LightsTab);
        dock.buildLightsList(fixtures);
        dock.resize(420, 420);
        dock.show();
        // The window has to be on screen before the picture is taken further down.
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        QCOMPARE(dock.listView->model()->rowCount(), 12);
        // Column 3 holds the address. Comparing it with the first fixture also checks that this
        // fixture stands in the top row.
        QCOMPARE(dock.listView->model()->index(0, 3).data().toString(), PatchTest::addressOf(fixtures.first()));
        QVERIFY(dock.listView->header()->isSectionHidden(0));
        // Filling the rows sets item texts just as a rename does, but must not be taken for one
        // and leave commands behind.
        QCOMPARE(undoStack()->count(), 0);
        const QString folder = qEnvironmentVariable("PATCH_SCREENSHOT");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            dock.grab().save(QDir(folder).filePath(QStringLiteral("fixture-list-demo.png")));
        }
        dock.hide();
        clearUndoStack();
    }

    void renameALight_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("commands");
        QTest::newRow("label kept") << "#007.Wash" << "Wash" << 1;
        QTest::newRow("name alone") << "Wash" << "Wash" << 1;
        // Without its prefix the text is empty. An empty name is refused, so the old one stays and
        // no command is made.
        QTest::newRow("prefix alone keeps the name") << "#007." << "Spot" << 0;
        // The dot alone does not make a label: the text has no leading "#number.", so all of it is
        // the name.
        QTest::newRow("a dotted name") << "Wash 2.0" << "Wash 2.0" << 1;
        // The text differs from a bare name, but what is left after the prefix equals the current
        // name, so there is nothing to undo.
        QTest::newRow("unchanged") << "#007.Spot" << "Spot" << 0;
    }

    void renameALight()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(int, commands);
        Rig rig;
        CFixture *f = rig.dmx(3, 1, 1);
        f->setIndex(7);
        f->setName(QStringLiteral("Spot"));
        CFixture *g = rig.dmx(3, 4, 1);
        // The second fixture's three digits widen the numbers of the whole list, which is why
        // index 7 is shown as #007.
        g->setIndex(120);
        QWidgetFixtureList dock;
        dock.setTab(QWidgetFixtureList::LightsTab);
        dock.buildLightsList({f, g});
        QCOMPARE(dock.lightsModel->item(0, 1)->text(), QStringLiteral("#007.Spot"));
        // Setting the item's text stands in for an edit typed in the view; the dock has to notice
        // the change and turn it into a command.
        dock.lightsModel->item(0, 1)->setText(typed);
        QCOMPARE(f->getName(), name);
        QCOMPARE(undoStack()->count(), commands);
        // Rows that expect no command skip the undo. For the others a single undo has to bring the
        // old name back.
        if (commands) {
            undoLast();
            QCOMPARE(f->getName(), QStringLiteral("Spot"));
        }
    }

    void renameAFrame()
    {
        Rig rig;
        auto *frame = new C2DFrameItem;
        frame->setName(QStringLiteral("Logo"));
        frame->setDisplayedName(QStringLiteral("Logo"));
        rig.project->addFrames({frame});
        QWidgetFixtureList dock;
        dock.setTab(QWidgetFixtureList::CanvasTab);
        dock.buildCanvasList({frame});
        // Canvas names go through the same rename path but carry no number, so "My." must not be
        // cut off as if it were a label.
        dock.canvasModel->item(0, 1)->setText(QStringLiteral("My.Logo"));
        QCOMPARE(frame->name(), QStringLiteral("My.Logo"));
        QCOMPARE(undoStack()->count(), 1);
        undoLast();
        QCOMPARE(frame->name(), QStringLiteral("Logo"));
    }

    void tabsShowTheirLists()
    {
        Rig rig;
        QWidgetFixtureList dock;
        // isVisible() is false for a child as long as its window is hidden, so the dock is shown
        // before anything is checked.
        dock.show();
        dock.setTab(QWidgetFixtureList::LightsTab);
        QVERIFY(dock.listView->isVisible());
        QVERIFY(dock.daliGroupsView->isVisible());
        // The separator is needed only while both lists are up; on the DALI tab, where the lower
        // list stands alone, it has to go.
        QVERIFY(dock.separator()->isVisible());
        dock.setTab(QWidgetFixtureList::DaliGroupsTab);
        QVERIFY(!dock.listView->isVisible());
        QVERIFY(!dock.separator()->isVisible());
        QVERIFY(dock.daliGroupsView->isVisible());
        dock.setTab(QWidgetFixtureList::CanvasTab);
        QVERIFY(dock.listView->isVisible());
        QVERIFY(!dock.daliGroupsView->isVisible());
        QCOMPARE(dock.upperTitle()->text(), QStringLiteral("Canvas"));
        dock.setTab(QWidgetFixtureList::SelectionsTab);
        // Column 0 is hidden on the Lights tab, where it has no text. Here it holds the
        // selection's name, and the rows open to show children, so the root needs its expand
        // marks.
        QVERIFY(!dock.listView->header()->isSectionHidden(0));
        QVERIFY(dock.listView->rootIsDecorated());
    }

    void tabSwitchesKeepOneSelectionModelPerList()
    {
        // Switching tabs reuses the lists' views: no selection model is left
        // behind, and the selection still reaches the dock afterwards.
        qRegisterMetaType<QItemSelection>();
        Rig rig;
        rig.dmx(3, 1, 1);
        QWidgetFixtureList dock;
        dock.setTab(QWidgetFixtureList::LightsTab);
        // QTreeView::setModel() makes a new selection model and does not delete the old one.
        // Counting them through the dock's children shows whether a tab switch leaves one behind.
        const int before = dock.findChildren<QItemSelectionModel *>().size();
        const int tabs[] = {QWidgetFixtureList::CanvasTab, QWidgetFixtureList::SelectionsTab,
                            QWidgetFixtureList::MappingsTab, QWidgetFixtureList::DaliGroupsTab,
                            QWidgetFixtureList::LightsTab};
        // Twenty rounds of five tabs are 100 switches, so even one model left per round would
        // show. The last tab is Lights again, the one the count was first taken on.
        for (int round = 0; round < 20; ++round)
            for (int tab : tabs)
                dock.setTab(tab);
        QCOMPARE(dock.findChildren<QItemSelectionModel *>().size(), before);
        QList<CFixture *> fixtures;
        for (CFixture *f : *rig.project->getFixtures())
            fixtures << f;
        dock.buildLightsList(fixtures);
        QSignalSpy selected(&dock, &QWidgetFixtureList::selectionChanged);
        // The selection is made on the view's present selection model, so the dock hears of it
        // only if it is still connected to that one. Selecting a whole row must give one signal,
        // not one per column.
        dock.listView->selectionModel()->select(dock.listProxy->index(0, 1),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(selected.count(), 1);
    }

    void expandedRowsSurviveARebuild()
    {
        Rig rig;
        rig.dmx(3, 1, 1);
        QList<CFixtureBeamSelectionsShowArchi *> list;
        for (const char *name : {"A", "B", "C"}) {
            auto *s = new CFixtureBeamSelectionsShowArchi(QString::fromLatin1(name));
            // The beam gives the row a child, so that there is something to expand.
            s->addBeam(rig.project->getFixtures()->at(0)->getFirstBeam());
            rig.project->insertBeamSelection(s, -1);
            list << s;
        }
        QWidgetFixtureList dock;
        dock.setTab(QWidgetFixtureList::SelectionsTab);
        dock.buildSelectionsList(list);
        dock.listView->expand(dock.listProxy->index(1, 0));
        QCOMPARE(dock.getExpandedSelections(), (QList<CFixtureBeamSelectionsShowArchi *>{list.at(1)}));
        // What is kept are the selection objects, not rows or model indexes, because clearLists()
        // removes the rows and makes their indexes invalid.
        const auto expanded = dock.getExpandedSelections();
        dock.clearLists();
        dock.buildSelectionsList(list);
        dock.setExpandedSelections(expanded);
        QVERIFY(dock.listView->isExpanded(dock.listProxy->index(1, 0)));
        // Only B was open. A is checked as well, so that a rebuild which simply expands everything
        // does not pass.
        QVERIFY(!dock.listView->isExpanded(dock.listProxy->index(0, 0)));
    }
};

QTEST_MAIN(TestFixtureListDock)
#include "tst_fixturelistdock.moc"
