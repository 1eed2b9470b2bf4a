#pragma once

#include "KVLTime.h"

#include <QStyledItemDelegate>

// Edits a time cell of the camera tour with a QTimeEditor (0 to 65535
// ticks); typed times are cut to whole 40 ms ticks.
class QTimeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

    // The time cut down to whole ticks, hours dropped.
    static KVLTime wholeTicks(const KVLTime &time);

private slots:
    void OnTimeChanged(const KVLTime &time);
    void commitAndCloseEditor();
};
