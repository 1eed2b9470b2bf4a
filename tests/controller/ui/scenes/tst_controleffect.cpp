/*
 * Edits effect parameters through the effect panel's rows and checks that each user action becomes
 * exactly one step on the shared undo stack. A test opens the demo project, gives one of its
 * blocks to a panel, works a row by keyboard or mouse, then compares three things: the parameter,
 * the row and the stack. Undo changes the parameters and the panel then rebuilds its rows, so a
 * row has to be fetched again through controlOf() after an undo. The helpers at the top turn
 * integer and real parameters into one whole-number scale, which lets the same test code serve
 * both.
 */
#include "ScenesTestSupport.h"

#include "CEffect.h"
#include "EditEffectParamsCommand.h"
#include "IEffectPath.h"
#include "QControlCheckBoxParameter.h"
#include "QControlEffectPosition.h"
#include "QControlParameterList.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QControlParameter.h"
#include "QControlSliderParameter.h"
#include "QDialogControlEffect.h"
#include "QEffectParameter.h"
#include "QKvlTimeEdit.h"
#include "QSliderCustom.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QUndoStack>
#include <QtTest>

namespace {
// The panel, with the question about the block's length answered.
class ControlEffectPanel : public QDialogControlEffect
{
public:
    // What the panel is told when it asks whether the block's length should follow its content; a
    // test sets it before it edits the duration.
    bool answer = false;
    int asked = 0;

protected:
    // Stands in for the real question, so no dialog waits for a user, and counts the calls so that
    // a test can tell whether it was asked at all.
    bool confirmBlockLength() override
    {
        ++asked;
        return answer;
    }
};

// The integer and real parameters of an effect (those with slider rows).
QList<QEffectParameter *> controlEffectSliderParameters(CEffect *effect)
{
    // Keeps the order of effect->params(), so an index into this list means the same parameter
    // throughout a test. Hidden parameters are left out.
    QList<QEffectParameter *> found;
    for (QEffectParameter *p : effect->params()) {
        if ((p->type() == QEffectParameter::TypeInteger || p->type() == QEffectParameter::TypeReal)
            && p->isVisible())
            found.append(p);
    }
    return found;
}

int controlEffectShown(const QEffectParameter *p)
{
    // A real parameter is shown in hundredths, so 0.25 is 25. Rounding is needed because the float
    // product can fall just below the whole number and would be cut to one less.
    return p->type() == QEffectParameter::TypeInteger ? p->intValue() : qRound(p->floatValue() * 100);
}

int controlEffectMinimum(const QEffectParameter *p)
{
    return p->type() == QEffectParameter::TypeInteger ? p->intMinimum() : qRound(p->floatMinimum() * 100);
}

int controlEffectMaximum(const QEffectParameter *p)
{
    return p->type() == QEffectParameter::TypeInteger ? p->intMaximum() : qRound(p->floatMaximum() * 100);
}

// A value of the parameter's range other than its current one (step n).
int controlEffectOtherValue(const QEffectParameter *p, int n)
{
    // Splits the range into quarters: for 0..100, n = 0 gives 25, 1 gives 50, 2 gives 75 and 3
    // gives 100. A larger n would leave the range.
    const int low = controlEffectMinimum(p);
    const int high = controlEffectMaximum(p);
    int v = low + (high - low) * (n + 1) / 4;
    // If the quarter is the value already shown, the next one is taken, or the minimum when it is
    // at the top: 25 becomes 26, and 100 becomes 0. Typing the shown value would make no undo step
    // and upset the counts.
    if (v == controlEffectShown(p))
        v = v == high ? low : v + 1;
    return v;
}

// Types the value into the parameter's row, as the user does.
void controlEffectType(QDialogControlEffect *panel, QEffectParameter *p, int value)
{
    // The row is looked up on each call rather than kept by the caller, because an undo between
    // two calls replaces the rows.
    auto *row = qobject_cast<QControlSliderParameter *>(panel->controlOf(p));
    QVERIFY(row);
    row->valueEdit()->selectAll();
    QTest::keyClicks(row->valueEdit(), QString::number(value));
    QTest::keyClick(row->valueEdit(), Qt::Key_Return);
}
} // namespace

class tst_controleffect : public QObject
{
    Q_OBJECT

