/*
 * Shows one timeline block as a form and turns each user edit into an undo command. The
 * constructor creates the rows that hasRow allows for the block, and an editor whose row is absent
 * stays null, which the other methods test for. Most edits run from an editor signal to a slot,
 * which hands editBlock a small function that alters a copy of the block's parameters; a rename
 * builds its command itself. Data comes back through updateProperties, which fills the editors
 * while their signals are disconnected. The block can leave the show while the panel is open, so
 * checkBlock forgets it when a lookup no longer finds it.
 */
#include "QWidgetPropertiesBlock.h"

#include "CBlockRack.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "EditBlockCommand.h"
#include "KVLTime.h"
#include "KvlUndoStack.h"
#include "PropertiesShowLookup.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QKvlTimeEdit.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesView.h"
#include "QtFeatureWidget.h"
#include "QtKvlWord.h"
#include "RenameDaliBlockInDaliSceneCommand.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

QString blockPanelTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

// Gives 0 when the timeline belongs to no scene. As 0 is not 2, such a block still gets a start
// row. The block itself must not be null.
int blockPanelSceneKind(CTimeLineBlockArchi *block)
{
    CSceneArchi *scene = PropertiesShowLookup::sceneOfTimeLine(dynamic_cast<CTimeLineArchi *>(block->timeLine()));
    return scene ? int(scene->kind()) : 0;
}

} // namespace

// Depends on its arguments alone, so it can be asked without a panel. For example, rack type 9 in
// a scene of kind 2 keeps just the name row, while rack type 8 in a scene of kind 1 has name,
// duration, start and end.
bool QWidgetPropertiesBlock::hasRow(int row, int rackType, int sceneKind)
{
    // Types 6 and 7 lose the loop and static rows but keep the fades; types 8 and 9 lose both
    // groups.
    const bool plainRack = rackType != 6 && rackType != 7 && rackType != 8 && rackType != 9;
    switch (row) {
    case NameRow: return true;
    case DurationRow:
    case EndRow: return rackType != 9;
    case StartRow: return sceneKind != 2;
    case FadeInRow:
    case FadeOutRow:
    case CrossfadeRow: return rackType != 8 && rackType != 9;
    case LoopNumberRow:
    case AutoLoopRow:
    case StaticRow: return plainRack;
    default: return false;
    }
}

