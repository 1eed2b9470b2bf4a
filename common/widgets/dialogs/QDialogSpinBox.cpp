/*
 * Wraps a spin box and explains under it when the value used differs from what was typed. User
 * edits set m_edited and store the raw text; when editing ends, checkTyped() compares that text
 * with the value the spin box settled on and sets or clears the note. accept() runs the same check
 * before it closes the dialog.
 */
#include "QDialogSpinBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "QKvlFieldNote.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"

QDialogSpinBox::QDialogSpinBox(QWidget *parent, int minimum, int maximum, const QString &labelText)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    const int m = int(QKvlStyle::scaledValue(5));
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(m, m, m, m);
    m_layout->setSpacing(m);
    m_label = new QLabel(labelText, this);
    m_spinBox = new QSpinBox(this);
    m_spinBox->setMaximum(maximum);
    m_spinBox->setMinimum(minimum);
    m_spinBox->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_spinBox->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    m_note = new QKvlFieldNote(this);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_spinBox);
    m_layout->addWidget(m_note);
    setContentLayout(m_layout);
    if (auto *line = m_spinBox->findChild<QLineEdit *>()) {
        // textEdited reports only edits by the user, so setValue() and the arrow buttons don't
        // count as typing.
        connect(line, &QLineEdit::textEdited, this, [this](const QString &text) {
            m_edited = true;
            m_typed = text;
            m_note->clearNote();
        });
    }
    connect(m_spinBox, &QAbstractSpinBox::editingFinished, this, &QDialogSpinBox::checkTyped);
}

void QDialogSpinBox::checkTyped()
{
    if (!m_edited)
        return;
    // Cleared first because editing can finish more than once for the same text, on Return and
    // again on loss of focus; the later call leaves the note alone.
    m_edited = false;
    const QString typed = m_typed.trimmed();
    bool ok = false;
    // Parsed as 64 bits so that a number too big for int still counts as a number. In a range of
    // 10 to 100, a typed 5 is corrected to 10; 5 and 10 differ, so the note gives the reason.
    const qint64 number = typed.toLongLong(&ok);
    if (ok && number == m_spinBox->value())
        m_note->clearNote();
    else
        m_note->tell(QKvlIntEdit::correctionReason(typed, m_spinBox->value(), m_spinBox->minimum(),
                                                   m_spinBox->maximum(), !ok));
}

int QDialogSpinBox::value() const
{
    return m_spinBox->value();
}

// Drops any pending typing and its note, since they no longer describe the value shown.
void QDialogSpinBox::setValue(int value)
{
    m_spinBox->setValue(value);
    m_edited = false;
    m_note->clearNote();
}

void QDialogSpinBox::accept()
{
    // Typing that this OK ends is checked first; a correction the user
    // has not seen keeps the dialog open.
    m_spinBox->interpretText();
    checkTyped();
    if (m_note->takeUnseen())
        return;
    QDialog::accept();
}

void QDialogSpinBox::reject()
{
    QDialog::reject();
}
