/*
 * Shows an effect parameter's colour list as a labelled row and edits it through modal colour
 * dialogs. The parameter is the sole store: each action reads its list, changes a copy, writes it
 * back and rebuilds the swatches. While a swatch is being edited, the dialog's live changes go
 * straight into the parameter through onColorChanged, with m_editedIndex telling which entry they
 * belong to. Dialogs run a nested event loop, so this control, the dialog and the list are checked
 * or read again afterwards.
 */
#include "QControlColorPaletteEffectParameter.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include "IEffectParameter.h"
#include "QDialogColorEditBase.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QKvlWidgetHost.h"
#include "QtKvlWord.h"

namespace {
// Runs the program's colour dialog modally (Ok and Cancel, every editor,
// no palette) on a colour: the chosen colour, or an invalid one when the
// dialog was cancelled or the program has none.
QKvlColor effectPaletteAskColor(const QKvlColor &start, QWidget *parent)
{
    QDialogColorEditBase *dialog = QKvlWidgetHost::instance()->createColorDialog(
        parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, false);
    if (!dialog)
        return QKvlColor();
    // exec() runs an event loop in which the parent may be destroyed and take the dialog with it;
    // the guard then turns null and prevents a second delete.
    QPointer<QDialogColorEditBase> guard(dialog);
    dialog->applyColor(start);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QKvlColor chosen;
    if (guard) {
        if (accepted)
            chosen = guard->color();
        delete guard.data();
    }
    return chosen;
}
} // namespace

QControlColorPaletteEffectParameter::QControlColorPaletteEffectParameter(QWidget *parent)
    : QControlColorPalette(parent)
{
    const QString text = QtKvlWord::tr(QStringLiteral("Colors"), 0, -1, false);
    m_label = new QLabel(text, this);
    m_label->setFixedWidth(labelWidth);
    m_label->setToolTip(text);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_swatchArea);
    m_layout->addStretch();
    connect(m_group, &QButtonGroup::idClicked, this,
            &QControlColorPaletteEffectParameter::buttonGroupClickedEffectParameter);
}

QControlColorPaletteEffectParameter::~QControlColorPaletteEffectParameter() = default;

void QControlColorPaletteEffectParameter::setParameter(IEffectParameter *parameter)
{
    // The base call comes first because updateColors() reads m_parameter.
    QControlColorPalette::setParameter(parameter);
    updateColors();
}

void QControlColorPaletteEffectParameter::updateColors()
{
    // Clears all swatches, then rebuilds them from index 0, so the ids 3 + i always match the list
    // positions. Without a parameter the list is empty and no swatch is shown.
    QControlColorPalette::updateColors();
    ensureAddRemoveButtons();
    const QList<QKvlColor> list = m_parameter ? m_parameter->colorsValue() : QList<QKvlColor>();
    m_removeButton->setEnabled(list.size() > 1);
    m_addButton->setEnabled(true);
    for (int i = 0; i < list.size(); ++i)
        addColorButton(list[i], 3 + i);
}

void QControlColorPaletteEffectParameter::buttonGroupClickedEffectParameter(int id)
{
    if (!m_parameter)
        return;
    QList<QKvlColor> list = m_parameter->colorsValue();
    if (list.isEmpty())
        return;
    const QPointer<QControlColorPaletteEffectParameter> alive(this);
    if (id == 0) {
        if (list.size() >= m_parameter->maximum())
            return;
        const QKvlColor chosen = effectPaletteAskColor(QKvlColor(Qt::white), this);
        // Nothing of this object may be touched once it was destroyed during the dialog, not even
        // to emit a signal.
        if (!alive)
            return;
        if (chosen.isValid()) {
            // Read again, because the parameter's list may have changed while the dialog was open
            // and the earlier copy would overwrite that change.
            list = m_parameter->colorsValue();
            list.append(chosen);
            m_parameter->setColorsValue(list, true);
            updateColors();
        }
        // Also reached after a cancelled dialog, so receivers cannot take this signal as proof of
        // a new colour.
        emit valueChanged();
        return;
    }
    if (id == 1) {
        if (list.size() <= m_parameter->minimum())
            return;
        // There is no current swatch in this palette, so the last colour is the one that goes.
        list.removeLast();
        m_parameter->setColorsValue(list, true);
        updateColors();
        emit valueChanged();
        return;
    }
    // Swatch ids start at 3: id 5 edits index 2. An id of 2 would give -1 and is rejected below.
    m_editedIndex = id - 3;
    if (m_editedIndex < 0 || m_editedIndex >= list.size())
        return;
    QKvlColor kept = list[m_editedIndex];
    QDialogColorEditBase *dialog = QKvlWidgetHost::instance()->createColorDialog(
        this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, false);
    if (dialog) {
        QPointer<QDialogColorEditBase> guard(dialog);
        dialog->applyColor(kept);
        // Connected after applyColor(), so loading the start colour cannot be written back as an
        // edit.
        connect(dialog, &QDialogColorEditBase::colorEdited, this,
                &QControlColorPaletteEffectParameter::onColorChanged);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        // If the dialog was destroyed from outside, kept still holds the starting colour, and that
        // is what gets written below.
        if (guard) {
            if (accepted)
                kept = guard->color();
            delete guard.data();
        }
        if (!alive)
            return;
    }
    // Cancelling writes the colour it had before the dialog over the live edits.
    if (kept.isValid()) {
        list = m_parameter->colorsValue();
        // The list may have become shorter during the dialog, in which case the entry is gone and
        // nothing is written.
        if (m_editedIndex < list.size()) {
            list[m_editedIndex] = kept;
            m_parameter->setColorsValue(list, true);
        }
        updateColors();
    }
    emit valueChanged();
}

void QControlColorPaletteEffectParameter::onColorChanged(QKvlColor color)
{
    if (!m_parameter || !color.isValid())
        return;
    QList<QKvlColor> list = m_parameter->colorsValue();
    if (m_editedIndex < 0 || m_editedIndex >= list.size())
        return;
    list[m_editedIndex] = color;
    // Only the parameter is updated here; the swatches keep their old colour until the dialog
    // closes and updateColors() rebuilds them.
    m_parameter->setColorsValue(list, true);
}
