#pragma once

#include <QStyledItemDelegate>

// Paints the scene table's cells: the zone colour strip in column 0, the
// kind and switch icons centred in columns 1, 4 and 5, text elsewhere.
class QIconDelegate : public QStyledItemDelegate
{
public:
    explicit QIconDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_iconSize;
};
