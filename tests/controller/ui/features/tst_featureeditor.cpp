/*
 * Calls the feature editor's parts directly, mostly without a window on screen: a test sets up a
 * state, makes a call or sends an event, then compares the model, the undo stack and the layout
 * with what its table expects. init() gives each row a new demo stage and a new manager, and
 * cleanup() takes both away, so rows do not build on one another. Tests of the whole widget delete
 * that manager first and let the widget work with its own. Times are in milliseconds or in ticks
 * of 40 ms: the demo's 250 ticks are 10 s.
 */
#include "FeatureEditorTestSupport.h"

#include "QKvlTimeEdit.h"
#include "QtFeatureGroup.h"
#include "QtCustomScrollBar.h"
#include "QtFeatureGroupList.h"
#include "QtFeatureLine.h"
#include "QtFeatureLineSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTime>
#include <QUndoStack>
#include <QWheelEvent>

// The resize table has a column of this type, and a test column can only hold types that the
// meta-type system knows.
Q_DECLARE_METATYPE(QList<float>)

// The feature editor's behaviours as tables: the scene cursor of a content
// time (loops of every kind, never spinning), the value slider (text,
// pointer and wheel), resizing the content with the end marker (one undo
// step, key points cropped) and the groups with their folding.
class TestFeatureEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cursorMapping_data();
    void cursorMapping();
    void cursorMappingThroughManager();
    void valueSlider_data();
    void valueSlider();
    void sliderWheel_data();
    void sliderWheel();
    void resize_data();
    void resize();
    void typedDuration_data();
    void typedDuration();
    void editingFollowsLocks();
    void editingOffWhileTheBlockPlays();
    void scrolling_data();
    void scrolling();
    void groupingAndFolding_data();
    void groupingAndFolding();
    void targetsOnlyFeatureBlocks();

private:
    // Owned here, from init() to cleanup(); the scene, the rack and the demo block are reached
    // through it.
    FeatureDemoStage *m_stage = nullptr;
    // The instance made in init(). After a test has called deleteInstance() this pointer is stale
    // until cleanup() clears it, so such tests ask QtFeatureManager::instance() instead.
    QtFeatureManager *m_manager = nullptr;
};

// Runs before each row, not just once per test function. A failed check here keeps the row from
// running.
void TestFeatureEditor::init()
{
    m_stage = new FeatureDemoStage;
    QVERIFY(m_stage->block);
    m_manager = QtFeatureManager::createInstance();
}

void TestFeatureEditor::cleanup()
{
    // The manager goes before the stage, since the block it may still target lives there. In the
    // tests that dropped the manager themselves this call comes after their widget is gone.
    QtFeatureManager::deleteInstance();
    m_manager = nullptr;
    delete m_stage;
    m_stage = nullptr;
}

void TestFeatureEditor::cursorMapping_data()
{
    QTest::addColumn<bool>("customLoop");
    QTest::addColumn<float>("loopCount");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("rackPosition");
    QTest::addColumn<int>("contentMsecs");
    QTest::addColumn<int>("t");
    // The type has to match the values streamed into the rows exactly, hence qint64(...) there and
    // the f suffix on the loop counts.
    QTest::addColumn<qint64>("scene");

    // A custom loop's pass lasts the block's duration divided by the count, here 10000 / 2 = 5000
    // ms, the same as the content, so content time 1000 is scene time 1000.
    QTest::newRow("custom loop 2 on 10 s, 5 s content") << true << 2.0f << 0 << 10000 << 0 << 5000 << 1000 << qint64(1000);
    QTest::newRow("custom loop 2, block at 3 s") << true << 2.0f << 3000 << 10000 << 0 << 5000 << 2500 << qint64(5500);
    QTest::newRow("plain block at 2 s") << false << 1.0f << 2000 << 10000 << 0 << 5000 << 1000 << qint64(3000);
    // The rack position is where in the content the block begins: 1000 - 3000 = -2000 has gone by
    // already, so one pass of 5000 is added, and 2000 + 3000 = 5000.
    QTest::newRow("rack position past t: next pass") << false << 1.0f << 2000 << 10000 << 3000 << 5000 << 1000 << qint64(5000);
    // 1000 - 47000 = -46000 needs ten passes of 5000 to reach 4000. The count of passes has to be
    // worked out for any distance, not just for one pass.
    QTest::newRow("rack position far past t") << false << 1.0f << 0 << 10000 << 47000 << 5000 << 1000 << qint64(4000);
    // With no length there is no pass to add, so the cursor falls back to the block's start. The
    // rows below reach the same end through a useless loop count: 10000 ms / 1e9 is far below a
    // millisecond, and 0 or -3 gives no positive period.
    QTest::newRow("zero content duration") << false << 1.0f << 2000 << 10000 << 0 << 0 << 1000 << qint64(2000);
    QTest::newRow("custom loop count 0") << true << 0.0f << 2000 << 10000 << 0 << 5000 << 1000 << qint64(2000);
    QTest::newRow("custom loop count huge") << true << 1.0e9f << 2000 << 10000 << 0 << 5000 << 1000 << qint64(2000);
    QTest::newRow("custom loop count negative") << true << -3.0f << 2000 << 10000 << 0 << 5000 << 1000 << qint64(2000);
    QTest::newRow("custom loop, zero content") << true << 2.0f << 2000 << 10000 << 0 << 0 << 1000 << qint64(2000);
}

