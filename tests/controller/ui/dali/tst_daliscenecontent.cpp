// The DALI scene editor and its block list: the cells, the selection and
// the dock, the tool bar, drops of the palette and of the list's own rows
// (one undo step each, undo giving the scene back), and playing.

#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CSceneArchi.h"
#include "CTimeLineBlockArchi.h"
#include "DaliEditorsTestSupport.h"
#include "KvlUndoStack.h"
#include "QDaliPropertiesWidget.h"
#include "QDaliSceneContentModel.h"
#include "QDaliSceneContentTableView.h"
#include "QDaliWidget.h"
#include "QFixtureView.h"
#include "QWidgetFixtureList.h"
#include "QWidgetPropertiesFixture.h"
#include "QWidgetPropertiesBlock.h"
#include "QKvlComboBox.h"
#include "QImageButton.h"
#include "QTimerLocker.h"
#include "QtKvlGearwick.h"
#include "sDaliTarget.h"

#include <QAction>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <QMimeData>
#include <QUndoStack>
#include <QtTest>

namespace {

// The list as a test drives it: drags come from where the test says.
class SourcedContentList : public QDaliSceneContentTableView
{
public:
    using QDaliSceneContentTableView::QDaliSceneContentTableView;
    // Handed back by dropSource(): the list itself stands for a drag of its own rows, another
    // widget for a foreign list, null for a drag with no source in this program.
    QObject *source = nullptr;
    // Calls the protected handler directly, so no drag has to be running and the list need not be
    // on screen. The answer is kept in `accepted`, because the event dies with this call.
    void enter(QMimeData *data, const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QDragEnterEvent event(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
        dragEnterEvent(&event);
        accepted = event.isAccepted();
    }
    // Leaves `accepted` alone, which therefore still tells how the last enter() ended. What a move
    // changes is read from the list, as with dragMode().
    void move(QMimeData *data, const QPoint &pos, Qt::KeyboardModifiers modifiers)
    {
        QDragMoveEvent event(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
        dragMoveEvent(&event);
    }
    // Does not run the enter step: a test calls enter() first with the same data, since that is
    // where the list takes note of the dragged rows or of the new action's template.
    void drop(QMimeData *data, const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QDropEvent event(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
        dropEvent(&event);
    }
    void leave()
    {
        QDragLeaveEvent event;
        dragLeaveEvent(&event);
    }
    // Holds the result of the latest enter() only; each call overwrites it, so check it before the
    // next one.
    bool accepted = false;

protected:
    // An event built by hand has no running drag behind it and its own source() would be null, so
    // the list asks this hook and the test decides the answer.
    QObject *dropSource(const QDropEvent *) const override { return source; }
};

// Names in the order of daliBlocks(), which makes one comparison check order, count and duplicates
// together.
QStringList sceneNames(const CSceneArchi *scene)
{
    QStringList names;
    // Held until the function returns, so that the blocks are listed and read under one and the
    // same lock.
    QTimerLocker lock(QStringLiteral("dali content test"));
    for (CTimeLineBlockArchi *block : scene->daliBlocks())
        names << block->name();
    return names;
}

// A fingerprint of the scene for comparing before an edit and after its undo: one line per block,
// the name, a bar and the XML of its rack. Block order counts too. Other properties of the block
// are covered only as far as the rack's XML holds them.
QByteArray sceneXml(CSceneArchi *scene)
{
    QByteArray bytes;
    QTimerLocker lock(QStringLiteral("dali content test"));
    for (CTimeLineBlockArchi *block : scene->daliBlocks())
        bytes += block->name().toUtf8() + '|' + dalitest::rackXml(dalitest::daliRack(block)) + '\n';
    return bytes;
}

// Builds what a palette tile carries: id and type as decimal text (-10 becomes "-10"), the name as
// UTF-8. The caller owns the result and must keep it alive until the last event that uses it.
QMimeData *paletteData(int id, int type, const QString &name)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("EffectID"), QByteArray::number(id));
    data->setData(QStringLiteral("EffectType"), QByteArray::number(type));
    data->setData(QStringLiteral("EffectName"), name.toUtf8());
    return data;
}

} // namespace

// Each test, and each row of a data-driven one, gets a window of its own from init() and loses it
// in cleanup(). The tests count on the sequence starting with three blocks in this order: On,
// Dimmer, Color. New tests can use the same rows without tidying up after others.
class TestDaliSceneContent : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cellsOfTheBlocks();
    void onlyDaliScenesAreShown();
    void selectingShowsTheBlockInTheDock();
    void refreshKeepsTheSelectedRow();
    void addDuplicateDelete();
    void deleteSelectsTheNext();
    void paletteDropAddsANamedAction_data();
    void paletteDropAddsANamedAction();
    void undoAndRedoShowTheChosenRow();
    void rowDragsAreOneStep_data();
    void rowDragsAreOneStep();
    void foreignDragsAreRefused();
    void leavingForgetsTheDraggedRows();
    void playStartsFromZero();
    void deleteKeyIsReported();
    void projectGoingEmptiesTheList();
    void gearAndGroupEditsReachTheList_data();
    void gearAndGroupEditsReachTheList();

private:
    // Null between tests. Block pointers taken from it must not be kept beyond cleanup().
    std::unique_ptr<dalitest::DaliWindow> w;
};

