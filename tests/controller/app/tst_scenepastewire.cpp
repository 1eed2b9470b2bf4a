// A scene pasted into another zone with the mapping it plays on, as a
// designer does it by mouse on a project made from nothing: four RGB
// fixtures, the last two given to a second zone from their panel; in the
// first zone a rectangle mapping drawn around all four and the palette's
// Rainbow mapping tile dropped on it; the scene copied from the scene
// list, pasted in the second zone and the question to import the missing
// targets answered Yes. The second zone gets its own copy of the mapping
// with its fixtures' beams, the pasted block plays on it and those
// fixtures are lit on the Art-Net node; answered No, the block has no
// mapping and they stay dark. One undo takes the paste and the copied
// mapping back.

#include "NewProjectTestSupport.h"

#include "CBlockRack.h"
#include "CBlockRackWithEffect.h"
#include "CEffect.h"
#include "CFixtureBeam.h"
#include "CMappingItem.h"
#include "DragByMouse.h"
#include "ModalAnswerer.h"
#include "OwnDisplay.h"
#include "ComboByMouse.h"
#include "QKvlComboBox.h"
#include "QTrovaPro2ZoneBar.h"
#include "QWidgetEffect.h"
#include "QWidgetPropertiesFixture.h"
#include "TestScreenshots.h"

#include <QPushButton>
#include <QToolButton>

using namespace newprojecttest;

class TestScenePasteWire : public NewProjectTest
{
    Q_OBJECT

public:
    bool onOwnDisplay = false;

private:
    // The button of the scene list's bottom bar for the action.
    QToolButton *sceneListButton(QAction *action) const
    {
        for (QToolBar *bar : scenes->findChildren<QToolBar *>()) {
            if (bar->actions().contains(action))
                return qobject_cast<QToolButton *>(bar->widgetForAction(action));
        }
        return nullptr;
    }

    void clickZone(CArea *zone)
    {
        QPushButton *button = window->zoneBar()->buttonOf(zone);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(window->zoneBar()->currentArea(), zone);
    }

    QList<CFixture *> fixturesOf(CArea *zone) const
    {
        QList<CFixture *> found;
        for (CFixture *fixture : project()->getFixtures()->toList())
            if (fixture->getArea() == zone)
                found.append(fixture);
        return found;
    }