void TestFeatureEditor::cursorMapping()
{
    QFETCH(bool, customLoop);
    QFETCH(float, loopCount);
    QFETCH(int, start);
    QFETCH(int, duration);
    QFETCH(int, rackPosition);
    QFETCH(int, contentMsecs);
    QFETCH(int, t);
    QFETCH(qint64, scene);

    // sceneTimeOf is static and gets the content's length as an argument, so a local block with
    // these values is enough and the manager takes no part.
    CTimeLineBlockArchi block(m_stage->scene->timeLine(0), 1);
    block.setStartTime(KVLTime(0, 0, start));
    block.setDuration(KVLTime(0, 0, duration));
    block.setRackPosition(KVLTime(0, 0, rackPosition));
    block.setCustomLoop(customLoop);
    // The block's own setter keeps a custom loop's period at a tick or
    // more; the base's keeps the value as stored in a file.
    block.CTimeLineBlock::setLoopCount(loopCount);
    QCOMPARE(QtFeatureManager::sceneTimeOf(&block, t, contentMsecs), scene);
}

void TestFeatureEditor::cursorMappingThroughManager()
{
    // A rack of no length: the cursor goes to the block's start, at once.
    CBlockRackWithFeature *rack = m_stage->rack();
    QVERIFY(m_manager->setTargetBlock(m_stage->block));
    // Zero length is set after the target, so the manager meets it on a block it has already
    // accepted.
    rack->setDuration(KVLTime(0));
    m_manager->setTargetCurrentTime(KVLTime(10));
    QCOMPARE(m_stage->scene->getCurrentTime().totalMsecs(), m_stage->block->startTime().totalMsecs());
    QCOMPARE(m_manager->targetCurrentTime().toTicks(), 0);
    // The length has to be back before the next move; otherwise tick 30 would also end at the
    // block's start.
    rack->setDuration(KVLTime(TrovaPro2DemoProject::LengthTicks));
    m_manager->setTargetCurrentTime(KVLTime(30));
    QCOMPARE(m_manager->currentTime().toTicks(), 30);
    // 30 ticks of 40 ms are 1200 ms into the block.
    QCOMPARE(m_stage->scene->getCurrentTime().totalMsecs(), m_stage->block->startTime().totalMsecs() + 1200);
}

void TestFeatureEditor::valueSlider_data()
{
    QTest::addColumn<bool>("percent");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("pointerX");
    QTest::addColumn<float>("valueAtPointer");

    // The slider lies at (10, 10), 200 wide: the track runs from 10 to
    // 200 - 1.5 x 20 - 3 x 6 = 152 wide, the handle is 12.
    QTest::newRow("half in percent") << true << 0 << 100 << 0.5f << "50 %" << 16.0 << 0.0f;
    // 0.5 * 255 = 127.5 is shown as 127: the text drops the fraction instead of rounding it.
    QTest::newRow("half of 0..255") << false << 0 << 255 << 0.5f << "127" << 156.0 << 1.0f;
    // 10 + 0.25 * 10 = 12.5 is shown as 12, and the pointer at 86 gives (86 - 16) / 140 = 0.5. The
    // text comes from the value and the pointer from the geometry, so the two need not match in a
    // row.
    QTest::newRow("range 10..20 at 0.25") << false << 10 << 20 << 0.25f << "12" << 86.0 << 0.5f;
    QTest::newRow("zero in percent") << true << 0 << 100 << 0.0f << "0 %" << 0.0 << 0.0f;
    // A pointer beyond either end is held at that end: 500 gives 1 and, in the row above, 0 gives
    // 0.
    QTest::newRow("full in percent, pointer past the end") << true << 0 << 100 << 1.0f << "100 %" << 500.0 << 1.0f;
}