void TestDaliSceneContent::init()
{
    w.reset(new dalitest::DaliWindow);
    // A failure here makes QtTest skip the test function, so no test runs on a half-built window.
    QVERIFY(w->setUp());
    // Puts the sequence in the editor; the tests read its rows straight away.
    w->openSequence();
}

void TestDaliSceneContent::cleanup()
{
    // Also takes along a list that a test gave the editor as parent and did not reach to delete: a
    // failed check returns from the test at once.
    w.reset();
}

void TestDaliSceneContent::cellsOfTheBlocks()
{
    // Fetched once because nothing below refreshes the list. After a refresh the pointer would
    // have to be fetched again, as the list then has a new model.
    QDaliSceneContentModel *model = w->editor->contentList()->contentModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("On"));
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Dimmer"));
    // The blank at the end belongs to the cell's text; the expected strings for this column all
    // carry it.
    QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("Group: DALI LEDs "));
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Broadcast (Bus 1) "));
    CBlockRackWithDALI *rack = dalitest::daliRack(w->block(1));
    // Compared with the summary made from the block's own commands, so this checks that the cell
    // shows the right block's commands, not how the summary is worded.
    QCOMPARE(model->index(1, 3).data().toString(), daliCommandManager()->commandsSummary(rack->action()->commands()));
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    // Selected rows: name and target in the semi-bold font.
    w->editor->contentList()->selectRows({1});
    // Row 1 is selected and row 0 is not, so the two fonts differ only through the selection.
    // Weights are compared with each other, which keeps the test free of a particular font.
    const QFont bold = model->index(1, 0).data(Qt::FontRole).value<QFont>();
    const QFont plain = model->index(0, 0).data(Qt::FontRole).value<QFont>();
    QVERIFY(bold.weight() > plain.weight());
    QCOMPARE(model->index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    dalitest::shot(w->window, QStringLiteral("dali-scene-editor.png"));
}

void TestDaliSceneContent::onlyDaliScenesAreShown()
{
    // The editor does not take this scene: it drops the sequence it was showing and is left with
    // none, rather than keeping the old one.
    w->editor->setScene(TrovaPro2DemoProject::daliScene(w->project));
    QCOMPARE(w->editor->scene(), nullptr);
    // Refreshes the view before the button and the rows are read, so that they reflect the editor
    // without a scene.
    w->editor->OnUpdateView();
    QVERIFY(!w->editor->playButton()->isEnabled());
    QCOMPARE(w->editor->contentList()->contentModel()->rowCount(), 0);
    // Opening the sequence again must bring the button back, which shows that the refusal leaves
    // no lasting state in the editor.
    w->openSequence();
    QVERIFY(w->editor->playButton()->isEnabled());
}

