/*
 * Formats step times for the table and runs their in-place editing. The view calls createEditor,
 * then setEditorData, and setModelData on each commit; the event filter installed on the editor
 * commits and closes it when focus leaves.
 */
#include "QTimeEditDelegate.h"

#include "KVLTime.h"
#include "QKvlTimeEdit.h"
#include "QPaintStepTableView.h"

#include <QApplication>
#include <QKeyEvent>

QTimeEditDelegate::QTimeEditDelegate(QPaintStepTableView *table)
    : QPaintStepTableViewDelegate(table)
    , m_table(table)
{
}

QString QTimeEditDelegate::displayText(const QVariant &value, const QLocale &) const
{
    return value.value<KVLTime>().toString(false);
}

QWidget *QTimeEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
    auto *editor = new QKvlTimeEdit(parent, Qt::AlignCenter);
    m_table->setEditedCell(index.column(), index.row());
    // This method is const but an event filter must be a non-const object, hence the cast.
    editor->installEventFilter(const_cast<QTimeEditDelegate *>(this));
    m_editor = editor;
    return editor;
}

void QTimeEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QKvlTimeEdit *>(editor);
    if (!edit)
        return;
    // Loading the stored time must not look like an edit, so the editor's signals are held back
    // meanwhile.
    const QSignalBlocker blocker(edit);
    edit->setTime(index.data(Qt::DisplayRole).value<KVLTime>().toQTime());
}

void QTimeEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // QStandardItem keeps one value for the edit and display roles, so setEditorData reads back
    // what is written here.
    if (auto *edit = qobject_cast<QKvlTimeEdit *>(editor))
        model->setData(index, QVariant::fromValue(KVLTime(edit->time())), Qt::EditRole);
}

bool QTimeEditDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Tab and Backtab bypass the base filter and reach the editor, which handles them itself.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
    }
    if (event->type() != QEvent::FocusOut)
        return QPaintStepTableViewDelegate::eventFilter(object, event);
    QWidget *focus = QApplication::focusWidget();
    if (editor->window()->isActiveWindow() && focus == editor) {
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
        return true;
    }
    // Focus moving to one of the editor's own fields stays in the edit.
    if (focus && editor->isAncestorOf(focus))
        return false;
    // The commit comes before the close because the view lets go of the editor on closing; NoHint
    // opens no neighbouring cell.
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
    return true;
}