QWidgetPropertiesBlock::QWidgetPropertiesBlock(CTimeLineBlockArchi *block, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_block(block)
{
    // Both early returns leave the editor pointers null, and updateProperties later takes a null
    // m_name to mean that no rows were built.
    if (!block) {
        qDebug() << "QWidgetPropertiesBlock initialized with NULL block !";
        return;
    }
    if (!block->timeLine() || !PropertiesShowLookup::containsBlock(block))
        return;
    const int rackType = block->rackType();
    const int sceneKind = blockPanelSceneKind(block);

    m_name = new QLineEdit(this);
    addItem(blockPanelTr("Name"), m_name);
    if (hasRow(DurationRow, rackType, sceneKind)) {
        m_duration = makeTimeEdit();
        addItem(blockPanelTr("Duration"), m_duration);
    }
    if (hasRow(StartRow, rackType, sceneKind)) {
        m_start = makeTimeEdit();
        addItem(blockPanelTr("Start time"), m_start);
    }
    if (hasRow(EndRow, rackType, sceneKind)) {
        m_end = makeTimeEdit();
        addItem(blockPanelTr("End time"), m_end);
    }
    // One test stands for the three fade rows because hasRow answers the same for them. If their
    // rules ever differ, this block has to be split.
    if (hasRow(FadeInRow, rackType, sceneKind)) {
        m_fadeIn = makeTimeEdit();
        addItem(blockPanelTr("Fade In"), m_fadeIn);
        m_fadeOut = makeTimeEdit();
        addItem(blockPanelTr("Fade Out"), m_fadeOut)->setItemStyle(1);
        m_crossfade = makeCheckButton();
        QWidgetPropertiesListItem *row = addItem(blockPanelTr("Crossfade"), m_crossfade);
        row->setItemStyle(3);
        row->setInfo(QStringLiteral("%1.\n%2.").arg(blockPanelTr("Fade into next block"),
                                                     blockPanelTr("If no block attached, simply fades out")));
    }
    // The automatic loop row likewise answers for the loop number and static rows.
    if (hasRow(AutoLoopRow, rackType, sceneKind)) {
        m_autoLoop = makeCheckButton();
        addItem(blockPanelTr("Automatic loop"), m_autoLoop)
            ->setInfo(blockPanelTr("Let block calculate its loop count, based on the duration of the effect")
                      + QStringLiteral(".\n") + blockPanelTr("Uncheck this box to define a set amount of loops instead")
                      + QStringLiteral("."));
        m_loopNumber = new QDoubleSpinBox(this);
        // The spin box keeps Qt's default of two decimals, which fits the 0.01 step. The minimum
        // keeps a user from entering a count of zero.
        m_loopNumber->setMinimum(0.01);
        m_loopNumber->setMaximum(100000.0);
        m_loopNumber->setSingleStep(0.01);
        // The row is kept as well as its editor, since updateProperties hides and shows the whole
        // row.
        m_loopNumberRow = addItem(blockPanelTr("Loop number"), m_loopNumber);
        m_static = makeCheckButton();
        addItem(blockPanelTr("Static block"), m_static)
            ->setInfo(blockPanelTr("Only use the first frame of the block's content, for the whole block duration")
                      + QStringLiteral("."));
    }
    // updateProperties drops these connections and makes them again, so each editor ends up
    // connected once.
    connectEditors();
    updateProperties();
}

QImageButton *QWidgetPropertiesBlock::makeCheckButton()
{
    auto *button = new QImageButton(33, 34, this, true);
    // Must be checkable, because the slots read the new state with isChecked().
    button->setCheckable(true);
    const int side = int(QKvlStyle::scaledValue(12));
    button->setFixedSize(side, side);
    button->setIconSize(QSize(side, side));
    return button;
}

QKvlTimeEdit *QWidgetPropertiesBlock::makeTimeEdit()
{
    auto *edit = new QKvlTimeEdit(this);
    edit->setHoursVisible(true);
    return edit;
}

// These are plain connections: calling this twice without disconnectEditors in between would run
// each slot twice per edit.
void QWidgetPropertiesBlock::connectEditors()
{
    if (m_name)
        connect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesBlock::onNameEdited);
    if (m_duration)
        connect(m_duration, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesBlock::onDurationEdited);
    if (m_start)
        connect(m_start, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesBlock::onStartTimeEdited);
    if (m_end)
        connect(m_end, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesBlock::onEndTimeEdited);
    if (m_fadeIn)
        connect(m_fadeIn, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesBlock::onFadeInTimeEdited);
    if (m_fadeOut)
        connect(m_fadeOut, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesBlock::onFadeOutTimeEdited);
    if (m_static)
        connect(m_static, &QImageButton::clicked, this, &QWidgetPropertiesBlock::onStaticStateEdited);
    if (m_autoLoop)
        connect(m_autoLoop, &QImageButton::clicked, this, &QWidgetPropertiesBlock::onCustomLoopStateEdited);
    // Unlike clicked, valueChanged is also emitted when code calls setValue, so filling the panel
    // while connected would look like a user edit.
    if (m_loopNumber)
        connect(m_loopNumber, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &QWidgetPropertiesBlock::onLoopNumberEdited);
    if (m_crossfade)
        connect(m_crossfade, &QImageButton::clicked, this, &QWidgetPropertiesBlock::onFadeLinkStateEdited);
}

// The null signal and null slot act as wildcards, so whatever links a listed editor to this panel
// is cut, while its connections to other receivers stay. A new editor must be added to this list,
// or its slot would be connected once more on every update.
void QWidgetPropertiesBlock::disconnectEditors()
{
    for (QWidget *editor : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_duration),
                            static_cast<QWidget *>(m_start), static_cast<QWidget *>(m_end),
                            static_cast<QWidget *>(m_fadeIn), static_cast<QWidget *>(m_fadeOut),
                            static_cast<QWidget *>(m_static), static_cast<QWidget *>(m_autoLoop),
                            static_cast<QWidget *>(m_loopNumber), static_cast<QWidget *>(m_crossfade)}) {
        if (editor)
            disconnect(editor, nullptr, this, nullptr);
    }
}

// The show lookup comes first so that the block's own methods are called only once it is known to
// be there. A cleared pointer is never set again: isEmpty() turns true, and a block brought back
// by a redo needs a new panel.
bool QWidgetPropertiesBlock::checkBlock()
{
    // An undo may have taken the block (or its timeline or scene) out.
    if (m_block && (!PropertiesShowLookup::containsBlock(m_block) || !m_block->timeLine()
                    || m_block->timeLine()->indexOfBlock(m_block) < 0))
        m_block = nullptr;
    return m_block != nullptr;
}