void TestDaliSceneContent::selectingShowsTheBlockInTheDock()
{
    // No call is made to the dock here: the selection alone has to carry the block to it, and the
    // panel must edit that same block's rack.
    w->editor->contentList()->selectRows({2});
    QCOMPARE(w->dock->shownBlock(), w->block(2));
    QCOMPARE(w->dock->editingMode(), int(QWidgetPropertiesView::DaliMode));
    QVERIFY(w->dock->daliPanel()->isVisible());
    QCOMPARE(w->dock->daliPanel()->rack(), dalitest::daliRack(w->block(2)));
    QCOMPARE(w->dock->tabBar()->tabText(1), QStringLiteral("Dali commands"));
}

void TestDaliSceneContent::refreshKeepsTheSelectedRow()
{
    QDaliSceneContentTableView *list = w->editor->contentList();
    list->selectRows({1});
    w->editor->OnUpdateView();
    // Compares blocks and not row numbers: the refresh replaces the model, so the selection has to
    // be found again from the block.
    QCOMPARE(list->selectedBlocks(), QList<CTimeLineBlockArchi *>{w->block(1)});
}

void TestDaliSceneContent::addDuplicateDelete()
{
    // Taken before the first edit and used for both undos below, so the second part also proves
    // that the first left nothing behind.
    const QByteArray before = sceneXml(w->sequence);
    w->editor->addAction()->trigger();
    QCOMPARE(w->blockCount(), 4);
    // The new block goes after the last one, hence row 3 of four.
    CTimeLineBlockArchi *added = w->block(3);
    QCOMPARE(added->name(), QStringLiteral("New Dali action"));
    QCOMPARE(added->duration().toTicks(), 1);
    QCOMPARE(dalitest::daliRack(added)->action()->presetType(), -1);
    QCOMPARE(dalitest::daliRack(added)->action()->commandCount(), 0);
    // The new block alone is selected, ready to be edited.
    QCOMPARE(w->editor->contentList()->selectedBlocks(), QList<CTimeLineBlockArchi *>{added});
    QCOMPARE(undoStack()->count(), 1);
    undoLast();
    QCOMPARE(sceneXml(w->sequence), before);

    // Two rows with a gap between them: the copies go to the end in their scene order, On then
    // Color, and do not land beside their originals.
    w->editor->contentList()->selectRows({0, 2});
    w->editor->duplicateAction()->trigger();
    QCOMPARE(sceneNames(w->sequence), (QStringList{"On", "Dimmer", "Color", "On", "Color"}));
    QCOMPARE(w->editor->contentList()->selectedBlocks().size(), 2);
    // Still 1 and not 2: the undone add was waiting for redo, and pushing a new command onto a
    // QUndoStack drops such commands. Two copies made by one trigger are one step.
    QCOMPARE(undoStack()->count(), 1);
    undoLast();
    QCOMPARE(sceneXml(w->sequence), before);
}

void TestDaliSceneContent::deleteSelectsTheNext()
{
    const QByteArray before = sceneXml(w->sequence);
    // Row 1 of On, Dimmer, Color goes; Color moves up into row 1 and becomes the selected block.
    w->editor->contentList()->selectRows({1});
    w->editor->deleteAction()->trigger();
    QCOMPARE(sceneNames(w->sequence), (QStringList{"On", "Color"}));
    QCOMPARE(w->editor->contentList()->selectedBlocks(), QList<CTimeLineBlockArchi *>{w->block(1)});
    // Now row 1 is the last row. With nothing below to move up, the selection falls back to row 0.
    w->editor->contentList()->selectRows({1});
    w->editor->deleteAction()->trigger();
    QCOMPARE(w->editor->contentList()->selectedBlocks(), QList<CTimeLineBlockArchi *>{w->block(0)});
    // Works on the selection left by the previous delete, without a selectRows() in between. With
    // the last block gone the selection must be empty, not point at a deleted block.
    w->editor->deleteAction()->trigger();
    QCOMPARE(w->blockCount(), 0);
    QVERIFY(w->editor->contentList()->selectedBlocks().isEmpty());
    dalitest::shot(w->editor, QStringLiteral("dali-scene-empty.png"));
    // One undo for each of the three deletes; they are not merged into one step.
    undoLast();
    undoLast();
    undoLast();
    QCOMPARE(sceneXml(w->sequence), before);
}

