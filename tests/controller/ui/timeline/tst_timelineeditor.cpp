/*
 * Drives the timeline editor with synthetic mouse, key, wheel and menu events and checks what
 * reaches the scene model, the undo stack and the row and block widgets. A test builds its own
 * stage, turns a row, a time and a height into a view position, performs the gesture, then
 * compares times, names or the scene's XML. The XML taken before an edit is the reference for its
 * undo. After a direct change to the model the tests call updateView(true) before they look up
 * widgets. Menus and popup editors block their caller, so their answers are set up before the
 * event is sent.
 */
#include "TimeLineEditorTestSupport.h"

#include "QtAutomation.h"
#include "QtTimeLineBlockArchi.h"
#include "QKvlFloatEdit.h"
#include "QtTimeLinePointValueEditor.h"
#include "QtTimeLineTimeControl.h"
#include "ModalAnswerer.h"
#include "TestScreenshots.h"

#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// A gesture of the table: what is dragged and where to.
enum TimeLineEditorGesture {
    // Dragging a block by its body along its own row; the height of 10 px into the row keeps clear
    // of the fade handle near the lane's bottom.
    EditorMove,
    EditorMoveToOtherLine,
    EditorCopy,
    EditorResizeEnd,
    EditorResizeStart,
    // Starts at the same time as the end resize, 40 ms before the block's end, but 8 px above the
    // lane's bottom. The height alone tells the two gestures apart.
    EditorFadeOut,
    EditorRowMove,
};
// Lets the enum be stored in a QVariant, which addColumn and QFETCH need for the gesture column.
Q_DECLARE_METATYPE(TimeLineEditorGesture)

class TestTimeLineEditor : public QObject
{
    Q_OBJECT

private slots:
    void showsTheScene();
    void gestureIsOneUndoStep_data();
    void gestureIsOneUndoStep();
    void crossfadeTwoBlocks();
    void incompatibleTimelineAsksFirst_data();
    void incompatibleTimelineAsksFirst();
    void unfoldAndEditAutomation();
    void drops_data();
    void drops();
    void blockWidgetKinds_data();
    void blockWidgetKinds();
    void narrowAndEmptyBlocks();
    void rowToolTips_data();
    void rowToolTips();
    void blockSelectionClicks();
    void headerButtonsAreUndoSteps_data();
    void headerButtonsAreUndoSteps();
    void headerDoubleClicks();
    void bandSelectsPoints();
    void splitBlock_data();
    void splitBlock();
    void deleteKeyRemovesSelectedBlocks();
    void deleteKeyAfterChoosingACueKeepsTheBlocks();
    void followsTheSceneTime();
    void loopingSceneKeepsItsPlace_data();
    void loopingSceneKeepsItsPlace();
    void timeBarEditsAreUndoSteps();
    void cueMenu();
    void resetZoomRedrawsTheBars();
    void pointValueEditor_data();
    void pointValueEditor();
};

// Fixes the scale the other tests build on: the header takes 125 px, and 11 s share the 1000 px
// beside it. Block A starts at 1 s and lasts 2 s, so it lies about 90.9 px right of the header and
// is about 181.8 px wide.
void TestTimeLineEditor::showsTheScene()
{
    TimeLineEditorStage s;
    QCOMPARE(s.list()->rows().size(), s.stage.scene->timeLineCount());
    QCOMPARE(s.row(0)->blockWidgets().size(), 2);
    QCOMPARE(s.row(0)->title(), QStringLiteral("L0"));
    const QRectF a = s.blockWidget(0, 0)->zoneRect(QtTimeLineBlock::ZoneFull);
    // 2 s of 11 s over 1000 px.
    QVERIFY(qAbs(a.width() - 2000 * 1000.0 / 11000) < 1.0);
    QVERIFY(qAbs(a.left() - (125 + 1000 * 1000.0 / 11000)) < 1.0);
}

// At this scale a pixel is 11 ms, yet the expected times are exact. They hold because a gesture
// lands on whole ticks of 40 ms: 600 ms is 15 ticks, 2400 ms is 60. A new row should therefore use
// times that are multiples of 40.
void TestTimeLineEditor::gestureIsOneUndoStep_data()
{
    QTest::addColumn<TimeLineEditorGesture>("gesture");
    QTest::addColumn<QStringList>("lines");    // block names per line after the gesture
    QTest::addColumn<QList<int>>("startsOnL0"); // starts on the first line after
    QTest::addColumn<QList<int>>("aTimes");     // A: start, duration, fade-out
    QTest::newRow("move") << EditorMove << QStringList{"A B", "C", ""} << QList<int>{3000, 5000}
                          << QList<int>{3000, 2000, 0};
    QTest::newRow("move to other line") << EditorMoveToOtherLine << QStringList{"B", "C", "A"} << QList<int>{5000}
                                        << QList<int>{1000, 2000, 0};
    // The copy is shifted by the 7 s of the drag, from 1 s to 8 s, and stands after B. The aTimes
    // column still describes the original A, which stays where it was.
    QTest::newRow("copy with ctrl") << EditorCopy << QStringList{"A B A", "C", ""} << QList<int>{1000, 5000, 8000}
                                    << QList<int>{1000, 2000, 0};
    QTest::newRow("resize end") << EditorResizeEnd << QStringList{"A B", "C", ""} << QList<int>{1000, 5000}
                                << QList<int>{1000, 3000, 0};
    // The end stays at 3 s while the start goes back by 400 ms, so the duration grows from 2000 to
    // 2400.
    QTest::newRow("resize start") << EditorResizeStart << QStringList{"A B", "C", ""} << QList<int>{600, 5000}
                                  << QList<int>{600, 2400, 0};
    QTest::newRow("fade out") << EditorFadeOut << QStringList{"A B", "C", ""} << QList<int>{1000, 5000}
                              << QList<int>{1000, 2000, 600};
    // The starts column stays empty here, since the first line is another timeline after the move;
    // the test leaves that comparison out for this gesture.
    QTest::newRow("row move") << EditorRowMove << QStringList{"C", "", "A B"} << QList<int>{}
                              << QList<int>{1000, 2000, 0};
}

// Gives one string per line with the block names in the line's order, joined by spaces, and an
// empty string for a line without blocks. It stops after three lines to match the table, and a
// scene with fewer lines gives a shorter list.
static QStringList timeLineEditorNames(const SceneCommandStage &stage)
{
    QStringList lines;
    for (int i = 0; i < 3 && i < stage.scene->timeLineCount(); ++i) {
        QStringList names;
        for (CTimeLineBlock *b : stage.line(i)->blocks())
            names << b->name();
        lines << names.join(QLatin1Char(' '));
    }
    return lines;
}

