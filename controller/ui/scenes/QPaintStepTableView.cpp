/*
 * Shows a rack's steps as table rows, where the row number doubles as the step index. refresh()
 * reads the rack's times and rebuilds the model when they differ. Editing works on copies of
 * steps: a method builds them, may offer the block a new length through applyDurationToBlock(),
 * and hands a command to push(). Where both happen, an undo macro joins them, with the length
 * first because it is worked out against the rack's old duration. Selection and play position
 * drive each other, so signal blockers on the selection model keep one from bouncing back into the
 * other.
 */
#include "QPaintStepTableView.h"

#include "AddStepCommand.h"
#include "CBlockRackWithSteps.h"
#include "CSceneArchi.h"
#include "CStepRecorded.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "EditBlockCommand.h"
#include "KvlUndoStack.h"
#include "ModifyStepCommand.h"
#include "MoveStepCommand.h"
#include "QDialogBorderless.h"
#include "QKvlTimeEdit.h"
#include "QKvlUndoCommand.h"
#include "QPaintStepTableViewDelegate.h"
#include "QStepItemModel.h"
#include "QTimeEditDelegate.h"
#include "QTimeStepWindow.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlWord.h"
#include "RemoveStepCommand.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>

#include <limits>

namespace {
const QString kStepsKey = QStringLiteral("Steps");

QString stepWord(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// A length in milliseconds as a time (bounded to what a time holds).
KVLTime stepTimeOf(qint64 msecs)
{
    // Negative input becomes 0, and anything above 2147483647 ms is held there, so the narrowing
    // to int cannot wrap.
    return KVLTime(0).addMsecs(int(qBound<qint64>(0, msecs, std::numeric_limits<int>::max())));
}
} // namespace

QPaintStepTableView::QPaintStepTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(new QStepItemModel(this))
{
    setModel(m_model);
    // A view does not take ownership of its delegates, so each gets the table as parent.
    setItemDelegateForColumn(0, new QPaintStepTableViewDelegate(this));
    m_fadeDelegate = new QTimeEditDelegate(this);
    m_waitDelegate = new QTimeEditDelegate(this);
    setItemDelegateForColumn(1, m_fadeDelegate);
    setItemDelegateForColumn(2, m_waitDelegate);
    setMouseTracking(true);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setDragDropMode(QAbstractItemView::DragDrop);
    horizontalHeader()->setObjectName(QStringLiteral("StepsHorizontalHeader"));
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(0, 80);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    verticalHeader()->hide();
}

QPaintStepTableView::~QPaintStepTableView()
{
    // The list holds plain pointers to copies the table owns, so they must be deleted by hand.
    clearClipboard();
}

CStep *QPaintStepTableView::copyOfStep(const CStep *step)
{
    if (!step)
        return nullptr;
    // The derived kind is tested first: copying a recorded step through CStep's constructor would
    // cut off its recorded part.
    if (auto *recorded = dynamic_cast<const CStepRecorded *>(step))
        return new CStepRecorded(*recorded);
    return new CStep(*step);
}

void QPaintStepTableView::clearClipboard()
{
    qDeleteAll(m_clipboard);
    m_clipboard.clear();
}

void QPaintStepTableView::setRack(CBlockRackWithSteps *rack)
{
    // Emptying the model also drops the old rack's selection, so refresh() carries no row numbers
    // over and starts at the first row.
    if (rack != m_rack)
        m_model->removeRows(0, m_model->rowCount());
    m_rack = rack;
    refresh();
}

void QPaintStepTableView::OnUpdateView()
{
    refresh();
}

void QPaintStepTableView::refresh()
{
    // Taken before any rows are removed, because removing them loses the selection.
    const QList<int> remembered = selectedRows();
    if (!m_rack) {
        m_model->removeRows(0, m_model->rowCount());
        return;
    }
    QList<QPair<KVLTime, KVLTime>> times;
    bool locked = false;
    {
        // The locker covers only the reading of the rack. The times are copied out, so the slower
        // model work below runs after it is released.
        QTimerLocker locker(QStringLiteral("QPaintStepTableView::refresh"));
        for (CStep *step : m_rack->steps())
            times.append({step->getFadeTime(), step->getWaitTime()});
        CTimeLineBlockArchi *block = m_rack->block();
        auto *line = block ? dynamic_cast<CTimeLineArchi *>(block->timeLine()) : nullptr;
        CSceneArchi *scene = line ? line->scene() : nullptr;
        // A lock on either the time line or its scene disables the whole table.
        locked = (line && line->isLocked()) || (scene && scene->isLocked());
    }
    setEnabled(!locked);
    // With the same count and the same times nothing is rebuilt, which leaves the selection and an
    // open editor alone. The number column needs no check, as it follows from the row.
    if (m_model->rowCount() == times.size()) {
        bool same = true;
        for (int row = 0; row < times.size() && same; ++row) {
            same = m_model->index(row, 1).data(Qt::EditRole).value<KVLTime>() == times.at(row).first
                   && m_model->index(row, 2).data(Qt::EditRole).value<KVLTime>() == times.at(row).second;
        }
        if (same)
            return;
    }
    // Without this, removing and reselecting rows would reach selectionChanged() and move the play
    // position on a mere refresh. The view is not told of the new selection either, hence the
    // explicit viewport update at the end.
    const QSignalBlocker selectionBlocker(selectionModel());
    m_model->removeRows(0, m_model->rowCount());
    QList<QList<QStandardItem *>> rows;
    for (int row = 0; row < times.size(); ++row) {
        auto *number = new QStandardItem;
        number->setData(row + 1, Qt::EditRole);
        // Double-clicking the number must not open an editor; only the two time columns can be
        // edited.
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        auto *fade = new QStandardItem;
        fade->setData(QVariant::fromValue(times.at(row).first), Qt::EditRole);
        auto *wait = new QStandardItem;
        wait->setData(QVariant::fromValue(times.at(row).second), Qt::EditRole);
        rows.append({number, fade, wait});
    }
    // Whole rows go in filled: the view hears one insertion per row.
    for (const QList<QStandardItem *> &items : qAsConst(rows))
        m_model->appendRow(items);
    resizeRowsToContents();
    QList<int> keep;
    // Rows past the new end are dropped: with rows 2 and 5 remembered and 4 steps left, only row 2
    // stays. If nothing remains, the first row is selected.
    for (int row : remembered) {
        if (row < times.size())
            keep.append(row);
    }
    if (keep.isEmpty() && !times.isEmpty())
        keep.append(0);
    selectRows(keep);
    viewport()->update();
}

QList<int> QPaintStepTableView::selectedRows() const
{
    QList<int> rows;
    // Only rows selected in every column are reported, and in the selection model's order, which
    // need not be ascending. Callers that depend on the order must sort.
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    return rows;
}

QList<CStep *> QPaintStepTableView::selectedSteps() const
{
    QList<CStep *> steps;
    if (!m_rack)
        return steps;
    for (int row : selectedRows()) {
        // A row without a matching step is skipped, so the result can be shorter than the list of
        // selected rows.
        if (CStep *step = m_rack->step(row))
            steps.append(step);
    }
    return steps;
}

void QPaintStepTableView::selectRows(const QList<int> &rows)
{
    if (rows.isEmpty()) {
        selectionModel()->clearSelection();
        return;
    }
    // The rows are gathered into one selection and applied in a single call, so listeners hear one
    // change instead of one per row. Each range spans columns 0 to 2, as selectedRows() needs
    // whole rows.
    QItemSelection selection;
    for (int row : rows)
        selection.merge(QItemSelection(m_model->index(row, 0), m_model->index(row, 2)), QItemSelectionModel::Select);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QList<QObject *> QPaintStepTableView::views(bool faders) const
{
    QList<QObject *> list;
    // Outside a main window the list is empty, and push() then hands over the command with no view
    // connected.
    auto *window = QTrovaPro2MainWindow::containing(this);
    if (!window)
        return list;
    list << window->timeLineWidget();
    if (faders)
        list << window->faderView();
    else
        list << window->sceneView() << window->standAloneSceneView();
    // push() connects each entry, so absent widgets are taken out here.
    list.removeAll(nullptr);
    return list;
}

void QPaintStepTableView::push(QKvlUndoCommand *command, bool faders)
{
    // The views are connected before the command is handed over, so an update sent during the push
    // can already reach them.
    for (QObject *view : views(faders))
        connectUpdateView(command, view);
    pushUndoCommand(command);
}

bool QPaintStepTableView::ask(const QString &title, const QString &text)
{
    auto *window = QTrovaPro2MainWindow::containing(this);
    // Answer 0 counts as consent. Without a main window nobody can be asked, and the result is a
    // refusal.
    return window && window->question(title, text) == 0;
}

KVLTime QPaintStepTableView::startOfRow(int row) const
{
    // Adds up the steps before the row: with durations of 1000 and 500 ms, row 2 starts at 1500
    // ms. Row 0 or a negative row gives 0, and a row past the end gives the whole length.
    qint64 msecs = 0;
    for (int i = 0; m_rack && i < row && i < m_rack->stepCount(); ++i)
        msecs += m_rack->step(i)->getDuration().totalMsecs();
    return stepTimeOf(msecs);
}

// --- block length and play position ------------------------------------------------

void QPaintStepTableView::applyDurationToBlock(const KVLTime &total)
{
    CTimeLineBlockArchi *block = m_rack ? m_rack->block() : nullptr;
    // A block that begins part-way into its rack, or is already long enough, keeps its length.
    if (!block || block->rackPosition().totalMsecs() != 0 || block->duration() >= total)
        return;
    CTimeLineBlockParams oldParams;
    block->readParams(oldParams);
    CTimeLineBlockParams newParams = oldParams;
    KVLTime duration;
    // A loop-aligned block keeps its number of loops. A block of 4000 ms over a rack of 2000 ms
    // has factor 2, so a new total of 5000 ms asks for 10000 ms. The rack must still have its old
    // length here, so callers push their step command afterwards. The minimum of 1 ms prevents a
    // division by zero.
    if (block->isLoopAligned()) {
        const float rackMsecs = float(qMax<qint64>(1, m_rack->durationTime().totalMsecs()));
        const float factor = block->customLoop() ? block->loopCount() : block->duration().totalMsecs() / rackMsecs;
        duration = stepTimeOf(float(total.totalMsecs()) * factor);
    } else {
        duration = qMax(total, block->duration());
    }
    // The block may not run into the next one: starting at 1000 ms with a neighbour at 6000 ms, it
    // gets at most 5000 ms. The last block on the line has no such limit.
    if (CTimeLine *line = block->timeLine()) {
        const int index = line->blocks().indexOf(block);
        if (index >= 0 && index + 1 < line->blocks().size()) {
            const KVLTime next = line->blocks().at(index + 1)->startTime();
            const KVLTime room(0, 0, int(next.totalMsecs() - block->startTime().totalMsecs()));
            duration = qMin(duration, room);
        }
    }
    // Clipping can bring the length back to what it was; then there is nothing to ask or to undo.
    if (duration == oldParams.duration)
        return;
    auto *line = dynamic_cast<CTimeLineArchi *>(block->timeLine());
    CSceneArchi *scene = line ? line->scene() : nullptr;
    // Scene kind 3 skips the question. A refusal only keeps the block's length: callers go on to
    // push their step change regardless.
    if ((!scene || scene->kind() != 3) && !ask(stepWord("Duration"), stepWord("Apply new duration to the block ?")))
        return;
    newParams.duration = duration;
    push(new EditBlockCommand(block, oldParams, newParams), false);
}

void QPaintStepTableView::setCurrentTime(const KVLTime &time)
{
    CTimeLineBlockArchi *block = m_rack ? m_rack->block() : nullptr;
    if (!block)
        return;
    QTimerLocker locker(QStringLiteral("QPaintStepTableView::setCurrentTime"));
    m_rack->setCurrentTime(time);
    auto *line = dynamic_cast<CTimeLineArchi *>(block->timeLine());
    CSceneArchi *scene = line ? line->scene() : nullptr;
    if (!scene)
        return;
    // Turns rack time into scene time. For a block starting at tick 500 with rack position 0 and a
    // custom loop count of 2, rack tick 100 gives 500 - 0 + 50 = 550. The lower bound on the
    // factor prevents a division by zero, and a negative result becomes 0.
    const float factor = block->customLoop() ? qMax(0.0001f, block->loopCount()) : 1.0f;
    const int ticks = block->startTime().toTicks() - block->rackPosition().toTicks() + int(time.toTicks() / factor);
    scene->setCurrentTime(KVLTime(qMax(0, ticks)));
}

void QPaintStepTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (!m_rack)
        return;
    const QList<int> rows = selectedRows();
    // Only a selection made with signals flowing moves the play position; an empty one leaves it
    // where it is.
    if (!rows.isEmpty() && !signalsBlocked() && !selectionModel()->signalsBlocked()) {
        const int first = rows.first();
        KVLTime time = startOfRow(first);
        // The position is the end of the step's fade, not its start. If the steps before it last
        // 1000 ms and its fade is 200 ms, the time set is 1200 ms.
        if (CStep *step = m_rack->step(first))
            time = time.addMsecs(step->getFadeTime().totalMsecs());
        setCurrentTime(time);
    }
    emit stepSelectionChanged(selectedSteps());
}

void QPaintStepTableView::onTimerUpdate()
{
    // A hidden table does no work. m_lastRackTime then stays old, so the first call after it is
    // shown again catches up if the time has moved.
    if (!isVisible() || !m_rack)
        return;
    int current = -1;
    KVLTime now;
    {
        QTimerLocker locker(QStringLiteral("QPaintStepTableView::onTimerUpdate"));
        now = m_rack->currentTime();
        if (now == m_lastRackTime)
            return;
        current = m_rack->currentStepIndex();
    }
    // Playback moves the selection only if exactly one row is selected, so a multiple selection
    // survives while playing. The blocker keeps selectionChanged() from setting the rack's time in
    // turn, which would disturb playback.
    const QList<int> rows = selectedRows();
    if (rows.size() == 1 && current >= 0 && rows.first() != current) {
        const QSignalBlocker blocker(selectionModel());
        selectRows({current});
        viewport()->update();
    }
    m_lastRackTime = now;
}

// --- editing ---------------------------------------------------------------------------

void QPaintStepTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    auto *edit = qobject_cast<QKvlTimeEdit *>(editor);
    // Only the time editors are handled here; for other editors, or without a rack, the base class
    // does its usual work.
    if (!edit || !m_rack) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    QList<int> rows = selectedRows();
    // The entered time goes to each selected row, and the edited row takes part even if it is no
    // longer selected.
    if (m_editedRow >= 0 && !rows.contains(m_editedRow)) {
        rows.append(m_editedRow);
        selectRows(rows);
    }
    const KVLTime time(edit->time());
    QList<CStep *> olds;
    QList<CStep *> copies;
    bool zero = false;
    for (int row : qAsConst(rows)) {
        CStep *step = m_rack->step(row);
        if (!step)
            continue;
        const KVLTime fade = m_editedColumn == 1 ? time : step->getFadeTime();
        const KVLTime wait = m_editedColumn == 2 ? time : step->getWaitTime();
        // Judged on the entered times: the step would silently stretch a
        // zero length to one tick.
        zero = zero || (fade.totalMsecs() == 0 && wait.totalMsecs() == 0);
        CStep *copy = copyOfStep(step);
        if (m_editedColumn == 1)
            copy->setFadeTime(time);
        else if (m_editedColumn == 2)
            copy->setWaitTime(time);
        // The two lists are filled in step, so an old step and its changed copy share an index.
        // The total below relies on this.
        olds.append(step);
        copies.append(copy);
    }
    // A step may not have zero fade and zero wait: the edit stays open.
    if (zero || copies.isEmpty()) {
        // No command has taken the copies yet, so they are freed here. One bad row refuses the
        // whole edit: a wait of 0 entered for fades of 0 and 500 ms changes neither step.
        // Returning without the base call is what leaves the editor open.
        qDeleteAll(copies);
        return;
    }
    // The rack still holds the old steps, so changed ones are counted by their copies: for steps
    // of 1000 and 2000 ms, editing the first to 1500 ms gives 3500 ms.
    qint64 total = 0;
    for (CStep *step : m_rack->steps()) {
        const int at = olds.indexOf(step);
        const CStep *counted = at >= 0 ? copies.at(at) : step;
        total += counted->getWaitTime().totalMsecs() + counted->getFadeTime().totalMsecs();
    }
    beginUndoMacro(stepWord("Modify step parameters"));
    applyDurationToBlock(stepTimeOf(total));
    push(new ModifyStepCommand(m_rack, olds, copies, this), false);
    endUndoMacro();
    // The cell is forgotten once its edit is done, so a later close cannot pull in this row again.
    m_editedColumn = -1;
    m_editedRow = -1;
    // The given hint is replaced so that the base class does not go on to open a neighbouring
    // cell's editor.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void QPaintStepTableView::addStep(CStep *step)
{
    if (!m_rack)
        return;
    beginUndoMacro(stepWord("Add step"));
    QList<int> reference;
    // A step that is not in this rack gives a negative index, which the test below treats like
    // having no reference: a fresh step is made.
    if (step)
        reference.append(m_rack->indexOfStep(step));
    else
        reference = selectedRows();
    CStep *added = nullptr;
    int selectAfter = 0;
    if (reference.isEmpty() || reference.last() < 0) {
        // Rack type 7 takes plain steps, other types take recorded ones; pasteSteps() uses the
        // same split. The wait of 25 keeps the new step from having both times zero.
        if (m_rack->rackType() == 7) {
            CTimeLineBlockArchi *block = m_rack->block();
            auto *line = block ? dynamic_cast<CTimeLineArchi *>(block->timeLine()) : nullptr;
            added = new CStep(line ? static_cast<void *>(line->scene()) : nullptr);
            added->setFadeTime(KVLTime(0));
            added->setWaitTime(KVLTime(25));
        } else {
            added = new CStepRecorded;
        }
        selectAfter = m_model->rowCount();
    } else {
        added = copyOfStep(m_rack->step(reference.last()));
        selectAfter = reference.last() + 1;
    }
    // The reference row may have no step to copy. The macro is already open, so it must be closed
    // on this way out too.
    if (!added) {
        endUndoMacro();
        return;
    }
    // Must come before the push, while the rack's duration still lacks the new step.
    applyDurationToBlock(m_rack->durationTime().addMsecs(int(added->getDuration().totalMsecs())));
    // Copies of a step go right after it; new steps at the end.
    const int index = selectAfter < m_rack->stepCount() ? selectAfter : -1;
    // An index of -1 means the end. With 3 steps, a copy of row 0 goes in at 1, while a copy of
    // row 2 would land at 3 and so is passed as -1.
    push(new AddStepCommand(m_rack, added, index, this), true);
    // The model needs its new row before that row can be selected.
    refresh();
    selectRows({qMin(selectAfter, m_model->rowCount() - 1)});
    endUndoMacro();
}

void QPaintStepTableView::deleteSteps()
{
    const QList<CStep *> steps = selectedSteps();
    // At least one step has to remain, so deleting with every row selected does nothing.
    if (!m_rack || steps.isEmpty() || steps.size() >= m_rack->stepCount())
        return;
    beginUndoMacro(stepWord("Delete Steps"));
    qint64 removed = 0;
    for (CStep *step : steps)
        removed += step->getFadeTime().totalMsecs() + step->getWaitTime().totalMsecs();
    // Offers what is left, but no less than 40 ms: removing 980 of 1000 ms offers 40. As the block
    // never shrinks, this has an effect only where it is shorter than the remaining steps.
    applyDurationToBlock(stepTimeOf(qMax<qint64>(40, m_rack->durationTime().totalMsecs() - removed)));
    push(new RemoveStepCommand(m_rack, steps, this), true);
    if (m_rack->stepCount() > 0)
        refresh();
    endUndoMacro();
    selectRows({m_model->rowCount() - 1});
}

void QPaintStepTableView::copySteps()
{
    const QList<CStep *> steps = selectedSteps();
    // The earlier copies go even if nothing is selected, so copying an empty selection empties the
    // clipboard.
    clearClipboard();
    for (CStep *step : steps)
        m_clipboard.append(copyOfStep(step));
    if (auto *window = QTrovaPro2MainWindow::containing(this))
        emit window->updateView();
}

void QPaintStepTableView::pasteSteps()
{
    if (!m_rack || m_clipboard.isEmpty())
        return;
    const bool recordedRack = m_rack->rackType() != 7;
    QList<CStep *> copies;
    qint64 total = m_rack->durationTime().totalMsecs();
    for (CStep *step : qAsConst(m_clipboard)) {
        // A rack takes only steps of its own kind.
        if ((dynamic_cast<CStepRecorded *>(step) != nullptr) != recordedRack)
            continue;
        // The clipboard's steps are copied once more, so they stay with the table and can be
        // pasted again.
        CStep *copy = copyOfStep(step);
        total += copy->getWaitTime().totalMsecs() + copy->getFadeTime().totalMsecs();
        copies.append(copy);
    }
    if (copies.isEmpty())
        return;
    QList<int> rows = selectedRows();
    // The selection's order is not the row order. For rows 3 and 1 the paste belongs after row 3,
    // at index 4, not after whichever was listed last.
    std::sort(rows.begin(), rows.end());
    const int index = rows.isEmpty() ? m_rack->stepCount() : rows.last() + 1;
    beginUndoMacro(stepWord("Add steps"));
    applyDurationToBlock(stepTimeOf(total));
    push(new AddStepCommand(m_rack, copies, index >= m_rack->stepCount() ? -1 : index, this), false);
    endUndoMacro();
    refresh();
    const int first = m_rack->indexOfStep(copies.first());
    {
        // With the selection silent, the play position stays at the start of the first pasted
        // step. Otherwise selectionChanged() would move it on to the end of that step's fade.
        const QSignalBlocker blocker(selectionModel());
        setCurrentTime(startOfRow(first));
        QList<int> pasted;
        for (CStep *copy : qAsConst(copies))
            pasted.append(m_rack->indexOfStep(copy));
        selectRows(pasted);
    }
    viewport()->update();
}

void QPaintStepTableView::editSteps()
{
    const QList<CStep *> selected = selectedSteps();
    if (!m_rack || selected.isEmpty())
        return;
    // exec() runs its own event loop, in which this table, and the dialog as its child, can be
    // destroyed or the rack taken away. The guarded pointer and the second rack check below cover
    // this.
    QPointer<QDialogBorderless> dialog =
        new QDialogBorderless(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    dialog->setTitle(stepWord("Step"));
    auto *window = new QTimeStepWindow(dialog);
    window->setStep(selected.last());
    dialog->setContentWidget(window);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog || !accepted || !m_rack) {
        delete dialog;
        return;
    }
    // The entered times go to the selected steps or to every step of the rack, as chosen in the
    // dialog, which was filled from the last selected step.
    const QList<CStep *> steps = window->applyToSelected() ? selected : m_rack->steps();
    QList<CStep *> copies;
    for (CStep *step : steps) {
        CStep *copy = copyOfStep(step);
        // A time that was not marked to apply keeps each step's own value, so steps with different
        // waits can share a new fade.
        if (window->applyFadeTime())
            copy->setFadeTime(window->fadeTime());
        if (window->applyWaitTime())
            copy->setWaitTime(window->waitTime());
        copies.append(copy);
    }
    // The window is a child of the dialog and goes with it, so its values must have been read by
    // now.
    delete dialog;
    push(new ModifyStepCommand(m_rack, steps, copies, this), false);
}

// --- keys, menu and mouse -------------------------------------------------------------

void QPaintStepTableView::keyPressEvent(QKeyEvent *event)
{
    // Ignoring the key passes it to the parent widget; the base class would use it to change the
    // selection.
    if (event->key() == Qt::Key_Space) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Backspace) {
        deleteSteps();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySteps();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteSteps();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void QPaintStepTableView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(stepWord("General"), this);
    // Copy, Edit and Delete need selected rows. Paste is offered regardless and does nothing on an
    // empty clipboard.
    const bool rows = !selectedRows().isEmpty();
    auto add = [&](const char *text, const QKeySequence &keys, void (QPaintStepTableView::*slot)()) {
        QAction *action = menu.addAction(stepWord(text), this, slot);
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
    };
    if (rows)
        add("Copy", QKeySequence::Copy, &QPaintStepTableView::copySteps);
    add("Paste", QKeySequence::Paste, &QPaintStepTableView::pasteSteps);
    if (rows) {
        add("Edit", QKeySequence(Qt::CTRL | Qt::Key_E), &QPaintStepTableView::editSteps);
        add("Delete", QKeySequence(Qt::Key_Delete), &QPaintStepTableView::deleteSteps);
    }
    menu.addSeparator();
    QAction *all = menu.addAction(stepWord("Select All"), this, &QTableView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setShortcutVisibleInContextMenu(true);
    menu.exec(event->globalPos());
}

void QPaintStepTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (indexAt(event->pos()).isValid()) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    // A release on empty space does not reach the base class. The current cell is cleared and set
    // again with NoUpdate, so the selected rows stay as they are.
    const QModelIndex current = currentIndex();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

// --- drag and drop ----------------------------------------------------------------------

void QPaintStepTableView::startDrag(Qt::DropActions supportedActions)
{
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    // The payload is empty because the format name alone marks the drag; the steps themselves are
    // picked up in dragEnterEvent().
    data->setData(kStepsKey, QByteArray());
    drag->setMimeData(data);
    drag->exec(supportedActions);
}

QObject *QPaintStepTableView::dropSource(const QDropEvent *event) const
{
    // Qt gives a null source for drags from another application, so those fail the callers'
    // comparison with this table.
    return event->source();
}

void QPaintStepTableView::dragEnterEvent(QDragEnterEvent *event)
{
    // Steps travel as this table's selection: only its own drags count.
    if (!event->mimeData()->hasFormat(kStepsKey) || dropSource(event) != this) {
        event->ignore();
        return;
    }
    m_dragged = selectedSteps();
    m_dropIndicator = true;
    event->accept();
}

void QPaintStepTableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (dropSource(event) != this) {
        event->ignore();
        return;
    }
    // The modifiers must be Ctrl alone: Ctrl with Shift counts as a move. Mode 1 is copy and 2 is
    // move, and paintEvent() places its line by it.
    const bool copy = event->keyboardModifiers() == Qt::ControlModifier;
    m_dropMode = copy ? 1 : 2;
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    m_dropPos = event->pos();
    viewport()->update();
    event->accept();
}

void QPaintStepTableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    // Only the line is hidden. The dragged steps stay listed until the drag enters again and
    // replaces them.
    m_dropIndicator = false;
    viewport()->update();
    event->accept();
}