void TestDaliSceneContent::paletteDropAddsANamedAction_data()
{
    // Row -1 stands for a drop in the empty space under the rows. A `names` list of four entries
    // means a block is added, one of three that nothing happens.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    // The typed name is trimmed and its inner runs of blanks shortened: "  Warm   white " gives
    // "Warm white". The block goes before the row it is dropped on, so it becomes row 1 and Dimmer
    // moves to 2.
    QTest::newRow("before row 1") << 1 << "  Warm   white " << QStringList{"On", "Warm white", "Dimmer", "Color"};
    QTest::newRow("below the last row") << -1 << "Late" << QStringList{"On", "Dimmer", "Color", "Late"};
    // The question is answered with yes but the name is only blanks, so the list itself has to
    // refuse it.
    QTest::newRow("empty name adds nothing") << 0 << "   " << QStringList{"On", "Dimmer", "Color"};
}

void TestDaliSceneContent::paletteDropAddsANamedAction()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    // A second list on the same scene, with the editor as parent, because the editor's own list is
    // not of the class that lets a test drive the handlers.
    auto *list = new SourcedContentList(w->editor);
    list->setScene(w->sequence);
    // Fixes the geometry that the drop positions rely on: y = 290 is near the lower edge of a list
    // 300 high, beneath the three rows.
    list->resize(600, 300);
    // Replaces the question for the name, which would otherwise wait for a user. The answer goes
    // into the reference; returning true means it was confirmed.
    list->setNameAsker([typed](QString &name) {
        name = typed;
        return true;
    });
    const QByteArray before = sceneXml(w->sequence);
    const QPoint pos = row >= 0 ? list->visualRect(list->contentModel()->index(row, 0)).center() : QPoint(10, 290);
    std::unique_ptr<QMimeData> data(paletteData(-10, 4, QStringLiteral("Color")));
    list->enter(data.get(), pos);
    QVERIFY(list->accepted);
    // The template exists only from the enter to the drop; the check after the drop makes sure it
    // is let go in the refused case too.
    QVERIFY(list->newActionTemplate());
    list->drop(data.get(), pos);
    QVERIFY(!list->newActionTemplate());
    QCOMPARE(sceneNames(w->sequence), names);
    if (names.size() == 4) {
        // Finds the new row by the cleaned name: "  Warm   white " is looked up as "Warm white"
        // and gives 1, "Late" gives 3.
        const int at = names.indexOf(typed.simplified());
        QVERIFY(at >= 0);
        // The type sent with the tile, 4, must arrive as the preset type of the new action.
        QCOMPARE(dalitest::daliRack(w->block(at))->action()->presetType(), 4);
        QCOMPARE(w->dock->shownBlock(), w->block(at));
        QCOMPARE(undoStack()->count(), 1);
        undoLast();
    } else {
        // A refused name must not leave an empty step behind, or the user's next undo would seem
        // to do nothing.
        QCOMPARE(undoStack()->count(), 0);
    }
    // Reached by both cases: after the undo, or with nothing done at all.
    QCOMPARE(sceneXml(w->sequence), before);
    delete list;
}