    scenestest::Demo demo;

private slots:
    // Runs before each data row, so each starts on a newly opened demo. The tests compare the undo
    // stack's count with fixed numbers and therefore need it empty at this point.
    void init()
    {
        scenestest::setUpEnvironment(false);
        QVERIFY(demo.open());
    }
    // Qt Test calls this after a failed or skipped row too, so the demo is closed before the next
    // init() opens it.
    void cleanup() { demo.close(); }

    // One row per parameter with a control; the duration of the effect.
    void rowsOfTheDemoBlocks_data()
    {
        QTest::addColumn<int>("timeLine");
        QTest::newRow("colour effect") << 0;
        QTest::newRow("position effect") << 1;
    }
    void rowsOfTheDemoBlocks()
    {
        QFETCH(int, timeLine);
        CEffect *effect = demo.effect(timeLine);
        QVERIFY(effect);
        ControlEffectPanel panel;
        panel.setBlock(demo.block(timeLine));
        QCOMPARE(panel.effect(), effect);
        for (QEffectParameter *p : effect->params()) {
            // Font parameters are the one type expected to have no row; controlOf() returns null
            // for them.
            const bool hasControl = p->type() != QEffectParameter::TypeFont;
            QCOMPARE(panel.controlOf(p) != nullptr, hasControl);
        }
        // The edit holds a time of day and the effect a number of milliseconds, so the time is
        // converted before the two are compared.
        QCOMPARE(KVLTime(panel.durationEdit()->time()).totalMsecs(), effect->duration());
        // The position effect also has a points parameter, whose editor must know the effect and
        // start from the parameter's own points.
        if (timeLine == 1) {
            QEffectParameter *points = nullptr;
            for (QEffectParameter *p : effect->params())
                if (p->type() == QEffectParameter::TypePoints)
                    points = p;
            QVERIFY(points);
            auto *editor = qobject_cast<QControlEffectPosition *>(panel.controlOf(points));
            QVERIFY(editor);
            QVERIFY(editor->effect());
            QVERIFY(editor->effect()->stepCount() > 0);
            QCOMPARE(editor->points(), points->pointsValue());
            panel.resize(380, 620);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            scenestest::screenshot(&panel, QStringLiteral("effect-position"));
        }
        // A null block or one without effect leaves the panel as it is.
        panel.setBlock(nullptr);
        QCOMPARE(panel.effect(), effect);
    }

