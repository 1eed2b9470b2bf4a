#pragma once

#include <QStyledItemDelegate>

class QStandAloneTableView;

// Paints the glyphs of the scene table's rows after the standard painting:
// the scene kind, the endless-loop mark and the clock and port marks.
class QStandAloneStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QStandAloneStyledItemDelegate(QStandAloneTableView *view);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QStandAloneTableView *m_view;
};
