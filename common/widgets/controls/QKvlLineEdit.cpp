/*
 * Adds delayed select-all on focus, Escape to restore the initial text, and an editingFinished
 * signal on each focus loss.
 */
#include "QKvlLineEdit.h"

#include <QKeyEvent>
#include <QTimer>

QKvlLineEdit::QKvlLineEdit(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
    , m_initialText(text)
{
    setTextMargins(-2, 0, 0, 0);
}

void QKvlLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Delayed until the event loop runs again, because the mouse press that gave the focus would
    // otherwise clear the selection.
    if (m_selectAllOnFocus)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void QKvlLineEdit::focusOutEvent(QFocusEvent *event)
{
    // Skips QLineEdit's handler, which could emit editingFinished itself and so signal twice.
    QWidget::focusOutEvent(event);
    emit editingFinished();
}

void QKvlLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Restored before the signal, so listeners read the old text.
        setText(m_initialText);
        emit editingFinished();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