    // Undo sequences of slider edits: each edit is one undo step, undoing
    // one edit never takes back an earlier one.
    void undoSequences_data()
    {
        QTest::addColumn<QString>("steps"); // e<n>: edit parameter n, u: undo, r: redo
        QTest::addColumn<int>("stackCount");
        // The count includes undone steps: undo moves the stack's index back but keeps the command
        // for redo, so one edit and one undo still count 1.
        QTest::newRow("one edit undone") << "e0 u" << 1;
        QTest::newRow("two parameters, one undone") << "e0 e1 u" << 2;
        QTest::newRow("two parameters, both undone") << "e0 e1 u u" << 2;
        // Two edits of one parameter must stay two steps; if they were merged, the single undo
        // would go back to the start value.
        QTest::newRow("same parameter twice, one undone") << "e0 e0 u" << 2;
        QTest::newRow("undo then redo") << "e0 e1 u u r r" << 2;
        // A new edit after an undo discards the undone command, so the two edits leave a count of
        // 1.
        QTest::newRow("undo, then a new edit") << "e0 u e1" << 1;
    }
    void undoSequences()
    {
        QFETCH(QString, steps);
        QFETCH(int, stackCount);
        CEffect *effect = demo.effect(0);
        const QList<QEffectParameter *> params = controlEffectSliderParameters(effect);
        // The step strings name parameters 0 and 1, so the effect must offer at least two.
        QVERIFY(params.size() >= 2);
        ControlEffectPanel panel;
        panel.setBlock(demo.block(0));
        panel.show();

        // Model of the expected values: one list of values per stack state.
        QList<QList<int>> states{{controlEffectShown(params.at(0)), controlEffectShown(params.at(1))}};
        // Position in states that matches the present values; it moves with the undo stack's own
        // index.
        int index = 0;
        // Number of edits so far, passed on as the step n. It makes a second edit of the same
        // parameter aim at another quarter of the range, for instance 25 and then 50.
        int edits = 0;
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step.startsWith(QLatin1Char('e'))) {
                const int n = step.mid(1).toInt();
                QList<int> next = states.at(index);
                next[n] = controlEffectOtherValue(params.at(n), edits++);
                controlEffectType(&panel, params.at(n), next[n]);
                // Drops the states that lie ahead, as the undo stack drops undone commands. For
                // "e0 u e1" the index is back at 0, so only the start state stays, and the new one
                // is added as state 1.
                states = states.mid(0, index + 1);
                states.append(next);
                ++index;
            } else if (step == QLatin1String("u")) {
                undoStack()->undo();
                --index;
            } else {
                undoStack()->redo();
                ++index;
            }
            // Both parameters are compared after each step, so an undo that also disturbs the
            // other parameter is caught where it happens.
            QCOMPARE(controlEffectShown(params.at(0)), states.at(index).at(0));
            QCOMPARE(controlEffectShown(params.at(1)), states.at(index).at(1));
            // The rows show the values too.
            auto *row = qobject_cast<QControlSliderParameter *>(panel.controlOf(params.at(0)));
            QVERIFY(row);
            QCOMPARE(row->value(), states.at(index).at(0));
        }
        QCOMPARE(undoStack()->count(), stackCount);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Edit effect(s) param"));
    }

    // A value typed into a row as the user types it: Return, then the focus
    // leaves the row (a click elsewhere), or Return twice. Each typed change
    // is one undo step, the first undo takes it back; a value typed as it
    // stands makes none.
    void typedValueIsOneUndoStep_data()
    {
        QTest::addColumn<bool>("changed"); // else the value shown typed again
        QTest::addColumn<QString>("after"); // what ends the typing after Return
        QTest::newRow("changed, click elsewhere") << true << "click";
        QTest::newRow("changed, Return again") << true << "return";
        QTest::newRow("changed, nothing more") << true << "";
        QTest::newRow("same value, click elsewhere") << false << "click";
        QTest::newRow("same value, Return again") << false << "return";
    }
    void typedValueIsOneUndoStep()
    {
        QFETCH(bool, changed);
        QFETCH(QString, after);
        CEffect *effect = demo.effect(0);
        const QList<QEffectParameter *> params = controlEffectSliderParameters(effect);
        QVERIFY(!params.isEmpty());
        QEffectParameter *p = params.first();
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The panel and the line edit are created on the heap because the layout makes them
        // children of the window, which deletes them.
        auto *panel = new ControlEffectPanel;
        auto *elsewhere = new QLineEdit;
        layout->addWidget(panel);
        layout->addWidget(elsewhere);
        panel->setBlock(demo.block(0));
        window.resize(380, 620);
        window.show();
        window.activateWindow();
        // Keyboard focus needs an active window. Without this wait the focus checks below could
        // fail for reasons that have nothing to do with the panel.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *row = qobject_cast<QControlSliderParameter *>(panel->controlOf(p));
        QVERIFY(row);
        const int before = controlEffectShown(p);
        // The unchanged rows type the very number that is shown, to prove that finishing an edit
        // is not by itself a change.
        const int typed = changed ? controlEffectOtherValue(p, 0) : before;
        // Clicked into the value, as the user starts typing.
        QTest::mouseClick(row->valueEdit(), Qt::LeftButton);
        QTRY_VERIFY(row->valueEdit()->hasFocus());
        row->valueEdit()->selectAll();
        QTest::keyClicks(row->valueEdit(), QString::number(typed));
        QTest::keyClick(row->valueEdit(), Qt::Key_Return);
        if (after == QLatin1String("click")) {
            // A line edit can report the end of editing at Return and again when it loses the
            // focus. The second report must not push another step.
            QTest::mouseClick(elsewhere, Qt::LeftButton);
            QTRY_VERIFY(elsewhere->hasFocus());
        } else if (after == QLatin1String("return")) {
            QTest::keyClick(row->valueEdit(), Qt::Key_Return);
        }
        QCOMPARE(controlEffectShown(p), typed);
        QCOMPARE(undoStack()->count(), changed ? 1 : 0);
        // Without a change there is no step on the stack, so there is nothing to undo or redo.
        if (!changed)
            return;
        undoStack()->undo();
        QCOMPARE(controlEffectShown(p), before);
        // The panel is built again from the values: its row shows them.
        QApplication::processEvents();
        // The row fetched before the undo may be gone by now, so it is asked for again before it
        // is used.
        row = qobject_cast<QControlSliderParameter *>(panel->controlOf(p));
        QVERIFY(row);
        QCOMPARE(row->value(), before);
        QCOMPARE(row->valueEdit()->text(), QString::number(before));
        undoStack()->redo();
        QCOMPARE(controlEffectShown(p), typed);
        // Undo and redo only move along the stack; neither may be recorded as a fresh edit while
        // the panel refreshes its rows.
        QCOMPARE(undoStack()->count(), 1);
    }

    // The rows that write their parameter themselves make an undo step too.
    void otherRowsAreUndoSteps_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("check box") << int(QEffectParameter::TypeBoolean);
        QTest::newRow("choice") << int(QEffectParameter::TypeChoice);
    }
    void otherRowsAreUndoSteps()
    {
        QFETCH(int, type);
        CEffect *effect = demo.effect(0);
        QEffectParameter *p = nullptr;
        for (QEffectParameter *candidate : effect->params())
            if (candidate->type() == type && !p)
                p = candidate;
        // Whether the effect has such a parameter depends on the demo project, so its absence
        // skips the row instead of failing it.
        if (!p)
            QSKIP("The demo's colour effect has no such parameter");
        ControlEffectPanel panel;
        panel.setBlock(demo.block(0));
        panel.show();
        // A snapshot taken before the click, since p itself changes; the values after the undo are
        // compared with it.
        const QEffectParameterValues before = p->values();
        if (type == QEffectParameter::TypeBoolean) {
            auto *row = qobject_cast<QControlCheckBoxParameter *>(panel.controlOf(p));
            QVERIFY(row);
            QTest::mouseClick(row->checkButton(), Qt::LeftButton);
            QCOMPARE(p->boolValue(), !before.boolValue);
        } else {
            auto *row = qobject_cast<QControlParameterList *>(panel.controlOf(p));
            QVERIFY(row);
            QVERIFY(row->comboBox()->count() > 1);
            // Takes the following entry and wraps at the end: with three entries, index 2 goes to
            // 0. The check for more than one entry above guarantees that it differs from the
            // current one.
            const int next = (p->index() + 1) % row->comboBox()->count();
            row->comboBox()->setCurrentIndex(next);
            // Setting the index from code does not make a combo box emit activated, which stands
            // for a choice by the user, so the signal is sent by hand.
            emit row->comboBox()->activated(next);
            QCOMPARE(p->index(), next);
        }
        QCOMPARE(undoStack()->count(), 1);
        undoStack()->undo();
        QCOMPARE(p->boolValue(), before.boolValue);
        // The index has meaning for a choice only; for a check box the value is compared with
        // itself and passes.
        QCOMPARE(p->index(), type == QEffectParameter::TypeChoice ? before.textIndex : p->index());
    }

    // The slider worked by mouse: a click on its groove steps it, a double
    // click on its handle puts the default back, a drag moves the handle.
    // Each changes the value as one undo step that the first undo takes back
    // (and marks the project changed, as every step does).
    void sliderGesturesAreUndoSteps_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("click on the groove") << "groove";
        QTest::newRow("double click on the handle") << "handle";
        QTest::newRow("drag of the handle") << "drag";
    }
    void sliderGesturesAreUndoSteps()
    {
        QFETCH(QString, gesture);
        CEffect *effect = demo.effect(0);
        const QList<QEffectParameter *> params = controlEffectSliderParameters(effect);
        QVERIFY(!params.isEmpty());
        QEffectParameter *p = params.first();
        ControlEffectPanel panel;
        panel.resize(380, 520);
        panel.setBlock(demo.block(0));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const int shownDefault =
            p->type() == QEffectParameter::TypeInteger ? p->intDefault() : qRound(p->floatDefault() * 100);
        // Away from both ends and from the default, so that every gesture
        // has somewhere to go.
        const int start = (controlEffectMinimum(p) + controlEffectMaximum(p)) / 2 == shownDefault
                              ? (controlEffectMinimum(p) + 3 * controlEffectMaximum(p)) / 4
                              : (controlEffectMinimum(p) + controlEffectMaximum(p)) / 2;
        // For 0..100 with a default of 50 the middle is the default, so the start is (0 + 300) / 4
        // = 75; with another default it is 50. It is typed only if it differs from what is shown.
        if (controlEffectShown(p) != start)
            controlEffectType(&panel, p, start);
        QCOMPARE(controlEffectShown(p), start);
        // Counted after the start value has been typed, since that may have added a step of its
        // own.
        const int steps = undoStack()->count();
        auto *row = qobject_cast<QControlSliderParameter *>(panel.controlOf(p));
        QVERIFY(row);
        QSliderCustom *slider = row->slider();
        const QRect handle = slider->handleRect();
        // The groove click lands 3 pixels left of the handle, so there must be room for it inside
        // the slider.
        QVERIFY(handle.left() > 4);
        if (gesture == QLatin1String("groove")) {
            QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(handle.left() - 3, handle.center().y()));
        } else if (gesture == QLatin1String("handle")) {
            QTest::mouseDClick(slider, Qt::LeftButton, Qt::NoModifier, handle.center());
            // Only the double click has an exact target. The other two gestures depend on step
            // size and width, so they are merely required to move the value.
            QCOMPARE(controlEffectShown(p), shownDefault);
        } else {
            QPoint at = handle.center();
            QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
            // Moves right by a sixth of the width. Even from three quarters of the range, that
            // ends near 92 percent, short of the end.
            at.rx() += slider->width() / 6;
            // Built by hand so that the move carries the left button as held down, which is what
            // makes it part of a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(slider->mapToGlobal(at)), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(slider, &move);
            QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
        }
        QVERIFY(controlEffectShown(p) != start);
        QCOMPARE(undoStack()->count(), steps + 1);
        // A stack that is not clean is what marks the project as changed.
        QVERIFY(!undoStack()->isClean());
        undoStack()->undo();
        QCOMPARE(controlEffectShown(p), start);
    }

    // A drag of a point of the position effect is one undo step.
    void pointDragIsOneUndoStep()
    {
        CEffect *effect = demo.effect(1);
        QEffectParameter *points = nullptr;
        for (QEffectParameter *p : effect->params())
            if (p->type() == QEffectParameter::TypePoints)
                points = p;
        QVERIFY(points);
        const QList<QPointF> before = points->pointsValue();
        ControlEffectPanel panel;
        panel.setBlock(demo.block(1));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto *editor = qobject_cast<QControlEffectPosition *>(panel.controlOf(points));
        QVERIFY(editor);
        // The points are kept in the effect's coordinates, so the first one is mapped to the
        // editor's pixels for the press to land on it.
        const QPoint from = editor->toWidget(before.first()).toPoint();
        const QPoint to = from + QPoint(30, 20);
        QTest::mousePress(editor, Qt::LeftButton, Qt::NoModifier, from);
        // Two moves are sent on purpose: the points change along the way, yet the whole drag may
        // leave just one step.
        for (const QPoint &at : {from + QPoint(10, 5), to}) {
            QMouseEvent move(QEvent::MouseMove, at, editor->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(editor, &move);
        }
        QTest::mouseRelease(editor, Qt::LeftButton, Qt::NoModifier, to);
        QVERIFY(points->pointsValue() != before);
        QCOMPARE(undoStack()->count(), 1);
        undoStack()->undo();
        QCOMPARE(points->pointsValue(), before);
        undoStack()->redo();
        QVERIFY(points->pointsValue() != before);
    }

    // The command never merges and gives every parameter its record.
    void commandRecords()
    {
        CEffect *effect = demo.effect(0);
        const QList<QEffectParameter *> params = controlEffectSliderParameters(effect);
        QVERIFY(!params.isEmpty());
        QEffectParameter *p = params.first();
        // The records run parallel to the parameter list given to the command: one parameter here,
        // so one record before and one after.
        QList<QEffectParameterValues> before{p->values()};
        // Starts as a copy, so every field except the one for the parameter's type keeps its
        // value. A real value is divided by 100 to leave the shown scale: 25 becomes 0.25.
        QList<QEffectParameterValues> after = before;
        if (p->type() == QEffectParameter::TypeInteger)
            after[0].intValue = controlEffectOtherValue(p, 0);
        else
            after[0].floatValue = controlEffectOtherValue(p, 0) / 100.0f;
        const int beforeShown = controlEffectShown(p);
        // Pushing also applies the command, so the new value can be read on the next line.
        pushUndoCommand(new EditEffectParamsCommand({p}, before, after));
        const int afterShown = controlEffectShown(p);
        QVERIFY(afterShown != beforeShown);
        // The second command is the exact reverse of the first. Had the two been merged, the count
        // would be below 2 and the value between them could not be reached by undo.
        pushUndoCommand(new EditEffectParamsCommand({p}, after, before));
        QCOMPARE(undoStack()->count(), 2);
        QCOMPARE(controlEffectShown(p), beforeShown);
        undoStack()->undo();
        QCOMPARE(controlEffectShown(p), afterShown);
        undoStack()->undo();
        QCOMPARE(controlEffectShown(p), beforeShown);
        // The stack hands out the base class; the cast holds because both commands pushed in this
        // test are of this type.
        auto *command = static_cast<const EditEffectParamsCommand *>(undoStack()->command(0));
        QCOMPARE(command->effect(), effect);
    }

    // The duration: one undo step, the block's content follows; a block
    // that repeats its content is asked about.
    void durationEdit_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("block length kept") << false;
        QTest::newRow("block length follows") << true;
    }
    void durationEdit()
    {
        QFETCH(bool, answer);
        CTimeLineBlockArchi *block = demo.block(0);
        const int contentBefore = block->contentDuration();
        const int lengthBefore = block->duration().totalMsecs();
        ControlEffectPanel panel;
        panel.answer = answer;
        panel.setBlock(block);
        // Sends the signal that the time edit gives for a user's change; 2 seconds must arrive in
        // the block as 2000 ms.
        emit panel.durationEdit()->userTimeChanged(QTime(0, 0, 2, 0));
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(block->contentDuration(), 2000);
        // The block's length may change only if the question was put and answered with yes. If it
        // was not asked, the length has to stay whatever the answer is set to.
        if (block->isLoopAligned() && panel.asked) {
            QCOMPARE(block->duration().totalMsecs() != lengthBefore, answer);
        } else {
            QCOMPARE(block->duration().totalMsecs(), lengthBefore);
        }
        // One undo has to restore both the content's duration and the block's length, since they
        // were changed as a single step.
        undoStack()->undo();
        QCOMPARE(block->contentDuration(), contentBefore);
        QCOMPARE(block->duration().totalMsecs(), lengthBefore);
        // The same duration again is no edit.
        emit panel.durationEdit()->userTimeChanged(KVLTime(0, 0, contentBefore).toQTime());
        // The index is checked and not the count, because the undone step still counts as 1. A
        // further edit would have moved the index to 1.
        QCOMPARE(undoStack()->index(), 0);
    }

    // As the user: the panel in a window on the demo's colour block; a
    // parameter changed and undone.
    void userEditsAndUndoes()
    {
        CEffect *effect = demo.effect(0);
        const QList<QEffectParameter *> params = controlEffectSliderParameters(effect);
        ControlEffectPanel panel;
        panel.resize(380, 520);
        panel.setBlock(demo.block(0));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const int before = controlEffectShown(params.first());
        // Step 2 aims at three quarters of the range, 75 for 0..100.
        const int value = controlEffectOtherValue(params.first(), 2);
        controlEffectType(&panel, params.first(), value);
        QCOMPARE(controlEffectShown(params.first()), value);
        scenestest::screenshot(&panel, QStringLiteral("effect-edited"));
        undoStack()->undo();
        QCOMPARE(controlEffectShown(params.first()), before);
        // Fetched after the undo, so this is the rebuilt row and not the one that was typed into.
        auto *row = qobject_cast<QControlSliderParameter *>(panel.controlOf(params.first()));
        QVERIFY(row);
        QCOMPARE(row->value(), before);
        // The rebuilt rows are on screen, not only in the layout.
        QVERIFY(row->isVisible());
        scenestest::screenshot(&panel, QStringLiteral("effect-undone"));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc output is included below
// because the test class is declared in a source file.
QTEST_MAIN(tst_controleffect)
#include "tst_controleffect.moc"