// A tile dropped before the chosen row: the new block takes the row and
// shows in the dock. Undone, the row holds the block that was there, and
// the dock shows it (not nothing); redone, the new block again.
void TestDaliSceneContent::undoAndRedoShowTheChosenRow()
{
    QDaliSceneContentTableView *list = w->editor->contentList();
    // Answers the question for the name at once, so the drop below runs through without a dialog.
    list->setNameAsker([](QString &name) {
        name = QStringLiteral("Warm white");
        return true;
    });
    CTimeLineBlockArchi *dimmer = w->block(1);
    // A real click instead of selectRows(), so that the row is chosen the way a user does it
    // before the tile arrives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->contentModel()->index(1, 0)).center());
    QCOMPARE(w->dock->shownBlock(), dimmer);
    const QByteArray before = sceneXml(w->sequence);
    const QPoint pos = list->visualRect(list->contentModel()->index(1, 0)).center();
    std::unique_ptr<QMimeData> data(paletteData(-10, 4, QStringLiteral("Color")));
    // Sent to the viewport, where a scroll area gets its drag events, so this test goes through
    // the usual delivery and not straight to the handlers. The enter must come first, as the drop
    // relies on it.
    QDragEnterEvent enter(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    QCOMPARE(sceneNames(w->sequence), (QStringList{"On", "Warm white", "Dimmer", "Color"}));
    CTimeLineBlockArchi *added = w->block(1);
    QCOMPARE(w->dock->shownBlock(), added);
    QCOMPARE(list->selectedBlocks(), QList<CTimeLineBlockArchi *>{added});

    undoLast();
    QCOMPARE(sceneXml(w->sequence), before);
    // The chosen row is still row 1, but it now holds the old block again, and selection and dock
    // have to agree on that.
    QCOMPARE(list->selectedBlocks(), QList<CTimeLineBlockArchi *>{dimmer});
    QCOMPARE(w->dock->shownBlock(), dimmer);
    QCOMPARE(w->dock->editingMode(), int(QWidgetPropertiesView::DaliMode));
    redoLast();
    // The same object comes back, not a new copy, so a pointer held across undo and redo stays
    // valid here.
    QCOMPARE(w->block(1), added);
    QCOMPARE(list->selectedBlocks(), QList<CTimeLineBlockArchi *>{added});
    QCOMPARE(w->dock->shownBlock(), added);
    QVERIFY(w->dock->daliPanel()->isVisible());
    dalitest::shot(w->window, QStringLiteral("dali-scene-redone.png"));
}

void TestDaliSceneContent::rowDragsAreOneStep_data()
{
    // `rows` are selected and dragged, then dropped before `dropRow`, or under the last row for
    // -1; `copy` stands for a held Ctrl key.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("dropRow");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("move the first to the end") << QList<int>{0} << -1 << false << QStringList{"Dimmer", "Color", "On"};
    QTest::newRow("move the last to the top") << QList<int>{2} << 0 << false << QStringList{"Color", "On", "Dimmer"};
    // On and Dimmer are inserted before row 2, which is Color: On, Dimmer, then the two copies,
    // then Color. The originals keep their places.
    QTest::newRow("ctrl copies two") << QList<int>{0, 1} << 2 << true
                                     << QStringList{"On", "Dimmer", "On", "Dimmer", "Color"};
}

void TestDaliSceneContent::rowDragsAreOneStep()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, dropRow);
    QFETCH(bool, copy);
    QFETCH(QStringList, names);
    auto *list = new SourcedContentList(w->editor);
    list->setScene(w->sequence);
    list->resize(600, 300);
    // Makes the drag one of the list's own rows; with another source it would be refused at the
    // enter.
    list->source = list;
    list->selectRows(rows);
    // Remembered as blocks since their row numbers change with the move. The same blocks must be
    // selected after the drop, so after a copy the originals stay selected and not the new ones.
    const QList<CTimeLineBlockArchi *> dragged = list->selectedBlocks();
    const QByteArray before = sceneXml(w->sequence);
    const Qt::KeyboardModifiers modifiers = copy ? Qt::ControlModifier : Qt::NoModifier;
    const QPoint pos = dropRow >= 0 ? list->visualRect(list->contentModel()->index(dropRow, 0)).center()
                                    : QPoint(10, 290);
    QMimeData data;
    data.setData(QStringLiteral("DALI_BLOCK_MIME_DATA"), QByteArray());
    list->enter(&data, pos);
    QVERIFY(list->accepted);
    // The rows are taken from the selection at the enter, in the same order.
    QCOMPARE(list->draggedBlocks(), dragged);
    // The modifier is given only now: the choice between moving and copying follows the key during
    // the drag and is not fixed at the enter.
    list->move(&data, pos, modifiers);
    QCOMPARE(list->dragMode(), copy ? 1 : 2);
    list->drop(&data, pos, modifiers);
    QCOMPARE(sceneNames(w->sequence), names);
    // One step however many rows are dragged, so a single undo below restores the scene.
    QCOMPARE(undoStack()->count(), 1);
    QVERIFY(list->draggedBlocks().isEmpty());
    // The dragged rows stay selected.
    QCOMPARE(list->selectedBlocks(), dragged);
    undoLast();
    QCOMPARE(sceneXml(w->sequence), before);
    delete list;
}

