/*
 * Shows the parameters of a block's effect as a column of editor rows and turns finished edits
 * into undo steps. Rebuild creates the rows and records the current values in m_oldValues. When a
 * row reports an edit, its parameter already holds the new value; edited then calls applyChanges,
 * which compares the whole effect with that record and pushes one command if they differ. The
 * duration field goes its own way through onDurationEdited, which edits the block instead. Rows,
 * their parameters and their separators sit in parallel lists that must change together.
 */
#include "QDialogControlEffect.h"

#include "CBlockRackWithEffect.h"
#include "CEffect.h"
#include "CEffectPosition.h"
#include "CTimeLine.h"
#include "CTimeLineBlockArchi.h"
#include "EditBlockCommand.h"
#include "EditEffectParamsCommand.h"
#include "KVLTime.h"
#include "KvlUndoStack.h"
#include "QControlCheckBoxParameter.h"
#include "QImageButton.h"
#include "QControlColorPaletteEffectParameter.h"
#include "QControlEffectPosition.h"
#include "QControlMediaParameter.h"
#include "QControlParameterDirection.h"
#include "QControlParameterList.h"
#include "QControlParameterText.h"
#include "QControlSliderParameter.h"
#include "QDialogMessage.h"
#include "QEffectParameter.h"
#include "QEffectParameterAdapter.h"
#include "QEffectPathAdapter.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QKvlTimeEdit.h"
#include "QtTimeLineManager.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
int controlEffectScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}
} // namespace

QDialogControlEffect::QDialogControlEffect(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setAlignment(Qt::AlignTop);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(1);
    m_column->setAlignment(Qt::AlignTop);
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);
    outer->addStretch();

    auto *durationRow = new QWidget(inner);
    durationRow->setObjectName(QStringLiteral("StandardSettingItem_Big"));
    durationRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *rowLayout = new QHBoxLayout(durationRow);
    rowLayout->setContentsMargins(controlEffectScaled(8), 0, controlEffectScaled(8), 0);
    rowLayout->setSpacing(0);
    rowLayout->setAlignment(Qt::AlignVCenter);
    auto *label = new QLabel(tr("Duration"), durationRow);
    label->setContentsMargins(0, 0, 0, 0);
    label->setFixedWidth(controlEffectScaled(90));
    label->setFixedHeight(controlEffectScaled(22));
    rowLayout->addWidget(label);
    m_timeEdit = new QKvlTimeEdit(durationRow);
    // The field offers no hours; onDurationEdited holds the value to a matching upper limit.
    m_timeEdit->setHoursVisible(false);
    rowLayout->addWidget(m_timeEdit);
    m_column->addWidget(durationRow);
    connect(m_timeEdit, &QKvlTimeEdit::userTimeChanged, this, &QDialogControlEffect::onDurationEdited);
}

QDialogControlEffect::~QDialogControlEffect() = default;

// A null block, or one whose rack holds no effect, is ignored and the panel keeps what it shows.
// The isEffect test is also what makes the static_cast below valid.
void QDialogControlEffect::setBlock(CTimeLineBlockArchi *block)
{
    if (!block || !block->rack() || !block->rack()->isEffect())
        return;
    auto *rack = static_cast<CBlockRackWithEffect *>(block->rack());
    m_effect = rack->effect();
    m_block = block;
    rebuild();
}

// Builds the rows anew and takes a fresh record of the values, so that after an undo the next edit
// is compared with what the undo restored.
void QDialogControlEffect::OnUpdateView()
{
    rebuild();
}

// Gives null for a parameter that has no row. The const_cast serves the list lookup alone; the
// parameter is not changed.
QControlParameter *QDialogControlEffect::controlOf(const QEffectParameter *parameter) const
{
    const int index = m_controlParameters.indexOf(const_cast<QEffectParameter *>(parameter));
    return index < 0 ? nullptr : m_controls.at(index);
}

// Takes the rows and lines out of the layout and empties the parallel lists. Widgets go by
// deleteLater, so a rebuild reached from a row's own signal does not free that row while its code
// is still running.
void QDialogControlEffect::clear()
{
    for (QFrame *separator : qAsConst(m_separators)) {
        separator->hide();
        m_column->removeWidget(separator);
        separator->deleteLater();
    }
    for (QControlParameter *control : qAsConst(m_controls)) {
        // A row being dropped writes nothing more: its value field, when it
        // had the focus, would finish its edit as it hides and write the
        // text it shows over the value an undo has just given back.
        for (QObject *part : control->findChildren<QObject *>())
            part->blockSignals(true);
        control->hide();
        m_column->removeWidget(control);
        // Nothing it says from now on concerns the panel.
        control->disconnect(this);
        control->deleteLater();
    }
    m_separators.clear();
    m_controls.clear();
    m_controlParameters.clear();
}