    // Whether some byte of the fixtures is lit on the node's universe 1.
    bool litOnTheWire(const QList<CFixture *> &fixtures)
    {
        const QByteArray wire = wireFrame(0);
        if (wire.size() != 512)
            return false;
        for (CFixture *fixture : fixtures) {
            if (wire.mid(fixture->getAddress()->getAddress() - 1, 3) != QByteArray(3, '\0'))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the tile is dragged on a display of the test's own");
        setUpNodes();
    }

    void pastedSceneBringsItsMapping_data()
    {
        QTest::addColumn<bool>("importTargets");
        QTest::newRow("Yes to importing the targets") << true;
        QTest::newRow("No to importing the targets") << false;
    }
    void pastedSceneBringsItsMapping()
    {
        QFETCH(bool, importTargets);
        start(false);
        CArea *first = window->zoneBar()->currentArea();
        QVERIFY(first);
        addPatched(1, 4);
        // The second zone from the zone bar's plus button; the last two
        // fixtures given to it in their panel's Zone list.
        QTest::mouseClick(window->zoneBar()->addButton(), Qt::LeftButton);
        QTRY_COMPARE(project()->getNumberOfAreas(), 2);
        CArea *second = project()->getArea(1);
        clickZone(first);
        const QList<CFixture *> all = project()->getFixtures()->toList();
        QCOMPARE(all.size(), 4);
        showPlanTab(QFixtureView::BuilderTab);
        for (CFixture *fixture : all.mid(2)) {
            QVERIFY(clickInList(fixture));
            QTRY_VERIFY(qobject_cast<QWidgetPropertiesFixture *>(dock->currentPanel()));
            auto *panel = qobject_cast<QWidgetPropertiesFixture *>(dock->currentPanel());
            QCOMPARE(panel->shownObject(), QList<CFixture *>{fixture});
            const int entry = panel->zoneCombo()->findText(second->getName());
            QVERIFY(entry >= 0);
            QVERIFY(testsupport::chooseByMouse(panel->zoneCombo(), entry));
            QTRY_COMPARE(fixture->getArea(), second);
        }
        const QList<CFixture *> inFirst = all.mid(0, 2);
        const QList<CFixture *> inSecond = all.mid(2);
        QCOMPARE(fixturesOf(second), inSecond);

        // The first zone's scene: the Rainbow mapping tile on a mapping
        // around all four fixtures.
        clickZone(first);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        QCOMPARE(scene->area(), first);
        const QPoint onMapping = drawMappingAround(all);
        QVERIFY(plan->canvas()->rect().contains(onMapping));
        QCOMPARE(project()->getMappingsOfArea(first).size(), 1);
        CMappingItem *mapping = project()->getMappingsOfArea(first).first();
        // The first zone holds every fixture.
        QCOMPARE(mapping->getBeams().size(), 4);
        auto *rainbow = palettes->findChild<QWidgetEffect *>(QStringLiteral("EffectTile36"));
        QVERIFY(rainbow && rainbow->isVisible());
        QVERIFY(testsupport::dragByMouse(rainbow, rainbow->rect().center(), plan->canvas(), onMapping));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        QVERIFY(blocksOf(scene).first()->rack()->isMapping());
        QCOMPARE(blocksOf(scene).first()->rack()->mappingItem(), mapping);

        // Copied from the scene list, pasted in the second zone.
        QToolButton *copy = sceneListButton(scenes->copyAction());
        QToolButton *paste = sceneListButton(scenes->pasteAction());
        QVERIFY(copy && paste);
        QTest::mouseClick(copy, Qt::LeftButton);
        clickZone(second);
        QTRY_COMPARE(scenes->area(), second);
        const int steps = undoStack()->count();
        window->setQuestionHandler({});
        {
            testsupport::ModalAnswerer answers(importTargets ? testsupport::ModalAnswerer::Yes
                                                             : testsupport::ModalAnswerer::No);
            QTest::mouseClick(paste, Qt::LeftButton);
            QCOMPARE(answers.texts.size(), 1);
            QVERIFY2(answers.texts.first().contains(QStringLiteral("Do you wish to import missing targets")),
                     qPrintable(answers.texts.first()));
        }
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(second->getNumberOfScenes(), 1);
        auto *pasted = dynamic_cast<CSceneArchi *>(second->getScene(0));
        QVERIFY(pasted && pasted != scene);
        QCOMPARE(blocksOf(pasted).size(), 1);
        CBlockRack *rack = blocksOf(pasted).first()->rack();
        QVERIFY(rack->isMapping());
        const QList<CMappingItem *> secondMappings = project()->getMappingsOfArea(second);
        if (importTargets) {
            // The zone holds its own copy of the outline, with its beams.
            QCOMPARE(secondMappings.size(), 1);
            CMappingItem *own = secondMappings.first();
            QVERIFY(own != mapping);
            QCOMPARE(own->getArea(), second);
            QCOMPARE(own->getPosition(), mapping->getPosition());
            QCOMPARE(own->getSize(), mapping->getSize());
            QCOMPARE(rack->mappingItem(), own);
            QSet<CFixture *> lit;
            for (CFixtureBeam *beam : own->getBeams())
                lit.insert(beam->getFixture());
            QCOMPARE(lit, QSet<CFixture *>(inSecond.begin(), inSecond.end()));
            QCOMPARE(rack->selection().count(), 2);
        } else {
            QVERIFY(secondMappings.isEmpty());
            QVERIFY(!rack->mappingItem());
        }
        // The source keeps its own.
        QCOMPARE(blocksOf(scene).first()->rack()->mappingItem(), mapping);
        // The plan, still on its Mappings tab, lists the zone's mapping and
        // draws it at once.
        QCOMPARE(plan->currentTab(), int(QFixtureView::MappingsTab));
        QTRY_COMPARE(plan->fixtureList()->listView->model()->rowCount(), importTargets ? 1 : 0);
        QCOMPARE(plan->canvas()->mappingItems().size(), importTargets ? 1 : 0);

        // The pasted scene played with Space: its zone's fixtures lit on the
        // node when the mapping came along, dark without it.
        QVERIFY(editScene(pasted));
        if (auto *effectRack = dynamic_cast<CBlockRackWithEffect *>(rack))
            QTRY_VERIFY_WITH_TIMEOUT(effectRack->effect() && effectRack->effect()->isComputed(), 20000);
        showPlanTab(QFixtureView::CanvasTab);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(isPlaying(pasted));
        tick(10);
        QCOMPARE(litOnTheWire(inSecond), importTargets);
        QVERIFY(testsupport::TestScreenshots::keep(
            window->grab(), QStringLiteral("paste-mapping-%1.png").arg(importTargets ? "yes" : "no")));
        QTest::keyClick(window, Qt::Key_Space);
        tick(1);

        // One undo: no pasted scene, no copied mapping.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undoStack()->index(), steps);
        QCOMPARE(second->getNumberOfScenes(), 0);
        QVERIFY(project()->getMappingsOfArea(second).isEmpty());
        QCOMPARE(project()->getMappingsOfArea(first), QList<CMappingItem *>{mapping});
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(true, QSize(1700, 1100));
    return runNewProjectTest<TestScenePasteWire>(argc, argv,
                                                 [own](TestScenePasteWire &test) { test.onOwnDisplay = own; });
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_scenepastewire.moc"