void TestDaliSceneContent::foreignDragsAreRefused()
{
    auto *list = new SourcedContentList(w->editor);
    list->setScene(w->sequence);
    QMimeData data;
    data.setData(QStringLiteral("DALI_BLOCK_MIME_DATA"), QByteArray());
    // From another list (or another program): refused.
    QWidget other;
    // The format is the right one, so what counts here is the source: blocks are taken only from
    // the list's own drag.
    list->source = &other;
    list->enter(&data, QPoint(5, 5));
    QVERIFY(!list->accepted);
    // A drag from another program has no source object, which must not be mistaken for the list's
    // own.
    list->source = nullptr;
    list->enter(&data, QPoint(5, 5));
    QVERIFY(!list->accepted);
    // A palette entry of an effect, or text: refused.
    std::unique_ptr<QMimeData> effect(paletteData(12, 0, QStringLiteral("Rainbow")));
    list->enter(effect.get(), QPoint(5, 5));
    QVERIFY(!list->accepted);
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    list->enter(&text, QPoint(5, 5));
    QVERIFY(!list->accepted);
    // A locked scene takes nothing.
    list->source = list;
    {
        // The inner scope ends the lock before enter() is called, so the list's handler does not
        // run while the test holds it.
        QTimerLocker lock(QStringLiteral("dali content test"));
        w->sequence->setLocked(true);
    }
    list->enter(&data, QPoint(5, 5));
    QVERIFY(!list->accepted);
    {
        QTimerLocker lock(QStringLiteral("dali content test"));
        // Unlocked again so that the scene goes into the teardown as it came.
        w->sequence->setLocked(false);
    }
    delete list;
}

void TestDaliSceneContent::leavingForgetsTheDraggedRows()
{
    auto *list = new SourcedContentList(w->editor);
    list->setScene(w->sequence);
    list->resize(600, 300);
    list->source = list;
    // Gives the drag one row to remember, which the leave then has to clear.
    list->selectRows({0});
    QMimeData data;
    data.setData(QStringLiteral("DALI_BLOCK_MIME_DATA"), QByteArray());
    list->enter(&data, QPoint(5, 5));
    QCOMPARE(list->draggedBlocks().size(), 1);
    list->leave();
    QVERIFY(list->draggedBlocks().isEmpty());
    // A later palette entry of another kind with Ctrl copies nothing.
    std::unique_ptr<QMimeData> other(paletteData(-2, 0, QStringLiteral("Basic")));
    list->enter(other.get(), QPoint(5, 5));
    // Ctrl means copy for dragged rows. If row 0 were still remembered from the drag that left,
    // this drop could add a copy of On, and the block count would be 4.
    list->drop(other.get(), QPoint(5, 290), Qt::ControlModifier);
    QCOMPARE(w->blockCount(), 3);
    QCOMPARE(undoStack()->count(), 0);
    delete list;
}

void TestDaliSceneContent::playStartsFromZero()
{
    // The sequence plays alone: a scene playing before it stops.
    CSceneArchi *other = TrovaPro2DemoProject::daliScene(w->project);
    {
        QTimerLocker lock(QStringLiteral("dali content test"));
        // Started through the project and not through the editor, so the editor has to stop a
        // scene it did not start itself.
        w->project->startScene(other);
    }
    // Clicked without the lock; the test takes it only in short scopes to read or start scenes.
    w->editor->playButton()->click();
    {
        QTimerLocker lock(QStringLiteral("dali content test"));
        QVERIFY(!w->project->getPlayingScenes().contains(other));
    }
    {
        QTimerLocker lock(QStringLiteral("dali content test"));
        QVERIFY(w->project->getPlayingScenes().contains(w->sequence));
        // Playing once, not merely playing: a scene entered twice would show up as 2.
        QCOMPARE(w->project->getPlayingScenes().count(w->sequence), 1);
    }
    // A second click while the sequence plays does not stop it. It starts over: still one entry,
    // with the time back at 0.
    w->editor->playButton()->click();
    {
        QTimerLocker lock(QStringLiteral("dali content test"));
        QCOMPARE(w->project->getPlayingScenes().count(w->sequence), 1);
        QCOMPARE(w->sequence->getCurrentTime().toTicks(), 0);
    }
    // The button does not stop the scene, so the test does it here, before the window is taken
    // down.
    w->editor->setPlayingState(false, false);
    QTimerLocker lock(QStringLiteral("dali content test"));
    QVERIFY(!w->project->getPlayingScenes().contains(w->sequence));
}