void TestFeatureEditor::valueSlider()
{
    QFETCH(bool, percent);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(float, value);
    QFETCH(QString, text);
    QFETCH(double, pointerX);
    QFETCH(float, valueAtPointer);

    m_manager->setValuesInPercent(percent);
    QtFeatureLineSlider slider(m_manager, nullptr);
    slider.setRect(QRectF(10, 10, 200, 20));
    slider.setRange(minimum, maximum);
    slider.setValue(value);
    QCOMPARE(slider.valueText(), text);
    QVERIFY(qAbs(slider.valueAt(pointerX) - valueAtPointer) < 1e-4f);
    // The picture is not compared; painting only has to run through. The painter is declared after
    // its pixmap and so is destroyed before it, as Qt requires.
    QPixmap target(300, 50);
    QPainter painter(&target);
    slider.paint(&painter, 0, 0);
}

void TestFeatureEditor::sliderWheel_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<int>("notches");
    QTest::addColumn<float>("expected");

    // A notch is worth 0.004, so three notches add 0.012. The result stays within 0 and 1.
    QTest::newRow("one notch up") << 0.5f << 1 << 0.504f;
    QTest::newRow("one notch down") << 0.5f << -1 << 0.496f;
    QTest::newRow("three notches up") << 0.2f << 3 << 0.212f;
    QTest::newRow("down at 0 stays 0") << 0.0f << -1 << 0.0f;
    QTest::newRow("up at 1 stays 1") << 1.0f << 1 << 1.0f;
}

void TestFeatureEditor::sliderWheel()
{
    QFETCH(float, start);
    QFETCH(int, notches);
    QFETCH(float, expected);

    // The dimmer line of the demo block, expanded, at tick 0 (where its
    // one key point lies): the wheel sets that key point's level.
    CTimeLineAutomationArchi *dimmer = m_stage->genericLine(2);
    QVERIFY(dimmer);
    // The slider is shown on an expanded line alone, so the automation is unfolded before the line
    // is built from it.
    dimmer->setFolded(false);
    QVERIFY(m_manager->setTargetBlock(m_stage->block));
    m_manager->setEditable(true);
    QtFeatureLine line(m_manager, dimmer, nullptr);
    // The line has no group to lay it out here, so it gets a width and its own preferred height by
    // hand; the slider's zones depend on it.
    line.setGeometry(QRectF(0, 0, 800, line.height()));
    QtFeatureLineSlider *slider = line.slider();
    QVERIFY(slider->isShown());
    // This moves the slider only and leaves the key point at the demo's level, which is why the
    // undo below leads back to that level and not to start.
    slider->setValue(start);
    const int before = undoStack()->index();
    const QPointF at = slider->rect(QtFeatureLineSlider::TrackZone).center();
    // Qt counts 120 units of angle for one wheel notch, so the whole turn arrives as a single
    // event.
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QVERIFY(line.wheelEvent(&wheel));
    QVERIFY(qAbs(slider->value() - expected) < 1e-5f);
    // One event is one undo step, whatever the number of notches. This holds for the rows already
    // at 0 or 1 too, where the value does not move.
    QCOMPARE(undoStack()->index(), before + 1);
    QCOMPARE(dimmer->getNumberOfKeyPoints(), 1);
    QVERIFY(qAbs(dimmer->getKeyPoint(0)->firstValue() - expected) < 1e-5f);
    undoLast();
    QCOMPARE(dimmer->getKeyPoint(0)->firstValue(), TrovaPro2DemoProject::Level);
}

void TestFeatureEditor::resize_data()
{
    QTest::addColumn<int>("newTicks");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QList<float>>("expectedTimes");
    QTest::addColumn<int>("expectedContentTicks");
    QTest::addColumn<bool>("blockChanges");

    // Dimmer key points at 0, 100 and 200 ticks on 250 ticks of content.
    QTest::newRow("shorter, No: crop, block kept") << 150 << false << QList<float>{0, 100, 150} << 150 << false;
    QTest::newRow("shorter, Yes: crop, block follows") << 150 << true << QList<float>{0, 100, 150} << 150 << true;
    QTest::newRow("longer keeps the points") << 300 << false << QList<float>{0, 100, 200} << 300 << false;
    // Content cannot have zero length: it is kept at one tick, and the points at 100 and 200 give
    // way to a single one at tick 1.
    QTest::newRow("zero becomes one tick") << 0 << false << QList<float>{0, 1} << 1 << false;
}

