// A new project as a designer builds it, never saved: on a plain start and
// after File > New, an RGB fixture from the palette patched on universe 1
// and one on a universe added in the patch dialog, a scene with a colour
// block played from the timeline's menu by mouse. Both universes reach the
// Art-Net and sACN nodes named in the settings (two sockets of the test) as
// the block says, a fixture clicked in the plan's list shows its panel with
// its zone's dot, and a paint block brushed on the plan lights a new fixture.
// Undoing the added universe takes it off the wire; redoing puts it back.

#include "ShowReloadTestSupport.h"
#include "NewProjectTestSupport.h"

#include "CArea.h"
#include "CBlockRackWithPaint.h"
#include "CDmxAddr.h"
#include "CStep.h"
#include "CTimeLineKeyValue.h"
#include "FixtureListRows.h"
#include "FrlkSim.h"
#include "HardwareOutputManager.h"
#include "KvlUndoStack.h"
#include "ModalAnswerer.h"
#include "NextModal.h"
#include "QControlUnpatchFixtureList.h"
#include "QDialogAddLight.h"
#include "QDialogPatch.h"
#include "QFixtureView.h"
#include "QFixtureViewTabBar.h"
#include "QKvlColor.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QSceneView.h"
#include "QSceneViews.h"
#include "QTrovaPro2MainWindow.h"
#include "QView2DItemFixture.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DWidget.h"
#include "QView2DWidgetTrovaPro2.h"
#include "QWidgetFixtureList.h"
#include "QWidgetFixtureType.h"
#include "QWidgetPropertiesDock.h"
#include "QWidgetPropertiesFixture.h"
#include "QWidgetPropertiesView.h"
#include "CLedPixelProfileManager.h"
#include "QLedPixelProfileWidget.h"
#include "TestScreenshots.h"
#include "QButtonColor.h"
#include "QImageButton.h"
#include "QPaintStepPanel.h"
#include "QPaintStepTableView.h"
#include "QtTimeLine.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineViewArchi.h"
#include "TrovaPro2.h"
#include "TrovaPro2Palettes.h"
#include "TrovaPro2PlanEditor.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2StartUp.h"
#include "TrovaPro2TimelineEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>

using namespace showreloadtest;
using namespace newprojecttest;

class TestNewProjectRoad : public NewProjectTest
{
    Q_OBJECT

