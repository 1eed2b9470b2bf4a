#pragma once

#include <QStyledItemDelegate>

// Paints the cells of the rule list as the styled delegate does, the
// painter's state kept around each cell.
class QtKvlTSATriggerIconDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QtKvlTSATriggerIconDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_iconSize = 12;
};