void TestFeatureEditor::resize()
{
    QFETCH(int, newTicks);
    QFETCH(bool, answer);
    QFETCH(QList<float>, expectedTimes);
    QFETCH(int, expectedContentTicks);
    QFETCH(bool, blockChanges);

    CTimeLineAutomationArchi *dimmer = m_stage->genericLine(2);
    // The demo's own key point at 0 is there already, which makes three.
    dimmer->insertKeyPoint(CTimeLineKeyPoint(0.5f, 100.0f, 0));
    dimmer->insertKeyPoint(CTimeLineKeyPoint(0.2f, 200.0f, 0));
    CTimeLineBlockArchi *block = m_stage->block;
    const int blockMsecs = block->duration().totalMsecs();
    QVERIFY(m_manager->setTargetBlock(block));
    FeatureTestView view(m_manager);
    // The view's question whether the block should follow is answered with this value, so no
    // dialog has to be served.
    view.answer = answer;
    const int before = undoStack()->index();
    QVERIFY(view.resizeFeatures(KVLTime(newTicks)));
    // Crop, content length and block length form one step, so a single undo has to bring back all
    // three, as checked below.
    QCOMPARE(undoStack()->index(), before + 1);
    QCOMPARE(featureKeyTimes(dimmer), expectedTimes);
    QCOMPARE(block->contentDurationTime().toTicks(), expectedContentTicks);
    QCOMPARE(block->duration().totalMsecs() != blockMsecs, blockChanges);
    undoLast();
    // The parentheses keep the commas of the braced list from being taken as separators of macro
    // arguments.
    QCOMPARE(featureKeyTimes(dimmer), (QList<float>{0, 100, 200}));
    QCOMPARE(block->contentDurationTime().toTicks(), TrovaPro2DemoProject::LengthTicks);
    QCOMPARE(block->duration().totalMsecs(), blockMsecs);
}

void TestFeatureEditor::typedDuration_data()
{
    QTest::addColumn<int>("typedMsecs");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("contentTicks");
    QTest::addColumn<bool>("blockChanges");

    // The demo block plays its 10 s content once: it is loop-aligned.
    QTest::newRow("same duration: no command") << 10000 << false << 0 << 250 << false;
    QTest::newRow("shorter, No: content only") << 6000 << false << 1 << 150 << false;
    QTest::newRow("shorter, Yes: block follows") << 6000 << true << 1 << 150 << true;
    QTest::newRow("zero is one tick") << 0 << false << 1 << 1 << false;
    // 30 ms are less than the 40 ms of a tick and would otherwise leave no content at all.
    QTest::newRow("below a tick is one tick") << 30 << false << 1 << 1 << false;
}

void TestFeatureEditor::typedDuration()
{
    QFETCH(int, typedMsecs);
    QFETCH(bool, answer);
    QFETCH(int, steps);
    QFETCH(int, contentTicks);
    QFETCH(bool, blockChanges);

    CTimeLineBlockArchi *block = m_stage->block;
    const int blockMsecs = block->duration().totalMsecs();
    // The widget needs to be the one that brings the manager, so the one from init() goes first.
    QtFeatureManager::deleteInstance();
    FeatureTestWidget widget;
    widget.answer = answer;
    widget.setBlock(block);
    const int before = undoStack()->index();
    widget.onDurationEdited(QTime(0, 0).addMSecs(typedMsecs));
    QCOMPARE(undoStack()->index(), before + steps);
    QCOMPARE(block->contentDurationTime().toTicks(), contentTicks);
    QCOMPARE(block->duration().totalMsecs() != blockMsecs, blockChanges);
    // Filling the field after an undo makes no further command.
    if (steps > 0)
        undoLast();
    widget.OnUpdateView();
    QCOMPARE(undoStack()->index(), before);
    QCOMPARE(block->contentDurationTime().toTicks(), TrovaPro2DemoProject::LengthTicks);
    QCOMPARE(block->duration().totalMsecs(), blockMsecs);
}

