/*
 * Overrides nothing but painting, so editing and size hints stay those of QStyledItemDelegate.
 */
#pragma once

#include <QStyledItemDelegate>

// Draws selected rows in bold.
class BoldItemDelegate : public QStyledItemDelegate
{
public:
    explicit BoldItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
