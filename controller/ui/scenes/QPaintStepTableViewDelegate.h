#pragma once

#include <QStyledItemDelegate>

// Paints the step table's cells in a bold 12-pixel font.
class QPaintStepTableViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QPaintStepTableViewDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
