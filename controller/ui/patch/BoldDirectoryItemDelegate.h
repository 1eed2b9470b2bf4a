#pragma once

#include <QStyledItemDelegate>

// Draws entries that hold others (brands, folders, profiles with modes) in
// bold.
class BoldDirectoryItemDelegate : public QStyledItemDelegate
{
public:
    explicit BoldDirectoryItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