void TestFeatureEditor::editingFollowsLocks()
{
    CTimeLineBlockArchi *block = m_stage->block;
    QtFeatureManager::deleteInstance();
    FeatureTestWidget widget;
    // Locked before the block is set, so setBlock() itself has to take the lock into account. The
    // later changes of a lock are picked up by OnUpdateView().
    block->timeLine()->setLocked(true);
    widget.setBlock(block);
    QVERIFY(!QtFeatureManager::instance()->isEditable());
    block->timeLine()->setLocked(false);
    widget.OnUpdateView();
    QVERIFY(QtFeatureManager::instance()->isEditable());
    // The scene's lock is enough by itself: the track is unlocked at this point.
    m_stage->scene->setLocked(true);
    widget.OnUpdateView();
    QVERIFY(!QtFeatureManager::instance()->isEditable());
    m_stage->scene->setLocked(false);
    // Not a feature block: an empty editor with the field at zero.
    widget.setBlock(nullptr);
    QCOMPARE(widget.view()->groupList()->groupCount(), 0);
    QCOMPARE(widget.durationEdit()->time(), QTime(0, 0));
}

void TestFeatureEditor::editingOffWhileTheBlockPlays()
{
    QtFeatureManager::deleteInstance();
    FeatureTestWidget widget;
    widget.setBlock(m_stage->block);
    widget.show();
    QVERIFY(QtFeatureManager::instance()->isEditable());
    m_stage->rack()->setPlaying(true, KVLTime(0));
    // Playing is noticed in the periodic update, called by hand here so that the test does not
    // wait for a timer.
    widget.onPeriodicUpdate();
    QVERIFY(!QtFeatureManager::instance()->isEditable());
    m_stage->rack()->setPlaying(false, KVLTime(0));
    widget.onPeriodicUpdate();
    QVERIFY(QtFeatureManager::instance()->isEditable());
}

void TestFeatureEditor::scrolling_data()
{
    QTest::addColumn<int>("viewHeight");
    QTest::addColumn<float>("wanted");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<bool>("atEnd");

    // Everything fits into 900 pixels, so the furthest offset is 0 and the wanted 50 is cut to it.
    QTest::newRow("tall view: no bar, offset 0") << 900 << 50.0f << false << false;
    QTest::newRow("short view: bar, within") << 150 << 20.0f << true << false;
    QTest::newRow("short view: past the end stops") << 150 << 5000.0f << true << true;
    QTest::newRow("short view: before the top stops") << 150 << -30.0f << true << false;
}

void TestFeatureEditor::scrolling()
{
    QFETCH(int, viewHeight);
    QFETCH(float, wanted);
    QFETCH(bool, barShown);
    QFETCH(bool, atEnd);

    // The second group gives the list enough height to need scrolling at 150 pixels.
    QVERIFY(m_stage->addProfileGroup());
    QVERIFY(m_manager->setTargetBlock(m_stage->block));
    FeatureTestView view(m_manager);
    view.resize(900, viewHeight);
    // A hidden widget gets its resize event only when it is shown, so the new size is applied by
    // an explicit update.
    view.updateControl(true);
    QtFeatureGroupList *list = view.groupList();
    QCOMPARE(list->isScrollBarShown(), barShown);
    list->setScrollOffset(wanted);
    list->layoutGroups();
    // The furthest offset brings the content's end to the list's lower edge; content shorter than
    // the list must not make it negative.
    const float most = qMax(0.0f, list->contentHeight() - float(list->rect().height()));
    QCOMPARE(list->scrollOffset(), qBound(0.0f, wanted, most));
    if (atEnd)
        QCOMPARE(list->scrollOffset(), most);
    if (barShown)
        QCOMPARE(list->scrollBar()->rect(), list->zoneRect(QtFeatureGroupList::ScrollBarZone));
    // The first group starts at the list's top moved by the offset.
    QCOMPARE(list->groupAt(0)->geometry().top(), list->rect().top() - list->scrollOffset());
}

void TestFeatureEditor::groupingAndFolding_data()
{
    QTest::addColumn<QString>("action");
    // Index of the group to act on; -1 stands for the last one in the list.
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("groupFolded");
    QTest::addColumn<bool>("allFolded");

    QTest::newRow("arrow click folds on release") << "arrow" << 0 << true << false;
    QTest::newRow("double-click on the title row folds") << "double" << 0 << true << false;
    // Press and release already fold through the arrow, so a double-click there must not fold as
    // well: both together would undo each other.
    QTest::newRow("double-click on the arrow waits for release") << "doubleArrow" << 0 << false << false;
    QTest::newRow("fold all from the first group") << "foldAll" << 0 << true << true;
    QTest::newRow("fold all from the generic group") << "foldAllLast" << -1 << true << true;
    QTest::newRow("fold one from the menu") << "foldOne" << -1 << true << false;
}

