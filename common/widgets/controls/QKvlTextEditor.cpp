/*
 * Turns the editor's own focus-out event into editingFinished().
 */
#include "QKvlTextEditor.h"

#include <QEvent>

QKvlTextEditor::QKvlTextEditor(QWidget *parent)
    : QKvlTextEditor(QString(), parent)
{
}

QKvlTextEditor::QKvlTextEditor(const QString &text, QWidget *parent)
    : QPlainTextEdit(text, parent)
{
    // The editor filters itself, so the signal goes out before QPlainTextEdit handles the loss of
    // focus.
    installEventFilter(this);
    setUndoRedoEnabled(false);
}

QKvlTextEditor::~QKvlTextEditor() = default;

bool QKvlTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (qobject_cast<QKvlTextEditor *>(watched) && event->type() == QEvent::FocusOut)
        emit editingFinished();
    return QPlainTextEdit::eventFilter(watched, event);
}