// Performs the row's gesture and demands one new undo step, however many moves the drag was made
// of. The model is checked first, then the widget that shows A, and at last the undo, which must
// bring back the same XML as before the gesture.
void TestTimeLineEditor::gestureIsOneUndoStep()
{
    QFETCH(TimeLineEditorGesture, gesture);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, startsOnL0);
    QFETCH(QList<int>, aTimes);
    TimeLineEditorStage s;
    // The block itself is kept, not its place: after a move to another line or a row move it is no
    // longer the first block of the first line.
    CTimeLineBlock *a = s.block(0, 0);
    const QStringList before = s.stage.xml();
    const int steps = undoStack()->count();
    const double lane = s.row(0)->laneHeight();
    switch (gesture) {
    case EditorMove:
        s.drag(s.at(0, 2000, 10), s.at(0, 4000, 10));
        break;
    case EditorMoveToOtherLine:
        s.drag(s.at(0, 2000, 10), s.at(2, 2000, 10));
        break;
    case EditorCopy:
        s.drag(s.at(0, 2000, 10), s.at(0, 9000, 10), Qt::ControlModifier);
        break;
    case EditorResizeEnd:
        s.drag(s.at(0, 2960, 10), s.at(0, 3960, 10));
        break;
    case EditorResizeStart:
        s.drag(s.at(0, 1040, 10), s.at(0, 640, 10));
        break;
    case EditorFadeOut:
        s.drag(s.at(0, 2960, lane - 8), s.at(0, 2360, lane - 8));
        break;
    case EditorRowMove:
        // The row is dragged by its header at x 60, inside the 125 px, from the first row to the
        // lower edge of the third.
        s.drag(QPoint(60, int(s.row(0)->rect().top() + 10)), QPoint(60, int(s.row(2)->rect().bottom() - 2)));
        break;
    }
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(timeLineEditorNames(s.stage), lines);
    QList<int> starts;
    for (CTimeLineBlock *b : s.stage.line(0)->blocks())
        starts << b->startTime().totalMsecs();
    if (gesture != EditorRowMove)
        QCOMPARE(starts, startsOnL0);
    QCOMPARE((QList<int>{a->startTime().totalMsecs(), a->duration().totalMsecs(), a->fadeOut().totalMsecs()}), aTimes);
    // The view shows the new state.
    QtTimeLineBlock *w = nullptr;
    // Looks through the rows for A's widget and keeps the first one found, because A's row depends
    // on the gesture.
    for (QtTimeLine *row : s.list()->rows())
        w = w ? w : row->widgetOf(a);
    QVERIFY(w);
    QCOMPARE(w->startTime().totalMsecs(), aTimes.at(0));
    undoLast();
    QCOMPARE(s.stage.xml(), before);
    // The undo changes the model, so the view is brought up to date before its widgets are counted
    // again.
    s.widget->updateView(true);
    QCOMPARE(s.row(0)->blockWidgets().size(), 2);
}

// A fade-out links two blocks when the next one starts just where the first ends. B is moved from
// 5 s to 3 s, which is A's end, and the fade of 2960 - 2360 = 600 ms then makes the link. Fade and
// link go back in one undo, the move in another.
void TestTimeLineEditor::crossfadeTwoBlocks()
{
    TimeLineEditorStage s;
    const QStringList original = s.stage.xml();
    CTimeLineBlock *a = s.block(0, 0);
    CTimeLineBlock *b = s.block(0, 1);
    // B goes to A's end, then A fades out into it.
    s.drag(s.at(0, 6000, 10), s.at(0, 4000, 10));
    QCOMPARE(b->startTime().totalMsecs(), 3000);
    const QStringList moved = s.stage.xml();
    const double lane = s.row(0)->laneHeight();
    s.drag(s.at(0, 2960, lane - 8), s.at(0, 2360, lane - 8));
    QCOMPARE(a->fadeOut().totalMsecs(), 600);
    QVERIFY(a->link());
    QCOMPARE(a->linkedNext(), b);
    QVERIFY(s.blockWidget(0, 0)->isLinkedToNext());
    undoLast();
    QCOMPARE(s.stage.xml(), moved);
    undoLast();
    QCOMPARE(s.stage.xml(), original);
}

void TestTimeLineEditor::incompatibleTimelineAsksFirst_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// A block dropped on a timeline of another type raises a question first. After yes, the target
// line holds the moved block alone, so C has been replaced; after no, neither the scene nor the
// undo stack has changed. The stage's manager gives the prepared answer and records the question.
void TestTimeLineEditor::incompatibleTimelineAsksFirst()
{
    QFETCH(bool, answer);
    TimeLineEditorStage s;
    // A relay block alone on the third line.
    auto *relay = new CTimeLineBlockArchi(s.stage.line(2), 8);
    relay->setStartTime(KVLTime(0, 7, 0));
    relay->setDuration(KVLTime(0, 1, 0));
    relay->setName(QStringLiteral("R"));
    relay->setSlots(0, 1);
    s.stage.scene->addBlock(s.stage.line(2), relay);
    CTimeLineBlockParams settled;
    // One round trip through the parameters before the XML is taken. Whatever applyParams settles
    // is then already part of the reference and cannot show up as a difference after the undo.
    relay->readParams(settled);
    relay->applyParams(settled);
    s.widget->updateView(true);
    // Must be set before the drag, as the question is asked during it.
    s.manager->answer = answer;
    const QStringList before = s.stage.xml();
    const int steps = undoStack()->count();
    s.drag(s.at(2, 7500, 10), s.at(1, 7500, 10));
    QCOMPARE(s.manager->questions.size(), 1);
    QVERIFY(s.manager->questions.first().contains(QStringLiteral("incompatible type")));
    if (!answer) {
        QCOMPARE(undoStack()->count(), steps);
        QCOMPARE(s.stage.xml(), before);
        return;
    }
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(timeLineEditorNames(s.stage).at(1), QStringLiteral("R"));
    undoLast();
    QCOMPARE(s.stage.xml(), before);
}

// Chooses the entry at path of the context menu that opens next.
static void timeLineEditorChooseMenu(const QStringList &path)
{
    // Call this before the event that opens the menu. The zero timer fires only when an event loop
    // runs, here the menu's own loop, at a time when the caller is still blocked inside it. The
    // path is captured by value because this function has returned by then.
    QTimer::singleShot(0, [path] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QMenu *top = menu;
        QAction *found = nullptr;
        // Goes down one submenu per path entry. The result is cleared at each level, so an entry
        // that is not there leaves nothing to trigger, even if the levels above it matched.
        for (int i = 0; menu && i < path.size(); ++i) {
            found = nullptr;
            for (QAction *a : menu->actions()) {
                if (a->text() == path.at(i))
                    found = a;
            }
            if (!found)
                break;
            menu = found->menu();
        }
        if (found)
            found->trigger();
        // The top menu is closed whether or not the entry was found; otherwise its loop would go
        // on and the test would hang.
        if (top)
            top->close();
    });
}