void QWidgetPropertiesBlock::updateProperties()
{
    if (!m_block || !checkBlock() || !m_name)
        return;
    disconnectEditors();
    // A locked timeline still shows its values; the editors are only disabled.
    const bool editable = !m_block->timeLine()->isLocked();
    for (QWidget *editor : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_duration),
                            static_cast<QWidget *>(m_start), static_cast<QWidget *>(m_end),
                            static_cast<QWidget *>(m_fadeIn), static_cast<QWidget *>(m_fadeOut),
                            static_cast<QWidget *>(m_static), static_cast<QWidget *>(m_autoLoop),
                            static_cast<QWidget *>(m_loopNumber), static_cast<QWidget *>(m_crossfade)}) {
        if (editor)
            editor->setEnabled(editable);
    }
    m_name->setText(m_block->name());
    if (m_duration)
        m_duration->setTime(m_block->duration().toQTime());
    if (m_start)
        m_start->setTime(m_block->startTime().toQTime());
    if (m_end)
        m_end->setTime(m_block->endTime().toQTime());
    // The fields show the effective fades, whereas the fade slots compare with and write the
    // fadeIn and fadeOut parameters.
    if (m_fadeIn)
        m_fadeIn->setTime(m_block->effectiveFadeIn().toQTime());
    if (m_fadeOut)
        m_fadeOut->setTime(m_block->effectiveFadeOut().toQTime());
    if (m_static) {
        m_static->setChecked(m_block->isStatic());
        m_static->updateIcon(false);
    }
    if (m_crossfade) {
        m_crossfade->setChecked(m_block->isLinked());
        m_crossfade->updateIcon(false);
    }
    // The button means the opposite of the stored flag: checked is automatic, unchecked is a
    // custom count.
    if (m_autoLoop) {
        m_autoLoop->setChecked(!m_block->customLoop());
        m_autoLoop->updateIcon(false);
    }
    if (m_loopNumberRow)
        m_loopNumberRow->setVisible(m_block->customLoop());
    // Set even while the row is hidden. The spin box clamps and rounds, so a count of 0 appears as
    // 0.01; with the signals disconnected, that does not flow back into the block.
    if (m_loopNumber)
        m_loopNumber->setValue(double(m_block->loopCount()));
    update();
    connectEditors();
}

// The change function edits the new parameters in place and returns whether they differ from the
// old ones. With alwaysRecord set, the command is pushed whatever it returns. The extra views may
// hold null entries, as callers add a view that does not exist as null.
template <class Change>
void QWidgetPropertiesBlock::editBlock(QWidget *editor, Change change, bool alwaysRecord,
                                       const QList<QObject *> &extraViews)
{
    if (!checkBlock())
        return;
    // A null editor is accepted, in which case nothing is blocked. Otherwise the editor stays
    // silent until this method returns.
    QSignalBlocker blocker(editor);
    CTimeLineBlockParams oldParams;
    m_block->readParams(oldParams);
    CTimeLineBlockParams newParams = oldParams;
    const bool changed = change(newParams);
    if (!changed && !alwaysRecord) {
        // Nothing to record, but the field may hold text that was corrected, such as a zero
        // duration, so the block's values are put back.
        updateProperties();
        return;
    }
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    auto *command =
        new EditBlockCommand(m_block, oldParams, newParams, nullptr, window ? window->timeLineWidget() : nullptr);
    QList<QObject *> views = extraViews;
    views.append(m_dock);
    pushAndRefresh(command, views);
}

namespace {

// A duration of no tick becomes one tick.
KVLTime blockPanelAtLeastOneTick(int ticks)
{
    // Negative counts are raised too: an end 20 ticks before the start gives -20, which becomes 1.
    return KVLTime(qMax(1, ticks));
}

} // namespace

void QWidgetPropertiesBlock::onDurationEdited(QTime time)
{
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    editBlock(m_duration, [time](CTimeLineBlockParams &p) {
        // Raised to one tick before the comparison, so entering zero on a block that already lasts
        // one tick pushes nothing.
        const KVLTime duration = blockPanelAtLeastOneTick(KVLTime(time).toTicks());
        const bool changed = duration.totalMsecs() != p.duration.totalMsecs();
        p.duration = duration;
        return changed;
    }, false, {window ? window->sceneView() : nullptr, window ? window->standAloneSceneView() : nullptr});
}

void QWidgetPropertiesBlock::onStartTimeEdited(QTime time)
{
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    editBlock(m_start, [time](CTimeLineBlockParams &p) {
        // Only the start changes in the parameters; the duration is left as it was.
        const KVLTime start(time);
        const bool changed = start.totalMsecs() != p.startTime.totalMsecs();
        p.startTime = start;
        return changed;
    }, false, {window ? window->sceneView() : nullptr, window ? window->standAloneSceneView() : nullptr});
}

void QWidgetPropertiesBlock::onEndTimeEdited(QTime time)
{
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    editBlock(m_end, [time](CTimeLineBlockParams &p) {
        // The end is not stored but turned into a duration, with the start held fixed. With a
        // start at tick 100, an end at 250 gives 150 ticks, and an end at 80 gives -20, raised to
        // 1.
        const KVLTime duration = blockPanelAtLeastOneTick(KVLTime(time).toTicks() - p.startTime.toTicks());
        const bool changed = duration.totalMsecs() != p.duration.totalMsecs();
        p.duration = duration;
        return changed;
    }, false, {window ? window->sceneView() : nullptr, window ? window->standAloneSceneView() : nullptr});
}

