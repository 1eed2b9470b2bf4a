// The effect palette's block tiles in a project made from nothing, dragged
// by mouse as a designer drags them (the X display's own drag, on a display
// of the test's own with its window manager): the paint tile onto the plan
// and onto a timeline, a step brushed, its colour on the wire; drops the
// plan refuses say why where the pointer rests; effect blocks dropped on new
// fixtures send under Space what the block's own play sends, on a plain
// start, after File > New and after a save and reopen. A basic block dropped
// on a plain start and on the demo: its Color pencil opens the colour dialog,
// on the demo once its looping scene is stopped. A media block on a mapping
// around a matrix sends its picture to the nodes while its scene plays, in
// a project made by File > New after the demo as on a plain start; the
// picture chosen for it is one undo step; opened from an archive, saved as
// a plain project with its media copied, given a new picture and saved as
// an archive again, it is counted on the new picture alone, which the
// archive carries; deleted with the Delete key (and undone, and redone),
// it is in the next archive only while a block on a timeline shows it. A pixel
// effect dropped on a matrix selected with a band keeps a group per pixel
// in the saved file. A block dropped on the plan is the one chosen in the
// timeline, drawn selected, its panel shown. An effect dropped on a
// timeline after its scene's start, the scene played to its end: a setting
// typed in the effect reaches the wire while the scene stands there. A
// mapping turned in its saved file lights every fixture its outline takes.

#include "NewProjectTestSupport.h"

#include "CArea.h"
#include "CBlockRack.h"
#include "CDaliFixture.h"
#include "CBlockRackWithEffect.h"
#include "CBlockRackWithMedia.h"
#include "CRessourceManager.h"
#include "CBlockRackWithFeature.h"
#include "CEffect.h"
#include "CMediaEffect.h"
#include "CMappingItem.h"
#include "QView2DItemMapping.h"
#include "QEffectParameter.h"
#include "CBlockRackWithPaint.h"
#include "CFeatureGroup.h"
#include "CFXLFixture.h"
#include "CFXLPreset.h"
#include "CFixtureBeam.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "ComboByMouse.h"
#include "DragByMouse.h"
#include "FaderViewTestSupport.h"
#include "ShowReloadChild.h"
#include "NextModal.h"
#include "MenuByMouse.h"
#include "OwnDisplay.h"
#include "SavedFiles.h"
#include "ShowReloadTestSupport.h"
#include "QButtonColor.h"
#include "QDialogMessage.h"
#include "QDialogRessourcesImport.h"
#include "QtKvlBrokenLinkFixerDialog.h"
#include "QtKvlBrokenLinkFixerTable.h"
#include "QtKvlBrokenLinkFixerTableItem.h"
#include "QtKvlBrokenLinkFixerView.h"
#include "QDialogControlColor.h"
#include "QDialogControlPresets.h"
#include "QtKvlPreset.h"
#include "QImageButton.h"
#include "QKvlColor.h"
#include "QPaintStepPanel.h"
#include "QPaintStepTableView.h"
#include "QSceneListTable.h"
#include "QTrovaPro2ZoneBar.h"
#include "QWidgetEffect.h"
#include "QControlSliderParameter.h"
#include "QDialogControlEffect.h"
#include <QLabel>
#include "QtFeatureGroup.h"
#include "QtFeatureGroupList.h"
#include "QtFeatureLine.h"
#include "QtFeatureManager.h"
#include "QtFeatureView.h"
#include "QtFeatureWidget.h"
#include "TrovaPro2DemoProject.h"
#include "QtTimeLine.h"
#include "QtTimeLineBlock.h"
#include "QtTimeLineList.h"
#include "TestScreenshots.h"
#include "TrovaPro2TickRest.h"
#include "WavFile.h"

#include <QCursor>
#include <QDoubleSpinBox>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QToolTip>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cmath>

using namespace newprojecttest;

class TestPaletteBlocks : public QObject, private NewProjectWindow
{
    Q_OBJECT

public:
    bool onOwnDisplay = false;

private:
    QWidgetEffect *tile(const QString &name) const { return palettes->findChild<QWidgetEffect *>(name); }

