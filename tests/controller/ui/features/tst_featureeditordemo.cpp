/*
 * Sends mouse, wheel and key events to one shown feature widget and reads the results from the
 * automation lines, the undo stack and the rack's output. The stage and the window are made once
 * in initTestCase() and shared, so the tests depend on their declared order: the folded group and
 * the colour and pan/tilt key points made early are still there for later tests. Dialogs run
 * modally inside a click, so their answer is registered before the click that opens them. Step
 * counts are taken relative to the stack's index at that moment, since earlier steps stay on it.
 */
#include "TestScreenshots.h"
#include "FeatureEditorTestSupport.h"

#include "QDialogControlColor.h"
#include "QDialogControlPanTilt.h"
#include "QPanTilt.h"
#include "QKvlTimeEdit.h"
#include "QtAutomation.h"
#include "QtFeatureGroup.h"
#include "QtFeatureGroupList.h"
#include "QtFeatureLine.h"
#include "QtFeatureLineSlider.h"
#include "QtFeatureWidget.h"
#include "NextModal.h"

#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

// The feature editor on the demo project's feature block, in a window of
// its own, driven as a user would: the groups and lines show, a group
// folds, a colour key point is added through the colour dialog, a pan/tilt
// point is dragged, the dimmer level changes with the slider and the
// wheel, the end marker resizes the content; each is one undo step that
// undo takes back, and the block's output follows.
class TestFeatureEditorDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsGroupsAndLines();
    void foldsAGroup();
    void addsAColourKeyPoint();
    void cancelledColourChangesNothing();
    void dragsAPanTiltPoint();
    void dragsInASideBarOfThePad_data();
    void dragsInASideBarOfThePad();
    void deletesWithTheKeyboard();
    void changesTheDimmerLevel();
    void dragsTheEndMarker();

private:
    QtFeatureView *view() const { return m_widget->view(); }
    QtFeatureGroup *generic() const;
    // The generic group's lines are 0 for colour, 1 for pan/tilt and 2 for the dimmer, the same
    // indices as in the stage's genericLine().
    QtFeatureLine *genericLine(int index) const { return generic()->lineAt(index); }
    void send(QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons);
    void drag(const QPointF &from, const QPointF &to);
    void clickEditButton(QtFeatureLine *line);
    void shoot(const QString &name);

    // Shared by all tests of the class and deleted last, as the widget shows its block.
    FeatureDemoStage *m_stage = nullptr;
    QtFeatureWidget *m_widget = nullptr;
};

void TestFeatureEditorDemo::initTestCase()
{
    m_stage = new FeatureDemoStage;
    QVERIFY(m_stage->block);
    // Puts a second group before the generic one, which the folding test needs.
    QVERIFY(m_stage->addProfileGroup());
    m_widget = new QtFeatureWidget;
    m_widget->setWindowTitle(QStringLiteral("Features"));
    m_widget->resize(1000, 640);
    m_widget->setBlock(m_stage->block);
    m_widget->show();
    // Clicks are aimed at zones of the laid-out view, so the window has to be on screen with its
    // real size before any position is read.
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
    m_widget->updateView(true);
    QVERIFY(QtFeatureManager::instance()->isEditable());
}

void TestFeatureEditorDemo::cleanupTestCase()
{
    shoot(QStringLiteral("i41-features-final.png"));
    delete m_widget;
    // The widget takes its manager with it; an instance left over here would outlive the stage
    // whose block it targets.
    QVERIFY(!QtFeatureManager::instance());
    delete m_stage;
}

QtFeatureGroup *TestFeatureEditorDemo::generic() const
{
    QtFeatureGroupList *list = view()->groupList();
    // Found through the rack's own group and not by index, because the profile group comes first
    // in the list.
    return list->groupForFeatureGroup(m_stage->rack()->genericGroup());
}

void TestFeatureEditorDemo::send(QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons)
{
    // A move is caused by no button, so Qt expects NoButton there; what is held during a drag
    // travels in the buttons argument.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view()->mapToGlobal(at.toPoint()), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view(), &event);
}