// Builds an envelope by hand in steps and then takes it back step by step. The XML is kept after
// the changes that a later undo must return to. Heights are counted from the row's top: the first
// sub-line starts below the lane, its upper edge means a high level and its lower edge a low one.
void TestTimeLineEditor::unfoldAndEditAutomation()
{
    TimeLineEditorStage s;
    const QStringList original = s.stage.xml();
    QVERIFY(s.row(0)->subLineCount() > 0);
    QVERIFY(s.row(0)->isFolded());
    // Unfold with the fold button (a view setting, no undo step).
    const QPoint fold = s.row(0)->zoneRect(QtTimeLine::ZoneFold).center().toPoint();
    s.send(QEvent::MouseButtonPress, fold, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    s.send(QEvent::MouseButtonRelease, fold, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(!s.row(0)->isFolded());
    QVERIFY(!s.stage.line(0)->isFolded());
    s.widget->updateView(true);
    // Folding is saved in the scene but is not an undo step. The last undo therefore returns to
    // this state, not to the original one, and the steps are counted from here on.
    const QStringList unfolded = s.stage.xml();
    QVERIFY(unfolded != original);
    const int steps = undoStack()->count();
    auto *a = static_cast<CTimeLineBlockArchi *>(s.block(0, 0));
    const int kind = s.stage.line(0)->automationKinds().first();
    const double lane = s.row(0)->laneHeight();
    const double sub = s.row(0)->subLineHeight();
    // Two points on the first sub-line: at 1.5 s low, at 2.5 s high.
    s.doubleClick(s.at(0, 1500, lane + sub - 8));
    QCOMPARE(undoStack()->count(), steps + 1);
    QVERIFY(a->automationOfKind(kind));
    QCOMPARE(a->automationOfKind(kind)->getNumberOfKeyPoints(), 1);
    const QStringList onePoint = s.stage.xml();
    s.doubleClick(s.at(0, 2500, lane + 8));
    QCOMPARE(undoStack()->count(), steps + 2);
    CTimeLineAutomationArchi *line = a->automationOfKind(kind);
    QCOMPARE(line->getNumberOfKeyPoints(), 2);
    QVERIFY(line->getKeyPoint(1)->firstValue() > line->getKeyPoint(0)->firstValue());
    const QStringList twoPoints = s.stage.xml();
    // Drag the second point to 2.25 s.
    QtAutomation *envelope = s.blockWidget(0, 0)->automations().first();
    // Point positions are relative to the envelope, so its top left corner is added to get view
    // coordinates. The row's top is taken off again below, because at() counts its height from the
    // row.
    const QPointF p1 = envelope->pointPos(1) + envelope->rect().topLeft();
    s.drag(p1.toPoint(), s.at(0, 2250, p1.y() - s.row(0)->rect().top()));
    QCOMPARE(undoStack()->count(), steps + 3);
    // Key points sit at milliseconds of the block's content: 1.25 s into A.
    QVERIFY(qAbs(line->getKeyPoint(1)->position() - 1250.0f) < 60.0f);
    const QStringList dragged = s.stage.xml();
    // Both points selected: the segment's transition from the menu.
    envelope = s.blockWidget(0, 0)->automations().first();
    const QPointF q0 = envelope->pointPos(0) + envelope->rect().topLeft();
    const QPointF q1 = envelope->pointPos(1) + envelope->rect().topLeft();
    s.send(QEvent::MouseButtonPress, q0.toPoint(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    s.send(QEvent::MouseButtonRelease, q0.toPoint(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Shift adds the second point to the selection; a plain click would leave it selected alone.
    s.send(QEvent::MouseButtonPress, q1.toPoint(), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    s.send(QEvent::MouseButtonRelease, q1.toPoint(), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    QCOMPARE(envelope->selection().size(), 2);
    // The transition of a segment is kept on the point that ends it, so the change is looked for
    // on point 1.
    timeLineEditorChooseMenu({QStringLiteral("Transition"), QStringLiteral("Cubic"), QStringLiteral("InOut")});
    QContextMenuEvent menu(QContextMenuEvent::Mouse, q1.toPoint(), s.view()->mapToGlobal(q1.toPoint()));
    QApplication::sendEvent(s.view(), &menu);
    QCOMPARE(undoStack()->count(), steps + 4);
    QCOMPARE(line->getKeyPoint(1)->transition(), 7);
    // Each step undoes on its own.
    undoLast();
    QCOMPARE(s.stage.xml(), dragged);
    undoLast();
    QCOMPARE(s.stage.xml(), twoPoints);
    undoLast();
    QCOMPARE(s.stage.xml(), onePoint);
    undoLast();
    QCOMPARE(s.stage.xml(), unfolded);
}

// A negative number asks for a rack type directly: type = -id - 1, so -2 gives 1, -9 gives 8 and
// -10 gives 9. Zero gives a basic block of type 1, and a positive number is looked up as an
// effect. Type 9 also needs a command number in a second format.
void TestTimeLineEditor::drops_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("rackType");
    QTest::newRow("not a number") << "EffectID" << QByteArray("abc") << QByteArray() << false << 0;
    QTest::newRow("empty") << "EffectID" << QByteArray() << QByteArray() << false << 0;
    QTest::newRow("unknown effect") << "EffectID" << QByteArray("987654") << QByteArray() << false << 0;
    QTest::newRow("basic block") << "EffectID" << QByteArray("0") << QByteArray() << true << 1;
    QTest::newRow("rack type 1") << "EffectID" << QByteArray("-2") << QByteArray() << true << 1;
    QTest::newRow("relay") << "EffectID" << QByteArray("-9") << QByteArray() << true << 8;
    QTest::newRow("rack type 12") << "EffectID" << QByteArray("-13") << QByteArray() << false << 0;
    QTest::newRow("dali without command") << "EffectID" << QByteArray("-10") << QByteArray() << false << 0;
    QTest::newRow("dali bad command") << "EffectID" << QByteArray("-10") << QByteArray("x1") << false << 0;
    QTest::newRow("dali") << "EffectID" << QByteArray("-10") << QByteArray("3") << true << 9;
    QTest::newRow("remote url") << "text/plain" << QByteArray("http://example.org/a.drec") << QByteArray() << false << 0;
    QTest::newRow("missing file") << "text/plain" << QByteArray("file:///nonexistent/a.drec") << QByteArray() << false << 0;
}

// Asks the same question twice, by building the block and by acceptsDrop, and the answers must
// agree. A refusal must also come with an error text. A block that was built is then dropped on
// the empty third line.
void TestTimeLineEditor::drops()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, type);
    QFETCH(bool, accepted);
    QFETCH(int, rackType);
    TimeLineEditorStage s;
    QMimeData mime;
    if (format == QLatin1String("text/plain"))
        mime.setText(QString::fromUtf8(data));
    else
        mime.setData(format, data);
    // An empty column leaves the second format out altogether instead of adding it without data.
    if (!type.isEmpty())
        mime.setData(QStringLiteral("EffectType"), type);
    QString error;
    CTimeLineBlockArchi *block = s.view()->createDropBlock(&mime, &error);
    QCOMPARE(block != nullptr, accepted);
    QCOMPARE(s.view()->acceptsDrop(&mime), accepted);
    if (!block) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(block->rackType(), rackType);
    if (rackType == 1)
        QCOMPARE(block->contentDuration(), block->duration().totalMsecs());
    // Dropped on the empty third line at 4 s: one undo step.
    const int steps = undoStack()->count();
    const QStringList before = s.stage.xml();
    const bool dropped = s.view()->dropBlockAt(block, s.at(2, 4000, 10));
    // That a block can be built does not mean that a line takes it: types other than 1 depend on
    // the line's own acceptsRackType.
    QCOMPARE(dropped, rackType == 1 || s.stage.line(2)->acceptsRackType(rackType));
    if (!dropped)
        return;
    QCOMPARE(undoStack()->count(), steps + 1);
    QCOMPARE(s.stage.line(2)->getNumberOfBlocks(), 1);
    QCOMPARE(s.stage.line(2)->getBlock(0)->startTime().totalMsecs(), 4000);
    undoLast();
    QCOMPARE(s.stage.xml(), before);
}

// The rack type decides which widget class kind is made and what may be edited. Type 8 can be
// resized but has no fades, type 9 allows neither, and moving is allowed for each type in the
// table.
void TestTimeLineEditor::blockWidgetKinds_data()
{
    QTest::addColumn<int>("rackType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("resizes");
    QTest::addColumn<bool>("fades");
    QTest::newRow("feature") << 1 << 1 << true << true;
    QTest::newRow("paint") << 7 << 7 << true << true;
    QTest::newRow("relay") << 8 << 8 << true << false;
    QTest::newRow("dali") << 9 << 9 << false << false;
    QTest::newRow("dmx input") << 10 << 10 << true << true;
}

// Places a block of the given type on the empty third line through the model, so the widget under
// test is the one the refresh creates for it.
void TestTimeLineEditor::blockWidgetKinds()
{
    QFETCH(int, rackType);
    QFETCH(int, kind);
    QFETCH(bool, resizes);
    QFETCH(bool, fades);
    TimeLineEditorStage s;
    auto *block = new CTimeLineBlockArchi(s.stage.line(2), rackType);
    block->setStartTime(KVLTime(0, 6, 0));
    block->setDuration(KVLTime(0, 1, 0));
    s.stage.scene->addBlock(s.stage.line(2), block);
    s.widget->updateView(true);
    QtTimeLineBlock *w = s.row(2)->widgetOf(block);
    QVERIFY(w);
    QCOMPARE(w->kind(), kind);
    QCOMPARE(w->canEdit(QtTimeLineBlock::OpResizeEnd), resizes);
    QCOMPARE(w->canEdit(QtTimeLineBlock::OpFade), fades);
    QVERIFY(w->canEdit(QtTimeLineBlock::OpMove));
}

void TestTimeLineEditor::narrowAndEmptyBlocks()
{
    TimeLineEditorStage s;
    // A block of no duration and a view narrower than its header draw and
    // answer hit tests without dividing by zero.
    auto *block = static_cast<CTimeLineBlockArchi *>(s.block(1, 0));
    // Set directly on the model, as a gesture could not be relied on to shrink a block to nothing.
    // The width in pixels then becomes 0, and snapPoint must still give a finite x and leave y
    // alone.
    block->setDuration(KVLTime(0, 0, 0));
    s.widget->updateView(true);
    QtTimeLineBlock *w = s.blockWidget(1, 0);
    QCOMPARE(w->zoneRect(QtTimeLineBlock::ZoneFull).width(), 0.0);
    const QPointF snapped = w->snapPoint(QPointF(5, 5));
    QVERIFY(qIsFinite(snapped.x()));
    QCOMPARE(snapped.y(), 5.0);
    // 100 px is less than the header's 125, so no room is left for the lanes.
    s.widget->resize(100, 300);
    s.widget->updateView(true);
    const QImage shot = s.widget->grab().toImage();
    QVERIFY(!shot.isNull());
    // Starts to the right of the narrowed view and ends inside it. Nothing is compared afterwards;
    // it is enough that the gesture is handled.
    s.drag(QPoint(110, 80), QPoint(90, 80));
}

void TestTimeLineEditor::rowToolTips_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("text");
    QTest::newRow("fold") << int(QtTimeLine::ZoneFold) << QStringLiteral("Fold/Unfold");
    QTest::newRow("mute") << int(QtTimeLine::ZoneMute) << QStringLiteral("Mute/Unmute");
    QTest::newRow("lock") << int(QtTimeLine::ZoneLock) << QStringLiteral("Lock/Unlock");
}

// The text depends on what lies under the point, from the header's buttons through blocks to fade
// handles. An empty lane has none, so toolTip returns false at 4 s, between A's end at 3 s and B's
// start at 5 s.
void TestTimeLineEditor::rowToolTips()
{
    QFETCH(int, zone);
    QFETCH(QString, text);
    TimeLineEditorStage s;
    QString shown;
    QVERIFY(s.row(0)->toolTip(s.row(0)->zoneRect(zone).center().toPoint(), shown));
    QCOMPARE(shown, text);
    // Elsewhere in the header the title; on a block its description; on
    // its fade-out handle "Fade Out".
    QVERIFY(s.row(0)->toolTip(QPoint(60, int(s.row(0)->rect().top() + 30)), shown));
    QCOMPARE(shown, QStringLiteral("L0"));
    QVERIFY(s.row(0)->toolTip(s.at(0, 2000, 10), shown));
    QCOMPARE(shown, s.block(0, 0)->propertyList());
    QVERIFY(s.row(0)->toolTip(s.at(0, 2960, s.row(0)->laneHeight() - 8), shown));
    QCOMPARE(shown, QStringLiteral("Fade Out"));
    QVERIFY(!s.row(0)->toolTip(s.at(0, 4000, 10), shown));
}

// Walks through the click rules in one go, each step starting from the selection the last one
// left. The comparisons are sensitive to order, so the blocks must also be listed in the expected
// sequence. Selecting is no undo step, which the last line checks.
void TestTimeLineEditor::blockSelectionClicks()
{
    TimeLineEditorStage s;
    // Sends press and release together, since part of the rules act at the release: a ctrl-click
    // deselects there, and only if the block was already selected at the press.
    auto click = [&s](int line, int msecs, Qt::KeyboardModifiers modifiers) {
        const QPoint p = s.at(line, msecs, 10);
        s.send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, modifiers);
        s.send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, modifiers);
    };
    CTimeLineBlock *a = s.block(0, 0);
    CTimeLineBlock *b = s.block(0, 1);
    CTimeLineBlock *c = s.block(1, 0);
    click(0, 2000, Qt::NoModifier);
    QCOMPARE(s.manager->selectedBlocks(), QList<CTimeLineBlock *>({a}));
    // Ctrl-click an unselected block: it stays selected after the release.
    click(0, 6000, Qt::ControlModifier);
    QCOMPARE(s.manager->selectedBlocks(), QList<CTimeLineBlock *>({a, b}));
    click(1, 3000, Qt::ControlModifier);
    QCOMPARE(s.manager->selectedBlocks().size(), 3);
    // Ctrl-click it again: deselected at the release.
    click(0, 6000, Qt::ControlModifier);
    QCOMPARE(s.manager->selectedBlocks(), QList<CTimeLineBlock *>({a, c}));
    // A click on a selected block of many leaves it alone selected.
    click(0, 2000, Qt::NoModifier);
    QCOMPARE(s.manager->selectedBlocks(), QList<CTimeLineBlock *>({a}));
    // Shift-click: the range from the anchor in this row.
    click(0, 6000, Qt::ShiftModifier);
    QCOMPARE(s.manager->selectedBlocks(), QList<CTimeLineBlock *>({a, b}));
    QVERIFY(s.blockWidget(0, 1)->isSelected());
    // A click on empty lane deselects all.
    click(0, 4000, Qt::NoModifier);
    QVERIFY(s.manager->selectedBlocks().isEmpty());
    QVERIFY(!s.blockWidget(0, 0)->isSelected());
    QCOMPARE(undoStack()->count(), 0);
}

void TestTimeLineEditor::headerButtonsAreUndoSteps_data()
{
    QTest::addColumn<int>("zone");
    QTest::newRow("mute") << int(QtTimeLine::ZoneMute);
    QTest::newRow("lock") << int(QtTimeLine::ZoneLock);
}

// Mute and lock are changes to the scene, unlike folding, so one click makes one undo step. The
// flag is checked on the model first and on the row's widget after the refresh.
void TestTimeLineEditor::headerButtonsAreUndoSteps()
{
    QFETCH(int, zone);
    TimeLineEditorStage s;
    const QStringList before = s.stage.xml();
    const QPoint p = s.row(1)->zoneRect(zone).center().toPoint();
    s.send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    s.send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCOMPARE(undoStack()->count(), 1);
    CTimeLine *line = s.stage.line(1);
    QVERIFY(zone == QtTimeLine::ZoneMute ? line->isMuted() : line->isLocked());
    s.widget->updateView(true);
    QVERIFY(zone == QtTimeLine::ZoneMute ? s.row(1)->isMuted() : s.row(1)->isLocked());
    if (zone == QtTimeLine::ZoneLock) {
        // A locked timeline's blocks do not move.
        s.drag(s.at(1, 3000, 10), s.at(1, 5000, 10));
        QCOMPARE(s.block(1, 0)->startTime().totalMsecs(), 2000);
        QCOMPARE(undoStack()->count(), 1);
    } else {
        QVERIFY(s.blockWidget(1, 0)->isMuted());
    }
    undoLast();
    QCOMPARE(s.stage.xml(), before);
}

// A double click brings two releases. Over the header's text they count as one change, while the
// fold button reacts to each of them, so the row ends as it began.
void TestTimeLineEditor::headerDoubleClicks()
{
    TimeLineEditorStage s;
    QVERIFY(s.row(0)->isFolded());
    // On the header's text: folds or unfolds once.
    s.doubleClick(QPoint(60, int(s.row(0)->rect().top() + 30)));
    QVERIFY(!s.row(0)->isFolded());
    s.widget->updateView(true);
    // On the fold button: toggled by each release, twice in all.
    s.doubleClick(s.row(0)->zoneRect(QtTimeLine::ZoneFold).center().toPoint());
    QVERIFY(!s.row(0)->isFolded());
    QCOMPARE(undoStack()->count(), 0);
}

void TestTimeLineEditor::bandSelectsPoints()
{
    TimeLineEditorStage s;
    s.row(0)->setFolded(false);
    s.widget->updateView(true);
    const double lane = s.row(0)->laneHeight();
    const double sub = s.row(0)->subLineHeight();
    // Points at 1.5, 2.0 and 2.7 s; the band drawn later ends at 2.3 s and so leaves the third
    // out.
    s.doubleClick(s.at(0, 1500, lane + sub - 10));
    s.doubleClick(s.at(0, 2000, lane + 10));
    s.doubleClick(s.at(0, 2700, lane + sub / 2));
    const int steps = undoStack()->count();
    QtAutomation *envelope = s.blockWidget(0, 0)->automations().first();
    QCOMPARE(envelope->pointCount(), 3);
    // Adding points may leave some of them selected, so the selection is emptied to let the band
    // alone decide.
    envelope->clearSelection();
    // A band over the first two points, from an empty place of the sub-line.
    const QPoint from = s.at(0, 1200, lane + 2);
    const QPoint to = s.at(0, 2300, lane + sub - 2);
    s.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(s.blockWidget(0, 0)->isBandActive());
    s.send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    s.send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(!s.blockWidget(0, 0)->isBandActive());
    QList<int> selected = envelope->selection();
    // The band promises no order, so the indices are sorted before they are compared.
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, QList<int>({0, 1}));
    QCOMPARE(undoStack()->count(), steps);
    // Up on the selection: one step for both points.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(s.view(), &up);
    QCOMPARE(undoStack()->count(), steps + 1);
}

// A lasts from 1000 to 3000 ms and both parts need at least one tick of 40 ms. 1040 leaves just
// one tick on the left, while 2980 leaves 20 ms on the right and is refused.
void TestTimeLineEditor::splitBlock_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("split");
    QTest::newRow("middle") << 1800 << true;
    QTest::newRow("at the start") << 1000 << false;
    QTest::newRow("one tick in") << 1040 << true;
    QTest::newRow("less than a tick before the end") << 2980 << false;
    QTest::newRow("outside") << 4000 << false;
}

// A refused split must return false and leave the undo stack empty. A good one gives two blocks of
// the same name that meet at the cut: for 1800 the first lasts 800 ms and the second 1200 ms.
void TestTimeLineEditor::splitBlock()
{
    QFETCH(int, at);
    QFETCH(bool, split);
    TimeLineEditorStage s;
    const QStringList before = s.stage.xml();
    auto *w = dynamic_cast<QtTimeLineBlockArchi *>(s.blockWidget(0, 0));
    QVERIFY(w);
    QCOMPARE(w->splitAt(KVLTime(0, 0, at)), split);
    if (!split) {
        QCOMPARE(undoStack()->count(), 0);
        return;
    }
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(timeLineEditorNames(s.stage).first(), QStringLiteral("A A B"));
    CTimeLineBlock *first = s.block(0, 0);
    CTimeLineBlock *second = s.block(0, 1);
    QCOMPARE(first->duration().totalMsecs(), at - 1000);
    QCOMPARE(second->startTime().totalMsecs(), at);
    QCOMPARE(second->duration().totalMsecs(), 3000 - at);
    // The content goes on where it was at the cut (wrapped into one pass).
    const int content = second->contentDuration();
    // The second part begins as far into the content as the first part had played. If the content
    // lasted 500 ms, a cut 800 ms into the block would give 800 % 500 = 300; content without a
    // length is not wrapped.
    QCOMPARE(second->rackPosition().totalMsecs(), content > 0 ? (at - 1000) % content : at - 1000);
    undoLast();
    QCOMPARE(s.stage.xml(), before);
}

// Selects A, adds C from another line with ctrl and presses Delete. Both blocks go in one undo
// step, so a single undo brings back the two lines.
void TestTimeLineEditor::deleteKeyRemovesSelectedBlocks()
{
    TimeLineEditorStage s;
    const QStringList before = s.stage.xml();
    const QPoint a = s.at(0, 2000, 10);
    s.send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    s.send(QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    const QPoint c = s.at(1, 3000, 10);
    s.send(QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    s.send(QEvent::MouseButtonRelease, c, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QCOMPARE(s.manager->selectedBlocks().size(), 2);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(s.view(), &del);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(timeLineEditorNames(s.stage), QStringList({"B", "", ""}));
    QCOMPARE(s.row(0)->blockWidgets().size(), 1);
    undoLast();
    QCOMPARE(s.stage.xml(), before);
}

// A click on a cue's label chooses the cue: the block chosen before is no
// longer chosen, so the Delete key does not remove it.
void TestTimeLineEditor::deleteKeyAfterChoosingACueKeepsTheBlocks()
{
    TimeLineEditorStage s;
    // Inserted straight into the scene, not through an edit, so the undo stack is still empty when
    // its count is checked at the end.
    s.stage.scene->insertCue(new CTimeLineCue(KVLTime(0, 4, 0), QStringLiteral("Drop")));
    s.widget->updateView(true);
    const QStringList before = s.stage.xml();
    const QPoint a = s.at(0, 2000, 10);
    s.send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    s.send(QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCOMPARE(s.manager->selectedBlocks().size(), 1);
    const QPoint cue = s.view()->timeControl()->cueRect(0).center().toPoint();
    s.send(QEvent::MouseButtonPress, cue, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    s.send(QEvent::MouseButtonRelease, cue, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCOMPARE(s.view()->timeControl()->currentCue(), 0);
    // With the cue chosen the key finds no selected block. The cue is not deleted by it either, as
    // the unchanged XML shows.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(s.view(), &del);
    QCOMPARE(undoStack()->count(), 0);
    QCOMPARE(s.stage.xml(), before);
    QCOMPARE(s.row(0)->blockWidgets().size(), 2);
}

// Moves the scene's time and runs the periodic refresh by hand. The cursor must then stand within
// a pixel of the place that positionOf gives for 4 s.
void TestTimeLineEditor::followsTheSceneTime()
{
    TimeLineEditorStage s;
    s.manager->setTargetCurrentTime(KVLTime(0, 4, 0));
    // The per-tick refresh (queued by the host, on the GUI thread) reads
    // the scene under the show lock, which it may take again inside.
    s.widget->onPeriodicUpdate();
    QCOMPARE(s.manager->targetCurrentTime().totalMsecs(), 4000);
    QVERIFY(qAbs(s.view()->cursorRect().center().x() - s.view()->positionOf(KVLTime(0, 4, 0))) < 1.0);
    s.widget->hide();
    // The refresh may still come while the widget is hidden, so it is run once in that state too.
    s.widget->onPeriodicUpdate();
}

// A looping scene counts on past its end; an edit that makes the scene
// longer or shorter leaves the play cursor where it stood in the pass, and
// so does its undo. So it does when the scene was stopped there first.
void TestTimeLineEditor::loopingSceneKeepsItsPlace_data()
{
    // 0 move B, 1 stretch B, 2 move D back, 3 end marker 2 s to the left
    QTest::addColumn<int>("gesture");
    QTest::addColumn<bool>("longer");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("block moved past the end") << 0 << true << false;
    QTest::newRow("block stretched past the end") << 1 << true << false;
    QTest::newRow("block moved back from past the end") << 2 << false << false;
    QTest::newRow("end marker dragged to the left") << 3 << false << false;
    QTest::newRow("stopped, block moved past the end") << 0 << true << true;
    QTest::newRow("stopped, end marker dragged to the left") << 3 << false << true;
}

// The scene's counter runs on over the passes, so its place in a pass depends on the length. After
// two passes of 250 ticks and 75 more it is at 575. With a new length of 200 that count alone
// would mean 575 % 200 = 175, or 7 s, not 3 s. The edit has to keep the place, and so does its
// undo.
void TestTimeLineEditor::loopingSceneKeepsItsPlace()
{
    QFETCH(int, gesture);
    QFETCH(bool, longer);
    QFETCH(bool, stopped);
    TimeLineEditorStage s;
    CSceneArchi *scene = s.stage.scene;
    if (gesture == 2) {
        // D on L1 from 10 s to 13 s: a 13 s scene.
        s.stage.block(1, 250, 75)->setName(QStringLiteral("D"));
        s.widget->updateView(true);
    }
    // Taken before the gesture as the length to compare with, and as the length the undo must
    // restore. A tick is 40 ms, so 250 ticks are 10 s and D's end at 13 s makes 325.
    const int length = scene->getDuration().toTicks();
    QCOMPARE(length, gesture == 2 ? 325 : 250);
    // Played through two passes and 3 s into the third.
    s.manager->setLoopEnabled(true);
    scene->start();
    for (int i = 0; i < 2 * length + 75; ++i) {
        // The lock is taken anew for each tick and released at the end of the loop's body, so it
        // is not held over the whole run.
        QTimerLocker lock(QStringLiteral("loopingSceneKeepsItsPlace"));
        scene->tick();
    }
    // Refreshes the view and checks both the time in the pass and the drawn cursor. A failed check
    // returns from the lambda only, which is why the calls are followed by a look at
    // currentTestFailed.
    const auto cursorAtThreeSeconds = [&s]() {
        s.widget->onPeriodicUpdate();
        QCOMPARE(s.manager->targetCurrentTime().totalMsecs(), 3000);
        QVERIFY(qAbs(s.view()->cursorRect().center().x() - s.view()->positionOf(KVLTime(0, 3, 0))) < 1.0);
    };
    cursorAtThreeSeconds();
    if (QTest::currentTestFailed())
        return;
    if (stopped) {
        QTimerLocker lock(QStringLiteral("loopingSceneKeepsItsPlace"));
        scene->stop();
    }
    switch (gesture) {
    case 0:
        s.drag(s.at(0, 6000, 10), s.at(0, 10000, 10));
        break;
    case 1:
        s.drag(s.at(0, 6960, 10), s.at(0, 10960, 10));
        break;
    case 2:
        s.drag(s.at(1, 10500, 10), s.at(1, 5500, 10));
        break;
    default: {
        const QPoint end = s.view()->endMarkerRect().center().toPoint();
        // Two seconds as whole pixels at the current scale: about 181.8, rounded to 182.
        const int twoSeconds = int(std::lround(s.manager->timeToPosition(KVLTime(0, 2, 0), false)));
        s.drag(end, end - QPoint(twoSeconds, 0));
        break;
    }
    }
    QCOMPARE(undoStack()->count(), 1);
    const int edited = scene->getDuration().toTicks();
    // Makes sure that the gesture really changed the length in the expected direction; without
    // that the check of the cursor would prove nothing.
    QVERIFY2(longer ? edited > length : edited < length, qPrintable(QString::number(edited)));
    cursorAtThreeSeconds();
    if (QTest::currentTestFailed())
        return;
    // It plays on from there.
    {
        // A stopped scene is started again and must go on from where it stood. One tick then takes
        // it from 3000 to 3040 ms, the same as for a scene that never stopped.
        QTimerLocker lock(QStringLiteral("loopingSceneKeepsItsPlace"));
        if (stopped)
            scene->start();
        scene->tick();
    }
    s.widget->onPeriodicUpdate();
    QCOMPARE(s.manager->targetCurrentTime().totalMsecs(), 3040);
    undoLast();
    QCOMPARE(scene->getDuration().toTicks(), length);
    s.widget->onPeriodicUpdate();
    QCOMPARE(s.manager->targetCurrentTime().totalMsecs(), 3040);
    scene->stop();
}

// Drags the end marker and then a cue in the time bar. They are two separate undo steps, each
// undone to its own earlier XML. The times are compared with a tolerance of 100 ms, about nine
// pixels at the first scale, because the drags start from the rounded centres of the drawn marks.
void TestTimeLineEditor::timeBarEditsAreUndoSteps()
{
    TimeLineEditorStage s;
    s.stage.scene->insertCue(new CTimeLineCue(KVLTime(0, 4, 0), QStringLiteral("Drop")));
    s.widget->updateView(true);
    QCOMPARE(s.view()->timeControl()->cueCount(), 1);
    const QStringList before = s.stage.xml();
    // The end marker, dragged 2 s to the left.
    const QPoint end = s.view()->endMarkerRect().center().toPoint();
    const int twoSeconds = int(std::lround(s.manager->timeToPosition(KVLTime(0, 2, 0), false)));
    s.drag(end, end - QPoint(twoSeconds, 0));
    QCOMPARE(undoStack()->count(), 1);
    QVERIFY(qAbs(s.manager->targetDuration().totalMsecs() - 8000) <= 100);
    const QStringList shorter = s.stage.xml();
    // The cue, dragged 1 s to the right.
    const QPoint cue = s.view()->timeControl()->cueRect(0).center().toPoint();
    // Worked out again after the first drag, since a shorter scene may be shown at another scale.
    const int oneSecond = int(std::lround(s.manager->timeToPosition(KVLTime(0, 1, 0), false)));
    s.drag(cue, cue + QPoint(oneSecond, 0));
    QCOMPARE(undoStack()->count(), 2);
    QVERIFY(qAbs(s.stage.rack()->cues().first()->getTime().totalMsecs() - 5000) <= 100);
    undoLast();
    QCOMPARE(s.stage.xml(), shorter);
    undoLast();
    QCOMPARE(s.stage.xml(), before);
}

// Playing from a cue moves the scene's time and leaves the undo stack alone, while deleting one is
// an undo step. After the deletion and after its undo the time control's count must follow the
// scene without a refresh by the test.
void TestTimeLineEditor::cueMenu()
{
    TimeLineEditorStage s;
    s.stage.scene->insertCue(new CTimeLineCue(KVLTime(0, 4, 0), QStringLiteral("Drop")));
    s.widget->updateView(true);
    const QStringList before = s.stage.xml();
    const QPoint cue = s.view()->timeControl()->cueRect(0).center().toPoint();
    auto menuAt = [&](const QString &entry) {
        // Queued first, because sendEvent does not return until the menu has closed.
        timeLineEditorChooseMenu({entry});
        QContextMenuEvent event(QContextMenuEvent::Mouse, cue, s.view()->mapToGlobal(cue));
        QApplication::sendEvent(s.view(), &event);
    };
    menuAt(QStringLiteral("Play from cue"));
    QCOMPARE(s.manager->targetCurrentTime().totalMsecs(), 4000);
    QCOMPARE(undoStack()->count(), 0);
    menuAt(QStringLiteral("Delete cue"));
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(s.stage.rack()->cues().size(), 0);
    QCOMPARE(s.view()->timeControl()->cueCount(), 0);
    undoLast();
    QCOMPARE(s.stage.xml(), before);
    QCOMPARE(s.view()->timeControl()->cueCount(), 1);
}

// "Reset zoom" of the empty area's menu, after the user zoomed in with
// Ctrl+wheel: the ruler and the navigation bar show the whole window again,
// drawn as they were before the zoom.
void TestTimeLineEditor::resetZoomRedrawsTheBars()
{
    TimeLineEditorStage s;
    QtTimeLineViewArchi *view = s.view();
    // The navigation bar, then the ruler, above the rows.
    const int barsBottom = int(s.manager->metric(38) + s.manager->metric(28));
    const QRect bars(0, 0, view->width(), barsBottom);
    const QImage before = view->grab(bars).toImage();
    const int spanBefore = s.manager->visibleSpanMsecs();

    const QPoint atFive = s.at(0, 5000, 10);
    // Five wheel notches of 120 units with ctrl held, at 5 s. The next two checks make sure the
    // zoom took place and was drawn, as otherwise the reset would have nothing to restore.
    QWheelEvent wheel(QPointF(atFive), QPointF(view->mapToGlobal(atFive)), QPoint(), QPoint(0, 5 * 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    QVERIFY(s.manager->visibleSpanMsecs() < spanBefore / 2);
    QVERIFY(view->grab(bars).toImage() != before);

    // A point 20 px below the third row, where the menu of the empty area opens. The check after
    // it guards against a view too low to contain it.
    const QPoint empty(view->width() / 2, int(s.row(2)->rect().bottom()) + 20);
    QVERIFY(empty.y() < view->height());
    {
        // "Reset zoom" clicked by mouse in the menu (whose caller reads what
        // its exec returns).
        testsupport::ModalAnswerer answers;
        answers.menuEntry = QStringLiteral("Reset zoom");
        QContextMenuEvent menu(QContextMenuEvent::Mouse, empty, view->mapToGlobal(empty));
        QApplication::sendEvent(view, &menu);
        // The answerer empties this field once it has used it, so an empty string shows that the
        // menu opened and held the entry.
        QVERIFY(answers.menuEntry.isEmpty());
        QVERIFY2(answers.texts.isEmpty(), qPrintable(answers.texts.join(QLatin1Char(' '))));
    }
    QCOMPARE(s.manager->visibleSpanMsecs(), spanBefore);
    const QImage after = view->grab(bars).toImage();
    // Kept before the comparison, so that the picture is there when the comparison fails.
    testsupport::TestScreenshots::keep(view->grab(), QStringLiteral("timeline-reset-zoom.png"));
    QVERIFY(after == before);
    QCOMPARE(view->timeControl()->visibleEnd().totalMsecs(), s.manager->visibleEnd().totalMsecs());
}

// Negative levels are markers, not results: -1 means the point keeps its old value, -2 one percent
// up from the nearest whole percent, and -3 three percent up from the percent shown. From 0
// upwards the level is the expected value itself.
void TestTimeLineEditor::pointValueEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("editorShown");
    QTest::addColumn<float>("level");
    QTest::addColumn<int>("notches");
    // The level is the fraction the percent stands for (0 to 1); notches
    // are wheel steps over the field (1 % each) after the typing.
    QTest::newRow("typed and entered") << int(Qt::Key_Return) << "25" << true << 0.25f << 0;
    QTest::newRow("a tenth") << int(Qt::Key_Enter) << "12.5" << true << 0.125f << 0;
    // A comma is a decimal point too, whatever the locale.
    QTest::newRow("a tenth after a comma") << int(Qt::Key_Return) << "12,5" << true << 0.125f << 0;
    QTest::newRow("above the top is the top") << int(Qt::Key_Return) << "150" << true << 1.0f << 0;
    QTest::newRow("wheel up three") << int(Qt::Key_Return) << "" << true << -3.0f << 3;
    // 200 steps of one percent are more than the field's whole range, so the value ends at 0 from
    // any start.
    QTest::newRow("wheel down past the bottom") << int(Qt::Key_Return) << "" << true << 0.0f << -200;
    QTest::newRow("left with Escape") << int(Qt::Key_Escape) << "25" << true << -1.0f << 0;
    QTest::newRow("nudged up, no editor") << int(Qt::Key_Up) << "" << false << -2.0f << 0;
}

void TestTimeLineEditor::pointValueEditor()
{
    // "Edit point" of a point's menu opens the percent editor over it; its
    // answer is the point's level (one undo step). Nudging takes the new
    // value without an editor.
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(bool, editorShown);
    QFETCH(float, level);
    QFETCH(int, notches);
    TimeLineEditorStage s;
    // Unfolded so that the sub-line with the envelope can be clicked. The double click in its
    // middle gives a level with room for three percent up.
    s.stage.line(0)->setFolded(false);
    s.widget->updateView(true);
    const double lane = s.row(0)->laneHeight();
    const double sub = s.row(0)->subLineHeight();
    s.doubleClick(s.at(0, 1500, lane + sub / 2));
    auto *a = static_cast<CTimeLineBlockArchi *>(s.block(0, 0));
    CTimeLineAutomationArchi *line = a->automationOfKind(s.stage.line(0)->automationKinds().first());
    QVERIFY(line);
    QCOMPARE(line->getNumberOfKeyPoints(), 1);
    const float old = line->getKeyPoint(0)->firstValue();
    const int steps = undoStack()->count();
    QtAutomation *envelope = s.blockWidget(0, 0)->automations().first();
    const QPoint point = (envelope->pointPos(0) + envelope->rect().topLeft()).toPoint();
    bool shown = false;
    // Watches for the editor while the menu and then the editor run.
    QTimer watch;
    watch.setInterval(5);
    // Polls every 5 ms, since the menu and the editor run their own event loops one after the
    // other. While the menu is the active popup the cast gives null and the timer goes on; once
    // the editor is found the timer stops, so the typing happens once.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *editor = qobject_cast<QtTimeLinePointValueEditor *>(QApplication::activePopupWidget());
        if (!editor)
            return;
        watch.stop();
        shown = true;
        // Selecting the old text lets the typed text replace it. With nothing typed the shown
        // value stays and the wheel steps start from it.
        editor->field()->selectAll();
        QTest::keyClicks(editor->field(), typed);
        const QPoint middle = editor->field()->rect().center();
        for (int n = 0; n < qAbs(notches); ++n) {
            QWheelEvent wheel(middle, editor->field()->mapToGlobal(middle), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(editor->field(), &wheel);
        }
        QTest::keyClick(editor->field(), Qt::Key(key));
        // If the key has not closed the editor it is rejected here, so that its loop ends and the
        // test can go on.
        if (editor->isVisible())
            editor->reject();
    });
    if (key == Qt::Key_Up) {
        s.send(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        s.send(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(s.view(), &up);
        QCoreApplication::processEvents();
    } else {
        watch.start();
        // A right click: the press, then the menu.
        s.send(QEvent::MouseButtonPress, point, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        s.send(QEvent::MouseButtonRelease, point, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        // Three levels of waiting meet here: the chooser and the watch timer are both set before
        // the menu event, which returns only after the menu and the editor have closed.
        timeLineEditorChooseMenu({QStringLiteral("Edit point")});
        QContextMenuEvent menu(QContextMenuEvent::Mouse, point, s.view()->mapToGlobal(point));
        QApplication::sendEvent(s.view(), &menu);
        watch.stop();
    }
    QCOMPARE(shown, editorShown);
    // Looked up afresh, so that the checks read the automation the block has after the edit.
    line = a->automationOfKind(s.stage.line(0)->automationKinds().first());
    if (level == -1.0f) {
        QCOMPARE(undoStack()->count(), steps);
        QCOMPARE(line->getKeyPoint(0)->firstValue(), old);
    } else if (level == -3.0f) {
        // The field shows tenths of a percent, so the start is rounded to them first: 0.4567 is
        // shown as 45.7, and three steps give 48.7 or 0.487.
        QCOMPARE(undoStack()->count(), steps + 1);
        // Three percent up from the percent shown.
        QCOMPARE(line->getKeyPoint(0)->firstValue(), (std::floor(old * 1000.0f + 0.5f) / 10.0f + 3.0f) / 100.0f);
    } else if (level == -2.0f) {
        // Nudging rounds to whole percents before it adds one: 0.4567 becomes 46, then 47, which
        // is 0.47.
        QCOMPARE(undoStack()->count(), steps + 1);
        // One percent up from the nearest whole percent.
        QCOMPARE(line->getKeyPoint(0)->firstValue(), (std::floor(old * 100.0f + 0.5f) + 1.0f) / 100.0f);
    } else {
        QCOMPARE(undoStack()->count(), steps + 1);
        QCOMPARE(line->getKeyPoint(0)->firstValue(), level);
        undoLast();
        QCOMPARE(a->automationOfKind(s.stage.line(0)->automationKinds().first())->getKeyPoint(0)->firstValue(), old);
    }
}

QTEST_MAIN(TestTimeLineEditor)
#include "tst_timelineeditor.moc"