    // The brush moved onto the canvas point, pressed and released there.
    void brushOnPlan(const QPoint &at)
    {
        QView2DWidget *canvas = plan->canvas();
        for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, canvas->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        }
    }

    // The plan's picture as the screen shows it.
    QImage planPicture() const { return plan->canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The colour of a fixture's beam on the plan, beside its badge (clear
    // of the outline and of the badge's picture).
    QColor beamColourOnPlan(const QImage &picture, CFixture *fixture) const
    {
        const QRect box = fixturesOnPlan({fixture});
        return picture.pixelColor(box.left() + box.width() * 15 / 100, box.center().y());
    }

    // How many pixels of the middle of a fixture on the plan differ from
    // its beam colour: the badge drawn over the beam.
    int badgePixels(const QImage &picture, CFixture *fixture) const
    {
        const QRect box = fixturesOnPlan({fixture});
        const QColor beam = beamColourOnPlan(picture, fixture);
        const QRect middle(box.left() + box.width() * 3 / 10, box.top() + box.height() * 3 / 10, box.width() * 4 / 10,
                           box.height() * 4 / 10);
        int differ = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y) {
            for (int x = middle.left(); x <= middle.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                differ += std::abs(c.red() - beam.red()) + std::abs(c.green() - beam.green())
                                      + std::abs(c.blue() - beam.blue()) > 90
                              ? 1
                              : 0;
            }
        }
        return differ;
    }

    // The block clicked on its timeline, the dock's Features tab clicked:
    // the feature editor showing the block (null when a step did not come).
    QtFeatureWidget *showFeatures(CSceneArchi *scene, CTimeLineBlockArchi *block)
    {
        if (!showByClick(scene, block))
            return nullptr;
        QTabBar *tabs = dock->tabBar();
        if (tabs->count() < 2 || tabs->tabText(1) != QLatin1String("Features"))
            return nullptr;
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        QtFeatureWidget *features = dock->featureEditor();
        if (!QTest::qWaitFor([features] { return features->isVisible(); }) || features->block() != block)
            return nullptr;
        features->updateView(true);
        return features;
    }

    // The fixtures lit on the wire after ten ticks under Space (the scene
    // stopped again after).
    int litWhilePlaying(const QList<CFixture *> &fixtures)
    {
        QTest::keyClick(window, Qt::Key_Space);
        tick(10);
        const QByteArray frame = wireFrame();
        QTest::keyClick(window, Qt::Key_Space);
        tick(1);
        int lit = 0;
        for (CFixture *fixture : fixtures) {
            const int channels = fixture->getNumberOfChannels();
            const QByteArray bytes = frame.mid(fixture->getAddress()->getAddress() - 1, channels);
            lit += bytes.size() == channels && bytes.count('\0') < channels;
        }
        return lit;
    }

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the tiles are dragged on a display of the test's own");
        setUpNodes();
    }

    void cleanup()
    {
        QToolTip::hideText();
        TrovaPro2TickRest::setEnabled(true);
        if (window)
            drop();
    }

    void cleanupTestCase() { tearDownNodes(); }

    // An effect dropped on a timeline after the scene's start, the scene
    // played to its end under Space (a new project does not loop): it stands
    // on its last tick, where the effect plays. A width typed in the
    // effect's settings reaches the node once the effect's frames are made
    // again in the background, as the engine computing every tick gives it.
    void effectHeldAtTheSceneEnd()
    {
        start(false);
        addPatched(1, 8);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        selectOnPlan(project()->getFixtures()->toList());
        QWidgetEffect *rainbow = tile(QStringLiteral("EffectTile130"));
        QVERIFY(rainbow && rainbow->isVisible());
        {
            testsupport::ModalAnswerer answers;
            QVERIFY(testsupport::dragByMouse(rainbow, rainbow->rect().center(), timeline->view(),
                                             onTimeline(scene, 0, 2000)));
            QTRY_COMPARE(blocksOf(scene).size(), 1);
        }
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        auto *rack = dynamic_cast<CBlockRackWithEffect *>(block->rack());
        QVERIFY(rack && rack->effect());
        CEffect *effect = rack->effect();
        QVERIFY(block->startTime().totalMsecs() > 0);
        QCOMPARE(block->startTime().totalMsecs() + block->duration().totalMsecs(), scene->getDuration().totalMsecs());
        QTRY_VERIFY_WITH_TIMEOUT(effect->isComputed(), 20000);

        // Played to its end: it stops there, lit by the effect's last frame.
        QVERIFY(!window->isLoopEnabled());
        pressSpace();
        QVERIFY(isPlaying(scene));
        QVERIFY(QTest::qWaitFor(
            [&] {
                engineTicks(1);
                // (what the node got read meanwhile, so that its socket
                // has room for the frames after)
                readFrames();
                return !isPlaying(scene);
            },
            60000));
        {
            QTimerLocker lock(QStringLiteral("palette blocks test"));
            QVERIFY(TrovaPro2::isAtSceneEnd(scene));
        }
        engineTicks(3);
        const QByteArray held = wireFrame();
        QVERIFY(held.size() == 512 && held.count(char(0)) < 500);

        // The width typed in the block's Effect settings, Return.
        QVERIFY(showByClick(scene, block));
        QTabBar *tabs = dock->tabBar();
        int effectTab = -1;
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->tabText(t) == QLatin1String("Effect settings"))
                effectTab = t;
        QVERIFY(effectTab >= 0);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(effectTab).center());
        QControlSliderParameter *width = nullptr;
        for (QControlParameter *control : dock->effectEditor()->controls()) {
            auto *slider = qobject_cast<QControlSliderParameter *>(control);
            if (slider && slider->label()->text() == QLatin1String("Color width"))
                width = slider;
        }
        QVERIFY(width && width->isVisible());
        const int typed = width->value() == 50 ? 20 : 50;
        QTest::mouseClick(width->valueEdit(), Qt::LeftButton);
        width->valueEdit()->selectAll();
        QTest::keyClicks(width->valueEdit(), QString::number(typed));
        QTest::keyClick(width->valueEdit(), Qt::Key_Return);
        QCOMPARE(width->value(), typed);

        // The engine's ticks while the frames are made, and after.
        engineTicks(3);
        QTRY_VERIFY_WITH_TIMEOUT(effect->isComputed(), 20000);
        engineTicks(3);
        const QByteArray shown = wireFrame();
        TrovaPro2TickRest::setEnabled(false);
        engineTicks(1);
        const QByteArray computed = wireFrame();
        TrovaPro2TickRest::setEnabled(true);
        {
            QTimerLocker lock(QStringLiteral("palette blocks test"));
            QVERIFY(TrovaPro2::isAtSceneEnd(scene));
        }
        QCOMPARE(shown.toHex(' '), computed.toHex(' '));
        QVERIFY(computed != held);
        shot(QStringLiteral("palette-effect-held-at-the-end.png"));
    }

    // The paint tile dropped on new fixtures selected on the plan, its step
    // selected, a beam brushed: the beam's colour on the wire. The same tile
    // onto a timeline makes a paint block there over the selected beams.
    void paintTileOnThePlanAndATimeline()
    {
        start(false);
        addPatched(1, 2);
        QCOMPARE(project()->getNumberOfFixtures(), 2);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QList<CFixture *> fixtures = project()->getFixtures()->toList();
        selectOnPlan(fixtures);
        QCOMPARE(project()->getSelectedBeams().getBeams().size(), 2);

        QWidgetEffect *paint = tile(QStringLiteral("BlockTile7"));
        QVERIFY(paint);
        QVERIFY(paint->isVisible());
        QCOMPARE(paint->text(), QStringLiteral("Paint"));
        QVERIFY(testsupport::dragByMouse(paint, paint->rect().center(), plan->canvas(), fixtureOnPlan(fixtures.first())));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        QCOMPARE(block->rackType(), 7);
        auto *rack = dynamic_cast<CBlockRackWithPaint *>(block->rack());
        QVERIFY(rack);
        QCOMPARE(rack->stepCount(), 1);

        // Its step selected in the steps list, the brush on the second
        // fixture.
        QVERIFY(showByClick(scene, block));
        QTabBar *tabs = dock->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        QTRY_VERIFY(dock->stepsPanel()->isVisible());
        QPaintStepTableView *steps = dock->stepsPanel()->table();
        QTest::mouseClick(steps->viewport(), Qt::LeftButton, Qt::NoModifier,
                          steps->visualRect(steps->model()->index(0, 0)).center());
        dock->paintColorButton()->setColor(QKvlColor(QColor(0, 0, 255)), false);
        QTest::mouseClick(dock->brushTool(), Qt::LeftButton);
        QCOMPARE(plan->canvas()->toolsMode(), int(QView2DWidget::ModeBrush));
        brushOnPlan(fixtureOnPlan(fixtures.at(1)));
        // The brushed beam is the block's target.
        QTRY_COMPARE(rack->selection().count(), 1);
        shot(QStringLiteral("palette-paint-brushed.png"));

        QVERIFY(playFromTheStart());
        const QByteArray blue = QByteArray::fromHex("0000ff");
        const int address = fixtures.at(1)->getAddress()->getAddress();
        QVERIFY(wireShowsTheProject({{0, {address, blue}}}));
        QCOMPARE(rgbAt(frames.artNet.value(0), address).toHex(), blue.toHex());
        // The first fixture was not brushed.
        QCOMPARE(rgbAt(frames.artNet.value(0), fixtures.first()->getAddress()->getAddress()).toHex(),
                 QByteArray("000000"));

        // The same tile onto the scene's empty timeline: a paint block with
        // one empty step there (its beams come from what is painted; the
        // timeline's note that it has none yet is answered).
        QVERIFY(scene->timeLineCount() >= 2);
        QCOMPARE(scene->timeLine(1)->getNumberOfBlocks(), 0);
        {
            testsupport::ModalAnswerer answers;
            QVERIFY(testsupport::dragByMouse(paint, paint->rect().center(), timeline->view(),
                                             onTimeline(scene, 1, 200)));
            QTRY_COMPARE(scene->timeLine(1)->getNumberOfBlocks(), 1);
        }
        auto *onLine = static_cast<CTimeLineBlockArchi *>(scene->timeLine(1)->getBlock(0));
        QCOMPARE(onLine->rackType(), 7);
        auto *lineRack = dynamic_cast<CBlockRackWithPaint *>(onLine->rack());
        QVERIFY(lineRack);
        QCOMPARE(lineRack->stepCount(), 1);
        shot(QStringLiteral("palette-paint-timeline.png"));
    }

    // A relay and a DALI gear from their tiles in a new project: both show
    // their badge on the plan, the relay off in the relay colour. The relay
    // tile dropped on the relay makes a relay block under the cursor: on the
    // wire the relay's channel is at full and on the plan its beam white,
    // while the scene shows the cursor's time and while it plays; the block
    // undone, the relay is off in both again.
    void relayShowsItsStateOnThePlan()
    {
        start(false);
        addPatched(4, 1);
        addFromTile(5, [](QDialogPatch *) {});
        CFixture *relay = nullptr;
        for (CFixture *fixture : project()->getFixtures()->toList())
            relay = fixture->getKind() == 0 ? fixture : relay;
        QVERIFY(relay && relay->isPatched());
        QVERIFY(!project()->getDaliFixtures().isEmpty());
        CFixture *gear = project()->getDaliFixtures().first();
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const int address = relay->getAddress()->getAddress();
        // The relay's byte on the wire and its beam's colour on the plan.
        auto shows = [&](bool on) {
            if (!wireShowsTheProject({{0, {address, QByteArray(1, on ? char(255) : '\0')}}}))
                return false;
            refreshAfterATick();
            return beamColourOnPlan(planPicture(), relay) == (on ? QColor(Qt::white) : QColor(0x8F, 0xFF, 0xBF));
        };
        QVERIFY(shows(false));
        const QImage before = planPicture();
        shot(QStringLiteral("palette-relay-off.png"));
        QVERIFY2(badgePixels(before, relay) > 20, "no relay badge");
        QVERIFY2(badgePixels(before, gear) > 20, "no DALI badge");

        selectOnPlan({relay});
        QWidgetEffect *relayTile = tile(QStringLiteral("BlockTile8"));
        QVERIFY(relayTile && relayTile->isVisible());
        QVERIFY(testsupport::dragByMouse(relayTile, relayTile->rect().center(), plan->canvas(), fixtureOnPlan(relay)));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        QCOMPARE(blocksOf(scene).first()->rackType(), 8);
        QVERIFY(shows(true));

        QVERIFY(playFromTheStart());
        QVERIFY(shows(true));
        shot(QStringLiteral("palette-relay-playing.png"));
        QVERIFY(badgePixels(planPicture(), relay) > 20);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(!isPlaying(scene));

        window->undoAction()->trigger();
        QTRY_COMPARE(blocksOf(scene).size(), 0);
        QVERIFY(shows(false));
    }

    void paintWithoutAStepSaysSo_data()
    {
        QTest::addColumn<bool>("brush"); // else the paint colour pressed with the rectangle tool
        QTest::newRow("brush on a beam") << true;
        QTest::newRow("colour pressed, rectangle tool") << false;
    }
    // A paint block whose steps list has no step selected (the selected
    // step clicked again with Ctrl): a beam brushed, or the paint colour
    // pressed with the rectangle tool, says that a step must be selected, in
    // the program's message, answered by its OK button; the message goes
    // without freeing what it was not given, and with the step selected the
    // same paints.
    void paintWithoutAStepSaysSo()
    {
        QFETCH(bool, brush);
        start(false);
        addPatched(1, 2);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QList<CFixture *> fixtures = project()->getFixtures()->toList();
        selectOnPlan(fixtures);
        QWidgetEffect *paint = tile(QStringLiteral("BlockTile7"));
        QVERIFY(paint && paint->isVisible());
        QVERIFY(testsupport::dragByMouse(paint, paint->rect().center(), plan->canvas(), fixtureOnPlan(fixtures.first())));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        QVERIFY(showByClick(scene, block));
        QTabBar *tabs = dock->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        QTRY_VERIFY(dock->stepsPanel()->isVisible());
        QPaintStepTableView *steps = dock->stepsPanel()->table();
        const QPoint row = steps->visualRect(steps->model()->index(0, 0)).center();
        QTest::mouseClick(steps->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QCOMPARE(steps->selectedSteps().size(), 1);
        QTest::mouseClick(steps->viewport(), Qt::LeftButton, Qt::ControlModifier, row);
        QVERIFY(steps->selectedSteps().isEmpty());
        dock->paintColorButton()->setColor(QKvlColor(QColor(0, 0, 255)), false);
        // The tool chosen (a click on the tool that is on switches to the
        // other).
        const int mode = brush ? QView2DWidget::ModeBrush : QView2DWidget::ModeSelection;
        if (plan->canvas()->toolsMode() != mode)
            QTest::mouseClick(brush ? dock->brushTool() : dock->rectangleTool(), Qt::LeftButton);
        QCOMPARE(plan->canvas()->toolsMode(), mode);
        const auto paintIt = [&] {
            if (brush)
                brushOnPlan(fixtureOnPlan(fixtures.at(1)));
            else
                QTest::mouseClick(dock->paintColorButton(), Qt::LeftButton);
            // A colour picker the press opened goes.
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        };

        QString told;
        QPointer<QDialogMessage> message;
        const auto answer = testsupport::NextModal::watch<QDialogMessage>([&](QDialogMessage *shown) {
            message = shown;
            told = shown->text();
            if (QTest::qWaitForWindowExposed(shown))
                testsupport::TestScreenshots::keep(QGuiApplication::primaryScreen()->grabWindow(0),
                                                   QStringLiteral("palette-paint-no-step-%1.png").arg(int(brush)));
            QTest::mouseClick(shown->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        const int edits = undoStack()->count();
        paintIt();
        QVERIFY(answer.fired());
        QCOMPARE(told, QStringLiteral("You must select a step in order to edit color values."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!message);
        QCOMPARE(undoStack()->count(), edits);

        QTest::mouseClick(steps->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        QCOMPARE(steps->selectedSteps().size(), 1);
        paintIt();
        QTRY_COMPARE(undoStack()->count(), edits + 1);
    }

    void blockFromThePlanIsChosen_data()
    {
        QTest::addColumn<QString>("tileName");
        QTest::newRow("pixel effect") << "EffectTile130";
        QTest::newRow("basic block") << "EffectTile0";
        QTest::newRow("paint block") << "BlockTile7";
    }

    void blockFromThePlanIsChosen()
    {
        QFETCH(QString, tileName);
        start(false);
        addPatched(1, 2);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QList<CFixture *> fixtures = project()->getFixtures()->toList();
        selectOnPlan(fixtures);
        QWidgetEffect *dragged = tile(tileName);
        QVERIFY(dragged && dragged->isVisible());
        QVERIFY(testsupport::dragByMouse(dragged, dragged->rect().center(), plan->canvas(), fixtureOnPlan(fixtures.first())));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        QTRY_COMPARE(timeline->manager()->selectedBlocks(), QList<CTimeLineBlock *>({block}));
        // Its panel (with the block's own play button) is shown.
        QTRY_VERIFY(dock->playButton()->isVisible());
        QCOMPARE(window->selectionType(), 6);
        // Drawn with the selection's border, which a click beside it takes
        // away.
        QtTimeLine *row = timeline->view()->list()->rowOf(block->timeLine());
        QVERIFY(row && row->widgetOf(block));
        QVERIFY(row->widgetOf(block)->isSelected());
        QWidget *view = timeline->view();
        const QRectF lane = row->widgetOf(block)->zoneRect(QtTimeLineBlock::ZoneLane);
        const QPoint border(int(lane.center().x()), int(lane.bottom()) - 1);
        view->repaint();
        const QRgb chosen = view->grab().toImage().pixel(border);
        shot(QStringLiteral("palette-chosen-%1.png").arg(tileName));
        const QPoint beside(int(lane.center().x()), view->height() - 20);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, beside);
        QTRY_VERIFY(timeline->manager()->selectedBlocks().isEmpty());
        view->repaint();
        QVERIFY(view->grab().toImage().pixel(border) != chosen);
    }

    void refusedDropSaysWhy_data()
    {
        QTest::addColumn<QString>("tileName");
        QTest::addColumn<bool>("onBeam"); // else on an empty spot of the plan
        QTest::addColumn<int>("tab"); // the plan's tab shown once the beams are chosen (-1 it stays)
        QTest::addColumn<QString>("why");
        const QString otherTab = QStringLiteral("These fixtures are not chosen in this tab: select their beams in the "
                                                "Selections tab (DALI gear in the Dali tab) and drop it on them there.");
        QTest::newRow("pixel effect off the beams")
            << "EffectTile130" << false << -1 << "Select beams first, then drop the block on them.";
        QTest::newRow("mapping effect on beams")
            << "EffectTile36" << true << -1 << "A mapping effect goes on a mapping: drop it on one in the Mappings tab.";
        QTest::newRow("audio on the plan") << "BlockTile6" << true << -1
                                           << "This block goes on a timeline, not on the plan.";
        QTest::newRow("pixel effect on the chosen beams, Canvas tab")
            << "EffectTile130" << true << int(QFixtureView::CanvasTab)
            << "The Canvas tab takes no block on fixtures: select their beams in the Selections tab and drop it on "
               "them there.";
        QTest::newRow("pixel effect on beams, Mappings tab")
            << "EffectTile130" << true << int(QFixtureView::MappingsTab) << otherTab;
        QTest::newRow("pixel effect on beams, Dali tab") << "EffectTile130" << true << int(QFixtureView::DaliTab)
                                                          << otherTab;
    }

    // Where the plan refuses a tile, the pointer shows it cannot go there
    // and a tip under it says why; nothing is made.
    void refusedDropSaysWhy()
    {
        QFETCH(QString, tileName);
        QFETCH(bool, onBeam);
        QFETCH(int, tab);
        QFETCH(QString, why);
        start(false);
        addPatched(1, 2);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QList<CFixture *> fixtures = project()->getFixtures()->toList();
        selectOnPlan(fixtures);
        if (tab >= 0) {
            showPlanTab(tab);
            QCOMPARE(plan->tabBar()->currentIndex(), tab);
            // The beams chosen in the Selections tab are still the show's.
            QCOMPARE(project()->getSelectedBeams().getBeams().size(), fixtures.size());
        }
        QWidgetEffect *dragged = tile(tileName);
        QVERIFY(dragged && dragged->isVisible());
        const QPoint at = onBeam ? fixtureOnPlan(fixtures.first())
                                 : fixturesOnPlan(fixtures).bottomRight() + QPoint(60, 60);
        QVERIFY(plan->canvas()->rect().contains(at));
        int shape = -1;
        QString tip;
        QVERIFY(testsupport::dragByMouse(dragged, dragged->rect().center(), plan->canvas(), at, [&] {
            QTRY_VERIFY(QToolTip::isVisible());
            tip = QToolTip::text();
            shape = QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1;
            // The screen, the tip's window with it.
            QVERIFY(testsupport::TestScreenshots::keep(QGuiApplication::primaryScreen()->grabWindow(0),
                                                        QStringLiteral("palette-refused-%1.png").arg(tileName)));
        }));
        QCOMPARE(shape, int(Qt::ForbiddenCursor));
        QCOMPARE(tip, why);
        QCOMPARE(blocksOf(scene).size(), 0);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void effectBlocksPlayUnderSpace_data()
    {
        QTest::addColumn<int>("fixtureType"); // the palette's fixture-type tile
        QTest::addColumn<int>("fixtures");
        QTest::addColumn<QString>("tileName");
        QTest::addColumn<bool>("basic"); // a basic block, the control
        QTest::addColumn<bool>("onMapping"); // dropped on a mapping drawn around the fixtures
        QTest::addColumn<bool>("level"); // a basic block given its level
        QTest::addColumn<int>("startKind"); // 0 plain start, 1 File > New, 2 saved and reopened
        const struct
        {
            const char *name;
            int type;
            int count;
            const char *tile;
            bool basic;
            bool onMapping;
            bool level; // a basic block's level given in the block
        } blocks[] = {
            {"Rainbow on washes", 1, 8, "EffectTile130", false, false, false},
            {"Plasma on a matrix", 3, 1, "EffectTile129", false, false, false},
            {"Rainbow on a mapping", 1, 8, "EffectTile36", false, true, false},
            {"Basic block", 1, 8, "EffectTile0", true, false, true},
            {"Basic block, its colour alone", 1, 8, "EffectTile0", true, false, false},
        };
        const char *starts[] = {"plain start", "File > New", "save and reopen"};
        for (const auto &b : blocks) {
            for (int s = 0; s < 3; ++s)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(b.name), QLatin1String(starts[s]))))
                    << b.type << b.count << QString::fromLatin1(b.tile) << b.basic << b.onMapping << b.level << s;
        }
    }

    // An effect dropped on new fixtures: what Space plays is what the
    // block's own play sends at the same time of the block, lit; so does a
    // basic block given its colour, with its level or without one (its
    // own play lights it at full).
    void effectBlocksPlayUnderSpace()
    {
        QFETCH(int, fixtureType);
        QFETCH(int, fixtures);
        QFETCH(QString, tileName);
        QFETCH(bool, basic);
        QFETCH(bool, onMapping);
        QFETCH(bool, level);
        QFETCH(int, startKind);
        start(startKind == 1);
        addPatched(fixtureType, fixtures);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        QList<CFixture *> all = project()->getFixtures()->toList();
        selectOnPlan(all);
        QWidgetEffect *effect = tile(tileName);
        QVERIFY(effect && effect->isVisible());
        const QPoint target = onMapping ? drawMappingAround(all) : fixtureOnPlan(all.first());
        QVERIFY(plan->canvas()->rect().contains(target));
        QVERIFY(testsupport::dragByMouse(effect, effect->rect().center(), plan->canvas(), target));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        QCOMPARE(block->rack()->isMapping(), onMapping);
        if (basic) {
            // A basic block given its colour (and its level).
            auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
            QVERIFY(rack);
            QTimerLocker lock(QStringLiteral("palette blocks test"));
            if (level)
                rack->genericGroup()->line(2)->insertKeyPoint(CTimeLineKeyPoint(1.0f, 0.0f, 0));
            rack->genericGroup()->line(0)->insertKeyPoint(
                CTimeLineKeyPoint(CTimeLineKeyValue(QKvlColor(QColor(255, 120, 0))), 0.0f, 0));
        }
        QTemporaryDir dir;
        if (startKind == 2) {
            scene = saveAndReopen(dir.filePath(QStringLiteral("new.arc2")));
            QVERIFY(scene);
            QCOMPARE(blocksOf(scene).size(), 1);
            block = blocksOf(scene).first();
            all = project()->getFixtures()->toList();
        }
        // Scenes play while the plan is off its Builder tab.
        showPlanTab(QFixtureView::CanvasTab);

        // The effect's tables are made in the background, as a user waits
        // for them before playing.
        if (auto *effectRack = dynamic_cast<CBlockRackWithEffect *>(block->rack()))
            QTRY_VERIFY_WITH_TIMEOUT(effectRack->effect() && effectRack->effect()->isComputed(), 20000);
        // The play key is the window's own: it works while the window is
        // active, as the user's is when they press it (a window shown and
        // gone meanwhile may have taken the activation on a display
        // without a window manager).
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // About a second under Space.
        QTest::keyClick(window, Qt::Key_Space);
        {
            QTimerLocker lock(QStringLiteral("palette blocks test"));
            QCOMPARE(project()->getPlayingScenes(), QList<CScene *>{scene});
        }
        tick(25);
        int sceneTick = 0;
        {
            QTimerLocker lock(QStringLiteral("palette blocks test"));
            // The tick computed the scene at the time before the one it left.
            sceneTick = scene->getCurrentTime().toTicks() - 1;
        }
        const QByteArray underSpace = wireFrame();
        QCOMPARE(underSpace.size(), 512);
        QTest::keyClick(window, Qt::Key_Space);
        tick(1);

        // The block's own play to the same time of the block.
        QVERIFY(showByClick(scene, block));
        QTest::mouseClick(dock->playButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] {
            tick(1);
            QTimerLocker lock(QStringLiteral("palette blocks test"));
            return block->rack()->currentTime().toTicks() >= sceneTick;
        }));
        {
            QTimerLocker lock(QStringLiteral("palette blocks test"));
            QCOMPARE(block->rack()->currentTime().toTicks(), sceneTick);
        }
        const QByteArray ownPlay = wireFrame();
        QTest::mouseClick(dock->playButton(), Qt::LeftButton);
        shot(QStringLiteral("palette-own-play-%1-%2-%3.png").arg(tileName).arg(int(level)).arg(startKind));

        QCOMPARE(ownPlay.size(), 512);
        const int channels = all.size() * all.first()->getNumberOfChannels();
        QVERIFY(ownPlay.left(channels).count('\0') < channels);
        QCOMPARE(underSpace.left(channels).toHex(), ownPlay.left(channels).toHex());
    }

    // A mapping effect on a mapping drawn around half of the fixtures; the
    // mapping's corner dot dragged by mouse over all of them: the block
    // lights every fixture now inside, on the wire; undo and redo take
    // the light back and again.
    void resizedMappingLightsWhatItCovers()
    {
        start(false);
        addPatched(1, 8);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QList<CFixture *> all = project()->getFixtures()->toList();
        QCOMPARE(all.size(), 8);
        const QList<CFixture *> half = all.mid(0, 4);
        const QMargins margins(20, 20, 20, 20);
        const QPoint onMapping = drawMappingAround(half, margins);
        QVERIFY(plan->canvas()->rect().contains(onMapping));
        QWidgetEffect *rainbow = tile(QStringLiteral("EffectTile36"));
        QVERIFY(rainbow && rainbow->isVisible());
        QVERIFY(testsupport::dragByMouse(rainbow, rainbow->rect().center(), plan->canvas(), onMapping));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CBlockRack *rack = blocksOf(scene).first()->rack();
        QVERIFY(rack->isMapping());
        if (auto *effectRack = dynamic_cast<CBlockRackWithEffect *>(rack))
            QTRY_VERIFY_WITH_TIMEOUT(effectRack->effect() && effectRack->effect()->isComputed(), 20000);
        auto litOnTheWire = [&]() { return litWhilePlaying(all); };
        showPlanTab(QFixtureView::CanvasTab);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(litOnTheWire(), 4);

        // The mapping chosen on its tab, its bottom right dot dragged over
        // every fixture.
        showPlanTab(QFixtureView::MappingsTab);
        QView2DWidget *canvas = plan->canvas();
        canvas->setToolsMode(QView2DWidget::ModeMappings);
        QTRY_COMPARE(canvas->mappingItems().size(), 1);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, onMapping);
        QVERIFY(canvas->mappingItems().first()->isSelected());
        const QPoint dot = fixturesOnPlan(half).marginsAdded(margins).bottomRight();
        const QPoint to = fixturesOnPlan(all).marginsAdded(margins).bottomRight();
        dragOnPlan(QRect(dot, to));
        const QList<CMappingItem *> mappings = project()->getMappingsOfArea(project()->getArea(0));
        QCOMPARE(mappings.size(), 1);
        QTRY_COMPARE(mappings.first()->getBeams().size(), 8);
        showPlanTab(QFixtureView::CanvasTab);
        QCOMPARE(litOnTheWire(), 8);

        window->undoAction()->trigger();
        QCOMPARE(litOnTheWire(), 4);
        window->redoAction()->trigger();
        QCOMPARE(litOnTheWire(), 8);
    }

    void turnedMappingLightsWhatItCovers_data()
    {
        QTest::addColumn<double>("angle");
        for (double angle : {0.0, 30.0, 90.0, -90.0, 180.0})
            QTest::newRow(qPrintable(QStringLiteral("%1 degrees").arg(angle))) << angle;
    }

    // A mapping effect on a mapping drawn around a row of washes; the saved
    // file's mapping turned about its centre, sized so that its turned
    // outline still covers the row (a square at 30 degrees, its sides
    // swapped at 90): reopened, every fixture of the row is lit on the wire.
    void turnedMappingLightsWhatItCovers()
    {
        QFETCH(double, angle);
        start(false);
        addPatched(1, 8);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QPoint onMapping = drawMappingAround(project()->getFixtures()->toList());
        QVERIFY(plan->canvas()->rect().contains(onMapping));
        QWidgetEffect *rainbow = tile(QStringLiteral("EffectTile36"));
        QVERIFY(rainbow && rainbow->isVisible());
        QVERIFY(testsupport::dragByMouse(rainbow, rainbow->rect().center(), plan->canvas(), onMapping));
        QTRY_COMPARE(blocksOf(scene).size(), 1);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("turned.arc2"));
        QVERIFY(window->saveFile(path));
        QByteArray text = testsupport::fileBytes(path);
        const QRegularExpression element(QStringLiteral("<MAPPING [^>]*>"));
        const QRegularExpressionMatch found = element.match(QString::fromUtf8(text));
        QVERIFY2(found.hasMatch(), text.constData());
        QString mapping = found.captured();
        auto number = [&mapping](const char *name) {
            const QRegularExpression attribute(QStringLiteral(" %1=\"([-0-9.e]+)\"").arg(QLatin1String(name)));
            return attribute.match(mapping).captured(1).toDouble();
        };
        const double w = number("SX");
        const double h = number("SY");
        QVERIFY(w > 4 * h);
        const QPointF centre(number("X") + w / 2, number("Y") + h / 2);
        // The unturned size and the bounds of its turned outline.
        const bool square = std::fmod(std::abs(angle), 90.0) != 0.0;
        const bool swapped = std::fmod(std::abs(angle), 180.0) == 90.0;
        const double uw = square ? w : swapped ? h : w;
        const double uh = square ? w : swapped ? w : h;
        const double radians = angle * M_PI / 180.0;
        const double bw = std::abs(uw * std::cos(radians)) + std::abs(uh * std::sin(radians));
        const double bh = std::abs(uw * std::sin(radians)) + std::abs(uh * std::cos(radians));
        const auto set = [&mapping](const char *name, const QString &value) {
            mapping.replace(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(name))),
                            QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value));
        };
        set("X", QString::number(qRound(centre.x() - bw / 2)));
        set("Y", QString::number(qRound(centre.y() - bh / 2)));
        set("SX", QString::number(qRound(uw)));
        set("SY", QString::number(qRound(uh)));
        set("ANGLE", QString::number(angle));
        text.replace(found.captured().toUtf8(), mapping.toUtf8());
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(text), qint64(text.size()));
        }
        QVERIFY(window->openFile(path, false));
        scene = dynamic_cast<CSceneArchi *>(projectScenes().value(0));
        scene = scene ? editScene(scene) : nullptr;
        QVERIFY(scene);
        QCOMPARE(blocksOf(scene).size(), 1);
        const QList<CMappingItem *> mappings = project()->getMappingsOfArea(project()->getArea(0));
        QCOMPARE(mappings.size(), 1);
        QCOMPARE(double(mappings.first()->getAngle()), angle);
        // The turned outline takes the whole row.
        const QList<CFixture *> all = project()->getFixtures()->toList();
        QCOMPARE(all.size(), 8);
        QTRY_COMPARE(mappings.first()->getBeams().size(), 8);
        CBlockRack *rack = blocksOf(scene).first()->rack();
        QVERIFY(rack->isMapping());
        if (auto *effectRack = dynamic_cast<CBlockRackWithEffect *>(rack))
            QTRY_VERIFY_WITH_TIMEOUT(effectRack->effect() && effectRack->effect()->isComputed(), 20000);
        showPlanTab(QFixtureView::CanvasTab);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(litWhilePlaying(all), 8);
    }

    void mediaOnAMatrixSendsItsPicture_data()
    {
        QTest::addColumn<bool>("afterTheDemo"); // File > New after the demo, else a plain start
        QTest::newRow("File > New after the demo") << true;
        QTest::newRow("plain start") << false;
    }
    // The matrix tile's fixture, a mapping drawn around it, the Media tile
    // dropped on the mapping and a picture of four coloured quarters chosen
    // for it: under Space the nodes get the matrix's pixels in the picture's
    // four colours.
    void mediaOnAMatrixSendsItsPicture()
    {
        QFETCH(bool, afterTheDemo);
        if (afterTheDemo) {
            QVERIFY(startDemo());
            auto *fileNew = window->findChild<QAction *>(QStringLiteral("actionNew"));
            QVERIFY(fileNew);
            fileNew->trigger();
            QVERIFY(project());
            QCOMPARE(project()->getNumberOfFixtures(), 0);
        } else {
            start(false);
        }
        addPatched(3, 1);
        QCOMPARE(project()->getNumberOfFixtures(), 1);
        CFixture *matrix = project()->getFixtures()->at(0);
        QVERIFY(matrix->isPatched());
        QVERIFY(matrix->getNumberOfBeams() >= 4);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QPoint onMapping = drawMappingAround({matrix});
        QVERIFY(plan->canvas()->rect().contains(onMapping));
        QWidgetEffect *media = tile(QStringLiteral("EffectTile33"));
        QVERIFY(media && media->isVisible());
        QVERIFY(testsupport::dragByMouse(media, media->rect().center(), plan->canvas(), onMapping));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        QVERIFY(block->rack()->isMapping());
        QTemporaryDir dir;
        const QString picture = quartersPicture(dir.path());
        QVERIFY(!picture.isEmpty());
        QVERIFY(chooseMediaFile(scene, block, picture));
        auto *rack = dynamic_cast<CBlockRackWithEffect *>(block->rack());
        QVERIFY(rack && rack->effect());
        QTRY_VERIFY_WITH_TIMEOUT(rack->effect()->isComputed(), 20000);

        pressSpace();
        QVERIFY(isPlaying(scene));
        tick(10);
        const QByteArray wire = wireFrame(0);
        QCOMPARE(wire.size(), 512);
        QSet<QString> colours;
        const int first = matrix->getAddress()->getAddress() - 1;
        for (int i = 0; i < matrix->getNumberOfBeams(); ++i)
            colours.insert(QString::fromLatin1(wire.mid(first + 3 * i, 3).toHex()));
        QCOMPARE(colours, (QSet<QString>{QStringLiteral("ff0000"), QStringLiteral("00ff00"), QStringLiteral("0000ff"),
                                          QStringLiteral("ffffff")}));
        shot(QStringLiteral("palette-media-matrix-%1.png").arg(afterTheDemo ? "new" : "plain"));
        QTest::keyClick(window, Qt::Key_Space);
    }

    // The picture chosen for a media block in its settings is an edit as
    // every other setting is: one undo step (the project marked changed)
    // that takes the block back to no picture, and a redo that gives it
    // back.
    void mediaFileChoiceIsAnUndoStep()
    {
        start(false);
        addPatched(3, 1);
        CFixture *matrix = project()->getFixtures()->at(0);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QPoint onMapping = drawMappingAround({matrix});
        QWidgetEffect *media = tile(QStringLiteral("EffectTile33"));
        QVERIFY(media && media->isVisible());
        QVERIFY(testsupport::dragByMouse(media, media->rect().center(), plan->canvas(), onMapping));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        auto *rack = dynamic_cast<CBlockRackWithEffect *>(block->rack());
        auto *effect = rack ? qobject_cast<CMediaEffect *>(rack->effect()) : nullptr;
        QVERIFY(effect);
        QVERIFY(effect->mediaPathParameter()->stringValue().isEmpty());
        QTemporaryDir dir;
        const QString picture = quartersPicture(dir.path());
        QVERIFY(!picture.isEmpty());
        const int steps = undoStack()->count();
        undoStack()->setClean();
        QVERIFY(chooseMediaFile(scene, block, picture));
        QTRY_COMPARE(effect->mediaPathParameter()->stringValue(), picture);
        QCOMPARE(undoStack()->count(), steps + 1);
        QVERIFY(!undoStack()->isClean());
        undoStack()->undo();
        QVERIFY(effect->mediaPathParameter()->stringValue().isEmpty());
        undoStack()->redo();
        QCOMPARE(effect->mediaPathParameter()->stringValue(), picture);
    }

    // Two pictures chosen one after the other, then the second choice undone
    // and done again: the media register (what an archive carries) holds
    // the picture the block shows, and only that one.
    void mediaChoiceUndoKeepsTheRegisterTrue()
    {
        start(false);
        addPatched(3, 1);
        CFixture *matrix = project()->getFixtures()->at(0);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QPoint onMapping = drawMappingAround({matrix});
        QWidgetEffect *media = tile(QStringLiteral("EffectTile33"));
        QVERIFY(media && media->isVisible());
        QVERIFY(testsupport::dragByMouse(media, media->rect().center(), plan->canvas(), onMapping));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        auto *rack = dynamic_cast<CBlockRackWithEffect *>(block->rack());
        auto *effect = rack ? qobject_cast<CMediaEffect *>(rack->effect()) : nullptr;
        QVERIFY(effect);
        QTemporaryDir dir;
        const QString first = quartersPicture(dir.path());
        QVERIFY(!first.isEmpty());
        const QString second = QDir(dir.path()).filePath(QStringLiteral("second.png"));
        QVERIFY(QFile::copy(first, second));
        CRessourceManager *register_ = CRessourceManager::instance();
        QVERIFY(register_);
        const auto uses = [&] {
            return QStringLiteral("first %1, second %2")
                .arg(register_->useCountOf(CRessourceManager::Images, first))
                .arg(register_->useCountOf(CRessourceManager::Images, second));
        };
        QVERIFY(chooseMediaFile(scene, block, first));
        QTRY_COMPARE(effect->mediaPathParameter()->stringValue(), first);
        QVERIFY(chooseMediaFile(scene, block, second));
        QTRY_COMPARE(effect->mediaPathParameter()->stringValue(), second);
        QCOMPARE(uses(), QStringLiteral("first -1, second 1"));
        undoStack()->undo();
        QCOMPARE(effect->mediaPathParameter()->stringValue(), first);
        QCOMPARE(uses(), QStringLiteral("first 1, second -1"));
        undoStack()->redo();
        QCOMPARE(effect->mediaPathParameter()->stringValue(), second);
        QCOMPARE(uses(), QStringLiteral("first -1, second 1"));
        undoStack()->undo();
        undoStack()->undo();
        QVERIFY(effect->mediaPathParameter()->stringValue().isEmpty());
        QCOMPARE(uses(), QStringLiteral("first -1, second -1"));
    }

    // A media block whose picture was chosen (and changed, or changed and
    // undone), deleted with the Delete key, its deletion then pushed off the
    // undo stack by new scenes: the block lets go of the picture it shows,
    // and only that one; a second block's use of the first picture stays.
    void freedMediaBlockLetsGoOfItsPicture_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<bool>("undoLast");
        QTest::addColumn<bool>("secondBlock");
        QTest::addColumn<QString>("left");
        QTest::newRow("one picture") << QStringList{"first"} << false << false << "first -1, second -1";
        QTest::newRow("picture changed") << QStringList{"first", "second"} << false << false << "first -1, second -1";
        QTest::newRow("change undone") << QStringList{"first", "second"} << true << false << "first -1, second -1";
        QTest::newRow("another block shows the first") << QStringList{"first", "second"} << false << true
                                                       << "first 1, second -1";
    }
    void freedMediaBlockLetsGoOfItsPicture()
    {
        QFETCH(QStringList, choices);
        QFETCH(bool, undoLast);
        QFETCH(bool, secondBlock);
        QFETCH(QString, left);
        start(false);
        addPatched(3, 1);
        CFixture *matrix = project()->getFixtures()->at(0);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        const QPoint onMapping = drawMappingAround({matrix});
        QWidgetEffect *media = tile(QStringLiteral("EffectTile33"));
        QVERIFY(media && media->isVisible());
        QTemporaryDir dir;
        QMap<QString, QString> pictures;
        pictures[QStringLiteral("first")] = quartersPicture(dir.path());
        QVERIFY(!pictures.value(QStringLiteral("first")).isEmpty());
        pictures[QStringLiteral("second")] = QDir(dir.path()).filePath(QStringLiteral("second.png"));
        QVERIFY(QFile::copy(pictures.value(QStringLiteral("first")), pictures.value(QStringLiteral("second"))));
        QVERIFY(testsupport::dragByMouse(media, media->rect().center(), plan->canvas(), onMapping));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *freed = blocksOf(scene).first();
        if (secondBlock) {
            // The second block goes on the next timeline, the first one
            // would be covered.
            QVERIFY(testsupport::dragByMouse(media, media->rect().center(), plan->canvas(), onMapping));
            QTRY_COMPARE(blocksOf(scene).size(), 2);
            CTimeLineBlockArchi *kept = blocksOf(scene).at(0) == freed ? blocksOf(scene).at(1) : blocksOf(scene).at(0);
            QVERIFY(chooseMediaFile(scene, kept, pictures.value(QStringLiteral("first"))));
        }
        for (const QString &choice : choices)
            QVERIFY(chooseMediaFile(scene, freed, pictures.value(choice)));
        if (undoLast)
            undoStack()->undo();
        CRessourceManager *register_ = CRessourceManager::instance();
        QVERIFY(register_);
        const auto uses = [&] {
            return QStringLiteral("first %1, second %2")
                .arg(register_->useCountOf(CRessourceManager::Images, pictures.value(QStringLiteral("first"))))
                .arg(register_->useCountOf(CRessourceManager::Images, pictures.value(QStringLiteral("second"))));
        };
        const int before = blocksOf(scene).size();
        QVERIFY(showByClick(scene, freed));
        QtTimeLineViewArchi *view = timeline->view();
        view->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(view, Qt::Key_Delete);
        QTRY_COMPARE(blocksOf(scene).size(), before - 1);
        QPointer<QUndoStack> stack(undoStack());
        const int limit = stack->undoLimit();
        QVERIFY(limit > 0);
        for (int i = 0; i <= limit; ++i)
            QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
        QCOMPARE(stack->count(), limit);
        QCOMPARE(uses(), left);
    }