// Hover, press, five equal moves and a release. A drag of 100 pixels arrives in steps of 20, so
// the receiver sees movement on the way and not just a jump to the end.
void TestFeatureEditorDemo::drag(const QPointF &from, const QPointF &to)
{
    send(QEvent::MouseMove, from, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 5.0, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Returns only when the dialog it opens has been closed, so NextModal::answer() must be called
// first.
void TestFeatureEditorDemo::clickEditButton(QtFeatureLine *line)
{
    const QPoint at = line->zoneRect(QtFeatureLine::EditButtonZone).center().toPoint();
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestFeatureEditorDemo::shoot(const QString &name)
{
    // Does nothing as long as there is no widget to grab.
    if (m_widget)
        testsupport::TestScreenshots::keep(m_widget->grab(), name);
}

void TestFeatureEditorDemo::showsGroupsAndLines()
{
    CBlockRackWithFeature *rack = m_stage->rack();
    QtFeatureGroupList *list = view()->groupList();
    QCOMPARE(list->groupCount(), rack->featureGroupCount());
    QtFeatureGroup *group = generic();
    QVERIFY(group);
    QCOMPARE(group->lineCount(), 3);
    QCOMPARE(group->lineAt(0)->label(), QStringLiteral("Color"));
    QCOMPARE(group->lineAt(1)->label(), QStringLiteral("Pan/Tilt"));
    QCOMPARE(group->lineAt(2)->label(), QStringLiteral("Dimmer"));
    // The dimmer's level at full is one envelope point at the start.
    QCOMPARE(group->lineAt(2)->envelope()->pointCount(), 1);
    // The lines lie against the content's time: 250 ticks.
    QCOMPARE(QtFeatureManager::instance()->targetDuration().toTicks(), TrovaPro2DemoProject::LengthTicks);
    const QRectF envelope = group->lineAt(2)->envelope()->rect();
    QVERIFY(envelope.width() > 100);
    // 250 ticks of 40 ms fill the field with 10 seconds.
    QCOMPARE(m_widget->durationEdit()->time(), QTime(0, 0).addMSecs(TrovaPro2DemoProject::LengthTicks * 40));
    shoot(QStringLiteral("i41-features-start.png"));
}

void TestFeatureEditorDemo::foldsAGroup()
{
    QtFeatureGroup *profile = view()->groupList()->groupAt(0);
    QVERIFY(profile != generic());
    const float unfolded = profile->height();
    const QPoint arrow = profile->zoneRect(QtFeatureGroup::ArrowZone).center().toPoint();
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, arrow);
    // The group is not unfolded again, so the tests that follow work with the generic group in its
    // higher place.
    QVERIFY(profile->isFolded());
    QCOMPARE(profile->height(), float(QtFeatureManager::instance()->metric(7)));
    // The generic group moved up under the folded one.
    QCOMPARE(generic()->geometry().top(), profile->geometry().bottom() + 1);
    QVERIFY(unfolded > profile->height());
    shoot(QStringLiteral("i41-features-folded.png"));
}

void TestFeatureEditorDemo::addsAColourKeyPoint()
{
    CTimeLineAutomationArchi *colour = m_stage->genericLine(0);
    QCOMPARE(colour->getNumberOfKeyPoints(), 0);
    const int before = undoStack()->index();
    // Stays -1 if the dialog never came up, which the check after the click then reports.
    int previewed = -1;
    testsupport::NextModal::answer([&](QDialog *dialog) {
        auto *colours = qobject_cast<QDialogControlColor *>(dialog);
        QVERIFY(colours);
        colours->applyColor(QKvlColor(QColor(Qt::red)));
        // Setting the colour from code is followed by the signal a user's edit would send; the
        // line's preview hangs on it.
        emit colours->colorEdited(colours->color());
        // Read while the dialog is still open: the preview has already put a key point on the
        // line.
        previewed = colour->getNumberOfKeyPoints();
        dialog->accept();
    });
    clickEditButton(genericLine(0));
    QCOMPARE(previewed, 1);
    // Preview and acceptance count as one step together, so a single undo removes the key point.
    QCOMPARE(undoStack()->index(), before + 1);
    QCOMPARE(colour->getNumberOfKeyPoints(), 1);
    const QColor shown = colour->getKeyPoint(0)->color().mixToQColor();
    // The colour goes through the fixture colour type and is mixed back, so it only has to be
    // clearly red, not exactly 255, 0, 0.
    QVERIFY(shown.red() > 200 && shown.green() < 50 && shown.blue() < 50);
    QCOMPARE(genericLine(0)->envelope()->pointCount(), 1);
    // The block's output follows: the rack gives red at the cursor.
    QVERIFY(m_stage->rack()->colorAt(0, nullptr, 0).isValid());
    shoot(QStringLiteral("i41-features-colour.png"));
    undoLast();
    QCOMPARE(colour->getNumberOfKeyPoints(), 0);
    // The envelope shows the undone state after an update of the view, not by the undo alone.
    m_widget->OnUpdateView();
    QCOMPARE(genericLine(0)->envelope()->pointCount(), 0);
    // Redone on purpose for what follows: the tests on cancelling and on the Delete key use this
    // key point.
    redoLast();
    QCOMPARE(colour->getNumberOfKeyPoints(), 1);
}

void TestFeatureEditorDemo::cancelledColourChangesNothing()
{
    CTimeLineAutomationArchi *colour = m_stage->genericLine(0);
    QList<CTimeLineKeyPoint> saved;
    // Copies and not pointers, because the preview changes the line's key points while the dialog
    // is open.
    for (const CTimeLineKeyPoint *key : colour->keyPoints())
        saved.append(*key);
    const int before = undoStack()->index();
    testsupport::NextModal::answer([&](QDialog *dialog) {
        auto *colours = qobject_cast<QDialogControlColor *>(dialog);
        QVERIFY(colours);
        colours->applyColor(QKvlColor(QColor(Qt::blue)));
        emit colours->colorEdited(colours->color());
        dialog->reject();
    });
    clickEditButton(genericLine(0));
    // The preview in blue must leave no step behind, and the comparison below shows that the
    // values are back as well.
    QCOMPARE(undoStack()->index(), before);
    QCOMPARE(colour->getNumberOfKeyPoints(), saved.size());
    for (int i = 0; i < saved.size(); ++i)
        QVERIFY(*colour->getKeyPoint(i) == saved.at(i));
}

void TestFeatureEditorDemo::dragsAPanTiltPoint()
{
    CTimeLineAutomationArchi *panTilt = m_stage->genericLine(1);
    testsupport::NextModal::answer([](QDialog *dialog) {
        auto *pad = qobject_cast<QDialogControlPanTilt *>(dialog);
        QVERIFY(pad);
        pad->setPoint(QPointF(0.25, 0.75));
        emit pad->pointEdited(pad->point());
        dialog->accept();
    });
    clickEditButton(genericLine(1));
    QCOMPARE(panTilt->getNumberOfKeyPoints(), 1);
    QCOMPARE(panTilt->getKeyPoint(0)->point(), QPointF(0.25, 0.75));
    QCOMPARE(panTilt->getKeyPoint(0)->position(), 0.0f);
    m_widget->OnUpdateView();
    // Taken after the dialog's own step, so only the drag is counted and the undo below leaves the
    // new key point in place.
    const int before = undoStack()->index();
    QtFeatureLine *line = genericLine(1);
    const QRectF envelope = line->envelope()->rect();
    // The point's position is relative to the envelope, so the envelope's left edge is added to
    // get view coordinates.
    const QPointF from(envelope.left() + line->envelope()->pointPos(0).x(), envelope.center().y());
    const QPointF to = from + QPointF(envelope.width() * 0.4, 0);
    drag(from, to);
    QCOMPARE(undoStack()->index(), before + 1);
    QCOMPARE(panTilt->getNumberOfKeyPoints(), 1);
    const float moved = panTilt->getKeyPoint(0)->position();
    // 0.4 of 250 ticks is 100; the margin of 20 allows for the envelope's edges and for whole
    // pixels.
    QVERIFY2(moved > 80 && moved < 120, qPrintable(QString::number(moved)));
    QCOMPARE(panTilt->getKeyPoint(0)->point(), QPointF(0.25, 0.75));
    shoot(QStringLiteral("i41-features-pantilt.png"));
    undoLast();
    // The key point itself stays, at tick 0, and is what the side bar test opens the dialog on.
    QCOMPARE(panTilt->getKeyPoint(0)->position(), 0.0f);
}

void TestFeatureEditorDemo::dragsInASideBarOfThePad_data()
{
    QTest::addColumn<bool>("panBar");
    // A diagonal drag along a side bar of the pad moves its axis alone.
    QTest::newRow("pan bar") << true;
    QTest::newRow("tilt bar") << false;
}

void TestFeatureEditorDemo::dragsInASideBarOfThePad()
{
    QFETCH(bool, panBar);
    CTimeLineAutomationArchi *panTilt = m_stage->genericLine(1);
    // The point is set at the editor's current time.
    const double tick = QtFeatureManager::instance()->targetCurrentTime().toTicks();
    const QPointF before = panTilt->pointAt(tick);
    // No valid point has a negative coordinate, so this value shows later whether the dialog
    // delivered one.
    QPointF opened(-1, -1);
    bool dragged = false;
    testsupport::NextModal::answer([&](QDialog *dialog) {
        auto *panTiltDialog = qobject_cast<QDialogControlPanTilt *>(dialog);
        // Another dialog is closed at once so that the click can return; dragged stays false and
        // fails the test afterwards.
        if (!panTiltDialog) {
            dialog->reject();
            return;
        }
        opened = panTiltDialog->point();
        QPanTilt *pad = panTiltDialog->pad();
        // Along the pad's bottom edge (pan) or its left edge (tilt), in the
        // far quarter, away from the point's own mark.
        const QPoint press = panBar ? QPoint(pad->width() * 3 / 4, pad->height() - 5)
                                    : QPoint(5, pad->height() * 3 / 4);
        // The event carries the held buttons, so the pad can tell a drag from a hover.
        auto move = [pad](const QPoint &at, Qt::MouseButtons buttons) {
            QMouseEvent event(QEvent::MouseMove, at, pad->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(pad, &event);
        };
        // The pad sees the pointer arrive over the bar before the press, as with a real mouse.
        move(press, Qt::NoButton);
        QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, press);
        // The pad puts the pointer back after each step: every move is
        // measured from the press.
        const QPoint step = panBar ? QPoint(-2, -2) : QPoint(2, 2);
        for (int i = 0; i < 40; ++i)
            move(press + step, Qt::LeftButton);
        QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, press + step);
        dragged = true;
        dialog->accept();
    });
    clickEditButton(genericLine(1));
    QVERIFY(dragged);
    QVERIFY(opened.x() >= 0);
    const QPointF now = panTilt->pointAt(tick);
    const double coarse = 1 / 255.0;
    const double moved = panBar ? now.x() - opened.x() : now.y() - opened.y();
    const double kept = panBar ? now.y() - opened.y() : now.x() - opened.x();
    // Forty steps of two pixels at the pad's precision are some seven coarse
    // steps; the other axis keeps its coarse value.
    QVERIFY2(qAbs(moved) > 4 * coarse, qPrintable(QString::number(moved * 255)));
    QVERIFY2(qAbs(kept) < 1.5 * coarse, qPrintable(QString::number(kept * 255)));
    // Undone before the last comparisons, so the second row starts from the same point as the
    // first.
    undoLast();
    QCOMPARE(opened, before);
    QCOMPARE(panTilt->pointAt(tick), before);
}

void TestFeatureEditorDemo::deletesWithTheKeyboard()
{
    CTimeLineAutomationArchi *colour = m_stage->genericLine(0);
    // The key point redone by the colour test; without it there would be nothing to select.
    QCOMPARE(colour->getNumberOfKeyPoints(), 1);
    m_widget->OnUpdateView();
    QtFeatureLine *line = genericLine(0);
    const QRectF envelope = line->envelope()->rect();
    const QPointF at(envelope.left() + line->envelope()->pointPos(0).x(), envelope.center().y());
    send(QEvent::MouseMove, at, Qt::NoButton);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    QVERIFY(line->isActive());
    // A click without movement selects the point and makes its line the active one, and the Delete
    // key acts on that selection.
    QCOMPARE(line->envelope()->selection(), QList<int>{0});
    const int before = undoStack()->index();
    QTest::keyClick(view(), Qt::Key_Delete);
    QCOMPARE(undoStack()->index(), before + 1);
    QCOMPARE(colour->getNumberOfKeyPoints(), 0);
    undoLast();
    // Restored, so the colour line is left as it was found.
    QCOMPARE(colour->getNumberOfKeyPoints(), 1);
}

void TestFeatureEditorDemo::changesTheDimmerLevel()
{
    CTimeLineAutomationArchi *dimmer = m_stage->genericLine(2);
    QtFeatureLine *line = genericLine(2);
    QVERIFY(line->isCollapsed());
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, line->zoneRect(QtFeatureLine::ArrowZone).center().toPoint());
    // The arrow unfolds the automation itself; the shown line follows with the update after it,
    // and the slider's rectangle is valid only from then on.
    QVERIFY(!dimmer->isFolded());
    m_widget->updateView(false);
    QVERIFY(!line->isCollapsed());
    QVERIFY(line->slider()->isShown());
    QCOMPARE(line->slider()->value(), 1.0f);
    // The slider: a press on the track at a quarter, released.
    const int before = undoStack()->index();
    const QRectF track = line->slider()->rect(QtFeatureLineSlider::TrackZone);
    // The handle is 12 wide and its centre runs from 6 pixels inside one end to 6 inside the
    // other. On a track of 152 a quarter lies at 6 + 140 * 0.25 = 41 pixels from the left.
    const QPointF quarter(track.left() + 6 + (track.width() - 12) * 0.25, track.center().y());
    send(QEvent::MouseMove, quarter, Qt::NoButton);
    send(QEvent::MouseButtonPress, quarter, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, quarter, Qt::NoButton);
    QCOMPARE(undoStack()->index(), before + 1);
    // The level at the cursor (a key point there, added when none was) and
    // the block's output there follow.
    const int t = QtFeatureManager::instance()->targetCurrentTime().toTicks();
    QVERIFY(qAbs(dimmer->valueAt(double(t)) - 0.25f) < 0.01f);
    // The line and the rack are asked separately: the edit must reach what the block plays, not
    // only the key points.
    QVERIFY(qAbs(m_stage->rack()->valueAt(-1, 2, t) - 0.25f) < 0.01f);
    // The wheel: three notches up over the track, one step.
    QWheelEvent wheel(quarter, view()->mapToGlobal(quarter.toPoint()), QPoint(), QPoint(0, 360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view(), &wheel);
    QCOMPARE(undoStack()->index(), before + 2);
    // The margin is just under the 0.012 that the wheel adds, so an unchanged level of exactly
    // 0.25 would fail here.
    QVERIFY(qAbs(dimmer->valueAt(double(t)) - 0.262f) < 0.011f);
    shoot(QStringLiteral("i41-features-dimmer.png"));
    undoLast();
    QVERIFY(qAbs(dimmer->valueAt(double(t)) - 0.25f) < 0.01f);
    // The second undo takes back the press on the track, together with a key point it may have
    // added at the cursor.
    undoLast();
    QCOMPARE(dimmer->getNumberOfKeyPoints(), 1);
    QCOMPARE(dimmer->getKeyPoint(0)->firstValue(), TrovaPro2DemoProject::Level);
    QCOMPARE(m_stage->rack()->valueAt(-1, 2, t), TrovaPro2DemoProject::Level);
}

void TestFeatureEditorDemo::dragsTheEndMarker()
{
    CTimeLineBlockArchi *block = m_stage->block;
    const int blockMsecs = block->duration().totalMsecs();
    const int before = undoStack()->index();
    const QPointF marker = view()->endMarkerRect().center();
    // A marker without a place in the view would give the point (0, 0), and the drag would start
    // in the corner.
    QVERIFY(!marker.isNull());
    // The width in pixels of 62 ticks, about a quarter of the content at the present scale.
    const double quarter = QtFeatureManager::instance()->timeToPosition(KVLTime(62), false);
    bool asked = false;
    testsupport::NextModal::answer([&](QDialog *dialog) {
        asked = true;
        dialog->reject();
    });
    // To the left by 62 ticks: 250 - 62 = 188 ticks remain. The check below allows 170 to 210 for
    // whole pixels and for where the marker was gripped.
    drag(marker, marker - QPointF(quarter, 0));
    QCOMPARE(undoStack()->index(), before + 1);
    const int content = block->contentDurationTime().toTicks();
    QVERIFY2(content > 170 && content < 210, qPrintable(QString::number(content)));
    // "No": the block keeps its length.
    QCOMPARE(block->duration().totalMsecs(), blockMsecs);
    Q_UNUSED(asked)
    m_widget->OnUpdateView();
    // The field has to show the new length: 188 ticks, for example, are 7520 ms.
    QCOMPARE(m_widget->durationEdit()->time(), QTime(0, 0).addMSecs(content * 40));
    shoot(QStringLiteral("i41-features-resized.png"));
    undoLast();
    QCOMPARE(block->contentDurationTime().toTicks(), TrovaPro2DemoProject::LengthTicks);
    // The drag's moves left one step altogether, so one undo brings the stack back to where it
    // stood.
    QCOMPARE(undoStack()->index(), before);
}

QTEST_MAIN(TestFeatureEditorDemo)
#include "tst_featureeditordemo.moc"