int QPaintStepTableView::dropRow(const QPoint &pos) const
{
    // Gives -1 below the last row, which AddStepCommand takes as the end.
    return indexAt(pos).row();
}

void QPaintStepTableView::dropEvent(QDropEvent *event)
{
    if (dropSource(event) != this || !m_rack || m_dragged.isEmpty()) {
        event->ignore();
        return;
    }
    const int row = dropRow(event->pos());
    if (event->keyboardModifiers() == Qt::ControlModifier) {
        QList<CStep *> copies;
        for (CStep *step : qAsConst(m_dragged))
            copies.append(copyOfStep(step));
        push(new AddStepCommand(m_rack, copies, row, this), false);
        // From here on the copies stand for the dragged steps, so the selection below lands on the
        // new rows and not on the originals.
        m_dragged = copies;
    } else {
        push(new MoveStepCommand(m_rack, m_dragged, row, this), false);
    }
    refresh();
    QList<int> rows;
    // The drop has changed the positions, so the rows are looked up by step, after refresh() has
    // brought the model up to date.
    for (CStep *step : qAsConst(m_dragged))
        rows.append(m_rack->indexOfStep(step));
    selectRows(rows);
    m_dropIndicator = false;
    viewport()->update();
    m_dragged.clear();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void QPaintStepTableView::paintEvent(QPaintEvent *event)
{
    // The cells are painted first so that the drop line lies on top of them.
    QTableView::paintEvent(event);
    if (m_dragged.isEmpty() || !m_dropIndicator || (m_dropMode != 1 && m_dropMode != 2))
        return;
    QPainter painter(viewport());
    painter.setPen(Qt::white);
    const QModelIndex index = indexAt(m_dropPos);
    int y = 0;
    // Below the last row the line is drawn under that row, or at the top if the table is empty.
    if (!index.isValid()) {
        const int last = m_model->rowCount() - 1;
        y = last >= 0 ? rowViewportPosition(last) + rowHeight(last) : 0;
    } else if (m_dropMode == 1) {
        // A copy is inserted before the row under the mouse, so the line runs along its upper
        // edge.
        y = rowViewportPosition(index.row());
    } else {
        // A moved step takes the target's place: dragging row 0 onto row 3 draws the line below
        // row 3, while dragging row 5 onto it draws the line above.
        const int firstDragged = m_rack ? m_rack->indexOfStep(m_dragged.first()) : -1;
        y = rowViewportPosition(index.row()) + (firstDragged < index.row() ? rowHeight(index.row()) : 0);
    }
    painter.drawLine(0, y, viewport()->width(), y);
}