void TestFeatureEditor::groupingAndFolding()
{
    QFETCH(QString, action);
    QFETCH(int, group);
    QFETCH(bool, groupFolded);
    QFETCH(bool, allFolded);

    CBlockRackWithFeature *rack = m_stage->rack();
    QVERIFY(m_stage->addProfileGroup());
    QVERIFY(m_manager->setTargetBlock(m_stage->block));
    m_manager->setEditable(true);
    FeatureTestView view(m_manager);
    view.resize(900, 600);
    view.updateControl(true);
    QtFeatureGroupList *list = view.groupList();
    QCOMPARE(list->groupCount(), rack->featureGroupCount());
    QVERIFY(list->groupCount() >= 2);
    for (int i = 0; i < list->groupCount(); ++i) {
        // The list follows the rack's order, and the lines come from shownLines(), so an index
        // means the same group in both.
        QCOMPARE(list->groupAt(i)->featureGroup(), rack->featureGroup(i));
        QCOMPARE(list->groupAt(i)->lineCount(), rack->featureGroup(i)->shownLines().size());
    }
    const int index = group < 0 ? list->groupCount() - 1 : group;
    QtFeatureGroup *shown = list->groupAt(index);
    // Taken before the action, since the row that must not fold compares the height with it.
    const float unfolded = shown->height();
    const QPointF arrow = shown->zoneRect(QtFeatureGroup::ArrowZone).center();
    const QPointF title = shown->zoneRect(QtFeatureGroup::TitleZone).center();
    // A release still names the left button as its cause, but the set of held buttons is empty by
    // then.
    auto mouse = [](QEvent::Type type, const QPointF &p) {
        return QMouseEvent(type, p, p, p, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                           Qt::NoModifier);
    };
    if (action == QLatin1String("arrow")) {
        QMouseEvent press = mouse(QEvent::MouseButtonPress, arrow);
        QMouseEvent release = mouse(QEvent::MouseButtonRelease, arrow);
        list->mousePressEvent(&press);
        // The press alone must change nothing; folding belongs to the release.
        QVERIFY(!shown->isFolded());
        list->mouseReleaseEvent(&release);
    } else if (action == QLatin1String("double")) {
        QMouseEvent dbl = mouse(QEvent::MouseButtonDblClick, title);
        list->mouseDoubleClickEvent(&dbl);
    } else if (action == QLatin1String("doubleArrow")) {
        QMouseEvent dbl = mouse(QEvent::MouseButtonDblClick, arrow);
        list->mouseDoubleClickEvent(&dbl);
    } else if (action.startsWith(QLatin1String("foldAll"))) {
        // The second argument extends the folding from this group to all the others; the "foldOne"
        // case below passes false and leaves them open.
        shown->setFolded(true, true);
    } else if (action == QLatin1String("foldOne")) {
        shown->setFolded(true, false);
    }
    QCOMPARE(shown->isFolded(), groupFolded);
    if (groupFolded)
        QCOMPARE(shown->height(), float(m_manager->metric(7)));
    else
        QCOMPARE(shown->height(), unfolded);
    // Read from the rack's groups and not from the shown ones, so folding must have reached the
    // model.
    bool every = true;
    for (int i = 0; i < rack->featureGroupCount(); ++i)
        every = every && rack->featureGroup(i)->isFolded();
    QCOMPARE(every, allFolded);
    // The list stacks the groups one under the other, one pixel apart.
    for (int i = 1; i < list->groupCount(); ++i)
        QCOMPARE(list->groupAt(i)->geometry().top(), list->groupAt(i - 1)->geometry().bottom() + 1);
    QPixmap target(view.size());
    view.render(&target);
}

void TestFeatureEditor::targetsOnlyFeatureBlocks()
{
    QVERIFY(m_manager->setTargetBlock(m_stage->block));
    QVERIFY(m_manager->hasTarget());
    QVERIFY(!m_manager->setTargetBlock(nullptr));
    // A refused block also clears the target set before, and the duration then reads as zero
    // instead of keeping the old one.
    QVERIFY(!m_manager->hasTarget());
    QCOMPARE(m_manager->targetDuration().totalMsecs(), 0);
    // A real block can be refused as well: this one is not null but is no feature block for the
    // manager.
    CTimeLineBlockArchi paint(m_stage->scene->timeLine(0), 7);
    QVERIFY(!m_manager->setTargetBlock(&paint));
    QVERIFY(!m_manager->hasTarget());
}

// Widgets and pixmaps need a full QApplication, so the GUI form of the test main is used.
QTEST_MAIN(TestFeatureEditor)
#include "tst_featureeditor.moc"