    // The first fixture at universe 1, address 1 by the automatic patch;
    // the second on a universe added with the dialog's Add button, at its
    // first address.
    void addFixturesOnTwoUniverses()
    {
        addRgb([](QDialogPatch *dialog) { QTest::mouseClick(dialog->autoPatchButton(), Qt::LeftButton); });
        if (QTest::currentTestFailed())
            return;
        addRgb([](QDialogPatch *dialog) {
            QToolBar *bar = nullptr;
            for (QToolBar *candidate : dialog->findChildren<QToolBar *>()) {
                if (candidate->actions().contains(dialog->addAction()))
                    bar = candidate;
            }
            QVERIFY(bar);
            QTest::mouseClick(bar->widgetForAction(dialog->addAction()), Qt::LeftButton);
            QCOMPARE(dialog->universeList()->count(), 2);
            QCOMPARE(dialog->universeList()->currentRow(), 1);
            QControlUnpatchFixtureList *list = dialog->dmxList();
            QCOMPARE(list->model()->rowCount(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualRect(list->model()->index(0, 0)).center());
            QCOMPARE(dialog->universeCombo()->currentIndex(), 1);
            QCOMPARE(dialog->addressCombo()->currentData().toInt(), 1);
            QTest::mouseClick(dialog->patchButton(), Qt::LeftButton);
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(CShow::getNumberOfUniverses(), 2);
        QCOMPARE(project()->getNumberOfFixtures(), 2);
    }

    // A block of the palette's effect number dropped at the start of one of
    // the scene's timelines, over the zone's beams.
    CTimeLineBlockArchi *dropBlock(CSceneArchi *scene, const QByteArray &effectId, int line = 0)
    {
        CShow::currentShow()->getSelectedBeams() = CFixtureBeamSelections(scene->area()->getBeams());
        QMimeData mime;
        mime.setData(QStringLiteral("EffectID"), effectId);
        CTimeLineBlockArchi *block = timeline->view()->createDropBlock(&mime);
        QtTimeLine *row = block && line < scene->timeLineCount() ? timeline->view()->list()->rowOf(scene->timeLine(line)) : nullptr;
        const bool dropped =
            row && timeline->view()->dropBlockAt(block, QPoint(int(timeline->manager()->metric(1)) + 1,
                                                               int(row->rect().top() + 10)));
        CShow::currentShow()->getSelectedBeams().clear();
        return dropped ? block : nullptr;
    }

    // A basic block on the zone's beams at full level, in the colour when
    // one is given.
    bool dropLevelBlock(CSceneArchi *scene, int line, const QColor &colour = QColor())
    {
        CTimeLineBlockArchi *block = dropBlock(scene, "0", line);
        auto *rack = block ? dynamic_cast<CBlockRackWithFeature *>(block->rack()) : nullptr;
        if (!rack)
            return false;
        {
            QTimerLocker lock(QStringLiteral("new project road test"));
            rack->genericGroup()->line(2)->insertKeyPoint(CTimeLineKeyPoint(1.0f, 0.0f, 0));
            if (colour.isValid())
                rack->genericGroup()->line(0)->insertKeyPoint(
                    CTimeLineKeyPoint(CTimeLineKeyValue(QKvlColor(colour)), 0.0f, 0));
        }
        rack->update();
        return true;
    }

    // The colour of the dot before the fixture's name in the Builder list.
    QColor listDotColour(CFixture *fixture) const
    {
        QTreeView *list = plan->fixtureList()->listView;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            if (list->model()->index(r, 0).data(Qt::UserRole).value<void *>() != fixture)
                continue;
            const QPixmap dot = list->model()->index(r, 1).data(Qt::DecorationRole).value<QPixmap>();
            const QImage image = dot.toImage();
            return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
        }
        return QColor();
    }

    static void mouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // That start and the two fixtures of addFixturesOnTwoUniverses; false
    // when a step failed the test.
    bool startWithFixturesOnTwoUniverses(bool fileNew)
    {
        start(fileNew);
        if (!QTest::currentTestFailed())
            addFixturesOnTwoUniverses();
        return !QTest::currentTestFailed();
    }

private slots:
    // The program started as main() starts it (the hardware with its
    // LED-pixel profiles), the palette's Patch button, the dialog's "Led
    // Pixel" tab: its driver list names each built-in driver once, the
    // timed ones first, then the clocked ones, each in the built-in order.
    void ledPixelTabListsEachDriverOnce()
    {
        start(false);
        if (QTest::currentTestFailed())
            return;
        QPushButton *patchButton = nullptr;
        // The palette's button under its fixture-type lists.
        for (QPushButton *button : palettes->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Patch") && button->isVisible())
                patchButton = button;
        }
        QVERIFY(patchButton);
        QStringList shown;
        const auto patch = testsupport::NextModal::watch<QDialogPatch>([&shown](QDialogPatch *dialog) {
            QTabBar *tabs = dialog->tabBar();
            int led = -1;
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabText(i) == QLatin1String("Led Pixel"))
                    led = i;
            }
            QVERIFY(led >= 0);
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(led).center());
            QVERIFY(dialog->profileWidget()->isVisible());
            QComboBox *drivers = dialog->profileWidget()->driverList();
            for (int i = 0; i < drivers->count(); ++i)
                shown << drivers->itemText(i);
            testsupport::TestScreenshots::keep(dialog->grab(), QStringLiteral("patch-led-pixel-tab.png"));
            dialog->reject();
        });
        QTest::mouseClick(patchButton, Qt::LeftButton);
        QVERIFY(patch.fired());
        // Each name once, "WS2805" (the built-in file's row) among them.
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
        QCOMPARE(shown.count(QStringLiteral("WS2805")), 1);
        // The library's seven presets and the built-in file's row.
        CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance();
        QVERIFY(profiles);
        QCOMPARE(profiles->builtinProfileCount(), 8);
        QStringList expected;
        for (int protocol : {0, 1}) {
            for (int i = 0; i < profiles->builtinProfileCount(); ++i) {
                if (profiles->builtinProfile(i).protocol == protocol)
                    expected << profiles->builtinProfile(i).name;
            }
        }
        QCOMPARE(shown, expected);
    }

    void aNewProjectIsWholeWithoutASave_data()
    {
        QTest::addColumn<bool>("fileNew");
        QTest::newRow("plain start") << false;
        QTest::newRow("File > New") << true;
    }

    void aNewProjectIsWholeWithoutASave()
    {
        QFETCH(bool, fileNew);
        if (!startWithFixturesOnTwoUniverses(fileNew))
            return;
        CFixture *first = fixtureOn(1);
        CFixture *second = fixtureOn(2);
        QVERIFY(first && second);
        QCOMPARE(first->getAddress()->getAddress(), 1);
        QCOMPARE(second->getAddress()->getAddress(), 1);

        // Each fixture is in the first zone, as a project read from a file
        // has it: its list dot has the zone's colour, and a click in the
        // list shows its panel.
        CArea *zone = project()->getArea(0);
        QVERIFY(zone);
        for (CFixture *fixture : {first, second}) {
            QVERIFY(clickInList(fixture));
            auto *panel = qobject_cast<QWidgetPropertiesFixture *>(dock->currentPanel());
            QVERIFY(panel);
            QCOMPARE(panel->shownObject(), QList<CFixture *>{fixture});
            QCOMPARE(listDotColour(fixture).rgb(), zone->getColor().rgb());
            QCOMPARE(fixture->getArea(), zone);
        }

        // A scene with a colour block on the zone's beams, full level,
        // orange.
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        QVERIFY(dropLevelBlock(scene, 0, QColor(255, 120, 0)));
        // Scenes play while the plan is off its Builder tab.
        QTest::mouseClick(plan->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          plan->tabBar()->tabRect(QFixtureView::CanvasTab).center());
        QVERIFY(playFromTheStart());

        // Both universes on the wire, each fixture orange at address 1.
        const QByteArray orange = QByteArray::fromHex("ff7800");
        const bool shown = wireShowsTheProject({{0, {1, orange}}, {1, {1, orange}}});
        QCOMPARE(rgbAt(frames.artNet.value(0), 1).toHex(), orange.toHex());
        QCOMPARE(rgbAt(frames.artNet.value(1), 1).toHex(), orange.toHex());
        QCOMPARE(rgbAt(frames.sacn.value(1), 1).toHex(), orange.toHex());
        QCOMPARE(rgbAt(frames.sacn.value(2), 1).toHex(), orange.toHex());
        QVERIFY(shown);
        QVERIFY(!frames.artNet.contains(2));
        QVERIFY(!frames.sacn.contains(3));
        shot(QStringLiteral("new-project-road-%1.png").arg(fileNew ? "new" : "plain"));
    }

    // Undoing the universe (with the patch on it) and redoing it: the wire
    // follows each step.
    void theUniverseOnTheWireFollowsUndo()
    {
        if (!startWithFixturesOnTwoUniverses(false))
            return;
        CFixture *second = fixtureOn(2);
        QVERIFY(second);
        {
            QTimerLocker lock(QStringLiteral("new project road test"));
            project()->SetFixturesForcedOn(second->getBeams());
        }
        QVERIFY(wireShowsTheProject());
        QVERIFY(controllerLit(frames.artNet.value(1)));
        // The second fixture's patch, then the universe it was patched on.
        undoLast();
        undoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 1);
        readFrames();
        frames = NodeFrames();
        QVERIFY(wireShowsTheProject());
        tick(3);
        readFrames();
        QVERIFY(!frames.artNet.contains(1));
        QVERIFY(!frames.sacn.contains(2));
        redoLast();
        redoLast();
        QCOMPARE(CShow::getNumberOfUniverses(), 2);
        QVERIFY(wireShowsTheProject());
    }

    // A paint block brushed on a new fixture lights it.
    void aPaintBlockLightsANewFixture()
    {
        if (!startWithFixturesOnTwoUniverses(false))
            return;
        CFixture *second = fixtureOn(2);
        QVERIFY(second);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        // The paint tile's block colours; the level comes from a basic
        // block on the timeline the first drop added.
        CTimeLineBlockArchi *block = dropBlock(scene, "-8");
        QVERIFY(block);
        QVERIFY(dropLevelBlock(scene, 1));
        auto *rack = dynamic_cast<CBlockRackWithPaint *>(block->rack());
        QVERIFY(rack);
        if (rack->stepCount() == 0) {
            QTimerLocker lock(QStringLiteral("new project road test"));
            rack->addStep(false);
        }
        // Beams are brushed on the plan's Selections tab.
        QTest::mouseClick(plan->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          plan->tabBar()->tabRect(QFixtureView::SelectionsTab).center());
        window->showBlock(block);
        dock->tabBar()->setCurrentIndex(1);
        QVERIFY(dock->stepsPanel()->isVisible());
        dock->stepsPanel()->table()->selectRows({0});
        dock->paintColorButton()->setColor(QKvlColor(QColor(0, 0, 255)), false);
        QTest::mouseClick(dock->brushTool(), Qt::LeftButton);
        QCOMPARE(plan->canvas()->toolsMode(), int(QView2DWidget::ModeBrush));
        const QPoint at = fixtureOnPlan(second);
        QVERIFY(plan->canvas()->rect().contains(at));
        mouse(plan->canvas(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(plan->canvas(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);

        QVERIFY(playFromTheStart());
        const QByteArray blue = QByteArray::fromHex("0000ff");
        const bool shown = wireShowsTheProject({{1, {1, blue}}});
        QCOMPARE(rgbAt(frames.artNet.value(1), 1).toHex(), blue.toHex());
        QVERIFY(shown);
        // The other fixture was not painted.
        QCOMPARE(rgbAt(frames.artNet.value(0), 1).toHex(), QByteArray("000000"));
    }

private:
    static bool controllerLit(const QByteArray &universe)
    {
        return universe.size() == 512 && universe.count('\0') < 512;
    }
};

int main(int argc, char **argv)
{
    return runNewProjectTest<TestNewProjectRoad>(argc, argv);
}

#include "moc_NewProjectTestSupport.cpp"
#include "tst_newprojectroad.moc"
