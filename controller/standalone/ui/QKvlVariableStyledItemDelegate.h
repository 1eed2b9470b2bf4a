#pragma once

#include <QStyledItemDelegate>

// Paints the cells of the variable table; on the cache and storage columns
// it draws the variable's flag as a checked or unchecked flag icon.
class QKvlVariableStyledItemDelegate : public QStyledItemDelegate
{
public:
    explicit QKvlVariableStyledItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
