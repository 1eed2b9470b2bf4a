#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QTreeView;

// Draws the flag cells of the fixture patch list as check-box icons.
class CheckBoxDelegate : public QStyledItemDelegate
{
public:
    explicit CheckBoxDelegate(QTreeView *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // True for the cells that hold a flag: fade and dimmer of channel rows,
    // the pan/tilt options of fixture rows.
    static bool isFlagCell(const QModelIndex &index);

private:
    QPointer<QTreeView> m_view;
};