void TestDaliSceneContent::deleteKeyIsReported()
{
    QDaliSceneContentTableView *list = w->editor->contentList();
    QSignalSpy spy(list, &QDaliSceneContentTableView::deleteKeyEvent);
    list->selectRows({0});
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_Backspace);
    // Both keys give the same signal, once each. The list only reports the key: the three blocks
    // are still there afterwards.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(w->blockCount(), 3);
}

// The window announces that its project goes: the editor lets go of the
// scene and its blocks at once, before anything can paint or refresh them
// (the window lets events through before it shows the next project). The
// dialogs closing before the patch dialog opens leave it as it is.
void TestDaliSceneContent::projectGoingEmptiesTheList()
{
    QCOMPARE(w->editor->contentList()->contentModel()->rowCount(), 3);
    // The cast gives both sides of QCOMPARE the same type, which the macro needs.
    QCOMPARE(w->editor->scene(), static_cast<CScene *>(w->sequence));
    emit w->window->forceCloseDialog();
    // This signal also comes when the project stays, so the editor must not empty itself on it.
    QCOMPARE(w->editor->scene(), static_cast<CScene *>(w->sequence));
    emit w->window->projectReleasing();
    // Read right after the signal, with no turn of the event loop between: a queued reaction would
    // come too late.
    QVERIFY(!w->editor->scene());
    QCOMPARE(w->editor->contentList()->contentModel()->rowCount(), 0);
}

// The macro and the moc include may stand before the last two definitions: the class already
// declares those slots, and the moc code needs only the declaration. The include itself is needed
// because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestDaliSceneContent)
#include "tst_daliscenecontent.moc"

void TestDaliSceneContent::gearAndGroupEditsReachTheList_data()
{
    // `edit` picks the way the change is made and also names the screenshot; `row` is the block
    // whose target cell is watched.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("target");
    // Only "Hall" is typed; the "#3." in front stays, and so does the block's second gear.
    QTest::newRow("gear renamed in its panel") << "gear name" << 2 << "Gear: #3.Hall, Gear: #4.DALI Colour 2 ";
    QTest::newRow("gear renamed in its row") << "gear row name" << 2 << "Gear: #3.Hall, Gear: #4.DALI Colour 2 ";
    // One of two targets goes and the other remains, whereas the group below is its block's only
    // target and leaves "No target ".
    QTest::newRow("gear deleted from the list") << "gear delete" << 2 << "Gear: #4.DALI Colour 2 ";
    QTest::newRow("group renamed in its row") << "group name" << 1 << "Group: Hall ";
    QTest::newRow("group deleted from the list") << "group delete" << 1 << "No target ";
}