// The blocker keeps a value set by the program from coming back as a user's edit. Without an
// effect the field shows zero.
void QDialogControlEffect::showDuration()
{
    const QSignalBlocker blocker(m_timeEdit);
    m_timeEdit->setTime(KVLTime(0, 0, m_effect ? m_effect->duration() : 0).toQTime());
}

void QDialogControlEffect::rebuild()
{
    clear();
    m_parameters.clear();
    m_oldValues.clear();
    if (!m_effect)
        return;
    showDuration();

    // The label column is as wide as the widest translated name, within limits: at a scale of 1, a
    // widest name of 60 gives 90, 120 stays 120 and 210 is cut to 150. The width is a static
    // shared by the rows, so it is set before they are created.
    int labelWidth = controlEffectScaled(90);
    const QFontMetrics metrics(font());
    const QList<QEffectParameter *> parameters = m_effect->params();
    for (QEffectParameter *parameter : parameters)
        labelWidth = qMax(labelWidth, metrics.horizontalAdvance(tr(qPrintable(parameter->name()))));
    QControlParameter::labelWidth = qMin(labelWidth, controlEffectScaled(150));

    for (QEffectParameter *parameter : parameters) {
        // Recorded even when createControl gives no row. These two lists cover the whole effect
        // and can be longer than m_controls, so an index from one pair must not be used in the
        // other.
        m_parameters.append(parameter);
        m_oldValues.append(parameter->values());
        if (QControlParameter *control = createControl(parameter))
            addControl(control, parameter, parameter->type() == QEffectParameter::TypePoints);
    }
}

// Makes the row for one parameter, or null for a type without one. In each case the blocker
// silences the new row while its first values go in, so that building the panel does not look like
// an edit; it ends on return. Connecting while blocked is fine, because blocking stops emission
// and not connections. The adapter gets the row as its parent and so goes with it.
QControlParameter *QDialogControlEffect::createControl(QEffectParameter *parameter)
{
    QWidget *column = m_column->parentWidget();
    const QString label = tr(qPrintable(parameter->name()));
    switch (parameter->type()) {
    case QEffectParameter::TypeInteger:
    case QEffectParameter::TypeReal: {
        auto *control = new QControlSliderParameter(column);
        const QSignalBlocker blocker(control);
        control->setParameter(new QEffectParameterAdapter(parameter, control));
        control->setLabel(label);
        if (parameter->type() == QEffectParameter::TypeInteger) {
            control->setMinimum(parameter->intMinimum());
            control->setMaximum(parameter->intMaximum());
            control->setValue(parameter->intValue());
            control->setDefaultValue(parameter->intDefault());
        } else {
            // Real values are edited in hundredths: 0.57 becomes 57, and readControlValue divides
            // by 100 again. Finer steps are lost in the row, as 0.125 shows as 13. The factor must
            // stay the same in both places.
            control->setMinimum(qRound(parameter->floatMinimum() * 100));
            control->setMaximum(qRound(parameter->floatMaximum() * 100));
            control->setValue(qRound(parameter->floatValue() * 100));
            control->setDefaultValue(qRound(parameter->floatDefault() * 100));
        }
        connect(control, &QControlSliderParameter::valueEditingFinished, this, &QDialogControlEffect::onValueEdited);
        return control;
    }
    case QEffectParameter::TypeBoolean: {
        auto *control = new QControlCheckBoxParameter(column);
        const QSignalBlocker blocker(control);
        control->setParameter(new QEffectParameterAdapter(parameter, control));
        control->setLabel(label);
        control->setChecked(parameter->boolValue());
        // The box writes its parameter itself; the panel makes the undo step.
        connect(control->checkButton(), &QAbstractButton::clicked, this, [this, control] { edited(control); });
        return control;
    }
    case QEffectParameter::TypeText: {
        auto *control = new QControlParameterText(column);
        const QSignalBlocker blocker(control);
        control->setParameter(new QEffectParameterAdapter(parameter, control));
        control->setLabel(label);
        control->setText(parameter->stringValue());
        connect(control->lineEdit(), &QLineEdit::editingFinished, this, [this, control] { edited(control); });
        return control;
    }
    case QEffectParameter::TypeColors: {
        auto *control = new QControlColorPaletteEffectParameter(column);
        const QSignalBlocker blocker(control);
        control->setParameter(new QEffectParameterAdapter(parameter, control));
        connect(control, &QControlParameter::valueChanged, this, &QDialogControlEffect::onValueEdited);
        return control;
    }
    case QEffectParameter::TypePoints: {
        auto *control = new QControlEffectPosition(column);
        const QSignalBlocker blocker(control);
        control->setFixedSize(controlEffectScaled(300), controlEffectScaled(300));
        control->setParameter(new QEffectParameterAdapter(parameter, control));
        // Stays null when the effect is not a CEffectPosition; the row then gets the point limits
        // without a path.
        IEffectPath *path = nullptr;
        if (auto *position = qobject_cast<CEffectPosition *>(m_effect))
            path = new QEffectPathAdapter(position, control);
        control->setEffect(path, parameter->pointMinCount(), parameter->pointMaxCount());
        control->setPoints(parameter->pointsValue());
        connect(control, &QControlEffectPosition::valueChanged, this, &QDialogControlEffect::onValueEdited);
        return control;
    }
    case QEffectParameter::TypeChoice:
    case QEffectParameter::TypePictureChoice: {
        auto *control = new QControlParameterList(column);
        const QSignalBlocker blocker(control);
        control->setParameter(new QEffectParameterAdapter(parameter, control));
        if (parameter->type() == QEffectParameter::TypePictureChoice)
            control->setLabel(label);
        // This signal also comes when the user picks the entry already shown; applyChanges finds
        // no difference then and pushes nothing.
        connect(control->comboBox(), qOverload<int>(&QComboBox::activated), this,
                [this, control] { edited(control); });
        return control;
    }
    case QEffectParameter::TypeMediaFile: {
        auto *control = new QControlMediaParameter(column);
        const QSignalBlocker blocker(control);
        control->setParameter(new QEffectParameterAdapter(parameter, control));
        connect(control, &QControlParameter::valueChanged, this, &QDialogControlEffect::onValueEdited);
        return control;
    }
    case QEffectParameter::TypeDirection: {
        auto *control = new QControlParameterDirection(column);
        const QSignalBlocker blocker(control);
        control->setParameter(new QEffectParameterAdapter(parameter, control));
        control->setLabel(label);
        connect(control->buttonGroup(), &QButtonGroup::idClicked, this,
                [this, control] { edited(control); });
        return control;
    }
    // The parameter gets no row, but rebuild has already recorded it, so undo steps still include
    // its values.
    default:
        return nullptr;
    }
}

