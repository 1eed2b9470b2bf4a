#include "QTimeDelegate.h"

#include "QTimeEditor.h"


QWidget *QTimeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    auto *editor = new QTimeEditor(parent, KVLTime(0), KVLTime(65535));
    connect(editor, &QTimeEditor::timeChanged, this, &QTimeDelegate::OnTimeChanged);
    connect(editor, &QTimeEditor::validate, this, &QTimeDelegate::commitAndCloseEditor);
    return editor;
}

void QTimeDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *timeEditor = qobject_cast<QTimeEditor *>(editor);
    if (!timeEditor)
        return;
    timeEditor->setTime(index.data(Qt::EditRole).value<KVLTime>());
    timeEditor->focusText();
}

void QTimeDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *timeEditor = qobject_cast<QTimeEditor *>(editor))
        model->setData(index, QVariant::fromValue(wholeTicks(timeEditor->time())), Qt::EditRole);
}

QString QTimeDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.canConvert<KVLTime>())
        return value.value<KVLTime>().toString(false);
    return QStyledItemDelegate::displayText(value, locale);
}

KVLTime QTimeDelegate::wholeTicks(const KVLTime &time)
{
    const int seconds = time.minute() * 60 + time.second();
    const int ms = seconds * 1000 + time.msec();
    const int minutes = ms / 60000;
    const int restSeconds = (ms / 1000) % 60;
    return KVLTime(minutes, restSeconds, (ms / 40) * 40 - (ms / 1000) * 1000);
}

void QTimeDelegate::OnTimeChanged(const KVLTime &time)
{
    auto *editor = qobject_cast<QTimeEditor *>(sender());
    if (!editor)
        return;
    editor->setTime(wholeTicks(time));
    editor->focusText();
}

void QTimeDelegate::commitAndCloseEditor()
{
    auto *editor = qobject_cast<QWidget *>(sender());
    if (!editor)
        return;
    emit commitData(editor);
    emit closeEditor(editor);
}