// The DALI sequence shown in its editor; a gear or a group its blocks play
// to renamed or deleted where the user does it (the gear's panel, the
// plan editor's lists): the block list names the target as it now is (a
// deleted one is no longer a target), and again as it was after undo. A block shown in the dock offers the target
// list as it now is.
void TestDaliSceneContent::gearAndGroupEditsReachTheList()
{
    QFETCH(QString, edit);
    QFETCH(int, row);
    QFETCH(QString, target);
    // The list builds a new model at each refresh.
    const auto cell = [this, row] { return w->editor->contentList()->contentModel()->index(row, 2).data().toString(); };
    const QString before = cell();
    // Makes sure the edit has something to change; otherwise the later comparisons could hold
    // without any edit having worked.
    QVERIFY(before != target);
    auto *plan = qobject_cast<QFixtureView *>(w->window->fixtureView());
    QVERIFY(plan);
    QWidgetFixtureList *lists = plan->fixtureList();
    const bool gear = edit.startsWith(QLatin1String("gear"));
    const int tab = gear ? QFixtureView::BuilderTab : QFixtureView::DaliTab;
    QTest::mouseClick(plan->tabBar(), Qt::LeftButton, Qt::NoModifier, plan->tabBar()->tabRect(tab).center());
    QTreeView *rows = gear ? lists->listView : lists->daliGroupsView;
    // The page appears after the click on its tab, so wait for it: rows that are not shown have no
    // usable rectangle to click.
    QTRY_VERIFY(rows->isVisible());
    const QString name = gear ? QStringLiteral("#3.DALI Colour 1") : QStringLiteral("DALI LEDs");
    // Gear names are in column 1, group names in column 0. The search starts at the first row,
    // stops at the first hit and looks at top-level rows only, as no recursive flag is given.
    const QModelIndexList found =
        rows->model()->match(rows->model()->index(0, gear ? 1 : 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    const QModelIndex index = found.first();
    // Brings the row into the viewport, since the clicks below aim at its visual rectangle.
    rows->scrollTo(index);
    w->window->activateWindow();
    // Keyboard focus needs an active window; without it the typed name might not reach the field.
    QVERIFY(QTest::qWaitForWindowActive(w->window));
    // Counted from here, so the check further down asks for exactly one new step whatever the
    // stack held before.
    const int steps = undoStack()->index();
    if (edit == QLatin1String("gear name")) {
        // Choosing the gear puts its panel in the dock, where the name field is then taken from.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualRect(index).center());
        auto *panel = qobject_cast<QWidgetPropertiesFixture *>(w->dock->currentPanel());
        QVERIFY(panel);
        QLineEdit *field = panel->nameEdit();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Hall"));
        QTest::keyClick(field, Qt::Key_Return);
    } else if (edit.endsWith(QLatin1String("row name")) || edit == QLatin1String("group name")) {
        const QPoint at = rows->visualRect(index).center();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // The double click opens the editor in the row, after a first click has chosen it.
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QLineEdit *field = nullptr;
        // The assignment is part of the condition, so the search is repeated until the editor
        // exists and is visible.
        QTRY_VERIFY((field = rows->viewport()->findChild<QLineEdit *>()) && field->isVisible());
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Hall"));
        QTest::keyClick(field, Qt::Key_Return);
    } else {
        // The block that plays to it shown in the dock, then the row chosen
        // and its list's Delete button (the question answered Yes).
        w->editor->contentList()->selectRows({row});
        QCOMPARE(w->dock->shownBlock(), w->block(row));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualRect(index).center());
        QAction *remove = plan->listAction(tab, 1);
        QToolButton *button = nullptr;
        // The button is found by the action it triggers, so neither its place nor its text
        // matters, and the click goes the user's way instead of triggering the action directly.
        for (QToolButton *b : plan->listPanel()->findChildren<QToolButton *>())
            if (b->defaultAction() == remove)
                button = b;
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The row's editor hands its text over on the next turn of the loop.
    QTRY_COMPARE(undoStack()->index(), steps + 1);
    QCOMPARE(cell(), target);
    if (!gear) {
        // The group's block, shown in the dock, offers the group as it is.
        w->editor->contentList()->selectRows({row});
        QCOMPARE(w->dock->shownBlock(), w->block(row));
        QKvlComboBox *targets = w->dock->beamSelectionList();
        const bool deleted = edit.endsWith(QLatin1String("delete"));
        // The old name must be gone after a rename as well as after a delete.
        QCOMPARE(targets->findText(QStringLiteral("Group: DALI LEDs")), -1);
        // Both sides are truth values: "Group: Hall" is offered exactly when the group was
        // renamed.
        QCOMPARE(targets->findText(QStringLiteral("Group: Hall")) >= 0, !deleted);
        // After a rename the box still has an entry from index 2 on chosen; after a delete the
        // choice falls back below that.
        QCOMPARE(targets->currentIndex() >= 2, !deleted);
    }
    // The replace works on the whole file name: "group name" gives "dali-target-group-name.png".
    dalitest::shot(w->window, QStringLiteral("dali-target-%1.png").arg(edit).replace(QLatin1Char(' '), QLatin1Char('-')));
    undoLast();
    // Read through the lambda, which fetches the current model, so this is the text after the undo
    // and not a stale cell.
    QCOMPARE(cell(), before);
}
