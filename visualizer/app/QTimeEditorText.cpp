/*
 * Passes on a focus loss as a signal, before QLineEdit handles it.
 */
#include "QTimeEditorText.h"

void QTimeEditorText::focusOutEvent(QFocusEvent *event)
{
    emit focusOut(event);
    QLineEdit::focusOutEvent(event);
}