void QWidgetPropertiesBlock::onFadeInTimeEdited(QTime time)
{
    editBlock(m_fadeIn, [time](CTimeLineBlockParams &p) {
        const KVLTime fade(time);
        // Compares with the stored fade, not the effective one on show. If 5 s is stored and 3 s
        // shown, entering 3 s counts as a change.
        const bool changed = fade.totalMsecs() != p.fadeIn.totalMsecs();
        p.fadeIn = fade;
        return changed;
    }, false, {});
}

void QWidgetPropertiesBlock::onFadeOutTimeEdited(QTime time)
{
    editBlock(m_fadeOut, [time](CTimeLineBlockParams &p) {
        const KVLTime fade(time);
        const bool changed = fade.totalMsecs() != p.fadeOut.totalMsecs();
        p.fadeOut = fade;
        return changed;
    }, false, {});
}

void QWidgetPropertiesBlock::onLoopNumberEdited(double value)
{
    // Only blocks of rack type 1 also pass the feature editor as a view to refresh; for the others
    // the entry is null.
    QObject *features = m_block && m_block->rackType() == 1 ? m_dock->featureEditor() : nullptr;
    editBlock(m_loopNumber, [value](CTimeLineBlockParams &p) {
        // Narrowed before comparing, because 0.1 as a double is not equal to 0.1 held as a float
        // and would look like a change.
        const float count = float(value);
        const bool changed = count != p.loopCount;
        p.loopCount = count;
        return changed;
    }, false, {features});
}

void QWidgetPropertiesBlock::onCustomLoopStateEdited()
{
    QObject *features = m_block && m_block->rackType() == 1 ? m_dock->featureEditor() : nullptr;
    // By the time clicked arrives the button has already toggled, so this is the state the user
    // wants, inverted into the custom flag.
    const bool custom = m_autoLoop && !m_autoLoop->isChecked();
    // A block that starts counting its own loops starts with the count it
    // showed while it followed its content.
    const float shown = m_block ? m_block->loopCount() : 1.0f;
    editBlock(m_autoLoop, [custom, shown](CTimeLineBlockParams &p) {
        // Only the step from automatic to custom takes over the shown count; a block that was
        // already custom keeps its own.
        if (custom && !p.customLoop)
            p.loopCount = shown;
        p.customLoop = custom;
        return true;
    }, true, {features});
}

void QWidgetPropertiesBlock::onStaticStateEdited()
{
    const bool on = m_static && m_static->isChecked();
    editBlock(m_static, [on](CTimeLineBlockParams &p) {
        p.isStatic = on;
        return true;
    }, true, {});
}

void QWidgetPropertiesBlock::onFadeLinkStateEdited()
{
    const bool on = m_crossfade && m_crossfade->isChecked();
    // No editor is given here, so the crossfade button's signals are not blocked during the push.
    editBlock(nullptr, [on](CTimeLineBlockParams &p) {
        p.link = on;
        return true;
    }, true, {});
}

// Does not go through editBlock, because one kind of block needs a different command. An empty or
// unchanged name pushes nothing, and the closing updateProperties puts the block's name back in
// the field.
void QWidgetPropertiesBlock::onNameEdited()
{
    if (!checkBlock())
        return;
    // Held to the end of the method: clearing the focus below would otherwise emit editingFinished
    // and enter this slot again.
    QSignalBlocker blocker(m_name);
    const QString name = simplifiedName(m_name->text());
    if (!name.isEmpty() && name != m_block->name()) {
        QTrovaPro2MainWindow *window = m_dock->mainWindow();
        QObject *timeLineView = window ? window->timeLineWidget() : nullptr;
        // A block of rack type 9 in a scene of kind 2 is renamed by its own command, which also
        // updates the DALI widget when there is one. The same rack type in another scene kind
        // takes the ordinary block command.
        if (m_block->rackType() == 9 && blockPanelSceneKind(m_block) == 2) {
            auto *command = new RenameDaliBlockInDaliSceneCommand(m_block, name, nullptr, timeLineView);
            if (window && window->daliWidget())
                connectUpdateView(command, window->daliWidget());
            connectUpdateView(command, m_dock);
            pushUndoCommand(command);
        } else {
            CTimeLineBlockParams oldParams;
            m_block->readParams(oldParams);
            CTimeLineBlockParams newParams = oldParams;
            newParams.name = name;
            auto *command = new EditBlockCommand(m_block, oldParams, newParams, nullptr, timeLineView);
            connectUpdateView(command, m_dock);
            pushUndoCommand(command);
        }
    }
    if (m_name->hasFocus())
        m_name->clearFocus();
    updateProperties();
}