private:
    // A media block on a mapping around a matrix in a new project, the
    // picture chosen for it, saved as the archive and opened from it; its
    // scene edited again. Archives unpack below a folder of this run, as the
    // program's do below its own (the caller sets it back).
    CSceneArchi *mediaBlockInAnOpenedArchive(const QString &picture, const QString &archive)
    {
        start(false);
        if (!mediaBlockShowing(picture))
            return nullptr;
        CRessourceManager::instance()->setTempFolderName(QStringLiteral("TrovaPro2Test/paletteblocks/"));
        return saveAndReopen(archive);
    }

    // In the project open: a matrix patched, a scene, a mapping drawn
    // around the matrix, a media block dropped on it and the picture chosen
    // for it.
    CSceneArchi *mediaBlockShowing(const QString &picture)
    {
        addPatched(3, 1);
        CFixture *matrix = project()->getFixtures()->at(0);
        CSceneArchi *scene = addScene();
        QWidgetEffect *media = tile(QStringLiteral("EffectTile33"));
        if (!scene || !media || !media->isVisible())
            return nullptr;
        const QPoint onMapping = drawMappingAround({matrix});
        if (!testsupport::dragByMouse(media, media->rect().center(), plan->canvas(), onMapping)
            || !QTest::qWaitFor([&] { return blocksOf(scene).size() == 1; }))
            return nullptr;
        if (!chooseMediaFile(scene, blocksOf(scene).first(), picture))
            return nullptr;
        return scene;
    }

    // File > Save As by mouse to the path, named in the file dialog; the
    // media-copy question, when it comes, answered by the choice (0 copies).
    bool saveAsByMenu(const QString &path, int mediaChoice)
    {
        const auto chooser = fileDialogAnswer(path);
        const auto copyQuestion =
            testsupport::NextModal::watch<QDialogRessourcesImport>([mediaChoice](QDialogRessourcesImport *dialog) {
                QAbstractButton *radio = dialog->buttonGroup()->button(mediaChoice);
                QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(5, radio->height() / 2));
                QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
        auto *saveAs = window->findChild<QAction *>(QStringLiteral("actionSaveAs"));
        return saveAs && testsupport::chooseInMenuBar(window->menuBar(), saveAs) && chooser.fired()
               && (mediaChoice < 0 || copyQuestion.fired())
               && QTest::qWaitFor([&] { return window->currentFile() == QFileInfo(path).absoluteFilePath(); });
    }

private slots:
    // A media block saved in an archive and opened from it shows the copy
    // the archive carried: a new picture chosen for it, the choice undone
    // and done again, moves the register's use between the two pictures as
    // in a plain project (the next archive holds the picture shown).
    void mediaChoiceInAnOpenedArchiveMovesItsUse()
    {
        QTemporaryDir dir;
        const QString first = quartersPicture(dir.path());
        QVERIFY(!first.isEmpty());
        const QString second = QDir(dir.path()).filePath(QStringLiteral("second.png"));
        QVERIFY(QFile::copy(first, second));
        CRessourceManager *register_ = CRessourceManager::instance();
        QVERIFY(register_);
        const auto unpackedGo = qScopeGuard([register_] { register_->setTempFolderName(QString()); });
        CSceneArchi *scene =
            mediaBlockInAnOpenedArchive(first, QDir(dir.path()).filePath(QStringLiteral("show.arcx")));
        QVERIFY(scene);
        QCOMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        auto *rack = dynamic_cast<CBlockRackWithEffect *>(block->rack());
        auto *effect = rack ? qobject_cast<CMediaEffect *>(rack->effect()) : nullptr;
        QVERIFY(effect);
        const QString copy = effect->mediaPathParameter()->stringValue();
        QVERIFY2(copy != first, qPrintable(copy));
        const auto uses = [&] {
            return QStringLiteral("first %1, second %2")
                .arg(register_->useCountOf(CRessourceManager::Images, first))
                .arg(register_->useCountOf(CRessourceManager::Images, second));
        };
        QCOMPARE(uses(), QStringLiteral("first 1, second -1"));
        QVERIFY(chooseMediaFile(scene, block, second));
        QTRY_COMPARE(effect->mediaPathParameter()->stringValue(), second);
        QCOMPARE(uses(), QStringLiteral("first -1, second 1"));
        undoStack()->undo();
        QCOMPARE(effect->mediaPathParameter()->stringValue(), copy);
        QCOMPARE(uses(), QStringLiteral("first 1, second -1"));
        undoStack()->redo();
        QCOMPARE(uses(), QStringLiteral("first -1, second 1"));
    }

    // The project opened from an archive saved as a plain project with its
    // media copied shows, and counts, the copy; a new picture then chosen
    // for its media block and the project saved as an archive again: the
    // register counts only the new picture, and the archive carries it
    // alone.
    void copiedArchiveMediaThenNewPictureLeavesOnlyIt()
    {
        QTemporaryDir dir;
        const QString first = quartersPicture(dir.path());
        QVERIFY(!first.isEmpty());
        // Bytes of its own, so the archive shows which picture it carries.
        const QString second = QDir(dir.path()).filePath(QStringLiteral("second.png"));
        QImage blue(6, 4, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(second));
        QFile secondFile(second);
        QVERIFY(secondFile.open(QIODevice::ReadOnly));
        const QByteArray secondBytes = secondFile.readAll();
        CRessourceManager *register_ = CRessourceManager::instance();
        QVERIFY(register_);
        const auto unpackedGo = qScopeGuard([register_] { register_->setTempFolderName(QString()); });
        CSceneArchi *scene =
            mediaBlockInAnOpenedArchive(first, QDir(dir.path()).filePath(QStringLiteral("show.arcx")));
        QVERIFY(scene);
        QCOMPARE(blocksOf(scene).size(), 1);
        const auto counted = [register_] {
            QStringList paths;
            for (const QString &path : register_->registeredPaths(CRessourceManager::Images))
                if (register_->useCountOf(CRessourceManager::Images, path) > 0)
                    paths << QStringLiteral("%1 x%2").arg(path).arg(
                        register_->useCountOf(CRessourceManager::Images, path));
            paths.sort();
            return paths.join(QStringLiteral("; "));
        };
        QCOMPARE(counted(), first + QStringLiteral(" x1"));

        QTemporaryDir elsewhere;
        QVERIFY(saveAsByMenu(elsewhere.filePath(QStringLiteral("plain.arc2")), 0));
        CTimeLineBlockArchi *block = blocksOf(scene).value(0);
        auto *rack = block ? dynamic_cast<CBlockRackWithEffect *>(block->rack()) : nullptr;
        auto *effect = rack ? qobject_cast<CMediaEffect *>(rack->effect()) : nullptr;
        QVERIFY(effect);
        const QString copy = effect->mediaPathParameter()->stringValue();
        QVERIFY2(copy.startsWith(elsewhere.filePath(QStringLiteral("plain/"))), qPrintable(copy));
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(counted(), copy + QStringLiteral(" x1"));

        QVERIFY(chooseMediaFile(scene, block, second));
        QTRY_COMPARE(effect->mediaPathParameter()->stringValue(), second);
        QCOMPARE(counted(), second + QStringLiteral(" x1"));
        const QString again = elsewhere.filePath(QStringLiteral("again.arcx"));
        QVERIFY(saveAsByMenu(again, -1));

        // The archive read as it lies on disk (its scrambling undone on a
        // copy): one picture, the new one.
        const QString plainZip = elsewhere.filePath(QStringLiteral("again-read.arcx"));
        QVERIFY(QFile::copy(again, plainZip));
        QVERIFY(CRessourceManager::scrambleArchiveFile(plainZip));
        QuaZip zip(plainZip);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        QStringList pictures;
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            const QString name = zip.getCurrentFileName();
            if (!name.startsWith(CRessourceManager::kindFolder(CRessourceManager::Images))
                || name.endsWith(QLatin1Char('/')))
                continue;
            QuaZipFile entry(&zip);
            QVERIFY(entry.open(QIODevice::ReadOnly));
            pictures << (entry.readAll() == secondBytes ? QStringLiteral("second") : name);
        }
        zip.close();
        QCOMPARE(pictures, QStringList{QStringLiteral("second")});
    }

    // A project opened from an archive, the picture it carried changed on
    // disk, then File > New (or an Open refused, which leaves a new empty
    // project) and the same picture chosen for a new block: the next
    // archive carries the picture as it is on disk now, not the earlier
    // project's copy.
    void newProjectTakesThePictureFromDisk_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("File > New") << "new";
        QTest::newRow("a damaged archive refused") << "damaged";
        QTest::newRow("an archive without a project refused") << "no project";
    }
    void newProjectTakesThePictureFromDisk()
    {
        QFETCH(QString, leave);
        QTemporaryDir dir;
        const QString picture = quartersPicture(dir.path());
        QVERIFY(!picture.isEmpty());
        CRessourceManager *register_ = CRessourceManager::instance();
        QVERIFY(register_);
        const auto unpackedGo = qScopeGuard([register_] { register_->setTempFolderName(QString()); });
        QVERIFY(mediaBlockInAnOpenedArchive(picture, QDir(dir.path()).filePath(QStringLiteral("first.arcx"))));
        QImage blue(6, 4, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(picture, "PNG"));
        const QByteArray now = testsupport::fileBytes(picture);
        if (leave == QLatin1String("new")) {
            auto *fileNew = window->findChild<QAction *>(QStringLiteral("actionNew"));
            QVERIFY(fileNew && testsupport::chooseInMenuBar(window->menuBar(), fileNew));
        } else {
            const QString refused = QDir(dir.path()).filePath(QStringLiteral("refused.arcx"));
            if (leave == QLatin1String("damaged")) {
                QFile file(refused);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QVERIFY(file.write(QByteArray(4096, 'x')) == 4096);
            } else {
                // A sound archive holding a picture and no project file.
                QuaZip zip(refused);
                QVERIFY(zip.open(QuaZip::mdCreate));
                QuaZipFile entry(&zip);
                QVERIFY(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("Images/0.png"))));
                entry.write(testsupport::fileBytes(picture));
                entry.close();
                zip.close();
                QVERIFY(CRessourceManager::scrambleArchiveFile(refused));
            }
            QStringList said;
            const QTrovaPro2MainWindow::MessageHandler messages = window->messageHandler();
            window->setMessageHandler([&said](const QString &title, const QString &) { said << title; });
            QVERIFY(!window->openFile(refused, false));
            window->setMessageHandler(messages);
            QCOMPARE(said, QStringList{QStringLiteral("Open project")});
        }
        QTRY_COMPARE(project()->getNumberOfFixtures(), 0);
        QVERIFY(mediaBlockShowing(picture));
        const QString again = QDir(dir.path()).filePath(QStringLiteral("again.arcx"));
        QVERIFY(saveAsByMenu(again, -1));
        const QString unpacked = QDir(dir.path()).filePath(QStringLiteral("unpacked"));
        QVERIFY(register_->extractArchive(again, unpacked));
        const QDir images(QDir(unpacked).filePath(CRessourceManager::kindFolder(CRessourceManager::Images)));
        const QStringList files = images.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(testsupport::fileBytes(images.filePath(files.first())) == now);
    }

    // The project opened from an archive, its media block deleted (the
    // delete kept on the undo stack), then saved as a plain project with
    // its media copied: the save lets go of the undo steps, and so of the
    // picture the deleted block held in memory.
    void deletedBlockOfAnOpenedArchiveLetsGoWhenSavedPlain()
    {
        QTemporaryDir dir;
        const QString picture = quartersPicture(dir.path());
        QVERIFY(!picture.isEmpty());
        CRessourceManager *register_ = CRessourceManager::instance();
        QVERIFY(register_);
        const auto unpackedGo = qScopeGuard([register_] { register_->setTempFolderName(QString()); });
        CSceneArchi *scene =
            mediaBlockInAnOpenedArchive(picture, QDir(dir.path()).filePath(QStringLiteral("show.arcx")));
        QVERIFY(scene);
        QCOMPARE(blocksOf(scene).size(), 1);
        QVERIFY(register_->heldMediaBytes() > 0);
        QVERIFY(showByClick(scene, blocksOf(scene).first()));
        timeline->view()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(timeline->view(), Qt::Key_Delete);
        QTRY_VERIFY(blocksOf(scene).isEmpty());
        QTemporaryDir elsewhere;
        QVERIFY(saveAsByMenu(elsewhere.filePath(QStringLiteral("plain.arc2")), 0));
        QCOMPARE(undoStack()->count(), 0);
        QCOMPARE(register_->heldMediaBytes(), qint64(0));
        QCOMPARE(register_->registeredPaths(CRessourceManager::Images), QStringList());
    }

    // A project opened from an archive saved as a plain project without its
    // media copied (declined, or the copy failed: a file where its folder
    // goes), then saved again: the file still names the picture where it
    // was when the archive was made (not the unpacked copy), and the block
    // still shows the copy.
    void savedPlainWithoutTheCopyKeepsThePicturesPath_data()
    {
        QTest::addColumn<bool>("copyFails");
        QTest::newRow("copy declined") << false;
        QTest::newRow("copy failed") << true;
    }
    void savedPlainWithoutTheCopyKeepsThePicturesPath()
    {
        QFETCH(bool, copyFails);
        QTemporaryDir dir;
        const QString picture = quartersPicture(dir.path());
        QVERIFY(!picture.isEmpty());
        CRessourceManager *register_ = CRessourceManager::instance();
        QVERIFY(register_);
        const auto unpackedGo = qScopeGuard([register_] { register_->setTempFolderName(QString()); });
        CSceneArchi *scene = mediaBlockInAnOpenedArchive(picture, QDir(dir.path()).filePath(QStringLiteral("show.arcx")));
        QVERIFY(scene);
        auto *rack = dynamic_cast<CBlockRackWithEffect *>(blocksOf(scene).value(0)->rack());
        QVERIFY(rack);
        const QString shown = rack->mediaPath();
        QVERIFY2(shown != picture && QFileInfo::exists(shown), qPrintable(shown));
        QTemporaryDir elsewhere;
        const QString plain = elsewhere.filePath(QStringLiteral("plain.arc2"));
        if (copyFails) {
            QFile blocker(elsewhere.filePath(QStringLiteral("plain")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QStringList said;
        const QTrovaPro2MainWindow::MessageHandler messages = window->messageHandler();
        window->setMessageHandler([&said](const QString &title, const QString &) { said << title; });
        QVERIFY(saveAsByMenu(plain, copyFails ? 0 : 1));
        window->setMessageHandler(messages);
        QCOMPARE(said.size(), copyFails ? 1 : 0);
        QVERIFY(testsupport::fileBytes(plain).contains(picture.toUtf8()));
        // Something changed, then File > Save.
        QVERIFY(addScene());
        auto *save = window->findChild<QAction *>(QStringLiteral("actionSave"));
        QVERIFY(save && testsupport::chooseInMenuBar(window->menuBar(), save));
        QTRY_VERIFY(!window->isWindowModified());
        const QByteArray saved = testsupport::fileBytes(plain);
        QVERIFY2(saved.contains(picture.toUtf8()), saved.constData());
        QVERIFY(!saved.contains(register_->tempFolder().toUtf8()));
        QVERIFY2(QFileInfo::exists(rack->mediaPath()), qPrintable(rack->mediaPath()));
        // File > New lets go of the project and of the archive's copies.
        auto *fileNew = window->findChild<QAction *>(QStringLiteral("actionNew"));
        QVERIFY(fileNew && testsupport::chooseInMenuBar(window->menuBar(), fileNew));
        QTRY_VERIFY(register_->registeredPaths(CRessourceManager::Images).isEmpty());
        QVERIFY(register_->archiveIds(CRessourceManager::Images).isEmpty());
    }

    // A media block showing a picture (or an audio block playing a sound
    // file) deleted with the Delete key (its deletion kept on the undo
    // stack), undone, done again, beside a second block on the same picture,
    // or split by its context menu first; or its scene deleted by the scene
    // list's Delete button, or the zone the scene was made in removed by its
    // button's context menu; then File > Save As an archive: the archive
    // carries the file exactly while a block of a scene in the show still
    // shows or plays it.
    void deletedMediaBlockLeavesTheArchive_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("secondBlock");
        QTest::addColumn<int>("carried");
        // "picture"; "sound": an audio block of the Audio tile on a track,
        // its file chosen in the file dialog; "recording": a recorded
        // sequence added by the scene list's + button from a recorded-DMX
        // file chosen in the file dialog.
        QTest::addColumn<QString>("media");
        QTest::newRow("deleted") << QStringList{"delete"} << false << 0 << "picture";
        QTest::newRow("delete undone") << QStringList{"delete", "undo"} << false << 1 << "picture";
        QTest::newRow("delete undone and redone") << QStringList{"delete", "undo", "redo"} << false << 0 << "picture";
        QTest::newRow("another block shows it") << QStringList{"delete"} << true << 1 << "picture";
        QTest::newRow("another block, delete undone") << QStringList{"delete", "undo"} << true << 1 << "picture";
        QTest::newRow("split, one part deleted") << QStringList{"split", "delete"} << false << 1 << "picture";
        QTest::newRow("split undone, then deleted") << QStringList{"split", "undo", "delete"} << false << 0 << "picture";
        QTest::newRow("its scene deleted") << QStringList{"delete scene"} << false << 0 << "picture";
        QTest::newRow("scene delete undone") << QStringList{"delete scene", "undo"} << false << 1 << "picture";
        QTest::newRow("scene delete undone and redone") << QStringList{"delete scene", "undo", "redo"} << false << 0 << "picture";
        QTest::newRow("its zone removed") << QStringList{"remove zone"} << false << 0 << "picture";
        QTest::newRow("zone removal undone") << QStringList{"remove zone", "undo"} << false << 1 << "picture";
        QTest::newRow("zone removal undone and redone") << QStringList{"remove zone", "undo", "redo"} << false << 0 << "picture";
        QTest::newRow("sound deleted") << QStringList{"delete"} << false << 0 << "sound";
        QTest::newRow("sound delete undone") << QStringList{"delete", "undo"} << false << 1 << "sound";
        QTest::newRow("sound delete undone and redone") << QStringList{"delete", "undo", "redo"} << false << 0 << "sound";
        QTest::newRow("sound's zone removed") << QStringList{"remove zone"} << false << 0 << "sound";
        QTest::newRow("sound's zone removal undone") << QStringList{"remove zone", "undo"} << false << 1 << "sound";
        QTest::newRow("recording's scene deleted") << QStringList{"delete scene"} << false << 0 << "recording";
        QTest::newRow("recording's scene delete undone") << QStringList{"delete scene", "undo"} << false << 1
                                                        << "recording";
        QTest::newRow("recording's scene delete undone and redone")
            << QStringList{"delete scene", "undo", "redo"} << false << 0 << "recording";
        QTest::newRow("recording's zone removed") << QStringList{"remove zone"} << false << 0 << "recording";
        // The file gone from its folder while an undo step keeps its block
        // (a stick pulled out): the undone delete still packs it, from what
        // the register held.
        QTest::newRow("picture moved away, delete undone")
            << QStringList{"delete", "move away", "undo"} << false << 1 << "picture";
        QTest::newRow("picture moved away, scene delete undone")
            << QStringList{"delete scene", "move away", "undo"} << false << 1 << "picture";
        QTest::newRow("picture moved away, zone removal undone")
            << QStringList{"remove zone", "move away", "undo"} << false << 1 << "picture";
        QTest::newRow("sound moved away, delete undone")
            << QStringList{"delete", "move away", "undo"} << false << 1 << "sound";
        QTest::newRow("recording moved away, scene delete undone")
            << QStringList{"delete scene", "move away", "undo"} << false << 1 << "recording";
        QTest::newRow("linked picture moved away, delete undone")
            << QStringList{"delete", "move away", "undo"} << false << 1 << "linked picture";
        QTest::newRow("linked sound moved away, delete undone")
            << QStringList{"delete", "move away", "undo"} << false << 1 << "linked sound";
        QTest::newRow("linked recording moved away, scene delete undone")
            << QStringList{"delete scene", "move away", "undo"} << false << 1 << "linked recording";
        QTest::newRow("linked picture moved away, deleted")
            << QStringList{"delete", "move away"} << false << 0 << "linked picture";
        // An add undone leaves its file out until it is done again.
        QTest::newRow("sound add undone") << QStringList{"undo"} << false << 0 << "sound";
        QTest::newRow("sound add undone and redone") << QStringList{"undo", "redo"} << false << 1 << "sound";
        QTest::newRow("recording's scene add undone") << QStringList{"undo"} << false << 0 << "recording";
        QTest::newRow("recording's scene add undone and redone")
            << QStringList{"undo", "redo"} << false << 1 << "recording";
        // "mixed ...": two blocks on one file, the first chosen by its real
        // path, the second through the linked folder.
        QTest::newRow("mixed pictures: linked one deleted, moved away, undone, real one deleted")
            << QStringList{"delete last", "move away", "undo", "delete"} << true << 1 << "mixed picture";
        QTest::newRow("mixed sounds: linked one deleted, moved away, undone, real one deleted")
            << QStringList{"delete last", "move away", "undo", "delete"} << true << 1 << "mixed sound";
        QTest::newRow("mixed pictures: real one deleted, moved away, undone, linked one deleted")
            << QStringList{"delete", "move away", "undo", "delete last"} << true << 1 << "mixed picture";
        QTest::newRow("mixed pictures: both deleted, moved away")
            << QStringList{"delete", "delete", "move away"} << true << 0 << "mixed picture";
        // The archive opened while the file is away from both spellings'
        // folder: every block finds the copy the archive carries.
        QTest::newRow("mixed pictures: archive opened while away")
            << QStringList{"open archive while away"} << true << 1 << "mixed picture";
        QTest::newRow("mixed sounds: archive opened while away")
            << QStringList{"open archive while away"} << true << 1 << "mixed sound";
        QTest::newRow("mixed sounds: archive opened while away, saved plain with the media copied")
            << QStringList{"open archive while away", "save plain, media copied"} << true << 1 << "mixed sound";
        QTest::newRow("mixed pictures: archive opened while away, saved plain with the media copied")
            << QStringList{"open archive while away", "save plain, media copied"} << true << 1 << "mixed picture";
        // ... and where neither spelling leads anywhere (another computer).
        QTest::newRow("mixed pictures: archive opened elsewhere")
            << QStringList{"open archive elsewhere"} << true << 1 << "mixed picture";
        QTest::newRow("mixed sounds: archive opened elsewhere")
            << QStringList{"open archive elsewhere"} << true << 1 << "mixed sound";
        QTest::newRow("mixed pictures: archive opened elsewhere, linked one deleted")
            << QStringList{"open archive elsewhere", "delete last"} << true << 1 << "mixed picture";
        QTest::newRow("mixed sounds: archive opened elsewhere, both deleted")
            << QStringList{"open archive elsewhere", "delete last", "delete"} << true << 0 << "mixed sound";
        // The project saved and read while its picture was away (a broken
        // link, left as it is), the picture back and chosen for a new block:
        // the broken block's delete leaves the new block's use alone.
        QTest::newRow("read while away, new block, broken one deleted")
            << QStringList{"reopen while away", "add block", "delete broken"} << false << 1 << "picture";
        QTest::newRow("read while away, new block, broken one deleted, undone, redone")
            << QStringList{"reopen while away", "add block", "delete broken", "undo", "redo"} << false << 1
            << "picture";
        QTest::newRow("read while away, new block deleted")
            << QStringList{"reopen while away", "add block", "delete last"} << false << 1 << "picture";
        QTest::newRow("read while away, both deleted")
            << QStringList{"reopen while away", "add block", "delete", "delete"} << false << 0 << "picture";
        // Back with no new use: packed all the same.
        QTest::newRow("read while away, back") << QStringList{"reopen while away"} << false << 1 << "picture";
        QTest::newRow("read while away, back, deleted and undone")
            << QStringList{"reopen while away", "delete broken", "undo"} << false << 1 << "picture";
        QTest::newRow("read while away, back, deleted") << QStringList{"reopen while away", "delete broken"} << false
                                                        << 0 << "picture";
        // Read while the linked folder was gone, the link back, a new block
        // on the file by its real path: each block lets go of its own use.
        QTest::newRow("read while the link was away, new block by the real path, both deleted")
            << QStringList{"reopen while the link is away", "add block by the real path", "delete broken", "delete"}
            << false << 0 << "linked picture";
        QTest::newRow("read while the link was away, new block by the real path, it deleted")
            << QStringList{"reopen while the link is away", "add block by the real path", "delete last"} << false
            << 1 << "linked picture";
    }
    void deletedMediaBlockLeavesTheArchive()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, secondBlock);
        QFETCH(int, carried);
        QFETCH(QString, media);
        // "linked ...": the file chosen through a folder that is a link (a
        // second disk's folder linked into the home).
        const bool mixed = media.startsWith(QLatin1String("mixed "));
        const bool linked = mixed || media.startsWith(QLatin1String("linked "));
        const QString kind = media.section(QLatin1Char(' '), -1);
        const bool sound = kind == QLatin1String("sound");
        const bool recording = kind == QLatin1String("recording");
        CRessourceManager *register_ = CRessourceManager::instance();
        QVERIFY(register_);
        const auto unpackedGo = qScopeGuard([register_] { register_->setTempFolderName(QString()); });
        start(false);
        register_->setTempFolderName(QStringLiteral("TrovaPro2Test/paletteblocks/"));
        // A zone of its own, made by the zone bar's + button before the
        // fixture is patched and the scene made in it.
        CArea *zone = nullptr;
        if (steps.contains(QStringLiteral("remove zone"))) {
            QTest::mouseClick(window->zoneBar()->addButton(), Qt::LeftButton);
            QTRY_COMPARE(project()->getNumberOfAreas(), 2);
            zone = project()->getArea(1);
            QCOMPARE(window->currentArea(), zone);
        }
        addPatched(3, 1);
        CFixture *matrix = project()->getFixtures()->at(0);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        QTemporaryDir home;
        const QDir dir(linked ? home.filePath(QStringLiteral("linked")) : home.path());
        // The spelling the n-th block's file is chosen under.
        const auto spelling = [&](const QString &file, int n) {
            return mixed && n == 1 ? QDir(home.filePath(QStringLiteral("disk"))).filePath(QFileInfo(file).fileName())
                                   : file;
        };
        if (linked) {
            QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("disk"))));
            QVERIFY(QFile::link(home.filePath(QStringLiteral("disk")), dir.path()));
        }
        if (recording) {
            const QString take = showreloadtest::writeRecording(dir.path());
            QVERIFY(!take.isEmpty());
            QVERIFY(testsupport::chooseByMouse(scenes->kindCombo(), 3));
            const auto chooser = fileDialogAnswer(take);
            const int made = projectScenes().size();
            QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
            QTRY_COMPARE(projectScenes().size(), made + 1);
            QVERIFY(chooser.fired());
            scene = dynamic_cast<CSceneArchi *>(projectScenes().last());
            QVERIFY(scene && scene->recordedDmxRack());
            QCOMPARE(scene->recordedDmxRack()->rackType(), 11);
        }
        QVERIFY(!zone || zone->getScenes().contains(scene));
        QPoint onMapping;
        QString picture;
        if (sound) {
            const QString wav = dir.filePath(QStringLiteral("Theme.wav"));
            QVERIFY(testsupport::writeWav(wav, 2000));
            QWidgetEffect *audio = tile(QStringLiteral("BlockTile6"));
            QVERIFY(audio && audio->isVisible());
            for (int n = 1; n <= (secondBlock ? 2 : 1); ++n) {
                const auto chooser = fileDialogAnswer(spelling(wav, n));
                QVERIFY(testsupport::dragByMouse(audio, audio->rect().center(), timeline->view(),
                                                 onTimeline(scene, n - 1, 2000)));
                QTRY_COMPARE(blocksOf(scene).size(), n);
                QVERIFY(chooser.fired());
                QCOMPARE(blocksOf(scene).last()->rackType(), 6);
            }
        } else if (!recording) {
            onMapping = drawMappingAround({matrix});
            QWidgetEffect *media = tile(QStringLiteral("EffectTile33"));
            QVERIFY(media && media->isVisible());
            picture = quartersPicture(dir.path());
            QVERIFY(!picture.isEmpty());
            for (int n = 1; n <= (secondBlock ? 2 : 1); ++n) {
                QVERIFY(testsupport::dragByMouse(media, media->rect().center(), plan->canvas(), onMapping));
                QTRY_COMPARE(blocksOf(scene).size(), n);
            }
            for (int n = 1; n <= blocksOf(scene).size(); ++n)
                QVERIFY(chooseMediaFile(scene, blocksOf(scene).at(n - 1), spelling(picture, n)));
        }
        // The file a block shows or plays, as its settings name it.
        const auto fileOf = [](CTimeLineBlockArchi *block) {
            if (auto *withMedia = dynamic_cast<CBlockRackWithMedia *>(block->rack()))
                return withMedia->mediaPath();
            auto *withEffect = dynamic_cast<CBlockRackWithEffect *>(block->rack());
            return withEffect ? withEffect->mediaPath() : QString();
        };
        if (mixed) {
            QVERIFY2(fileOf(blocksOf(scene).first()).contains(QLatin1String("/disk/")),
                     qPrintable(fileOf(blocksOf(scene).first())));
            QVERIFY2(fileOf(blocksOf(scene).last()).contains(QLatin1String("/linked/")),
                     qPrintable(fileOf(blocksOf(scene).last())));
        }
        CTimeLineBlockArchi *broken = nullptr;
        const auto moveMedia = [&](const QString &from, const QString &to) {
            const QDir folder(dir.path());
            const QStringList media = folder.entryList({QStringLiteral("*") + from}, QDir::Files);
            if (media.isEmpty())
                return false;
            for (const QString &name : media) {
                const QString base = name.left(name.size() - from.size());
                if (!QFile::rename(folder.filePath(name), folder.filePath(base + to)))
                    return false;
            }
            return true;
        };
        QtTimeLineViewArchi *view = timeline->view();
        // Undo and redo by their keys, as the Edit menu shows them.
        for (const QString &step : steps) {
            const int before = blocksOf(scene).size();
            const int done = undoStack()->index();
            if (step == QLatin1String("move away")) {
                QVERIFY(moveMedia(QString(), QStringLiteral(".gone")));
            } else if (step.startsWith(QLatin1String("reopen while"))) {
                // Saved, the picture moved away (or the linked folder gone),
                // the project read again (its broken link shown and the
                // dialog closed), the picture back.
                const bool linkAway = step.endsWith(QLatin1String("link is away"));
                QVERIFY(QDir(home.path()).mkpath(QStringLiteral("project")));
                const QString plain = home.filePath(QStringLiteral("project/show.arc2"));
                QVERIFY(window->saveFile(plain));
                if (linkAway)
                    QVERIFY(QFile::remove(dir.path()));
                else
                    QVERIFY(moveMedia(QString(), QStringLiteral(".gone")));
                bool shown = false;
                window->setBrokenLinkHandler([&shown](QtKvlBrokenLinkFixerDialog *dialog) {
                    shown = true;
                    dialog->reject();
                });
                QVERIFY(window->openFile(plain, false));
                QTRY_VERIFY(shown);
                window->setBrokenLinkHandler([](QtKvlBrokenLinkFixerDialog *) {});
                if (linkAway)
                    QVERIFY(QFile::link(home.filePath(QStringLiteral("disk")), dir.path()));
                else
                    QVERIFY(moveMedia(QStringLiteral(".gone"), QString()));
                scene = editScene(dynamic_cast<CSceneArchi *>(projectScenes().value(0)));
                QVERIFY(scene);
                QCOMPARE(blocksOf(scene).size(), 1);
                broken = blocksOf(scene).first();
                QCOMPARE(register_->useCountOf(CRessourceManager::Images, picture), -1);
            } else if (step.startsWith(QLatin1String("open archive"))) {
                QVERIFY(QDir(home.path()).mkpath(QStringLiteral("project")));
                const QString packed = home.filePath(QStringLiteral("project/first.arcx"));
                QVERIFY(saveAsByMenu(packed, -1));
                if (step.endsWith(QLatin1String("elsewhere"))) {
                    QVERIFY(QFile::remove(dir.path()));
                    QVERIFY(QDir(home.path()).rename(QStringLiteral("disk"), QStringLiteral("disk.gone")));
                } else {
                    QVERIFY(moveMedia(QString(), QStringLiteral(".gone")));
                }
                QStringList missing;
                window->setBrokenLinkHandler([&missing](QtKvlBrokenLinkFixerDialog *dialog) {
                    for (QtKvlBrokenLinkFixerTableItem *row : dialog->view()->table()->rows())
                        missing << row->nameLabel()->text();
                    dialog->reject();
                });
                QVERIFY(window->openFile(packed, false));
                window->checkBrokenLinks();
                QCoreApplication::processEvents();
                window->setBrokenLinkHandler([](QtKvlBrokenLinkFixerDialog *) {});
                QCOMPARE(missing, QStringList());
                scene = editScene(dynamic_cast<CSceneArchi *>(projectScenes().value(0)));
                QVERIFY(scene);
                QCOMPARE(blocksOf(scene).size(), 2);
            } else if (step == QLatin1String("save plain, media copied")) {
                // Every block on the copy beside the plain project.
                QVERIFY(QDir(home.path()).mkpath(QStringLiteral("copied")));
                const QString plain = home.filePath(QStringLiteral("copied/plain.arc2"));
                QVERIFY(saveAsByMenu(plain, 0));
                for (CTimeLineBlockArchi *block : blocksOf(scene)) {
                    const QString file = fileOf(block);
                    QVERIFY2(file.startsWith(home.filePath(QStringLiteral("copied/plain/"))) && QFileInfo::exists(file),
                             qPrintable(file));
                }
                QVERIFY(!testsupport::fileBytes(plain).contains("/linked/"));
            } else if (step.startsWith(QLatin1String("add block"))) {
                const QString chosen = step.endsWith(QLatin1String("real path"))
                                           ? QDir(home.filePath(QStringLiteral("disk"))).filePath(QFileInfo(picture).fileName())
                                           : picture;
                QWidgetEffect *media = tile(QStringLiteral("EffectTile33"));
                QVERIFY(media && media->isVisible());
                QVERIFY(testsupport::dragByMouse(media, media->rect().center(), plan->canvas(), onMapping));
                QTRY_COMPARE(blocksOf(scene).size(), before + 1);
                CTimeLineBlockArchi *added = nullptr;
                for (CTimeLineBlockArchi *block : blocksOf(scene))
                    if (block != broken)
                        added = block;
                QVERIFY(added);
                QVERIFY(chooseMediaFile(scene, added, chosen));
                // The broken block's file is back: both blocks use it.
                if (chosen == picture)
                    QCOMPARE(register_->useCountOf(CRessourceManager::Images, picture), 2);
            } else if (step == QLatin1String("remove zone")) {
                QPushButton *button = window->zoneBar()->buttonOf(zone);
                QVERIFY(button);
                QVERIFY(testsupport::chooseInContextMenu(button, button->rect().center(),
                                                         QStringLiteral("Remove zone")));
                QTRY_COMPARE(project()->getNumberOfAreas(), 1);
                QVERIFY(!projectScenes().contains(scene));
            } else if (step == QLatin1String("delete scene")) {
                QToolButton *remove = nullptr;
                for (QToolBar *bar : scenes->findChildren<QToolBar *>()) {
                    for (QAction *action : bar->actions())
                        if (action->text() == QLatin1String("Delete") && bar->isVisible())
                            remove = qobject_cast<QToolButton *>(bar->widgetForAction(action));
                }
                QVERIFY(remove);
                // The scene's name clicked in the list chooses it.
                QSceneListTable *list = scenes->table();
                const QModelIndex name = list->model()->index(projectScenes().indexOf(scene), 2);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(name).center());
                // The window's question ("delete this scene?") answered Yes.
                QStringList asked;
                window->setQuestionHandler([&asked](const QString &title, const QString &) {
                    asked << title;
                    return 0;
                });
                QTest::mouseClick(remove, Qt::LeftButton);
                QTRY_VERIFY(!projectScenes().contains(scene));
                QCOMPARE(asked.size(), 1);
                window->setQuestionHandler([](const QString &, const QString &) { return 1; });
            } else if (step.startsWith(QLatin1String("delete"))) {
                CTimeLineBlockArchi *block = step == QLatin1String("delete broken") ? broken
                                             : step == QLatin1String("delete last") ? blocksOf(scene).last()
                                                                                     : blocksOf(scene).first();
                QVERIFY(block);
                QVERIFY(showByClick(scene, block));
                view->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(view, Qt::Key_Delete);
                QTRY_COMPARE(blocksOf(scene).size(), before - 1);
            } else if (step == QLatin1String("split")) {
                CTimeLineBlockArchi *block = blocksOf(scene).first();
                const int line = scene->timeLineRack()->timeLines().indexOf(block->timeLine());
                const QPoint middle = onTimeline(
                    scene, line, block->startTime().totalMsecs() + block->duration().totalMsecs() / 2);
                QVERIFY(testsupport::chooseInContextMenu(view, middle, QStringLiteral("Split")));
                QTRY_COMPARE(blocksOf(scene).size(), before + 1);
            } else {
                QAction *action = step == QLatin1String("undo") ? window->undoAction() : window->redoAction();
                QVERIFY(action && !action->shortcut().isEmpty());
                QTest::keySequence(window, action->shortcut());
                QTRY_COMPARE(undoStack()->index(), done + (step == QLatin1String("undo") ? -1 : 1));
            }
        }

        const QString archive = home.filePath(QStringLiteral("show.arcx"));
        QVERIFY(saveAsByMenu(archive, -1));
        const QString unpacked = home.filePath(QStringLiteral("unpacked"));
        QVERIFY(register_->extractArchive(archive, unpacked));
        const QStringList files = QDir(QDir(unpacked).filePath(CRessourceManager::kindFolder(
                                           sound       ? CRessourceManager::Audios
                                           : recording ? CRessourceManager::Other
                                                       : CRessourceManager::Images)))
                                      .entryList(QDir::Files);
        QCOMPARE(files.size(), carried);
    }

    // The matrix selected with a band (no Alt) on the Selections tab, the
    // Rainbow pixel tile dropped on it, the project saved: the file gives
    // the block's pixels one group each, numbered 1 to n.
    void pixelEffectOnABandedMatrix()
    {
        start(false);
        addPatched(3, 1);
        CFixture *matrix = project()->getFixtures()->at(0);
        const int pixels = matrix->getNumberOfBeams();
        QVERIFY(pixels >= 4);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        selectOnPlan({matrix});
        QCOMPARE(project()->getSelectedBeams().getBeams().size(), pixels);
        QWidgetEffect *rainbow = tile(QStringLiteral("EffectTile130"));
        QVERIFY(rainbow && rainbow->isVisible());
        QVERIFY(testsupport::dragByMouse(rainbow, rainbow->rect().center(), plan->canvas(), fixtureOnPlan(matrix)));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CBlockRack *rack = blocksOf(scene).first()->rack();
        QCOMPARE(rack->selection().count(), pixels);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("band.arc2"));
        QVERIFY(window->saveFile(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QList<int> slotNumbers;
        bool inBlockBeams = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("KVLTLBEAMS"))
                inBlockBeams = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("KVLTLBEAMS"))
                inBlockBeams = false;
            else if (inBlockBeams && xml.isStartElement() && xml.name() == QLatin1String("KVLTLBEAM"))
                slotNumbers.append(xml.attributes().value(QStringLiteral("KVLTLSLOT")).toInt());
        }
        QCOMPARE(slotNumbers.size(), pixels);
        QList<int> sorted = slotNumbers;
        std::sort(sorted.begin(), sorted.end());
        QList<int> each;
        for (int i = 1; i <= pixels; ++i)
            each << i;
        QCOMPARE(sorted, each);
    }

    void basicBlockColourPencilOpensTheDialog_data()
    {
        QTest::addColumn<bool>("demo"); // else a plain start with two new fixtures
        QTest::addColumn<bool>("onTrack"); // else on the selected fixtures on the plan
        // The lines of the block's first profile group, as the Features tab
        // names them (none without a selection).
        QTest::addColumn<QStringList>("profileLines");
        const QStringList rgb{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")};
        const QStringList wash = QStringList{QStringLiteral("Dimmer")} + rgb;
        QTest::newRow("plain start, on the plan") << false << false << rgb;
        QTest::newRow("plain start, on an empty track") << false << true << QStringList();
        QTest::newRow("demo, on selected washes") << true << false << wash;
        QTest::newRow("demo, on an empty track") << true << true << QStringList();
    }

    // The Basic block tile dragged onto selected fixtures on the plan, or
    // onto a scene's empty timeline: the new block clicked, its Features
    // tab shown in the properties dock, the Color line's pencil clicked
    // opens the colour dialog.
    void basicBlockColourPencilOpensTheDialog()
    {
        QFETCH(bool, demo);
        QFETCH(bool, onTrack);
        QFETCH(QStringList, profileLines);
        CSceneArchi *scene = nullptr;
        QList<CFixture *> targets;
        if (demo) {
            scene = startDemo();
            QVERIFY(scene);
            // The demo's washes come second, fourth... of its fixtures.
            const QList<CFixture *> all = project()->getFixtures()->toList();
            QVERIFY(all.size() >= 2);
            QVERIFY(all.at(1)->getFXLFixture()->getFileKey() != all.at(0)->getFXLFixture()->getFileKey());
            targets = {all.at(1)};
        } else {
            start(false);
            addPatched(1, 2);
            scene = addScene();
            QVERIFY(scene);
            targets = project()->getFixtures()->toList();
        }
        if (!onTrack) {
            selectOnPlan(targets);
            QVERIFY(!project()->getSelectedBeams().getBeams().isEmpty());
        }
        const QList<CTimeLineBlockArchi *> before = blocksOf(scene);
        QWidgetEffect *basic = tile(QStringLiteral("EffectTile0"));
        QVERIFY(basic && basic->isVisible());
        QCOMPARE(basic->text(), QStringLiteral("Basic block"));
        if (onTrack) {
            // The scene's last timeline is empty.
            const int line = scene->timeLineCount() - 1;
            QCOMPARE(scene->timeLine(line)->getNumberOfBlocks(), 0);
            testsupport::ModalAnswerer answers;
            QVERIFY(testsupport::dragByMouse(basic, basic->rect().center(), timeline->view(),
                                             onTimeline(scene, line, 200)));
            QTRY_COMPARE(scene->timeLine(line)->getNumberOfBlocks(), 1);
        } else {
            QVERIFY(testsupport::dragByMouse(basic, basic->rect().center(), plan->canvas(),
                                             fixtureOnPlan(targets.first())));
        }
        QTRY_COMPARE(blocksOf(scene).size(), before.size() + 1);
        CTimeLineBlockArchi *block = nullptr;
        for (CTimeLineBlockArchi *b : blocksOf(scene))
            if (!before.contains(b))
                block = b;
        QVERIFY(block);
        auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
        QVERIFY(rack);

        QtFeatureWidget *features = showFeatures(scene, block);
        QVERIFY(features);
        QtFeatureGroup *generic = features->view()->groupList()->groupForFeatureGroup(rack->genericGroup());
        QVERIFY(generic);
        QtFeatureLine *colour = generic->lineAt(0);
        QVERIFY(colour);
        QCOMPARE(colour->label(), QStringLiteral("Color"));
        // The profile's lines carry its channels' names.
        QStringList lines;
        if (!rack->profileGroups().isEmpty()) {
            QtFeatureGroup *first = features->view()->groupList()->groupForFeatureGroup(rack->profileGroups().first());
            QVERIFY(first);
            for (int i = 0; i < first->lineCount(); ++i)
                lines << first->lineAt(i)->label();
        }
        QCOMPARE(lines, profileLines);
        shot(QStringLiteral("palette-basic-features-%1-%2.png").arg(int(demo)).arg(int(onTrack)));
        const QString row = QStringLiteral("%1-%2").arg(int(demo)).arg(int(onTrack));
        // The pencil clicked: whether the colour dialog came (it runs
        // inside the click; it is cancelled), the screen shot while it
        // shows.
        const auto pencil = [&](const QString &name) {
            bool opened = false;
            const auto dialog = testsupport::NextModal::watch<QDialogControlColor>([&](QDialogControlColor *shown) {
                opened = true;
                if (QTest::qWaitForWindowExposed(shown))
                    testsupport::TestScreenshots::keep(QGuiApplication::primaryScreen()->grabWindow(0), name);
                shown->reject();
            });
            QTest::mouseClick(features->view(), Qt::LeftButton, Qt::NoModifier,
                              colour->zoneRect(QtFeatureLine::EditButtonZone).center().toPoint());
            return opened;
        };
        const int steps = undoStack()->count();
        // The engine's tick and the window's refresh after it, as they run
        // while the program is open.
        refreshAfterATick();
        if (demo) {
            // The demo's scene plays, looping: its blocks are not edited
            // while it plays; the curves show greyed.
            QVERIFY(isPlaying(scene));
            QVERIFY(!QtFeatureManager::instance()->isEditable());
            shot(QStringLiteral("palette-basic-playing-%1.png").arg(row));
            QVERIFY(!pencil(QStringLiteral("palette-basic-colour-playing-%1.png").arg(row)));
            QCOMPARE(undoStack()->count(), steps);
            // Space stops it; the pencil opens the dialog then.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_Space);
            QVERIFY(!isPlaying(scene));
            refreshAfterATick();
        }
        QVERIFY(QtFeatureManager::instance()->isEditable());
        QVERIFY(pencil(QStringLiteral("palette-basic-colour-%1.png").arg(row)));
        // Cancelled: nothing changed.
        QCOMPARE(undoStack()->count(), steps);
        QCOMPARE(rack->genericGroup()->line(0)->getNumberOfKeyPoints(), 0);
    }

    void basicBlockGroupsReachThePresets_data()
    {
        QTest::addColumn<int>("startKind"); // 0 plain start, 1 File > New
        QTest::addColumn<bool>("onTrack"); // else dropped on the selected fixtures on the plan
        QTest::addColumn<bool>("twoProfiles"); // an RGB fixture and a single-channel one, in that order
        QTest::newRow("plain start, on the plan") << 0 << false << false;
        QTest::newRow("plain start, on an empty track") << 0 << true << false;
        QTest::newRow("File > New, on the plan") << 1 << false << false;
        QTest::newRow("two profiles, on the plan") << 0 << false << true;
        QTest::newRow("two profiles, on an empty track") << 0 << true << true;
    }

    // The Basic block tile dragged onto fixtures selected on the plan, or
    // onto the scene's empty timeline while they are selected: the block
    // gets a feature group for each profile of them, in the order they are
    // selected; the Features tab shows the first one's lines, the Red
    // line's pencil opens the preset tiles, a tile and a value chosen there
    // reach the wire under Space as under the block's own play; the saved
    // project holds the groups.
    void basicBlockGroupsReachThePresets()
    {
        QFETCH(int, startKind);
        QFETCH(bool, onTrack);
        QFETCH(bool, twoProfiles);
        start(startKind == 1);
        QList<CFixture *> targets;
        if (twoProfiles) {
            addPatched(1, 1);
            targets = project()->getFixtures()->toList();
            addPatched(0, 1);
            targets.append(project()->getFixtures()->toList().last());
            QVERIFY(targets.first()->getFXLFixture() != targets.last()->getFXLFixture());
        } else {
            addPatched(1, 2);
            targets = project()->getFixtures()->toList();
        }
        QCOMPARE(targets.size(), 2);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        // The first target alone, then the second with Ctrl: selected in
        // that order.
        selectOnPlan({targets.first()});
        selectOnPlan({targets.last()}, Qt::ControlModifier);
        QCOMPARE(project()->getSelectedBeams().getBeams().size(), 2);
        QCOMPARE(project()->getSelectedBeams().getBeams().first()->getFixture(), targets.first());
        QWidgetEffect *basic = tile(QStringLiteral("EffectTile0"));
        QVERIFY(basic && basic->isVisible());
        if (onTrack) {
            const int line = scene->timeLineCount() - 1;
            testsupport::ModalAnswerer answers;
            QVERIFY(testsupport::dragByMouse(basic, basic->rect().center(), timeline->view(),
                                             onTimeline(scene, line, 200)));
        } else {
            QVERIFY(testsupport::dragByMouse(basic, basic->rect().center(), plan->canvas(),
                                             fixtureOnPlan(targets.first())));
        }
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        CTimeLineBlockArchi *block = blocksOf(scene).first();
        auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
        QVERIFY(rack);
        QList<CFXLFixture *> profiles;
        for (CFeatureGroup *group : rack->profileGroups())
            profiles.append(group->profile());
        QList<CFXLFixture *> expected{targets.first()->getFXLFixture()};
        if (twoProfiles)
            expected.append(targets.last()->getFXLFixture());
        QCOMPARE(profiles, expected);

        // The first group in the Features tab, its Red line's pencil.
        QtFeatureWidget *features = showFeatures(scene, block);
        QVERIFY(features);
        QtFeatureGroup *shown = features->view()->groupList()->groupForFeatureGroup(rack->profileGroups().first());
        QVERIFY(shown);
        QtFeatureLine *red = shown->lineAt(0);
        QVERIFY(red);
        QCOMPARE(red->label(), QStringLiteral("Red"));
        shot(QStringLiteral("palette-basic-groups-%1-%2-%3.png").arg(startKind).arg(int(onTrack)).arg(int(twoProfiles)));
        CFXLPreset *chosen = nullptr;
        const auto presets = testsupport::NextModal::watch<QDialogControlPresets>([&](QDialogControlPresets *dialog) {
            if (dialog->tiles().isEmpty()) {
                dialog->reject();
                return;
            }
            QtKvlPreset *first = dialog->tiles().first();
            QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
            chosen = dialog->selectedPreset();
            // Half of the preset's range, typed.
            QDoubleSpinBox *spin = dialog->spinBox();
            spin->selectAll();
            QTest::keyClicks(spin, dialog->usesFraction() ? QStringLiteral("50")
                                                          : QString::number((chosen->dmxStart + chosen->dmxEnd) / 2));
            QTest::keyClick(spin, Qt::Key_Return);
            if (QTest::qWaitForWindowExposed(dialog))
                testsupport::TestScreenshots::keep(dialog->grab(), QStringLiteral("palette-basic-preset-tiles.png"));
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(features->view(), Qt::LeftButton, Qt::NoModifier,
                          red->zoneRect(QtFeatureLine::EditButtonZone).center().toPoint());
        QVERIFY(presets.fired());
        QVERIFY(chosen);
        QCOMPARE(rack->profileGroups().first()->line(0)->getNumberOfKeyPoints(), 1);
        const int byte = QDialogControlPresets::dmxOfFraction(chosen, 0.5f);
        QVERIFY(byte > 0);

        // Under Space, the red byte of each fixture of that profile.
        pressSpace();
        QVERIFY(isPlaying(scene));
        // A second in: the block dropped on a track starts a little later.
        tick(25);
        const QByteArray underSpace = wireFrame();
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(!isPlaying(scene));
        QCOMPARE(underSpace.size(), 512);
        for (CFixture *fixture : targets) {
            if (fixture->getFXLFixture() != expected.first())
                continue;
            QCOMPARE(int(quint8(underSpace.at(fixture->getAddress()->getAddress() - 1))), byte);
        }
        // The block's own play sends the same.
        QVERIFY(showByClick(scene, block));
        QTest::mouseClick(dock->playButton(), Qt::LeftButton);
        tick(5);
        const QByteArray ownPlay = wireFrame();
        QTest::mouseClick(dock->playButton(), Qt::LeftButton);
        QCOMPARE(ownPlay.left(64).toHex(), underSpace.left(64).toHex());

        // The saved project holds a group per profile.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("groups.arc2"));
        QVERIFY(window->saveFile(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int groups = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("FEATUREGROUPS"))
                groups = xml.attributes().value(QStringLiteral("NB")).toInt();
        }
        // The profiles' groups and the generic one.
        QCOMPARE(groups, expected.size() + 1);
    }

    // A basic block saved without a group for its beams' profile (as blocks
    // dropped before were), opened again: "Update beams" with the same
    // beams selected gives it the group, one undo step, and the Features
    // tab shows it; Edit > Undo takes it back, the saved file as opened.
    void updateBeamsGivesAnOldBlockItsGroup()
    {
        start(false);
        addPatched(1, 2);
        CSceneArchi *scene = addScene();
        QVERIFY(scene);
        QList<CFixture *> fixtures = project()->getFixtures()->toList();
        selectOnPlan(fixtures);
        QWidgetEffect *basic = tile(QStringLiteral("EffectTile0"));
        QVERIFY(basic && basic->isVisible());
        QVERIFY(testsupport::dragByMouse(basic, basic->rect().center(), plan->canvas(), fixtureOnPlan(fixtures.first())));
        QTRY_COMPARE(blocksOf(scene).size(), 1);
        {
            // The block as an older drop left it.
            auto *rack = dynamic_cast<CBlockRackWithFeature *>(blocksOf(scene).first()->rack());
            QVERIFY(rack && rack->profileGroups().size() == 1);
            QTimerLocker lock(QStringLiteral("palette blocks test"));
            CFeatureGroup *group = rack->profileGroups().first();
            rack->removeFeatureGroup(group);
            delete group;
        }
        QTemporaryDir dir;
        scene = saveAndReopen(dir.filePath(QStringLiteral("old.arc2")));
        QVERIFY(scene);
        const QString openedPath = dir.filePath(QStringLiteral("opened.arc2"));
        QVERIFY(window->saveFile(openedPath));
        const QByteArray opened = testsupport::fileBytes(openedPath);
        CTimeLineBlockArchi *block = blocksOf(scene).value(0);
        QVERIFY(block);
        auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
        QVERIFY(rack);
        QVERIFY(rack->profileGroups().isEmpty());

        fixtures = project()->getFixtures()->toList();
        selectOnPlan(fixtures);
        QVERIFY(showByClick(scene, block));
        QVERIFY(rack->selection() == project()->getSelectedBeams());
        const int steps = undoStack()->count();
        QImageButton *update = dock->updateBeamsButton();
        QVERIFY(update && update->isVisible() && update->isEnabled());
        QTest::mouseClick(update, Qt::LeftButton);
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(rack->profileGroups().size(), 1);
        QCOMPARE(rack->profileGroups().first()->profile(), fixtures.first()->getFXLFixture());
        QtFeatureWidget *features = showFeatures(scene, block);
        QVERIFY(features);
        QVERIFY(features->view()->groupList()->groupForFeatureGroup(rack->profileGroups().first()));
        shot(QStringLiteral("palette-basic-updated-beams.png"));

        QVERIFY(testsupport::chooseInMenuBar(window->menuBar(), window->undoAction()));
        QVERIFY(rack->profileGroups().isEmpty());
        const QString undonePath = dir.filePath(QStringLiteral("undone.arc2"));
        QVERIFY(window->saveFile(undonePath));
        const QByteArray undone = testsupport::fileBytes(undonePath);
        QVERIFY2(undone == opened, qPrintable(testsupport::firstDifferentLine(opened, undone)));
    }

    void madeTimelineEndsWithAnEmptyTimeline_data()
    {
        QTest::addColumn<int>("steps");    // added in its Steps list (else as the plus button makes it)
        QTest::addColumn<bool>("withFaders"); // the step set with the faders
        // (A fader's edit leaves the sequence with an empty timeline after
        // its own; none of the others does.)
        QTest::newRow("new DMX sequence") << 0 << false;
        QTest::newRow("a step added") << 1 << false;
        QTest::newRow("a step set with the faders") << 1 << true;
    }

    // "Make timeline" chosen by mouse in the scene list on a DMX sequence
    // no other edit touched: the timeline scene it gives plays on the node
    // what the sequence played, ends with an empty timeline at once (a save
    // opened and saved again in another process is the same file), and the
    // Basic block tile dropped just below the sequence's timeline lands on
    // that empty one, after which the scene ends with a new empty one.
    void madeTimelineEndsWithAnEmptyTimeline()
    {
        QFETCH(int, steps);
        QFETCH(bool, withFaders);
        start(false);
        addPatched(1, 1);
        const int address = project()->getFixtures()->toList().first()->getAddress()->getAddress();
        QFaderView *faders = QSceneViews::faderView(window);
        CSceneArchi *sequence = nullptr;
        const QByteArray step("\xc8\x40\x10", 3);
        if (steps > 0) {
            sequence = faderviewtest::addStepSequence(scenes, dock, faders);
            QVERIFY(sequence);
        } else {
            scenes->kindCombo()->setCurrentIndex(1);
            QTest::mouseClick(scenes->plusButton(), Qt::LeftButton);
            sequence = scenes->currentScene();
            QVERIFY(sequence && sequence->kind() == 3);
            QVERIFY(faders->isVisible());
        }
        QCOMPARE(sequence->timeLineCount(), 1);
        if (withFaders) {
            for (int c = 0; c < 3; ++c)
                faderviewtest::dragFader(faderviewtest::faderOf(faders, address + c), quint8(step.at(c)));
        }
        // What the node gets while it plays from its start (its Play, and
        // Play again to stop it when it has not ended).
        const auto playedOnTheNode = [this, address] {
            QList<QByteArray> played;
            for (int i = 0; i < 8; ++i) {
                tick(1);
                played.append(rgbAt(wireFrame(), address));
            }
            return played;
        };
        QTest::mouseClick(faders->playButton(), Qt::LeftButton);
        QVERIFY(isPlaying(sequence));
        const QList<QByteArray> played = playedOnTheNode();
        if (isPlaying(sequence))
            QTest::mouseClick(faders->playButton(), Qt::LeftButton);
        QVERIFY(!isPlaying(sequence));
        QCOMPARE(played.last().toHex(), withFaders ? step.toHex() : QByteArray("000000"));

        // The scene list's context menu on the sequence's row.
        QSceneListTable *table = scenes->table();
        int row = -1;
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            if (table->sceneAt(table->model()->index(r, 2)) == sequence)
                row = r;
        }
        QVERIFY(row >= 0);
        const QPoint onRow = table->visualRect(table->model()->index(row, 2)).center();
        QVERIFY(testsupport::chooseInContextMenu(table->viewport(), onRow, QStringLiteral("Make timeline")));
        auto *made = dynamic_cast<CSceneArchi *>(scenes->currentScene());
        QVERIFY(made && made != sequence);
        QCOMPARE(made->kind(), quint32(0));
        QVERIFY(editScene(made));
        QCOMPARE(made->timeLineCount(), 2);
        QCOMPARE(made->timeLine(0)->getNumberOfBlocks(), 1);
        QCOMPARE(made->timeLine(1)->getNumberOfBlocks(), 0);

        QVERIFY(playFromTheStart());
        QCOMPARE(playedOnTheNode(), played);
        if (isPlaying(made))
            pressSpace();
        QVERIFY(!isPlaying(made));

        QTemporaryDir dir;
        const QString here = dir.filePath(QStringLiteral("made-here.arc2"));
        const QString there = dir.filePath(QStringLiteral("made-there.arc2"));
        QVERIFY(window->saveFile(here));
        const QString said = showreloadtest::savedAgainInAnotherProcess(here, there, showreloadtest::SavedFrom::ProgramWindow);
        QVERIFY2(said.isEmpty(), qPrintable(said));
        const QByteArray saved = testsupport::fileBytes(here);
        const QByteArray savedAgain = testsupport::fileBytes(there);
        QVERIFY2(saved == savedAgain, qPrintable(testsupport::firstDifferentLine(saved, savedAgain)));

        // Just below the sequence's timeline.
        QtTimeLine *first = timeline->view()->list()->rowOf(made->timeLine(0));
        QVERIFY(first);
        const QPoint below(onTimeline(made, 0, 200).x(), int(first->rect().bottom()) + 4);
        QWidgetEffect *basic = tile(QStringLiteral("EffectTile0"));
        QVERIFY(basic && basic->isVisible());
        {
            testsupport::ModalAnswerer answers;
            QVERIFY(testsupport::dragByMouse(basic, basic->rect().center(), timeline->view(), below));
            QTRY_COMPARE(blocksOf(made).size(), 2);
        }
        QCOMPARE(made->timeLine(0)->getNumberOfBlocks(), 1);
        QCOMPARE(made->timeLineCount(), 3);
        QCOMPARE(made->timeLine(1)->getNumberOfBlocks(), 1);
        QCOMPARE(made->timeLine(2)->getNumberOfBlocks(), 0);
        shot(QStringLiteral("palette-made-timeline-drop.png"));
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(true, QSize(1700, 1100));
    return runNewProjectTest<TestPaletteBlocks>(argc, argv, [own](TestPaletteBlocks &test) { test.onOwnDisplay = own; });
}

#include "tst_paletteblocks.moc"