void QDialogControlEffect::addControl(QControlParameter *control, QEffectParameter *parameter, bool centred)
{
    if (centred)
        m_column->addWidget(control, 0, Qt::AlignHCenter);
    else
        m_column->addWidget(control, 0);
    auto *line = new QFrame(m_column->parentWidget());
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(controlEffectScaled(float(2 * devicePixelRatioF())));
    m_column->addWidget(line);
    // Shown at once: a rebuild after an undo is drawn in the same paint.
    control->show();
    line->show();
    // Appended together, so that one index names the row, its parameter and its separator;
    // controlOf and edited depend on that.
    m_controls.append(control);
    m_controlParameters.append(parameter);
    m_separators.append(line);
}

// Starts from the parameter's current record and replaces the one field its row shows. Without a
// row it returns false and leaves the output alone; for a type it does not read it also returns
// false, but the output then holds the current record. A caller should use the result only on
// true.
bool QDialogControlEffect::readControlValue(QEffectParameter *parameter, QEffectParameterValues &values) const
{
    QControlParameter *control = parameter ? controlOf(parameter) : nullptr;
    if (!control)
        return false;
    values = parameter->values();
    switch (parameter->type()) {
    case QEffectParameter::TypeInteger:
        if (auto *slider = qobject_cast<QControlSliderParameter *>(control)) {
            values.intValue = slider->value();
            return true;
        }
        return false;
    case QEffectParameter::TypeReal:
        if (auto *slider = qobject_cast<QControlSliderParameter *>(control)) {
            values.floatValue = slider->value() / 100.0f;
            return true;
        }
        return false;
    case QEffectParameter::TypeColors:
        if (auto *palette = qobject_cast<QControlColorPaletteEffectParameter *>(control)) {
            values.colorList = palette->parameter() ? palette->parameter()->colorsValue() : values.colorList;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Signals from a row that is no longer listed are dropped, as its index would mean nothing.
// Listeners hear valueChanged before the undo step is pushed, and also when the edit turns out to
// have changed nothing.
void QDialogControlEffect::edited(QControlParameter *control)
{
    if (!m_controls.contains(control))
        return;
    emit valueChanged(m_controlParameters.at(m_controls.indexOf(control)));
    applyChanges();
}

// Relies on sender(), so it works only when called through a signal of the row itself; a direct
// call finds no sender and does nothing. Where a child widget emits the signal, createControl uses
// a lambda that captures the row instead.
void QDialogControlEffect::onValueEdited()
{
    auto *control = qobject_cast<QControlParameter *>(sender());
    if (!control)
        return;
    edited(control);
}

void QDialogControlEffect::applyChanges()
{
    if (!m_effect || m_parameters.isEmpty())
        return;
    m_newValues.clear();
    // Reads every parameter of the effect, not just the edited one, so the records line up with
    // m_oldValues index by index and the comparison below covers a change that reached other
    // parameters too.
    for (QEffectParameter *parameter : qAsConst(m_parameters))
        m_newValues.append(parameter->values());
    // A row reports the end of an edit that changed nothing (a value typed
    // as it stands, the focus leaving after Return): no undo step that
    // changes nothing.
    if (m_newValues == m_oldValues)
        return;
    m_effect->setComputationSuspended(true);
    auto *command = new EditEffectParamsCommand(m_parameters, m_oldValues, m_newValues, nullptr, this);
    {
        // The controls already show the new values: the first redo does
        // not rebuild the panel.
        const QSignalBlocker blocker(command);
        pushUndoCommand(command);
    }
    m_effect->setComputationSuspended(false);
    // The next edit is undone to what this one left, not to the values of
    // the last rebuild (which would take this edit back too).
    m_oldValues = m_newValues;
}

// Asks about the length of the block on the time line alone. After a no, the new content duration
// is still applied and the block keeps its length.
bool QDialogControlEffect::confirmBlockLength()
{
    return QDialogMessage::question(tr("Duration"), tr("Apply new duration to the block ?"));
}

void QDialogControlEffect::onDurationEdited(QTime time)
{
    if (!m_block || !m_effect)
        return;
    // Held to the end of the method, so neither the question dialog nor the final showDuration can
    // start this slot again through the field.
    const QSignalBlocker blocker(m_timeEdit);
    CTimeLineBlockParams before;
    CTimeLineBlockParams after;
    // Both records start out equal, so the command differs just in the fields set below.
    m_block->readParams(before);
    m_block->readParams(after);
    // The entry is held between one tick and one tick below KVLTime(60, 0, 0); a typed zero
    // becomes one tick, so the content never gets an empty duration.
    const int maxTicks = KVLTime(60, 0, 0).toTicks() - 1;
    const int ticks = qBound(1, KVLTime(time).toTicks(), maxTicks);
    after.contentDuration = KVLTime(ticks);
    if (after.contentDuration.totalMsecs() != before.contentDuration.totalMsecs()) {
        if (m_block->isLoopAligned()) {
            // A loop-aligned block should span its loops: 3 loops of 2500 ms ask for 7500 ms. If
            // the next block starts 7000 ms after this one, the length is cut to 7000 so that they
            // do not overlap. The last block, or one not found on its line, has no such limit.
            qint64 length = qint64(m_block->loopCount() * after.contentDuration.totalMsecs());
            CTimeLine *line = m_block->timeLine();
            if (line) {
                const int index = line->indexOfBlock(m_block);
                if (index >= 0 && index < line->getNumberOfBlocks() - 1) {
                    const CTimeLineBlock *next = line->getBlock(index + 1);
                    const qint64 room = next->startTime().totalMsecs() - m_block->startTime().totalMsecs();
                    length = qMin(length, room);
                }
            }
            // The user is asked only when the length would really change.
            if (length != m_block->duration().totalMsecs() && confirmBlockLength())
                after.duration = KVLTime(0, 0, int(length));
        }
        auto *command = new EditBlockCommand(m_block, before, after, nullptr, this);
        {
            // Keeps the first redo from rebuilding the panel. The views miss that update too, so
            // the time line is refreshed by hand below, if its manager exists.
            const QSignalBlocker commandBlocker(command);
            pushUndoCommand(command);
        }
        if (QtTimeLineManager *manager = QtTimeLineManager::existingInstance()) {
            manager->zoomToFit(false);
            manager->refreshView(true);
        }
    }
    // Runs even when nothing was pushed, so the field ends up showing the duration the effect
    // holds and not the text as typed.
    showDuration();
}
